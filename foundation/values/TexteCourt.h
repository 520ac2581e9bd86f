#pragma once
// Fixed 8-bit texts of records and layouts (Delphi `ShortString` fields): a length byte, then a
// field of N bytes holding Windows-1252 characters.
//
// Rules:
//  1. Reading clamps the length byte to the capacity, so a corrupt length never reads past the
//     field.
//  2. Writing cuts the text to the capacity and zero-fills the field after it, so a record's
//     bytes depend only on its texts.
// `TTexteCourt<N>` is the field inside a record struct (N + 1 bytes, no padding, trivially
// copyable); `LireTexteCourt` / `EcrireTexteCourt` do the same on a field at an explicit offset.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace korvale {

// Writes `texte` into the 1 + capacite bytes at `champ` (cut, zero-filled).
inline void EcrireTexteCourt(uint8_t* champ, size_t capacite, std::string_view texte) {
  if (texte.size() > capacite) texte = texte.substr(0, capacite);
  std::memset(champ, 0, capacite + 1);
  champ[0] = static_cast<uint8_t>(texte.size());
  if (!texte.empty()) std::memcpy(champ + 1, texte.data(), texte.size());
}

// The text of the 1 + capacite bytes at `champ`, its length clamped to the capacity.
inline std::string LireTexteCourt(const uint8_t* champ, size_t capacite) {
  const size_t n = champ[0] < capacite ? champ[0] : capacite;
  return std::string(reinterpret_cast<const char*>(champ + 1), n);
}

// A length-prefixed text of capacity N in a record.
template <size_t N>
struct TTexteCourt {
  static_assert(N >= 1 && N <= 255, "a length byte counts at most 255 characters");
  uint8_t Octets[N + 1];

  std::string Lire() const { return LireTexteCourt(Octets, N); }
  void Ecrire(std::string_view texte) { EcrireTexteCourt(Octets, N, texte); }
  bool EstVide() const { return Octets[0] == 0; }
};

}  // namespace korvale
