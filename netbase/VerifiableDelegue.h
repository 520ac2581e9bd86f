#pragma once
// TVerifiableDelegue: the verifiable list through which a data item, a base file or a base
// answers IVerifiable. The list (a TCustomVerifiable: enabled, all four option bits for both
// genres) is made on first use with its owner as container, so every counted reference taken
// on it counts on the owner and a query on it is the owner's. Until it exists the owner counts
// as enabled and accepting every bit.
// Main thread only. Ownership: the delegate owns the list and frees it with itself; the owner
// must outlive every IVerifiable reference handed out.
#include "foundation/objects/Verifiable.h"

namespace korvale {

class TVerifiableDelegue {
 public:
  explicit TVerifiableDelegue(IInterface* proprietaire) noexcept : proprietaire_(proprietaire) {}
  ~TVerifiableDelegue();
  TVerifiableDelegue(const TVerifiableDelegue&) = delete;
  TVerifiableDelegue& operator=(const TVerifiableDelegue&) = delete;

  // The list, made on first use.
  TCustomVerifiable& Donner();
  // For the owner's DonnerInterface: offers the list's IVerifiable (counted on the owner).
  bool Offrir(const TGUID& iid, IInterface*& sortie);
  bool EstActive() const noexcept { return !liste_ || liste_->EstVerificationActive(); }
  // The option bits accepted for a genre (15 until the list exists).
  TOptionsVerificationEnsemble DonnerOptions(uint8_t genre) const { return liste_ ? liste_->DonnerOptions(genre) : 0x0F; }
  // Disables the list (the IVerifiable operation with argument 0).
  void Annuler() { Donner().DefinirVerificationActive(false); }

 private:
  IInterface* proprietaire_;
  TCustomVerifiable* liste_ = nullptr;
};

}  // namespace korvale
