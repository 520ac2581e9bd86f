/*
 * Tests speed buttons in their two roles, closing a modal form and staying down as members of a
 * group, through a headless session that clicks for the user. Down() is read after the clicks to
 * see which state each one left.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ImagesDeTest.h"
#include "toolkit/ui/Buttons.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/SessionHeadless.h"

namespace korvale {
namespace {

TEST(SpeedButton, AnswersAModalFormAsADialogButton) {
  TSessionHeadless s;
  TForm* f = new TForm(&Application());
  f->SetName("Dialogue");
  f->SetBounds(100, 100, 240, 120);
  auto* p = new TPanel(f);
  p->SetParent(f);
  p->SetAlign(alBottom);
  auto* ok = new TSpeedButton(f);
  ok->SetName("BoutonOk");
  ok->SetParent(p);
  ok->SetBounds(10, 8, 75, 25);
  ok->SetCaption("OK");
  ok->ModalResult = mrOk;
  int clics = 0;
  ok->OnClick = [&](TComponent*) { ++clics; };
  // The script must be registered before ShowModal, which returns only once the form is closed;
  // the click inside it is what closes the form.
  s.script("click ok", [](TSessionHeadless& x) {
    x.snapshot(*x.topModalForm(), test::CheminTemporaire("korvale_ui_speed.png"));
    x.click("BoutonOk");
  });
  EXPECT_EQ(f->ShowModal(), mrOk);
  EXPECT_EQ(clics, 1);
  EXPECT_FALSE(ok->Down());   // without a group it never stays down
}

TEST(SpeedButton, GroupedButtonsStayDownOneAtATime) {
  TSessionHeadless s;
  TForm* f = new TForm(&Application());
  f->SetBounds(100, 100, 240, 120);
  TSpeedButton* b[3];
  for (int i = 0; i < 3; ++i) {
    b[i] = new TSpeedButton(f);
    b[i]->SetParent(f);
    b[i]->SetBounds(10 + 30 * i, 10, 23, 22);
    // The first two buttons share group 1 and the third is alone in group 2, so pressing it must
    // not release the others.
    b[i]->GroupIndex = i < 2 ? 1 : 2;
  }
  f->Show();
  s.click(b[0]);
  EXPECT_TRUE(b[0]->Down());
  s.click(b[1]);
  EXPECT_TRUE(b[1]->Down());
  EXPECT_FALSE(b[0]->Down());
  s.click(b[2]);
  EXPECT_TRUE(b[1]->Down());   // another group
  s.click(b[1]);
  EXPECT_TRUE(b[1]->Down());   // a down button stays down without AllowAllUp
  b[1]->AllowAllUp = true;
  s.click(b[1]);
  EXPECT_FALSE(b[1]->Down());
}

}  // namespace
}  // namespace korvale
