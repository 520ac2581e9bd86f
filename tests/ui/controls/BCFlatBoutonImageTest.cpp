/*
 * Drives an image button from a strip of five slices and tells from the colour of one pixel which
 * slice is drawn. Slice 0 is the resting state, 1 the disabled one, 3 the pressed one and 4 the
 * one under the mouse. The tests build a form, add buttons through Ajouter, then move, click or
 * disable and read Rendu() again.
 */
#include <gtest/gtest.h>

#include "toolkit/ui/SessionHeadless.h"
#include "ui/controls/BCFlatBoutonImage.h"

namespace korvale {
namespace {

// Five slices of 20 pixels: red, grey, blue, green, yellow.
TBitmap CinqImages() {
  TBitmap b(100, 20);
  const TColor couleurs[5] = {clRed, clGray, clBlue, clLime, clYellow};
  for (int k = 0; k < 5; ++k) {
    b.Canvas().Brush.Color = couleurs[k];
    b.Canvas().FillRect(Rect(k * 20, 0, k * 20 + 20, 20));
  }
  return b;
}

struct FicheBoutonsImage {
  TForm* f;
  FicheBoutonsImage() {
    f = new TForm(&Application());
    f->SetName("FicheBoutons");
    f->SetBounds(10, 10, 200, 100);
  }
  TBCFlatBoutonImage* Ajouter(int32_t x, int groupe = 0) {
    auto* b = new TBCFlatBoutonImage(f);
    b->SetParent(f);
    b->SetLeft(x);
    // The strip is a local that dies when Ajouter returns, so the button cannot count on this
    // pointer after DefinirImage.
    TBitmap image = CinqImages();
    b->DefinirImage(&image);
    b->GroupIndex = groupe;
    return b;
  }
};

TEST(BCFlatBoutonImage, TheImageGivesTheSizeAndTheHotPicture) {
  TSessionHeadless s;
  FicheBoutonsImage d;
  auto* b = d.Ajouter(10);
  d.f->Show();
  // 100 pixels over five slices make a button 20 wide; the height is that of the strip.
  EXPECT_EQ(b->Width(), 20);
  EXPECT_EQ(b->Height(), 20);
  EXPECT_EQ(b->Rendu()->Pixel(5, 5), clRed);
  s.mouseMove(b->ClientToScreen({5, 5}));
  EXPECT_EQ(b->IndexImage(), 4);
  EXPECT_EQ(b->Rendu()->Pixel(5, 5), clYellow);
  // (50, 50) lies outside the 20 by 20 button, so the mouse leaves it and slice 0 returns.
  s.mouseMove(b->ClientToScreen({50, 50}));
  EXPECT_EQ(b->Rendu()->Pixel(5, 5), clRed);
  b->SetEnabled(false);
  EXPECT_EQ(b->Rendu()->Pixel(5, 5), clGray);
}

TEST(BCFlatBoutonImage, AGroupKeepsOneButtonDown) {
  TSessionHeadless s;
  FicheBoutonsImage d;
  auto* a = d.Ajouter(10, 1);
  auto* b = d.Ajouter(40, 1);
  d.f->Show();
  s.click(a);
  EXPECT_TRUE(a->Down());
  EXPECT_EQ(a->Rendu()->Pixel(5, 5), clLime);
  s.click(a);   // AllowAllUp False: stays down
  EXPECT_TRUE(a->Down());
  s.click(b);
  EXPECT_TRUE(b->Down());
  EXPECT_FALSE(a->Down());
  // Set on one button, read on the other: the flag belongs to the group. With it, a second click
  // on the pressed button releases it.
  b->SetAllowAllUp(true);   // the group follows
  EXPECT_TRUE(a->AllowAllUp());
  s.click(b);
  EXPECT_FALSE(b->Down());
}

TEST(BCFlatBoutonImage, ACaptionShowsAtOnce) {
  TSessionHeadless s;
  FicheBoutonsImage d;
  auto* b = d.Ajouter(10);
  // Counts the pixels that differ from the red slice. It is 0 without a caption, and the low bound
  // of 5 avoids depending on the exact shape of the letter.
  auto compter = [&] {
    int n = 0;
    for (int32_t y = 0; y < 20; ++y)
      for (int32_t x = 0; x < 20; ++x) n += b->Rendu()->Pixel(x, y) != clRed;
    return n;
  };
  EXPECT_EQ(compter(), 0);
  b->SetCaption("A");
  EXPECT_GT(compter(), 5);
}

}  // namespace
}  // namespace korvale
