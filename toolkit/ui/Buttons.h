// Buttons: the speed button, a windowless button.
//
// - TSpeedButton: drawn by its parent, never focused. A click sets its form's
//   ModalResult to its own (when not mrNone) before OnClick, so it serves as a
//   dialog button. With a GroupIndex it stays down when clicked: the other speed
//   buttons of the same parent and group go up; clicking a down button raises it
//   only when AllowAllUp. Flat buttons show their frame only under the pointer.
//   The glyph (optional) stands left of the caption.
// Texts are UTF-8. Main thread only.
#pragma once

#include <memory>

#include "toolkit/ui/Controls.h"
#include "toolkit/ui/Images.h"

namespace korvale {

class TSpeedButton : public TGraphicControl {
 public:
  explicit TSpeedButton(TComponent* AOwner);
  void Dispatch(TMessage& m) override;
  void Click() override;
  bool Down() const { return down_; }
  void SetDown(bool v);
  int GroupIndex = 0;
  bool AllowAllUp = false;
  bool Flat = false;
  TModalResult ModalResult = mrNone;
  TBitmap& Glyph() { return glyph_; }

 protected:
  void Paint() override;

 private:
  TBitmap glyph_;
  bool down_ = false, survol_ = false;
};

}  // namespace korvale
