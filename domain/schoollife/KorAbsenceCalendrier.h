#pragma once
// The absences follow the base's calendar, time grid and first week, are cleaned after a load,
// and take over the absences an import screen prepared.
//
// Rules:
//   1. Calendar (0x8041020A): an absence held within one day that is not worked (or a holiday)
//      goes; the others start on their first worked day and, when closed, end on their last;
//      one left without places goes; each is then merged with what it continues. A rewrite a
//      start-place collision refuses keeps the absence where it was.
//   2. Grid: places are times of day; an absence keeps its times in the new grid, one whose new
//      start collides with another of the student's is set aside (with its follow-ups) and
//      created again once every absence moved.
//   3. First week: every absence moves by the days between the two first dates; those outside
//      the year go, those cut at its bounds stay. Collisions are retried while a round moves
//      one; what still collides then stays and is traced.
//   4. Half-day pattern (0x80410209): a stored value equal to the one the former pattern gives
//      was not typed by hand and follows the new pattern.
//   5. After a load and at the base control (not for a teachers' file): the dated form when the
//      base keeps its absences by date, the first week, open absences closed after the year's
//      end, their half-days recomputed, and each absence starting within its predecessor deleted.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "domain/schoollife/KorAbsence.h"
#include "foundation/system/DateHeure.h"

namespace korvale {

// The hooks and steps by which the absences follow the calendar, the parameters and the loads.
void InitialiserCalendrierAbsences();
bool AjusterAbsencesAuCalendrier(bool recalculer);
// `pas` the former place length in minutes, `placesParJour` the former places per day.
void ConvertirAbsencesNouvelleGrille(int32_t pas, int32_t placesParJour);
// `ancienne` the current first day of week 1 before it becomes `nouvelle`.
void DecalerAbsences(TDateTime ancienne, TDateTime nouvelle);
void RecalculerDemiJourneesApresParametres(const uint8_t (&ancien)[14]);
// After the first afternoon place moved from `ancienne` to its present value: an absence whose
// report-card half-days are what the former split gave (not typed by hand) is counted again.
void RecalculerDemiJourneesApresMiJournee(int32_t ancienne);
void TraiterAbsencesApresChargement();

// The import screens' two work tables: the absences read from the imported file, and the
// absences the base held (memory layout) before the import.
struct TAbsenceImportee {
  bool Selection = false;
  std::string CodeCreneauDebut, CodeCreneauFin;
  TDateTime DateDebut = 0, DateFin = 0;
  uint32_t Eleve = 0, Motif = 0;  // record numbers
};
struct TTravailImportAbsences {
  std::vector<TAbsenceImportee> Importees;
  std::vector<TArticleAbsence> Anciennes;
  std::string CodeImport;  // the current import's mark
  // The slot of a code (-1 when unknown).
  int32_t (*CreneauDeCode)(const std::string& code) = nullptr;
  // The import mark of a student (empty when none).
  std::string (*MarqueImportEleve)(uint32_t eleve) = nullptr;
  // The imported follow-ups of the `indice`-th imported absence, and those of the `indice`-th
  // former absence, made again on `absence`; none: no follow-up comes back.
  void (*RecreerSuivisImportes)(size_t indice, uint32_t absence) = nullptr;
  void (*RecreerSuivisAnciens)(size_t indice, uint32_t absence) = nullptr;
};
void ReprendreAbsencesImportees(const TTravailImportAbsences& travail);

}  // namespace korvale
