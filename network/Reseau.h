#pragma once
// Start-up of the client-server network layer: the units that register classes or modes,
// called in order by InitialiserReseau(). The program calls it after InitialiserNoyauBase().
namespace korvale {

void InitialiserReseau();

}  // namespace korvale
