#pragma once
// Students' schooling dates: the exit date (never before the last assignment in which the
// student has a grade: corrected silently for requests, asked to the user on the server's own
// screens), the entry date, the data a student has between two dates, the move of every
// student's memberships when the school year's first day changes, and the closing of the
// schooling of students who left.
// The school year runs 365 days from its first day. Routines on the current student unless
// named otherwise; main thread only.
#include <cstdint>

#include "domain/structure/AliasTable.h"
#include "domain/structure/KorEleve.h"

namespace korvale {

void EnregistrerScolariteEleve();  // the requests (with the table's start-up)

// `date`, or the last graded assignment's date when `date` (not 0) is before it: silently, or
// when the user accepts it; -1 when the user refuses.
double ControlerDateSortieEleve(bool silencieux, double date);
// 0x802A0208. With `cloturer` the memberships end at the exit date (the year's end when 0); a
// date in the year closes the periods; 0 clears the leaving reason.
bool ModifierDateSortieEleve(bool silencieux, bool cloturer, double date);
#define ALIAS_ELEVE_SCOLARITE(X, t) X(t, SurReferenceAvec, ModifierDateSortieEleveDeReference, ModifierDateSortieEleve, bool, bool, double)
KORVALE_DECLARER_ALIAS(ALIAS_ELEVE_SCOLARITE)
bool ModifierDateSortieEleveDeNumero(uint32_t ident, bool cloturer, double date);  // silent
void ModifierDateSortieEleves(TListeNumeros& liste, bool cloturer, double date);  // 0x802A023B, silent
// Year kind 0 previous, 1 current (the student orders).
bool ModifierDateDebutScolariteEleve(int32_t annee, double date);
bool ModifierDateFinScolariteEleve(int32_t annee, double date);
// Flags of what the student has over [debut, fin]: 2 grades (3 with absences), 1 absences
// alone, + 4 punishments, 8 sanctions, 16 the punishments' second kind.
uint32_t DonnerDonneesEleveEntreDates(double debut, double fin);
// Flags of the school-life events of student `eleve` (record number) over [debut, fin], each
// kind in its own flag: 1 absences, 2 grades, 4 punishments other than exclusions, 8 sanctions,
// 16 exclusions. 0 for an unknown student; the student table's position is kept.
uint32_t DonnerEvenementsEleveEntreDates(uint32_t eleve, double debut, double fin);
// Fills `TServicesEleve::DonneesEleveEntreDates` with those flags (every kind is tested); run by
// the domain's start-up once the absences', grades', punishments' and sanctions' units stand.
void InstallerDonneesEleveEntreDates();

// The school year now starts on `nouveauDebut` instead of `ancienDebut`: every student keeps the
// class and groups it had at the year's edge over the days the year gains, and loses its
// memberships over the days the year loses.
void DeplacerAnneeScolaireEleves(double nouveauDebut, double ancienDebut);
// Every student with an exit date: its memberships that run to the year's end end at the exit
// date (or at its last graded assignment when later, within the year). Answers how many.
uint32_t CloturerScolaritesElevesSortis();

}  // namespace korvale
