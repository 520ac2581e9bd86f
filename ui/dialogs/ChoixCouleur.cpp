/*
 * Wraps the toolkit's colour dialog in a callable holding the bare owner pointer, so the owner
 * must outlive it.
 */
#include "ui/dialogs/ChoixCouleur.h"

#include "toolkit/ui/DialogsCouleur.h"

namespace korvale {

std::function<bool(TColor&)> ChoixCouleurDialogue(TComponent* proprietaire) {
  return [proprietaire](TColor& couleur) {
    TColorDialog dialogue(proprietaire);
    dialogue.Color = couleur;
    if (!dialogue.Execute()) return false;
    couleur = dialogue.Color;
    return true;
  };
}

}  // namespace korvale
