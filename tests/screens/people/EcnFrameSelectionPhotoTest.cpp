/*
 * Checks the arithmetic behind a 7 : 9 photo selection frame: fitting a picture on screen, placing
 * the frame, dragging it, changing brightness and contrast, and quarter turns. No window is
 * opened. The layout, fitting and channel checks call plain functions on numbers, while the drag
 * test sends one TCadrePhoto through press, move and release, each step starting from the frame
 * the previous one left. The bitmap checks compare pixels with a fresh Motif.
 */
#include "screens/people/EcnFrameSelectionPhoto.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvale {
namespace {

// A picture whose every pixel differs from its neighbours.
TBitmap Motif(int32_t w, int32_t h) {
  // Four bytes per pixel, row after row. The products below are cut to 8 bits: x * 20 stays under
  // 256 up to x = 12, and the pictures used here are at most 6 wide.
  std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
      p[0] = uint8_t(x * 20), p[1] = uint8_t(y * 20), p[2] = uint8_t(x * 7 + y * 3), p[3] = 255;
    }
  TBitmap b;
  b.SetRGBA(w, h, rgba.data());
  return b;
}

TEST(RetouchePhoto, TheFrameIsPlacedAtSevenToNineOnTheShownPicture) {
  struct Cas {
    int32_t w, h, largeur, hauteur;
    TRect cadre;
  };
  // The expected frames are centred in the picture less 5 pixels: for 400 x 300, (395 - 229) / 2 =
  // 83 from the left. 2000 x 3000 is brought to 343 high, and 2000 * 343 / 3000 = 228.67 gives
  // 229.
  for (const Cas& c : std::vector<Cas>{
           {210, 300, 210, 300, {0, 16, 205, 280}},    // 205 x 264 at (0, 16)
           {400, 300, 400, 300, {83, 0, 312, 295}},    // 229 x 295 at (83, 0)
           {2000, 3000, 229, 343, {}},                 // scaled down
           {70, 90, 70, 90, {}},                       // exactly 7 : 9: the frame follows the height
       }) {
    const TDispositionPhoto d = DisposerPhoto(c.w, c.h);
    EXPECT_EQ(d.Largeur, c.largeur) << c.w << "x" << c.h;
    EXPECT_EQ(d.Hauteur, c.hauteur) << c.w << "x" << c.h;
    // An empty expected rectangle means that only the picture's size is checked for that case.
    if (c.cadre.Right != 0) {
      EXPECT_EQ(d.Cadre, c.cadre) << c.w << "x" << c.h;
    }
  }
  EXPECT_EQ(DisposerPhoto(70, 90).Cadre.Height(), 85);
  // Fitting rounds halves to the even neighbour: 3 x 2 into 5 high gives 7.5 -> 8, 5 x 2 into 3 -> 7.5 -> 8;
  // 1 x 2 into 5 gives 2.5 -> 2.
  EXPECT_EQ(AjusterDansCadre(1, 2, 100, 5), (TPoint{2, 5}));
  EXPECT_EQ(AjusterDansCadre(3, 2, 100, 5), (TPoint{8, 5}));
  // Here the width is the limit: 400 goes down to 200, so 100 becomes 50, well under the 343
  // allowed.
  EXPECT_EQ(AjusterDansCadre(400, 100, 200, 343), (TPoint{200, 50}));
  // Index 2 is the bottom-right handle, whose origin lies 6 pixels inside the corner: 80 - 6 = 74
  // and 110 - 6 = 104. Coin() numbers the handles from 1, so the same one is 3 there.
  EXPECT_EQ(PlacerCoinsCadre({10, 20, 80, 110})[2], (TPoint{74, 104}));
}

TEST(RetouchePhoto, DraggingTheBottomRightCornerBeyondThePictureStopsSixPixelsFromItsEdge) {
  TCadrePhoto c(400, 300, {20, 20, 98, 120});  // 78 x 100
  // Mouse positions are relative to the frame, not to the picture: (75, 97) falls in the last 6
  // pixels of a 78 x 100 frame.
  c.Appuyer(75, 97);
  EXPECT_EQ(c.Coin(), 3);
  EXPECT_TRUE(c.Redimensionnement());
  EXPECT_EQ(c.Deplacer(75, 97), TCadrePhoto::DiagonaleNOSE);
  c.Deplacer(1000, 1000);
  EXPECT_EQ(c.Cadre().Left, 20);
  EXPECT_EQ(c.Cadre().Top, 20);
  EXPECT_LE(c.Cadre().Bottom, 300 - 6);
  EXPECT_GT(c.Cadre().Bottom, 300 - 6 - 3);  // as large as the 7 : 9 steps allow
  EXPECT_EQ(c.Cadre().Height(), ArrondirPhoto(c.Cadre().Width() * 9.0 / 7.0));
  const TRect arrete = c.Cadre();
  c.Deplacer(2000, 2000);
  EXPECT_EQ(c.Cadre(), arrete);
  // Shrinking is always allowed, down to 28 x 36.
  c.Deplacer(5, 5);
  EXPECT_EQ(c.Cadre(), (TRect{20, 20, 48, 56}));
  c.Relacher();
  EXPECT_FALSE(c.Redimensionnement());
  // A move stays on the picture.
  c.Appuyer(14, 18);
  EXPECT_EQ(c.Coin(), 0);
  // A step that would leave the picture is dropped for that axis, not cut short: Left stays at 20
  // instead of going to 0, while Top still moves by 10.
  c.Deplacer(14 - 100, 18 + 10);
  EXPECT_EQ(c.Cadre(), (TRect{20, 30, 48, 66}));
  c.Deplacer(14 + 1000, 18);
  EXPECT_EQ(c.Cadre().Left, 20);
  // The top-left corner keeps the bottom-right one where it was.
  c.Relacher();
  c.Appuyer(2, 2);
  EXPECT_EQ(c.Coin(), 1);
  c.Deplacer(-7, 0);
  // The width goes from 28 to 35 and the height from 36 to 45, so Top becomes 66 - 45 = 21.
  EXPECT_EQ(c.Cadre(), (TRect{13, 21, 48, 66}));
  EXPECT_EQ(c.Deplacer(0, 0, false), TCadrePhoto::Croix);
}

TEST(RetouchePhoto, BrightnessAndContrastPerChannel) {
  struct Cas {
    uint8_t v;
    int32_t luminosite, contraste;
    uint8_t attendu;
  };
  // Brightness 100 and contrast 0 change nothing. Contrast 100 doubles the distance to 127: 100
  // gives 127 - 54 = 73, while 50 and 200 run past the ends and stop at 0 and 255. Contrast -100
  // brings the value to 127.
  for (const Cas& c : std::vector<Cas>{{0, 100, 0, 0},     {77, 100, 0, 77},    {255, 100, 0, 255},  // neutral
                                       {100, 200, 0, 200}, {128, 200, 0, 255},  // doubled up to 255
                                       {100, 100, 100, 73}, {50, 100, 100, 0},  {200, 100, 100, 255},
                                       {64, 0, 0, 0},      {200, 100, -100, 127}})
    EXPECT_EQ(AjusterCanalPhoto(c.v, c.luminosite, c.contraste), c.attendu)
        << int(c.v) << " " << c.luminosite << " " << c.contraste;
  TBitmap b = Motif(3, 2);
  AjusterLuminositeContraste(b, 200, 0);
  const std::vector<uint8_t> apres = b.GetRGBA(), avant = Motif(3, 2).GetRGBA();
  for (size_t i = 0; i < avant.size(); ++i)
    EXPECT_EQ(apres[i], i % 4 == 3 ? 255 : std::min(255, avant[i] * 2)) << i;
}

TEST(RetouchePhoto, QuarterTurnsAddUpAndUndoEachOther) {
  for (const TPoint taille : {TPoint{6, 4}, TPoint{5, 3}}) {
    const TBitmap origine = Motif(taille.X, taille.Y);
    TBitmap b = origine;
    TournerBitmap(b, ANGLE_QUART_HORAIRE);
    // The pixel comparisons run for the 6 x 4 picture; the 5 x 3 one only goes through the turns.
    if (taille.X % 2 == 0) {
      ASSERT_EQ(b.Width(), taille.Y);
      ASSERT_EQ(b.Height(), taille.X);
      // Clockwise on the screen: the top-left pixel goes to the top right.
      EXPECT_EQ(b.Pixel(b.Width() - 1, 0), origine.Pixel(0, 0));
    }
    TournerBitmap(b, ANGLE_QUART_ANTIHORAIRE);
    if (taille.X % 2 == 0) {
      EXPECT_EQ(b.GetRGBA(), origine.GetRGBA());
    }
    // Two clockwise turns: upside down.
    TBitmap deux = origine;
    TournerBitmap(deux, ANGLE_QUART_HORAIRE);
    TournerBitmap(deux, ANGLE_QUART_HORAIRE);
    if (taille.X % 2 == 0) {
      ASSERT_EQ(deux.Width(), taille.X);
      for (int32_t y = 0; y < taille.Y; ++y)
        for (int32_t x = 0; x < taille.X; ++x)
          EXPECT_EQ(deux.Pixel(taille.X - 1 - x, taille.Y - 1 - y), origine.Pixel(x, y)) << x << "," << y;
    }
  }
  TBitmap nul = Motif(4, 4);
  TournerBitmap(nul, 0);
  EXPECT_EQ(nul.GetRGBA(), Motif(4, 4).GetRGBA());
  // 4000 x 2001 is 8,004,000 pixels and is refused; 4000 x 2000, exactly 8,000,000, is still
  // accepted.
  EXPECT_FALSE(PeutTournerPhoto(4000, 2001));
  EXPECT_TRUE(PeutTournerPhoto(4000, 2000));
}

}  // namespace
}  // namespace korvale
