#pragma once
// Start-up of the object database kernel: the units that register classes or set their
// state, called in order by InitialiserNoyauBase(). The program calls it after
// InitialiserFondation(); nothing registers itself from a static initialiser.
namespace korvale {

void InitialiserNoyauBase();

}  // namespace korvale
