#pragma once
// Start-up of the foundation library: the units that register classes, types or modes, called
// in order by InitialiserFondation(). The program calls it first (then the start-up of each
// later subsystem, in building order); nothing registers itself from a static initialiser.
// Shutdown: FinaliserClasses() (ClasseFinalisable.h), once.
namespace korvale {

void InitialiserFondation();

}  // namespace korvale
