#pragma once
// The report-card page's appreciation entry (the facts that allow it, the store, the keys that go
// on) and its spelling pass over the appreciations it shows; the walk below serves the transcript
// too.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/forms/ConstructeurFiches.h"

namespace korvale {

class TCorrecteurOrthographique;
class TLumStringList;
class TMemoOrthographe;

// ---------------------------------------------------------------- the spelling walk

// One text of a spelling walk over appreciations shown in list cells (the report card's and the
// transcript's): the field it is checked in (a row placed `SurCellule()`), how it is read when its
// turn comes (screen text), whether it is opened even without a misspelt word, the cell its field
// lies over (answered once the cell is brought into view) and what a corrected text that differs
// does (the store step decides whether anything may be stored).
struct TTexteCorrection {
  TMemoOrthographe* Champ = nullptr;
  std::function<std::string()> Lire;
  bool Ouvrir = false;
  std::function<TCelluleSuivie()> Cellule;
  std::function<void(const std::string&)> Enregistrer;
};
// Walks the texts in one check sequence of `correcteur`: each text goes into its field and is
// checked silently; one with a misspelt word, or marked to open, gets its field laid over its
// cell and shown and goes through the interactive check (the last text ends the sequence). The
// fields check with live spelling on; on every path the sequence is closed, the fields let go of
// their cells (hidden) and given `liveApres` back. False when the user cancelled: the walk stops
// there.
bool ParcourirCorrection(TCorrecteurOrthographique& correcteur, const std::vector<TTexteCorrection>& textes,
                         bool liveApres);
// Scrolls `liste` so that grid row `row` is shown and, one row at a time, until a field
// `hauteur` pixels high from the row's top, and the row itself, fit in the list (the row stays
// shown); the row's top in the list's client area, grid lines counted.
int32_t DefilerPourChamp(TLumStringList& liste, int32_t row, int32_t hauteur);

}  // namespace korvale
