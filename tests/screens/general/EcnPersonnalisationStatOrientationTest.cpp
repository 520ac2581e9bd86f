#include "screens/general/EcnPersonnalisationStatOrientation.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "screens/general/RegistresFiches.h"
#include "screens/orientation/EcnAffStatOrientationClasse.h"
#include "ui/lists/LumStringList.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "tests/netbase/FormatterEssai.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"

namespace korvale {
namespace {

// A model ranked in column order with every column shown, or as the case sets it.
TArticleModeleOrientation Modele() {
  TArticleModeleOrientation m{};
  for (int32_t c = 0; c < COLONNES_MODELE_ORIENTATION; ++c) {
    m.Rangs[c] = uint32_t(c + 1);
    m.Visibles[c] = 1;
  }
  return m;
}
std::vector<int32_t> Suite(int32_t de, int32_t a) {
  std::vector<int32_t> v(size_t(a - de + 1));
  std::iota(v.begin(), v.end(), de);
  return v;
}

TEST(ColonnesStatOrientation, ColumnsWithoutARankOfTheirOwnComeAfterAndAreRankedAgain) {
  TArticleModeleOrientation m = Modele();
  TColonnesStatOrientation c;
  EXPECT_FALSE(RangerColonnesStatOrientation(m, c));
  EXPECT_EQ(c.Affichees, Suite(0, 14));
  EXPECT_TRUE(c.Cachees.empty());
  // Column 4 shares rank 3 with column 2, column 7 has 0, column 9 has 40 and is hidden.
  m.Rangs[4] = 3;
  m.Rangs[7] = 0;
  m.Rangs[9] = 40;
  m.Visibles[9] = 0;
  EXPECT_TRUE(RangerColonnesStatOrientation(m, c));
  EXPECT_EQ(c.Affichees, (std::vector<int32_t>{0, 1, 2, 3, 5, 6, 8, 10, 11, 12, 13, 14, 4, 7}));
  EXPECT_EQ(c.Cachees, std::vector<int32_t>{9});
  std::vector<uint32_t> rangs(m.Rangs, m.Rangs + COLONNES_MODELE_ORIENTATION);
  std::sort(rangs.begin(), rangs.end());
  std::vector<uint32_t> attendus(15);
  std::iota(attendus.begin(), attendus.end(), 1u);
  EXPECT_EQ(rangs, attendus);
}

TEST(ColonnesStatOrientation, TheArrowsExchangeRanksOrRenumberTheFollowingColumns) {
  // "Sexe" (6) moved up over "El\xE8ve" (5): their ranks are exchanged.
  TArticleModeleOrientation m = Modele();
  std::vector<int32_t> affichees = Suite(0, 14);
  std::swap(affichees[5], affichees[6]);
  MonterColonneStatOrientation(m, affichees, 6, 5);
  EXPECT_EQ(+m.Rangs[6], 6u);
  EXPECT_EQ(+m.Rangs[5], 7u);
  // A moved column whose rank is not above its neighbour's: the one below takes its rank plus
  // one and the shown columns after it move down one.
  m = Modele();
  m.Rangs[3] = 2;  // after moves between the lists: column 3 shown just after column 2 of rank 3
  affichees = {0, 3, 2, 4};
  MonterColonneStatOrientation(m, affichees, 3, 2);
  EXPECT_EQ(+m.Rangs[2], 3u);
  EXPECT_EQ(+m.Rangs[4], 6u);
  TColonnesStatOrientation c;
  RangerColonnesStatOrientation(m, c);
  EXPECT_EQ(c.Affichees.size(), 15u);  // no column lost at the next opening
  // Down: the mirror rule.
  m = Modele();
  affichees = {0, 2, 1};
  DescendreColonneStatOrientation(m, affichees, 2, 1);
  EXPECT_EQ(+m.Rangs[1], 3u);
  EXPECT_EQ(+m.Rangs[2], 2u);
}

// The window over a base with one orientation model, the statistics panel docked in a window as
// the orientation page docks it: the column window changes both lists of the panel.
class ParamOrientation : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserComposantsUI();
    essai::PreparerDomaineDeTest();
    InitialiserModeleOrientation();
    base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
    ASSERT_TRUE(CreerModeleOrientation("ESSAI"));
    TArticleModeleOrientation m = ModeleOrientationCourant();
    m.Visibles[14] = 0;
    m.Visibles[12] = 0;
    ASSERT_TRUE(ModifierModeleOrientationCourant(m));
    InitialiserAffichageStatOrientationClasse();
    hote = std::make_unique<TForm>(&Application());
    AfficherStatOrientationClasse(hote.get());
  }
  void TearDown() override {
    MasquerStatOrientationClasse();
    LibererFichesALiberer();
    DetruireFichesEnAttente();
    hote.reset();
    base.reset();
    essai::OublierDomaineDeTest();
    FinaliserComposantsUI();
  }
  static std::vector<TLumStringList*> Listes() { return ServicesPersonnalisationStatOrientation().ListesStatistiques(); }
  essai::TDossierEssai dossier{"paramorientation"};
  essai::PBaseDomaineDeTest base;
  std::unique_ptr<TForm> hote;
  TSessionHeadless s;
};

TEST_F(ParamOrientation, HidingEveryColumnIsWrittenAtOnceAndAppliedOnClosing) {
  s.script("tout cacher", [](TSessionHeadless& x) {
    auto& f = x.find<TFicheParamOrientation>("FicheParamOrientation");
    EXPECT_EQ(f.LumSelectionColonnes->ElementsOrigine().nombre, 2u);
    EXPECT_EQ(f.LumSelectionColonnes->ElementsDestination().nombre, 13u);
    f.LumSelectionColonnes->TransfererToutVersOrigine();
    EXPECT_EQ(ModeleOrientationCourant().Visibles[0], 0);  // written at once
    x.click("BtnFermer");
  });
  OuvrirPersonnalisationStatOrientation();
  EXPECT_EQ(s.pendingScripts(), 0u);
  ASSERT_EQ(Listes().size(), 2u);  // the panel's two steps' lists
  for (TLumStringList* l : Listes())
    for (const char* titre : TitresColonnesStatOrientation) EXPECT_FALSE(l->EstColonneVisibleParNom(titre)) << titre;
}

TEST_F(ParamOrientation, Snapshot) {
  TFicheParamOrientation f(&Application());
  f.Show();
  s.processMessages();
  VerifierImageReference(s, f, "personnalisation_stat_orientation");
}

}  // namespace
}  // namespace korvale
