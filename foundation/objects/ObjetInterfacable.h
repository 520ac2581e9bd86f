#pragma once
// Interfaced objects: intrusive reference counting, interface queries by GUID, containers.
//
// Interfaces are abstract classes deriving *virtually* from IInterface, each with its GUID in a
// `static constexpr TGUID IID`. Every interface of the system must derive virtually from
// IInterface (directly or through its parent interface), so that an object has one IInterface
// whose counting and query are TObjetInterfacable's.
//
// IPtr<I> holds a counted interface reference (Delphi's interface variable). Supports<J>(p)
// queries p for J and answers a counted IPtr<J>, empty when p does not answer J.
//
// TObjetInterfacable - rules a caller must know:
//  1. Counting is plain, not atomic: an object is used by one thread at a time.
//  2. destroy-at-zero is chosen at construction. It is honoured only once construction has
//     finished: create such objects with Creer<T>(...), which marks the end of construction.
//     A constructor may take and drop references on the object under construction.
//  3. Without destroy-at-zero the creator owns the object and frees it with Detruire();
//     interface references taken on it are borrowed and must not outlive it.
//  4. An object given a container (DefinirConteneur, or at construction) forwards every add-
//     reference, release and query to it: the pair lives and dies as one. The container is
//     not counted by the object (weak) and must outlive it.
//  5. Free an interfaced object with Detruire() (or Liberer()), never with `delete`: Detruire
//     first marks it as being destroyed so that references released by its destructor never
//     destroy it a second time. Destructors must not throw.
#include <cstdint>
#include <type_traits>
#include <utility>

#include "foundation/objects/Guid.h"
#include "foundation/objects/Objet.h"

namespace korvale {

inline constexpr int32_t S_OK = 0;
inline constexpr int32_t E_NOINTERFACE = static_cast<int32_t>(0x80004002u);

class IInterface {
 public:
  static constexpr TGUID IID = GuidDe("{00000000-0000-0000-C000-000000000046}");
  // Success (S_OK) puts in *objet a counted reference on the IInterface of the object that
  // answers the GUID (the object itself, its container, or an extension or delegate); that
  // object implements the interface, reached with dynamic_cast (Supports<J> does it).
  // Otherwise E_NOINTERFACE and *objet is cleared.
  virtual int32_t QueryInterface(const TGUID& iid, IInterface** objet) = 0;
  virtual int32_t _AddRef() = 0;
  virtual int32_t _Release() = 0;

 protected:
  ~IInterface() = default;
};

// Counted interface reference. Copying adds a reference, destruction releases it.
template <class I>
class IPtr {
 public:
  IPtr() noexcept = default;
  IPtr(std::nullptr_t) noexcept {}
  IPtr(I* p) noexcept : p_(p) {  // takes a new reference on p
    if (p_) p_->_AddRef();
  }
  IPtr(const IPtr& autre) noexcept : IPtr(autre.p_) {}
  IPtr(IPtr&& autre) noexcept : p_(std::exchange(autre.p_, nullptr)) {}
  template <class J>
    requires std::is_convertible_v<J*, I*>
  IPtr(const IPtr<J>& autre) noexcept : IPtr(static_cast<I*>(autre.get())) {}
  template <class J>
    requires std::is_convertible_v<J*, I*>
  IPtr(IPtr<J>&& autre) noexcept : p_(autre.Detacher()) {}
  ~IPtr() {
    if (p_) p_->_Release();
  }

  IPtr& operator=(const IPtr& autre) noexcept {
    Affecter(autre.p_);
    return *this;
  }
  IPtr& operator=(IPtr&& autre) noexcept {
    if (this != &autre) {
      I* ancien = std::exchange(p_, std::exchange(autre.p_, nullptr));
      if (ancien) ancien->_Release();
    }
    return *this;
  }
  IPtr& operator=(std::nullptr_t) noexcept {
    Affecter(nullptr);
    return *this;
  }
  // The new reference is taken before the old one is released.
  void Affecter(I* p) noexcept {
    if (p) p->_AddRef();
    I* ancien = std::exchange(p_, p);
    if (ancien) ancien->_Release();
  }

  // Takes over a reference already counted for the caller (no add-reference).
  static IPtr Adopter(I* p) noexcept {
    IPtr r;
    r.p_ = p;
    return r;
  }
  // Gives up the reference without releasing it.
  I* Detacher() noexcept { return std::exchange(p_, nullptr); }

  I* get() const noexcept { return p_; }
  I* operator->() const noexcept { return p_; }
  I& operator*() const noexcept { return *p_; }
  explicit operator bool() const noexcept { return p_ != nullptr; }

  template <class J>
  friend bool operator==(const IPtr& a, const IPtr<J>& b) noexcept {
    return a.get() == b.get();
  }
  friend bool operator==(const IPtr& a, std::nullptr_t) noexcept { return a.p_ == nullptr; }

 private:
  I* p_ = nullptr;
};

// Queries p for J: a counted reference, or empty.
template <class J>
IPtr<J> Supports(IInterface* p) {
  IInterface* sortie = nullptr;
  if (!p || p->QueryInterface(J::IID, &sortie) != S_OK || !sortie) return {};
  if (J* j = dynamic_cast<J*>(sortie)) return IPtr<J>::Adopter(j);
  sortie->_Release();  // answered by an object that does not implement J: not an answer
  return {};
}
template <class J, class I>
IPtr<J> Supports(const IPtr<I>& p) {
  return Supports<J>(static_cast<IInterface*>(p.get()));
}
// True when p answers the GUID (the reference taken by the query is released at once).
bool Supports(IInterface* p, const TGUID& iid);

class IAvecConteneur : public virtual IInterface {
 public:
  static constexpr TGUID IID = GuidDe("{9F05F894-1D75-4419-9290-49726A62FAA8}");
  virtual bool DefinirConteneur(IInterface* conteneur) = 0;

 protected:
  ~IAvecConteneur() = default;
};

// Answers, in DonnerInterface, interface J of `objet` when iid is J's GUID: the reference is
// counted. Typical override:
//   bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override {
//     return OffrirInterface<ISerialisable>(this, iid, sortie) || Parent::DonnerInterface(iid, sortie);
//   }
template <class J, class T>
bool OffrirInterface(T* objet, const TGUID& iid, IInterface*& sortie) {
  static_assert(std::is_base_of_v<J, T>, "the object must implement the interface it offers");
  if (!(iid == J::IID)) return false;
  // Through a reference: `objet` is never null here, and a pointer cast would add a null test.
  IInterface& r = static_cast<J&>(*objet);
  IInterface* i = &r;
  i->_AddRef();
  sortie = i;
  return true;
}

class TObjetInterfacable : public TObject, public virtual IAvecConteneur {
  KORVALE_CLASSE(TObjetInterfacable, TObject)

  // Count 0; the container (may be none) is stored without being counted.
  explicit TObjetInterfacable(IInterface* conteneur = nullptr, bool detruireAZero = false) noexcept;
  ~TObjetInterfacable() override;

  int32_t QueryInterface(const TGUID& iid, IInterface** objet) override;
  int32_t _AddRef() override;
  // Answers the new count (0 after self-destruction), or -1 when the container's release raised.
  int32_t _Release() override;

  // Hands counting to `conteneur`: its add-reference is called once per reference this object
  // counts, then the own count becomes 0. False, changing nothing, when a container is already
  // set (or none is given).
  bool DefinirConteneur(IInterface* conteneur) override;

  // Frees at once when nobody counts a reference; otherwise the last release will.
  void Liberer();
  // Frees now: the same as Free().
  void Detruire() noexcept { Free(); }

  // End of construction: from now on destroy-at-zero is honoured (called by Creer<>).
  void AfterConstruction() noexcept { construit_ = true; }

  bool EstConstruit() const noexcept { return construit_; }
  bool EnDestruction() const noexcept { return enDestruction_; }
  bool DetruitAZero() const noexcept { return detruireAZero_; }
  int32_t CompteReferences() const noexcept { return compte_; }
  IInterface* Conteneur() const noexcept { return conteneur_; }

 protected:
  // The class's own interfaces: answers IInterface and IAvecConteneur. See OffrirInterface.
  virtual bool DonnerInterface(const TGUID& iid, IInterface*& sortie);
  // Runs before the destructors: sets destroying, clears destroy-at-zero.
  void BeforeDestruction() noexcept override;

 private:
  int32_t compte_ = 0;
  IInterface* conteneur_ = nullptr;
  bool detruireAZero_ = false;
  bool construit_ = false;
  bool enDestruction_ = false;
  // Set by the destructor when a release forwarded to the container destroyed this object
  // (the container destroying its extensions), so that the release no longer touches it.
  bool* detruitPendantRelease_ = nullptr;
};

}  // namespace korvale
