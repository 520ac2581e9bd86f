#include "ui/controls/LumPanel.h"

#include <algorithm>
#include <vector>

namespace korvale {

// ---------------------------------------------------------------- TLumCustomPanel
// The toolkit's panel gives the style (a standard panel's, without the replicatable flag), the
// size 185 x 41 and the colour clBtnFace.
TLumCustomPanel::TLumCustomPanel(TComponent* AOwner) : TCustomPanel(AOwner) {}

void TLumCustomPanel::Dispatch(TMessage& m) {
  switch (m.Msg) {
    case CM_ENABLEDCHANGED: {
      TCustomPanel::Dispatch(m);
      Invalidate();
      // A child may go away while it handles its own change: walk a copy.
      for (TControl* c : std::vector<TControl*>(controls_)) c->SetEnabled(enabled_);
      return;
    }
    case WM_SIZE: {
      // Neither while loading nor while the panel or a control holding it is going: the
      // handlers would lay out controls (and read a form's members) that are being freed.
      bool chargement = ComponentState & csLoading;
      for (const TControl* c = this; c != nullptr && !chargement; c = c->Parent()) chargement = c->Destroying();
      if (!chargement && OnPreResize) OnPreResize(this);
      TCustomPanel::Dispatch(m);
      if (!chargement && OnPostResize) OnPostResize(this);
      return;
    }
    default:
      TCustomPanel::Dispatch(m);
  }
}

// No inset at this level (the toolkit's panel would leave its frames out).
void TLumCustomPanel::AlignControls(TControl* aControl, TRect& r) { TCustomControl::AlignControls(aControl, r); }

void TLumCustomPanel::ChangerCouleur(TColor& champ, TColor c) {
  if (champ == c) return;
  champ = c;
  Invalidate();
}

void TLumCustomPanel::SetDisabledColor(TColor c) { ChangerCouleur(disabledColor_, c); }
void TLumCustomPanel::SetBevelInnerLightColor(TColor c) { ChangerCouleur(innerLight_, c); }
void TLumCustomPanel::SetBevelInnerShadowColor(TColor c) { ChangerCouleur(innerShadow_, c); }
void TLumCustomPanel::SetBevelOuterLightColor(TColor c) { ChangerCouleur(outerLight_, c); }
void TLumCustomPanel::SetBevelOuterShadowColor(TColor c) { ChangerCouleur(outerShadow_, c); }

void TLumCustomPanel::SetBorderStyle(TBorderStyle b) {
  if (b != bsSingle) b = bsNone;
  if (b == borderStyle_) return;
  borderStyle_ = b;
  SetWindowBorder(b);
  Realign();
  Invalidate();
}

void TLumCustomPanel::Biseau(TRect& r, TPanelBevel b, TColor clair, TColor sombre) {
  if (b == bvNone) return;
  if (b == bvLowered) Canvas().Frame3D(r, sombre, clair, bevelWidth_);
  else Canvas().Frame3D(r, clair, sombre, bevelWidth_);
}

void TLumCustomPanel::PeindreFondEtTitre(TRect r, bool doublerEsperluettes) {
  TCanvas& c = Canvas();
  c.Brush.Style = bsSolid;
  c.Brush.Color = (enabled_ || disabledColor_ == clNone) ? color_ : disabledColor_;
  c.FillRect(r);
  c.Brush.Style = bsClear;
  c.Font = font_;
  int32_t h = c.TextHeight("W");
  // The test compares with the sum of the coordinates, as the panels always did: a panel
  // shorter than its font shows no caption.
  if (text_.empty() || h >= r.Top + r.Bottom) return;
  r.Top = (r.Top + r.Bottom - h) / 2;
  r.Bottom = r.Top + h;
  std::string titre = text_;
  if (doublerEsperluettes) {
    titre.clear();
    for (char ch : text_) {
      titre += ch;
      if (ch == '&') titre += '&';
    }
  }
  uint32_t flags = DT_EXPANDTABS | DT_VCENTER;
  if (alignment_ == taCenter) flags |= DT_CENTER;
  else if (alignment_ == taRightJustify) flags |= DT_RIGHT;
  c.DrawText(titre, r, flags);
}

void TLumCustomPanel::Paint() {
  TCanvas& c = Canvas();
  TRect r = ClientRect();
  Biseau(r, bevelOuter_, outerLight_, outerShadow_);
  c.Frame3D(r, color_, color_, borderWidth_);
  Biseau(r, bevelInner_, innerLight_, innerShadow_);
  PeindreFondEtTitre(r, AfficherEsperluettes);
}

// ---------------------------------------------------------------- TLumPanel
// Inside the bevels and the border band, as the toolkit's panel places them.
void TLumPanel::AlignControls(TControl* aControl, TRect& r) { TCustomPanel::AlignControls(aControl, r); }

// ---------------------------------------------------------------- TLumPanelOmbre
TLumPanelOmbre::TLumPanelOmbre(TComponent* AOwner) : TLumCustomPanel(AOwner) {
  outerLight_ = clBtnShadow;
  bevelWidth_ = 2;
  borderWidth_ = 2;
}

void TLumPanelOmbre::Dispatch(TMessage& m) {
  if (m.Msg == WM_ERASEBKGND && paintCanvas_) {
    // What neither the body nor the shadow covers shows the parent.
    paintCanvas_->Brush.Style = bsSolid;
    paintCanvas_->Brush.Color = parent_ ? parent_->Color() : color_;
    paintCanvas_->FillRect(Rect(0, 0, ClientWidth(), ClientHeight()));
    m.Result = 1;
    return;
  }
  TLumCustomPanel::Dispatch(m);
}

void TLumPanelOmbre::AlignControls(TControl* aControl, TRect& r) {
  InflateRect(r, -borderWidth_, -borderWidth_);
  InflateRect(r, -bevelWidth_, -bevelWidth_);
  TCustomControl::AlignControls(aControl, r);
}

void TLumPanelOmbre::Paint() {
  TCanvas& c = Canvas();
  const int32_t w = bevelWidth_;
  TRect r = ClientRect();
  r.Left += w;
  r.Top += w;
  // The lines go from the light colour (outermost) to the dark one (next to the body).
  uint32_t clair = ColorToRGB(outerLight_), sombre = ColorToRGB(outerShadow_);
  int32_t delta[3] = {0, 0, 0};
  int32_t diviseur = 1;
  if (w > 1) {
    for (int k = 0; k < 3; ++k)
      delta[k] = static_cast<int32_t>((sombre >> (8 * k)) & 0xFF) - static_cast<int32_t>((clair >> (8 * k)) & 0xFF);
    diviseur = w - 1;
  }
  for (int32_t a = 0; a < w; ++a) {
    uint32_t couleur = 0;
    for (int k = 0; k < 3; ++k) {
      int32_t v = static_cast<int32_t>((clair >> (8 * k)) & 0xFF) + (a * delta[k]) / diviseur;
      couleur |= static_cast<uint32_t>(v & 0xFF) << (8 * k);
    }
    c.Pen.Color = static_cast<TColor>(couleur);
    c.Pen.Style = psSolid;
    c.Pen.Width = 1;
    c.Polyline({{r.Right - w - 1 + a, r.Top + w + a},
                {r.Right - 1, r.Top + w + a},
                {r.Right - 1, r.Bottom - 1},
                {r.Left + w + a, r.Bottom - 1},
                {r.Left + w + a, r.Bottom - w - 1 + a}});
    r.Right -= 1;
    r.Bottom -= 1;
  }
  c.Frame3D(r, innerLight_, innerLight_, borderWidth_);
  PeindreFondEtTitre(r, false);
}

// ---------------------------------------------------------------- TGraphicPanel
void TGraphicPanel::Paint() {
  TPanel::Paint();
  if (OnPaint) OnPaint(this);
}

}  // namespace korvale
