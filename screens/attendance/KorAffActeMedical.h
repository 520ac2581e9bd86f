// KorAffActeMedical: the acts the nurse performs, picked or edited in the infirmary lists'
// editor (KorAffSymptomeMedical); there is no predefined act. Main thread only.
#pragma once

#include <cstdint>

namespace korvale {

bool ChoisirOuEditerActeMedical(uint32_t& Acte);

}  // namespace korvale
