#pragma once
// TNotesGardees: while one lives on the thread, the grades of each assignment asked are gathered
// once (one walk of the assignment's grades) and each student's grade there is answered from
// them. A class's computation asks every student's grade at every assignment of the class: one
// keyed search of the whole grades table per grade becomes one walk per assignment.
//
// Invariants: a scope is opened only around computations, which change no record; what is
// gathered is dropped when the outermost scope ends, so the next scope reads the table anew.
// Scopes nest. Thread-safety: each thread has its own scopes and gathered grades.
#include <cstdint>

namespace korvale {

class TNotesGardees {
 public:
  TNotesGardees();
  ~TNotesGardees();
  TNotesGardees(const TNotesGardees&) = delete;
  TNotesGardees& operator=(const TNotesGardees&) = delete;
};

// While a TNotesGardees lives: true, with `trouvee` telling whether `eleve` has a grade at
// `devoir` and `note` its grade word. False, and nothing read, when no scope is open.
bool ChercherNoteGardee(uint32_t devoir, uint32_t eleve, bool& trouvee, int16_t& note);

}  // namespace korvale
