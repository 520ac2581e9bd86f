#include "netbase/files/FichierSemaphore.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace korvale {
namespace {

namespace fs = std::filesystem;

class FichierSemaphoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dossier_ = fs::temp_directory_path() / ("semaphore-" + std::to_string(::getpid()));
    fs::create_directories(dossier_);
    base_ = (dossier_ / "Base.KOR").string();
    sem_ = (dossier_ / "Base.sem").string();
  }
  void TearDown() override { fs::remove_all(dossier_); }

  // Runs `enfant` in a child process that reports one byte on a pipe, then waits for the parent's
  // byte before ending by `_exit` (never releasing what it holds).
  template <class F>
  pid_t LancerEnfant(F enfant, int& versParent, int& versEnfant) {
    int a[2], b[2];
    EXPECT_EQ(::pipe(a), 0);
    EXPECT_EQ(::pipe(b), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
      char c = enfant() ? '1' : '0';
      (void)!::write(a[1], &c, 1);
      (void)!::read(b[0], &c, 1);
      ::_exit(0);
    }
    ::close(a[1]);
    ::close(b[0]);
    versParent = a[0];
    versEnfant = b[1];
    return pid;
  }

  fs::path dossier_;
  std::string base_, sem_;
};

TEST_F(FichierSemaphoreTest, SecondTakerRefusedUntilFirstLetsGo) {
  TypeFichierSemaphore premier, second;
  InitialiserFichierSemaphore(premier);
  InitialiserFichierSemaphore(second);
  ASSERT_TRUE(CreerFichierSemaphore(premier, base_));
  EXPECT_EQ(premier.Nom, sem_);
  EXPECT_TRUE(fs::exists(sem_));
  EXPECT_EQ(fs::file_size(sem_), 0u);

  EXPECT_FALSE(CreerFichierSemaphore(second, base_));
  EXPECT_EQ(second.Flux, -1);
  EXPECT_NE(second.Message.find("Base.sem"), std::string::npos);
  EXPECT_TRUE(fs::exists(sem_));  // the refused taker leaves the holder's file alone

  LibererFichierSemaphore(premier);
  EXPECT_FALSE(fs::exists(sem_));
  EXPECT_EQ(premier.Flux, -1);
  EXPECT_TRUE(premier.Nom.empty());
  ASSERT_TRUE(CreerFichierSemaphore(second, base_));
  LibererFichierSemaphore(second);
}

TEST_F(FichierSemaphoreTest, ReleasingALockNeverTakenIsHarmless) {
  TypeFichierSemaphore s;
  InitialiserFichierSemaphore(s);
  LibererFichierSemaphore(s);
  EXPECT_EQ(s.Flux, -1);
  // A name in a folder that does not exist: creation fails, with its message.
  EXPECT_FALSE(CreerFichierSemaphore(s, (dossier_ / "absent" / "Base.KOR").string()));
  EXPECT_FALSE(s.Message.empty());
}

TEST_F(FichierSemaphoreTest, AnotherProcessIsExcludedAndItsDeathFreesTheLock) {
  int lire = -1, ecrire = -1;
  const std::string base = base_;
  const pid_t pid = LancerEnfant(
      [&base] {
        static TypeFichierSemaphore s;  // held until the process ends, never released
        return CreerFichierSemaphore(s, base);
      },
      lire, ecrire);
  char c = 0;
  ASSERT_EQ(::read(lire, &c, 1), 1);
  ASSERT_EQ(c, '1');

  TypeFichierSemaphore ici;
  EXPECT_FALSE(CreerFichierSemaphore(ici, base_));
  EXPECT_TRUE(fs::exists(sem_));

  (void)!::write(ecrire, &c, 1);  // the child dies holding the lock; its ".sem" file stays
  int statut = 0;
  ::waitpid(pid, &statut, 0);
  ::close(lire);
  ::close(ecrire);
  EXPECT_TRUE(fs::exists(sem_));
  ASSERT_TRUE(CreerFichierSemaphore(ici, base_));
  LibererFichierSemaphore(ici);
  EXPECT_FALSE(fs::exists(sem_));
}

}  // namespace
}  // namespace korvale
