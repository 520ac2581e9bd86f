#pragma once
// KorParametreGrille: the rules of the attendance parameters page, free of controls: the school
// time grid's size, worked half-days, first weekday and midday, and what the records stored by
// place (absences, lateness, exclusions from class, punishment schedules) or by time (infirmary
// visits) become when the grid changes.
//
// - The grid is written at once, through the base-parameter setters (each sends its order). The
//   records follow only when the page closes (`AppliquerFermetureParametreGrille`, given the copy
//   taken when the page opened), so that a grid tried and put back moves nothing.
// - Moving the start of the day by m minutes shifts places by m div the place length (toward
//   zero; earlier start: later places), so a record keeps its clock time. A place shifted out of
//   its day no longer exists: a lateness or an exclusion there is deleted, never moved to another
//   day; an absence loses the places that fell out of its days and goes when none is left (its
//   end before its start). A visit back (or, not back yet, gone) before the new start of the day
//   is deleted; the others start no earlier than it and keep their departure before their return.
// - Every deletion is listed and confirmed first (`ConfirmerDecalageHoraire`), and every change
//   goes through its table's order inside one base-modification bracket.
// Main thread only, on the current base.
#include <cstdint>
#include <string>

#include "foundation/system/DateHeure.h"

namespace korvale {

// ---- The grid ----
// The time step buttons, in order: 1 hour, 30, 15, 10 minutes (places per hour 1, 2, 4, 6).
inline constexpr int32_t PLACES_PAR_HEURE_PAS[4] = {1, 2, 4, 6};
inline constexpr int32_t MINUTES_SEQUENCE = 60;
// The step button of the grid's places per hour (any other value: the last).
int32_t DonnerPasHoraireGrille();
// `sequences` (2 to 24) hours a day in places of 60 / `placesParHeure` minutes: the absence grid's
// cache freed, the grid's sizes written, the labels rebuilt from the day's first start, the
// midday kept at its clock time (else the middle of the day), the cache made again. Answers
// false, changing nothing, for sizes outside those bounds.
bool ChangerTailleGrilleHoraire(int32_t sequences, int32_t placesParHeure);
// The first weekday (run-time numbering, 1 Sunday ... 7 Saturday): week 1 recomputed; a day not
// worked becomes worked, both halves; the worked days counted again.
void ChoisirPremierJourSemaineGrille(int32_t jour);
// The half-day of the `colonne`-th worked day of the week (from the first weekday), the morning
// when `matin`: its worked flag inverted and the 14 flags stored. Answers false when refused: a
// column beyond the worked days, or a worked half-day holding courses when `confirmerCours`
// (asked then) answers no.
bool BasculerDemiJourneeGrille(int32_t colonne, bool matin, bool (*confirmerCours)() = nullptr);
// The weekday index (0 Monday ... 6 Sunday) of the `colonne`-th worked day, -1 when none.
int32_t JourDeColonneGrille(int32_t colonne);
// The midday place (1 to places a day - 1): stored, and the hour marks recomputed.
bool ModifierMiJourneeGrille(int32_t place);

// The start of the day (place 0) entered as "hh:nn" over the records still on `ancien`: refused
// (rdjNonValide) when it is no time, or not before the start of place 1 while only place 0 would
// move; unchanged when equal; rdjAbandonne when the shift's deletions are not confirmed. Before the
// start of place 1, `repercuter` (absent: yes) chooses between every label following the new start
// (the midday kept at its clock time) and place 0 alone growing or shrinking.
enum TResultatDebutJournee : uint8_t { rdjModifie, rdjInchange, rdjNonValide, rdjAbandonne };
TResultatDebutJournee ModifierDebutJourneeGrille(const std::string& texte, TDateTime ancien,
                                                 bool (*repercuter)() = nullptr);

// The start of place `place` (1 to places a day; the last is the end of the day) entered as
// "hh:nn": refused (rdjNonValide) when it is no time, not after the start of the place before or
// (below the end of the day) not before the start of the place after; unchanged when equal.
// An end of the day brought earlier sets `finAvancee`.
TResultatDebutJournee ModifierHeurePlaceGrille(int32_t place, const std::string& texte, bool& finAvancee);

// ---- Records after a move of the start of the day ----
// The place `place` of the year moved by `delta` places inside its day: the slot raised to 0 (to
// -1 for an end, which then falls before its day), not capped (a slot past the day's last place
// lies in the next day: the caller decides).
int64_t DecalerPlaceDansJour(int64_t place, int32_t delta, bool fin);
// The shift in places of a move of the day's start from `ancien` to `nouveau` (times of day).
int32_t DonnerDecalagePlaces(TDateTime nouveau, TDateTime ancien);
// What the shift would delete, by kind.
struct TBilanDecalage {
  int32_t Punitions = 0, Absences = 0, Retards = 0, Passages = 0;
  bool EstVide() const { return Punitions + Absences + Retards + Passages == 0; }
};
TBilanDecalage EvaluerDecalageHoraire(TDateTime nouveau, TDateTime ancien);
// The question naming the kinds that would lose records, empty when none.
std::string DonnerQuestionDecalage(const TBilanDecalage& bilan);
// True when nothing would be deleted, or when the user confirms.
bool ConfirmerDecalageHoraire(TDateTime nouveau, TDateTime ancien);
// The records shifted (see above), in one base-modification bracket.
void DecalerDonneesHoraires(TDateTime nouveau, TDateTime ancien);

// ---- What the page's close applies ----
struct TCopieParametreGrille {
  bool Prise = false;
  TDateTime PremierDebut = 0;   // start of place 0
  TDateTime SecondDebut = 0;    // start of place 1
  TDateTime DebutMiJournee = 0; // start of the midday place
  TDateTime DebutPremiereSemaine = 0;
  uint8_t DemiJourneesOuvrees[14] = {};
  int32_t PasHoraire = 0, PlacesParJour = 0, PlaceMiJournee = 0;
  bool GrilleModifiee = false, MiJourneeModifiee = false, FinJourneeModifiee = false;
};
// The copy of the current base's grid.
TCopieParametreGrille CopierParametreGrille();
// The records follow the grid as it now stands, from the copy: the half-day counts, the places of
// a resized grid, the first week, the start of the day (places shifted only when every label
// moved with it; when place 0 alone changed, only the visits before the new start go).
void AppliquerFermetureParametreGrille(const TCopieParametreGrille& copie);

// ---- Options ----
// The default lateness in minutes: refused (false, nothing written) outside 0 to 65535.
bool ModifierDureeRetardDefaut(int64_t minutes);
// Settings of the program, not of the base (off at start): the entry grid shows the rooms; the
// letters sent are archived in the letters' archive folder.
bool& AfficherSalleGrilleAbsences();
bool& ArchiverCourriersEnvoyes();
// The meals of the half-board management (0 midday, 1 evening) switched on or off through the
// half-board order; the other meal keeps its state. False for another meal.
bool ModifierGestionRepas(int32_t repas, bool gere);

}  // namespace korvale
