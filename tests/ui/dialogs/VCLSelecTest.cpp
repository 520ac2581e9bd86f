/*
 * Tests a two-list selector in which elements pass from an origin list to a destination list and
 * back. The fixture fills the origin with five numbered subjects and draws their names through a
 * column callback. Tests then click rows and buttons, or set the selector's events, and check
 * three things together: the numbers in each list, the selected rows and the enabled buttons.
 * Events can refuse one element, a whole transfer or a move upwards.
 */
#include <gtest/gtest.h>

#include <map>

#include "toolkit/ui/SessionHeadless.h"
#include "ui/ReferencesImages.h"
#include "ui/dialogs/VCLSelec.h"

namespace korvale {
namespace {

// Copies the numbers out, so a result kept for later does not depend on the selector's own
// storage.
std::vector<uint32_t> Valeurs(const TListeNumeros& l) { return {l.valeurs, l.valeurs + l.nombre}; }

// A selector of subjects (elements 10, 20 .. 50) on a form, each list with one drawn column.
class SelecteurTest : public ::testing::Test {
 protected:
  SelecteurTest() {
    f = new TForm(&Application());
    f->SetName("FicheSelection");
    f->SetBounds(10, 10, 420, 230);
    sel = new TLumSelection(f);
    sel->SetName("Selection");
    sel->SetParent(f);
    for (TLumStringList* l : {sel->ListeOrigine(), sel->ListeDestination()}) {
      // Captured by value below, because the callback runs long after this loop has ended.
      const bool origine = l == sel->ListeOrigine();
      l->AjouterColonne("Matiere", 100, {}, {},
                        [this, origine](TLumStringList* x, int32_t, int32_t row, TRect& r, TListLumDrawState) {
                          const TListeNumeros& e = origine ? sel->ElementsOrigine() : sel->ElementsDestination();
                          // Turns a grid row into a data row counted from 1: with one fixed row,
                          // grid row 1 gives 1 and grid row 3 gives 3.
                          const int32_t ligne = row - x->FixedRows() + 1;
                          // Fixed rows, and rows beyond the last element, have no number to look
                          // up; without this test the index below would leave the array.
                          if (ligne < 1 || ligne > static_cast<int32_t>(e.nombre)) return;
                          TRect z = r;
                          // The margin is taken from a copy, so the cell rectangle passed by
                          // reference stays as it was.
                          InflateRect(z, -3, 0);
                          x->Canvas().Brush.Style = bsClear;
                          x->Canvas().DrawText(Noms.at(e.valeurs[ligne - 1]), z, DT_VCENTER | DT_SINGLELINE);
                        },
                        {}, "");
    }
    sel->SetBounds(0, 0, 400, 200);
    // Added out of order on purpose: the lists are expected sorted, 10 to 50. The false puts them
    // on the origin side.
    for (uint32_t e : {50, 30, 10, 40, 20}) sel->AjouterElement(e, false);
    f->Show();
  }
  // Clicks a data row of a list (Ctrl adds to the selection).
  void Cliquer(TLumStringList* l, int32_t ligne, TShiftState shift = 0) {
    s.click(l, Point(l, ligne), mbLeft, shift);
  }
  // Adds up the heights of the rows above, one pixel of grid line each, then goes 4 pixels into
  // the row. With one fixed row, data row 2 skips grid rows 0 and 1.
  TPoint Point(TLumStringList* l, int32_t ligne) {
    int32_t y = 0;
    for (int32_t r = 0; r < l->FixedRows() - 1 + ligne; ++r) y += l->DonnerHauteurLigne(r) + 1;
    return {10, y + 4};
  }
  const std::map<uint32_t, std::string> Noms = {
      {10, "Anglais"}, {20, "Français"}, {30, "Histoire"}, {40, "Mathématiques"}, {50, "Physique"}};
  TSessionHeadless s;
  TForm* f;
  TLumSelection* sel;
};

TEST_F(SelecteurTest, TheFirstLayoutSharesTheWidthAndADoubleClickMovesAnElement) {
  // Of the 400 pixels, 86 are kept outside the lists and the rest is halved: 157 each.
  EXPECT_EQ(sel->FenetreOrigineWidth(), (400 - 86) / 2);
  EXPECT_EQ(Valeurs(sel->ElementsOrigine()), (std::vector<uint32_t>{10, 20, 30, 40, 50}));
  EXPECT_FALSE(sel->BtnAjouter->Enabled());
  EXPECT_TRUE(sel->BtnTous->Enabled());
  EXPECT_FALSE(sel->BtnAucun->Enabled());
  // 100 is half the selector's height of 200, so the button's top is at 47.
  EXPECT_EQ(sel->BtnAjouter->Top(), 100 - 53);
  int changements = 0;
  sel->OnListeChange = [&](TComponent*) { ++changements; };
  s.doubleClick(sel->ListeOrigine(), Point(sel->ListeOrigine(), 2));
  EXPECT_EQ(Valeurs(sel->ElementsOrigine()), (std::vector<uint32_t>{10, 30, 40, 50}));
  EXPECT_EQ(Valeurs(sel->ElementsDestination()), (std::vector<uint32_t>{20}));
  EXPECT_EQ(changements, 1);
  // The moved element arrives selected, here as the only row of the other list.
  EXPECT_TRUE(sel->ListeDestination()->EstLigneDonneeSelectionnee(1));
  // Back: to its sorted place, not to the end.
  s.doubleClick(sel->ListeDestination(), Point(sel->ListeDestination(), 1));
  EXPECT_EQ(Valeurs(sel->ElementsOrigine()), (std::vector<uint32_t>{10, 20, 30, 40, 50}));
  EXPECT_TRUE(sel->ListeOrigine()->EstLigneDonneeSelectionnee(2));
}

TEST_F(SelecteurTest, ARefusedElementStaysAndKeepsItsSelection) {
  sel->SurRequetePassage = [](TComponent*, uint32_t e) { return e != 30; };
  // The selection holds only the refused element, so there is nothing to add and the button stays
  // off. Adding 10 to it is enough to enable the button, and only 10 then passes.
  Cliquer(sel->ListeOrigine(), 3);   // 30 alone
  EXPECT_FALSE(sel->BtnAjouter->Enabled());
  Cliquer(sel->ListeOrigine(), 1, ssCtrl);   // with 10
  EXPECT_TRUE(sel->BtnAjouter->Enabled());
  std::vector<uint32_t> passes;
  sel->SurPassageVersDestination = [&](TComponent*, const TListeNumeros& l) { passes = Valeurs(l); };
  s.click("BtnAjouter");
  EXPECT_EQ(passes, (std::vector<uint32_t>{10}));
  EXPECT_EQ(Valeurs(sel->ElementsOrigine()), (std::vector<uint32_t>{20, 30, 40, 50}));
  EXPECT_EQ(sel->ListeOrigine()->DonnerNombreLignesSelectionnees(), 1);
  // The selection follows the element and not the row number: 30 was row 3 until 10 left.
  EXPECT_TRUE(sel->ListeOrigine()->EstLigneDonneeSelectionnee(2));   // 30, now row 2
}

TEST_F(SelecteurTest, ARefusedTransferMovesNothingButTellsTheChange) {
  // Called once the single elements have been accepted, with the number asked for and the number
  // granted. Returning false cancels the whole transfer, even with 5 out of 5 granted.
  sel->SurRequeteTransfert = [](TComponent*, uint32_t demandes, uint32_t accordes) {
    EXPECT_EQ(demandes, 5u);
    EXPECT_EQ(accordes, 5u);
    return false;
  };
  int changements = 0;
  sel->OnListeChange = [&](TComponent*) { ++changements; };
  s.click("BtnTous");
  EXPECT_EQ(sel->ElementsOrigine().nombre, 5u);
  EXPECT_EQ(sel->ElementsDestination().nombre, 0u);
  // One change is still announced, so a handler of OnListeChange cannot take it that the lists
  // differ.
  EXPECT_EQ(changements, 1);
}

TEST_F(SelecteurTest, WithoutReturnsNothingGoesBack) {
  s.click("BtnTous");
  EXPECT_EQ(Valeurs(sel->ElementsDestination()), (std::vector<uint32_t>{10, 20, 30, 40, 50}));
  // Set as a plain field; the buttons are checked after the click on a row that follows.
  sel->BtnEnleverAutorise = false;
  Cliquer(sel->ListeDestination(), 1);
  EXPECT_FALSE(sel->BtnEnlever->Enabled());
  EXPECT_FALSE(sel->BtnAucun->Enabled());
  // A double click would be another way back, and it must be closed as well.
  s.doubleClick(sel->ListeDestination(), Point(sel->ListeDestination(), 1));
  EXPECT_EQ(sel->ElementsDestination().nombre, 5u);
  EXPECT_EQ(sel->ElementsOrigine().nombre, 0u);
}

TEST_F(SelecteurTest, TheArrowsMoveTheOneSelectedRow) {
  s.click("BtnTous");
  Cliquer(sel->ListeDestination(), 1);
  EXPECT_FALSE(sel->BtnHaut->Enabled());
  EXPECT_TRUE(sel->BtnBas->Enabled());
  std::pair<uint32_t, uint32_t> bas;
  sel->OnClicDown = [&](TComponent*, uint32_t a, uint32_t b) { bas = {a, b}; };
  // The move is called directly and not through the button. The event then receives the two
  // numbers in their new order, 20 above 10.
  sel->DescendreElement();
  EXPECT_EQ(Valeurs(sel->ElementsDestination()), (std::vector<uint32_t>{20, 10, 30, 40, 50}));
  EXPECT_EQ(bas, (std::pair<uint32_t, uint32_t>{20, 10}));
  // The selection goes down with the element, which is what allows MonterElement to undo the move.
  EXPECT_TRUE(sel->ListeDestination()->EstLigneDonneeSelectionnee(2));
  EXPECT_TRUE(sel->BtnHaut->Enabled());
  sel->MonterElement();
  EXPECT_EQ(Valeurs(sel->ElementsDestination()), (std::vector<uint32_t>{10, 20, 30, 40, 50}));
  Cliquer(sel->ListeDestination(), 5);
  EXPECT_TRUE(sel->BtnHaut->Enabled());
  EXPECT_FALSE(sel->BtnBas->Enabled());
  Cliquer(sel->ListeDestination(), 4, ssCtrl);   // two rows: neither arrow
  EXPECT_FALSE(sel->BtnHaut->Enabled());
  EXPECT_FALSE(sel->BtnBas->Enabled());
  // Row 3 of 5 could move up, so the disabled button comes from the event alone.
  sel->SurAutoriserBoutonHaut = [](TComponent*) { return false; };
  Cliquer(sel->ListeDestination(), 3);
  EXPECT_FALSE(sel->BtnHaut->Enabled());
}

TEST_F(SelecteurTest, ReferenceImage) {
  // The image is taken with an element on each side and a row selected in the origin list, so both
  // lists have something to draw.
  Cliquer(sel->ListeOrigine(), 2);
  s.click("BtnAjouter");
  Cliquer(sel->ListeOrigine(), 1);
  VerifierImageReference(s, *f, "selecteur");
}

}  // namespace
}  // namespace korvale
