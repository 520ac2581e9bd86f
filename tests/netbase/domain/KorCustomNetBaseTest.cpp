/*
 * Checks two things around opening a base: the verdict and message VerifierVersionFormatKor gives
 * for a format and version, and the sentence MessageAccesFichiers builds for files that could not
 * be opened. The file tests work on real one-byte files in a per-process temporary folder. Their
 * permissions are changed as the test goes on, so later expectations depend on earlier chmod
 * calls.
 */
#include "netbase/domain/KorCustomNetBase.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace korvale {
namespace {

namespace fs = std::filesystem;

TEST(KorCustomNetBase, MultiFileFormatsAreReadFromVersion8) {
  struct Cas {
    TGenreFormatBaseKor genre;
    TypeVersion version;
    int32_t attendu;
  };
  const std::vector<Cas> cas = {
      {TGenreFormatBaseKor::MultiFichier, {"", 7, 9, 9, 9}, -1},
      {TGenreFormatBaseKor::MultiFichier, {"", 8, 0, 0, 0}, 1},
      {TGenreFormatBaseKor::MultiFichier, {"", 10, 0, 2, 0}, 1},
      {TGenreFormatBaseKor::MonoFichierAncien, {"", 9, 5, 0, 0}, -1},
      {TGenreFormatBaseKor::Autre, {"", 1, 0, 0, 0}, 0},
  };
  for (const Cas& c : cas) {
    std::string message;
    EXPECT_EQ(VerifierVersionFormatKor(c.genre, c.version, message), c.attendu) << c.version.Majeur;
    // Just the refusals (-1) fill the message; verdicts 0 and 1 leave it empty.
    EXPECT_EQ(message.empty(), c.attendu != -1);
  }
  std::string message;
  VerifierVersionFormatKor(TGenreFormatBaseKor::MultiFichier, {"", 7, 9, 9, 9}, message);
  EXPECT_NE(message.find("7.9.9.9"), std::string::npos) << message;
}

class AccesFichiers : public ::testing::Test {
 protected:
  void SetUp() override {
    dossier_ = fs::temp_directory_path() / ("acces-" + std::to_string(::getpid()));
    fs::create_directories(dossier_);
    for (const char* n : {"Base.KOR", "Base.ELE", "Base.CLA"}) {
      noms_.push_back((dossier_ / n).string());
      std::ofstream(noms_.back()) << "x";
    }
  }
  void TearDown() override { fs::remove_all(dossier_); }
  void LectureSeule(const std::string& nom) { ::chmod(nom.c_str(), 0444); }
  fs::path dossier_;
  std::vector<std::string> noms_;
};

TEST_F(AccesFichiers, MessagesByCountOfFailedAndReadOnlyFiles) {
  const std::string& base = noms_[0];
  EXPECT_EQ(MessageAccesFichiers({}, 3, base), "");
  EXPECT_EQ(MessageAccesFichiers(noms_, 3, base), "la base " + base + " est en cours d'utilisation.");
  EXPECT_EQ(MessageAccesFichiers({noms_[1]}, 3, base), "1/3 fichiers de la base " + base + " sont en cours d'utilisation.");
  // With two of the three files read-only, the message counts those two (2/3) and drops the "in
  // use" wording, though three names were passed.
  LectureSeule(noms_[1]);
  LectureSeule(noms_[2]);
  EXPECT_EQ(CompterFichiersLectureSeule(noms_), 2);
  EXPECT_EQ(MessageAccesFichiers(noms_, 3, base), "2/3 fichiers de la base " + base + " sont en lecture seule.");
  LectureSeule(noms_[0]);
  EXPECT_EQ(MessageAccesFichiers(noms_, 3, base), "la base " + base + " est en lecture seule.");
  const std::string absent = (dossier_ / "Absent.KOR").string();
  // The literal is split after each \xE9 because a hex escape takes every hex digit that follows:
  // "\xE9dez" would swallow the d and e.
  EXPECT_EQ(MessageAccesFichiers({absent}, 3, base),
            "Vous ne poss\xE9" "dez pas les droits permettant d'\xE9" "crire le fichier " + absent);
}

}  // namespace
}  // namespace korvale
