/*
 * Converts GUIDs to and from their 16-byte stream layout, formats them as text, and orders them by
 * those bytes.
 */
#include "foundation/objects/Guid.h"

#include <cstdio>
#include <cstring>

#include "foundation/values/Octets.h"

namespace korvale {

void GuidVersOctets(const TGUID& g, uint8_t o[16]) noexcept {
  octets_le::EcrireU32(o, g.D1);
  octets_le::EcrireU16(o + 4, g.D2);
  octets_le::EcrireU16(o + 6, g.D3);
  std::memcpy(o + 8, g.D4, 8);
}

TGUID GuidDepuisOctets(const uint8_t o[16]) noexcept {
  TGUID g;
  g.D1 = octets_le::LireU32(o);
  g.D2 = octets_le::LireU16(o + 4);
  g.D3 = octets_le::LireU16(o + 6);
  std::memcpy(g.D4, o + 8, 8);
  return g;
}

// The order is not numeric: D1 = 0x100 is laid out as 00 01 00 00 and sorts before D1 = 1, laid
// out as 01 00 00 00.
int ComparerGuids(const TGUID& a, const TGUID& b) noexcept {
  uint8_t x[16], y[16];
  GuidVersOctets(a, x);
  GuidVersOctets(b, y);
  const int c = std::memcmp(x, y, 16);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::string GuidVersTexte(const TGUID& g) {
  // The text takes 38 characters and a terminating zero, so 40 bytes hold it.
  char t[40];
  std::snprintf(t, sizeof t, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.D1, g.D2, g.D3,
                g.D4[0], g.D4[1], g.D4[2], g.D4[3], g.D4[4], g.D4[5], g.D4[6], g.D4[7]);
  return t;
}

}  // namespace korvale
