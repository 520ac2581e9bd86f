/*
 * Implements the base of the toolkit: components that own one another, and controls that nest in
 * parents and react to messages. Ownership (components_) and parenting (controls_) are separate
 * trees, and a destructor deletes what is still held in either, so a dying object must leave both.
 * Messages enter through Perform or WndProc, and Dispatch turns them into virtual methods whose
 * base versions fire the events. Changes of size, visibility or parent lead to Realign and
 * Invalidate; painting happens later, when PaintTo walks down the tree and lends each control a
 * canvas for that time. Focus, capture and the window image are kept by the form and Screen(),
 * which must be told before a control leaves its parent.
 */
#include "toolkit/ui/Controls.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>
#include <map>
#include <unordered_map>

#include <cairo.h>

#include "toolkit/ui/Forms.h"
#include "toolkit/ui/Menus.h"
#include "toolkit/ui/VariablesSuivies.h"

namespace korvale {

namespace {
// Maps each ident to its live component. The map is a function-local static, built on first use,
// so a component constructed during static initialisation already finds it ready.
std::unordered_map<uint64_t, TComponent*>& Vivants() {
  static std::unordered_map<uint64_t, TComponent*> v;
  return v;
}
// Incremented before use, so the first ident is 1, 0 names no component, and the ident of a
// deleted component is not given out again.
uint64_t prochainIdent = 0;

// Compares byte by byte, ignoring case. The cast to unsigned char matters because toupper is
// undefined for the negative values that UTF-8 bytes can have as plain char.
bool MemeNom(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}
}  // namespace

// ---------------------------------------------------------------- TComponent
TComponent::TComponent(TComponent* AOwner) : ident_(++prochainIdent) {
  // Registered before the owner is told, so the owner's opInsert handler can already resolve the
  // ident. Derived constructors have not run yet at that moment, so such a handler cannot rely on
  // the component's final type.
  Vivants()[ident_] = this;
  if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  ComponentState |= csDestroying;
  // Those who asked are told first, while this component is still whole.
  auto abonnes = freeNotifies_;
  // The loop walks a copy and the member is emptied first, so a Notification handler that calls
  // RemoveFreeNotification does not disturb the iteration.
  freeNotifies_.clear();
  for (TComponent* c : abonnes) {
    auto& l = c->freeNotifies_;
    // The link exists on both sides (see FreeNotification). Without removing this one, the
    // subscriber would later notify a deleted component from its own destructor.
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
    c->Notification(this, opRemove);
  }
  // Owned components go newest first.
  while (!components_.empty()) {
    TComponent* c = components_.back();
    components_.pop_back();
    // Taken off the list and cut from its owner before the delete, so the child's destructor does
    // not call back into RemoveComponent while this loop is running.
    c->owner_ = nullptr;
    delete c;
  }
  // The owner receives opRemove from here. The derived parts of this object are already destroyed,
  // so the pointer serves for comparison and not for calls on the derived type.
  if (owner_) owner_->RemoveComponent(this);
  Vivants().erase(ident_);
  // Last: the globals that name this component forget it (a screen's form, a host window).
  EffacerVariablesDe(this);
}

std::string TComponent::ClassName() const {
  int statut = 0;
  // The demangled buffer comes from malloc and must go back through free, which accepts null when
  // demangling failed; the raw type name is used then.
  char* d = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &statut);
  std::string n = statut == 0 && d ? d : typeid(*this).name();
  std::free(d);
  // Keeps what follows the last "::", so korvale::TEdit gives "TEdit".
  auto p = n.rfind("::");
  return p == std::string::npos ? n : n.substr(p + 2);
}

void TComponent::SetName(const std::string& n) {
  if (n == name_) return;
  if (!n.empty() && owner_) {
    // The lookup ignores case and can find this very component, for example when "Edit1" becomes
    // "EDIT1"; that is why autre is compared with this before throwing. Without an owner no
    // uniqueness is checked.
    TComponent* autre = owner_->FindComponent(n);
    if (autre && autre != this) throw EComponentError("A component named " + n + " already exists");
  }
  name_ = n;
}

int TComponent::ComponentIndex() const {
  if (!owner_) return -1;
  auto it = std::find(owner_->components_.begin(), owner_->components_.end(), this);
  return static_cast<int>(it - owner_->components_.begin());
}

TComponent* TComponent::FindComponent(const std::string& n) const {
  // Unnamed components hold an empty name, so searching for one would otherwise return the first
  // unnamed component.
  if (n.empty()) return nullptr;
  for (TComponent* c : components_)
    if (MemeNom(c->name_, n)) return c;
  return nullptr;
}

void TComponent::InsertComponent(TComponent* c) {
  // Inserting a component its owner already holds does nothing, so it neither appears twice in the
  // list nor triggers a second opInsert.
  if (!c || c->owner_ == this) return;
  if (c->owner_) c->owner_->RemoveComponent(c);
  if (!c->name_.empty() && FindComponent(c->name_))
    throw EComponentError("A component named " + c->name_ + " already exists");
  components_.push_back(c);
  c->owner_ = this;
  Notification(c, opInsert);
}

void TComponent::RemoveComponent(TComponent* c) {
  auto it = std::find(components_.begin(), components_.end(), c);
  if (it == components_.end()) return;
  components_.erase(it);
  // List and owner are both updated before the notification, so a handler sees the component as
  // already gone. The component is not deleted; from here on its lifetime is up to the caller.
  c->owner_ = nullptr;
  Notification(c, opRemove);
}

// Subscribes both ways: whichever of the two dies first notifies the other and removes itself from
// its list. Repeated calls add no second entry, so a single RemoveFreeNotification undoes them.
void TComponent::FreeNotification(TComponent* c) {
  if (!c || c == this) return;
  if (std::find(freeNotifies_.begin(), freeNotifies_.end(), c) == freeNotifies_.end()) freeNotifies_.push_back(c);
  if (std::find(c->freeNotifies_.begin(), c->freeNotifies_.end(), this) == c->freeNotifies_.end())
    c->freeNotifies_.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* c) {
  freeNotifies_.erase(std::remove(freeNotifies_.begin(), freeNotifies_.end(), c), freeNotifies_.end());
  if (c) c->freeNotifies_.erase(std::remove(c->freeNotifies_.begin(), c->freeNotifies_.end(), this),
                                c->freeNotifies_.end());
}

void TComponent::Notification(TComponent*, TOperation) {}

// Gives null once the component is destroyed. Keeping an ident instead of a pointer therefore lets
// code find out later whether the component still exists.
TComponent* TComponent::FromIdent(uint64_t ident) {
  auto it = Vivants().find(ident);
  return it == Vivants().end() ? nullptr : it->second;
}

// ---------------------------------------------------------------- TControl
TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {}

TControl::~TControl() {
  ComponentState |= csDestroying;
  // A windowed control has already left its parent in ~TWinControl, so the removal below concerns
  // windowless controls, or does nothing.
  Screen().ControlDestroyed(this);
  if (parent_) parent_->RemoveControl(this);
}

// Runs the message at once on the caller's stack, with no queue. The result starts at 0, which is
// what a message nobody handles returns.
intptr_t TControl::Perform(uint32_t msg, intptr_t wparam, intptr_t lparam) {
  TMessage m{msg, wparam, lparam, 0};
  WndProc(m);
  return m.Result;
}

void TControl::WndProc(TMessage& m) { Dispatch(m); }

namespace {
// Each half is sign-extended from 16 bits, because a captured mouse can be left of or above the
// control: 0xFFFB in the low half gives X = -5.
TPoint PointDe(intptr_t lparam) {
  return {static_cast<int16_t>(lparam & 0xFFFF), static_cast<int16_t>((lparam >> 16) & 0xFFFF)};
}
}  // namespace

void TControl::Dispatch(TMessage& m) {
  switch (m.Msg) {
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK: case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: case WM_RBUTTONDBLCLK: case WM_MBUTTONDOWN: case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK: case WM_MOUSEMOVE:
      MouseMessage(m);
      break;
    case WM_MOUSEWHEEL: {
      // The high half of WParam is the signed wheel step and the low half the shift state: 0xFF88
      // in the high half gives -120.
      int32_t delta = static_cast<int16_t>((m.WParam >> 16) & 0xFFFF);
      // An unhandled wheel message climbs the parent chain until a control takes it. The position
      // is passed on unchanged and not converted to each parent's coordinates.
      if (DoMouseWheel(static_cast<TShiftState>(m.WParam & 0xFFFF), delta, PointDe(m.LParam))) m.Result = 1;
      else if (parent_) m.Result = parent_->Perform(m.Msg, m.WParam, m.LParam);
      break;
    }
    // The default answer makes the whole control solid to the mouse. A control that answers
    // HTTRANSPARENT instead is skipped by ControlAtPos.
    case WM_NCHITTEST: m.Result = HTCLIENT; break;
    case WM_CONTEXTMENU:
      if (popup_) {
        TPoint p = PointDe(m.LParam);
        popup_->PopupComponent = this;
        popup_->Popup(p.X, p.Y);
        // Tells the sender that a menu was shown; without a popup menu the result is left as it
        // came.
        m.Result = 1;
      }
      break;
    case CM_MOUSEENTER: if (OnMouseEnter) OnMouseEnter(this); break;
    case CM_MOUSELEAVE: if (OnMouseLeave) OnMouseLeave(this); break;
    case CM_ENABLEDCHANGED: case CM_TEXTCHANGED: case CM_COLORCHANGED: case CM_VISIBLECHANGED:
    case CM_SYSCOLORCHANGE:
      Invalidate();
      break;
    case CM_FONTCHANGED: Invalidate(); break;
    case CM_PARENTCOLORCHANGED:
      // Writes color_ directly, because SetColor would clear parentColor_ and the control would
      // stop following its parent.
      if (parentColor_ && parent_) { color_ = parent_->color_; Perform(CM_COLORCHANGED); }
      break;
    case CM_PARENTFONTCHANGED:
      // As with the colour, font_ is set directly to keep parentFont_. FontChangedInternal then
      // carries the change down to the children.
      if (parentFont_ && parent_) { font_ = parent_->font_; FontChangedInternal(); }
      break;
    case WM_CANCELMODE: case CM_CANCELMODE:
      if (MouseCapture()) SetMouseCapture(false);
      // Forgets the press, so the button release that arrives later no longer counts as a click.
      ControlState &= ~(csLButtonDown | csClicked);
      break;
    default: break;
  }
}

void TControl::FontChangedInternal() {
  Perform(CM_FONTCHANGED);
  if (auto* w = dynamic_cast<TWinControl*>(this)) {
    TMessage m{CM_PARENTFONTCHANGED, 0, 0, 0};
    // Iterates over a copy, because a handler may add or remove children. A child with its own
    // font ignores the message, so the change stops there and does not reach the controls below
    // it.
    for (TControl* c : std::vector<TControl*>(w->controls_)) c->WndProc(m);
  }
}

void TControl::MouseMessage(TMessage& m) {
  TPoint p = PointDe(m.LParam);
  TShiftState s = static_cast<TShiftState>(m.WParam);
  auto bouton = [&](uint32_t msg) {
    switch (msg) {
      case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK: return mbRight;
      case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MBUTTONDBLCLK: return mbMiddle;
      default: return mbLeft;
    }
  };
  switch (m.Msg) {
    case WM_MOUSEMOVE: MouseMove(s, p.X, p.Y); break;
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK:
      // Capture makes the matching release arrive here even when the pointer has left the control;
      // without it the pressed state could stay set.
      if (ControlStyle & csCaptureMouse) SetMouseCapture(true);
      if (ControlStyle & csClickEvents) ControlState |= csLButtonDown | csClicked;
      // The second press of a double click also arms csClicked, so with both styles set the
      // handlers run in this order: Click, DblClick, Click. DblClick comes before the MouseDown of
      // that press, which carries ssDouble.
      if (m.Msg == WM_LBUTTONDBLCLK) {
        if (ControlStyle & csDoubleClicks) DblClick();
        s |= ssDouble;
      }
      MouseDown(mbLeft, s | ssLeft, p.X, p.Y);
      break;
    case WM_LBUTTONUP: {
      // A click needs both a press that began here and a release inside the client area. It has to
      // be worked out before the next line clears the flag.
      bool clique = (ControlState & csClicked) && ClientRect().Contains(p);
      ControlState &= ~(csLButtonDown | csClicked);
      // Flags and capture are dropped before Click, so a handler that opens a window or captures
      // the mouse itself is not undone afterwards. MouseUp still runs on this object after Click,
      // so OnClick must leave the control alive.
      if (MouseCapture()) SetMouseCapture(false);
      if (clique) Click();
      MouseUp(mbLeft, s, p.X, p.Y);
      break;
    }
    case WM_RBUTTONDOWN: case WM_MBUTTONDOWN: case WM_RBUTTONDBLCLK: case WM_MBUTTONDBLCLK:
      MouseDown(bouton(m.Msg), s, p.X, p.Y);
      break;
    case WM_RBUTTONUP: case WM_MBUTTONUP:
      MouseUp(bouton(m.Msg), s, p.X, p.Y);
      // The menu opens on release, after OnMouseUp. The point is converted to screen coordinates
      // and packed into two 16-bit halves, which PointDe unpacks with their sign.
      if (m.Msg == WM_RBUTTONUP && popup_) {
        TPoint e = ClientToScreen(p);
        Perform(WM_CONTEXTMENU, 0, (e.X & 0xFFFF) | ((e.Y & 0xFFFF) << 16));
      }
      break;
  }
}

void TControl::Notification(TComponent* c, TOperation op) {
  // SetPopupMenu subscribes to the menu's destruction, and this is where that notice arrives;
  // otherwise popup_ would point to a deleted menu.
  if (op == opRemove && c == popup_) popup_ = nullptr;
}

void TControl::MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) {
  if (OnMouseDown) OnMouseDown(this, b, s, x, y);
}
void TControl::MouseMove(TShiftState s, int32_t x, int32_t y) {
  if (OnMouseMove) OnMouseMove(this, s, x, y);
}
void TControl::MouseUp(TMouseButton b, TShiftState s, int32_t x, int32_t y) {
  if (OnMouseUp) OnMouseUp(this, b, s, x, y);
}
bool TControl::DoMouseWheel(TShiftState s, int32_t delta, TPoint pos) {
  bool traite = false;
  if (OnMouseWheel) OnMouseWheel(this, s, delta, pos, traite);
  return traite;
}
void TControl::Click() { if (OnClick) OnClick(this); }
void TControl::DblClick() { if (OnDblClick) OnDblClick(this); }
void TControl::Resize() { if (OnResize) OnResize(this); }

void TControl::SetParent(TWinControl* p) {
  if (p == parent_) return;
  // ContainsControl counts the control itself and all its descendants, so this rejects loops in
  // the parent chain. Functions that walk up parent_, such as ParentForm, would not end on a loop.
  if (p == this || (p && IsWindowed() && static_cast<TWinControl*>(this)->ContainsControl(p)))
    throw EInvalidOperation("A control cannot be its own parent");
  // Leaving the old parent comes first, since InsertControl just adds to its own lists. A null
  // parent leaves the control detached but alive.
  if (parent_) parent_->RemoveControl(this);
  if (p) p->InsertControl(this);
}

void TControl::SetBounds(int32_t l, int32_t t, int32_t w, int32_t h) {
  w = std::max(0, w);
  h = std::max(0, h);
  // Setting the same bounds again ends here. Realign depends on this: its second pass changes
  // nothing and so asks for no further one.
  if (l == left_ && t == top_ && w == width_ && h == height_) return;
  bool taille = w != width_ || h != height_;
  if (parent_) parent_->Invalidate();
  left_ = l; top_ = t; width_ = w; height_ = h;
  // The anchor distances follow a move made by code, so the new place is what the next parent
  // resize preserves. ResizeAnchored puts the old distances back after its own calls.
  UpdateAnchorRules();
  // A windowed control gets WM_SIZE, whose handler lays out its children before calling Resize; a
  // windowless control has no children and gets Resize directly.
  if (taille && IsWindowed()) Perform(WM_SIZE, 0, (w & 0xFFFF) | ((h & 0xFFFF) << 16));
  else if (taille) Resize();
  if (parent_ && align_ != alNone) RequestAlign();
  Invalidate();
}

// Records the gap between the control and the right and bottom edges of the parent's client area.
// With a client width of 200, a control at 50 that is 100 wide gets anchorRight_ = 50.
void TControl::UpdateAnchorRules() {
  if (!parent_) return;
  TRect c = parent_->ClientRect();
  anchorRight_ = c.Width() - (left_ + width_);
  anchorBottom_ = c.Height() - (top_ + height_);
}

void TControl::SetClientSize(int32_t w, int32_t h) {
  TRect c = ClientRect();
  // Adds the difference between wanted and current client size to the outer size, so borders and
  // scroll bars are accounted for. With a 2-pixel border and no bars, asking for 200 gives a width
  // of 204.
  SetBounds(left_, top_, width_ + (w - c.Width()), height_ + (h - c.Height()));
}

// Sums the positions up to the root, whose own left and top count as screen coordinates. Windowed
// parents also add their border through their override.
TPoint TControl::ClientOrigin() const {
  if (!parent_) return {left_, top_};
  TPoint o = parent_->ClientOrigin();
  return {o.X + left_, o.Y + top_};
}
TPoint TControl::ClientToScreen(TPoint p) const {
  TPoint o = ClientOrigin();
  return {p.X + o.X, p.Y + o.Y};
}
TPoint TControl::ScreenToClient(TPoint p) const {
  TPoint o = ClientOrigin();
  return {p.X - o.X, p.Y - o.Y};
}

void TControl::SetAlign(TAlign a) {
  if (a == align_) return;
  align_ = a;
  RequestAlign();
}

void TControl::RequestAlign() {
  if (parent_) parent_->Realign();
}

void TControl::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  if (!v) {
    // A hidden control loses the focus and the mouse.
    if (TCustomForm* f = ParentForm(); f && f->FocusedControl() && IsWindowed() &&
                                        static_cast<TWinControl*>(this)->ContainsControl(f->FocusedControl()))
      f->SetFocusedControl(f);
    // Capture held by a control inside this one is released too, or the mouse would go on feeding
    // an invisible control.
    if (Screen().capture_ && (Screen().capture_ == this ||
                              (IsWindowed() && static_cast<TWinControl*>(this)->ContainsControl(Screen().capture_))))
      Screen().SetCaptureControl(nullptr);
  }
  Perform(CM_VISIBLECHANGED, v);
  if (parent_) {
    parent_->Invalidate();
    // Hidden controls are left out by AlignControls, so the aligned siblings take over the freed
    // space, or give it back when the control is shown again.
    if (align_ != alNone) RequestAlign();
  }
}

bool TControl::Showing() const {
  if (!visible_) return false;
  // A chain whose root is a plain control without a parent is not showing, however many of its
  // controls are marked visible.
  return parent_ ? parent_->Showing() : false;
}

void TControl::SetEnabled(bool e) {
  if (e == enabled_) return;
  enabled_ = e;
  if (!e) {
    // The focus moves up to the form when it was on this control or below it. If the form itself
    // has the focus there is nowhere higher to move it.
    if (TCustomForm* f = ParentForm(); f && f->FocusedControl() && IsWindowed() &&
                                        static_cast<TWinControl*>(this)->ContainsControl(f->FocusedControl()) &&
                                        f->FocusedControl() != f)
      f->SetFocusedControl(f);
  }
  Perform(CM_ENABLEDCHANGED);
}

bool TControl::EffectivelyEnabled() const {
  for (const TControl* c = this; c; c = c->parent_)
    if (!c->enabled_) return false;
  return true;
}

void TControl::SetColor(TColor c) {
  // Cleared before the comparison: setting a colour stops the control following its parent even
  // when the colour equals the current one.
  parentColor_ = false;
  if (c == color_) return;
  color_ = c;
  Perform(CM_COLORCHANGED);
  if (auto* w = dynamic_cast<TWinControl*>(this))
    for (TControl* ch : std::vector<TControl*>(w->controls_)) ch->Perform(CM_PARENTCOLORCHANGED);
}

void TControl::SetParentColor(bool v) {
  parentColor_ = v;
  if (v && parent_) Perform(CM_PARENTCOLORCHANGED);
}

void TControl::SetFont(const TFont& f) {
  // As in SetColor, an explicit font ends the inheritance even if it equals the current font.
  parentFont_ = false;
  if (f == font_) return;
  font_ = f;
  FontChangedInternal();
}

// Edits a copy and passes it to SetFont, so several changes made in the callback cause one
// notification, and none if the font ends up the same.
void TControl::ChangeFont(const std::function<void(TFont&)>& change) {
  TFont f = font_;
  change(f);
  SetFont(f);
}

void TControl::SetParentFont(bool v) {
  // Switching this off keeps the current font; switching it on takes the parent's font at once.
  parentFont_ = v;
  if (v && parent_) Perform(CM_PARENTFONTCHANGED);
}

void TControl::SetCaption(const std::string& t) {
  if (t == text_) return;
  text_ = t;
  Perform(CM_TEXTCHANGED);
}

void TControl::SetCursor(TCursor c) {
  if (c == Cursor) return;
  Cursor = c;
  Perform(CM_CURSORCHANGED);
}

void TControl::SetPopupMenu(TPopupMenu* m) {
  // The old menu is unsubscribed first, so its later destruction no longer concerns this control.
  if (popup_) popup_->RemoveFreeNotification(this);
  popup_ = m;
  if (m) m->FreeNotification(this);
}

bool TControl::MouseCapture() const { return Screen().CaptureControl() == this; }
void TControl::SetMouseCapture(bool v) {
  if (v) Screen().SetCaptureControl(this);
  else if (MouseCapture()) Screen().SetCaptureControl(nullptr);
}

void TControl::Invalidate() {
  // Marks the whole form for painting; a control that is not on a form has nothing to mark.
  if (TCustomForm* f = ParentForm()) f->Invalidate();
}
void TControl::Repaint() {
  // Paints the form immediately, whether or not anything was marked. Update differs in painting
  // only when a paint is pending.
  if (TCustomForm* f = ParentForm(); f && f->Showing()) f->PaintAll();
}
void TControl::Update() {
  if (TCustomForm* f = ParentForm(); f && f->Showing() && f->NeedsPaint()) f->PaintAll();
}

void TControl::BringToFront() {
  // The order of controls_ is the stacking order: the last child is painted last and hit first.
  if (parent_) parent_->SetChildOrder(this, parent_->ControlCount() - 1);
}
void TControl::SendToBack() {
  if (parent_) parent_->SetChildOrder(this, 0);
}

TCustomForm* TControl::ParentForm() const {
  const TControl* c = this;
  while (c->parent_) c = c->parent_;
  // Gives null when the topmost control is not a form. For a form without a parent the result is
  // the form itself.
  return const_cast<TCustomForm*>(dynamic_cast<const TCustomForm*>(c));
}

// ---------------------------------------------------------------- TWinControl
TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
  ComponentState |= csDestroying;
  // Leave the parent while still a windowed control: the form then forgets this control (or a
  // child of it) as its focused and active control, whoever owns it.
  if (parent_) parent_->RemoveControl(this);
  windowCanvas_.reset();
  // Child controls go with their parent, the topmost first.
  while (!controls_.empty()) {
    // Children are deleted whoever owns them. RemoveControl clears their parent_ first, and their
    // TComponent destructor then takes them off their owner's list, so the owner does not delete
    // them a second time.
    TControl* c = controls_.back();
    RemoveControl(c);
    delete c;
  }
}

void TWinControl::InsertControl(TControl* c) {
  c->parent_ = this;
  controls_.push_back(c);
  // New windowed children go to the end of the tab order, which is kept apart from the stacking
  // order in controls_.
  if (c->IsWindowed()) tabList_.push_back(static_cast<TWinControl*>(c));
  if (c->parentFont_) c->font_ = font_;
  if (c->parentColor_) c->color_ = color_;
  c->UpdateAnchorRules();
  if (c->align_ != alNone) Realign();
  Invalidate();
}

void TWinControl::RemoveControl(TControl* c) {
  auto it = std::find(controls_.begin(), controls_.end(), c);
  if (it == controls_.end()) return;
  // Focus and capture leave with the control.
  if (TCustomForm* f = ParentForm()) {
    // These tests walk the parent_ links, so they must run before the control is unlinked below.
    if (c->IsWindowed() && f->focusedControl_ && static_cast<TWinControl*>(c)->ContainsControl(f->focusedControl_)) {
      // A control going away takes the focus with it, without notifications (its parts
      // are already gone); one merely moved elsewhere leaves it through the usual exit.
      if (c->Destroying() || Destroying() || f->Destroying()) f->focusedControl_ = Destroying() ? nullptr : this;
      else f->SetFocusedControl(f);
    }
    if (c->IsWindowed() && f->activeControl_ && static_cast<TWinControl*>(c)->ContainsControl(f->activeControl_))
      f->activeControl_ = nullptr;
  }
  Screen().ControlDestroyed(c);  // clears capture, pointer and window focus held below c
  controls_.erase(it);
  tabList_.erase(std::remove(tabList_.begin(), tabList_.end(), c), tabList_.end());
  c->parent_ = nullptr;
  // An aligned child leaves a gap that its siblings close up.
  if (c->align_ != alNone) Realign();
  Invalidate();
}

// A control contains itself, and null is contained in nothing.
bool TWinControl::ContainsControl(const TControl* c) const {
  for (; c; c = c->parent_)
    if (c == this) return true;
  return false;
}

// Takes a point in client coordinates and searches from the topmost child down. Windowed children
// are tried before windowless ones whatever their order in controls_, because PaintTo draws them
// on top.
TControl* TWinControl::ControlAtPos(TPoint p, bool allowDisabled, bool allowWinControls) const {
  auto essayer = [&](bool fenetres) -> TControl* {
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
      TControl* c = *it;
      if (c->IsWindowed() != fenetres) continue;
      if (!c->visible_ || (!allowDisabled && !c->enabled_)) continue;
      if (!c->BoundsRect().Contains(p)) continue;
      TPoint local{p.X - c->left_, p.Y - c->top_};
      if (c->IsWindowed() && !static_cast<TWinControl*>(c)->InWindowRegion(local)) continue;
      // The child has the last word on a point inside its bounds and region: HTTRANSPARENT lets
      // the search go on to whatever lies beneath.
      if (c->Perform(WM_NCHITTEST, 0, (local.X & 0xFFFF) | ((local.Y & 0xFFFF) << 16)) == HTTRANSPARENT) continue;
      return c;
    }
    return nullptr;
  };
  if (allowWinControls)
    if (TControl* c = essayer(true)) return c;
  return essayer(false);
}

void TWinControl::Broadcast(TMessage& m) {
  for (TControl* c : std::vector<TControl*>(controls_)) {
    if (!TComponent::FromIdent(c->Ident())) continue;
    c->WndProc(m);
    // The first child that returns a nonzero result ends the round, which is how one control
    // claims a dialog key.
    if (m.Result != 0) return;
  }
}

void TWinControl::SetChildOrder(TControl* child, int order) {
  auto it = std::find(controls_.begin(), controls_.end(), child);
  if (it == controls_.end()) return;
  controls_.erase(it);
  // Clamped after the erase, so the largest valid position is the end of the shortened list: with
  // three children, BringToFront passes 2 and two remain, which puts the child last.
  order = std::clamp(order, 0, static_cast<int>(controls_.size()));
  controls_.insert(controls_.begin() + order, child);
  Invalidate();
}

void TWinControl::Dispatch(TMessage& m) {
  switch (m.Msg) {
    case WM_KEYDOWN: case WM_SYSKEYDOWN: {
      uint16_t k = static_cast<uint16_t>(m.WParam);
      // Handlers receive the key by reference and consume it by setting it to 0. The value is
      // written back to WParam, so the sender sees a changed key, and Result is 1 for a consumed
      // one.
      KeyDown(k, static_cast<TShiftState>(m.LParam));
      m.WParam = k;
      if (k == 0) m.Result = 1;
      break;
    }
    case WM_KEYUP: case WM_SYSKEYUP: {
      uint16_t k = static_cast<uint16_t>(m.WParam);
      KeyUp(k, static_cast<TShiftState>(m.LParam));
      m.WParam = k;
      break;
    }
    case WM_CHAR: {
      char32_t c = static_cast<char32_t>(m.WParam);
      KeyPress(c);
      m.WParam = c;
      if (c == 0) m.Result = 1;
      break;
    }
    case CM_ENTER: DoEnter(); break;
    case CM_EXIT: DoExit(); break;
    case WM_GETDLGCODE: m.Result = 0; break;
    case CM_WANTSPECIALKEY: m.Result = 0; break;
    case CM_DIALOGKEY: case CM_DIALOGCHAR: Broadcast(m); break;
    // The result is reset so that a parent's own Broadcast, which stops at a nonzero result, goes
    // on to its next child.
    case CM_FOCUSCHANGED: Broadcast(m); m.Result = 0; break;
    case CM_SYSCOLORCHANGE: {
      Invalidate();
      // Children receive a separate copy, and the loop ignores its result, so unlike Broadcast it
      // does not stop at a child that answers.
      TMessage copie = m;
      for (TControl* c : std::vector<TControl*>(controls_)) c->WndProc(copie);
      break;
    }
    case CM_ENABLEDCHANGED:
      Invalidate();
      break;
    case WM_SIZE: {
      // Anchored children first, then aligned ones, then the event, so an OnResize handler sees
      // the children already laid out.
      ResizeAnchored(0, 0);
      Realign();
      Resize();
      break;
    }
    case WM_PAINT:
      // paintCanvas_ is set just while PaintTo runs, so a WM_PAINT sent at another time draws
      // nothing. The windowless children are drawn over the control's own picture.
      if (paintCanvas_) {
        PaintWindow(*paintCanvas_);
        PaintControls(*paintCanvas_);
      }
      break;
    case WM_NCPAINT:
      if (paintCanvas_) PaintNonClient(*paintCanvas_);
      break;
    case WM_ERASEBKGND:
      if (paintCanvas_) {
        paintCanvas_->Brush.Style = bsSolid;
        paintCanvas_->Brush.Color = color_;
        paintCanvas_->FillRect(Rect(0, 0, ClientWidth(), ClientHeight()));
        m.Result = 1;
      }
      break;
    default: TControl::Dispatch(m); break;
  }
}

void TWinControl::KeyDown(uint16_t& key, TShiftState s) { if (OnKeyDown) OnKeyDown(this, key, s); }
void TWinControl::KeyUp(uint16_t& key, TShiftState s) { if (OnKeyUp) OnKeyUp(this, key, s); }
void TWinControl::KeyPress(char32_t& key) { if (OnKeyPress) OnKeyPress(this, key); }
void TWinControl::DoEnter() { if (OnEnter) OnEnter(this); }
void TWinControl::DoExit() { if (OnExit) OnExit(this); }

int TWinControl::TabOrder() const {
  if (!parent_) return -1;
  auto& l = parent_->tabList_;
  auto it = std::find(l.begin(), l.end(), this);
  return it == l.end() ? -1 : static_cast<int>(it - l.begin());
}

void TWinControl::SetTabOrder(int order) {
  if (!parent_) return;
  auto& l = parent_->tabList_;
  auto it = std::find(l.begin(), l.end(), this);
  if (it == l.end()) return;
  l.erase(it);
  order = std::clamp(order, 0, static_cast<int>(l.size()));
  l.insert(l.begin() + order, this);
}

bool TWinControl::Focused() const { return Screen().FocusedWindow() == this; }

bool TWinControl::CanFocus() const {
  TCustomForm* f = ParentForm();
  // The form is checked separately for windowEnabled_, a flag of its own beside the enabled_
  // tested for every control in the chain.
  if (!f || !f->visible_ || !f->windowEnabled_) return false;
  for (const TControl* c = this; c; c = c->parent_)
    if (!c->visible_ || !c->enabled_) return false;
  return true;
}

void TWinControl::SetFocus() {
  TCustomForm* f = ParentForm();
  if (!f) return;
  // Having no form is ignored quietly, but a control that is on a form and hidden or disabled,
  // itself or through a parent, is an error for the caller.
  if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  f->FocusControl(this);
}

// Depth first: a container comes directly before its own children, which follow in their tab
// order, then its next sibling.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
  for (TWinControl* c : tabList_) {
    list.push_back(c);
    c->GetTabOrderList(list);
  }
}

TWinControl* TWinControl::FindNextControl(TWinControl* cur, bool forward, bool checkTabStop,
                                          bool checkParent) const {
  std::vector<TWinControl*> l;
  GetTabOrderList(l);
  if (l.empty()) return nullptr;
  int n = static_cast<int>(l.size());
  auto it = std::find(l.begin(), l.end(), cur);
  // When cur is not in the list, the start lies one step outside: going forward from n - 1 makes
  // the first candidate 0, and going backward from 0 makes it n - 1.
  int start = it == l.end() ? (forward ? n - 1 : 0) : static_cast<int>(it - l.begin());
  int i = start;
  for (int k = 0; k < n; ++k) {
    i = forward ? (i + 1) % n : (i - 1 + n) % n;
    TWinControl* c = l[i];
    // Having come round to the starting control means no other one qualifies, so the result is
    // null and not cur.
    if (c == cur) break;
    if ((!checkTabStop || c->TabStop) && (!checkParent || c->parent_ == this) && c->CanFocus()) return c;
  }
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* cur, bool forward, bool checkTabStop) {
  // When tab stops are ignored, the search is limited to direct children of this control, so it
  // does not descend into nested containers.
  if (TWinControl* c = FindNextControl(cur, forward, checkTabStop, !checkTabStop)) c->SetFocus();
}

void TWinControl::SelectFirst() {
  if (TWinControl* c = FindNextControl(nullptr, true, true, false)) c->SetFocus();
}

// Alignment: top and bottom bands first, then left and right, then the client;
// controls of one kind keep their order of position.
void TWinControl::AlignControls(TControl*, TRect& r) {
  // Places the visible children of one alignment and cuts their space off r. In an area of 200 by
  // 100, a top band of 20 and then a left band of 50 leave the client child the area from (50,20)
  // to (200,100).
  auto placer = [&](TAlign a) {
    std::vector<TControl*> l;
    for (TControl* c : controls_)
      if (c->align_ == a && c->visible_) l.push_back(c);
    // Sorting by the edge each band hugs lets a moved band change places with its neighbours. The
    // stable sort leaves bands at equal positions in child order.
    std::stable_sort(l.begin(), l.end(), [a](TControl* x, TControl* y) {
      switch (a) {
        case alTop: return x->top_ < y->top_;
        case alBottom: return x->top_ + x->height_ > y->top_ + y->height_;
        case alLeft: return x->left_ < y->left_;
        case alRight: return x->left_ + x->width_ > y->left_ + y->width_;
        default: return false;
      }
    });
    for (TControl* c : l) {
      int32_t w = c->width_, h = c->height_;
      switch (a) {
        case alTop: c->SetBounds(r.Left, r.Top, r.Width(), h); r.Top += h; break;
        case alBottom: c->SetBounds(r.Left, r.Bottom - h, r.Width(), h); r.Bottom -= h; break;
        case alLeft: c->SetBounds(r.Left, r.Top, w, r.Height()); r.Left += w; break;
        case alRight: c->SetBounds(r.Right - w, r.Top, w, r.Height()); r.Right -= w; break;
        // r is not reduced here, so several alClient children all cover the same remaining area.
        case alClient: c->SetBounds(r.Left, r.Top, r.Width(), r.Height()); break;
        default: break;
      }
      // Bands larger than the space left make r empty instead of negative, and later children get
      // a size of zero in that direction.
      if (r.Right < r.Left) r.Right = r.Left;
      if (r.Bottom < r.Top) r.Bottom = r.Top;
    }
  };
  placer(alTop);
  placer(alBottom);
  placer(alLeft);
  placer(alRight);
  placer(alClient);
}

void TWinControl::Realign() {
  // Reached when a child's SetBounds asks for alignment during a pass, or between a disabling call
  // and EnableAlign. The request is noted instead of recursing.
  if (alignLevel_ > 0) { ControlState |= csAlignmentNeeded; return; }
  ++alignLevel_;
  // A child resized while its siblings are aligned (its own resize handler sizing it to its
  // content) asks again: the alignment runs again with its new size.
  for (int tour = 0; tour < 3; ++tour) {
    // Cleared before the pass, so that finding it set afterwards means a child changed during this
    // pass. Moving an aligned child sets it too; the next pass then finds nothing to change and
    // ends the loop. Three rounds are the limit, so children that keep resizing one another cannot
    // hang it.
    ControlState &= ~csAlignmentNeeded;
    TRect r = Rect(0, 0, ClientWidth(), ClientHeight());
    AlignControls(nullptr, r);
    if (!(ControlState & csAlignmentNeeded)) break;
  }
  --alignLevel_;
  ControlState &= ~csAlignmentNeeded;
  Invalidate();
}

void TWinControl::EnableAlign() {
  // Nested calls count down, and the postponed alignment runs once at the last one, if any was
  // requested meanwhile. An extra call at level 0 does nothing.
  if (alignLevel_ > 0 && --alignLevel_ == 0 && (ControlState & csAlignmentNeeded)) Realign();
}


void TWinControl::ResizeAnchored(int32_t, int32_t) {
  TRect c = ClientRect();
  for (TControl* ch : std::vector<TControl*>(controls_)) {
    if (ch->align_ != alNone) continue;
    int32_t l = ch->left_, t = ch->top_, w = ch->width_, h = ch->height_;
    // Both sides anchored stretches the control, the right side alone moves it. When the client
    // width grows from 200 to 300, a control at 50, 100 wide, with a right gap of 50 becomes 200
    // wide, or moves to 150 if it is not anchored left.
    if (ch->Anchors & akRight) {
      if (ch->Anchors & akLeft) w = c.Width() - ch->anchorRight_ - l;
      else l = c.Width() - ch->anchorRight_ - w;
    }
    if (ch->Anchors & akBottom) {
      if (ch->Anchors & akTop) h = c.Height() - ch->anchorBottom_ - t;
      else t = c.Height() - ch->anchorBottom_ - h;
    }
    // SetBounds recomputes the distances, wrongly once the size is cut to 0. In the example above,
    // a client width of 80 would record a gap of 30 in place of 50, and the control would come
    // back 120 wide at 200. Restoring the original gaps makes shrinking reversible.
    int32_t ar = ch->anchorRight_, ab = ch->anchorBottom_;
    ch->SetBounds(l, t, w, h);
    ch->anchorRight_ = ar;
    ch->anchorBottom_ = ab;
  }
}

void TWinControl::SetWindowBorder(TBorderStyle b) {
  if (b == windowBorder_) return;
  windowBorder_ = b;
  // The border takes its room from the client area, so the aligned children need new places.
  Realign();
  Invalidate();
}

int32_t TWinControl::NonClientBorder() const {
  if (windowBorder_ == bsNone) return 0;
  return ctl3D_ ? 2 : 1;
}

TRect TWinControl::ClientRect() const {
  int32_t b = NonClientBorder();
  int32_t w = width_ - 2 * b, h = height_ - 2 * b;
  // A visible vertical bar takes width, a horizontal one height. The result starts at (0,0) and is
  // not negative even when border and bars exceed the control.
  if (scroll_[SB_VERT].Visible) w -= LargeurBarreDefilement;
  if (scroll_[SB_HORZ].Visible) h -= LargeurBarreDefilement;
  return Rect(0, 0, std::max(0, w), std::max(0, h));
}

TPoint TWinControl::ClientOffset() const {
  int32_t b = NonClientBorder();
  // The bars sit at the right and bottom, so the border alone shifts the client area.
  return {b, b};
}

TPoint TWinControl::ClientOrigin() const {
  TPoint o = TControl::ClientOrigin(), d = ClientOffset();
  return {o.X + d.X, o.Y + d.Y};
}

void TWinControl::SetScrollInfo(int bar, const TScrollInfoUI& info, bool redraw) {
  if (bar != SB_HORZ && bar != SB_VERT) return;
  bool visibleAvant = scroll_[bar].Visible;
  TScrollInfoUI i = info;
  i.Max = std::max(i.Min, i.Max);
  // Max is inclusive, so the range counts Max - Min + 1 positions, and the last position still
  // shows a full page: with 0 to 99 and a page of 10, Pos goes up to 90. A page of 0 lets it reach
  // 99.
  i.Page = std::clamp(i.Page, 0, i.Max - i.Min + 1);
  int32_t maxPos = i.Max - std::max(i.Page - 1, 0);
  i.Pos = std::clamp(i.Pos, i.Min, std::max(i.Min, maxPos));
  scroll_[bar] = i;
  // Showing or hiding a bar changes the client area, so the children are laid out again. The new
  // state is stored before this, so a size handler that sets the same visibility again does not
  // recurse.
  if (visibleAvant != i.Visible) {
    TRect c = ClientRect();
    Perform(WM_SIZE, 0, (c.Width() & 0xFFFF) | ((c.Height() & 0xFFFF) << 16));
  }
  if (redraw) Invalidate();
}

void TWinControl::ShowScrollBar(int bar, bool show) {
  if (bar != SB_HORZ && bar != SB_VERT) return;
  TScrollInfoUI i = scroll_[bar];
  i.Visible = show;
  SetScrollInfo(bar, i);
}

// ---------------------------------------------------------------- painting
void TWinControl::SetWindowRegion(const TRegion* r) {
  // Null gives the control its full rectangle back. The region is copied, so the caller keeps its
  // own.
  avecRegion_ = r != nullptr;
  region_ = r ? *r : TRegion();
  if (parent_) parent_->Invalidate();
  Invalidate();
}

// Paints from the back forward: border and bars in outer coordinates, then, with origin and clip
// moved to the client area, background, own content with windowless children, and finally windowed
// children, each through its own PaintTo.
void TWinControl::PaintTo(TCanvas& canvas) {
  canvas.Save();
  canvas.IntersectClipRect(Rect(0, 0, width_, height_));
  if (avecRegion_) canvas.SelectClipRegion(region_);
  // The previous canvas is put back at the end, so painting into another canvas while one is
  // already in use does not lose the first.
  TCanvas* avant = paintCanvas_;
  paintCanvas_ = &canvas;
  try {
    Perform(WM_NCPAINT);
    TPoint d = ClientOffset();
    canvas.MoveOrigin(d.X, d.Y);
    TRect c = ClientRect();
    canvas.IntersectClipRect(c);
    canvas.Font = font_;
    canvas.Brush.Color = color_;
    canvas.Brush.Style = bsSolid;
    Perform(WM_ERASEBKGND);
    // Set again because the erase step may have changed brush and font; PaintWindow can count on
    // starting from the control's own font and colour and a default pen.
    canvas.Font = font_;
    canvas.Brush.Color = color_;
    canvas.Brush.Style = bsSolid;
    canvas.Pen = TPen();
    Perform(WM_PAINT);
    // Windowed children stand above the windowless ones.
    for (TControl* ch : std::vector<TControl*>(controls_)) {
      if (!ch->IsWindowed() || !ch->visible_) continue;
      canvas.Save();
      canvas.MoveOrigin(ch->left_, ch->top_);
      static_cast<TWinControl*>(ch)->PaintTo(canvas);
      canvas.Restore();
    }
  } catch (...) {
    paintCanvas_ = avant;
    canvas.Restore();
    throw;
  }
  paintCanvas_ = avant;
  canvas.Restore();
}

void TWinControl::PaintWindow(TCanvas&) {}

void TWinControl::PaintControls(TCanvas& canvas) {
  for (TControl* ch : std::vector<TControl*>(controls_)) {
    if (ch->IsWindowed() || !ch->visible_) continue;
    // Only TGraphicControl has a canvas to lend for painting, so other windowless controls draw
    // nothing here.
    auto* g = dynamic_cast<TGraphicControl*>(ch);
    if (!g) continue;
    canvas.Save();
    canvas.MoveOrigin(g->left_, g->top_);
    canvas.IntersectClipRect(Rect(0, 0, g->width_, g->height_));
    canvas.Font = g->font_;
    canvas.Brush.Color = g->color_;
    canvas.Brush.Style = bsSolid;
    canvas.Pen = TPen();
    // Lent for the length of WM_PAINT, so that Canvas() returns the canvas being painted, already
    // shifted and clipped to this control. It is withdrawn even after an exception, because the
    // canvas may not outlive the painting.
    g->paintCanvas_ = &canvas;
    try {
      g->Perform(WM_PAINT);
    } catch (...) {
      g->paintCanvas_ = nullptr;
      canvas.Restore();
      throw;
    }
    g->paintCanvas_ = nullptr;
    canvas.Restore();
  }
}

void TWinControl::PaintNonClient(TCanvas& canvas) {
  int32_t b = NonClientBorder();
  TRect r = Rect(0, 0, width_, height_);
  if (b == 1) {
    canvas.Brush.Color = clWindowFrame;
    canvas.FrameRect(r);
  } else if (b == 2) {
    canvas.Frame3D(r, clBtnShadow, clBtnHighlight, 1);
    canvas.Frame3D(r, cl3DDkShadow, cl3DLight, 1);
  }
  // Scroll bars: arrows at both ends, the thumb sized by the page.
  for (int bar = 0; bar < 2; ++bar) {
    TPartiesBarre p;
    if (!PartiesBarre(bar, p)) continue;
    canvas.Brush.Color = clScrollBar;
    canvas.Brush.Style = bsSolid;
    canvas.FillRect(p.zone);
    for (TRect a : {p.flecheAvant, p.flecheApres, p.pouce}) {
      // The thumb is empty when there is nothing to scroll; the arrows are still drawn.
      if (a.Empty()) continue;
      canvas.Brush.Color = clBtnFace;
      canvas.FillRect(a);
      canvas.DrawEdge(a, EDGE_RAISED, BF_RECT);
    }
    // The arrows: a triangle pointing up or left on the first button, down or right on the other.
    const TPen stylo = canvas.Pen;
    canvas.Brush.Color = canvas.Pen.Color = EffectivelyEnabled() ? clBtnText : clGrayText;
    for (int sens : {-1, 1}) {
      const TRect a = sens < 0 ? p.flecheAvant : p.flecheApres;
      if (a.Width() < 7 || a.Height() < 7) continue;
      const int32_t cx = (a.Left + a.Right - 1) / 2, cy = (a.Top + a.Bottom - 1) / 2;
      // sens is -1 for the first button and 1 for the other. Around the centre (8,8), -1 gives
      // (5,9), (11,9) and (8,6), a triangle pointing up.
      if (bar == SB_VERT)
        canvas.Polygon({{cx - 3, cy - sens}, {cx + 3, cy - sens}, {cx, cy + 2 * sens}});
      else
        canvas.Polygon({{cx - sens, cy - 3}, {cx - sens, cy + 3}, {cx + 2 * sens, cy}});
    }
    canvas.Pen = stylo;
  }
}

// Works out the rectangles for painting, hit testing and dragging alike, so what is drawn and what
// reacts to the mouse agree. Returns false, with p unusable, for a hidden bar.
bool TWinControl::PartiesBarre(int bar, TPartiesBarre& p) const {
  if (bar != SB_HORZ && bar != SB_VERT) return false;
  const TScrollInfoUI& s = scroll_[bar];
  if (!s.Visible) return false;
  TPoint d = ClientOffset();
  TRect c = ClientRect();
  p.zone = bar == SB_VERT ? Bounds(d.X + c.Width(), d.Y, LargeurBarreDefilement, c.Height())
                          : Bounds(d.X, d.Y + c.Height(), c.Width(), LargeurBarreDefilement);
  int32_t longueur = bar == SB_VERT ? p.zone.Height() : p.zone.Width();
  // On a short bar the two arrows shrink to half its length each instead of overlapping.
  int32_t fleche = std::min(LargeurBarreDefilement, longueur / 2);
  p.flecheAvant = bar == SB_VERT ? Bounds(p.zone.Left, p.zone.Top, p.zone.Width(), fleche)
                                 : Bounds(p.zone.Left, p.zone.Top, fleche, p.zone.Height());
  p.flecheApres = bar == SB_VERT ? Bounds(p.zone.Left, p.zone.Bottom - fleche, p.zone.Width(), fleche)
                                 : Bounds(p.zone.Right - fleche, p.zone.Top, fleche, p.zone.Height());
  int32_t piste = longueur - 2 * fleche;
  int32_t etendue = s.Max - s.Min + 1;
  p.pouce = {};
  p.piste = 0;
  // No thumb when the track is too short or the page covers the whole range. Otherwise, with a
  // track of 100, a range of 0 to 99 and a page of 20, the thumb is 20 long, its free travel
  // p.piste is 80, and Pos 40 puts it at 40.
  if (piste > 8 && etendue > 0 && s.Page < etendue) {
    int32_t pouce = s.Page > 0 ? std::max(8, piste * s.Page / etendue) : 16;
    int32_t course = std::max(1, etendue - std::max(1, s.Page));
    p.piste = piste - pouce;
    int32_t pos = p.piste * (s.Pos - s.Min) / course;
    p.pouce = bar == SB_VERT ? Bounds(p.zone.Left, p.zone.Top + fleche + pos, p.zone.Width(), pouce)
                             : Bounds(p.zone.Left + fleche + pos, p.zone.Top, pouce, p.zone.Height());
  }
  return true;
}

// Uses the same codes for both directions, so SB_LINEUP also means left. *bar is set as soon as
// the point lies in a bar, even when -1 is returned because there is no thumb to page around;
// outside both bars it is untouched.
int TWinControl::CodeBarreEn(TPoint q, int* bar) const {
  for (int b = 0; b < 2; ++b) {
    TPartiesBarre p;
    if (!PartiesBarre(b, p) || !p.zone.Contains(q)) continue;
    *bar = b;
    if (p.flecheAvant.Contains(q)) return SB_LINEUP;
    if (p.flecheApres.Contains(q)) return SB_LINEDOWN;
    if (p.pouce.Contains(q)) return SB_THUMBTRACK;
    if (p.pouce.Empty()) return -1;
    bool avant = b == SB_VERT ? q.Y < p.pouce.Top : q.X < p.pouce.Left;
    return avant ? SB_PAGEUP : SB_PAGEDOWN;
  }
  return -1;
}

// The reverse of the thumb placement in PartiesBarre: turns the thumb's offset in pixels into a
// position, rounded to the nearest. With Min 0, a travel of 40 pixels and a course of 80, an
// offset of 10 gives (800 + 20) / 40 = 20. Without a thumb the position stays as it is.
int32_t TWinControl::PositionPouce(int bar, int32_t decalage) const {
  TPartiesBarre p;
  if (!PartiesBarre(bar, p) || p.piste <= 0) return scroll_[bar].Pos;
  const TScrollInfoUI& s = scroll_[bar];
  int32_t course = std::max(1, s.Max - s.Min + 1 - std::max(1, s.Page));
  decalage = std::clamp(decalage, 0, p.piste);
  return s.Min + (decalage * course + p.piste / 2) / p.piste;
}

namespace {
// The persistent canvas of a control outside painting: kept while its surface and
// place stay the same, so pen, brush, font and pen position carry from one call to
// the next; rebuilt (with that state) when the window image or the control moved.
TCanvas& CanevasPersistant(std::unique_ptr<TCanvas>& c, CleCanevas& cle, const CleCanevas& voulue,
                           const TFont& font, TColor couleur) {
  if (c && cle.surface == voulue.surface && cle.origine == voulue.origine && cle.clip == voulue.clip) return *c;
  // The new canvas is completed while the old one still exists, because the drawing state is
  // copied from it. The font and colour arguments therefore serve just the very first canvas.
  auto n = std::make_unique<TCanvas>(voulue.surface);
  n->MoveOrigin(voulue.origine.X, voulue.origine.Y);
  n->IntersectClipRect(voulue.clip);
  if (c) {
    n->Pen = c->Pen;
    n->Brush = c->Brush;
    n->Font = c->Font;
    n->PenPos = c->PenPos;
    n->TransparentText = c->TransparentText;
  } else {
    n->Font = font;
    n->Brush.Color = couleur;
  }
  c = std::move(n);
  cle = voulue;
  return *c;
}
}  // namespace

TCanvas* TWinControl::WindowCanvas() {
  if (paintCanvas_) return paintCanvas_;
  TCustomForm* f = ParentForm();
  if (!f) return nullptr;
  TBitmap& img = f->WindowImage();
  // The form's origin is taken with the TControl version, which leaves out its border, because the
  // window image starts at the form's outer corner. A child's place in the image thus includes
  // that border.
  TPoint o = ClientOrigin(), fo = f->TControl::ClientOrigin();
  return &CanevasPersistant(windowCanvas_, windowCle_, {img.Surface(), {o.X - fo.X, o.Y - fo.Y}, ClientRect()}, font_, color_);
}

// ---------------------------------------------------------------- TGraphicControl, TCustomControl
TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) { parentColor_ = true; }

void TGraphicControl::Dispatch(TMessage& m) {
  if (m.Msg == WM_PAINT) {
    // Paint needs a lent canvas; a WM_PAINT performed outside PaintControls is dropped and does
    // not reach the base class.
    if (paintCanvas_) Paint();
    return;
  }
  TControl::Dispatch(m);
}

TCanvas& TGraphicControl::Canvas() {
  if (paintCanvas_) return *paintCanvas_;
  TCustomForm* f = ParentForm();
  if (!f || !parent_) {
    // Not on a form: a scratch canvas, so that measuring still works.
    static TBitmap brouillon(1, 1);
    // The key for the scratch canvas is constant, so repeated calls off a form reuse one canvas
    // and its pen, brush and font.
    CleCanevas voulue{brouillon.Surface(), {0, 0}, Rect(0, 0, 1, 1)};
    return CanevasPersistant(ownCanvas_, cle_, voulue, font_, color_);
  }
  TBitmap& img = f->WindowImage();
  TPoint o = parent_->ClientOrigin(), fo = f->TControl::ClientOrigin();
  CleCanevas voulue{img.Surface(), {o.X - fo.X + left_, o.Y - fo.Y + top_}, Rect(0, 0, width_, height_)};
  return CanevasPersistant(ownCanvas_, cle_, voulue, font_, color_);
}

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {}

// The canvas argument is not needed: PaintTo has set paintCanvas_ to the same object, and Paint
// reaches it through Canvas().
void TCustomControl::PaintWindow(TCanvas&) { Paint(); }

TCanvas& TCustomControl::Canvas() {
  if (paintCanvas_) return *paintCanvas_;
  if (TCanvas* c = WindowCanvas()) return *c;
  static TBitmap brouillon(1, 1);
  // Off a form the canvas is made anew at each call, so pen, brush and font settings do not carry
  // over; a caller must keep the reference while it measures.
  windowCanvas_ = std::make_unique<TCanvas>(brouillon.Surface());
  windowCanvas_->Font = font_;
  return *windowCanvas_;
}

// ---------------------------------------------------------------- keys and text
uint16_t ToucheVirtuelleDe(char32_t c, TShiftState* shift) {
  if (shift) *shift = 0;
  // Letters share one key code, that of the capital; a capital additionally reports ssShift.
  // Characters without an entry give 0, which callers must treat as no key.
  if (c >= 'a' && c <= 'z') return static_cast<uint16_t>(c - 'a' + 'A');
  if (c >= 'A' && c <= 'Z') { if (shift) *shift = ssShift; return static_cast<uint16_t>(c); }
  if (c >= '0' && c <= '9') return static_cast<uint16_t>(c);
  switch (c) {
    case ' ': return VK_SPACE;
    case '\r': case '\n': return VK_RETURN;
    case '\t': return VK_TAB;
    case 27: return VK_ESCAPE;
    case 8: return VK_BACK;
    case '-': return 0xBD;
    case '.': return 0xBE;
    case ',': return 0xBC;
    default: return 0;
  }
}

char32_t CaractereDeTouche(uint16_t vk, TShiftState s) {
  if (s & ssAlt) return 0;
  if (vk >= 'A' && vk <= 'Z') {
    // Ctrl with a letter gives the control characters 1 to 26, so Ctrl+C gives 3. Ctrl with
    // another key, and Alt with any key, produce no character.
    if (s & ssCtrl) return vk - 'A' + 1;
    return (s & ssShift) ? vk : vk - 'A' + 'a';
  }
  if (s & ssCtrl) return 0;
  if (vk >= '0' && vk <= '9') return vk;
  switch (vk) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_ESCAPE: return 27;
    case VK_TAB: return '\t';
    case VK_BACK: return 8;
    default: return 0;
  }
}

std::u32string VersCodePoints(const std::string& s0) {
  std::string s = Utf8Valide(s0);
  std::u32string r;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte alone decides the length, which relies on the text having gone through
    // Utf8Valide first.
    int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t v = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    // Each continuation byte adds six bits: C3 A9 gives (3 << 6) | 0x29 = 0xE9. The size test
    // keeps a sequence cut off at the end from reading past the string.
    for (int k = 1; k < n && i + k < s.size(); ++k) v = (v << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    r += v;
    i += n;
  }
  return r;
}

std::string VersUtf8(char32_t c) {
  std::string r;
  if (c < 0x80) r += static_cast<char>(c);
  else if (c < 0x800) { r += static_cast<char>(0xC0 | (c >> 6)); r += static_cast<char>(0x80 | (c & 0x3F)); }
  else if (c < 0x10000) {
    // Three bytes carry 4 + 6 + 6 bits: U+20AC becomes E2 82 AC.
    r += static_cast<char>(0xE0 | (c >> 12)); r += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    r += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    r += static_cast<char>(0xF0 | (c >> 18)); r += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    r += static_cast<char>(0x80 | ((c >> 6) & 0x3F)); r += static_cast<char>(0x80 | (c & 0x3F));
  }
  return r;
}

std::string VersUtf8(const std::u32string& s) {
  std::string r;
  for (char32_t c : s) r += VersUtf8(c);
  return r;
}

}  // namespace korvale
