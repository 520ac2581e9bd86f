/*
 * Checks the rules of the text import that need no window: the importer classes offered, the
 * accepted file extensions, the missing-fields label, the saved format parameters, the cell styles
 * and the error hints. Each test passes plain values to free functions or a small parameter
 * structure and compares the results, so the tests share no state and can run in any order. The
 * last one draws on a bitmap's canvas because text has to be measured with a real font.
 */
#include "exchange/bases/windows/ImportTexteLogique.h"

#include <gtest/gtest.h>

#include "foundation/system/Proprietes.h"
#include "toolkit/ui/Images.h"

namespace korvale {
namespace {

TEST(ImportTexteLogique, ImporterClassesOfferedAndByMenuKind) {
  const std::vector<std::string> sans = ClassesImporteursProposees(false);
  const std::vector<std::string> avec = ClassesImporteursProposees(true);
  EXPECT_EQ(sans.size(), 10u);
  // An ASSERT, since the lines below index up to 8 and a shorter list would be read past its end.
  ASSERT_EQ(avec.size(), 12u);
  EXPECT_EQ(avec[6], "TImportASCIIService");
  EXPECT_EQ(avec[7], "TImportASCIIMaitreDeStage");
  EXPECT_EQ(avec[8], "TImportASCIIEntreprise");
  EXPECT_EQ(sans[7], "TImportASCIIPersonnel");
  // The menu kinds do not follow the list's order (services before students' groups).
  EXPECT_EQ(DonnerClasseImporteur(5), "TImportASCIIService");
  EXPECT_EQ(DonnerClasseImporteur(6), "TImportASCIIGroupeEleve");
  EXPECT_EQ(DonnerClasseImporteur(11), "TImportASCIIStagiaires");
  EXPECT_EQ(DonnerClasseImporteur(12), "TImportASCIIMatiere");
  // A kind outside the menu falls back to the subjects' importer, the same class as kind 12.
  EXPECT_EQ(DonnerClasseImporteur(-1), "TImportASCIIMatiere");
}

TEST(ImportTexteLogique, SourceExtension) {
  struct Cas {
    const char* nom;
    bool accepte;
  };
  // What counts is the text after the last dot of the file name itself, whatever its case. So
  // "dossier.csv/eleves" has no extension, "eleves.csv.dat" has ".dat", ".csv" alone is a name
  // without extension, and a final dot leaves an empty one.
  const Cas cas[] = {
      {"/tmp/eleves.csv", true},        {"/tmp/eleves.TXT", true},     {"C:\\Imports\\profs.Csv", true},
      {"/tmp/eleves.dat", false},       {"/tmp/eleves", false},        {"/tmp/dossier.csv/eleves", false},
      {"/tmp/eleves.csv.dat", false},   {"/tmp/.csv", false},          {"eleves.txt.", false},
  };
  for (const Cas& c : cas) EXPECT_EQ(EstExtensionSourceImport(c.nom), c.accepte) << c.nom;
}

TEST(ImportTexteLogique, MissingFieldsLabel) {
  EXPECT_EQ(TexteChampsManquants(0), "");
  EXPECT_FALSE(TexteChampsManquants(1).empty());
  EXPECT_NE(TexteChampsManquants(1), TexteChampsManquants(2));
  EXPECT_NE(TexteChampsManquants(2).find('2'), std::string::npos);
  EXPECT_NE(TexteChampsManquants(13).find("13"), std::string::npos);
}

TEST(ImportTexteLogique, FormatParametersRoundTripAndDefaults) {
  TProprietes vide;
  const TParametresFormatImport defaut = TParametresFormatImport::Lire(vide);
  EXPECT_TRUE(defaut.AvecEntete);
  // 9 is the code of the tab character, so a format without any saved section reads tab-separated
  // files with a header line.
  EXPECT_EQ(defaut.Separateur, 9);
  EXPECT_EQ(defaut.SeparateurGroupe, ' ');

  TProprietes format;
  TParametresFormatImport p;
  p.AvecEntete = false;
  p.Separateur = ';';
  p.SeparateurGroupe = '/';
  p.Ecrire(format);
  p.Separateur = ',';
  p.Ecrire(format);  // written again over the section, not beside it
  EXPECT_EQ(format.DonnerNombre(), 1);
  const TParametresFormatImport relu = TParametresFormatImport::Lire(format);
  EXPECT_FALSE(relu.AvecEntete);
  EXPECT_EQ(relu.Separateur, ',');
  EXPECT_EQ(relu.SeparateurGroupe, '/');

  // An empty group separator, saved or typed, is a blank.
  TProprietes videGroupe;
  auto general = std::make_shared<TProprietes>();
  general->Ajouter("SEPARATEURGROUPE", CreerValeurPropChaine(""));
  videGroupe.Ajouter("GENERAL", CreerValeurPropProprietes(general));
  EXPECT_EQ(TParametresFormatImport::Lire(videGroupe).SeparateurGroupe, ' ');
  EXPECT_EQ(SeparateurGroupeSaisi(""), ' ');
  // Of a longer entry the first character is kept and the rest dropped.
  EXPECT_EQ(SeparateurGroupeSaisi("|;"), '|');
}

TEST(ImportTexteLogique, CellStyleByState) {
  struct Cas {
    uint8_t etat;
    TColor fond, texte;
    bool gras, italique;
  };
  // State 0 is the plain cell and the others are red. State 2 alone changes the background:
  // 14803425 is 0xE1E1E1, a light grey with 225 in each channel. States 4 and 5 are bold where 1
  // to 3 are italic.
  const Cas cas[] = {
      {0, clWhite, clBlack, false, false},
      {1, clWhite, clRed, false, true},
      {2, static_cast<TColor>(14803425), clRed, false, true},
      {3, clWhite, clRed, false, true},
      {4, clWhite, clRed, true, false},
      {5, clWhite, clRed, true, false},
  };
  for (const Cas& c : cas) {
    const TStyleCelluleImport s = StyleCelluleImport(c.etat);
    EXPECT_EQ(s.Fond, c.fond) << int(c.etat);
    EXPECT_EQ(s.Texte, c.texte) << int(c.etat);
    EXPECT_EQ(s.Gras, c.gras) << int(c.etat);
    EXPECT_EQ(s.Italique, c.italique) << int(c.etat);
  }
}

TEST(ImportTexteLogique, HintTextPartsAndSize) {
  EXPECT_EQ(TexteHintCellule(0, "detail"), "detail");
  EXPECT_EQ(TexteHintCellule(2, "detail"), TexteHintCellule(3, "detail"));
  // The title ends at the first line break; the detail brings a second one, which has to stay in
  // the remainder.
  const auto [titre, reste] = DecouperHintErreur(TexteHintCellule(4, "Ligne 3 : nom absent\nsuite"));
  EXPECT_FALSE(titre.empty());
  EXPECT_EQ(titre.find('\n'), std::string::npos);
  EXPECT_EQ(reste, "Ligne 3 : nom absent\nsuite");
  EXPECT_EQ(DecouperHintErreur("seul"), (std::pair<std::string, std::string>{"seul", ""}));
  // The width is that of the wider part plus 6, max(120, 80) + 6 = 126, and the height is both
  // parts plus 4, 14 + 28 + 4 = 46. An empty detail adds no height: 14 + 0 + 4 = 18 below.
  EXPECT_EQ(RectangleHintErreur({120, 14}, {80, 28}), Rect(0, 0, 126, 46));
  EXPECT_EQ(RectangleHintErreur({50, 14}, {200, 0}), Rect(0, 0, 206, 18));
}

TEST(ImportTexteLogique, HintMeasuredOnACanvasWrapsInTheGivenWidth) {
  TBitmap image(400, 200);
  TCanvas& c = image.Canvas();
  const std::string hint = "La ligne sera ignor\u00e9e\nLe champ obligatoire Code n'est pas renseign\u00e9 sur cette ligne";
  const TRect large = MesurerHintErreur(c, 1000, hint);
  const TRect etroit = MesurerHintErreur(c, 150, hint);
  // One line per part when wide: the bold title over the plain detail, + 4.
  c.Font.Style = fsBold;
  // Measured while the font is bold, as the title is drawn; the style must go back to plain before
  // the detail is measured.
  const int32_t hauteurTitre = c.TextHeight("La ligne sera ignor\u00e9e");
  c.Font.Style = 0;
  EXPECT_EQ(large.Height(), hauteurTitre + c.TextHeight("Le champ") + 4);
  EXPECT_EQ(large.Width(), c.TextWidth("Le champ obligatoire Code n'est pas renseign\u00e9 sur cette ligne") + 6);
  // Narrow: the detail wraps, so the hint is taller and no wider than the width + 6.
  EXPECT_GT(etroit.Height(), large.Height());
  EXPECT_LE(etroit.Width(), 156);
  EXPECT_EQ(c.Font.Style, 0);  // the canvas's font is left as it was
}

}  // namespace
}  // namespace korvale
