/*
 * Checks a gauge whose filled part follows a progress value held between a start and an end. The
 * fixture places a fresh gauge on a borderless form for each test, and the tests rely on its
 * initial range of 0 to 10. Setters that receive a value outside the bounds leave the old one in
 * place, so the checks read the value back after the call.
 */
#include <gtest/gtest.h>

#include "toolkit/ui/SessionHeadless.h"
#include "ui/controls/Jauge.h"

namespace korvale {
namespace {

class JaugeTest : public ::testing::Test {
 protected:
  JaugeTest() {
    fiche = new TForm(&Application());
    fiche->SetName("FicheJauge");
    fiche->SetBorderStyle(bsNone);
    fiche->SetBounds(0, 0, 400, 100);
    jauge = new TJauge(fiche);
    jauge->SetParent(fiche);
  }
  // Declared first, so it is built before the constructor body calls Application() and destroyed
  // after the other members.
  TSessionHeadless session;
  TForm* fiche;
  TJauge* jauge;
};

TEST_F(JaugeTest, LaPartieRemplieSuitLaProgression) {
  // Both captions hidden: the frame spans from x = 3 to W - 2.
  jauge->SetBounds(0, 0, 213, 24);
  jauge->SetDepartVisible(false);
  jauge->SetArriveVisible(false);
  // Lays out the parts again, so that the frame read below matches the new width and the hidden
  // captions: 211 - 3 = 208.
  jauge->Disposer();
  EXPECT_EQ(jauge->Cadre()->Left(), 3);
  EXPECT_EQ(jauge->Cadre()->Left() + jauge->Cadre()->Width(), 213 - 2);
  ASSERT_EQ(jauge->Cadre()->Width(), 208);
  // The widths fit 20 pixels a step plus one: 1 gives 21, 5 gives 101, 10 gives 201. Progress 0 is
  // apart, with nothing drawn instead of one pixel. The order goes up and down, so shrinking is
  // covered too.
  struct Cas {
    uint32_t progress;
    int32_t largeur;
  } cas[] = {{5, 101}, {0, 0}, {10, 201}, {1, 21}};
  for (const Cas& c : cas) {
    jauge->SetProgress(c.progress);
    EXPECT_EQ(jauge->PartieRemplie()->Width(), c.largeur) << c.progress;
  }
}

TEST_F(JaugeTest, LesValeursRestentDansLeursBornes) {
  jauge->SetProgress(7);
  jauge->SetProgress(11);  // above Arrive: ignored
  EXPECT_EQ(jauge->Progress(), 7u);
  jauge->SetArrive(4);  // lowers Progress
  EXPECT_EQ(jauge->Arrive(), 4u);
  EXPECT_EQ(jauge->Progress(), 4u);
  jauge->SetDepart(4);  // not below Arrive: ignored
  EXPECT_EQ(jauge->Depart(), 0u);
  // Equal to the start, which is 0, so refused: the end has to stay above the start.
  jauge->SetArrive(0);
  EXPECT_EQ(jauge->Arrive(), 4u);
  jauge->SetDepart(2);
  // Below the new start of 2, so ignored like a value above the end. The captions show the
  // accepted bounds.
  jauge->SetProgress(1);
  EXPECT_EQ(jauge->Progress(), 4u);
  EXPECT_EQ(jauge->LibelleDepart()->Caption(), "2");
  EXPECT_EQ(jauge->LibelleArrive()->Caption(), "4");
}

TEST_F(JaugeTest, LeResteNeSeMontreQuAvecLaProgression) {
  // Asked for while the progress is hidden, the request is dropped and not remembered; it has to
  // be made again once the progress shows.
  jauge->SetResteVisible(true);
  EXPECT_FALSE(jauge->ResteVisible());
  jauge->SetProgressVisible(true);
  EXPECT_TRUE(jauge->Marque()->Visible());
  jauge->SetResteVisible(true);
  EXPECT_TRUE(jauge->ResteVisible());
  EXPECT_TRUE(jauge->PartieRestante()->Visible());
  jauge->SetProgress(3);
  // What remains is the end minus the progress: 10 - 3 = 7.
  EXPECT_EQ(jauge->LibelleReste()->Caption(), "7");
  // Hiding the progress takes the remaining part and the mark with it.
  jauge->SetProgressVisible(false);
  EXPECT_FALSE(jauge->ResteVisible());
  EXPECT_FALSE(jauge->PartieRestante()->Visible());
  EXPECT_FALSE(jauge->Marque()->Visible());
}

}  // namespace
}  // namespace korvale
