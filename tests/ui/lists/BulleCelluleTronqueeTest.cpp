/*
 * Checks the hint that shows a list cell's full text when its column is too narrow. The fixture
 * hovers a point of the list; the routine asks a callback for the text and the column's name, then
 * returns the data row when the hint shows and 0 when it does not. The tests count the callback's
 * calls to tell a remembered cell from one asked about again.
 */
#include <gtest/gtest.h>

#include "foundation/objects/ExceptionsExecution.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/lists/BulleCelluleTronquee.h"
#include "ui/lists/LumSortedStringList.h"
#include "ui/lists/LumStringList.h"

namespace korvale {
namespace {

class BulleTest : public ::testing::Test {
 protected:
  BulleTest() {
    f = new TForm(&Application());
    f->SetBounds(10, 10, 460, 300);
    l = new TLumStringList(f);
    l->SetParent(f);
    l->SetBounds(0, 0, 440, 200);
    l->SetScrollBars(ssNone);
    l->SetRowCount(6);
    l->AjouterColonne("Nom", 100, {}, {}, {}, {}, "Nom");
    l->AjouterColonne("Classe", 80, {}, {}, {}, {}, "Classe");
    l->ShowHint = true;
    TCanvas& c = l->Canvas();
    // The canvas must carry the list's font before measuring, or the one-pixel limits tested below
    // would be off.
    c.Font = l->Font();
    largeurTexte = c.TextWidth(Texte);
  }
  // A point in data row `ligne` of the first column.
  TPoint Point(int32_t ligne, int32_t dx = 5) const {
    int32_t y = 0;
    // Data rows count from 1. With one title row, row 2 skips rows 0 and 1, each with its
    // one-pixel line, and lands 3 pixels inside the cell.
    for (int32_t r = 0; r < l->FixedRows() - 1 + ligne; ++r) y += l->DonnerHauteurLigne(r) + 1;
    return {dx, y + 3};
  }
  int32_t Survoler(TPoint p) {
    return AfficherBulleCelluleTronqueeParMethode(l, p.X, p.Y, [this](int32_t position, int32_t ligne, std::string& nom) {
      ++appels;
      vu = {position, ligne};
      l->Hint = Texte;
      nom = "Nom";
    });
  }
  static constexpr const char* Texte = "Dupont-Lagrange Marie-Christine";
  TSessionHeadless s;
  TForm* f;
  TLumStringList* l;
  int32_t largeurTexte = 0;
  int appels = 0;
  TPoint vu;
};

TEST_F(BulleTest, TheHintShowsOnlyForATextWiderThanItsColumn) {
  l->DefinirLargeurColonneParNom("Nom", largeurTexte + 4);   // fits exactly
  EXPECT_EQ(Survoler(Point(2)), 0);
  EXPECT_EQ(appels, 1);
  EXPECT_EQ(vu, (TPoint{1, 2}));
  // The callback had written the text into Hint; the routine empties it again once the text proves
  // to fit.
  EXPECT_EQ(l->Hint, "");
  l->DefinirLargeurColonneParNom("Nom", largeurTexte + 3);   // one pixel short
  // Same cell as before, yet the callback runs again: a cell whose text fitted is not remembered.
  EXPECT_EQ(Survoler(Point(2)), 2);
  EXPECT_EQ(l->Hint, Texte);
  // Within the same cell: kept, without asking again.
  EXPECT_EQ(Survoler(Point(2, 20)), 2);
  EXPECT_EQ(appels, 2);
  // Another row asks again.
  EXPECT_EQ(Survoler(Point(3)), 3);
  EXPECT_EQ(appels, 3);
}

TEST_F(BulleTest, ATitleRowOrHintsOffEmptyTheHint) {
  l->DefinirLargeurColonneParNom("Nom", 20);
  EXPECT_EQ(Survoler(Point(1)), 1);
  EXPECT_EQ(Survoler({5, 2}), 0);   // the title row
  EXPECT_EQ(l->Hint, "");
  EXPECT_EQ(Survoler(Point(1)), 1);   // asked again: the last cell was forgotten
  EXPECT_EQ(appels, 2);
  l->ShowHint = false;
  l->Hint = "reste";
  // This cell's hint was showing a moment ago, so the ShowHint test must come before the
  // remembered cell, or 1 would be returned.
  EXPECT_EQ(Survoler(Point(1)), 0);
  EXPECT_EQ(l->Hint, "");
  EXPECT_EQ(appels, 2);
}

TEST_F(BulleTest, TheSenderMustBeOfTheRoutinesClass) {
  auto rappel = [](int32_t, int32_t, std::string&) {};
  // A plain list is refused by the sorted list's routine, and a form by the plain list's: both
  // throw rather than return 0.
  EXPECT_THROW(AfficherBulleCelluleTronqueeListeTriee(l, 5, 20, rappel), EInvalidCast);
  EXPECT_THROW(AfficherBulleCelluleTronquee(f, 5, 20, rappel), EInvalidCast);
}

}  // namespace
}  // namespace korvale
