#pragma once
// `TFicheImportAutoLum` ("Mise à jour automatique"): the settings of the scheduled import of the
// timetable (LUM) or planning (Quorvantis) export, for one product. A form description read by
// the form builder; its handlers only call `TEditionImportAutoLum` (ImportAutomatiqueLum.h),
// which works on the current base's block in place and puts it back on cancel.
// - The check box turns the import on for the window's product (content, a fixed hour one hour
//   from now) or off; the radio buttons choose the fixed hour, every N hours (the list) or every
//   check; the time panel takes a time typed in place; "Parcourir..." picks the export folder.
// - "Valider" stores the block through its setter and keeps the folder in the settings store
//   ("Base Lum" or "Base QV"). "Annuler", and any other way of closing, puts the block back.
// - While the window shows, the periodic check does nothing (`EstFicheImportAutoLumOuverte`).
// Main thread only.
#include <memory>

#include "toolkit/ui/Forms.h"

namespace korvale {

class TEditionImportAutoLum;

class TFicheImportAutoLum : public TForm {
 public:
  // The window of the timetable product (`estLum`) or of the planning product.
  TFicheImportAutoLum(TComponent* owner, bool estLum);
  ~TFicheImportAutoLum() override;

  void CBActivationImportAutoClick(TComponent* sender);
  // The three radio buttons, by their tag (1 fixed hour, 2 every N hours, 3 every check).
  void RBFrequenceDActivationClick(TComponent* sender);
  void CBFrequenceChange(TComponent* sender);
  void PanelHeureImportClick(TComponent* sender);
  void BtnParcourirClick(TComponent* sender);
  void BtnValiderClick(TComponent* sender);
  void BtnAnnulerClick(TComponent* sender);
  void FormShow(TComponent* sender);
  void FormClose(TComponent* sender, TCloseAction& action);
  TRect PlacerCaseActivation();

  const TEditionImportAutoLum& Edition() const { return *edition_; }

 private:
  // Enabled states, colours and values of the controls from the settings.
  void Actualiser();
  std::unique_ptr<TEditionImportAutoLum> edition_;
  bool miseEnPlace_ = true;  // events are ignored while the form is set up
  bool valide_ = false;
};

// Whether a settings window is showing (the periodic check waits while one is).
bool EstFicheImportAutoLumOuverte();

// Registers the description (the form builder's checks build it) and tells the periodic check
// whether the window shows.
void InitialiserFicheImportAutoLum();

}  // namespace korvale
