/*
 * Defines the label-table routines of the internship subjects.
 */
#include "domain/orientation/internships/KorSujetDeStage.h"

#include "domain/orders/OrdresKor_SujetDeStage.h"

namespace korvale {

KORVALE_DEFINIR_ROUTINES_LIBELLE(SujetDeStage)

}  // namespace korvale
