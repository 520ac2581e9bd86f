#pragma once
// The absence side of a GEP import into the base: the tables the import empties set aside and
// put back when it fails (`TTableMiseDeCote`: the time sequences; the absences with the
// absence-side table; the lateness; the follow-ups), and the absences and lateness of the GEP file
// made records of the base on its sequences, the follow-ups set aside linked again to the records
// that replaced theirs. Main thread only.
#include <cstdint>

namespace korvale {

// The assistant's set-aside and conversion hooks, filled by this unit (the exchanges' start-up).
void InstallerAbsencesGEP();

// The GEP absences and lateness read (the GEP tables) become absences and lateness of the base:
// an absence from its first day's start sequence to its last day's end sequence, a lateness on its
// day's sequence with its minutes. One whose sequence has no places in the base, or whose student
// or places the base refuses, is not made. Answers how many records were made.
uint32_t ConvertirAbsencesEtRetardsGEP();

}  // namespace korvale
