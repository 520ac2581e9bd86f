#pragma once
// The medical acts (".ACM", "ACTEMEDICAL", class TNetActeMedical): the label tables of the
// infirmary (TableLibelleMedical.h says what both share). There is no default act: the default
// order succeeds and creates nothing, and no act is protected.
// Changes go through the generated orders of domain/orders/OrdresKor_ActeMedical (coded results
// of module 165). Main thread only.
#include "domain/schoollife/TableLibelleMedical.h"

namespace korvale {

inline constexpr uint32_t MODULE_ACTE_MEDICAL = 165;

KORVALE_DECLARER_ROUTINES_LIBELLE_MEDICAL(ActeMedical, ActesMedicals)

}  // namespace korvale
