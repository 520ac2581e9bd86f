#include "server/backup/RestaurationBase.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "foundation/system/BCFile.h"
#include "foundation/system/BCPath.h"
#include "server/backup/Archivage.h"
#include "foundation/objects/MetaInfo.h"
#include "server/backup/SauvegardesRadirir.h"
#include "server/backup/KorZip.h"

namespace korvale {

namespace fs = std::filesystem;

namespace {

constexpr size_t kNomMax = 255;

std::string Majuscules(std::string texte) {
  for (char& c : texte) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return texte;
}

std::string TigeBase(const std::string& cheminBase) {
  return TPath::ChangerExtension(cheminBase.substr(TPath::DonnerDossier(cheminBase).size()), "");
}

void CompterTables(const IGestionnaireBaseSauvegarde& g, const std::string& fichier, TypeInfosArchive& e) {
  e.NombreDevoirs = CompterEnregistrements(g, TPath::ChangerExtension(fichier, ".DEV"), 88);
  e.NombreAbsences = CompterEnregistrements(g, TPath::ChangerExtension(fichier, ".ABE"), 72);
  e.NombreNotes = CompterEnregistrements(g, TPath::ChangerExtension(fichier, ".NOE"), 16);
  e.NombreAppreciations = CompterEnregistrements(g, TPath::ChangerExtension(fichier, ".APS"), 284);
}

std::vector<std::string> ListerTries(const std::string& dossier, bool dossiers) {
  std::vector<std::string> noms;
  std::error_code ec;
  for (fs::directory_iterator it(dossier, ec), fin; !ec && it != fin; it.increment(ec)) {
    if (it->is_symlink(ec)) continue;
    if (dossiers ? it->is_directory(ec) : it->is_regular_file(ec)) noms.push_back(it->path().filename().string());
  }
  std::sort(noms.begin(), noms.end());
  return noms;
}

bool EstNomSimple(const std::string& nom) {
  return !nom.empty() && nom != "." && nom != ".." && nom.find('/') == std::string::npos &&
         nom.find('\\') == std::string::npos && NormaliserNomEntreeZip(nom) == nom;
}

}  // namespace

int32_t CompterEnregistrements(const IGestionnaireBaseSauvegarde& gestionnaire, const std::string& fichier,
                               int32_t tailleEnregistrement) {
  std::error_code ec;
  if (tailleEnregistrement <= 0 || !fs::is_regular_file(fichier, ec)) return 0;
  const auto taille = static_cast<int64_t>(fs::file_size(fichier, ec));
  if (ec || taille <= 0) return 0;
  const int64_t n = (taille - gestionnaire.DonnerTailleEnteteFichier(fichier)) / tailleEnregistrement - 1;
  return n > 0 ? static_cast<int32_t>(std::min<int64_t>(n, INT32_MAX)) : 0;
}

std::vector<TypeInfosArchive> RechercherInfosArchives(const IGestionnaireBaseSauvegarde& gestionnaire,
                                                      const std::string& dossierSauvegardes,
                                                      const std::string& dossierArchives) {
  std::vector<TypeInfosArchive> entrees;
  const std::string tige = TigeBase(gestionnaire.DonnerCheminBase());
  if (tige.empty()) return entrees;
  const std::string prefixe = Majuscules(tige + "_SAUV");
  for (const std::string& nom : ListerTries(dossierSauvegardes, false)) {
    const std::string haut = Majuscules(nom);
    if (haut.size() < prefixe.size() + 4 || haut.compare(0, prefixe.size(), prefixe) != 0 ||
        haut.compare(haut.size() - 4, 4, ".KOR") != 0 || nom.size() > kNomMax)
      continue;
    TypeInfosArchive e;
    e.EstSauvegarde = 1;
    const std::string fichier = TPath::Combiner(dossierSauvegardes, nom);
    e.Date = TFile::DonnerDate(fichier);
    e.Nom = nom;
    CompterTables(gestionnaire, fichier, e);
    entrees.push_back(e);
  }
  const std::string nomArchive = tige + "_ARCH.KOR";
  for (const std::string& jour : ListerTries(dossierArchives, true)) {
    const std::string fichier = TPath::Combiner(TPath::Combiner(dossierArchives, jour), nomArchive);
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(fichier, ec)) || jour.size() + 1 + nomArchive.size() > kNomMax) continue;
    TypeInfosArchive e;
    e.EstSauvegarde = 0;
    e.Date = TFile::DonnerDate(fichier);
    e.Nom = jour + "/" + nomArchive;
    CompterTables(gestionnaire, fichier, e);
    entrees.push_back(e);
  }
  return entrees;
}

std::vector<TypeInfosArchive> OrdonnerInfosArchives(const std::vector<TypeInfosArchive>& entrees) {
  std::vector<TypeInfosArchive> liste;
  for (const TypeInfosArchive& e : entrees) {
    if (std::any_of(liste.begin(), liste.end(), [&](const TypeInfosArchive& x) { return x.Date == e.Date; })) continue;
    liste.push_back(e);
  }
  std::stable_sort(liste.begin(), liste.end(), [](const TypeInfosArchive& a, const TypeInfosArchive& b) {
    return a.Date > b.Date;
  });
  return liste;
}

void EcrireReponseInfosArchives(IFormatter& f, const std::vector<TypeInfosArchive>& entrees) {
  f.EcrireInteger(static_cast<int32_t>(entrees.size()));
  for (const TypeInfosArchive& e : entrees) {
    f.EcrireByte(e.EstSauvegarde);
    f.EcrireReal(e.Date);
    f.EcrireInteger(e.NombreDevoirs);
    f.EcrireInteger(e.NombreAbsences);
    f.EcrireInteger(e.NombreNotes);
    f.EcrireInteger(e.NombreAppreciations);
    f.EcrireString(e.Nom.substr(0, kNomMax));
  }
}

bool LireReponseInfosArchives(IFormatter& f, std::vector<TypeInfosArchive>& entrees) {
  constexpr int64_t kTailleMin = 1 + 8 + 16 + 4;
  int32_t nombre = 0;
  if (f.LireInteger(nombre) != 4 || nombre < 0) return false;
  if (TFlux* flux = f.DonnerFlux(); flux && nombre > flux->Restant() / kTailleMin) return false;
  std::vector<TypeInfosArchive> lues;
  for (int32_t i = 0; i < nombre; ++i) {
    TypeInfosArchive e;
    if (f.LireByte(e.EstSauvegarde) != 1 || f.LireReal(e.Date) != 8 || f.LireInteger(e.NombreDevoirs) != 4 ||
        f.LireInteger(e.NombreAbsences) != 4 || f.LireInteger(e.NombreNotes) != 4 ||
        f.LireInteger(e.NombreAppreciations) != 4 || f.LireString(e.Nom) < 0 || e.Nom.size() > kNomMax)
      return false;
    lues.push_back(std::move(e));
  }
  entrees = std::move(lues);
  return true;
}

namespace {
}  // namespace

TCrochetUnique<bool()>& ControleListeArchives() {
  static TCrochetUnique<bool()> controle{"ControleListeArchives"};
  return controle;
}

TResultat* TOrdreRechercherInfosArchive::Traiter() {
  infos_.clear();
  if (!ControleListeArchives() || !ControleListeArchives()())
    return Creer<TErreur>("Liste des sauvegardes refus\xE9" "e : droits insuffisants");
  TSauvegardesRadirir* sauvegardes = DonnerSauvegardesRadirir();
  if (!sauvegardes) return Creer<TErreur>("Aucune base en service : pas de liste de sauvegardes");
  infos_ = sauvegardes->ListerSauvegardesEtArchives();
  return nullptr;
}

void TOrdreRechercherInfosArchive::EcrireReponse(IFormatter& formatter, TModeSerialisation mode) {
  TRequeteReseau::EcrireReponse(formatter, mode);
  EcrireReponseInfosArchives(formatter, infos_);
}

void TOrdreRechercherInfosArchive::LireReponse(IFormatter& formatter, TModeSerialisation mode) {
  TRequeteReseau::LireReponse(formatter, mode);
  if (!LireReponseInfosArchives(formatter, infos_)) infos_.clear();
}

void InitialiserRestaurationBase() {
  TSingletonMetaInfo::DonnerMetaInfoClasse(TOrdreRechercherInfosArchive::ClasseStatique());
}

std::vector<TypeInfosArchive> RemplirListeArchives(TInterlocuteur* interlocuteur) {
  auto* ordre = Creer<TOrdreRechercherInfosArchive>(interlocuteur);
  TResultat* r = ordre->Executer();
  std::vector<TypeInfosArchive> liste;
  if (!r || !r->EstErreur()) liste = OrdonnerInfosArchives(ordre->Infos());
  ordre->Free();
  return liste;
}

std::string CheminInfosArchive(const TypeInfosArchive& entree, const std::string& dossierSauvegardes,
                               const std::string& dossierArchives) {
  if (entree.EstSauvegarde) return EstNomSimple(entree.Nom) ? TPath::Combiner(dossierSauvegardes, entree.Nom) : "";
  std::string nom = entree.Nom;
  std::replace(nom.begin(), nom.end(), '\\', '/');
  const auto p = nom.find('/');
  if (p == std::string::npos) return {};
  const std::string jour = nom.substr(0, p), fichier = nom.substr(p + 1);
  TDateTime date = 0;
  if (!LireNomDossierJourArchive(jour, date) || !EstNomSimple(fichier)) return {};
  return TPath::Combiner(TPath::Combiner(dossierArchives, jour), fichier);
}

bool RestaurerBase(IGestionnaireBaseSauvegarde& gestionnaire, const TypeInfosArchive& entree,
                   const std::string& dossierSauvegardes, const std::string& dossierArchives,
                   const std::string& cheminCible, std::string& erreur) {
  const std::string fichier = CheminInfosArchive(entree, dossierSauvegardes, dossierArchives);
  if (fichier.empty()) {
    erreur = "Nom de sauvegarde refus\xE9 : '" + entree.Nom + "'";
    return false;
  }
  if (!gestionnaire.OuvrirBase(fichier, erreur)) return false;
  return gestionnaire.EnregistrerSous(cheminCible, erreur);
}

KORVALE_ATTEINDRE_CROCHETS(RestaurationBase_ControleListeArchives, ControleListeArchives())

}  // namespace korvale
