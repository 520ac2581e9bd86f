// BCFlatBoutonImage: a borderless button drawn from one image holding five pictures side by
// side: normal, disabled, pressed, down (held by its group) and hot (pointer over it). A
// caption may be written over the picture. Buttons of the same parent and GroupIndex (not 0)
// keep at most one down; AllowAllUp lets the down one be released by a click.
// The image's height is the button's, a fifth of its width the button's width. A PNG image
// with Transparent set loses its TransparentColor background. A new caption shows at once. Texts are UTF-8. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "toolkit/ui/Controls.h"
#include "toolkit/ui/Images.h"

namespace korvale {

class TBCFlatBoutonImage : public TGraphicControl {
 public:
  explicit TBCFlatBoutonImage(TComponent* AOwner);
  ~TBCFlatBoutonImage() override;
  void Dispatch(TMessage& m) override;
  void Click() override;

  // None frees the pictures; the graphic is copied.
  void DefinirImage(TGraphic* image);
  int32_t GroupIndex = 0;
  bool AllowAllUp() const { return allowAllUp_; }
  void SetAllowAllUp(bool v);
  TColor TransparentColor() const { return transparentColor_; }
  void SetTransparentColor(TColor c);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v);
  TRect RectTitre;                              // the caption's box; empty: the whole button
  bool Down() const { return etat_ & EtatBas; }
  // The picture shown now: 0 normal, 1 disabled, 2 pressed, 3 down, 4 hot.
  int IndexImage() const;
  const TBitmap* Rendu() const { return rendu_.get(); }

  enum : uint8_t { EtatInactif = 2, EtatEnfonce = 4, EtatBas = 8, EtatSurvol = 0x10 };

 protected:
  void Paint() override;
  void MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) override;
  void MouseUp(TMouseButton b, TShiftState s, int32_t x, int32_t y) override;

 private:
  void Rendre();
  void NotifierGroupe();
  std::unique_ptr<TBitmap> source_, rendu_;
  uint8_t etat_ = 0;
  bool allowAllUp_ = false;
  TColor transparentColor_ = 0xFF00FF;
  bool transparent_ = true;
  bool pressionSouris_ = false;
};

}  // namespace korvale
