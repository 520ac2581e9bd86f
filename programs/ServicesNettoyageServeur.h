#pragma once
// What the new school year's cleaning needs of the base parameters, given by the server program
// (the cleaning sits below the domain; the parameters are the domain's): the base's new number,
// its ident counters, and the school year moved to the new start (the standard year's length,
// its label following). The wait windows come with the screens. Main thread only.

namespace korvale {

void InstallerServicesNettoyageServeur();

}  // namespace korvale
