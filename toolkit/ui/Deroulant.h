// Deroulant: the drop-down window that combo boxes, the date-time picker and popup
// menus open below (or above) a control.
//
// - TFenetreDeroulante is a borderless, stay-on-top form that never becomes the
//   active window (SansActivation): the focus and the keyboard stay with the control
//   that opened it, which handles the keys while it is open.
// - Ouvrir shows it and, unless told otherwise, gives it the mouse capture: every
//   press, move and release then comes to the window, which passes it on to its
//   deepest child under the pointer (in that child's client coordinates; the child
//   that took a press also gets the moves and the release). A press outside the
//   window calls SurClicExterieur (default: close). Losing the capture to anyone
//   else (a modal window, a control taking it) closes the window.
// - Closing (Fermer, or by itself) hides the window and calls SurFermeture once.
// The window is owned by the control that opens it and freed with it.
// Main thread only.
#pragma once

#include <functional>

#include "toolkit/ui/Forms.h"

namespace korvale {

class TFenetreDeroulante : public TCustomForm {
 public:
  explicit TFenetreDeroulante(TComponent* AOwner);
  void Dispatch(TMessage& m) override;

  // Shows the window of size w x h under `ancre` (left-aligned with it), above it
  // when the screen has no room below, kept inside the screen.
  void Ouvrir(const TControl* ancre, int32_t w, int32_t h, bool capture = true);
  // Shows the window at a screen point (kept inside the screen).
  void OuvrirEn(TPoint ecran, int32_t w, int32_t h, bool capture = true);
  void Fermer();
  bool Ouverte() const { return visible_; }

  std::function<void(TPoint ecran)> SurClicExterieur;
  std::function<void()> SurFermeture;

 private:
  TControl* CibleEn(TPoint ecran) const;
  uint64_t cible_ = 0;   // the child that took the press in progress
};

// The drop-down window of a control (combo box, picker), owned by that control. A
// press outside it closes it through `fermer`; when that press fell on the control
// itself, *pressionSurControle becomes true so that the control's own handling of
// the press does nothing more (the press that closed the drop-down must not open
// it again). Its closing repaints the control, then fires *onCloseUp when set.
TFenetreDeroulante* CreerDeroulantDeControle(TWinControl* controle, bool* pressionSurControle,
                                             std::function<void()> fermer, const TNotifyEvent* onCloseUp);
// True while the window lives and shows.
bool DeroulantOuvert(const TFenetreDeroulante* f);
// Frees the window (when it still lives) without calling back its control, which
// is being destroyed; f becomes null.
void LibererDeroulant(TFenetreDeroulante*& f);

// The arrow button of a drop-down control (combo box, picker), in `r`.
void DessinerBoutonDeroulant(TCanvas& c, TRect r, bool enfonce, bool actif);

}  // namespace korvale
