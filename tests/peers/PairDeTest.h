#pragma once
// A test peer run as a child process: `python3 -u <script> <args>` (the system's interpreter,
// which has the Debian packages the peers need), spawned with posix_spawn; the peer binds
// 127.0.0.1 on a free port and prints "READY <port>" on its standard output, which is awaited at
// most 10 s. At the end the peer gets SIGTERM (by its process id) and is waited for.
// Used by the mail, SMS and support-mail tests. One thread; no copy.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/SourcesEssai.h"

extern char** environ;

namespace korvale::essai {

// The folder of the peers' scripts, in the sources.
inline std::string DossierPairs() { return CheminSourcesEssai("tests/peers/"); }

class TPairDeTest {
 public:
  // Starts `script` (a file of tests/peers/) with `arguments`; `Port()` is 0 when it did not
  // answer READY in time.
  TPairDeTest(const std::string& script, const std::vector<std::string>& arguments) {
    const std::string python = ::access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
    std::vector<std::string> args = {python, "-u", DossierPairs() + script};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int tube[2];
    if (::pipe2(tube, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, tube[1], STDOUT_FILENO);
    // The peer starts with no signal blocked and SIGTERM at its default, whatever the test's
    // process blocks (the server blocks its stop signals, which a child would inherit), so that
    // the SIGTERM of the end stops it.
    posix_spawnattr_t attributs;
    posix_spawnattr_init(&attributs);
    sigset_t aucun, terme;
    sigemptyset(&aucun);
    sigemptyset(&terme);
    sigaddset(&terme, SIGTERM);
    posix_spawnattr_setsigmask(&attributs, &aucun);
    posix_spawnattr_setsigdefault(&attributs, &terme);
    posix_spawnattr_setflags(&attributs, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    if (::posix_spawnp(&pid_, argv[0], &actions, &attributs, argv.data(), environ) != 0) pid_ = -1;
    posix_spawnattr_destroy(&attributs);
    posix_spawn_file_actions_destroy(&actions);
    ::close(tube[1]);
    sortie_ = tube[0];
    if (pid_ > 0) AttendrePret();
  }
  ~TPairDeTest() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int statut = 0;
      ::waitpid(pid_, &statut, 0);
    }
    if (sortie_ >= 0) ::close(sortie_);
  }
  TPairDeTest(const TPairDeTest&) = delete;
  TPairDeTest& operator=(const TPairDeTest&) = delete;

  uint16_t Port() const { return port_; }
  pid_t Pid() const { return pid_; }

 private:
  void AttendrePret() {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::string lu;
    while (std::chrono::steady_clock::now() < limite) {
      const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(limite - std::chrono::steady_clock::now());
      pollfd p{sortie_, POLLIN, 0};
      if (::poll(&p, 1, int(reste.count())) <= 0) return;
      char bloc[256];
      const ssize_t n = ::read(sortie_, bloc, sizeof bloc);
      if (n <= 0) return;
      lu.append(bloc, size_t(n));
      if (const size_t p0 = lu.find("READY "); p0 != std::string::npos && lu.find('\n', p0) != std::string::npos) {
        port_ = static_cast<uint16_t>(std::atoi(lu.c_str() + p0 + 6));
        return;
      }
    }
  }
  pid_t pid_ = -1;
  int sortie_ = -1;
  uint16_t port_ = 0;
};

}  // namespace korvale::essai
