#pragma once
// The medical symptoms (".SYM", "SYMPTOMEMEDICAL", class TNetSymptomeMedical): the label tables
// of the infirmary (TableLibelleMedical.h says what both share).
//
// Invariants of the symptoms' own:
//   1. A new base holds the seven default symptoms, idents 1 to 7 in the order of their keys
//      ("KorSymptomeMedicalBrulure" ... "KorSymptomeMedicalMembreCasse"); building them again
//      creates only those whose label is missing.
//   2. A default symptom is one whose label is, case for case, the current translation of one of
//      those keys: its label never changes (code 8) and it goes only when forced (code 38). Under
//      another language, or once renamed, it is an ordinary symptom.
// Changes go through the generated orders of domain/orders/OrdresKor_SymptomeMedical (coded
// results of module 166). Main thread only.
#include "domain/schoollife/TableLibelleMedical.h"

namespace korvale {

inline constexpr uint32_t MODULE_SYMPTOME_MEDICAL = 166;

KORVALE_DECLARER_ROUTINES_LIBELLE_MEDICAL(SymptomeMedical, SymptomesMedicals)

}  // namespace korvale
