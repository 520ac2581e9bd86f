#pragma once
// TExtended: the 80-bit x87 extended real as stored in streams and files (10 bytes,
// little-endian: a 64-bit significand with its explicit integer bit, then 15 bits of biased
// exponent and the sign). Held as its bytes so that a value read and written back is the same
// bit for bit; converted to and from double by our own codec (never through `long double`).
#include <cstdint>

namespace korvale {

struct TExtended {
  uint8_t octets[10] = {};

  static TExtended DepuisDouble(double valeur) noexcept;
  // Rounded to the nearest double; infinities and NaNs kept; too small gives a signed zero.
  double VersDouble() const noexcept;

  friend bool operator==(const TExtended& a, const TExtended& b) noexcept {
    for (int i = 0; i < 10; ++i)
      if (a.octets[i] != b.octets[i]) return false;
    return true;
  }
};
static_assert(sizeof(TExtended) == 10);

}  // namespace korvale
