/*
 * Orders two objects by trying each one's own comparison before falling back on their addresses.
 */
#include "foundation/objects/Comparable.h"

#include <cstdint>

namespace korvale {
namespace {
IPtr<IComparable> Comparable(TObject* objet) {
  if (auto* i = dynamic_cast<IInterface*>(objet)) return Supports<IComparable>(i);
  return {};
}
}  // namespace

int8_t ComparerObjets(TObject* a, TObject* b, int32_t option) {
  if (IPtr<IComparable> ca = Comparable(a)) return ca->Comparer(b, option);
  // b is asked about a, so its answer 1 (b after a) becomes -1.
  if (IPtr<IComparable> cb = Comparable(b)) return static_cast<int8_t>(-cb->Comparer(a, option));
  const auto ua = reinterpret_cast<uintptr_t>(a), ub = reinterpret_cast<uintptr_t>(b);
  return ua < ub ? -1 : (ua > ub ? 1 : 0);
}

}  // namespace korvale
