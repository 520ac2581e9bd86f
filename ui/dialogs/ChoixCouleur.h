#pragma once
// The colour choice the parameter pages offer on their colour cells: the toolkit's colour dialog
// opened on the current colour, owned by the page.
#include <functional>

#include "toolkit/ui/Graphics.h"

namespace korvale {

class TComponent;

// A chooser that opens the colour dialog on `couleur`; true, with `couleur` changed, when the
// user confirmed a colour.
std::function<bool(TColor&)> ChoixCouleurDialogue(TComponent* proprietaire);

}  // namespace korvale
