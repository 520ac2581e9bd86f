#include "messaging/DemarrageMessagerie.h"

#include "messaging/letters/KorLettreType.h"
#include "messaging/sms/KorSMSType.h"

namespace korvale {

void InitialiserMessagerie() {
  // Registering again (a domain started anew) replaces each unit's table, rows and hooks.
  InitialiserLettreType();
  InitialiserSMSType();
}

}  // namespace korvale
