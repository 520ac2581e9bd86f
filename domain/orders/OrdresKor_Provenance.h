#pragma once
// The generated orders of the provenances (KorProvenance): the entity's description for the
// order templates (domain/orders/OrdresEntite.h) and its classes under their wire names. Coded
// results carry module 153. Included by the table's unit and by code that builds these
// orders itself (the short-label change has no routine of its own).
#include "domain/reference/KorProvenance.h"
#include "domain/reference/TableLibellesSconet.h"

namespace korvale {

KORVALE_ENTITE_LIBELLES_SCONET(Provenance, Provenances, TArticleProvenance,
                               ".PRV", "PROVENANCE", "TNetProvenance", MODULE_PROVENANCE)

}  // namespace korvale
