/*
 * Keeps the pointers in a vector whose size is the capacity, with a separate count of the used
 * slots. Adding to a full list goes through Grandir and DefinirCapacite, so the upper limit is
 * checked there too.
 */
#include "ui/grids/LumList.h"

#include <algorithm>
#include <cstdio>

#include "foundation/objects/ExceptionsExecution.h"

namespace korvale {

namespace {
// The run time's list messages (Windows-1252).
const char* const IndiceHorsLimites = "Indice de liste hors limites (%d)";
const char* const CapaciteHorsLimites = "Capacit\xE9 de liste hors limites (%d)";
const char* const CompteHorsLimites = "Compte de liste hors limites (%d)";
}  // namespace

void TLumList::Erreur(const char* format, int32_t valeur) const {
  char texte[96];
  std::snprintf(texte, sizeof texte, format, valeur);
  throw EListError(texte);
}

void TLumList::Grandir() {
  const int32_t capacite = Capacite();
  const int32_t delta = capacite > 64 ? capacite / 4 : capacite > 8 ? 16 : 4;
  DefinirCapacite(capacite + delta);
}

int32_t TLumList::Ajouter(void* p) {
  if (nombre_ == Capacite()) Grandir();
  items_[nombre_] = p;
  return ++nombre_;
}

void* TLumList::Donner(int32_t i) const {
  if (i < 1 || i > nombre_) Erreur(IndiceHorsLimites, i);
  return items_[i - 1];
}

void TLumList::Supprimer(int32_t i) {
  if (i < 1 || i > nombre_) Erreur(IndiceHorsLimites, i);
  // Item i sits at index i - 1: removing item 2 of 4 copies items 3 and 4 one slot down. The slot
  // past the new count keeps its old pointer.
  std::copy(items_.begin() + i, items_.begin() + nombre_, items_.begin() + i - 1);
  --nombre_;
}

void TLumList::Vider() {
  std::vector<void*>().swap(items_);
  nombre_ = 0;
}

void TLumList::DefinirCapacite(int32_t n) {
  if (n < nombre_ || n > MaxNombre) Erreur(CapaciteHorsLimites, n);
  items_.resize(static_cast<size_t>(n), nullptr);
  items_.shrink_to_fit();
}

void TLumList::DefinirNombre(int32_t n) {
  if (n < 0 || n > MaxNombre) Erreur(CompteHorsLimites, n);
  if (n > Capacite()) DefinirCapacite(n);
  // Spare slots can hold pointers left by Supprimer, so newly counted ones are nulled. With a
  // smaller n, max makes the range empty.
  std::fill(items_.begin() + nombre_, items_.begin() + std::max(n, nombre_), nullptr);
  nombre_ = n;
}

}  // namespace korvale
