// Fantome: the ghost window, a small borderless stay-on-top window floating near the pointer:
// the ghost that follows rows dragged out of or across a list, the hint bubble of list titles,
// and the week hint of the calendar strips.
//
// - One ghost at most (`FantomeCourant`): a creation routine called while one exists first
//   destroys it, so no window is ever left on screen unreferenced.
// - It never takes the activation (`SansActivation`): the focus and the keys stay where they were.
//   It is transparent to the pointer (HTTRANSPARENT): presses and moves reach what lies below.
// - Drawn as a plain rectangle, or as a rounded bubble (`Arrondi`: the window region has rounded
//   corners, with a pointer at a bottom corner when `AvecPointe`). Texts are UTF-8; lines are
//   separated by CR LF.
// - Placement keeps it 3 pixels inside the screen (the toolkit's single monitor is the desktop).
// Main thread only.
#pragma once

#include <string>

#include "toolkit/ui/Forms.h"

namespace korvale {

class TLumCustomAbstractList;

class TFantome : public TForm {
 public:
  explicit TFantome(TComponent* AOwner);
  ~TFantome() override;   // a ghost freed by its owner stops being the current one
  void Dispatch(TMessage& m) override;

  bool Informations = false;   // word-wrapped text; a raised frame in the plain style
  bool AvecPointe = false;     // the bubble has a pointer
  bool SuitLePoint = false;    // placed at the point (else centred three quarters above it)
  bool Arrondi = false;        // rounded bubble style
  bool PointeADroite = false;  // the pointer at the bottom-right corner (else bottom-left)
  bool RegionAMettreAJour = true;
  bool AncreEnBas = false;     // a bubble resizing itself keeps its bottom edge

  // The window region of the bubble style, for the current size and pointer side.
  TRegion DonnerRegion() const;
  void DefinirRegion();

 protected:
  void PaintWindow(TCanvas& canvas) override;
  void Resize() override;

 private:
  void PeindreBulle(TCanvas& c);
  void PeindreFantome(TCanvas& c);
  // The caption measured word-wrapped in the client width, grown by 6 and 4.
  TRect MesurerTexte(TCanvas& c) const;
  void PeindreLigneSimple(TCanvas& c);
};

extern TFantome* FantomeCourant;

// The drag ghost of a list: red while deleting, green while moving, light yellow with the list's
// row information (ShowLumLigne); DefaultColWidth by DefaultRowHeight (16 wider when rounded).
TFantome* CreerFantomeGlisser(TLumCustomAbstractList* liste);
// The title hint bubble of a list (with a pointer; rounded: white, else light yellow).
TFantome* CreerFantomeBulle(TLumCustomAbstractList* liste, bool ancreEnBas);
// The week hint of the calendar strips: height bas - haut, the font in black.
TFantome* CreerFantomeIndication(int32_t bas, int32_t haut, const TFont& police, bool arrondi);
// Places the ghost near a screen point; `ajuster` keeps it wholly inside the screen (a rounded
// bubble then opens to the left of the point near the right edge, its pointer at the right).
void PlacerFantome(TPoint ecran, bool ajuster);
// Places it at the point: yellow with black text while the point in the list lies inside
// (0, 0, largeur, hauteur), red with white text outside.
void ColorerFantomeSelonPosition(TPoint ecran, TPoint dansListe, int32_t largeur, int32_t hauteur);
// The width of the widest line of the text in the canvas's font; 0 without canvas.
int32_t DonnerLargeurPlusLongueLigne(TCanvas* canvas, const std::string& texte);
void DetruireFantome();

}  // namespace korvale
