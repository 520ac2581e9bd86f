#include "foundation/objects/Guid.h"

#include <cstdio>
#include <cstring>

namespace korvale {

void GuidVersOctets(const TGUID& g, uint8_t o[16]) noexcept {
  for (int i = 0; i < 4; ++i) o[i] = static_cast<uint8_t>(g.D1 >> (8 * i));
  for (int i = 0; i < 2; ++i) o[4 + i] = static_cast<uint8_t>(g.D2 >> (8 * i));
  for (int i = 0; i < 2; ++i) o[6 + i] = static_cast<uint8_t>(g.D3 >> (8 * i));
  std::memcpy(o + 8, g.D4, 8);
}

TGUID GuidDepuisOctets(const uint8_t o[16]) noexcept {
  TGUID g;
  g.D1 = static_cast<uint32_t>(o[0]) | static_cast<uint32_t>(o[1]) << 8 |
         static_cast<uint32_t>(o[2]) << 16 | static_cast<uint32_t>(o[3]) << 24;
  g.D2 = static_cast<uint16_t>(o[4] | o[5] << 8);
  g.D3 = static_cast<uint16_t>(o[6] | o[7] << 8);
  std::memcpy(g.D4, o + 8, 8);
  return g;
}

int ComparerGuids(const TGUID& a, const TGUID& b) noexcept {
  uint8_t x[16], y[16];
  GuidVersOctets(a, x);
  GuidVersOctets(b, y);
  const int c = std::memcmp(x, y, 16);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::string GuidVersTexte(const TGUID& g) {
  char t[40];
  std::snprintf(t, sizeof t, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.D1, g.D2, g.D3,
                g.D4[0], g.D4[1], g.D4[2], g.D4[3], g.D4[4], g.D4[5], g.D4[6], g.D4[7]);
  return t;
}

}  // namespace korvale
