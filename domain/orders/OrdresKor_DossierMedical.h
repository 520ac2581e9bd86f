#pragma once
// The generated orders of the medical records (domain/schoollife/KorDossierMedical): the entity's
// description for the order templates (domain/orders/OrdresEntite.h, OrdreTexteLongEntite.h) and
// its classes under their wire names. Coded results carry module 163.
#include "domain/orders/OrdreTexteLongEntite.h"
#include "domain/orders/OrdresListe.h"
#include "domain/schoollife/KorDossierMedical.h"

namespace korvale {

#define CHAMPS_DOSSIER_MEDICAL(X)                                                                   \
  X(Ident, champ::Valeur) X(NomMedecin, champ::Texte) X(NoTelephoneMedecin, champ::Texte)           \
  X(HospitalisationAutorise, champ::Valeur) X(Commentaire, champ::Reference(".TLG", "Texte inexistant").Effacer()) \
  X(CommentaireParent, champ::Reference(".TLG", "Texte inexistant").Effacer())
KORVALE_CHAMPS_TABLE(ChampDossierMedical, TArticleDossierMedical, CHAMPS_DOSSIER_MEDICAL)
#undef CHAMPS_DOSSIER_MEDICAL

struct TEntiteDossierMedical {
  static constexpr const char* Extension = ".DME";
  static constexpr uint32_t Module = MODULE_DOSSIER_MEDICAL;
  static constexpr int32_t CleUnique = 0;
  static constexpr TParametreEntite ParametresCreation[] = {
      {"NomMedecin", TTypeParametreEntite::Texte, ChampDossierMedical::NomMedecin}};
  // A comment that no longer exists: code 126 (the parents' first).
  static void VerifierReferences(const uint8_t* modele);
  // The record's relations, deleted first in one array order.
  static void MettreAJourDependants(uint32_t dossier, uint8_t genre);
  // Both comment chains, the parents' first.
  static void NettoyerAvantSuppression(const uint8_t* article);
};
struct TModifierHospitalisationAutoriseDossierMedical {
  // The published name is spelled so on the wire, unlike the field's.
  static constexpr TParametreEntite Parametre = {"HospitatlisationAutorise", TTypeParametreEntite::Booleen,
                                                 ChampDossierMedical::HospitalisationAutorise};
};

#define ORDRES_DOSSIER_MEDICAL(ORDRE, CHAMP, PROPRE, LOCAL, TEXTE, t)                                             \
  ORDRE(t, TOrdreCreerDossierMedicalSurModele, TOrdreCreerSurModeleEntite<TEntiteDossierMedical>)                 \
  ORDRE(t, TOrdreCreerDossierMedical, TOrdreCreerEntite<TEntiteDossierMedical>)                                   \
  CHAMP(t, TModifierNomMedecinDossierMedical, TOrdreModifierNomMedecinDossierMedical, "NomMedecin",               \
      Texte, NomMedecin)                                                                                          \
  CHAMP(t, TModifierNoTelephoneMedecinDossierMedical, TOrdreModifierNoTelephoneMedecinDossierMedical,             \
      "NoTelephoneMedecin", Texte, NoTelephoneMedecin)                                                            \
  PROPRE(t, TModifierHospitalisationAutoriseDossierMedical, TOrdreModifierHospitalisationAutoriseDossierMedical)  \
  TEXTE(t, TModifierCommentaireDossierMedical, TOrdreModifierCommentaireDossierMedical, "NumeroCommentaire",      \
        "Commentaire", Commentaire)                                                                               \
  TEXTE(t, TModifierCommentaireParentDossierMedical, TOrdreModifierCommentaireParentDossierMedical,               \
        "NumeroCommentaireParent", "CommentaireParent", CommentaireParent)                                        \
  ORDRE(t, TOrdreSupprimerDossierMedical, TOrdreSupprimerEntite<TEntiteDossierMedical>)                           \
  ORDRE(t, TOrdreSupprimerTableauDossiersMedicals, TOrdreSupprimerTableauEntite<TEntiteDossierMedical>)
KORVALE_DECLARER_ORDRES(ORDRES_DOSSIER_MEDICAL, TEntiteDossierMedical, ChampDossierMedical)

}  // namespace korvale
