// TIPEndPoint: an IPv4 address and a port (host order), with the 16-byte
// socket address the socket calls take; a serialisable object, so that an
// end point can travel inside a serialised object.
//
// Socket address (byte-exact): [0,2) family 2, little-endian; [2,4) port,
// network order; [4,8) the address's octets; [8,16) zero.
// Serialised form (through a formatter): the address with EcrireInteger (its
// value as held, so the octets in order), then, for family 2, the port in
// network order with EcrireWord (so the port's high byte first). Nothing else:
// not the temporary flag of serialisable objects.
//
// Statuses: Lire leaves the end point as it was when the stream is short (the
// formatter's -1, or its exception when LeverExceptions is set).
// Ownership: an interfaced object; its address is a value it owns.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/objects/ObjetSerialisable.h"
#include "network/transport/BCIPAddress.h"

namespace korvale {

class TIPEndPoint : public TObjetSerialisable {
  KORVALE_CLASSE(TIPEndPoint, TObjetSerialisable)

  // The factory constructor (re-creation from a stream): address 0, port 0.
  TIPEndPoint(bool temporaire, IInterface* conteneur, bool detruireAZero)
      : TObjetSerialisable(temporaire, conteneur, detruireAZero) {}
  TIPEndPoint(const TIPAddress& adresse, uint16_t port)
      : TObjetSerialisable(false, nullptr, false), adresse_(adresse), port_(port) {}
  TIPEndPoint(uint32_t adresse, uint16_t port) : TIPEndPoint(TIPAddress(adresse), port) {}

  const TIPAddress& DonnerAdresse() const { return adresse_; }
  uint16_t DonnerPort() const { return port_; }
  uint32_t DonnerFamille() const { return adresse_.DonnerFamille(); }
  std::array<uint8_t, 16> DonnerAdresseSocket() const;
  // "a.b.c.d:port".
  std::string EnTexte() const;

  void Ecrire(IFormatter& formatter, TModeSerialisation mode) override;
  void Lire(IFormatter& formatter, TModeSerialisation mode) override;

private:
  TIPAddress adresse_;
  uint16_t port_ = 0;
};

}  // namespace korvale
