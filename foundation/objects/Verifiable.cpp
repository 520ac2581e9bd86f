#include "foundation/objects/Verifiable.h"

namespace korvale {
namespace {

int64_t Entier64(const uint8_t* octets) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | octets[i];
  return static_cast<int64_t>(v);
}

// "[a..b,c]" over the members of a set, named by `nom`.
std::string TexteEnsemble(int32_t taille, const std::function<bool(int32_t)>& contient,
                          const std::function<std::string(int32_t)>& nom) {
  std::string texte;
  for (int32_t debut = 0; debut < taille;) {
    if (!contient(debut)) {
      ++debut;
      continue;
    }
    int32_t fin = debut;
    while (fin + 1 < taille && contient(fin + 1)) ++fin;
    if (!texte.empty()) texte += ",";
    texte += nom(debut);
    if (fin > debut) texte += ".." + nom(fin);
    debut = fin + 1;
  }
  return "[" + texte + "]";
}

}  // namespace

int8_t ComparerGuid(const TGUID& a, const TGUID& b) {
  uint8_t oa[16], ob[16];
  GuidVersOctets(a, oa);
  GuidVersOctets(b, ob);
  for (int debut : {8, 0}) {
    const int64_t x = Entier64(oa + debut), y = Entier64(ob + debut);
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

// ---- Names ----

std::string TChaineVerification::DonnerNomGenre(uint8_t genre) {
  switch (genre) {
    case OV_Globale: return "OV_Globale";
    case OV_Partielle: return "OV_Partielle";
    default: return "Inconnu";
  }
}

std::string TChaineVerification::DonnerNomOption(uint8_t option) {
  switch (option) {
    case OV_AvecCorrection: return "OV_AvecCorrection";
    case OV_ArretSurErreur: return "OV_ArretSurErreur";
    case OV_AvecTrace: return "OV_AvecTrace";
    case OV_AvecMessage: return "OV_AvecMessage";
    default: return "Inconnu";
  }
}

std::string TChaineVerification::TexteOptions(TOptionsVerificationEnsemble options) {
  return TexteEnsemble(4, [&](int32_t i) { return (options >> i) & 1; },
                       [](int32_t i) { return DonnerNomOption(static_cast<uint8_t>(i)); });
}

std::string TChaineType::DonnerNomEtatInstance(uint8_t etat) {
  switch (etat) {
    case 0: return "EI_Valide";
    case 1: return "EI_EnChargement";
    case 2: return "EI_Detruite";
    default: return "Inconnu";
  }
}

std::string TChaineType::DonnerNomRegleUnicite(uint8_t regle) {
  switch (regle) {
    case 0: return "ruiSansRegle";
    case 1: return "ruiCleUnique";
    case 2: return "ruiCleUniqueSiNonNulle";
    default: return "Inconnu";
  }
}

std::string TChaineType::TexteEnsembleOctets(const uint8_t ensemble[32]) {
  return TexteEnsemble(256, [&](int32_t i) { return (ensemble[i / 8] >> (i % 8)) & 1; },
                       [](int32_t i) { return std::to_string(i); });
}

// ---- TCustomVerifiable ----

bool TCustomVerifiable::DonnerInterface(const TGUID& iid, IInterface*& sortie) {
  return OffrirInterface<IVerifiable>(this, iid, sortie) || OffrirInterface<ITracable>(this, iid, sortie) ||
         TListeObjetsInterfacable::DonnerInterface(iid, sortie);
}

void TCustomVerifiable::ApresErreursVerification(TOptionsVerification*, TResultat*) { DefinirVerificationActive(false); }

void TCustomVerifiable::DefinirVerificationActive(bool active) {
  if (active == active_) return;
  active_ = active;
  if (SurChangementVerification) SurChangementVerification(this);
}

void TCustomVerifiable::AjouterOptions(uint8_t genre, TOptionsVerificationEnsemble options) {
  options_[genre & 1] = static_cast<TOptionsVerificationEnsemble>(options_[genre & 1] | options);
  for (int32_t i = 0; i < Count(); ++i)
    if (auto* v = dynamic_cast<IVerifiable*>(Items(i))) v->AjouterOptions(genre, options);
}

void TCustomVerifiable::RetirerOptions(uint8_t genre, TOptionsVerificationEnsemble options) {
  options_[genre & 1] = static_cast<TOptionsVerificationEnsemble>(options_[genre & 1] & ~options);
  for (int32_t i = 0; i < Count(); ++i)
    if (auto* v = dynamic_cast<IVerifiable*>(Items(i))) v->RetirerOptions(genre, options);
}

TResultat* TCustomVerifiable::Verifier(TOptionsVerification* options) {
  if (!active_ || !options || options->ArretDemande) return nullptr;
  const TOptionsVerificationEnsemble communes =
      static_cast<TOptionsVerificationEnsemble>(DonnerOptions(options->Genre) & options->Options);
  if (!communes) return nullptr;
  auto* v = Creer<TOptionsVerification>(options->Genre, communes, true);
  TResultat* resultat = nullptr;
  try {
    for (int32_t i = 0; i < Count() && !v->ArretDemande; ++i) {
      auto* item = dynamic_cast<IVerifiable*>(Items(i));
      if (!item) continue;
      TResultat* r = item->Verifier(v);
      if (!r) continue;
      CumulerErreur(r, resultat, "TCustomVerifiable.Verifier");
      if (communes & OptionVerification(OV_ArretSurErreur)) break;
    }
  } catch (...) {
    options->ArretDemande = v->ArretDemande;
    throw;
  }
  options->ArretDemande = v->ArretDemande;
  if (resultat) ApresErreursVerification(options, resultat);
  return resultat;
}

std::string TCustomVerifiable::DonnerTexteTrace(TCustomTraceur* traceur) {
  if (!tracable_) return {};
  if (!traceur) traceur = DonnerTraceurParDefaut();
  std::string texte = traceur->FormaterAttribut("VerificationActive", active_ ? "True" : "False");
  for (uint8_t genre : {uint8_t{0}, uint8_t{1}})
    texte += traceur->FormaterAttribut("Options [" + TChaineVerification::DonnerNomGenre(genre) + "]",
                                       TChaineVerification::TexteOptions(options_[genre]));
  return texte;
}

std::string TCustomVerifiable::Tracer(uint8_t options, TCustomTraceur* traceur) {
  if (!tracable_) return {};
  return TracerElementClasse(traceur, ClassName(),
                             [&](TCustomTraceur* t) { return DonnerTexteTrace(t) + TracerContenu(options, t); });
}

// ---- Service ----

TypeEventId EventVerification() {
  static const TypeEventId id = TObjetAbonnant::DonnerNouvelEventId();
  return id;
}

TServiceVerifiables::TServiceVerifiables(std::string nom, TStockageDonnees* stockage)
    : TServiceInterfaces(std::move(nom), stockage),
      etat_(new TCustomVerifiable(false, static_cast<IServiceInterfaces*>(this))) {}

TServiceVerifiables::~TServiceVerifiables() { etat_->Free(); }

bool TServiceVerifiables::DonnerInterface(const TGUID& iid, IInterface*& sortie) {
  return OffrirInterface<IVerifiable>(this, iid, sortie) || TServiceInterfaces::DonnerInterface(iid, sortie);
}

bool TServiceVerifiables::Ajouter(IInterface* i) { return Supports(i, IVerifiable::IID) && TServiceInterfaces::Ajouter(i); }

bool TServiceVerifiables::Retirer(IInterface* i) { return Supports(i, IVerifiable::IID) && TServiceInterfaces::Retirer(i); }

void TServiceVerifiables::AjouterOptions(uint8_t genre, TOptionsVerificationEnsemble options) {
  if (TListeInterfaces* liste = Liste())
    for (int32_t k = 0; k < liste->Count(); ++k)
      if (auto v = Supports<IVerifiable>(liste->Items(k))) v->AjouterOptions(genre, options);
}

void TServiceVerifiables::RetirerOptions(uint8_t genre, TOptionsVerificationEnsemble options) {
  if (TListeInterfaces* liste = Liste())
    for (int32_t k = 0; k < liste->Count(); ++k)
      if (auto v = Supports<IVerifiable>(liste->Items(k))) v->RetirerOptions(genre, options);
}

TResultat* TServiceVerifiables::Verifier(TOptionsVerification* options) {
  if (!options || !EstActif()) return nullptr;
  const TOptionsVerificationEnsemble o =
      static_cast<TOptionsVerificationEnsemble>(DonnerOptions(options->Genre) & options->Options);
  if (!o) return nullptr;
  auto* v = Creer<TOptionsVerification>(options->Genre, o, true);
  TResultat* resultat = nullptr;
  if (TListeInterfaces* liste = Liste())
    for (int32_t k = 0; k < liste->Count(); ++k)
      if (auto item = Supports<IVerifiable>(liste->Items(k)))
        if (TResultat* r = item->Verifier(v)) CumulerErreur(r, resultat, "TServiceVerifiables.Verifier");
  if (resultat) SignalerResultat(options, resultat);
  return resultat;
}

void TServiceVerifiables::SignalerResultat(TOptionsVerification*, TResultat* resultat) {
  PublierEvenement(EventVerification(), resultat);
}

TObject* TServiceVerifiables::Traiter() {
  return Verifier(Creer<TOptionsVerification>(Genre, DonnerOptions(Genre), true));
}

namespace {
TServiceVerifiables* serviceVerifiables = nullptr;
}

IPtr<IServiceBelcroft> TSingletonVerifiables::DonnerService(bool creer) {
  if (creer && !serviceVerifiables) {
    InitialiserServicesApplication();
    auto* stockage = new TStockageVerifiablesParThread(nullptr);
    serviceVerifiables = new TServiceVerifiables("TSingletonVerifiables", stockage);
    stockage->DefinirProprietaire(serviceVerifiables);
    TServicesApplication::AjouterService(serviceVerifiables, 0, false, 0);
    InscrireFinalisation<TSingletonVerifiables>();
  }
  return IPtr<IServiceBelcroft>(serviceVerifiables);
}

void TSingletonVerifiables::Finaliser() {
  if (!serviceVerifiables) return;
  TServicesApplication::RetirerService(serviceVerifiables);
  TServiceVerifiables* service = serviceVerifiables;
  serviceVerifiables = nullptr;
  service->Free();
}

}  // namespace korvale
