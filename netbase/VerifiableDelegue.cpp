/*
 * Hands out the owner's verifiable list; Offrir rejects any other interface before calling Donner,
 * so a refused query does not create the list.
 */
#include "netbase/VerifiableDelegue.h"

namespace korvale {

TVerifiableDelegue::~TVerifiableDelegue() { korvale::Free(liste_); }

TCustomVerifiable& TVerifiableDelegue::Donner() {
  if (!liste_) liste_ = new TCustomVerifiable(false, proprietaire_);
  return *liste_;
}

bool TVerifiableDelegue::Offrir(const TGUID& iid, IInterface*& sortie) {
  if (!(iid == IVerifiable::IID)) return false;
  return OffrirInterface<IVerifiable>(&Donner(), iid, sortie);
}

}  // namespace korvale
