#pragma once
// The scratch folder of one run of a test program: the pictures its tests render and the files
// they write go there, under their own names, rather than under fixed names in the shared
// temporary folder, so that two runs at once on one machine (two checkouts, the same test twice)
// never overwrite each other's.
// - `DossierEssai()` is made on first use in the temporary folder, "korvale-<program>-XXXXXX",
//   once per process, and its path printed. At the end of a run where every test passed it goes
//   (nothing to look at); after a failure it stays, for a person to look at what the test saw, as
//   it does when KORVALE_GARDER_ESSAI is set.
// - A scratch folder whose path a picture shows (a window's title) cannot be the run's own: such a
//   test holds `TDossierFixeEssai` on it, which waits for any other run holding the same folder,
//   so the two runs take it in turn.
#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace korvale::essai {

namespace detail {
class TDossierRun {
 public:
  TDossierRun() {
    const std::string programme = program_invocation_short_name;
    std::string modele = (std::filesystem::temp_directory_path() / ("korvale-" + programme + "-XXXXXX")).string();
    if (::mkdtemp(modele.data()) == nullptr)
      throw std::system_error(errno, std::generic_category(), "mkdtemp " + modele);
    chemin_ = modele;
    std::cout << "Pictures and scratch files of this run: " << chemin_.string() << "\n";
  }
  ~TDossierRun() {
    const char* garder = std::getenv("KORVALE_GARDER_ESSAI");
    if ((garder && *garder) || !::testing::UnitTest::GetInstance()->Passed()) return;
    std::error_code ignore;
    std::filesystem::remove_all(chemin_, ignore);
  }
  TDossierRun(const TDossierRun&) = delete;
  TDossierRun& operator=(const TDossierRun&) = delete;
  const std::filesystem::path& Chemin() const { return chemin_; }

 private:
  std::filesystem::path chemin_;
};
}  // namespace detail

inline const std::filesystem::path& DossierEssai() {
  static const detail::TDossierRun dossier;
  return dossier.Chemin();
}

// `nom` in the run's folder.
inline std::string CheminEssai(const std::string& nom) { return (DossierEssai() / nom).string(); }

// A fixed scratch folder (a picture shows its path) held by one run at a time: made empty on
// construction, once any other run holding it has let it go; removed on destruction.
class TDossierFixeEssai {
 public:
  explicit TDossierFixeEssai(std::filesystem::path chemin) : chemin_(std::move(chemin)) {
    const std::string verrou = chemin_.string() + ".verrou";
    fd_ = ::open(verrou.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0 || ::flock(fd_, LOCK_EX) != 0) throw std::system_error(errno, std::generic_category(), "flock " + verrou);
    std::filesystem::remove_all(chemin_);
    std::filesystem::create_directories(chemin_);
  }
  ~TDossierFixeEssai() {
    std::error_code ignore;
    std::filesystem::remove_all(chemin_, ignore);
    ::close(fd_);   // lets the next run in
  }
  TDossierFixeEssai(const TDossierFixeEssai&) = delete;
  TDossierFixeEssai& operator=(const TDossierFixeEssai&) = delete;
  const std::filesystem::path& Chemin() const { return chemin_; }

 private:
  std::filesystem::path chemin_;
  int fd_ = -1;
};

}  // namespace korvale::essai
