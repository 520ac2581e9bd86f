/*
 * Shows rows of possibly differing heights from a first visible row, haut_, and turns mouse,
 * wheel, key and scroll bar input into scrolling or selection. Row positions are not stored: they
 * are summed from haut_ through the virtual HauteurLigne whenever needed. Plain selection changes
 * pass through Choisir, which scrolls the row into view and repaints, while Ctrl and Shift clicks
 * edit choisis_ directly in MouseDown. MettreAJourBarre has to run after a change of the lines,
 * the font or the size, since each of these can move the largest allowed haut_.
 */
#include "toolkit/ui/ListeTextes.h"

#include <algorithm>

namespace korvale {

TListeTextes::TListeTextes(TComponent* AOwner) : TCustomControl(AOwner) {
  width_ = 121;
  height_ = 97;
  TabStop = true;
  color_ = clWindow;
  windowBorder_ = bsSingle;
  // OnClick is the selection change, not the mouse's click.
  ControlStyle = csCaptureMouse | csDoubleClicks | csFramed | csOpaque;
}

void TListeTextes::SetItems(std::vector<std::string> items) {
  items_ = std::move(items);
  // choisis_ needs one flag per line, because Selected and SetSelected index it after checking
  // against Count() alone. The indices are reset before MettreAJourBarre, which works from haut_.
  choisis_.assign(items_.size(), false);
  index_ = -1;
  ancre_ = 0;
  haut_ = 0;
  MettreAJourBarre();
  Invalidate();
}

int32_t TListeTextes::ItemHeight() {
  TCanvas& c = Canvas();
  c.Font = font_;
  return c.TextMetrics().tmHeight + 2;
}

int32_t TListeTextes::HauteurLigne(int32_t) { return ItemHeight(); }

int32_t TListeTextes::LignesVisibles() {
  // The lines that show whole from the top one (the first always counts); past the
  // last line, as many more of the standard height as the room left holds.
  int32_t h = ClientHeight(), y = 0, n = 0;
  int32_t i = haut_;
  for (; i < Count(); ++i) {
    y += HauteurLigne(i);
    // With a height of 50 and lines of 20, the sums 20 and 40 fit and 60 does not, so the result
    // is 2. The n > 0 test lets a first line taller than the list still count as one.
    if (y > h && n > 0) return n;
    ++n;
  }
  // Two lines of 20 in a height of 100 leave 60, room for three more, so the result is 5 even
  // though the list has only two lines.
  n += std::max(0, h - y) / std::max(1, ItemHeight());
  return std::max(1, n);
}

int32_t TListeTextes::HautMaximal() {
  // The top at which the last lines fill the list.
  int32_t h = 0, haut = Count();
  while (haut > 0 && h + HauteurLigne(haut - 1) <= ClientHeight()) h += HauteurLigne(--haut);
  // A last line taller than the list leaves haut at Count(), so it is brought back to the last
  // index; an empty list gives 0.
  return std::min(haut, std::max(0, Count() - 1));
}

TRect TListeTextes::ItemRect(int32_t i) {
  int32_t y = 0;
  for (int32_t k = haut_; k < i; ++k) y += HauteurLigne(k);
  for (int32_t k = i; k < haut_; ++k) y -= HauteurLigne(k);
  return Bounds(0, y, ClientWidth(), HauteurLigne(i));
}

int32_t TListeTextes::ItemAtPos(TPoint p) {
  if (p.Y < 0) return -1;
  int32_t y = 0;
  for (int32_t i = haut_; i < Count(); ++i) {
    y += HauteurLigne(i);
    if (p.Y < y) return i;
  }
  return -1;
}

void TListeTextes::MettreAJourBarre() {
  int32_t maxi = HautMaximal();
  // The clamp comes before LignesVisibles, which counts from haut_. Without it, a shorter list or
  // a taller client area could leave haut_ beyond the last useful top.
  haut_ = std::clamp(haut_, 0, maxi);
  TScrollInfoUI info;
  info.Min = 0;
  info.Max = std::max(0, Count() - 1);
  // Ten lines with two showing give Max 9 and Page 2. By the usual Windows rule, Max - Page + 1,
  // the thumb then stops at 8, the value HautMaximal finds.
  info.Page = LignesVisibles();
  info.Pos = haut_;
  info.Visible = maxi > 0;
  SetScrollInfo(SB_VERT, info);
}

void TListeTextes::SetTopIndex(int32_t haut) {
  int32_t h = std::clamp(haut, 0, HautMaximal());
  if (h == haut_) return;
  haut_ = h;
  MettreAJourBarre();
  Invalidate();
}

void TListeTextes::MakeVisible(int32_t i) {
  if (i < 0 || i >= Count()) return;
  if (i < haut_) {
    SetTopIndex(i);
    return;
  }
  // Heights can differ, so the top moves down one line at a time until line i ends inside the
  // list. A line taller than the list stops the loop once it is the top one, and the break ends it
  // when SetTopIndex can go no further.
  while (i > haut_ && ItemRect(i).Bottom > ClientHeight()) {
    int32_t avant = haut_;
    SetTopIndex(haut_ + 1);
    if (haut_ == avant) break;
  }
}

void TListeTextes::SetItemIndex(int32_t i) { Choisir(i, false); }

bool TListeTextes::Selected(int32_t i) const {
  if (i < 0 || i >= Count()) return false;
  return MultiSelect ? static_cast<bool>(choisis_[static_cast<size_t>(i)]) : i == index_;
}

void TListeTextes::SetSelected(int32_t i, bool v) {
  if (i < 0 || i >= Count()) return;
  if (!MultiSelect) {
    if (v) Choisir(i, false);
    else if (i == index_) Choisir(-1, false);
    return;
  }
  // With MultiSelect only the flag changes: index_ and the Shift anchor stay where they were.
  choisis_[static_cast<size_t>(i)] = v;
  Invalidate();
}

int32_t TListeTextes::SelCount() const {
  if (!MultiSelect) return index_ >= 0 ? 1 : 0;
  return static_cast<int32_t>(std::count(choisis_.begin(), choisis_.end(), true));
}

void TListeTextes::Choisir(int32_t i, bool parUtilisateur) {
  if (Count() == 0) i = -1;
  else i = std::clamp(i, -1, Count() - 1);
  // Compared before index_ is overwritten. Down on the last line is clamped back to the same
  // index, so it fires no OnClick.
  bool change = i != index_;
  if (MultiSelect) {
    for (size_t k = 0; k < choisis_.size(); ++k) {
      bool v = static_cast<int32_t>(k) == i;
      change = change || choisis_[k] != v;
      choisis_[k] = v;
    }
    ancre_ = std::max(i, 0);
  }
  index_ = i;
  MakeVisible(i);
  Invalidate();
  // Comes last, so the handler sees the new selection and scroll position.
  if (change && parUtilisateur && OnClick) OnClick(this);
}

void TListeTextes::Dispatch(TMessage& m) {
  switch (m.Msg) {
    case WM_GETDLGCODE:
      m.Result = OnDblClick ? DLGC_WANTARROWS | DLGC_WANTALLKEYS : DLGC_WANTARROWS;
      return;
    case WM_VSCROLL: {
      int code = static_cast<int>(m.WParam & 0xFFFF);
      // The low word of WParam is the scroll code; the high word is the thumb position and matters
      // only for the two thumb codes.
      int32_t pos = static_cast<int32_t>((m.WParam >> 16) & 0xFFFF);
      int32_t n = LignesVisibles();
      switch (code) {
        case SB_LINEUP: SetTopIndex(haut_ - 1); break;
        case SB_LINEDOWN: SetTopIndex(haut_ + 1); break;
        case SB_PAGEUP: SetTopIndex(haut_ - n); break;
        case SB_PAGEDOWN: SetTopIndex(haut_ + n); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: SetTopIndex(pos); break;
        case SB_TOP: SetTopIndex(0); break;
        // Count() is past the last line on purpose: SetTopIndex clamps it to HautMaximal.
        case SB_BOTTOM: SetTopIndex(Count()); break;
        default: break;
      }
      return;
    }
    case CM_FONTCHANGED:
    case CM_PARENTFONTCHANGED:
      TCustomControl::Dispatch(m);
      MettreAJourBarre();
      return;
    default:
      TCustomControl::Dispatch(m);
  }
}

void TListeTextes::Resize() {
  MettreAJourBarre();
  TCustomControl::Resize();
}

void TListeTextes::MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) {
  if (x < 0 || x >= ClientWidth() || y < 0 || y >= ClientHeight()) {
    // A press passed on by a drop-down window holding the capture: on the scroll
    // bar, it scrolls.
    TPoint d = ClientOffset();
    int barre = 0;
    int code = CodeBarreEn({x + d.X, y + d.Y}, &barre);
    // A thumb press is left out because this message carries only the code: its position would
    // read as 0 and send the list to the top.
    if (b == mbLeft && code >= 0 && code != SB_THUMBTRACK) Perform(WM_VSCROLL, static_cast<uintptr_t>(code));
    TCustomControl::MouseDown(b, s, x, y);
    return;
  }
  if (TabStop && CanFocus() && !Focused()) SetFocus();
  if (b == mbLeft && !(s & ssDouble)) {
    int32_t i = ItemAtPos({x, y});
    if (i >= 0 && MultiSelect && (s & (ssCtrl | ssShift))) {
      if (s & ssCtrl) {
        choisis_[static_cast<size_t>(i)] = !choisis_[static_cast<size_t>(i)];
        ancre_ = i;
      } else {
        // The range replaces the whole selection: with the anchor at 5, Shift+click on 2 selects 2
        // to 5. The anchor does not move, so a following Shift+click on 8 selects 5 to 8. When
        // Ctrl is held as well, the Ctrl branch above wins.
        for (int32_t k = 0; k < Count(); ++k) choisis_[static_cast<size_t>(k)] = k >= std::min(ancre_, i) && k <= std::max(ancre_, i);
      }
      index_ = i;
      Invalidate();
      if (OnClick) OnClick(this);
    } else if (i >= 0) {
      Choisir(i, true);
    }
  }
  TCustomControl::MouseDown(b, s, x, y);
}

bool TListeTextes::DoMouseWheel(TShiftState s, int32_t delta, TPoint mousePos) {
  if (TCustomControl::DoMouseWheel(s, delta, mousePos)) return true;
  // One wheel notch is 120 and moves three lines. A positive delta goes towards the top: 240
  // lowers haut_ by 6.
  SetTopIndex(haut_ - delta / 120 * 3);
  return true;
}

void TListeTextes::KeyDown(uint16_t& key, TShiftState s) {
  // The base class goes first; if it sets key to 0, the switch falls to its default and the list
  // does nothing.
  TCustomControl::KeyDown(key, s);
  int32_t n = LignesVisibles();
  switch (key) {
    case VK_UP: Choisir(std::max(0, index_ - 1), true); break;
    case VK_DOWN: Choisir(index_ + 1, true); break;
    case VK_HOME: Choisir(0, true); break;
    case VK_END: Choisir(Count() - 1, true); break;
    case VK_PRIOR: Choisir(std::max(0, index_ - n), true); break;
    case VK_NEXT: Choisir(index_ + n, true); break;
    case VK_RETURN:
      if (OnDblClick && index_ >= 0) OnDblClick(this);
      break;
    default: return;
  }
  key = 0;
}

void TListeTextes::MouseMove(TShiftState s, int32_t x, int32_t y) {
  TCustomControl::MouseMove(s, x, y);
  if (!SuiviSouris || x < 0 || x >= ClientWidth() || y < 0 || y >= ClientHeight()) return;
  int32_t i = ItemAtPos({x, y});
  if (i >= 0 && i != index_) Choisir(i, false);
}

void TListeTextes::DessinerLigne(TCanvas& c, int32_t i, TRect l, bool choisi) {
  c.Font = font_;
  if (!EffectivelyEnabled()) c.Font.Color = clGrayText;
  c.Brush.Color = choisi ? clHighlight : color_;
  // Only a selected line is filled, as Paint has already filled the background. The highlight text
  // colour is set after the grey of a disabled list and so replaces it.
  if (choisi) {
    c.FillRect(l);
    c.Font.Color = clHighlightText;
  }
  c.TransparentText = true;
  if (OnDrawItem) {
    OnDrawItem(this, c, i, l, choisi);
  } else {
    TRect t = l;
    t.Left += 2;
    c.DrawText(items_[static_cast<size_t>(i)], t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  c.TransparentText = false;
}

void TListeTextes::Paint() {
  TCanvas& c = Canvas();
  TRect r = ClientRect();
  c.Brush.Style = bsSolid;
  c.Brush.Color = EffectivelyEnabled() ? color_ : clBtnFace;
  c.FillRect(r);
  for (int32_t i = haut_; i < Count(); ++i) {
    TRect l = ItemRect(i);
    // Lines run downwards, so the first one starting below the client area ends the painting.
    if (l.Top >= r.Bottom) break;
    c.Save();
    c.IntersectClipRect(l);
    DessinerLigne(c, i, l, Selected(i));
    c.Restore();
    if (i == index_ && Focused()) c.DrawFocusRect(l);
  }
}

}  // namespace korvale
