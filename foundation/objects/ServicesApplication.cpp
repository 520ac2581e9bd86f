#include "foundation/objects/ServicesApplication.h"

#include <algorithm>
#include <array>

namespace korvale {

TypeEventId EventServiceActiviteChangee = 0;
TypeEventId EventServiceExecute = 0;

void InitialiserServicesApplication() {
  static bool fait = false;
  if (fait) return;
  fait = true;
  EventServiceActiviteChangee = TObjetAbonnant::DonnerNouvelEventId();
  EventServiceExecute = TObjetAbonnant::DonnerNouvelEventId();
}

// --- interface list ---
int32_t TListeInterfaces::IndexOf(IInterface* i) const noexcept {
  for (size_t k = 0; k < elements_.size(); ++k)
    if (elements_[k].get() == i) return static_cast<int32_t>(k);
  return -1;
}
int32_t TListeInterfaces::Add(IInterface* i) {
  elements_.emplace_back(i);
  return Count() - 1;
}
int32_t TListeInterfaces::Remove(IInterface* i) {
  const int32_t k = IndexOf(i);
  if (k >= 0) Delete(k);
  return k;
}
void TListeInterfaces::Delete(int32_t i) {
  IPtr<IInterface> retire = std::move(elements_.at(static_cast<size_t>(i)));
  elements_.erase(elements_.begin() + i);
}

// --- per-thread stores ---
namespace {
// The calling thread's identity: a flag that lives as long as the thread and is cleared when
// it ends, so that stores can tell ended threads apart (thread ids may be reused).
struct TVieThread {
  std::shared_ptr<std::atomic<bool>> vivant = std::make_shared<std::atomic<bool>>(true);
  ~TVieThread() { vivant->store(false); }
};
thread_local TVieThread vieThread;

// Each thread remembers the data the last few stores gave it (a thread's own entry is never
// removed while the thread runs, and store identifiers are never reused).
struct TCacheStockage {
  uint64_t stockage = 0;
  TObject* donnees = nullptr;
};
thread_local TCacheStockage cacheStockages[4];
thread_local unsigned prochainCache = 0;
std::atomic<uint64_t> dernierIdentifiantStockage{0};
}  // namespace

TStockageParThread::TStockageParThread(TObject* proprietaire)
    : TStockageDonnees(proprietaire), identifiant_(++dernierIdentifiantStockage) {}

TObject* TStockageParThread::DonnerDonnees() {
  for (const TCacheStockage& c : cacheStockages)
    if (c.stockage == identifiant_) return c.donnees;
  TObject* donnees = nullptr;
  {
    std::lock_guard garde(verrou_);
    const std::atomic<bool>* moi = vieThread.vivant.get();
    for (const TObjetDeThread& e : entrees_)
      if (e.vivant.get() == moi) donnees = e.donnees;
    if (!donnees) {
      donnees = CreerDonnees();
      entrees_.push_back({std::this_thread::get_id(), vieThread.vivant, donnees});
    }
  }
  cacheStockages[prochainCache++ % 4] = {identifiant_, donnees};
  return donnees;
}

void TStockageParThread::Nettoyer() {
  std::vector<TObject*> terminees;
  {
    std::lock_guard garde(verrou_);
    auto fin = std::stable_partition(entrees_.begin(), entrees_.end(),
                                     [](const TObjetDeThread& e) { return e.vivant->load(); });
    for (auto it = fin; it != entrees_.end(); ++it) terminees.push_back(it->donnees);
    entrees_.erase(fin, entrees_.end());
  }
  if (!terminees.empty()) RecupererDonnees(terminees);
}

int32_t TStockageParThread::NombreThreads() {
  std::lock_guard garde(verrou_);
  return static_cast<int32_t>(entrees_.size());
}

void TStockageParThread::LibererDonnees(TObject* donnees, bool, bool) { korvale::Free(donnees); }

void TStockageParThread::RecupererDonnees(const std::vector<TObject*>& donneesTerminees) {
  for (TObject* d : donneesTerminees) LibererDonnees(d, false, true);
}

void TStockageParThread::BeforeDestruction() noexcept {
  for (TCacheStockage& c : cacheStockages)
    if (c.stockage == identifiant_) c = {};
  std::lock_guard garde(verrou_);
  const std::atomic<bool>* moi = vieThread.vivant.get();
  for (const TObjetDeThread& e : entrees_) LibererDonnees(e.donnees, e.vivant.get() == moi, !e.vivant->load());
  entrees_.clear();
}

TObject* TStockageObjetsParThread::CreerDonnees() { return new TListeObjetsInterfacable(possede_); }

void TStockageObjetsParThread::LibererDonnees(TObject* donnees, bool duThreadCourant, bool threadTermine) {
  auto* liste = static_cast<TListeObjetsInterfacable*>(donnees);
  if (!duThreadCourant && !threadTermine) liste->DefinirPossedeObjets(false);
  liste->Free();
}

void TStockageObjetsParThread::RecupererDonnees(const std::vector<TObject*>& donneesTerminees) {
  if (possede_ && !donneesTerminees.empty()) {
    auto* courante = static_cast<TListeObjetsInterfacable*>(DonnerDonnees());
    for (TObject* d : donneesTerminees) {
      auto* liste = static_cast<TListeObjetsInterfacable*>(d);
      for (int32_t i = 0; i < liste->Count(); ++i)
        if (courante->IndexOf(liste->Items(i)) < 0) courante->Add(liste->Items(i));
      liste->DefinirPossedeObjets(false);
    }
  }
  TStockageParThread::RecupererDonnees(donneesTerminees);
}

// --- services ---
TServiceBelcroft::TServiceBelcroft(std::string nom, TStockageDonnees* stockage)
    : TObjetAbonnant(false, nullptr, false), nom_(std::move(nom)), stockage_(stockage) {}

TServiceBelcroft::~TServiceBelcroft() {
  DefinirActif(false);
  if (stockage_ && stockage_->Proprietaire() == this) stockage_->Free();
}

void TServiceBelcroft::DefinirActif(bool actif) {
  if (actif == actif_) return;
  actif_ = actif;
  PublierEvenement(EventServiceActiviteChangee, nullptr);
}

TObject* TServiceBelcroft::Executer() {
  if (enCours_) return nullptr;
  enCours_ = true;
  struct TGarde {
    bool& enCours;
    ~TGarde() { enCours = false; }
  } garde{enCours_};  // an exception from Traiter never leaves the service running
  if (stockage_) stockage_->Nettoyer();
  TObject* resultat = Traiter();
  if (resultat) PublierEvenement(EventServiceExecute, resultat);
  enCours_ = false;
  if (desactivationAuto_) DefinirActif(false);
  return resultat;
}

bool TServiceBelcroft::DonnerInterface(const TGUID& iid, IInterface*& sortie) {
  return OffrirInterface<IServiceBelcroft>(this, iid, sortie) || TObjetAbonnant::DonnerInterface(iid, sortie);
}

bool TServiceObjets::Ajouter(TObject* objet) {
  TListeObjetsInterfacable* liste = Liste();
  if (!liste || liste->IndexOf(objet) >= 0) return false;
  liste->Add(objet);
  return true;
}

bool TServiceObjets::Retirer(TObject* objet) {
  TListeObjetsInterfacable* liste = Liste();
  return liste && liste->Extract(objet) != nullptr;
}

int32_t TServiceObjets::IndiceDe(TObject* objet) {
  TListeObjetsInterfacable* liste = Liste();
  return liste ? liste->IndexOf(objet) : -1;
}

bool TServiceObjets::DonnerInterface(const TGUID& iid, IInterface*& sortie) {
  return OffrirInterface<IServiceObjets>(this, iid, sortie) || TServiceBelcroft::DonnerInterface(iid, sortie);
}

static TStockageDonnees* StockageOuDefaut(TStockageDonnees* stockage) {
  return stockage ? stockage : new TStockageInterfaces;
}

TServiceInterfaces::TServiceInterfaces(std::string nom, TStockageDonnees* stockage)
    : TServiceBelcroft(std::move(nom), StockageOuDefaut(stockage)) {
  if (!stockage) Stockage()->DefinirProprietaire(this);
}

bool TServiceInterfaces::Ajouter(IInterface* i) {
  TListeInterfaces* liste = Liste();
  if (!liste || !i || liste->IndexOf(i) >= 0) return false;
  liste->Add(i);
  return true;
}

bool TServiceInterfaces::Retirer(IInterface* i) {
  TListeInterfaces* liste = Liste();
  return liste && liste->Remove(i) >= 0;
}

bool TServiceInterfaces::DonnerInterface(const TGUID& iid, IInterface*& sortie) {
  return OffrirInterface<IServiceInterfaces>(this, iid, sortie) || TServiceBelcroft::DonnerInterface(iid, sortie);
}

// --- registry ---
namespace {
using TListeServices = std::vector<IPtr<IServiceBelcroft>>;
std::array<std::array<TListeServices, 3>, 2>* listesServices = nullptr;

std::array<std::array<TListeServices, 3>, 2>& Listes() {
  if (!listesServices) {
    listesServices = new std::array<std::array<TListeServices, 3>, 2>;
    TClasseNonInstanciable::InscrireFinalisation<TServicesApplication>();
  }
  return *listesServices;
}

bool Enlever(TListeServices& liste, IServiceBelcroft* service) {
  auto it = std::find_if(liste.begin(), liste.end(), [&](const auto& s) { return s.get() == service; });
  if (it == liste.end()) return false;
  liste.erase(it);
  return true;
}
}  // namespace

bool TServicesApplication::AjouterService(IServiceBelcroft* service, int genre, bool activer, int priorite) {
  if (!service || genre < 0 || genre > 1 || priorite < 0 || priorite > 2) return false;
  IPtr<IServiceBelcroft> garde(service);
  const bool etaitInscrit = RetirerService(service);
  Listes()[static_cast<size_t>(genre)][static_cast<size_t>(priorite)].push_back(garde);
  if (activer) service->DefinirActif(true);
  return !etaitInscrit;
}

bool TServicesApplication::RetirerService(IServiceBelcroft* service) {
  if (!listesServices) return false;
  bool trouve = false;
  for (auto& genre : *listesServices)
    for (auto& liste : genre)
      if (Enlever(liste, service)) {
        trouve = true;
        break;
      }
  return trouve;
}

void TServicesApplication::ExecuterServices(int genre) {
  if (genre < 0 || genre > 1) return;
  for (size_t priorite = 0; priorite < 3; ++priorite) {
    TListeServices& liste = Listes()[static_cast<size_t>(genre)][priorite];
    const size_t nombre = liste.size();
    for (size_t i = 0; i < nombre && i < liste.size(); ++i) {
      IPtr<IServiceBelcroft> service = liste[i];
      if (service->EstActif()) service->Executer();
    }
  }
}

void TServicesApplication::ArreterServices() {
  if (!listesServices) return;
  for (auto& genre : *listesServices)
    for (auto& liste : genre)
      for (auto& service : TListeServices(liste)) service->DefinirActif(false);
}

void TServicesApplication::Finaliser() {
  delete listesServices;
  listesServices = nullptr;
}

}  // namespace korvale
