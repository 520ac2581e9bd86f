// The typed text fields: corrections in mode 1, statuses and messages in mode 0.
#include <gtest/gtest.h>

#include "exchange/bases/ImportExportChampsStd.h"
#include "foundation/objects/ExceptionsExecution.h"
#include "foundation/system/ReglagesRegionaux.h"

namespace korvale {
namespace {

// Runs f and hands back a copy of the exception it throws, so a test can check its status and
// message afterwards. An exception of another type passes through and fails the test. When nothing
// is thrown, the failure is recorded and a default E is returned, so E must be copyable and
// default constructible.
template <class E, class F>
E Capturer(F&& f) {
  try {
    f();
  } catch (const E& e) {
    return e;
  }
  ADD_FAILURE() << "nothing raised";
  return E{};
}

TEST(ChampsStd, TextCutThenTrimmed) {
  TChampStdString champ("NOM", false, "", "Nom");
  // The cut comes before the trim: "  abcdef" is first reduced to five characters, "  abc", and
  // then loses its spaces to give "abc". Trimming first would have left "abcde".
  champ.LongueurMax = 5;
  champ.SupprimerEspaces = true;
  champ.Importer("  abcdef", 1);
  EXPECT_EQ(champ.Valeur, "abc");

  // This text breaks both rules, and the length is the one reported. Mode 0 corrects nothing:
  // Valeur keeps the raw text even though the call throws.
  const auto e = Capturer<EExceptionImportExportChaineTropLongue>([&] { champ.Importer("  abcdef", 0); });
  EXPECT_EQ(e.Statut, 1);
  EXPECT_EQ(e.LongueurMax, 5);
  EXPECT_EQ(champ.Valeur, "  abcdef");
  // Three characters fit in the limit of five, so the leading space is what remains to be
  // reported.
  EXPECT_EQ(Capturer<EExceptionImportExportTrim>([&] { champ.Importer(" ab", 0); }).Statut, 1);
}

TEST(ChampsStd, EmptyValues) {
  TChampStdString obligatoire("NOM", true, "", "Nom");
  obligatoire.AutoriserVide = false;
  // An empty mandatory field is refused in both modes; mode 1 has no correction for it.
  for (uint8_t mode : {0, 1}) {
    const auto e = Capturer<EExceptionImportExportChaineObligatoireVide>([&] { obligatoire.Importer("", mode); });
    EXPECT_EQ(e.Statut, 4);
    EXPECT_EQ(e.Message(), "Le champ obligatoire \"Nom\" est vide");
  }
  TChampStdString facultatif("VILLE", false, "", "Ville");
  facultatif.AutoriserVide = false;
  // For an optional field, mode 1 replaces a forbidden empty text with Defaut, while mode 0 raises
  // with status 3 instead of the mandatory field's 4.
  facultatif.Defaut = "Paris";
  facultatif.Importer("", 1);
  EXPECT_EQ(facultatif.Valeur, "Paris");
  EXPECT_EQ(Capturer<EExceptionImportExportChaineVide>([&] { facultatif.Importer("", 0); }).Statut, 3);
}

TEST(ChampsStd, YesNo) {
  TChampStringBoolean champ("FAC", false, "", "Facultatif");
  champ.DefinirDefaut(false);
  for (const char* texte : {" oui ", "v", "1", "Vrai"}) {
    // Emptied before each text, so that a true left by the previous one cannot hide a failed
    // reading.
    champ.Vider();
    champ.Importer(texte, 1);
    EXPECT_TRUE(champ.ValeurBooleenne) << texte;
  }
  // In mode 1 an unknown word gives the default, here false, and the field counts as empty.
  // EstVide is therefore what tells this false from one that was really read.
  champ.Importer("peut-etre", 1);
  EXPECT_FALSE(champ.ValeurBooleenne);
  EXPECT_TRUE(champ.EstVide());
  const auto e = Capturer<EExceptionImportExportEnumere>([&] { champ.Importer("peut-etre", 0); });
  EXPECT_EQ(e.Statut, 3);
  EXPECT_EQ(e.Message(), "La valeur doit appartenir \xE0 la liste de valeurs suivantes : \r\n "
                         "1, 0, OUI, NON, O, N, VRAI, FAUX, V, F.");
}

TEST(ChampsStd, LongListBreaksEveryTenValues) {
  TChampEnumString champ("X", false, "", "X");
  // Twenty-five values are enough for two breaks. They are expected after v11 and v21, and not
  // after v10, so the first row holds eleven values and the next one ten.
  for (int i = 1; i <= 25; ++i) champ.Valeurs.emplace_back("v" + std::to_string(i), i);
  const std::string message = Capturer<EExceptionImportExportEnumere>([&] { champ.Importer("zz", 0); }).Message();
  EXPECT_NE(message.find("v11, \r\nv12"), std::string::npos) << message;
  EXPECT_NE(message.find("v21, \r\nv22"), std::string::npos);
  EXPECT_NE(message.find("v25."), std::string::npos);
  EXPECT_EQ(message.find("v10, \r\n"), std::string::npos);
  // The lookup ignores case, so "V7" finds v7. An absent text answers 0, which a caller cannot
  // tell from a value associated with 0.
  EXPECT_EQ(champ.DonnerValeurAssociee("V7"), 7);
  EXPECT_EQ(champ.DonnerValeurAssociee("absent"), 0);
}

TEST(ChampsStd, RealNumbersReadWithEitherSeparator) {
  // The separator is shared by the whole process, so it is saved here and put back at the end. An
  // ASSERT in between would return early and leave the comma in place for later tests.
  const char avant = ReglagesRegionaux().SeparateurDecimal;
  ReglagesRegionaux().SeparateurDecimal = ',';
  TChampImportExport::DefinirFormatNombres(false, 0x0400);
  TChampStringDouble champ("COEF", false, "", "Coefficient");
  for (const char* texte : {"2,5", "2.5", " 2,5 "}) {
    champ.Importer(texte, 1);
    EXPECT_DOUBLE_EQ(champ.Valeur, 2.5) << texte;
  }
  // Reading "2.5" must not leave the shared separator changed.
  EXPECT_EQ(ReglagesRegionaux().SeparateurDecimal, ',');
  // Unlike the other fields tested here, mode 1 does not fall back on a default: empty or
  // unreadable text still raises a conversion error.
  EXPECT_THROW(champ.Importer("", 1), EConvertError);
  EXPECT_THROW(champ.Importer("deux", 1), EConvertError);
  ReglagesRegionaux().SeparateurDecimal = avant;
  TChampImportExport::DefinirFormatNombres(false, 0x0400);
}

TEST(ChampsStd, PhoneKeepsDigits) {
  TChampStringTelephone champ("TEL", false, "", "T\xE9l\xE9phone");
  // Mode 1 drops the space and the dash and keeps the digits in order, leading zero included. Mode
  // 0 refuses the text at such a character.
  champ.Importer("01 23-45", 1);
  EXPECT_EQ(champ.Valeur, "012345");
  EXPECT_EQ(Capturer<EExceptionImportExportCaractereIncorrect>([&] { champ.Importer("01 23", 0); }).Statut, 1);
  EXPECT_NO_THROW(champ.Importer("0123", 0));
}

TEST(ChampsStd, MultiPartAndList) {
  TChampStdStringMulti multi("DISC", false, "", "Discipline");
  multi.DefinirSousChamps(',', {"Code", "Libell\xE9"}, {8, 15});
  // With two sub-fields the text is split at the first comma and the last sub-field takes the
  // rest, "B,C". An index past the last sub-field answers an empty text.
  multi.Importer("A,B,C", 1);
  EXPECT_EQ(multi.SousValeur(0), "A");
  EXPECT_EQ(multi.SousValeur(1), "B,C");
  EXPECT_EQ(multi.SousValeur(2), "");
  // A text without a separator fills the first sub-field and clears the second, so "B,C" must not
  // survive from the previous import.
  multi.Importer("X", 1);
  EXPECT_EQ(multi.SousValeur(1), "");
  // Each sub-field has its own limit: the twelve characters of "CODETROPLONG" are cut to eight.
  multi.Importer("CODETROPLONG,abc", 1);
  EXPECT_EQ(multi.SousValeur(0), "CODETROP");
  const auto e = Capturer<EExceptionImportExportChampsMultiples>([&] { multi.Importer("CODETROPLONG,abc", 0); });
  EXPECT_EQ(e.Statut, 1);
  EXPECT_EQ(e.Message(), "Le champ Code est trop long (8 caract\xE8res maximum)\r\n"
                         "Infos : Ce champ est un champ compos\xE9 des sous-champs s\xE9par\xE9s par \",\"\r\n"
                         "Sous-champ Code (8 caract\xE8res maximum)\r\nSous-champ Libell\xE9 (15 caract\xE8res maximum)");

  TChampStringListe liste("CLASSES", false, "", "Classes");
  liste.Separateur = ';';
  // Empty elements are dropped, both between two separators and after the last one.
  liste.Importer("a;;b;", 1);
  EXPECT_EQ(liste.Elements, (std::vector<std::string>{"a", "b"}));
  // The limit applies to each element, not to the whole text: "abc" becomes "ab" while "de" fits
  // unchanged. The new import also replaces the earlier list.
  liste.LongueurMaxElement = 2;
  liste.Importer("abc;de", 1);
  EXPECT_EQ(liste.Elements, (std::vector<std::string>{"ab", "de"}));
  EXPECT_EQ(Capturer<EExceptionImportStatut>([&] { liste.Importer("abc;de", 0); }).Statut, 1);
}

TEST(ChampsStd, Dates) {
  TChampStringDate champ("CONSEIL", false, "", "Conseil");
  // The order is day, month, year: the result is 5 September, not 9 May. Mode 1 accepts the
  // surrounding spaces.
  champ.Importer(" 05/09/2008 ", 1);
  EXPECT_EQ(champ.Valeur, EncoderDate(2008, 9, 5));
  // A date one day below the minimum becomes Defaut in mode 1. In mode 0 the message states the
  // lower bound alone while no maximum is set.
  champ.Minimum = EncoderDate(2020, 1, 1);
  champ.Importer("31/12/2019", 1);
  EXPECT_EQ(champ.Valeur, champ.Defaut);
  const auto e = Capturer<EExceptionImportExportHorsBornes>([&] { champ.Importer("31/12/2019", 0); });
  EXPECT_EQ(e.Statut, 3);
  EXPECT_EQ(e.Message(), "La valeur est hors bornes.\r\nElle doit \xEAtre sup\xE9rieure ou \xE9gale \xE0 01/01/2020.");
  // Once both bounds are set, the message gains a second part for the maximum.
  champ.Maximum = EncoderDate(2020, 12, 31);
  EXPECT_NE(Capturer<EExceptionImportExportHorsBornes>([&] { champ.Importer("01/01/2021", 0); })
                .Message()
                .find("et inf\xE9rieure ou \xE9gale \xE0 31/12/2020."),
            std::string::npos);
  // Four ways to fail the format: dashes with the year first, a day above 31, a missing year, and
  // letters. Although a minimum and a maximum are still set, mode 0 reports the format and not the
  // bounds.
  for (const char* faux : {"2020-05-01", "32/01/2020", "1/2", "aa/bb/cccc"}) {
    EXPECT_EQ(Capturer<EExceptionImportExportFormatDate>([&] { champ.Importer(faux, 0); }).Statut, 3) << faux;
    champ.Importer(faux, 1);
    EXPECT_EQ(champ.Valeur, champ.Defaut) << faux;
  }
}

}  // namespace
}  // namespace korvale
