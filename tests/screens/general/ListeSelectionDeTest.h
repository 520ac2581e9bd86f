#pragma once
// The modal selection-list window driven by a headless session's scripts: the window found, a
// click on a cell of its list, and a text typed in the cell a click opens.
#include <string>

#include "screens/general/EcnLstSelection.h"
#include "toolkit/ui/SessionHeadless.h"

namespace korvale::essai {

inline TFicheListeSelection& FicheListeSelectionScript(TSessionHeadless& x) {
  return x.find<TFicheListeSelection>("FicheListeSelection");
}

// A click on a cell of the window's list (after the double-click delay).
inline void CliquerListeSelection(TSessionHeadless& x, int32_t col, int32_t row) {
  TLumStringList& l = FicheListeSelectionScript(x).Liste();
  x.advance(600);
  const TRect r = l.DonnerRectCellule(col, row);
  x.click(&l, {r.Left + 5, r.Top + 5});
}

// Two scripts: a click on the cell (`col`, `row`), then `texte` typed in the entry it opened and Enter.
inline void SaisirListeSelection(TSessionHeadless& session, const char* nom, int32_t col, int32_t row,
                                 const std::string& texte) {
  session.script(std::string(nom) + " ouvre", [col, row](TSessionHeadless& x) { CliquerListeSelection(x, col, row); });
  session.script(nom, [texte](TSessionHeadless& x) {
    x.typeText(texte);
    x.key(VK_RETURN);
  });
}

}  // namespace korvale::essai
