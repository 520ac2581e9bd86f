#pragma once
// EcnParametreGrille: the attendance parameters page `TFicheParametreGrille`, shown inside the
// general parameters window (page "ABSENCES"): the tab "Grille horaire" (sequences a day, time
// step, first weekday, start of the day, midday, the grid of worked half-days) and the tab
// "Options" (the base's attendance settings). The rules are KorParametreGrille's; every change is written at once
// through the base-parameter setters.
// - The page's panel `PanelAbsences` is placed in the host's panel while the page is shown.
//   `FermerParametresGrille` runs on every way out the host has (page change, window hidden): the
//   records follow the grid there, from the copy taken when the page opened, so no record stays
//   on an old grid; then the form goes to the deferred release.
// - A click on a cell of the grid switches its half-day (the morning above the midday place);
//   a worked half-day holding courses asks first, one with homework content is refused.
// - A grid that comes with the timetable's courses is shown read-only (sequences, step, first day).
// - The tab shown survives the form (0 the time grid, 3 the options).
// Main thread only.
#include <cstdint>

#include "screens/attendance/KorParametreGrille.h"
#include "toolkit/ui/ComCtrls.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/grids/Grille.h"

namespace korvale {

class TComboBox;
class TEditNumerique;
class TLumPanel;

class TFicheParametreGrille : public TForm {
 public:
  explicit TFicheParametreGrille(TComponent* AOwner);

  // Tab 0 the time grid, 3 the options (the motive tabs, 1 and 2, show the time grid).
  void ChoisirOnglet(int32_t onglet);
  // The grid's sizes, titles and combos from the base.
  void ActualiserLaGrilleHoraire();

  void PageAbsencesChange(TComponent* Sender);
  void ComboDureeChange(TComponent* Sender);
  void BtnPasHoraireClick(TComponent* Sender);
  void ComboHeureMiJourneeChange(TComponent* Sender);
  void CBHeuresPleinesClick(TComponent* Sender);
  void ComboJourChange(TComponent* Sender);
  void GrilleHoraireDrawCell(TComponent* Sender, int32_t Col, int32_t Row, const TRect& Rect);
  void GrilleHoraireSurGrilleMouseDown(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y,
                                       TCoordonneeGrille Cellule);
  void RBDemiJourneeClick(TComponent* Sender);
  void CBOptionClick(TComponent* Sender);
  void OVCDureeRetardDefautExit(TComponent* Sender);
  // The start of the day entered in place over its panel.
  void PanelHeureDebutMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  // The midday bar dragged over the grid snaps to the rows; released on another row, it moves
  // the midday there.
  void BarreMiJourneeMouseDown(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void BarreMiJourneeMouseMove(TComponent* Sender, TShiftState Shift, int32_t X, int32_t Y);
  void BarreMiJourneeMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);

  TPanel* PanelAbsences;
  TPageControl* PageAbsences;
  TComboBox* ComboDuree;
  TRadioButton* RBtnPas[4];
  TComboBox* ComboJour;
  TComboBox* ComboHeureMiJournee;
  TCheckBox* CBHeuresPleines;
  TCustomGrille* GrilleHoraire;
  TLumPanel* PanelHeureDebut;
  TPanel* BarreMiJournee;
  TRadioButton* RBDemiJourneeBrute;
  TRadioButton* RBDemiJourneeCalculee;
  TCheckBox* CBReglementAbsenceAuto;
  TCheckBox* CBAfficherAppelsNonFaits;
  TCheckBox* CBOptionCalculDemiJournee;
  TCheckBox* CBAutoriseAbsenceOuverte;
  TCheckBox* CBFiliere;
  TEditNumerique* OVCDureeRetardDefaut;

  TCopieParametreGrille Copie;  // the grid as the page found it

 private:
  void FormCreate();
  void AfficherOptions();
  int32_t HautLigne(int32_t ligne) const;
  void PlacerBarreMiJournee(int32_t ligne);
  int32_t LigneBarreMiJournee(int32_t milieu) const;
  bool creation_ = false;
  bool glisseBarre_ = false;
  int32_t decalageBarre_ = 0;
};

extern TFicheParametreGrille* FicheParametreGrille;
// Shows the page in `parent` on tab `onglet`; a previous form is freed first.
void OuvrirParametresGrille(TWinControl* parent, int32_t onglet);
// Applies the page's changes to the records, puts the panel back and releases the form.
void FermerParametresGrille();
// Registers the description, and installs the general parameters' hooks of the page.
void EnregistrerFicheParametreGrille();

}  // namespace korvale
