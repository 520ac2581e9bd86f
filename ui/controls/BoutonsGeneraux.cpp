/*
 * Lays out, paints and hit-tests a row of buttons kept in a fixed array. RectangleBouton computes
 * the geometry; Paint draws in its rectangles and BoutonEn searches them, so what is seen and what
 * reacts to the mouse agree. MouseDown records the pressed button in appuye_, and MouseUp consumes
 * it to decide whether a click took place.
 */
#include "ui/controls/BoutonsGeneraux.h"

#include "toolkit/ui/Graphics.h"

namespace korvale {

TBoutonsGeneraux::TBoutonsGeneraux(TComponent* AOwner) : TGraphicControl(AOwner) {}

void TBoutonsGeneraux::Rafraichir() {
  ++rafraichissements_;
  Invalidate();
}

void TBoutonsGeneraux::DefinirBouton(int32_t bouton, const TBoutonGeneral& b) {
  // at() throws std::out_of_range for a number outside 0 to 13, before a repaint is counted.
  boutons_.at(size_t(bouton)) = b;
  Rafraichir();
}

void TBoutonsGeneraux::DefinirBoutonVisible(int32_t bouton, bool valeur) {
  TBoutonGeneral& b = boutons_.at(size_t(bouton));
  if (b.Visible == valeur) return;
  b.Visible = valeur;
  Rafraichir();
}

void TBoutonsGeneraux::DefinirBoutonActif(int32_t bouton, bool valeur) {
  TBoutonGeneral& b = boutons_.at(size_t(bouton));
  if (b.Actif == valeur) return;
  b.Actif = valeur;
  Rafraichir();
}

TRect TBoutonsGeneraux::RectangleBouton(int32_t bouton) {
  if (bouton < 0 || bouton >= NombreBoutons || !boutons_[size_t(bouton)].Visible) return Rect(0, 0, 0, 0);
  TCanvas& c = Canvas();
  c.Font = Font();
  // "Ag" has both an ascender and a descender, so the height does not depend on a button's own
  // text.
  const int32_t hauteur = EspaceHaut + c.TextHeight("Ag") + EspaceBas;
  int32_t x = 0;
  for (int32_t i = 0; i < NombreBoutons; ++i) {
    const TBoutonGeneral& b = boutons_[size_t(i)];
    if (!b.Visible) continue;
    const int32_t largeur = c.TextWidth(b.Texte) + 2 * MargeTexte;
    if (i == bouton) return Rect(x, MargeHaut, x + largeur, MargeHaut + hauteur);
    // With the default margins, texts 40 and 60 pixels wide give 0 to 56, then 57 to 133.
    x += largeur + Ecart;
  }
  return Rect(0, 0, 0, 0);
}

int32_t TBoutonsGeneraux::BoutonEn(int32_t x, int32_t y) {
  for (int32_t i = 0; i < NombreBoutons; ++i) {
    const TRect r = RectangleBouton(i);
    // Right and bottom edges are excluded, so the gap belongs to no button; a hidden button's
    // empty rectangle fails the first test.
    if (r.Right > r.Left && x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) return i;
  }
  return -1;
}

void TBoutonsGeneraux::Paint() {
  TCanvas& c = Canvas();
  c.Font = Font();
  for (int32_t i = 0; i < NombreBoutons; ++i) {
    const TBoutonGeneral& b = boutons_[size_t(i)];
    if (!b.Visible) continue;
    // This call reassigns the canvas font, so the text colour must be set after it.
    const TRect r = RectangleBouton(i);
    // A disabled bar or button is drawn greyed.
    const bool actif = b.Actif && Enabled();
    c.Brush.Style = TBrushStyle::bsSolid;
    c.Brush.Color = actif ? b.Couleur : clGray;
    c.FillRect(r);
    c.Brush.Style = TBrushStyle::bsClear;
    c.Font.Color = actif ? clWhite : clSilver;
    c.TextOut(r.Left + MargeTexte, r.Top + EspaceHaut, b.Texte);
  }
}

void TBoutonsGeneraux::MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) {
  TGraphicControl::MouseDown(b, s, x, y);
  // Forgotten first, so that a refused press cannot pair with a later release.
  appuye_ = -1;
  if (b != TMouseButton::mbLeft || !Enabled()) return;
  const int32_t bouton = BoutonEn(x, y);
  if (bouton < 0 || !boutons_[size_t(bouton)].Actif) return;
  appuye_ = bouton;
  if (OnSourisAppuye) OnSourisAppuye(this, bouton);
}

void TBoutonsGeneraux::MouseUp(TMouseButton b, TShiftState s, int32_t x, int32_t y) {
  TGraphicControl::MouseUp(b, s, x, y);
  const int32_t appuye = appuye_;
  appuye_ = -1;
  // The state is tested again because the button may have been disabled or hidden since the press.
  if (b != TMouseButton::mbLeft || appuye < 0 || !Enabled() || BoutonEn(x, y) != appuye || !boutons_[size_t(appuye)].Actif) return;
  if (OnSourisClick) OnSourisClick(this, appuye);
}

}  // namespace korvale
