// The delimited text source: lines, columns, record limit, long lines, read errors, splitting,
// quoted values over several lines, byte order mark and UTF-8.
#include <gtest/gtest.h>

#include <chrono>

#include "exchange/bases/ImportEssai.h"
#include "foundation/objects/Exception.h"
#include "tests/LecteursHostilesDeTest.h"

namespace korvale {
namespace {

using test::TPassageTexte;
using Lignes = std::vector<std::vector<std::string>>;

TEST(SourceTexte, LinesBecomeRecords) {
  const std::string longue(1022, 'x');  // its CR LF falls on bytes 1024 and 1025
  struct Cas {
    const char* nom;
    std::string texte;
    // A limit n from 0 up lets n + 1 records through, as the cases with 0 and 1 show; -1 sets no
    // limit.
    int32_t limite;
    Lignes attendu;
  } cas[] = {
      {"CR LF", "a;b\r\nc;d", -1, {{"a", "b", ""}, {"c", "d", ""}}},
      {"final CR LF makes no record", "a;b\r\nc;d\r\n", -1, {{"a", "b", ""}, {"c", "d", ""}}},
      {"final LF makes no record", "a\nb\n", -1, {{"a", "", ""}, {"b", "", ""}}},
      {"empty line in the middle stays", "a\r\n\r\nb\r\n", -1, {{"a", "", ""}, {"", "", ""}, {"b", "", ""}}},
      {"empty last line before the final end stays", "a\r\n\r\n", -1, {{"a", "", ""}, {"", "", ""}}},
      {"a line end alone is one empty line", "\r\n", -1, {{"", "", ""}}},
      {"final CR LF split across blocks", longue + "z\r\n", -1, {{longue + "z", "", ""}}},
      {"final LF ending a whole block", longue + "z\n", -1, {{longue + "z", "", ""}}},
      {"LF alone", "a;b\nc;d", -1, {{"a", "b", ""}, {"c", "d", ""}}},
      {"mixed ends", "a\r\nb\nc", -1, {{"a", "", ""}, {"b", "", ""}, {"c", "", ""}}},
      {"lone CR stays", "a\rb;c", -1, {{"a\rb", "c", ""}}},
      {"CR LF across a block", "z" + longue + "\r\nq", -1, {{"z" + longue, "", ""}, {"q", "", ""}}},
      {"limit 0 lets one record through", "a\r\nb\r\nc", 0, {{"a", "", ""}}},
      {"limit 1 lets two", "a\r\nb\r\nc", 1, {{"a", "", ""}, {"b", "", ""}}},
      {"empty stream", "", -1, {}},
  };
  for (const auto& c : cas) {
    TPassageTexte passage(c.texte);
    // Three columns whatever the first line holds.
    for (int k = 1; k <= 3; ++k) passage.Correspondance->Associer(std::to_string(k), passage.Import->Champ(k - 1));
    passage.Source.NbMaxEnregistrements = c.limite;
    passage.Executer();
    EXPECT_EQ(passage.Import->Lignes, c.attendu) << c.nom;
    // Stopping at the limit is not an error: those cases leave the report empty too.
    EXPECT_TRUE(passage.Rapport.empty()) << c.nom;
  }
}

TEST(SourceTexte, ColumnsComeFromTheFirstRecordLine) {
  // The last argument is the number of title lines to skip. Nothing follows the title here, so
  // there is no line to take columns from.
  TPassageTexte titre("T1;T2\r\n", ';', 1);
  EXPECT_EQ(titre.Source.NombreColonnes(), 0);
  EXPECT_EQ(titre.Correspondance->Nombre(), 0);

  TPassageTexte troisColonnes("titre\r\na;b;c\r\nd", ';', 1);
  ASSERT_EQ(troisColonnes.Source.NombreColonnes(), 3);
  // Column names are their numbers from 1 while the index starts at 0: index 2 is named "3", and
  // index 3 is past the end and gives an empty name.
  EXPECT_EQ(troisColonnes.Source.NomColonne(2), "3");
  EXPECT_EQ(troisColonnes.Source.NomColonne(3), "");
  EXPECT_EQ(troisColonnes.Executer(), 2);
  EXPECT_EQ(troisColonnes.Import->Lignes, (Lignes{{"a", "b", "c"}, {"d", "", ""}}));

  // Values beyond the mapped columns are ignored; missing ones are empty.
  TPassageTexte deux("a;b\r\nc;d;e;f\r\ng");
  // The first line fixes two columns; the four values of the second line do not widen the record.
  EXPECT_EQ(deux.Source.NombreColonnes(), 2);
  deux.Executer();
  EXPECT_EQ(deux.Import->Lignes, (Lignes{{"a", "b", ""}, {"c", "d", ""}, {"g", "", ""}}));
}

TEST(SourceTexte, TooLongLineIsRejectedAndTheNextOneRead) {
  const std::string texte = "a;b\r\n" + std::string(2 * 1024 * 1024, 'y') + "\r\nx;y\r\n";
  TPassageTexte passage(texte);
  // The result counts the imported records only. The rejected line shows up in the report instead,
  // under its number in the file.
  EXPECT_EQ(passage.Executer(), 2);
  EXPECT_EQ(passage.Import->Lignes, (Lignes{{"a", "b", ""}, {"x", "y", ""}}));
  ASSERT_EQ(passage.Rapport.size(), 1u);
  EXPECT_NE(passage.Rapport[0].find("Ligne 2"), std::string::npos) << passage.Rapport[0];
  EXPECT_NE(passage.Rapport[0].find("trop longue"), std::string::npos);
}

// A stream that holds more than it can give.
class TFluxCasse : public TFluxMemoire {
 public:
  using TFluxMemoire::TFluxMemoire;
  // A read that starts at byte 1024 or later gives nothing, although the content built below goes
  // on to byte 3002. The reader must take this as an error and not as the end of the file.
  int32_t Lire(void* tampon, int32_t nombre) override {
    return Position() >= 1024 ? 0 : TFluxMemoire::Lire(tampon, nombre);
  }
};

TEST(SourceTexte, ReadErrorEndsThePass) {
  // The first line ends at byte 1002, well within what can be read, so a reader handing out lines
  // as they come would have imported it before failing.
  TFluxCasse flux(std::string(1000, 'a') + "\r\n" + std::string(2000, 'b'));
  TSourceImportTxt source(&flux, ';', 0);
  auto import = TImport::Creer<test::TImportEssai>();
  TCorrespondanceImport correspondance;
  correspondance.Associer("1", import->Champ(0));
  EXPECT_THROW(import->Importer(source, correspondance), EReadError);
  // The file is read whole before its first record: nothing of it is imported.
  EXPECT_EQ(import->Lignes.size(), 0u);
  // The closing step of the import runs even when the pass ends with an exception.
  EXPECT_EQ(import->Appels.back(), "ApresImport");
}

TEST(SourceTexte, Splitting) {
  // A separator inside quotes belongs to the value and a doubled quote stands for one. Text right
  // after a closing quote starts a new value, a quote never closed runs to the end of the line,
  // and an empty line has no value at all.
  struct Cas {
    std::string ligne;
    std::vector<std::string> attendu;
  } cas[] = {
      {"a;;b", {"a", "", "b"}},
      {";a", {"", "a"}},
      {"a;", {"a", ""}},
      {"x;\"y;z\"", {"x", "y;z"}},
      {"\"ab\"cd;e", {"ab", "cd", "e"}},
      {"\"a\"\"b\";c", {"a\"b", "c"}},
      {"\"ouvert;jamais", {"ouvert;jamais"}},
      {"\"q\";", {"q", ""}},
      {" a ; b ", {" a ", " b "}},
      {"", {}},
  };
  for (const auto& c : cas) EXPECT_EQ(TSourceImportTxt::Decouper(c.ligne, ';'), c.attendu) << c.ligne;
}

TEST(SourceTexte, QuotedValuesSpanLinesAndAUtf8FileIsConverted) {
  // What Python's csv module writes with ";" (a line break inside a value left as LF), in UTF-8.
  const std::string csv = "Nom;Adresse;Note\r\nZo\xC3\xA9;\"12 rue \"\"Haute\"\";\nB\xC3\xA2t. B\";15,5\r\nLine2;x;y\r\n";
  // The UTF-8 pair C3 A9 becomes the single byte E9, doubled quotes become one, and the lone LF
  // inside the quoted value comes out as CR LF.
  const Lignes lu = {{"Nom", "Adresse", "Note"}, {"Zo\xE9", "12 rue \"Haute\";\r\nB\xE2t. B", "15,5"}, {"Line2", "x", "y"}};
  struct Cas {
    const char* nom;
    std::string texte;
    // Text that is not valid UTF-8 is kept byte for byte. From UTF-8, the euro sign has a place in
    // Windows-1252, 80, while the first letter of the "odz" case has none and becomes a question
    // mark.
    Lignes attendu;
  } cas[] = {
      {"csv module, UTF-8", csv, lu},
      {"csv module, UTF-8 with a byte order mark", "\xEF\xBB\xBF" + csv, lu},
      {"byte order mark before US-ASCII", "\xEF\xBB\xBF" "a;b", {{"a", "b", ""}}},
      {"Windows-1252 kept as it stands", "Zo\xE9;\"x\ny\"", {{"Zo\xE9", "x\r\ny", ""}}},
      {"what Windows-1252 lacks becomes ?", "\xC5\x81" "odz;\xE2\x82\xAC", {{"?odz", "\x80", ""}}},
      {"CR LF and an empty line inside quotes", "\"a\r\n\r\nb\";c\r\nd", {{"a\r\n\r\nb", "c", ""}, {"d", "", ""}}},
      {"a quote opened at the end of a line", "a;\"\nb\";c", {{"a", "\r\nb", "c"}}},
      {"quotes inside an unquoted value are plain", "a\"b;c\r\nd", {{"a\"b", "c", ""}, {"d", "", ""}}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    TPassageTexte passage(c.texte);
    for (int k = 1; k <= 3; ++k) passage.Correspondance->Associer(std::to_string(k), passage.Import->Champ(k - 1));
    passage.Executer();
    EXPECT_EQ(passage.Import->Lignes, c.attendu);
    EXPECT_TRUE(passage.Rapport.empty());
  }
  // A record is numbered by the line it began on.
  TPassageTexte longue("\"a\nb\nc\";x\r\n" + std::string(2 * 1024 * 1024, 'y') + "\r\nz");
  EXPECT_EQ(longue.Executer(), 2);
  ASSERT_EQ(longue.Rapport.size(), 1u);
  EXPECT_NE(longue.Rapport[0].find("Ligne 4 "), std::string::npos) << longue.Rapport[0];
}

TEST(SourceTexte, AQuotedValueOfManyLinesIsReadOnce) {
  // 100,000 line breaks in one value (200 KB): split again after each line, it took 72 s.
  std::string valeur;
  // Even turns add a line holding x and odd ones an empty line, so both kinds are joined inside
  // the value.
  for (int i = 0; i < 100'000; ++i) valeur += i % 2 ? "\r\n" : "x\r\n";
  TPassageTexte passage("a;\"" + valeur + "\";b\r\nc;d");
  for (int k = 1; k <= 3; ++k) passage.Correspondance->Associer(std::to_string(k), passage.Import->Champ(k - 1));
  // The clock starts once the text and the mapping are ready, so only the import itself is
  // measured.
  const auto debut = essai::TempsProcesseurFil();
  passage.Executer();
  EXPECT_LT(essai::TempsProcesseurFil() - debut, std::chrono::milliseconds(500));
  EXPECT_EQ(passage.Import->Lignes, (Lignes{{"a", valeur, "b"}, {"c", "d", ""}}));
  EXPECT_TRUE(passage.Rapport.empty());
}

TEST(SourceTexte, AQuoteLeftOpenAtTheEndRefusesTheFileBeforeAnyRecord) {
  // The line reported is the one where the open value began, not the last line read. In the third
  // text the two quotes after d count as one quote character, so that value never closes either.
  for (const auto& [texte, ligne] : {std::pair{"a;b\r\n\"ouvert;x\r\ny;z\r\n", 2}, std::pair{"\"", 1},
                                     std::pair{"a\r\nb\r\nc;\"d\"\"", 3}}) {
    SCOPED_TRACE(texte);
    TPassageTexte passage(texte);
    try {
      passage.Executer();
      ADD_FAILURE() << "not refused";
    } catch (const EFichierTexteRefuse& e) {
      EXPECT_EQ(e.Message(), "Ligne " + std::to_string(ligne) +
                                 " : un guillemet ouvert n'est jamais ferm\xE9 ; le fichier est refus\xE9.");
    }
    // The first and third texts have complete lines before the open quote, and even those are not
    // imported.
    EXPECT_TRUE(passage.Import->Lignes.empty());
  }
}

TEST(SourceTexte, ReaderCountsLinesAndProgress) {
  TFluxMemoire flux(std::string(3000, 'a') + "\r\n" + "b");
  // With blocks of 1024 bytes the first line spans three of them and has to be joined.
  TTextStreamReader lecteur(&flux, 1024);
  std::string ligne;
  EXPECT_TRUE(lecteur.LireLigne(ligne));
  EXPECT_EQ(ligne.size(), 3000u);
  // The position counts the bytes taken from the stream, not those handed out. The block holding
  // the first line end also brings in the last byte, so 3000 + 2 + 1 = 3003 are read while "b"
  // still waits; that is why the end is not yet reached.
  EXPECT_EQ(lecteur.PositionLue(), 3003);
  EXPECT_FALSE(lecteur.FinAtteinte());
  EXPECT_TRUE(lecteur.LireLigne(ligne));
  EXPECT_EQ(ligne, "b");
  EXPECT_TRUE(lecteur.FinAtteinte());
  EXPECT_EQ(lecteur.PositionLue(), lecteur.Taille());
}

}  // namespace
}  // namespace korvale
