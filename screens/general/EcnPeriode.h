// EcnPeriode: the period selector that screens dock (`TFicheAffichagePeriode`, its panel
// `PanelPeriode`): a combo of periods, two date fields for the dates chosen freely, and a label
// with the dates of the selected notation period.
// - The application-wide selection (`SelectionPeriodeEcrans()`: kind, number, division, the
//   per-division memory) outlives the panel; the rules (items of a mode, item shown, item picked,
//   division changes) are those of KorSelectionPeriode.
// - What the selector reads of the base (custom periods, the divisions of the classes, the
//   school year and the free dates) is `ContextePeriodeEcrans()`. With a base open, the docking
//   reads it and the selection from the base, and every change writes the selection back
//   through the base's setters (`SelectionnerPeriode`, the period remembered per division, the
//   free dates); without one (tests of the panel) they are the screens' own.
// - The form exists while its panel is docked; undocking queues it for deferred release, the
//   next docking frees it and makes a new one.
// - A pick refreshes the current display tab (without the side list, parameter 1) and lays it
//   out again.
// Texts are Windows-1252, shown in UTF-8. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "screens/general/KorSelectionPeriode.h"
#include "toolkit/ui/Calendriers.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/controls/LumPanel.h"

namespace korvale {

struct TContextePeriodeEcrans {
  std::vector<std::pair<uint32_t, std::string>> Personnalisees;   // key 3 order: record, name
  bool ClassesTrimestre = true, ClassesSemestre = true, ClassesContinu = true;
  double DebutAnnee = 0, FinAnnee = 0;                             // the school year
  double DebutPeriodeAuChoix = 0, FinPeriodeAuChoix = 0;           // the dates chosen freely
  // The dates of a notation period (1 to 6); none: no dates label.
  std::function<std::pair<double, double>(uint32_t)> DatesPeriode;
};
TContextePeriodeEcrans& ContextePeriodeEcrans();
TEtatSelectionPeriode& SelectionPeriodeEcrans();
// The colour of period rank 1 to 3 (a trimester, or a semester for the first two) on the grades
// screens' period columns and bands; white for any other rank.
TColor DonnerCouleurPeriode(int32_t rang);

class TFicheAffichagePeriode : public TForm {
 public:
  explicit TFicheAffichagePeriode(TComponent* AOwner);

  void DefinirDecoupagesProposes(bool Trimestre, bool Semestre, bool Continu);
  void DefinirDecoupage(uint8_t Decoupage);
  void DefinirMode(uint8_t Mode);
  TContexteSelecteurPeriode Contexte() const;

  void CBPeriodeChange(TComponent* Sender);
  void SaisieDateDebutPeriodeChange(TComponent* Sender);
  void SaisieDateFinPeriodeChange(TComponent* Sender);

  TLumPanel* PanelPeriode;
  TPanel* PanelCBPeriode;
  TComboBox* CBPeriode;
  TPanel* PanelDates;
  TDateTimePicker* SaisieDateDebutPeriode;
  TDateTimePicker* SaisieDateFinPeriode;
  TLabel* LabelDatesPeriode;

  bool MiseAJour = false;
  bool AvecDates = false;
  bool Compact = false;     // a combo 100 pixels wide over its whole cell
  bool EnColonne = false;   // the fields under each other (a narrow host)
  uint8_t Mode = 0, Decoupage = DecoupageContinu;
  bool ProposeTrimestre = true, ProposeSemestre = true, ProposeContinu = true;
  int32_t ItemAuChoix = -1;

  friend void RemplirComboPeriode();
};

extern TFicheAffichagePeriode* FicheAffichagePeriode;
extern bool PanneauPeriodeAffiche;

void AfficherPanneauPeriode(TWinControl* Parent, uint8_t Mode, bool AvecDates);
void MasquerPanneauPeriode();
// Lays the selector out in its host (compact: a narrower combo). A host's cell described as wide as
// its content follows the selector's fields once the host lays itself out again.
void PositionnerPanneauPeriode(bool Compact);
// Lays the docked selector's fields under each other, the combo first, for a host narrower than
// their row (the main window's side area): the free dates stand under the combo, and a host's cell
// described as high as its content follows what the selector shows. Until the selector is docked
// again.
void PositionnerPanneauPeriodeEnColonne();
void RemplirComboPeriode();
// Adapts the selection to the division of the classes now shown.
void ChangerDecoupagePeriode(uint8_t Decoupage);
// The text naming the selection (Windows-1252).
void DonnerLibellePeriodeSelectionnee(std::string& Texte);
void EnregistrerFicheAffichagePeriode();

}  // namespace korvale
