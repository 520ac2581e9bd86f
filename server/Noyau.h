// The single-instance guard: a lock file ("korvale-server.lock" under the data folder)
// held with an exclusive `flock` for the life of the process. A second program on the
// same data folder finds it held and is refused; the lock goes with the process (no
// stale lock after a crash). The file holds the first instance's process number, which
// the refusal message names. Main thread only.
#pragma once

#include <string>

namespace korvale {

// True when another instance holds the lock of `dossier` (`pidAutre` then gets its
// process number when known, else 0); False when this process now holds it. A folder
// where no lock file can be made counts as held (refused), never as free.
bool VerifierInstanceUnique(const std::string& dossier, long* pidAutre = nullptr);
// Gives the lock back (tests, end of program).
void LibererInstanceUnique();

}  // namespace korvale
