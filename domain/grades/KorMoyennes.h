#pragma once
// Student, class, group and level averages, recomputed from the grades of the base on every
// call with the averages engine (KorListeNotesMoyenne.h); nothing is stored.
//
// What a reader must know:
//  1. Every computation gives three grade words (`TMoyennes`): the unweighted average, the
//     weighted one (the report card's: coefficients, optional and bonus grades, best and worst
//     factors, rounding, the student's adjustment) and the harmonised one (the weighted average
//     of grades harmonised across teachers, only while `ModeHarmonisation()` is on; -1 otherwise).
//     -1 also means "not concerned" or "nothing computed"; the engine's codes follow otherwise
//     (-2 no grade, the absent code for a student absent from everything ...).
//  2. The student computations work on the current student (the student table's cursor), the
//     class computations on the current class, group or level; all of them read the process-wide
//     period selection (`DescriptionSelection()`), and the yearly and per-period forms change it
//     inside a `TSelectionPeriodeSauvee`, so the selection and the memorised periods come back
//     whatever happens. Every table position they move is given back.
//  3. A service computation gathers the service, its sub-services and the services linked to it
//     into one row per (subject, sub-subject, group, teacher) with that service's period
//     settings; the rows live in an ordered in-memory map for one call (the work table).
//  4. A teacher filter of 0 (or an empty list of teachers) means every teacher; a class of 0
//     means the service's class, or the student's class at each assignment's date.
// Main thread only.
//
// ---- Notes: Averages and the report-card work tables ----
// - Averages are never stored: every call recomputes them from the grades through the averages
//   engine (`CalculerMoyenne`, `AppliquerFacteursMeilleurePireNote`, `AppliquerAjustementNote`,
//   `DonnerRangNote`). A computation answers one `TMoyennes` (unweighted, weighted, harmonised, in
//   that order); the harmonised one stays -1 while `ModeHarmonisation()` is off.
// - The work table of a service computation (one row per subject, sub-subject, group, teacher, each
//   row holding two grade lists) is a `std::map` keyed on the four words for one call: its rows
//   own vectors, which the fixed-size records of an Xi table cannot hold, and the map gives the
//   unique key's order the rows are read in. The screens' work tables, whose records are plain
//   bytes that screens walk by key and position, are real Xi tables outside any base.
// - A computation over students (`PourChaqueEleve`) runs inside a `TReponsesServiceAvecPeriode`:
//   each service's walk of assignments is made once and kept with a copy of each assignment
//   (`ParcourirArticlesDevoirsDuService`, no assignment made current), each student's memberships
//   and grades are read once and found once per walk (`TNotesDevoirsDansClasse`), and whether an
//   assignment counts in a class is answered once per selection. A grade then costs a few loads.
// - Code that computes for another period than the selected one selects it inside a
//   `TSelectionPeriodeSauvee` (KorPeriode.h): the kind, period, division, description and the
//   base's memorised period of each division come back on every way out. `SelectionnerPeriode`
//   is the one setter of a standard period.
// - What the appreciation grid reads of the report cards (their columns and flags) and of the
//   appreciation records comes through `CrochetsAppreciationsEleve()`, filled by the units that
//   know them (none yet: the grid is then empty).
// - The class memberships a new student gets start on the school year's first day
//   (`ServicesEleve().DebutAnneeScolaire`, filled by the membership unit), so a student created
//   into a class is a member over the periods of the year.
#include <cstdint>
#include <vector>

#include "domain/grades/KorListeNotesMoyenne.h"

namespace korvale {

struct TMoyennes {
  TNote Brute = NOTE_NON_DEFINIE;
  TNote Ponderee = NOTE_NON_DEFINIE;
  TNote Harmonisee = NOTE_NON_DEFINIE;
};

// ---- One student (the current one) ----
// The student's averages in `service` for the selection; all -1 when the service does not
// concern the student in class `classe` over the selection.
TMoyennes CalculerMoyennesEleveService(uint32_t service, uint32_t professeur, uint32_t classe, bool avecSousServices,
                                       bool avecServicesLies);
// The year, period by period of the base's division, each weighted by the class's period
// coefficient; `liste` (when given) receives the weighted average of each period.
TMoyennes CalculerMoyennesAnnuellesEleveService(uint32_t service, uint32_t professeur, uint32_t classe,
                                                TListeNotesMoyenne* liste = nullptr);
// The same two over the services of the listed teachers only (an empty list: every teacher),
// as the grade entry screen computes them when several teachers are selected.
TMoyennes CalculerMoyennesEleveService(uint32_t service, const std::vector<uint32_t>& professeurs, uint32_t classe,
                                       bool avecSousServices, bool avecServicesLies);
TMoyennes CalculerMoyennesAnnuellesEleveService(uint32_t service, const std::vector<uint32_t>& professeurs,
                                                uint32_t classe, TListeNotesMoyenne* liste = nullptr);
// `CalculerMoyennesEleveService` for period `periode` selected with kind `genre`.
TMoyennes CalculerMoyennesEleveServicePeriode(uint32_t service, uint32_t professeur, uint32_t classe, uint8_t genre,
                                              uint32_t periode);
// The yearly averages when the selection covers the year (kind 1), else the period's with
// sub-services and linked services: what the general and class averages take for a service.
TMoyennes CalculerMoyennesEleveDansService(uint32_t service, uint32_t professeur, uint32_t classe);

// General averages over the listed main services (sub-services skipped); coefficients of the
// student's set; all-zero coefficients count as 1.00.
TMoyennes CalculerMoyennesGeneralesEleveServices(const std::vector<uint32_t>& services, uint32_t professeur,
                                                 uint32_t classe);
// Over every service of the student in the selection whose class is `classe` or none; rounded
// with the class's mode; no coefficient fallback.
TMoyennes CalculerMoyennesGeneralesEleve(uint32_t professeur, uint32_t classe);
TMoyennes CalculerMoyennesGeneralesAnnuellesEleve(uint32_t professeur, uint32_t classe,
                                                  TListeNotesMoyenne* liste = nullptr);
TMoyennes CalculerMoyennesEleveMatiere(uint32_t matiere, uint32_t professeur, uint32_t classe);
TMoyennes CalculerMoyennesEleveMatieres(const std::vector<uint32_t>& matieres, uint32_t professeur, uint32_t classe);
TMoyennes CalculerMoyennesAnnuellesEleveMatiere(uint32_t matiere, uint32_t professeur, uint32_t classe);
TMoyennes CalculerMoyennesAnnuellesEleveMatieres(const std::vector<uint32_t>& matieres, uint32_t professeur,
                                                 uint32_t classe);

// ---- Classes, groups and levels ----
// Plain means over the current service's own students (its group's, else its class's).
TMoyennes CalculerMoyennesService(uint32_t professeur, uint32_t classe);
// The averages of service `service` over the current class's (group's) students, with the rank
// of student `eleve` (0: none; `rang` 0 then, or when that student's average is a code).
// `liste` receives each student's weighted average.
TMoyennes CalculerMoyennesClasseService(uint32_t service, uint32_t eleve, int32_t* rang = nullptr,
                                       TListeNotesMoyenne* liste = nullptr);
TMoyennes CalculerMoyennesGroupeService(uint32_t service, uint32_t eleve, int32_t* rang = nullptr,
                                       TListeNotesMoyenne* liste = nullptr);
TMoyennes CalculerMoyennesClasseServicePeriode(uint32_t service, uint32_t periode, uint8_t genre,
                                              TListeNotesMoyenne* liste = nullptr);
// The year's averages of the service over the current class's (group's) students: each
// student's yearly averages in it.
TMoyennes CalculerMoyennesAnnuellesClasseService(uint32_t service);
TMoyennes CalculerMoyennesAnnuellesGroupeService(uint32_t service);
// The means of the general averages of the current class's students, with the rank of `eleve`.
TMoyennes CalculerMoyennesGeneralesClasse(uint32_t professeur, uint32_t eleve, int32_t* rang = nullptr);
TMoyennes CalculerMoyennesGeneralesClassePeriode(uint32_t professeur, uint32_t periode);
TMoyennes CalculerMoyennesClasseMatiere(uint32_t matiere, uint32_t professeur);
TMoyennes CalculerMoyennesClasseMatieres(const std::vector<uint32_t>& matieres, uint32_t professeur);
TMoyennes CalculerMoyennesAnnuellesClasseMatiere(uint32_t matiere, uint32_t professeur);
TMoyennes CalculerMoyennesGroupeMatiere(uint32_t matiere, uint32_t professeur);
TMoyennes CalculerMoyennesNiveauMatiereParClasse(uint32_t matiere, uint32_t professeur);
// The means, over the current level's classes, of each class's averages over the subjects of
// family `famille` (a subject family record); all -1 when the level has no class.
TMoyennes CalculerMoyennesNiveauFamille(uint32_t famille, uint32_t professeur);
TMoyennes CalculerMoyennesNiveauMatiereParEleve(uint32_t matiere, uint32_t professeur);

// The lowest and highest student averages of the service. A maximum is -1 only when no student
// has a real average: a best average of 0.00 is 0.00.
struct TExtremesMoyennes {
  TMoyennes Minimum, Maximum;
};
TExtremesMoyennes DonnerExtremesMoyennesService(uint32_t service);

}  // namespace korvale
