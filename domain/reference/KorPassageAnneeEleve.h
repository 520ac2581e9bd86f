#pragma once
// A student's passage to the next school year, the new year's cleaning step that keeps the
// students ("KorNettoyageRelationsEleve"). For the current student, Y being the school year of
// the base parameters (its first day to that day + 364):
//  1. the previous-year class becomes the class of its membership in Y with the latest end;
//  2. the previous-year schooling block takes the current one; the current block then loses its
//     MEF, its repeating-the-year word and its two dates (school, regime and status carry over);
//  3. the record is written back;
//  4. its previous-year subject relations are deleted;
//  5. its current-year option relations become previous-year ones when the cleaning deletes the
//     students' options, else are copied as previous-year ones (the current ones stay);
//  6. its group memberships, then 7. its class memberships that overlap Y are removed.
// A record that a step refuses stays as it is; the other steps and students go on.
// Main thread; current base.
#include <cstdint>

namespace korvale {

// Registers the cleaning step.
void InitialiserPassageAnneeEleve();
// The passage of student `eleve` (record number); false when there is no such student.
bool PasserEleveAnneeSuivante(uint32_t eleve);
// Every student's passage, in record order.
void PasserElevesAnneeSuivante();

}  // namespace korvale
