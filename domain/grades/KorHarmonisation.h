#pragma once
// Grade harmonisation across teachers: a grade re-read through the grading habits (the teacher
// statistics, KorRelationProfMetaMatiere.h) of the other teachers of its subject family, then
// averaged with itself.
//
// - `ModeHarmonisation()` is off (0) at start-up; 1 compares the teachers at the assignment's
//   level, any other non-zero value over every level. What turns it on lies with its callers.
// - A teacher's distribution is (average, gap above, gap below) = each sum over the sum of the
//   coefficients (`DiviserCumuls`; no coefficient gives -2).
// - One conversion per other teacher with coefficients in the family: the assignment's own
//   distribution is carried over to that teacher (`HarmoniserNoteEtEcarts`), then the grade
//   is moved from the first to the second (`HarmoniserNote`).
// - The harmonised grade weighs the own grade w = (10 - n) / 4 against each converted grade
//   for n (1 plus the other teachers) from 2 to 5; above 5 it is the plain mean; a code, or no
//   other teacher, leaves the grade as it is.
// Main thread only.
#include <cstdint>
#include <functional>

#include "domain/grades/KorNote.h"

namespace korvale {

uint8_t& ModeHarmonisation();
// Start-up: the switch off; the base parameters' harmonisation settings (the byte at 6, the
// words at 8 and 12) at 2 in every base slot.
void InitialiserHarmonisation();

// The grade `note` of assignment `devoir` converted for each other teacher of its family in
// turn (the statistics record of that teacher's last level current), until `traitement`
// answers true; its last answer.
bool ParcourirNotesHarmonisees(TNote note, uint32_t devoir, const std::function<bool(TNote convertie)>& traitement);
TNote CalculerNoteHarmonisee(TNote note, uint32_t devoir);

}  // namespace korvale
