/*
 * Turns a field number into its quoted merge-field name.
 */
#include "domain/reference/ChampsFusionIPR.h"

namespace korvale {

namespace {
// "Année" is split because the e after \xE9 would be read as another hexadecimal digit.
constexpr const char* CHAMPS_FUSION_IPR[NOMBRE_CHAMPS_FUSION_IPR] = {
    "NumeroCourrier", "Date",          ("Ann\xE9" "e Scolaire"), "Etablissement", "Ville",
    "AdresseSiteInternet", "--- IPR ---", "CivIPR",  "NomIPR",        "Pr\xE9nomIPR",
    "AdrLigne1IPR",  "AdrLigne2IPR",  "AdrLigne3IPR", "AdrLigne4IPR", "CodePostalIPR",
    "VilleIPR",      "IdentifiantIPR", "MotDePasseIPR", "---------------", "AdresseEnveloppeIPR"};
}  // namespace

std::string DonnerChampFusionIPR(int32_t numero) {
  if (numero < 0 || numero >= NOMBRE_CHAMPS_FUSION_IPR) return {};
  // The cut at 25 shortens none of the present names.
  return "\xAB" + std::string(CHAMPS_FUSION_IPR[numero]).substr(0, 25) + "\xBB";
}

}  // namespace korvale
