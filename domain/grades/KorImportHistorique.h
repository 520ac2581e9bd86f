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

}  // namespace korvale
