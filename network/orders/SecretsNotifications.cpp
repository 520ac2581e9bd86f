/*
 * Keeps a registry of secret byte ranges per table and uses it to blank those ranges in copies of
 * outgoing notices. A sender first asks ContientSecretsNotification whether the data concerns a
 * registered table, then NotificationPourConnexion for each receiver's copy. Both walk the data
 * the same way, as a single notice or a packet, and find the table in each notice's head. The
 * session hook decides under which session a right is evaluated.
 */
#include "network/orders/SecretsNotifications.h"

#include <algorithm>
#include <map>

#include "foundation/values/Octets.h"

namespace korvale {
namespace {

struct TSecretsTableNotification {
  std::vector<TPlageSecreteNotification> plages;
  TDroitSecretsNotification droit = nullptr;
};

// Built on first use, so a registration made during another unit's static initialisation finds the
// map ready.
std::map<int32_t, TSecretsTableNotification>& SecretsParTable() {
  static std::map<int32_t, TSecretsTableNotification> secrets;
  return secrets;
}

// A notice's head: command (1), table (4), ident (4); the record follows.
constexpr size_t TailleEnteteNoticeSecrets = 9;

const TSecretsTableNotification* SecretsDeNotice(const char* notice, size_t taille) {
  if (taille < TailleEnteteNoticeSecrets) return nullptr;
  // The table number is little-endian and starts after the command byte.
  const auto table = static_cast<int32_t>(octets_le::LireU32(reinterpret_cast<const uint8_t*>(notice) + 1));
  const auto& secrets = SecretsParTable();
  const auto it = secrets.find(table);
  return it == secrets.end() ? nullptr : &it->second;
}

// Calls `f(debut, taille)` for each notice of the data (one notice, or a packet of notices each
// after its 4-byte length); a packet's truncated tail is left alone.
template <class F>
void ParcourirNotices(std::string_view donnees, bool paquet, F&& f) {
  if (!paquet) {
    f(size_t(0), donnees.size());
    return;
  }
  size_t p = 0;
  while (p + 4 <= donnees.size()) {
    const size_t n = octets_le::LireU32(reinterpret_cast<const uint8_t*>(donnees.data()) + p);
    // The loop condition guarantees four bytes after p, so this subtraction cannot wrap, whereas
    // adding a huge n to p could.
    if (n > donnees.size() - p - 4) break;
    f(p + 4, n);
    p += 4 + n;
  }
}

bool PeutLireSecrets(const TSecretsTableNotification& s, uint32_t connexion) {
  // Tested before the hook, so a null right refuses everyone and is never passed on to be called.
  if (s.droit == nullptr) return false;
  const auto& session = SessionSecretsNotifications();
  return session ? session(connexion, s.droit) : s.droit();
}

}  // namespace

void DefinirSecretsNotifications(int32_t table, std::vector<TPlageSecreteNotification> plages,
                                 TDroitSecretsNotification droit) {
  if (plages.empty()) {
    SecretsParTable().erase(table);
    return;
  }
  SecretsParTable()[table] = {std::move(plages), droit};
}

void OublierSecretsNotifications() { SecretsParTable().clear(); }

TCrochetUnique<bool(uint32_t connexion, TDroitSecretsNotification droit)>& SessionSecretsNotifications() {
  static TCrochetUnique<bool(uint32_t connexion, TDroitSecretsNotification droit)> session{"SessionSecretsNotifications"};
  return session;
}

bool ContientSecretsNotification(std::string_view donnees, bool paquet) {
  if (SecretsParTable().empty()) return false;
  bool contient = false;
  ParcourirNotices(donnees, paquet, [&](size_t debut, size_t taille) {
    contient = contient || SecretsDeNotice(donnees.data() + debut, taille) != nullptr;
  });
  return contient;
}

std::string NotificationPourConnexion(std::string_view donnees, bool paquet, uint32_t connexion) {
  std::string copie(donnees);
  // One decision per table for this connection.
  std::map<const TSecretsTableNotification*, bool> lisibles;
  ParcourirNotices(donnees, paquet, [&](size_t debut, size_t taille) {
    const TSecretsTableNotification* s = SecretsDeNotice(donnees.data() + debut, taille);
    // A notice too short for its head, or of an unregistered table, stays as it is in the copy.
    if (s == nullptr) return;
    auto it = lisibles.find(s);
    // The right is evaluated at most once per table in a call, even when a packet holds many
    // records of that table.
    if (it == lisibles.end()) it = lisibles.emplace(s, PeutLireSecrets(*s, connexion)).first;
    if (it->second) return;
    const size_t article = debut + TailleEnteteNoticeSecrets;
    const size_t fin = debut + taille;
    for (const TPlageSecreteNotification& r : s->plages) {
      const size_t de = article + r.Debut;
      // A stored record may be shorter than the registered layout; a range starting beyond it has
      // nothing to blank.
      if (de >= fin) continue;
      // Bytes are overwritten in place, so the packet's length prefixes stay valid. With a 10-byte
      // record, a range at 8 of length 5 blanks bytes 8 and 9 and stops before the next notice.
      std::fill(copie.begin() + static_cast<std::ptrdiff_t>(de),
                copie.begin() + static_cast<std::ptrdiff_t>(std::min(fin, de + r.Longueur)), '\0');
    }
  });
  return copie;
}

KORVALE_ATTEINDRE_CROCHETS(SecretsNotifications_SessionSecretsNotifications, SessionSecretsNotifications())

}  // namespace korvale
