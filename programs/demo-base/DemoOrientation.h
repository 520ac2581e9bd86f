#pragma once
// The demonstration school's places, orientations, receiving establishments and internships.
//
// Each routine fills the current base as a user's entries would, through the domain's routines;
// it throws (`Echec`) when a record could not be made, and does nothing when the base lacks
// the tables it fills. Main thread only.
#include <cstdint>
#include <vector>

#include "programs/BaseDemonstration.h"

namespace korvale::demo {

// Two departements and three towns of France, the first students born there; the orientations
// open after 3EME with their nature, and a few options.
void CreerLieuxEtOrientations();

// Two receiving establishments and two first languages: the Orleans lycee teaches both languages
// and offers the general second and the vocational one.
void CreerEtablissementsAccueil();

// The internship data (the three default types come with the base): an observation type, the
// observation session of 3A in the spring, and two companies of one professional domain, each
// with its responsible person as internship master (a login from the names, a drawn password);
// the first 3A student's internship at the first company with its master, and its follow-up:
// the agreement sent to the company.
void CreerStages();

}  // namespace korvale::demo
