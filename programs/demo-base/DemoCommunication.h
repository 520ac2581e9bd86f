#pragma once
// The demonstration school's letter types and SMS.
//
// Each routine fills the current base as a user's entries would, through the domain's routines;
// it throws (`Echec`) when a record could not be made, and does nothing when the base lacks
// the tables it fills. Main thread only.
#include <cstdint>
#include <vector>

#include "programs/BaseDemonstration.h"

namespace korvale::demo {

// Beside the default letter types, the invitation of the families to the parents' evening.
void CreerLettresTypes();

// Beside the two default SMS types of the guardians, one for the teachers: the staff meeting.
void CreerSMSTypes();

// The SMS that told the family of the first absent student of the absence, composed from the
// guardians' default absence type and handed to the gateway (state -1). The number is one of
// the range kept for fiction.
void CreerSMSEnvoyes();

}  // namespace korvale::demo
