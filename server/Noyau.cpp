/*
 * Keeps one server process per data folder by holding an exclusive lock on an open descriptor,
 * kept in a file-level variable until it is released or replaced.
 */
#include "server/Noyau.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace korvale {

namespace {
int DescripteurVerrou = -1;
}

bool VerifierInstanceUnique(const std::string& dossier, long* pidAutre) {
  if (pidAutre) *pidAutre = 0;
  std::string chemin = dossier;
  if (!chemin.empty() && chemin.back() != '/') chemin += '/';
  chemin += "korvale-server.lock";
  int fd = ::open(chemin.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return true;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    char b[32] = {};
    // Reading at most 31 of the 32 zeroed bytes keeps a terminating zero for strtol.
    ssize_t n = ::pread(fd, b, sizeof b - 1, 0);
    if (pidAutre && n > 0) *pidAutre = std::strtol(b, nullptr, 10);
    ::close(fd);
    return true;
  }
  std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) == 0) {
    ssize_t ecrit = ::pwrite(fd, pid.data(), pid.size(), 0);
    (void)ecrit;
  }
  // An earlier descriptor is closed only once the new lock is held, so a refused call keeps the
  // lock already owned.
  LibererInstanceUnique();
  DescripteurVerrou = fd;
  return false;
}

void LibererInstanceUnique() {
  if (DescripteurVerrou >= 0) ::close(DescripteurVerrou);
  DescripteurVerrou = -1;
}

}  // namespace korvale
