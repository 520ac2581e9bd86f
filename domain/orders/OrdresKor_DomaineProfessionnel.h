#pragma once
// The generated orders of the professional domains
// (domain/orientation/internships/KorDomaineProfessionnel), under their wire names
// (TOrdreCreerDomaineProfessionnel ..., the array deletion TOrdreSupprimerTableauDomainesProfessionnel).
// Coded results carry module 183.
#include "domain/orientation/internships/KorDomaineProfessionnel.h"

namespace korvale {

KORVALE_ENTITE_LIBELLE_STAGE(DomaineProfessionnel, DomainesProfessionnel, ".DOP", "DOMAINEPROFESSIONNEL",
                             MODULE_DOMAINE_PROFESSIONNEL, 45, 52)

}  // namespace korvale
