// EcnInformationsEleve: the floating windows that accompany the student sheet (the information
// window, the contact sheet) and the state of the sheet's toolbar.
// - Each window remembers, per position slot, whether it shows and where (`TEmplacementsFenetre`):
//   changing slot saves the window's position into the slot it was showing and gives the new
//   slot's position.
// - The information window's values and the toolbar's buttons are computed without a control.
// Texts are Windows-1252. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace korvale {

class TEmplacementsFenetre {
 public:
  struct TEmplacement {
    bool Visible = false;
    int32_t Gauche = 0, Haut = 0;
  };
  explicit TEmplacementsFenetre(int32_t nombre) : emplacements_(nombre) {}
  // The window now at (gauche, haut) moves to `emplacement`: its position is kept for the slot it
  // was showing, and the new slot's state is returned (an unknown slot shows nothing).
  TEmplacement Changer(int32_t emplacement, int32_t gauche, int32_t haut);
  TEmplacement& operator[](int32_t emplacement) { return emplacements_.at(emplacement); }
  int32_t Courant() const { return courant_; }

 private:
  std::vector<TEmplacement> emplacements_;
  int32_t courant_ = -1;
};

// A regime's or a school's label, or "EcnInformationEleveNonRenseigne" when there is none.
std::string ValeurInformationEleve(const std::string& libelle);

// The toolbar of the student sheet, in the bar's order.
enum TBoutonFicheEleve { bfePremier, bfeSecond, bfeContact, bfePhoto, bfeClasse, bfeDernier, bfeNombre };
struct TFaitsBarreFicheEleve {
  int32_t Selectionnes = 0;        // selected students
  int32_t ClassesSelectionnees = 0;
  int32_t Mode = 0;                // the sheet's mode
  bool ClasseAvecMaquette = false; // the first selected class has its transcript-template flag
  bool ContactVisible = false, PhotoVisible = false;
};
struct TEtatBoutonFicheEleve {
  bool Visible = true, Actif = false, Enfonce = false;
};
std::array<TEtatBoutonFicheEleve, bfeNombre> EtatBoutonsFicheEleve(const TFaitsBarreFicheEleve& f);
// The bar's left and width: right-aligned 4 pixels from the host's right edge, as wide as its
// visible buttons with their margins.
struct TPlacementBarre {
  int32_t Gauche = 0, Largeur = 0;
};
TPlacementBarre PlacerBarreFicheEleve(int32_t largeurHote, const std::array<TEtatBoutonFicheEleve, bfeNombre>& etats,
                                      const std::array<int32_t, bfeNombre>& largeursAvecMarges);

}  // namespace korvale
