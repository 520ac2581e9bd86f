// TIPAddress: one IPv4 address and its dotted text.
//
// The address is held as the four octets in wire order: the first octet of
// the dotted text is the lowest-addressed byte, and DonnerValeur() is the
// 32-bit value whose little-endian bytes are those octets (what a formatter
// writes with EcrireInteger). The family is always 2 (IPv4).
//
// Statuses: DepuisTexte answers no address for a text that the system's IPv4
// parser refuses; TryParse answers the error text, or nothing when the text
// is an address. A small value type: copy it freely.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvale {

// The outcome of a check of this unit: an error with its message, or none.
struct StatutAdresse {
  bool erreur = false;
  std::string message;  // Windows-1252
  explicit operator bool() const { return erreur; }
};

class TIPAddress {
public:
  static constexpr uint32_t FamilleIPv4 = 2;

  explicit TIPAddress(uint32_t valeur = 0) : valeur_(valeur) {}
  static TIPAddress DepuisOctets(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
    return TIPAddress(a | (b << 8) | (c << 16) | (static_cast<uint32_t>(d) << 24));
  }

  static TIPAddress AdresseNulle() { return TIPAddress(0); }
  static TIPAddress AdresseDiffusion() { return TIPAddress(0xFFFFFFFF); }
  static TIPAddress AdresseBoucle() { return DepuisOctets(127, 0, 0, 1); }

  // Every space removed first; "255.255.255.255" is the broadcast address;
  // any other text goes to the system's IPv4 parser (inet_aton).
  static std::optional<TIPAddress> DepuisTexte(std::string_view texte);
  // No error when DepuisTexte accepts the text; otherwise the error
  // "la chaîne <texte> n'est pas une adresse valide".
  static StatutAdresse TryParse(std::string_view texte);

  uint32_t DonnerValeur() const { return valeur_; }
  uint32_t DonnerFamille() const { return FamilleIPv4; }
  std::array<uint8_t, 4> DonnerOctets() const {
    return {static_cast<uint8_t>(valeur_), static_cast<uint8_t>(valeur_ >> 8),
            static_cast<uint8_t>(valeur_ >> 16), static_cast<uint8_t>(valeur_ >> 24)};
  }
  std::string EnTexte() const;

  static uint16_t VersOrdreReseau(uint16_t port) { return static_cast<uint16_t>((port >> 8) | (port << 8)); }
  static uint16_t VersOrdreHote(uint16_t port) { return VersOrdreReseau(port); }

  friend bool operator==(const TIPAddress&, const TIPAddress&) = default;

private:
  uint32_t valeur_;
};

}  // namespace korvale
