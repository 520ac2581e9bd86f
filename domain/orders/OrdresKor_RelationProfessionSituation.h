#pragma once
// The generated orders of the profession-situation pairs (KorRelationProfessionSituation): the
// entity's description for the order templates and its classes under their wire names. The
// creation names its profession and situation by record number (idents on the wire); a model
// whose profession or situation does not exist is refused with 67 or 66 before any other check.
#include "domain/orders/OrdresEntite.h"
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
  using Entite = TEntiteRelationProfessionSituation;
  static constexpr const char* Nom = "TOrdreModifierProfessionRelationProfessionSituation";
  static constexpr TParametreEntite Parametre = relation_profession_situation::PROFESSION;
};
struct TModifierSituationRelation {
  using Entite = TEntiteRelationProfessionSituation;
  static constexpr const char* Nom = "TOrdreModifierSituationRelationProfessionSituation";
  static constexpr TParametreEntite Parametre = relation_profession_situation::SITUATION;
};

using TOrdreCreerRelationProfessionSituationSurModele = TOrdreCreerSurModeleEntite<TEntiteRelationProfessionSituation>;
using TOrdreCreerRelationProfessionSituation = TOrdreCreerEntite<TEntiteRelationProfessionSituation>;
using TOrdreModifierProfessionRelationProfessionSituation = TOrdreModifierChampEntite<TModifierProfessionRelation>;
using TOrdreModifierSituationRelationProfessionSituation = TOrdreModifierChampEntite<TModifierSituationRelation>;
using TOrdreSupprimerRelationProfessionSituation = TOrdreSupprimerEntite<TEntiteRelationProfessionSituation>;
using TOrdreSupprimerTableauRelationsProfessionSituation =
    TOrdreSupprimerTableauEntite<TEntiteRelationProfessionSituation>;

// The order classes above are compiled once, in KorRelationProfessionSituation.cpp
// (KORVALE_ORDRES_RELATION_PROFESSION_SITUATION(template)); the other units that include this
// header use those instances.
#define KORVALE_ORDRES_RELATION_PROFESSION_SITUATION(prefixe)                      \
  prefixe class TOrdreCreerSurModeleEntite<TEntiteRelationProfessionSituation>;    \
  prefixe class TOrdreCreerEntite<TEntiteRelationProfessionSituation>;             \
  prefixe class TOrdreModifierChampEntite<TModifierProfessionRelation>;            \
  prefixe class TOrdreModifierChampEntite<TModifierSituationRelation>;             \
  prefixe class TOrdreSupprimerEntite<TEntiteRelationProfessionSituation>;         \
  prefixe class TOrdreSupprimerTableauEntite<TEntiteRelationProfessionSituation>;
KORVALE_ORDRES_RELATION_PROFESSION_SITUATION(extern template)

}  // namespace korvale
