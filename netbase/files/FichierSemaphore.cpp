#include "netbase/files/FichierSemaphore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "foundation/system/BCPath.h"


namespace korvale {
namespace {

std::string MessageCreation(const std::string& nom, const char* cause) {
  return "Impossible de cr\xE9" "er le fichier " + nom + " : " + cause;
}

// The locked descriptor is still the file named `nom` (not one its releaser has just deleted).
bool EstFichierNomme(int fd, const std::string& nom) {
  struct stat ouvert, nomme;
  if (::fstat(fd, &ouvert) != 0 || ::stat(nom.c_str(), &nomme) != 0) return false;
  return ouvert.st_dev == nomme.st_dev && ouvert.st_ino == nomme.st_ino;
}

}  // namespace

void InitialiserFichierSemaphore(TypeFichierSemaphore& semaphore) {
  semaphore.Flux = -1;
  semaphore.Nom.clear();
  semaphore.Message.clear();
}

bool CreerFichierSemaphore(TypeFichierSemaphore& semaphore, const std::string& nomFichier) {
  if (semaphore.Flux >= 0) LibererFichierSemaphore(semaphore);
  const std::string nom = TPath::ChangerExtension(nomFichier, ".sem");
  semaphore.Message.clear();
  // A releaser deletes the file between our open and our lock at most a few times in a row.
  for (int essai = 0; essai < 8; ++essai) {
    const int fd = ::open(nom.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
      semaphore.Message = MessageCreation(nom, std::strerror(errno));
      return false;
    }
    int r;
    do r = ::flock(fd, LOCK_EX | LOCK_NB);
    while (r != 0 && errno == EINTR);
    if (r != 0) {
      const int code = errno;
      ::close(fd);
      semaphore.Message =
          MessageCreation(nom, code == EWOULDBLOCK ? "le fichier est utilis\xE9 par un autre processus" : std::strerror(code));
      return false;
    }
    if (!EstFichierNomme(fd, nom)) {
      ::close(fd);
      continue;
    }
    if (::ftruncate(fd, 0) != 0) {  // created anew: whatever a dead holder left goes
      semaphore.Message = MessageCreation(nom, std::strerror(errno));
      ::close(fd);
      return false;
    }
    semaphore.Flux = fd;
    semaphore.Nom = nom;
    return true;
  }
  semaphore.Message = MessageCreation(nom, "le fichier est utilis\xE9 par un autre processus");
  return false;
}

void LibererFichierSemaphore(TypeFichierSemaphore& semaphore) {
  if (semaphore.Flux >= 0) {
    if (!semaphore.Nom.empty()) ::unlink(semaphore.Nom.c_str());
    ::close(semaphore.Flux);
  }
  InitialiserFichierSemaphore(semaphore);
}

}  // namespace korvale
