#pragma once
// The class-change window after an import: a form described as data over the controller
// `TFicheMAJClassePostImport` (ChangementsClasse.h), which keeps every rule. One line per row
// of the changes: a student's heading (its name, white on grey, its tick in the first column),
// then its changes (the class or group left, the one joined). A click on a heading's tick
// selects or deselects the student's changes; the button beside the box selects or deselects
// them all; "Extraire les élèves concernés" makes the selected students the students list's
// extraction when the changes are applied; "Valider" asks, applies the selected changes and
// closes (the window has no other way out).
// `InstallerFicheMAJClassePostImport` makes the imports run this form modally.
// Main thread only.
#include "exchange/bases/ChangementsClasse.h"
#include "toolkit/ui/Forms.h"

namespace korvale {

class TLumStringList;

class TFormMAJClassePostImport : public TForm {
 public:
  TFormMAJClassePostImport(TComponent* AOwner, TFicheMAJClassePostImport& fiche);

  void Actualiser();

  TFicheMAJClassePostImport& Fiche;
  TLumStringList* ListeEleves = nullptr;

  void ListeElevesMouseUp(TComponent*, TMouseButton Button, TShiftState, int32_t X, int32_t Y);
  void BtnToutSelectionnerClick(TComponent*);
  void CBExtraireClick(TComponent*);
  void BtnValiderClick(TComponent*);
  void FormCloseQuery(TComponent*, bool& CanClose);

 private:
  bool valide_ = false;
};

// Installs the screen on `ServicesChangementsClasse().Executer` and registers its description
// (called by `InitialiserEcrans`).
void InstallerFicheMAJClassePostImport();

}  // namespace korvale
