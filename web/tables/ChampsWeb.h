#pragma once
// What the web tables' units share: a field change that leaves a field holding its value
// untouched, and the exact (case-sensitive) ShortString key comparison.
#include <cstdint>

#include "domain/structure/ContexteRequete.h"

namespace korvale::web {

// Sets field `champ` of the current record from the request's value 0 (a text, cut to the
// field; a real of 8 bytes; else an integer of the field's width) under the row's code. A value
// equal to the stored one (a real compared as a real) changes nothing and answers false.
bool ModifierChampSiDifferent(TContexteRequete& r, int16_t champ);
template <int16_t Champ>
bool ModifierChampSiDifferentRecu(TContexteRequete& r) {
  return ModifierChampSiDifferent(r, Champ);
}

// Length-prefixed strings compared byte for byte, the length byte clamped to the field.
int32_t ComparerChainesCourtes(const void* premier, const void* second, int32_t longueur);

}  // namespace korvale::web
