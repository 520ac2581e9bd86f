/*
 * Opens a base on the server and brings its file up to date: the inherited load runs first, the
 * opening is journalled, then the file's version and recorded name decide whether it is copied,
 * saved elsewhere, saved in place or left alone. The overrides share the base's entry in
 * TFicheGlobale, which one of them fills and the load compares with the opened name.
 */
#include "server/GestionnaireFichierRadirir.h"

#include "foundation/system/BCDirectory.h"
#include "foundation/system/BCPath.h"
#include "netbase/NetBase.h"
#include "netbase/NetXiKor.h"
#include "server/FicheGlobale.h"
#include "server/JournalEvenements.h"

namespace korvale {

namespace {

std::string Numeros(const TypeVersion& v) {
  return std::to_string(v.Majeur) + "_" + std::to_string(v.Mineur) + "_" + std::to_string(v.Revision);
}
std::string SansDossier(const std::string& nom) {
  size_t p = nom.find_last_of('/');
  return p == std::string::npos ? nom : nom.substr(p + 1);
}
std::string DossierDe(const std::string& nom) {
  // "/data/Lycee.KOR" gives "/data", a bare name gives ".", and "/Lycee.KOR" gives an empty
  // string, so that adding "/" and a folder name still yields a path at the root.
  size_t p = nom.find_last_of('/');
  return p == std::string::npos ? std::string(".") : nom.substr(0, p);
}
}  // namespace

std::string NomCopieVersion(const std::string& nom, const TypeVersion& version) {
  return InsererSuffixeNomFichier(SansDossier(nom), "_V_" + Numeros(version));
}

std::string DossierCopieVersion(const std::string& nom, const TypeVersion& version) {
  return DossierDe(nom) + "/Sauvegarde_Version_" + Numeros(version);
}

TCrochetUnique<void(const std::string& nom, bool chargee)>& TGestionnaireFichierRadirir::SurBaseChargee() {
  // A local static is built at the first call, so the hook can be installed during static
  // initialisation whatever the order of the units.
  static TCrochetUnique<void(const std::string& nom, bool chargee)> crochet{"TGestionnaireFichierRadirir::SurBaseChargee"};
  return crochet;
}

void TGestionnaireFichierRadirir::ChargerBase(bool depuisAnneePrecedente) {
  TGestionnaireFichier::ChargerBase(depuisAnneePrecedente);
  AjouterEvenementJournal("Base", JournalEvenements_RS_PrioriteInfo, nom_, "Ouverture base");
  // A load from the previous year skips the copy, the saves below and the final reset of the
  // to-be-saved flag.
  if (depuisAnneePrecedente) return;
  const TypeVersion version = base_->DonnerVersionFichier();
  const bool ancienne = EstVersionAnterieureANumeros(version, 10, 0, 1, 0, 3);
  // A flag already raised is kept; otherwise a name that differs from the recorded one calls for a
  // save even when the version is current.
  if (!EstBaseAEnregistrer()) {
    const std::string& recense = TFicheGlobale::DonnerEntree(base_->DonnerIndex()).NomFichier;
    DefinirBaseAEnregistrer(recense != base_->DonnerNomFichier() || ancienne);
  }
  if (EstBaseAEnregistrer()) {
    if (ancienne) {
      const std::string dossier = DossierCopieVersion(base_->DonnerNomFichier(), version);
      if (TDirectory::Creer(dossier) && TDirectory::Existe(dossier)) {
        // A copy that fails is journalled as a warning and does not stop the save that follows.
        if (TErreur* e = base_->CopierSous(dossier + "/" + NomCopieVersion(base_->DonnerNomFichier(), version)))
          AjouterEvenementJournal("Base", JournalEvenements_RS_PrioriteWarning, e->DonnerMessage(),
                                  "Copie de la version pr\xE9" "c\xE9" "dente");
      }
    }
    if (EstVersionAnterieureANumeros(version, 10, 0, 0, 0, 2)) {
      const std::string dossier = DonnerRepertoireBasesDeDonnees(base_->DonnerNomFichier());
      if (!EnregistrerSous(dossier + SansDossier(base_->DonnerNomFichier()))) {
        EnregistrerBase();
        TDirectory::Supprimer(dossier, true);
      }
    } else {
      EnregistrerBase();
    }
  }
  DefinirBaseAEnregistrer(false);
}

void TGestionnaireFichierRadirir::ApresChargement() {
  TGestionnaireFichier::ApresChargement();
  if (SurBaseChargee()) SurBaseChargee()(base_->DonnerNomFichier(), true);
}

void TGestionnaireFichierRadirir::MettreAJourFichiersRecents() {
  TEntreeFichierBase& e = TFicheGlobale::DonnerEntree(base_->DonnerIndex());
  e.NomFichier = base_->DonnerNomFichier();
  e.Chargee = true;
  TFicheGlobale::NomBaseCourante = NormaliserNomFichierProfesseur(SansDossier(e.NomFichier));
}

KORVALE_ATTEINDRE_CROCHETS(GestionnaireFichierRadirir_TGestionnaireFichierRadirir_SurBaseChargee, TGestionnaireFichierRadirir::SurBaseChargee())

}  // namespace korvale
