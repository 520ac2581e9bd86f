/*
 * Checks the provenances' table description at compile time and generates its routines by macro.
 */
#include "domain/reference/KorProvenance.h"

#include "domain/orders/OrdresKor_Provenance.h"

namespace korvale {

static_assert(EstDescriptionValide(libelles_sconet::DESCRIPTION<TEntiteProvenance>));

KORVALE_DEFINIR_ROUTINES_LIBELLES_SCONET(Provenance, Provenances)

}  // namespace korvale
