#pragma once
// EcnChoixAbsRet: the chooser of the kind of attendance events the attendance screens show
// (`EtatAbsRet().ChoixAbsRet`): a combo of the kind labels, in kind order, that the attendance
// pages dock over their lists (`PanelChoixAbsRet`). Choosing a label sets the kind and calls
// the owner back (`SurChangement`), which refreshes what it shows.
// - The combo offers kinds 0 to 3, the infirmary visits when the form is made with them, and
//   the boarding absences only when the base holds one; the current kind is shown selected, or
//   the label offered just before it when its own is not.
// - Labels are translated when the combo is filled (Windows-1252 in the dictionary, UTF-8 on
//   screen). Main thread only.
#include <functional>

#include "toolkit/ui/Combos.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"

namespace korvale {

// Fills `combo` with the kind labels offered and selects the current kind's.
void RemplirComboChoixAbsRet(TComboBox& combo, bool avecInfirmerie);
// The current kind := the kind whose label the combo shows (unchanged when none has it).
void LireComboChoixAbsRet(const TComboBox& combo);

class TFicheChoixAbsRet : public TForm {
 public:
  explicit TFicheChoixAbsRet(TComponent* AOwner, bool avecInfirmerie = true);

  // The combo filled again (after a base change or a new boarding absence).
  void Actualiser();
  void CBChoixAbsRetChange(TComponent* Sender);

  TPanel* PanelChoixAbsRet;
  TComboBox* CBChoixAbsRet;
  bool AvecInfirmerie;
  std::function<void()> SurChangement;
};

// Registers the chooser's description with the form builder. Run by `InitialiserEcrans`.
void EnregistrerFicheChoixAbsRet();

}  // namespace korvale
