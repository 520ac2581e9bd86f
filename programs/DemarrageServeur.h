#pragma once
// The start-up of every unit the server program serves a base with, in order (foundation, base
// kernel, network, users, every domain unit, the web tables, messaging, the web settings, the
// exchanges, then the program's own hooks: photo, attached-document and letter folders beside
// the bases, the teachers' identification, the cleaning's services, the base streams). Shared by
// korvale-server and the programs that run its engine (the large-school benchmark).
//
// False, with the missing hooks named on `erreurs`, when a hook a served base needs is missing or
// a cleaning step or teacher-file rule the program names has no unit;
// throws ECrochetDejaInstalle when two units install the same hook (a fault of the assembly).
// Once per process, main thread only.
#include <ostream>
#include <string>
#include <vector>

namespace korvale {

// `arguments`: the command line (the data folder is read from it).
bool DemarrerUnitesServeur(const std::vector<std::string>& arguments, std::ostream& erreurs);

}  // namespace korvale
