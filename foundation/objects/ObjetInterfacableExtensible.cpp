/*
 * Lets an object answer additional interfaces through extension objects stored by GUID, and
 * provides a list of objects that may own its items. An added extension receives this object as
 * its container, so references on either are counted here; the stored reference is compensated on
 * adding and given back on destruction. Queries try the object's own interfaces before the
 * extensions.
 */
#include "foundation/objects/ObjetInterfacableExtensible.h"

#include <algorithm>

#include "foundation/text/Association.h"

namespace korvale {

TObjetInterfacableExtensible::~TObjetInterfacableExtensible() {
  if (!extensions_) return;
  // Last key to first: give back the compensated reference, then drop the stored one.
  while (extensions_->Nombre() > 0) {
    const TGUID cle = extensions_->CleA(extensions_->Nombre() - 1);
    // The stored reference was already subtracted from the count when added. Taking it again first
    // lets the release caused by clearing the entry leave the count unchanged.
    _AddRef();
    extensions_->Affecter(cle, nullptr);
  }
  delete extensions_;
  extensions_ = nullptr;
}

bool TObjetInterfacableExtensible::AjouterExtension(const TGUID& iid, IInterface* extension) {
  IInterface* reponse = nullptr;
  // Must come before DefinirConteneur: afterwards a TObjetInterfacable extension forwards its
  // queries to this object instead of answering for itself.
  if (!extension || extension->QueryInterface(iid, &reponse) != S_OK || !reponse) return false;
  IPtr<IInterface> stockee = IPtr<IInterface>::Adopter(reponse);
  if (extensions_ && extensions_->Contient(iid)) return false;
  {
    // The block drops this temporary reference before the compensation below. If it and the stored
    // one are the extension's only references, the owner gains 2, loses 1 here and 1 at the final
    // release.
    IPtr<IAvecConteneur> avecConteneur = Supports<IAvecConteneur>(extension);
    if (!avecConteneur || !avecConteneur->DefinirConteneur(static_cast<IInterfaceExtensible*>(this))) return false;
  }
  // From here the extension's references (the stored one included) count on this object.
  if (!extensions_) extensions_ = new TAssociationGuidInterface;
  extensions_->Affecter(iid, std::move(stockee));
  _Release();  // compensates the stored reference: extensions never keep their owner alive
  return true;
}

bool TObjetInterfacableExtensible::DonnerInterface(const TGUID& iid, IInterface*& sortie) {
  if (OffrirInterface<IInterfaceExtensible>(this, iid, sortie) || TObjetInterfacable::DonnerInterface(iid, sortie))
    return true;
  if (!extensions_) return false;
  IInterface* extension = extensions_->Donner(iid).get();
  if (!extension) return false;
  extension->_AddRef();
  sortie = extension;
  return true;
}

TListeObjetsInterfacable::TListeObjetsInterfacable(bool possedeObjets, IInterface* conteneur)
    : possede_(possedeObjets), conteneur_(conteneur) {}

TListeObjetsInterfacable::~TListeObjetsInterfacable() { Clear(); }

int32_t TListeObjetsInterfacable::QueryInterface(const TGUID& iid, IInterface** objet) {
  if (conteneur_) return conteneur_->QueryInterface(iid, objet);
  IInterface* sortie = nullptr;
  if (DonnerInterface(iid, sortie)) {
    *objet = sortie;
    return S_OK;
  }
  *objet = nullptr;
  return E_NOINTERFACE;
}

bool TListeObjetsInterfacable::DonnerInterface(const TGUID& iid, IInterface*& sortie) {
  return OffrirInterface<IInterface>(this, iid, sortie);
}

int32_t TListeObjetsInterfacable::Add(TObject* objet) {
  objets_.push_back(objet);
  return Count() - 1;
}
void TListeObjetsInterfacable::Insert(int32_t i, TObject* objet) {
  // Out-of-range positions are brought to the nearest end: with 3 items, -1 inserts at 0 and 10
  // appends.
  objets_.insert(objets_.begin() + std::clamp<int32_t>(i, 0, Count()), objet);
}
int32_t TListeObjetsInterfacable::IndexOf(const TObject* objet) const noexcept {
  auto it = std::find(objets_.begin(), objets_.end(), objet);
  return it == objets_.end() ? -1 : static_cast<int32_t>(it - objets_.begin());
}
void TListeObjetsInterfacable::Delete(int32_t i) {
  // A bad index, negative included, throws here before the list changes. The item leaves the list
  // before it is freed, so its destructor no longer finds itself there.
  TObject* objet = objets_.at(static_cast<size_t>(i));
  objets_.erase(objets_.begin() + i);
  if (possede_) korvale::Free(objet);
}
int32_t TListeObjetsInterfacable::Remove(TObject* objet) {
  const int32_t i = IndexOf(objet);
  if (i >= 0) Delete(i);
  return i;
}
// Hands the object back without freeing it, even when the list owns its items.
TObject* TListeObjetsInterfacable::Extract(TObject* objet) {
  // From the end: the objects taken out are most often the latest added.
  auto it = std::find(objets_.rbegin(), objets_.rend(), objet);
  if (it == objets_.rend()) return nullptr;
  // The base of a reverse iterator points one element further on, so it is advanced once to erase
  // the one found.
  objets_.erase(std::next(it).base());
  return objet;
}
// Deleting from the end shifts no remaining items, and owned ones are freed last to first.
void TListeObjetsInterfacable::Clear() {
  while (!objets_.empty()) Delete(Count() - 1);
}

}  // namespace korvale
