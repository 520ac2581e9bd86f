// RegistreEcrans: the screens a user opens in the main screen window, declared once each.
//
// - An entry (`TEcranEnregistre`) names a screen, the display tab that carries it (1 to 13), the
//   side list beside it (a kind of `ListesAnnexes`, 0 none) and three operations: `Afficher`
//   docks the screen into the display area (creating its form), `Fermer` takes it back (its form
//   queued for the deferred release), `Actualiser` refreshes it after the side list's selection
//   or the period changed. `Disposer`, when given, lays the docked screen out again after the
//   display area changed size (the host calls it from the area's resize).
// - The screens of a tab are its modes, in the order of registration: the tab's `Valeur` is the
//   mode's rank from 0. A tab with no screen registered has no display: its command-bar button is
//   shown disabled.
// - The host window (EcnMenus) fills the display tabs and side lists from this registry while it
//   lives; korvale-demo lists it and renders any entry. Entries are registered once, at the
//   screens' start-up (`InitialiserEcrans`).
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/ui/Controls.h"

namespace korvale {

struct TEcranEnregistre {
  std::string Nom;           // the screen's name in korvale-demo and the mode button's ("BoutonMode" + Nom)
  std::string Libelle;       // the mode button's caption (UTF-8)
  uint8_t Onglet = 0;        // the display tab, 1 to 13
  uint8_t ListeAnnexe = 0;   // the side-list kind shown beside it, 0 none
  bool AvecPeriode = false;  // the period selector stands in the side list's title
  std::function<void(TWinControl* Zone)> Afficher;
  std::function<void()> Fermer;
  std::function<void()> Actualiser;
  std::function<void()> Disposer = {};   // optional
};

// Adds an entry; a second entry of the same name, an empty operation or a tab outside 1 to 13 is
// refused (false), the registry unchanged.
bool EnregistrerEcran(TEcranEnregistre ecran);
const std::vector<TEcranEnregistre>& EcransEnregistres();
// The entry of that name, or of that tab and mode (null when none).
const TEcranEnregistre* EcranEnregistre(const std::string& nom);
const TEcranEnregistre* EcranOnglet(uint8_t onglet, int32_t mode);
// The rank of an entry among its tab's screens (its mode); -1 when it is not registered.
int32_t ModeEcran(const TEcranEnregistre& ecran);
// The number of screens of a tab.
int32_t NombreEcransOnglet(uint8_t onglet);
void ViderEcransEnregistres();

}  // namespace korvale
