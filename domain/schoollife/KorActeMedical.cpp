/*
 * Generates the medical acts' table routines from the macro shared with other labels.
 */
#include "domain/schoollife/KorActeMedical.h"

#include "domain/orders/OrdresKor_ActeMedical.h"

namespace korvale {

KORVALE_DEFINIR_ROUTINES_LIBELLE_MEDICAL(ActeMedical, ActesMedicals)

}  // namespace korvale
