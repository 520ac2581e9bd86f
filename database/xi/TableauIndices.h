#pragma once
// TTableauIndices: the growable array of 32-bit unsigned values (record numbers, idents,
// positions) that selections travel in.
//
// The same array is used two ways, and each operation says which one it expects:
//  - sorted: ascending, no duplicates (AjouterTrie, Rechercher, Existe, SupprimerValeur and the
//    set operations Soustraire, EstInclusDans, AUnElementCommun, Intersection);
//  - insertion order: Ajouter, InsererALaPosition, RechercherNonTrie, SupprimerDoublons, Trier.
// Comparisons are unsigned. Positions run from 1 to DonnerNombre().
//
// Invariants: 0 <= count <= capacity; capacity grows by the step (16 unless given; an array
// made by the serialisable-object factory has step 0 until it is read, and grows one slot at a
// time meanwhile); it shrinks by one step when removals leave a whole step unused, and to 0 in
// Vider. Unused slots hold 0.
//
// Positions out of range are not errors: DonnerIndice answers 0, SupprimerALaPosition does
// nothing, InsererALaPosition answers False for a position below 1.
//
// Stream form: the count (Integer) then each value (Cardinal); a count that runs past the bytes
// that remain is refused (EReadError) before anything is allocated, and the array is left empty.
// One thread at a time; the creator owns the array (Free) unless it was made temporary.
#include <cstdint>
#include <vector>

#include "foundation/objects/ObjetSerialisable.h"

namespace korvale {

class TTableauIndices : public TObjetSerialisable {
  KORVALE_CLASSE(TTableauIndices, TObjetSerialisable)

  // The serialisable-object factory: step 0 (Lire makes it 16).
  TTableauIndices(bool temporaire, IInterface* conteneur, bool detruireAZero)
      : TObjetSerialisable(temporaire, conteneur, detruireAZero) {}
  // Empty, capacity 0, not temporary.
  explicit TTableauIndices(int32_t pas = 16, bool temporaire = false)
      : TObjetSerialisable(temporaire, nullptr, false), pas_(pas) {}
  // Step 16, then a copy of `source` when one is given.
  static TTableauIndices* CreateCopie(const TTableauIndices* source);

  int32_t DonnerNombre() const noexcept { return nombre_; }
  int32_t DonnerCapacite() const noexcept { return static_cast<int32_t>(elements_.size()); }
  int32_t DonnerPas() const noexcept { return pas_; }
  // The value at position i (1..count), 0 outside.
  uint32_t DonnerIndice(int32_t i) const noexcept;
  // Releases the storage: capacity and count 0.
  void Vider();

  // ---- Insertion order ----
  bool Ajouter(uint32_t valeur);
  // Stores at position p, moving later elements up; past the count the gap is filled with 0.
  bool InsererALaPosition(uint32_t valeur, int32_t p);
  void SupprimerALaPosition(int32_t p);
  bool RechercherNonTrie(uint32_t valeur, int32_t& position) const;
  // Keeps the first occurrence of each value, in order.
  void SupprimerDoublons();
  void AjouterTableau(const TTableauIndices& source);
  // Capacity, count and values of the source (not its step).
  void Copier(const TTableauIndices& source);
  void Trier();

  // ---- Sorted ----
  // Found: its position. Not found: where it would be inserted (1..count + 1).
  bool Rechercher(uint32_t valeur, int32_t& position) const;
  bool Existe(uint32_t valeur) const;
  // False, changing nothing, when the value is present.
  bool AjouterTrie(uint32_t valeur);
  bool SupprimerValeur(uint32_t valeur);
  // Removes each value of `autre` (any order) from this sorted array.
  void Soustraire(const TTableauIndices& autre);
  bool EstInclusDans(const TTableauIndices& autre) const;
  bool AUnElementCommun(const TTableauIndices& autre) const;
  // A new array (step of `autre`, not temporary, owned by the caller) of the common values.
  TTableauIndices* Intersection(const TTableauIndices& autre) const;

  void Ecrire(IFormatter& formatter, TModeSerialisation mode) override;
  void Lire(IFormatter& formatter, TModeSerialisation mode) override;
  // One TInstanciateurTableauIndices, under IInstanciateur only.
  static void DeclarerInstanciateurs(TClasse classe, IMetaInfo* metaInfo);

 private:
  int32_t ChercherPosition(uint32_t valeur) const;
  // Grows the capacity by whole steps (at least one) until it holds `minimum` values.
  void Agrandir(int64_t minimum);
  int32_t Pas() const noexcept { return pas_ > 0 ? pas_ : 1; }

  std::vector<uint32_t> elements_;  // size = capacity
  int32_t nombre_ = 0;
  int32_t pas_ = 0;
};

class TInstanciateurTableauIndices : public TCustomInstanciateur {
  KORVALE_CLASSE(TInstanciateurTableauIndices, TCustomInstanciateur)
  explicit TInstanciateurTableauIndices(TClasse classe) : TCustomInstanciateur(classe) {}
  // An empty array of step 16.
  TObject* Instancier() override { return Creer<TTableauIndices>(16); }
};

// Makes the class known by name (start-up of the unit).
void InitialiserTableauIndices();

}  // namespace korvale
