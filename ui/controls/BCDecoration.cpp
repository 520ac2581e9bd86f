/*
 * Converts colours, draws rounded outlines, passes the enabled state down, and paints a group box
 * and a bullet title. A change to an outline marks it modified and repaints its control; Dessiner
 * rebuilds the region when it finds the mark. Radius and corners travel down from outline to
 * outline, each handing them to the followers inside it. The group box ties these together: a
 * resize marks its outline, and a change of its enabled state goes on to its children. Its border
 * width and title height shape both the client area and the frame, so layout and painting read
 * them from the same methods.
 */
#include "ui/controls/BCDecoration.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace korvale {

namespace {
// Arial, 8 points, black: the font of the decorated controls.
TFont PoliceDecoration() {
  TFont police;
  police.Name = "Arial";
  police.SetSize(8);
  police.Color = clBlack;
  return police;
}

// Rounds halves to even, as the run time's Round does.
int32_t Arrondir(double v) { return static_cast<int32_t>(std::nearbyint(v)); }
}  // namespace

// ---------------------------------------------------------------- TUtilitairesCouleur
TColor TUtilitairesCouleur::InverserRougeBleu(TColor c) {
  // Applying it twice gives the colour back, less the top byte, which is dropped: $00112233
  // becomes $00332211.
  const uint32_t v = static_cast<uint32_t>(c);
  return static_cast<TColor>(((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF));
}

TColor TUtilitairesCouleur::DonnerCouleur(uint8_t rouge, uint8_t vert, uint8_t bleu) {
  return static_cast<TColor>(RGB(rouge, vert, bleu));
}

TColor TUtilitairesCouleur::CouleurDePixel(uint32_t pixel) { return InverserRougeBleu(static_cast<TColor>(pixel)); }

// The hue is worked out as a fraction of the circle, with red at 0, green at 1/3 and blue at 2/3,
// and scaled at the end. RGB(255, 128, 0) gives db - dg = 0.667 - 0.583 = 0.084, so hue 30,
// saturation 100, value 100.
void TUtilitairesCouleur::CouleurVersTSV(TColor c, int32_t& teinte, int32_t& saturation, int32_t& valeur) {
  const uint32_t v = static_cast<uint32_t>(c);
  const double r = GetRValue(v) / 255.0, g = GetGValue(v) / 255.0, b = GetBValue(v) / 255.0;
  const double max = std::max({r, g, b}), min = std::min({r, g, b}), delta = max - min;
  double h = 0, s = 0;
  // A grey has no spread between its channels: hue and saturation stay 0 and the divisions by
  // delta and max are avoided.
  if (delta != 0) {
    s = delta / max;
    const double dr = ((max - r) / 6 + delta / 2) / delta, dg = ((max - g) / 6 + delta / 2) / delta,
                 db = ((max - b) / 6 + delta / 2) / delta;
    if (r == max) h = db - dg;
    else if (g == max) h = 1.0 / 3 + dr - db;
    else h = 2.0 / 3 + dg - dr;
    // Reds that lean to blue come out negative and wrap round: RGB(255, 0, 128) gives -0.084, then
    // 0.916, hue 330.
    if (h < 0) h += 1;
    if (h > 1) h -= 1;
  }
  teinte = Arrondir(h * 360);
  saturation = Arrondir(s * 100);
  valeur = Arrondir(max * 100);
}

TColor TUtilitairesCouleur::TSVVersCouleur(int32_t teinte, int32_t saturation, int32_t valeur) {
  const double s = saturation / 100.0, v = valeur / 100.0;
  double r = v, g = v, b = v;
  if (s != 0) {
    // x counts sixths of the circle: i is the sector and f the way through it. p is the lowest
    // channel, q one that falls across the sector and t one that rises. Hue 30 with full
    // saturation and value gives i = 0, f = 0.5, t = 0.5, so RGB(255, 128, 0).
    const double x = teinte / 360.0 * 6;
    const double i = std::floor(x), f = x - i;
    const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (static_cast<int>(i)) {
      case 0: r = v, g = t, b = p; break;
      case 1: r = q, g = v, b = p; break;
      case 2: r = p, g = v, b = t; break;
      case 3: r = p, g = q, b = v; break;
      case 4: r = t, g = p, b = v; break;
      default: r = v, g = p, b = q; break;
    }
  }
  // The clamp comes before the cast: a percentage above 100 would otherwise wrap round in the
  // byte.
  auto octet = [](double c) { return static_cast<uint8_t>(std::clamp(Arrondir(c * 255), 0, 255)); };
  return DonnerCouleur(octet(r), octet(g), octet(b));
}

bool TUtilitairesCouleur::EstGris(TColor c) {
  const uint32_t v = static_cast<uint32_t>(c);
  return GetRValue(v) == GetGValue(v) && GetGValue(v) == GetBValue(v);
}

bool TUtilitairesCouleur::CouleursEgales(TColor a, TColor b) {
  return (static_cast<uint32_t>(a) & 0xFFFFFF) == (static_cast<uint32_t>(b) & 0xFFFFFF);
}

TColor TUtilitairesCouleur::DonnerCouleurDominante(const TBitmap& bitmap) {
  std::unordered_map<TColor, int32_t> comptes;
  TColor dominante = 0;
  int32_t maximum = 0;
  for (int32_t y = 0; y < bitmap.Height(); ++y)
    for (int32_t x = 0; x < bitmap.Width(); ++x) {
      const TColor c = bitmap.Pixel(x, y);
      // The leader is updated while counting, so one pass is enough. The strict comparison below
      // keeps the earlier leader on a tie.
      const int32_t n = ++comptes[c];
      if (n > maximum) {
        maximum = n;
        dominante = c;
      }
    }
  return dominante;
}

// ---------------------------------------------------------------- TBCCouleurActive
void TBCCouleurActive::SetCouleurActive(TColor c) {
  active_ = c;
  if (controle_) controle_->Invalidate();
}

void TBCCouleurActive::SetCouleurInactive(TColor c) {
  inactive_ = c;
  if (controle_) controle_->Invalidate();
}

// ---------------------------------------------------------------- outlines
TRegion RegionArrondie(const TRect& r, int32_t rayon, TCoinsArrondis coins, int32_t* rayonEffectif) {
  const int32_t w = r.Width(), h = r.Height();
  // A 10 by 30 rectangle with radius 8 is narrower than 16, so the radius becomes 10, its smaller
  // side.
  if (w < 2 * rayon || h < 2 * rayon) rayon = std::min(w, h);
  if (rayonEffectif) *rayonEffectif = rayon;
  // One outline whose square corners are plain vertices: its frame has no edge inside it.
  static_assert(akHautGauche == 1 && akBasGauche == 2 && akHautDroit == 4 && akBasDroit == 8);
  // The corner bits are handed to RoundRect unconverted, which is why their values are pinned
  // above. The + 1 takes in the right and bottom edges, which a region leaves out.
  return TRegion::RoundRect(Rect(r.Left, r.Top, r.Right + 1, r.Bottom + 1), 2 * rayon + 1, 2 * rayon + 1, coins);
}

TBCCustomArrondi::TBCCustomArrondi(TWinControl* controle)
    : controle_(controle), couleurBordure_(controle, GrisBC, GrisBC) {}

// Only sets the mark and asks for a repaint; the region itself is rebuilt in Dessiner.
void TBCCustomArrondi::Changer() {
  modifie_ = true;
  if (controle_) controle_->Invalidate();
}

// Starts at the parent, so a control never finds its own outline. Plain containers on the way up
// are skipped; nullptr means nothing encloses it.
IArrondi* TBCCustomArrondi::ArrondiEnglobant() const {
  for (TWinControl* p = controle_ ? controle_->Parent() : nullptr; p; p = p->Parent())
    if (auto* a = dynamic_cast<IArrondi*>(p)) return a;
  return nullptr;
}

// f(arrondi) for each enclosed outline, through the plain containers; an outline's own
// controls are its business.
template <class F>
void TBCCustomArrondi::PourEnfantsSuivants(F f) {
  // The lambda receives itself as soi because it cannot name itself to recurse. It does not go
  // below an outline it finds: f decides whether the value goes further.
  auto descendre = [&](auto& soi, TWinControl* w) -> void {
    for (int i = 0; i < w->ControlCount(); ++i) {
      TControl* c = w->Controls(i);
      if (auto* a = dynamic_cast<IArrondi*>(c)) f(a->Arrondi());
      else if (auto* sous = dynamic_cast<TWinControl*>(c)) soi(soi, sous);
    }
  };
  if (controle_) descendre(descendre, controle_);
}

// Hands the radius on even when its own is unchanged, so followers that differ are brought into
// line. A control that does not follow stops the value for everything inside it. The parentRayon_
// flag is left alone, which is why inherited values come through here and not through
// SetRayonCourbure.
void TBCCustomArrondi::RecevoirRayon(int32_t r) {
  if (r != rayon_) {
    rayon_ = r;
    Changer();
  }
  PourEnfantsSuivants([r](TBCCustomArrondi& a) {
    if (a.parentRayon_) a.RecevoirRayon(r);
  });
}

void TBCCustomArrondi::RecevoirCoins(TCoinsArrondis c) {
  if (c != coins_) {
    coins_ = c;
    Changer();
  }
  PourEnfantsSuivants([c](TBCCustomArrondi& a) {
    if (a.parentCoins_) a.RecevoirCoins(c);
  });
}

void TBCCustomArrondi::SetRayonCourbure(int32_t r) {
  if (r == rayon_) return;
  // While the control is loading, setting a radius does not stop it following. Setting the radius
  // it already has returns earlier and keeps the flag too.
  if (!(controle_ && (controle_->ComponentState & csLoading))) parentRayon_ = false;
  RecevoirRayon(r);
}

void TBCCustomArrondi::SetParentRayonCourbure(bool v) {
  if (v == parentRayon_) return;
  parentRayon_ = v;
  // While loading, only the flag is stored and the enclosing radius is not fetched. With no
  // enclosing outline the current radius stays.
  if (v && !(controle_ && (controle_->ComponentState & csLoading)))
    if (IArrondi* englobant = ArrondiEnglobant()) RecevoirRayon(englobant->Arrondi().rayon_);
  Changer();
}

void TBCCustomArrondi::SetCoinsArrondis(TCoinsArrondis c) {
  if (c == coins_) return;
  // Unlike the radius, corners of its own stop the control following only when an enclosing
  // outline exists and has different ones. With none around it, the flag stays on.
  if (parentCoins_ && !(controle_ && (controle_->ComponentState & csLoading)))
    if (IArrondi* englobant = ArrondiEnglobant(); englobant && englobant->Arrondi().coins_ != c)
      parentCoins_ = false;
  RecevoirCoins(c);
}

void TBCCustomArrondi::SetParentCoinsArrondis(bool v) {
  if (v == parentCoins_) return;
  parentCoins_ = v;
  if (v && !(controle_ && (controle_->ComponentState & csLoading)))
    if (IArrondi* englobant = ArrondiEnglobant()) RecevoirCoins(englobant->Arrondi().coins_);
  Changer();
}

void TBCCustomArrondi::SetBordure(bool v) {
  if (v == bordure_) return;
  bordure_ = v;
  Changer();
}

void TBCCustomArrondi::SetLargeurBordure(int32_t v) {
  if (v == largeurBordure_) return;
  largeurBordure_ = v;
  Changer();
}

void TBCCustomArrondi::Dessiner(bool decouper, TCanvas& canvas, const TRect& r, TRegion& region) {
  // occupe_ is set while SetWindowRegion runs, so a paint it sets off returns here instead of
  // entering the rebuild again.
  if (occupe_ || !controle_) return;
  const TBrush avant = canvas.Brush;
  canvas.Brush.Color = couleurBordure_.Couleur(controle_->Enabled());
  canvas.Brush.Style = bsSolid;
  if (decouper) {
    // A new r alone does not rebuild the region: whoever resizes the control must call
    // SetModifie(true), as the group box does on WM_SIZE.
    if (modifie_) {
      occupe_ = true;
      region = RegionArrondie(r, rayon_, coins_);
      controle_->SetWindowRegion(&region);
      occupe_ = false;
      modifie_ = false;
      controle_->Invalidate();
    }
    // The frame follows the region the window holds, not the caller's, which is filled only on a
    // rebuild.
    if (bordure_ && largeurBordure_ != 0 && controle_->WindowRegion())
      canvas.FrameRegion(*controle_->WindowRegion(), largeurBordure_, largeurBordure_);
  } else if (bordure_ && largeurBordure_ != 0) {
    // The caller may keep the region between calls; it is reused until the outline is marked
    // modified or the region is empty.
    if (modifie_ || region.Empty()) {
      region = RegionArrondie(r, rayon_, coins_);
      modifie_ = false;
    }
    canvas.FrameRegion(region, largeurBordure_, largeurBordure_);
  }
  canvas.Brush = avant;
}

void TBCCustomArrondi::RafraichirCadre() {
  if (controle_) controle_->Invalidate();
}

// ---------------------------------------------------------------- TBCTransmetteurActivation
void TBCTransmetteurActivation::Descendre(TWinControl* w, bool etat) {
  for (int i = 0; i < w->ControlCount(); ++i) {
    TControl* c = w->Controls(i);
    // A group box met here relays from its own CM_ENABLEDCHANGED. With GestionActivation off it
    // takes the state but its children keep theirs.
    c->SetEnabled(etat);
    // A relaying container carries the state on itself.
    if (dynamic_cast<ITransmetteurActivation*>(c)) continue;
    if (auto* sous = dynamic_cast<TWinControl*>(c)) Descendre(sous, etat);
  }
}

void TBCTransmetteurActivation::Transmettre(bool etat) {
  if (!conteneur_) return;
  // The children change before the event fires, so a handler of SurActivation can disable some of
  // them again and have that stand.
  Descendre(conteneur_, etat);
  if (etat && SurActivation) SurActivation(conteneur_);
  conteneur_->Invalidate();
}

// ---------------------------------------------------------------- TBCCustomGroupBox
TBCCustomGroupBox::TBCCustomGroupBox(TComponent* AOwner) : TGroupBox(AOwner), arrondi_(this), transmetteur_(this) {
  TabStop = true;
  SetParentColor(true);
  ctl3D_ = false;
  SetFont(PoliceDecoration());
}

int32_t TBCCustomGroupBox::HauteurTitre() const {
  // Measuring on a one-pixel bitmap needs no canvas of the box itself, so layout can ask for the
  // height outside painting.
  TBitmap mesure(1, 1);
  mesure.Canvas().Font = font_;
  return mesure.Canvas().TextHeight("W");
}

int32_t TBCCustomGroupBox::BorderWidth() const {
  // Leaves room for the curve of the corners. Frame 2 and radius 8 need 2 + 2 = 4, so the default
  // of 10 holds; radius 30 needs 2 + 9 = 11, which wins.
  return std::max(borderWidth_, arrondi_.LargeurBordure() + Arrondir(0.3 * arrondi_.RayonCourbure()));
}

void TBCCustomGroupBox::SetBorderWidth(int32_t w) {
  borderWidth_ = w;
  // The client area depends on the border, so the children are laid out again before the repaint.
  Realign();
  Invalidate();
}

void TBCCustomGroupBox::SetCouleurTitreInactif(TColor c) {
  titreInactif_ = c;
  // The colour shows only on a disabled box, so an enabled one needs no repaint.
  if (!Enabled()) Invalidate();
}

// The title line and the border are the non-client frame; the client area lies inside.
TPoint TBCCustomGroupBox::ClientOffset() const {
  const int32_t b = BorderWidth();
  return {b, b + HauteurTitre()};
}

TRect TBCCustomGroupBox::ClientRect() const {
  const int32_t b = BorderWidth();
  // A box of 200 by 100 with border 10 and title height 14 has a client area of 180 by 66, placed
  // at (10, 24). A box too small for its border gets 0, not a negative size.
  return Rect(0, 0, std::max(0, width_ - 2 * b), std::max(0, height_ - 2 * b - HauteurTitre()));
}

// Children are placed in the client area as the toolkit places them.
void TBCCustomGroupBox::AlignControls(TControl* aControl, TRect& r) { TCustomControl::AlignControls(aControl, r); }

void TBCCustomGroupBox::Dispatch(TMessage& m) {
  switch (m.Msg) {
    case WM_SIZE:
      // Marked before the base class handles the size, so a paint it sets off already rebuilds the
      // outline.
      arrondi_.SetModifie(true);
      TGroupBox::Dispatch(m);
      return;
    case CM_ENABLEDCHANGED:
      TGroupBox::Dispatch(m);
      // Runs after the base class has dealt with the change, and passes on the box's own state.
      if (GestionActivation) transmetteur_.Transmettre(enabled_);
      return;
    default:
      TGroupBox::Dispatch(m);
  }
}

// The client area is not painted by the box: its children and colour show.
void TBCCustomGroupBox::Paint() {
  TCanvas& c = Canvas();
  c.Brush.Style = bsSolid;
  c.Brush.Color = color_;
  c.FillRect(ClientRect());
}

void TBCCustomGroupBox::PaintNonClient(TCanvas& canvas) {
  const int32_t b = BorderWidth(), h = HauteurTitre();
  const TRect client = ClientRect();
  canvas.Font = font_;
  canvas.Brush.Style = bsSolid;
  canvas.Brush.Color = color_;
  canvas.FillRect(Rect(0, 0, width_, height_));
  // The frame runs through the middle of the title line.
  TRegion region;
  arrondi_.SetModifie(true);
  // With title height 14 the frame's top lies at 7 + 3 = 10. Adding the borders and the title back
  // to the client size gives the full box.
  arrondi_.Dessiner(false, canvas, Rect(0, h / 2 + 3, client.Width() + 2 * b, client.Height() + 2 * b + h), region);
  if (text_.empty()) return;
  TRect titre = Rect(0, 0, width_, h);
  // DT_CALCRECT draws nothing: it shrinks titre to the size of the text. Filling that rectangle
  // then opens a gap in the frame, so the order must stay frame, fill, text.
  canvas.DrawText(text_, titre, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
  canvas.Brush.Color = color_;
  canvas.FillRect(titre);
  canvas.Font.Color = Enabled() ? clBlack : titreInactif_;
  canvas.TransparentText = true;
  canvas.DrawText(text_, titre, DT_SINGLELINE | DT_NOPREFIX);
  canvas.TransparentText = false;
}

TBCGroupBox::TBCGroupBox(TComponent* AOwner) : TBCCustomGroupBox(AOwner) {
  arrondi_.SetBordure(true);
  arrondi_.SetLargeurBordure(1);
}

// ---------------------------------------------------------------- TBCCustomPuceTitre
TBCCustomPuceTitre::TBCCustomPuceTitre(TComponent* AOwner) : TLabel(AOwner) {
  // The height is managed by AjusterHauteur, so the label's own sizing is switched off first.
  SetAutoSize(false);
  SetFont(PoliceDecoration());
  AjusterHauteur();
}

void TBCCustomPuceTitre::Dispatch(TMessage& m) {
  TLabel::Dispatch(m);
  // Measured after the base class has handled the message. Other messages leave the height alone.
  if (m.Msg == CM_FONTCHANGED) AjusterHauteur();
}

void TBCCustomPuceTitre::AjusterHauteur() {
  if (!vertAutoSize_) return;
  TBitmap mesure(1, 1);
  mesure.Canvas().Font = font_;
  // The taller of picture and text, plus 3 pixels: picture 12 and text 14 give 17.
  const int32_t h = std::max(picture_.Height(), mesure.Canvas().TextHeight("W")) + 3;
  if (h != height_) SetHeight(h);
}

void TBCCustomPuceTitre::SetVertAutoSize(bool v) {
  // Switching it off keeps the current height, as AjusterHauteur then returns at once.
  vertAutoSize_ = v;
  AjusterHauteur();
  Invalidate();
}

void TBCCustomPuceTitre::SetCouleurTrait(TColor c) {
  couleurTrait_ = c;
  Invalidate();
}

void TBCCustomPuceTitre::SetLargeurTrait(int32_t v) {
  largeurTrait_ = v;
  Invalidate();
}

void TBCCustomPuceTitre::PictureChanged() {
  AjusterHauteur();
  Invalidate();
}

void TBCCustomPuceTitre::Paint() {
  if (width_ <= 0 || height_ <= 0) return;
  TCanvas& c = Canvas();
  c.Font = font_;
  const int32_t h = c.TextHeight("W"), w = c.TextWidth(text_);
  const int32_t pw = picture_.Width(), ph = picture_.Height();
  // The text sits on the bottom edge, and e is the middle of its line, on which the picture is
  // centred. Height 17, text 14 and a picture 12 high give e = 10 and a picture from 4 to 16. The
  // title starts 6 pixels after the picture, and at 6 when there is none.
  const int32_t e = height_ - h / 2;
  const TRect image = Rect(0, e - ph / 2, pw + 6, e + ph / 2);
  TRect titre = Rect(image.Right, height_ - h, image.Right + w, height_);
  // Asked for, a title wider than the control ends in an ellipsis at its edge (a title that fits
  // is drawn as it is: its measured width leaves the ellipsis no rounding to act on).
  const bool coupe = EndEllipsis && titre.Right > width_;
  if (coupe) titre.Right = width_;
  // Computed after the cut, because the line starts 2 pixels after the title's final right edge.
  // It lies 3 pixels above the bottom: height 17 and width 1 put it at 13.
  const TRect trait = Rect(titre.Right + 2, height_ - largeurTrait_ - 3, width_, height_ - 3);
  if (!Transparent) {
    c.Brush.Style = bsSolid;
    c.Brush.Color = color_;
    c.FillRect(Rect(0, 0, width_, height_));
  }
  if (picture_.Graphic()) picture_.Graphic()->Draw(c, Bounds(image.Left, image.Top, pw, ph));
  c.Brush.Style = bsSolid;
  c.Brush.Color = couleurTrait_;
  c.FillRect(trait);
  c.Brush.Style = bsClear;
  c.TransparentText = true;
  // The title is drawn last, over the background and the line, with a clear brush so that it does
  // not cover them.
  c.DrawText(text_, titre, DT_SINGLELINE | DT_BOTTOM | DT_LEFT | DT_NOPREFIX | (coupe ? DT_END_ELLIPSIS : 0u));
  c.TransparentText = false;
}

}  // namespace korvale
