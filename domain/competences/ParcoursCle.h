#pragma once
// A walk over the records of one key that share its first segments with a model (the children
// of a parent, the evaluations of a student and competence...): from the key's lower bound at the
// model, in key order, while those segments are equal. The step gets each record's number, the
// record current, and answers true to stop; it must not change the table. The position is kept.
// Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

#include "domain/structure/TableDomaine.h"

namespace korvale {

inline void ParcourirPrefixeCle(const TTableDomaine& table, int32_t cle, const void* modele, int32_t segments,
                                const std::function<bool(uint32_t numero)>& traitement) {
  if (table.Xi() == nullptr || cle < 1 || size_t(cle) > table.Description().Cles.size()) return;
  const TCleTable& k = table.Description().Cles[size_t(cle - 1)];
  const uint8_t* m = static_cast<const uint8_t*>(modele);
  TTableDomaine::TPosition position(table);
  if (!table.RechercherDepuis(cle, m)) return;
  do {
    const uint8_t* a = table.Article();
    for (int32_t s = 0; s < segments && s < SEGMENTS_PAR_CLE; ++s) {
      const TSegmentCle& g = k.Segments[s];
      if (g.Comparer != nullptr && g.Comparer(a + g.Offset, m + g.Offset, g.Largeur) != 0) return;
    }
    if (traitement(table.NumeroCourant())) return;
  } while (LireSuivantXi(table.Xi(), cle));
}

// The records of that walk.
inline std::vector<uint32_t> ListerPrefixeCle(const TTableDomaine& table, int32_t cle, const void* modele,
                                              int32_t segments) {
  std::vector<uint32_t> numeros;
  ParcourirPrefixeCle(table, cle, modele, segments, [&](uint32_t n) { return numeros.push_back(n), false; });
  return numeros;
}

}  // namespace korvale
