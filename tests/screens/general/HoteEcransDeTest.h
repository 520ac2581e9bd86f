// A fixture host for the screens' tests: a main window of a given client size and toolbar, its
// re-layouts counted. Installed for the fixture's lifetime; the size classes, the tab tables
// and the registries start from their initial state and are put back to it.
#pragma once

#include <string>
#include <vector>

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
  TBarreOutilsHote BarreOutils() override { return Barre; }
  void CmdRadirirDebutConstruireDepuisGEPClick() override { Commandes.push_back("GEP"); }
  void CmdRadirirDebutCreerBaseDepuisLUMClick() override { Commandes.push_back("LUM"); }
  void CmdConstruireDepuisAnneePrecedenteDebutClick() override { Commandes.push_back("AnneePrecedente"); }
  void NouvelleBaseClick() override { Commandes.push_back("BaseVide"); }
  void CmdRadirirDebutCreerBaseDepuisQVClick() override { Commandes.push_back("QV"); }
  void ConstruirelabasedepuisSTSWEB1Click() override { Commandes.push_back("StsWeb"); }

  int32_t Largeur = 0, Hauteur = 0, HauteurBarre = 30, Placements = 0;
  bool BarreVisible = false, Detailles = false;
  TBarreOutilsHote Barre;
  std::vector<std::string> Commandes;   // the construction commands launched, in order
};

}  // namespace korvale
