#pragma once
// The report-card verification's questions answered from the open base (selected period).
#include <cstdint>

#include "screens/grades/KorAffVerificationBulletin.h"

namespace korvale {

// The student's appreciation of slot `creneau` (1 to 3) for the service, period and class is
// missing, or holds only blanks.
bool AppreciationServiceManquanteDansBase(uint32_t service, uint32_t eleve, int32_t creneau, uint32_t periode,
                                          uint32_t classe);
// The same for a general appreciation of kind `genre` (1 to 3, 7 the school-life office's).
bool AppreciationGeneraleManquanteDansBase(uint32_t eleve, int32_t genre, uint32_t classe, uint32_t periode);
// The service's assignments of the selected period, and those the student has a grade in.
TDevoirsEleveVerifie DevoirsEleveDansBase(uint32_t service, uint32_t eleve);

}  // namespace korvale
