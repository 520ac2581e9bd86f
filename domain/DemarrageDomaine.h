#pragma once
// The domain's start-up list: every domain unit's start-up, in one explicit order (tables are
// registered before the units that hang cascades or orders on them), so that the program and the
// tests start the domain the same way and nothing registers itself from a static initialiser.
// A unit's start-up registers its tables (declaration, mono-file form, request family, counter
// update), its hooks into the units before it, and the meta-information of its order classes, so
// that every order read from the network can be re-created by its class name; a table's
// position stack is its Xi table's own.
//
// Each entry has its own counter: its start-up runs only when the counter is 0 (it then becomes
// -1), so a second run of the list, or of an entry, does nothing; `FinaliserDomaine` brings the
// counters back to 0. Requires the foundation, database kernel, network and users start-ups.
// Main thread only, before the server starts.
#include <cstdint>
#include <span>

namespace korvale {

struct TUniteDemarrageDomaine {
  const char* Nom;        // the unit, as the order names it
  void (*Initialiser)();  // its start-up
};

// The list, in its order.
std::span<const TUniteDemarrageDomaine> UnitesDemarrageDomaine();
// Runs the start-up of each unit not started yet; answers how many ran.
int32_t InitialiserDomaine();
// Every unit counts as not started again (tests); what the start-ups registered stays.
void FinaliserDomaine();

}  // namespace korvale
