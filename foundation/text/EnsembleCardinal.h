#pragma once
// Sorted sets of values (TEMPLATE_ENSEMBLE) and the set of 32-bit unsigned numbers
// `TEnsembleCardinal` (record numbers, idents of a table).
//
// Invariant: values[0] < values[1] < ... < values[count - 1] (for numbers: as unsigned numbers).
// A set is a value: copying it shares its array, and the array is duplicated the first time a
// shared copy changes. The array grows by 6 entries.
// Errors: `AssignSorted` of unsorted input and an index out of range raise ERangeError.
// Thread-safety: none; a set and its copies are used by one thread at a time.

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/system/ERangeError.h"

namespace korvale {

inline constexpr const char* kMessageEnsembleNonTrie =
    "Liste non tri\xE9" "e en argument de TEMPLATE_ENSEMBLE.AssignSorted";

template <class T>
class TEnsemble {
 public:
  TEnsemble() = default;

  int32_t Count() const { return count_; }

  // Replaces the content by values[0..dernier], which must be ascending; repeats are kept once.
  void AssignSorted(const T* valeurs, int32_t dernier) {
    Clear();
    if (dernier < 0) return;
    auto tableau = std::make_shared<std::vector<T>>(static_cast<size_t>(dernier) + 1);
    int32_t n = 0;
    for (int32_t i = 0; i <= dernier; ++i) {
      if (n > 0) {
        if (valeurs[i] < (*tableau)[n - 1]) {
          Clear();
          throw ERangeError(kMessageEnsembleNonTrie);
        }
        if (!((*tableau)[n - 1] < valeurs[i])) continue;
      }
      (*tableau)[n++] = valeurs[i];
    }
    valeurs_ = std::move(tableau);
    count_ = n;
  }
  void AssignSorted(const std::vector<T>& v) {
    AssignSorted(v.data(), static_cast<int32_t>(v.size()) - 1);
  }

  void Clear() {
    valeurs_.reset();
    count_ = 0;
  }

  // Inserts the value at its place; false when it was already there.
  bool Add(const T& valeur) {
    int32_t position;
    if (Find(valeur, 0, position)) return false;
    InsererA(position, valeur);
    return true;
  }

  bool Contains(const T& valeur) const {
    int32_t position;
    return Find(valeur, 0, position);
  }

  // The value's index, or a negative number when absent.
  int32_t IndexOf(const T& valeur) const {
    int32_t position;
    return Find(valeur, 0, position) ? position : -1;
  }

  // Removes the value; the index it had, or a negative number when absent.
  int32_t Remove(const T& valeur) {
    int32_t position;
    if (!Find(valeur, 0, position)) return -1;
    RetirerA(position);
    return position;
  }

  // A negative index counts from the end (-1 is the last value).
  T Items(int32_t indice) const { return (*valeurs_)[Normaliser(indice)]; }

  // Removes and gives the value at the index (same index rule as Items).
  T Extract(int32_t indice) {
    const int32_t i = Normaliser(indice);
    T valeur = (*valeurs_)[i];
    RetirerA(i);
    return valeur;
  }

  // Binary search from `depuis`: true with the value's position, else false with the position
  // where it would be inserted.
  bool Find(const T& valeur, int32_t depuis, int32_t& position) const {
    int32_t lo = depuis, hi = count_ - 1;
    while (lo <= hi) {
      const int32_t milieu = (lo + hi) / 2;
      const T& v = (*valeurs_)[milieu];
      if (v < valeur) {
        lo = milieu + 1;
      } else if (valeur < v) {
        hi = milieu - 1;
      } else {
        position = milieu;
        return true;
      }
    }
    position = lo;
    return false;
  }

 private:
  int32_t Normaliser(int32_t indice) const {
    if (indice < 0) indice += count_;
    if (indice < 0 || indice >= count_) throw ERangeError(SysConst_SRangeError);
    return indice;
  }

  void RendreUnique() {
    if (valeurs_ && valeurs_.use_count() > 1) valeurs_ = std::make_shared<std::vector<T>>(*valeurs_);
  }

  void InsererA(int32_t position, const T& valeur) {
    if (!valeurs_) valeurs_ = std::make_shared<std::vector<T>>();
    RendreUnique();
    std::vector<T>& v = *valeurs_;
    if (static_cast<int32_t>(v.size()) == count_) v.resize(v.size() + 6);
    for (int32_t i = count_; i > position; --i) v[i] = std::move(v[i - 1]);
    v[position] = valeur;
    ++count_;
  }

  void RetirerA(int32_t position) {
    RendreUnique();
    std::vector<T>& v = *valeurs_;
    for (int32_t i = position; i < count_ - 1; ++i) v[i] = std::move(v[i + 1]);
    v[count_ - 1] = T();
    --count_;
  }

  std::shared_ptr<std::vector<T>> valeurs_;
  int32_t count_ = 0;
};

using TEnsembleCardinal = TEnsemble<uint32_t>;

}  // namespace korvale
