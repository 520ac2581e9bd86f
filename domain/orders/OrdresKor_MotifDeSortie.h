#pragma once
// The generated orders of the leaving reasons (KorMotifDeSortie): the entity's description for
// the order templates (domain/orders/OrdresEntite.h) and its classes under their wire names.
// Coded results carry module 154. Included by the table's unit and by code that builds these
// orders itself (the short-label change has no routine of its own).
#include "domain/reference/KorMotifDeSortie.h"
#include "domain/reference/TableLibellesSconet.h"

namespace korvale {

KORVALE_ENTITE_LIBELLES_SCONET(MotifDeSortie, MotifsDeSortie, TArticleMotifDeSortie,
                               ".MSE", "MOTIFDESORTIE", "TNetMotifDeSortie", MODULE_MOTIF_DE_SORTIE)

}  // namespace korvale
