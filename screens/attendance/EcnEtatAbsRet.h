#pragma once
// EcnEtatAbsRet: the attendance state the student screens share while the program runs (nothing
// of it is stored in the base): the absence and lateness reasons given to what is entered on a
// week grid, the weeks the week grids show, the period the attendance lists filter on, the kind
// of attendance events shown, and the selection criteria of absences and of lateness that the
// letters and SMS screen works with. It also answers the small period tests of the lists.
//
// - The reasons are record numbers (0: none chosen yet); the criteria's reason lists hold 0 for
//   "no reason" and are kept sorted without duplicates.
// - `ReinitialiserEtatAbsences` brings everything back to the current week of the current base:
//   run when the school year's first or last day changes and through the screens' hook
//   `ReinitialiserSelectionsAbsences` (which also puts the period back on the current week).
// - The displayed weeks, the period and the criteria's reason lists are derived from the base:
//   built when the screens start over a loaded base (`ConstruireEtatAbsRet`), as on each change
//   of the calendar, the time grid or the reasons.
// - Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/system/DateHeure.h"
#include "foundation/system/DomaineHebdomadaire.h"

namespace korvale {

// The kinds of attendance events a list shows.
enum TChoixAbsRet : uint8_t {
  carAbsencesEtRetards = 0,  // absences, lateness, meal and boarding absences
  carAbsences = 1,
  carRetards = 2,
  carAbsencesRepas = 3,
  carPassagesInfirmerie = 4,
  carAbsencesInternat = 5,
};
inline constexpr int32_t NOMBRE_CHOIX_ABS_RET = 6;

// Selection criteria of absences (or of lateness: the fields marked so apply to both).
struct CriteresSelectionAbsRet {
  TDateTime PeriodeDebut = 0, PeriodeFin = 0;  // both: the event overlaps (lies in) the period
  bool Tous = false;             // both: only the period, `Reglee` and `UniquementUrgents` apply
  uint8_t UniteDuree = 0;        // 0 hours, 1 raw half-days, 2 computed, 3 report-card half-days
  bool AvecDuree = false;        // the absence lasts more than `Duree`
  uint8_t Recevable = 0;         // bit 0 admissible pass, bit 1 the others
  uint8_t Reglee = 0;            // both: bit 0 settled pass, bit 1 unsettled
  int32_t Duree = 0;
  int32_t NombreRetardsMin = 0;  // lateness: more than this in the period
  uint8_t Sante = 0;             // bit 0 health absences pass, bit 1 the others
  uint8_t HorsEtablissement = 0; // bit 0 off-site absences pass, bit 1 the others
  bool AvecFiltreMotifs = false; // absences: the reason must be in `Motifs` (lateness: always)
  std::vector<uint32_t> Motifs;  // accepted reasons, sorted; 0 = without reason
  uint8_t Reserve = 0;           // set to 1 in the lateness criteria by a reset; read by no one
  bool UniquementUrgents = false;   // both: letter due date set and not after today
  bool AvecNombreCourriers = false; // both: at least `NombreCourriersMin` letters
  bool SansReponse = false;         // both: no follow-up letter answered
  int32_t NombreCourriersMin = 0;
  TDateTime DateDuJour = 0;         // both: the day the letters screen shows
};

struct TEtatAbsRet {
  uint32_t MotifAbsenceCourant = 0;
  uint32_t MotifRetardCourant = 0;
  CriteresSelectionAbsRet CriteresAbsences;
  CriteresSelectionAbsRet CriteresRetards;
  TDateTime PeriodeAbsencesDebut = 0, PeriodeAbsencesFin = 0;
  TypeDomaineHebdomadaire SemainesAffichees;
  uint8_t ChoixAbsRet = carAbsencesEtRetards;
};
TEtatAbsRet& EtatAbsRet();

// Adds or removes a reason of a criteria record's list, keeping it sorted without duplicates.
void AjouterMotifCriteres(CriteresSelectionAbsRet& criteres, uint32_t motif);
void RetirerMotifCriteres(CriteresSelectionAbsRet& criteres, uint32_t motif);

// Reasons cleared, the displayed weeks and both criteria back to the current week (current base).
void ReinitialiserEtatAbsences();

// Whether the student-absences display is docked: set by its docking routine, cleared when it is
// undocked. The date window reads it.
extern bool PanneauAbsencesEleveAncre;
// The displayed weeks := the current week of base `indice`.
void ReinitialiserSemainesAffichees(int32_t indice = -1);
// The period of the lists := the current week of base `indice`.
void ReinitialiserPeriodeAbsences(int32_t indice = -1);
// Both of the above, for the current base: run on closing the attendance parameters, after a
// time grid was imported and when the first week of the year moves.
void ReinitialiserSemainesEtPeriodeAbsences();
// The whole state rebuilt from the current base, when one is loaded (reasons cleared, the
// current week displayed and filtered on, every reason of the base in the criteria).
void ConstruireEtatAbsRet();

// Bounds included: debut <= end of the period and fin >= its start.
bool ChevauchePeriodeAbsences(TDateTime debut, TDateTime fin);
// The current record of each table against the period.
bool AbsenceDansPeriodeAbsences();
bool AbsenceRepasDansPeriodeAbsences();
bool RetardDansPeriodeAbsences();
bool AbsenceInternatDansPeriodeAbsences();
bool ExisteAbsencesInternat();

// The current student has an event of the kind shown (`ChoixAbsRet`) between the two dates
// (both days included); kind 0 tries absences, lateness, meal then boarding absences.
bool EstEleveAbsentEntre(TDateTime debut, TDateTime fin);

// The translated labels of the six kinds, in kind order.
std::vector<std::string> LibellesChoixAbsRet();
// The labels a kind combo offers (kinds 0 to 3, the infirmary with `avecInfirmerie`, the
// boarding when the base holds a boarding absence) and the index of the one to select: that of
// `ChoixAbsRet`, or the label added last before it when its own is not offered.
struct TChoixComboAbsRet {
  std::vector<std::string> Libelles;
  std::vector<uint8_t> Genres;
  int32_t Selection = -1;
};
TChoixComboAbsRet DonnerChoixComboAbsRet(bool avecInfirmerie);
// `ChoixAbsRet` := the kind whose label is `libelle` (the last when two are equal); unchanged
// when no kind has it.
void ChoisirAbsRetParLibelle(const std::string& libelle);

// Installs the screens' hooks this state answers (the attendance period, the reset, the reason
// lists of the criteria). Run by `InitialiserEcrans`.
void InitialiserEtatAbsRet();

}  // namespace korvale
