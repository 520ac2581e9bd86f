/*
 * Carries collect requests from the application-wide service down to registered objects and their
 * items, and gathers the error objects on the way back. A container passes down only the options
 * it shares with the request, while the service uses the request as a gate and then passes its own
 * options. Tracing follows the same tree, through a delegate that answers ITracable and calls back
 * into its owner. The singleton at the end creates the service on demand, adds it to the
 * application's services and takes it out again at finalisation.
 */
#include "foundation/objects/Collectable.h"

namespace korvale {

namespace {
void CumulParDefaut(TObject* resultat, TObject*& accumulateur, const std::string&) {
  if (!accumulateur) accumulateur = resultat;
}
}  // namespace

TCrochetUnique<void(TObject* resultat, TObject*& accumulateur, const std::string& message)>& CumulErreurs() {
  static TCrochetUnique<void(TObject* resultat, TObject*& accumulateur, const std::string& message)> cumul{
      "CumulErreurs"};
  return cumul;
}

void CumulerErreurCollecte(TObject* resultat, TObject*& accumulateur, const std::string& message) {
  // A null result means success, so callers pass on every outcome without testing it first.
  if (!resultat) return;
  if (CumulErreurs())
    CumulErreurs()(resultat, accumulateur, message);
  else
    CumulParDefaut(resultat, accumulateur, message);
}

std::string TChaineCollectable::DonnerNomOption(uint8_t option) {
  switch (option) {
    case OC_Globale: return "OC_Globale";
    case OC_AvecDestruction: return "OC_AvecDestruction";
    case OC_AvecTrace: return "OC_AvecTrace";
    case OC_AvecMessage: return "OC_AvecMessage";
    default: return "Inconnu";
  }
}

std::string TChaineCollectable::TexteOptions(TOptionsCollectable options) {
  std::string texte;
  // Each turn skips a clear bit or consumes a whole run. For 13 (binary 1101), bit 0 stands alone,
  // bit 1 is skipped, and bits 2 and 3 form one run, giving
  // "[OC_Globale,OC_AvecTrace..OC_AvecMessage]". Bits above 3 are ignored, and no options give
  // "[]".
  for (int debut = 0; debut <= 3;) {
    if (!(options & (1u << debut))) {
      ++debut;
      continue;
    }
    int fin = debut;
    while (fin + 1 <= 3 && (options & (1u << (fin + 1)))) ++fin;
    if (!texte.empty()) texte += ",";
    texte += DonnerNomOption(static_cast<uint8_t>(debut));
    if (fin > debut) texte += ".." + DonnerNomOption(static_cast<uint8_t>(fin));
    debut = fin + 1;
  }
  return "[" + texte + "]";
}

// The tracing delegate: answers ITracable for the collectable (its container), and hands the
// texts back to the collectable's own operations.
class TCustomCollectable::TDelegueTrace : public TCustomTracable {
  KORVALE_CLASSE(TDelegueTrace, TCustomTracable)
  TDelegueTrace(TCustomCollectable* proprietaire, IInterface* conteneur)
      : TCustomTracable(conteneur, false), proprietaire_(proprietaire) {}
  // These forward to virtual methods of the owner, so a subclass of the collectable changes its
  // trace by overriding its own methods, not the delegate's.
  std::string DonnerTexteTrace(TCustomTraceur* t) override { return proprietaire_->DonnerTexteTrace(t); }
  std::string TracerContenu(uint8_t o, TCustomTraceur* t) override { return proprietaire_->TracerContenu(o, t); }
  std::string Tracer(uint8_t o, TCustomTraceur* t) override { return proprietaire_->Tracer(o, t); }
  std::string DonnerTexte() override { return proprietaire_->DonnerTexte(); }

 private:
  // Plain back pointer: the collectable owns the delegate and frees it in its destructor.
  TCustomCollectable* proprietaire_;
};

TCustomCollectable::TCustomCollectable(bool possedeObjets, IInterface* conteneur)
    : TListeObjetsInterfacable(possedeObjets, conteneur),
      options_(OptionCollectable(OC_Globale) | OptionCollectable(OC_AvecTrace) | OptionCollectable(OC_AvecMessage)) {}

TCustomCollectable::~TCustomCollectable() {
  if (delegue_) delegue_->Free();
}

TCustomCollectable::TDelegueTrace* TCustomCollectable::Delegue() {
  // The collectable passes itself as the container, through its ICollectable side.
  if (!delegue_) delegue_ = new TDelegueTrace(this, static_cast<ICollectable*>(this));
  return delegue_;
}

bool TCustomCollectable::DonnerInterface(const TGUID& iid, IInterface*& sortie) {
  if (OffrirInterface<ICollectable>(this, iid, sortie)) return true;
  if (iid == ITracable::IID) {
    // The pointer handed out belongs to the delegate, not to this object, so the reference is
    // taken on it by hand.
    sortie = static_cast<ITracable*>(Delegue());
    sortie->_AddRef();
    return true;
  }
  return TListeObjetsInterfacable::DonnerInterface(iid, sortie);
}

void TCustomCollectable::DefinirCollecteActive(bool active) {
  if (active == active_) return;
  // The state is stored before the event is raised, so the handler reads the new value.
  active_ = active;
  if (SurChangementCollecte) SurChangementCollecte(this);
}

void TCustomCollectable::AjouterOptions(TOptionsCollectable options) {
  options_ = static_cast<TOptionsCollectable>(options_ | options);
  // Items that are containers pass the change further down; items that are not collectables are
  // skipped. DefinirOptions, by contrast, changes this object alone.
  for (int32_t i = 0; i < Count(); ++i)
    if (auto* c = dynamic_cast<ICollectable*>(Items(i))) c->AjouterOptions(options);
}

void TCustomCollectable::RetirerOptions(TOptionsCollectable options) {
  // The complement is computed as an int, hence the cast back to one byte: removing 4 from 13
  // leaves 9.
  options_ = static_cast<TOptionsCollectable>(options_ & ~options);
  for (int32_t i = 0; i < Count(); ++i)
    if (auto* c = dynamic_cast<ICollectable*>(Items(i))) c->RetirerOptions(options);
}

void TCustomCollectable::Collecter(TOptionsCollectable options, TObject*& erreur) {
  if (!active_) return;
  // A request can only shrink on its way down: options 13 (1101) asked with 3 (0011) pass on 1,
  // and asked with 2 they share nothing, so no item is called.
  const TOptionsCollectable communes = static_cast<TOptionsCollectable>(options_ & options);
  if (!communes) return;
  for (int32_t i = 0; i < Count(); ++i) {
    auto* c = dynamic_cast<ICollectable*>(Items(i));
    if (!c) continue;
    // Each item gets its own empty error, so one failure neither stops the loop nor hides behind
    // another; the accumulator decides how they combine.
    TObject* e = nullptr;
    c->Collecter(communes, e);
    CumulerErreurCollecte(e, erreur, "TCustomCollectable.Collecter");
  }
  // Raised once, after all the items, with the accumulated error. That error is the caller's
  // accumulator, so one already set on entry also raises the event.
  if (erreur && SurErreurCollecte) SurErreurCollecte(this, erreur);
}

std::string TCustomCollectable::DonnerTexteTrace(TCustomTraceur* traceur) {
  // Each of the three tracing methods tests the switch itself, because each can be called alone.
  if (!Delegue()->EstTracable()) return {};
  return traceur->FormaterAttribut("Options", TChaineCollectable::TexteOptions(options_)) +
         traceur->FormaterAttribut("CollecteActive", active_ ? "True" : "False");
}

std::string TCustomCollectable::TracerContenu(uint8_t options, TCustomTraceur* traceur) {
  if (!Delegue()->EstTracable()) return {};
  std::string texte;
  // Tracer is not part of ICollectable, so only items derived from TCustomCollectable appear in
  // the trace.
  for (int32_t i = 0; i < Count(); ++i)
    if (auto* c = dynamic_cast<TCustomCollectable*>(Items(i))) texte += c->Tracer(options, traceur);
  return texte;
}

std::string TCustomCollectable::Tracer(uint8_t options, TCustomTraceur* traceur) {
  if (!Delegue()->EstTracable()) return {};
  return TracerElementClasse(traceur, ClassName(),
                             [&](TCustomTraceur* t) { return DonnerTexteTrace(t) + TracerContenu(options, t); });
}

// --- service ---
TServiceCollectables::TServiceCollectables(std::string nom, TStockageDonnees* stockage)
    : TServiceInterfaces(std::move(nom), stockage),
      etat_(new TCustomCollectable(false, static_cast<IServiceInterfaces*>(this))) {
  // This inner collectable serves as the store of the service's options and holds no registered
  // object. It starts with 13, which is cut down here to 1.
  etat_->DefinirOptions(OptionCollectable(OC_Globale));
}

TServiceCollectables::~TServiceCollectables() { etat_->Free(); }

bool TServiceCollectables::Ajouter(IInterface* i) {
  // The test comes first, so anything that is not a collectable is refused before the base class
  // sees it.
  return Supports(i, ICollectable::IID) && TServiceInterfaces::Ajouter(i);
}

bool TServiceCollectables::Retirer(IInterface* i) {
  return Supports(i, ICollectable::IID) && TServiceInterfaces::Retirer(i);
}

void TServiceCollectables::AjouterOptions(TOptionsCollectable options) {
  // The service's own options stay as they are; only the registered objects change. Without a list
  // there is nothing to do.
  if (TListeInterfaces* liste = Liste())
    for (int32_t k = 0; k < liste->Count(); ++k)
      if (auto c = Supports<ICollectable>(liste->Items(k))) c->AjouterOptions(options);
}

void TServiceCollectables::RetirerOptions(TOptionsCollectable options) {
  if (TListeInterfaces* liste = Liste())
    for (int32_t k = 0; k < liste->Count(); ++k)
      if (auto c = Supports<ICollectable>(liste->Items(k))) c->RetirerOptions(options);
}

void TServiceCollectables::Collecter(TOptionsCollectable options, TObject*& erreur) {
  const TOptionsCollectable propres = DonnerOptions();
  if (!(propres & options)) return;
  TListeInterfaces* liste = Liste();
  if (!liste) return;
  for (int32_t k = 0; k < liste->Count(); ++k) {
    auto c = Supports<ICollectable>(liste->Items(k));
    if (!c) continue;
    TObject* e = nullptr;
    // The objects receive all the service's options, not just the shared ones: with own options 3
    // and a request of 1, they are asked with 3.
    c->Collecter(propres, e);
    CumulerErreurCollecte(e, erreur, "TServiceCollectables.Collecter");
  }
}

TObject* TServiceCollectables::Traiter() {
  TObject* erreur = nullptr;
  // Asking with its own options always passes the gate in Collecter, unless the service has none.
  Collecter(DonnerOptions(), erreur);
  return erreur;
}

bool TServiceCollectables::DonnerInterface(const TGUID& iid, IInterface*& sortie) {
  return OffrirInterface<ICollectable>(this, iid, sortie) || TServiceInterfaces::DonnerInterface(iid, sortie);
}

namespace {
// Null until the service is first created, and again after Finaliser.
TServiceCollectables* serviceCollectables = nullptr;
}

IPtr<IServiceBelcroft> TSingletonCollectables::DonnerService(bool creer) {
  if (creer && !serviceCollectables) {
    InitialiserServicesApplication();
    auto* stockage = new TStockageCollectablesParThread(nullptr);
    serviceCollectables = new TServiceCollectables("TSingletonCollectables", stockage);
    // The service needs its storage at construction, so the storage is built without an owner and
    // is given one here.
    stockage->DefinirProprietaire(serviceCollectables);
    TServicesApplication::AjouterService(serviceCollectables, 0, true, 2);
    // Done only on creation, so Finaliser is registered again if the service is created anew after
    // a shutdown run.
    InscrireFinalisation<TSingletonCollectables>();
  }
  return IPtr<IServiceBelcroft>(serviceCollectables);
}

void TSingletonCollectables::Finaliser() {
  if (!serviceCollectables) return;
  TServicesApplication::RetirerService(serviceCollectables);
  TServiceCollectables* service = serviceCollectables;
  // Cleared before the service is freed, so a DonnerService(false) call made during its
  // destruction gets null rather than a dying object.
  serviceCollectables = nullptr;
  service->Free();
}

KORVALE_ATTEINDRE_CROCHETS(Collectable_CumulErreurs, CumulErreurs())

}  // namespace korvale
