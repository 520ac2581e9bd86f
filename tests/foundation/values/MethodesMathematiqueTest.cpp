/*
 * Checks the tolerant floor and the numbered rounding modes, the control word that sets the
 * current rounding direction, a CRC-32, bit counts and membership in bit sets. The rounding cases
 * run from one table, while a separate test changes the rounding direction and puts it back. The
 * bit-set cases pass the size in bytes next to 32-bit words.
 */
#include "foundation/values/MethodesMathematique.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

namespace korvale {
namespace {

TEST(MethodesMathematique, PlancherEtArrondiTolerants) {
    struct Cas {
        uint8_t mode;  // 255: PlancherTolerant itself
        double x;
        int32_t attendu;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A value a hair below an integer counts as that integer: 2.9999999999999996 floors to 3 and
    // -0.0000000000001 to 0. In mode 2 the tolerance works the other way, so 2.0000000000001 stays
    // 2. Mode 1 sends halves upwards (-2.5 gives -2) and mode 7 sends them to the even neighbour
    // (2.5 gives 2, 3.5 gives 4). Results are limited to plus or minus 2147483647, and NaN gives
    // 0.
    const Cas cas[] = {
        {255, 2.5, 2},
        {255, -2.5, -3},
        {255, 2.9999999999999996, 3},
        {255, 3.0, 3},
        {255, -0.0000000000001, 0},
        {255, 3e9, 2147483647},
        {255, -3e9, -2147483647},
        {255, 2147483647.0, 2147483647},
        {255, nan, 0},
        {0, 2.7, 2},
        {1, 2.5, 3},
        {1, -2.5, -2},
        {1, 2.4999999999999996, 3},
        {2, 2.2, 3},
        {2, -2.2, -2},
        {2, 2.0000000000001, 2},
        {7, 2.5, 2},
        {7, 3.5, 4},
        {7, -2.5, -2},
        {7, 2.6, 3},
        {3, 0.5, 0},
        // Out of range in the nearest-even mode is clamped, never undefined.
        {7, 3e9, 2147483647},
        {7, -3e9, -2147483647},
        {255, std::numeric_limits<double>::infinity(), 2147483647},
        {7, -std::numeric_limits<double>::infinity(), -2147483647},
        {7, nan, 0},
    };
    for (const Cas& c : cas) {
        int32_t obtenu = c.mode == 255 ? TMethodesMathematique::PlancherTolerant(c.x)
                                       : TMethodesMathematique::Arrondir(c.mode, c.x);
        EXPECT_EQ(obtenu, c.attendu) << "mode " << int(c.mode) << " x " << c.x;
    }
}

TEST(MethodesMathematique, ArrondiPairIndependantDuModeCourant) {
    uint16_t avant = TMethodesMathematique::DonnerMotControle();
    // Clears the two-bit rounding field (0x0C00) and sets it to 0x0400, rounding down; the other
    // control bits keep their values.
    TMethodesMathematique::AffecterMotControle(static_cast<uint16_t>((avant & ~0x0C00) | 0x0400));
    EXPECT_EQ(std::fegetround(), FE_DOWNWARD);
    EXPECT_EQ(TMethodesMathematique::Arrondir(7, 2.5), 2);
    EXPECT_EQ(TMethodesMathematique::Arrondir(7, 2.6), 3);
    // The rounding direction outlives the test, so it must be restored or later floating-point
    // work would round down.
    TMethodesMathematique::AffecterMotControle(avant);
    EXPECT_EQ(TMethodesMathematique::DonnerMotControle(), avant);
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
}

TEST(MethodesMathematique, Crc32SansInversions) {
    // The register starts at 0 and is not inverted at the end, so "abc" does not give the usual
    // CRC-32 value 0x352441C2 and an empty text gives 0.
    EXPECT_EQ(TMethodesMathematique::CalculerCrc32Chaine("abc"), 0xCA6598D0u);
    EXPECT_EQ(TMethodesMathematique::CalculerCrc32Chaine(""), 0u);
    const char octets[] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(TMethodesMathematique::CalculerCrc32(octets, 3), 0xCA6598D0u);
    EXPECT_EQ(TMethodesMathematique::CalculerCrc32(octets, 0), 0u);
}

TEST(MethodesMathematique, NombresDeBitsEtEnsembles) {
    EXPECT_EQ(TMethodesMathematique::NombreBitsOctet(255), 8);
    EXPECT_EQ(TMethodesMathematique::NombreBitsOctet(0), 0);
    const uint8_t deux[] = {3, 128};
    // 3 has two bits set and 128 has one, hence 3 over both bytes.
    EXPECT_EQ(TMethodesMathematique::NombreBits(deux, 2), 3);

    const uint32_t un[] = {16};
    EXPECT_TRUE(TMethodesBitSet::EstDansEnsemble(4, un, 4));
    EXPECT_FALSE(TMethodesBitSet::EstDansEnsemble(5, un, 4));
    const uint32_t deuxMots[] = {0, 16};
    // Element 36 is bit 4 of the second word (36 = 32 + 4), and 16 is the mask of bit 4.
    EXPECT_TRUE(TMethodesBitSet::EstDansEnsemble(36, deuxMots, 8));
    EXPECT_FALSE(TMethodesBitSet::EstDansEnsemble(4, deuxMots, 8));
    // Beyond the set's size: absent, and nothing is read past it.
    EXPECT_FALSE(TMethodesBitSet::EstDansEnsemble(36, un, 4));
}

}  // namespace
}  // namespace korvale
