// RegistresFiches: how screens are freed, and the window size classes.
//
// - Deferred release: a screen is never freed from inside its own closing or undocking path. On
//   closing it is registered with its global variable (`AjouterFicheALiberer(FicheX, FicheX)`);
//   it is freed, and the variable set to null, by `LibererFichesALiberer` (every idle pass of the
//   main window, through the idle service installed by `InitialiserRegistresFiches`, and at the
//   end of the run) or by its next opening (`RetirerFicheALiberer` true: the caller frees it).
// - Memorised forms: `CreerFicheMemorisee` creates an application-wide form into its variable,
//   after destroying every form queued by `LibererFicheMemorisee` / `AjouterFicheADetruire`.
// - `TerminerRegistresFiches` is the end of the run's order: the application-wide selection
//   window's `LibererFicheMemorisee` (when one is recorded), `DetruireFichesEnAttente`, then
//   `LibererFichesALiberer`.
// - Size classes: `AdapterTaillesALaFenetre` turns the host's main-window client size into the
//   width and height classes (1 to 6) the screens pick widths and fonts from.
// Variables are identified by their address, as the screens' globals are. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "toolkit/ui/Forms.h"

namespace korvale {

// A form variable seen through its address: read it, clear it.
struct TVariableFiche {
  const void* Adresse = nullptr;
  std::function<TCustomForm*()> Lire;
  std::function<void()> Effacer;

  template <class F>
  static TVariableFiche De(F*& variable) {
    F** v = &variable;
    return {v, [v] { return static_cast<TCustomForm*>(*v); }, [v] { *v = nullptr; }};
  }
};

// ---------------------------------------------------------------- deferred release
bool AjouterFicheALiberer(TCustomForm* fiche, TVariableFiche variable);
template <class F>
bool AjouterFicheALiberer(TCustomForm* fiche, F*& variable) {
  return AjouterFicheALiberer(fiche, TVariableFiche::De(variable));
}
bool RetirerFicheALiberer(TCustomForm* fiche);
void LibererFichesALiberer();
// One modal showing of a window made for it: a window left from the previous showing is freed
// first, the new one (owned by the application, built with `arguments`) is queued for the
// deferred release once closed. The modal result.
template <class F, class... A>
TModalResult AfficherFicheModaleALiberer(F*& variable, A&&... arguments) {
  if (RetirerFicheALiberer(variable)) delete variable;
  variable = new F(&Application(), std::forward<A>(arguments)...);
  const TModalResult resultat = variable->ShowModal();
  AjouterFicheALiberer(variable, variable);
  return resultat;
}
// Registered forms (for tests and traces).
int32_t NombreFichesALiberer();

// ---------------------------------------------------------------- memorised forms
bool AjouterFicheADetruire(TVariableFiche variable);
bool RetirerFicheADetruire(TVariableFiche variable);
bool LibererFicheMemorisee(TVariableFiche variable);
void DetruireFichesEnAttente();
void MemoriserFicheCreee(TVariableFiche variable);   // CreerFicheMemorisee's last step

template <class F>
void CreerFicheMemorisee(F*& reference) {
  DetruireFichesEnAttente();
  reference = new F(&Application());
  MemoriserFicheCreee(TVariableFiche::De(reference));
}
template <class F>
bool LibererFicheMemorisee(F*& reference) { return LibererFicheMemorisee(TVariableFiche::De(reference)); }
template <class F>
bool AjouterFicheADetruire(F*& reference) { return AjouterFicheADetruire(TVariableFiche::De(reference)); }
template <class F>
bool RetirerFicheADetruire(F*& reference) { return RetirerFicheADetruire(TVariableFiche::De(reference)); }

// The application-wide selection window's variable, freed first at the end of the run.
void DefinirFicheSelectionApplication(TVariableFiche variable);

// The idle service of the deferred release (idle kind 1, the main window's idle processing).
void InitialiserRegistresFiches();
// The end of the run, before the application's own end.
void TerminerRegistresFiches();

// ---------------------------------------------------------------- size classes
extern int32_t ClasseLargeurFenetre, ClasseHauteurFenetre;
extern uint8_t IndiceClasseLargeur;
extern int32_t LargeurClientFenetre, HauteurUtileFenetre, HauteurDisponibleFenetre;
inline constexpr int32_t SeuilsLargeurFenetre[10] = {1, 580, 700, 900, 1100, 1300, 0, 0, 0, 0};
inline constexpr int32_t SeuilsHauteurFenetre[10] = {200, 385, 450, 510, 670, 800, 0, 0, 0, 0};

// Recomputes the classes from the host's main window; re-lays out the main window and the
// current display tab when an input changed or `Forcer` is set.
void AdapterTaillesALaFenetre(bool Forcer);
// Back to the start state (class 1, sizes 0).
void ReinitialiserTaillesFenetre();

}  // namespace korvale
