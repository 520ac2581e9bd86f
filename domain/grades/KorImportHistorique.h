#pragma once
// Merging annual results into the history of previous years (KorHistorique.h).
//
// Every result goes through `AjouterHistorique`, which keeps one father per (year, level,
// student, meta-subject) and one son per distinct (subject, teacher, class):
//   1. The first result of a (year, level, student, meta-subject) becomes a record that is its
//      own father, `Occurrence` 1: a plain record of its one combination.
//   2. A result of the same combination raises the plain record's `Occurrence` and makes its
//      averages the running mean of all results merged (each weighing one).
//   3. A result of another combination splits the plain record: a new father (0 in each of
//      subject, teacher and class that differ, the count and mean of both) takes the old record
//      as its first son and the result as a second son (`Occurrence` 1).
//   4. Later results fold into the father (which loses whatever field differs) and into the son
//      of their combination, created when missing.
//   5. A result whose student average is a code (absent, exempted ...) is never merged into an
//      existing record; it still starts a new father when none exists.
//   6. A write that fails stops the merge and answers false: the caller must stop and report,
//      since the father may then count a result without its son.
//
// Archiving a school year (`ImporterHistorique`): the year Y of base b (the calendar year of its
// first day) is deleted from the main base's history, then every class of base b gives, for each
// of its students of the year and each main service of that class (when it is the student's class
// of the year), one result: the student's yearly average in the service and the class's yearly
// average in the service's subject and teacher. For another base, its earlier years' history
// follows (`CopierHistoriquesAnterieurs`), and the "4EME" brevet appreciations of students now in
// "3EME" in the main base are carried over. Archiving a base twice gives what archiving it once
// gives. References of records read in another base become records of the main base, created
// there when missing (KorAppreciationBrevet.h).
// Main thread only.
#include <cstdint>

#include "domain/grades/KorHistorique.h"
#include "domain/grades/KorNote.h"

namespace korvale {

// The coefficient-weighted mean of two grades on 20.00; codes take no part, -2 when neither is
// a real grade.
TNote CalculerMoyenneDeuxNotes(TNote a, TNote b, TNote coefficientA, TNote coefficientB);

// Merges `resultat` into the history (rules 1 to 6). With `basePrincipale` the work happens in
// the main base (base index 0), the caller's base coming back afterwards; otherwise in the
// current base. False when a write failed.
bool AjouterHistorique(const TArticleHistorique& resultat, bool basePrincipale);

// Turns each reference of a record read in the current base into the matching record of the main
// base, found or created: student, meta-subject, subject, teacher, school, level, class. The
// current base's positions are kept. False (the record unusable) when its student, meta-subject
// or level could not be made; another reference that could not be made becomes 0.
bool ResoudreReferencesHistorique(TArticleHistorique& article);

// Archives the school year of base `indice` into the main base's history; the caller's base is
// current again afterwards. False when a write failed: the import stops there and the history of
// that year is incomplete.
bool ImporterHistorique(int32_t indice);
// The main base's own year: the averages-archiving step of the new-year cleaning, which the
// cleaning runs under its wait window; a failure raises, so the cleaning stops instead of saving
// a base whose history lost part of the year.
bool ImporterHistoriqueBasePrincipale();
// The years before its own that base `indice` (not 0) holds in its history, in place of the main
// base's records of those years. A father is carried through its sons, so each result counts once.
bool CopierHistoriquesAnterieurs(int32_t indice);

// Sets the period division that the averages engine reads (1 trimesters, 2 semesters, other: the
// year as one period) for one class, and gives the previous one back.
class TDecoupageSauve {
 public:
  explicit TDecoupageSauve(uint8_t decoupage);
  ~TDecoupageSauve();
  TDecoupageSauve(const TDecoupageSauve&) = delete;
  TDecoupageSauve& operator=(const TDecoupageSauve&) = delete;

 private:
  uint8_t ancien_;
};

// Start-up (after KorHistorique): installs the averages-archiving step of the cleaning.
void InitialiserImportHistorique();

}  // namespace korvale
