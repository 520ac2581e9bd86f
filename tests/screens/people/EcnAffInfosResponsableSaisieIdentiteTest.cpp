#include "screens/people/EcnAffInfosResponsableSaisieIdentite.h"

#include <gtest/gtest.h>

#include <string>

#include "domain/orders/OrdresKor_RelationProfessionSituation.h"
#include "netbase/FormatterEssai.h"
#include "domain/orders/OrdresEntite.h"
#include "screens/general/EcnLstSelection.h"
#include "screens/general/RegistresFiches.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "tests/domain/structure/ResponsableDeTest.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"

namespace korvale {
namespace {

class ListesValeursResponsable : public ::testing::Test {
 protected:
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    essai::InitialiserTablesLibellesSconet();
    base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
    InitialiserComposantsUI();
    EnregistrerFicheListeSelection();
    CodeSconetEnAttente.clear();
    LibelleCourtEnAttente.clear();
  }
  void TearDown() override {
    LibererFichesALiberer();
    FinaliserComposantsUI();
    base.reset();
    essai::OublierDomaineDeTest();
    for (uint32_t famille : {0x120000u, 0x200000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
  }
  static TLumStringList& Liste(TSessionHeadless& x) {
    return x.find<TFicheListeSelection>("FicheListeSelection").Liste();
  }
  // Clicks the cell of column `col` (from 0) of row `row`.
  static void Cliquer(TSessionHeadless& x, int32_t col, int32_t row) {
    TLumStringList& l = Liste(x);
    x.advance(600);
    const TRect r = l.DonnerRectCellule(col, row);
    x.click(&l, {r.Left + 5, r.Top + 5});
  }
  static void DoubleCliquer(TSessionHeadless& x, int32_t col, int32_t row) {
    TLumStringList& l = Liste(x);
    x.advance(600);
    const TRect r = l.DonnerRectCellule(col, row);
    x.doubleClick(&l, {r.Left + 5, r.Top + 5});
  }
  static void Taper(TSessionHeadless& x, const std::string& texte, uint16_t touche = VK_RETURN) {
    x.typeText(texte);
    x.key(touche);
  }
  TSessionHeadless s;
  essai::TDossierEssai dossier{"valeurs_responsable"};
  essai::PBaseDomaineDeTest base;
};

// An empty table gives a list of its title and creation rows only.
TEST_F(ListesValeursResponsable, AnEmptyTableListsNoValueRow) {
  s.script("vide", [](TSessionHeadless& x) {
    TLumStringList& l = Liste(x);
    EXPECT_EQ(l.RowCount(), l.FixedRows());
    x.click("BtnAnnuler");
  });
  EXPECT_FALSE(ChoisirProfession(0));
  EXPECT_EQ(s.pendingScripts(), 0u);
}

// Escape on the creation row's code drops it and stays; Enter keeps the code and the short
// label, and the label creates the situation with both; the pending values are emptied and
// the new situation is chosen.
TEST_F(ListesValeursResponsable, ASituationIsCreatedFromTheCreationRow) {
  s.script("code abandonne", [](TSessionHeadless& x) { Cliquer(x, 0, 1); });
  s.script("echap", [](TSessionHeadless& x) { Taper(x, "Z", VK_ESCAPE); });
  s.script("code", [](TSessionHeadless& x) {
    EXPECT_EQ(CodeSconetEnAttente, "");
    Cliquer(x, 0, 1);
  });
  s.script("code tape", [](TSessionHeadless& x) { Taper(x, "AB"); });  // one character kept
  s.script("libelle court", [](TSessionHeadless& x) {
    EXPECT_EQ(CodeSconetEnAttente, "A");
    EXPECT_EQ(TableSituation().Nombre(), 0u);
    Taper(x, "Salari\xC3\xA9");
  });
  s.script("libelle", [](TSessionHeadless& x) {
    EXPECT_EQ(LibelleCourtEnAttente, "Salari\xE9");
    Taper(x, "Salari\xC3\xA9 du priv\xC3\xA9");
  });
  s.script("valider", [](TSessionHeadless& x) {
    EXPECT_EQ(CodeSconetEnAttente, "");
    EXPECT_EQ(LibelleCourtEnAttente, "");
    TLumStringList& l = Liste(x);
    EXPECT_EQ(l.RowCount() - l.FixedRows(), 1);
    Cliquer(x, 2, l.FixedRows());
    x.click("BtnValider");
  });
  EXPECT_TRUE(ChoisirSituation(0));
  ASSERT_EQ(TableSituation().Nombre(), 1u);
  const auto& a = *reinterpret_cast<const TArticleSituation*>(TableSituation().Article());
  EXPECT_EQ(a.LibelleLong.Lire(), "Salari\xE9 du priv\xE9");
  EXPECT_EQ(a.LibelleCourt.Lire(), "Salari\xE9");
  EXPECT_EQ(a.CodeSconet.Lire(), "A");
  EXPECT_EQ(s.pendingScripts(), 0u);
}

// Each table's creation stores the pending code and short label, whichever its order takes.
TEST_F(ListesValeursResponsable, EveryTableStoresThePendingCodeAndShortLabel) {
  const struct {
    bool (*choisir)();
    TTableDomaine& (*table)();
    const char* code;
  } cas[] = {{[] { return ChoisirProfession(0); }, TableProfession, "54"},
             {ChoisirLienParente, TableLienParente, "P"}};
  for (const auto& c : cas) {
    s.script("code", [](TSessionHeadless& x) { Cliquer(x, 0, 1); });
    s.script("code tape", [&c](TSessionHeadless& x) { Taper(x, c.code); });
    s.script("court", [](TSessionHeadless& x) { Taper(x, "Court"); });
    s.script("libelle", [](TSessionHeadless& x) { Taper(x, "Long"); });
    s.script("fin", [](TSessionHeadless& x) { x.click("BtnAnnuler"); });
    EXPECT_FALSE(c.choisir());
    ASSERT_EQ(c.table().Nombre(), 1u);
    ASSERT_TRUE(LirePremierXi(c.table().Xi(), 2));
    const uint8_t* article = c.table().Article();
    const auto& a = *reinterpret_cast<const TArticleLienParente*>(article);
    EXPECT_EQ(a.LibelleLong.Lire(), "Long");
    EXPECT_EQ(a.LibelleCourt.Lire(), "Court");
    EXPECT_EQ(&c.table() == &TableProfession() ? reinterpret_cast<const TArticleProfession*>(article)->CodeSconet.Lire()
                                               : a.CodeSconet.Lire(),
              c.code);
  }
  EXPECT_EQ(s.pendingScripts(), 0u);
}

// A value row's cell is written at once; a label taken by another value is refused with the
// table's message and changes nothing; a label emptied counts as abandoned.
TEST_F(ListesValeursResponsable, ValueRowsAreChangedInPlaceAndDuplicatesRefused) {
  ASSERT_TRUE(CreerLienParente("Mere"));
  ASSERT_TRUE(CreerLienParente("Pere"));
  const uint32_t mere = DonnerNumeroLienParenteDeLibelle("Mere");
  s.script("code", [](TSessionHeadless& x) { DoubleCliquer(x, 0, Liste(x).FixedRows()); });
  s.script("code tape", [](TSessionHeadless& x) { Taper(x, "M"); });
  s.script("libelle", [](TSessionHeadless& x) { DoubleCliquer(x, 2, Liste(x).FixedRows()); });
  s.script("doublon", [](TSessionHeadless& x) { Taper(x, "Pere"); });
  s.scriptResult(mrOk);  // the refusal message
  s.script("vide", [](TSessionHeadless& x) { DoubleCliquer(x, 2, Liste(x).FixedRows()); });
  s.script("vide tape", [](TSessionHeadless& x) {
    x.key(VK_BACK);
    x.key(VK_DELETE);
    Taper(x, "");
  });
  s.script("fin", [](TSessionHeadless& x) { x.click("BtnAnnuler"); });
  EXPECT_FALSE(ChoisirLienParente());
  EXPECT_EQ(DonnerLibelleLongLienParente(mere), "Mere");
  ASSERT_TRUE(PositionnerLienParenteSurNumero(mere));
  EXPECT_EQ(reinterpret_cast<const TArticleLienParente*>(TableLienParente().Article())->CodeSconet.Lire(), "M");
  EXPECT_EQ(TableLienParente().Nombre(), 2u);
  EXPECT_EQ(s.pendingScripts(), 0u);
}

// With a profession that has one situation, that situation is black and the others grey; the
// deletion of a value (never in use here) removes it.
TEST_F(ListesValeursResponsable, CompatibleSituationsAreMarkedAndValuesDeleted) {
  ASSERT_TRUE(CreerProfession("Employ\xE9", "54"));
  const uint32_t profession = TableProfession().NumeroCourant();
  for (const char* libelle : {"Au ch\xF4mage", "Retrait\xE9", "Salari\xE9"}) ASSERT_TRUE(CreerSituation(libelle, "S"));
  auto* ordre = korvale::Creer<TOrdreCreerRelationProfessionSituation>(uint8_t{0});
  ordre->EcrireParametreCardinal(2, profession);
  ordre->EcrireParametreCardinal(3, DonnerNumeroSituationDeLibelle("Salari\xE9"));
  ASSERT_EQ(ordres_entite::ExecuterIci(ordre), nullptr);
  s.script("vue", [](TSessionHeadless& x) {
    VerifierImageReference(x, x.find<TFicheListeSelection>("FicheListeSelection"), "liste_situations_compatibles");
    TLumStringList& l = Liste(x);
    Cliquer(x, 2, l.FixedRows() + 1);
    EXPECT_EQ(TableSituation().NumeroCourant(), DonnerNumeroSituationDeLibelle("Retrait\xE9"));
    l.SetFocus();
    x.key(VK_DELETE);
    x.click("BtnAnnuler");
  });
  EXPECT_FALSE(ChoisirSituation(profession));
  EXPECT_EQ(TableSituation().Nombre(), 2u);
  EXPECT_EQ(DonnerNumeroSituationDeLibelle("Retrait\xE9"), 0u);
  EXPECT_EQ(s.pendingScripts(), 0u);
}

}  // namespace
}  // namespace korvale
