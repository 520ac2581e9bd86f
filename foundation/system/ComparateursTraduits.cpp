/*
 * Keeps one process-wide list that links a comparer's address to its text form.
 */
#include "foundation/system/ComparateursTraduits.h"

#include <utility>
#include <vector>

namespace korvale {
namespace {
// A local static is built at first use, so registrations made during static initialisation find it
// whatever their order.
std::vector<std::pair<TComparateurCle, TComparateurTraduit>>& ComparateursTraduits() {
  static std::vector<std::pair<TComparateurCle, TComparateurTraduit>> traduits;
  return traduits;
}
}  // namespace

void EnregistrerComparateurTraduit(TComparateurCle comparer, TComparateurTraduit traduit) {
  for (auto& [c, t] : ComparateursTraduits())
    if (c == comparer) {
      t = traduit;
      return;
    }
  ComparateursTraduits().emplace_back(comparer, traduit);
}

// The pointer leads into the vector, so a later registration may invalidate it.
const TComparateurTraduit* DonnerComparateurTraduit(TComparateurCle comparer) {
  for (const auto& [c, t] : ComparateursTraduits())
    if (c == comparer) return &t;
  return nullptr;
}

}  // namespace korvale
