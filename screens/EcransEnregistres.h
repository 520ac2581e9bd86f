// EcransEnregistres: the screens of the main screen window, each registered once (RegistreEcrans)
// with its tab, its side list and how it docks, closes and refreshes.
//
// Tab 1 (resources): the student file beside the students, the students of a class or of a group,
// the teacher card beside the teachers, the value lists of the base. Tab 3 (grades): the grade
// entry under the services of the selected classes, the teaching services. Tab 4 (report cards):
// their verification and the printing selection. Tab 5 (results): the results grid and the
// charts of the selected classes. The other tabs have no screen yet.
// Main thread only.
#pragma once

namespace korvale {

// Registers every entry (the screens' start-up calls it once).
void EnregistrerEcransHote();

}  // namespace korvale
