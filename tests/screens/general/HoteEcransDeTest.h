// A fixture host for the screens' tests: a main window of a given client size and toolbar, its
// re-layouts counted. Installed for the fixture's lifetime; the size classes, the tab tables
// and the registries start from their initial state and are put back to it.
#pragma once

#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"

namespace korvale {

class THoteEcransEssai : public IHoteEcrans {
 public:
  THoteEcransEssai() {
    ReinitialiserTaillesFenetre();
    ReinitialiserOngletsAffichage();
    InstallerHoteEcrans(this);
  }
  ~THoteEcransEssai() override {
    TerminerRegistresFiches();
    ReinitialiserOngletsAffichage();
    ReinitialiserTaillesFenetre();
    InstallerHoteEcrans(nullptr);
  }
  TCustomForm* FenetrePrincipale() override { return nullptr; }
  int32_t LargeurClient() override { return Largeur; }
  int32_t HauteurClient() override { return Hauteur; }
  bool BarreOutilsVisible() override { return BarreVisible; }
  int32_t HauteurBarreOutils() override { return HauteurBarre; }
  void PlacerZoneEcranPrincipal() override { ++Placements; }
  bool ProfesseursDetailles() override { return Detailles; }

  int32_t Largeur = 0, Hauteur = 0, HauteurBarre = 30, Placements = 0;
  bool BarreVisible = false, Detailles = false;
};

}  // namespace korvale
