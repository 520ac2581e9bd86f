/*
 * Describes the internship table to the generic order templates and lists the orders that create,
 * change and delete its records. TEntiteStage supplies the constants, the creation parameters and
 * the hooks, while ORDRES_STAGE ties order names to templates or fields. KORVALE_DECLARER_ORDRES
 * then expands that list for the entity, so both must come before it.
 */
#pragma once
// The generated orders of the internships (domain/orientation/internships/KorStage): the entity's
// description for the order templates (domain/orders/OrdresEntite.h, OrdreTexteLongEntite.h) and
// its fifteen classes under their wire names. Coded results carry module 182 (44: no student,
// 124: no session, 125: no offer, 108: no company, 123: no subject, 41: no teacher, 126: no text).
#include "domain/orders/OrdreTexteLongEntite.h"
#include "domain/orders/OrdresListe.h"
#include "domain/orientation/internships/KorStage.h"

namespace korvale {

struct TEntiteStage {
  static constexpr const char* Extension = ".STA";
  // Code 126 also serves modules 181 and 184, so a code has a meaning only together with its
  // module.
  static constexpr uint32_t Module = MODULE_STAGE;
  // Zero means no unique key, as for the sessions: one student may have two internships in the
  // same session.
  static constexpr int32_t CleUnique = 0;
  // The session travels first, but the checks start with the student: when both are absent the
  // answer is 44, not 124.
  static constexpr TParametreEntite ParametresCreation[] = {
      {"NumeroSessionDeStage", TTypeParametreEntite::Reference, ChampStage::NumeroSessionDeStage},
      {"NumeroEleve", TTypeParametreEntite::Reference, ChampStage::NumeroEleve}};
  // The references in their order: 44, 124, 125, 108, 123, 41, 126.
  static void VerifierReferences(const uint8_t* modele);
  // Its master relations and follow-ups first.
  static void MettreAJourDependants(uint32_t numero, uint8_t genre);
  // Its detailed text, then its references elsewhere.
  static void NettoyerAvantSuppression(const uint8_t* article);
};

namespace CS_ = ChampStage;

// Session and student have no entry, so no field order here changes them after creation. Fourteen
// entries give fifteen classes: the subject's seventh argument names one more order, for an array
// of internships. The state's wire name keeps its underscore, unlike its field.
#define ORDRES_STAGE(ORDRE, CHAMP, PROPRE, LOCAL, TEXTE, t)                                               \
  ORDRE(t, TOrdreCreerStageSurModele, TOrdreCreerSurModeleEntite<TEntiteStage>)                           \
  ORDRE(t, TOrdreCreerStage, TOrdreCreerEntite<TEntiteStage>)                                             \
  CHAMP(t, TModifierOffreDeStageStage, TOrdreModifierOffreDeStageStage, "NumeroOffreDeStage",             \
      Reference, NumeroOffreDeStage)                                                                      \
  CHAMP(t, TModifierEntrepriseStage, TOrdreModifierEntrepriseStage, "NumeroEntreprise", Reference,        \
      NumeroEntreprise)                                                                                   \
  CHAMP(t, TModifierSujetDeStageStage, TOrdreModifierSujetDeStageStage, "NumeroSujetDeStage",             \
      Reference, NumeroSujetDeStage, TOrdreModifierSujetDeStageTableauStages)                             \
  CHAMP(t, TModifierDateDebutStage, TOrdreModifierDateDebutStage, "DateDebut", DateHeure, DateDebut)      \
  CHAMP(t, TModifierDateFinStage, TOrdreModifierDateFinStage, "DateFin", DateHeure, DateFin)              \
  TEXTE(t, TModifierSujetDetailleStage, TOrdreModifierSujetDetailleStage, "NumeroSujetDetaille",          \
        "SujetDetaille", NumeroSujetDetaille)                                                             \
  CHAMP(t, TModifierProfesseurReferantStage, TOrdreModifierProfesseurReferantStage,                       \
      "NumeroProfesseur", Reference, NumeroProfesseur)                                                    \
  CHAMP(t, TModifierEtatStage, TOrdreModifierEtatStage, "_Etat", Entier, Etat)                            \
  CHAMP(t, TModifierSignatureConventionStage, TOrdreModifierSignatureConventionStage,                     \
      "SignatureConvention", Booleen, SignatureConvention)                                                \
  ORDRE(t, TOrdreSupprimerStage, TOrdreSupprimerEntite<TEntiteStage>)                                     \
  ORDRE(t, TOrdreSupprimerTableauStages, TOrdreSupprimerTableauEntite<TEntiteStage>)                      \
  ORDRE(t, TOrdreSupprimerTousLesStages, TOrdreSupprimerTousEntite<TEntiteStage>)
// The bare field names of the entries, such as NumeroEntreprise, belong to CS_, so the alias must
// be declared above.
KORVALE_DECLARER_ORDRES(ORDRES_STAGE, TEntiteStage, CS_)

}  // namespace korvale
