/*
 * A button painted on its parent's surface, with its pressed state kept in a field and its look
 * rebuilt at each paint. Dispatch notes whether the pointer is over it and asks for a repaint,
 * Click changes the down state and the form's result before the base class handles the click, and
 * Paint derives frame, glyph and caption from those fields. SetDown finds the rest of a group by
 * walking the parent's controls.
 */
#include "toolkit/ui/Buttons.h"

#include "toolkit/ui/Forms.h"

namespace korvale {

TSpeedButton::TSpeedButton(TComponent* AOwner) : TGraphicControl(AOwner) {
  width_ = 23;
  height_ = 22;
  parentColor_ = false;
  color_ = clBtnFace;
}

void TSpeedButton::SetDown(bool v) {
  if (v == down_) return;
  // Without a group a button cannot stay down, so a request for true becomes false here.
  if (GroupIndex == 0) v = false;
  down_ = v;
  if (v && parent_) {
    for (int i = 0; i < parent_->ControlCount(); ++i)
      if (auto* b = dynamic_cast<TSpeedButton*>(parent_->Controls(i));
          b && b != this && b->GroupIndex == GroupIndex && b->down_) {
        b->down_ = false;
        b->Invalidate();
      }
  }
  Invalidate();
}

void TSpeedButton::Click() {
  if (GroupIndex != 0) {
    if (!down_) SetDown(true);
    else if (AllowAllUp) SetDown(false);
  }
  if (TCustomForm* f = ParentForm(); f && ModalResult != mrNone) f->ModalResult = ModalResult;
  TGraphicControl::Click();
}

void TSpeedButton::Dispatch(TMessage& m) {
  switch (m.Msg) {
    case CM_MOUSEENTER: case CM_MOUSELEAVE:
      // Recorded even when Flat is off, though only a flat button's frame depends on it.
      survol_ = m.Msg == CM_MOUSEENTER;
      if (Flat) Invalidate();
      break;
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case CM_TEXTCHANGED: case CM_ENABLEDCHANGED:
      Invalidate();
      break;
    default: break;
  }
  TGraphicControl::Dispatch(m);
}

void TSpeedButton::Paint() {
  TCanvas& c = Canvas();
  TRect r = ClientRect();
  bool enfonce = down_ || ((ControlState & csLButtonDown) && MouseCapture());
  c.Brush.Style = bsSolid;
  c.Brush.Color = color_;
  c.FillRect(r);
  if (enfonce) c.DrawEdge(r, EDGE_SUNKEN, BF_RECT);
  else if (!Flat || survol_) c.DrawEdge(r, EDGE_RAISED, BF_RECT);
  TRect t = ClientRect();
  if (enfonce) OffsetRect(t, 1, 1);
  if (!glyph_.Empty()) {
    c.Font = font_;
    // Glyph and caption are centred as one block with a gap of 4: a glyph of 16 and a text of 40
    // make 60, which starts at x = 20 in a width of 100.
    int32_t largeur = glyph_.Width() + (text_.empty() ? 0 : 4 + c.TextWidth(text_));
    int32_t x = t.Left + (t.Width() - largeur) / 2;
    c.Draw(x, t.Top + (t.Height() - glyph_.Height()) / 2, glyph_);
    t.Left = x + glyph_.Width() + 4;
    t.Right = t.Left + largeur;
  }
  c.Brush.Style = bsClear;
  c.TransparentText = true;
  c.Font = font_;
  uint32_t flags = DT_SINGLELINE | DT_VCENTER | (glyph_.Empty() ? uint32_t(DT_CENTER) : 0u);
  if (EffectivelyEnabled()) c.DrawText(text_, t, flags);
  else c.DrawTextEmbossed(text_, t, flags);
  c.TransparentText = false;
}

}  // namespace korvale
