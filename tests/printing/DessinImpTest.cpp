/*
 * Checks the measuring and drawing helpers used for printing: units to pixels, margins, text cut,
 * wrapped or shrunk to fit, and fonts adapted to a resolution. The fixture works on a 400 x 100
 * picture and judges by measured widths or by non-white pixels, since glyph shapes depend on the
 * fonts installed. Width limits are often measured on the same canvas just before the call.
 * Margins take their resolution from a current converter, which a guard object holds in place for
 * its lifetime.
 */
#include "printing/DessinImp.h"
#include "printing/OptionsImpression.h"

#include "foundation/objects/ExceptionsExecution.h"
#include "toolkit/ui/Images.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvale {
namespace {

TEST(ConvertisseurUnitesImp, ConvertitEtArronditLesDemisAuPair) {
  const TConvertisseurUnitesImp c600(600, 600);
  // At 600 dpi, 1 cm is 600 / 2.54 = 236.2 pixels, and 8 points are 8 x 600 / 72 = 66.7, rounded
  // to 67. One inch is 254 tenths of a millimetre.
  EXPECT_EQ(c600.CmVersPixelsX(1.0), 236);
  EXPECT_EQ(c600.CmVersPixelsY(1.0), 236);
  EXPECT_EQ(c600.PointsVersPixelsY(8), 67);
  EXPECT_EQ(c600.PoucesVersPixelsX(1.5), 900);
  EXPECT_DOUBLE_EQ(c600.PixelsXVersDixiemesMm(600), 254.0);
  // Halves go to the even neighbour, whatever the unit.
  const TConvertisseurUnitesImp c2(2, 2);
  EXPECT_EQ(c2.PoucesVersPixelsX(1.25), 2);   // 2.5
  EXPECT_EQ(c2.PoucesVersPixelsY(1.75), 4);   // 3.5
  // A resolution of 0 must give 0 and not a division by zero.
  EXPECT_EQ(TConvertisseurUnitesImp(0, 0).PixelsYVersDixiemesMm(10), 0.0);
}

TEST(ConvertisseurUnitesImp, LesMargesSuiventLeurUniteAvecLeConvertisseurCourant) {
  struct Cas {
    // Kept as a raw number so that the table can hold 7, which names no unit.
    uint8_t unite;
    long double valeur;
    int32_t resolution;
    // The rounding depends on the unit: 2.5 pixels give 3, while 1.25 inches at 2 dpi, also 2.5
    // pixels, give 2.
    int32_t pixels;
  } cas[] = {
      {impCentimetre, 1.0L, 600, 236},
      {impPixel, 2.5L, 600, 3},   // whole pixels, halves up
      {impPixel, 3.5L, 600, 4},
      {impInch, 1.25L, 2, 2},     // halves to even
      {7, 1.0L, 600, 0},          // an unknown unit converts to nothing
  };
  for (const Cas& c : cas) {
    // Lives for one round of the loop, so each case converts at its own resolution and the
    // converter is withdrawn before the next.
    TGardeConvertisseurCourant garde(std::make_unique<TConvertisseurUnitesImp>(c.resolution, c.resolution));
    TMarges m;
    m.Unite = static_cast<TypeUniteImp>(c.unite);
    m.DefinirGauche(c.valeur);
    m.DefinirHaut(c.valeur);
    EXPECT_EQ(m.DonnerPixels(0), c.pixels) << int(c.unite) << " " << double(c.valeur);
    EXPECT_EQ(m.DonnerPixels(1), c.pixels) << int(c.unite) << " " << double(c.valeur);
  }
  // The guard leaves no converter behind; asking then is an error, not a crash.
  EXPECT_FALSE(AConvertisseurCourant());
  EXPECT_THROW(TMarges().DonnerPixels(0), EConvertError);
}

class DessinImpTest : public ::testing::Test {
 protected:
  DessinImpTest() : image(400, 100), c(image.Canvas()) {
    c.Font.Name = "Arial";
    c.Font.Height = -20;
  }
  // Paints the picture white with the canvas's own brush, then puts the previous brush back so
  // that the test's drawing state is unchanged.
  void Effacer() {
    const TBrush b = c.Brush;
    c.Brush.Color = clWhite;
    c.Brush.Style = bsSolid;
    c.FillRect(Rect(0, 0, image.Width(), image.Height()));
    c.Brush = b;
  }
  // Number of non-white pixels of the picture.
  int PixelsEncres() const {
    int n = 0;
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x) n += image.Pixel(x, y) != clWhite;
    return n;
  }
  // Must stay declared before c: members are built in this order, and c refers to this picture's
  // canvas.
  TBitmap image;
  TCanvas& c;
};

TEST_F(DessinImpTest, TronquerRaccourcitJusquALEllipseSeule) {
  std::string r;
  TDessinImp::Tronquer(c, 1000, "Bonjour", "...", r);
  EXPECT_EQ(r, "Bonjour");
  // The limit is exactly the width of the expected result, so a text as wide as the limit counts
  // as fitting.
  const int32_t largeur = TDessinImp::LargeurTexte(c, "Bonj.");
  TDessinImp::Tronquer(c, largeur, "Bonjour", ".", r);
  EXPECT_EQ(r, "Bonj.");
  // No start fits: the ellipsis alone (even though it does not fit either).
  TDessinImp::Tronquer(c, 1, "Bonjour", "...", r);
  EXPECT_EQ(r, "...");
  // Windows-1252 text is measured as the canvas shows it.
  TDessinImp::Tronquer(c, TDessinImp::LargeurTexte(c, "\xC9l\xE8ve"), "\xC9l\xE8ves", "", r);
  EXPECT_EQ(r, "\xC9l\xE8ve");
}

TEST_F(DessinImpTest, CouperParagrapheRempliLesLignesEtCoupeLesMotsTropLongs) {
  // Again an exact fit: the first two words fill a line. Spaces at both ends and at the break
  // disappear.
  const int32_t largeur = TDessinImp::LargeurTexte(c, "aaaa bbbb");
  std::vector<std::string> lignes;
  EXPECT_TRUE(TDessinImp::CouperParagraphe(c, "  aaaa bbbb cccc dd  ", largeur, " ", &lignes));
  EXPECT_EQ(lignes, (std::vector<std::string>{"aaaa bbbb", "cccc dd"}));

  // A word wider than the line is cut between characters, and the answer says so.
  lignes.clear();
  const int32_t etroit = TDessinImp::LargeurTexte(c, "abcd");
  EXPECT_FALSE(TDessinImp::CouperParagraphe(c, "abcdefghij", etroit, " ", &lignes));
  std::string ensemble;
  for (const std::string& l : lignes) {
    EXPECT_LE(TDessinImp::LargeurTexte(c, l), etroit) << l;
    ensemble += l;
  }
  // Joined together, the pieces give the word back: nothing is lost and no hyphen is added.
  EXPECT_EQ(ensemble, "abcdefghij");
  EXPECT_GE(lignes.size(), 3u);

  lignes.clear();
  // Without a list to fill, the answer is false even though the text would fit.
  EXPECT_FALSE(TDessinImp::CouperParagraphe(c, "un deux", 1000, " ", nullptr));
  // A blank paragraph still produces one empty line, so it keeps its place on the page.
  EXPECT_TRUE(TDessinImp::CouperParagraphe(c, "   ", 1000, " ", &lignes));
  EXPECT_EQ(lignes, (std::vector<std::string>{""}));
}

TEST_F(DessinImpTest, CouperTexteTraiteChaqueParagraphe) {
  std::vector<std::string> lignes;
  EXPECT_TRUE(TDessinImp::CouperTexte(c, " un\r\n\r\ndeux trois ", 1000, " ", &lignes));
  EXPECT_EQ(lignes, (std::vector<std::string>{"un", "", "deux trois"}));
  lignes.clear();
  // One paragraph with a word too long makes the whole answer false, yet the lines before it are
  // still delivered.
  EXPECT_FALSE(TDessinImp::CouperTexte(c, "ok\r\nmotbeaucouptroplong", TDessinImp::LargeurTexte(c, "ok"), " ",
                                       &lignes));
  EXPECT_EQ(lignes.front(), "ok");
}

TEST_F(DessinImpTest, HauteurAjusteeJamaisNulleHorsRectangleVide) {
  EXPECT_EQ(TDessinImp::CalculerHauteurAjustee(c, Rect(0, 0, 0, 10), "x"), 0);
  EXPECT_EQ(TDessinImp::CalculerHauteurAjustee(c, Rect(0, 0, 100, 100), "x"), 20);
  // A low rectangle lowers the font to its height.
  EXPECT_EQ(TDessinImp::CalculerHauteurAjustee(c, Rect(0, 0, 100, 12), "x"), 12);
  // A narrow one shrinks it; never to 0.
  const int32_t h = TDessinImp::CalculerHauteurAjustee(c, Rect(0, 0, 1, 100), "Un long texte");
  EXPECT_GE(h, 1);
  EXPECT_LT(h, 20);
  // The computation must leave the canvas font as it found it, unlike DessinerDeuxTextes below,
  // which keeps the reduced font.
  EXPECT_EQ(c.Font.Height, -20);
}

TEST_F(DessinImpTest, DeuxTextesSurUneBande) {
  // A band of no width draws nothing and keeps the font.
  TDessinImp::DessinerDeuxTextes(c, Rect(10, 10, 10, 40), "droite", "gauche", 5, alVHaut);
  EXPECT_EQ(PixelsEncres(), 0);
  EXPECT_EQ(c.Font.Height, -20);

  // Both too wide: the font shrinks, never below the minimum.
  TDessinImp::DessinerDeuxTextes(c, Rect(0, 0, 60, 40), "un texte de droite", "un texte de gauche", 9, alVHaut);
  // The minimum 9 comes back as -9: the height keeps the negative sign it had.
  EXPECT_EQ(c.Font.Height, -9);
  c.Font.Height = -20;

  // Only a right text: the left part stays blank.
  Effacer();
  TDessinImp::DessinerDeuxTextes(c, Rect(0, 0, 400, 40), "droite", "", 5, alVHaut);
  const int32_t w = TDessinImp::LargeurTexte(c, "droite");
  int gauche = 0, droite = 0;
  // Splits the picture at the start of the right-aligned text, w pixels from the edge, with 2
  // pixels of tolerance for glyphs that overhang their measured width.
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 400; ++x) (x < 400 - w - 2 ? gauche : droite) += image.Pixel(x, y) != clWhite;
  EXPECT_EQ(gauche, 0);
  EXPECT_GT(droite, 0);
}

TEST_F(DessinImpTest, DessinerTexteAligneDansLeRectangle) {
  const TRect r = Rect(100, 0, 300, 100);
  struct Cas {
    uint8_t h, v;
    bool aGauche, enHaut;
  } cas[] = {{alHGauche, alVHaut, true, true}, {alHDroite, alVBas, false, false}, {9, 9, true, true}};
  // The third case passes alignment numbers 9, which must behave as left and top.
  for (const Cas& k : cas) {
    Effacer();
    TDessinImp::DessinerTexte(c, r, "Texte", k.h, k.v, false, "");
    // The box starts inside out, so the first inked pixel sets all four sides, and maxX stays at
    // -1 when nothing was drawn.
    int minX = 400, maxX = -1, minY = 100, maxY = -1;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 400; ++x)
        if (image.Pixel(x, y) != clWhite) minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y),
                                          maxY = std::max(maxY, y);
    ASSERT_GE(maxX, 0);
    // 200 is the middle of the rectangle from 100 to 300, and 50 the middle of its height.
    EXPECT_EQ(minX < 200, k.aGauche) << int(k.h);
    EXPECT_EQ(minY < 50, k.enHaut) << int(k.v);
    EXPECT_GE(minX, 100);
    EXPECT_LE(maxX, 300);
  }
}

TEST(DessinImp, PoliceInclineeEtResolution) {
  TFont f;
  f.Name = "Arial";
  f.Style = fsBold | fsItalic;
  f.SetSize(10);
  // 10 points at 96 dpi: 10 x 96 / 72 = 13.3, rounded to 13.
  EXPECT_EQ(f.Height, -13);
  EXPECT_TRUE(TDessinImp::AdapterResolutionPolice(600, f));
  EXPECT_EQ(f.Height, -83);  // 10 points at 600 dpi
  // The font is already at 600 dpi, so a second call must change nothing; scaling again would
  // enlarge it once more.
  EXPECT_FALSE(TDessinImp::AdapterResolutionPolice(600, f));
  // The angle is in tenths of a degree, so 450 is 45 degrees. The result is a separate font; the
  // original keeps orientation 0.
  const auto inclinee = TDessinImp::CreerPoliceInclinee(f, 450);
  EXPECT_EQ(inclinee->Orientation, 450);
  EXPECT_EQ(inclinee->Height, f.Height);
  EXPECT_EQ(inclinee->Style, f.Style);
  EXPECT_EQ(inclinee->PixelsPerInch, 600);
  EXPECT_EQ(f.Orientation, 0);
}

}  // namespace
}  // namespace korvale
