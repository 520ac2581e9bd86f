#include "screens/general/RegistresFiches.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "foundation/objects/ClasseFinalisable.h"
#include "foundation/objects/ServicesApplication.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"

namespace korvale {

namespace {

// Deferred release: forms and their variables, parallel; no list is the empty state.
struct TFicheALiberer {
  TCustomForm* Fiche;
  uint64_t Ident;   // a form freed meanwhile by its owner is not freed again
  TVariableFiche Variable;
};
std::unique_ptr<std::vector<TFicheALiberer>> FichesALiberer;

// Memorised forms: variables created through CreerFicheMemorisee, and those waiting to be destroyed.
std::unique_ptr<std::vector<TVariableFiche>> FichesMemorisees, FichesADetruire;
TVariableFiche FicheSelectionApplication;

void Vider(std::unique_ptr<std::vector<TVariableFiche>>& liste) {
  if (liste && liste->empty()) liste.reset();
}

std::vector<TVariableFiche>::iterator Trouver(std::vector<TVariableFiche>& liste, const void* adresse) {
  return std::find_if(liste.begin(), liste.end(), [adresse](const TVariableFiche& v) { return v.Adresse == adresse; });
}

// The idle pass of the main window's idle processing.
class TServiceLiberationFiches : public TServiceInterfaces {
  KORVALE_CLASSE(TServiceLiberationFiches, TServiceInterfaces)
  using TServiceInterfaces::TServiceInterfaces;

 protected:
  TObject* Traiter() override {
    LibererFichesALiberer();
    return nullptr;
  }
};
TServiceLiberationFiches* GServiceLiberation = nullptr;

struct TFinRegistresFiches {
  static void Finaliser() {
    if (GServiceLiberation) {
      TServicesApplication::RetirerService(GServiceLiberation);
      TServiceLiberationFiches* s = GServiceLiberation;
      GServiceLiberation = nullptr;
      s->Free();
    }
  }
};

}  // namespace

// ---------------------------------------------------------------- deferred release
namespace {

bool Vivante(const TFicheALiberer& e) { return TComponent::FromIdent(e.Ident) == e.Fiche; }

// The variable of a freed entry still names the freed form. Only the address tells: a new form
// made at that address into the same variable before the queue is next looked at would be taken
// for it and left to its owner, never a freed form kept in a variable.
bool NommeLaFicheLiberee(const TFicheALiberer& e) {
  return e.Variable.Lire && e.Variable.Effacer && e.Variable.Lire() == e.Fiche;
}

// A queued form freed meanwhile by its owner (the application frees the forms it still owns when
// a session ends) leaves the queue, and its variable when that still names it: no later opening
// frees it again, and no variable keeps it.
void OublierFichesLiberees() {
  if (!FichesALiberer) return;
  auto& liste = *FichesALiberer;
  for (auto it = liste.begin(); it != liste.end();) {
    if (Vivante(*it)) {
      ++it;
      continue;
    }
    if (NommeLaFicheLiberee(*it)) it->Variable.Effacer();
    it = liste.erase(it);
  }
  if (liste.empty()) FichesALiberer.reset();
}

}  // namespace

bool AjouterFicheALiberer(TCustomForm* fiche, TVariableFiche variable) {
  if (!fiche) return false;
  OublierFichesLiberees();
  if (FichesALiberer && std::any_of(FichesALiberer->begin(), FichesALiberer->end(),
                                    [fiche](const TFicheALiberer& e) { return e.Fiche == fiche; }))
    return false;
  if (!FichesALiberer) FichesALiberer = std::make_unique<std::vector<TFicheALiberer>>();
  FichesALiberer->push_back({fiche, fiche->Ident(), std::move(variable)});
  return true;
}

bool RetirerFicheALiberer(TCustomForm* fiche) {
  OublierFichesLiberees();
  if (!fiche || !FichesALiberer) return false;
  auto it = std::find_if(FichesALiberer->begin(), FichesALiberer->end(),
                         [fiche](const TFicheALiberer& e) { return e.Fiche == fiche; });
  if (it == FichesALiberer->end()) return false;
  FichesALiberer->erase(it);
  if (FichesALiberer->empty()) FichesALiberer.reset();
  return true;
}

void LibererFichesALiberer() {
  if (!FichesALiberer) return;
  // Taken first: a form freed here may register or withdraw another.
  std::unique_ptr<std::vector<TFicheALiberer>> liste = std::move(FichesALiberer);
  for (TFicheALiberer& e : *liste) {
    if (Vivante(e)) {
      delete e.Fiche;
      if (e.Variable.Effacer) e.Variable.Effacer();
    } else if (NommeLaFicheLiberee(e)) {
      // Freed by its owner: a variable that names another form since then keeps it.
      e.Variable.Effacer();
    }
  }
}

int32_t NombreFichesALiberer() {
  OublierFichesLiberees();
  return FichesALiberer ? static_cast<int32_t>(FichesALiberer->size()) : 0;
}

// ---------------------------------------------------------------- memorised forms
bool AjouterFicheADetruire(TVariableFiche variable) {
  if (!variable.Lire()) return false;
  if (FichesADetruire && Trouver(*FichesADetruire, variable.Adresse) != FichesADetruire->end()) return false;
  if (!FichesADetruire) FichesADetruire = std::make_unique<std::vector<TVariableFiche>>();
  FichesADetruire->push_back(std::move(variable));
  return true;
}

bool RetirerFicheADetruire(TVariableFiche variable) {
  if (!variable.Lire() || !FichesADetruire) return false;
  auto it = Trouver(*FichesADetruire, variable.Adresse);
  if (it == FichesADetruire->end()) return false;
  FichesADetruire->erase(it);
  Vider(FichesADetruire);
  return true;
}

bool LibererFicheMemorisee(TVariableFiche variable) {
  if (!FichesMemorisees) return false;
  auto it = Trouver(*FichesMemorisees, variable.Adresse);
  if (it == FichesMemorisees->end()) return false;
  FichesMemorisees->erase(it);
  AjouterFicheADetruire(std::move(variable));
  Vider(FichesMemorisees);
  return true;
}

void DetruireFichesEnAttente() {
  if (!FichesADetruire) return;
  std::unique_ptr<std::vector<TVariableFiche>> liste = std::move(FichesADetruire);
  for (auto it = liste->rbegin(); it != liste->rend(); ++it) {
    TCustomForm* f = it->Lire();
    it->Effacer();
    delete f;
  }
}

void MemoriserFicheCreee(TVariableFiche variable) {
  if (!FichesMemorisees) FichesMemorisees = std::make_unique<std::vector<TVariableFiche>>();
  FichesMemorisees->push_back(std::move(variable));
}

void DefinirFicheSelectionApplication(TVariableFiche variable) { FicheSelectionApplication = std::move(variable); }

void InitialiserRegistresFiches() {
  if (GServiceLiberation) return;
  InitialiserServicesApplication();
  GServiceLiberation = new TServiceLiberationFiches("TServiceLiberationFiches", nullptr);
  TServicesApplication::AjouterService(GServiceLiberation, 1, true, 1);
  TClasseFinalisable::InscrireFinalisation<TFinRegistresFiches>();
}

void TerminerRegistresFiches() {
  if (FicheSelectionApplication.Adresse) LibererFicheMemorisee(FicheSelectionApplication);
  // A form freed here may queue another (the student file's pages give theirs back as the file
  // goes): the passes go on until both queues stay empty, so no variable is left on a form that
  // the application frees later.
  while (FichesADetruire || FichesALiberer) {
    DetruireFichesEnAttente();
    LibererFichesALiberer();
  }
}

// ---------------------------------------------------------------- size classes
int32_t ClasseLargeurFenetre = 1, ClasseHauteurFenetre = 1;
uint8_t IndiceClasseLargeur = 0;
int32_t LargeurClientFenetre = 0, HauteurUtileFenetre = 0, HauteurDisponibleFenetre = 0;

namespace {
// The highest entry whose threshold is at most `taille`; `classe` unchanged under the first.
void Classer(const int32_t (&seuils)[10], int32_t taille, int32_t& classe) {
  for (int32_t i = 0; i < 10 && seuils[i] != 0 && seuils[i] <= taille; ++i) classe = i + 1;
}
}  // namespace

void AdapterTaillesALaFenetre(bool Forcer) {
  IHoteEcrans* hote = HoteEcrans();
  const int32_t w = hote ? hote->LargeurClient() : 0;
  const int32_t h = hote ? hote->HauteurClient() - (hote->BarreOutilsVisible() ? hote->HauteurBarreOutils() : 0) - 32 : 0;
  bool change = false;
  if (w != LargeurClientFenetre) {
    Classer(SeuilsLargeurFenetre, w, ClasseLargeurFenetre);
    IndiceClasseLargeur = static_cast<uint8_t>(ClasseLargeurFenetre - 1);
    LargeurClientFenetre = w;
    change = true;
  }
  if (h != HauteurUtileFenetre) {
    Classer(SeuilsHauteurFenetre, h, ClasseHauteurFenetre);
    HauteurUtileFenetre = h;
    change = true;
  }
  if (!change && !Forcer) return;
  HauteurDisponibleFenetre = HauteurUtileFenetre - 10;
  if (hote) hote->PlacerZoneEcranPrincipal();
  RetaillerOngletCourant();
}

void ReinitialiserTaillesFenetre() {
  ClasseLargeurFenetre = ClasseHauteurFenetre = 1;
  IndiceClasseLargeur = 0;
  LargeurClientFenetre = HauteurUtileFenetre = HauteurDisponibleFenetre = 0;
}

}  // namespace korvale
