/*
 * Implements simple display controls: a captioned panel that holds children, a surface painted by
 * its OnPaint handler, a picture view, and decorative lines and shapes. Constructors set default
 * sizes, and Paint works from whatever the fields hold when it runs. Panel setters store a value
 * and invalidate; those that change the inset also realign the children, because AlignControls and
 * Paint derive the inner area from the same bevel and border fields. The picture view's public
 * fields trigger nothing by themselves, so PictureChanged must follow a change of picture.
 */
#include "toolkit/ui/ExtCtrls.h"

#include <algorithm>

namespace korvale {

// ---------------------------------------------------------------- TCustomPanel
TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
  ControlStyle = csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption | csOpaque | csDoubleClicks;
  width_ = 185;
  height_ = 41;
  color_ = clBtnFace;
}

// The caption is painted on the panel itself, so a new text needs just a repaint; the message
// stops here and the base class does not see it.
void TCustomPanel::Dispatch(TMessage& m) {
  if (m.Msg == CM_TEXTCHANGED) {
    Invalidate();
    return;
  }
  TCustomControl::Dispatch(m);
}

// The inset is the border plus one bevelWidth_ for each bevel other than bvNone, matching the
// bands Paint draws. With the defaults (raised outer bevel of 1, no inner bevel, border 0) d is 1,
// so a rectangle of 185 by 41 leaves 183 by 39.
void TCustomPanel::AlignControls(TControl* aControl, TRect& r) {
  int32_t d = borderWidth_;
  if (bevelOuter_ != bvNone) d += bevelWidth_;
  if (bevelInner_ != bvNone) d += bevelWidth_;
  InflateRect(r, -d, -d);
  TCustomControl::AlignControls(aControl, r);
}

void TCustomPanel::SetBevelInner(TPanelBevel b) { bevelInner_ = b; Realign(); Invalidate(); }
void TCustomPanel::SetBevelOuter(TPanelBevel b) { bevelOuter_ = b; Realign(); Invalidate(); }
void TCustomPanel::SetBevelWidth(int32_t w) { bevelWidth_ = std::max(1, w); Realign(); Invalidate(); }
void TCustomPanel::SetAlignment(TAlignment a) { alignment_ = a; Invalidate(); }
void TCustomPanel::SetBorderWidth(int32_t w) { borderWidth_ = std::max(0, w); Realign(); Invalidate(); }

void TCustomPanel::Paint() {
  TCanvas& c = Canvas();
  TRect r = ClientRect();
  auto biseau = [&](TPanelBevel b) {
    if (b == bvNone) return;
    if (b == bvLowered) c.Frame3D(r, clBtnShadow, clBtnHighlight, bevelWidth_);
    else c.Frame3D(r, clBtnHighlight, clBtnShadow, bevelWidth_);
  };
  biseau(bevelOuter_);
  c.Frame3D(r, color_, color_, borderWidth_);
  biseau(bevelInner_);
  c.Brush.Style = bsSolid;
  c.Brush.Color = color_;
  c.FillRect(r);
  if (text_.empty()) return;
  c.Brush.Style = bsClear;
  c.TransparentText = true;
  c.Font = font_;
  uint32_t flags = DT_EXPANDTABS | DT_VCENTER | DT_SINGLELINE;
  if (EndEllipsis && c.TextWidth(text_) > r.Width()) flags |= DT_END_ELLIPSIS;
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
  if (AutoSize && picture_.Graphic()) SetBounds(left_, top_, picture_.Width(), picture_.Height());
  Invalidate();
}

// Proportional alone only shrinks a picture that overflows the control; with Stretch it also
// enlarges. The smaller ratio keeps the whole picture inside: 210 by 100 in a control of 105 by
// 105 gives k = 0.5, hence 105 by 50, and Center then moves it down by (105 - 50) / 2 = 27.
TRect TImage::DestRect() const {
  int32_t w = picture_.Width(), h = picture_.Height();
  int32_t cw = width_, ch = height_;
  if (Stretch || (Proportional && (w > cw || h > ch))) {
    if (Proportional && w > 0 && h > 0) {
      double xr = double(cw) / w, yr = double(ch) / h;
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
  bool t = g->Transparent;
  // The flag belongs to the graphic, so it is forced on for this draw and put back afterwards. The
  // control can add transparency but does not remove the graphic's own.
  if (Transparent) g->Transparent = true;
  Canvas().StretchDraw(DestRect(), *g);
  g->Transparent = t;
}

// ---------------------------------------------------------------- TBevel, TShape
TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner) {
  width_ = 50;
  height_ = 50;
}

void TBevel::Paint() {
  TCanvas& c = Canvas();
  TColor haut = Style == TBevelStyle::bsLowered ? clBtnShadow : clBtnHighlight;
  TColor bas = Style == TBevelStyle::bsLowered ? clBtnHighlight : clBtnShadow;
  auto ligne = [&](int32_t x1, int32_t y1, int32_t x2, int32_t y2, TColor col) {
    c.Pen.Color = col;
    c.Pen.Width = 1;
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
  };
  int32_t w = width_, h = height_;
  switch (Shape) {
    case TBevelShape::bsBox: {
      TRect r = ClientRect();
      c.Frame3D(r, haut, bas, 1);
      break;
    }
    case TBevelShape::bsFrame: {
      // Two single-colour frames, the second shifted one pixel right and down, look like an
      // engraved or raised line.
      TRect r = Rect(0, 0, w - 1, h - 1);
      c.Frame3D(r, haut, haut, 1);
      r = Rect(1, 1, w, h);
      c.Frame3D(r, bas, bas, 1);
      break;
    }
    case TBevelShape::bsTopLine: ligne(0, 0, w, 0, haut); ligne(0, 1, w, 1, bas); break;
    case TBevelShape::bsBottomLine: ligne(0, h - 2, w, h - 2, haut); ligne(0, h - 1, w, h - 1, bas); break;
    case TBevelShape::bsLeftLine: ligne(0, 0, 0, h, haut); ligne(1, 0, 1, h, bas); break;
    case TBevelShape::bsRightLine: ligne(w - 2, 0, w - 2, h, haut); ligne(w - 1, 0, w - 1, h, bas); break;
    case TBevelShape::bsSpacer: break;
  }
}

TShape::TShape(TComponent* AOwner) : TGraphicControl(AOwner) {
  width_ = 65;
  height_ = 65;
  Brush.Color = clWhite;
}

void TShape::Paint() {
  TCanvas& c = Canvas();
  c.Pen = Pen;
  c.Brush = Brush;
  // The outline is inset by half the pen so that a thick stroke stays inside the control: with a
  // width of 65 and a pen of 3, x is 1 and w is 63, which puts the right edge at 64.
  int32_t d = Pen.Width / 2;
  int32_t w = width_ - Pen.Width + 1, h = height_ - Pen.Width + 1;
  int32_t x = d, y = d;
  if (Shape == stSquare || Shape == stRoundSquare || Shape == stCircle) {
    int32_t m = std::min(w, h);
    x += (w - m) / 2;
    y += (h - m) / 2;
    w = h = m;
  }
  switch (Shape) {
    case stRectangle: case stSquare: c.Rectangle(x, y, x + w, y + h); break;
    case stRoundRect: case stRoundSquare: {
      int32_t r = std::min(w, h) / 4;
      c.RoundRect(x, y, x + w, y + h, r, r);
      break;
    }
    case stEllipse: case stCircle: c.Ellipse(x, y, x + w, y + h); break;
  }
}

}  // namespace korvale
