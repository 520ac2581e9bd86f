#pragma once
// The domain's start-up list: every domain unit's start-up, in one explicit order, so that the
// program and the tests start the domain the same way and nothing registers itself from a static
// initialiser. Each entry states the units it needs started before it (`Apres`: those whose tables
// its tables refer to, whose tables it hangs rows, cascades or orders on, whose hooks it fills);
// the list is checked against them before anything starts, and, once every unit ran, each
// reference of a table to a table of an earlier unit is checked to be among what its unit needs.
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
#include <string>

namespace korvale {

struct TUniteDemarrageDomaine {
  const char* Nom;        // the unit, as the order names it
  void (*Initialiser)();  // its start-up
  const char* Apres = "";  // the units it needs started first, their names separated by spaces
};

// The list, in its order.
std::span<const TUniteDemarrageDomaine> UnitesDemarrageDomaine();
// What is wrong with a start-up list, empty when nothing: a name given twice, a unit needed that
// is not in the list, or one that starts after (or is) the unit that needs it. The first entries
// that register no table (the parameters, the orders' base classes) are needed by every unit that
// follows them without each saying so: `socle` entries.
std::string VerifierOrdreDemarrage(std::span<const TUniteDemarrageDomaine> unites, size_t socle = 0);
// What is wrong with the tables the list registered, empty when nothing: a reference field of a
// table to a table that an earlier unit registered, when that unit is not among what the table's
// unit needs (directly or through the units it needs). A reference to a table of a later unit is
// no fault: references are found by extension when a base is read. A table registered outside the
// list (a test's) is not looked at.
std::string VerifierReferencesDemarrage(std::span<const TUniteDemarrageDomaine> unites);
// Runs the start-up of each unit not started yet; answers how many ran. A list that
// `VerifierOrdreDemarrage` faults, or tables that `VerifierReferencesDemarrage` faults, throw
// std::logic_error with its message (a fault of the program, found by its first start).
int32_t InitialiserDomaine();
// Every unit counts as not started again (tests); what the start-ups registered stays.
void FinaliserDomaine();

}  // namespace korvale
