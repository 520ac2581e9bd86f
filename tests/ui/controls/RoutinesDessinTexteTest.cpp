/*
 * Checks drawing and text helpers by their visible results: a table of mail addresses, a gradient
 * read back pixel by pixel, a font size or height chosen between two bounds, and small callbacks.
 * The two tests that draw or measure open a TSessionHeadless first, so it outlives the local
 * bitmaps built after it. The application's main form is global state: the font test sets it
 * halfway and puts it back to null.
 */
#include <gtest/gtest.h>

#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Images.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/controls/RoutinesDessinTexte.h"

namespace korvale {
namespace {

// One accented literal is cut in two after \xE9 because a hex escape takes in every hex digit that
// follows, and the c of "cole" is one.
TEST(AdresseMail, SyntaxTable) {
  struct Cas {
    const char* adresse;
    bool valide;
  } cas[] = {
      {"jean.dupont@lycee.fr", true},
      {"\"jean dupont\"@a.b", true},
      {"\xE9lodie.m\xFCller@ecole.fr", true},   // accented local part (Windows-1252)
      {"a-b_c+d@x-y.z1", true},
      {"jean@localhost", false},                // one label
      {"jean@lycee-.fr", false},                // label ending with a hyphen
      {"jean@lycee.fr-", false},
      {"jean@1lycee.fr", false},                // label starting with a digit
      {"jean..dupont@lycee.fr", false},
      {".jean@lycee.fr", false},
      {"jean@lycee..fr", false},
      {"jean@\xE9" "cole.fr", false},           // accented domain
      {"", false},
      {"jean@", false},
      {"\"jean\"x@a.b", false},
  };
  // The address is streamed into the failure message, since a loop over a table would otherwise
  // not tell which row failed.
  for (const Cas& c : cas) EXPECT_EQ(VerifierSyntaxeAdresseMail(c.adresse), c.valide) << c.adresse;
}

TEST(Degrade, ToItselfPaintsNothingAndOtherwiseRunsTopToBottom) {
  TSessionHeadless s;
  TBitmap b(20, 50);
  TCanvas& c = b.Canvas();
  // Fuchsia serves as a marker: a pixel that still has it was not painted.
  c.Brush.Color = clFuchsia;
  c.FillRect(Rect(0, 0, 20, 50));
  RemplirDegrade(c, Rect(0, 0, 20, 50), clNavy, clNavy);
  EXPECT_EQ(b.Pixel(5, 25), clFuchsia);
  // An empty height with two different colours must also leave row 0 untouched.
  RemplirDegrade(c, Rect(0, 0, 20, 0), clNavy, clWhite);
  EXPECT_EQ(b.Pixel(5, 0), clFuchsia);
  RemplirDegrade(c, Rect(0, 0, 20, 50), clNavy, clWhite);
  TTSL haut, milieu, bas;
  // The mask keeps the low 24 bits, the colour channels, before the conversion. Comparing
  // luminance at rows 0, 25 and 49 checks the direction without fixing exact shades.
  ConvertirRVBEnTSL(static_cast<uint32_t>(b.Pixel(5, 0)) & 0xFFFFFF, haut);
  ConvertirRVBEnTSL(static_cast<uint32_t>(b.Pixel(5, 25)) & 0xFFFFFF, milieu);
  ConvertirRVBEnTSL(static_cast<uint32_t>(b.Pixel(5, 49)) & 0xFFFFFF, bas);
  EXPECT_LT(haut.Luminance, milieu.Luminance);
  EXPECT_LT(milieu.Luminance, bas.Luminance);
  EXPECT_NE(b.Pixel(5, 49), clFuchsia);
}

TEST(PoliceAjustee, TheLargestSizeThatFits) {
  TSessionHeadless s;
  TForm* principale = new TForm(&Application());
  TPanel* large = new TPanel(principale);
  large->SetBounds(0, 0, 400, 20);
  // Without a main form: the largest size.
  EXPECT_EQ(DonnerTaillePoliceAjustee(*large, "Arial", 0, "FRANCAIS", 7, 9), 9);
  Application().SetMainForm(principale);
  EXPECT_EQ(DonnerTaillePoliceAjustee(*large, "Arial", 0, "FRANCAIS", 7, 9), 9);
  TBitmap mesure(1, 1);
  mesure.Canvas().Font.Name = "Arial";
  mesure.Canvas().Font.SetSize(8);
  TPanel* etroit = new TPanel(principale);
  // The panel is exactly as wide as the text at size 8, yet 7 is expected, so a bare fit is not
  // enough. 7 is also the lower bound.
  etroit->SetBounds(0, 0, mesure.Canvas().TextWidth("FRANCAIS"), 20);   // size 8 is too wide
  EXPECT_EQ(DonnerTaillePoliceAjustee(*etroit, "Arial", 0, "FRANCAIS", 7, 9), 7);
  Application().SetMainForm(nullptr);
  // Heights: grows while the text fits, up to the largest.
  const int32_t h = DonnerHauteurPoliceAjustee("Arial", fsBold, "+10", 13, 30, 1000, 1000);
  EXPECT_EQ(h, 30);
  // With only 5 available in one direction, the result stays at the lower bound 13.
  EXPECT_EQ(DonnerHauteurPoliceAjustee("Arial", fsBold, "+10", 13, 30, 5, 1000), 13);
}

TEST(Rappels, SmallCallbacks) {
  int32_t n = 0;
  // Each call returns 0 and adds one to n through a reference, so two calls give 2.
  EXPECT_EQ(CompterElement(n), 0);
  CompterElement(n);
  EXPECT_EQ(n, 2);
  EXPECT_TRUE(AccepterTout(nullptr));
  int a = 1, b = 2;
  // The aggregate holds a function and its two arguments; calling it swaps a and b.
  AppelerMethodeMemorisee({[](void* x, void* y) { std::swap(*static_cast<int*>(x), *static_cast<int*>(y)); }, &a, &b});
  EXPECT_EQ(a, 2);
}

}  // namespace
}  // namespace korvale
