#include <gtest/gtest.h>

#include <filesystem>

#include "ImagesDeTest.h"
#include "toolkit/ui/ScrollBox.h"
#include "toolkit/ui/SessionHeadless.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {
namespace {

TEST(ScrollBox, BarsFollowTheChildrenAndScrollingMovesThem) {
  TSessionHeadless s;
  TForm* f = new TForm(&Application());
  f->SetBounds(100, 100, 320, 240);
  auto* b = new TScrollBox(f);
  b->SetParent(f);
  b->SetBounds(10, 10, 200, 104);   // a client area of 200 - 4 by 100 inside the frame
  std::vector<TEdit*> champs;
  for (int i = 0; i < 8; ++i) {
    auto* e = new TEdit(f);
    e->SetParent(b);
    e->SetBounds(10, 10 + i * 30, 120, 21);
    champs.push_back(e);
  }
  f->Show();
  b->UpdateScrollBars();
  EXPECT_TRUE(b->VertScrollBar().IsScrollBarVisible());
  EXPECT_FALSE(b->HorzScrollBar().IsScrollBarVisible());
  EXPECT_EQ(b->VertScrollBar().Range(), 10 + 7 * 30 + 21);

  b->VertScrollBar().SetPosition(45);
  EXPECT_EQ(champs[0]->Top(), 10 - 45);
  b->VertScrollBar().SetPosition(10000);   // held at range - client height
  EXPECT_EQ(b->VertScrollBar().Position(), 241 - b->ClientHeight());
  EXPECT_EQ(champs[7]->Top() + champs[7]->Height(), b->ClientHeight());

  // The wheel scrolls three increments; the arrows one.
  s.wheel(b, 120);
  EXPECT_EQ(b->VertScrollBar().Position(), 241 - b->ClientHeight() - 24);
  b->Perform(WM_VSCROLL, SB_TOP);
  EXPECT_EQ(b->VertScrollBar().Position(), 0);
  b->Perform(WM_VSCROLL, SB_LINEDOWN);
  EXPECT_EQ(champs[0]->Top(), 2);

  // Tabbing to a field below the view scrolls it into view.
  b->Perform(WM_VSCROLL, SB_TOP);
  f->FocusControl(champs[0]);
  for (int i = 0; i < 5; ++i) s.key(VK_TAB);
  EXPECT_EQ(Screen().FocusedWindow(), champs[5]);
  EXPECT_GE(champs[5]->Top(), 0);
  EXPECT_LE(champs[5]->Top() + champs[5]->Height(), b->ClientHeight());
  s.snapshot(*f, test::CheminTemporaire("korvale_ui_scrollbox.png"));

  // A child made wider than the box brings the horizontal bar; removing the need hides both.
  champs[0]->SetWidth(400);
  b->UpdateScrollBars();
  EXPECT_TRUE(b->HorzScrollBar().IsScrollBarVisible());
  for (int i = 7; i >= 2; --i) delete champs[i];
  champs[0]->SetWidth(50);
  b->UpdateScrollBars();
  EXPECT_FALSE(b->HorzScrollBar().IsScrollBarVisible());
  EXPECT_FALSE(b->VertScrollBar().IsScrollBarVisible());
  EXPECT_EQ(b->VertScrollBar().Position(), 0);
  EXPECT_EQ(champs[0]->Top(), 10);
}

}  // namespace
}  // namespace korvale
