#pragma once
// The screen shown after a GEP import of new students: a form described as data over the
// controller `TFicheMAJElevesPostImportGEP` (ChangementsClasse.h), which keeps every rule. The
// left list shows the students the import brought; the right one the students of the base that
// GEP no longer knows, a student with data in red and on grey in its tick column, never
// markable. A click in the tick column marks or unmarks a student for deletion; "Supprimer"
// marks every student it may or unmarks them all; "Imprimer" prints both lists (the print
// definition "ImportNouveauxElevesGEP"); "Fermer" deletes the marked students and closes.
// `InstallerFicheMAJElevesPostImportGEP` makes the GEP import run this form modally and its
// printout print this window. Main thread only.
#include "exchange/bases/ChangementsClasse.h"
#include "toolkit/ui/Forms.h"

namespace korvale {

class TLumStringList;

class TFormMAJElevesPostImportGEP : public TForm {
 public:
  TFormMAJElevesPostImportGEP(TComponent* AOwner, TFicheMAJElevesPostImportGEP& fiche);

  // Both lists, their counts and the delete button's hint shown again from the controller.
  void Actualiser();

  TFicheMAJElevesPostImportGEP& Fiche;
  TLumStringList* ListeNouveauxEleves = nullptr;
  TLumStringList* ListeAnciensEleves = nullptr;

  void ListeAnciensElevesMouseUp(TComponent*, TMouseButton Button, TShiftState, int32_t X, int32_t Y);
  void BtnSupprimerClick(TComponent*);
  void BtnImprimerClick(TComponent*);
  void BtnValiderClick(TComponent*);
};

// Installs the screen on `ServicesChangementsClasse().ExecuterAnciensEleves`, the window's
// printing through the application's print definitions, and registers its description (called
// by `InitialiserEcrans`).
void InstallerFicheMAJElevesPostImportGEP();

}  // namespace korvale
