#pragma once
// The internship subjects (class table ".SJS", "SUJETDESTAGE", class TNetSujetDeStage): the
// label tables of the internship data (TableLibelleStage.h says what they share). Offers and
// internships may have a subject. No subject is a default record.
// Changes go through the generated orders of domain/orders/OrdresKor_SujetDeStage (coded results
// of module 176). Main thread only.
#include "domain/orientation/internships/TableLibelleStage.h"

namespace korvale {

inline constexpr uint32_t MODULE_SUJET_DE_STAGE = 176;

KORVALE_DECLARER_ROUTINES_LIBELLE(SujetDeStage)

}  // namespace korvale
