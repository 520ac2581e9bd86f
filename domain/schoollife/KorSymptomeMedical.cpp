/*
 * Ties the infirmary's symptom table to its default records. One list of keys and texts drives
 * both the creation of the defaults and the test that protects them, so an entry added there is
 * created and protected alike.
 */
#include "domain/schoollife/KorSymptomeMedical.h"

#include "domain/orders/OrdresKor_SymptomeMedical.h"

namespace korvale {

// Also holds the explicit instantiation of the default order, which other units see as extern.
KORVALE_DEFINIR_ROUTINES_LIBELLE_MEDICAL(SymptomeMedical, SymptomesMedicals)

namespace {
// The default symptoms in their order of creation: translation key, French text.
constexpr const char* SYMPTOMES_PAR_DEFAUT[][2] = {
    {"KorSymptomeMedicalBrulure", "Br\xFBlure"},          {"KorSymptomeMedicalCoupure", "Coupure"},
    {"KorSymptomeMedicalFievre", "Fi\xE8vre"},             {"KorSymptomeMedicalFoulure", "Foulure"},
    {"KorSymptomeMedicalMauxDeTete", "Maux de t\xEAte"},   {"KorSymptomeMedicalMauxDeVentre", "Maux de ventre"},
    {"KorSymptomeMedicalMembreCasse", "Membre cass\xE9"}};
}  // namespace

TResultat* TEntiteSymptomeMedical::CreerParDefaut(uint8_t genre) {
  return TTableSymptomeMedical::CreerLibellesParDefaut(SYMPTOMES_PAR_DEFAUT, genre);
}

bool TEntiteSymptomeMedical::EstProtege(const uint8_t* article) {
  return TTableSymptomeMedical::EstLibelleParDefaut(SYMPTOMES_PAR_DEFAUT, article);
}

}  // namespace korvale
