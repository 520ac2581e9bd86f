// ScrollBox: a windowed container whose children can stand beyond its client area
// and are brought into view with its scroll bars.
//
// - Each bar (HorzScrollBar, VertScrollBar) has a Range (the content's size in
//   pixels), a Position (how far the content is scrolled) and an Increment (one
//   arrow step). With AutoScroll, the ranges follow the children: the farthest
//   right and bottom edges of the visible ones; a bar shows only when its range
//   exceeds the client size, and Position stays in [0, Range - client size].
// - Scrolling moves the children (their Left/Top change by the scrolled amount),
//   as a real window's scrolling does; arrows, the track, the thumb and the wheel
//   (three increments a notch, Shift for the horizontal bar) scroll.
// - A child that takes the focus is scrolled into view (ScrollInView).
// Ranges are measured again on each resize, realignment, repaint and on
// UpdateScrollBars (call it after moving children by code when the bars must be
// right at once). Main thread only.
#pragma once

#include "toolkit/ui/Controls.h"

namespace korvale {

class TScrollBox;

class TControlScrollBar {
 public:
  int32_t Range() const { return range_; }
  void SetRange(int32_t r);         // clears AutoScroll's hold on this bar's range
  int32_t Position() const { return position_; }
  void SetPosition(int32_t p);      // scrolls the children
  int32_t Increment = 8;
  bool Visible = true;              // false: never shown, never scrolled by the user
  bool IsScrollBarVisible() const;  // shown now

 private:
  friend class TScrollBox;
  TControlScrollBar(TScrollBox* box, int bar) : box_(box), bar_(bar) {}
  TScrollBox* box_;
  int bar_;
  int32_t range_ = 0, position_ = 0;
  bool rangeFixe_ = false;
};

class TScrollBox : public TWinControl {
 public:
  explicit TScrollBox(TComponent* AOwner);
  void Dispatch(TMessage& m) override;
  void AlignControls(TControl* aControl, TRect& r) override;

  TControlScrollBar& HorzScrollBar() { return horz_; }
  TControlScrollBar& VertScrollBar() { return vert_; }
  bool AutoScroll = true;
  void SetBorderStyle(TBorderStyle b) { SetWindowBorder(b); }
  void ScrollInView(TControl* c);
  void UpdateScrollBars();
  // Scrolls the children by (dx, dy) pixels (positive: the content moves up/left).
  void ScrollBy(int32_t dx, int32_t dy);

 protected:
  void PaintNonClient(TCanvas& canvas) override;
  bool DoMouseWheel(TShiftState s, int32_t delta, TPoint mousePos) override;

 private:
  friend class TControlScrollBar;
  void Defiler(int bar, int code, int32_t pos);
  void Positionner(int bar, int32_t p);
  TControlScrollBar horz_{this, SB_HORZ}, vert_{this, SB_VERT};
  bool calcul_ = false;
};

}  // namespace korvale
