/*
 * Drives the server selection window in a headless session: what validating does, how the height
 * follows the rows, what losing the focus does, and how it looks. A fixture builds the
 * application-wide window and takes it down again, since that window and the screen are shared by
 * the tests. In each test the session is declared before the fixture, so the fixture is destroyed
 * while the session still exists.
 */
#include <gtest/gtest.h>

#include "screens/general/HoteEcransDeTest.h"
#include "screens/server/SrvSelec.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"
#include "ui/controls/RoutinesDessin.h"

namespace korvale {
namespace {

struct FicheSelection {
  THoteEcransEssai hote;
  FicheSelection() {
    InitialiserComposantsUI();
    CreerFicheSelectionServeur();
    f = SrvFicheSelection;
    // Every test starts from five rows; those that need another count set it themselves.
    f->SrvListeSelection->SetRowCount(5);
  }
  ~FicheSelection() {
    TerminerRegistresFiches();   // the application-wide window goes first
    DefinirFicheSelectionApplication({});
    // One test lowers the shared screen to 768, so the height is put back for whichever test comes
    // next.
    Screen().Height = 1024;
  }
  // Borrowed: the destructor lets the window go through the application-wide registration and
  // never deletes this pointer.
  TSrvFicheSelection* f;
};

TEST(SrvSelec, ValidationDecidesWhetherTheWindowCloses) {
  TSessionHeadless s;
  FicheSelection d;
  ASSERT_NE(d.f, nullptr);
  struct TCas {
    bool avecProcedure, reponse;
    uint8_t sansValidation;
    bool cachee;
  };
  // A procedure answering false keeps the window open, unless SansValidation is 1: the last case
  // closes although its procedure would refuse.
  for (TCas c : {TCas{false, false, 0, true}, {true, false, 0, false}, {true, true, 0, true}, {true, false, 1, true}}) {
    d.f->Validation = c.avecProcedure ? std::function<bool()>([&] { return c.reponse; }) : nullptr;
    d.f->SansValidation = c.sansValidation;
    // Raised beforehand, so that finding it false afterwards proves it was cleared on the way.
    CtrlEnfonceSelection = true;
    d.f->Show();
    s.click("BoutonValider");
    EXPECT_EQ(!d.f->Visible(), c.cachee) << c.avecProcedure << c.reponse << int(c.sansValidation);
    EXPECT_FALSE(CtrlEnfonceSelection);
    // The refused case leaves the window open; hiding it gives the next case the same start.
    d.f->Hide();
  }
}

TEST(SrvSelec, FortyRowsOnA768PixelScreenGiveTwoThirds) {
  TSessionHeadless s;
  FicheSelection d;
  Screen().Height = 768;
  d.f->SrvListeSelection->SetRowCount(40);
  d.f->CalculTailleFenetre();
  // 40 rows ask for more than the limit, so the limit decides: 768 * 2 / 3 = 512.
  EXPECT_EQ(d.f->Height(), 512);
  // The list over the window, the buttons sharing the panel below it.
  EXPECT_EQ(d.f->PanelBoutons->Width(), d.f->SrvListeSelection->Width());
  EXPECT_EQ(d.f->BoutonAnnuler->Width() + d.f->BoutonValider->Width(), d.f->PanelBoutons->Width());
  // Few rows: just what they need, never under 200.
  d.f->SrvListeSelection->SetRowCount(2);
  d.f->CalculTailleFenetre();
  EXPECT_EQ(d.f->Height(), 200);
}

TEST(SrvSelec, LosingTheFocusWithCtrlHeldCancels) {
  TSessionHeadless s;
  FicheSelection d;
  d.f->Show();
  // Cleared so that the mrCancel found below can come only from FormDeactivate.
  d.f->ModalResult = mrNone;
  Screen().KeyDown(VK_CONTROL, ssCtrl);
  d.f->FormDeactivate(d.f);
  Screen().KeyUp(VK_CONTROL, 0);
  EXPECT_TRUE(CtrlEnfonceSelection);
  EXPECT_EQ(d.f->ModalResult, mrCancel);
  EXPECT_FALSE(d.f->Visible());
  // The parser answers for typed texts, -1 without one.
  EXPECT_EQ(d.f->SrvListeSelection->SurParseur(d.f->SrvListeSelection, "x"), -1);
  d.f->Parseur = [](const std::string& t) { return static_cast<int32_t>(t.size()); };
  EXPECT_EQ(d.f->SrvListeSelection->SurParseur(d.f->SrvListeSelection, "abc"), 3);
}

TEST(SrvSelec, Snapshot) {
  TSessionHeadless s;
  FicheSelection d;
  static const char* const CHOIX[] = {"6EME A", "6EME B", "5EME A", "4EME A", "3EME A"};
  TLumStringList* l = d.f->SrvListeSelection;
  l->AjouterColonne("Classe", 180, {}, {},
                    [](TLumStringList* liste, int32_t, int32_t row, TRect& r, TListLumDrawState) {
                      if (row >= 0 && row < 5) DessinerTexteCellule(liste->Canvas(), r, 3, 2, CHOIX[row], DT_SINGLELINE);
                    },
                    {}, "Classe");
  // Matches the five entries of CHOIX, and must precede the size calculation, which depends on the
  // row count.
  l->SetRowCount(5);
  d.f->CalculTailleFenetre();
  d.f->Show();
  s.processMessages();
  VerifierImageReference(s, *d.f, "selection_serveur");
}

}  // namespace
}  // namespace korvale
