/*
 * Instantiates the shared labelled-code routines for leaving reasons and checks their description
 * at compile time.
 */
#include "domain/reference/KorMotifDeSortie.h"

#include "domain/orders/OrdresKor_MotifDeSortie.h"

namespace korvale {

static_assert(EstDescriptionValide(libelles_sconet::DESCRIPTION<TEntiteMotifDeSortie>));

KORVALE_DEFINIR_ROUTINES_LIBELLES_SCONET(MotifDeSortie, MotifsDeSortie)

}  // namespace korvale
