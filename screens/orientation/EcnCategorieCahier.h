// EcnCategorieCahier: the homework book's categories edited and chosen in the modal
// selection-list window (EcnLstSelection), from the button beside the content's category.
// - The categories in label order; a creation row; a label edited in place (trimmed, cut to the
//   field's 150 characters; an empty one changes nothing); a label another category has is refused
//   with a message; a deletion is asked first, and the contents that named the category keep no
//   category (its field's deletion rule).
// - "Valider" with one row selected answers that category.
// Texts of the base are Windows-1252. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "screens/discipline/KorAffLieuDossier.h"

namespace korvale {

// A label entered on the creation row (`creation`, the new category then `courante`) or for
// category `courante`: done, nothing to do (empty), or refused (the label is taken).
TResultatEdition EnregistrerLibelleCategorieCahier(bool creation, const std::string& texte, uint32_t& courante);

// The editor: on "Valider" the selected category goes to `categorie` and the answer is true; any
// other close answers false and leaves `categorie` as it was.
bool EditerEtSelectionnerCategorieCahier(uint32_t& categorie);

}  // namespace korvale
