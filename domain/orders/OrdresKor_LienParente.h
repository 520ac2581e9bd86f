#pragma once
// The generated orders of KorLienParente.h: the entity's description for the order templates
// (domain/orders/OrdresEntite.h) and its classes under their wire names.
#include "domain/reference/KorLienParente.h"
#include "domain/reference/TableLibellesSconet.h"

namespace korvale {

KORVALE_ENTITE_LIBELLES_SCONET_AVEC(LienParente, LiensParente, TArticleLienParente, ".LPA", "LIENPARENTE", "TNetLienParente", MODULE_LIEN_PARENTE,
                                    libelles_sconet::PARAMETRES_CREATION)

}  // namespace korvale
