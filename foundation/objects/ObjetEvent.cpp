/*
 * Keeps, for each publisher, a map from subscriber identity to event identifiers, and delivers a
 * published event by walking that map. Abonner creates the map when first called and merges new
 * identifiers into the subscriber's list, while Desabonner stores an empty list, which removes the
 * entry. PublierEvenement first collects the matching subscribers, then calls them one by one
 * through IObjetAbonne. The subscriber classes pass their own TObject address as the key, so
 * subscribing and unsubscribing must go through the same object.
 */
#include "foundation/objects/ObjetEvent.h"

#include <algorithm>
#include <atomic>

#include "foundation/text/Association.h"

namespace korvale {

namespace {
struct PListeEventId {
  static int Comparer(const TypeListeEventId& a, const TypeListeEventId& b) noexcept {
    return a == b ? 0 : (a < b ? -1 : 1);
  }
  static void Liberer(TypeListeEventId&) noexcept {}
};
// Shared by every publisher in the process and incremented before use, so the first identifier
// given out is 1.
std::atomic<TypeEventId> dernierEventId{0};
}  // namespace

// Subscriber identity -> identifiers; unique keys, no value order, the empty list removes.
class TObjetAbonnant::TAbonnements
    : public TAssociation<TObject*, TypeListeEventId, PIdentite<TObject*>, PListeEventId> {
 public:
  TAbonnements() : TAssociation(true, false, false, {}) {}
};

TypeListeEventId CreerListeEventId(TypeEventId id) { return {id}; }

bool ContientEventId(const TypeListeEventId& liste, TypeEventId id) {
  return std::find(liste.begin(), liste.end(), id) != liste.end();
}

bool ListesEventIdEgales(const TypeListeEventId& a, const TypeListeEventId& b) {
  if (a.size() != b.size()) return false;
  // Order does not matter: {1, 2} and {2, 1} are equal.
  return std::all_of(a.begin(), a.end(), [&](TypeEventId id) { return ContientEventId(b, id); });
}

TypeListeEventId ReunirListesEventId(const TypeListeEventId& a, const TypeListeEventId& b) {
  TypeListeEventId r = a;
  // The test is against the growing result, so an identifier repeated in b is added once: {1} with
  // {2, 2} gives {1, 2}.
  for (TypeEventId id : b)
    if (!ContientEventId(r, id)) r.push_back(id);
  return r;
}

// Asked of every subscriber at each event published (each record a table reads, among others):
// compared in place, without building the one-element list.
bool EstListeTousEvenements(const TypeListeEventId& liste) {
  return liste.size() == 1 && liste.front() == kTousLesEvenements;
}

TObjetAbonnant::TObjetAbonnant(bool temporaire, IInterface* conteneur, bool detruireAZero)
    : TObjetSerialisable(temporaire, conteneur, detruireAZero) {}

TObjetAbonnant::~TObjetAbonnant() { delete abonnements_; }

TypeEventId TObjetAbonnant::DonnerNouvelEventId() { return ++dernierEventId; }

void TObjetAbonnant::Abonner(TObject* abonne, const TypeListeEventId& ids) {
  if (!abonnements_) abonnements_ = new TAbonnements;
  const TypeListeEventId& actuelle = abonnements_->Donner(abonne);
  // A subscriber that took everything narrows its choice here: {-1} followed by Abonner with {5}
  // leaves {5}, whereas {3} followed by {5} gives {3, 5}.
  if (EstListeTousEvenements(actuelle))
    abonnements_->Affecter(abonne, ids);
  else
    abonnements_->Affecter(abonne, ReunirListesEventId(actuelle, ids));
}

void TObjetAbonnant::Desabonner(TObject* abonne) {
  // Does not create the map: with no subscription yet there is nothing to remove.
  if (abonnements_) abonnements_->Affecter(abonne, {});
}

TypeListeEventId TObjetAbonnant::Abonnements(TObject* abonne) const {
  return abonnements_ ? abonnements_->Donner(abonne) : TypeListeEventId{};
}

namespace {
// Whether a subscriber's list takes the event.
bool Recoit(const TypeListeEventId& liste, TypeEventId id) { return ContientEventId(liste, id) || EstListeTousEvenements(liste); }
}  // namespace

bool TObjetAbonnant::AUnAbonnePour(TypeEventId id) const {
  if (!abonnements_) return false;
  for (int32_t i = 0; i < abonnements_->Nombre(); ++i) {
    const TypeListeEventId& liste = abonnements_->ValeurA(i);
    if (Recoit(liste, id)) return true;
  }
  return false;
}

void TObjetAbonnant::PublierEvenement(TypeEventId id, void* donnees) {
  if (!abonnements_) return;
  // Handlers may change the map, so the loop that calls them works on this copy. A subscriber
  // removed by an earlier handler therefore still receives the current event.
  std::vector<TObject*> destinataires;
  for (int32_t i = 0; i < abonnements_->Nombre(); ++i) {
    const TypeListeEventId& liste = abonnements_->ValeurA(i);
    if (Recoit(liste, id)) destinataires.push_back(abonnements_->CleA(i));
  }
  abonnements_->ReinitialiserParcours();
  for (TObject* abonne : destinataires) {
    // The key is a plain TObject, so its interface is found at run time. An object that does not
    // answer IObjetAbonne is skipped without ending the delivery, and the counted reference is
    // held while the handler runs.
    IPtr<IObjetAbonne> a = Supports<IObjetAbonne>(dynamic_cast<IInterface*>(abonne));
    if (a && !a->TraiterEvenement(this, id, donnees)) break;
  }
}

bool TObjetAbonnant::DonnerInterface(const TGUID& iid, IInterface*& sortie) {
  return OffrirInterface<IObjetAbonnant>(this, iid, sortie) || TObjetSerialisable::DonnerInterface(iid, sortie);
}

void TObjetAbonne::SAbonnerA(IObjetAbonnant* editeur, const TypeListeEventId& ids) {
  if (editeur) editeur->Abonner(this, ids);
}
void TObjetAbonne::SeDesabonnerDe(IObjetAbonnant* editeur) {
  if (editeur) editeur->Desabonner(this);
}
bool TObjetAbonne::DonnerInterface(const TGUID& iid, IInterface*& sortie) {
  return OffrirInterface<IObjetAbonne>(this, iid, sortie) || TObjetInterfacable::DonnerInterface(iid, sortie);
}

void TObjetEvent::SAbonnerA(IObjetAbonnant* editeur, const TypeListeEventId& ids) {
  if (editeur) editeur->Abonner(this, ids);
}
void TObjetEvent::SeDesabonnerDe(IObjetAbonnant* editeur) {
  if (editeur) editeur->Desabonner(this);
}
// Adds the subscriber interface to the publisher interfaces answered by the parent, so one object
// can both publish and listen.
bool TObjetEvent::DonnerInterface(const TGUID& iid, IInterface*& sortie) {
  return OffrirInterface<IObjetAbonne>(this, iid, sortie) || TObjetAbonnant::DonnerInterface(iid, sortie);
}

}  // namespace korvale
