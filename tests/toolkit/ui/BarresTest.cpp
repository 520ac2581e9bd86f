/*
 * Runs the progress, status and track bars in a headless session, with simulated clicks and keys
 * and no real screen. Each test creates its session first, then a form holding the one control
 * under test, and checks positions and rectangles through the control's own methods. The progress
 * bar is also rendered, to compare pixels with the computed filling.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ImagesDeTest.h"
#include "toolkit/ui/ComCtrls.h"
#include "toolkit/ui/SessionHeadless.h"

namespace korvale {
namespace {

TEST(ProgressBar, FillsInProportionAndStaysInRange) {
  TSessionHeadless s;
  TForm* f = new TForm(&Application());
  f->SetBounds(10, 10, 300, 200);
  auto* p = new TProgressBar(f);
  p->SetParent(f);
  p->SetBounds(10, 10, 204, 16);   // 200 pixels of client area inside its border
  p->SetRange(0, 50);
  p->SetPosition(25);
  // 25 is half of the range 0 to 50, so half of the 200 client pixels are filled.
  EXPECT_EQ(p->LargeurRemplie(), 100);
  p->StepIt();
  p->StepIt();
  p->StepIt();
  EXPECT_EQ(p->Position(), 50);
  p->SetPosition(-5);
  EXPECT_EQ(p->Position(), 0);
  p->SetRange(10, 10);   // an empty range fills nothing and does not divide by zero
  EXPECT_EQ(p->LargeurRemplie(), 0);
  p->SetRange(0, 100);
  p->SetPosition(50);
  f->Show();
  TBitmap img = s.render(*f);
  auto pixel = [&](int32_t x, int32_t y) {
    // The picture starts at the form's top left corner, so the form's own position is taken off
    // the screen coordinates.
    TPoint o = p->ClientToScreen({x, y});
    return img.Canvas().GetPixel(o.X - f->Left(), o.Y - f->Top());
  };
  // Half of the 200 pixels are filled again: x = 50 falls in the filled part and x = 150 in the
  // rest.
  EXPECT_EQ(pixel(50, 5), static_cast<TColor>(ColorToRGB(clHighlight)));
  EXPECT_EQ(pixel(150, 5), static_cast<TColor>(ColorToRGB(clBtnFace)));
  s.snapshot(*f, test::CheminTemporaire("korvale_ui_progress.png"));
}

TEST(StatusBar, PanelsSideBySideTheLastTakesTheRest) {
  TSessionHeadless s;
  TForm* f = new TForm(&Application());
  f->SetBounds(10, 10, 300, 200);
  auto* b = new TStatusBar(f);
  b->SetParent(f);
  b->Panels = {{"Connecté", 80, taLeftJustify}, {"Lycée Jean Moulin", 100, taCenter}, {"3", 20, taRightJustify}};
  f->Show();
  EXPECT_EQ(b->Top() + b->Height(), f->ClientHeight());   // aligned to the bottom
  EXPECT_EQ(b->PanelRect(1).Left, 80);
  // The last panel asks for 20 pixels but must reach the bar's right edge.
  EXPECT_EQ(b->PanelRect(2).Right, b->ClientWidth());
  EXPECT_TRUE(b->PanelRect(3).Empty());
  s.snapshot(*f, test::CheminTemporaire("korvale_ui_statusbar.png"));
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

TEST(TrackBar, ClickKeysAndRange) {
  TSessionHeadless s;
  TForm* f = new TForm(&Application());
  f->SetBounds(10, 10, 300, 200);
  auto* t = new TTrackBar(f);
  t->SetParent(f);
  t->SetBounds(10, 10, 120, 40);   // a track of 100 pixels
  int changes = 0;
  t->OnChange = [&](TComponent*) { ++changes; };
  f->Show();
  // XDePosition gives the x of a position, so the click does not depend on how the track is laid
  // out.
  s.click(t, {t->XDePosition(7), 10});
  EXPECT_EQ(t->Position(), 7);
  s.key(VK_RIGHT);
  s.key(VK_RIGHT);
  s.key(VK_RIGHT);
  s.key(VK_RIGHT);   // stops at Max, no change
  EXPECT_EQ(t->Position(), 10);
  s.key(VK_PRIOR);
  EXPECT_EQ(t->Position(), 8);
  s.key(VK_HOME);
  EXPECT_EQ(t->Position(), 0);
  // One for the click, three for the arrow keys that moved (8, 9, 10), one for the page key and
  // one for Home.
  EXPECT_EQ(changes, 6);
  t->SetRange(5, 20);
  // The position was 0, below the new range, so it is brought up to the new minimum.
  EXPECT_EQ(t->Position(), 5);
  t->SetRange(3, 3);   // an empty range: no division by zero
  EXPECT_EQ(t->PositionDeX(60), 3);
  s.snapshot(*f, test::CheminTemporaire("korvale_ui_trackbar.png"));
}

}  // namespace
}  // namespace korvale
