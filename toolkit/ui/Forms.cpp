/*
 * Runs the windows of the user interface: forms keep their frame, focus and image, one screen
 * object orders them and routes input, and one application object drives the event loop, hints,
 * message boxes and idle painting. Input enters through TScreen, which finds the target form and
 * control, activates and focuses as needed, then sends messages. Handlers may move the focus or
 * destroy controls, so many steps recheck the shared pointers or look a target up again by Ident.
 * ShowModal nests the loop with the other windows disabled. Invalidate only sets a flag, which
 * Idle or WindowImage acts on later.
 */
#include "toolkit/ui/Forms.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/text/ModulesRessources.h"
#include "toolkit/ui/Menus.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {

namespace {
std::unique_ptr<TScreen>& EcranUnique() {
  static std::unique_ptr<TScreen> e;
  return e;
}
std::unique_ptr<TApplication>& ApplicationUnique() {
  static std::unique_ptr<TApplication> a;
  return a;
}
bool Vivant(const TComponent* c) { return c && TComponent::FromIdent(c->Ident()) == c; }
// Packs X in the low 16 bits and Y in the high 16, each cut to 16 bits. A negative coordinate
// keeps its two's complement form: X = 5, Y = -1 gives 0xFFFF0005 in the low 32 bits.
intptr_t PackPoint(TPoint p) { return (p.X & 0xFFFF) | ((p.Y & 0xFFFF) << 16); }
}  // namespace

TScreen& Screen() {
  auto& e = EcranUnique();
  if (!e) e = std::make_unique<TScreen>();
  return *e;
}

TApplication& Application() {
  auto& a = ApplicationUnique();
  if (!a) {
    Screen();
    a = std::make_unique<TApplication>();
  }
  return *a;
}

void ReinitialiserUI() {
  ApplicationUnique().reset();  // frees the forms it owns
  // Forms without owner still open are freed too, so nothing leaks into the next session.
  while (EcranUnique() && EcranUnique()->FormCount() > 0) delete EcranUnique()->Forms(0);
  // The screen goes last because a form's destructor still calls RemoveForm on it; that same call
  // shortens the list and lets the loop above end.
  EcranUnique().reset();
}

// ---------------------------------------------------------------- TCustomForm
TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner) {
  visible_ = false;
  color_ = clBtnFace;
  width_ = 320;
  height_ = 240;
  ControlStyle = csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks;
  // AddForm appends, so a new form sits behind the others until SetVisible brings it to the front.
  Screen().AddForm(this);
}

TCustomForm::~TCustomForm() {
  ComponentState |= csDestroying;
  // OnDestroy runs before any pointer is cleared, so the handler still finds the form's state. Its
  // exceptions are swallowed because one leaving a destructor would end the program.
  if (OnDestroy) {
    try { OnDestroy(this); } catch (...) {}
  }
  focusedControl_ = nullptr;
  activeControl_ = nullptr;
  // A menu that outlives the form (or that the component base frees after it) no
  // longer points at it.
  DetacherMenu();
  if (Application().MainForm() == this) Application().SetMainForm(nullptr);
  Screen().RemoveForm(this);
  canvas_.reset();
  windowCanvas_.reset();
}

void TCustomForm::Notification(TComponent* c, TOperation op) {
  TWinControl::Notification(c, op);
  // Drops the form's own pointers to a component that is going away, so that later focus changes
  // do not follow a dangling pointer.
  if (op == opRemove) {
    if (c == activeControl_) activeControl_ = nullptr;
    if (c == focusedControl_) focusedControl_ = nullptr;
    if (c == barreMenu_) barreMenu_ = nullptr;
    if (c == menu_) SetMenu(nullptr);
  }
}

void TCustomForm::SetBorderStyle(TBorderStyle b) {
  if (b == borderStyle_) return;
  borderStyle_ = b;
  Realign();
  Invalidate();
}

int32_t TCustomForm::NonClientBorder() const {
  switch (borderStyle_) {
    case bsNone: return 0;
    case bsSizeable: case bsSizeToolWin: return 4;
    default: return 3;
  }
}

namespace {
// Whether the window holds a button that answers Enter or Escape itself.
bool BoutonDeDialogue(const TWinControl& w) {
  for (int i = 0; i < w.ControlCount(); ++i) {
    TControl* c = w.Controls(i);
    if (auto* b = dynamic_cast<TButton*>(c); b && (b->Cancel || b->Default())) return true;
    if (auto* sous = dynamic_cast<TWinControl*>(c); sous && BoutonDeDialogue(*sous)) return true;
  }
  return false;
}
}  // namespace

int32_t TCustomForm::CaptionHeight() const {
  switch (borderStyle_) {
    case bsNone: return 0;
    case bsToolWindow: case bsSizeToolWin: return 16;
    default: return 22;
  }
}

// The client area always starts at 0,0 and is the window less its borders and caption, never
// negative. A bsSizeable window of 320 by 240 has borders of 4 and a caption of 22, which leaves
// 312 by 210. ClientOffset gives the matching shift from the window's corner.
TRect TCustomForm::ClientRect() const {
  int32_t b = NonClientBorder();
  return Rect(0, 0, std::max(0, width_ - 2 * b), std::max(0, height_ - 2 * b - CaptionHeight()));
}

TPoint TCustomForm::ClientOffset() const {
  int32_t b = NonClientBorder();
  return {b, b + CaptionHeight()};
}

void TCustomForm::Dispatch(TMessage& m) {
  switch (m.Msg) {
    // TScreen::KeyDown sends this for a key the focused control did not claim. A Result other than
    // 0 means the key is used up; with 0 it goes on to the control as an ordinary key message.
    case CM_DIALOGKEY: {
      TShiftState s = static_cast<TShiftState>(m.LParam);
      if (!(s & ssAlt)) {
        if (m.WParam == VK_TAB && !(s & ssCtrl)) {
          SelectNext(activeControl_, !(s & ssShift), true);
          m.Result = 1;
          return;
        }
        // The four arrow codes are contiguous (left, up, right, down), so one range test covers
        // them. Arrows move among the controls of the active control's parent, and return here
        // without reaching the base class even when there is no active control.
        if (m.WParam >= VK_LEFT && m.WParam <= VK_DOWN) {
          if (activeControl_ && activeControl_->Parent()) {
            activeControl_->Parent()->SelectNext(activeControl_, m.WParam == VK_RIGHT || m.WParam == VK_DOWN, false);
            m.Result = 1;
          }
          return;
        }
      }
      TWinControl::Dispatch(m);
      // Escape that no control took closes a modal window that has no default or cancel button
      // of its own to answer it (a window of pages, a viewer): the user always has a way out.
      if (m.Result == 0 && modal_ && m.WParam == VK_ESCAPE && !(s & (ssShift | ssCtrl | ssAlt)) && !BoutonDeDialogue(*this)) {
        ModalResult = mrCancel;
        m.Result = 1;
      }
      return;
    }
    case CM_ACTIVATE: Activate(); return;
    case CM_DEACTIVATE: Deactivate(); return;
    // The object is gone after this line, so nothing may touch a member once the message is
    // handled. Release posts it instead of deleting at once, which lets the handlers now running
    // finish first.
    case CM_RELEASE: delete this; return;
    case WM_CLOSE: Close(); return;
    default: TWinControl::Dispatch(m); return;
  }
}

void TCustomForm::Activate() { if (OnActivate) OnActivate(this); }
void TCustomForm::Deactivate() { if (OnDeactivate) OnDeactivate(this); }
void TCustomForm::DoShow() { if (OnShow) OnShow(this); }
void TCustomForm::DoHide() { if (OnHide) OnHide(this); }

// Placement happens at the first showing only, so a window the user has moved keeps its place when
// shown again. A reference form that is missing, hidden or this form itself falls back to the
// screen's centre: a window of 320 by 240 on a screen of 1024 by 768 goes to 352, 264.
void TCustomForm::PlaceOnShow() {
  if (shownOnce_) return;
  shownOnce_ = true;
  TCustomForm* ref = nullptr;
  // A window centred on the main window goes over the window the user works in when that is another
  // one (the screens window beside the server's own): the main window may lie elsewhere on the screen.
  if (Position == poMainFormCenter) {
    ref = Screen().ActiveForm();
    if (!ref || ref == this || !ref->visible_) ref = Application().MainForm();
  }
  if (Position == poOwnerFormCenter) ref = dynamic_cast<TCustomForm*>(Owner());
  if (ref == this || (ref && !ref->visible_)) ref = nullptr;
  if (Position == poScreenCenter || ((Position == poMainFormCenter || Position == poOwnerFormCenter) && !ref))
    SetBounds((Screen().Width - width_) / 2, (Screen().Height - height_) / 2, width_, height_);
  else if (ref)
    SetBounds(ref->left_ + (ref->width_ - width_) / 2, ref->top_ + (ref->height_ - height_) / 2, width_, height_);
}

void TCustomForm::SetVisible(bool v) {
  if (v == visible_) return;
  if (v) {
    PlaceOnShow();
    // OnShow runs while visible_ is still false, after the placement and before the first
    // activation, so controls the handler builds or resizes are aligned by the Realign that
    // follows.
    DoShow();
    visible_ = true;
    Realign();
    Screen().BringToFront(this);
    needsPaint_ = true;
    Perform(CM_SHOWINGCHANGED, 1);
    if (windowEnabled_ && !SansActivation) Screen().ActivateForm(this);
  } else {
    DoHide();
    visible_ = false;
    // Capture is released only when it is held inside this form; otherwise the current value is
    // passed back, which SetCaptureControl ignores.
    Screen().SetCaptureControl(Screen().capture_ && ContainsControl(Screen().capture_) ? nullptr : Screen().capture_);
    if (TPopupMenu* m = OpenPopup(); m && m->PopupComponent && ContainsControl(m->PopupComponent)) m->CloseMenu();
    Perform(CM_SHOWINGCHANGED, 0);
    if (active_) {
      // The next visible, enabled window becomes active.
      TCustomForm* suivant = nullptr;
      for (TCustomForm* f : Screen().forms_)
        if (f != this && f->visible_ && f->windowEnabled_) { suivant = f; break; }
      Screen().ActivateForm(suivant);
    }
  }
}

void TCustomForm::Show() {
  SetVisible(true);
  Screen().BringToFront(this);
}

void TCustomForm::Hide() { SetVisible(false); }

bool TCustomForm::CloseQuery() {
  bool ok = true;
  if (OnCloseQuery) OnCloseQuery(this, ok);
  return ok;
}

void TCustomForm::Close() {
  // A modal form only records the result here. The loop in ShowModal then sees it and calls
  // CloseModal, which asks CloseQuery and OnClose; asking here as well would put the question
  // twice.
  if (modal_) {
    ModalResult = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction a = Application().MainForm() == this ? caFree : caHide;
  if (OnClose) OnClose(this, a);
  if (a == caNone) return;
  // Closing the main form ends the application, whatever action other than caNone was chosen. It
  // is hidden, not released.
  if (Application().MainForm() == this) {
    Hide();
    Application().Terminate();
    return;
  }
  if (a == caHide || a == caMinimize) Hide();
  else if (a == caFree) {
    Hide();
    Release();
  }
}

// A refusal by CloseQuery, or caNone from OnClose, sets ModalResult back to mrNone, and the loop
// in ShowModal goes on as if no button had been pressed. Hiding is left to ShowModal, so caHide
// needs no action here.
void TCustomForm::CloseModal() {
  TCloseAction a = caNone;
  if (CloseQuery()) {
    a = caHide;
    if (OnClose) OnClose(this, a);
  }
  if (a == caNone) ModalResult = mrNone;
  else if (a == caFree) Release();
}

void TCustomForm::Release() { Application().PostMessage(this, CM_RELEASE); }

TModalResult TCustomForm::ShowModal() {
  if (visible_ || !enabled_ || modal_) throw EInvalidOperation("Cannot make a visible window modal");
  Screen().SetCaptureControl(nullptr);
  if (TPopupMenu* m = OpenPopup()) m->CloseMenu();
  TCustomForm* avant = Screen().ActiveForm();
  // The previous window is remembered by Ident because handlers may destroy it during the modal
  // loop; FromIdent then finds nothing and the activation is skipped.
  uint64_t identAvant = avant ? avant->Ident() : 0;
  // The list holds just the windows this call disabled. A nested ShowModal therefore re-enables
  // only its own, and windows disabled by an outer modal form stay disabled until that one ends.
  auto fenetres = Screen().DisableTaskWindows(this);
  windowEnabled_ = true;
  modal_ = true;
  ++Application().modalLevel_;
  ModalResult = mrNone;
  auto terminer = [&] {
    modal_ = false;
    --Application().modalLevel_;
    // The other windows must be enabled before Hide: hiding the active form looks for the next
    // visible, enabled window to activate, and would find none while they were still disabled.
    Screen().EnableTaskWindows(fenetres);
    Hide();
    if (auto* f = dynamic_cast<TCustomForm*>(TComponent::FromIdent(identAvant)); f && f->visible_ && f->windowEnabled_)
      Screen().ActivateForm(f);
  };
  std::string description = "ShowModal " + ClassName();
  if (!Name().empty()) description += " " + Name();
  if (!text_.empty()) description += " \"" + text_ + "\"";
  try {
    TBoucleOuverte boucle(description);
    Show();
    // Each pass handles messages, then looks at the result. Termination forces mrCancel and leaves
    // without asking CloseQuery; any other result goes through CloseModal, which may reset it and
    // keep the loop running.
    do {
      Application().HandleMessage();
      if (Application().Terminated()) ModalResult = mrCancel;
      else if (ModalResult != mrNone) CloseModal();
    } while (ModalResult == mrNone);
  } catch (...) {
    terminer();
    throw;
  }
  terminer();
  return ModalResult;
}

// On an inactive form this only records the choice, and ActivateForm gives the control the focus
// later. A control outside the form is ignored, while one that cannot take the focus raises an
// exception.
void TCustomForm::SetActiveControl(TWinControl* c) {
  if (c && (c == this || !ContainsControl(c))) return;
  if (c && !c->CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  activeControl_ = c;
  if (active_ && c) SetFocusedControl(c);
}

// Moves the focus in three steps: CM_EXIT from the old control upward, the change itself, then
// CM_ENTER downward to the new one. Going from an edit x in panel A to an edit y in panel B, both
// panels on the form, sends exit to x and A, then enter to B and y. Containers that hold both
// controls get neither message. A handler that moves the focus elsewhere stops the sequence, and
// false is returned.
bool TCustomForm::SetFocusedControl(TWinControl* c) {
  if (!c) c = this;
  if (c != this && !ContainsControl(c)) return false;
  if (c == focusedControl_) {
    if (c != this) activeControl_ = c;
    if (active_) Screen().SetWindowFocus(c);
    return true;
  }
  TWinControl* ancien = focusedControl_;
  uint64_t identCible = c->Ident();
  // Exit notifications up the old control's containers that do not hold the new one.
  TWinControl* commun = this;
  for (TWinControl* p = ancien; p; p = p->parent_) {
    if (p->ContainsControl(c)) { commun = p; break; }
    if (p == this) break;
    uint64_t identP = p->Ident();
    p->Perform(CM_EXIT);
    if (focusedControl_ != ancien || !TComponent::FromIdent(identCible)) return false;
    if (!TComponent::FromIdent(identP)) break;
  }
  focusedControl_ = c;
  if (c != this) activeControl_ = c;
  if (active_) Screen().SetWindowFocus(c);
  if (focusedControl_ != c) return false;
  // Enter notifications down from the common container to the new control.
  std::vector<TWinControl*> chemin;
  for (TWinControl* p = c; p && p != commun; p = p->parent_) chemin.push_back(p);
  // The path was collected from the control upward, so it is walked backwards to let the outer
  // container hear CM_ENTER before what it contains.
  for (auto it = chemin.rbegin(); it != chemin.rend(); ++it) {
    if (!TComponent::FromIdent((*it)->Ident())) return false;
    (*it)->Perform(CM_ENTER);
    if (focusedControl_ != c) return false;
  }
  TMessage m{CM_FOCUSCHANGED, 0, static_cast<intptr_t>(c->Ident()), 0};
  Broadcast(m);
  return true;
}

void TCustomForm::FocusControl(TWinControl* c) {
  if (!c) return;
  bool etaitActif = active_;
  // Stored before any activation, because ActivateForm picks activeControl_ first when it chooses
  // where the focus goes.
  activeControl_ = c == this ? nullptr : c;
  SetFocusedControl(c);
  if (!etaitActif && visible_ && windowEnabled_) Screen().ActivateForm(this);
}

void TCustomForm::SetFocus() {
  if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  if (!active_) Screen().ActivateForm(this);
  else SetFocusedControl(this);
}

void TCustomForm::Invalidate() { needsPaint_ = true; }

TBitmap& TCustomForm::WindowImage() {
  if (!image_ || image_->Width() != width_ || image_->Height() != height_ || needsPaint_) PaintAll();
  return *image_;
}

void TCustomForm::PaintAll() {
  if (!image_) image_ = std::make_unique<TBitmap>();
  image_->SetSize(std::max(1, width_), std::max(1, height_));
  // The flag is cleared before painting, so an Invalidate made by a paint handler survives and
  // asks for another pass.
  needsPaint_ = false;
  TCanvas c(image_->Surface());
  PaintTo(c);
}

TCanvas& TCustomForm::Canvas() {
  if (paintCanvas_) return *paintCanvas_;
  return *WindowCanvas();
}

void TCustomForm::PaintWindow(TCanvas&) {
  if (OnPaint) OnPaint(this);
}

void TCustomForm::PaintNonClient(TCanvas& canvas) {
  if (borderStyle_ == bsNone) return;
  TRect r = Rect(0, 0, width_, height_);
  int32_t b = NonClientBorder();
  canvas.Brush.Style = bsSolid;
  canvas.Brush.Color = clBtnFace;
  canvas.FillRect(r);
  canvas.DrawEdge(r, EDGE_RAISED, BF_RECT);
  // The title bar stops one pixel short of the caption height, which leaves a line of button face
  // above the client area.
  TRect titre = Rect(b, b, width_ - b, b + CaptionHeight() - 1);
  canvas.GradientFill(titre, active_ ? clActiveCaption : clInactiveCaption,
                      active_ ? clGradientActiveCaption : clGradientInactiveCaption, false);
  canvas.Font.Name = "Arial";
  canvas.Font.Height = -12;
  canvas.Font.Style = fsBold;
  canvas.Font.Color = active_ ? clCaptionText : clInactiveCaptionText;
  canvas.TransparentText = true;
  TRect t = titre;
  t.Left += 4;
  canvas.DrawText(text_, t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  canvas.TransparentText = false;
}

// ---------------------------------------------------------------- TScreen
void TScreen::AddForm(TCustomForm* f) { forms_.push_back(f); }

void TScreen::RemoveForm(TCustomForm* f) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), f), forms_.end());
  if (activeForm_ == f) {
    // The form is already out of the list and no longer active at this point, so ActivateForm
    // sends it no deactivation while it is being destroyed.
    activeForm_ = nullptr;
    focus_ = nullptr;
    // ActivateForm reorders forms_ through BringToFront, which invalidates the iteration; the
    // break right after it is required.
    for (TCustomForm* g : forms_)
      if (g->visible_ && g->windowEnabled_) { ActivateForm(g); break; }
  }
  if (capture_ && f->ContainsControl(capture_)) capture_ = nullptr;
  if (mouseControl_ && f->ContainsControl(mouseControl_)) mouseControl_ = nullptr;
  if (dernierClic_.c && f->ContainsControl(dernierClic_.c)) dernierClic_ = {};
}

void TScreen::ControlDestroyed(TControl* c) {
  // True for the dying control itself and for whatever it contains, since destroying a container
  // takes its children along. Windowless controls contain nothing, so for them identity is enough.
  auto dessous = [c](TControl* x) {
    if (!x) return false;
    if (x == c) return true;
    return c->IsWindowed() && static_cast<TWinControl*>(c)->ContainsControl(x);
  };
  if (dessous(capture_)) capture_ = nullptr;
  if (dessous(mouseControl_)) mouseControl_ = nullptr;
  if (dessous(focus_)) focus_ = nullptr;
  if (dessous(dernierClic_.c)) dernierClic_ = {};
}

// The front of the list is the topmost window. With T staying on top and the order T, A, B,
// bringing B forward gives T, B, A. A stay-on-top form goes to the very front.
void TScreen::BringToFront(TCustomForm* f) {
  auto it = std::find(forms_.begin(), forms_.end(), f);
  if (it == forms_.end()) return;
  forms_.erase(it);
  // Stay-on-top windows keep above the others.
  auto pos = forms_.begin();
  if (f->FormStyle != fsStayOnTop)
    while (pos != forms_.end() && (*pos)->FormStyle == fsStayOnTop) ++pos;
  forms_.insert(pos, f);
}

void TScreen::SetWindowFocus(TWinControl* c) {
  if (focus_ == c) return;
  TWinControl* ancien = focus_;
  // focus_ changes before either message is sent, so a handler asking for the focus sees the new
  // state. The second test skips WM_SETFOCUS when the handler of WM_KILLFOCUS has already moved
  // the focus on.
  focus_ = c;
  if (ancien && Vivant(ancien)) {
    ancien->Perform(WM_KILLFOCUS, c ? static_cast<intptr_t>(c->Ident()) : 0);
    ancien->Invalidate();
  }
  if (c && focus_ == c && Vivant(c)) {
    c->Perform(WM_SETFOCUS, ancien ? static_cast<intptr_t>(ancien->Ident()) : 0);
    c->Invalidate();
  }
}

void TScreen::ActivateForm(TCustomForm* f) {
  if (f == activeForm_) return;
  TCustomForm* ancien = activeForm_;
  if (ancien) {
    ancien->active_ = false;
    SetWindowFocus(nullptr);
    ancien->Invalidate();
    ancien->Perform(CM_DEACTIVATE);
  }
  activeForm_ = f;
  if (!f) return;
  f->active_ = true;
  BringToFront(f);
  f->Invalidate();
  f->Perform(CM_ACTIVATE);
  // An OnActivate or OnDeactivate handler may have activated another window; its choice stands and
  // this form's focus is left alone.
  if (activeForm_ != f) return;
  // The focus goes to the chosen active control, else to the control that last had it, else to the
  // first one FindNextControl offers, and to the form itself when there is none.
  TWinControl* cible = nullptr;
  if (f->activeControl_ && f->activeControl_->CanFocus()) cible = f->activeControl_;
  else if (f->focusedControl_ && f->focusedControl_ != f && f->focusedControl_->CanFocus()) cible = f->focusedControl_;
  else cible = f->FindNextControl(nullptr, true, true, false);
  f->SetFocusedControl(cible ? cible : f);
}

std::vector<uint64_t> TScreen::DisableTaskWindows(TCustomForm* sauf) {
  std::vector<uint64_t> l;
  for (TCustomForm* f : forms_)
    if (f != sauf && f->visible_ && f->windowEnabled_) {
      f->windowEnabled_ = false;
      l.push_back(f->Ident());
    }
  return l;
}

void TScreen::EnableTaskWindows(const std::vector<uint64_t>& l) {
  for (uint64_t id : l)
    if (auto* f = dynamic_cast<TCustomForm*>(TComponent::FromIdent(id))) f->windowEnabled_ = true;
}

void TScreen::BroadcastSysColorChange() {
  for (TCustomForm* f : std::vector<TCustomForm*>(forms_)) f->Perform(CM_SYSCOLORCHANGE);
}

void TScreen::SetCaptureControl(TControl* c) {
  if (c == capture_) return;
  TControl* ancien = capture_;
  capture_ = c;
  if (ancien && Vivant(ancien)) ancien->Perform(WM_CAPTURECHANGED, c ? static_cast<intptr_t>(c->Ident()) : 0);
}

TCustomForm* TScreen::FormAtPos(TPoint p) const {
  // A window that answers HTTRANSPARENT (a floating ghost) lets the pointer reach what lies below.
  for (TCustomForm* f : forms_)
    if (f->visible_ && f->BoundsRect().Contains(p) && f->InWindowRegion({p.X - f->left_, p.Y - f->top_}) &&
        f->Perform(WM_NCHITTEST, 0, PackPoint(f->ScreenToClient(p))) != HTTRANSPARENT)
      return f;
  return nullptr;
}

// Descends from the form to the innermost control under the point, and stops at a windowless
// control since it has no children. A point on a window's frame, outside its client area, yields
// that window itself.
TControl* TScreen::ControlAtScreenPos(TPoint p, TCustomForm** form) const {
  TCustomForm* f = FormAtPos(p);
  if (form) *form = f;
  if (!f) return nullptr;
  TControl* c = f;
  TWinControl* w = f;
  TPoint local = f->ScreenToClient(p);
  while (true) {
    if (!w->ClientRect().Contains(local)) break;
    TControl* ch = w->ControlAtPos(local, false);
    if (!ch) break;
    c = ch;
    if (!ch->IsWindowed()) break;
    w = static_cast<TWinControl*>(ch);
    TPoint d = w->ClientOffset();
    // Turns parent client coordinates into the child's own: 50, 40 over a child at 10, 10 with a
    // client offset of 2, 2 becomes 38, 28.
    local = {local.X - ch->left_ - d.X, local.Y - ch->top_ - d.Y};
  }
  return c;
}

TCursor TScreen::CurrentCursor() const {
  // A cursor set on the screen overrides everything. Otherwise the search starts at the capturing
  // control, or the one under the pointer, and climbs until a parent names a cursor.
  if (Cursor != crDefault) return Cursor;
  TControl* c = capture_ ? capture_ : ControlAtScreenPos(cursorPos_);
  for (; c; c = c->parent_)
    if (c->Cursor != crDefault) return c->Cursor;
  return crDefault;
}

void TScreen::SetCursorImage(TCursor id, std::shared_ptr<TBitmap> image, TPoint hotSpot) {
  cursors_[id] = {std::move(image), hotSpot};
}

const TBitmap* TScreen::CursorImage(TCursor id) const {
  auto it = cursors_.find(id);
  return it == cursors_.end() ? nullptr : it->second.image.get();
}

void TScreen::SendMouse(TControl* c, uint32_t msg, TPoint screen, TShiftState s) {
  if (!Vivant(c)) return;
  TPoint local = c->ScreenToClient(screen);
  c->Perform(msg, s, PackPoint(local));
}

void TScreen::UpdateMouseControl(TControl* c) {
  if (c == mouseControl_) return;
  TControl* ancien = mouseControl_;
  // mouseControl_ is updated before the notifications, and checked again before CM_MOUSEENTER,
  // because a leave handler may cause another change.
  mouseControl_ = c;
  Application().MouseOverControl(c);
  if (ancien && Vivant(ancien)) ancien->Perform(CM_MOUSELEAVE);
  if (c && mouseControl_ == c && Vivant(c)) c->Perform(CM_MOUSEENTER);
}

namespace {
TShiftState BitBouton(TMouseButton b) {
  return b == mbLeft ? ssLeft : b == mbRight ? ssRight : ssMiddle;
}
}  // namespace

// Standard scroll bars: a press on an arrow or the track sends its code, a press on
// the thumb starts a drag sending SB_THUMBTRACK, the release ends with
// SB_THUMBPOSITION (after a drag) and SB_ENDSCROLL. quoi: 0 press, 1 move, 2 release.
bool TScreen::SourisBarre(uint32_t quoi, TPoint p) {
  auto envoyer = [&](TWinControl* c, int bar, int code, int32_t pos) {
    c->Perform(bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, (code & 0xFFFF) | ((pos & 0xFFFF) << 16), 0);
  };
  if (quoi == 0) {
    TCustomForm* f = nullptr;
    auto* c = dynamic_cast<TWinControl*>(ControlAtScreenPos(p, &f));
    // False hands the press back to MouseDown as an ordinary click. The form itself is excluded,
    // so only its child controls have their bars handled here.
    if (!c || !f || !f->windowEnabled_ || c == f) return false;
    TPoint o = c->ClientOrigin(), d = c->ClientOffset();
    // ClientOrigin less ClientOffset is the control's outer corner, so q counts from there and can
    // fall on the bars, which lie outside the client area.
    TPoint q{p.X - (o.X - d.X), p.Y - (o.Y - d.Y)};
    int bar = 0;
    int code = c->CodeBarreEn(q, &bar);
    if (code < 0) return false;
    if (f != activeForm_) ActivateForm(f);
    TWinControl::TPartiesBarre parties;
    c->PartiesBarre(bar, parties);
    // Where inside the thumb it was grabbed. With the thumb's top at 40 and a press at 46 this is
    // 6; when the pointer reaches 66 and the first arrow ends at 16, PositionPouce gets 66 - 6 -
    // 16 = 44, so the thumb follows without jumping.
    int32_t prise = bar == SB_VERT ? q.Y - parties.pouce.Top : q.X - parties.pouce.Left;
    defilement_ = {c, bar, code, prise, c->ScrollInfo(bar).Pos};
    SetCaptureControl(c);
    envoyer(c, bar, code, code == SB_THUMBTRACK ? defilement_.pos : 0);
    return true;
  }
  TWinControl* c = defilement_.c;
  if (!c) return false;
  if (!Vivant(c)) { defilement_ = {}; return true; }
  TPoint o = c->ClientOrigin(), d = c->ClientOffset();
  TPoint q{p.X - (o.X - d.X), p.Y - (o.Y - d.Y)};
  if (defilement_.code == SB_THUMBTRACK) {
    TWinControl::TPartiesBarre parties;
    if (c->PartiesBarre(defilement_.bar, parties)) {
      int32_t debut = defilement_.bar == SB_VERT ? parties.flecheAvant.Bottom : parties.flecheAvant.Right;
      int32_t x = defilement_.bar == SB_VERT ? q.Y : q.X;
      defilement_.pos = c->PositionPouce(defilement_.bar, x - defilement_.prise - debut);
    }
    if (quoi == 1) envoyer(c, defilement_.bar, SB_THUMBTRACK, defilement_.pos);
  }
  if (quoi == 2) {
    // The state is copied and cleared before the closing messages, so a handler that runs its own
    // loop does not find a drag still in progress.
    Defilement fin = defilement_;
    defilement_ = {};
    if (fin.code == SB_THUMBTRACK) envoyer(c, fin.bar, SB_THUMBPOSITION, fin.pos);
    if (Vivant(c)) envoyer(c, fin.bar, SB_ENDSCROLL, 0);
    if (capture_ == c) SetCaptureControl(nullptr);
  }
  return true;
}

namespace {
uint16_t ToucheBouton(TMouseButton b) { return b == mbLeft ? VK_LBUTTON : b == mbRight ? VK_RBUTTON : VK_MBUTTON; }
}  // namespace

void TScreen::MouseDown(TPoint p, TMouseButton b, TShiftState s) {
  p = Confiner(p);
  cursorPos_ = p;
  touches_[ToucheBouton(b)] = true;
  // A scroll bar takes a left press before anything else, so such a press neither moves the focus
  // nor counts towards a double click.
  if (b == mbLeft && !capture_ && SourisBarre(0, p)) return;
  TCustomForm* f = nullptr;
  TControl* c = capture_;
  if (c) f = c->ParentForm();
  else c = ControlAtScreenPos(p, &f);
  UpdateMouseControl(ControlAtScreenPos(p));
  Application().CancelHint();
  // A press elsewhere closes the open menu.
  if (TPopupMenu* m = OpenPopup(); m && !m->ContientPointEcran(p)) m->CloseMenu();
  if (!c || !f || !f->windowEnabled_) return;        // no window, or one disabled by a modal one
  if (f != activeForm_ && !f->SansActivation) ActivateForm(f);
  if (!Vivant(c)) return;
  // Windowed tab-stop controls take the focus on a press; a refused move drops the press.
  if (b == mbLeft && c->IsWindowed() && c != f) {
    auto* w = static_cast<TWinControl*>(c);
    if (w->TabStop && w->CanFocus() && !w->Focused()) {
      // The focus change runs exit and enter handlers, which may destroy the control or refuse the
      // move; the Ident tells whether it still exists before it is touched again.
      uint64_t id = w->Ident();
      f->FocusControl(w);
      if (!TComponent::FromIdent(id) || !w->Focused()) return;
    }
  }
  if (!Vivant(c)) return;
  int64_t maintenant = BoucleUI() ? BoucleUI()->MaintenantMs() : 0;
  // A second press counts as double on the same control with the same button, within 500 ms and 2
  // pixels each way. The record is then cleared, so presses at 0, 300 and 600 ms give single,
  // double, single.
  bool dbl = dernierClic_.c == c && dernierClic_.b == b && maintenant - dernierClic_.t <= 500 &&
             std::abs(dernierClic_.p.X - p.X) <= 2 && std::abs(dernierClic_.p.Y - p.Y) <= 2 &&
             (c->ControlStyle & csDoubleClicks);
  if (dbl) dernierClic_ = {};
  else dernierClic_ = {c, maintenant, p, b};
  uint32_t msg = b == mbLeft ? (dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN)
               : b == mbRight ? (dbl ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN)
                              : (dbl ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN);
  SendMouse(c, msg, p, s | BitBouton(b));
}

void TScreen::MouseUp(TPoint p, TMouseButton b, TShiftState s) {
  p = Confiner(p);
  cursorPos_ = p;
  touches_[ToucheBouton(b)] = false;
  if (b == mbLeft && SourisBarre(2, p)) return;
  TControl* c = capture_;
  TCustomForm* f = nullptr;
  if (c) f = c->ParentForm();
  else c = ControlAtScreenPos(p, &f);
  // A control that holds the capture still gets the release when its form has been disabled
  // meanwhile, for instance by a modal window opened on the press; otherwise it would remain
  // pressed.
  if (!c || !f || (!f->windowEnabled_ && capture_ != c)) return;
  uint32_t msg = b == mbLeft ? WM_LBUTTONUP : b == mbRight ? WM_RBUTTONUP : WM_MBUTTONUP;
  SendMouse(c, msg, p, s & ~BitBouton(b));
  // A right or middle release ends the capture only once no other button is held in s. The left
  // button is left out of this rule.
  if (capture_ == c && b != mbLeft && Vivant(c) && !(s & (ssLeft | ssRight | ssMiddle) & ~BitBouton(b)))
    SetCaptureControl(nullptr);
}

void TScreen::MouseMove(TPoint p, TShiftState s) {
  p = Confiner(p);
  cursorPos_ = p;
  if (SourisBarre(1, p)) return;
  TCustomForm* f = nullptr;
  TControl* dessous = ControlAtScreenPos(p, &f);
  // Over a disabled window no control counts as hovered, so hints and hover effects stop behind a
  // modal form.
  UpdateMouseControl(f && f->windowEnabled_ ? dessous : nullptr);
  TControl* c = capture_ ? capture_ : dessous;
  if (!c) return;
  if (!capture_ && (!f || !f->windowEnabled_)) return;
  SendMouse(c, WM_MOUSEMOVE, p, s);
}

void TScreen::MouseWheel(TPoint p, int32_t delta, TShiftState s) {
  cursorPos_ = p;
  // The wheel goes to the focused control, and to the one under the pointer only when nothing has
  // the focus. The signed delta travels in the high 16 bits: -120 is sent as 0xFF88.
  TControl* c = focus_;
  if (!c) c = ControlAtScreenPos(p);
  if (!c) return;
  TCustomForm* f = c->ParentForm();
  if (!f || !f->windowEnabled_) return;
  c->Perform(WM_MOUSEWHEEL, (s & 0xFFFF) | ((delta & 0xFFFF) << 16), PackPoint(p));
}

void TScreen::KeyDown(uint16_t vk, TShiftState s) {
  // The shift state given with a key is the state of the modifier keys at that moment.
  touches_[VK_SHIFT] = (s & ssShift) || vk == VK_SHIFT;
  touches_[VK_CONTROL] = (s & ssCtrl) || vk == VK_CONTROL;
  touches_[VK_MENU] = (s & ssAlt) || vk == VK_MENU;
  touches_[vk & 0xFF] = true;
  TCustomForm* f = activeForm_;
  if (!f || !f->windowEnabled_) return;
  TWinControl* cible = focus_ ? focus_ : f;
  uint64_t id = cible->Ident();
  // Names the group of keys a control can claim through WM_GETDLGCODE. It stays 0 for other keys,
  // which skip the dialog handling below.
  intptr_t masque = 0;
  switch (vk) {
    case VK_TAB: masque = DLGC_WANTTAB; break;
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: masque = DLGC_WANTARROWS; break;
    case VK_RETURN: case VK_EXECUTE: case VK_ESCAPE: case VK_CANCEL: masque = DLGC_WANTALLKEYS; break;
    default: break;
  }
  // Set to true on the paths where the key is used up before reaching the focused control: Alt+F4,
  // an open menu, a menu shortcut or dialog navigation.
  dialogKey_ = false;
  // Alt+F4 closes the active window, as the window system's own command does.
  if (vk == VK_F4 && (s & ssAlt) && !(s & (ssShift | ssCtrl)) && !OpenPopup()) {
    dialogKey_ = true;
    f->Close();
    return;
  }
  // An open menu takes every key while it is open.
  if (TPopupMenu* m = OpenPopup(); m && m->ToucheMenu(vk, s)) {
    dialogKey_ = true;
    return;
  }
  // The active form's menu bar answers its items' shortcuts.
  if (TMainMenu* mm = f->Menu(); mm && (s & (ssCtrl | ssAlt)) && mm->IsShortCut(ShortCut(vk, s))) {
    dialogKey_ = true;
    return;
  }
  // The form gets the key as CM_DIALOGKEY only when the control neither answers CM_WANTSPECIALKEY
  // nor claims the group. That is how a control can keep Tab, arrows or Enter for itself.
  if (masque && cible->Perform(CM_WANTSPECIALKEY, vk, s) == 0 && (cible->Perform(WM_GETDLGCODE) & masque) == 0) {
    if (!Vivant(f)) return;
    if (f->Perform(CM_DIALOGKEY, vk, s) != 0) {
      dialogKey_ = true;
      return;
    }
  }
  if (!TComponent::FromIdent(id)) return;
  TMessage m{static_cast<uint32_t>((s & ssAlt) ? WM_SYSKEYDOWN : WM_KEYDOWN), vk, s, 0};
  // With KeyPreview the form sees the same message first and swallows the key by setting WParam to
  // 0. A changed WParam reaches the control as the new key; Result is reset so that the form's
  // answer does not pass for the control's.
  if (f->KeyPreview && cible != f && Vivant(f)) {
    f->WndProc(m);
    if (m.WParam == 0) return;
    m.Result = 0;
  }
  if (TComponent::FromIdent(id)) cible->WndProc(m);
}

void TScreen::KeyUp(uint16_t vk, TShiftState s) {
  // The released key wins over s: letting go of Shift marks it up even if s still includes
  // ssShift.
  touches_[VK_SHIFT] = (s & ssShift) && vk != VK_SHIFT;
  touches_[VK_CONTROL] = (s & ssCtrl) && vk != VK_CONTROL;
  touches_[VK_MENU] = (s & ssAlt) && vk != VK_MENU;
  touches_[vk & 0xFF] = false;
  TCustomForm* f = activeForm_;
  if (!f || !f->windowEnabled_) return;
  TWinControl* cible = focus_ ? focus_ : f;
  TMessage m{static_cast<uint32_t>((s & ssAlt) ? WM_SYSKEYUP : WM_KEYUP), vk, s, 0};
  if (f->KeyPreview && cible != f) {
    uint64_t id = cible->Ident();
    f->WndProc(m);
    if (m.WParam == 0 || !TComponent::FromIdent(id)) return;
  }
  cible->WndProc(m);
}

void TScreen::Char(char32_t ch) {
  TCustomForm* f = activeForm_;
  if (!f || !f->windowEnabled_) return;
  TWinControl* cible = focus_ ? focus_ : f;
  uint64_t id = cible->Ident();
  // Accelerators: a control that takes no characters lets the form look for one.
  if (!(cible->Perform(WM_GETDLGCODE) & DLGC_WANTCHARS) && f->Perform(CM_DIALOGCHAR, ch) != 0) return;
  if (!TComponent::FromIdent(id)) return;
  TMessage m{WM_CHAR, static_cast<intptr_t>(ch), 0, 0};
  if (f->KeyPreview && cible != f && Vivant(f)) {
    f->WndProc(m);
    if (m.WParam == 0) return;
    m.Result = 0;
  }
  if (TComponent::FromIdent(id)) cible->WndProc(m);
}

TPoint TScreen::Confiner(TPoint p) const {
  if (clip_.Empty()) return p;
  // Right and Bottom are exclusive, hence the - 1: with a clip from 0 to 100, an X of 150 becomes
  // 99. An empty clip was dealt with above, so the bounds given to clamp are in order.
  return {std::clamp(p.X, clip_.Left, clip_.Right - 1), std::clamp(p.Y, clip_.Top, clip_.Bottom - 1)};
}

void TScreen::ReleaseKeys() {
  for (bool& t : touches_) t = false;
}

void TScreen::ClipCursor(const TRect* r) {
  // A null rectangle lifts the restriction. A new one moves the stored position inside at once,
  // without sending a mouse move.
  clip_ = r ? *r : TRect{};
  cursorPos_ = Confiner(cursorPos_);
}

TFont TScreen::MessageFont() const {
  TFont f;
  f.Name = "Segoe UI";
  f.Height = -12;
  f.Color = clWindowText;
  return f;
}

int32_t GetSystemMetrics(int index) {
  // Caption heights 22 and 16 and frame widths 3 and 4 repeat the values in CaptionHeight and
  // NonClientBorder; change them together, or layouts computed from these metrics will no longer
  // fit the windows.
  switch (index) {
    case SM_CXSCREEN: return Screen().Width;
    case SM_CYSCREEN: return Screen().Height;
    case SM_CXVSCROLL: case SM_CYHSCROLL: case SM_CYVTHUMB: case SM_CXHTHUMB: case SM_CYVSCROLL:
    case SM_CXHSCROLL:
      return LargeurBarreDefilement;
    case SM_CYCAPTION: return 22;
    case SM_CXBORDER: case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME: case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME: case SM_CYFRAME: return 4;
    case SM_CXICON: case SM_CYICON: case SM_CXCURSOR: case SM_CYCURSOR: return 32;
    case SM_CYMENU: return 20;
    case SM_CXDOUBLECLK: case SM_CYDOUBLECLK: return 4;
    case SM_CXSMICON: case SM_CYSMICON: case SM_CYSMCAPTION: return 16;
    default: return 0;
  }
}

// A pressed key gives -128, which sets the sign bit, so callers can test for a negative result.
// The low toggle bit is not reported.
int16_t GetKeyState(uint16_t vk) { return Screen().KeyPressed(vk) ? int16_t(-128) : int16_t(0); }

// ---------------------------------------------------------------- TApplication
TApplication::TApplication() : TComponent(nullptr), ExeName(DonnerCheminProgramme()) {}

TApplication::~TApplication() {
  ComponentState |= csDestroying;
  if (hintTimer_ && BoucleUI()) BoucleUI()->SupprimerTimer(hintTimer_);
  // The hooks are removed only from the loop this application tied itself to; one installed later
  // and not yet used has none of them.
  if (BoucleUI() && relie_ == BoucleUI()) {
    BoucleUI()->DefinirInactivite(nullptr);
    BoucleUI()->DefinirGestionnaireExceptions(nullptr);
  }
}

TBoucleUI& TApplication::Loop() const {
  TBoucleUI* b = BoucleUI();
  if (!b) throw EInvalidOperation("No event loop is installed for the user interface");
  // Ties the idle and exception hooks on first use, and again when another loop has been installed
  // since, so code that needs them must go through Loop.
  if (relie_ != b) {
    relie_ = b;
    b->DefinirInactivite([] { Application().Idle(); });
    b->DefinirGestionnaireExceptions([](std::exception_ptr e) { Application().HandleException(e); });
  }
  return *b;
}

void TApplication::HandleMessage() { Loop().Tourner(true); }

void TApplication::Run() {
  while (!terminated_) HandleMessage();
}

// A hint can hold two texts split by the first bar: "Save|Saves the file" gives "Save" here and
// "Saves the file" from GetLongHint. Without a bar both return the whole text.
std::string GetShortHint(const std::string& hint) {
  auto p = hint.find('|');
  return p == std::string::npos ? hint : hint.substr(0, p);
}
std::string GetLongHint(const std::string& hint) {
  auto p = hint.find('|');
  return p == std::string::npos ? hint : hint.substr(p + 1);
}

namespace {
bool HintActif(const TControl* c) {
  // A control's own ShowHint is enough. Otherwise the parent decides, as long as ParentShowHint
  // holds at each level; reaching the top without a yes means no hint.
  for (; c; c = c->Parent()) {
    if (c->ShowHint) return true;
    if (!c->ParentShowHint) return false;
  }
  return false;
}
}  // namespace

void TApplication::ActivateHint(TPoint screen) {
  TControl* c = Screen().ControlAtScreenPos(screen);
  while (c && c->Hint.empty() && c->Parent()) c = c->Parent();
  if (!c || c->Hint.empty()) { CancelHint(); return; }
  // The control can veto its hint by answering something other than 0.
  if (c->Perform(CM_HINTSHOW) != 0) { CancelHint(); return; }
  hintText_ = GetShortHint(c->Hint);
  hintPos_ = {screen.X, screen.Y + 20};
  hintVisible_ = true;
  hintControl_ = c->Ident();
  // The pending timer is dropped before the hiding timer takes its place, since hintTimer_ can
  // track only one of them.
  if (hintTimer_ && BoucleUI()) BoucleUI()->SupprimerTimer(hintTimer_);
  hintTimer_ = 0;
  if (BoucleUI() && HintHidePause > 0)
    hintTimer_ = BoucleUI()->AjouterTimer(HintHidePause, [this] { hintTimer_ = 0; CancelHint(); }, false);
  if (HintWindow) HintWindow(true, hintText_, hintPos_);
}

void TApplication::CancelHint() {
  if (hintTimer_ && BoucleUI()) BoucleUI()->SupprimerTimer(hintTimer_);
  hintTimer_ = 0;
  const bool etaitVisible = hintVisible_;
  hintVisible_ = false;
  hintText_.clear();
  if (etaitVisible && HintWindow) HintWindow(false, {}, hintPos_);
}

void TApplication::MouseOverControl(TControl* c) {
  CancelHint();
  Hint = c ? GetLongHint(c->Hint) : std::string();
  if (OnHint) OnHint(this);
  hintControl_ = c ? c->Ident() : 0;
  if (!c || !ShowHint || c->Hint.empty() || !HintActif(c) || !BoucleUI()) return;
  // The delayed call keeps the Ident, not the pointer: it shows the hint only if the pointer is
  // still over the same control and that control still exists.
  uint64_t id = c->Ident();
  hintTimer_ = BoucleUI()->AjouterTimer(HintPause, [this, id] {
    hintTimer_ = 0;
    if (hintControl_ == id && TComponent::FromIdent(id)) ActivateHint(Screen().CursorPos());
  }, false);
}

int32_t TApplication::MessageBox(const std::string& text, const std::string& caption, uint32_t flags) {
  struct Bouton { const char* nom; const char* titre; int32_t resultat; };
  static const std::vector<std::vector<Bouton>> jeux = {
      {{"OK", "OK", IDOK}},
      {{"OK", "OK", IDOK}, {"Cancel", "Annuler", IDCANCEL}},
      {{"Abort", "&Abandonner", IDABORT}, {"Retry", "&Réessayer", IDRETRY}, {"Ignore", "&Ignorer", IDIGNORE}},
      {{"Yes", "&Oui", IDYES}, {"No", "&Non", IDNO}, {"Cancel", "Annuler", IDCANCEL}},
      {{"Yes", "&Oui", IDYES}, {"No", "&Non", IDNO}},
      {{"Retry", "&Réessayer", IDRETRY}, {"Cancel", "Annuler", IDCANCEL}},
  };
  // The low four bits of flags choose the button set; values above 5 fall back to the last one.
  const auto& jeu = jeux[std::min<uint32_t>(flags & 0xF, 5)];
  std::unique_ptr<TForm> f(new TForm(nullptr));
  f->SetName("MessageBox");
  f->SetCaption(caption);
  f->SetBorderStyle(bsDialog);
  f->Position = poScreenCenter;
  TLabel* l = new TLabel(f.get());
  l->SetName("Texte");
  l->ShowAccelChar = false;
  l->SetParent(f.get());
  l->SetCaption(text);
  // Buttons are 75 wide and 8 apart, a step of 83, less the gap after the last one: three buttons
  // take 241. The box is then at least 265 wide, and text that would need more than 500 is wrapped
  // instead.
  int32_t largeurBoutons = static_cast<int32_t>(jeu.size()) * 83 - 8;
  int32_t w = std::max(largeurBoutons + 24, std::min(500, l->Width() + 24));
  if (l->Width() + 24 > w) {
    l->SetWordWrap(true);
    l->SetWidth(w - 24);
    l->AdjustBounds();
  }
  l->SetBounds(12, 12, l->Width(), l->Height());
  // With a label 16 high the buttons start at 16 + 24 = 40, and the client height is 40 + 25 + 12
  // = 77.
  f->SetClientSize(w, l->Height() + 24 + 25 + 12);
  // Bits 8 and 9 give the default button's index: 0x100 selects the second. An index beyond the
  // set falls back to the first button, so there is always a default.
  uint32_t defaut = (flags >> 8) & 0x3;
  int32_t x = (w - largeurBoutons) / 2;
  for (size_t i = 0; i < jeu.size(); ++i) {
    TButton* b = new TButton(f.get());
    b->SetName(jeu[i].nom);
    b->SetCaption(jeu[i].titre);
    b->SetParent(f.get());
    b->SetBounds(x, l->Height() + 24, 75, 25);
    b->ModalResult = jeu[i].resultat;
    if (jeu[i].resultat == IDCANCEL) b->Cancel = true;
    if (i == defaut || (defaut >= jeu.size() && i == 0)) {
      b->SetDefault(true);
      f->activeControl_ = b;   // the default button has the focus when the box opens
    }
    x += 83;
  }
  if (jeu.size() == 1) static_cast<TButton*>(f->FindComponent("OK"))->Cancel = true;  // Escape closes it
  // Closing the box by Alt+F4 or by ending the application returns mrCancel, even for a set
  // without a Cancel button.
  return f->ShowModal();
}

void TApplication::ProcessMessages() {
  TBoucleUI& l = Loop();
  while (l.Tourner(false)) {}
}

void TApplication::HandleException(std::exception_ptr e) {
  // Rethrown only to sort it by type; an ordinary exception is caught again at once and passed to
  // OnException, or recorded in ShownExceptions.
  try {
    std::rethrow_exception(e);
  } catch (const EAttenteSansScript&) {
    throw;  // a test's unanswered wait ends the test, it is never shown and forgotten
  } catch (...) {
  }
  if (OnException) OnException(this, e);
  else ShowException(e);
}

void TApplication::ShowException(std::exception_ptr e) {
  std::string texte;
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& x) {
    texte = x.what();
  } catch (...) {
    texte = "Unknown exception";
  }
  ShownExceptions.push_back(texte);
}

int TApplication::AddIdleHandler(std::function<void()> h) {
  int id = ++nextIdle_;
  idle_[id] = std::move(h);
  return id;
}
void TApplication::RemoveIdleHandler(int id) { idle_.erase(id); }

void TApplication::Idle() {
  // Works on a copy of the list, since painting runs handlers that may reorder or remove forms.
  for (TCustomForm* f : std::vector<TCustomForm*>(Screen().forms_))
    if (Vivant(f) && f->visible_ && f->needsPaint_) f->PaintAll();
  bool fini = true;
  if (OnIdle) OnIdle(this, fini);
  // The ids are copied first so that handlers can add or remove others while running. A handler
  // removed during the pass is skipped, and one added waits for the next pass.
  std::vector<int> ids;
  for (auto& [id, h] : idle_) ids.push_back(id);
  for (int id : ids) {
    auto it = idle_.find(id);
    if (it != idle_.end()) {
      // Calling a copy lets a handler remove itself without destroying the function being
      // executed.
      auto h = it->second;
      h();
    }
  }
}

void TApplication::PostToComponent(TComponent* c, std::function<void()> tache) {
  // The Ident is taken now and checked when the task runs, so a task for a component destroyed in
  // between is dropped. PostMessage relies on this to keep a plain pointer in its task.
  uint64_t id = c->Ident();
  Loop().Poster([id, tache = std::move(tache)] {
    if (TComponent::FromIdent(id)) tache();
  });
}

void TApplication::PostMessage(TControl* c, uint32_t msg, intptr_t wparam, intptr_t lparam) {
  PostToComponent(c, [c, msg, wparam, lparam] { c->Perform(msg, wparam, lparam); });
}

void TApplication::PostKeyMessage(uint32_t msg, uint16_t vk, TShiftState s) {
  Loop().Poster([msg, vk, s] {
    switch (msg) {
      case WM_KEYDOWN: case WM_SYSKEYDOWN:
        // The character follows in the same task, so nothing else posted can come between the key
        // and its text. A key taken as a dialog key produces none.
        Screen().KeyDown(vk, s);
        if (!Screen().LastKeyWasDialogKey())
          if (char32_t c = CaractereDeTouche(vk, s)) Screen().Char(c);
        break;
      case WM_KEYUP: case WM_SYSKEYUP: Screen().KeyUp(vk, s); break;
      case WM_CHAR: Screen().Char(vk); break;
      default: break;
    }
  });
}

TBoucleOuverte::TBoucleOuverte(std::string description) {
  // Descriptions form a stack with the innermost loop last. The destructor pops the last entry, so
  // these objects must be destroyed in the reverse order of their creation, as local variables
  // are.
  Application().boucles_.push_back(std::move(description));
}
TBoucleOuverte::~TBoucleOuverte() {
  if (!Application().boucles_.empty()) Application().boucles_.pop_back();
}

// ---------------------------------------------------------------- TTimer
TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) { Update(); }

TTimer::~TTimer() {
  if (ident_ && BoucleUI()) BoucleUI()->SupprimerTimer(ident_);
}

void TTimer::SetEnabled(bool e) {
  if (e == enabled_) return;
  enabled_ = e;
  Update();
}

void TTimer::SetInterval(uint32_t ms) {
  if (ms == interval_) return;
  interval_ = ms;
  Update();
}

// Drops the running timer and starts a new one, so a changed interval counts from now. A disabled
// timer, an interval of 0 or no installed loop leaves it stopped, and nothing here restarts it
// until Update is called again.
void TTimer::Update() {
  TBoucleUI* b = BoucleUI();
  if (ident_ && b) b->SupprimerTimer(ident_);
  ident_ = 0;
  if (!enabled_ || interval_ == 0 || !b) return;
  Application().Loop();  // ties the loop's hooks to the application
  uint64_t id = Ident();
  // The callback finds the timer by Ident and checks enabled_, so a tick that arrives after the
  // timer was destroyed or switched off does nothing.
  ident_ = b->AjouterTimer(interval_, [id] {
    auto* t = dynamic_cast<TTimer*>(TComponent::FromIdent(id));
    if (t && t->enabled_ && t->OnTimer) t->OnTimer(t);
  }, true);
}

}  // namespace korvale
