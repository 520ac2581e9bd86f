#pragma once
// Extensible interfaced objects and interfaced object lists.
//
// TObjetInterfacableExtensible: objects attached at run time as extensions, each answering for
// one GUID. An extension accepted by AjouterExtension takes this object as its container, so
// its references count on this object; the reference the object keeps on it is compensated,
// so extensions never keep their owner alive, and they go with it.
//
// TListeObjetsInterfacable: a list of objects (owning them when asked) that answers interface
// queries without counting references: add-reference and release answer 1 and never free it;
// only its owner does (Free). Its container, when given, is counted and answers its queries.
#include <vector>

#include "foundation/objects/ObjetInterfacable.h"

namespace korvale {

class TAssociationGuidInterface;

class IInterfaceExtensible : public virtual IInterface {
 public:
  static constexpr TGUID IID = GuidDe("{E9500582-8844-43F5-AF12-3923B0E5892D}");
  virtual bool AjouterExtension(const TGUID& iid, IInterface* extension) = 0;

 protected:
  ~IInterfaceExtensible() = default;
};

class TObjetInterfacableExtensible : public TObjetInterfacable, public virtual IInterfaceExtensible {
  KORVALE_CLASSE(TObjetInterfacableExtensible, TObjetInterfacable)

  explicit TObjetInterfacableExtensible(IInterface* conteneur = nullptr, bool detruireAZero = false) noexcept
      : TObjetInterfacable(conteneur, detruireAZero) {}
  ~TObjetInterfacableExtensible() override;

  // True only when the extension answers the GUID, no extension is stored for it yet, and the
  // extension accepts this object as its container. False stores nothing.
  bool AjouterExtension(const TGUID& iid, IInterface* extension) override;

 protected:
  // The class's own interfaces first, then the extension stored for the GUID.
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override;

 private:
  TAssociationGuidInterface* extensions_ = nullptr;  // created on the first extension
};

class TListeObjetsInterfacable : public TObject, public virtual IInterface {
  KORVALE_CLASSE(TListeObjetsInterfacable, TObject)

  explicit TListeObjetsInterfacable(bool possedeObjets = false, IInterface* conteneur = nullptr);
  ~TListeObjetsInterfacable() override;

  int32_t QueryInterface(const TGUID& iid, IInterface** objet) override;
  int32_t _AddRef() override { return 1; }
  int32_t _Release() override { return 1; }

  // The list of objects (Delphi's TObjectList). Owned objects are freed when they leave it.
  int32_t Count() const noexcept { return static_cast<int32_t>(objets_.size()); }
  TObject* Items(int32_t i) const { return objets_.at(static_cast<size_t>(i)); }
  int32_t Add(TObject* objet);
  void Insert(int32_t i, TObject* objet);
  int32_t IndexOf(const TObject* objet) const noexcept;
  void Delete(int32_t i);                 // frees the object when owned
  int32_t Remove(TObject* objet);         // frees when owned; answers its former index or -1
  TObject* Extract(TObject* objet);       // takes it out without freeing it
  void Clear();
  bool PossedeObjets() const noexcept { return possede_; }
  void DefinirPossedeObjets(bool b) noexcept { possede_ = b; }
  IInterface* Conteneur() const noexcept { return conteneur_.get(); }

 protected:
  virtual bool DonnerInterface(const TGUID& iid, IInterface*& sortie);

 private:
  std::vector<TObject*> objets_;
  bool possede_;
  IPtr<IInterface> conteneur_;
};

}  // namespace korvale
