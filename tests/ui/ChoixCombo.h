#pragma once
// A combo's item chosen as a user does: a click drops the list, a click on the item's row chooses
// it (the combo's change handler runs) and closes the list.
#include <gtest/gtest.h>

#include <cstdint>

#include "toolkit/ui/Combos.h"
#include "toolkit/ui/SessionHeadless.h"

namespace korvale::essai {

inline void ChoisirDansCombo(TSessionHeadless& session, TComboBox& combo, int32_t item) {
  session.click(&combo);
  TControl* liste = combo.ListeOuverte();
  ASSERT_NE(liste, nullptr) << combo.Name();
  const int32_t h = combo.ItemHeight();
  session.click(liste, {20, item * h + h / 2});
  session.processMessages();
  EXPECT_FALSE(combo.DroppedDown()) << combo.Name();
}

}  // namespace korvale::essai
