/*
 * Checks how combo boxes are filled from the civility, country and student status tables, and how
 * the selected record is read back. The fixture prepares the domain, registers the tables and
 * creates a temporary base; the tests then create records, fill the one combo and compare its
 * texts, objects and selection. Each item carries its record number as object, and the blank first
 * item carries 0, so a reading of zero means no record. The last tests cover the civility
 * operations and the sorting of items, the latter without a base.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/orders/KorOrdreReseau.h"
#include "domain/reference/KorCivilite.h"
#include "domain/reference/KorPays.h"
#include "domain/reference/KorStatutEleve.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/orders/OrdreReseau.h"
#include "screens/general/AffichageTableEnComboBox.h"
#include "netbase/FormatterEssai.h"
#include "netbase/domain/OperationsBase.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "toolkit/ui/SessionHeadless.h"

namespace korvale {
namespace {

class TablesEnComboBox : public ::testing::Test {
 protected:
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    InitialiserCivilite();
    InitialiserPays();
    InitialiserStatutEleve();
    base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
    combo = new TComboBox(&fiche);
    combo->SetParent(&fiche);
    combo->SetStyle(csDropDownList);
  }
  void TearDown() override {
    // The base is released first, while the domain it was created in is still set up.
    base.reset();
    essai::OublierDomaineDeTest();
    // The third family is taken from the table's own description and shifted into the high 16
    // bits, the form the two literals already have.
    for (uint32_t famille : {0x120000u, 0x200000u, uint32_t(TableStatutEleve().Description().Famille) << 16})
      EnregistrerFamilleRequetes(famille, 0, nullptr);
  }
  std::vector<std::string> Textes() const {
    std::vector<std::string> v;
    for (int i = 0; i < combo->Items().Count(); ++i) v.push_back(combo->Items()[i]);
    return v;
  }
  // Declared before the form, so the session is destroyed after it.
  TSessionHeadless session;
  essai::TDossierEssai dossier{"combos"};
  essai::PBaseDomaineDeTest base;
  TForm fiche{nullptr};
  TComboBox* combo = nullptr;
};

TEST_F(TablesEnComboBox, ItemsCarryTheRecordsAndSelectionGoesThroughThem) {
  IPtr<IResultatParCode> r;
  ASSERT_TRUE(CreerCivilite(std::string("Docteur"), r, 0));
  const uint32_t docteur = TableCivilite().NumeroCourant();
  TUtilitaireAffichageCivilite::RemplirEtSelectionner(0, *combo);
  EXPECT_EQ(combo->ItemIndex(), 0);
  EXPECT_EQ(combo->Items()[0], "");
  EXPECT_EQ(TUtilitaireAffichageCivilite::DonnerArticleSelectionne(*combo), 0u);
  // Labels in the order of the label key, the record number as object.
  const std::vector<std::string> textes = Textes();
  ASSERT_GE(textes.size(), 3u);
  // Starts at 2 so that the first comparison is between items 1 and 2; the blank item 0 is outside
  // the order.
  for (size_t i = 2; i < textes.size(); ++i) EXPECT_LE(textes[i - 1], textes[i]) << i;
  TUtilitaireAffichageCivilite::RemplirEtSelectionner(docteur, *combo);
  EXPECT_EQ(combo->Text(), "Docteur");
  EXPECT_EQ(TUtilitaireAffichageCivilite::DonnerArticleSelectionne(*combo), docteur);
}

TEST_F(TablesEnComboBox, ARecordLeftOutSelectsNothingAndReadsZero) {
  ASSERT_TRUE(CreerPays("99", "Atlantide", ""));   // no nationality
  const uint32_t atlantide = TablePays().NumeroCourant();
  ASSERT_TRUE(CreerPays("98", "Utopie", "Utopienne"));
  // The record has no nationality, so the filler has no item for it: the index is -1, not the
  // blank item's 0, yet both read as record 0.
  TUtilitaireAffichageNationalite::RemplirEtSelectionner(atlantide, *combo);
  EXPECT_EQ(combo->ItemIndex(), -1);
  EXPECT_EQ(TUtilitaireAffichageNationalite::DonnerArticleSelectionne(*combo), 0u);
  // A missing text and the blank position both fail this test; only a real entry passes.
  EXPECT_EQ(combo->Items().IndexOf("Utopienne") > 0, true);
  TUtilitaireAffichagePays::RemplirEtSelectionner(atlantide, *combo);
  EXPECT_EQ(combo->Text(), "Atlantide");
}

TEST_F(TablesEnComboBox, EveryFillerOfTheFamilyFollowsTheSameContract) {
  TraiterApresChargementTables();
  ASSERT_TRUE(CreerStatutEleve("Externe"));
  ASSERT_TRUE(CreerStatutEleve("Demi-pensionnaire"));
  // The fillers share one combo, so each must replace the previous content: appended items would
  // put a blank text past index 0 and fail the inner loop.
  for (auto remplir : {&TUtilitaireAffichageStatutEleve::Remplir, &TUtilitaireAffichageCivilite::Remplir,
                       &TUtilitaireAffichagePays::Remplir}) {
    remplir(*combo);
    ASSERT_GE(combo->Items().Count(), 2);
    EXPECT_EQ(combo->Items()[0], "");
    EXPECT_EQ(combo->Items().Objects(0), 0);
    for (int i = 1; i < combo->Items().Count(); ++i) {
      EXPECT_FALSE(combo->Items()[i].empty());
      EXPECT_NE(combo->Items().Objects(i), 0);
    }
  }
}

TEST_F(TablesEnComboBox, CivilityWrappersCutTheLabelAndReportTheFailure) {
  IPtr<IResultatParCode> r;
  // With the "Y" added the label has 25 characters, and the stored one keeps 20: "Monsieur le
  // Professe".
  const std::string long25 = "Monsieur le Professeur X";   // 24
  ASSERT_TRUE(CreerCivilite(long25 + "Y", r, 0));
  EXPECT_EQ(DonnerLibelleCiviliteCourante(), (long25 + "Y").substr(0, 20));
  const uint32_t numero = TableCivilite().NumeroCourant();
  // No record number is passed: the change applies to the current record, the one just created.
  ASSERT_TRUE(ModifierNomCivilite(std::string("Ma\xEEtre"), r, 0));
  EXPECT_EQ(DonnerLibelleCivilite(numero), "Ma\xEEtre");
  EXPECT_FALSE(CreerCivilite(std::string("ma\xCEtre"), r, 0));   // the same label, case aside
  ASSERT_TRUE(r);
  // Cleared so that the last assertion proves the failed deletion filled the result itself, not
  // the refused creation before it.
  r = nullptr;
  EXPECT_TRUE(SupprimerCivilite(numero, r, 0));
  // Holds when the record is gone, or when its number no longer gives the deleted label.
  EXPECT_FALSE(EstArticleCivilite(numero) && DonnerLibelleCivilite(numero) == "Ma\xEEtre");
  EXPECT_FALSE(SupprimerCivilite(numero + 1000, r, 0));   // no such record
  ASSERT_TRUE(r);
}

TEST(TrierElements, SortsIgnoringCaseAndDropsLaterDuplicates) {
  TSessionHeadless s;
  TForm f(nullptr);
  auto* c = new TComboBox(&f);
  // An empty list must be accepted and stay empty.
  TUtilitaireAffichageTableEnComboBox::TrierElements(c->Items());
  EXPECT_EQ(c->Items().Count(), 0);
  c->Items().Add("B", 1);
  c->Items().Add("A", 2);
  // Equals "B" once case is ignored and was added later, so it is dropped with its object 3. Five
  // items become four, with objects 2, 1, 4 and 5: each object moves with its text.
  c->Items().Add("b", 3);
  c->Items().Add("\xC3\x89" "cole", 4);   // UTF-8 "École" sorts with the E
  c->Items().Add("F", 5);
  TUtilitaireAffichageTableEnComboBox::TrierElements(c->Items());
  ASSERT_EQ(c->Items().Count(), 4);
  EXPECT_EQ(c->Items()[0], "A");
  EXPECT_EQ(c->Items().Objects(0), 2);
  EXPECT_EQ(c->Items()[1], "B");
  EXPECT_EQ(c->Items().Objects(1), 1);
  EXPECT_EQ(c->Items()[2], "\xC3\x89" "cole");
  EXPECT_EQ(c->Items()[3], "F");
}

}  // namespace
}  // namespace korvale
