#pragma once
// Number lists (`TListeNumeros`) and the zero-filling memory-block routines.
//
// A number list is a plain record owned by whoever declares it, never shared: a buffer of
// `capacite` 32-bit unsigned values of which positions 1..`nombre` are in use. Invariants:
// nombre <= capacite; capacite is a multiple of 5; the buffer is absent exactly when capacite is
// 0. A list is "sorted" when its values are strictly ascending (unsigned); the routines marked
// sorted require and keep that. Positions outside 1..nombre are the caller's duty (not checked).
// A list grows by 5 slots when full and shrinks by 5 when 5 slots become unused.
// Thread-safety: none; a list is used by one thread at a time. Nothing is locked.

#include <cstddef>
#include <cstdint>

namespace korvale {

struct TListeNumeros {
  uint32_t capacite = 0;
  uint32_t nombre = 0;
  uint32_t* valeurs = nullptr;
};

// Memory blocks: zero-filled, null for size 0.
void* AllouerMemoire(size_t taille);
void* ReallouerMemoire(void*& bloc, size_t ancienneTaille, size_t nouvelleTaille);
void LibererMemoire(void*& bloc, size_t taille);

void InitialiserListeNumeros(TListeNumeros& liste);  // capacity 5, zeroed; no release
void LibererListeNumeros(TListeNumeros& liste);
void ReinitialiserListeNumeros(TListeNumeros& liste);

// Sorted: binary search; position of the value, or where it would be inserted.
bool RechercherDansListeNumeros(uint32_t valeur, const TListeNumeros& liste, uint32_t& position);
// Linear search from position 1; the position is set only when found.
bool RechercherSequentiellementDansListeNumeros(uint32_t valeur, const TListeNumeros& liste,
                                                uint32_t& position);
bool AjouterDansListeNumeros(uint32_t valeur, TListeNumeros& liste);         // sorted, no repeat
bool AjouterDoublonDansListeNumeros(uint32_t valeur, TListeNumeros& liste);  // before an equal
bool AjouterEnFinDeListeNumeros(uint32_t valeur, TListeNumeros& liste);
bool InsererPositionListeNumeros(uint32_t valeur, uint32_t position, TListeNumeros& liste);
void SupprimerPositionListeNumeros(uint32_t position, TListeNumeros& liste);
bool SupprimerDeListeNumeros(uint32_t valeur, TListeNumeros& liste);  // sorted
bool SupprimerSequentiellementDeListeNumeros(uint32_t valeur, TListeNumeros& liste);
uint32_t DonnerElementListeNumeros(const TListeNumeros& liste, uint32_t position);
// The destination's former buffer is not released (pass a freed or fresh record).
void CopierListeNumeros(const TListeNumeros& source, TListeNumeros& destination);
void FusionnerListeNumeros(const TListeNumeros& source, TListeNumeros& destination);  // sorted
void RetirerListeDeListeNumeros(const TListeNumeros& source, TListeNumeros& destination);
void SupprimerCommunsListesNumeros(TListeNumeros& a, TListeNumeros& b);
void AdditionnerListesNumeros(const TListeNumeros& source, TListeNumeros& destination);
int ComparerListesNumeros(const TListeNumeros& a, const TListeNumeros& b);

using TFonctionParcoursListeNumeros = bool (*)(uint32_t valeur, void* donnee);
bool ParcourirListeNumeros(const TListeNumeros& liste, TFonctionParcoursListeNumeros fonction,
                           void* donnee, uint32_t& position);
void TrierListeNumeros(TListeNumeros& liste);

// A number list freed on every way out.
struct TListeNumerosLocale {
  TListeNumeros liste{};
  TListeNumerosLocale() { InitialiserListeNumeros(liste); }
  // A copy of `source` (the copy takes a list that holds nothing yet).
  explicit TListeNumerosLocale(const TListeNumeros& source) { CopierListeNumeros(source, liste); }
  ~TListeNumerosLocale() { LibererListeNumeros(liste); }
  TListeNumerosLocale(const TListeNumerosLocale&) = delete;
  TListeNumerosLocale& operator=(const TListeNumerosLocale&) = delete;
};

// Block: 32-bit little-endian count, then the values; size = 4 x (count + 1). The caller frees
// the block with LibererMemoire.
void SerialiserListeNumeros(const TListeNumeros& liste, uint32_t& taille, void*& bloc);
// Initialises the list (no release) and appends the stored values; returns the address just
// after the last stored value.
const uint8_t* DeserialiserListeNumeros(const void* bloc, TListeNumeros& liste);
// The same for a block of known size: null (and an empty list) when the stored count runs past
// the end of the block.
const uint8_t* DeserialiserListeNumeros(const void* bloc, size_t taille, TListeNumeros& liste);

class TArrayOfCardinal;
// Empties the array, then adds each value of the list through the array's own add (its
// sorting and duplicate rules apply).
void ListeNumerosVersTableau(const TListeNumeros& liste, TArrayOfCardinal& tableau);
// Empties the list (ReinitialiserListeNumeros), then appends the array's elements in order.
void TableauVersListeNumeros(TListeNumeros& liste, const TArrayOfCardinal& tableau);

}  // namespace korvale
