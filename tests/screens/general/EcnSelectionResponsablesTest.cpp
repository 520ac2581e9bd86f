/*
 * Checks that a name typed in the guardians' choice leads to a row of the list, through parser 43,
 * even when the guardian found is not listed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "screens/general/EcnSelection.h"
#include "tests/domain/structure/ResponsableDeTest.h"

namespace korvale {
namespace {

// The guardians' table of a test base behind the guardians' choice.
class SaisieResponsables : public essai::Responsable {
 protected:
  void SetUp() override {
    Responsable::SetUp();
    InitialiserParseursSelection();
    CreerTableSelection();
  }
  void TearDown() override {
    DetruireTableSelection();
    ParseursSelection = {};
    Responsable::TearDown();
  }
};

TEST_F(SaisieResponsables, ATypedNameGoesToTheNextListedGuardianByTheFirstPerson) {
  std::vector<uint32_t> r;
  for (const char* nom : {"ARNAUD", "BLANC", "COLIN"}) r.push_back(Reference(CreerResponsableEssai(ModeleResponsable(nom, "P"))));
  ASSERT_NE(r.back(), 0u);
  // ARNAUD and COLIN listed; BLANC not.
  int32_t rang = 0;
  for (uint32_t numero : {r[0], r[2]}) {
    TElementSelection e{};
    e.Affiche = e.Selectionnable = 1;
    e.Numero = numero;
    e.Rang = ++rang;
    AjouterElementSelection(e);
  }
  const struct {
    const char* tape;
    int32_t ligne;
  } cas[] = {{"AR", 1}, {"BL", 2}, {"CO", 2}, {"ZZ", 2}};
  // Rows are ARNAUD, 1, and COLIN, 2. "BL" finds BLANC, who is skipped for COLIN on row 2; "ZZ"
  // comes after all three names and falls back on the last row, 2 as well.
  for (const auto& c : cas) EXPECT_EQ(ParseursSelection[43](c.tape), c.ligne) << c.tape;
}

}  // namespace
}  // namespace korvale
