#pragma once
// The generated orders of the profession-situation pairs (KorRelationProfessionSituation): the
// entity's description for the order templates and its classes under their wire names. The
// creation names its profession and situation by record number (idents on the wire); a model
// whose profession or situation does not exist is refused with 67 or 66 before any other check.
#include "domain/orders/OrdresListe.h"
#include "domain/reference/KorRelationProfessionSituation.h"

namespace korvale {

namespace relation_profession_situation {
enum : int16_t { Ident, Profession, Situation };
inline constexpr TParametreEntite PROFESSION = {"NumeroProfession", TTypeParametreEntite::Reference, Profession};
inline constexpr TParametreEntite SITUATION = {"NumeroSituation", TTypeParametreEntite::Reference, Situation};
inline constexpr TParametreEntite PARAMETRES_CREATION[] = {PROFESSION, SITUATION};
}  // namespace relation_profession_situation

struct TEntiteRelationProfessionSituation {
  static constexpr const char* Extension = ".RPN";
  static constexpr uint32_t Module = MODULE_RELATION_PROFESSION_SITUATION;
  static constexpr int32_t CleUnique = 2;
  static constexpr const auto& ParametresCreation = relation_profession_situation::PARAMETRES_CREATION;
  static void VerifierReferences(const uint8_t* modele);
  static constexpr const char* NomCreerSurModele = "TOrdreCreerRelationProfessionSituationSurModele";
  static constexpr const char* NomCreer = "TOrdreCreerRelationProfessionSituation";
  static constexpr const char* NomSupprimer = "TOrdreSupprimerRelationProfessionSituation";
  static constexpr const char* NomSupprimerTableau = "TOrdreSupprimerTableauRelationsProfessionSituation";
};
struct TModifierProfessionRelation {
  static constexpr TParametreEntite Parametre = relation_profession_situation::PROFESSION;
};
struct TModifierSituationRelation {
  static constexpr TParametreEntite Parametre = relation_profession_situation::SITUATION;
};

#define ORDRES_RELATION_PROFESSION_SITUATION(ORDRE, CHAMP, PROPRE, LOCAL, t)                                       \
  ORDRE(t, TOrdreCreerRelationProfessionSituationSurModele,                                                        \
      TOrdreCreerSurModeleEntite<TEntiteRelationProfessionSituation>)                                              \
  ORDRE(t, TOrdreCreerRelationProfessionSituation, TOrdreCreerEntite<TEntiteRelationProfessionSituation>)          \
  PROPRE(t, TModifierProfessionRelation, TOrdreModifierProfessionRelationProfessionSituation)                      \
  PROPRE(t, TModifierSituationRelation, TOrdreModifierSituationRelationProfessionSituation)                        \
  ORDRE(t, TOrdreSupprimerRelationProfessionSituation, TOrdreSupprimerEntite<TEntiteRelationProfessionSituation>)  \
  ORDRE(t, TOrdreSupprimerTableauRelationsProfessionSituation,                                                     \
      TOrdreSupprimerTableauEntite<TEntiteRelationProfessionSituation>)
KORVALE_DECLARER_ORDRES(ORDRES_RELATION_PROFESSION_SITUATION, TEntiteRelationProfessionSituation,
                        ChampRelationProfessionSituation)

}  // namespace korvale
