/*
 * Implements byte streams over a memory buffer and over a POSIX file descriptor, plus a chunked
 * copy from one stream to another. Lire and Ecrire answer the number of bytes moved, which may be
 * less than asked, and CopierDepuis uses that count to know when to stop. Both start at the
 * current position and advance it: TFluxMemoire keeps it in position_, TFluxFichier leaves it to
 * the kernel.
 */
#include "foundation/objects/Flux.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "foundation/objects/Exception.h"

namespace korvale {

int64_t TFlux::CopierDepuis(TFlux& source, int64_t nombre) {
  // Zero or less means the whole source, rewound first; a positive count copies from where the
  // source stands.
  if (nombre <= 0) {
    source.DefinirPosition(0);
    nombre = source.Taille();
  }
  uint8_t tampon[65536];
  int64_t copie = 0;
  while (copie < nombre) {
    const int32_t morceau = static_cast<int32_t>(std::min<int64_t>(sizeof tampon, nombre - copie));
    const int32_t lu = source.Lire(tampon, morceau);
    if (lu <= 0) break;
    const int32_t ecrit = Ecrire(tampon, lu);
    copie += ecrit;
    // A short read or write ends the copy. 70000 bytes go as 65536, then 4464.
    if (ecrit != lu || lu != morceau) break;
  }
  return copie;
}

int32_t TFluxMemoire::Lire(void* tampon, int32_t nombre) {
  // A position at or past the end reads nothing, which keeps the length below positive.
  if (nombre <= 0 || position_ >= Taille()) return 0;
  const int32_t n = static_cast<int32_t>(std::min<int64_t>(nombre, Taille() - position_));
  std::memcpy(tampon, donnees_.data() + position_, static_cast<size_t>(n));
  position_ += n;
  return n;
}

int32_t TFluxMemoire::Ecrire(const void* tampon, int32_t nombre) {
  if (nombre <= 0) return 0;
  const int64_t fin = position_ + nombre;
  // The buffer only grows here: 4 bytes written at position 2 of 10 leave the size at 10.
  if (fin > Taille()) donnees_.resize(static_cast<size_t>(fin));
  std::memcpy(donnees_.data() + position_, tampon, static_cast<size_t>(nombre));
  position_ = fin;
  return nombre;
}

bool TFluxMemoire::DefinirTaille(int64_t taille) {
  if (taille < 0) return false;
  donnees_.resize(static_cast<size_t>(taille));
  if (position_ > taille) position_ = taille;
  return true;
}

TFluxFichier::TFluxFichier(const std::string& nom, uint16_t mode) : nom_(nom) {
  // Creating empties a file that already exists.
  if (mode == fmCreate || (mode & 0xFF00) == fmCreate) {
    fd_ = ::open(nom.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) throw EFCreateError("Impossible de cr\xE9" "er le fichier \"" + nom + "\"");
    return;
  }
  int acces = O_RDONLY;
  if ((mode & 3) == fmOpenWrite) acces = O_WRONLY;
  if ((mode & 3) == fmOpenReadWrite) acces = O_RDWR;
  fd_ = ::open(nom.c_str(), acces | O_CLOEXEC);
  if (fd_ < 0) throw EFOpenError("Impossible d'ouvrir le fichier \"" + nom + "\"");
}

TFluxFichier::~TFluxFichier() {
  if (fd_ >= 0) ::close(fd_);
}

int32_t TFluxFichier::Lire(void* tampon, int32_t nombre) {
  int32_t total = 0;
  // read may deliver less than asked, so it is repeated until the count is reached, or until end
  // of file or an error.
  while (total < nombre) {
    const ssize_t n = ::read(fd_, static_cast<uint8_t*>(tampon) + total, static_cast<size_t>(nombre - total));
    if (n <= 0) break;
    total += static_cast<int32_t>(n);
  }
  return total;
}

int32_t TFluxFichier::Ecrire(const void* tampon, int32_t nombre) {
  int32_t total = 0;
  while (total < nombre) {
    const ssize_t n =
        ::write(fd_, static_cast<const uint8_t*>(tampon) + total, static_cast<size_t>(nombre - total));
    if (n <= 0) break;
    total += static_cast<int32_t>(n);
  }
  return total;
}

int64_t TFluxFichier::Position() const { return ::lseek(fd_, 0, SEEK_CUR); }
void TFluxFichier::DefinirPosition(int64_t position) { ::lseek(fd_, position < 0 ? 0 : position, SEEK_SET); }
int64_t TFluxFichier::Taille() const {
  struct stat s;
  return ::fstat(fd_, &s) == 0 ? static_cast<int64_t>(s.st_size) : 0;
}
bool TFluxFichier::DefinirTaille(int64_t taille) { return taille >= 0 && ::ftruncate(fd_, taille) == 0; }
bool TFluxFichier::ViderTampons() { return ::fsync(fd_) == 0; }

bool FichierExiste(const std::string& nom) {
  struct stat s;
  // stat follows symbolic links, so a link to a regular file counts, while a directory does not.
  return ::stat(nom.c_str(), &s) == 0 && S_ISREG(s.st_mode);
}

}  // namespace korvale
