/*
 * Turns an endpoint into socket-address bytes, text or a serialised address and port, and reads
 * the serialised form back.
 */
#include "network/transport/BCIPEndPoint.h"

#include "foundation/objects/Formatter.h"
#include "foundation/values/Octets.h"

namespace korvale {

std::array<uint8_t, 16> TIPEndPoint::DonnerAdresseSocket() const {
  std::array<uint8_t, 16> s{};
  octets_le::EcrireU16(s.data(), static_cast<uint16_t>(DonnerFamille()));
  // High byte first: port 8080 (0x1F90) gives 0x1F, then 0x90.
  s[2] = static_cast<uint8_t>(port_ >> 8);
  s[3] = static_cast<uint8_t>(port_);
  octets_le::EcrireU32(s.data() + 4, adresse_.DonnerValeur());
  return s;
}

std::string TIPEndPoint::EnTexte() const {
  return adresse_.EnTexte() + ":" + std::to_string(port_);
}

void TIPEndPoint::Ecrire(IFormatter& formatter, TModeSerialisation /*mode*/) {
  formatter.EcrireInteger(static_cast<int32_t>(adresse_.DonnerValeur()));
  // The port goes out byte-swapped, 0x1F90 as 0x901F, and Lire swaps it back.
  if (DonnerFamille() == TIPAddress::FamilleIPv4)
    formatter.EcrireWord(TIPAddress::VersOrdreReseau(port_));
}

void TIPEndPoint::Lire(IFormatter& formatter, TModeSerialisation /*mode*/) {
  int32_t adresse = 0;
  if (formatter.LireInteger(adresse) < 0) return;
  uint16_t port = 0;
  if (formatter.LireWord(port) < 0) return;
  // Assigned only once both reads succeeded, so a failed read leaves the endpoint unchanged.
  adresse_ = TIPAddress(static_cast<uint32_t>(adresse));
  port_ = TIPAddress::VersOrdreHote(port);
}

}  // namespace korvale
