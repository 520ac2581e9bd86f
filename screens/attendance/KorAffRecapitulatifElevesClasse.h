// KorAffRecapitulatifElevesClasse: what the attendance screens' class recap panels ask of the
// base. The meal-absence panel shows only when a selected class holds a half-board student over
// the school year, the boarding-absence panel only when one holds a boarder.
//
// - The school year is [F, F + 364], F the base's first day of the year (its last day plays no
//   part); a student counts when a membership of the class overlaps it, whatever its dates.
// - Only the student's present regime counts; a student without regime counts for neither. The
//   default boarder regime counts for both (it has the meals and the boarding).
// - A selected class that no longer exists is skipped. The class, student and membership tables'
//   current records are those of before. Main thread only.
#pragma once

namespace korvale {

bool ExisteEleveDemiPensionDansSelection();
bool ExisteEleveInternatDansSelection();
// The walk callbacks, on the current student.
bool EstEleveCourantDemiPension();
bool EstEleveCourantInternat();

}  // namespace korvale
