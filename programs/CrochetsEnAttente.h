#pragma once
// Who fills each named hook of the program. A hook is filled by the unit that installs it (the
// register of foundation/objects/Crochets.h records that unit); a hook the program runs and no
// unit fills yet waits here, under the title of the work that will fill it. Everything else is a
// fault of the program's assembly, which `VerifierCrochets` lists once the program is started:
//  - a named hook alive, filled by no unit, and not waiting;
//  - a hook declared in the sources (`declares`: names the register could not see, such as a
//    function's static no code asked for yet) that is neither alive and filled nor waiting;
//  - a waiting hook that a unit fills after all (the list only shrinks);
//  - a cleaning step or a teacher-file rule the program names and no unit registered.
#include <span>
#include <string>
#include <vector>

namespace korvale {

struct TCrochetEnAttente {
  const char* Crochet;  // the hook's name ("Struct::Member")
  const char* Travail;  // the title of the work whose screens or units fill it
};

// Sorted by hook name.
std::span<const TCrochetEnAttente> CrochetsEnAttente();
// The work a hook waits for, or nullptr when it waits for none.
const char* TravailAttenduParCrochet(const std::string& crochet);

// The faults listed above, one line each (empty: the assembly is whole).
std::vector<std::string> VerifierCrochets(const std::vector<std::string>& declares = {});
// The cleaning steps and teacher-file rules the program names and no unit registered (part of
// `VerifierCrochets`; korvale-server refuses to start on any).
std::vector<std::string> VerifierEtapesEtRegles();

}  // namespace korvale
