#pragma once
// The generated orders of the medical acts (domain/schoollife/KorActeMedical), under their wire
// names (TOrdreCreerActesMedicalsParDefaut ...). Coded results carry module 165.
#include "domain/schoollife/KorActeMedical.h"

namespace korvale {

KORVALE_ENTITE_LIBELLE_MEDICAL(ActeMedical, ActesMedicals, ".ACM", "ACTEMEDICAL", MODULE_ACTE_MEDICAL)

}  // namespace korvale
