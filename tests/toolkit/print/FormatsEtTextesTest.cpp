#include "toolkit/print/FormatsPapier.h"
#include "toolkit/print/ModeImprimante.h"
#include "toolkit/print/PDFBelcroft.h"

#include <gtest/gtest.h>

namespace korvale {
namespace {

TEST(NomFichierSur, NomsRendusSurs) {
  struct Cas {
    std::string entree, attendu;
  };
  const Cas cas[] = {
      {"/srv/exports/\xC9tat \"final\" <v2>?.pdf", "/srv/exports/Etat final v2.pdf"},
      {"/srv/exports/a*b,c|d~e\\f.pdf", "/srv/exports/abcdef.pdf"},
      {"/srv/exports/..", "/srv/exports/Document"},
      {"/srv/exports/", "/srv/exports/Document"},
      {"", "Document"},
      {"ligne\ncoup\xE9" "e\t.pdf", "lignecoupee.pdf"},
      // The folder part is kept as it is, the name loses its separators.
      {"/srv/d\xE9p\xF4t/../x:y.pdf", "/srv/d\xE9p\xF4t/../xy.pdf"},
  };
  for (const Cas& c : cas) EXPECT_EQ(NomFichierSur(c.entree), c.attendu) << c.entree;
  // A bare name loses its separators too: it cannot name another folder.
  EXPECT_EQ(NettoyerNomFichier("Relev\xE9 de notes : 3\xE8me/A"), "Releve de notes  3emeA");
  EXPECT_EQ(NettoyerNomFichier("../../etc/passwd"), "....etcpasswd");
  EXPECT_EQ(NettoyerNomFichier("..."), "Document");
}

TEST(FormatsPapier, CodesWindowsEtNomsDeMedia) {
  auto a4 = DonnerFormatPapier(kPapierA4);
  ASSERT_TRUE(a4);
  EXPECT_STREQ(a4->nomMedia, "iso_a4_210x297mm");
  EXPECT_EQ(a4->largeur, 2100);
  EXPECT_EQ(a4->longueur, 2970);
  EXPECT_STREQ(DonnerFormatPapier(kPapierLetter)->nomMedia, "na_letter_8.5x11in");
  EXPECT_FALSE(DonnerFormatPapier(0));
  EXPECT_FALSE(DonnerFormatPapier(15));
  EXPECT_FALSE(DonnerFormatPapier(-3));

  EXPECT_EQ(DonnerFormatPapierMedia("iso_a5_148x210mm")->code, kPapierA5);
  EXPECT_EQ(DonnerFormatPapierMedia("na_letter_8.5x11in")->code, kPapierLetter);  // not Letter Small
  EXPECT_FALSE(DonnerFormatPapierMedia("custom_99x99mm"));

  EXPECT_EQ(DonnerCodePapierTaille(2100, 2970), kPapierA4);
  EXPECT_EQ(DonnerCodePapierTaille(2970, 2100), kPapierA4);
  EXPECT_EQ(DonnerCodePapierTaille(2105, 2965), kPapierA4);
  EXPECT_EQ(DonnerCodePapierTaille(2130, 2970), 0);

  // The table is ordered by code (the lookup relies on it) without duplicates.
  const auto& formats = DonnerFormatsPapier();
  for (size_t i = 1; i < formats.size(); ++i) EXPECT_LT(formats[i - 1].code, formats[i].code);
}

TEST(ModeImprimante, GeometrieDuPeripherique) {
  // A4 at 600 dpi: 2100 / 254 x 600 = 4960.6, 2970 / 254 x 600 = 7015.7.
  TCapacitesPeripherique c = CalculerCapacites(2100, 2970, {}, 600, kOrientationPortrait);
  EXPECT_EQ(c, (TCapacitesPeripherique{600, 600, 4961, 7016, 4961, 7016, 0, 0}));

  // Margins of 4.23 mm (423 hundredths) at 600 dpi are 100 pixels; 8.47 mm 200.
  TMargesPapier m{423, 847, 423, 847};
  c = CalculerCapacites(2100, 2970, m, 600, kOrientationPortrait);
  EXPECT_EQ(c.decalageX, 100);
  EXPECT_EQ(c.decalageY, 200);
  EXPECT_EQ(c.largeurImprimable, 4961 - 200);
  EXPECT_EQ(c.hauteurImprimable, 7016 - 400);

  // Landscape: the sheet turns, the portrait left margin goes to the bottom.
  TMargesPapier inegales{100, 200, 300, 400};  // hundredths of a millimetre
  c = CalculerCapacites(2100, 2970, inegales, 254, kOrientationPaysage);  // 1 px = 0.1 mm
  EXPECT_EQ(c.largeurPhysique, 2970);
  EXPECT_EQ(c.hauteurPhysique, 2100);
  EXPECT_EQ(c.decalageX, 20);  // portrait top
  EXPECT_EQ(c.decalageY, 30);  // portrait right
  EXPECT_EQ(c.largeurImprimable, 2970 - 20 - 40);
  EXPECT_EQ(c.hauteurImprimable, 2100 - 30 - 10);

  // Margins wider than the sheet never give a negative printable size.
  c = CalculerCapacites(1000, 1000, {90000, 90000, 90000, 90000}, 300, kOrientationPortrait);
  EXPECT_EQ(c.largeurImprimable, 0);
  EXPECT_EQ(c.hauteurImprimable, 0);
  EXPECT_LE(c.decalageX, c.largeurPhysique);

  // Halves round to even.
  EXPECT_EQ(DixiemesMmVersPixels(127, 100), 50);
  EXPECT_EQ(DixiemesMmVersPixels(254 * 5 + 127, 1), 6);   // 5.5 -> 6
  EXPECT_EQ(DixiemesMmVersPixels(254 * 2 + 127, 1), 2);   // 2.5 -> 2
}

}  // namespace
}  // namespace korvale
