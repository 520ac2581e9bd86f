#pragma once
// KorRecapAbsRet: the rules of the attendance recap's lists that need no window: the sort value a
// column gives each row of the attendance row table, the absence totals in the counting mode, the
// per-subject detail of the lessons missed, and the texts of some cells and hints.
//
// - The lists are those of the row kinds: absences, lateness, meal absences, boarding absences and
//   infirmary visits. A list sorts by rewriting `ValeurTri` of its kind's rows, which moves them in
//   key 3; each column sorts by what it shows. A value shown "largest first" is stored inverted,
//   a settled tick as 1 - settled (settled rows first). A column of text sorts by the text's rank
//   among the kind's rows, without case.
// - Counting modes (`ModeComptabilisation`): 1 raw half-days, 2 computed half-days, 3 report-card
//   half-days; any other value counts raw.
// - The per-subject detail is a table of its own, rebuilt from the absence rows of the row table:
//   one record per subject whose lessons an absence of the period covers, by the subject's label,
//   minutes over the period, and with a selected absence its own minutes and a mark on the
//   subjects it touches.
// Main thread only.
#include <cstdint>
#include <string>

#include "database/xi/Xi.h"
#include "foundation/system/DateHeure.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

enum TListeRecapAbsRet : uint8_t {
  lraAbsences = 0,
  lraRetards = 1,
  lraAbsencesRepas = 2,
  lraAbsencesInternat = 3,
  lraInfirmerie = 4,
};

// The row kind a list shows (glaAbsence ...).
uint8_t DonnerGenreListeRecap(TListeRecapAbsRet liste);

// The sort value column `colonne` (its name: "3_A", "2_R", "4_INF" ...) gives the current row of the
// row table; a column of text answers the start place here, its rank needing the other rows.
uint32_t DonnerValeurTriRecap(TListeRecapAbsRet liste, const std::string& colonne, uint8_t modeComptabilisation);
// Rewrites the sort value of every row of the list's kind for the column; an unknown column sorts
// by start place.
void TrierLignesRecap(TListeRecapAbsRet liste, const std::string& colonne, uint8_t modeComptabilisation);

// The absence rows' half-days in the counting mode over the period [debut, fin] (dates, both days
// whole) for student `eleve`: computed half-days summed over the rows ("%f" of the hundredths / 100),
// report-card half-days of the student's absences within the period ("%f"), raw half-days of the
// student's absences within the period (an integer); "-" when 0.
std::string DonnerTexteTotalDemiJourneesRecap(uint8_t modeComptabilisation, uint32_t eleve, TDateTime debut,
                                              TDateTime fin);
// The lessons missed over the absence rows, as hours and minutes; "-" when none.
std::string DonnerTexteTotalHeuresCoursRecap();

// A boarding absence's dates: "du " long day dd/mm " au " short day dd/mm over several days, else
// the short day and the date.
std::string DonnerTexteDateAbsenceInternat(TDateTime debut, TDateTime fin);
// A meal absence's date: the long day, dd/mm, then the meals missed (bit 0 lunch, bit 1 dinner).
std::string DonnerTexteDateAbsenceRepas(TDateTime date, uint8_t repas);
// The reason of the current row (an absence reason, else a lateness reason): its code, a blank and
// its label, cut to 31 characters; the not-yet-known text when the row has no reason.
std::string DonnerTexteMotifLigne(bool absenceSinonRetard);

// ---- The per-subject detail ----
#pragma pack(push, 1)
struct TDetailMatiere {
  TTexteCourt<30> Libelle;
  uint8_t ConcerneSelection;
  uint32_t TempsSelection;  // minutes
  uint32_t TempsTotal;      // minutes
};
#pragma pack(pop)
extern PXi DetailParMatiere;
TDetailMatiere& DetailMatiereCourant();  // the table's buffer; the table must exist
// Recreates the table from the absence rows of the row table over the period [debut, fin];
// `selection`, when not 0, is the row number of the one selected absence row (an open one counts
// up to the period's last day).
void RemplirDetailParMatiere(TDateTime debut, TDateTime fin, uint32_t selection);
void DetruireDetailParMatiere();  // null afterwards

}  // namespace korvale
