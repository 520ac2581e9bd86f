#pragma once
// The start-up of the grade units: the state that other code relies on from the first request
// on, set in one order before any base is opened (the tables themselves register through the
// domain's start-up list, DemarrageDomaine.h):
//   1. the texts of the special grade values: a constant table of KorNote ("Inap" / "IN" for
//      -6, "N.Rdu" / "NR" for -7: every short text reads back to one value);
//   2. the order classes of the period-student relations and of the mentions: registered by
//      KorRelationPeriodeEleve, which the domain's list starts before this unit;
//   3. the averages engine: its third-average (harmonisation) switch off, and the three averages
//      parameters of the base parameters (the byte and the two integers of requests 0x80060000
//      to 0x80060002) at 2 in each of the four base slots;
//   4. the base-index stack, empty.
// Shutdown undoes them in reverse: the base-index stack is emptied.
// A counter makes the first start-up and the last shutdown act alone.
// Main thread only.
#include <cstdint>

namespace korvale {

void InitialiserUnitesNotes();
void FinaliserUnitesNotes();
// Start-ups not yet undone (0: stopped).
int32_t CompteurUnitesNotes();

}  // namespace korvale
