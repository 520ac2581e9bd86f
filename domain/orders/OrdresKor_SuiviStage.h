#pragma once
// The generated orders of the internship follow-ups (domain/orientation/internships/KorSuiviStage):
// the entity's description for the order templates (domain/orders/OrdresEntite.h,
// OrdreTexteLongEntite.h) and its eleven classes under their wire names. Coded results carry
// module 184 (44: no student, 128: no internship, 112: no dossier subject, 72: no place, 113: no
// letter type, 114: no SMS type, 127: no master, 126: no comment).
#include "domain/orders/OrdreTexteLongEntite.h"
#include "domain/orders/OrdresEntite.h"
#include "domain/orientation/internships/KorSuiviStage.h"

namespace korvale {

namespace CSS_ = ChampSuiviStage;

struct TEntiteSuiviStage {
  static constexpr const char* Extension = ".SVS";
  static constexpr uint32_t Module = MODULE_SUIVI_STAGE;
  static constexpr int32_t CleUnique = 0;
  static constexpr TParametreEntite ParametresCreation[] = {
      {"NumeroEleve", TTypeParametreEntite::Reference, CSS_::NumeroEleve},
      {"NumeroStage", TTypeParametreEntite::Reference, CSS_::NumeroStage},
      {"NumeroObjetDossier", TTypeParametreEntite::Reference, CSS_::NumeroObjetDossier},
      {"Date", TTypeParametreEntite::DateHeure, CSS_::Date}};
  static constexpr const char* NomCreerSurModele = "TOrdreCreerSuiviStageSurModele";
  static constexpr const char* NomCreer = "TOrdreCreerSuiviStage";
  static constexpr const char* NomSupprimer = "TOrdreSupprimerSuiviStage";
  static constexpr const char* NomSupprimerTableau = "TOrdreSupprimerTableauSuivisStage";
  // The references in their order: 44, 128, 112, 72, 113, 114, 127, 126.
  static void VerifierReferences(const uint8_t* modele);
  // Its comment's text.
  static void NettoyerAvantSuppression(const uint8_t* article);
};

KORVALE_CHANGEMENT_ENTITE(TModifierDateSuiviStage, TEntiteSuiviStage, CSS_::Date, "TOrdreModifierDateSuiviStage", "Date",
                          DateHeure)
KORVALE_CHANGEMENT_ENTITE(TModifierObjetDossierSuiviStage, TEntiteSuiviStage, CSS_::NumeroObjetDossier,
                          "TOrdreModifierObjetDossierSuiviStage", "NumeroObjetDossier", Reference)
KORVALE_CHANGEMENT_ENTITE(TModifierLieuDossierSuiviStage, TEntiteSuiviStage, CSS_::NumeroLieuDossier,
                          "TOrdreModifierLieuDossierSuiviStage", "NumeroLieuDossier", Reference)
KORVALE_CHANGEMENT_ENTITE(TModifierLettreTypeSuiviStage, TEntiteSuiviStage, CSS_::NumeroLettreType,
                          "TOrdreModifierLettreTypeSuiviStage", "NumeroLettreType", Reference)
KORVALE_CHANGEMENT_ENTITE(TModifierSMSTypeSuiviStage, TEntiteSuiviStage, CSS_::NumeroSMSType,
                          "TOrdreModifierSMSTypeSuiviStage", "NumeroSMSType", Reference)
KORVALE_CHANGEMENT_ENTITE(TModifierMaitreDeStageSuiviStage, TEntiteSuiviStage, CSS_::NumeroMaitreDeStage,
                          "TOrdreModifierMaitreDeStageSuiviStage", "NumeroMaitreDeStage", Reference)
struct TModifierCommentaireSuiviStage {
  using Entite = TEntiteSuiviStage;
  static constexpr const char* Nom = "TOrdreModifierCommentaireSuiviStage";
  static constexpr const char* NomNumero = "NumeroCommentaire";
  static constexpr const char* NomTexte = "Commentaire";
  static constexpr int16_t Champ = CSS_::NumeroCommentaire;
};

using TOrdreCreerSuiviStageSurModele = TOrdreCreerSurModeleEntite<TEntiteSuiviStage>;
using TOrdreCreerSuiviStage = TOrdreCreerEntite<TEntiteSuiviStage>;
using TOrdreModifierDateSuiviStage = TOrdreModifierChampEntite<TModifierDateSuiviStage>;
using TOrdreModifierObjetDossierSuiviStage = TOrdreModifierChampEntite<TModifierObjetDossierSuiviStage>;
using TOrdreModifierLieuDossierSuiviStage = TOrdreModifierChampEntite<TModifierLieuDossierSuiviStage>;
using TOrdreModifierLettreTypeSuiviStage = TOrdreModifierChampEntite<TModifierLettreTypeSuiviStage>;
using TOrdreModifierSMSTypeSuiviStage = TOrdreModifierChampEntite<TModifierSMSTypeSuiviStage>;
using TOrdreModifierMaitreDeStageSuiviStage = TOrdreModifierChampEntite<TModifierMaitreDeStageSuiviStage>;
using TOrdreModifierCommentaireSuiviStage = TOrdreModifierTexteLongEntite<TModifierCommentaireSuiviStage>;
using TOrdreSupprimerSuiviStage = TOrdreSupprimerEntite<TEntiteSuiviStage>;
using TOrdreSupprimerTableauSuivisStage = TOrdreSupprimerTableauEntite<TEntiteSuiviStage>;

// The order classes above are compiled once, in KorSuiviStage.cpp.
#define KORVALE_ORDRES_SUIVI_STAGE(prefixe)                                      \
  prefixe class TOrdreCreerSurModeleEntite<TEntiteSuiviStage>;                   \
  prefixe class TOrdreCreerEntite<TEntiteSuiviStage>;                            \
  prefixe class TOrdreModifierChampEntite<TModifierDateSuiviStage>;              \
  prefixe class TOrdreModifierChampEntite<TModifierObjetDossierSuiviStage>;      \
  prefixe class TOrdreModifierChampEntite<TModifierLieuDossierSuiviStage>;       \
  prefixe class TOrdreModifierChampEntite<TModifierLettreTypeSuiviStage>;        \
  prefixe class TOrdreModifierChampEntite<TModifierSMSTypeSuiviStage>;           \
  prefixe class TOrdreModifierChampEntite<TModifierMaitreDeStageSuiviStage>;     \
  prefixe class TOrdreModifierTexteLongEntite<TModifierCommentaireSuiviStage>;   \
  prefixe class TOrdreSupprimerEntite<TEntiteSuiviStage>;                        \
  prefixe class TOrdreSupprimerTableauEntite<TEntiteSuiviStage>;
KORVALE_ORDRES_SUIVI_STAGE(extern template)

}  // namespace korvale
