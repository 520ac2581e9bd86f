/*
 * Exercises the colour conversions, the rounded outlines and the way a decorated group box passes
 * its state to the controls inside it. The colour and region checks call free functions or static
 * helpers and compare plain values. The control tests start a TSessionHeadless first, then build
 * FicheDecoree, hang children in its box, change the box and read what reached the children. The
 * form is owned by Application() and the children by the form, which is why the tests hold bare
 * pointers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "toolkit/ui/SessionHeadless.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/ReferencesImages.h"
#include "ui/controls/BCDecoration.h"

namespace korvale {
namespace {

TEST(BCDecoration, ColourTable) {
  int32_t h = -1, s = -1, v = -1;
  // Hue is in degrees, saturation and value in percent. For 0x808080 the value is 128 / 255 = 50.2
  // %, reported as 50, and a grey has hue 0.
  TUtilitairesCouleur::CouleurVersTSV(clRed, h, s, v);
  EXPECT_EQ((std::vector<int32_t>{h, s, v}), (std::vector<int32_t>{0, 100, 100}));
  TUtilitairesCouleur::CouleurVersTSV(0x808080, h, s, v);
  EXPECT_EQ((std::vector<int32_t>{h, s, v}), (std::vector<int32_t>{0, 0, 50}));
  TUtilitairesCouleur::CouleurVersTSV(clBlue, h, s, v);
  EXPECT_EQ(h, 240);
  struct Cas {
    int32_t h, s, v;
    TColor attendue;
  } cas[] = {{120, 100, 100, clLime}, {0, 100, 100, clRed}, {240, 100, 100, clBlue}, {0, 0, 50, 0x808080},
             {300, 100, 100, clFuchsia}, {60, 100, 50, clOlive}};
  // The way back has to round rather than truncate: the olive case asks for 50 % of 255 = 127.5
  // and expects 128 (0x80) in red and green.
  for (const Cas& c : cas) EXPECT_EQ(TUtilitairesCouleur::TSVVersCouleur(c.h, c.s, c.v), c.attendue) << c.h;
  EXPECT_TRUE(TUtilitairesCouleur::EstGris(0x808080));
  EXPECT_FALSE(TUtilitairesCouleur::EstGris(0x808081));
  // The top byte of a TColor takes no part in the comparison, so 0x7F123456 equals 0x00123456;
  // InverserRougeBleu below drops that byte too.
  EXPECT_TRUE(TUtilitairesCouleur::CouleursEgales(static_cast<TColor>(0x7F123456), 0x00123456));
  EXPECT_FALSE(TUtilitairesCouleur::CouleursEgales(0x123456, 0x123457));
  EXPECT_EQ(TUtilitairesCouleur::InverserRougeBleu(static_cast<TColor>(0x7F123456)), 0x563412);
  // A pixel value holds red in bits 16 to 23, while a TColor holds it in the low byte, so the two
  // ends are swapped here.
  EXPECT_EQ(TUtilitairesCouleur::CouleurDePixel(0x00FF0000), clRed);
  EXPECT_EQ(TUtilitairesCouleur::DonnerCouleur(1, 2, 3), 0x030201);
  TBitmap b(3, 2);
  b.SetPixel(0, 0, clBlue);
  b.SetPixel(1, 0, clBlue);
  b.SetPixel(2, 0, clBlue);
  b.SetPixel(0, 1, clRed);
  b.SetPixel(1, 1, clRed);
  b.SetPixel(2, 1, clRed);   // a tie: blue reached 3 first
  EXPECT_EQ(TUtilitairesCouleur::DonnerCouleurDominante(b), clBlue);
  // An empty bitmap has no pixel to count and gives 0.
  EXPECT_EQ(TUtilitairesCouleur::DonnerCouleurDominante(TBitmap()), 0);
}

TEST(BCDecoration, OutlinesAndBorderWidth) {
  int32_t rayon = 0;
  // The radius really used comes back through the last argument: 20 asked for in a 40 by 30 box
  // gives 30, and in the 40 by 40 box below it stays 20.
  TRegion r = RegionArrondie(Rect(0, 0, 40, 30), 20, akBasDroit, &rayon);
  EXPECT_EQ(rayon, 30);
  RegionArrondie(Rect(0, 0, 40, 40), 20, 0, &rayon);
  EXPECT_EQ(rayon, 20);
  // Square corners outside the set.
  TRegion coins = RegionArrondie(Rect(0, 0, 100, 100), 10, akBasDroit);
  // The set names the corners to round. Here the bottom right alone is cut, so its last pixel (99,
  // 99) falls outside while (0, 0) stays inside.
  EXPECT_TRUE(coins.Contains({0, 0}));
  EXPECT_FALSE(coins.Contains({99, 99}));
  // Framed, the outline is one line: a square corner is a plain corner, with no edge drawn inside
  // the box where it meets the rounded part.
  {
    TBitmap image(60, 60);
    TCanvas& c = image.Canvas();
    c.Brush.Color = clWhite;
    c.FillRect(Rect(0, 0, 60, 60));
    c.Brush.Color = clBlack;
    c.FrameRegion(RegionArrondie(Rect(0, 0, 50, 50), 10, akBasGauche | akHautDroit | akBasDroit), 1, 1);
    EXPECT_EQ(c.GetPixel(0, 0), clBlack);     // the square top left corner
    EXPECT_EQ(c.GetPixel(5, 0), clBlack);
    EXPECT_EQ(c.GetPixel(0, 5), clBlack);
    // With a radius of 10, a seam between the square corner and the rest would show on column 9 or
    // row 9. The loop starts at 1 because row 0 and column 0 carry the frame itself.
    for (int32_t i = 1; i < 10; ++i) {
      EXPECT_EQ(c.GetPixel(9, i), clWhite) << "inside, under the top edge, row " << i;
      EXPECT_EQ(c.GetPixel(i, 9), clWhite) << "inside, beside the left edge, column " << i;
    }
  }
  TSessionHeadless s;
  TBCGroupBox boite(nullptr);
  // 0.3 x 8 = 2.4 rounds to 2, and the frame adds 1, so 3 is the floor: a width of 2 is raised to
  // it, and 10 is kept.
  boite.SetBorderWidth(2);
  EXPECT_EQ(boite.BorderWidth(), 3);   // frame 1 + round(0.3 x 8)
  boite.SetBorderWidth(10);
  EXPECT_EQ(boite.BorderWidth(), 10);
}

// A white borderless form filled by one captioned group box. Its constructor calls Application(),
// so the session must already exist; the snapshot test also draws this box, so new bounds or
// another caption here change that picture.
struct FicheDecoree {
  TForm* f;
  TBCGroupBox* boite;
  FicheDecoree() {
    f = new TForm(&Application());
    f->SetName("FicheDecoree");
    f->SetBorderStyle(bsNone);
    f->SetBounds(10, 10, 260, 180);
    f->SetColor(clWhite);
    boite = new TBCGroupBox(f);
    boite->SetParent(f);
    boite->SetBounds(10, 10, 240, 160);
    boite->SetCaption("Responsables");
  }
};

TEST(BCDecoration, DisablingAGroupBoxReachesEveryControlInside) {
  TSessionHeadless s;
  FicheDecoree d;
  auto* bouton = new TButton(d.f);
  bouton->SetParent(d.boite);
  auto* panneau = new TPanel(d.f);
  panneau->SetParent(d.boite);
  auto* profond = new TEdit(d.f);
  // Two levels down, inside a plain panel, to show that the state goes past the direct children.
  profond->SetParent(panneau);
  int activations = 0;
  // Raised on enabling but not on disabling: the count is still 0 after SetEnabled(false) and
  // becomes 1 after SetEnabled(true).
  d.boite->Transmetteur().SurActivation = [&](TComponent* c) {
    EXPECT_EQ(c, d.boite);
    ++activations;
  };
  d.f->Show();
  d.boite->SetEnabled(false);
  EXPECT_FALSE(bouton->Enabled());
  EXPECT_FALSE(panneau->Enabled());
  EXPECT_FALSE(profond->Enabled());
  EXPECT_EQ(activations, 0);
  d.boite->SetEnabled(true);
  EXPECT_TRUE(profond->Enabled());
  EXPECT_EQ(activations, 1);
  // With this switched off the box changes alone, and the nested edit keeps its own enabled flag.
  d.boite->GestionActivation = false;
  d.boite->SetEnabled(false);
  EXPECT_TRUE(profond->Enabled());
}

TEST(BCDecoration, ARadiusReachesTheBoxesThatFollowTheirParent) {
  TSessionHeadless s;
  FicheDecoree d;
  auto* suit = new TBCGroupBox(d.f);
  suit->SetParent(d.boite);
  auto* panneau = new TPanel(d.f);
  panneau->SetParent(d.boite);
  auto* suitDansPanneau = new TBCGroupBox(d.f);
  suitDansPanneau->SetParent(panneau);
  auto* propre = new TBCGroupBox(d.f);
  propre->SetParent(d.boite);
  // Giving a box its own radius ends the following, which is why it keeps 3 while the parent goes
  // to 12 and 14.
  propre->Arrondi().SetRayonCourbure(3);
  EXPECT_FALSE(propre->Arrondi().ParentRayonCourbure());
  // Two rounds are needed: the second proves that receiving 12 from the parent did not itself
  // count as a choice of its own and stop the following.
  for (int32_t rayon : {12, 14}) {
    d.boite->Arrondi().SetRayonCourbure(rayon);
    EXPECT_EQ(suit->Arrondi().RayonCourbure(), rayon);
    EXPECT_EQ(suitDansPanneau->Arrondi().RayonCourbure(), rayon);
    EXPECT_TRUE(suit->Arrondi().ParentRayonCourbure());
    EXPECT_EQ(propre->Arrondi().RayonCourbure(), 3);
  }
  // Following again takes the parent's.
  propre->Arrondi().SetParentRayonCourbure(true);
  EXPECT_EQ(propre->Arrondi().RayonCourbure(), 14);
  // Corners: a box whose corners differ from its parent's stops following.
  suit->Arrondi().SetCoinsArrondis(akHautGauche);
  EXPECT_FALSE(suit->Arrondi().ParentCoinsArrondis());
  d.boite->Arrondi().SetCoinsArrondis(akBasDroit);
  EXPECT_EQ(suit->Arrondi().CoinsArrondis(), akHautGauche);
  EXPECT_EQ(suitDansPanneau->Arrondi().CoinsArrondis(), akBasDroit);
}

TEST(BCDecoration, ABulletTitleGrowsToItsPicture) {
  TSessionHeadless s;
  FicheDecoree d;
  auto* puce = new TBCPuceTitre(d.f);
  puce->SetParent(d.boite);
  puce->SetBounds(4, 4, 200, 10);
  auto image = std::make_unique<TBitmap>(16, 16);
  // The picture is 16 high and the title starts at 10, so it grows to 16 + 3 = 19. PictureChanged
  // is what applies the new size.
  puce->Picture().SetGraphic(std::move(image));
  puce->PictureChanged();
  EXPECT_EQ(puce->Height(), 19);
  // Without the automatic height, the 40 set by hand survives another PictureChanged.
  puce->SetVertAutoSize(false);
  puce->SetHeight(40);
  puce->PictureChanged();
  EXPECT_EQ(puce->Height(), 40);
}

TEST(BCDecoration, SnapshotOfARoundedGroupBoxWithABulletTitle) {
  TSessionHeadless s;
  FicheDecoree d;
  d.boite->Arrondi().SetRayonCourbure(12);
  auto* puce = new TBCPuceTitre(d.f);
  puce->SetParent(d.boite);
  puce->SetBounds(8, 8, 200, 10);
  // The literal is split because the "e" that follows is a hexadecimal digit and would be read as
  // part of the \xA9 escape.
  puce->SetCaption("Coordonn\xC3\xA9" "es");
  auto image = std::make_unique<TBitmap>(16, 16);
  // Drawn before the move below, after which the local pointer no longer holds the bitmap.
  image->Canvas().Brush.Color = 0x3D97F2;
  image->Canvas().FillRect(Rect(0, 0, 16, 16));
  puce->Picture().SetGraphic(std::move(image));
  puce->PictureChanged();
  auto* bouton = new TButton(d.f);
  bouton->SetParent(d.boite);
  bouton->SetBounds(8, 60, 90, 24);
  bouton->SetCaption("Modifier");
  d.f->Show();
  VerifierImageReference(s, *d.f, "groupe_puce");
}

}  // namespace
}  // namespace korvale
