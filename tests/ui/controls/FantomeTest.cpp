/*
 * Follows the small ghost window shown near the mouse: its creation from a list, its placement,
 * its colours and its shape. A single global, FantomeCourant, holds the current ghost; the placing
 * and colouring functions take no ghost argument and act on it. Creating another one destroys the
 * previous, so a pointer from an earlier creation must not be used afterwards.
 */
#include <gtest/gtest.h>

#include "toolkit/ui/SessionHeadless.h"
#include "ui/controls/Fantome.h"
#include "ui/lists/LumStringList.h"

namespace korvale {
namespace {

// Shows the form at once, so that it is the active one before a ghost appears. The ghosts take
// their size, and some of their look, from this list.
struct FicheListe {
  TForm* f;
  TLumStringList* l;
  FicheListe() {
    f = new TForm(&Application());
    f->SetBounds(20, 20, 300, 200);
    l = new TLumStringList(f);
    l->SetParent(f);
    l->SetBounds(0, 0, 280, 160);
    f->Show();
  }
};

TEST(Fantome, OneGhostAtATimeThatNeverTakesTheActivation) {
  TSessionHeadless s;
  FicheListe d;
  TFantome* premier = CreerFantomeGlisser(d.l);
  // The number is kept because the pointer dangles after the next creation; looking it up then
  // gives null, which proves the destruction.
  const uint64_t ident = premier->Ident();
  EXPECT_EQ(premier->Caption(), "S\xC3\xA9lection");
  EXPECT_EQ(premier->Color(), clGreen);
  EXPECT_EQ(premier->Font().Color, clWhite);
  EXPECT_EQ(premier->Width(), d.l->DefaultColWidth());
  EXPECT_EQ(premier->Height(), d.l->DefaultRowHeight());
  // A second creation destroys the first: no window is left on screen unreferenced.
  TFantome* bulle = CreerFantomeBulle(d.l, false);
  EXPECT_EQ(TComponent::FromIdent(ident), nullptr);
  EXPECT_EQ(FantomeCourant, bulle);
  EXPECT_EQ(bulle->Color(), TColor(0xE1FFFF));
  EXPECT_EQ(bulle->Font().Name, "Arial");
  bulle->Show();
  EXPECT_EQ(Screen().ActiveForm(), d.f);
  DetruireFantome();
  EXPECT_EQ(FantomeCourant, nullptr);
  DetruireFantome();   // nothing to do
  // Read at creation, so it is set first: the ghost then takes a pale background with black text
  // in place of white on green.
  d.l->ShowLumLigne = true;
  EXPECT_EQ(CreerFantomeGlisser(d.l)->Color(), TColor(0xDBFFFF));
  EXPECT_EQ(FantomeCourant->Font().Color, clBlack);
  DetruireFantome();
}

TEST(Fantome, PlacementKeepsTheGhostOnTheScreen) {
  TSessionHeadless s;
  FicheListe d;
  // A plain ghost at the bottom of the screen stays 3 pixels above its edge.
  TFantome* f = CreerFantomeGlisser(d.l);
  PlacerFantome({100, 1023}, true);
  EXPECT_EQ(f->Top(), 1024 - f->Height() - 3);
  // A plain ghost sits 3 pixels from the given point, so 100 gives 103.
  EXPECT_EQ(f->Left(), 103);
  PlacerFantome({-20, -20}, false);
  // -20 + 3 would be off the screen; 3 is the smallest position in both directions.
  EXPECT_EQ(f->Left(), 3);
  EXPECT_EQ(f->Top(), 3);

  // A rounded bubble near the right edge opens to the left, its pointer at the right.
  d.l->FantomeArrondi = true;
  f = CreerFantomeBulle(d.l, false);
  f->SetCaption("Nom");
  PlacerFantome({1270, 100}, true);
  const int32_t largeur = DonnerLargeurPlusLongueLigne(&f->Canvas(), "Nom") + 26;
  EXPECT_TRUE(f->PointeADroite);
  EXPECT_EQ(f->Width(), largeur);
  // Opened to the left, the bubble ends exactly at x = 1270; at x = 200 below it starts there,
  // without the 3 pixels of the plain ghost.
  EXPECT_EQ(f->Left(), 1270 - largeur);
  EXPECT_EQ(f->Top(), 105);   // the pointer's 5 pixels
  PlacerFantome({200, 100}, true);
  EXPECT_FALSE(f->PointeADroite);
  EXPECT_EQ(f->Left(), 200);

  // Two lines: as wide as the longer + 26.
  f->SetCaption("Nom\r\nNom de naissance");
  PlacerFantome({200, 100}, true);
  EXPECT_EQ(f->Width(), f->Canvas().TextWidth("Nom de naissance") + 26);
  // Without a canvas nothing can be measured, and the width is 0.
  EXPECT_EQ(DonnerLargeurPlusLongueLigne(nullptr, "x"), 0);
}

TEST(Fantome, ColouredByWhereThePointerIs) {
  TSessionHeadless s;
  FicheListe d;
  TFantome* f = CreerFantomeGlisser(d.l);
  // The first point is on the screen and places the ghost; the second is relative to an area of
  // 280 by 160 and picks the colour. A y of 160 is already outside, as the last row is 159.
  ColorerFantomeSelonPosition({300, 300}, {10, 10}, 280, 160);
  EXPECT_EQ(f->Color(), clYellow);
  EXPECT_EQ(f->Font().Color, clBlack);
  ColorerFantomeSelonPosition({300, 300}, {10, 160}, 280, 160);
  EXPECT_EQ(f->Color(), clRed);
  EXPECT_EQ(f->Font().Color, clWhite);
  EXPECT_EQ(f->Left(), 303);
}

TEST(Fantome, TheBubbleRegionFollowsThePointerSide) {
  TSessionHeadless s;
  FicheListe d;
  d.l->FantomeArrondi = true;
  TFantome* f = CreerFantomeBulle(d.l, false);
  f->SetBounds(0, 0, 80, 30);
  f->PointeADroite = false;
  // Both probes are on row 28 of 30, near the bottom corners, where the pointer covers one side
  // and leaves the other out.
  EXPECT_TRUE(f->DonnerRegion().Contains({1, 28}));    // the pointer at the bottom-left
  EXPECT_FALSE(f->DonnerRegion().Contains({78, 28}));
  f->PointeADroite = true;
  EXPECT_TRUE(f->DonnerRegion().Contains({78, 28}));
  EXPECT_FALSE(f->DonnerRegion().Contains({1, 28}));
  f->AvecPointe = false;
  // Without a pointer the body reaches the bottom row, 29.
  EXPECT_TRUE(f->DonnerRegion().Contains({40, 29}));
  f->Show();
  s.processMessages();
  EXPECT_NE(f->WindowRegion(), nullptr);
}

}  // namespace
}  // namespace korvale
