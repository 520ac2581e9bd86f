#pragma once
// The generated orders of the profession-situation pairs (KorRelationProfessionSituation): the
// entity's description for the order templates and its classes under their wire names. The
// creation names its profession and situation by record number (idents on the wire); a model
// whose profession or situation does not exist is refused with 67 or 66 before any other check.
#include "domain/orders/OrdresListe.h"
#include "domain/reference/KorRelationProfessionSituation.h"

namespace korvale {

#define CHAMPS_RELATION_PROFESSION_SITUATION(X) \
  X(Ident, champ::Valeur) X(Profession, champ::Reference(".PON").Effacer()) X(Situation, champ::Reference(".SIT").Effacer())
KORVALE_CHAMPS_TABLE(ChampRelationProfessionSituation, TArticleRelationProfessionSituation,
                     CHAMPS_RELATION_PROFESSION_SITUATION)
#undef CHAMPS_RELATION_PROFESSION_SITUATION

struct TEntiteRelationProfessionSituation {
  static constexpr const char* Extension = ".RPN";
  static constexpr uint32_t Module = MODULE_RELATION_PROFESSION_SITUATION;
  static constexpr int32_t CleUnique = 2;
  static constexpr TParametreEntite ParametresCreation[] = {
      {"NumeroProfession", TTypeParametreEntite::Reference, ChampRelationProfessionSituation::Profession},
      {"NumeroSituation", TTypeParametreEntite::Reference, ChampRelationProfessionSituation::Situation}};
  static void VerifierReferences(const uint8_t* modele);
};

#define ORDRES_RELATION_PROFESSION_SITUATION(ORDRE, CHAMP, PROPRE, LOCAL, TEXTE, t)                                \
  ORDRE(t, TOrdreCreerRelationProfessionSituationSurModele,                                                        \
      TOrdreCreerSurModeleEntite<TEntiteRelationProfessionSituation>)                                              \
  ORDRE(t, TOrdreCreerRelationProfessionSituation, TOrdreCreerEntite<TEntiteRelationProfessionSituation>)          \
  CHAMP(t, TModifierProfessionRelation, TOrdreModifierProfessionRelationProfessionSituation, "NumeroProfession",  \
        Reference, Profession)                                                                                     \
  CHAMP(t, TModifierSituationRelation, TOrdreModifierSituationRelationProfessionSituation, "NumeroSituation",      \
        Reference, Situation)                                                                                      \
  ORDRE(t, TOrdreSupprimerRelationProfessionSituation, TOrdreSupprimerEntite<TEntiteRelationProfessionSituation>)  \
  ORDRE(t, TOrdreSupprimerTableauRelationsProfessionSituation,                                                     \
      TOrdreSupprimerTableauEntite<TEntiteRelationProfessionSituation>)
KORVALE_DECLARER_ORDRES(ORDRES_RELATION_PROFESSION_SITUATION, TEntiteRelationProfessionSituation,
                        ChampRelationProfessionSituation)

}  // namespace korvale
