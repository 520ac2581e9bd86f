/*
 * Checks how TTableElargissementsColonnes shares spare pixels among the columns of a
 * TLumStringList. Elargir fills a new table with names, coefficients and maximums, applies it to
 * the fixture's grid and returns the pixels given out; Ajouts then reads the widths back as gains
 * over the starting 50. Gains stay on the grid, so the widths must be put back to 50 before
 * another share is measured.
 */
#include <gtest/gtest.h>

#include <map>

#include "foundation/objects/Fondation.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/lists/ElargissementColonne.h"
#include "ui/lists/LumStringList.h"

namespace korvale {
namespace {

// The options editor's four columns, 50 pixels each, on a grid.
class ElargissementTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitialiserFondation(); }
  ElargissementTest() {
    f = new TForm(&Application());
    l = new TLumStringList(f);
    l->SetParent(f);
    l->SetBounds(0, 0, 600, 200);
    for (const char* n : {"colProp", "colDesc", "colType", "colVal"}) l->AjouterColonne(n, 50, {}, {}, {}, {}, n);
  }
  std::map<std::string, int32_t> Ajouts() const {
    std::map<std::string, int32_t> a;
    for (const char* n : {"colProp", "colDesc", "colType", "colVal"}) a[n] = l->DonnerLargeurColonneParNom(n) - 50;
    return a;
  }
  // The table lives for one call, so no coefficient carries over to the next share. A maximum of 0
  // means no cap.
  int32_t Elargir(std::initializer_list<std::tuple<const char*, uint32_t, uint32_t>> colonnes, int32_t espace) {
    TPossede<TTableElargissementsColonnes> t(Creer<TTableElargissementsColonnes>());
    for (auto [nom, coefficient, maximum] : colonnes) t->AjouterColonne(nom, coefficient, maximum);
    return t->Elargir(l, espace);
  }
  // As a member, the session is already running when the constructor body creates the form.
  TSessionHeadless s;
  TForm* f;
  TLumStringList* l;
};

// The coefficients add up to 9: 300 / 9 is 33 remainder 3 and 200 / 9 is 22 remainder 2. That
// gives out 99 pixels, and the last goes to one of the columns with remainder 2; which one is left
// open.
TEST_F(ElargissementTest, SharesFollowTheCoefficientsAndTheRestGoesToTheSmallestRemainders) {
  EXPECT_EQ(Elargir({{"colProp", 3, 0}, {"colDesc", 2, 0}, {"colType", 2, 0}, {"colVal", 2, 0}}, 100), 100);
  auto a = Ajouts();
  EXPECT_EQ(a["colProp"], 33);
  EXPECT_EQ(a["colDesc"] + a["colType"] + a["colVal"], 67);
  for (const char* n : {"colDesc", "colType", "colVal"}) EXPECT_TRUE(a[n] == 22 || a[n] == 23) << n;
}

// Without colProp the coefficients add up to 6, so 200 / 6 gives 33 to each shown column and one
// pixel is left over.
TEST_F(ElargissementTest, HiddenColumnsTakeNothing) {
  l->DefinirColonneVisibleParNom("colProp", false);
  EXPECT_EQ(Elargir({{"colProp", 3, 0}, {"colDesc", 2, 0}, {"colType", 2, 0}, {"colVal", 2, 0}}, 100), 100);
  auto a = Ajouts();
  EXPECT_EQ(a["colProp"], 0);
  EXPECT_EQ(a["colDesc"] + a["colType"] + a["colVal"], 100);
  for (const char* n : {"colDesc", "colType", "colVal"}) EXPECT_TRUE(a[n] == 33 || a[n] == 34) << n;
  // One column is hidden and the other name is not in the grid, so nothing can be given out.
  EXPECT_EQ(Elargir({{"colProp", 3, 0}, {"inconnue", 2, 0}}, 100), 0);
}

TEST_F(ElargissementTest, EdgesOfTheSpaceAndOfTheCoefficients) {
  struct Cas {
    std::initializer_list<std::tuple<const char*, uint32_t, uint32_t>> colonnes;
    int32_t espace, total;
    std::map<std::string, int32_t> ajouts;
  } cas[] = {
      // Nothing to share.
      {{{"colProp", 3, 0}, {"colDesc", 2, 0}}, 0, 0, {{"colProp", 0}, {"colDesc", 0}}},
      {{{"colProp", 3, 0}}, -20, 0, {{"colProp", 0}}},
      // A sum of 65536: 99 and 0, the remainder-100 column takes the last pixel.
      {{{"colProp", 65535, 0}, {"colDesc", 1, 0}}, 100, 100, {{"colProp", 99}, {"colDesc", 1}}},
      // A capped column keeps its maximum, the others share what is left.
      {{{"colProp", 3, 10}, {"colDesc", 2, 0}, {"colType", 2, 0}, {"colVal", 2, 0}},
       100, 100, {{"colProp", 10}, {"colDesc", 30}, {"colType", 30}, {"colVal", 30}}},
      // Coefficients 0: one pixel per column while the space lasts.
      {{{"colProp", 0, 0}, {"colDesc", 0, 0}}, 5, 2, {{"colProp", 1}, {"colDesc", 1}}},
  };
  for (const Cas& c : cas) {
    for (const char* n : {"colProp", "colDesc", "colType", "colVal"}) l->DefinirLargeurColonneParNom(n, 50);
    EXPECT_EQ(Elargir(c.colonnes, c.espace), c.total) << c.espace;
    auto a = Ajouts();
    for (const auto& [nom, ajout] : c.ajouts) EXPECT_EQ(a[nom], ajout) << nom << " for " << c.espace;
  }
}

}  // namespace
}  // namespace korvale
