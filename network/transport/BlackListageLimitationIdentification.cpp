#include "network/transport/BlackListageLimitationIdentification.h"

#include <algorithm>

namespace korvale {

namespace {
constexpr int64_t MinuteIdentificationMs = 60 * 1000;
}

bool TClassLimitationIdentification::AccepterIdentification(std::string_view adresseIp) {
  const TInstantMs maintenant = horloge_.MaintenantMs();
  if (compteurs_.size() >= seuilOubli_) Oublier(maintenant);
  TCompteurSaturation& c = compteurs_[std::string(adresseIp)];
  return c.Compter(maintenant, MinuteIdentificationMs, limite_, periodeCalme_) != TCompteurSaturation::TDecision::Refusee;
}

bool TClassLimitationIdentification::EstSaturee(std::string_view adresseIp) const {
  auto it = compteurs_.find(std::string(adresseIp));
  return it != compteurs_.end() && it->second.sature;
}

void TClassLimitationIdentification::Oublier(TInstantMs maintenant) {
  // The minute in progress (or the one before, when the clock stands before the epoch of the
  // windows) and saturated addresses still count; the rest starts afresh anyway.
  const int64_t minute = maintenant >= 0 ? maintenant / MinuteIdentificationMs : -1;
  for (auto it = compteurs_.begin(); it != compteurs_.end();)
    if (it->second.sature ? maintenant - it->second.debutSaturation > int64_t(periodeCalme_) * 1000 + 1000
                          : it->second.fenetreCourante < minute)
      it = compteurs_.erase(it);
    else
      ++it;
  // Many addresses all busy this very minute: the table may hold them, up to twice as many.
  seuilOubli_ = std::max<size_t>(1024, compteurs_.size() * 2);
}

}  // namespace korvale
