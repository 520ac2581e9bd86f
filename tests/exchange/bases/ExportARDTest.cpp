/*
 * Checks the text files that ExporterARD writes into a folder, reading them back byte for byte.
 * Two other results are compared: the returned names of files that failed, and the messages shown
 * on the way. The fixture gives the base a school year, an output folder and a recorder of
 * messages; the tests then create their entities, or put a file in place, before exporting.
 */
#include "exchange/bases/ExportARD.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "domain/reference/KorParametresBase.h"
#include "exchange/EchangesDeTest.h"
#include "tests/domain/reference/ServiceDeTest.h"

namespace korvale {
namespace {

class ExportARDBase : public essai::ScolariteDeTest {
 protected:
  void SetUp() override {
    ScolariteDeTest::SetUp();
    // The assignments made below start on this same day, so they fall within the exported year.
    ParametresBase().DebutAnneeScolaire = essai::JourScolaire(9, 2);
    ParametresBase().FinAnneeScolaire = essai::JourScolaire(7, 4);
  }
  std::string Lire(const std::string& nom) {
    // Binary keeps the "\r\n" endings as written. A file that cannot be opened gives an empty
    // string.
    std::ifstream f(sortie.Chemin / nom, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  test::TDossierEchanges sortie;
  test::TMessagesEchanges messages;
};

TEST_F(ExportARDBase, GroupsEndTheStudentsLineAndCommasOfNamesBecomeBlanks) {
  const uint32_t classe = CreerC("6A");
  const uint32_t g1 = CreerG("G1"), g2 = CreerG("G2");
  const uint32_t e = CreerE("Dupont, Jr");
  ASSERT_TRUE(AffecterEleveAClasse(e, classe, essai::JourScolaire(9, 2), FIN_DES_TEMPS));
  AffecterEleveAGroupe(e, g1, essai::JourScolaire(9, 2), FIN_DES_TEMPS);
  AffecterEleveAGroupe(e, g2, essai::JourScolaire(9, 2), FIN_DES_TEMPS);
  const uint32_t prof = CreerP("Martin\r\nLuc");
  ASSERT_NE(prof, 0u);

  EXPECT_TRUE(ExporterARD(sortie.Chemin.string()).empty());
  const std::string eleves = Lire("EXP_ELEV.txt");
  const std::string ident = std::to_string(TableEleve().DonnerIdent(e));
  // rfind from position 0 tests the start of the text. The comma of "Dupont, Jr" becomes a blank
  // beside the one already there, hence two.
  EXPECT_EQ(eleves.rfind(ident + ",Dupont  Jr,P,", 0), 0u) << eleves;
  EXPECT_NE(eleves.find(",6A,G1, G2\r\n"), std::string::npos) << eleves;
  EXPECT_EQ(Lire("EXP_PROF.txt"), std::to_string(TableProfesseur().DonnerIdent(prof)) + ",Martin  Luc,P\r\n");
  ASSERT_EQ(messages.Messages.size(), 1u);  // the end message alone: nothing asked
}

// (the base refuses a class without name, so a history class stands for the classes left out)
TEST_F(ExportARDBase, AClassLeftOutOfTheClassesFileKeepsItsNumberInTheServices) {
  const uint32_t nommee = CreerC("5B");
  const uint32_t sansNom = CreerC("4C");
  // SurReference makes sansNom the current class for the callback, which changes the current one.
  ASSERT_TRUE(TableClasse().SurReference(sansNom, [] { return ModifierHistoriqueClasse(1); }));
  const uint32_t maths = CreerM("MATHS"), prof = CreerP("Martin");
  ASSERT_NE(CreerS(1, maths, prof, sansNom, 0), 0u);
  ASSERT_NE(CreerS(1, maths, prof, nommee, 0), 0u);
  EXPECT_TRUE(ExporterARD(sortie.Chemin.string()).empty());
  EXPECT_EQ(Lire("EXP_CLA.txt"), std::to_string(TableClasse().DonnerIdent(nommee)) + ",5B\r\n");
  const std::string services = Lire("EXP_SRV.txt");
  // The commas on both sides stop a number from matching inside a longer one, as 1 would in 11.
  EXPECT_NE(services.find("," + std::to_string(TableClasse().DonnerIdent(sansNom)) + ",0,"), std::string::npos) << services;
  EXPECT_NE(services.find("," + std::to_string(TableClasse().DonnerIdent(nommee)) + ",0,"), std::string::npos) << services;
}

TEST_F(ExportARDBase, OnlyTheSubjectsFileThereIsReplacedUnasked) {
  { std::ofstream(sortie.Chemin / "EXP_MAT.txt") << "ancien"; }
  CreerM("HIST");
  EXPECT_TRUE(ExporterARD(sortie.Chemin.string()).empty());
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_EQ(Lire("EXP_MAT.txt").find("ancien"), std::string::npos);
  EXPECT_NE(Lire("EXP_MAT.txt").find(",HIST,HIST,"), std::string::npos);
  // With a students' file there, the question comes first; an answer other than yes writes nothing.
  { std::ofstream(sortie.Chemin / "EXP_ELEV.txt") << "ancien"; }
  // An empty list means no file failed, not that the files were written: a refused export returns
  // it too.
  EXPECT_TRUE(ExporterARD(sortie.Chemin.string()).empty());
  EXPECT_EQ(Lire("EXP_ELEV.txt"), "ancien");
  // The count runs on from the first export's single message: 1 + 2.
  EXPECT_EQ(messages.Messages.size(), 3u);  // the question and the cancellation
}

TEST_F(ExportARDBase, AFileThatCannotBeCreatedIsNamedAndTheOthersAreWritten) {
  // A folder in the subjects file's place (its presence asks nothing).
  std::filesystem::create_directory(sortie.Chemin / "EXP_MAT.txt");
  // The folder holding that name makes opening the file for writing fail.
  const std::vector<std::string> echecs = ExporterARD(sortie.Chemin.string());
  EXPECT_EQ(echecs, std::vector<std::string>{"EXP_MAT.txt"});
  EXPECT_TRUE(std::filesystem::is_regular_file(sortie.Chemin / "EXP_SRV.txt"));
  ASSERT_EQ(messages.Messages.size(), 2u);  // the file's error, then the end message naming it
  EXPECT_NE(messages.Messages[0].find("EXP_MAT.txt"), std::string::npos);
  EXPECT_NE(messages.Messages[1].find("EXP_MAT.txt"), std::string::npos);
}

TEST(ValeurARD, SeparatorsOfThePeerBecomeBlanks) {
  // Replacement is one blank per character, so "\r\n" gives two and the length stays the same; the
  // byte \xE9 passes unchanged.
  for (const auto& [avant, apres] : std::vector<std::pair<std::string, std::string>>{
           {"Dupont, Jr", "Dupont  Jr"}, {"a\r\nb", "a  b"}, {"a\nb,c", "a b c"}, {"Zo\xE9", "Zo\xE9"}, {"", ""}})
    EXPECT_EQ(ValeurARD(avant), apres);
}

}  // namespace
}  // namespace korvale
