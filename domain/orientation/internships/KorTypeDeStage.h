#pragma once
// The internship types (class table ".TDS", "TYPEDESTAGE", class TNetTypeDeStage): the label
// tables of the internship data (TableLibelleStage.h says what they share). Internship sessions
// (KorSessionDeStage) and offers have a type.
//
// Invariants of the types' own:
//   1. Once the table was read, and in a new base, it holds the three default types (the texts of
//      "KorTypeDeStageDomaineProfessionnel", "KorTypeDeStageOuvrier",
//      "KorTypeDeStageEnEntreprise", in that order); building them again creates only those
//      whose label is missing whatever its case.
//   2. A default type is one whose label is, case for case, the current text of one of those
//      keys, whoever created it: its label never changes (code 8) and it goes only when forced
//      (code 38). A forced deletion is undone by the next read.
//   3. The type labelled by "KorTypeDeStageEnEntreprise"'s text is the type of a new session.
// Changes go through the generated orders of domain/orders/OrdresKor_TypeDeStage (coded results
// of module 177). Main thread only.
#include "domain/orientation/internships/TableLibelleStage.h"

namespace korvale {

inline constexpr uint32_t MODULE_TYPE_DE_STAGE = 177;

KORVALE_DECLARER_ROUTINES_LIBELLE(TypeDeStage)
bool CreerTypesDeStageParDefaut(uint8_t genre = 0, IPtr<IResultatParCode>* resultat = nullptr);
// The type a new session takes: the default type labelled by "KorTypeDeStageEnEntreprise"'s
// text, case for case; 0 when the base holds none (position kept).
uint32_t DonnerTypeDeStageParDefaut();

// The type searched as an object: its record number when a type holds exactly that label (case
// included), 0 (none) otherwise, where `RechercherTypeDeStageParLibelle` ignores the case.
struct TTypeDeStage {
  static uint32_t RechercherParLibelle(std::string_view libelle);
};

}  // namespace korvale
