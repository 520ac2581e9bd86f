/*
 * Implements counting, interface queries and self-destruction for interfaced objects. Without a
 * container an object uses its own count and DonnerInterface; once it has one, queries and
 * counting are forwarded there.
 */
#include "foundation/objects/ObjetInterfacable.h"

namespace korvale {

TClasse TObject::ClasseStatique() noexcept {
  static const TInfoClasse info{"TObject", nullptr, nullptr, nullptr};
  return &info;
}

bool HeriteDe(TClasse classe, TClasse ancetre) noexcept {
  for (; classe; classe = classe->parent)
    if (classe == ancetre) return true;
  return false;
}

bool Supports(IInterface* p, const TGUID& iid) {
  IInterface* sortie = nullptr;
  if (!p || p->QueryInterface(iid, &sortie) != S_OK || !sortie) return false;
  sortie->_Release();
  return true;
}

TObjetInterfacable::TObjetInterfacable(IInterface* conteneur, bool detruireAZero) noexcept
    : conteneur_(conteneur), detruireAZero_(detruireAZero) {}

TObjetInterfacable::~TObjetInterfacable() {
  conteneur_ = nullptr;  // forgotten, never released
  // Writes into a local variable of the _Release call still running on this object, which tells it
  // that the members are gone.
  if (detruitPendantRelease_) *detruitPendantRelease_ = true;
}

int32_t TObjetInterfacable::QueryInterface(const TGUID& iid, IInterface** objet) {
  if (conteneur_) return conteneur_->QueryInterface(iid, objet);
  IInterface* sortie = nullptr;
  if (DonnerInterface(iid, sortie)) {
    *objet = sortie;
    return S_OK;
  }
  *objet = nullptr;
  return E_NOINTERFACE;
}

int32_t TObjetInterfacable::_AddRef() {
  if (conteneur_) return conteneur_->_AddRef();
  return ++compte_;
}

int32_t TObjetInterfacable::_Release() {
  int32_t resultat;
  if (conteneur_) {
    bool detruit = false;
    // Forwarded releases can nest on one object, so the outer call's flag is saved and either
    // restored or set along with the inner one.
    bool* precedent = std::exchange(detruitPendantRelease_, &detruit);
    try {
      resultat = conteneur_->_Release();
    } catch (...) {
      resultat = -1;
    }
    if (detruit) {  // the container took this object with it
      if (precedent) *precedent = true;
      return resultat;
    }
    detruitPendantRelease_ = precedent;
    if (resultat == -1) return -1;
  } else {
    resultat = --compte_;
  }
  // During construction the count may go from 1 back to 0, so zero destroys the object only after
  // AfterConstruction.
  if (resultat == 0 && detruireAZero_ && construit_) {
    try {
      Detruire();
    } catch (...) {
    }
    return 0;
  }
  return resultat;
}

bool TObjetInterfacable::DefinirConteneur(IInterface* conteneur) {
  if (conteneur_ || !conteneur) return false;
  conteneur_ = conteneur;
  // Moves the existing references: with a count of 3, the container gains 3 and the own count
  // becomes 0, so later forwarded releases balance.
  for (int32_t i = 0; i < compte_; ++i) conteneur->_AddRef();
  compte_ = 0;
  return true;
}

void TObjetInterfacable::Liberer() {
  if (conteneur_ || compte_ != 0)
    detruireAZero_ = true;
  else
    Detruire();
}

bool TObjetInterfacable::DonnerInterface(const TGUID& iid, IInterface*& sortie) {
  return OffrirInterface<IInterface>(this, iid, sortie) ||
         OffrirInterface<IAvecConteneur>(this, iid, sortie);
}

// With destroy-at-zero cleared, a destructor may take and drop a reference (0, 1, 0) without
// starting a second destruction.
void TObjetInterfacable::BeforeDestruction() noexcept {
  enDestruction_ = true;
  detruireAZero_ = false;
}

}  // namespace korvale
