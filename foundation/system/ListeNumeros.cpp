/*
 * Manages growable arrays of 32-bit numbers addressed by positions starting at 1, on top of a few
 * zero-filling memory helpers. Capacity moves in steps of five, and growth and shrinking meet in
 * Redimensionner. Binary search, sorted insertion, removal by value and merging need ascending
 * order; appending, inserting at a position and loading keep the order given, so such a list needs
 * TrierListeNumeros or the sequential functions. A null buffer with capacity 0 is a valid empty
 * list.
 */
#include "foundation/system/ListeNumeros.h"

#include "foundation/values/Arrays.h"
#include "foundation/values/Octets.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace korvale {

void* AllouerMemoire(size_t taille) {
  if (taille == 0) return nullptr;
  void* bloc = std::calloc(1, taille);
  if (!bloc) throw std::bad_alloc();
  return bloc;
}

// Copies into a fresh zeroed block, so growing from 8 to 12 bytes keeps 8 and clears the last 4.
// The new block is obtained before the old one is freed: if allocation throws, `bloc` is still
// valid.
void* ReallouerMemoire(void*& bloc, size_t ancienneTaille, size_t nouvelleTaille) {
  if (ancienneTaille == nouvelleTaille) return bloc;
  void* nouveau = AllouerMemoire(nouvelleTaille);
  const size_t garde = ancienneTaille < nouvelleTaille ? ancienneTaille : nouvelleTaille;
  if (garde && bloc) std::memcpy(nouveau, bloc, garde);
  std::free(bloc);
  bloc = nouveau;
  return bloc;
}

void LibererMemoire(void*& bloc, size_t) {
  std::free(bloc);
  bloc = nullptr;
}

namespace {

// Resizes the buffer to the list's capacity (new slots are not cleared).
void Redimensionner(TListeNumeros& l) {
  // An emptied list is marked by a null buffer, which the merging functions test for.
  if (l.capacite == 0) {
    std::free(l.valeurs);
    l.valeurs = nullptr;
    return;
  }
  void* p = std::realloc(l.valeurs, size_t{l.capacite} * 4);
  if (!p) throw std::bad_alloc();
  l.valeurs = static_cast<uint32_t*>(p);
}

void Agrandir(TListeNumeros& l) {
  l.capacite += 5;
  Redimensionner(l);
}

// Lower bound on positions 1..nombre: the position of an equal value, else where it would go.
uint32_t ChercherPositionListeNumeros(uint32_t valeur, const TListeNumeros& l) {
  // The bounds 0 and nombre + 1 are never read. In {10, 20, 30}, 25 moves lo to 2, then hi to 3,
  // and answers 3; 20 sets both bounds to 2, which ends the loop at its own position.
  uint32_t lo = 0, hi = l.nombre + 1;
  while (hi > lo + 1) {
    const uint32_t milieu = (lo + hi) / 2;
    const uint32_t v = l.valeurs[milieu - 1];
    if (valeur <= v) hi = milieu;
    if (v <= valeur) lo = milieu;
  }
  return hi;
}

// `position` runs from 1 to nombre + 1, the latter appending with nothing to move. With 4 values,
// inserting at 2 shifts the last 3. Growth comes first because the shift writes one slot past the
// present end.
void InsererA(uint32_t valeur, uint32_t position, TListeNumeros& l) {
  if (l.nombre == l.capacite) Agrandir(l);
  std::memmove(l.valeurs + position, l.valeurs + position - 1, size_t{l.nombre - position + 1} * 4);
  l.valeurs[position - 1] = valeur;
  ++l.nombre;
}

}  // namespace

// Any buffer the list already holds is not freed here; ReinitialiserListeNumeros is for that case.
void InitialiserListeNumeros(TListeNumeros& liste) {
  liste.capacite = 5;
  liste.nombre = 0;
  liste.valeurs = static_cast<uint32_t*>(AllouerMemoire(5 * 4));
}

void LibererListeNumeros(TListeNumeros& liste) {
  std::free(liste.valeurs);
  liste.valeurs = nullptr;
  liste.nombre = 0;
  liste.capacite = 0;
}

void ReinitialiserListeNumeros(TListeNumeros& liste) {
  LibererListeNumeros(liste);
  InitialiserListeNumeros(liste);
}

// On a miss, `position` is where the value would be inserted to keep the order, which the sorted
// insertions rely on.
bool RechercherDansListeNumeros(uint32_t valeur, const TListeNumeros& liste, uint32_t& position) {
  if (liste.nombre == 0) {
    position = 1;
    return false;
  }
  position = ChercherPositionListeNumeros(valeur, liste);
  return position <= liste.nombre && liste.valeurs[position - 1] == valeur;
}

// Works on unsorted lists; on a miss `position` is left untouched, unlike in the binary search.
bool RechercherSequentiellementDansListeNumeros(uint32_t valeur, const TListeNumeros& liste,
                                                uint32_t& position) {
  for (uint32_t i = 1; i <= liste.nombre; ++i) {
    if (liste.valeurs[i - 1] == valeur) {
      position = i;
      return true;
    }
  }
  return false;
}

bool AjouterDansListeNumeros(uint32_t valeur, TListeNumeros& liste) {
  uint32_t position;
  if (RechercherDansListeNumeros(valeur, liste, position)) return false;
  InsererA(valeur, position, liste);
  return true;
}

// The search result is ignored: found or not, `position` keeps the list sorted.
bool AjouterDoublonDansListeNumeros(uint32_t valeur, TListeNumeros& liste) {
  uint32_t position;
  RechercherDansListeNumeros(valeur, liste, position);
  InsererA(valeur, position, liste);
  return true;
}

bool AjouterEnFinDeListeNumeros(uint32_t valeur, TListeNumeros& liste) {
  InsererA(valeur, liste.nombre + 1, liste);
  return true;
}

bool InsererPositionListeNumeros(uint32_t valeur, uint32_t position, TListeNumeros& liste) {
  if (position == 0) return false;
  // The loop runs at least once, so a full list grows even when `position` lies within it.
  if (position > liste.capacite || liste.nombre == liste.capacite) {
    do {
      liste.capacite += 5;
    } while (position > liste.capacite);
    Redimensionner(liste);
  }
  if (position > liste.nombre) {
    // Positions skipped past the end become zeros, since resized slots are not cleared. With 2
    // values and capacity 5, inserting at 8 raises the capacity to 10, zeroes 3 to 7 and leaves
    // nombre at 8.
    for (uint32_t i = liste.nombre + 1; i < position; ++i) liste.valeurs[i - 1] = 0;
    liste.nombre = position;
  } else {
    std::memmove(liste.valeurs + position, liste.valeurs + position - 1,
                 size_t{liste.nombre - position + 1} * 4);
    ++liste.nombre;
  }
  liste.valeurs[position - 1] = valeur;
  return true;
}

// `position` must lie in 1..nombre: the move length and the decrement are unsigned.
void SupprimerPositionListeNumeros(uint32_t position, TListeNumeros& liste) {
  std::memmove(liste.valeurs + position - 1, liste.valeurs + position,
               size_t{liste.nombre - position} * 4);
  liste.valeurs[liste.nombre - 1] = 0;
  --liste.nombre;
  // Gives back a step once five slots are spare: at capacity 10, going from 6 values to 5 shrinks
  // it to 5. Removing the last value at capacity 5 frees the buffer, so pointers into it must not
  // be kept across a removal.
  if (liste.nombre + 5 == liste.capacite) {
    liste.capacite -= 5;
    Redimensionner(liste);
  }
}

bool SupprimerDeListeNumeros(uint32_t valeur, TListeNumeros& liste) {
  uint32_t position;
  if (!RechercherDansListeNumeros(valeur, liste, position)) return false;
  SupprimerPositionListeNumeros(position, liste);
  return true;
}

bool SupprimerSequentiellementDeListeNumeros(uint32_t valeur, TListeNumeros& liste) {
  uint32_t position;
  if (!RechercherSequentiellementDansListeNumeros(valeur, liste, position)) return false;
  SupprimerPositionListeNumeros(position, liste);
  return true;
}

uint32_t DonnerElementListeNumeros(const TListeNumeros& liste, uint32_t position) {
  return liste.valeurs[position - 1];
}

// The destination must hold no buffer, as its pointer is overwritten without being freed.
void CopierListeNumeros(const TListeNumeros& source, TListeNumeros& destination) {
  destination.capacite = source.capacite;
  destination.nombre = source.nombre;
  if (!source.valeurs) {
    destination.valeurs = nullptr;
    return;
  }
  destination.valeurs = static_cast<uint32_t*>(AllouerMemoire(size_t{source.capacite} * 4));
  std::memcpy(destination.valeurs, source.valeurs, size_t{source.capacite} * 4);
}

void FusionnerListeNumeros(const TListeNumeros& source, TListeNumeros& destination) {
  if (!destination.valeurs) {
    CopierListeNumeros(source, destination);
    return;
  }
  // Room for both lists is reserved up front, so `d` stays valid throughout the merge.
  const uint32_t voulu = destination.nombre + source.nombre;
  if (destination.capacite < voulu) {
    while (destination.capacite < voulu) destination.capacite += 5;
    Redimensionner(destination);
  }
  uint32_t j = 1, i = 1;
  uint32_t* d = destination.valeurs;
  // Both lists must be ascending. Merging {1, 5, 9} into {2, 5} inserts 1 before 2, skips the 5
  // already there, then finds the destination exhausted and appends the rest, 9, in one copy.
  while (j <= source.nombre) {
    const uint32_t v = source.valeurs[j - 1];
    while (i <= destination.nombre && d[i - 1] < v) ++i;
    if (i <= destination.nombre && d[i - 1] == v) {
      ++j;
      continue;
    }
    if (i <= destination.nombre) {
      std::memmove(d + i, d + i - 1, size_t{destination.nombre - i + 1} * 4);
      d[i - 1] = v;
      ++destination.nombre;
      ++i;
      ++j;
      continue;
    }
    const uint32_t reste = source.nombre - j + 1;
    std::memcpy(d + destination.nombre, source.valeurs + j - 1, size_t{reste} * 4);
    destination.nombre += reste;
    break;
  }
}

void RetirerListeDeListeNumeros(const TListeNumeros& source, TListeNumeros& destination) {
  if (!destination.valeurs) {
    InitialiserListeNumeros(destination);
    return;
  }
  // Each source value removes at most one occurrence, found by binary search.
  for (uint32_t j = 1; j <= source.nombre; ++j) {
    SupprimerDeListeNumeros(source.valeurs[j - 1], destination);
  }
}

void SupprimerCommunsListesNumeros(TListeNumeros& a, TListeNumeros& b) {
  TListeNumeros copie;
  // Walks a copy because removals shift `a` and may free its buffer. Occurrences cancel in pairs:
  // {3, 3, 7} against {3, 7} leaves {3} and an empty list.
  CopierListeNumeros(a, copie);
  for (uint32_t i = 1; i <= copie.nombre; ++i) {
    const uint32_t v = copie.valeurs[i - 1];
    if (SupprimerDeListeNumeros(v, b)) SupprimerDeListeNumeros(v, a);
  }
  LibererListeNumeros(copie);
}

void AdditionnerListesNumeros(const TListeNumeros& source, TListeNumeros& destination) {
  if (!destination.valeurs) {
    CopierListeNumeros(source, destination);
    return;
  }
  // Adds position by position; lists of different lengths leave the destination unchanged.
  if (source.nombre != destination.nombre) return;
  for (uint32_t i = 0; i < source.nombre; ++i) destination.valeurs[i] += source.valeurs[i];
}

int ComparerListesNumeros(const TListeNumeros& a, const TListeNumeros& b) {
  // Length decides before content, so {9} sorts before {1, 2}.
  if (a.nombre != b.nombre) return a.nombre < b.nombre ? -1 : 1;
  for (uint32_t i = 0; i < a.nombre; ++i) {
    if (a.valeurs[i] != b.valeurs[i]) return a.valeurs[i] < b.valeurs[i] ? -1 : 1;
  }
  return 0;
}

// A true answer from `fonction` stops the walk, with `position` on that element. Otherwise it ends
// at nombre, or 0 for an empty list.
bool ParcourirListeNumeros(const TListeNumeros& liste, TFonctionParcoursListeNumeros fonction,
                           void* donnee, uint32_t& position) {
  position = 0;
  bool resultat = false;
  for (uint32_t i = 1; i <= liste.nombre; ++i) {
    position = i;
    resultat = fonction(liste.valeurs[i - 1], donnee);
    if (resultat) break;
  }
  return resultat;
}

namespace {

// Hoare partition: afterwards lo..j holds nothing above the pivot and j+1..hi nothing below it.
// Taking the first element as pivot keeps j below hi, so both parts shrink. Indexes are signed
// because i starts at lo - 1, which can be -1.
void TriRapide(uint32_t* v, int64_t lo, int64_t hi) {
  while (lo < hi) {
    const uint32_t pivot = v[lo];
    int64_t i = lo - 1, j = hi + 1;
    while (true) {
      do ++i; while (v[i] < pivot);
      do --j; while (v[j] > pivot);
      if (i >= j) break;
      std::swap(v[i], v[j]);
    }
    // Recurse on the smaller side, loop on the larger one.
    if (j - lo < hi - j) {
      TriRapide(v, lo, j);
      lo = j + 1;
    } else {
      TriRapide(v, j + 1, hi);
      hi = j;
    }
  }
}

}  // namespace

void TrierListeNumeros(TListeNumeros& liste) {
  if (liste.nombre > 1) TriRapide(liste.valeurs, 0, int64_t{liste.nombre} - 1);
}

// Three values give 16 bytes: the count, then the values, little-endian. The caller must free the
// block.
void SerialiserListeNumeros(const TListeNumeros& liste, uint32_t& taille, void*& bloc) {
  taille = 4 * (liste.nombre + 1);
  bloc = AllouerMemoire(taille);
  uint8_t* p = static_cast<uint8_t*>(bloc);
  octets_le::EcrireU32(p, liste.nombre);
  for (uint32_t i = 0; i < liste.nombre; ++i) octets_le::EcrireU32(p + 4 + 4 * size_t{i}, liste.valeurs[i]);
}

// The block must hold as many values as its count announces; the answer points just past the last
// one.
const uint8_t* DeserialiserListeNumeros(const void* bloc, TListeNumeros& liste) {
  InitialiserListeNumeros(liste);
  const uint8_t* p = static_cast<const uint8_t*>(bloc);
  const uint32_t n = octets_le::LireU32(p);
  p += 4;
  for (uint32_t i = 0; i < n; ++i, p += 4) AjouterEnFinDeListeNumeros(octets_le::LireU32(p), liste);
  return p;
}

const uint8_t* DeserialiserListeNumeros(const void* bloc, size_t taille, TListeNumeros& liste) {
  // The size is tested first because taille - 4 would wrap below 4. Dividing avoids overflowing a
  // product: 16 bytes admit a count of at most 3.
  if (taille < 4 || octets_le::LireU32(static_cast<const uint8_t*>(bloc)) > (taille - 4) / 4) {
    InitialiserListeNumeros(liste);
    return nullptr;
  }
  return DeserialiserListeNumeros(bloc, liste);
}

void ListeNumerosVersTableau(const TListeNumeros& liste, TArrayOfCardinal& tableau) {
  tableau.Vider();
  for (uint32_t i = 0; i < liste.nombre; ++i) tableau.Ajouter(liste.valeurs[i]);
}

// The list must already be initialised, since its old buffer is freed first.
void TableauVersListeNumeros(TListeNumeros& liste, const TArrayOfCardinal& tableau) {
  ReinitialiserListeNumeros(liste);
  for (int32_t i = 0; i < tableau.DonnerNombreElements(); ++i) AjouterEnFinDeListeNumeros(tableau.DonnerElement(i), liste);
}

}  // namespace korvale
