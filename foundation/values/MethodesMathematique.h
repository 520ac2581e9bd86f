#pragma once
// Small numeric services: tolerant floor and rounding of doubles to 32-bit integers,
// the CRC of buffers and texts, bit counts, and bit-set membership.
//
// Thread-safety: every operation is a pure function, except the control-word pair, which
// reads and sets the calling thread's floating-point rounding mode.
// Rounding never has undefined behaviour: results are clamped to [-2147483647, 2147483647]
// in every mode, and NaN gives 0.
#include <cstddef>
#include <cstdint>
#include <string>

namespace korvale {

class TMethodesMathematique {
public:
    TMethodesMathematique() = delete;

    // The thread's rounding mode in the x87 control-word form (bits 10-11: 0 nearest,
    // 1 down, 2 up, 3 toward zero; the other bits are the usual masked-exceptions 0x1332).
    static uint16_t DonnerMotControle();
    // Sets the thread's rounding mode from bits 10-11 of the word.
    static void AffecterMotControle(uint16_t mot);

    // The largest integer not above x, except that a value within the double tolerance
    // (1e-12, relative above 1) of the next integer counts as that integer.
    static int32_t PlancherTolerant(double x);
    // mode 0 toward minus infinity, 1 nearest with halves up, 2 toward plus infinity,
    // any other value nearest with halves to even. All tolerant, all clamped.
    static int32_t Arrondir(uint8_t mode, double x);

    // zlib's table-driven CRC-32 step without its initial and final inversions:
    // "abc" gives 0xCA6598D0, the empty buffer 0.
    static uint32_t CalculerCrc32(const void* donnees, uint32_t longueur);
    static uint32_t CalculerCrc32Chaine(const std::string& texte);

    static uint8_t NombreBitsOctet(uint8_t octet);
    // Sum of the bits set in nombreOctets bytes (0 for a count below 1).
    static int32_t NombreBits(const void* donnees, int32_t nombreOctets);
};

class TMethodesBitSet {
public:
    TMethodesBitSet() = delete;
    // True when bit (nombre mod 32) of word (nombre div 32) is set. taille is the size of
    // the set in bytes; a number beyond it is absent (never read past the set).
    static bool EstDansEnsemble(uint16_t nombre, const uint32_t* ensemble, int32_t taille);
};

}  // namespace korvale
