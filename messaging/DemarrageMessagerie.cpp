#include "messaging/DemarrageMessagerie.h"

#include "messaging/letters/KorLettreType.h"
#include "messaging/letters/KorPublipostage.h"
#include "messaging/letters/KorServiceCourrier.h"
#include "messaging/sms/KorSMSType.h"

namespace korvale {

void InitialiserMessagerie() {
  // Registering again (a domain started anew) replaces each unit's table, rows and hooks.
  InitialiserLettreType();
  // The letter files' requests and the letter types' document hooks, the mail-merge state.
  InitialiserServiceCourrier();
  InitialiserPublipostage();
  InitialiserSMSType();
}

}  // namespace korvale
