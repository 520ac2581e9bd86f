#pragma once
// Comparable objects: an object that orders itself against another one (IComparable), and the
// generic comparison of two object references that the value families use.
//
// A comparison answers -1 (first before second), 0 (equal) or 1 (first after second); an object
// may answer another value, which the containers treat as a failed comparison. Thread-safety:
// whatever the compared objects allow; nothing here keeps state.
#include <cstdint>

#include "foundation/objects/ObjetInterfacable.h"

namespace korvale {

class IComparable : public virtual IInterface {
 public:
  static constexpr TGUID IID = GuidDe("{1ED26CE5-2DC2-4CB2-BB76-45997728BDC6}");
  // This object against `autre` (may be none) under `option`.
  virtual int8_t Comparer(TObject* autre, int32_t option) = 0;

 protected:
  ~IComparable() = default;
};

// a's own comparison when a answers IComparable; else the negation of b's when b does; else the
// two references compared as unsigned numbers. The option is handed over unchanged.
int8_t ComparerObjets(TObject* a, TObject* b, int32_t option);

}  // namespace korvale
