/*
 * Tests an endless progress gauge together with the colour tools it uses. The gauge tests run on
 * the session's clock: the form is shown, messages are processed so that it paints, and only then
 * does advancing the clock move the blocks. The remaining tests need no window and check
 * interpolation between points and the recolouring of shades.
 */
#include <gtest/gtest.h>

#include "toolkit/ui/SessionHeadless.h"
#include "ui/controls/BCDecoration.h"
#include "ui/controls/BitmapChangeColor.h"
#include "ui/wait/BCGaugeInfinie.h"

namespace korvale {
namespace {

class JaugeInfinieTest : public ::testing::Test {
 protected:
  JaugeInfinieTest() {
    f = new TForm(&Application());
    f->SetBounds(0, 0, 300, 100);
    g = new TBCGaugeInfinie(f);
    g->SetParent(f);
    // Keeps the height the gauge gave itself, which the first test checks.
    g->SetBounds(10, 10, 200, g->Height());
  }
  // The colour at a point of the gauge, as painted.
  TColor Pixel(int32_t x, int32_t y) {
    TBitmap image = s.render(*f);
    const TPoint p = g->ClientToScreen({x, y});   // the image is the whole window
    // The mask leaves the 24 colour bits, so that the result compares equal to plain TColor
    // values.
    return static_cast<TColor>(static_cast<uint32_t>(image.Pixel(p.X - f->Left(), p.Y - f->Top())) & 0xFFFFFF);
  }
  TSessionHeadless s;
  TForm* f;
  TBCGaugeInfinie* g;
};

TEST_F(JaugeInfinieTest, StartsWhenFirstShownThenRunsOnTheClock) {
  EXPECT_EQ(g->Height(), 17);   // the picture's 13 + 4
  s.advance(100);
  EXPECT_FALSE(g->EnMarche());
  f->Show();
  s.processMessages();   // painted: shown
  ASSERT_TRUE(g->EnMarche());
  EXPECT_EQ(g->LargeurBloc(), 13);
  // 2 - 3 * 15 = -43: three blocks of 13 pixels, each with a gap of 2, start hidden to the left of
  // the frame.
  const int32_t depart = 2 - 3 * (13 + 2);
  EXPECT_EQ(g->Position(), depart);
  s.advance(100);
  // One pixel every 10 ms.
  EXPECT_EQ(g->Position(), depart + 10);
  g->Hide();
  s.advance(100);
  // Hiding the gauge does not stop it: the position keeps following the clock.
  EXPECT_EQ(g->Position(), depart + 20);
  // Past the right edge the row starts again from the left.
  s.advance(10 * (200 - 2 - (depart + 20)));
  // From -23 to the right edge at 198 there are 221 pixels, hence the 2210 ms just elapsed.
  EXPECT_EQ(g->Position(), depart);
}

TEST_F(JaugeInfinieTest, BlocksPicturesAndNothing) {
  g->CouleurFond = clWhite;
  g->SetCouleur(static_cast<TColor>(0x00008000));
  g->DefinirImage(nullptr);   // rounded blocks of Couleur
  f->Show();
  s.processMessages();
  s.advance(10 * 40);         // the first block now covers 2 .. 15 of the frame
  // Six pixels inside the first block, computed from Position so that the probe moves with it.
  const int32_t x = 2 + g->Position() + 6;
  ASSERT_GT(x, 2);
  EXPECT_EQ(Pixel(x, 8), static_cast<TColor>(0x00008000));
  g->SetNbImage(0);
  s.advance(10);
  // With no blocks to draw, the same point shows the background, although the position still
  // advances.
  EXPECT_EQ(Pixel(2 + g->Position() + 6, 8), clWhite);
}

TEST_F(JaugeInfinieTest, RecolouringFollowsTheDominantColour) {
  const TColor avant = TUtilitairesCouleur::DonnerCouleurDominante(g->Picture());
  g->SetCouleur(avant);
  g->SetChangeCouleurPicture(true);   // the picture already has that colour: untouched
  EXPECT_EQ(TUtilitairesCouleur::DonnerCouleurDominante(g->Picture()), avant);
  g->SetCouleur(static_cast<TColor>(RGB(0xC0, 0x20, 0x20)));
  const TColor apres = TUtilitairesCouleur::DonnerCouleurDominante(g->Picture());
  int32_t h, s2, v;
  TUtilitairesCouleur::CouleurVersTSV(apres, h, s2, v);
  // Hue is an angle, so red lies at both ends of the scale, near 0 and near 360.
  EXPECT_TRUE(h <= 2 || h >= 358) << h;   // red now
  EXPECT_EQ(g->Picture().Pixel(0, 0), static_cast<TColor>(0x00FF00FF));   // the key colour stays
}

// Points are kept in order of X whatever the order of adding. At 70 the line from (40, 60) to
// (100, 100) gives 60 + 30 * 40 / 60 = 80. Beyond the last point that same line goes on: at 120,
// 100 + 20 * 2 / 3 = 113.33.
TEST(DroitesParMorceaux, ValuesBetweenAndBeyondThePoints) {
  TDroitesParMorceaux f;
  double y = 0;
  f.AjouterPoint(0, 0);
  EXPECT_FALSE(f.Valeur(y, 10));   // one point
  f.AjouterPoint(100, 100);
  f.AjouterPoint(40, 60);
  f.AjouterPoint(40, 10);          // same X: ignored
  EXPECT_EQ(f.NombrePoints(), 3);
  struct {
    double x, y;
  } cas[] = {{20, 30}, {70, 80}, {40, 60}, {100, 100}, {120, 113.333333}};
  for (auto c : cas) {
    ASSERT_TRUE(f.Valeur(y, c.x));
    EXPECT_NEAR(y, c.y, 1e-5) << c.x;
  }
}

TEST(BitmapChangeColor, KeyGreyWhiteAndBlackStayAndShadesFollow) {
  TBitmapChangeColor r;
  const TColor bleu = TUtilitairesCouleur::TSVVersCouleur(240, 100, 100);
  r.AjouterAssociation(bleu, TUtilitairesCouleur::TSVVersCouleur(0, 50, 80));
  // Comes after the associations and before any conversion, since it prepares the conversion from
  // them.
  ASSERT_TRUE(r.Initialiser());
  TColor n;
  for (TColor c : {static_cast<TColor>(0x00FF00FF), clWhite, clBlack, static_cast<TColor>(0x00808080)})
    EXPECT_FALSE(r.ConvertirCouleur(c, n)) << std::hex << c;
  // Half the brightness of the source colour gives half that of the target: 80 * 50 / 100 = 40,
  // with the target's hue 0 and saturation 50.
  ASSERT_TRUE(r.ConvertirCouleur(TUtilitairesCouleur::TSVVersCouleur(240, 100, 50), n));
  int32_t h, s, v;
  TUtilitairesCouleur::CouleurVersTSV(n, h, s, v);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(s, 50);
  EXPECT_EQ(v, 40);
  TBitmap vide;
  EXPECT_FALSE(r.Appliquer(vide));
}

}  // namespace
}  // namespace korvale
