/*
 * Saves small pictures as PNG, JPEG, GIF, BMP and icon data, reads them back, and checks pixels,
 * transparency and refusals. Apart from the key colour test, they start from one 16 by 12 sample
 * whose plain quarters let a single pixel stand for a region. The sample is assigned to the base
 * part of a format object, saved, then loaded by the same class or by a loader that picks the
 * class. For damaged input the tests catch only EInvalidGraphic, so another exception escapes and
 * fails the test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "ImagesDeTest.h"
#include "toolkit/ui/Images.h"

namespace korvale {
namespace {

// A sample the tests make themselves: four coloured quarters and a transparent corner.
TBitmap Echantillon(bool avecTransparence) {
  TBitmap b(16, 12);
  TCanvas& c = b.Canvas();
  const TColor couleurs[4] = {clRed, clLime, clBlue, clYellow};
  for (int i = 0; i < 4; ++i) {
    c.Brush.Color = couleurs[i];
    // i % 2 picks the column and i / 2 the row: i = 2 gives the rectangle at (0, 6), so blue fills
    // the bottom left quarter.
    c.FillRect(Bounds((i % 2) * 8, (i / 2) * 6, 8, 6));
  }
  if (avecTransparence) {
    // The vector is a separate copy, four bytes per pixel, so the changed alpha reaches the bitmap
    // only through SetRGBA.
    std::vector<uint8_t> rgba = b.GetRGBA();
    rgba[3] = 0;  // pixel (0, 0) fully transparent
    b.SetRGBA(16, 12, rgba.data());
  }
  return b;
}

std::string Temporaire(const std::string& nom) {
  return test::CheminTemporaire("korvale_ui_" + nom);
}

TEST(Images, PngKeepsPixelsAndAlpha) {
  TPngImage png;
  // Assigning through the TBitmap base replaces the picture while the object stays a TPngImage, so
  // the save below writes PNG.
  static_cast<TBitmap&>(png) = Echantillon(true);
  std::string f = Temporaire("a.png");
  png.SaveToFile(f);
  TPicture p;
  p.LoadFromFile(f);
  // The picture chose its graphic class while loading; the cast proves it chose PNG, and the
  // assertion stops the test before a null pointer is read.
  auto* lu = dynamic_cast<TPngImage*>(p.Graphic());
  ASSERT_NE(lu, nullptr);
  EXPECT_EQ(lu->Width(), 16);
  EXPECT_EQ(lu->Pixel(1, 0), clRed);
  EXPECT_EQ(lu->Pixel(15, 11), clYellow);
  EXPECT_EQ(lu->Alpha(0, 0), 0);
  EXPECT_EQ(lu->Alpha(1, 0), 255);
  // Drawn over green, the transparent pixel shows the ground.
  TBitmap fond(16, 12);
  fond.Canvas().Brush.Color = clGreen;
  fond.Canvas().FillRect(Rect(0, 0, 16, 12));
  fond.Canvas().Draw(0, 0, *lu);
  EXPECT_EQ(fond.Pixel(0, 0), clGreen);
  EXPECT_EQ(fond.Pixel(9, 7), clYellow);
  std::filesystem::remove(f);
}

TEST(Images, JpegLoadsDrawsAndSaves) {
  TJPEGImage j;
  static_cast<TBitmap&>(j) = Echantillon(false);
  j.CompressionQuality = 95;
  TOctets d = j.SaveToBytes();
  EXPECT_EQ(ReconnaitreFormat(d), TFormatImage::Jpeg);
  auto g = ChargerGraphique(d);
  auto* lu = dynamic_cast<TJPEGImage*>(g.get());
  ASSERT_NE(lu, nullptr);
  EXPECT_EQ(lu->Height(), 12);
  uint32_t c = ColorToRGB(lu->Pixel(2, 2));  // lossy: close to red
  EXPECT_GT(GetRValue(c), 200);
  EXPECT_LT(GetGValue(c), 60);
  TBitmap dst(32, 24);
  // The target is twice the sample's size, so its pixel (4, 20) comes from (2, 10), in the blue
  // quarter.
  dst.Canvas().StretchDraw(Rect(0, 0, 32, 24), *lu);
  EXPECT_GT(GetBValue(ColorToRGB(dst.Pixel(4, 20))), 180);
}

TEST(Images, GifKeepsItsPaletteAndTransparentColour) {
  TGIFImage gif;
  static_cast<TBitmap&>(gif) = Echantillon(true);
  std::string f = Temporaire("a.gif");
  gif.SaveToFile(f);
  TGIFImage lu;
  lu.LoadFromFile(f);
  EXPECT_EQ(lu.Width(), 16);
  EXPECT_TRUE(lu.Transparent);
  EXPECT_EQ(lu.Alpha(0, 0), 0);
  EXPECT_EQ(lu.Pixel(12, 2), clLime);
  EXPECT_EQ(lu.Pixel(3, 9), clBlue);
  std::filesystem::remove(f);
}

// The GIF reader refuses empty and cut input (one stray byte, the signature alone, a file cut
// in its header, its colour map or its pixels) and leaves the image it was loading into as it was.
TEST(Images, GifRefusesEmptyAndCutInput) {
  TGIFImage modele;
  static_cast<TBitmap&>(modele) = Echantillon(false);
  const TOctets entier = modele.SaveToBytes();
  struct Cas {
    const char* nom;
    TOctets octets;
  };
  // The GIF signature takes 6 bytes and the screen descriptor 7, so a cut at 9 ends inside the
  // descriptor and a cut at 20 ends seven bytes into the colour map.
  const Cas cas[] = {
      {"empty", {}},
      {"one byte", {0x94}},
      {"the signature alone", {'G', 'I', 'F', '8', '9', 'a'}},
      {"cut in the screen descriptor", TOctets(entier.begin(), entier.begin() + 9)},
      {"cut in the colour map", TOctets(entier.begin(), entier.begin() + 20)},
      {"cut before the end", TOctets(entier.begin(), entier.end() - entier.size() / 3)},
  };
  for (const Cas& c : cas) {
    TGIFImage cible;
    // 3 by 2 differs from the sample's size, so a reader that resized its image before failing
    // would be caught.
    static_cast<TBitmap&>(cible) = TBitmap(3, 2);
    EXPECT_THROW(cible.LoadFromBytes(c.octets), EInvalidGraphic) << c.nom;
    EXPECT_EQ(cible.Width(), 3) << c.nom;
    EXPECT_EQ(cible.Height(), 2) << c.nom;
  }
}

TEST(Images, BitmapAndIconRoundTrip) {
  TBitmap b = Echantillon(false);
  TBitmap lu;
  lu.LoadFromBytes(b.SaveToBytes());
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(lu.Pixel(x, y), b.Pixel(x, y));
  TIcon ico;
  static_cast<TBitmap&>(ico) = Echantillon(true);
  TIcon ico2;
  ico2.LoadFromBytes(ico.SaveToBytes());
  EXPECT_EQ(ico2.Alpha(0, 0), 0);
  EXPECT_EQ(ico2.Pixel(15, 11), clYellow);
}

TEST(Images, KeyColourTransparencyUsesTheBottomLeftPixel) {
  TBitmap glyphe(4, 4);
  glyphe.Canvas().Brush.Color = clOlive;
  glyphe.Canvas().FillRect(Rect(0, 0, 4, 4));
  glyphe.SetPixel(2, 1, clNavy);
  // The bottom left pixel is olive, so olive is not drawn and the white ground of the new bitmap
  // stays.
  glyphe.Transparent = true;
  TBitmap dst(4, 4);
  dst.Canvas().Draw(0, 0, glyphe);
  EXPECT_EQ(dst.Pixel(0, 0), clWhite);
  EXPECT_EQ(dst.Pixel(2, 1), clNavy);
}

TEST(Images, MalformedDataIsRefusedWithoutDamage) {
  TBitmap b = Echantillon(false);
  TOctets bmp = b.SaveToBytes();
  TPngImage png;
  static_cast<TBitmap&>(png) = b;
  TOctets p = png.SaveToBytes();
  TJPEGImage jpg;
  static_cast<TBitmap&>(jpg) = b;
  TOctets j = jpg.SaveToBytes();
  TGIFImage gif;
  static_cast<TBitmap&>(gif) = b;
  TOctets g = gif.SaveToBytes();
  for (const TOctets* d : {&bmp, &p, &j, &g}) {
    for (size_t coupe : {size_t(0), size_t(5), d->size() / 3, d->size() - 3}) {
      TOctets tronque(d->begin(), d->begin() + coupe);
      TBitmap cible(2, 2);
      try {
        auto gr = ChargerGraphique(tronque);
        // A reader may accept a truncated tail; then the image has its size.
        EXPECT_EQ(gr->Width(), 16);
      } catch (const EInvalidGraphic&) {
      }
    }
  }
  // A bitmap header that claims a huge size is refused.
  TOctets faux = bmp;
  // Bytes 18 to 21 hold the BMP width, low byte first, so these make 0x7FFFFFFF, or 2147483647
  // pixels.
  faux[18] = 0xFF; faux[19] = 0xFF; faux[20] = 0xFF; faux[21] = 0x7F;
  TBitmap cible(3, 3);
  EXPECT_THROW(cible.LoadFromBytes(faux), EInvalidGraphic);
  EXPECT_EQ(cible.Width(), 3);
  EXPECT_THROW(ChargerGraphique(TOctets{1, 2, 3}), EInvalidGraphic);
}

TEST(Images, ResourcesAreFoundByNameWithoutCase) {
  TPngImage png;
  static_cast<TBitmap&>(png) = Echantillon(false);
  EnregistrerRessource("IMAGEINFORMATION", png.SaveToBytes());
  auto g = ChargerImageRessource("ImageInformation");
  EXPECT_EQ(g->Width(), 16);
  EXPECT_THROW(ChargerImageRessource("absente"), EInvalidGraphic);
}

}  // namespace
}  // namespace korvale

#include <random>

namespace korvale {
namespace {

// Mutated files of every format load or throw EInvalidGraphic; nothing else happens.
TEST(Images, MutatedFilesNeverCrashTheReaders) {
  TBitmap b = Echantillon(true);
  std::vector<TOctets> graines;
  graines.push_back(b.SaveToBytes());
  TPngImage png;
  static_cast<TBitmap&>(png) = b;
  graines.push_back(png.SaveToBytes());
  TJPEGImage jpg;
  static_cast<TBitmap&>(jpg) = b;
  graines.push_back(jpg.SaveToBytes());
  TGIFImage gif;
  static_cast<TBitmap&>(gif) = b;
  graines.push_back(gif.SaveToBytes());
  TIcon ico;
  static_cast<TBitmap&>(ico) = b;
  graines.push_back(ico.SaveToBytes());
  // An icon holding a classic DIB with its AND mask.
  TOctets bmp = b.SaveToBytes();
  // A DIB inside an icon has no file header, so the 14 bytes that open a BMP file are dropped.
  TOctets dib(bmp.begin() + 14, bmp.end());
  dib[8] = 24;  // doubled height: colour rows then mask rows
  // A mask row is 16 bits padded to 4 bytes, so 12 rows take 48 bytes; zero bits mask nothing out.
  dib.resize(dib.size() + 4 * 12, 0);
  // The 6-byte directory, then the first 8 bytes of a 16-byte entry. The size and the offset
  // complete it, so the image starts at 6 + 16 = 22.
  TOctets icoDib = {0, 0, 1, 0, 1, 0, 16, 12, 0, 0, 1, 0, 32, 0};
  uint32_t t = static_cast<uint32_t>(dib.size());
  for (int i = 0; i < 4; ++i) icoDib.push_back((t >> (8 * i)) & 0xFF);
  icoDib.insert(icoDib.end(), {22, 0, 0, 0});
  icoDib.insert(icoDib.end(), dib.begin(), dib.end());
  graines.push_back(icoDib);
  // The fixed seed gives the same mutations on each run, so a failure can be replayed.
  std::mt19937 alea(12345);
  int lus = 0;
  for (const TOctets& g : graines) {
    for (int essai = 0; essai < 150; ++essai) {
      TOctets d = g;
      int n = 1 + static_cast<int>(alea() % 8);
      for (int k = 0; k < n; ++k) {
        size_t pos = alea() % d.size();
        switch (alea() % 3) {
          case 0: d[pos] = static_cast<uint8_t>(alea()); break;
          case 1: d[pos] = 0xFF; break;
          // A cut keeps at least one byte, because the next round takes a remainder by d.size().
          default: d.resize(std::max<size_t>(1, pos)); break;
        }
        if (d.empty()) break;
      }
      try {
        auto gr = ChargerGraphique(d);
        TBitmap dst(8, 8);
        // Drawing makes use of the decoded image, so the test covers more than the loading.
        dst.Canvas().StretchDraw(Rect(0, 0, 8, 8), *gr);
        ++lus;
      } catch (const EInvalidGraphic&) {
      }
    }
  }
  // Without this count, readers that refused all 900 files (6 seeds, 150 trials) would pass.
  EXPECT_GT(lus, 0);
}

}  // namespace
}  // namespace korvale
