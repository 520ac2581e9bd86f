// TBoutonsGeneraux: the command bar of the main window, a strip of large coloured buttons that
// open the areas of the application. Each of its fourteen buttons has a text, a colour, a
// reference tag, a visibility and an enabled flag; the visible buttons are drawn from the left,
// each as wide as its text plus a margin, `Ecart` pixels apart, `MargeHaut` from the top.
// A press on an enabled button fires `OnSourisAppuye`, its release over the same button
// `OnSourisClick`, both with the button's number (0 to 13). The visibility and enabled setters
// repaint only when the value changes. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "toolkit/ui/Controls.h"

namespace korvale {

struct TBoutonGeneral {
  std::string Texte;
  TColor Couleur = clBlack;
  int32_t Tag = 0;
  bool Visible = false;
  bool Actif = false;
};

class TBoutonsGeneraux : public TGraphicControl {
 public:
  static constexpr int32_t NombreBoutons = 14;
  using TEvenementBouton = std::function<void(TComponent* Sender, int32_t bouton)>;

  explicit TBoutonsGeneraux(TComponent* AOwner);

  const TBoutonGeneral& Bouton(int32_t bouton) const { return boutons_.at(size_t(bouton)); }
  // The design state of a button (text, colour, tag, visibility, enabled flag).
  void DefinirBouton(int32_t bouton, const TBoutonGeneral& b);
  void DefinirBoutonVisible(int32_t bouton, bool valeur);
  void DefinirBoutonActif(int32_t bouton, bool valeur);

  int32_t MargeHaut = 9;     // buttons' distance from the top
  int32_t Ecart = 1;         // pixels between two buttons
  int32_t EspaceHaut = 6;    // text's inner spacing above
  int32_t EspaceBas = 5;     // and below
  int32_t MargeTexte = 8;    // text's margin on each side

  // The button under a point of the bar, -1 for none (hidden buttons take no room).
  int32_t BoutonEn(int32_t x, int32_t y);
  // The rectangle of a visible button in the bar (empty for a hidden one).
  TRect RectangleBouton(int32_t bouton);
  // Repaints asked so far by the setters (a bar that did not change asks none).
  int32_t NombreRafraichissements() const { return rafraichissements_; }

  TEvenementBouton OnSourisAppuye;
  TEvenementBouton OnSourisClick;

 protected:
  void Paint() override;
  void MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) override;
  void MouseUp(TMouseButton b, TShiftState s, int32_t x, int32_t y) override;

 private:
  void Rafraichir();
  std::array<TBoutonGeneral, NombreBoutons> boutons_{};
  int32_t appuye_ = -1;
  int32_t rafraichissements_ = 0;
};

}  // namespace korvale
