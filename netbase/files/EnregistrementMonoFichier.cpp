#include "netbase/files/EnregistrementMonoFichier.h"

#include "foundation/system/BCFile.h"
#include "foundation/system/BCPath.h"

namespace korvale {
namespace {
bool interrompu_ = false;
}  // namespace

bool EstEnregistrementInterrompu() { return interrompu_; }
void DefinirEnregistrementInterrompu(bool valeur) { interrompu_ = valeur; }

std::string DonnerNomSauvegardePrecedente(const std::string& nom, bool extensionCourte) {
  return TPath::ChangerExtension(nom, extensionCourte ? ".bak" : ".KOR.bak");
}

TResultatEnregistrementMonoFichier EnregistrerMonoFichier(const std::string& nom, bool sauvegarde,
                                                          TBaseMonoFichier& base) {
  TResultatEnregistrementMonoFichier r;
  interrompu_ = false;
  const bool prof = EstModeFichierProfesseur();
  TBlocListes perimetre;
  const TBlocListes* perimetreAvant = base.Perimetre;
  if (prof) {
    CollecterPerimetreProfesseur(perimetre, base.Professeur);
    base.Perimetre = &perimetre;
  }
  struct TRetablir {
    TBaseMonoFichier& base;
    const TBlocListes* perimetre;
    ~TRetablir() { base.Perimetre = perimetre; }
  } retablir{base, perimetreAvant};
  uint8_t* P = base.Parametres->P.data();
  P[40] = !prof && base.Professeur != 0 ? 1 : 0;
  const int64_t attendu = DonnerTailleMonoFichier(base);
  TFluxMemoire flux;
  bool bon = false;
  while (!bon && r.Tentatives < NOMBRE_TENTATIVES_ENREGISTREMENT) {
    ++r.Tentatives;
    flux.Vider();
    bon = EcrireMonoFichier(flux, base) && flux.Taille() == attendu;
  }
  if (!bon) {
    DefinirLectureFichierEchouee(true);
    r.CleMessage = "KorFichierSauvegardeLecteurImpossible";
    r.Detail = std::to_string(r.Tentatives) + " tentatives : " + std::to_string(flux.Taille()) + " octets au lieu de " +
               std::to_string(attendu);
    return r;
  }
  // The previous file goes to its backup name first (it stays under its own name too until the
  // new one is whole).
  if (!sauvegarde && !prof && TFile::Existe(nom)) {
    std::string precedent;
    const std::string nomSauvegarde = DonnerNomSauvegardePrecedente(nom, P[17] != 0);
    if (!TFile::LireContenu(nom, precedent) ||
        !TFile::EcrireEntier(nomSauvegarde, precedent.data(), precedent.size(), &r.Detail)) {
      DefinirLectureFichierEchouee(true);
      r.CleMessage = "KorFichierSauvegardeIncorrecte";
      if (r.Detail.empty()) r.Detail = nom;
      return r;
    }
  }
  if (!TFile::EcrireEntier(nom, flux.Donnees().data(), flux.Donnees().size(), &r.Detail)) {
    DefinirLectureFichierEchouee(true);
    r.CleMessage = prof ? "KorFichierImpossibleDEcrire" : "KorFichierSauvegardeIncorrecte";
    return r;
  }
  r.Reussi = true;
  return r;
}

}  // namespace korvale
