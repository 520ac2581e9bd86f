#pragma once
// KorGrilleAbsence: the logic of the absence entry grid, a week grid (worked days in columns,
// places of the school time grid in rows) on which absences are entered for the selected
// students.
//
// Places: the rules below are queries over the current base's time grid and holidays
// (KorPlacesGrille, KorParametresBase, KorJourFerie); they keep nothing, so a change of the grid
// counts from the next call. A year place counts every calendar day from the first day of
// week 1; a week place counts only the worked days of one week (worked column x places a day +
// row). A working date lies in the school year, on a worked weekday, and is no holiday; a worked
// place is a place of a working date whose half-day is worked.
// - The walks to the nearest worked place stop at place 0, at the first or the last day of the
//   school year, and on a grid without places: they never wrap nor loop for ever.
//
// Cache: for each displayed week (the weeks of `EtatAbsRet().SemainesAffichees`, in order, at
// most 52), one cell per place of the week: the absences of the selected students covering the
// place and the value painted there: -1 none of them is absent there, a reason's record number
// when every selected student is absent there with that reason, `VALEUR_ABSENCE_MIXTE` else.
// - The cells of a week are sized from the grid's places per week when the cache is made, and
//   addressed within that size: the cache is freed when the grid or the base changes (hooks of
//   the base, of the timetable import and of the time-grid setters).
// - A week outside 1 to 52 (an absence past week 52) takes no row.
// Main thread only.
#include <array>
#include <cstdint>
#include <vector>

#include "foundation/system/DateHeure.h"
#include "foundation/system/DomaineHebdomadaire.h"

namespace korvale {

class ISourcePresenceEleve;
class TComponent;
class TGrilleZoom;
class TWinControl;

// ---- Places ----
// The half-day of week place `placeSemaine` is not worked.
bool EstDemiJourneeNonOuvree(int32_t placeSemaine);
// The year place can carry an absence.
bool EstPlaceTravaillee(int32_t place);
// The nearest worked place at or before `place` (the place reached when the walk gives up).
int32_t DonnerPlaceTravailleePrecedente(int32_t place);
int32_t AjusterPlaceTravailleeArriere(int32_t place);
// The nearest worked place at or after `place` (the place reached at the year's last day).
int32_t DonnerPlaceTravailleeSuivante(int32_t place);
int32_t AjusterPlaceTravailleeAvant(int32_t place);
// The first worked year place at or after the week place of week `semaine`, by half-days.
int32_t DonnerPremierePlaceSaisie(int32_t placeSemaine, int32_t semaine);
// The last worked year place at or before it, by half-days.
int32_t DonnerDernierePlaceSaisie(int32_t placeSemaine, int32_t semaine);
// The day of the week place of week `semaine` is a holiday.
bool EstPlaceFeriee(int32_t placeSemaine, int32_t semaine);
// The last day before `date` (0: today) that is worked and no holiday, not before the first day
// of the school year; `date` itself when there is none.
TDateTime DonnerDernierJourOuvreAvant(TDateTime date);
// The connected user may enter absences at `date`: always in administration; a teacher only
// today or on the last worked day before today, for the first selected student, whom he
// teaches at that date.
bool EstSaisieAutoriseeProfesseur(TDateTime date);

// ---- Selected students ----
// Record numbers, ascending, without duplicates.
const std::vector<uint32_t>& ElevesGrilleAbsences();
void DefinirElevesGrilleAbsences(const std::vector<uint32_t>& eleves);

// ---- Cache ----
inline constexpr int32_t VALEUR_ABSENCE_MIXTE = 2147483647;
inline constexpr int32_t NOMBRE_SEMAINES_GRILLE = 52;

struct TCelluleGrilleAbsence {
  std::vector<uint32_t> Absences;  // record numbers, ascending
  int32_t Valeur = -1;
};

// The rows of the displayed weeks, each its week's cells (empty: no cache).
const std::vector<std::vector<TCelluleGrilleAbsence>>& CacheGrilleAbsences();
// The row of week `semaine` (0 for the first displayed week), -1 when it is not displayed.
int32_t DonnerLigneSemaineGrille(int32_t semaine);
// The first displayed week, 0 when none.
int32_t DonnerPremiereSemaineAffichee();
// The cell of a row at a week place; null outside the cache.
const TCelluleGrilleAbsence* DonnerCelluleGrille(int32_t ligne, int32_t placeSemaine);

// Frees the cache, then makes `semaines` empty rows (at most 52).
void InitialiserCacheGrilleAbsences(int32_t semaines);
// Frees the cache; only base 0's (another index does nothing).
void LibererCacheGrilleAbsences(int32_t indice);
// Rebuilds the cache from the absence table for the selected students and the displayed weeks.
void RemplirCacheGrilleAbsences();
// The current absence added to every displayed cell it covers.
void AjouterAbsenceDansCache();
// The current absence taken out of every cell (their values recomputed); it stays current.
void RetirerAbsenceDuCache();
// The value of a week place common to every displayed week (-1 with none shown).
int32_t DonnerAbsenceCommunePlace(int32_t placeSemaine);
// The lateness reason the selected students share at a week place of the first displayed week:
// -1 nobody late there, the reason, or `VALEUR_ABSENCE_MIXTE`.
int32_t DonnerRetardCommunPlace(int32_t placeSemaine);
// The same at a year place.
int32_t DonnerRetardCommunPlaceAnnuelle(int32_t place);
// Joins the touching absences of the same reason of each selected student.
void RegrouperAbsencesElevesSelectionnes();

// ---- Entering on the grid ----
// The reason a gesture starting at week place `placeSemaine` enters: the current absence reason,
// or -1 (the gesture removes) when every displayed week shares that reason there.
int32_t DonnerMotifASaisir(int32_t placeSemaine);
// The gesture from week place `debut` to `fin` (a single cell with `celluleUnique`), in every
// displayed week for every selected student: takes those places out of the absences there (an
// absence exactly covered in enter mode takes the reason instead; a click inside an open
// absence closes it there, the administration being asked), then enters one absence of the
// reason over the range's worked places, except for a student late or excluded in it (one
// message a week says how many). A click making the single student's latest absence, ended
// before now with none just before it, offers to leave it open. The students' touching
// absences of a reason are joined last. The caller rebuilds the cache afterwards.
void SaisirAbsencesGrille(int32_t debut, int32_t fin, bool celluleUnique);
// Takes week places [debut, fin] of week `semaine` out of the absences the cache has there.
void RetirerAbsencesSemaine(int32_t semaine, int32_t debut, int32_t fin);
// Takes week places [premiere, derniere] of week `semaine` out of the current absence (closed
// at its current end first when open and `fermer`): the part before keeps its fields, author and
// follow-ups; the part after gets a new absence's defaults (and the follow-ups when there is no
// part before). When the part before is refused, the absence comes back as it was, with its
// follow-ups, the refusal is shown, and the answer is false.
bool RetirerPlacesAbsence(int32_t semaine, int32_t premiere, int32_t derniere, bool fermer);

// ---- Sanctions of the displayed week ----
// By sanction nature kind (0 to 4), day of the week (0 its first day) and half (0 morning,
// 1 afternoon): 0 none, 1 the sanction starts, 2 it continues, 3 it ends, 4 a half-day sanction.
inline constexpr int32_t NOMBRE_GENRES_SANCTION_GRILLE = 5;
using TMotifSanctionsSemaine = std::array<std::array<std::array<uint8_t, 2>, 7>, NOMBRE_GENRES_SANCTION_GRILLE>;
const TMotifSanctionsSemaine& MotifSanctionsSemaine();
// Fills the pattern of week `semaine` (from 1) for the single selected student; with no or
// several selected students the whole pattern stays 0. The sanctions table keeps its position.
void RemplirExclusionsSemaine(int32_t semaine);

// ---- What the week grid reads of the cache ----
// Answers the week grid's attendance marks for the first displayed week: a half-day's absence
// code from the cache's cells (1 an absence starts there, 3 one ends there, 4 both, 2 it goes
// on), and the sanction pattern. The page that shows the grid installs it in
// `DonneesGrilleZoom().Presence` while it shows.
ISourcePresenceEleve& SourcePresenceGrilleAbsences();

// ---- The week grid of absence entry ----
// Frees any previous grid, then makes a week grid of `colonnes` day columns (rows: the places of
// a day, 48 shown at most) filling `parent`, showing week `semaine` for student `eleve` (0: none).
void CreerGrilleAbsences(TGrilleZoom*& grille, TComponent* proprietaire, TWinControl* parent, int32_t colonnes,
                         int32_t semaine, uint32_t eleve);
void LibererGrilleAbsences(TGrilleZoom*& grille);
// The grid shows week `semaine`: its week kind, its dates ("Férié" on holidays), its row titles.
void PositionnerGrilleAbsences(TGrilleZoom& grille, int32_t semaine);
// The student of every day column; a holiday or a day before the school year keeps none.
void DefinirEleveGrilleAbsences(TGrilleZoom& grille, uint32_t eleve);
// The titles, then the day columns, for the displayed weeks.
void ActualiserGrilleAbsences(TGrilleZoom& grille, const TypeDomaineHebdomadaire& semaines);
// Columns: the dates of a single displayed week ("Férié" on holidays), the day names for several;
// rows: the hours or the sequences.
void DefinirTitresGrilleAbsences(TGrilleZoom& grille, const TypeDomaineHebdomadaire& semaines);
// The day columns take the current student when exactly one student is selected and a week is
// displayed, none otherwise; with one week, its holidays and days before the year keep none.
void PreparerColonnesGrilleAbsences(TGrilleZoom& grille, const TypeDomaineHebdomadaire& semaines);

// The week grids title their rows by the timetable's sequences instead of the hours (set with
// the time grid the timetable import brings; off at start).
bool& AffichageSequencesGrille();

// Installs the hooks the grid answers: freeing and rebuilding the cache for the base, the
// timetable import and the time-grid setters; the lateness operations' selection and reasons.
// Run by `InitialiserEcrans`.
void InitialiserGrilleAbsence();

}  // namespace korvale
