/*
 * Shows a small floating window, the ghost, that carries a text near the pointer as a drag image,
 * a bubble or an indication. A Creer function replaces the current ghost and sets its style;
 * PlacerFantome then sizes it to its caption and keeps it near the point given; DetruireFantome
 * removes it. They share FantomeCourant, the single current ghost. For rounded ghosts, size or
 * placement changes only mark the window region as outdated, and the next painting rebuilds it.
 */
#include "ui/controls/Fantome.h"

#include <algorithm>

#include "ui/controls/RoutinesDessin.h"
#include "ui/lists/VclListe.h"

namespace korvale {

// Null when there is no ghost; PlacerFantome, ColorerFantomeSelonPosition and DetruireFantome then
// do nothing.
TFantome* FantomeCourant = nullptr;

namespace {
constexpr int32_t Marge = 3;
constexpr TColor JauneClair = 0xDBFFFF, JauneBulle = 0xE1FFFF;
const char* const TexteSelection = "S\xC3\xA9lection";

// The canvas the ghost measures its texts with (its window's).
TCanvas& CanevasDe(TFantome* f) {
  TCanvas& c = f->Canvas();
  c.Font = f->Font();
  return c;
}

TFantome* Nouveau() {
  // The previous ghost goes first, so that two are never current together.
  DetruireFantome();
  FantomeCourant = new TFantome(&Application());
  FantomeCourant->SetCaption(TexteSelection);
  return FantomeCourant;
}
}  // namespace

TFantome::TFantome(TComponent* AOwner) : TForm(AOwner) {
  SetBorderStyle(bsNone);
  BorderIcons = 0;
  FormStyle = fsStayOnTop;
  SansActivation = true;
  Position = poDesigned;
  SetColor(clBtnFace);
  ChangeFont([](TFont& f) {
    f.Name = "System";
    f.Height = 13;
  });
  SetBounds(0, 0, 132, 23);
}

TFantome::~TFantome() {
  // Covers a deletion that does not come through DetruireFantome, such as one by the owner, which
  // would leave a dangling pointer.
  if (FantomeCourant == this) FantomeCourant = nullptr;
}

void TFantome::Dispatch(TMessage& m) {
  // The ghost floats under the pointer that drags it: the pointer goes through to the list below
  // (which would otherwise be left, and drop its ghost, at the first move).
  if (m.Msg == WM_NCHITTEST) {
    m.Result = HTTRANSPARENT;
    return;
  }
  // The caption is painted inside the window, so a new text needs a repaint.
  if (m.Msg == CM_TEXTCHANGED) Invalidate();
  TForm::Dispatch(m);
}

void TFantome::Resize() {
  if (Arrondi) RegionAMettreAJour = true;
  TForm::Resize();
}

TRegion TFantome::DonnerRegion() const {
  const int32_t w = width_, h = height_;
  // The corner shrinks with a small window: 132 x 12 gives 12 instead of 16.
  const int32_t r = (w < 16 || h < 16) ? std::min(w, h) : 16;
  if (!AvecPointe) return TRegion::RoundRect(Rect(0, 0, w + 1, h + 1), r, r);
  TRegion region;
  // The body leaves a strip at the bottom and on the pointer's side, where a triangle joined to it
  // reaches the window's corner.
  if (PointeADroite) {
    region = TRegion::RoundRect(Rect(0, 0, w - 4, h - 4), r, r);
    region.Union(TRegion::Polygon({{w - 5, h - 13}, {w, h}, {w - 13, h - 5}}));
  } else {
    region = TRegion::RoundRect(Rect(5, 0, w + 1, h - 4), r, r);
    region.Union(TRegion::Polygon({{5, h - 13}, {0, h}, {13, h - 5}}));
  }
  return region;
}

void TFantome::DefinirRegion() {
  const TRegion r = DonnerRegion();
  SetWindowRegion(&r);
  RegionAMettreAJour = false;
}

TRect TFantome::MesurerTexte(TCanvas& c) const {
  TRect r = Rect(0, 0, width_, height_);
  // DT_CALCRECT only measures: it adjusts the rectangle to the wrapped text and draws nothing.
  c.DrawText(text_, r, DT_CALCRECT | DT_WORDBREAK | DT_VCENTER);
  r.Right += 6;
  r.Bottom += 4;
  return r;
}

void TFantome::PeindreLigneSimple(TCanvas& c) {
  TRect r = Rect(0, 0, width_, height_);
  uint16_t flags = DT_SINGLELINE | DT_VCENTER;
  // Centred only when the text fits; a longer one stays left-aligned so that its beginning is
  // visible.
  if (width_ >= c.TextWidth(text_) + 2) flags |= DT_CENTER;
  DessinerTexteDansRect(c, r, text_, flags);
  if (!SuitLePoint) {
    c.Brush.Style = bsSolid;
    c.Brush.Color = c.Font.Color;
    c.FrameRect(r);
  }
}

void TFantome::PeindreBulle(TCanvas& c) {
  if (Informations || AvecPointe) {
    TRect mesure = MesurerTexte(c);
    // The left offset is 5 pixels larger when the tail is on the left, as the body then starts at
    // 5.
    OffsetRect(mesure, PointeADroite ? 11 : 16, 1);
    c.Brush.Style = bsClear;
    c.DrawText(text_, mesure, DT_WORDBREAK | DT_VCENTER);
  } else {
    PeindreLigneSimple(c);
  }
  // Applied before the outline is drawn, so that the window's shape and its frame match.
  if (RegionAMettreAJour) DefinirRegion();
  c.Brush.Style = bsSolid;
  c.Brush.Color = clBlack;
  c.FrameRegion(DonnerRegion(), 1, 1);
}

void TFantome::PeindreFantome(TCanvas& c) {
  if (Informations || AvecPointe) {
    TRect r = Rect(3, 1, width_, height_);
    c.Brush.Style = bsClear;
    c.DrawText(text_, r, DT_WORDBREAK);
    TRect cadre = Rect(0, 0, width_, height_);
    if (Informations) {
      c.Frame3D(cadre, clWhite, c.Font.Color, 1);
    } else {
      c.Brush.Style = bsSolid;
      c.Brush.Color = c.Font.Color;
      c.FrameRect(cadre);
    }
  } else {
    PeindreLigneSimple(c);
  }
}

void TFantome::PaintWindow(TCanvas& c) {
  c.Font = font_;
  c.Brush.Style = bsSolid;
  c.Brush.Color = color_;
  c.FillRect(Rect(0, 0, width_, height_));
  if (Arrondi) PeindreBulle(c);
  else PeindreFantome(c);
  TForm::PaintWindow(c);
}

TFantome* CreerFantomeGlisser(TLumCustomAbstractList* liste) {
  TFantome* f = Nouveau();
  f->Arrondi = liste->FantomeArrondi;
  f->Informations = liste->ShowLumLigne;
  // Without ShowLumLigne the colour tells the action: red for ModeSuppression, green otherwise.
  f->SetColor(liste->ShowLumLigne ? JauneClair : liste->ModeAction() == ModeSuppression ? clRed : clGreen);
  f->SuitLePoint = true;
  f->AvecPointe = false;
  f->SetBounds(0, 0, liste->DefaultColWidth() + (f->Arrondi ? 16 : 0), liste->DefaultRowHeight());
  TFont police = liste->Font();
  police.Color = liste->ShowLumLigne ? clBlack : clWhite;
  police.Style = 0;
  f->SetFont(police);
  return f;
}

TFantome* CreerFantomeBulle(TLumCustomAbstractList* liste, bool ancreEnBas) {
  TFantome* f = Nouveau();
  f->Arrondi = liste->FantomeArrondi;
  f->Informations = liste->ShowLumLigne;
  f->SuitLePoint = true;
  f->AncreEnBas = ancreEnBas;
  f->AvecPointe = true;
  // The 21 is the drag ghost's 16 plus 5 for the tail, which also takes the 5 pixels of height.
  f->SetBounds(0, 0, liste->DefaultColWidth() + (f->Arrondi ? 21 : 0),
               liste->DefaultRowHeight() + (f->Arrondi ? 5 : 0));
  TFont police = liste->Font();
  police.Color = clBlack;
  police.Name = "Arial";
  police.Style = 0;
  f->SetFont(police);
  f->SetColor(f->Arrondi ? clWhite : JauneBulle);
  return f;
}

TFantome* CreerFantomeIndication(int32_t bas, int32_t haut, const TFont& police, bool arrondi) {
  TFantome* f = Nouveau();
  f->SetColor(arrondi ? clWhite : clYellow);
  f->SuitLePoint = f->Informations = f->AvecPointe = false;
  // The width stays at the constructor's 132 until PlacerFantome measures the caption.
  f->SetHeight(bas - haut);
  TFont p = police;
  p.Color = clBlack;
  f->SetFont(p);
  f->Arrondi = arrondi;
  return f;
}

int32_t DonnerLargeurPlusLongueLigne(TCanvas* canvas, const std::string& texte) {
  if (!canvas) return 0;
  int32_t plus = 0;
  size_t debut = 0;
  while (true) {
    const size_t fin = texte.find("\r\n", debut);
    // For "ab\r\nabcd" the pieces are "ab" and, from position 4, "abcd". The last piece passes
    // npos as its length, which takes the rest.
    plus = std::max(plus, canvas->TextWidth(texte.substr(debut, fin == std::string::npos ? fin : fin - debut)));
    if (fin == std::string::npos) break;
    debut = fin + 2;
  }
  return plus;
}

void PlacerFantome(TPoint p, bool ajuster) {
  TFantome* f = FantomeCourant;
  if (!f) return;
  // The screen is the toolkit's one monitor and its desktop.
  const int32_t gauche = 0, haut = 0, droite = Screen().Width, bas = Screen().Height;
  int32_t x, y, w = f->Width(), h = f->Height();
  // Raises a ghost that does not follow the pointer: with a height of 20, a is 15 and a point at
  // 100 gives a top of 85.
  const int32_t a = h * 3 / 4;
  auto vertical = [&](int32_t py, int32_t decalage) {
    if (f->SuitLePoint) return py < haut ? haut + Marge : py > bas - h - Marge ? bas - h - Marge : py + decalage;
    return py < a ? 0 : py > bas - h - a ? bas - h - a : py - a;
  };
  if (f->Arrondi) {
    if (f->AvecPointe) p.Y += 5;
    // With `ajuster` the right edge is not limited here, because the bubble may flip to the other
    // side below.
    x = p.X < gauche ? gauche + Marge : (p.X <= droite - w - Marge || ajuster) ? p.X : droite - w - Marge;
    y = vertical(p.Y, 0);
    w = DonnerLargeurPlusLongueLigne(&CanevasDe(f), f->Caption()) + 26;
    if (ajuster) {
      // On a screen 1000 wide, a bubble 200 wide at 900 would end at 1100, beyond 997, so it moves
      // to 700 with its tail on the right.
      f->PointeADroite = x + w > droite - Marge;
      if (f->PointeADroite) x -= w;
      x = std::max(x, gauche + Marge);
      y = std::min(y, bas - h - Marge);
      y = std::max(y, haut + Marge);
    }
  } else {
    x = p.X < gauche ? gauche + Marge : p.X > droite - w - Marge ? droite - w - Marge : p.X + Marge;
    y = vertical(p.Y, Marge);
    w = CanevasDe(f).TextWidth(f->Caption()) + 10;
    if (ajuster) {
      x = std::min(x, droite - w - Marge);
      x = std::max(x, gauche + Marge);
      y = std::min(y, bas - h - Marge);
      y = std::max(y, haut + Marge);
    }
  }
  if (f->Informations || f->AvecPointe) {
    // A text on several lines makes the window as high as it needs.
    TCanvas& c = CanevasDe(f);
    TRect r = Rect(0, 0, w, h);
    c.DrawText(f->Caption(), r, DT_CALCRECT | DT_WORDBREAK);
    h = std::max(h, r.Height() + 9);
    // Height() is still the old height, as SetBounds comes later. Growing from 20 to 45 moves the
    // top up by 25 and keeps the lower edge in place.
    if (f->AncreEnBas) y -= h - f->Height();
  }
  f->SetBounds(x, y, w, h);
  // A flip of PointeADroite changes the shape even when the size stays the same, so Resize alone
  // would not be enough to mark it.
  f->RegionAMettreAJour = true;
}

void ColorerFantomeSelonPosition(TPoint ecran, TPoint dansListe, int32_t largeur, int32_t hauteur) {
  TFantome* f = FantomeCourant;
  if (!f) return;
  PlacerFantome(ecran, false);
  // `dansListe` is in the list's own coordinates, unlike `ecran`, which places the window.
  const bool dedans = Rect(0, 0, largeur, hauteur).Contains(dansListe);
  f->SetColor(dedans ? clYellow : clRed);
  f->ChangeFont([dedans](TFont& p) { p.Color = dedans ? clBlack : clWhite; });
}

void DetruireFantome() {
  TFantome* f = FantomeCourant;
  if (!f) return;
  // Cleared before hiding and deleting, so code run meanwhile finds no current ghost.
  FantomeCourant = nullptr;
  f->Hide();
  delete f;
}

}  // namespace korvale
