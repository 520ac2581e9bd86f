#pragma once
// KorGrilleAbsRetEleve: the rules of the student attendance page (the week grid of a student's
// school-life events and the list of those events), free of controls: the period texts of the
// list's rows, the title over its weeks, the report-card half-days as their entry opens, how
// many rows of the day the grid shows, and when the student's open absence may be closed.
//
// - Texts of a row read the current row of the attendance row table (`LigneAbsRetCourante`);
//   dates are "dd/mm", times the labels of the day's places.
// - The close-absence rule is a pure question over what the page knows (`TEtatFermetureAbsence`).
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/system/DateHeure.h"
#include "foundation/system/DomaineHebdomadaire.h"

namespace korvale {

// ---- Texts of the current row ----
// An absence: "du 03/02 à 08h00 au 05/02 à 17h00" (no "au" part while it is open), on one day
// "le 03/02 de 08h00 à 10h00"; "du" and "le" only with `avecPrefixe`.
std::string DonnerTextePeriodeAbsence(bool avecPrefixe);
// A meal absence: "le 03/02 midi soir", the meals it misses.
std::string DonnerTexteLigneAbsenceRepas(bool avecPrefixe);
// A boarding absence: "du 03/02 au 05/02", or "le 03/02" on one date.
std::string DonnerTexteLigneAbsenceInternat(bool avecPrefixe);
// The list's title over its weeks: "Semaine du " + the first day of the first week + " au " + the
// last day of the last week (dd/mm/yyyy); empty for no week.
std::string DonnerTexteSemaines(const TypeDomaineHebdomadaire& semaines);
// The text the report-card half-days' entry opens on: the shown text, "-" (none) as "0,00".
std::string TexteEntreeDemiJourneesBulletin(const std::string& affiche);

// ---- The lists' sizes by window width class ----
// The width of column `colonne` of the main list at width class `classe` (1 to 6; beyond, 6) in
// `mode`, with one student or several (`plusieurs`: the name column shows and the date and reason
// columns give it room); -1 for a column the mode's list does not hold.
int32_t LargeurColonneListeAbsRet(uint8_t mode, bool plusieurs, const std::string& colonne, int32_t classe);
// The same for the summary list beside the grid.
int32_t LargeurColonneResumeAbsRet(uint8_t mode, const std::string& colonne, int32_t classe);

// ---- The grid ----
// The rows of the day the grid shows: every place up to 30 beside the list, 48 with the list in
// its own panel.
int32_t DonnerLignesVisiblesGrilleAbsRet(int32_t placesParJour, bool listeSeparee);

// The weeks a gesture on the grid writes: every displayed week; for a teacher, whose entry is
// checked on the date of one week (`semaineVerifiee`), that week alone.
TypeDomaineHebdomadaire SemainesEcritesGrille(const TypeDomaineHebdomadaire& affichees, bool modeProfesseur,
                                              int32_t semaineVerifiee);

// ---- The day buttons ----
// A day is full when every worked place of it holds an absence (`valeurs`: the grid's common
// value at each worked place, -1 none, `VALEUR_ABSENCE_MIXTE` mixed) and its first worked place
// has reason `motif`; a day without worked place never is.
bool EstJourCompletGrille(const std::vector<int32_t>& valeurs, int32_t motif);

// ---- The week choice ----
// Every week of `semaines` moved by `decalage`; false (unchanged) when one would leave weeks 1 to
// `derniere` or the set is empty.
bool DecalerSemainesAffichees(TypeDomaineHebdomadaire& semaines, int32_t decalage, int32_t derniere);
// The weeks a page opens on: `courantes` when one of them lies in weeks 1 to `derniere` or when
// it is empty (no week chosen: entry refused), else week 1 (weeks past the base's year are
// shown as the year's first week, dated).
TypeDomaineHebdomadaire SemainesOuverture(const TypeDomaineHebdomadaire& courantes, int32_t derniere);

// ---- In-place entries of the list ----
// The report-card half-days typed ("1,5", "2.25"; "-" or empty: 0) in hundredths, truncated;
// -1 when the text is no number or lies outside 0 to 99.
int32_t LireDemiJourneesBulletinSaisies(const std::string& texte);

// ---- Infirmary visits on the grid ----
// The visits of `eleves` at year place `place`: from their departure's place to their return's
// (the departure's alone while the student is not back).
std::vector<uint32_t> PassagesInfirmerieALaPlace(const std::vector<uint32_t>& eleves, int32_t place);
// The grid's click in infirmary mode: the visits at the place go; without any, each student gets
// a visit over that place.
void BasculerPassageInfirmerie(const std::vector<uint32_t>& eleves, int32_t place);

// ---- Marks over a place of the grid ----
// The colour of the marks the grid draws over a place's colour (0x000033FF).
inline constexpr uint32_t COULEUR_MARQUES_GRILLE_ABS_RET = 0x000033FF;
struct TMarquesPlaceAbsRet {
  bool Retard = false;     // a lateness of the students there (in one of the displayed weeks)
  bool Exclusion = false;  // an exclusion from class spans the place
  uint32_t Passage = 0;    // the first infirmary visit there, 0 when none
};
// The marks of week place `placeSemaine` of week `semaine` for `eleves`.
TMarquesPlaceAbsRet DonnerMarquesPlaceAbsRet(const std::vector<uint32_t>& eleves, int32_t placeSemaine,
                                             int32_t semaine);

// The times an infirmary visit of day `jour` may take: from the start of the day's first place to
// the end of its last; from the first afternoon place when the morning is not worked, up to the
// start of the first afternoon place when the afternoon is not.
struct THorairesJournee {
  TDateTime DebutJournee = 0, FinJournee = 0, DebutApresMidi = 0;  // times of day
  bool MatinOuvre = true, ApresMidiOuvre = true;
};
void DonnerBornesPassageInfirmerie(TDateTime jour, const THorairesJournee& h, TDateTime& inf, TDateTime& sup);
// The same from the base's grid and the day's worked half-days.
void DonnerBornesPassageInfirmerieDuJour(TDateTime jour, TDateTime& inf, TDateTime& sup);
// A lateness duration typed: its minutes when above 0, else 0 (empty or not a number: 0).
uint32_t LireDureeRetardSaisie(const std::string& texte);

// ---- Teacher checks ----
// The window in which a connected teacher may change a row of the list, by the row's kind.
enum class TFenetreProfesseur : uint8_t { Absence, AbsenceRepas, AbsenceInternat, Retard, SansFenetre };
// Whether a record from day `debut` to day `fin` lies in the window, `aujourdhui` being today and
// `veille` the last school day before it (an open absence is given `fin` = today):
// absence: debut <= today and fin >= veille; meal absence: veille <= debut <= today; boarding
// absence: debut <= today and fin >= veille; lateness: debut is today or veille; the others
// always.
bool EstDansFenetreProfesseur(TFenetreProfesseur genre, TDateTime debut, TDateTime fin, TDateTime aujourdhui,
                              TDateTime veille);

// ---- Closing the student's open absence ----
struct TEtatFermetureAbsence {
  int32_t NombreEleves = 0;
  uint8_t Mode = 0;                       // 0 absences, 1 lateness, 2 exclusions, 3 infirmary
  TDateTime Aujourdhui = 0;
  TDateTime DebutSemaine1 = 0, FinAnnee = 0;
  bool AvecDerniereAbsence = false;       // the student has an absence
  int64_t PlaceDebut = 0, PlaceFin = 0;   // of that absence; PlaceFin -1 while open
  int64_t PlaceMaintenant = 0;            // the year place of now
  int32_t PlacesParSemaine = 0;
  TypeDomaineHebdomadaire Semaines;       // the weeks the page shows
  bool AbsencesOuvertesAutorisees = false;
  bool ModeProfesseur = false;
  bool DroitSaisieAbsences = false;       // the administration user's
  bool ProfesseurPeutFermer = false;      // the connected teacher's profile
};
// The close-absence button is enabled: one student, today within the school year, his last
// absence's week (today's while it is open) and today's week both shown, now not before the
// absence's start; then, in mode 0 only, with open absences allowed and the right to do it.
bool EstFermetureAbsencePossible(const TEtatFermetureAbsence& e);

}  // namespace korvale
