// EcnListesPretes: the small choices several screens share, each one call of the tick-list window
// (EcnLstSelection) with its own columns, titles, mode and callbacks. Each answers True exactly
// when the user validated.
// - Tick lists: levels for the selected period (the caller makes, fills, reads and frees the tick
//   table; locked levels stay ticked), sanction natures (a "none" row of number 0 first),
//   punishment natures of some kinds, sanction deciders, and the classes of the classes side list (its selection
//   is ticked and receives the ticks). Natures and classes need a tick to be validated; their
//   tick table is made before and freed after the window on every way out, and a cancelled list
//   leaves the caller's numbers as they were.
// - Editing lists: orientation models (names of 10 characters) and dossier actors (40), in the
//   order of their table's key 2, created, renamed and deleted in place through their tables. A
//   name already used writes nothing, beeps and shows the stored name again; a model or actor in
//   use is not deleted. On validation the table stays on the last selected record.
// Texts of the base are Windows-1252. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include "foundation/system/ListeNumeros.h"
#include "toolkit/ui/Forms.h"

namespace korvale {

// X or Y of 0 stands for 300 or 400; `Placement` is the window's.
bool ChoisirNiveaux(int32_t X, int32_t Y, TPosition Placement = poDesigned);
bool ChoisirNaturesSanctions(TListeNumeros& Liste);
// The staff who decide sanctions: a "none" row of number 0 first, then the listed staff in name
// order.
bool ChoisirDecideursSanctions(TListeNumeros& Liste);
bool ChoisirNaturesPunitions(TListeNumeros& Liste, const std::set<uint8_t>& Genres);
bool ChoisirClassesCochees();
bool EditerModelesOrientation();
bool EditerActeursDossier();

// A choice above over sorted record numbers: `numeros` ticked first; validated, they become the
// ticked ones, sorted (true); cancelled, they stay as they were (false).
bool ChoisirNumerosTries(std::vector<uint32_t>& numeros, const std::function<bool(TListeNumeros&)>& choisir);

}  // namespace korvale
