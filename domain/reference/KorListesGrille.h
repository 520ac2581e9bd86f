#pragma once
// KorListesGrille: what the time grid's process-wide lists (`ListesGrille`, KorPlacesGrille)
// hear from the tables: a named class created joins the class list (once); the teachers the
// teacher list holds after its entry 1 are those of the teacher table, in its order.
// Main thread only.

namespace korvale {

// Installs both: the class table's hook and the teacher list's filler. A domain start-up entry.
void InstallerListesGrille();

}  // namespace korvale
