#pragma once
// Events and subscriptions: in-process publish and subscribe by event identifier.
//
// A publisher (TObjetAbonnant) keeps, for each subscriber object (by identity), the list of
// event identifiers it wants; PublierEvenement hands the event to every subscriber that asked
// for the identifier, or for all events (the list holding exactly -1), in ascending identity
// order, until one answers False. Recipients are collected before the first is called, so a
// subscriber may subscribe or unsubscribe (itself or others) while it handles an event.
//
// Rules: subscribers must unsubscribe before they are destroyed (the publisher keeps only
// their identity); identifiers come from DonnerNouvelEventId at start-up and mean nothing
// outside the process. One thread (the main thread).
#include <cstdint>
#include <vector>

#include "foundation/objects/ObjetSerialisable.h"

namespace korvale {

using TypeEventId = int32_t;
using TypeListeEventId = std::vector<TypeEventId>;
inline constexpr TypeEventId kTousLesEvenements = -1;

TypeListeEventId CreerListeEventId(TypeEventId id);
bool ContientEventId(const TypeListeEventId& liste, TypeEventId id);
// Same length and every element of a is in b.
bool ListesEventIdEgales(const TypeListeEventId& a, const TypeListeEventId& b);
// a, followed by the elements of b not in a, in b's order.
TypeListeEventId ReunirListesEventId(const TypeListeEventId& a, const TypeListeEventId& b);
// The all-events list: exactly one element, -1.
bool EstListeTousEvenements(const TypeListeEventId& liste);

class IObjetAbonnant : public virtual IInterface {
 public:
  static constexpr TGUID IID = GuidDe("{2976B4CE-F0DA-4151-81AC-A00A6696ECA1}");
  virtual void Abonner(TObject* abonne, const TypeListeEventId& ids) = 0;
  virtual void Desabonner(TObject* abonne) = 0;
  virtual void PublierEvenement(TypeEventId id, void* donnees) = 0;

 protected:
  ~IObjetAbonnant() = default;
};

class IObjetAbonne : public virtual IInterface {
 public:
  static constexpr TGUID IID = GuidDe("{08E95E7E-B296-47C2-8EA9-AFB8DAEB133F}");
  virtual void SAbonnerA(IObjetAbonnant* editeur, const TypeListeEventId& ids) = 0;
  virtual void SeDesabonnerDe(IObjetAbonnant* editeur) = 0;
  // True lets the event go on to the next subscriber.
  virtual bool TraiterEvenement(TObject* editeur, TypeEventId id, void* donnees) = 0;

 protected:
  ~IObjetAbonne() = default;
};

class TObjetAbonnant : public TObjetSerialisable, public virtual IObjetAbonnant {
  KORVALE_CLASSE(TObjetAbonnant, TObjetSerialisable)

  TObjetAbonnant(bool temporaire, IInterface* conteneur, bool detruireAZero);
  ~TObjetAbonnant() override;

  // 1, 2, 3 ... in the order of the calls (process-wide).
  static TypeEventId DonnerNouvelEventId();

  // Adds the identifiers to the subscriber's list; replaces the all-events list.
  void Abonner(TObject* abonne, const TypeListeEventId& ids) override;
  void Desabonner(TObject* abonne) override;
  // Exceptions of a subscriber leave after the clean-up; the later subscribers get nothing.
  void PublierEvenement(TypeEventId id, void* donnees) override;
  // The subscriber's list (empty when it has none).
  TypeListeEventId Abonnements(TObject* abonne) const;
  // Whether PublierEvenement(id) would reach anybody.
  bool AUnAbonnePour(TypeEventId id) const;

 protected:
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override;

 private:
  class TAbonnements;
  TAbonnements* abonnements_ = nullptr;  // created on the first Abonner
};

class TObjetAbonne : public TObjetInterfacable, public virtual IObjetAbonne {
  KORVALE_CLASSE(TObjetAbonne, TObjetInterfacable)
  using TObjetInterfacable::TObjetInterfacable;
  void SAbonnerA(IObjetAbonnant* editeur, const TypeListeEventId& ids) override;
  void SeDesabonnerDe(IObjetAbonnant* editeur) override;
  bool TraiterEvenement(TObject*, TypeEventId, void*) override { return true; }

 protected:
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override;
};

class TObjetEvent : public TObjetAbonnant, public virtual IObjetAbonne {
  KORVALE_CLASSE(TObjetEvent, TObjetAbonnant)
  using TObjetAbonnant::TObjetAbonnant;
  void SAbonnerA(IObjetAbonnant* editeur, const TypeListeEventId& ids) override;
  void SeDesabonnerDe(IObjetAbonnant* editeur) override;
  bool TraiterEvenement(TObject*, TypeEventId, void*) override { return true; }

 protected:
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override;
};

}  // namespace korvale
