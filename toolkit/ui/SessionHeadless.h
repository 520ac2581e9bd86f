// SessionHeadless: the UI toolkit without a screen, and the driver of the UI tests.
//
// A session runs the platform's event loop on a test clock, and a fresh screen of
// 1280x1024;
// forms show, paint (into their window images) and take input exactly as on a
// real screen, through the same dispatcher.
// - Time moves only through advance(ms), which fires due timers in order.
// - Input: click, doubleClick, drag, wheel, key, typeText go through the screen's
//   dispatcher (hit-testing, capture, focus, dialog keys); posted messages are
//   handled after each input. Exceptions raised by handlers go to the
//   application's exception handling, as they would from the event loop.
// - Modal loops (forms, message boxes, in-place entries) are answered by scripts
//   queued before the call, one script per wait, in order. A loop that would wait
//   with no script left throws EAttenteSansScript at once, naming the open loops,
//   so a test never hangs.
// - Controls are found by the names the screens give them ("BoutonMDBOk", or a
//   path "FicheX.BoutonOk"), in the topmost forms first.
// - snapshot(form, path) writes the form's window as a PNG; the rendering is the
//   same on every run and machine (pinned fonts, no hinting).
// One session at a time; it frees every form left open when it ends.
#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/ui/BoucleUI.h"
#include "toolkit/ui/Forms.h"

namespace korvale {

class TPageControl;

class TSessionHeadless {
 public:
  using TScript = std::function<void(TSessionHeadless&)>;

  TSessionHeadless();
  ~TSessionHeadless();
  TSessionHeadless(const TSessionHeadless&) = delete;
  TSessionHeadless& operator=(const TSessionHeadless&) = delete;

  TBoucleEvenements& loop() { return boucle_; }
  THorlogeTest& clock() { return horloge_; }
  void advance(int64_t ms);
  void processMessages();

  // Input (client coordinates of the control; -1, -1 is its centre).
  void click(TControl* c, TPoint p = {-1, -1}, TMouseButton b = mbLeft, TShiftState s = 0);
  void click(const std::string& name) { click(&find(name)); }
  void doubleClick(TControl* c, TPoint p = {-1, -1});
  void drag(TControl* c, TPoint from, TPoint to, int steps = 4, TShiftState s = 0);
  void wheel(TControl* c, int32_t delta, TShiftState s = 0);
  void mouseMove(TPoint screen, TShiftState s = 0);
  void mouseDown(TPoint screen, TMouseButton b = mbLeft, TShiftState s = 0);
  void mouseUp(TPoint screen, TMouseButton b = mbLeft, TShiftState s = 0);
  void key(uint16_t vk, TShiftState s = 0);
  void typeText(const std::string& utf8);
  void chooseMenuItem(const std::string& caption);   // an item of the open popup menu
  // An item of a sub-menu of the open popup menu, by the captions from the first
  // level down ("&" and case ignored): each row is clicked in its window as a user
  // would, the rows before the last opening their sub-menus. Throws
  // std::out_of_range naming the step when a caption is missing, or names a hidden,
  // disabled or separator row, a last row that opens a sub-menu, or a row before the
  // last that has none. With no popup open, the path starts with a title of the
  // active form's menu bar (TMainMenu), pressed on the bar.
  void chooseMenuPath(const std::vector<std::string>& captions);

  // A page's tab clicked as a user does: the tab row first scrolled by its arrows when the tab
  // is out of view. Throws std::out_of_range when the page has no tab or it cannot be shown.
  void clickTab(TPageControl& pages, int index);

  // Finding controls.
  TComponent* tryFind(const std::string& name) const;
  TControl& find(const std::string& name) const;     // throws std::out_of_range when absent
  template <class T>
  T& find(const std::string& name) const {
    T* t = dynamic_cast<T*>(&find(name));
    if (!t) throw std::out_of_range("\"" + name + "\" is not of the expected class");
    return *t;
  }
  TCustomForm* topModalForm() const;

  // Scripts answering modal waits.
  void script(const std::string& description, TScript s);
  void scriptClick(const std::string& name);
  void scriptKey(uint16_t vk, TShiftState s = 0);
  void scriptResult(TModalResult r);
  size_t pendingScripts() const { return scripts_.size(); }
  const std::vector<std::string>& failures() const { return echecs_; }

  // Output.
  TBitmap render(TCustomForm& f);
  void snapshot(TCustomForm& f, const std::string& pngPath);

 private:
  struct Script {
    std::string description;
    TScript action;
  };
  void Injecter(const std::function<void()>& f);
  void Attente();
  TPoint PointEcran(TControl* c, TPoint p) const;
  THorlogeTest horloge_;
  TBoucleEvenements boucle_;
  TBoucleUI ui_;
  TBoucleUI* boucleAvant_;
  std::deque<Script> scripts_;
  std::vector<std::string> echecs_;
};

}  // namespace korvale
