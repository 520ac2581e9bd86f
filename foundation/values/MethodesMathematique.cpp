/*
 * Converts doubles to clamped 32-bit integers, computes a table-driven checksum, counts bits and
 * tests set membership. Three of the rounding modes rest on PlancherTolerant, which snaps up to
 * the next integer when close enough; the remaining one works directly on the value. The
 * operations keep no state beyond the thread's rounding mode and a checksum table built at compile
 * time.
 */
#include "foundation/values/MethodesMathematique.h"

#include <array>
#include <bit>
#include <cfenv>
#include <cmath>

namespace korvale {

namespace {

constexpr double kMaxEntier = 2147483647.0;
constexpr uint16_t kMotBase = 0x1332 & ~0x0C00;

bool ProchesTolerance(double a, double b) {
    // The tolerance scales with the smaller magnitude but does not drop below 1e-12: near 1000 it
    // is about 1e-9.
    double ecart = std::max(std::min(std::fabs(a), std::fabs(b)) * 1e-12, 1e-12);
    return std::fabs(a - b) <= ecart;
}

int32_t Borner(double n) {
    if (std::isnan(n)) return 0;
    if (n > kMaxEntier) return 2147483647;
    if (n < -kMaxEntier) return -2147483647;
    return static_cast<int32_t>(n);
}

constexpr std::array<uint32_t, 256> TableCrc() {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[n] = c;
    }
    return t;
}

constexpr std::array<uint32_t, 256> kTableCrc = TableCrc();

}  // namespace

uint16_t TMethodesMathematique::DonnerMotControle() {
    uint16_t rc = 0;
    switch (std::fegetround()) {
        case FE_DOWNWARD: rc = 1; break;
        case FE_UPWARD: rc = 2; break;
        case FE_TOWARDZERO: rc = 3; break;
        default: rc = 0; break;
    }
    // Rounding down gives 0x1332 | 0x0400 = 0x1732, and AffecterMotControle recovers the 1 from
    // bits 10-11.
    return static_cast<uint16_t>(kMotBase | (rc << 10));
}

void TMethodesMathematique::AffecterMotControle(uint16_t mot) {
    static const int modes[4] = {FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO};
    std::fesetround(modes[(mot >> 10) & 3]);
}

int32_t TMethodesMathematique::PlancherTolerant(double x) {
    if (std::isnan(x)) return 0;
    if (x > kMaxEntier) return 2147483647;
    if (x < -kMaxEntier) return -2147483647;
    double n = std::floor(x);  // exact, whatever the rounding mode
    // 2.9999999999999 floors to 2, but lies within 3e-12 of 3 and so gives 3.
    if (ProchesTolerance(x, n + 1.0)) n += 1.0;
    return Borner(n);
}

int32_t TMethodesMathematique::Arrondir(uint8_t mode, double x) {
    switch (mode) {
        case 0: return PlancherTolerant(x);
        case 1: return PlancherTolerant(x + 0.5);
        // The clamp is symmetric, so negating cannot overflow: 2.1 becomes -2.1, floors to -3 and
        // returns 3.
        case 2: return -PlancherTolerant(-x);
        default: {
            if (std::isnan(x)) return 0;
            // Halves to even, independent of the thread's current rounding mode.
            double r = std::round(x);
            // An exact half is rounded at half scale: 2.5 gives 2 * round(1.25) = 2 and 3.5 gives
            // 2 * round(1.75) = 4.
            if (std::fabs(x - std::trunc(x)) == 0.5) r = 2.0 * std::round(x / 2.0);
            return Borner(r);
        }
    }
}

uint32_t TMethodesMathematique::CalculerCrc32(const void* donnees, uint32_t longueur) {
    const auto* p = static_cast<const uint8_t*>(donnees);
    uint32_t c = 0;
    for (uint32_t i = 0; i < longueur; ++i) c = kTableCrc[(c ^ p[i]) & 0xFF] ^ (c >> 8);
    return c;
}

uint32_t TMethodesMathematique::CalculerCrc32Chaine(const std::string& texte) {
    return CalculerCrc32(texte.data(), static_cast<uint32_t>(texte.size()));
}

uint8_t TMethodesMathematique::NombreBitsOctet(uint8_t octet) {
    return static_cast<uint8_t>(std::popcount(octet));
}

int32_t TMethodesMathematique::NombreBits(const void* donnees, int32_t nombreOctets) {
    const auto* p = static_cast<const uint8_t*>(donnees);
    int32_t total = 0;
    for (int32_t i = 0; i < nombreOctets; ++i) total += NombreBitsOctet(p[i]);
    return total;
}

bool TMethodesBitSet::EstDansEnsemble(uint16_t nombre, const uint32_t* ensemble,
                                      int32_t taille) {
    if (ensemble == nullptr || nombre / 8 >= taille) return false;
    // Word k bit b is byte 4k + b/8 bit b%8 in the little-endian layout of the set.
    const auto* octets = reinterpret_cast<const uint8_t*>(ensemble);
    // Number 35 is bit 3 of byte 4, so it needs a taille of at least 5.
    return (octets[nombre / 8] >> (nombre % 8)) & 1u;
}

}  // namespace korvale
