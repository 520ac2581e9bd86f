#include <gtest/gtest.h>

#include "toolkit/ui/ImgList.h"
#include "toolkit/ui/Images.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/ReferencesImages.h"
#include "ui/controls/RoutinesDessin.h"

namespace korvale {
namespace {

// The columns [gauche, droite] where anything but white was drawn in the rows of the rectangle.
struct Etendue {
  int32_t gauche = 100000, droite = -1, haut = 100000, bas = -1;
};
Etendue Encre(TBitmap& b, const TRect& r) {
  Etendue e;
  for (int32_t y = r.Top; y < r.Bottom; ++y)
    for (int32_t x = r.Left; x < r.Right; ++x)
      if (b.Pixel(x, y) != clWhite) {
        e.gauche = std::min(e.gauche, x);
        e.droite = std::max(e.droite, x);
        e.haut = std::min(e.haut, y);
        e.bas = std::max(e.bas, y);
      }
  return e;
}

TEST(RoutinesDessin, ColoursThroughHueLuminanceAndSaturation) {
  // Greys: no hue (160), no saturation, and equal channels back.
  for (int v : {0, 1, 64, 128, 200, 255}) {
    TTSL tsl;
    ConvertirRVBEnTSL(RGB(v, v, v), tsl);
    EXPECT_EQ(tsl.Teinte, 160) << v;
    EXPECT_EQ(tsl.Saturation, 0) << v;
    uint32_t retour = ConvertirTSLEnRVB(tsl);
    EXPECT_EQ(GetRValue(retour), GetGValue(retour));
    EXPECT_EQ(GetGValue(retour), GetBValue(retour));
  }
  struct Cas {
    uint32_t rvb;
    TTSL tsl;
  } cas[] = {
      {RGB(255, 0, 0), {0, 120, 240}},     {RGB(0, 255, 0), {80, 120, 240}},
      {RGB(0, 0, 255), {160, 120, 240}},   {RGB(255, 255, 0), {40, 120, 240}},
      {RGB(0, 0, 128), {160, 60, 240}},    {RGB(255, 255, 255), {160, 240, 0}},
  };
  for (const Cas& c : cas) {
    TTSL tsl;
    ConvertirRVBEnTSL(c.rvb, tsl);
    EXPECT_EQ(tsl, c.tsl) << std::hex << c.rvb;
    EXPECT_EQ(ConvertirTSLEnRVB(c.tsl), c.rvb) << std::hex << c.rvb;
  }
  // Contrast: white on dark, black on light, by hue in between.
  EXPECT_EQ(DonnerCouleurTexteContrastee(clNavy), clWhite);
  EXPECT_EQ(DonnerCouleurTexteContrastee(clYellow), clBlack);
  EXPECT_EQ(DonnerCouleurTexteContrastee(clWhite), clBlack);
  EXPECT_EQ(DonnerCouleurTexteContrastee(clBlue), clWhite);   // luminance 120, hue 160
  EXPECT_EQ(DonnerCouleurTexteContrastee(clRed), clBlack);    // luminance 120, hue 0
  // Lighter, darker, inactive.
  EXPECT_EQ(EclaircirCouleur(false, clBtnFace), clBtnFace);
  EXPECT_EQ(EclaircirCouleur(true, clBlack), static_cast<TColor>(RGB(127, 127, 127)));
  EXPECT_EQ(AssombrirCouleur(true, clWhite), static_cast<TColor>(RGB(148, 148, 148)));
  EXPECT_EQ(EclaircirCouleurDe(RGB(250, 250, 250), 100), RGB(255, 255, 255));
  EXPECT_EQ(AssombrirCouleurDe(RGB(10, 10, 10), 100), RGB(0, 0, 0));
  // Marker colours: 210 on a dark background, 30 lower on a light one, never below 0.
  TTSL m;
  ConvertirRVBEnTSL(ColorToRGB(DonnerCouleurMarqueur(clRed, clBlack)), m);
  EXPECT_EQ(m.Luminance, 210);
  ConvertirRVBEnTSL(ColorToRGB(DonnerCouleurMarqueur(clRed, clWhite)), m);
  EXPECT_EQ(m.Luminance, 90);
  EXPECT_EQ(DonnerCouleurMarqueur(RGB(20, 0, 0), clWhite), clBlack);
}

TEST(RoutinesDessin, CellTextsFitOrMoveLeftBetweenMargins) {
  TBitmap b(400, 200);
  TCanvas& c = b.Canvas();
  c.Font.Color = clBlack;
  c.Brush.Color = clWhite;
  const std::string court = "abc", long_ = "un texte bien trop large";
  // A text that fits stays centred.
  TRect etroit = Rect(0, 0, 60, 20);
  DessinerTexteDansRect(c, etroit, court, DT_CENTER);
  Etendue e = Encre(b, etroit);
  int32_t largeur = c.TextWidth(court);
  EXPECT_NEAR(e.gauche, (60 - largeur) / 2, 2);
  // Too wide: from the left, 3 pixels in.
  c.FillRect(Rect(0, 0, 400, 200));
  TRect cellule = Rect(100, 30, 160, 50);
  DessinerTexteDansRect(c, cellule, long_, DT_CENTER);
  e = Encre(b, Rect(90, 20, 200, 60));
  EXPECT_NEAR(e.gauche, 103, 1);
  EXPECT_LE(e.droite, 156);   // clipped inside the margins
  // With word break it stays centred between the margins.
  c.FillRect(Rect(0, 0, 400, 200));
  TRect haute = Rect(100, 30, 160, 190);
  DessinerTexteDansRect(c, haute, long_, DT_CENTER | DT_WORDBREAK);
  e = Encre(b, haute);
  EXPECT_GT(e.bas - e.haut, 20);                    // several lines
  EXPECT_GE(e.gauche, 103);
  EXPECT_LE(e.droite, 156);
  // ... and the writer's variant drops the centring there too.
  c.FillRect(Rect(0, 0, 400, 200));
  TBCEcrireTexte::EcrireTexteDansRect(c, haute, "aa aa aa aa aa aa aa aa", DT_CENTER | DT_WORDBREAK);
  e = Encre(b, haute);
  EXPECT_NEAR(e.gauche, 103, 1);
  // A cell: fill, margins, a single line 2 pixels below the top, "&" shown as such.
  c.Brush.Color = clYellow;
  DessinerTexteCellule(c, Rect(0, 100, 100, 120), 2, 2, "A&B", DT_LEFT);
  EXPECT_EQ(b.Pixel(99, 119), clYellow);
  c.Brush.Color = clWhite;
  TBitmap t(200, 40);
  t.Canvas().Font.Color = clBlack;
  DessinerTexteCelluleTransparent(t.Canvas(), Rect(0, 0, 200, 20), 2, 2, "A&B", DT_LEFT);
  Etendue avec = Encre(t, Rect(0, 0, 200, 20));
  EXPECT_GE(avec.haut, 2);
  EXPECT_GE(avec.gauche, 2);
  EXPECT_GT(avec.droite - avec.gauche + 1, t.Canvas().TextWidth("AB"));   // the ampersand is drawn
}

TEST(RoutinesDessin, CentredTextIsEmbossedWhenDisabled) {
  TBitmap b(200, 60);
  TCanvas& c = b.Canvas();
  c.Brush.Color = clWhite;
  c.Font.Color = clBlack;
  DessinerTexteCentre(c, Rect(0, 0, 200, 60), "Texte", false);
  // Drawn in the shadow and highlight colours, never in the font's.
  int encre = 0, noir = 0;
  for (int32_t y = 0; y < 60; ++y)
    for (int32_t x = 0; x < 200; ++x) {
      TColor p = b.Pixel(x, y);
      encre += p != clWhite;
      noir += p == clBlack;
    }
  EXPECT_GT(encre, 20);
  EXPECT_EQ(noir, 0);
  Etendue e = Encre(b, Rect(0, 0, 200, 60));
  EXPECT_NEAR((e.gauche + e.droite) / 2, 100, 3);
  EXPECT_NEAR((e.haut + e.bas) / 2, 30, 4);
}

TEST(RoutinesDessin, TruncationKeepsWhatCannotFit) {
  TBitmap b(10, 10);
  TCanvas* c = &b.Canvas();
  std::string t = "Une classe de seconde";
  TBCEcrireTexte::TronquerTexte(t, c, 1000, "...");
  EXPECT_EQ(t, "Une classe de seconde");
  int32_t cible = c->TextWidth("Une classe...") + 1;
  TBCEcrireTexte::TronquerTexte(t, c, cible, "...");
  EXPECT_EQ(t, "Une classe...");
  std::string u = "Une classe";
  TBCEcrireTexte::TronquerTexte(u, c, c->TextWidth("...") - 1, "...");
  EXPECT_EQ(u, "Une classe");   // even the suffix does not fit
  std::string accents = "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";
  TBCEcrireTexte::TronquerTexte(accents, c, c->TextWidth("\xC3\xA9\xC3\xA9...") + 1, "...");
  EXPECT_EQ(accents, "\xC3\xA9\xC3\xA9...");   // whole characters only
  std::string v = "x";
  TBCEcrireTexte::TronquerTexte(v, c, 0, "...");
  EXPECT_EQ(v, "");
  std::string w = "x";
  TBCEcrireTexte::TronquerTexte(w, nullptr, 0, "...");
  EXPECT_EQ(w, "x");
  TFont police;
  police.Height = -20;
  EXPECT_GT(TBCRetaillageObjet::DonnerLargeurTexte(police, "Texte"), c->TextWidth("Texte"));
}

TEST(RoutinesDessin, HatchingAlternatesColoursOnDiagonals) {
  TBitmap b(40, 20);
  TCanvas& c = b.Canvas();
  c.Pen.Color = clRed;
  HachurerRectangle(c, Rect(0, 0, 40, 20), 4, clRed, clBlue);
  // The line of c goes down-left from (c - 1, 0): the first (c = 0) lies outside in the pen's
  // colour, then blue for c = 4, red for c = 8 ...
  EXPECT_EQ(b.Pixel(2, 1), clBlue);
  EXPECT_EQ(b.Pixel(6, 1), clRed);
  EXPECT_EQ(b.Pixel(4, 1), clWhite);
  EXPECT_EQ(b.Pixel(38, 1), clRed);    // c = 40
  EXPECT_EQ(b.Pixel(38, 5), clBlue);   // c = 44, beyond the right side: starts down the last column
  EXPECT_EQ(b.Pixel(2, 17), clBlue);   // c = 20 + 4: ends on the bottom edge
  HachurerRectangle(c, Rect(0, 0, 40, 20), 0, clRed, clBlue);   // no step: nothing, no hang
}

TEST(RoutinesDessin, GradientBandsMeetAtRoundedEdges) {
  TBitmap b(101, 10);
  TBCDessinerObjet::DessinerDegrade(b.Canvas(), Rect(0, 0, 101, 10), true, {clBlack, clWhite, clBlack});
  EXPECT_EQ(b.Pixel(0, 5), clBlack);
  EXPECT_EQ(b.Pixel(50, 5), clWhite);   // 101 / 2 = 50.5 rounds to 50 (half to even)
  EXPECT_EQ(b.Pixel(100, 5), clBlack);
  TBitmap v(10, 50);
  TBCDessinerObjet::DessinerDegrade(v.Canvas(), Rect(0, 0, 10, 50), false, {clRed, clBlue});
  EXPECT_EQ(v.Pixel(5, 0), clRed);
  EXPECT_EQ(v.Pixel(5, 49), clBlue);
  TBitmap u(10, 10);
  TBCDessinerObjet::DessinerDegrade(u.Canvas(), Rect(0, 0, 10, 10), true, {clRed});
  EXPECT_EQ(u.Pixel(5, 5), clWhite);    // one colour is not a gradient
}

// Pictures inside a cell: equal bands (the last taking what division leaves), an inset filled
// or framed twice, two lines, bars centred on the bottom with a reference line.
TEST(RoutinesDessin, PicturesInsideACell) {
  struct Cas {
    std::vector<TColor> couleurs;
    std::vector<std::pair<int32_t, int32_t>> bandes;  // first and last column of each band
  };
  const Cas cas[] = {
      {{clRed, clLime, clBlue}, {{10, 22}, {23, 35}, {36, 49}}},
      {{clRed, clBlue}, {{10, 29}, {30, 49}}},
      {{clRed}, {{10, 49}}},
  };
  for (const Cas& c : cas) {
    TBitmap b(60, 20);
    PeindreBandes(b.Canvas(), Bounds(10, 0, 40, 19), c.couleurs);
    for (size_t i = 0; i < c.bandes.size(); ++i) {
      EXPECT_EQ(b.Pixel(c.bandes[i].first, 5), c.couleurs[i]);
      EXPECT_EQ(b.Pixel(c.bandes[i].second, 5), c.couleurs[i]);
    }
    EXPECT_EQ(b.Pixel(9, 5), clWhite);
    EXPECT_EQ(b.Pixel(50, 5), clWhite);
  }

  TBitmap e(20, 20);
  EXPECT_EQ(PeindreEncart(e.Canvas(), Rect(0, 0, 20, 20), 2, clRed, true), Rect(2, 2, 18, 18));
  EXPECT_EQ(e.Pixel(1, 10), clWhite);
  EXPECT_EQ(e.Pixel(10, 10), clRed);
  TBitmap f(20, 20);
  PeindreEncart(f.Canvas(), Rect(0, 0, 20, 20), 2, clBlue, false);
  EXPECT_EQ(f.Pixel(2, 10), clBlue);
  EXPECT_EQ(f.Pixel(3, 10), clBlue);
  EXPECT_EQ(f.Pixel(4, 10), clWhite);

  std::vector<TRect> lignes;
  PeindreDeuxLignes(Rect(0, 10, 30, 29), [&](const TRect& l, int32_t rang) {
    EXPECT_EQ(rang, int32_t(lignes.size()));
    lignes.push_back(l);
  });
  EXPECT_EQ(lignes, (std::vector<TRect>{Rect(0, 10, 30, 19), Rect(0, 19, 30, 29)}));

  TBitmap g(100, 40);
  g.Canvas().Pen.Color = clBlack;
  PeindreBarres(g.Canvas(), Rect(0, 0, 100, 40), 20, {{10, clRed}, {-1, clBlue}, {30, clLime}}, 25, clGray);
  EXPECT_EQ(g.Pixel(25, 35), clRed);     // bars start at (100 - 60) / 2
  EXPECT_EQ(g.Pixel(25, 25), clWhite);   // 10 high
  EXPECT_EQ(g.Pixel(45, 35), clWhite);   // no bar, its place kept
  EXPECT_EQ(g.Pixel(65, 20), clLime);   // 30 high
  EXPECT_EQ(g.Pixel(65, 15), clGray);   // the reference line, 25 above the bottom, over the bars
  EXPECT_EQ(g.Pixel(20, 30), clBlack);   // framed with the pen
  EXPECT_EQ(g.Pixel(5, 15), clWhite);    // the reference line starts 10 in
  EXPECT_EQ(g.Pixel(12, 15), clGray);
}

// A picture in a cell: centred across the height (or its first line), and across the width
// centred or a margin in from either edge.
TEST(RoutinesDessin, PictureAlignedInACell) {
  TImageList images(nullptr, 4, 4);
  TBitmap carre(4, 4);
  carre.Canvas().Brush.Color = clRed;
  carre.Canvas().FillRect(Rect(0, 0, 4, 4));
  images.Add(carre);
  struct Cas {
    TAlignment cote;
    int32_t marge, hauteur;
    int32_t gauche, haut;  // the picture's top left corner
  };
  const Cas cas[] = {
      {taCenter, 0, 0, 28, 8},        // (40 - 4) / 2 into 10..50, (20 - 4) / 2 down 0..20
      {taLeftJustify, 2, 0, 12, 8},   // 2 in from the left edge
      {taRightJustify, 5, 0, 41, 8},  // 5 in from the right edge: 50 - 5 - 4
      {taLeftJustify, 3, 10, 13, 3},  // in the top 10 pixels: (10 - 4) / 2
  };
  for (const Cas& c : cas) {
    TBitmap b(60, 20);
    DessinerImageAlignee(b.Canvas(), Rect(10, 0, 50, 20), images, 0, c.cote, c.marge, c.hauteur);
    EXPECT_EQ(b.Pixel(c.gauche, c.haut), clRed) << c.gauche;
    EXPECT_EQ(b.Pixel(c.gauche + 3, c.haut + 3), clRed) << c.gauche;
    EXPECT_EQ(b.Pixel(c.gauche - 1, c.haut), clWhite) << c.gauche;
    EXPECT_EQ(b.Pixel(c.gauche, c.haut - 1), clWhite) << c.gauche;
  }
  TBitmap b(60, 20);
  DessinerImageCentree(b.Canvas(), Rect(10, 0, 50, 20), images, 0, 10);
  EXPECT_EQ(b.Pixel(28, 3), clRed);
  EXPECT_EQ(b.Pixel(28, 2), clWhite);
}

TEST(RoutinesDessin, RotatedTextRisesFromTheBottom) {
  TBitmap b(60, 120);
  TCanvas& c = b.Canvas();
  c.Font.Color = clBlack;
  c.Font.Height = -12;
  DessinerTexteIncline(c, Rect(10, 10, 40, 110), 0, 0, 90, "Moyenne");
  EXPECT_EQ(c.Font.Orientation, 900);
  Etendue e = Encre(b, Rect(0, 0, 60, 120));
  EXPECT_GT(e.bas - e.haut, e.droite - e.gauche);   // taller than wide
  EXPECT_GE(e.gauche, 10);
  EXPECT_LE(e.bas, 109);
  TBitmap d(120, 120);
  d.Canvas().Font.Color = clBlack;
  EcrireTexteIncline(d.Canvas(), "Moyenne", 50, 100, 90);
  EXPECT_EQ(d.Canvas().Font.Orientation, 0);
  Etendue f = Encre(d, Rect(0, 0, 120, 120));
  EXPECT_LE(f.bas, 100);
  EXPECT_GT(f.bas - f.haut, f.droite - f.gauche);
}

TEST(RoutinesDessin, CursorSetLoadsOnceAndStays) {
  TSessionHeadless s;
  EXPECT_EQ(NomCurseurLibrairie(1), "CurseurDoubleClic");
  EXPECT_EQ(NomCurseurLibrairie(28), "CurseurClic");
  EXPECT_EQ(NomCurseurLibrairie(29), "");
  int32_t avant = NombreUtilisateursCurseurs();
  ChargerCurseursLibrairie();
  for (int i = 1; i <= NombreCurseursLibrairie; ++i) ASSERT_NE(Screen().CursorImage(static_cast<TCursor>(i)), nullptr) << i;
  // A second user does not load them again: a replaced picture stays.
  auto autre = std::make_shared<TBitmap>(8, 8);
  Screen().SetCursorImage(12, autre, {0, 0});
  ChargerCurseursLibrairie();
  EXPECT_EQ(Screen().CursorImage(12), autre.get());
  EXPECT_EQ(NombreUtilisateursCurseurs(), avant + 2);
  LibererCurseursLibrairie();
  LibererCurseursLibrairie();
  EXPECT_EQ(NombreUtilisateursCurseurs(), avant);
  EXPECT_NE(Screen().CursorImage(1), nullptr);   // never unloaded
  EXPECT_EQ(Screen().CursorImage(1)->Width(), 32);
}

}  // namespace
}  // namespace korvale
