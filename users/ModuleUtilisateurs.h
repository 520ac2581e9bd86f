#pragma once
// Start-up of the users subsystem: the units that register classes or set defaults, called in
// order by InitialiserUtilisateurs() (the coder, the users base, the facade and its request
// handler). The program calls it after InitialiserReseau().
namespace korvale {

void InitialiserUtilisateurs();

}  // namespace korvale
