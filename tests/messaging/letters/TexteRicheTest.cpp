// The letters' rich text: reading RTF into paragraphs of runs, writing it back untouched,
// replacing merge fields whatever runs they span, inserting the address paragraphs.
#include "messaging/letters/TexteRiche.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvale {
namespace {

// A letter as a word processor writes it: font, colour and style tables, an information group,
// a "\*" group, page margins, tab stops, bold, italic and underlined runs, escaped characters,
// a picture's binary data.
const std::string LETTRE =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
    "{\\f1\\froman\\fprq2{\\*\\panose 02020603050405020304}Times New Roman;}}\r\n"
    "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
    "{\\stylesheet{\\s0 Normal;}}{\\info{\\title Lettre \\'e0 la famille}}"
    "{\\*\\generator Traitement 1.0;}\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1701\\margb1134\r\n"
    "\\viewkind4\\uc1\\pard\\tx2268\\tx6804\\f0\\fs20 Madame, Monsieur\\par\r\n"
    "\\pard\\f1\\fs24 Votre enfant \\b \\'abNomEl\\'e8ve\\'bb\\b0  a \\i manqu\\'e9\\i0  \\ul le cours\\ulnone .\\tab Fin\\par\r\n"
    "{\\pict\\wmetafile8\\picw10\\pich10 \\bin4 \x01\x02{}}\r\n"
    "\\pard\\qc \\{accolades\\} et \\\\barre\\par\r\n}\r\n";

TEST(TexteRiche, ALetterReadsIntoParagraphsOfRunsAndWritesBackUnchanged) {
  TTexteRiche t;
  ASSERT_TRUE(t.Lire(LETTRE));
  EXPECT_EQ(t.Ecrire(), LETTRE);
  EXPECT_FALSE(t.EstModifie());
  EXPECT_EQ(t.MargeGauche(), 1134);
  EXPECT_EQ(t.MargeHaute(), 1701);
  EXPECT_EQ(t.Texte(), "Madame, Monsieur\rVotre enfant \xABNomEl\xE8ve\xBB a manqu\xE9 le cours.\tFin\r{accolades} et \\barre\r");

  const std::vector<TParagrapheRiche> p = t.Paragraphes();
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].Tabulations, (std::vector<int32_t>{2268, 6804}));
  ASSERT_EQ(p[0].Segments.size(), 1u);
  EXPECT_EQ(p[0].Segments[0], (TSegmentRiche{"Madame, Monsieur", "Arial", 20, false, false, false}));
  EXPECT_TRUE(p[1].Tabulations.empty());
  const std::vector<TSegmentRiche> attendus = {
      {"Votre enfant ", "Times New Roman", 24, false, false, false},
      {"\xABNomEl\xE8ve\xBB", "Times New Roman", 24, true, false, false},
      {" a ", "Times New Roman", 24, false, false, false},
      {"manqu\xE9", "Times New Roman", 24, false, true, false},
      {" ", "Times New Roman", 24, false, false, false},
      {"le cours", "Times New Roman", 24, false, false, true},
      {".\tFin", "Times New Roman", 24, false, false, false}};
  EXPECT_EQ(p[1].Segments, attendus);
  EXPECT_EQ(p[2].Texte(), "{accolades} et \\barre");

  // Control words ended by other characters than a blank, unknown words and groups.
  for (const char* rtf : {"{\\rtf1\\b-x\\par}", "{\\rtf1\\fs20-x}", "{\\rtf1\\b\r\nx}", "{\\rtf1 \\u8364?\\par}",
                          "{\\rtf1{\\*\\inconnu donn\\'e9es}\\sect texte\\~suite\\-\\_}", "{\\rtf1\\li-720\\b1x}"}) {
    TTexteRiche t;
    ASSERT_TRUE(t.Lire(rtf)) << rtf;
    EXPECT_EQ(t.Ecrire(), rtf);
  }
}

TEST(TexteRiche, WhatIsNotRtfIsRefused) {
  for (const char* texte : {"", "Lettre", "{\\rtf1 Bonjour", "{\\rtf1 Bonjour}}", "{\\pict}", "{\\rtf1 \\'zz}",
                            "{\\rtf1 \\bin99 ab}", "{\\rtf1 \\"}) {
    TTexteRiche t;
    EXPECT_FALSE(t.Lire(texte)) << texte;
    EXPECT_TRUE(t.EstVide()) << texte;
  }
}

TEST(TexteRiche, AMergeFieldSpanningRunsIsReplacedWhateverItsCase) {
  struct TCas {
    const char* Rtf;
    const char* Cherche;
    const char* Remplace;
    const char* Texte;
  };
  const TCas cas[] = {
      // over three runs, the field's name in bold
      {"{\\rtf1 Cher \\'abNom{\\b Resp.}\\'bb,\\par}", "\xABnomresp.\xBB", "Dupont", "Cher Dupont,\r"},
      // every occurrence, a replacement that holds the field itself does not loop
      {"{\\rtf1 \\'abA\\'bb et \\'aba\\'bb\\par}", "\xAB" "A\xBB", "(\xAB" "A\xBB)", "(\xAB" "A\xBB) et (\xAB" "A\xBB)\r"},
      // a replacement with paragraphs and tabs
      {"{\\rtf1 X\\par}", "X", "1\r 2\t3", "1\r 2\t3\r"},
      // the font table and the "\*" groups hold no body text
      {"{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\*\\x Arial} Texte\\par}", "Arial", "Verdana", " Texte\r"},
      // removed, the field leaves its bold word with its delimiter
      {"{\\rtf1 \\b\\'abX\\'bbfin\\par}", "\xABX\xBB", "", "fin\r"}};
  for (const TCas& c : cas) {
    TTexteRiche t;
    ASSERT_TRUE(t.Lire(c.Rtf)) << c.Rtf;
    t.Remplacer(c.Cherche, c.Remplace);
    EXPECT_EQ(t.Texte(), c.Texte) << c.Rtf;
    TTexteRiche relu;
    ASSERT_TRUE(relu.Lire(t.Ecrire())) << t.Ecrire();
    EXPECT_EQ(relu.Texte(), c.Texte) << t.Ecrire();
  }
  TTexteRiche t;
  ASSERT_TRUE(t.Lire("{\\rtf1 Cher \\'abNom{\\b Resp.}\\'bb,\\par}"));
  EXPECT_EQ(t.Remplacer("\xABNomResp.\xBB", "Dupont"), 1);
  EXPECT_TRUE(t.EstModifie());
  // The replacement takes the first character's run; the bold run is left empty.
  EXPECT_EQ(t.Paragraphes()[0].Segments, (std::vector<TSegmentRiche>{{"Cher Dupont,", "", 24, false, false, false}}));
  EXPECT_EQ(t.Remplacer("absent", "x"), 0);
  EXPECT_EQ(t.Remplacer("dupont", "y", false), 0);
}

TEST(TexteRiche, InsertedParagraphsComeFirstInTheirFontAndKeepTheFormerText) {
  TTexteRiche t;
  ASSERT_TRUE(t.Lire("{\\rtf1\\ansi{\\fonttbl{\\f0\\froman Times;}}\\margl1000\\pard\\b\\fs28 Objet\\par}"));
  t.InsererParagraphesEnTete({{"", "Arial", 20, {}}, {"\tM. \xABNom\xBB", "Arial", 20, {5191}}});
  const std::vector<TParagrapheRiche> p = t.Paragraphes();
  ASSERT_EQ(p.size(), 3u);
  EXPECT_TRUE(p[0].Segments.empty());
  EXPECT_EQ(p[1].Tabulations, std::vector<int32_t>{5191});
  EXPECT_EQ(p[1].Segments, (std::vector<TSegmentRiche>{{"\tM. \xABNom\xBB", "Arial", 20, false, false, false}}));
  EXPECT_EQ(p[2].Segments, (std::vector<TSegmentRiche>{{"Objet", "Times", 28, true, false, false}}));
  // The font was added once to the table; a second insertion reuses it.
  EXPECT_EQ(t.IndicePolice("arial"), 1);

  // Without a font table nor margins: both are written.
  TTexteRiche nu;
  ASSERT_TRUE(nu.Lire("{\\rtf1 Texte\\par}"));
  EXPECT_EQ(nu.MargeHaute(), TTexteRiche::MargeHauteParDefaut);
  nu.DefinirMargeHaute(2494);
  nu.DefinirMargeGauche(6180);
  nu.InsererParagraphesEnTete({{"Adresse", "Arial", 20, {}}});
  TTexteRiche relu;
  ASSERT_TRUE(relu.Lire(nu.Ecrire()));
  EXPECT_EQ(relu.MargeHaute(), 2494);
  EXPECT_EQ(relu.MargeGauche(), 6180);
  EXPECT_EQ(relu.Texte(), "Adresse\rTexte\r");
  EXPECT_EQ(relu.Paragraphes()[0].Segments[0].Police, "Arial");
}

}  // namespace
}  // namespace korvale
