#pragma once
// The generated orders of KorStatutEleve.h: the entity's description for the order templates
// (domain/orders/OrdresEntite.h) and its classes under their wire names.
#include "domain/reference/KorStatutEleve.h"
#include "domain/reference/TableLibellesSconet.h"

namespace korvale {

KORVALE_ENTITE_LIBELLES_SCONET_AVEC(StatutEleve, StatutsEleve, TArticleStatutEleve, ".STE", "STATUTELEVE", "TNetStatutEleve", MODULE_STATUT_ELEVE,
                                    libelles_sconet::PARAMETRES_CREATION)

}  // namespace korvale
