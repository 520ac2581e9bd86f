#pragma once
// Who fills each named hook of the program. A hook is filled by the unit that installs it (the
// register of foundation/objects/Crochets.h records that unit), or it is declared filled by nothing
// (`TRempliParRien`), with what its absence does beside it. Everything else is a fault of the
// program's assembly, which `VerifierCrochets` lists once the program is started:
//  - a named hook filled by no unit and not declared filled by nothing (every declared holder is
//    made first, so a hook nothing asked for yet is listed too);
//  - a hook declared filled by nothing that a unit of the program fills after all;
//  - a cleaning step or a teacher-file rule the program names and no unit registered.
#include <string>
#include <vector>

namespace korvale {

// The faults listed above, one line each (empty: the assembly is whole).
std::vector<std::string> VerifierCrochets();
// The cleaning steps and teacher-file rules the program names and no unit registered (part of
// `VerifierCrochets`; korvale-server refuses to start on any).
std::vector<std::string> VerifierEtapesEtRegles();

}  // namespace korvale
