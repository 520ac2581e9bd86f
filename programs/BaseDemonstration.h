#pragma once
// The demonstration base: a small lower secondary school's year put into a new base, so that
// the server has something to serve the first time it is tried ("--demo").
//
// What it makes: the school's name; two classes for each of the four lower secondary levels
// (6EME to 3EME, the standard levels every new base holds), each with its principal teacher;
// fourteen teachers; 24 students a class, born in the year that fits their level; the school
// holidays and public holidays of the base's school year; a few absences in the autumn, with
// the default absence reasons; when the base holds assignments, two subjects taught in every
// class and two first-term assignments for each 6th-grade service; when it holds coefficients,
// maths at 2.00 in every class and a set "Latinistes" of 6A (French at 3.00) given to two
// students; when it holds the report-card kinds, the standard kind for every class and period,
// with a first-term appreciation of each 6th-grade service for the first four students of the
// class; when it holds them, a general brevet appreciation for each of the first six
// students of 3A and their previous year's result in 4EME (one history record each, its own
// father); two web pages attached to the homework book by the first two teachers; when the web
// tables are registered, a parents' evening of the 6EME classes in the web agenda (given to those
// classes and their principal teachers) and the first full week of canteen meals, Monday to
// Friday, each linked to a starter, a main course and a dessert. The periods
// and the other defaults of a new base stay as they are. The content is the same on every run
// (no randomness beyond what the tables themselves
// draw, such as logins and passwords).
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

// Fills the current base; answers what it holds then. Throws when a record could not be made.
TContenuBase RemplirBaseDemonstration(const TTailleDemonstration& taille = {});
// What the current base holds.
TContenuBase CompterContenuBase();
// "8 classes, 14 professeurs, ..." (Windows-1252).
std::string DecrireContenuBase(const TContenuBase& contenu);

}  // namespace korvale
