#pragma once
// What absences count: half-days, courses missed, places, and the totals, filters and texts the
// screens, letters and statistics ask for. Every routine works on the current absence (or the
// current student's absences) of the current base, over its time grid and calendar: P places a
// day, the morning before the first afternoon place, the worked weekdays, the half-day pattern
// (morning and afternoon of Monday to Sunday) and the holidays.
//
// Rules:
//   1. The effective end of an open absence is the place of now (`MaintenantCalendrier`), moved
//      back to the last place an entry may take (`EstPlaceSaisissable`); 0 when none.
//   2. Half-days are counted in hundredths where a part of one can count (computed, report
//      card); a morning or afternoon without places counts 0 (never a division by 0), and a
//      share of an absence without worked places is 0.
//   3. Raw half-days: a worked half-day counts once when the covered part of its day reaches
//      it; a day, or a date, that is not worked or is a holiday counts nothing.
//   4. The report-card value is 0 under a `DISP` reason, else raw x 100 when the base counts
//      raw half-days on report cards, else computed.
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "domain/schoollife/KorAbsence.h"
#include "foundation/system/DateHeure.h"

namespace korvale {

// The base's absence parameters: report-card half-days raw (else computed), an admissible
// reason settles the absence, half-days counted only where the student has a course, open
// absences allowed, and the default letter and SMS types of an absence without reason (idents;
// the first and third of the base's letter and SMS models).
struct TParametresAbsences {
  bool BrutesAuBulletin = false, MotifRecevableRegle = false, SurCoursSeulement = false, OuvertesAutorisees = false;
  uint32_t LettreTypeDefaut = 0, SMSTypeDefaut = 0;
};
TParametresAbsences DonnerParametresAbsences();
// The weekday of `date` is worked; the half-day of `place` is worked in the half-day pattern.
bool EstJourSemaineTravaille(TDateTime date);
bool EstDemiJourneeTravaillee(int32_t place);

// The place may take an entry: its date a worked day of the school year that is no holiday, and
// its half-day worked in the pattern.
bool EstPlaceSaisissable(int32_t place);
// Rule 1 for the current absence (its end place when closed).
uint32_t DonnerFinEffectiveAbsence();
uint32_t DonnerFinEffective(const TArticleAbsence& absence);

// The whole absence: from 0 to PLACE_ABSENCE_OUVERTE.
int32_t CalculerDemiJourneesBrutes(uint32_t de, uint32_t a);
int32_t CalculerDemiJourneesCalculees(uint32_t de, uint32_t a);  // hundredths
int32_t CalculerDemiJourneesNettes(uint32_t de, uint32_t a);
int32_t CalculerDemiJourneesBulletin();                          // hundredths
// The same counted raw (x 100) or computed, whatever the base's choice: what closing, reopening
// and the list recomputation write; 0 under a `DISP` reason all the same.
int32_t CalculerDemiJourneesBulletinSelon(bool brutes);
int32_t DonnerDemiJourneesBulletinEntre(uint32_t de, uint32_t a);  // hundredths
// The same computations under another half-day pattern (14 bytes: morning and afternoon of
// Monday to Sunday), as a change of the pattern compares them.
int32_t CalculerDemiJourneesBulletinAvecMotif(const uint8_t (&demiJournees)[14]);

// The student's previous absence ends in the half-day where the current one starts.
bool EstSuiteAbsencePrecedente();
// Course places of the student's timetable the absence covers, each place once.
int32_t CompterCoursManquesAbsence();
// The same for an absence of student `eleve` over the places [de, a]: what a student is expected
// at over them.
int32_t CompterCoursManquesEntre(uint32_t eleve, uint32_t de, uint32_t a);
// The current absence's length over the places [de, a] (both counted) in the computation mode
// `mode`: 0 courses missed, 1 raw half-days, 2 computed half-days and 3 report-card half-days
// (both in hundredths); 0 for any other mode.
double DonnerDureeAbsenceMode(uint8_t mode, uint32_t de, uint32_t a);
// One counter per subject record (in the subject table's second key order) appended to
// `compteurs`, each given the places of that subject's courses the absence covers.
void CompterCoursManquesParMatiere(std::vector<int32_t>& compteurs);
// The same counting only the places inside [de, a] (both counted).
void CompterCoursManquesParMatiere(std::vector<int32_t>& compteurs, uint32_t de, uint32_t a);
// The current absence half-day by half-day: the record takes the start and end of each piece
// whose first place is worked while `traitement` runs (the table itself is not written), then
// its own again; stops at the first true.
bool ParcourirPlacesAbsence(const std::function<bool()>& traitement);
// Places in [de, a] that `EstPlaceOuvree` accepts.
int32_t CompterPlacesOuvrees(int32_t de, int32_t a);
// Worked mornings and afternoons (no holiday) from the date of `de` to that of `a`.
int32_t CompterJoursOuvresDemiJournees(int32_t de, int32_t a);
// The places of the student's absences over the dates, on worked half-days, without a course.
int32_t CompterPlacesAbsentCoursEleve(uint32_t eleve, TDateTime premier, TDateTime dernier);
// The number of the current student's absences over [de, a] counted at places, clipped.
int32_t EstEleveAbsentEntrePlaces(int32_t de, int32_t a);
#define ALIAS_ABSENCE_CALCULS_COMPTES(X, t)                                                                 \
  X(t, Compter, CompterAbsencesEleveEntreDates, int32_t, ParcourirAbsencesEleve, RencontreDates, TDateTime, \
    TDateTime)
KORVALE_DECLARER_ALIAS(ALIAS_ABSENCE_CALCULS_COMPTES)
// The absences meeting the dates of every student of the current class over them, current in
// turn (the student too).
bool ParcourirAbsencesClasseEntreDates(const std::function<bool()>& traitement, TDateTime premier, TDateTime dernier);
// Smallest start and largest effective end of every absence, as dates (unchanged when none).
void DonnerPlageAbsences(TDateTime& premier, TDateTime& dernier);

// ---- Totals of the current student's absences between two places ----
// `recevable` and `reglee`: bit 1 keeps the absences with the flag, bit 2 those without;
// `motifs`: when not null, the reasons kept.
struct TFiltreTotaux {
  uint8_t Recevable = 3, Reglee = 3;
  const std::vector<uint32_t>* Motifs = nullptr;
};
double TotaliserDemiJourneesBulletin(uint32_t de, uint32_t a, const TFiltreTotaux& filtre);
int32_t TotaliserDemiJourneesNettes(uint32_t de, uint32_t a, const TFiltreTotaux& filtre);
// The courses missed inside the places [de, a) (an absence reaching beyond counts its part).
int32_t TotaliserCoursManques(uint32_t de, uint32_t a);

// ---- The filter of the screens and letters ----
struct TFiltreAbsences {
  TDateTime Premier = 0, Dernier = 0;  // the period the absence must meet
  bool SansSelection = false;          // only the settled test
  uint8_t GenreSeuil = 0;              // 0 courses missed, 1 raw, 2 computed, 3 report card
  int32_t Seuil = -1;                  // passes when below the absence's value
  std::vector<uint32_t> Motifs;        // empty: any
  uint8_t Recevable = 3, Sante = 3, HE = 3, Reglee = 3;  // bit 1 accepts 1, bit 2 accepts 0
  int32_t MinimumLettres = 0;
  bool SansReponseSeulement = false;
  bool CourrierDu = false;             // a due date set and not after today
};
bool EstAbsenceDansFiltre(const TFiltreAbsences& filtre);
std::vector<uint32_t> DonnerAbsencesFiltre(const TFiltreAbsences& filtre);
bool ParcourirAbsencesEleveFiltre(const TFiltreAbsences& filtre, const std::function<bool()>& traitement);
int32_t CalculerDemiJourneesFiltre(const TFiltreAbsences& filtre);

// ---- Texts of the current absence ----
std::string DonnerTexteDateDebutAbsence();  // "dd/mm"
std::string DonnerTexteHeureDebutAbsence();
std::string DonnerTexteHeureFinAbsence();
// "Du <date> <time> au <date> <time>", "Le <date> de <time> à <time>", or "... (ouverte)".
std::string DonnerTextePeriodeAbsence();

}  // namespace korvale
