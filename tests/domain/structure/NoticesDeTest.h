#pragma once
// The change notices a test client received, read back as (command, table, designation), and the
// wait for a marker notice: once the notice whose bytes hold the marker has come, every notice
// sent before it on that connection has come too (one connection keeps the order), so counting
// then tells whether one came twice.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/values/Octets.h"
#include "netbase/NotificationsModification.h"
#include "tests/network/orders/ClientRadirirDeTest.h"
#include "tests/network/transport/AttenteBornee.h"

namespace korvale::essai {

struct TNoticeRecue {
  uint8_t Commande = 0;
  int32_t Table = 0;
  uint32_t Designation = 0;
  bool operator==(const TNoticeRecue&) const = default;
};

inline std::vector<TNoticeRecue> NoticesRecues(ClientDeTest& client) {
  std::vector<TNoticeRecue> v;
  for (const std::vector<uint8_t>& n : client.recus[MessageNotificationModification])
    if (n.size() >= TAILLE_ENTETE_NOTIFICATION)
      v.push_back({n[0], int32_t(octets_le::LireU32(&n[1])), octets_le::LireU32(&n[5])});
  return v;
}

// Waits until the last notice the client holds carries `marque` in its bytes.
inline bool AttendreNoticeMarquee(TBoucleEvenements& boucle, ClientDeTest& client, const std::string& marque) {
  return AttendreBorne(boucle, [&] {
    const auto& recues = client.recus[MessageNotificationModification];
    if (recues.empty()) return false;
    const std::string octets(recues.back().begin(), recues.back().end());
    return octets.find(marque) != std::string::npos;
  });
}

}  // namespace korvale::essai
