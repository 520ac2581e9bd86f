#pragma once
// IActivable: what a data item and a base file of a networked base answer to be activated and
// deactivated (the base does so for its tables in Activer / Desactiver and for its files around
// its activation operation).
//
// Contract: EstActif reads the active flag; DefinirActif(v) does nothing (none) when v equals
// the flag, otherwise sets the flag and calls Activer or Desactiver, answering their error.
// Activer / Desactiver do the activation work: nothing for a plain data item (a hook a
// subclass fills), every data item of the file for a file (which then counts as active or
// inactive as well).
//
// Errors are temporary TErreur objects (the caller frees or keeps them) or none.
// Main thread only.
#include "foundation/objects/ObjetInterfacable.h"

namespace korvale {

class TErreur;

class IActivable : public virtual IInterface {
 public:
  static constexpr TGUID IID = GuidDe("{6C1F4B27-8E3A-4D59-B0C2-97A5E31D4F86}");
  virtual TErreur* Activer() = 0;
  virtual TErreur* Desactiver() = 0;
  virtual bool EstActif() = 0;
  virtual TErreur* DefinirActif(bool actif) = 0;

 protected:
  ~IActivable() = default;
};

}  // namespace korvale
