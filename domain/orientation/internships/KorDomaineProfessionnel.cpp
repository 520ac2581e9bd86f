#include "domain/orientation/internships/KorDomaineProfessionnel.h"

#include <iterator>

#include "domain/orders/OrdresKor_DomaineProfessionnel.h"
#include "domain/orientation/internships/KorEntreprise.h"

namespace korvale {

KORVALE_DEFINIR_ROUTINES_LIBELLE(DomaineProfessionnel)

bool EstDomaineProfessionnelUtilise() {
  return !DonnerEntreprisesDuDomaineProfessionnel(TableDomaineProfessionnel().NumeroCourant()).empty();
}

namespace {
// The staff mail-merge fields: a name of at most 24 characters and a mark (1 the heading, 2 the
// separator, 0 a field), which the letters read to build a staff member's address block.
struct TChampFusionPersonnel {
  const char* Nom;
  uint8_t Marque;
};
constexpr TChampFusionPersonnel CHAMPS_FUSION_PERSONNEL[] = {
    {"NumeroCourrier", 0}, {"Date", 0},          {"Ann\xE9" "e Scolaire", 0}, {"Etablissement", 0},
    {"Ville", 0},          {"AdresseSiteInternet", 0}, {"--- Personnel ---", 1}, {"CivPrsn", 0},
    {"NomPrsn", 0},        {"Pr\xE9nomPrsn", 0}, {"AdrLigne1Prsn", 0},     {"AdrLigne2Prsn", 0},
    {"AdrLigne3Prsn", 0},  {"AdrLigne4Prsn", 0}, {"CodePostalPrsn", 0},    {"VillePrsn", 0},
    {"---------------", 2}, {"AdresseEnveloppePrsn", 0}};
static_assert(std::size(CHAMPS_FUSION_PERSONNEL) == 18);
}  // namespace

std::string DonnerLibelleChampFusionPersonnel(uint8_t numero) {
  if (numero >= std::size(CHAMPS_FUSION_PERSONNEL)) return {};
  return std::string("\xAB") + CHAMPS_FUSION_PERSONNEL[numero].Nom + "\xBB";
}

}  // namespace korvale
