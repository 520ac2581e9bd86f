#pragma once
// KorAffAbsenceVS: the totals of the school-life absences page's totals display for the current
// student: for each period of his class (three trimesters, two semesters or the whole year) and
// for each of the twelve months of the school year, the absence half-days (all reasons, admissible
// reasons, the others) and the lateness.
//
// - The months run in school-year order from the month of the year's first day; each month's
//   interval is clipped to the school year, and a month left with no day counts 0.
// - The period scheme is that of the class the student was last in during the year's first 365
//   days; a student without class keeps the scheme (count and labels) of the previous computation.
// - The labels are the system's literal French texts.
// Main thread only.
#include <array>
#include <cstdint>
#include <string>

#include "foundation/system/DateHeure.h"

namespace korvale {

struct TypeAffichageAbsencesVS {
  std::string Libelle;
  float Total = 0;
  float Recevables = 0;
  float NonRecevables = 0;  // Total - Recevables
  float Retards = 0;
};

// The results of the last computation.
extern std::array<TypeAffichageAbsencesVS, 3> PeriodesAbsencesVS;
extern int32_t NombrePeriodesAbsencesVS;  // 1 to 3; 0 before the first computation
extern std::array<TypeAffichageAbsencesVS, 12> MoisAbsencesVS;
extern std::array<int32_t, 12> RangDuMois;  // each calendar month's (0 January) entry, from 1

// Recomputes the arrays for the current student of the current base.
void CalculerAbsencesVS();
// "Janvier" ... "Décembre" (Windows-1252) for 0 to 11; any other value leaves `texte` unchanged.
void DonnerNomMois(int32_t mois, std::string& texte);
// The interval of the month `decalage` months after the month of the school year's first day,
// clipped to the school year (`debut` after `fin` when no day is left).
void DonnerBornesMois(int32_t decalage, TDateTime& debut, TDateTime& fin);
// The report-card half-days of the current student's absences from day `debut` to day `fin`
// (admissible reasons only with `seulementRecevables`), settled or not; 0 for an empty interval.
float TotaliserDemiJourneesBulletinEleve(bool seulementRecevables, TDateTime debut, TDateTime fin);

}  // namespace korvale
