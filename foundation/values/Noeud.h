#pragma once
// Tree nodes: the parent and children of an object (results and errors form trees), kept by a
// separate node object that the object creates on demand and answers INoeud through.
//
// Rules:
//  1. A node holds a counted reference to its parent and counted references to its children
//     (a TTableauNoeudsFils, in the order they were added). The two directions are kept
//     consistent: giving a node a parent adds it to the parent's children; removing a child
//     clears its parent. A child appears once in its parent's list.
//  2. A TDelegueNoeud is created by the object it serves, with that object as its container and
//     without destruction at zero, so every reference counted on the node counts on the object;
//     the object destroys it with itself (OffrirNoeud / LibererNoeud do both). Destroying it
//     detaches it from its parent and detaches all its children.
//  3. The children list is a temporary object: the collection that frees it detaches every
//     child still in it, and the node forgets it.
//  4. Arrays answered (ascendants, children, descendants, leaves) are new TArrayOfInterface
//     marked temporary, holding the nodes' INoeud references: free them or leave them to the
//     collection.
// Nothing fails: absent parents and lists count as empty. One thread at a time.
#include "foundation/values/Arrays.h"

namespace korvale {

class TDelegueNoeud;

class INoeud : public virtual IInterface {
 public:
  static constexpr TGUID IID = GuidDe("{F0DEFB87-F937-4052-84A6-FE52FAA1B301}");
  virtual IPtr<INoeud> DonnerPere() = 0;
  virtual void DefinirPere(INoeud* pere) = 0;
  virtual TArrayOfInterface* DonnerAscendants() = 0;
  virtual IPtr<INoeud> DonnerRacine() = 0;
  virtual TArrayOfInterface* DonnerListeFils() = 0;
  virtual TArrayOfInterface* DonnerDescendants() = 0;
  virtual TArrayOfInterface* DonnerFeuilles() = 0;
  virtual int32_t DonnerNombreFils() = 0;
  // Child i (0-based), none out of range.
  virtual IPtr<INoeud> DonnerFils(int32_t i) = 0;
  virtual void AjouterFils(INoeud* fils) = 0;
  virtual void RetirerFils(INoeud* fils) = 0;

 protected:
  ~INoeud() = default;
};

// A children list: insertion order, duplicates allowed by the array, temporary.
class TTableauNoeudsFils : public TArrayOfInterface {
  KORVALE_CLASSE(TTableauNoeudsFils, TArrayOfInterface)
  TTableauNoeudsFils(TDelegueNoeud* proprietaire) : TArrayOfInterface(0, 100), proprietaire_(proprietaire) {}
  // Detaches every child that still has a parent, then tells its node it is gone.
  ~TTableauNoeudsFils() override;
  bool EnDestructionListe() const noexcept { return enDestruction_; }

 private:
  TDelegueNoeud* proprietaire_;
  bool enDestruction_ = false;
};

class TDelegueNoeud : public TObjetInterfacable, public virtual INoeud {
  KORVALE_CLASSE(TDelegueNoeud, TObjetInterfacable)
  // Counts on `conteneur` (the object it serves); no destruction at zero.
  explicit TDelegueNoeud(IInterface* conteneur) : TObjetInterfacable(conteneur, false) {}
  ~TDelegueNoeud() override;

  IPtr<INoeud> DonnerPere() override { return pere_; }
  void DefinirPere(INoeud* pere) override;
  TArrayOfInterface* DonnerAscendants() override;
  IPtr<INoeud> DonnerRacine() override;
  TArrayOfInterface* DonnerListeFils() override;
  TArrayOfInterface* DonnerDescendants() override;
  TArrayOfInterface* DonnerFeuilles() override;
  int32_t DonnerNombreFils() override { return fils_ ? fils_->DonnerNombreElements() : 0; }
  IPtr<INoeud> DonnerFils(int32_t i) override;
  void AjouterFils(INoeud* fils) override;
  void RetirerFils(INoeud* fils) override;

  // Called by a children list being destroyed.
  void OublierListe(TTableauNoeudsFils* liste) noexcept {
    if (fils_ == liste) fils_ = nullptr;
  }

 protected:
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override;

 private:
  IPtr<INoeud> pere_;
  TTableauNoeudsFils* fils_ = nullptr;
};

// For an object that serves INoeud: answers it (creating the node, with `proprietaire` as its
// container, on the first request) when iid is INoeud's.
bool OffrirNoeud(IInterface* proprietaire, TDelegueNoeud*& noeud, const TGUID& iid, IInterface*& sortie);
// Destroys the node of an object being destroyed (detaching parent and children).
void LibererNoeud(TDelegueNoeud*& noeud) noexcept;

}  // namespace korvale
