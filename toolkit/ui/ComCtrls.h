// ComCtrls: page control and its tab sheets.
//
// - TPageControl: tabs along the top, one TTabSheet shown below them. Changing the
//   page (a click on a tab, Ctrl+Tab, or ActivePageIndex set by code through
//   SelectPage) first asks OnChanging: an answer of false keeps the current page
//   and nothing else happens; otherwise the new page shows and OnChange fires.
//   Setting ActivePage directly (SetActivePage) changes without asking, as code does.
// - TTabSheet: a page; it belongs to the page control given by SetPageControl and
//   fills its display area. Only the active sheet is visible; a sheet with
//   TabVisible false has no tab.
// - TProgressBar: a sunken bar filled from the left in proportion to Position
//   between Min and Max (Position is kept inside them); StepIt adds Step.
// - TStatusBar: a bar (aligned to the bottom) showing SimpleText, or its panels
//   side by side, each of its own width (the last one takes what remains).
// - TTrackBar: a horizontal slider; Position stays inside [Min, Max]; a click on the
//   track moves the thumb there, arrows step by one, Page Up/Down by PageSize, Home and
//   End go to the ends; OnChange fires after each change of Position.
// Ownership: sheets are children of the page control and go with it.
// Texts are UTF-8. Main thread only.
#pragma once

#include <functional>
#include <vector>

#include "toolkit/ui/Controls.h"

namespace korvale {

class TPageControl;

using TTabChangingEvent = std::function<void(TComponent* Sender, bool& AllowChange)>;

class TTabSheet : public TWinControl {
 public:
  explicit TTabSheet(TComponent* AOwner);
  ~TTabSheet() override;
  TPageControl* PageControl() const { return pageControl_; }
  void SetPageControl(TPageControl* p);
  int PageIndex() const;
  bool TabVisible() const { return tabVisible_; }
  void SetTabVisible(bool v);
  void Dispatch(TMessage& m) override;

 protected:
  void PaintWindow(TCanvas& canvas) override;

 private:
  friend class TPageControl;
  TPageControl* pageControl_ = nullptr;
  bool tabVisible_ = true;
};

class TPageControl : public TWinControl {
 public:
  explicit TPageControl(TComponent* AOwner);
  ~TPageControl() override;
  void Dispatch(TMessage& m) override;

  int PageCount() const { return static_cast<int>(pages_.size()); }
  TTabSheet* Pages(int i) const { return pages_.at(i); }
  TTabSheet* ActivePage() const { return active_; }
  void SetActivePage(TTabSheet* p);     // no OnChanging: a change made by code
  int ActivePageIndex() const;
  void SetActivePageIndex(int i) { SetActivePage(i >= 0 && i < PageCount() ? pages_[i] : nullptr); }
  // A change as the user makes it: asks OnChanging; false when refused.
  bool SelectPage(TTabSheet* p);
  // The sheet after (or before) `cur` among those with a tab, wrapping round.
  TTabSheet* FindNextPage(TTabSheet* cur, bool forward) const;
  void SelectNextPage(bool forward) { SelectPage(FindNextPage(active_, forward)); }

  int32_t TabHeight = 20;
  // Client coordinates; empty for a sheet without tab, and for a tab scrolled out of the row.
  // When the tabs need more room than the control's width they scroll, as the platform's page
  // control does: a pair of arrows at the row's right end shows the previous or the next tab,
  // only the tabs shown whole are drawn, and the active page's tab is always among them.
  TRect TabRect(int i) const;
  TRect DisplayRect() const;
  // The room the tabs and the frame take around the display area, across and along: the client
  // size of a control whose pages are w x h is w + X by h + Y.
  TPoint CadrePages() const { return {2 * kBordPages, TabHeight + 2 * kBordPages}; }
  bool TabsScroll() const;       // do the tabs need the arrows?
  TRect ScrollArrowsRect() const;  // the two arrows (left half: previous); empty when they need none
  int FirstShownTab() const { return premier_; }
  void ScrollTabs(int delta);    // shows the tabs from `delta` tabs on (clamped)
  TTabChangingEvent OnChanging;
  TNotifyEvent OnChange;

 protected:
  void PaintWindow(TCanvas& canvas) override;
  void AlignControls(TControl* aControl, TRect& r) override;
  void MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) override;
  void KeyDown(uint16_t& key, TShiftState s) override;

 private:
  friend class TTabSheet;
  void Inserer(TTabSheet* p);
  void Retirer(TTabSheet* p);
  int32_t LargeurOnglet(int i) const;
  int32_t FinRangeeOnglets() const;
  void MontrerOnglet(int i);
  static constexpr int32_t kBordPages = 4;   // the frame inside the control around the pages
  std::vector<TTabSheet*> pages_;
  TTabSheet* active_ = nullptr;
  int premier_ = 0;  // the first sheet whose tab is shown when the tabs scroll
};

class TProgressBar : public TWinControl {
 public:
  explicit TProgressBar(TComponent* AOwner);
  int32_t Min() const { return min_; }
  int32_t Max() const { return max_; }
  int32_t Position() const { return position_; }
  void SetRange(int32_t min, int32_t max);
  void SetPosition(int32_t p);
  int32_t Step = 10;
  void StepIt() { SetPosition(position_ + Step); }
  void StepBy(int32_t d) { SetPosition(position_ + d); }
  // The filled width in pixels (client area).
  int32_t LargeurRemplie() const;

 protected:
  void PaintWindow(TCanvas& canvas) override;

 private:
  int32_t min_ = 0, max_ = 100, position_ = 0;
};

struct TStatusPanel {
  std::string Text;
  int32_t Width = 50;
  TAlignment Alignment = taLeftJustify;
};

class TStatusBar : public TWinControl {
 public:
  explicit TStatusBar(TComponent* AOwner);
  std::vector<TStatusPanel> Panels;   // call Invalidate after changing them
  bool SimplePanel = false;
  const std::string& SimpleText() const { return simpleText_; }
  void SetSimpleText(const std::string& t);
  TRect PanelRect(int i) const;

 protected:
  void PaintWindow(TCanvas& canvas) override;

 private:
  std::string simpleText_;
};

class TTrackBar : public TWinControl {
 public:
  explicit TTrackBar(TComponent* AOwner);
  void Dispatch(TMessage& m) override;
  int32_t Min() const { return min_; }
  int32_t Max() const { return max_; }
  int32_t Position() const { return position_; }
  void SetRange(int32_t min, int32_t max);
  void SetPosition(int32_t p);
  int32_t PageSize = 2;
  TNotifyEvent OnChange;
  // The thumb's centre for a position, and the position nearest to a client x.
  int32_t XDePosition(int32_t p) const;
  int32_t PositionDeX(int32_t x) const;

 protected:
  void PaintWindow(TCanvas& canvas) override;
  void KeyDown(uint16_t& key, TShiftState s) override;
  void MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) override;
  void MouseMove(TShiftState s, int32_t x, int32_t y) override;

 private:
  int32_t min_ = 0, max_ = 10, position_ = 0;
};

}  // namespace korvale
