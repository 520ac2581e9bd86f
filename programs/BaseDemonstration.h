#pragma once
// The demonstration base: a small lower secondary school's year put into a new base, so that
// the server has something to serve the first time it is tried ("--demo").
//
// What it makes: a small lower secondary school's whole year (the README lists it by area), made
// by the units of programs/demo-base/ through the domain's own routines, as a user's entries
// would be, so that every derived record (averages, statistics, counters) is the program's own:
// DemoOutils (names, generator, walks), DemoFamilles (identity, guardians, contacts, photos),
// DemoNotes (services, groups, grades, appreciations, report cards, brevet, competences),
// DemoVieScolaire (absences, lateness, punishments, sanctions, dossiers, letters),
// DemoOrientation (places, orientations, internships), DemoCahierEtWeb (timetable, homework
// book, web tables), DemoCommunication (letter and SMS types). The content is the same on every
// run (no randomness beyond what the tables themselves draw, such as logins and passwords).
//
// Requires: the base parameters, level, class, teacher, student, holiday, absence-reason and
// absence tables registered, and a new base current (holding only its defaults). Main thread only.
#include <cstdint>
#include <string>

namespace korvale {

// The counts of the records a base holds, in the tables the demonstration fills.
struct TContenuBase {
  uint32_t Niveaux = 0;      // levels with a name
  uint32_t Classes = 0;      // named classes, not history
  uint32_t Professeurs = 0;  // named teachers
  uint32_t Eleves = 0;
  uint32_t Periodes = 0;
  uint32_t JoursFeries = 0;  // holiday periods
  uint32_t Devoirs = 0;      // assignments (none while the base does not hold them)
  uint32_t AppreciationsBrevet = 0;  // brevet appreciations (likewise)
  uint32_t Historiques = 0;          // records of the history of previous years (likewise)
  uint32_t Notes = 0;        // student grades (none while the base does not hold them)
  bool operator==(const TContenuBase&) const = default;
};

inline constexpr const char* NOM_ETABLISSEMENT_DEMONSTRATION = "COLLEGE DES TILLEULS (DEMONSTRATION)";
// The transcript template of the 3EME classes (Windows-1252).
inline constexpr const char* LIBELLE_MAQUETTE_RELEVE_DEMONSTRATION = "Relev\xE9 brevet";

// The size of the school the demonstration makes; the default is the small school above.
struct TTailleDemonstration {
  uint32_t ClassesParNiveau = 2;   // of each of the four levels, named 6A, 6B, ... (then 6AA ...)
  uint32_t ElevesParClasse = 24;
  uint32_t Professeurs = 14;       // the fourteen named ones first (never fewer)
  uint32_t Matieres = 2;           // subjects taught in every class, a service each (2 to 10)
  uint32_t DevoirsParService = 2;  // assignments of a service, each with a grade per student
  bool DevoirsToutesClasses = false;  // assignments for every class (else the 6th grade's only)
};

// A larger school of about `eleves` students (ELEVES_DEMONSTRATION_MIN to _MAX, the bounds of
// "--demo-eleves"): at each of the four levels a class per 100 students (rounded up), the
// students shared evenly among the classes (rounded up), a teacher and a half per class (at
// least 14), ten subjects in every class and 40 assignments per service, so about 400 grades
// per student. 2,500 students: 100 classes of 25, 150 teachers, 1,000 services, 40,000
// assignments, 1,000,000 grades.
TTailleDemonstration TailleDemonstration(uint32_t eleves);

// A new assignment as a teacher enters one: on the base's first class service (a subject's, of
// a class without a group), in the first period, dated `date`, with a grade for each of the
// class's first `eleves` students in name order (8.00 to 18.50, moved by `graine`), then its
// statistics. Answers its record number (0 when the base has no class service) and puts the
// grades made in `notes`. Throws when a record could not be made. Main thread only.
uint32_t CreerDevoirPremierServiceDeClasse(double date, uint32_t eleves, uint32_t graine, uint32_t& notes);

// Fills the current base; answers what it holds then. Throws when a record could not be made.
TContenuBase RemplirBaseDemonstration(const TTailleDemonstration& taille = {});
// What the current base holds.
TContenuBase CompterContenuBase();
// "8 classes, 14 professeurs, ..." (Windows-1252).
std::string DecrireContenuBase(const TContenuBase& contenu);

}  // namespace korvale
