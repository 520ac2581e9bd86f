// The secret fields of change notices: the coded logins and passwords a table's records carry.
//
// A change notice carries the changed record as stored ([command][table][ident][record]), and
// every identified client receives it. Each table that holds coded fields registers their byte
// ranges in its stored record and the right that may read them; when a notice (or a packet of
// notices) leaves, every receiving connection whose session lacks that right gets a copy with
// those ranges blanked, the others the notice as it is.
//
// The right is evaluated under the receiving connection's session: the server installs how a
// connection's session is applied (`SessionSecretsNotifications()`); without it the right
// is evaluated as the process stands. A table without registered ranges is sent whole.
//
// Thread-safety: main thread only, like the send API.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/objects/Crochets.h"

namespace korvale {

struct TPlageSecreteNotification {
  uint16_t Debut = 0;     // offset in the stored record
  uint16_t Longueur = 0;
};

using TDroitSecretsNotification = bool (*)();

// Registers (or replaces, or with no ranges removes) the secret ranges of table `table`.
// A null right: no connection reads them.
void DefinirSecretsNotifications(int32_t table, std::vector<TPlageSecreteNotification> plages,
                                 TDroitSecretsNotification droit);
// Forgets every registration (a base closed).
void OublierSecretsNotifications();

// How the right is evaluated for connection `connexion`: runs `droit` under its session.
TCrochetUnique<bool(uint32_t connexion, TDroitSecretsNotification droit)>& SessionSecretsNotifications();

// True when the notice (`paquet`: a packet of length-prefixed notices) holds a record of a table
// with registered ranges: only then do its receivers need copies of their own.
bool ContientSecretsNotification(std::string_view donnees, bool paquet);
// The copy connection `connexion` may receive: the secret ranges its session may not read are
// blanked (a range past the record's end is blanked as far as the record goes).
std::string NotificationPourConnexion(std::string_view donnees, bool paquet, uint32_t connexion);

}  // namespace korvale
