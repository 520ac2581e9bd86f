// Controls: the component model of the UI toolkit.
//
// Two trees, as the screens expect them:
// - the owner tree (TComponent): a component is freed with its owner (the newest
//   first), is found by its Name among its owner's components, and tells the
//   components that asked for it (FreeNotification) when it goes away;
// - the parent tree (TControl / TWinControl): what is drawn where. Windowed
//   controls (TWinControl, TCustomControl) take the focus and hold children;
//   windowless controls (TGraphicControl) are drawn by their parent and stand below
//   its windowed children. A windowed control frees its child controls with it.
//
// Messages: every notification is a TMessage sent through Perform to the virtual
// WndProc, so a descendant intercepts a message by overriding WndProc (or
// Dispatch) and calling the inherited one. Message numbers are the Windows ones
// for WM_ messages and this toolkit's own for the CM_ notifications.
//
// Coordinates: Left/Top are in the parent's client area (a form's in screen
// pixels). Colours and fonts follow the parent while ParentColor / ParentFont are
// set; setting Color / Font clears them. Enabled is the control's own flag; input
// and focus also need every parent enabled (EffectivelyEnabled).
//
// Ownership: components are created with `new` and freed with `delete` (or by
// their owner or parent). Release() on a form frees it on the next message turn.
// A component's own destructor runs before its owned components go (newest first);
// Notification(opRemove) reaches subscribers from the base destructor, so they may
// use the freed component only as an identity (pointer, Name).
// Texts (Caption, Hint) are UTF-8. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/ui/Graphics.h"

namespace korvale {

class TComponent;
class TControl;
class TWinControl;
class TCustomForm;
class TPopupMenu;
class TMainMenu;

// ---------------------------------------------------------------- messages
struct TMessage {
  uint32_t Msg = 0;
  intptr_t WParam = 0;
  intptr_t LParam = 0;
  intptr_t Result = 0;
};

enum : uint32_t {
  WM_NULL = 0x0000, WM_SIZE = 0x0005, WM_SETFOCUS = 0x0007, WM_KILLFOCUS = 0x0008,
  WM_PAINT = 0x000F, WM_CLOSE = 0x0010, WM_ERASEBKGND = 0x0014, WM_CANCELMODE = 0x001F,
  WM_SETCURSOR = 0x0020, WM_CONTEXTMENU = 0x007B, WM_NCHITTEST = 0x0084, WM_NCPAINT = 0x0085,
  WM_GETDLGCODE = 0x0087, WM_KEYDOWN = 0x0100, WM_KEYUP = 0x0101, WM_CHAR = 0x0102,
  WM_SYSKEYDOWN = 0x0104, WM_SYSKEYUP = 0x0105, WM_TIMER = 0x0113, WM_HSCROLL = 0x0114,
  WM_VSCROLL = 0x0115, WM_MOUSEMOVE = 0x0200, WM_LBUTTONDOWN = 0x0201, WM_LBUTTONUP = 0x0202,
  WM_LBUTTONDBLCLK = 0x0203, WM_RBUTTONDOWN = 0x0204, WM_RBUTTONUP = 0x0205,
  WM_RBUTTONDBLCLK = 0x0206, WM_MBUTTONDOWN = 0x0207, WM_MBUTTONUP = 0x0208,
  WM_MBUTTONDBLCLK = 0x0209, WM_MOUSEWHEEL = 0x020A, WM_CAPTURECHANGED = 0x0215,
  WM_USER = 0x0400,
};

// The toolkit's own notifications.
enum : uint32_t {
  CM_BASE = 0xB000,
  CM_ACTIVATE = CM_BASE + 0, CM_DEACTIVATE, CM_ENTER, CM_EXIT, CM_FOCUSCHANGED,
  CM_ENABLEDCHANGED, CM_VISIBLECHANGED, CM_COLORCHANGED, CM_FONTCHANGED,
  CM_PARENTCOLORCHANGED, CM_PARENTFONTCHANGED, CM_TEXTCHANGED, CM_SYSCOLORCHANGE,
  CM_MOUSEENTER, CM_MOUSELEAVE, CM_DIALOGKEY, CM_DIALOGCHAR, CM_WANTSPECIALKEY,
  CM_RELEASE, CM_CANCELMODE, CM_SHOWINGCHANGED, CM_CURSORCHANGED, CM_HINTCHANGED,
  CM_PARENTENABLEDCHANGED, CM_HINTSHOW,
};

// WM_GETDLGCODE answers.
enum : intptr_t {
  DLGC_WANTARROWS = 0x1, DLGC_WANTTAB = 0x2, DLGC_WANTALLKEYS = 0x4, DLGC_WANTMESSAGE = 0x4,
  DLGC_HASSETSEL = 0x8, DLGC_WANTCHARS = 0x80, DLGC_BUTTON = 0x2000,
};

// WM_NCHITTEST answers.
enum : intptr_t { HTERROR = -2, HTTRANSPARENT = -1, HTNOWHERE = 0, HTCLIENT = 1, HTCAPTION = 2 };

// WM_HSCROLL / WM_VSCROLL codes (low word of WParam; the position in the high word).
enum : int { SB_LINEUP = 0, SB_LINELEFT = 0, SB_LINEDOWN = 1, SB_LINERIGHT = 1, SB_PAGEUP = 2,
             SB_PAGELEFT = 2, SB_PAGEDOWN = 3, SB_PAGERIGHT = 3, SB_THUMBPOSITION = 4,
             SB_THUMBTRACK = 5, SB_TOP = 6, SB_BOTTOM = 7, SB_ENDSCROLL = 8 };

// Virtual key codes.
enum : uint16_t {
  VK_LBUTTON = 0x01, VK_RBUTTON = 0x02, VK_CANCEL = 0x03, VK_MBUTTON = 0x04, VK_BACK = 0x08,
  VK_TAB = 0x09, VK_CLEAR = 0x0C, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11,
  VK_MENU = 0x12, VK_PAUSE = 0x13, VK_CAPITAL = 0x14, VK_ESCAPE = 0x1B, VK_SPACE = 0x20,
  VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26,
  VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_SELECT = 0x29, VK_EXECUTE = 0x2B, VK_INSERT = 0x2D,
  VK_DELETE = 0x2E, VK_HELP = 0x2F, VK_NUMPAD0 = 0x60, VK_MULTIPLY = 0x6A, VK_ADD = 0x6B,
  VK_SUBTRACT = 0x6D, VK_DECIMAL = 0x6E, VK_DIVIDE = 0x6F, VK_F1 = 0x70, VK_F2, VK_F3, VK_F4,
  VK_F5, VK_F6, VK_F7, VK_F8, VK_F9, VK_F10, VK_F11, VK_F12,
};

enum TShiftBits : uint16_t {
  ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64,
};
using TShiftState = uint16_t;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };
using enum TMouseButton;

// Cursors: the standard ones are negative; the program installs its own from 1.
using TCursor = int16_t;
constexpr TCursor crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4,
                  crSizeNESW = -6, crSizeNS = -7, crSizeNWSE = -8, crSizeWE = -9,
                  crUpArrow = -10, crHourGlass = -11, crDrag = -12, crNoDrop = -13,
                  crHSplit = -14, crVSplit = -15, crMultiDrag = -16, crSQLWait = -17, crNo = -18,
                  crAppStart = -19, crHelp = -20, crHandPoint = -21, crSizeAll = -22;

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
using enum TAlign;
enum TAnchorBits : uint8_t { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = uint8_t;
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
using enum TAlignment;
enum class TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using enum TBorderStyle;
enum class TOperation { opInsert, opRemove };
using enum TOperation;

using TModalResult = int32_t;
constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
                       mrYes = 6, mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10;

// Control style and state flags.
enum : uint32_t {
  csAcceptsControls = 1, csCaptureMouse = 2, csClickEvents = 4, csOpaque = 8,
  csDoubleClicks = 16, csSetCaption = 32, csReplicatable = 64, csNoStdEvents = 128,
  csFramed = 256,
};
enum : uint32_t { csLButtonDown = 1, csClicked = 2, csFocusing = 4, csAlignmentNeeded = 8 };
enum : uint32_t { csLoading = 1, csDestroying = 2, csDesigning = 4, csReading = 8 };

// ---------------------------------------------------------------- events
using TNotifyEvent = std::function<void(TComponent* Sender)>;
using TMouseEvent = std::function<void(TComponent* Sender, TMouseButton Button, TShiftState Shift,
                                       int32_t X, int32_t Y)>;
using TMouseMoveEvent = std::function<void(TComponent* Sender, TShiftState Shift, int32_t X, int32_t Y)>;
using TKeyEvent = std::function<void(TComponent* Sender, uint16_t& Key, TShiftState Shift)>;
// The character of a key press, as a Unicode code point (0 = consumed).
using TKeyPressEvent = std::function<void(TComponent* Sender, char32_t& Key)>;
using TMouseWheelEvent = std::function<void(TComponent* Sender, TShiftState Shift, int32_t WheelDelta,
                                            TPoint MousePos, bool& Handled)>;

class EInvalidOperation : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class EComponentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// ---------------------------------------------------------------- TComponent
class TComponent {
 public:
  explicit TComponent(TComponent* AOwner);
  virtual ~TComponent();
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  // The class name without namespace ("TForm"), for traces and the open-loop list.
  std::string ClassName() const;
  const std::string& Name() const { return name_; }
  virtual void SetName(const std::string& n);  // unique among the owner's components (throws)
  intptr_t Tag = 0;
  uint32_t ComponentState = 0;

  TComponent* Owner() const { return owner_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int i) const { return components_.at(i); }
  int ComponentIndex() const;
  // A directly owned component by name, without regard to case; none when absent.
  TComponent* FindComponent(const std::string& name) const;
  void InsertComponent(TComponent* c);
  void RemoveComponent(TComponent* c);
  // `c` is told (Notification, opRemove) when this component is freed, and conversely.
  void FreeNotification(TComponent* c);
  void RemoveFreeNotification(TComponent* c);
  bool Destroying() const { return ComponentState & csDestroying; }

  // Liveness check for deferred work: the ident of a live component, 0 never.
  uint64_t Ident() const { return ident_; }
  static TComponent* FromIdent(uint64_t ident);

 protected:
  virtual void Notification(TComponent* c, TOperation op);

 private:
  TComponent* owner_ = nullptr;
  std::string name_;
  std::vector<TComponent*> components_;
  std::vector<TComponent*> freeNotifies_;
  uint64_t ident_;
};

// ---------------------------------------------------------------- TControl
class TControl : public TComponent {
 public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  // Messages.
  intptr_t Perform(uint32_t msg, intptr_t wparam = 0, intptr_t lparam = 0);
  virtual void WndProc(TMessage& m);
  virtual void Dispatch(TMessage& m);   // the default handling of each message
  virtual bool IsWindowed() const { return false; }

  // Parent tree and geometry.
  TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* p);
  int32_t Left() const { return left_; }
  int32_t Top() const { return top_; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  void SetLeft(int32_t v) { SetBounds(v, top_, width_, height_); }
  void SetTop(int32_t v) { SetBounds(left_, v, width_, height_); }
  void SetWidth(int32_t v) { SetBounds(left_, top_, v, height_); }
  void SetHeight(int32_t v) { SetBounds(left_, top_, width_, v); }
  virtual void SetBounds(int32_t l, int32_t t, int32_t w, int32_t h);
  TRect BoundsRect() const { return Bounds(left_, top_, width_, height_); }
  void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }
  virtual TRect ClientRect() const { return Rect(0, 0, width_, height_); }
  int32_t ClientWidth() const { return ClientRect().Width(); }
  int32_t ClientHeight() const { return ClientRect().Height(); }
  virtual void SetClientSize(int32_t w, int32_t h);
  // Screen position of the client area's (0, 0).
  virtual TPoint ClientOrigin() const;
  TPoint ClientToScreen(TPoint p) const;
  TPoint ScreenToClient(TPoint p) const;

  TAlign Align() const { return align_; }
  void SetAlign(TAlign a);
  TAnchors Anchors = akLeft | akTop;

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool v);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible, with every parent visible and the form shown.
  virtual bool Showing() const;
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool e);
  bool EffectivelyEnabled() const;   // this control and every parent enabled

  TColor Color() const { return color_; }
  void SetColor(TColor c);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool v);
  const TFont& Font() const { return font_; }
  void SetFont(const TFont& f);     // clears ParentFont
  // Changes the font in place (clears ParentFont and sends the font-change notification).
  void ChangeFont(const std::function<void(TFont&)>& change);
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool v);

  const std::string& Caption() const { return text_; }
  void SetCaption(const std::string& t);
  const std::string& Text() const { return text_; }
  void SetText(const std::string& t) { SetCaption(t); }
  std::string Hint;
  bool ShowHint = false;
  bool ParentShowHint = true;
  TCursor Cursor = crDefault;
  void SetCursor(TCursor c);
  TPopupMenu* PopupMenu() const { return popup_; }
  void SetPopupMenu(TPopupMenu* m);

  uint32_t ControlStyle = csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks;
  uint32_t ControlState = 0;
  bool MouseCapture() const;
  void SetMouseCapture(bool v);

  // Painting: Invalidate asks for a repaint at the next idle turn; Repaint paints now.
  virtual void Invalidate();
  void Repaint();
  void Update();
  void Refresh() { Repaint(); }
  void BringToFront();
  void SendToBack();

  // Events.
  TNotifyEvent OnClick, OnDblClick, OnResize, OnMouseEnter, OnMouseLeave;
  TMouseEvent OnMouseDown, OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TMouseWheelEvent OnMouseWheel;

  virtual void Click();
  virtual void DblClick();

  // The form the control stands on (none when not on a form).
  TCustomForm* ParentForm() const;

 protected:
  virtual void MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y);
  virtual void MouseMove(TShiftState s, int32_t x, int32_t y);
  virtual void MouseUp(TMouseButton b, TShiftState s, int32_t x, int32_t y);
  virtual bool DoMouseWheel(TShiftState s, int32_t delta, TPoint mousePos);
  virtual void Resize();
  virtual void ChangeScale() {}
  void RequestAlign();
  virtual void Loaded() {}
  void FontChangedInternal();
  void Notification(TComponent* c, TOperation op) override;

  friend class TWinControl;
  friend class TCustomForm;
  friend class TScreen;
  TWinControl* parent_ = nullptr;
  int32_t left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  // Anchor distances kept when the parent resizes.
  int32_t anchorRight_ = 0, anchorBottom_ = 0;
  TAlign align_ = alNone;
  bool visible_ = true, enabled_ = true;
  TColor color_ = clWindow;
  bool parentColor_ = false, parentFont_ = true;
  TFont font_;
  std::string text_;
  TPopupMenu* popup_ = nullptr;

 private:
  void MouseMessage(TMessage& m);
  void UpdateAnchorRules();
};

// Where a control's canvas outside painting stands (its window image, origin, clip).
struct CleCanevas {
  cairo_surface_t* surface = nullptr;
  TPoint origine;
  TRect clip;
};

// ---------------------------------------------------------------- TWinControl
struct TScrollInfoUI {
  int32_t Min = 0, Max = 100, Page = 0, Pos = 0;
  bool Visible = false;
};
constexpr int SB_HORZ = 0, SB_VERT = 1;
constexpr int LargeurBarreDefilement = 17;

class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;
  bool IsWindowed() const override { return true; }
  void Dispatch(TMessage& m) override;

  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl* Controls(int i) const { return controls_.at(i); }   // z-order, bottom first
  void InsertControl(TControl* c);
  void RemoveControl(TControl* c);
  bool ContainsControl(const TControl* c) const;   // c is this control or a descendant
  // The child under a client point: windowed children first, then windowless ones,
  // topmost first; only visible (and enabled unless allowDisabled) ones.
  TControl* ControlAtPos(TPoint p, bool allowDisabled, bool allowWinControls = true) const;
  void Broadcast(TMessage& m);                     // to every child, until one answers
  void SetChildOrder(TControl* child, int order);  // z-order position

  // Focus and tab order.
  int TabOrder() const;
  void SetTabOrder(int order);
  bool TabStop = false;
  bool Focused() const;
  virtual bool CanFocus() const;
  virtual void SetFocus();
  void GetTabOrderList(std::vector<TWinControl*>& list) const;
  TWinControl* FindNextControl(TWinControl* cur, bool forward, bool checkTabStop, bool checkParent) const;
  void SelectNext(TWinControl* cur, bool forward, bool checkTabStop);
  void SelectFirst();

  // Alignment.
  virtual void AlignControls(TControl* aControl, TRect& r);
  void Realign();
  void DisableAlign() { ++alignLevel_; }
  void EnableAlign();

  // Window region (window coordinates): outside it the window is neither drawn nor
  // hit. None: the whole rectangle.
  void SetWindowRegion(const TRegion* r);
  const TRegion* WindowRegion() const { return avecRegion_ ? &region_ : nullptr; }
  bool InWindowRegion(TPoint fenetre) const { return !avecRegion_ || region_.Contains(fenetre); }

  // Non-client frame: a window border (bsSingle) and standard scroll bars.
  TBorderStyle WindowBorder() const { return windowBorder_; }
  void SetWindowBorder(TBorderStyle b);
  virtual int32_t NonClientBorder() const;     // pixels on each side
  virtual TPoint ClientOffset() const;         // client (0, 0) from the window's corner
  TRect ClientRect() const override;
  TPoint ClientOrigin() const override;
  TScrollInfoUI ScrollInfo(int bar) const { return scroll_[bar]; }
  // The parts of a visible scroll bar, in window coordinates (frame included).
  struct TPartiesBarre {
    TRect zone, flecheAvant, flecheApres, pouce;
    int32_t piste = 0;   // length the thumb can travel
  };
  bool PartiesBarre(int bar, TPartiesBarre& p) const;
  // The scroll code a press at a window point gives (SB_LINEUP ... SB_THUMBTRACK), -1 outside the bars.
  int CodeBarreEn(TPoint fenetre, int* bar) const;
  // The position for a thumb whose leading edge stands `decalage` pixels into the track.
  int32_t PositionPouce(int bar, int32_t decalage) const;
  void SetScrollInfo(int bar, const TScrollInfoUI& info, bool redraw = true);
  void ShowScrollBar(int bar, bool show);

  TNotifyEvent OnEnter, OnExit;
  TKeyEvent OnKeyDown, OnKeyUp;
  TKeyPressEvent OnKeyPress;

  // Painting this control on a canvas whose origin is the window's top-left corner.
  void PaintTo(TCanvas& canvas);
  // The canvas of the control outside painting (draws onto its form's image).
  TCanvas* WindowCanvas();

 protected:
  virtual void KeyDown(uint16_t& key, TShiftState s);
  virtual void KeyUp(uint16_t& key, TShiftState s);
  virtual void KeyPress(char32_t& key);
  virtual void DoEnter();
  virtual void DoExit();
  virtual void PaintWindow(TCanvas& canvas);   // client area content; TCustomControl calls Paint
  virtual void PaintNonClient(TCanvas& canvas);
  void PaintControls(TCanvas& canvas);         // the windowless children
  void AlignChildren();
  void ResizeAnchored(int32_t dw, int32_t dh);

  friend class TControl;
  friend class TCustomForm;
  friend class TScreen;
  std::vector<TControl*> controls_;      // z-order
  std::vector<TWinControl*> tabList_;    // windowed children in tab order
  TBorderStyle windowBorder_ = bsNone;
  int alignLevel_ = 0;
  bool ctl3D_ = true;
  TScrollInfoUI scroll_[2];
  TRegion region_;
  bool avecRegion_ = false;
  TCanvas* paintCanvas_ = nullptr;   // set while painting
  std::unique_ptr<TCanvas> windowCanvas_;
  CleCanevas windowCle_;
};

// ---------------------------------------------------------------- painted controls
class TGraphicControl : public TControl {
 public:
  explicit TGraphicControl(TComponent* AOwner);
  void Dispatch(TMessage& m) override;
  // During painting: the canvas of the control (origin at its top-left); outside
  // painting: a canvas over its form's image.
  TCanvas& Canvas();
 protected:
  virtual void Paint() {}
  friend class TWinControl;
  TCanvas* paintCanvas_ = nullptr;
  std::unique_ptr<TCanvas> ownCanvas_;
  CleCanevas cle_;
};

class TCustomControl : public TWinControl {
 public:
  explicit TCustomControl(TComponent* AOwner);
  TCanvas& Canvas();
 protected:
  void PaintWindow(TCanvas& canvas) override;
  virtual void Paint() {}
};

// Keyboard layout: the virtual key of a character ('a' -> 'A'), 0 when none.
uint16_t ToucheVirtuelleDe(char32_t c, TShiftState* shift);
// The character a key gives with a shift state (0 when none): letters, digits,
// space, Enter, Escape, Tab, Backspace; Ctrl+letter gives its control character.
char32_t CaractereDeTouche(uint16_t vk, TShiftState s);
// UTF-8 <-> code points.
std::u32string VersCodePoints(const std::string& utf8);
std::string VersUtf8(const std::u32string& s);
std::string VersUtf8(char32_t c);

}  // namespace korvale
