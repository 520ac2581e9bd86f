#pragma once
// EcnSaisiePassageInfirmerie: what the attendance screens share ahead of the infirmary-visit
// entry: the school weeks in which the user may still enter absences, and the setting of the
// period the attendance lists filter on.
// - Weeks count from 1 at the first day of the base's first week. The set may hold weeks up to
//   55 (today's week past the year's 52 is kept); the weeks after today stop at 52, those before
//   at 1. Outside the school year the set is empty, unless the right to every date is held,
//   which gives weeks 1 to 52.
// Main thread only.
#include <cstdint>

#include "foundation/system/DateHeure.h"
#include "foundation/system/DomaineHebdomadaire.h"

namespace korvale {

// The weeks open around today: today's, `apres` after it and `avant` before it; weeks 1 to 52
// with `toutesDates`.
TypeDomaineHebdomadaire DonnerSemainesOuvertes(bool toutesDates, int32_t avant, int32_t apres);
// For the administration user, from the session's rights (all dates, weeks before and after).
void DonnerSemainesSaisissables(TypeDomaineHebdomadaire& semaines);
// The period the attendance lists filter on := [debut, fin].
void AffecterPeriodeAbsences(TDateTime debut, TDateTime fin);

}  // namespace korvale
