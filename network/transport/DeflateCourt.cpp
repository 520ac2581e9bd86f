#include "network/transport/DeflateCourt.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "foundation/values/Octets.h"

namespace korvale {

namespace {

constexpr uint32_t LongueurMinimale = 4;  // shorter matches cost about what their literals do
constexpr uint32_t LongueurMaximale = 258;
constexpr uint32_t DistanceMaximale = 32768;

// The code's bits reversed: deflate sends Huffman codes from their highest bit, the writer
// below sends every field from its lowest.
constexpr uint32_t Inverser(uint32_t code, unsigned longueur) {
  uint32_t r = 0;
  for (unsigned i = 0; i < longueur; ++i) r |= ((code >> i) & 1u) << (longueur - 1 - i);
  return r;
}

struct Code {
  uint32_t bits;     // what goes on the wire, lowest bit first
  uint32_t longueur; // how many bits
};

// The fixed literal/length code: 0-143 on 8 bits, 144-255 on 9, 256-279 on 7, 280-287 on 8.
constexpr Code CodeFixe(unsigned symbole) {
  if (symbole < 144) return {Inverser(0x30 + symbole, 8), 8};
  if (symbole < 256) return {Inverser(0x190 + symbole - 144, 9), 9};
  if (symbole < 280) return {Inverser(symbole - 256, 7), 7};
  return {Inverser(0xC0 + symbole - 280, 8), 8};
}

struct Tables {
  std::array<Code, 256> litteraux{};
  // Each match length (3 to 258): its length symbol's code followed by its extra bits.
  std::array<Code, LongueurMaximale + 1> longueurs{};
  std::array<uint32_t, 30> distances{};  // the 5-bit distance codes, reversed
};

constexpr Tables FaireTables() {
  Tables t;
  for (unsigned v = 0; v < 256; ++v) t.litteraux[v] = CodeFixe(v);
  constexpr uint16_t base[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
  constexpr uint8_t extra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
  for (unsigned s = 0; s < 29; ++s) {
    const unsigned fin = s + 1 < 29 ? base[s + 1] : LongueurMaximale + 1;
    for (unsigned l = base[s]; l < fin && l <= LongueurMaximale; ++l) {
      const Code c = CodeFixe(257 + s);
      t.longueurs[l] = {c.bits | ((l - base[s]) << c.longueur), c.longueur + extra[s]};
    }
  }
  for (unsigned d = 0; d < 30; ++d) t.distances[d] = Inverser(d, 5);
  return t;
}

constexpr Tables TABLES = FaireTables();

using octets_le::LireU32;
using octets_le::LireU64;

// Bits to bytes, lowest bit first, four bytes at a time.
class Ecrivain {
public:
  explicit Ecrivain(uint8_t* sortie) : sortie_(sortie) {}
  // n <= 32, and at most 31 bits pending before.
  void Ecrire(uint32_t bits, unsigned n) {
    accumulateur_ |= static_cast<uint64_t>(bits) << compte_;
    compte_ += n;
    if (compte_ >= 32) {
      octets_le::EcrireU32(sortie_, static_cast<uint32_t>(accumulateur_));
      sortie_ += 4;
      accumulateur_ >>= 32;
      compte_ -= 32;
    }
  }
  // The pending bits, padded with zeros to a whole byte; answers the end.
  uint8_t* Terminer() {
    while (compte_ > 0) {
      *sortie_++ = static_cast<uint8_t>(accumulateur_);
      accumulateur_ >>= 8;
      compte_ = compte_ > 8 ? compte_ - 8 : 0;
    }
    return sortie_;
  }

private:
  uint8_t* sortie_;
  uint64_t accumulateur_ = 0;
  unsigned compte_ = 0;
};

void EcrireDistance(Ecrivain& e, uint32_t distance) {
  const uint32_t x = distance - 1;
  if (x < 4) {
    e.Ecrire(TABLES.distances[x], 5);
    return;
  }
  const unsigned rang = 31 - static_cast<unsigned>(__builtin_clz(x));  // 2 to 14
  const unsigned extra = rang - 1;
  const unsigned code = 2 * rang + ((x >> extra) & 1u);
  e.Ecrire(TABLES.distances[code] | ((x & ((1u << extra) - 1)) << 5), 5 + extra);
}

// How many bytes from `a` and `b` agree, from `deja` (known equal) up to `maximum`.
uint32_t Prolonger(const uint8_t* a, const uint8_t* b, uint32_t deja, uint32_t maximum) {
  uint32_t l = deja;
  while (l + 8 <= maximum) {
    const uint64_t x = LireU64(a + l) ^ LireU64(b + l);
    if (x) return l + (static_cast<uint32_t>(__builtin_ctzll(x)) >> 3);
    l += 8;
  }
  while (l < maximum && a[l] == b[l]) ++l;
  return l;
}

void EcrireAdler(uint32_t a, uint8_t* p) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(a >> (24 - 8 * i));
}

}  // namespace

void EcrireFluxStocke(const uint8_t* octets, uint32_t n, uint8_t* sortie) {
  sortie[0] = 0x78;
  sortie[1] = 0x01;
  sortie[2] = 0x01;  // final block, stored
  sortie[3] = static_cast<uint8_t>(n);
  sortie[4] = static_cast<uint8_t>(n >> 8);
  sortie[5] = static_cast<uint8_t>(~n);
  sortie[6] = static_cast<uint8_t>(~n >> 8);
  if (n) std::memcpy(sortie + 7, octets, n);
  EcrireAdler(static_cast<uint32_t>(adler32(adler32(0, nullptr, 0), octets, n)), sortie + 7 + n);
}

size_t TDeflateCourt::Compresser(const uint8_t* entree, uint32_t n, uint8_t* sortie) {
  // A table of about twice as many entries as positions, within 2^9 .. 2^13.
  unsigned bitsHachage = 9;
  while (bitsHachage < BitsHachageMax && (1u << bitsHachage) < 2 * n) ++bitsHachage;
  std::memset(derniere_, 0, 2 * sizeof(uint16_t) << bitsHachage);
  const unsigned decalage = 32 - bitsHachage;
  auto hacher = [decalage](uint32_t quatre) { return (quatre * 0x1E35A7BDu) >> decalage; };

  sortie[0] = 0x78;  // deflate, 32 KiB window
  sortie[1] = 0x01;  // fastest level; the header's check
  Ecrivain e(sortie + 2);
  e.Ecrire(3, 3);  // final block, fixed codes
  uint32_t i = 0;
  // A match starts where at least 5 bytes remain (4 compared, the hash reads 4).
  const uint32_t finRecherche = n >= 5 ? n - 4 : 0;
  while (i < finRecherche) {
    const uint32_t quatre = LireU32(entree + i);
    uint16_t* seau = derniere_ + 2 * hacher(quatre);
    const uint32_t maximum = std::min(LongueurMaximale, n - i);
    uint32_t l = 0, debut = 0;
    for (int k = 0; k < 2; ++k) {
      const uint32_t candidat = seau[k];
      if (candidat == 0 || i - (candidat - 1) > DistanceMaximale) break;
      if (LireU32(entree + candidat - 1) != quatre) continue;
      const uint32_t lk = Prolonger(entree + i, entree + candidat - 1, LongueurMinimale, maximum);
      if (lk > l) l = lk, debut = candidat - 1;
    }
    seau[1] = seau[0];
    seau[0] = static_cast<uint16_t>(i + 1);
    if (l != 0) {
      const Code& c = TABLES.longueurs[l];
      e.Ecrire(c.bits, c.longueur);
      EcrireDistance(e, i - debut);
      // The positions inside the match go into the table too, as the last of their hash only
      // (no shift: in a run every position has the same hash, and a shift would make each
      // insertion wait for the one before): later matches find them.
      const uint32_t fin = i + l;
      for (++i; i < fin && i < finRecherche; ++i)
        derniere_[2 * hacher(LireU32(entree + i))] = static_cast<uint16_t>(i + 1);
      i = fin;
    } else {
      const Code& c = TABLES.litteraux[entree[i]];
      e.Ecrire(c.bits, c.longueur);
      ++i;
    }
  }
  for (; i < n; ++i) {
    const Code& c = TABLES.litteraux[entree[i]];
    e.Ecrire(c.bits, c.longueur);
  }
  e.Ecrire(0, 7);  // end of block: symbol 256, seven zero bits
  uint8_t* fin = e.Terminer();
  const size_t deflate = static_cast<size_t>(fin - sortie) + 4;
  if (deflate >= static_cast<size_t>(n) + 11) {
    // Incompressible bytes: as they are, which no fixed code beats.
    EcrireFluxStocke(entree, n, sortie);
    return static_cast<size_t>(n) + 11;
  }
  EcrireAdler(static_cast<uint32_t>(adler32(adler32(0, nullptr, 0), entree, n)), fin);
  return deflate;
}

}  // namespace korvale
