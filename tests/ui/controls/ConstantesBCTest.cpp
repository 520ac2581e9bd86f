/*
 * Covers the shared resources of the controls: picture loading with its fallback, the named
 * palettes, the exam grid, the conversion of a PNG to a bitmap and the HTML view. The palette and
 * the grid are global tables, and their tests call the matching Initialiser function before
 * reading them. The loading test registers its own PNG under a name, then asks for that name in
 * several formats.
 */
#include <gtest/gtest.h>

#include "toolkit/ui/SessionHeadless.h"
#include "ui/controls/BCHtmlLite.h"
#include "ui/controls/BCPNGImage.h"
#include "ui/controls/ConstantesBC.h"

namespace korvale {
namespace {

TEST(ConstantesBC, AResourceThatCannotBeLoadedGivesATwoByTwoGraphicOfTheClass) {
  TPngImage png;
  png.SetSize(5, 3);
  EnregistrerRessource("EssaiConstantesPng", png.SaveToBytes());
  // A width of 5 proves that the real picture came back, since the fallback is 2 wide.
  EXPECT_EQ(ChargerImageRessource<TBCPngObject>("EssaiConstantesPng")->Width(), 5);
  // Missing, or not of the class's format: the placeholder, never an exception.
  auto bitmap = ChargerImageRessource<TBitmap>("RessourceQuiNExistePas");
  auto icone = ChargerImageRessource<TIcon>("RessourceQuiNExistePas");
  // The resource exists but holds PNG data, which covers the wrong format as opposed to the
  // missing name.
  auto jpeg = ChargerImageRessource<TJPEGImage>("EssaiConstantesPng");
  auto pngAbsent = ChargerImageRessource<TBCPngObject>("RessourceQuiNExistePas");
  for (TBitmap* g : {static_cast<TBitmap*>(bitmap.get()), static_cast<TBitmap*>(icone.get()),
                     static_cast<TBitmap*>(jpeg.get()), static_cast<TBitmap*>(pngAbsent.get())}) {
    EXPECT_EQ(g->Width(), 2);
    EXPECT_EQ(g->Height(), 2);
  }
  // The direct loader reports the failure by an exception; the fallback belongs to
  // ChargerImageRessource.
  EXPECT_THROW(ChargerJPEGRessource("RessourceQuiNExistePas", *jpeg), EInvalidGraphic);
}

TEST(ConstantesBC, ThePaletteAndItsNames) {
  InitialiserConstantesBC();
  const auto& jeux = JeuxCouleurs();
  EXPECT_EQ(jeux[0].Nom, "Souris");
  EXPECT_EQ(jeux[0].Couleurs[3], GrisBC);
  // A single byte for the accented letter, unlike the two-byte UTF-8 captions of other controls:
  // the comparison is on bytes.
  EXPECT_EQ(jeux[7].Nom, "Givr\xE9");
  EXPECT_EQ(jeux[20].Nom, "Azur");
  EXPECT_EQ(jeux[20].Couleurs[6], 0xD46300);
}

TEST(ConstantesBC, TheBrevetGrid) {
  InitialiserGrilleEpreuvesBrevet();
  // Subjects and series are numbered from 1 in the cases and from 0 in the array: subject 3,
  // series 7 is read at [2][6].
  auto cellule = [](int matiere, int serie) -> const TCelluleBrevet& {
    return GrilleEpreuvesBrevet[matiere - 1][serie - 1];
  };
  // Twelve samples from the grid. A cell without a paper has order 0 and an empty code, yet still
  // carries the coefficient 256, so the code is what tells whether a paper exists.
  struct Cas {
    int matiere, serie;
    int32_t ordre;
    const char* code;
    uint16_t coefficient;
    uint8_t option, examen, validation;
  } cas[] = {
      {1, 18, 1, "101", 256, 0, 0, 0},    {3, 7, 0, "", 256, 0, 0, 0},      // series 7: no LV1 paper
      {16, 7, 3, "104", 256, 0, 0, 0},    {3, 17, 0, "", 256, 0, 0, 0},     // its physics paper is the 3rd
      {9, 6, 7, "108", 768, 0, 0, 0},     {10, 4, 12, "113", 256, 1, 0, 0}, // LV2 as an option
      {10, 1, 10, "110", 256, 0, 0, 0},   {11, 2, 0, "", 256, 0, 0, 0},     // never set: empty
      {14, 11, 12, "121", 256, 0, 1, 0},  {24, 16, 8, "111", 768, 0, 0, 0},
      {27, 10, 12, "114", 256, 0, 1, 1},  {28, 5, 16, "115", 256, 0, 1, 1},
  };
  for (const Cas& c : cas) {
    const TCelluleBrevet& b = cellule(c.matiere, c.serie);
    EXPECT_EQ(b.Ordre, c.ordre) << c.matiere << "/" << c.serie;
    EXPECT_EQ(b.Code.Lire(), c.code) << c.matiere << "/" << c.serie;
    EXPECT_EQ(b.Coefficient, c.coefficient) << c.matiere << "/" << c.serie;
    EXPECT_EQ(b.Option, c.option) << c.matiere << "/" << c.serie;
    EXPECT_EQ(b.Examen, c.examen) << c.matiere << "/" << c.serie;
    EXPECT_EQ(b.Validation, c.validation) << c.matiere << "/" << c.serie;
  }
  // Counts the papers of the whole grid, which catches one added or lost outside the twelve
  // samples.
  int papiers = 0;
  for (const auto& ligne : GrilleEpreuvesBrevet)
    for (const TCelluleBrevet& c : ligne) papiers += c.Code.EstVide() ? 0 : 1;
  EXPECT_EQ(papiers, 255);
  // These two tables are read directly from 0: index 6 is series 7 and index 27 is subject 28 of
  // the grid. Being C strings, they need EXPECT_STREQ to compare the text and not the addresses.
  EXPECT_STREQ(SeriesBrevet[6].Code, "SP");
  EXPECT_STREQ(MatieresBrevet[27], "NIVEAU A2 EN LANGUE ETRANGERE");
}

TEST(BCPNGImage, TheFillColourBecomesTransparentAlsoWhereThePictureHasIt) {
  TBCPngObject png;
  // Red, the fill colour in the picture itself, a transparent pixel.
  png.SetRGBA(3, 1, std::vector<uint8_t>{255, 0, 0, 255, 255, 0, 255, 255, 0, 0, 0, 0}.data());
  TBitmap bitmap;
  // Transparency in the result goes by colour, so the opaque fuchsia pixel ends with alpha 0 like
  // the one that was transparent from the start.
  png.ConvertirEnBitmap(bitmap, clFuchsia);
  EXPECT_EQ(bitmap.Width(), 3);
  EXPECT_EQ(bitmap.Alpha(0, 0), 255);
  EXPECT_EQ(bitmap.Alpha(1, 0), 0);
  EXPECT_EQ(bitmap.Alpha(2, 0), 0);   // the picture's transparent pixel, filled then keyed out
  EXPECT_TRUE(bitmap.Transparent);
  EXPECT_EQ(bitmap.TransparentColor, clFuchsia);
  EXPECT_NE(bitmap.Canvas().Brush.Color, clFuchsia);   // the brush is given back
}

TEST(BCHtmlLite, WritingScrollBarsLeavesNone) {
  TSessionHeadless s;
  TBChtmlLite vue(nullptr);
  vue.SetScrollBars(ssVertical);
  // The setter accepts ssVertical without effect: the property still reads ssNone.
  EXPECT_EQ(vue.ScrollBars(), ssNone);
  vue.ChargerTexte("<b>Conseil</b> du jour");
  // The text comes back without its tags, the space between the words kept.
  EXPECT_EQ(vue.DocumentText(), "Conseil du jour");
}

}  // namespace
}  // namespace korvale
