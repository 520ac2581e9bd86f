#pragma once
// The domain's hooks are the system's one hook form (foundation/objects/Crochets.h).
#include "foundation/objects/Crochets.h"
