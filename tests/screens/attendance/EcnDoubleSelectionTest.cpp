// The dual-list dialog of the follow-up actions: what each list offers, where the dialog opens,
// how many rows show, the selection moving from one list to the other and the double click that
// validates; the entry-in-progress test put back around the actions' editor.
#include "screens/attendance/EcnDoubleSelection.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "domain/schoollife/KorActionDeSuivi.h"
#include "screens/InitialisationEcrans.h"
#include "screens/general/RegistresFiches.h"
#include "tests/domain/schoollife/RetardsDeTest.h"
#include "tests/screens/attendance/GrilleAbsenceDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/entry/ChampsSaisieNote.h"

namespace korvale {
namespace {

TEST(ActionsSuivi, TheDialogOpensBesideItsListWithinTheScreen) {
  const TRect ecran{0, 0, 1280, 1024};
  const struct {
    TRect rect;
    TPoint attendu;
  } cas[] = {
      {{100, 200, 300, 220}, {300, 188}},     // right of the rectangle, 12 above its top
      {{1000, 200, 1200, 220}, {760, 188}},   // near the right edge: to its left
      {{100, 900, 300, 920}, {300, 412}},     // near the bottom: centred down
      {{0, 0, 0, 0}, {520, 412}},             // no rectangle: centred
      {{150, 200, 1200, 220}, {520, 188}},    // fits on neither side: centred across
  };
  for (const auto& c : cas) {
    const TPoint p = PlacerDialogueSuivi(c.rect, 240, 200, ecran);
    EXPECT_EQ(p.X, c.attendu.X) << c.rect.Left << " " << c.rect.Top;
    EXPECT_EQ(p.Y, c.attendu.Y) << c.rect.Left << " " << c.rect.Top;
  }
  for (auto [lignes, affichees] : {std::pair{0, 8}, {3, 8}, {10, 10}, {12, 12}, {40, 12}})
    EXPECT_EQ(LignesAfficheesDoubleSelection(lignes), affichees) << lignes;
}

TEST(ActionsSuivi, TheEntryInProgressTestComesBackAroundTheEditor) {
  const auto avant = CrochetSaisieSpecialiseeEnCours;
  CrochetSaisieSpecialiseeEnCours = [] { return true; };
  bool pendant = true;
  ExecuterSansSaisieEnCours([&] { pendant = CrochetSaisieSpecialiseeEnCours(); });
  EXPECT_FALSE(pendant);
  EXPECT_TRUE(CrochetSaisieSpecialiseeEnCours());
  EXPECT_THROW(ExecuterSansSaisieEnCours([] { throw std::runtime_error("editeur"); }), std::runtime_error);
  ASSERT_TRUE(CrochetSaisieSpecialiseeEnCours);
  EXPECT_TRUE(CrochetSaisieSpecialiseeEnCours());
  CrochetSaisieSpecialiseeEnCours = avant;
}

class DoubleSelectionActions : public essai::RetardsDeTest {
 protected:
  void AvantBase() override {
    RetardsDeTest::AvantBase();
    essai::InitialiserTablesSaisieGrilleDeTest();
  }
  void SetUp() override {
    RetardsDeTest::SetUp();
    InitialiserComposantsUI();
    InitialiserEcrans();
  }
  void TearDown() override {
    LibererFichesALiberer();
    FicheDoubleSelection = nullptr;
    FinaliserComposantsUI();
    RetardsDeTest::TearDown();
  }
  // The centre of data row `ligne` (from 1) of a list.
  static TPoint Ligne(TLumStringList& l, int32_t ligne) {
    const TRect r = l.DonnerRectCellule(1, ligne - 1 + l.FixedRows());
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  TSessionHeadless s;
};

TEST_F(DoubleSelectionActions, EachListOffersItsActionsAndNoneOnlyForAResponseAlone) {
  const std::vector<TElementActionSuivi> envois = ListerActionsSuivi(true, false), reponses = ListerActionsSuivi(false, false);
  ASSERT_EQ(envois.size(), 6u);
  ASSERT_EQ(reponses.size(), 6u);
  for (const auto& e : envois) EXPECT_NE(e.Numero, 0u);
  const std::vector<TElementActionSuivi> avecAucune = ListerActionsSuivi(false, true);
  ASSERT_EQ(avecAucune.size(), 7u);
  EXPECT_EQ(avecAucune[0].Numero, 0u);
  // The response alone: "none" first, and choosing it validates with no action.
  s.script("aucune", [](TSessionHeadless& x) {
    TFicheDoubleSelection& f = *FicheDoubleSelection;
    EXPECT_FALSE(f.PanelListe1->Visible());
    ASSERT_EQ(f.Elements2.size(), 7u);
    EXPECT_EQ(f.Elements2[0].Numero, 0u);
    EXPECT_FALSE(f.BoutonValider->Enabled());
    x.advance(600);
    x.doubleClick(f.ListeDoubleSelection2, Ligne(*f.ListeDoubleSelection2, 1));
  });
  uint32_t action = 12345;
  EXPECT_TRUE(ChoisirActionSuivi(nullptr, false, true, action));
  EXPECT_EQ(action, 0u);
  EXPECT_EQ(s.pendingScripts(), 0u);
}

TEST_F(DoubleSelectionActions, AResponseRowTakesTheSelectionAndADoubleClickValidates) {
  const std::vector<TElementActionSuivi> envois = ListerActionsSuivi(true, false), reponses = ListerActionsSuivi(false, false);
  uint32_t action = envois[1].Numero;
  s.script("reponse", [&](TSessionHeadless& x) {
    TFicheDoubleSelection& f = *FicheDoubleSelection;
    // Both lists, no "none"; the current action selected.
    ASSERT_EQ(f.Elements2.size(), 6u);
    EXPECT_EQ(f.ListeDoubleSelection->DonnerLigneSelectionnee(1), 2);
    EXPECT_TRUE(f.BoutonValider->Enabled());
    VerifierImageReference(x, f, "double_selection_actions");
    x.advance(600);
    x.click(f.ListeDoubleSelection2, Ligne(*f.ListeDoubleSelection2, 3));
    EXPECT_EQ(f.ListeDoubleSelection->DonnerNombreLignesSelectionnees(), 0);
    EXPECT_EQ(f.ListeDoubleSelection2->DonnerLigneSelectionnee(1), 3);
    x.advance(600);
    x.doubleClick(f.ListeDoubleSelection2, Ligne(*f.ListeDoubleSelection2, 3));
  });
  EXPECT_TRUE(ChoisirActionSuivi(nullptr, true, true, action));
  EXPECT_EQ(action, reponses[2].Numero);
  EXPECT_EQ(FicheDoubleSelection->ModalResult, mrOk);
  // Escape leaves the action as it was.
  s.scriptKey(VK_ESCAPE);
  EXPECT_FALSE(ChoisirActionSuivi(nullptr, true, true, action));
  EXPECT_EQ(action, reponses[2].Numero);
  EXPECT_EQ(s.pendingScripts(), 0u);
}

}  // namespace
}  // namespace korvale
