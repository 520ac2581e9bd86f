/*
 * Ranks two key fields given by their raw addresses and brings the result to -1, 0 or 1.
 * Fixed-width integers are copied out by Lire and ranked by Ordre; the descending forms swap the
 * operands rather than negate the answer. Byte zones, strings, doubles and week sets have rules of
 * their own, and where several values lie side by side the first difference decides.
 */
#include "foundation/system/ComparateursCles.h"

#include <cmath>
#include <cstring>
#include <string_view>

#include "foundation/text/ComparaisonChaines.h"

namespace korvale {
namespace {

template <class T>
T Lire(const void* p) {
  // Copying the bytes works at any address; reading through a cast pointer would need the field to
  // be aligned for T.
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

template <class T>
int32_t Ordre(T a, T b) {
  // Two comparisons rather than a subtraction, whose result could wrap for values far apart, such
  // as 0 and 4000000000.
  return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

int32_t ComparerZonesMemoire(const void* premier, const void* second, int32_t longueur) {
  if (longueur <= 0) return 0;
  // memcmp promises only the sign of its result, hence the reduction to -1, 0 or 1 below. Bytes
  // compare as unsigned.
  const int c = std::memcmp(premier, second, static_cast<size_t>(longueur));
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int32_t ComparerChainesSansCasse(const void* premier, const void* second, int32_t longueur) {
  const auto* a = static_cast<const unsigned char*>(premier);
  const auto* b = static_cast<const unsigned char*>(second);
  size_t la = a[0], lb = b[0];
  if (longueur > 0) {
    // One byte of the field holds the length, so a width of 21 leaves at most 20 characters, and a
    // width of 1 makes both texts empty and equal.
    const size_t maximum = static_cast<size_t>(longueur) - 1;
    if (la > maximum) la = maximum;
    if (lb > maximum) lb = maximum;
  }
  return ComparerTextesSansCasse(std::string_view(reinterpret_cast<const char*>(a + 1), la),
                                 std::string_view(reinterpret_cast<const char*>(b + 1), lb));
}

int32_t ComparerOctets(const void* premier, const void* second, int32_t) {
  return Ordre(Lire<uint8_t>(premier), Lire<uint8_t>(second));
}

int32_t ComparerOctetsDecroissant(const void* premier, const void* second, int32_t) {
  return Ordre(Lire<uint8_t>(second), Lire<uint8_t>(premier));
}

int32_t ComparerMots(const void* premier, const void* second, int32_t) {
  return Ordre(Lire<uint16_t>(premier), Lire<uint16_t>(second));
}

int32_t ComparerCardinaux(const void* premier, const void* second, int32_t) {
  return Ordre(Lire<uint32_t>(premier), Lire<uint32_t>(second));
}

int32_t ComparerCardinauxDecroissant(const void* premier, const void* second, int32_t) {
  return Ordre(Lire<uint32_t>(second), Lire<uint32_t>(premier));
}

int32_t ComparerEntiers(const void* premier, const void* second, int32_t) {
  return Ordre(Lire<int32_t>(premier), Lire<int32_t>(second));
}

int32_t ComparerZonesCardinaux(const void* premier, const void* second, int32_t longueur) {
  const auto* a = static_cast<const uint8_t*>(premier);
  const auto* b = static_cast<const uint8_t*>(second);
  // Takes whole groups of 4 bytes only: a width of 10 compares two numbers and ignores the last 2
  // bytes.
  for (int32_t i = 0; i + 4 <= longueur; i += 4) {
    const int32_t c = Ordre(Lire<uint32_t>(a + i), Lire<uint32_t>(b + i));
    if (c) return c;
  }
  return 0;
}

int32_t ComparerReels(const void* premier, const void* second, int32_t longueur) {
  const auto* a = static_cast<const uint8_t*>(premier);
  const auto* b = static_cast<const uint8_t*>(second);
  for (int32_t i = 0; i + 8 <= longueur; i += 8) {
    const double x = Lire<double>(a + i), y = Lire<double>(b + i);
    // The margin follows the smaller magnitude but never falls below 1e-12, so values near zero
    // still have one. For 1000000 and 1000000.0000005 it is 1e-6, and they count as equal.
    const double tolerance = std::fmax(std::fmin(std::fabs(x), std::fabs(y)) * 1e-12, 1e-12);
    if (std::fabs(x - y) <= tolerance) continue;
    return x < y ? -1 : 1;
  }
  return 0;
}

int32_t ComparerReelsDecroissant(const void* premier, const void* second, int32_t longueur) {
  return ComparerReels(second, premier, longueur);
}

int32_t ComparerDomaines(const void* premier, const void* second, int32_t) {
  uint64_t a = 0, b = 0;
  // Seven bytes fill a zeroed 64-bit number, so its top byte is 0 in both. Bit n stands for week n
  // only with the low byte first in memory.
  std::memcpy(&a, premier, 7);
  std::memcpy(&b, second, 7);
  const uint64_t semaines = ((uint64_t{1} << 53) - 1) & ~uint64_t{1};  // bits 1..52
  const uint64_t difference = (a ^ b) & semaines;
  if (!difference) return 0;
  // Adding 1 to the complement isolates the lowest set bit. For weeks {3, 5} against {3, 4} the
  // difference is 0x30, the lowest bit 0x10 is week 4, which only the second has, so the answer is
  // 1.
  const uint64_t premiere = difference & (~difference + 1);  // lowest differing week
  return (a & premiere) ? -1 : 1;
}

}  // namespace korvale
