// EcnInfosDevoirsFacultatifs: the modal window that explains, with worked examples, how averages
// treat optional assignments (mode 0) and assignments graded on another scale than 20 (mode 1).
//
// - Each opening frees the previous window (kept in the deferred-release list since it closed)
//   and creates a fresh one, whose information panels stay hidden until the mode shows its own:
//   a scale opening after an optional-assignments one never shows the latter's panels.
// - The window's height is the visible information panels' heights, plus the button panel's,
//   plus 25.
// Texts only: nothing is read from or written to the base. Main thread only.
#pragma once

#include <cstdint>

#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {

class TFicheInfosDevoirsFacultatifs : public TForm {
 public:
  explicit TFicheInfosDevoirsFacultatifs(TComponent* AOwner);

  TPanel* PanelFondInfoBonus;
  TPanel* PanelFondInfoNote;
  TPanel* PanelFondInfosMoyenne;
  TPanel* PanelBoutonFermer;
  TButton* BtnFermer;

  void FormShow();
  // The window laid out for the mode stored by the last opening (what FormShow does).
  void Disposer();
};

extern TFicheInfosDevoirsFacultatifs* FicheInfosDevoirsFacultatifs;
// The mode of the last opening: 0 optional assignments, 1 scales.
extern uint8_t ModeInfosDevoirsFacultatifs;

int32_t AfficherInfosDevoirsFacultatifs(uint8_t mode);

void EnregistrerFicheInfosDevoirsFacultatifs();

}  // namespace korvale
