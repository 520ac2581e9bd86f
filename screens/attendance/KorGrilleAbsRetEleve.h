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

// ---- The grid ----
// The rows of the day the grid shows: every place up to 30 beside the list, 48 with the list in
// its own panel.
int32_t DonnerLignesVisiblesGrilleAbsRet(int32_t placesParJour, bool listeSeparee);

// The weeks a gesture on the grid writes: every displayed week; for a teacher, whose entry is
// checked on the date of one week (`semaineVerifiee`), that week alone.
TypeDomaineHebdomadaire SemainesEcritesGrille(const TypeDomaineHebdomadaire& affichees, bool modeProfesseur,
                                              int32_t semaineVerifiee);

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
