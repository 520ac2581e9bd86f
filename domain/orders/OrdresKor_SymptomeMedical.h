#pragma once
// The generated orders of the medical symptoms (domain/schoollife/KorSymptomeMedical), under
// their wire names (TOrdreCreerSymptomesMedicalsParDefaut ...). Coded results carry module 166.
#include "domain/schoollife/KorSymptomeMedical.h"

namespace korvale {

KORVALE_ENTITE_LIBELLE_MEDICAL(
    SymptomeMedical, SymptomesMedicals, ".SYM", "SYMPTOMEMEDICAL", MODULE_SYMPTOME_MEDICAL,
    // The seven default symptoms, those missing only.
    static TResultat* CreerParDefaut(uint8_t genre);
    // A default symptom keeps its label and goes only when forced.
    static bool EstProtege(const uint8_t* article);
    static bool EstModificationInterdite(const uint8_t* article) { return EstProtege(article); })

}  // namespace korvale
