/*
 * Drives the family screen through a headless session: clicks and typed keys go in, then the
 * family tables, the grids, the host's menu and the filters are checked. The fixture registers the
 * tables and starts the UI components before a test, and undoes this after it. Families are
 * created straight in the tables before the screen opens, so its lists show them from the start.
 */
#include "screens/general/EcnParametreFamille.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/orders/KorOrdresSousFamille.h"
#include "domain/reference/KorFamille.h"
#include "domain/reference/KorRelationFamille.h"
#include "domain/reference/KorSousFamille.h"
#include "network/orders/OrdreReseau.h"
#include "tests/screens/general/HoteEcransDeTest.h"
#include "screens/general/KorMenus.h"
#include "screens/general/RegistresFiches.h"
#include "screens/general/UtilitairesEcrans.h"
#include "tests/domain/structure/ProfesseurDeTest.h"
#include "ui/ReferencesImages.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"

namespace korvale {
namespace {

// A host whose grade-file menu holds the two markers.
class HoteMenusFamilles : public THoteEcransEssai {
 public:
  HoteMenusFamilles() {
    for (TMenuItem* m : {debut, fin}) menu.Add(m);
  }
  TMenusFamillesHote MenusFamilles() override { return {&menu, debut, fin, nullptr}; }
  std::vector<std::string> Entrees() const {
    std::vector<std::string> e;
    // Both markers are left out: with debut at index 0 and fin at 2, the one caption read is that
    // of index 1.
    for (int i = menu.IndexOf(debut) + 1; i < menu.IndexOf(fin); ++i) e.push_back(menu.Items(i)->Caption);
    return e;
  }
  TMenuItem menu{nullptr};
  TMenuItem* debut = new TMenuItem(nullptr);
  TMenuItem* fin = new TMenuItem(nullptr);
};

class ParametreFamille : public essai::ProfesseurDeTest {
 protected:
  void InitialiserTables() override {
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    ProfesseurDeTest::InitialiserTables();
    InitialiserRelationFamille();
  }
  void SetUp() override {
    ProfesseurDeTest::SetUp();
    InitialiserComposantsUI();
    FiltresFamille = {};
  }
  void TearDown() override {
    // A test that stopped before opening the screen has no form to close. An open one is closed
    // and freed while the UI components are still there.
    if (FicheParametreFamille) {
      FermerParametresFamille();
      LibererFichesALiberer();
    }
    FiltresFamille = {};
    FinaliserComposantsUI();
    ProfesseurDeTest::TearDown();
    // Request handlers are registered outside the fixture, so those of these three families are
    // replaced by null to keep them from the next test.
    for (uint32_t famille : {0x0D0000u, 0x0E0000u, 0x2A0000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
  }
  // Clicks the first cell of grid row `row` of a list.
  void Cliquer(TLumStringList& l, int32_t row) {
    s.advance(600);
    const TRect r = l.DonnerRectCellule(0, row);
    s.click(&l, {r.Left + 5, r.Top + 5});
  }
  // A successful creation leaves the new record current, so its number can be read at once; 0
  // stands for a failed creation.
  uint32_t Famille(uint8_t genre, const std::string& nom) { return CreerFamille(genre, nom) ? TableFamille().NumeroCourant() : 0; }
  TSessionHeadless s;
  HoteMenusFamilles hote;
};

TEST_F(ParametreFamille, ANameTypedOnTheCreationRowMakesTheFamilyAndRebuildsTheTeacherMenu) {
  const uint32_t arts = Famille(1, "Arts");
  ASSERT_NE(arts, 0u);
  ASSERT_TRUE(CreerSousFamille(arts, "Dessin"));
  AfficherParametresFamille(nullptr, 0);
  TFicheParametreFamille& f = *FicheParametreFamille;
  f.Show();
  EXPECT_EQ(f.Genre, 1);
  EXPECT_EQ(f.ListeFamille->RowCount() - f.ListeFamille->FixedRows(), 1);
  // No family selected: the sub-family list has no creation row.
  EXPECT_EQ(f.ListeSousFamille->FixedRows(), 1);
  EXPECT_EQ(f.ListeSousFamille->LumOptions() & AvecCreation, 0);
  // The script is queued first because the click opens the entry that consumes it; no pending
  // script afterwards shows that the entry did open.
  s.script("nom", [](TSessionHeadless& x) {
    x.typeText("  Biologie ");
    x.key(VK_RETURN);
  });
  Cliquer(*f.ListeFamille, 1);
  EXPECT_EQ(s.pendingScripts(), 0u);
  ASSERT_EQ(CompterFamillesDeGenre(1), 2u);
  EXPECT_TRUE(PositionnerFamilleSurNom(1, "Biologie"));  // trimmed
  EXPECT_EQ(f.ListeFamille->RowCount() - f.ListeFamille->FixedRows(), 2);
  // The menu was rebuilt: the family with a sub-family has its entry, the new one none.
  EXPECT_EQ(hote.Entrees(), (std::vector<std::string>{LibelleEntreeFamille("Arts")}));
  // A name of blanks is refused and changes nothing.
  s.script("blancs", [](TSessionHeadless& x) {
    x.typeText("   ");
    x.key(VK_RETURN);
  });
  s.script("refus", [](TSessionHeadless& x) { x.key(VK_RETURN); });
  Cliquer(*f.ListeFamille, 1);
  EXPECT_EQ(CompterFamillesDeGenre(1), 2u);
}

TEST_F(ParametreFamille, RenamingTheFilteredFamilyKeepsTheFilterOnIt) {
  const uint32_t arts = Famille(1, "Arts");
  const uint32_t bio = Famille(1, "Biologie");
  ASSERT_TRUE(arts && bio);
  FiltresFamille[1] = 1;  // the other screens show "Arts", rank 1
  AfficherParametresFamille(nullptr, 0);
  TFicheParametreFamille& f = *FicheParametreFamille;
  f.Show();
  // Selecting "Arts" offers the sub-family creation row.
  Cliquer(*f.ListeFamille, 2);
  EXPECT_EQ(f.FamilleSelectionnee, arts);
  EXPECT_EQ(f.ListeSousFamille->FixedRows(), 2);
  s.script("renommer", [](TSessionHeadless& x) {
    // End puts the caret after "Arts" and four backspaces erase its four letters before the new
    // name is typed.
    x.key(VK_END);
    for (int i = 0; i < 4; ++i) x.key(VK_BACK);
    x.typeText("Zoologie");
    x.key(VK_RETURN);
  });
  s.advance(600);
  const TRect r = f.ListeFamille->DonnerRectCellule(0, 2);
  s.doubleClick(f.ListeFamille, {r.Left + 5, r.Top + 5});
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(DonnerNomFamille(arts), "Zoologie");
  EXPECT_EQ(DonnerRangFamille(arts), 2u);
  // Filters hold ranks, not record numbers. Once "Arts" is "Zoologie" it sorts after "Biologie",
  // so the filter must go from 1 to 2 to stay on it.
  EXPECT_EQ(FiltresFamille[1], 2);
}

}  // namespace
}  // namespace korvale
