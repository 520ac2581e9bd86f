// EcnChoixDatesAcademie: the window that fills the holiday table of the open base with the
// national public holidays of the school year and the school holidays of an academy, read from
// "vacances.xml" (screens/general/KorAcademie.h).
//
// - The academy box can stay ticked only when the file has the holidays of the selected
//   academy's zone for the school year; ticking it otherwise unticks it and says why.
// - `BtnValider` is enabled when the academy box is ticked and an academy is selected, or when
//   only the national box is ticked; it runs the fill under the wait window. A file refused by the
//   reading shows its error and changes nothing.
// - Every holiday written is written at once (and announced to the clients); cancelling
//   afterwards undoes nothing.
// Main thread only.
#pragma once

#include "toolkit/ui/Combos.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {

class TFicheChoixDatesAcademie : public TForm {
 public:
  explicit TFicheChoixDatesAcademie(TComponent* AOwner);

  TMemo* MemoCommentaire;
  TGroupBox* GroupBoxAcademie;
  TComboBox* ComboBoxAcademie;
  TGroupBox* GroupBoxDates;
  TCheckBox* CheckBoxFeriesNationaux;
  TCheckBox* CheckBoxVacancesZone;
  TButton* BtnAnnuler;
  TButton* BtnValider;

  // The selected academy's zone, 0 without selection.
  int32_t ZoneSelectionnee() const;
  void MettreAJourFiche();

  void FormShow();
  void ComboBoxAcademieChange();
  void CheckBoxFeriesNationauxClick();
  void CheckBoxVacancesZoneMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void BtnValiderClick();
};

extern TFicheChoixDatesAcademie* FicheChoixDatesAcademie;

// Shows the window modally, then queues it for deferred release.
void ChoisirDatesAcademie();

void EnregistrerFicheChoixDatesAcademie();

}  // namespace korvale
