/*
 * Draws and drives paged, progress, status and slider controls, working out their geometry from
 * the current state when it is needed. A sheet and its page control point at each other:
 * SetPageControl joins them through Inserer and Retirer parts them, so both sides change together.
 * A user's page change goes through SelectPage, which may be refused, and ends in SetActivePage,
 * which does the switch. Painting and mouse handling share the same geometry, so a click lands on
 * what was drawn. The progress bar and slider clamp a position before storing it and repainting.
 */
#include "toolkit/ui/ComCtrls.h"

#include <algorithm>
#include <cstdint>

#include "toolkit/ui/Images.h"

namespace korvale {

// ---------------------------------------------------------------- TTabSheet
TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner) {
  color_ = clBtnFace;
  parentColor_ = false;
  visible_ = false;
  ControlStyle |= csAcceptsControls;
}

// Leaving through Retirer keeps the page control from holding a dead pointer. A control that is
// freed first has already cleared pageControl_, so nothing is called back.
TTabSheet::~TTabSheet() {
  if (pageControl_) pageControl_->Retirer(this);
}

void TTabSheet::SetPageControl(TPageControl* p) {
  if (p == pageControl_) return;
  // The old control lets go first, which clears pageControl_. Inserer comes after SetParent, so
  // the sheet is already a child when it is sized and perhaps shown. A null p leaves the sheet
  // without parent or control.
  if (pageControl_) pageControl_->Retirer(this);
  SetParent(p);
  if (p) p->Inserer(this);
}

int TTabSheet::PageIndex() const {
  if (!pageControl_) return -1;
  auto it = std::find(pageControl_->pages_.begin(), pageControl_->pages_.end(), this);
  return static_cast<int>(it - pageControl_->pages_.begin());
}

void TTabSheet::SetTabVisible(bool v) {
  tabVisible_ = v;
  if (pageControl_) pageControl_->Invalidate();
}

void TTabSheet::Dispatch(TMessage& m) {
  // Tab widths are measured from the captions, so a new caption also moves the tabs after it.
  if (m.Msg == CM_TEXTCHANGED && pageControl_) pageControl_->Invalidate();
  TWinControl::Dispatch(m);
}

void TTabSheet::PaintWindow(TCanvas& c) {
  c.Brush.Style = bsSolid;
  c.Brush.Color = color_;
  c.FillRect(ClientRect());
}

// ---------------------------------------------------------------- TPageControl
TPageControl::TPageControl(TComponent* AOwner) : TWinControl(AOwner) {
  width_ = 289;
  height_ = 193;
  TabStop = true;
  color_ = clBtnFace;
  ControlStyle |= csAcceptsControls;
}

TPageControl::~TPageControl() {
  // The sheets go with their parent; they must not call back into a control being freed.
  for (TTabSheet* p : pages_) p->pageControl_ = nullptr;
  pages_.clear();
  active_ = nullptr;
}

void TPageControl::Inserer(TTabSheet* p) {
  // The back pointer is set first because SetActivePage refuses a sheet that belongs elsewhere.
  // The first sheet added becomes active without any event.
  p->pageControl_ = this;
  pages_.push_back(p);
  p->SetBoundsRect(DisplayRect());
  if (!active_) SetActivePage(p);
  Invalidate();
}

void TPageControl::Retirer(TTabSheet* p) {
  auto it = std::find(pages_.begin(), pages_.end(), p);
  if (it == pages_.end()) return;
  pages_.erase(it);
  p->pageControl_ = nullptr;
  // The first remaining sheet takes over, with or without a tab, and no event fires.
  if (active_ == p) {
    active_ = nullptr;
    if (!pages_.empty()) SetActivePage(pages_.front());
  }
  premier_ = std::clamp(premier_, 0, std::max(0, PageCount() - 1));
  Invalidate();
}

int TPageControl::ActivePageIndex() const {
  auto it = std::find(pages_.begin(), pages_.end(), active_);
  return it == pages_.end() ? -1 : static_cast<int>(it - pages_.begin());
}

void TPageControl::SetActivePage(TTabSheet* p) {
  if (p && p->pageControl_ != this) return;
  if (p == active_) return;
  TTabSheet* ancien = active_;
  active_ = p;
  // The new sheet is sized, shown and raised before the old one is hidden, so the display area is
  // not left bare in between. A null p just hides the old sheet.
  if (p) {
    p->SetBoundsRect(DisplayRect());
    p->SetVisible(true);
    p->BringToFront();
    MontrerOnglet(p->PageIndex());
  }
  if (ancien) ancien->SetVisible(false);
  Invalidate();
}

bool TPageControl::SelectPage(TTabSheet* p) {
  if (!p || p == active_ || p->pageControl_ != this) return false;
  bool permis = true;
  if (OnChanging) OnChanging(this, permis);
  if (!permis) return false;
  SetActivePage(p);
  if (OnChange) OnChange(this);
  return true;
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* cur, bool forward) const {
  int n = PageCount();
  if (n == 0) return nullptr;
  auto it = std::find(pages_.begin(), pages_.end(), cur);
  // When cur is not a page, the search starts just outside the row, so its first step lands on an
  // end. cur itself is tried last: if it has the sole tab it is returned, and SelectPage ignores
  // it when already active.
  int i = it == pages_.end() ? (forward ? -1 : n) : static_cast<int>(it - pages_.begin());
  for (int k = 0; k < n; ++k) {
    i = ((forward ? i + 1 : i - 1) % n + n) % n;
    if (pages_[i]->tabVisible_) return pages_[i];
  }
  return nullptr;
}

int32_t TPageControl::LargeurOnglet(int i) const {
  // No tab means no width, so the callers can add up the widths of all sheets without testing for
  // it.
  if (!pages_[i]->tabVisible_) return 0;
  static TBitmap mesure(1, 1);
  TCanvas& c = mesure.Canvas();
  c.Font = font_;
  return c.TextWidth(pages_[i]->Caption()) + 16;
}

bool TPageControl::TabsScroll() const {
  // Two pixels stay free at both ends, as much as the active tab grows when painted. In a client
  // width of 100, tabs totalling 96 still fit, while 97 make the row scroll.
  int32_t x = 2;
  for (int k = 0; k < PageCount(); ++k) x += LargeurOnglet(k);
  return x > ClientWidth() - 2;
}

TRect TPageControl::ScrollArrowsRect() const {
  if (!TabsScroll()) return TRect{};
  constexpr int32_t LargeurFleche = 17;
  const int32_t droite = ClientWidth() - 2;
  // In a client width of 289 the pair spans 253 to 287.
  return Rect(std::max<int32_t>(2, droite - 2 * LargeurFleche), 2, droite, 2 + TabHeight);
}

// Where the shown tabs must end: the arrows' left, less the room the active tab grows by.
int32_t TPageControl::FinRangeeOnglets() const {
  const TRect fleches = ScrollArrowsRect();
  return fleches.Empty() ? INT32_MAX : fleches.Left - 2;
}

TRect TPageControl::TabRect(int i) const {
  if (i < 0 || i >= PageCount() || !pages_[i]->tabVisible_) return TRect{};
  const int32_t fin = FinRangeeOnglets();
  // premier_ counts just while the tabs scroll; otherwise the row starts at the first sheet.
  const int debut = fin == INT32_MAX ? 0 : premier_;
  if (i < debut) return TRect{};
  int32_t x = 2;
  for (int k = debut; k <= i; ++k) {
    const int32_t w = LargeurOnglet(k);
    // A tab that would pass the limit gets an empty rectangle rather than a cut one, so it is
    // neither drawn nor clickable.
    if (k == i) return x + w <= fin ? Rect(x, 2, x + w, 2 + TabHeight) : TRect{};
    x += w;
  }
  return TRect{};
}

void TPageControl::MontrerOnglet(int i) {
  if (i < 0 || i >= PageCount() || !pages_[i]->tabVisible_) return;
  if (!TabsScroll()) {
    premier_ = 0;
    return;
  }
  // Goes back straight to the tab, or forward one sheet at a time until it fits whole. Stopping at
  // i ends the loop even for a tab wider than the row.
  if (i < premier_) premier_ = i;
  while (premier_ < i && TabRect(i).Empty()) ++premier_;
}

void TPageControl::ScrollTabs(int delta) {
  const int avant = premier_;
  for (; delta < 0 && premier_ > 0; ++delta) --premier_;
  for (; delta > 0; --delta) {
    // No further once the last tab shows whole.
    int dernier = PageCount() - 1;
    while (dernier >= 0 && !pages_[dernier]->tabVisible_) --dernier;
    if (dernier < 0 || !TabRect(dernier).Empty() || premier_ >= dernier) break;
    ++premier_;
  }
  if (premier_ != avant) Invalidate();
}

TRect TPageControl::DisplayRect() const {
  // A client area of 289 by 193 gives 4, 24, 285, 189. A control too small for the frame gives an
  // empty rectangle, not an inverted one.
  TRect r = ClientRect();
  r.Top += TabHeight;
  InflateRect(r, -kBordPages, -kBordPages);
  if (r.Right < r.Left) r.Right = r.Left;
  if (r.Bottom < r.Top) r.Bottom = r.Top;
  return r;
}

void TPageControl::AlignControls(TControl* aControl, TRect& r) {
  for (TTabSheet* p : pages_) p->SetBoundsRect(DisplayRect());
  TWinControl::AlignControls(aControl, r);
}

void TPageControl::Dispatch(TMessage& m) {
  switch (m.Msg) {
    case WM_SIZE:
      // The base class handles the new size first, since the rectangles below depend on it. Fewer
      // tabs may then fit, so the row moves to keep the active one in view.
      TWinControl::Dispatch(m);
      for (TTabSheet* p : pages_) p->SetBoundsRect(DisplayRect());
      MontrerOnglet(ActivePageIndex());
      return;
    // Without this answer the form would use the arrow keys to move the focus, and KeyDown would
    // not see them.
    case WM_GETDLGCODE: m.Result = DLGC_WANTARROWS; return;
    case WM_SETFOCUS: case WM_KILLFOCUS:
      Invalidate();
      TWinControl::Dispatch(m);
      return;
    default: TWinControl::Dispatch(m); return;
  }
}

void TPageControl::MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) {
  TWinControl::MouseDown(b, s, x, y);
  if (b != mbLeft) return;
  const TRect fleches = ScrollArrowsRect();
  if (!fleches.Empty() && x >= fleches.Left && x < fleches.Right && y >= fleches.Top && y < fleches.Bottom) {
    ScrollTabs(x < (fleches.Left + fleches.Right) / 2 ? -1 : 1);
    return;
  }
  for (int i = 0; i < PageCount(); ++i) {
    TRect r = TabRect(i);
    if (!r.Empty() && x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) {
      if (CanFocus()) SetFocus();
      // Nothing follows but the return, as the handlers called here can change the page list.
      SelectPage(pages_[i]);
      return;
    }
  }
}

void TPageControl::KeyDown(uint16_t& key, TShiftState s) {
  TWinControl::KeyDown(key, s);
  if (key == VK_TAB && (s & ssCtrl)) SelectNextPage(!(s & ssShift));
  else if (key == VK_RIGHT) SelectNextPage(true);
  else if (key == VK_LEFT) SelectNextPage(false);
}

void TPageControl::PaintWindow(TCanvas& c) {
  TRect r = ClientRect();
  c.Brush.Style = bsSolid;
  c.Brush.Color = parent_ ? parent_->Color() : color_;
  c.FillRect(r);
  TRect cadre = r;
  cadre.Top += TabHeight + 2;
  c.Brush.Color = color_;
  c.FillRect(cadre);
  c.DrawEdge(cadre, EDGE_RAISED, BF_RECT);
  c.Font = font_;
  c.TransparentText = true;
  for (int i = 0; i < PageCount(); ++i) {
    TRect t = TabRect(i);
    if (t.Empty()) continue;
    bool actif = pages_[i] == active_;
    // The grown tab covers the frame's top edge and has no bottom edge of its own, so it looks
    // joined to the page. With TabHeight 20 it reaches down to 25, while the frame starts at 22.
    if (actif) { InflateRect(t, 2, 2); t.Bottom += 1; }
    c.Brush.Color = color_;
    c.FillRect(t);
    c.DrawEdge(t, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT);
    TRect texte = t;
    c.DrawText(pages_[i]->Caption(), texte, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    if (actif && Focused()) {
      TRect f = t;
      InflateRect(f, -3, -3);
      c.DrawFocusRect(f);
    }
  }
  c.TransparentText = false;
  const TRect fleches = ScrollArrowsRect();
  if (fleches.Empty()) return;
  const int32_t milieu = (fleches.Left + fleches.Right) / 2;
  for (int i = 0; i < 2; ++i) {
    TRect f = i == 0 ? Rect(fleches.Left, fleches.Top, milieu, fleches.Bottom) : Rect(milieu, fleches.Top, fleches.Right, fleches.Bottom);
    c.Brush.Color = clBtnFace;
    c.FillRect(f);
    TRect b = f;
    c.DrawEdge(b, EDGE_RAISED, BF_RECT);
    const int32_t cx = (f.Left + f.Right) / 2, cy = (f.Top + f.Bottom) / 2;
    c.Brush.Color = clBtnText;
    c.Pen.Color = clBtnText;
    if (i == 0) c.Polygon({{cx + 2, cy - 4}, {cx - 2, cy}, {cx + 2, cy + 4}});
    else c.Polygon({{cx - 2, cy - 4}, {cx + 2, cy}, {cx - 2, cy + 4}});
  }
}

// ---------------------------------------------------------------- TProgressBar
TProgressBar::TProgressBar(TComponent* AOwner) : TWinControl(AOwner) {
  width_ = 150;
  height_ = 16;
  color_ = clBtnFace;
  windowBorder_ = bsSingle;
}

void TProgressBar::SetRange(int32_t min, int32_t max) {
  min_ = min;
  max_ = std::max(min, max);
  // Brings the position into the new range. The repaint below is needed even if it stays put, as
  // the proportion changes.
  SetPosition(position_);
  Invalidate();
}

void TProgressBar::SetPosition(int32_t p) {
  p = std::clamp(p, min_, max_);
  if (p == position_) return;
  position_ = p;
  Invalidate();
}

int32_t TProgressBar::LargeurRemplie() const {
  // An empty range would divide by zero. The product is taken in 64 bits because width times
  // position can pass 32; position 50 of 0 to 200 in 150 pixels fills 37, rounded down.
  if (max_ <= min_) return 0;
  int64_t w = ClientRect().Width();
  return static_cast<int32_t>(w * (position_ - min_) / (max_ - min_));
}

void TProgressBar::PaintWindow(TCanvas& c) {
  TRect r = ClientRect();
  c.Brush.Style = bsSolid;
  c.Brush.Color = color_;
  c.FillRect(r);
  TRect plein = r;
  plein.Right = r.Left + LargeurRemplie();
  c.Brush.Color = clHighlight;
  if (!plein.Empty()) c.FillRect(plein);
}

// ---------------------------------------------------------------- TStatusBar
TStatusBar::TStatusBar(TComponent* AOwner) : TWinControl(AOwner) {
  width_ = 200;
  height_ = 19;
  color_ = clBtnFace;
  SetAlign(alBottom);
}

void TStatusBar::SetSimpleText(const std::string& t) {
  simpleText_ = t;
  Invalidate();
}

TRect TStatusBar::PanelRect(int i) const {
  TRect r = ClientRect();
  if (i < 0 || i >= static_cast<int>(Panels.size())) return TRect{};
  int32_t x = 0;
  for (int k = 0; k < i; ++k) x += Panels[k].Width;
  // Widths 50, 60 and 40 in a client width of 200 give 0 to 50, 50 to 110 and 110 to 200. A panel
  // starting beyond the right edge comes out empty and is not drawn.
  int32_t droite = i + 1 == static_cast<int>(Panels.size()) ? r.Right : std::min(r.Right, x + Panels[i].Width);
  return Rect(std::min(x, r.Right), r.Top + 2, droite, r.Bottom);
}

void TStatusBar::PaintWindow(TCanvas& c) {
  TRect r = ClientRect();
  c.Brush.Style = bsSolid;
  c.Brush.Color = color_;
  c.FillRect(r);
  c.Font = font_;
  c.TransparentText = true;
  auto zone = [&](TRect z, const std::string& texte, TAlignment a) {
    if (z.Empty()) return;
    TRect cadre = z;
    c.Frame3D(cadre, clBtnShadow, clBtnHighlight, 1);
    InflateRect(cadre, -1, 0);
    uint32_t flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
    if (a == taCenter) flags |= DT_CENTER;
    else if (a == taRightJustify) flags |= DT_RIGHT;
    c.DrawText(texte, cadre, flags);
  };
  if (SimplePanel || Panels.empty()) {
    zone(Rect(r.Left, r.Top + 2, r.Right, r.Bottom), simpleText_, taLeftJustify);
  } else {
    for (int i = 0; i < static_cast<int>(Panels.size()); ++i) zone(PanelRect(i), Panels[i].Text, Panels[i].Alignment);
  }
  c.TransparentText = false;
}

// ---------------------------------------------------------------- TTrackBar
namespace {
// Pixels kept free at both ends of the track, so that the thumb, which reaches 5 left and 6 right
// of its centre, is not cut at the extremes.
constexpr int32_t MargePiste = 10;
}

TTrackBar::TTrackBar(TComponent* AOwner) : TWinControl(AOwner) {
  width_ = 150;
  height_ = 45;
  TabStop = true;
  color_ = clBtnFace;
}

void TTrackBar::SetRange(int32_t min, int32_t max) {
  min_ = min;
  max_ = std::max(min, max);
  int32_t p = std::clamp(position_, min_, max_);
  // A position pushed by the new range goes through SetPosition, so OnChange fires and its handler
  // already sees the new bounds.
  if (p != position_) SetPosition(p);
  Invalidate();
}

void TTrackBar::SetPosition(int32_t p) {
  p = std::clamp(p, min_, max_);
  // Keeps OnChange quiet when a key or a drag presses against an end.
  if (p == position_) return;
  position_ = p;
  Invalidate();
  if (OnChange) OnChange(this);
}

int32_t TTrackBar::XDePosition(int32_t p) const {
  int32_t piste = std::max(1, ClientWidth() - 2 * MargePiste);
  if (max_ <= min_) return MargePiste;
  // A client width of 150 has a track of 130: in a range of 0 to 10, position 3 sits at 10 + 39 =
  // 49.
  return MargePiste + static_cast<int32_t>(int64_t(piste) * (p - min_) / (max_ - min_));
}

int32_t TTrackBar::PositionDeX(int32_t x) const {
  int32_t piste = std::max(1, ClientWidth() - 2 * MargePiste);
  if (max_ <= min_) return min_;
  int64_t d = std::clamp(x - MargePiste, 0, piste);
  // Adding half the track rounds to the nearest position: on that same track x = 55 gives 3 and x
  // = 56 gives 4. The clamp above sends points beyond the track to its ends.
  return min_ + static_cast<int32_t>((d * (max_ - min_) + piste / 2) / piste);
}

void TTrackBar::Dispatch(TMessage& m) {
  switch (m.Msg) {
    case WM_GETDLGCODE: m.Result = DLGC_WANTARROWS; return;
    case WM_SETFOCUS: case WM_KILLFOCUS: Invalidate(); break;
    default: break;
  }
  TWinControl::Dispatch(m);
}

void TTrackBar::KeyDown(uint16_t& key, TShiftState s) {
  TWinControl::KeyDown(key, s);
  switch (key) {
    case VK_RIGHT: case VK_DOWN: SetPosition(position_ + 1); break;
    case VK_LEFT: case VK_UP: SetPosition(position_ - 1); break;
    case VK_NEXT: SetPosition(position_ + PageSize); break;
    case VK_PRIOR: SetPosition(position_ - PageSize); break;
    case VK_HOME: SetPosition(min_); break;
    case VK_END: SetPosition(max_); break;
    default: break;
  }
}

void TTrackBar::MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) {
  TWinControl::MouseDown(b, s, x, y);
  if (b != mbLeft) return;
  if (CanFocus()) SetFocus();
  SetPosition(PositionDeX(x));
}

void TTrackBar::MouseMove(TShiftState s, int32_t x, int32_t y) {
  TWinControl::MouseMove(s, x, y);
  // Asking for the capture limits dragging to a press that began on this control.
  if ((s & ssLeft) && MouseCapture()) SetPosition(PositionDeX(x));
}

void TTrackBar::PaintWindow(TCanvas& c) {
  TRect r = ClientRect();
  c.Brush.Style = bsSolid;
  c.Brush.Color = color_;
  c.FillRect(r);
  TRect piste = Rect(MargePiste - 2, 8, r.Right - MargePiste + 2, 12);
  c.DrawEdge(piste, EDGE_SUNKEN, BF_RECT);
  // The span test in the loop condition leaves a range wider than 200 without ticks.
  for (int32_t p = min_; p <= max_ && max_ - min_ <= 200; ++p) {   // one tick per position
    int32_t x = XDePosition(p);
    c.Pen.Color = clWindowText;
    c.MoveTo(x, 26);
    c.LineTo(x, 30);
  }
  int32_t x = XDePosition(position_);
  TRect pouce = Rect(x - 5, 2, x + 6, 22);
  c.Brush.Color = clBtnFace;
  c.FillRect(pouce);
  c.DrawEdge(pouce, EDGE_RAISED, BF_RECT);
  if (Focused()) {
    TRect f = r;
    c.DrawFocusRect(f);
  }
}

}  // namespace korvale
