#include "network/transport/BCIPEndPoint.h"

#include "network/transport/OctetsLittleEndian.h"

namespace korvale {

std::array<uint8_t, 16> TIPEndPoint::DonnerAdresseSocket() const {
  std::array<uint8_t, 16> s{};
  octets_le::EcrireU16(s.data(), static_cast<uint16_t>(DonnerFamille()));
  s[2] = static_cast<uint8_t>(port_ >> 8);
  s[3] = static_cast<uint8_t>(port_);
  octets_le::EcrireU32(s.data() + 4, adresse_.DonnerValeur());
  return s;
}

std::string TIPEndPoint::EnTexte() const {
  return adresse_.EnTexte() + ":" + std::to_string(port_);
}

void TIPEndPoint::EcrireOctets(std::array<uint8_t, TailleSerialisee>& octets) const {
  octets_le::EcrireU32(octets.data(), adresse_.DonnerValeur());
  octets_le::EcrireU16(octets.data() + 4, TIPAddress::VersOrdreReseau(port_));
}

std::optional<TIPEndPoint> TIPEndPoint::LireOctets(std::span<const uint8_t> octets) {
  if (octets.size() < TailleSerialisee) return std::nullopt;
  return TIPEndPoint(octets_le::LireU32(octets.data()),
                     TIPAddress::VersOrdreHote(octets_le::LireU16(octets.data() + 4)));
}

}  // namespace korvale
