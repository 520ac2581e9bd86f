/*
 * Implements the drawing and the keyboard, mouse and message handling of the standard controls.
 * Setters and input handlers store new state and call Invalidate; the paint methods later read
 * that state, so drawing and input share the same fields. Text is kept as UTF-8 but edited as code
 * points, so caret and selection indices count characters, not bytes. In the edit controls,
 * typing, deleting, cutting and pasting all meet in SetSelText and then Remplacer, which stores
 * the text and announces the change. The multi-line edit recomputes its rows from text, font and
 * width when needed, and its painting and vertical key moves rely on that same layout.
 */
#include "toolkit/ui/StdCtrls.h"

#include <algorithm>

#include "toolkit/ui/Clipbrd.h"
#include "toolkit/ui/Forms.h"

namespace korvale {

// The accelerator character of a caption ("&Oui" -> 'o'), 0 when none.
char32_t Accelerateur(const std::string& caption) {
  std::u32string s = VersCodePoints(caption);
  // Stopping one short of the end means a trailing '&' marks nothing. A doubled "&&" is skipped as
  // a pair: in "A&&B&c" the scan passes both middle signs and returns 'c'.
  for (size_t i = 0; i + 1 < s.size(); ++i) {
    if (s[i] == '&') {
      if (s[i + 1] == '&') { ++i; continue; }
      char32_t c = s[i + 1];
      // Only ASCII is lowered, and EstAccelerateur does the same to the typed character, so other
      // letters match only in the exact case written in the caption.
      return c < 128 ? static_cast<char32_t>(std::tolower(static_cast<int>(c))) : c;
    }
  }
  return 0;
}
bool EstAccelerateur(char32_t c, const std::string& caption) {
  char32_t a = Accelerateur(caption);
  char32_t l = c < 128 ? static_cast<char32_t>(std::tolower(static_cast<int>(c))) : c;
  // The test for 0 keeps a null character from matching a caption that has no accelerator.
  return a != 0 && a == l;
}

// ---------------------------------------------------------------- TLabel
TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  width_ = 65;
  height_ = 17;
  ControlStyle |= csReplicatable;
}

void TLabel::Dispatch(TMessage& m) {
  switch (m.Msg) {
    case CM_TEXTCHANGED: case CM_FONTCHANGED:
      AdjustBounds();
      Invalidate();
      break;
    case CM_DIALOGCHAR:
      // Result is set only when the focus really moves; a hidden or disabled label, or a target
      // that cannot take the focus, leaves the message unanswered.
      if (ShowAccelChar && FocusControl && EffectivelyEnabled() && visible_ &&
          EstAccelerateur(static_cast<char32_t>(m.WParam), text_) && FocusControl->CanFocus()) {
        FocusControl->SetFocus();
        m.Result = 1;
      }
      break;
    default: TGraphicControl::Dispatch(m); break;
  }
}

void TLabel::SetAutoSize(bool v) {
  autoSize_ = v;
  AdjustBounds();
}

void TLabel::SetWordWrap(bool v) {
  wordWrap_ = v;
  AdjustBounds();
  Invalidate();
}

// Shared by AdjustBounds and Paint, so that measuring and drawing break lines and treat '&' alike.
// Word wrap wins over EndEllipsis.
uint32_t TLabel::DrawTextFlags() const {
  uint32_t f = DT_EXPANDTABS;
  if (wordWrap_) f |= DT_WORDBREAK;
  else if (EndEllipsis) f |= DT_SINGLELINE | DT_END_ELLIPSIS;
  if (!ShowAccelChar) f |= DT_NOPREFIX;
  if (Alignment == taCenter) f |= DT_CENTER;
  else if (Alignment == taRightJustify) f |= DT_RIGHT;
  return f;
}

void TLabel::AdjustBounds() {
  // While the component is loading, its stored bounds are left alone.
  if (!autoSize_ || (ComponentState & csLoading)) return;
  TCanvas& c = Canvas();
  c.Font = font_;
  // With wrapping, the present width is the limit the text is measured against; without it, the
  // rectangle starts empty and DT_CALCRECT widens it to the text.
  TRect r = Rect(0, 0, wordWrap_ ? width_ : 0, 0);
  // A blank stands in for an empty caption so that the label keeps the height of one line.
  std::string t = text_.empty() ? " " : text_;
  // The whole caption's size: an auto-sized label is as wide as its text.
  c.DrawText(t, r, (DrawTextFlags() & ~uint32_t(DT_END_ELLIPSIS)) | DT_CALCRECT);
  int32_t l = left_;
  // The aligned edge stays put when the width changes. With left 10, width 65 and a text of 40,
  // right alignment gives left 35, so the right edge is still 75; centring gives 10 + 25 / 2 = 22.
  if (Alignment == taRightJustify && !wordWrap_) l = left_ + width_ - r.Width();
  else if (Alignment == taCenter && !wordWrap_) l = left_ + (width_ - r.Width()) / 2;
  SetBounds(l, top_, r.Width(), r.Height());
}

void TLabel::Paint() {
  TCanvas& c = Canvas();
  TRect r = ClientRect();
  if (!Transparent) {
    c.Brush.Style = bsSolid;
    c.Brush.Color = color_;
    c.FillRect(r);
  }
  c.Brush.Style = bsClear;
  c.TransparentText = true;
  c.Font = font_;
  uint32_t flags = DrawTextFlags();
  // A caption that fits is drawn whole: its measured width leaves the ellipsis no rounding to act on.
  if ((flags & DT_END_ELLIPSIS) && c.TextWidth(text_) <= r.Width()) flags &= ~uint32_t(DT_END_ELLIPSIS);
  // The height is measured on a copy, because DT_CALCRECT overwrites the rectangle it is given.
  // The drawing rectangle is then moved down: with a label 40 high and a text of 17, centring
  // shifts it by 11 and bottom layout by 23.
  if (Layout != tlTop) {
    TRect calc = r;
    c.DrawText(text_, calc, flags | DT_CALCRECT);
    int32_t h = calc.Height();
    if (Layout == tlCenter) OffsetRect(r, 0, (r.Height() - h) / 2);
    else OffsetRect(r, 0, r.Height() - h);
  }
  if (!EffectivelyEnabled()) c.DrawTextEmbossed(text_, r, flags);
  else c.DrawText(text_, r, flags);
}

// ---------------------------------------------------------------- TButton
TButton::TButton(TComponent* AOwner) : TWinControl(AOwner) {
  width_ = 75;
  height_ = 25;
  TabStop = true;
  color_ = clBtnFace;
  ControlStyle = csSetCaption | csDoubleClicks | csCaptureMouse | csClickEvents;
}

void TButton::SetDefault(bool v) {
  default_ = v;
  // A focused button keeps the role of answering Enter, so the new value reaches active_ only when
  // the focus is elsewhere or there is no form. dynamic_cast accepts the null pointer of that last
  // case.
  TWinControl* f = ParentForm() ? ParentForm()->FocusedControl() : nullptr;
  if (!dynamic_cast<TButton*>(f)) active_ = v;
  Invalidate();
}

void TButton::Click() {
  // The form's result is set before the base class runs OnClick, so a handler already sees it and
  // can still replace it.
  if (TCustomForm* f = ParentForm(); f && ModalResult != mrNone) f->ModalResult = ModalResult;
  TWinControl::Click();
}

void TButton::Dispatch(TMessage& m) {
  switch (m.Msg) {
    case WM_GETDLGCODE: m.Result = DLGC_BUTTON; return;
    case CM_DIALOGKEY: {
      TShiftState s = static_cast<TShiftState>(m.LParam);
      // Enter follows active_, which moves with the focus, while Escape follows the fixed Cancel
      // flag. Shift, Ctrl or Alt held down rules out both.
      bool cle = (m.WParam == VK_RETURN && active_) || (m.WParam == VK_ESCAPE && Cancel);
      if (cle && (s & (ssShift | ssCtrl | ssAlt)) == 0 && CanFocus()) {
        Click();
        m.Result = 1;
      }
      return;
    }
    case CM_DIALOGCHAR:
      if (EstAccelerateur(static_cast<char32_t>(m.WParam), text_) && CanFocus()) {
        Click();
        m.Result = 1;
      }
      return;
    case CM_FOCUSCHANGED: {
      // LParam identifies the control gaining the focus. If that is a button, it alone becomes
      // active; otherwise each button falls back to its default_ flag. So with a default button A,
      // focusing button B deactivates A, and moving on to an edit field gives A the role back. An
      // unresolved identifier counts as no button.
      auto* c = TComponent::FromIdent(static_cast<uint64_t>(m.LParam));
      bool avant = active_;
      if (dynamic_cast<TButton*>(c)) active_ = c == this;
      else active_ = default_;
      if (avant != active_) Invalidate();
      return;
    }
    case WM_KILLFOCUS:
      // Forgetting the pressed Space here keeps the button from staying drawn as pressed, and from
      // clicking on a key release that arrives after the focus has left.
      espace_ = false;
      Invalidate();
      return;
    default: TWinControl::Dispatch(m); return;
  }
}

void TButton::KeyDown(uint16_t& key, TShiftState s) {
  TWinControl::KeyDown(key, s);
  // The key is tested after the base call because it is passed by reference and may have been
  // changed there.
  if (key == VK_SPACE) { espace_ = true; Invalidate(); }
}

void TButton::KeyUp(uint16_t& key, TShiftState s) {
  TWinControl::KeyUp(key, s);
  // A click needs both the press and the release of Space on this button. The flag is cleared
  // before Click, so handlers run with the button already released.
  if (key == VK_SPACE && espace_) {
    espace_ = false;
    Invalidate();
    Click();
  }
}

void TButton::PaintWindow(TCanvas& c) {
  TRect r = ClientRect();
  // A mouse press counts only while the button also holds the capture.
  bool enfonce = espace_ || ((ControlState & csLButtonDown) && MouseCapture());
  c.Brush.Style = bsSolid;
  c.Brush.Color = color_;
  c.FillRect(r);
  // The active button spends its outermost pixel on a dark frame, and everything drawn next moves
  // inside it.
  if (active_) {
    c.Brush.Color = clWindowFrame;
    c.FrameRect(r);
    InflateRect(r, -1, -1);
  }
  if (enfonce) {
    c.Brush.Color = clBtnShadow;
    c.FrameRect(r);
    InflateRect(r, -1, -1);
  } else {
    // BF_ADJUST shrinks r to the inside of the edge, and the caption and focus rectangle are then
    // placed in what remains.
    c.DrawEdge(r, EDGE_RAISED, BF_RECT | BF_ADJUST);
  }
  c.Brush.Style = bsClear;
  c.TransparentText = true;
  c.Font = font_;
  TRect t = r;
  if (enfonce) OffsetRect(t, 1, 1);
  uint32_t flags = DT_SINGLELINE | DT_CENTER | DT_VCENTER;
  if (EffectivelyEnabled()) c.DrawText(text_, t, flags);
  else c.DrawTextEmbossed(text_, t, flags);
  if (Focused()) {
    TRect f = r;
    InflateRect(f, -2, -2);
    c.DrawFocusRect(f);
  }
}

// ---------------------------------------------------------------- TEdit
TEdit::TEdit(TComponent* AOwner) : TWinControl(AOwner) {
  width_ = 121;
  height_ = 21;
  TabStop = true;
  color_ = clWindow;
  windowBorder_ = bsSingle;
  Cursor = crIBeam;
  ControlStyle = csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks | csFramed;
}

void TEdit::SetText(const std::string& t) {
  std::u32string s = VersCodePoints(t);
  // Text set by code is cut to MaxLength, whereas Remplacer refuses an edit that is too long: with
  // MaxLength 3, "abcde" becomes "abc". The comparison below uses the cut text, so setting the
  // same result again moves no caret and fires no event. Modified is left untouched.
  if (MaxLength > 0 && static_cast<int32_t>(s.size()) > MaxLength) s.resize(MaxLength);
  std::string u = VersUtf8(s);
  if (u == text_) return;
  text_ = u;
  caret_ = selStart_ = ancre_ = static_cast<int32_t>(s.size());
  selStart_ = caret_;
  selLength_ = 0;
  Perform(CM_TEXTCHANGED);
  Change();
}

void TEdit::Change() {
  Invalidate();
  if (OnChange) OnChange(this);
}

void TEdit::SetSelStart(int32_t v) {
  int32_t n = static_cast<int32_t>(VersCodePoints(text_).size());
  // Caret, anchor and selection start meet at one index, which drops any selection. Out-of-range
  // values are clamped to the text.
  caret_ = ancre_ = selStart_ = std::clamp(v, 0, n);
  selLength_ = 0;
  Invalidate();
}

void TEdit::SetSelLength(int32_t v) {
  int32_t n = static_cast<int32_t>(VersCodePoints(text_).size());
  // The length is limited to what follows selStart_: in a text of 5 with start 3, asking for 10
  // selects 2. selStart_ must lie within the text, or clamp would get an upper bound below its
  // lower one.
  selLength_ = std::clamp(v, 0, n - selStart_);
  ancre_ = selStart_;
  caret_ = selStart_ + selLength_;
  Invalidate();
}

void TEdit::SelectAll() {
  selStart_ = ancre_ = 0;
  selLength_ = caret_ = static_cast<int32_t>(VersCodePoints(text_).size());
  Invalidate();
}

std::string TEdit::SelText() const {
  std::u32string s = VersCodePoints(text_);
  return VersUtf8(s.substr(selStart_, selLength_));
}

// Common end of the edits made through SetSelText. Caret and selection are updated before
// CM_TEXTCHANGED and OnChange go out, so handlers see indices that fit the new text.
void TEdit::Remplacer(const std::u32string& nouveau, int32_t caret) {
  std::u32string s = nouveau;
  // The edit is dropped whole, not shortened: with MaxLength 5 and "abcd", inserting "xy" leaves
  // the text as it was.
  if (MaxLength > 0 && static_cast<int32_t>(s.size()) > MaxLength) return;  // a full field refuses
  std::string u = VersUtf8(s);
  caret_ = selStart_ = ancre_ = std::clamp(caret, 0, static_cast<int32_t>(s.size()));
  selLength_ = 0;
  // Replacing a selection by identical text still moves the caret, but does not count as a change:
  // neither Modified nor OnChange is touched.
  if (u == text_) { Invalidate(); return; }
  text_ = u;
  Modified = true;
  Perform(CM_TEXTCHANGED);
  Change();
}

void TEdit::SetSelText(const std::string& t) {
  std::u32string s = VersCodePoints(text_);
  std::u32string ins = VersCodePoints(t);
  // With "abcdef", start 2 and length 3, inserting "X" gives "ab" + "X" + "f" and puts the caret
  // at 3, just after the insertion.
  std::u32string n = s.substr(0, selStart_) + ins + s.substr(selStart_ + selLength_);
  Remplacer(n, selStart_ + static_cast<int32_t>(ins.size()));
}

void TEdit::CopyToClipboard() {
  if (PasswordChar || selLength_ == 0) return;
  Clipboard().SetAsText(SelText());
}

void TEdit::CutToClipboard() {
  if (ReadOnly || PasswordChar || selLength_ == 0) return;
  // The copy must come first, since SetSelText removes the selection it reads.
  CopyToClipboard();
  SetSelText("");
}

void TEdit::PasteFromClipboard() {
  if (ReadOnly) return;
  std::string t = Clipboard().AsText();
  size_t fin = t.find_first_of("\r\n");
  if (fin != std::string::npos) t.resize(fin);
  SetSelText(t);
}

void TEdit::Dispatch(TMessage& m) {
  switch (m.Msg) {
    case WM_GETDLGCODE: m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_HASSETSEL; return;
    case WM_SETFOCUS:
      if (AutoSelect) SelectAll();
      TWinControl::Dispatch(m);
      return;
    case WM_LBUTTONDOWN: {
      // The caret goes to the character nearest to the click.
      TWinControl::Dispatch(m);
      // The low word is sign-extended because x can be negative when the mouse is left of the
      // control. The 2 removed is the left margin PaintWindow draws with.
      int32_t x = static_cast<int16_t>(m.LParam & 0xFFFF) - 2;
      std::u32string s = VersCodePoints(text_);
      TCanvas& c = *WindowCanvas();
      c.Font = font_;
      int32_t meilleur = 0;
      for (int32_t i = 0; i <= static_cast<int32_t>(s.size()); ++i) {
        int32_t w = c.TextWidth(VersUtf8(s.substr(0, i)));
        // Keeps the longest prefix no wider than x. With characters 7 pixels wide and x = 12,
        // index 1 wins, as 7 fits and 14 does not; a negative x leaves index 0.
        if (w <= x) meilleur = i;
      }
      SetSelStart(meilleur);
      return;
    }
    default: TWinControl::Dispatch(m); return;
  }
}

void TEdit::KeyDown(uint16_t& key, TShiftState s) {
  TWinControl::KeyDown(key, s);
  // A key set to 0 by the base call has been consumed, so no caret move or deletion may follow.
  if (key == 0) return;
  int32_t n = static_cast<int32_t>(VersCodePoints(text_).size());
  // With Shift the anchor ancre_ stays and the selection spans from it to the moving caret: from
  // 5, two steps left give caret 3, start 3, length 2. Without Shift the anchor follows and the
  // selection closes. Clamping here lets callers pass caret_ - 1 or caret_ + 1 unchecked.
  auto bouger = [&](int32_t pos) {
    pos = std::clamp(pos, 0, n);
    if (s & ssShift) {
      caret_ = pos;
      selStart_ = std::min(ancre_, caret_);
      selLength_ = std::abs(caret_ - ancre_);
    } else {
      caret_ = ancre_ = selStart_ = pos;
      selLength_ = 0;
    }
    Invalidate();
  };
  switch (key) {
    case VK_LEFT:
      // Without Shift, an arrow closes an existing selection at its edge on that side instead of
      // stepping one character further.
      if (!(s & ssShift) && selLength_ > 0) bouger(selStart_); else bouger(caret_ - 1);
      break;
    case VK_RIGHT:
      if (!(s & ssShift) && selLength_ > 0) bouger(selStart_ + selLength_); else bouger(caret_ + 1);
      break;
    case VK_HOME: bouger(0); break;
    case VK_END: bouger(n); break;
    case VK_DELETE:
      if (ReadOnly) break;
      // Deleting one character is done by selecting it and replacing it with nothing. At the end
      // of the text nothing gets selected, so Remplacer finds the text unchanged and only
      // repaints.
      if (selLength_ == 0 && caret_ < n) { selStart_ = caret_; selLength_ = 1; }
      SetSelText("");
      break;
    default: break;
  }
}

void TEdit::KeyPress(char32_t& key) {
  TWinControl::KeyPress(key);
  if (key == 0 || ReadOnly) return;
  if (key == 8) {
    // Backspace takes the character before the caret by the same route: at 3 it selects index 2,
    // and the caret ends at 2. At 0 there is nothing to take.
    if (selLength_ == 0 && selStart_ > 0) { --selStart_; selLength_ = 1; }
    SetSelText("");
    return;
  }
  if (key == 1) { SelectAll(); return; }  // Ctrl+A
  if (key == 3) { CopyToClipboard(); return; }      // Ctrl+C
  if (key == 24) { CutToClipboard(); return; }      // Ctrl+X
  if (key == 22) { PasteFromClipboard(); return; }  // Ctrl+V
  if (key < 32) return;                    // Enter, Escape, Tab and other controls type nothing
  SetSelText(VersUtf8(key));
}

void TEdit::PaintWindow(TCanvas& c) {
  TRect r = ClientRect();
  c.Brush.Style = bsSolid;
  c.Brush.Color = EffectivelyEnabled() ? color_ : clBtnFace;
  c.FillRect(r);
  std::u32string s = VersCodePoints(text_);
  // One mask character per text character keeps caret and selection indices valid for the widths
  // measured below.
  if (PasswordChar) s.assign(s.size(), PasswordChar);
  c.Font = font_;
  if (!EffectivelyEnabled()) c.Font.Color = clGrayText;
  int32_t h = c.TextMetrics().tmHeight;
  int32_t y = std::max(0, (r.Height() - h) / 2);
  int32_t x = 2;
  if (Alignment == taRightJustify) x = r.Width() - 2 - c.TextWidth(VersUtf8(s));
  else if (Alignment == taCenter) x = (r.Width() - c.TextWidth(VersUtf8(s))) / 2;
  c.TransparentText = true;
  c.TextOut(x, y, VersUtf8(s));
  bool focus = Focused();
  if (focus && selLength_ > 0) {
    // The whole text is already drawn; the selected part is painted over it. Measuring the
    // prefixes up to both ends puts the highlight and the redrawn characters exactly on top of the
    // first drawing.
    int32_t x1 = x + c.TextWidth(VersUtf8(s.substr(0, selStart_)));
    int32_t x2 = x + c.TextWidth(VersUtf8(s.substr(0, selStart_ + selLength_)));
    c.Brush.Color = clHighlight;
    c.FillRect(Rect(x1, y, x2, y + h));
    c.Font.Color = clHighlightText;
    c.TextOut(x1, y, VersUtf8(s.substr(selStart_, selLength_)));
  } else if (focus) {
    int32_t xc = x + c.TextWidth(VersUtf8(s.substr(0, caret_)));
    c.Brush.Color = clWindowText;
    c.FillRect(Rect(xc, y, xc + 1, y + h));
  }
  c.TransparentText = false;
}

// ---------------------------------------------------------------- TCheckBox, TRadioButton
TCheckBox::TCheckBox(TComponent* AOwner) : TWinControl(AOwner) {
  width_ = 97;
  height_ = 17;
  TabStop = true;
  color_ = clBtnFace;
  ControlStyle = csSetCaption | csDoubleClicks | csCaptureMouse | csClickEvents;
}

void TCheckBox::SetState(TCheckBoxState s) {
  // Setting the present state again does nothing, so OnClick fires only for real changes.
  if (s == state_) return;
  state_ = s;
  Invalidate();
  // The base method is named explicitly: this class's own Click calls Toggle, which calls
  // SetState, and a virtual call here would go round without end.
  TWinControl::Click();
}

void TCheckBox::Toggle() {
  switch (state_) {
    case cbUnchecked: SetState(cbChecked); break;
    case cbChecked: SetState(AllowGrayed ? cbGrayed : cbUnchecked); break;
    case cbGrayed: SetState(cbUnchecked); break;
  }
}

void TCheckBox::Click() {
  // A user's click changes the state; the state change fires OnClick.
  Toggle();
}

void TCheckBox::KeyUp(uint16_t& key, TShiftState s) {
  TWinControl::KeyUp(key, s);
  // Acting on release makes a held Space, whose key-down repeats, toggle only once.
  if (key == VK_SPACE) Click();
}

void TCheckBox::Dispatch(TMessage& m) {
  switch (m.Msg) {
    case WM_GETDLGCODE: m.Result = DLGC_BUTTON; return;
    case CM_DIALOGCHAR:
      if (EffectivelyEnabled() && Visible() && EstAccelerateur(static_cast<char32_t>(m.WParam), text_) &&
          CanFocus()) {
        SetFocus();
        Click();
        m.Result = 1;
      }
      return;
    case WM_SETFOCUS: case WM_KILLFOCUS: case CM_TEXTCHANGED:
      Invalidate();
      TWinControl::Dispatch(m);
      return;
    default: TWinControl::Dispatch(m); return;
  }
}

void TCheckBox::PaintWindow(TCanvas& c) {
  TRect r = ClientRect();
  c.Brush.Style = bsSolid;
  c.Brush.Color = color_;
  c.FillRect(r);
  const int32_t taille = TailleBoite;
  int32_t y = (r.Height() - taille) / 2;
  int32_t x = Alignment == taRightJustify ? 0 : r.Width() - taille;
  TRect boite = Bounds(x, y, taille, taille);
  bool actif = EffectivelyEnabled();
  c.Pen.Color = clBtnShadow;
  c.Brush.Color = state_ == cbGrayed ? clBtnFace : (actif ? clWindow : clBtnFace);
  if (rond_) {
    c.Ellipse(boite);
    if (state_ == cbChecked) {
      c.Brush.Color = actif ? clWindowText : clGrayText;
      c.Pen.Color = c.Brush.Color;
      // Four pixels off each side of the 13-pixel circle leave a dot of 5.
      c.Ellipse(boite.Left + 4, boite.Top + 4, boite.Right - 4, boite.Bottom - 4);
    }
  } else {
    c.FillRect(boite);
    TRect b = boite;
    c.DrawEdge(b, EDGE_SUNKEN, BF_RECT);
    if (state_ != cbUnchecked) {
      c.Pen.Color = state_ == cbGrayed || !actif ? clGrayText : clWindowText;
      for (int k = 0; k < 3; ++k) {   // the tick, three pixels thick
        c.MoveTo(boite.Left + 3, boite.Top + 5 + k);
        c.LineTo(boite.Left + 5, boite.Top + 7 + k);
        c.LineTo(boite.Left + 10, boite.Top + 2 + k);
      }
    }
  }
  TRect t = r;
  if (Alignment == taRightJustify) t.Left = taille + EcartLibelle; else t.Right = x - EcartLibelle;
  c.Brush.Style = bsClear;
  c.TransparentText = true;
  c.Font = font_;
  // A separate copy receives the measured size, needed again for the focus rectangle, while t
  // remains the area to draw in.
  TRect calc = t;
  uint32_t format = DT_SINGLELINE | DT_VCENTER;
  if (WordWrap) {
    c.DrawText(text_, calc, DT_WORDBREAK | DT_CALCRECT);
    // DT_VCENTER works only with DT_SINGLELINE, so a wrapped caption is centred by hand: a block
    // of 26 in a height of 40 starts at 7.
    t.Top = (r.Height() - calc.Height()) / 2;
    format = DT_WORDBREAK;
  } else {
    c.DrawText(text_, calc, format | DT_CALCRECT);
  }
  if (actif) c.DrawText(text_, t, format);
  else c.DrawTextEmbossed(text_, t, format);
  if (Focused()) {
    int32_t h = calc.Height();
    TRect f = Rect(t.Left - 1, (r.Height() - h) / 2 - 1, t.Left + calc.Width() + 1, (r.Height() + h) / 2 + 1);
    c.DrawFocusRect(f);
  }
  c.TransparentText = false;
}

TRadioButton::TRadioButton(TComponent* AOwner) : TCheckBox(AOwner) {
  rond_ = true;
  width_ = 113;
}

void TRadioButton::SetChecked(bool v) {
  if (v == (state_ == cbChecked)) return;
  if (v && parent_) {
    // Siblings are cleared through state_ directly, so they fire no OnClick. This happens before
    // SetState below, so a handler of the newly checked button finds the others already unchecked.
    for (int i = 0; i < parent_->ControlCount(); ++i)
      if (auto* r = dynamic_cast<TRadioButton*>(parent_->Controls(i)); r && r != this && r->state_ == cbChecked) {
        r->state_ = cbUnchecked;
        r->Invalidate();
      }
  }
  SetState(v ? cbChecked : cbUnchecked);
}

// SetChecked returns at once when the button is already checked, so a second click neither
// unchecks it nor fires OnClick.
void TRadioButton::Toggle() { SetChecked(true); }

// ---------------------------------------------------------------- TGroupBox
TGroupBox::TGroupBox(TComponent* AOwner) : TCustomControl(AOwner) {
  width_ = 185;
  height_ = 105;
  color_ = clBtnFace;
  ControlStyle = csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks;
}

void TGroupBox::Dispatch(TMessage& m) {
  if (m.Msg == CM_TEXTCHANGED || m.Msg == CM_FONTCHANGED) {
    // The caption's font sets how much room AlignControls reserves at the top, so the children are
    // laid out again.
    Realign();
    Invalidate();
  }
  TCustomControl::Dispatch(m);
}

void TGroupBox::AlignControls(TControl* aControl, TRect& r) {
  TCanvas& c = Canvas();
  c.Font = font_;
  // The area is narrowed before the base class places the children. With a text height of 13, a
  // rectangle of 0, 0, 185, 105 becomes 1, 14, 184, 104, clear of caption and frame.
  r.Top += c.TextHeight("0");
  InflateRect(r, -1, -1);
  TCustomControl::AlignControls(aControl, r);
}

void TGroupBox::Paint() {
  TCanvas& c = Canvas();
  c.Font = font_;
  TRect r = ClientRect();
  c.Brush.Style = bsSolid;
  c.Brush.Color = color_;
  c.FillRect(r);
  int32_t h = c.TextHeight("0");
  // The frame's top edge runs through the middle of the caption line: for a height of 13 it lies
  // at 5.
  TRect cadre = Rect(0, h / 2 - 1, r.Right, r.Bottom);
  c.DrawEdge(cadre, EDGE_ETCHED, BF_RECT);
  if (text_.empty()) return;
  TRect t = Rect(8, 0, 0, h);
  c.DrawText(text_, t, DT_SINGLELINE | DT_CALCRECT);
  // The measured rectangle is widened so that the background fill interrupts the frame a little on
  // both sides of the caption. A text 40 wide spans 8 to 48, and the fill covers 7 to 50; the
  // later shift by 1 brings the text back to 8.
  t.Right += 2;
  t.Left -= 1;
  c.FillRect(t);
  c.TransparentText = true;
  OffsetRect(t, 1, 0);
  if (EffectivelyEnabled()) c.DrawText(text_, t, DT_SINGLELINE);
  else c.DrawTextEmbossed(text_, t, DT_SINGLELINE);
  c.TransparentText = false;
}

// ---------------------------------------------------------------- TMemo
TMemo::TMemo(TComponent* AOwner) : TEdit(AOwner) {
  width_ = 185;
  height_ = 89;
  AutoSelect = false;
}

// Splits at CR LF only. "a\r\n" gives "a" and an empty line, while an empty text gives no lines at
// all.
std::vector<std::string> TMemo::Lines() const {
  std::vector<std::string> l;
  const std::string& t = TEdit::Text();
  size_t debut = 0;
  while (true) {
    size_t fin = t.find("\r\n", debut);
    if (fin == std::string::npos) { l.push_back(t.substr(debut)); break; }
    l.push_back(t.substr(debut, fin - debut));
    debut = fin + 2;
  }
  if (l.size() == 1 && l[0].empty()) l.clear();
  return l;
}

void TMemo::SetLines(const std::vector<std::string>& lines) {
  std::string t;
  // The separator goes between lines, not after the last one. SetText then applies MaxLength to
  // the joined text.
  for (size_t i = 0; i < lines.size(); ++i) t += (i ? "\r\n" : "") + lines[i];
  SetText(t);
}

TPoint TMemo::CaretPosDe(int32_t index) const {
  std::u32string s = VersCodePoints(TEdit::Text());
  int32_t ligne = 0, col = 0;
  for (int32_t i = 0; i < index && i < static_cast<int32_t>(s.size()); ++i) {
    if (s[i] == '\r') continue;
    if (s[i] == '\n') { ++ligne; col = 0; } else ++col;
  }
  return {col, ligne};
}

void TMemo::Dispatch(TMessage& m) {
  if (m.Msg == WM_GETDLGCODE) {
    // Asking for all keys lets Enter reach the memo instead of the form's default button.
    m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_HASSETSEL | (WantReturns ? intptr_t(DLGC_WANTALLKEYS) : intptr_t(0));
    return;
  }
  TEdit::Dispatch(m);
}

void TMemo::SetWordWrap(bool v) {
  if (v == wordWrap_) return;
  wordWrap_ = v;
  Invalidate();
}

std::vector<TMemo::TLigneAffichee> TMemo::LignesAffichees() const {
  return LignesTexte(TEdit::Text(), font_, ClientWidth() - 2 * MargeTexte, wordWrap_);
}

std::vector<TMemo::TLigneAffichee> TMemo::LignesTexte(const std::string& texte, const TFont& police, int32_t largeur,
                                                      bool coupure) {
  // One bitmap serves every call just to provide a canvas for measuring; nothing is drawn on it,
  // so one pixel is enough. Sharing it relies on calls staying on the main thread.
  static TBitmap mesure(1, 1);
  TCanvas& c = mesure.Canvas();
  c.Font = police;
  std::u32string t = VersCodePoints(texte);
  int32_t n = static_cast<int32_t>(t.size());
  auto Largeur = [&](int32_t debut, int32_t longueur) { return c.TextWidth(VersUtf8(t.substr(debut, longueur))); };
  std::vector<TLigneAffichee> lignes;
  int32_t debut = 0;
  while (true) {
    int32_t fin = debut;
    while (fin < n && t[fin] != '\r' && t[fin] != '\n') ++fin;
    int32_t pos = debut;
    // A single character is accepted even when it is wider than the row. A width of zero or less
    // turns wrapping off.
    while (coupure && largeur > 0 && fin - pos > 1 && Largeur(pos, fin - pos) > largeur) {
      // The most characters that fit (at least one), then back to the last space.
      int32_t bas = 1, haut = fin - pos - 1;
      while (bas < haut) {
        // Rounding up is needed for the search to end: with bas 3 and haut 4, rounding down would
        // give 3 again and change nothing.
        int32_t milieu = (bas + haut + 1) / 2;
        if (Largeur(pos, milieu) <= largeur) bas = milieu;
        else haut = milieu - 1;
      }
      // coupe is the first character that does not fit. In "hello world" with room for 8, it is
      // 'r' at index 8; the search goes back to the space at 5 and cuts at 6, giving rows {0, 6}
      // and {6, 5}. At least one character is taken each time, so the loop advances.
      int32_t coupe = pos + bas;
      if (t[coupe] == ' ') {
        while (coupe < fin && t[coupe] == ' ') ++coupe;   // spaces hang at the row's end
      } else {
        int32_t espace = coupe - 1;
        while (espace > pos && t[espace] != ' ') --espace;
        if (t[espace] == ' ') coupe = espace + 1;
      }
      // Only trailing spaces were left over, so the rest stays one row, added after the loop.
      if (coupe >= fin) break;
      lignes.push_back({pos, coupe - pos});
      pos = coupe;
    }
    lignes.push_back({pos, fin - pos});
    if (fin >= n) break;
    debut = fin + 1;
    // CR LF counts as one break, and a lone CR or LF also breaks. A text ending in a break gets a
    // final empty row, which gives the caret a place.
    if (t[fin] == '\r' && debut < n && t[debut] == '\n') ++debut;
  }
  return lignes;
}

// Picks the last row starting at or before the index, so a wrap point belongs to the next row. An
// index between CR and LF is clamped to its row's end. The list must hold at least one row, as
// LignesTexte ensures.
TPoint TMemo::PositionDans(const std::vector<TLigneAffichee>& lignes, int32_t index) {
  int32_t ligne = 0;
  for (int32_t i = 0; i < static_cast<int32_t>(lignes.size()); ++i)
    if (lignes[i].Debut <= index) ligne = i;
  const TLigneAffichee& l = lignes[ligne];
  return {std::clamp(index - l.Debut, 0, l.Longueur), ligne};
}

TPoint TMemo::PositionAffichee(int32_t index) const { return PositionDans(LignesAffichees(), index); }

void TMemo::KeyDown(uint16_t& key, TShiftState s) {
  std::u32string t = VersCodePoints(TEdit::Text());
  int32_t n = static_cast<int32_t>(t.size());
  int32_t caret = SelStart() + SelLength();
  // With Shift or Ctrl these keys go on to TEdit, where Home and End mean the whole text.
  if ((key == VK_UP || key == VK_DOWN || key == VK_HOME || key == VK_END) && !(s & (ssShift | ssCtrl))) {
    // Calls the windowed base directly, skipping TEdit, which would act on the key itself. Each
    // path through this method makes that base call once.
    TWinControl::KeyDown(key, s);
    if (key == 0) return;
    std::vector<TLigneAffichee> lignes = LignesAffichees();
    int32_t nb = static_cast<int32_t>(lignes.size());
    TPoint p = PositionDans(lignes, caret);
    // The last index a row may hold the caret at: before a wrapped row's break
    // (that index shows on the next row), after the last character otherwise.
    auto Fin = [&](int32_t i) {
      const TLigneAffichee& l = lignes[i];
      // Rows that touch were split by wrapping; a line break leaves a gap in the indices. For rows
      // {0, 6} and {6, 5}, the first one's last caret index is 5, as 6 already shows on the
      // second.
      bool coupee = i + 1 < nb && lignes[i + 1].Debut == l.Debut + l.Longueur;
      return l.Debut + l.Longueur - (coupee && l.Longueur > 0 ? 1 : 0);
    };
    if (key == VK_HOME) { SetSelStart(lignes[p.Y].Debut); return; }
    if (key == VK_END) { SetSelStart(Fin(p.Y)); return; }
    int32_t cible = p.Y + (key == VK_DOWN ? 1 : -1);
    if (cible < 0) { SetSelStart(0); return; }
    if (cible >= nb) { SetSelStart(n); return; }
    // The column is kept where the target row is long enough, otherwise the caret stops at that
    // row's end.
    SetSelStart(std::min(lignes[cible].Debut + p.X, Fin(cible)));
    return;
  }
  if (key == VK_DELETE && !ReadOnly && SelLength() == 0 && caret + 1 < n && t[caret] == '\r' && t[caret + 1] == '\n') {
    TWinControl::KeyDown(key, s);
    if (key == 0) return;
    // Selecting both characters removes the line end in one edit, with one OnChange and no half of
    // it left behind.
    SetSelLength(2);
    SetSelText("");
    return;
  }
  TEdit::KeyDown(key, s);
}

void TMemo::KeyPress(char32_t& key) {
  // Handled here because TEdit::KeyPress drops control characters.
  if (key == 13) {
    TWinControl::KeyPress(key);
    if (key == 0 || ReadOnly || !WantReturns) return;
    SetSelText("\r\n");
    return;
  }
  if (key == 8 && !ReadOnly && SelLength() == 0 && SelStart() >= 2) {
    std::u32string t = VersCodePoints(TEdit::Text());
    if (t[SelStart() - 1] == '\n' && t[SelStart() - 2] == '\r') {
      TWinControl::KeyPress(key);
      if (key == 0) return;
      // The order matters: SetSelStart clears the length, so it must come before SetSelLength.
      SetSelStart(SelStart() - 2);
      SetSelLength(2);
      SetSelText("");
      return;
    }
  }
  TEdit::KeyPress(key);
}

void TMemo::PaintWindow(TCanvas& c) {
  TRect r = ClientRect();
  c.Brush.Style = bsSolid;
  c.Brush.Color = EffectivelyEnabled() ? color_ : clBtnFace;
  c.FillRect(r);
  c.Font = font_;
  if (!EffectivelyEnabled()) c.Font.Color = clGrayText;
  c.TransparentText = true;
  // At least 1, because the height divides the client area below.
  int32_t h = std::max(1, c.TextMetrics().tmHeight);
  std::u32string t = VersCodePoints(TEdit::Text());
  std::vector<TLigneAffichee> lignes = LignesAffichees();
  int32_t nb = static_cast<int32_t>(lignes.size());
  TPoint caret = PositionDans(lignes, SelStart() + SelLength());
  // The rows scroll so that the caret's row shows.
  int32_t visibles = std::max(1, (ClientHeight() - 1) / h);
  // The clamp first brings the scroll back after the text has shrunk, then the caret's row is
  // forced into view. With 10 rows, 4 visible and the caret on row 7, haut_ goes from 0 to 4. It
  // is updated only here, so PremiereLigneAffichee tells what was last painted.
  haut_ = std::clamp(haut_, 0, std::max(0, nb - visibles));
  if (caret.Y < haut_) haut_ = caret.Y;
  else if (caret.Y >= haut_ + visibles) haut_ = caret.Y - visibles + 1;
  for (int32_t i = haut_; i < nb && (i - haut_) * h < ClientHeight(); ++i)
    c.TextOut(MargeTexte, 1 + (i - haut_) * h, VersUtf8(t.substr(lignes[i].Debut, lignes[i].Longueur)));
  if (Focused()) {
    const TLigneAffichee& l = lignes[caret.Y];
    int32_t x = MargeTexte + c.TextWidth(VersUtf8(t.substr(l.Debut, caret.X))), y = 1 + (caret.Y - haut_) * h;
    c.Brush.Color = clWindowText;
    c.FillRect(Rect(x, y, x + 1, y + h));
  }
  c.TransparentText = false;
}

// ---------------------------------------------------------------- TScrollBar
TScrollBar::TScrollBar(TComponent* AOwner) : TWinControl(AOwner) {
  width_ = 121;
  height_ = LargeurBarreDefilement;
  TabStop = true;
  color_ = clScrollBar;
}

void TScrollBar::SetKind(TScrollBarKind k) {
  if (k == kind_) return;
  kind_ = k;
  // Width and height trade places, so the bar keeps its length and thickness when it turns.
  SetBounds(left_, top_, height_, width_);
}

void TScrollBar::SetParams(int32_t position, int32_t min, int32_t max) {
  min_ = min;
  // An inverted range collapses to min, which keeps the clamp valid: min 10 and max 5 give the
  // range 10 to 10.
  max_ = std::max(min, max);
  int32_t p = std::clamp(position, min_, max_);
  // Repaints even when the position stays, since a new range alone can move the thumb. OnChange
  // follows only a changed position.
  Invalidate();
  if (p == position_) return;
  position_ = p;
  if (OnChange) OnChange(this);
}

TRect TScrollBar::Pouce() const {
  // The thumb is a square as thick as the bar, so its travel is the length less two arrows and
  // itself. With length 121 and thickness 16, the travel is 73; position 50 of 0 to 100 moves it
  // by 36, to 52..68. The product is taken in 64 bits to avoid overflow, and an empty range puts
  // the thumb at the start.
  int32_t e = Epaisseur(), piste = std::max(0, Longueur() - 3 * e);
  int32_t d = max_ > min_ ? static_cast<int32_t>(int64_t(piste) * (position_ - min_) / (max_ - min_)) : 0;
  return kind_ == sbHorizontal ? Rect(e + d, 0, 2 * e + d, e) : Rect(0, e + d, e, 2 * e + d);
}

int TScrollBar::CodeEn(TPoint p) const {
  int32_t v = kind_ == sbHorizontal ? p.X : p.Y;
  int32_t e = Epaisseur();
  TRect t = Pouce();
  int32_t debut = kind_ == sbHorizontal ? t.Left : t.Top;
  // The arrows are tested before the thumb, so they win on a bar too short to hold all three. Only
  // the coordinate along the bar counts.
  if (v < e) return SB_LINEUP;
  if (v >= Longueur() - e) return SB_LINEDOWN;
  if (v < debut) return SB_PAGEUP;
  if (v >= debut + e) return SB_PAGEDOWN;
  return -1;
}

void TScrollBar::Dispatch(TMessage& m) {
  if (m.Msg == WM_GETDLGCODE) { m.Result = DLGC_WANTARROWS; return; }
  if (m.Msg == WM_SETFOCUS || m.Msg == WM_KILLFOCUS) Invalidate();
  TWinControl::Dispatch(m);
}

void TScrollBar::MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) {
  TWinControl::MouseDown(b, s, x, y);
  if (b != mbLeft) return;
  switch (CodeEn({x, y})) {
    // Steps beyond either end are clamped by SetParams, so a click at the limit fires no OnChange.
    case SB_LINEUP: SetPosition(position_ - SmallChange); break;
    case SB_LINEDOWN: SetPosition(position_ + SmallChange); break;
    case SB_PAGEUP: SetPosition(position_ - LargeChange); break;
    case SB_PAGEDOWN: SetPosition(position_ + LargeChange); break;
    default: break;
  }
}

void TScrollBar::KeyDown(uint16_t& key, TShiftState s) {
  TWinControl::KeyDown(key, s);
  switch (key) {
    case VK_LEFT: case VK_UP: SetPosition(position_ - SmallChange); break;
    case VK_RIGHT: case VK_DOWN: SetPosition(position_ + SmallChange); break;
    case VK_PRIOR: SetPosition(position_ - LargeChange); break;
    case VK_NEXT: SetPosition(position_ + LargeChange); break;
    case VK_HOME: SetPosition(min_); break;
    case VK_END: SetPosition(max_); break;
    default: break;
  }
}

void TScrollBar::PaintWindow(TCanvas& c) {
  TRect r = ClientRect();
  c.Brush.Style = bsSolid;
  c.Brush.Color = color_;
  c.FillRect(r);
  int32_t e = Epaisseur(), l = Longueur();
  TRect a = kind_ == sbHorizontal ? Rect(0, 0, e, e) : Rect(0, 0, e, e);
  TRect z = kind_ == sbHorizontal ? Rect(l - e, 0, l, e) : Rect(0, l - e, e, l);
  TRect t = Pouce();
  // Both arrow cells and the thumb share one raised look; the arrow shapes are drawn over the
  // cells afterwards.
  for (TRect* q : {&a, &z, &t}) {
    c.Brush.Color = clBtnFace;
    c.FillRect(*q);
    TRect b = *q;
    c.DrawEdge(b, EDGE_RAISED, BF_RECT);
  }
  c.Brush.Color = EffectivelyEnabled() ? clBtnText : clGrayText;
  c.Pen.Color = c.Brush.Color;
  int32_t m = e / 2;
  if (kind_ == sbHorizontal) {
    c.Polygon({{m + 2, m - 4}, {m + 2, m + 4}, {m - 2, m}});
    c.Polygon({{l - m - 2, m - 4}, {l - m - 2, m + 4}, {l - m + 2, m}});
  } else {
    c.Polygon({{m - 4, m + 2}, {m + 4, m + 2}, {m, m - 2}});
    c.Polygon({{m - 4, l - m - 2}, {m + 4, l - m - 2}, {m, l - m + 2}});
  }
}

}  // namespace korvale
