#include <gtest/gtest.h>

#include "screens/general/EcnSelection.h"
#include "tests/domain/structure/ProfesseurDeTest.h"

namespace korvale {
namespace {

// The teachers' table of a test base behind the teachers' choice.
class SaisieProfesseurs : public essai::ProfesseurDeTest {
 protected:
  void SetUp() override {
    ProfesseurDeTest::SetUp();
    InitialiserParseursSelection();
    CreerTableSelection();
  }
  void TearDown() override {
    DetruireTableSelection();
    ParseursSelection = {};
    ProfesseurDeTest::TearDown();
  }
  // Only the teachers given are listed, in the order given.
  void Lister(const std::vector<uint32_t>& professeurs) {
    int32_t rang = 0;
    for (uint32_t p : professeurs) {
      TElementSelection e{};
      e.Affiche = e.Selectionnable = 1;
      e.Numero = p;
      e.Rang = ++rang;
      AjouterElementSelection(e);
    }
  }
};

TEST_F(SaisieProfesseurs, ATypedNameGoesToTheNextListedTeacherOrTheLastRow) {
  const uint32_t alain = Creer("ALAIN"), bernard = Creer("BERNARD"), claude = Creer("CLAUDE"), denis = Creer("DENIS");
  ASSERT_NE(denis, 0u);
  Lister({alain, claude});
  struct TCas {
    const char* tape;
    int32_t ligne;
  } cas[] = {
      {"AL", 1},   // a listed teacher
      {"CL", 2},
      {"BE", 2},   // BERNARD is not listed: the next listed one, CLAUDE
      {"DE", 2},   // DENIS is not listed and none follows: the last row
      {"ZZ", 2},   // no teacher at or after the text
  };
  for (const TCas& c : cas) {
    EXPECT_EQ(ParseursSelection[11](c.tape), c.ligne) << c.tape;
    EXPECT_EQ(ParseursSelection[8](c.tape), c.ligne) << c.tape;
  }
  (void)bernard;
}

}  // namespace
}  // namespace korvale
