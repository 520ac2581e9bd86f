#pragma once
// The homework re-linking window: a form described as data over the controller
// `TFicheCorrespondanceCahierTexte` (exchange/bases/ReassociationCahiersDeTextes.h), which keeps
// every rule; the form shows its lines in three column groups (the contents, the old course, the
// new course), reports the clicks (an old course's description opens or folds its contents, its
// new-course cells choose a course) and asks the controller whether it may close.
//
// The choice of a course is the course selection list's, reached through
// `CrochetChoixCoursCahierTexte()` (absent: nothing is chosen). `InitialiserEcranCorrespondanceCahierTexte`
// makes the timetable import run this form modally. Main thread only.
#include <cstdint>
#include <string>

#include "exchange/bases/ReassociationCahiersDeTextes.h"
#include "foundation/objects/Crochets.h"
#include "toolkit/ui/Forms.h"

namespace korvale {

class TLumStringList;

// The course chosen for an old course, the proposed one (0: none) given first; 0: no choice.
TCrochetUnique<uint32_t(uint32_t propose)>& CrochetChoixCoursCahierTexte();

class TFormCorrespondanceCahierTexte : public TForm {
 public:
  TFormCorrespondanceCahierTexte(TComponent* AOwner, TFicheCorrespondanceCahierTexte& fiche);

  // The rows as many as the shown lines; "TitreCDT" widened by a scroll bar's width while the
  // rows leave room below them.
  void Actualiser();
  // A click on the data cell (col, row) of the list.
  void CliquerCellule(int32_t col, int32_t row);

  TFicheCorrespondanceCahierTexte& Fiche;
  TLumStringList* Liste = nullptr;

  void FormCloseQuery(TComponent*, bool& CanClose);
  void BtnValiderClick(TComponent*);
  void BtnAnnulerClick(TComponent*);
  void ListeCorrespondanceCDTMouseUp(TComponent*, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);

 private:
  bool elargi_ = false;
};

void EnregistrerFicheCorrespondanceCahierTexte();
// Installs the form as the re-linking window (`ServicesFicheCorrespondanceCahierTexte().Executer`).
void InitialiserEcranCorrespondanceCahierTexte();

}  // namespace korvale
