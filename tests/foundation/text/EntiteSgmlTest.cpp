/*
 * Checks the conversion of SGML and HTML character references between named, numeric and plain
 * forms, with the exact messages for malformed ones. The free functions use the HTML table unless
 * given another. TFragmentSgml applies the same conversions to text that already holds markup,
 * while TNoeudTexteSgml starts from plain text and escapes it.
 */
#include "foundation/text/EntiteSgml.h"

#include <gtest/gtest.h>

#include "foundation/objects/ExceptionsExecution.h"

using namespace korvale;

namespace {
std::string Erreur(const std::function<void()>& f) {
  try {
    f();
  } catch (const EConvertError& e) {
    return e.what();
  }
  return "<none>";
}
}  // namespace

TEST(EntiteSgml, TablesOfReferences) {
  TEntitesSgml sgml;
  EXPECT_EQ(sgml.Nombre(), 4);
  const TEntitesHtml* html = DonnerEntitesHtml();
  EXPECT_EQ(html->Nombre(), 252);
  EXPECT_EQ(html->Donner(160), "&nbsp;");
  EXPECT_EQ(html->Donner(8364), "&euro;");
  // A code without a name gives an empty text, not an error.
  EXPECT_EQ(html->Donner(9731), "");
  uint32_t code = 0;
  EXPECT_TRUE(html->ChercherCode("&eacute;", code));
  EXPECT_EQ(code, 233u);
  // The closing semicolon is part of the name that is looked up.
  EXPECT_FALSE(html->ChercherCode("&Eacute", code));
}

TEST(EntiteSgml, NamedAndNumericReferences) {
  EXPECT_EQ(EntitesNommeesVersNumeriques("caf&eacute; &amp; th&#233;"), "caf&#233; &#38; th&#233;");
  // U+2603 has no name in the table, so its numeric reference is left as it stands.
  EXPECT_EQ(EntitesNumeriquesVersNommees("caf&#233; &#8364; &#9731;"), "caf&eacute; &euro; &#9731;");
  EXPECT_EQ(EntitesNumeriquesVersNommees(EntitesNommeesVersNumeriques("&eacute;")), "&eacute;");
  // Only the reference is rewritten; the accented character already present as itself stays.
  EXPECT_EQ(EntitesNumeriquesVersNommeesWide(u"\u00E9&#233;"), u"\u00E9&eacute;");
  // With the four markup entities only.
  TEntitesSgml sgml;
  EXPECT_EQ(EntitesNommeesVersNumeriques("&lt;", &sgml), "&#60;");
  // The same name resolves with the HTML table but is an error here, since the smaller table does
  // not hold it.
  EXPECT_NE(Erreur([&] { EntitesNommeesVersNumeriques("&eacute;", &sgml); }), "<none>");
}

TEST(EntiteSgml, ErrorsOfMalformedReferences) {
  // 70000 does not fit in 16 bits. Positions in the messages count from 1, so the "&" after "a" is
  // at 2.
  EXPECT_EQ(Erreur([] { EntitesNumeriquesVersNommees("a&#70000;"); }),
            "L'entit\xE9 '&#70000;' est invalide, cha\xEEne 'a&#70000;', position 2");
  EXPECT_EQ(Erreur([] { EntitesNommeesVersNumeriques("x&#12a;"); }),
            "L'entit\xE9 '&#12a;' est invalide, cha\xEEne 'x&#12a;', position 2");
  EXPECT_EQ(Erreur([] { EntitesNommeesVersNumeriques("&bidule;"); }), "L'entit\xE9 '&bidule;' est inconnue");
  // With no semicolon after the "&", the reference counts as unterminated, which is a different
  // error from an unknown name.
  EXPECT_EQ(Erreur([] { EntitesNommeesVersNumeriques("Tom & Jerry"); }),
            "Une entit\xE9 n'est pas termin\xE9" "e dans la cha\xEEne 'Tom & Jerry' \xE0 la position 5");
  EXPECT_EQ(Erreur([] { EntitesNumeriquesVersNommees("&#"); }),
            "Une entit\xE9 n'est pas termin\xE9" "e dans la cha\xEEne '&#' \xE0 la position 1");
}

TEST(EntiteSgml, BasicEscaping) {
  // The flag governs double quotes alone.
  EXPECT_EQ(EncoderEntitesDeBase("a<b>\"&\"", true), "a&lt;b&gt;&quot;&amp;&quot;");
  EXPECT_EQ(EncoderEntitesDeBase("\"", false), "\"");
  EXPECT_EQ(DecoderEntitesDeBase("&amp;lt;"), "<");
  EXPECT_EQ(DecoderEntitesDeBase("&lt;&gt;&quot;"), "<>\"");
}

TEST(EntiteSgml, FragmentsResolveAndCreateReferences) {
  TFragmentSgml f;
  f.AffecterEnPageDeCode(1252, "caf&eacute; &amp; \xE9t\xE9");
  std::string utf8;
  f.DonnerUTF8(utf8);
  EXPECT_EQ(utf8, "caf\xC3\xA9 &amp; \xC3\xA9t\xC3\xA9");  // markup stays a named reference
  std::string texte;
  // DonnerTexte resolves the markup references as well, so its result is plain text and no longer
  // valid as markup.
  f.DonnerTexte(texte);
  EXPECT_EQ(texte, "caf\xC3\xA9 & \xC3\xA9t\xC3\xA9");
  f.DonnerTexteEnPageDeCode(1252, texte);
  EXPECT_EQ(texte, "caf\xE9 & \xE9t\xE9");

  TFragmentSgml g;
  // The euro sign exists in Windows-1252 as 0x80. The snowman does not, and becomes a reference
  // where the plain conversion would give "?".
  EXPECT_EQ(g.WideVersPageDeCode(u"\u20AC \u2603 \u2603", 1252), "\x80 &#9731; &#9731;");
  // A reference is preferred to the best-fit letter, so the accent survives in US-ASCII; the name
  // is used when the table has one.
  EXPECT_EQ(g.WideVersPageDeCode(u"\u00E9\u20AC", 20127), "&eacute;&euro;");
  g.AffecterUTF8("\xE2\x82\xAC\xE2\x98\x83");
  g.DonnerEnPageDeCode(1252, texte);
  EXPECT_EQ(texte, "\x80&#9731;");

  // A fragment that meets a bad reference keeps its forms.
  TFragmentSgml h;
  h.AffecterEnPageDeCode(1252, "Tom & Jerry");
  // State 0 afterwards shows that the code page text is still the current form.
  EXPECT_THROW(h.DonnerUTF8(utf8), EConvertError);
  EXPECT_EQ(h.Etat(), 0);

  TNoeudTexteSgml n(nullptr, true);
  // The input is taken as literal text, so its angle brackets and quotes are escaped in the UTF-8
  // form and come back unchanged from DonnerTexte.
  n.AffecterTexte(1252, "<a href=\"x\">\xE9</a>");
  n.DonnerUTF8(utf8);
  EXPECT_EQ(utf8, "&lt;a href=&quot;x&quot;&gt;\xC3\xA9&lt;/a&gt;");
  n.DonnerTexte(texte);
  EXPECT_EQ(texte, "<a href=\"x\">\xC3\xA9</a>");
}
