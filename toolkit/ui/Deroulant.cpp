/*
 * Shows a borderless pop-up at a screen position and, while it holds the mouse capture, plays the
 * part of the system in routing mouse messages to its children. Dispatch turns each captured
 * message into screen coordinates, picks the child that took the press or the one under the
 * pointer, and performs the message on it in that child's own coordinates. Presses outside go to
 * SurClicExterieur instead, and Fermer ends the capture and reports through SurFermeture. The free
 * functions wire such a window to its owning control.
 */
#include "toolkit/ui/Deroulant.h"

#include <algorithm>

namespace korvale {

namespace {
// The casts to int16_t keep the sign: while the mouse is captured it can be left of or above the
// window. For example 0x0005FFFE gives X = -2, Y = 5, and PointVersMessage packs that point back
// into the same value.
TPoint PointDuMessage(intptr_t lparam) {
  return {static_cast<int16_t>(lparam & 0xFFFF), static_cast<int16_t>((lparam >> 16) & 0xFFFF)};
}
intptr_t PointVersMessage(TPoint p) { return (p.X & 0xFFFF) | ((p.Y & 0xFFFF) << 16); }
// The range stops at WM_MBUTTONDBLCLK, so wheel messages take the inherited path in Dispatch even
// during capture.
bool EstMessageSouris(uint32_t msg) {
  return msg == WM_MOUSEMOVE || (msg >= WM_LBUTTONDOWN && msg <= WM_MBUTTONDBLCLK);
}
bool EstAppui(uint32_t msg) {
  return msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDOWN ||
         msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDOWN || msg == WM_MBUTTONDBLCLK;
}
}  // namespace

TFenetreDeroulante::TFenetreDeroulante(TComponent* AOwner) : TCustomForm(AOwner) {
  SetBorderStyle(bsNone);
  FormStyle = fsStayOnTop;
  SansActivation = true;
  color_ = clWindow;
  SurClicExterieur = [this](TPoint) { Fermer(); };
}

void TFenetreDeroulante::OuvrirEn(TPoint e, int32_t w, int32_t h, bool capture) {
  // The inner max keeps the upper bound of the clamp from falling below 0 when the window is
  // larger than the screen; it then starts at 0.
  int32_t x = std::clamp(e.X, 0, std::max(0, Screen().Width - w));
  int32_t y = std::clamp(e.Y, 0, std::max(0, Screen().Height - h));
  SetBounds(x, y, w, h);
  cible_ = 0;
  Show();
  if (capture) Screen().SetCaptureControl(this);
}

void TFenetreDeroulante::Ouvrir(const TControl* ancre, int32_t w, int32_t h, bool capture) {
  TPoint o = ancre->ClientToScreen({0, 0});
  // Left and Top are relative to the parent's client area, so the parent does the conversion;
  // without a parent the control's own client origin serves.
  TPoint coin = ancre->Parent() ? ancre->Parent()->ClientToScreen({ancre->Left(), ancre->Top()}) : o;
  int32_t y = coin.Y + ancre->Height();
  // On a screen 1080 high, a control at 1000 with height 21 and a window of 200 give 1021 + 200 >
  // 1080, so y becomes 800. When neither side has room, y stays below and OuvrirEn shifts the
  // window up.
  if (y + h > Screen().Height && coin.Y - h >= 0) y = coin.Y - h;
  OuvrirEn({coin.X, y}, w, h, capture);
}

void TFenetreDeroulante::Fermer() {
  if (!visible_) return;
  cible_ = 0;
  Hide();   // hiding releases the capture held inside the window
  if (Screen().CaptureControl() == this) Screen().SetCaptureControl(nullptr);
  if (SurFermeture) SurFermeture();
}

// Goes down one windowed level at a time, converting the point for each. A control without a
// window ends the search, as does a level with nothing at the point, which yields the last control
// found or the window itself.
TControl* TFenetreDeroulante::CibleEn(TPoint ecran) const {
  const TWinControl* w = this;
  TControl* trouve = const_cast<TFenetreDeroulante*>(this);
  for (;;) {
    TControl* c = w->ControlAtPos(w->ScreenToClient(ecran), false);
    if (!c) return trouve;
    trouve = c;
    if (!c->IsWindowed()) return trouve;
    w = static_cast<TWinControl*>(c);
  }
}

void TFenetreDeroulante::Dispatch(TMessage& m) {
  if (m.Msg == WM_CAPTURECHANGED) {
    TControl* nouveau = Screen().CaptureControl();
    if (visible_ && nouveau != this) Fermer();
    return;
  }
  if (!EstMessageSouris(m.Msg) || Screen().CaptureControl() != this) {
    TCustomForm::Dispatch(m);
    return;
  }
  TPoint ecran = ClientToScreen(PointDuMessage(m.LParam));
  TControl* cible = nullptr;
  if (EstAppui(m.Msg)) {
    if (!BoundsRect().Contains(ecran)) {
      if (SurClicExterieur) SurClicExterieur(ecran);
      return;
    }
    cible = CibleEn(ecran);
    // The identifier is kept rather than the pointer, so a child destroyed between press and
    // release is looked up as null and the message goes to whatever lies under the pointer.
    cible_ = cible->Ident();
  } else {
    cible = static_cast<TControl*>(TComponent::FromIdent(cible_));
    if (!cible) cible = CibleEn(ecran);
    // The release still goes to the child already picked in cible; only the following moves are
    // free to find another one.
    if (m.Msg == WM_LBUTTONUP || m.Msg == WM_RBUTTONUP || m.Msg == WM_MBUTTONUP) cible_ = 0;
  }
  if (cible == this) return;   // the window's own background: nothing to do
  // The child must not take the capture away from the window.
  uint32_t style = cible->ControlStyle;
  cible->ControlStyle &= ~csCaptureMouse;
  // The handler may destroy the child, so the identifier is read before Perform and the style is
  // put back only if it still leads to the same object.
  uint64_t id = cible->Ident();
  cible->Perform(m.Msg, m.WParam, PointVersMessage(cible->ScreenToClient(ecran)));
  if (TComponent::FromIdent(id) == cible) cible->ControlStyle = style;
}

void DessinerBoutonDeroulant(TCanvas& c, TRect r, bool enfonce, bool actif) {
  c.Brush.Style = bsSolid;
  c.Brush.Color = clBtnFace;
  c.FillRect(r);
  TRect b = r;
  if (enfonce) {
    c.Brush.Color = clBtnShadow;
    c.FrameRect(b);
  } else {
    c.DrawEdge(b, EDGE_RAISED, BF_RECT);
  }
  // A pressed button shifts the arrow one pixel right and down. For a 17 x 21 rectangle at the
  // origin the centre is (8, 10), or (9, 11) when pressed.
  int32_t cx = (r.Left + r.Right) / 2 + (enfonce ? 1 : 0), cy = (r.Top + r.Bottom) / 2 + (enfonce ? 1 : 0);
  c.Brush.Color = actif ? clBtnText : clGrayText;
  c.Pen.Color = c.Brush.Color;
  c.Polygon({{cx - 3, cy - 1}, {cx + 3, cy - 1}, {cx, cy + 2}});
}

// The closures keep the three raw pointers, so the flag and the handler must live as long as the
// window can call back. onCloseUp must not be null: it is dereferenced at each closing, which also
// lets a handler assigned after creation take effect.
TFenetreDeroulante* CreerDeroulantDeControle(TWinControl* controle, bool* pressionSurControle,
                                             std::function<void()> fermer, const TNotifyEvent* onCloseUp) {
  auto* f = new TFenetreDeroulante(controle);
  f->SurClicExterieur = [controle, pressionSurControle, fermer](TPoint ecran) {
    TWinControl* parent = controle->Parent();
    *pressionSurControle = controle->BoundsRect().Contains(parent ? parent->ScreenToClient(ecran) : ecran);
    fermer();
  };
  f->SurFermeture = [controle, onCloseUp] {
    controle->Invalidate();
    if (*onCloseUp) (*onCloseUp)(controle);
  };
  return f;
}

bool DeroulantOuvert(const TFenetreDeroulante* f) {
  return f && TComponent::FromIdent(f->Ident()) == f && f->Ouverte();
}

void LibererDeroulant(TFenetreDeroulante*& f) {
  if (f && TComponent::FromIdent(f->Ident()) == f) {
    f->SurFermeture = nullptr;
    f->SurClicExterieur = nullptr;
    delete f;
  }
  f = nullptr;
}

}  // namespace korvale
