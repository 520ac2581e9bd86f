#pragma once
// Per-thread stores and application services: the work the main loop runs when it is idle.
//
// Stores keep a service's data: one interface list for the process (TStockageInterfaces), or one
// data object per thread (TStockageParThread), created when a thread first asks and, once that
// thread has ended, taken over by the thread that next cleans the store (Nettoyer) so that
// nothing is lost. Only the stores are thread-aware: their entry lists are locked; each thread
// works on its own data object. Stores are freed with Free().
//
// Services (TServiceBelcroft) are named, switched on and off, and run by TServicesApplication in
// two kinds (0: when the event queue is empty; 1: from the application's idle event) and three
// priorities (0, 1, 2, run in that order). A run (Executer) cleans the store, calls Traiter,
// publishes EventServiceExecute with a non-empty result; a service never re-enters itself, and
// an exception from Traiter leaves it not running. Services, the registry and the publication
// run on the main thread.
//
// The platform's event loop calls TServicesApplication::ExecuterServices(0) on each idle turn,
// ExecuterServices(1) from the application's idle event, and, when it ends, ExecuterServices(0)
// once more then ArreterServices().
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "foundation/objects/ObjetEvent.h"
#include "foundation/objects/ObjetInterfacableExtensible.h"

namespace korvale {

// Published by every service: switched on or off (no data); a run returned something (data).
// Allocated at start-up (InitialiserServicesApplication), in this order.
extern TypeEventId EventServiceActiviteChangee;
extern TypeEventId EventServiceExecute;
void InitialiserServicesApplication();

// A list of counted interface references (Delphi's interface list). Not locked.
class TListeInterfaces : public TObject {
  KORVALE_CLASSE(TListeInterfaces, TObject)
  int32_t Count() const noexcept { return static_cast<int32_t>(elements_.size()); }
  IInterface* Items(int32_t i) const { return elements_.at(static_cast<size_t>(i)).get(); }
  int32_t IndexOf(IInterface* i) const noexcept;
  int32_t Add(IInterface* i);
  int32_t Remove(IInterface* i);  // answers the former index or -1
  void Delete(int32_t i);
  void Clear() { elements_.clear(); }

 private:
  std::vector<IPtr<IInterface>> elements_;
};

class TStockageDonnees : public TObject {
  KORVALE_CLASSE(TStockageDonnees, TObject)
  explicit TStockageDonnees(TObject* proprietaire = nullptr) : proprietaire_(proprietaire) {}
  virtual TObject* DonnerDonnees() = 0;
  virtual void Nettoyer() {}
  TObject* Proprietaire() const noexcept { return proprietaire_; }
  void DefinirProprietaire(TObject* p) noexcept { proprietaire_ = p; }

 private:
  TObject* proprietaire_;
};

class TStockageInterfaces : public TStockageDonnees {
  KORVALE_CLASSE(TStockageInterfaces, TStockageDonnees)
  using TStockageDonnees::TStockageDonnees;
  ~TStockageInterfaces() override { delete liste_; }
  TObject* DonnerDonnees() override { return liste_; }

 private:
  TListeInterfaces* liste_ = new TListeInterfaces;
};

class TStockageParThread : public TStockageDonnees {
  KORVALE_CLASSE(TStockageParThread, TStockageDonnees)

  // The calling thread's data, created on its first request.
  TObject* DonnerDonnees() override;
  // Takes the data of the threads that have ended out of the store, then RecupererDonnees.
  void Nettoyer() override;
  int32_t NombreThreads();

 protected:
  virtual TObject* CreerDonnees() = 0;
  virtual void LibererDonnees(TObject* donnees, bool duThreadCourant, bool threadTermine);
  virtual void RecupererDonnees(const std::vector<TObject*>& donneesTerminees);
  // Frees every entry's data (run by Free, before the destructors).
  void BeforeDestruction() noexcept override;

 private:
  struct TObjetDeThread {
    std::thread::id thread;
    std::shared_ptr<const std::atomic<bool>> vivant;
    TObject* donnees;
  };
  std::mutex verrou_;
  std::vector<TObjetDeThread> entrees_;
  // Never reused: identifies the store in each thread's small cache of the data it was given.
  const uint64_t identifiant_;

 public:
  TStockageParThread(TObject* proprietaire = nullptr);
};

// Per thread: an object list (TListeObjetsInterfacable) owning its objects when the store does.
class TStockageObjetsParThread : public TStockageParThread {
  KORVALE_CLASSE(TStockageObjetsParThread, TStockageParThread)
  TStockageObjetsParThread(TObject* proprietaire, bool possedeObjets)
      : TStockageParThread(proprietaire), possede_(possedeObjets) {}
  bool PossedeObjets() const noexcept { return possede_; }

 protected:
  TObject* CreerDonnees() override;
  // The list of another thread still running first stops owning: its objects are not freed.
  void LibererDonnees(TObject* donnees, bool duThreadCourant, bool threadTermine) override;
  // Objects of ended threads move, without duplicates, into the calling thread's list.
  void RecupererDonnees(const std::vector<TObject*>& donneesTerminees) override;

 private:
  bool possede_;
};

// Per thread: an interface list.
class TStockageInterfacesParThread : public TStockageParThread {
  KORVALE_CLASSE(TStockageInterfacesParThread, TStockageParThread)
  using TStockageParThread::TStockageParThread;

 protected:
  TObject* CreerDonnees() override { return new TListeInterfaces; }
};

class TStockageObjetsADetruireParThread : public TStockageObjetsParThread {
  KORVALE_CLASSE(TStockageObjetsADetruireParThread, TStockageObjetsParThread)
  using TStockageObjetsParThread::TStockageObjetsParThread;
};
class TStockageVerifiablesParThread : public TStockageInterfacesParThread {
  KORVALE_CLASSE(TStockageVerifiablesParThread, TStockageInterfacesParThread)
  using TStockageInterfacesParThread::TStockageInterfacesParThread;
};
class TStockageCollectablesParThread : public TStockageInterfacesParThread {
  KORVALE_CLASSE(TStockageCollectablesParThread, TStockageInterfacesParThread)
  using TStockageInterfacesParThread::TStockageInterfacesParThread;
};

class IServiceBelcroft : public virtual IInterface {
 public:
  static constexpr TGUID IID = GuidDe("{1C4FC6CA-13B2-43DA-896D-A8534D13CB79}");
  virtual std::string DonnerNom() = 0;
  virtual bool EstActif() = 0;
  virtual void DefinirActif(bool actif) = 0;
  virtual bool DonnerDesactivationAutomatique() = 0;
  virtual void DefinirDesactivationAutomatique(bool b) = 0;
  virtual TObject* Executer() = 0;

 protected:
  ~IServiceBelcroft() = default;
};

class TServiceBelcroft : public TObjetAbonnant, public virtual IServiceBelcroft {
  KORVALE_CLASSE(TServiceBelcroft, TObjetAbonnant)

  // Not temporary, no container, not destroy-at-zero; inactive. The store is freed with the
  // service when its owner is the service.
  TServiceBelcroft(std::string nom, TStockageDonnees* stockage);
  ~TServiceBelcroft() override;

  std::string DonnerNom() override { return nom_; }
  bool EstActif() override { return actif_; }
  // Publishes EventServiceActiviteChangee when the state changes.
  void DefinirActif(bool actif) override;
  bool DonnerDesactivationAutomatique() override { return desactivationAuto_; }
  void DefinirDesactivationAutomatique(bool b) override { desactivationAuto_ = b; }
  TObject* Executer() override;

  TObject* DonnerDonnees() { return stockage_ ? stockage_->DonnerDonnees() : nullptr; }
  TStockageDonnees* Stockage() const noexcept { return stockage_; }

 protected:
  // The work of one run; its result (or none) is what Executer answers.
  virtual TObject* Traiter() = 0;
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override;

 private:
  std::string nom_;
  bool desactivationAuto_ = false;
  bool enCours_ = false;
  bool actif_ = false;
  TStockageDonnees* stockage_;
};

class IServiceObjets : public virtual IServiceBelcroft {
 public:
  static constexpr TGUID IID = GuidDe("{18A42DF6-FD3A-42BE-91E2-A95F1291FFD6}");
  virtual bool Ajouter(TObject* objet) = 0;
  virtual bool Retirer(TObject* objet) = 0;
  virtual int32_t IndiceDe(TObject* objet) = 0;

 protected:
  ~IServiceObjets() = default;
};

class TServiceObjets : public TServiceBelcroft, public virtual IServiceObjets {
  KORVALE_CLASSE(TServiceObjets, TServiceBelcroft)
  TServiceObjets(std::string nom, TStockageObjetsParThread* stockage) : TServiceBelcroft(std::move(nom), stockage) {}
  // Appended to the calling thread's list unless already there.
  bool Ajouter(TObject* objet) override;
  // Taken out of the calling thread's list, not freed.
  bool Retirer(TObject* objet) override;
  int32_t IndiceDe(TObject* objet) override;
  TListeObjetsInterfacable* Liste() { return static_cast<TListeObjetsInterfacable*>(DonnerDonnees()); }

 protected:
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override;
};

class IServiceInterfaces : public virtual IServiceBelcroft {
 public:
  static constexpr TGUID IID = GuidDe("{F8BCB4C7-9BA5-4079-A002-0A0301413796}");
  virtual bool Ajouter(IInterface* i) = 0;
  virtual bool Retirer(IInterface* i) = 0;

 protected:
  ~IServiceInterfaces() = default;
};

class TServiceInterfaces : public TServiceBelcroft, public virtual IServiceInterfaces {
  KORVALE_CLASSE(TServiceInterfaces, TServiceBelcroft)
  // Without a store, a TStockageInterfaces owned by the service.
  TServiceInterfaces(std::string nom, TStockageDonnees* stockage);
  bool Ajouter(IInterface* i) override;
  bool Retirer(IInterface* i) override;
  TListeInterfaces* Liste() { return static_cast<TListeInterfaces*>(DonnerDonnees()); }

 protected:
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override;
};

class TServicesApplication : public TClasseFinalisable {
 public:
  // Removed from wherever it was, appended to (kind, priority), switched on when asked.
  // True when it was not registered before.
  static bool AjouterService(IServiceBelcroft* service, int genre, bool activer, int priorite);
  static bool RetirerService(IServiceBelcroft* service);
  // The idle hook: every active service of the kind, priorities 0, 1, 2, in registration order.
  static void ExecuterServices(int genre);
  static void ArreterServices();
  static void Finaliser();
};

// Singletons of services: `static IPtr<IServiceBelcroft> DonnerService(bool creer)` and
// `static void Finaliser()` in each subclass.
class TSingletonService : public TClasseFinalisable {};
class TSingletonServiceObjets : public TSingletonService {};
class TSingletonServiceInterfaces : public TSingletonService {};

template <class S>
bool EstServiceActif() {
  IPtr<IServiceBelcroft> s = S::DonnerService(false);
  return s && s->EstActif();
}
template <class S>
void ActiverService(bool actif) {
  if (IPtr<IServiceBelcroft> s = S::DonnerService(actif)) s->DefinirActif(actif);
}
template <class S>
TObject* ExecuterService() {
  IPtr<IServiceBelcroft> s = S::DonnerService(true);
  return s ? s->Executer() : nullptr;
}
template <class S>
void AbonnerAuService(TObject* abonne, const TypeListeEventId& ids) {
  if (auto s = Supports<IObjetAbonnant>(S::DonnerService(true))) s->Abonner(abonne, ids);
}
template <class S>
void DesabonnerDuService(TObject* abonne) {
  if (auto s = Supports<IObjetAbonnant>(S::DonnerService(false))) s->Desabonner(abonne);
}
template <class S>
void PublierEvenementService(TypeEventId id, void* donnees) {
  if (auto s = Supports<IObjetAbonnant>(S::DonnerService(false))) s->PublierEvenement(id, donnees);
}
template <class S>
bool AjouterAuServiceObjets(TObject* objet) {
  auto s = Supports<IServiceObjets>(S::DonnerService(true));
  return s && s->Ajouter(objet);
}
template <class S>
bool RetirerDuServiceObjets(TObject* objet) {
  auto s = Supports<IServiceObjets>(S::DonnerService(false));
  return s && s->Retirer(objet);
}
template <class S>
bool AjouterAuServiceInterfaces(IInterface* i) {
  auto s = Supports<IServiceInterfaces>(S::DonnerService(true));
  return s && s->Ajouter(i);
}
template <class S>
bool RetirerDuServiceInterfaces(IInterface* i) {
  auto s = Supports<IServiceInterfaces>(S::DonnerService(false));
  return s && s->Retirer(i);
}

}  // namespace korvale
