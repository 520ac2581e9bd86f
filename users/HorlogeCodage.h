#pragma once
// The clock whose time salts each coded text (users/Codage: a login or a password coded in a base
// record). By default the system's wall clock; a test that compares coded records byte for byte
// across runs gives a clock of its own, then null to go back to the system's. Setting it also
// forgets the last salt used, so that a run starts from the same state. Main thread only.
namespace korvale {

class IHorlogeMurale;

void DefinirHorlogeCodage(const IHorlogeMurale* horloge);

}  // namespace korvale
