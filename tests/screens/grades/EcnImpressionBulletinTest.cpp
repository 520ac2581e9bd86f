#include "screens/grades/EcnImpressionBulletin.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "screens/InitialisationEcrans.h"
#include "screens/general/HoteEcrans.h"
#include "screens/grades/KorAffListeServicesSelection.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"

namespace korvale {
namespace {

// The printing page over a selection the test sets.
class PageImpressionBulletin : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserComposantsUI();
    fiche = std::make_unique<TFicheImpressionBulletin>(nullptr);
    fiche->ClassesSelectionnees = [this] { return classes; };
    fiche->ElevesSelectionnes = [this] { return eleves; };
  }
  void TearDown() override {
    fiche.reset();
    CrochetsImpressionBulletins() = {};
    EtatImpressionBulletins() = {};
    FinaliserComposantsUI();
  }
  const std::string& Titre() const { return fiche->PanelTitreImpressionBulletin->Caption(); }

  TSessionHeadless session;
  std::unique_ptr<TFicheImpressionBulletin> fiche;
  bool classes = false;
  std::vector<uint32_t> eleves{4, 5, 6};
};

// Shown, the page makes the printing area active and titles what the selection prints; the
// students page's refresh and the selection's call keep the title; hidden, nothing changes it.
TEST_F(PageImpressionBulletin, TitleFollowsTheSelectionWhileShown) {
  fiche->Show();
  EXPECT_TRUE(EtatImpressionBulletins().ImpressionAffichee);
  EXPECT_TRUE(EtatImpressionBulletins().ImpressionActive);
  EXPECT_EQ(Titre(), "Sélectionnez une ou plusieurs classes") << "no class: whatever the students";
  EXPECT_TRUE(fiche->PanelTitreImpressionBulletin->Font().Style & fsBold);

  classes = true;
  ActualiserImpressionBulletinSurSelection();
  EXPECT_EQ(Titre(), "3 élèves sélectionnés pour l'impression");
  VerifierImageReference(session, *fiche, "impression_bulletin");

  eleves.clear();
  EtatImpressionBulletins().PageImpression = 1;
  ActualiserPageImpression(true);
  EXPECT_EQ(Titre(), "Sélectionnez les élèves à imprimer");

  fiche->Hide();
  EXPECT_FALSE(EtatImpressionBulletins().ImpressionActive);
  classes = false;
  ActualiserImpressionBulletinSurSelection();
  EXPECT_EQ(Titre(), "Sélectionnez les élèves à imprimer");
}

// The screens' start-up fills the students list's hook: a new selection retitles the shown page.
TEST_F(PageImpressionBulletin, TheStudentsListsHookRetitlesTheShownPage) {
  InitialiserEcrans();
  fiche->Show();
  classes = true;
  ASSERT_TRUE(CrochetsEcrans().ActualiserImpressionBulletinSurSelection);
  ASSERT_TRUE(EtatImpressionBulletins().ImpressionAffichee);
  AppelerCrochetEcran(CrochetsEcrans().ActualiserImpressionBulletinSurSelection);
  EXPECT_EQ(Titre(), "3 élèves sélectionnés pour l'impression");
  eleves = {7, 8};
  AppelerCrochetEcran(CrochetsEcrans().ActualiserImpressionBulletinSurSelection);
  EXPECT_EQ(Titre(), "2 élèves sélectionnés pour l'impression");
}

}  // namespace
}  // namespace korvale
