/*
 * Drives the event journal in a private temporary folder and reads the written file back byte for
 * byte. The fixture declares three categories, two active and one inactive, and hands each test a
 * fresh journal. The tests follow an event from its category and escaping to its script line in
 * the file, then through rotation into backups. Before a test resizes the journal file from
 * outside, it calls Fermer, and the next event makes the journal go on with the changed file.
 */
#include "server/JournalEvenements.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace korvale;
namespace fs = std::filesystem;

namespace {

std::string Lire(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream o;
  o << f.rdbuf();
  return o.str();
}

class Journal : public ::testing::Test {
protected:
  // The process id and the test name together keep test processes that run side by side out of
  // each other's folder.
  fs::path dossier = fs::temp_directory_path() / ("journal-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override {
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    j = std::make_unique<TJournalEvenements>(dossier.string());
    // The literal is split after \xE9 because a hex escape takes in every hex digit that follows,
    // and the next letter is an e.
    j->DeclarerCategorie("Base", "Base de donn\xE9" "es", "", 0, true);
    j->DeclarerCategorie("Sauvegarde", "Sauvegarde", "", 0, true);
    j->DeclarerCategorie("Eteinte", "Eteinte", "", 0, false);
  }
  void TearDown() override {
    // The journal goes first, so that the object is gone before its folder is deleted.
    j.reset();
    fs::remove_all(dossier);
  }
  std::unique_ptr<TJournalEvenements> j;
};

TEST_F(Journal, FirstEventCreatesFolderAndHeader) {
  j->AjouterEvenement("Base", "Informations", "ouverture", "d\xE9tail");
  std::string t = Lire(j->DonnerNomFichier());
  // rfind with position 0 can match only at the start, so this is a prefix test.
  ASSERT_EQ(t.rfind(TJournalEvenements::DonnerEntete() + "\r\n", 0), 0u);
  EXPECT_NE(t.find("<SCRIPT>AjouterEvenement (\"Base de donn\xE9" "es\", \"Informations\", \"ouverture\", \"d\xE9tail\", \""),
            std::string::npos);
  EXPECT_EQ(t.substr(t.size() - 13), ");</SCRIPT>\r\n");
}

TEST_F(Journal, UndeclaredOrInactiveCategoriesWriteNothing) {
  j->AjouterEvenement("Test", "Informations", "x", "y");
  j->AjouterEvenement("Eteinte", "Informations", "x", "y");
  // The file is not even created: a dropped event leaves no header behind.
  EXPECT_FALSE(fs::exists(j->DonnerNomFichier()));
}

TEST(JournalEchappement, FieldsAreEscapedForHtmlAndScript) {
  struct {
    std::string entree, attendu;
  } cas[] = {
      {"a\\b", "a\\\\b"},
      {"l1\r\nl2", "l1\\nl2"},
      {"l1\nl2\rl3", "l1\\nl2\\nl3"},
      {"dit \"oui\"", "dit &quot;oui&quot;"},
      {"l'eau", "l\\'eau"},
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"a & b", "a &amp; b"},
  };
  for (auto& c : cas) EXPECT_EQ(TJournalEvenements::EchapperTexte(c.entree), c.attendu) << c.entree;
}

TEST_F(Journal, ScriptInCategoryLabelOrTextNeverReachesThePageAsMarkup) {
  j->DeclarerCategorie("X", "<script>evil()</script>", "", 0, true);
  j->AjouterEvenement("X", "<b>", "</SCRIPT><script>alert(1)</script>", "\");alert(2);//");
  // Skips the header and its two-byte line end, so that the searches below see event lines only.
  std::string t = Lire(j->DonnerNomFichier()).substr(TJournalEvenements::DonnerEntete().size() + 2);
  EXPECT_EQ(t.find("<script"), std::string::npos);
  // A proper closing tag is followed by the line end, so a tag right after it could come only from
  // the event's text.
  EXPECT_EQ(t.find("</SCRIPT><"), std::string::npos);
  EXPECT_EQ(t.find("<b>"), std::string::npos);
  EXPECT_NE(t.find("&lt;script&gt;evil()"), std::string::npos);
  // One line, one script element.
  EXPECT_EQ(std::count(t.begin(), t.end(), '\n'), 1);
}

TEST_F(Journal, RotatesStrictlyAboveTheLimitAndKeepsTenBackups) {
  j->TailleMaximale = 1000000;
  j->AjouterEvenement("Base", "Informations", "premier", "");
  // Pad the journal to exactly the limit: no rotation.
  j->Fermer();
  // Grows the file to the limit; only its size matters here, not the padding.
  fs::resize_file(j->DonnerNomFichier(), 1000000);
  j->AjouterEvenement("Base", "Informations", "a la limite", "");
  EXPECT_EQ(j->CompterSauvegardes(), 0);
  // Now above it: the next event rotates first.
  j->AjouterEvenement("Base", "Informations", "suivant", "");
  EXPECT_EQ(j->CompterSauvegardes(), 1);
  std::string t = Lire(j->DonnerNomFichier()).substr(TJournalEvenements::DonnerEntete().size() + 2);
  EXPECT_EQ(t.rfind("<SCRIPT>AjouterEvenement (\"Sauvegarde\", \"Information\", \"Taille maximale atteinte\", "
                    "\"Sauvegarde dans le fichier : Backup_",
                    0),
            0u);
  EXPECT_NE(t.find("suivant"), std::string::npos);

  // Eleven backups after a rotation: the oldest goes, ten remain.
  j->Fermer();
  std::string dj = j->DonnerDossierJournal();
  for (int i = 0; i < 9; ++i) {
    std::string n = dj + "Backup_ancien_" + std::to_string(i) + ".log";
    std::ofstream(n) << i;
    // Modification times from 1000 to 1008 seconds after the epoch make number 0 the oldest, and
    // all nine older than the backup just made.
    timespec ts[2] = {{1000 + i, 0}, {1000 + i, 0}};
    ::utimensat(AT_FDCWD, n.c_str(), ts, 0);
  }
  EXPECT_EQ(j->CompterSauvegardes(), 10);
  fs::resize_file(j->DonnerNomFichier(), 1000001);
  j->AjouterEvenement("Base", "Informations", "encore", "");
  EXPECT_EQ(j->CompterSauvegardes(), 10);
  EXPECT_FALSE(fs::exists(dj + "Backup_ancien_0.log"));
  EXPECT_TRUE(fs::exists(dj + "Backup_ancien_1.log"));
}

}  // namespace
