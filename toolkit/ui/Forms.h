// Forms: top-level windows, the screen with its input dispatcher, and the application
// with its message turns and modal loops.
//
// - A form is a top-level window: modeless (Show), modal (ShowModal), stay-on-top,
//   borderless. ShowModal disables every other window, runs nested turns of the
//   main loop (Application.HandleMessage) until ModalResult is set, then re-enables
//   them and reactivates the previous window. Each nested loop is listed among the
//   open loops (OpenLoops) for as long as it runs.
// - Focus: each form keeps its focused control; moving it sends, in this order, the
//   exit notification (CM_EXIT) up the old control's containers that do not hold
//   the new one, the window's loss of focus (WM_KILLFOCUS) to the old control,
//   WM_SETFOCUS to the new one, then CM_ENTER down to it. An exception raised by an
//   exit handler stops the move. Switching windows sends only the focus messages.
// - Keys: the focused control is asked (CM_WANTSPECIALKEY, WM_GETDLGCODE) whether
//   it takes Tab, arrows, Enter and Escape; when not, the form gets CM_DIALOGKEY:
//   Tab and Shift+Tab move in tab order, arrows move among siblings, and the other
//   keys are broadcast to the controls (the Default button takes Enter, the Cancel
//   button Escape). Otherwise the control gets WM_KEYDOWN, then WM_CHAR for the
//   character, then WM_KEYUP. A form with KeyPreview sees the keys first.
// - Mouse: the window under the pointer (stay-on-top first), then the deepest
//   visible, enabled control under it (WM_NCHITTEST answering HTTRANSPARENT lets a
//   click through); a press captures the mouse for the control until release;
//   enter and leave notifications follow the pointer; a left press and release on
//   the same control is a click; a second press within 500 ms is a double click.
//   Disabled windows (under a modal one) get no input.
// - Forms are built in code by their constructors; OnCreate is not fired by the
//   toolkit (a constructor has no one to tell yet). OnDestroy fires when freed.
// - Exceptions that leave a message handler go to Application.OnException when
//   set, else to Application.ShowException (kept in ShownExceptions).
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/ui/BoucleUI.h"
#include "toolkit/ui/Controls.h"
#include "toolkit/ui/Images.h"

namespace korvale {

// A nested loop had to wait while nothing could answer it (the headless session
// with no script queued): it stops the wait at once instead of hanging. Never
// swallowed by the application's exception handling.
class EAttenteSansScript : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

enum class TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
using enum TFormStyle;
enum class TPosition { poDesigned, poDefault, poScreenCenter, poMainFormCenter, poOwnerFormCenter };
using enum TPosition;
enum class TCloseAction { caNone, caHide, caFree, caMinimize };
using enum TCloseAction;
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
using enum TWindowState;
enum TBorderIcon : uint8_t { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };

using TCloseEvent = std::function<void(TComponent* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TComponent* Sender, bool& CanClose)>;

class TCustomForm : public TWinControl {
 public:
  explicit TCustomForm(TComponent* AOwner);
  ~TCustomForm() override;
  void Dispatch(TMessage& m) override;

  // Window.
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle b);
  uint8_t BorderIcons = biSystemMenu | biMinimize | biMaximize;
  TFormStyle FormStyle = fsNormal;
  TPosition Position = poDesigned;
  TWindowState WindowState = wsNormal;
  bool KeyPreview = false;
  // A drop-down window (a combo's list, a calendar, a popup menu): shown and clicked
  // without ever becoming the active window, so the focus stays where it was.
  bool SansActivation = false;
  int32_t NonClientBorder() const override;
  int32_t CaptionHeight() const;
  TRect ClientRect() const override;
  TPoint ClientOffset() const override;
  bool Showing() const override { return visible_; }
  void SetVisible(bool v) override;

  // Showing and closing.
  void Show();
  void Hide();
  TModalResult ShowModal();
  void Close();
  bool CloseQuery();
  void Release();                 // freed on the next message turn
  TModalResult ModalResult = mrNone;
  bool Modal() const { return modal_; }
  bool Active() const { return active_; }
  // Window-level enabling (a modal window or a wait window disables the others).
  bool WindowEnabled() const { return windowEnabled_; }
  void SetWindowEnabled(bool e) { windowEnabled_ = e; }

  // Focus.
  TWinControl* ActiveControl() const { return activeControl_; }
  void SetActiveControl(TWinControl* c);
  bool SetFocusedControl(TWinControl* c);   // false when a handler stopped the move
  TWinControl* FocusedControl() const { return focusedControl_; }
  void FocusControl(TWinControl* c);
  void SetFocus() override;
  bool CanFocus() const override { return visible_ && windowEnabled_ && enabled_; }

  // Painting: the window's image, repainted when invalid.
  void Invalidate() override;
  bool NeedsPaint() const { return needsPaint_; }
  void PaintAll();                       // repaints the whole window image now
  TBitmap& WindowImage();                // the image (painted when invalid)
  TCanvas& Canvas();                     // the form's client canvas
  TNotifyEvent OnPaint;

  // The menu bar (nullptr: none). The form does not own the menu; a menu freed before
  // the form leaves it without a bar.
  TMainMenu* Menu() const { return menu_; }
  void SetMenu(TMainMenu* menu);
  TControl* BarreMenu() const { return barreMenu_; }

  TNotifyEvent OnCreate, OnDestroy, OnShow, OnHide, OnActivate, OnDeactivate;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

 protected:
  void PaintWindow(TCanvas& canvas) override;
  void PaintNonClient(TCanvas& canvas) override;
  virtual void DoShow();
  virtual void DoHide();
  virtual void Activate();
  virtual void Deactivate();
  void Notification(TComponent* c, TOperation op) override;
  void AlignControls(TControl* aControl, TRect& r) override;

 private:
  friend class TScreen;
  friend class TApplication;
  TMainMenu* menu_ = nullptr;
  TControl* barreMenu_ = nullptr;
  // Lets go of the menu (closed, no longer told of its end), the bar left as it is.
  void DetacherMenu();
  friend class TControl;
  friend class TWinControl;
  void CloseModal();
  void PlaceOnShow();
  TBorderStyle borderStyle_ = bsSizeable;
  TWinControl* activeControl_ = nullptr;
  TWinControl* focusedControl_ = nullptr;
  bool modal_ = false, active_ = false, windowEnabled_ = true, needsPaint_ = true;
  bool shownOnce_ = false;
  std::unique_ptr<TBitmap> image_;
  std::unique_ptr<TCanvas> canvas_;
};

class TForm : public TCustomForm {
 public:
  explicit TForm(TComponent* AOwner) : TCustomForm(AOwner) {}
};

// ---------------------------------------------------------------- screen and input
class TScreen {
 public:
  int32_t Width = 1280, Height = 1024;
  int FormCount() const { return static_cast<int>(forms_.size()); }
  TCustomForm* Forms(int i) const { return forms_.at(i); }   // z-order, topmost first
  TCustomForm* ActiveForm() const { return activeForm_; }
  TWinControl* ActiveControl() const { return activeForm_ ? activeForm_->FocusedControl() : nullptr; }
  // The control that has the keyboard focus now (the active window's focused control).
  TWinControl* FocusedWindow() const { return focus_; }

  TCursor Cursor = crDefault;                  // crDefault: the controls' own cursors
  TCursor CurrentCursor() const;               // what the pointer shows now
  void SetCursorImage(TCursor id, std::shared_ptr<TBitmap> image, TPoint hotSpot);
  const TBitmap* CursorImage(TCursor id) const;

  // Input through the real dispatcher (screen coordinates).
  void MouseDown(TPoint p, TMouseButton b, TShiftState s);
  void MouseUp(TPoint p, TMouseButton b, TShiftState s);
  void MouseMove(TPoint p, TShiftState s);
  void MouseWheel(TPoint p, int32_t delta, TShiftState s);
  void KeyDown(uint16_t vk, TShiftState s);
  void KeyUp(uint16_t vk, TShiftState s);
  void Char(char32_t c);
  TPoint CursorPos() const { return cursorPos_; }
  // True when the last key down was taken as a dialog key (no character follows it).
  bool LastKeyWasDialogKey() const { return dialogKey_; }

  // Keys and mouse buttons held down now (as the dispatcher saw them).
  bool KeyPressed(uint16_t vk) const { return vk < 256 && touches_[vk]; }
  void ReleaseKeys();   // every key and button up (the driver's keystrokes hold nothing after them)
  // Cursor confinement: pointer positions are kept inside the rectangle (none: free).
  void ClipCursor(const TRect* r);
  const TRect* CursorClip() const { return clip_.Empty() ? nullptr : &clip_; }
  // The system's message-box font (the font of dialogs' texts).
  TFont MessageFont() const;

  TControl* CaptureControl() const { return capture_; }
  void SetCaptureControl(TControl* c);
  TControl* ControlAtScreenPos(TPoint p, TCustomForm** form = nullptr) const;
  TCustomForm* FormAtPos(TPoint p) const;

  void BringToFront(TCustomForm* f);
  void ActivateForm(TCustomForm* f);   // makes f the active window (focus messages follow)
  // Disables every visible window but `sauf`; returns what must be re-enabled.
  std::vector<uint64_t> DisableTaskWindows(TCustomForm* sauf);
  void EnableTaskWindows(const std::vector<uint64_t>& fenetres);
  void BroadcastSysColorChange();

 private:
  friend class TCustomForm;
  friend class TControl;
  friend class TWinControl;
  friend class TApplication;
  void AddForm(TCustomForm* f);
  void RemoveForm(TCustomForm* f);
  void ControlDestroyed(TControl* c);
  void SetWindowFocus(TWinControl* c);   // WM_KILLFOCUS / WM_SETFOCUS
  void UpdateMouseControl(TControl* c);
  void SendMouse(TControl* c, uint32_t msg, TPoint screen, TShiftState s);
  std::vector<TCustomForm*> forms_;
  TCustomForm* activeForm_ = nullptr;
  TWinControl* focus_ = nullptr;
  TControl* capture_ = nullptr;
  TControl* mouseControl_ = nullptr;
  TPoint cursorPos_;
  bool dialogKey_ = false;
  bool touches_[256] = {};
  TRect clip_;
  TPoint Confiner(TPoint p) const;
  // A press on a standard scroll bar: the control, its bar, the code, where the thumb was taken.
  struct Defilement { TWinControl* c = nullptr; int bar = 0; int code = -1; int32_t prise = 0; int32_t pos = 0; } defilement_;
  bool SourisBarre(uint32_t quoi, TPoint p);
  struct Clic { TControl* c = nullptr; int64_t t = -100000; TPoint p; TMouseButton b = mbLeft; } dernierClic_;
  struct ImageCurseur { std::shared_ptr<TBitmap> image; TPoint hotSpot; };
  std::map<TCursor, ImageCurseur> cursors_;
};

// ---------------------------------------------------------------- application
using TExceptionEvent = std::function<void(TComponent* Sender, std::exception_ptr E)>;
using TIdleEvent = std::function<void(TComponent* Sender, bool& Done)>;

class TApplication : public TComponent {
 public:
  TApplication();
  ~TApplication() override;

  TCustomForm* MainForm() const { return mainForm_; }
  void SetMainForm(TCustomForm* f) { mainForm_ = f; }
  std::string Title;
  std::string ExeName;   // the running program's file, set at start-up

  std::string Hint;
  bool ShowHint = true;

  // Runs the main loop until Terminate (the program's main window closed).
  void Run();
  // One message: handles a ready one, else runs the idle turn and waits for one.
  void HandleMessage();
  // Handles every ready message without waiting.
  void ProcessMessages();
  void Terminate() { terminated_ = true; }
  bool Terminated() const { return terminated_; }
  void ResetTerminated() { terminated_ = false; }

  // Exceptions of message handlers.
  TExceptionEvent OnException;
  void HandleException(std::exception_ptr e);
  void ShowException(std::exception_ptr e);
  std::vector<std::string> ShownExceptions;   // what ShowException displayed
  TIdleEvent OnIdle;
  // Further idle handlers (the library's services); each runs on every idle turn.
  int AddIdleHandler(std::function<void()> h);
  void RemoveIdleHandler(int id);
  void Idle();

  // Hints: shown after HintPause over a control whose hint is on, hidden after
  // HintHidePause, when the pointer leaves it or on a press. The control gets
  // CM_HINTSHOW first (a non-zero answer cancels). ActivateHint shows the hint of the
  // control under a screen point at once; CancelHint hides it.
  int32_t HintPause = 500, HintHidePause = 2500;
  void ActivateHint(TPoint screen);
  void CancelHint();
  bool HintVisible() const { return hintVisible_; }
  const std::string& HintText() const { return hintText_; }
  TPoint HintPos() const { return hintPos_; }
  TNotifyEvent OnHint;
  // The hint window: when set, it is told of each hint shown (True, its text, the screen point
  // where it goes) and of each hint hidden (False), and draws it; unset, a hint is only kept
  // (HintVisible, HintText, HintPos). A window that draws its own hints installs its routine
  // while it shows and puts the previous one back when it hides.
  std::function<void(bool Visible, const std::string& Text, TPoint Screen)> HintWindow;

  // The system message box: a modal window with the text, the title and the buttons
  // of the flags (MB_OK ...); answers IDOK ... IDNO. Its buttons are named "OK",
  // "Cancel", "Abort", "Retry", "Ignore", "Yes" and "No".
  int32_t MessageBox(const std::string& text, const std::string& caption, uint32_t flags);

  // Open nested loops, outermost first (for diagnostics and the headless session).
  const std::vector<std::string>& OpenLoops() const { return boucles_; }
  int ModalLevel() const { return modalLevel_; }

  // The installed event loop (throws when none is installed).
  TBoucleUI& Loop() const;
  // Deferred work on the loop: runs `tache` on a later turn while `c` lives.
  void PostToComponent(TComponent* c, std::function<void()> tache);
  // A posted message to a control (dropped when the control is gone).
  void PostMessage(TControl* c, uint32_t msg, intptr_t wparam = 0, intptr_t lparam = 0);
  // A key message posted to the application's window: when its turn comes it goes
  // through the keyboard dispatcher (WM_KEYDOWN also gives its character, WM_KEYUP, WM_CHAR).
  void PostKeyMessage(uint32_t msg, uint16_t vkOuCaractere, TShiftState s = 0);

 private:
  friend class TCustomForm;
  friend class TBoucleOuverte;
  TCustomForm* mainForm_ = nullptr;
  mutable TBoucleUI* relie_ = nullptr;   // the loop whose hooks lead here
  bool terminated_ = false;
  int modalLevel_ = 0;
  std::vector<std::string> boucles_;
  std::map<int, std::function<void()>> idle_;
  int nextIdle_ = 0;
  friend class TScreen;
  void MouseOverControl(TControl* c);   // the pointer moved onto another control
  bool hintVisible_ = false;
  std::string hintText_;
  TPoint hintPos_;
  uint64_t hintControl_ = 0, hintTimer_ = 0;
};

enum : uint32_t {
  MB_OK = 0, MB_OKCANCEL = 1, MB_ABORTRETRYIGNORE = 2, MB_YESNOCANCEL = 3, MB_YESNO = 4,
  MB_RETRYCANCEL = 5, MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20, MB_ICONWARNING = 0x30,
  MB_ICONINFORMATION = 0x40, MB_DEFBUTTON2 = 0x100, MB_DEFBUTTON3 = 0x200,
};
enum : int32_t { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

// Metrics of the screen and of the window frames this toolkit draws.
enum : int {
  SM_CXSCREEN = 0, SM_CYSCREEN = 1, SM_CXVSCROLL = 2, SM_CYHSCROLL = 3, SM_CYCAPTION = 4,
  SM_CXBORDER = 5, SM_CYBORDER = 6, SM_CXDLGFRAME = 7, SM_CYDLGFRAME = 8, SM_CYVTHUMB = 9,
  SM_CXHTHUMB = 10, SM_CXICON = 11, SM_CYICON = 12, SM_CXCURSOR = 13, SM_CYCURSOR = 14,
  SM_CYMENU = 15, SM_CYVSCROLL = 20, SM_CXHSCROLL = 21, SM_CXFRAME = 32, SM_CYFRAME = 33,
  SM_CXDOUBLECLK = 36, SM_CYDOUBLECLK = 37, SM_CXSMICON = 49, SM_CYSMICON = 50, SM_CYSMCAPTION = 51,
};
int32_t GetSystemMetrics(int index);
// Negative while the key (or mouse button: VK_LBUTTON ...) is held down.
int16_t GetKeyState(uint16_t vk);

// The short part of a hint (before "|") and the long part (after it, or the whole hint).
std::string GetShortHint(const std::string& hint);
std::string GetLongHint(const std::string& hint);

// Registers a running nested loop for its lifetime (RAII).
class TBoucleOuverte {
 public:
  explicit TBoucleOuverte(std::string description);
  ~TBoucleOuverte();
  TBoucleOuverte(const TBoucleOuverte&) = delete;
  TBoucleOuverte& operator=(const TBoucleOuverte&) = delete;
};

// The process-wide screen and application (created on first use, freed by
// ReinitialiserUI, which the headless session calls between tests).
TScreen& Screen();
TApplication& Application();
void ReinitialiserUI();

// A timer component on the main loop: fires OnTimer every Interval ms while Enabled.
class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* AOwner);
  ~TTimer() override;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool e);
  uint32_t Interval() const { return interval_; }
  void SetInterval(uint32_t ms);
  TNotifyEvent OnTimer;

 private:
  void Update();
  bool enabled_ = true;
  uint32_t interval_ = 1000;
  uint64_t ident_ = 0;
};

}  // namespace korvale
