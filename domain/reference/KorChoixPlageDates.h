#pragma once
// The logic of the date-range chooser the screens show (the absence and lateness recap, the
// school-year parameters, the login dialog): which predefined range a pair of dates is, the
// list of ranges, and the bounds of its two date pickers. The form itself belongs to the
// screens: it reflects a `TChoixPlageDates`, the one shown being `ChoixPlageDatesCourant()`.
//
// Codes of the ranges, in list order: 0 today, 1 previous week, 2 current week, 3 current month,
// 4 whole school year, 5 to 7 the trimesters, 8 and 9 the semesters, then 10 for the month of
// the school-year start and one more per month; -1 no entry.
//
// Rules:
//   1. With a chooser shown, the trimesters and semesters are those of the attached student's
//      class on the last-day picker's date (the class's division must match); otherwise the
//      base's division boundaries B0 to B4.
//   2. A whole month clipped by the school year (from S to the month's end, from the month's
//      first day to E) is a month too.
//   3. A range outside the school year shows the year on both pickers and disables them. A
//      teacher whose profile restricts dates, without the whole-period right, gets the pickers
//      bounded by the week domain `ServicesChoixPlageDates()` gives (absent: the school year);
//      a teacher whose profile neither restricts nor grants it starts from no range. The
//      screen's `DatesLibres` lifts both.
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/objects/Crochets.h"
#include "foundation/system/DateHeure.h"
#include "foundation/system/DomaineHebdomadaire.h"

namespace korvale {

struct TPlageDates {
  TDateTime Debut = 0;
  TDateTime Fin = 0;
};

struct TCalendrierChoix {
  TDateTime Date = 0;
  TDateTime Minimum = 0;
  TDateTime Maximum = 0;
  bool Actif = true;
};

// What the chooser form shows and holds.
struct TChoixPlageDates {
  std::vector<std::string> Liste;  // the range texts
  int32_t Selection = -1;          // the selected entry, -1 none
  TCalendrierChoix PremierJour, DernierJour;
  uint32_t Eleve = 0;         // the attached student, 0 none
  uint8_t PeriodeClasse = 0;  // 1 to 5 (trimesters, then semesters) once recognised, else 0
  bool NotifierChangement = false;
  std::function<void(const TPlageDates&)> Changement;
  bool DatesLibres = false;  // the screen lifts the teacher's date restriction
};

// The chooser now shown (none: null) and whether it is shown.
TChoixPlageDates*& ChoixPlageDatesCourant();
bool& ChoixPlageDatesAffiche();

// What the chooser asks of the teacher rights profiles (rule 3); absent: no restriction, which is
// the program's answer: the session right that enables a teacher's date restriction is never
// granted, so no profile restricts the dates and the teacher's week domain is never asked.
struct TServicesChoixPlageDates {
  TCrochetUnique<bool(uint32_t professeur)> RestrictionDatesProfesseur{
      "TServicesChoixPlageDates::RestrictionDatesProfesseur",
      TRempliParRien{"no session right enables a teacher's date restriction: no profile restricts the dates"}};
  TCrochetUnique<TypeDomaineHebdomadaire(uint32_t professeur)> DomaineProfesseur{
      "TServicesChoixPlageDates::DomaineProfesseur",
      TRempliParRien{"no profile restricts the dates, so the teacher's week domain is never asked"}};
};
TServicesChoixPlageDates& ServicesChoixPlageDates();

// The ten predefined range texts (Windows-1252).
const std::vector<std::string>& TextesPlagesPredefinies();

int32_t DonnerCodePlage(TDateTime debut, TDateTime fin);
void RemplirChoixPlages(TChoixPlageDates& choix, const TPlageDates& plage);
void ActualiserChoixPlageDates(TPlageDates plage);
void ChoisirEleveChoixPlageDates(uint32_t eleve, const TPlageDates& plage);
// Bounds and sets the two pickers; `plage` may be cleared (rule 3).
void InitialiserCalendriersChoixPlageDates(TChoixPlageDates& choix, TPlageDates& plage);

bool EstSemaineCourante(const TPlageDates& plage);
bool EstSemainePrecedente(const TPlageDates& plage);
bool EstMoisCourant(const TPlageDates& plage);
bool EstMoisComplet(TDateTime debut, TDateTime fin);
// Months from the month of S to the month of `date`, 0 to 11.
int32_t DonnerRangMois(TDateTime date);
// Period `periode` (1 to 5) of the chooser's student's class, or of the base (rule 1).
bool EstPeriodeClasseChoixPlageDates(const TChoixPlageDates& choix, uint32_t periode, TDateTime debut, TDateTime fin);

}  // namespace korvale
