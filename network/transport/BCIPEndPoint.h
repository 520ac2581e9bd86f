// TIPEndPoint: an IPv4 address and a port (host order), with the 16-byte
// socket address the socket calls take.
//
// Socket address (byte-exact): [0,2) family 2, little-endian; [2,4) port,
// network order; [4,8) the address's octets; [8,16) zero.
// Serialised form (through a formatter, or Ecrire/LireOctets): the address as
// a 32-bit little-endian integer of its value, then, for family 2, the port
// as a 16-bit value in network order written little-endian (so the port's
// high byte first on the wire).
//
// A small value type: copy it freely.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "network/transport/BCIPAddress.h"

namespace korvale {

class TIPEndPoint {
public:
  static constexpr size_t TailleSerialisee = 6;

  TIPEndPoint() = default;
  TIPEndPoint(const TIPAddress& adresse, uint16_t port) : adresse_(adresse), port_(port) {}
  TIPEndPoint(uint32_t adresse, uint16_t port) : adresse_(adresse), port_(port) {}

  const TIPAddress& DonnerAdresse() const { return adresse_; }
  uint16_t DonnerPort() const { return port_; }
  uint32_t DonnerFamille() const { return adresse_.DonnerFamille(); }
  std::array<uint8_t, 16> DonnerAdresseSocket() const;
  // "a.b.c.d:port".
  std::string EnTexte() const;

  // The serialised form as bytes (6 bytes for IPv4).
  void EcrireOctets(std::array<uint8_t, TailleSerialisee>& octets) const;
  // Reads the serialised form; no end point when fewer bytes are given.
  static std::optional<TIPEndPoint> LireOctets(std::span<const uint8_t> octets);

  friend bool operator==(const TIPEndPoint&, const TIPEndPoint&) = default;

private:
  TIPAddress adresse_;
  uint16_t port_ = 0;
};

}  // namespace korvale
