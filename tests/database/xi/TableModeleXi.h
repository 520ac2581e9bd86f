#pragma once
// The table of the Xi model tests: a 32-byte record with four keys that between them use
// every kind of comparison the engine offers (exact numbers with many ties, a unique key, a
// case-insensitive text followed by a signed number, tolerant doubles in descending order),
// and a generator of random records for it.
#include <cstdint>
#include <cstring>
#include <random>

#include "database/xi/Xi.h"
#include "foundation/text/ComparaisonChaines.h"

namespace korvale::modele_xi {

struct TFicheModele {
  uint32_t a;      // key 1, many ties
  uint32_t b;      // key 2, unique
  uint8_t nom[8];  // key 3 with c: case-insensitive text, then a signed number
  int32_t c;
  double d;        // key 4: tolerant doubles, descending, then a
};
static_assert(sizeof(TFicheModele) == 32);
inline constexpr int32_t kClesModele = 4;

// Creates the table in `h` with its four keys.
inline void CreerTableModele(PXi& h) {
  CreerXi(h, 0, sizeof(TFicheModele), kClesModele);
  TFicheModele* t = reinterpret_cast<TFicheModele*>(h);
  DefinirCleXi(h, 1, 1, false);
  DefinirSegmentCleXi(h, 1, 1, &t->a, 4, ComparerCardinaux);
  DefinirCleXi(h, 2, 1, true);
  DefinirSegmentCleXi(h, 2, 1, &t->b, 4, ComparerCardinaux);
  DefinirCleXi(h, 3, 2, false);
  DefinirSegmentCleXi(h, 3, 1, t->nom, 8, ComparerChainesSansCasse);
  DefinirSegmentCleXi(h, 3, 2, &t->c, 4, ComparerEntiers);
  DefinirCleXi(h, 4, 2, false);
  DefinirSegmentCleXi(h, 4, 1, &t->d, 8, ComparerReelsDecroissant);
  DefinirSegmentCleXi(h, 4, 2, &t->a, 4, ComparerCardinaux);
}

// A random record: `a` below `valeursA` (an eighth of them at the top of the unsigned range),
// `b` below `valeursB` (so that the unique key meets duplicates), names that differ only by case
// or accents, `d` in halves below `valeursD` / 2.
inline TFicheModele FicheModeleAleatoire(std::mt19937& g, uint32_t valeursA, uint32_t valeursB, uint32_t valeursD) {
  static const char* noms[] = {"", "a", "A", "\xE9t\xE9", "ETE", "Et\xE9", "du Pont", "DUPONT",
                               "b", "zz", "\xC6sop", "aesop"};
  TFicheModele r{};
  r.a = g() % valeursA;
  if (g() % 8 == 0) r.a = 0xFFFFFFF0u + g() % 16;  // unsigned order at the top
  r.b = g() % valeursB;
  const char* n = noms[g() % (sizeof noms / sizeof *noms)];
  r.nom[0] = static_cast<uint8_t>(std::strlen(n));
  std::memcpy(r.nom + 1, n, r.nom[0]);
  r.c = static_cast<int32_t>(g() % 7) - 3;
  r.d = static_cast<double>(g() % valeursD) * 0.5;
  return r;
}

}  // namespace korvale::modele_xi
