/*
 * Drives the civility and country choosers through a headless UI session over a freshly created
 * base, and checks the text of the question asked before deleting a country. Each chooser test
 * queues its scripts first, then calls ChoisirCivilite or ChoisirPays, during which the queued
 * steps run in order against the open list window. The scripts click, type and press keys as a
 * user would, and the assertions then read the domain tables. A final count of zero pending
 * scripts proves that no queued step was skipped.
 */
#include "screens/people/EcnCivilite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "domain/orders/KorOrdreReseau.h"
#include "domain/reference/KorCivilite.h"
#include "domain/reference/KorPays.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/orders/OrdreReseau.h"
#include "netbase/FormatterEssai.h"
#include "screens/general/AffichageTableEnComboBox.h"
#include "screens/general/EcnLstSelection.h"
#include "screens/general/RegistresFiches.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"

namespace korvale {
namespace {

class ListesCivilitesPays : public ::testing::Test {
 protected:
  // The orders and both tables are initialised before the base is created, and the list window is
  // registered once the UI components are ready.
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    InitialiserCivilite();
    InitialiserPays();
    base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
    InitialiserComposantsUI();
    EnregistrerFicheListeSelection();
  }
  // Undoes SetUp from the UI down: windows awaiting release go before the UI components, and the
  // base is closed before the domain set-up is forgotten.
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
  // The row counts from the top of the grid, fixed rows included: row 1 is the creation row. The
  // click lands 5 pixels inside the first column's cell.
  static void Cliquer(TSessionHeadless& x, int32_t row) {
    TLumStringList& l = Liste(x);
    x.advance(600);
    const TRect r = l.DonnerRectCellule(0, row);
    x.click(&l, {r.Left + 5, r.Top + 5});
  }
  TSessionHeadless s;
  // Declared before base, so it is destroyed after it.
  essai::TDossierEssai dossier{"civilites"};
  essai::PBaseDomaineDeTest base;
};

// The rows of the civilities list: labels in label order, the blank civility left out.
std::vector<uint32_t> CivilitesListees() {
  std::vector<uint32_t> v;
  // Positions in the index start at 1, so the loop runs up to and including the record count.
  for (uint32_t p = 1; p <= TableCivilite().Nombre(); ++p) {
    const uint32_t n = DonnerArticleALaPositionXi(TableCivilite().Xi(), p, 3);
    if (DonnerLibelleCivilite(n).find_first_not_of(' ') != std::string::npos) v.push_back(n);
  }
  return v;
}

// The blank civility is never listed, even where its label sorts after another; the first five
// civilities stay when deleted; another one goes.
TEST_F(ListesCivilitesPays, OnlyCivilitiesAfterTheFirstFiveAreDeleted) {
  IPtr<IResultatParCode> r;
  ASSERT_TRUE(CreerCivilite(std::string("Docteur"), r, 0));
  const uint32_t docteur = TableCivilite().NumeroCourant();
  ASSERT_GT(docteur, 5u);
  const uint32_t avant = TableCivilite().Nombre();
  const std::vector<uint32_t> listees = CivilitesListees();
  ASSERT_EQ(listees.size(), avant - 1);
  // Two passes: first a listed civility other than the new one, taken from the end of the list or,
  // if the new one sorts last, from its start; then the new one.
  for (uint32_t civilite : {listees.back() == docteur ? listees.front() : listees.back(), docteur}) {
    // Only the first pass is really checked here, its record number having to be at most 5; for
    // the new civility the test reduces to 1 <= 1.
    ASSERT_LE(civilite == docteur ? 1u : civilite, civilite == docteur ? 1u : 5u);
    s.script("supprimer", [&, civilite](TSessionHeadless& x) {
      TLumStringList& l = Liste(x);
      const std::vector<uint32_t> rangees = CivilitesListees();
      EXPECT_EQ(l.RowCount() - l.FixedRows(), static_cast<int32_t>(rangees.size()));
      const int32_t ligne = static_cast<int32_t>(std::find(rangees.begin(), rangees.end(), civilite) - rangees.begin()) + 1;
      Cliquer(x, ligne + l.FixedRows() - 1);
      EXPECT_EQ(TableCivilite().NumeroCourant(), civilite);
      l.SetFocus();   // the selection gave "Valider" the focus
      x.key(VK_DELETE);
      x.click("BtnAnnuler");
    });
    EXPECT_FALSE(ChoisirCivilite());
  }
  // Both windows were closed with "Annuler", yet one record is gone: a deletion takes effect at
  // once and cancelling doesn't restore it.
  EXPECT_EQ(TableCivilite().Nombre(), avant - 1);
  EXPECT_FALSE(TableCivilite().Existe(docteur));
  EXPECT_EQ(s.pendingScripts(), 0u);
}

// A new country is typed column by column; the code takes 3 characters; the country exists
// once its nationality is validated, and the chosen row is the table's current record.
TEST_F(ListesCivilitesPays, ANewCountryExistsOnceItsNationalityIsValidated) {
  ASSERT_TRUE(CreerPays("ALL", "Allemagne", "allemande"));
  const uint32_t avant = TablePays().Nombre();
  s.script("creation", [](TSessionHeadless& x) { Cliquer(x, 1); });
  s.script("code", [](TSessionHeadless& x) {
    x.typeText("ZRGX");
    x.key(VK_RETURN);
  });
  s.script("pays", [avant](TSessionHeadless& x) {
    // The fourth character typed is dropped, and the entry is held in PaysEnSaisie while the table
    // still has its old count.
    EXPECT_EQ(PaysEnSaisie.Code.Lire(), "ZRG");
    EXPECT_EQ(TablePays().Nombre(), avant);
    x.typeText("Zorgland");
    x.key(VK_RETURN);
  });
  s.script("nationalite", [avant](TSessionHeadless& x) {
    EXPECT_EQ(TablePays().Nombre(), avant);
    x.typeText("zorglandaise");
    x.key(VK_RETURN);
  });
  s.script("vue", [](TSessionHeadless& x) {
    VerifierImageReference(x, x.find<TFicheListeSelection>("FicheListeSelection"), "liste_pays");
    x.click("BtnValider");
  });
  EXPECT_TRUE(ChoisirPays(true));
  EXPECT_EQ(TablePays().Nombre(), avant + 1);
  EXPECT_EQ(DonnerLibellePaysCourant(), "Zorgland");
  EXPECT_EQ(DonnerNationalitePaysCourant(), "zorglandaise");
  EXPECT_EQ(s.pendingScripts(), 0u);
}

// The entry is UTF-8, the table Windows-1252: an accented civility is stored in the table's code
// page and shown back as typed.
TEST_F(ListesCivilitesPays, AnAccentedCivilityIsStoredInTheTablesCodePage) {
  const uint32_t avant = TableCivilite().Nombre();
  s.script("creation", [](TSessionHeadless& x) { Cliquer(x, 1); });
  s.script("civilite", [](TSessionHeadless& x) {
    x.typeText("M\xC3\xA8re");
    x.key(VK_RETURN);
  });
  s.script("fermer", [](TSessionHeadless& x) { x.click("BtnAnnuler"); });
  // The result is not tested: the window is closed with "Annuler", but the civility was already
  // stored when Enter ended the entry.
  ChoisirCivilite();
  ASSERT_EQ(TableCivilite().Nombre(), avant + 1);
  bool trouvee = false;
  // Searches by record number rather than position. The bound goes one past the count to allow for
  // one unused number, and Existe keeps missing records from being read.
  for (uint32_t n = 1; n <= TableCivilite().Nombre() + 1; ++n) trouvee |= TableCivilite().Existe(n) && DonnerLibelleCivilite(n) == "M\xE8re";
  EXPECT_TRUE(trouvee);
  EXPECT_EQ(s.pendingScripts(), 0u);
}

// The question before deleting a used country names every use.
TEST(QuestionPays, EveryUseIsNamed) {
  const std::string q = QuestionSuppressionPays(PAYS_UTILISE_ELEVE_1 | PAYS_UTILISE_RESPONSABLE);
  EXPECT_NE(q.find("\r\n   - nationalit\xE9 d'un \xE9l\xE8ve"), std::string::npos);
  EXPECT_NE(q.find("\r\n   - adresse d'un responsable"), std::string::npos);
  // A student's nationality and a student's address are separate uses, so setting the first must
  // not bring in the second.
  EXPECT_EQ(q.find("adresse d'un \xE9l\xE8ve"), std::string::npos);
  // The closing question is exactly 35 bytes long, so this compares the very end of the text.
  EXPECT_EQ(q.substr(q.size() - 35), "Voulez-vous vraiment le supprimer ?");
}

}  // namespace
}  // namespace korvale
