// LumPanel: the library's panels, the containers most of its composite controls are built of.
//
// - TLumCustomPanel: a windowed control (the toolkit's panel base, whose bevel, border and
//   alignment settings it shares) drawing, from the edge inwards, an outer bevel, a border
//   band in Color, an inner bevel (each bevel with its own light and shadow colours), then the
//   fill (Color, or DisabledColor while disabled unless that is clNone) and a one-line caption,
//   drawn only when the font's line height is below r.Top + r.Bottom of the remaining rectangle.
//   Changing Enabled assigns the panel's value to every direct child, from the first to the
//   last. A size change fires OnPreResize, then the toolkit's handling (realign, OnResize), then
//   OnPostResize, except while the panel is loading (csLoading).
//   Its AlignControls gives children the whole rectangle; descendants override it.
// - TLumPanel: children stand inside the bevels and the border band.
// - TLumPanelOmbre: a graded shadow along the right and bottom edges instead of bevels; the
//   corners the body and the shadow leave uncovered show the parent's colour.
// - TGraphicPanel: the toolkit's panel firing OnPaint after each repaint, to draw on Canvas().
// Texts are UTF-8. Main thread only.
#pragma once

#include "toolkit/ui/ExtCtrls.h"

namespace korvale {

class TLumCustomPanel : public TCustomPanel {
 public:
  explicit TLumCustomPanel(TComponent* AOwner);
  void Dispatch(TMessage& m) override;
  void AlignControls(TControl* aControl, TRect& r) override;

  TColor DisabledColor() const { return disabledColor_; }
  void SetDisabledColor(TColor c);
  TColor BevelInnerLightColor() const { return innerLight_; }
  TColor BevelInnerShadowColor() const { return innerShadow_; }
  TColor BevelOuterLightColor() const { return outerLight_; }
  TColor BevelOuterShadowColor() const { return outerShadow_; }
  void SetBevelInnerLightColor(TColor c);
  void SetBevelInnerShadowColor(TColor c);
  void SetBevelOuterLightColor(TColor c);
  void SetBevelOuterShadowColor(TColor c);
  // bsSingle gives the window a one-pixel border; other values count as bsNone.
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle b);
  // Every "&" of the caption is drawn as such instead of marking an accelerator.
  bool AfficherEsperluettes = false;

  TNotifyEvent OnPreResize, OnPostResize;

 protected:
  void Paint() override;
  // Fill and caption of the rectangle left inside the frames.
  void PeindreFondEtTitre(TRect r, bool doublerEsperluettes);
  void Biseau(TRect& r, TPanelBevel b, TColor clair, TColor sombre);

  TColor disabledColor_ = clBtnFace;
  TColor innerLight_ = clBtnHighlight, innerShadow_ = clBtnShadow;
  TColor outerLight_ = clBtnHighlight, outerShadow_ = clBtnShadow;
  TBorderStyle borderStyle_ = bsNone;

 private:
  void ChangerCouleur(TColor& champ, TColor c);
};

class TLumPanel : public TLumCustomPanel {
 public:
  explicit TLumPanel(TComponent* AOwner) : TLumCustomPanel(AOwner) {}
  void AlignControls(TControl* aControl, TRect& r) override;
};

class TLumPanelOmbre : public TLumCustomPanel {
 public:
  explicit TLumPanelOmbre(TComponent* AOwner);
  void Dispatch(TMessage& m) override;
  void AlignControls(TControl* aControl, TRect& r) override;

  // The shadow's names for the inherited colours and width.
  TColor BorderColor() const { return innerLight_; }
  void SetBorderColor(TColor c) { SetBevelInnerLightColor(c); }
  TColor LightShadowColor() const { return outerLight_; }
  void SetLightShadowColor(TColor c) { SetBevelOuterLightColor(c); }
  TColor DarkShadowColor() const { return outerShadow_; }
  void SetDarkShadowColor(TColor c) { SetBevelOuterShadowColor(c); }
  int32_t ShadowWidth() const { return bevelWidth_; }
  void SetShadowWidth(int32_t w) { SetBevelWidth(w); }

 protected:
  void Paint() override;
};

class TGraphicPanel : public TPanel {
 public:
  explicit TGraphicPanel(TComponent* AOwner) : TPanel(AOwner) {}
  TNotifyEvent OnPaint;

 protected:
  void Paint() override;
};

}  // namespace korvale
