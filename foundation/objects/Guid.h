#pragma once
// TGUID: the 16-byte identifier of interfaces and value types.
//
// In memory and in streams a GUID is Data1 (32-bit), Data2 (16-bit), Data3 (16-bit) and the
// eight bytes of Data4; streams store the three numbers little-endian. Two GUIDs compare as
// their 16 bytes in that little-endian layout (the order used by the GUID-keyed maps).
// GuidDe("{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}") builds a GUID at compile time.
#include <compare>
#include <cstdint>
#include <string>

namespace korvale {

struct TGUID {
  uint32_t D1 = 0;
  uint16_t D2 = 0;
  uint16_t D3 = 0;
  uint8_t D4[8] = {};

  friend constexpr bool operator==(const TGUID& a, const TGUID& b) noexcept {
    if (a.D1 != b.D1 || a.D2 != b.D2 || a.D3 != b.D3) return false;
    for (int i = 0; i < 8; ++i)
      if (a.D4[i] != b.D4[i]) return false;
    return true;
  }
};

// The 16 bytes of the GUID in its little-endian stream layout.
void GuidVersOctets(const TGUID& g, uint8_t octets[16]) noexcept;
TGUID GuidDepuisOctets(const uint8_t octets[16]) noexcept;
// -1, 0 or 1 comparing the 16 little-endian bytes as unsigned bytes.
int ComparerGuids(const TGUID& a, const TGUID& b) noexcept;
// "{9F05F894-1D75-4419-9290-49726A62FAA8}" (upper-case hexadecimal, with braces).
std::string GuidVersTexte(const TGUID& g);

namespace detail {
consteval uint8_t ChiffreHexa(char c) {
  if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<uint8_t>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<uint8_t>(c - 'a' + 10);
  throw "chiffre hexadecimal attendu";  // not a constant expression: compile error
}
consteval uint64_t LireHexa(const char* s, int debut, int nombre) {
  uint64_t v = 0;
  for (int i = 0; i < nombre; ++i) v = (v << 4) | ChiffreHexa(s[debut + i]);
  return v;
}
}  // namespace detail

// Compile-time GUID from its braced text form (38 characters).
template <size_t N>
consteval TGUID GuidDe(const char (&s)[N]) {
  static_assert(N == 39, "a GUID is written {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}");
  if (s[0] != '{' || s[9] != '-' || s[14] != '-' || s[19] != '-' || s[24] != '-' || s[37] != '}')
    throw "forme de GUID invalide";
  TGUID g;
  g.D1 = static_cast<uint32_t>(detail::LireHexa(s, 1, 8));
  g.D2 = static_cast<uint16_t>(detail::LireHexa(s, 10, 4));
  g.D3 = static_cast<uint16_t>(detail::LireHexa(s, 15, 4));
  g.D4[0] = static_cast<uint8_t>(detail::LireHexa(s, 20, 2));
  g.D4[1] = static_cast<uint8_t>(detail::LireHexa(s, 22, 2));
  for (int i = 0; i < 6; ++i) g.D4[2 + i] = static_cast<uint8_t>(detail::LireHexa(s, 25 + 2 * i, 2));
  return g;
}

}  // namespace korvale
