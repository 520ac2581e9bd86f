/*
 * Fills one combo box from each of three label tables in turn and checks the texts, their order
 * and the record number attached to each item. The fixture registers the tables, creates a base in
 * a test folder and puts a drop-down list on a form. Records are written straight into the tables,
 * and the test then compares the combo's items with the numbers those writes returned.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/reference/KorMotifDeSortie.h"
#include "domain/reference/KorProvenance.h"
#include "domain/reference/KorStatutEleve.h"
#include "netbase/FormatterEssai.h"
#include "screens/general/AffichageTableEnComboBox.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "toolkit/ui/SessionHeadless.h"

namespace korvale {
namespace {

// The status, origin and exit-reason combos over tables written directly (an empty label
// included, which no order would make).
class CombosLibellesSconet : public ::testing::Test {
 protected:
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    InitialiserStatutEleve();
    InitialiserProvenance();
    InitialiserMotifDeSortie();
    base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
    combo = new TComboBox(&fiche);
    combo->SetParent(&fiche);
    combo->SetStyle(csDropDownList);
  }
  void TearDown() override {
    base.reset();
    essai::OublierDomaineDeTest();
    // A family sits in the upper 16 bits of the key, so 0x0E becomes 0x0E0000. Registering it with
    // a zero count and a null table withdraws its requests before the next test.
    for (TTableDomaine* t : {&TableStatutEleve(), &TableProvenance(), &TableMotifDeSortie()})
      EnregistrerFamilleRequetes(uint32_t(t->Description().Famille) << 16, 0, nullptr);
  }
  // One record layout serves all three tables. The {} zeroes every field but the long label set
  // here, and 0 is returned when the creation fails.
  static uint32_t Ecrire(TTableDomaine& t, const std::string& libelle) {
    TArticleLibellesSconet<2> a{};
    a.LibelleLong.Ecrire(libelle);
    return t.Creer(reinterpret_cast<const uint8_t*>(&a)) ? t.NumeroCourant() : 0;
  }
  std::vector<std::string> Textes() const {
    std::vector<std::string> v;
    for (int i = 0; i < combo->Items().Count(); ++i) v.push_back(combo->Items()[i]);
    return v;
  }
  // Members are built in this order and destroyed in reverse, so the session exists before the
  // form and outlives it.
  TSessionHeadless session;
  essai::TDossierEssai dossier{"combos_sconet"};
  essai::PBaseDomaineDeTest base;
  TForm fiche{nullptr};
  TComboBox* combo = nullptr;
};

TEST_F(CombosLibellesSconet, AnEmptyTableGivesTheEmptyItemAndAnEmptyLabelIsSkipped) {
  const struct {
    TTableDomaine& (*table)();
    void (*remplir)(TComboBox&);
  } combos[] = {{TableStatutEleve, &TUtilitaireAffichageStatutEleve::Remplir},
                {TableProvenance, &TUtilitaireAffichageProvenance::Remplir},
                {TableMotifDeSortie, &TUtilitaireAffichageMotifDeSortie::Remplir}};
  for (const auto& c : combos) {
    TTableDomaine& t = c.table();
    t.Parcourir([&] { return t.Supprimer(); });
    c.remplir(*combo);
    ASSERT_EQ(Textes(), std::vector<std::string>{""});
    EXPECT_EQ(combo->Items().Objects(0), 0);
    // Created before "alpha" but expected after it: the combo sorts by label, not by creation.
    const uint32_t zoe = Ecrire(t, "Zo\xE9");
    ASSERT_NE(Ecrire(t, ""), 0u);
    const uint32_t alpha = Ecrire(t, "alpha");
    // The product is zero as soon as one of the two creations has failed.
    ASSERT_NE(zoe * alpha, 0u);
    // The last creation left another record current; moving to this one lets the final check tell
    // a restored position from an untouched one.
    LireArticleXi(t.Xi(), zoe);
    c.remplir(*combo);
    // Three records give two items after the blank one, and the stored byte E9 comes out as the
    // UTF-8 pair C3 A9.
    EXPECT_EQ(Textes(), (std::vector<std::string>{"", "alpha", "Zo\xC3\xA9"}));
    EXPECT_EQ(combo->Items().Objects(1), intptr_t(alpha));
    EXPECT_EQ(combo->Items().Objects(2), intptr_t(zoe));
    EXPECT_EQ(t.NumeroCourant(), zoe);   // the table's current record is kept
  }
}

}  // namespace
}  // namespace korvale
