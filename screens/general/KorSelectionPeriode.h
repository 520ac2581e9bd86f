// KorSelectionPeriode: the rules of the period selector, free of controls.
// - The selection (`TEtatSelectionPeriode`): kind (0 all, 1 whole year, 2 one notation period,
//   3 dates chosen freely, 4 one custom period), number (the notation period 1 to 6, or the
//   custom period's record), the division of the classes shown, the exception a division change
//   made (`Derogation`, the kind before it), and the last period chosen per division 1 to 4 (as
//   its item in the mode-0 list: the n-th trimester or semester is n + 1, the continuous year 1).
// - `DonnerItemsPeriode` lists the combo's items of a display mode (0, 1, 3 or 5) as translation
//   keys ("* " and the name for a custom period); `DonnerItemAffiche` maps the selection to the
//   item shown (and corrects the selection where the mode asks); `ChoisirItemPeriode` maps an
//   item picked to the new selection; `ChangerDecoupage` adapts the selection to the division of
//   the classes now shown; `ModifierDatesAuChoix` keeps the free dates in order.
// - Notation periods: 1 to 3 the trimesters, 4 and 5 the semesters, 6 the continuous year.
// Texts are Windows-1252. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace korvale {

enum : uint8_t { DecoupageIndetermine = 0, DecoupageTrimestre = 1, DecoupageSemestre = 2, DecoupageContinu = 3,
                 DecoupageMultiple = 4 };

struct TEtatSelectionPeriode {
  uint8_t Genre = 0;
  uint32_t Numero = 0;
  uint8_t Decoupage = 0;
  bool Derogation = false;
  uint8_t GenreAvantDerogation = 0;
  std::array<int32_t, 5> Memoire = {0, 2, 2, 1, 2};   // per division 1 to 4 (index 0 unused)
};

// What the selector shows a selection against.
struct TContexteSelecteurPeriode {
  uint8_t Mode = 0;                   // 0, 1, 3 or 5
  uint8_t Decoupage = DecoupageContinu;   // the form's division (1 to 3)
  // Mode 3: the proposed divisions.
  bool ProposeTrimestre = true, ProposeSemestre = true, ProposeContinu = true;
  // Mode 5: some class has the division.
  bool ClassesTrimestre = true, ClassesSemestre = true, ClassesContinu = true;
  int32_t Onglet = 0;                 // the current display tab
  // The custom periods in the periods table's key 3 order: record and name.
  std::vector<std::pair<uint32_t, std::string>> Personnalisees;
};

struct TItemsPeriode {
  std::vector<std::string> Textes;   // keys, or "* " and a custom period's name
  int32_t AuChoix = -1;              // the item of the dates chosen freely; -1 when none
  int32_t Personnalisees = 0;        // the first custom period's item
};

TItemsPeriode DonnerItemsPeriode(const TContexteSelecteurPeriode& c);
// The item shown for the selection; the selection changes where the mode says so.
int32_t DonnerItemAffiche(const TContexteSelecteurPeriode& c, TEtatSelectionPeriode& s);
// The user picks `item`: the new selection.
void ChoisirItemPeriode(const TContexteSelecteurPeriode& c, int32_t item, bool miseAJour, TEtatSelectionPeriode& s);
// The division of the classes now shown; `onglet` the current display tab. The selection's
// `Decoupage` is the division the form then shows.
void ChangerDecoupage(uint8_t decoupage, int32_t onglet, TEtatSelectionPeriode& s);
// The notation period remembered for a division (0 when the division has none).
uint32_t DonnerPeriodeMemorisee(const TEtatSelectionPeriode& s, uint8_t decoupage);
// The key naming the selection (kind 2: the period's; kind 3 and 4 are the caller's texts).
std::string DonnerClePeriodeSelectionnee(const TEtatSelectionPeriode& s);
// A free date changed: `debut` (or `fin` when `estFin`) takes `date`; when the two then cross
// they are exchanged.
void ModifierDatesAuChoix(double& debut, double& fin, double date, bool estFin);
// The drop-down count: the items, at most what the monitor leaves under the combo; at least 1.
int32_t NombreItemsDeroules(int32_t items, int32_t hauteurMoniteur, int32_t hauteurCombo, int32_t hautCombo,
                            int32_t hauteurItem);

}  // namespace korvale
