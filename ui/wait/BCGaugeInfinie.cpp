/*
 * Slides a row of small pictures across the control: a timer advances one offset and invalidates,
 * and the painting draws the row at that offset. The pictures are laid out once in an off-screen
 * strip, so a frame costs a single bitmap draw; with an empty picture there is no strip and plain
 * blocks are drawn instead. The timer pointer doubles as the running flag. The block size is taken
 * at the start, and the starting offset is worked out from it and the count.
 */
#include "ui/wait/BCGaugeInfinie.h"

#include "ui/controls/BitmapChangeColor.h"

namespace korvale {

namespace {

// The moving picture: a blue rounded square on the key colour.
TOctets DessinerImageJauge() {
  TBitmap b(13, 13);
  TCanvas& c = b.Canvas();
  c.Brush.Style = bsSolid;
  c.Brush.Color = static_cast<TColor>(0x00FF00FF);
  c.FillRect(Rect(0, 0, 13, 13));
  c.Pen.Color = static_cast<TColor>(RGB(0x20, 0x50, 0xB0));
  c.Brush.Color = static_cast<TColor>(RGB(0x30, 0x70, 0xE0));
  c.RoundRect(0, 0, 13, 13, 5, 5);
  c.Brush.Color = static_cast<TColor>(RGB(0x80, 0xB0, 0xF8));
  c.Pen.Color = c.Brush.Color;
  c.Rectangle(3, 3, 7, 6);
  return b.SaveToBytes();
}

}  // namespace

TBCGaugeInfinie::TBCGaugeInfinie(TComponent* AOwner) : TCustomControl(AOwner), arrondi_(this) {
  arrondi_.SetRayonCourbure(2);
  arrondi_.SetCoinsArrondis(akHautGauche | akBasGauche | akHautDroit | akBasDroit);
  arrondi_.SetParentRayonCourbure(false);
  arrondi_.SetParentCoinsArrondis(false);
  arrondi_.SetBordure(false);
  arrondi_.SetModifie(true);
  SetBounds(Left(), Top(), 100, 17);
  // The bytes are registered under this name on first use, so later gauges load the same ones, and
  // a picture registered earlier under that name is taken instead.
  if (!TrouverRessource("ImageJaugeInfinie")) EnregistrerRessource("ImageJaugeInfinie", DessinerImageJauge());
  picture_.LoadFromBytes(*TrouverRessource("ImageJaugeInfinie"));
  SurChangementImage();
}

TBCGaugeInfinie::~TBCGaugeInfinie() = default;

void TBCGaugeInfinie::SetStartAuto(bool v) {
  startAuto_ = v;
  if (v) Demarrer();
}

void TBCGaugeInfinie::SetNbImage(int32_t n) {
  if (n == nbImage_) return;
  nbImage_ = n;
  // Without a strip nothing needs rebuilding: the blocks read the count at each painting. A
  // running row keeps its offset, and the new count moves the starting point at the next return to
  // the left.
  if (bande_) ConstruireBande();
}

void TBCGaugeInfinie::SetCouleur(TColor c) {
  if (c == couleur_) return;
  couleur_ = c;
  if (changeCouleur_ && !picture_.Empty()) RecolorerImage();
}

void TBCGaugeInfinie::SetChangeCouleurPicture(bool v) {
  if (v == changeCouleur_) return;
  changeCouleur_ = v;
  if (!picture_.Empty()) RecolorerImage();
}

void TBCGaugeInfinie::DefinirImage(const TBitmap* image) {
  if (image) picture_ = *image;
  else picture_.SetSize(0, 0);
  SurChangementImage();
}

void TBCGaugeInfinie::SurChangementImage() {
  if (picture_.Empty()) {
    bande_.reset();
    return;
  }
  // Leaves 2 pixels above and below the picture, for the frame.
  SetHeight(picture_.Height() + 4);
  if (!bande_) bande_ = std::make_unique<TBitmap>();
  ConstruireBande();
}

void TBCGaugeInfinie::ConstruireBande() {
  if (!bande_ || picture_.Empty()) return;
  const int32_t w = picture_.Width(), n = std::max(nbImage_, 0);
  // The pictures are 2 pixels apart with no gap after the last: three of 13 pixels give 3 * 15 - 2
  // = 43. A count of 0 would give -2, hence the minimum of 1.
  bande_->SetSize(std::max(n * (w + 2) - 2, 1), picture_.Height());
  TCanvas& c = bande_->Canvas();
  c.Brush.Style = bsSolid;
  // The gaps between the pictures keep the key colour, so they vanish when the strip is drawn.
  c.Brush.Color = CouleurTransparente;
  c.FillRect(Rect(0, 0, bande_->Width(), bande_->Height()));
  for (int32_t i = 0; i < n; ++i) c.Draw(i * (w + 2), 0, picture_);
  bande_->Transparent = true;
  bande_->TransparentColor = CouleurTransparente;
  Invalidate();
}

// Replaces the dominant colour in picture_ itself, so the earlier colours are not kept. When it
// already equals the wanted one, the strip is left as it is.
void TBCGaugeInfinie::RecolorerImage() {
  const TColor dominante = TUtilitairesCouleur::DonnerCouleurDominante(picture_);
  if (TUtilitairesCouleur::CouleursEgales(dominante, couleur_)) return;
  TBitmapChangeColor recolorer;
  recolorer.CouleurCle = CouleurTransparente;
  recolorer.AjouterAssociation(dominante, couleur_);
  recolorer.Appliquer(picture_);
  ConstruireBande();
}

void TBCGaugeInfinie::Demarrer() {
  if (!Showing() || minuteur_) return;
  hauteurBloc_ = largeurBloc_ = Height() - 4;
  // Puts the row just outside the frame: three 13-pixel blocks start at 2 - 3 * 15 = -43, so the
  // 43-pixel strip is drawn from -41 and ends where the clip begins.
  x_ = Depart();
  minuteur_ = new TTimer(this);
  minuteur_->SetInterval(10);
  minuteur_->OnTimer = [this](TComponent*) { DessinerEtape(); };
}

void TBCGaugeInfinie::DessinerEtape() {
  ++x_;
  Invalidate();
  if (x_ >= Width() - 2) x_ = Depart();
}

void TBCGaugeInfinie::Dispatch(TMessage& m) {
  TCustomControl::Dispatch(m);
  // The setter, this message and the first painting can each start the gauge; the minuteur_ test
  // keeps them to one timer.
  if (m.Msg == CM_SHOWINGCHANGED && startAuto_ && !minuteur_) Demarrer();
}

void TBCGaugeInfinie::Resize() {
  TCustomControl::Resize();
  arrondi_.SetModifie(true);
}

void TBCGaugeInfinie::Paint() {
  // The first painting is the first showing (the toolkit tells only forms of their showing).
  if (startAuto_ && !minuteur_) Demarrer();
  TCanvas& c = Canvas();
  arrondi_.Dessiner(true, c, ClientRect(), region_);
  const int32_t w = Width(), h = Height();
  c.Pen.Style = psSolid;
  c.Pen.Color = static_cast<TColor>(0x00999999);
  c.Brush.Style = bsSolid;
  c.Brush.Color = CouleurFond;
  c.Rectangle(0, 0, w, h);
  for (auto [x1, y1] : {std::pair{1, 1}, {1, h - 2}, {w - 2, 1}, {w - 2, h - 2}}) {
    c.MoveTo(x1, y1);
    c.LineTo(x1 + 1, y1 + 1);
  }
  if (!minuteur_) return;
  // The frame: the row at x_, clipped to the inside (2, 2, W, h).
  const int32_t largeur = w - 4;
  c.Save();
  // The row starts left of the frame and leaves past its right edge, so without this clip it would
  // paint over the border.
  c.IntersectClipRect(Rect(2, 2, 2 + largeur, 2 + hauteurBloc_));
  if (picture_.Empty()) {
    c.Pen.Style = psClear;
    c.Brush.Color = couleur_;
    for (int32_t i = 0; i < nbImage_; ++i) {
      const int32_t gauche = 2 + x_ + i * (largeurBloc_ + 2);
      c.RoundRect(gauche, 2, gauche + largeurBloc_ + 1, 2 + hauteurBloc_ + 1, 5, 5);
    }
  } else if (bande_ && nbImage_ > 0) {
    c.Draw(2 + x_, 2, *bande_);
  }
  c.Restore();
}

}  // namespace korvale
