/*
 * Describes the internship follow-up table to the generic order templates and lists the orders on
 * its records. TEntiteSuiviStage gives the constants, creation parameters and hooks, and
 * ORDRES_SUIVI_STAGE pairs each order name with a template or a field. The final macro expands the
 * list for that entity, with CSS_ as the home of its field names.
 */
#pragma once
// The generated orders of the internship follow-ups (domain/orientation/internships/KorSuiviStage):
// the entity's description for the order templates (domain/orders/OrdresEntite.h,
// OrdreTexteLongEntite.h) and its eleven classes under their wire names. Coded results carry
// module 184 (44: no student, 128: no internship, 112: no dossier subject, 72: no place, 113: no
// letter type, 114: no SMS type, 127: no master, 126: no comment).
#include "domain/orders/OrdreTexteLongEntite.h"
#include "domain/orders/OrdresListe.h"
#include "domain/orientation/internships/KorSuiviStage.h"

namespace korvale {

namespace CSS_ = ChampSuiviStage;

struct TEntiteSuiviStage {
  static constexpr const char* Extension = ".SVS";
  // Tells these results from those of other entities that use the same numbers: 128 is also an
  // absent internship in module 181.
  static constexpr uint32_t Module = MODULE_SUIVI_STAGE;
  // No unique key, so an internship can have several follow-ups, even with the same subject and
  // date.
  static constexpr int32_t CleUnique = 0;
  // Place, letter type, SMS type, master and comment are not creation parameters; they come from a
  // full model or from the later field orders. A model naming both an absent internship and an
  // absent place answers 128, since that check precedes 72.
  static constexpr TParametreEntite ParametresCreation[] = {
      {"NumeroEleve", TTypeParametreEntite::Reference, CSS_::NumeroEleve},
      {"NumeroStage", TTypeParametreEntite::Reference, CSS_::NumeroStage},
      {"NumeroObjetDossier", TTypeParametreEntite::Reference, CSS_::NumeroObjetDossier},
      {"Date", TTypeParametreEntite::DateHeure, CSS_::Date}};
  // The references in their order: 44, 128, 112, 72, 113, 114, 127, 126.
  static void VerifierReferences(const uint8_t* modele);
  // Its comment's text.
  static void NettoyerAvantSuppression(const uint8_t* article);
};


// Student and internship have no field order, so a follow-up is not moved to another one from
// here. The comment uses TEXTE, not CHAMP, because its order names both the text's number and the
// text itself. Keep // comments out of this list: the trailing backslashes would carry them over
// the entries below.
#define ORDRES_SUIVI_STAGE(ORDRE, CHAMP, PROPRE, LOCAL, TEXTE, t)                                                   \
  ORDRE(t, TOrdreCreerSuiviStageSurModele, TOrdreCreerSurModeleEntite<TEntiteSuiviStage>)                           \
  ORDRE(t, TOrdreCreerSuiviStage, TOrdreCreerEntite<TEntiteSuiviStage>)                                             \
  CHAMP(t, TModifierDateSuiviStage, TOrdreModifierDateSuiviStage, "Date", DateHeure, Date)                          \
  CHAMP(t, TModifierObjetDossierSuiviStage, TOrdreModifierObjetDossierSuiviStage,                                   \
      "NumeroObjetDossier", Reference, NumeroObjetDossier)                                                          \
  CHAMP(t, TModifierLieuDossierSuiviStage, TOrdreModifierLieuDossierSuiviStage, "NumeroLieuDossier",                \
      Reference, NumeroLieuDossier)                                                                                 \
  CHAMP(t, TModifierLettreTypeSuiviStage, TOrdreModifierLettreTypeSuiviStage, "NumeroLettreType",                   \
      Reference, NumeroLettreType)                                                                                  \
  CHAMP(t, TModifierSMSTypeSuiviStage, TOrdreModifierSMSTypeSuiviStage, "NumeroSMSType", Reference, NumeroSMSType)  \
  CHAMP(t, TModifierMaitreDeStageSuiviStage, TOrdreModifierMaitreDeStageSuiviStage,                                 \
      "NumeroMaitreDeStage", Reference, NumeroMaitreDeStage)                                                        \
  TEXTE(t, TModifierCommentaireSuiviStage, TOrdreModifierCommentaireSuiviStage, "NumeroCommentaire", "Commentaire", \
        NumeroCommentaire)                                                                                          \
  ORDRE(t, TOrdreSupprimerSuiviStage, TOrdreSupprimerEntite<TEntiteSuiviStage>)                                     \
  ORDRE(t, TOrdreSupprimerTableauSuivisStage, TOrdreSupprimerTableauEntite<TEntiteSuiviStage>)
KORVALE_DECLARER_ORDRES(ORDRES_SUIVI_STAGE, TEntiteSuiviStage, CSS_)

}  // namespace korvale
