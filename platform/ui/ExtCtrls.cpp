/*
 * Lays out and paints a bevelled panel, a box painted by its event handler and a picture control.
 * For the panel, AlignControls and Paint must agree on the frame: one reserves the space that the
 * other draws in, and the setters that change that space realign as well as repaint. For the
 * image, DestRect alone decides size and position, and Paint draws the graphic into its result.
 */
#include "platform/ui/ExtCtrls.h"

#include <algorithm>

namespace korvale {

// ---------------------------------------------------------------- TCustomPanel
TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
  ControlStyle = csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption | csOpaque | csDoubleClicks;
  width_ = 185;
  height_ = 41;
  color_ = clBtnFace;
}

void TCustomPanel::Dispatch(TMessage& m) {
  // The caption is painted by the panel itself, so a new text needs a repaint; the message stops
  // here and does not reach the base class.
  if (m.Msg == CM_TEXTCHANGED) {
    Invalidate();
    return;
  }
  TCustomControl::Dispatch(m);
}

void TCustomPanel::AlignControls(TControl* aControl, TRect& r) {
  // Total frame thickness on each side. With a border of 2, a bevel width of 1 and both bevels
  // present, the children are kept 4 pixels from each edge.
  int32_t d = borderWidth_;
  if (bevelOuter_ != bvNone) d += bevelWidth_;
  if (bevelInner_ != bvNone) d += bevelWidth_;
  InflateRect(r, -d, -d);
  TCustomControl::AlignControls(aControl, r);
}

void TCustomPanel::SetBevelInner(TPanelBevel b) { bevelInner_ = b; Realign(); Invalidate(); }
void TCustomPanel::SetBevelOuter(TPanelBevel b) { bevelOuter_ = b; Realign(); Invalidate(); }
void TCustomPanel::SetBevelWidth(int32_t w) { bevelWidth_ = std::max(1, w); Realign(); Invalidate(); }
// Alignment moves just the caption, so the children need no realigning.
void TCustomPanel::SetAlignment(TAlignment a) { alignment_ = a; Invalidate(); }
void TCustomPanel::SetBorderWidth(int32_t w) { borderWidth_ = std::max(0, w); Realign(); Invalidate(); }

void TCustomPanel::Paint() {
  TCanvas& c = Canvas();
  TRect r = ClientRect();
  // Lowered and raised bevels differ only in swapped colours, shadow or highlight coming first.
  auto biseau = [&](TPanelBevel b) {
    if (b == bvNone) return;
    if (b == bvLowered) c.Frame3D(r, clBtnShadow, clBtnHighlight, bevelWidth_);
    else c.Frame3D(r, clBtnHighlight, clBtnShadow, bevelWidth_);
  };
  biseau(bevelOuter_);
  // The border between the two bevels is drawn as a frame in the panel's own colour.
  c.Frame3D(r, color_, color_, borderWidth_);
  biseau(bevelInner_);
  c.Brush.Style = bsSolid;
  c.Brush.Color = color_;
  c.FillRect(r);
  if (text_.empty()) return;
  // The background is already filled, so the text is drawn without one; the canvas flag is put
  // back to false afterwards.
  c.Brush.Style = bsClear;
  c.TransparentText = true;
  c.Font = font_;
  uint32_t flags = DT_EXPANDTABS | DT_VCENTER | DT_SINGLELINE;
  if (alignment_ == taCenter) flags |= DT_CENTER;
  else if (alignment_ == taRightJustify) flags |= DT_RIGHT;
  if (EffectivelyEnabled()) c.DrawText(text_, r, flags);
  else c.DrawTextEmbossed(text_, r, flags);
  c.TransparentText = false;
}

// ---------------------------------------------------------------- TPaintBox
TPaintBox::TPaintBox(TComponent* AOwner) : TGraphicControl(AOwner) {
  width_ = 105;
  height_ = 105;
}

void TPaintBox::Paint() {
  if (OnPaint) OnPaint(this);
}

// ---------------------------------------------------------------- TImage
TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner) {
  width_ = 105;
  height_ = 105;
}

void TImage::PictureChanged() {
  // Without a graphic the control keeps its size instead of collapsing to the size of an empty
  // picture.
  if (AutoSize && picture_.Graphic()) SetBounds(left_, top_, picture_.Width(), picture_.Height());
  Invalidate();
}

TRect TImage::DestRect() const {
  int32_t w = picture_.Width(), h = picture_.Height();
  int32_t cw = width_, ch = height_;
  // Proportional alone only shrinks a picture that is too large; together with Stretch it also
  // enlarges a small one.
  if (Stretch || (Proportional && (w > cw || h > ch))) {
    if (Proportional && w > 0 && h > 0) {
      double xr = double(cw) / w, yr = double(ch) / h;
      // The smaller ratio keeps the whole picture visible: 400 x 200 in a 100 x 100 control gives
      // 0.25, so 100 x 50, and Center then moves it down by 25. The test above also prevents a
      // division by zero for an empty picture.
      double k = std::min(xr, yr);
      w = static_cast<int32_t>(w * k);
      h = static_cast<int32_t>(h * k);
    } else {
      w = cw;
      h = ch;
    }
  }
  TRect r = Bounds(0, 0, w, h);
  if (Center) OffsetRect(r, (cw - w) / 2, (ch - h) / 2);
  return r;
}

void TImage::Paint() {
  TGraphic* g = picture_.Graphic();
  if (!g || g->Empty()) return;
  // The flag belongs to the graphic, so it is restored after drawing. The control can turn
  // transparency on but does not turn off the graphic's own.
  bool t = g->Transparent;
  if (Transparent) g->Transparent = true;
  Canvas().StretchDraw(DestRect(), *g);
  g->Transparent = t;
}

}  // namespace korvale
