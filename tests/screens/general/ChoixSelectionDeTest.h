#pragma once
// The tests' answer to the selection window: the next modal wait of the session picks a record by
// a double click on its row, as a user does.
#include <gtest/gtest.h>

#include <cstdint>

#include "screens/general/EcnSelection.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/lists/LumSortedStringList.h"

namespace korvale::essai {

inline void ChoisirDansSelection(TSessionHeadless& session, uint32_t numero) {
  session.script("choix", [numero](TSessionHeadless& x) {
    const int32_t ligne = LigneDeNumeroSelection(numero);
    ASSERT_GT(ligne, 0);
    TLumStringList& choix = *FicheSelection->ListeSelection->Liste();
    const TRect c = choix.DonnerRectCellule(0, ligne - 1 + choix.FixedRows());
    x.advance(600);
    x.doubleClick(&choix, {c.Left + 5, c.Top + 5});
  });
}

}  // namespace korvale::essai
