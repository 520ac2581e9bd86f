/*
 * Hands the acts' editor and the caller's `Acte` to the shared picker.
 */
#include "screens/attendance/KorAffActeMedical.h"

#include "screens/attendance/KorAffSymptomeMedical.h"

namespace korvale {

bool ChoisirOuEditerActeMedical(uint32_t& Acte) { return ChoisirOuEditerInfirmerie(EditeurActes(), Acte); }

}  // namespace korvale
