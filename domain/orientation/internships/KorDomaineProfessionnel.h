#pragma once
// The professional domains (class table ".DOP", "DOMAINEPROFESSIONNEL", class
// TNetDomaineProfessionnel) that classify the companies (KorEntreprise): the label tables of the
// internship data (TableLibelleStage.h says what they share), with labels of at most 45
// characters and 52-byte file records. No domain is a default record; deleting one leaves its
// companies without domain.
// Changes go through the generated orders of domain/orders/OrdresKor_DomaineProfessionnel (coded
// results of module 183). Main thread only.
#include "domain/orientation/internships/TableLibelleStage.h"

namespace korvale {

inline constexpr uint32_t MODULE_DOMAINE_PROFESSIONNEL = 183;

KORVALE_DECLARER_ROUTINES_LIBELLE(DomaineProfessionnel)
// Whether a company has the current domain (the screens refuse to delete it then).
bool EstDomaineProfessionnelUtilise();

// The staff mail-merge field of that number (0 to 17) between the guillemets (0xAB, 0xBB); an
// empty text for a number outside the list.
std::string DonnerLibelleChampFusionPersonnel(uint8_t numero);

}  // namespace korvale
