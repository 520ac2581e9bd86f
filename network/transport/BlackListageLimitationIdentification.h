// TClassLimitationIdentification: slows down the harvesting of identification exchanges.
// An identification answer lets whoever holds it try passwords away from the server (the
// protocol asks no secret before it, and peers rely on that), so each address may identify only
// so often: more than `limite` further identifications within one minute of the monotonic clock
// saturate the address, which is then refused for the quiet period (the counting of the
// presence limiter, one counter per address).
//
// Memory: counters are kept only for addresses seen lately; an address whose minute is over
// and which is not saturated is forgotten when the table grows.
//
// Thread-safety: main thread only. The clock is not owned.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "network/transport/BlackListageLimitationDemandeDePresence.h"

namespace korvale {

class TClassLimitationIdentification {
public:
  explicit TClassLimitationIdentification(IHorloge& horloge = HorlogeMonotoneSysteme()) : horloge_(horloge) {}

  // Identifications allowed within one minute after the first (60 at creation: far more than a
  // school's clients behind one address make).
  void AffecterLimite(uint32_t limite) { limite_ = limite; }
  uint32_t DonnerLimite() const { return limite_; }
  // Seconds of refusal after a saturation (300 at creation).
  void AffecterPeriodeCalme(uint32_t secondes) { periodeCalme_ = secondes; }
  uint32_t DonnerPeriodeCalme() const { return periodeCalme_; }

  // Counts one identification from the address; false: refused, do not run it.
  bool AccepterIdentification(std::string_view adresseIp);
  bool EstSaturee(std::string_view adresseIp) const;
  size_t DonnerNombreAdresses() const { return compteurs_.size(); }

private:
  void Oublier(TInstantMs maintenant);

  IHorloge& horloge_;
  uint32_t limite_ = 60;
  uint32_t periodeCalme_ = 300;
  std::unordered_map<std::string, TCompteurSaturation> compteurs_;
  size_t seuilOubli_ = 1024;
};

}  // namespace korvale
