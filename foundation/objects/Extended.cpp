/*
 * Converts between double and the ten-byte extended format by splitting the sign, exponent and
 * significand and rebuilding them. DepuisDouble loses nothing on finite values, while VersDouble
 * has to round. Both handle the bytes with shifts, so the stored layout does not depend on the
 * host's byte order.
 */
#include "foundation/objects/Extended.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace korvale {

TExtended TExtended::DepuisDouble(double valeur) noexcept {
  uint64_t bits;
  std::memcpy(&bits, &valeur, 8);
  const uint16_t signe = static_cast<uint16_t>((bits >> 63) << 15);
  const int exposant = static_cast<int>((bits >> 52) & 0x7FF);
  const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
  uint64_t significande = 0;
  uint16_t exposant15 = 0;
  if (exposant == 0x7FF) {  // infinities and NaNs
    exposant15 = 0x7FFF;
    significande = (uint64_t{1} << 63) | (fraction << 11);
  } else if (exposant == 0) {
    if (fraction != 0) {  // subnormal double: normal in extended
      // p is the index of the highest set bit, which weighs 2^(p - 1074). The smallest subnormal
      // has fraction 1, so p is 0 and the biased exponent is 15309.
      const int p = 63 - std::countl_zero(fraction);
      significande = fraction << (63 - p);
      exposant15 = static_cast<uint16_t>(p - 1074 + 16383);
    }
  } else {
    // The integer bit that a double leaves implicit is written out here. For 1.0 the exponent
    // becomes 1023 - 1023 + 16383 = 16383.
    significande = (uint64_t{1} << 63) | (fraction << 11);
    exposant15 = static_cast<uint16_t>(exposant - 1023 + 16383);
  }
  TExtended r;
  for (int i = 0; i < 8; ++i) r.octets[i] = static_cast<uint8_t>(significande >> (8 * i));
  const uint16_t haut = static_cast<uint16_t>(signe | exposant15);
  r.octets[8] = static_cast<uint8_t>(haut);
  r.octets[9] = static_cast<uint8_t>(haut >> 8);
  return r;
}

double TExtended::VersDouble() const noexcept {
  uint64_t significande = 0;
  for (int i = 0; i < 8; ++i) significande |= static_cast<uint64_t>(octets[i]) << (8 * i);
  const uint16_t haut = static_cast<uint16_t>(octets[8] | octets[9] << 8);
  const bool negatif = (haut & 0x8000) != 0;
  const int exposant = haut & 0x7FFF;
  double r;
  if (exposant == 0x7FFF) {
    const uint64_t fraction = significande & ~(uint64_t{1} << 63);
    if (fraction == 0) {
      r = HUGE_VAL;
    } else {
      uint64_t bits = (uint64_t{0x7FF} << 52) | ((fraction >> 11) & ((uint64_t{1} << 52) - 1));
      // Dropping the low 11 bits can leave a zero fraction, which would read as an infinity.
      if ((bits & ((uint64_t{1} << 52) - 1)) == 0) bits |= uint64_t{1} << 51;  // stays a NaN
      std::memcpy(&r, &bits, 8);
    }
  } else {
    // significand x 2^(exponent - 16383 - 63); the conversion to double rounds to nearest even.
    r = std::ldexp(static_cast<double>(significande), exposant - 16383 - 63 + (exposant == 0 ? 1 : 0));
  }
  return negatif ? -r : r;
}

}  // namespace korvale
