/*
 * Scrolls a container by moving its unaligned children, so their Left and Top are content
 * coordinates less the current position. SetPosition, scroll messages, the wheel and ScrollInView
 * all end in Positionner, which clamps the request, records it, then shifts the children through
 * ScrollBy. UpdateScrollBars works the other way: it adds the positions back to the children's
 * edges to measure the content, decides which bars show, and calls Positionner again to pull back
 * a position that no longer fits.
 */
#include "toolkit/ui/ScrollBox.h"

#include <algorithm>

#include "toolkit/ui/Forms.h"

namespace korvale {

// ---------------------------------------------------------------- TControlScrollBar
void TControlScrollBar::SetRange(int32_t r) {
  range_ = std::max(0, r);
  // From here on UpdateScrollBars stops measuring the children for this bar, even with AutoScroll
  // on.
  rangeFixe_ = true;
  box_->UpdateScrollBars();
}

void TControlScrollBar::SetPosition(int32_t p) { box_->Positionner(bar_, p); }

bool TControlScrollBar::IsScrollBarVisible() const { return box_->ScrollInfo(bar_).Visible; }

// ---------------------------------------------------------------- TScrollBox
TScrollBox::TScrollBox(TComponent* AOwner) : TWinControl(AOwner) {
  width_ = 185;
  height_ = 41;
  color_ = clBtnFace;
  windowBorder_ = bsSingle;
  ControlStyle |= csAcceptsControls;
}

void TScrollBox::ScrollBy(int32_t dx, int32_t dy) {
  if (dx == 0 && dy == 0) return;
  // Alignment is held off while the children move one by one, since AlignControls measures the
  // ranges and would see some children moved and others not.
  DisableAlign();
  for (TControl* c : controls_) {
    // Aligned children fill the box and do not move with the content.
    if (c->Align() != alNone) continue;
    c->SetBounds(c->Left() - dx, c->Top() - dy, c->Width(), c->Height());
  }
  alignLevel_ = std::max(0, alignLevel_ - 1);
  Invalidate();
}

void TScrollBox::Positionner(int bar, int32_t p) {
  TControlScrollBar& b = bar == SB_HORZ ? horz_ : vert_;
  TRect c = ClientRect();
  int32_t page = bar == SB_HORZ ? c.Width() : c.Height();
  // With a range of 500 and a page of 200 the position stops at 300; content smaller than the page
  // leaves only 0.
  p = std::clamp(p, 0, std::max(0, b.range_ - page));
  int32_t d = p - b.position_;
  // UpdateScrollBars comes here at each repaint, so an unchanged position must cost nothing.
  if (d == 0) return;
  b.position_ = p;
  if (bar == SB_HORZ) ScrollBy(d, 0);
  else ScrollBy(0, d);
  TScrollInfoUI info = ScrollInfo(bar);
  info.Pos = p;
  SetScrollInfo(bar, info);
}

void TScrollBox::UpdateScrollBars() {
  if (calcul_) return;
  calcul_ = true;
  // Twice: a bar that appears narrows the client area and may call for the other.
  for (int tour = 0; tour < 2; ++tour) {
    int32_t droite = 0, bas = 0;
    for (TControl* c : controls_) {
      if (!c->Visible() || c->Align() != alNone) continue;
      // Adding the position back undoes the scrolling: a child of width 80 now at -50, scrolled by
      // 150, has its content edge at 180.
      droite = std::max(droite, c->Left() + c->Width() + horz_.position_);
      bas = std::max(bas, c->Top() + c->Height() + vert_.position_);
    }
    if (AutoScroll) {
      if (!horz_.rangeFixe_) horz_.range_ = droite;
      if (!vert_.rangeFixe_) vert_.range_ = bas;
    }
    TRect c = ClientRect();
    for (int bar = 0; bar < 2; ++bar) {
      TControlScrollBar& b = bar == SB_HORZ ? horz_ : vert_;
      int32_t page = bar == SB_HORZ ? c.Width() : c.Height();
      // The bar's own room counts: a client size measured with the bar shown.
      TScrollInfoUI info = ScrollInfo(bar);
      int32_t pageSansBarre = page + (info.Visible ? LargeurBarreDefilement : 0);
      bool montrer = b.Visible && b.range_ > (info.Visible ? page : pageSansBarre);
      info.Min = 0;
      // Max is inclusive: a range of 300 runs from 0 to 299.
      info.Max = std::max(0, b.range_ - 1);
      info.Visible = montrer;
      info.Page = std::max(1, montrer ? page : pageSansBarre);
      info.Pos = b.position_;
      SetScrollInfo(bar, info, false);
    }
  }
  // Keep the positions inside the new ranges (scrolling back what no longer fits).
  calcul_ = false;
  // A bar that is not shown goes back to 0, so content cannot stay shifted with no bar to bring it
  // back.
  Positionner(SB_HORZ, ScrollInfo(SB_HORZ).Visible ? horz_.position_ : 0);
  Positionner(SB_VERT, ScrollInfo(SB_VERT).Visible ? vert_.position_ : 0);
}

void TScrollBox::ScrollInView(TControl* c) {
  if (!c || c == this || !ContainsControl(c)) return;
  // Positionner clamps to the ranges, so a stale one could stop the scroll short of the control.
  UpdateScrollBars();
  // The control's rectangle in this box's client coordinates.
  TPoint o = ScreenToClient(c->Parent() ? c->Parent()->ClientToScreen({c->Left(), c->Top()}) : TPoint{});
  TRect r = Bounds(o.X, o.Y, c->Width(), c->Height());
  TRect cl = ClientRect();
  // The smaller shift wins, so a control wider than the box shows its left edge. In a client width
  // of 200, a control at 150 to 260 scrolls by 60, and one at 50 to 300 by 50 rather than 100.
  if (r.Left < 0) Positionner(SB_HORZ, horz_.position_ + r.Left);
  else if (r.Right > cl.Width()) Positionner(SB_HORZ, horz_.position_ + std::min(r.Left, r.Right - cl.Width()));
  if (r.Top < 0) Positionner(SB_VERT, vert_.position_ + r.Top);
  else if (r.Bottom > cl.Height()) Positionner(SB_VERT, vert_.position_ + std::min(r.Top, r.Bottom - cl.Height()));
}

void TScrollBox::Defiler(int bar, int code, int32_t pos) {
  TControlScrollBar& b = bar == SB_HORZ ? horz_ : vert_;
  TRect c = ClientRect();
  int32_t page = std::max(1, bar == SB_HORZ ? c.Width() : c.Height());
  switch (code) {
    case SB_LINEUP: Positionner(bar, b.position_ - b.Increment); break;
    case SB_LINEDOWN: Positionner(bar, b.position_ + b.Increment); break;
    case SB_PAGEUP: Positionner(bar, b.position_ - page); break;
    case SB_PAGEDOWN: Positionner(bar, b.position_ + page); break;
    case SB_THUMBTRACK: case SB_THUMBPOSITION: Positionner(bar, pos); break;
    case SB_TOP: Positionner(bar, 0); break;
    // The whole range is past the end; Positionner brings it down to the range less one page.
    case SB_BOTTOM: Positionner(bar, b.range_); break;
    default: break;
  }
}

void TScrollBox::Dispatch(TMessage& m) {
  switch (m.Msg) {
    case WM_HSCROLL: case WM_VSCROLL:
      Defiler(m.Msg == WM_HSCROLL ? SB_HORZ : SB_VERT, static_cast<int>(m.WParam & 0xFFFF),
              static_cast<int16_t>((m.WParam >> 16) & 0xFFFF));
      return;
    case WM_SIZE:
      TWinControl::Dispatch(m);
      UpdateScrollBars();
      return;
    case CM_FOCUSCHANGED: {
      TWinControl::Dispatch(m);
      auto* c = dynamic_cast<TControl*>(TComponent::FromIdent(static_cast<uint64_t>(m.LParam)));
      // Focus moving to a control outside the box, or to the box itself, scrolls nothing.
      if (c && c != this && ContainsControl(c)) ScrollInView(c);
      return;
    }
    default: TWinControl::Dispatch(m); return;
  }
}

void TScrollBox::AlignControls(TControl* aControl, TRect& r) {
  TWinControl::AlignControls(aControl, r);
  UpdateScrollBars();
}

void TScrollBox::PaintNonClient(TCanvas& canvas) {
  UpdateScrollBars();
  TWinControl::PaintNonClient(canvas);
}

bool TScrollBox::DoMouseWheel(TShiftState s, int32_t delta, TPoint mousePos) {
  if (TWinControl::DoMouseWheel(s, delta, mousePos)) return true;
  int bar = (s & ssShift) ? SB_HORZ : SB_VERT;
  if (!ScrollInfo(bar).Visible) return false;
  TControlScrollBar& b = bar == SB_HORZ ? horz_ : vert_;
  // Only the sign of delta counts: each call moves three increments, 24 pixels at the default of
  // 8.
  Positionner(bar, b.position_ + (delta > 0 ? -3 : 3) * b.Increment);
  return true;
}

}  // namespace korvale
