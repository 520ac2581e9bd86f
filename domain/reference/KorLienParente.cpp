/*
 * Checks the kinship table's description at compile time and expands the shared macro for its
 * routines.
 */
#include "domain/reference/KorLienParente.h"

#include "domain/orders/OrdresKor_LienParente.h"

namespace korvale {

static_assert(EstDescriptionValide(libelles_sconet::DESCRIPTION<TEntiteLienParente>));

KORVALE_DEFINIR_ROUTINES_LIBELLES_SCONET(LienParente, LiensParente)

}  // namespace korvale
