// BulleCelluleTronquee: a list's hint showing the whole text of a data cell, only when that text
// does not fit in its column. A screen calls one of the four routines from the list's mouse-move
// event (Sender, X, Y in the list's client coordinates).
//
// - The callback gets the column's shown position and the data row (both from 1), sets the list's
//   `Hint` to the cell's text and answers the column's name through `nomColonne`.
// - The hint shows when the text is wider than the column less 4 pixels (in the list's font); the
//   cell stays hinted, without asking again, while the pointer stays in it. A title row, a point
//   outside the cells or `ShowHint` off empty `Hint` and cancel the hint.
// - The answer is the hinted data row, 0 when none. The last hinted cell is shared by every list.
// - A Sender of another class raises EInvalidCast.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace korvale {

class TComponent;

using TProcBulleCellule = void (*)(int32_t position, int32_t ligne, std::string& nomColonne);
using TMethodeBulleCellule = std::function<void(int32_t position, int32_t ligne, std::string& nomColonne)>;

int32_t AfficherBulleCelluleTronquee(TComponent* liste, int32_t x, int32_t y, TProcBulleCellule rappel);
int32_t AfficherBulleCelluleTronqueeParMethode(TComponent* liste, int32_t x, int32_t y, TMethodeBulleCellule rappel);
// The same on a sorted list: its inner list's cells, X and Y in the inner list's coordinates.
int32_t AfficherBulleCelluleTronqueeListeTriee(TComponent* liste, int32_t x, int32_t y, TProcBulleCellule rappel);
int32_t AfficherBulleCelluleTronqueeListeTrieeParMethode(TComponent* liste, int32_t x, int32_t y,
                                                         TMethodeBulleCellule rappel);

}  // namespace korvale
