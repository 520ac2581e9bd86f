#pragma once
// The screen of the sequence correspondence: a form described as data over the controller
// `TFicheCorrespondanceSequence` (CorrespondanceSequences.h), which keeps every rule. The list
// shows the GEP sequences without correspondence (code, GEP times, label, range marked); the grid
// beside it has one row per place of the day, titled by the place's start time: with a line
// selected, pressing the mouse on a row and releasing it on another marks that range (the
// range of the line in green), the same range again clears it. "Valider" writes the ranges into
// the base's sequences (asking first when a sequence is left unmarked) and closes with OK.
// `InstallerFicheCorrespondanceSequence` makes the GEP import run this form modally.
// Main thread only.
#include "exchange/bases/CorrespondanceSequences.h"
#include "toolkit/ui/Forms.h"

namespace korvale {

class TLumStringList;

class TFormCorrespondanceSequence : public TForm {
 public:
  TFormCorrespondanceSequence(TComponent* AOwner, TFicheCorrespondanceSequence& fiche);

  // The list's lines and the grid painted again from the controller.
  void Actualiser();

  TFicheCorrespondanceSequence& Fiche;
  TLumStringList* ListeSequence = nullptr;
  TLumStringList* GrilleSequence = nullptr;

  void ListeSequenceSurSelection(TLumCustomAbstractList*);
  void GrilleSequenceSurGrilleMouseDown(TComponent*, TMouseButton Button, TShiftState, int32_t X, int32_t Y);
  void GrilleSequenceSurGrilleMouseMove(TComponent*, TShiftState, int32_t X, int32_t Y);
  void GrilleSequenceSurGrilleMouseUp(TComponent*, TMouseButton Button, TShiftState, int32_t X, int32_t Y);
  void BtnValiderClick(TComponent*);

 private:
  // The grid's row under the point (0 from the first place), -1 outside the rows.
  int32_t RangeeSous(int32_t X, int32_t Y) const;
};

// Installs the screen on `ServicesCorrespondanceSequence().Executer` and registers its
// description (called by `InitialiserEcrans`).
void InstallerFicheCorrespondanceSequence();

}  // namespace korvale
