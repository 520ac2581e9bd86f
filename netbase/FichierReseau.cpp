/*
 * Opens base files under share rules that the operating system does not enforce by itself, and
 * hands each one to a formatter. OuvrirSurFichier does the work for both constructors that take a
 * file name: it moves an existing file aside if asked, creates the file when missing, opens it,
 * takes the marker locks and builds the formatter, and it undoes these steps when an attempt
 * fails. PrendreVerrousPartage is the single place where conflicts are decided, and
 * EstFichierDisponible runs it on a descriptor of its own. The locks last as long as the stream's
 * descriptor, which the formatter owns.
 */
#include "netbase/FichierReseau.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>

#include "foundation/objects/Exception.h"
#include "foundation/system/BCFactoryGUID.h"
#include "foundation/system/BCFile.h"
#include "foundation/system/BCPath.h"

namespace korvale {
namespace {

// The four marker bytes, far past any data a base file may hold.
constexpr off_t kOctetLecture = 0x7FFFFFFF00000000LL;
constexpr off_t kOctetEcriture = kOctetLecture + 1;
constexpr off_t kOctetRefusLecture = kOctetLecture + 2;
constexpr off_t kOctetRefusEcriture = kOctetLecture + 3;

// F_OFD_SETLK never waits: a conflicting lock gives false at once, as does any other error. The
// zeroed structure matters, because these calls require l_pid to be 0.
bool Verrouiller(int fd, off_t octet, short type) {
  struct flock v {};
  v.l_type = type;
  v.l_whence = SEEK_SET;
  v.l_start = octet;
  v.l_len = 1;
  return ::fcntl(fd, F_OFD_SETLK, &v) == 0;
}

// True when another open description holds any lock on the byte.
bool EstTenuParAutre(int fd, off_t octet) {
  // The probe describes a write lock without taking one. A write lock conflicts with read locks
  // too, so it reveals the shared marks of other holders, while locks of this same description do
  // not conflict with it. A query that fails counts as held, so doubt refuses the opening.
  struct flock v {};
  v.l_type = F_WRLCK;
  v.l_whence = SEEK_SET;
  v.l_start = octet;
  v.l_len = 1;
  if (::fcntl(fd, F_OFD_GETLK, &v) != 0) return true;
  return v.l_type != F_UNLCK;
}

void ToutLiberer(int fd) {
  for (off_t octet : {kOctetLecture, kOctetEcriture, kOctetRefusLecture, kOctetRefusEcriture})
    Verrouiller(fd, octet, F_UNLCK);
}

std::string NomSauvegarde(const std::string& nomFichier) {
  std::string guid = TBCFactoryGUID::CreerGUID();
  if (guid.empty()) guid = std::to_string(::getpid());
  return TPath::DonnerDossier(nomFichier) + guid + TPath::DonnerExtension(nomFichier);
}

}  // namespace

TModePartage DonnerModePartage(uint8_t mode) noexcept {
  switch (mode) {
    case GOF_LectureSeule:
      return {false, false, false};
    case GOF_LectureEcriture:
      return {true, false, true};
    case GOF_LectureEcritureExclusive:
      return {true, true, true};
    default:
      return {false, false, true};
  }
}

bool PrendreVerrousPartage(int descripteur, uint8_t mode) {
  const TModePartage partage = DonnerModePartage(mode);
  // Each holder first marks what it does and what it refuses, then looks for a conflicting
  // holder; of two openings racing, at least one sees the other, so both never succeed.
  bool ok = Verrouiller(descripteur, kOctetLecture, F_RDLCK);
  // All marks are read locks, so several holders can mark the same byte and the refusal comes from
  // the probes below. A read lock can also be taken on a descriptor opened for reading only.
  if (ok && partage.ecriture) ok = Verrouiller(descripteur, kOctetEcriture, F_RDLCK);
  if (ok && partage.refuseLecture) ok = Verrouiller(descripteur, kOctetRefusLecture, F_RDLCK);
  if (ok && partage.refuseEcriture) ok = Verrouiller(descripteur, kOctetRefusEcriture, F_RDLCK);
  // Example: a holder in mode 2 has marked read, write and deny write. A newcomer in mode 1 only
  // needs deny read to be free, so it passes; a second one in mode 2 finds deny write held and is
  // refused.
  if (ok) {
    // Our access against the others' denials, our denials against the others' access.
    ok = !EstTenuParAutre(descripteur, kOctetRefusLecture) &&
         !(partage.ecriture && EstTenuParAutre(descripteur, kOctetRefusEcriture)) &&
         !(partage.refuseLecture && EstTenuParAutre(descripteur, kOctetLecture)) &&
         !(partage.refuseEcriture && EstTenuParAutre(descripteur, kOctetEcriture));
  }
  // The caller may keep the descriptor open after a refusal, and marks left on it would block
  // other openers.
  if (!ok) ToutLiberer(descripteur);
  return ok;
}

bool EstFichierDisponible(const std::string& nomFichier, uint8_t mode) {
  if (!TFile::Existe(nomFichier)) return true;
  // Reading is enough here since only read locks are taken. Closing the descriptor drops them, so
  // the answer holds for that moment only and reserves nothing for the caller.
  const int fd = ::open(nomFichier.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool libre = PrendreVerrousPartage(fd, mode);
  ::close(fd);
  return libre;
}

TFichierReseau::TFichierReseau(const std::string& nomFichier, bool reessayer, bool sauvegarde, bool autoriserCreation,
                               TClasseFormatter classe, uint8_t mode)
    : classe_(classe ? classe : &FabriqueFormatter<TBinaryFormatter>), mode_(mode) {
  OuvrirSurFichier(nomFichier, reessayer, sauvegarde, autoriserCreation);
}

TFichierReseau::TFichierReseau(TFlux* flux, TClasseFormatter classe)
    : classe_(classe ? classe : &FabriqueFormatter<TBinaryFormatter>) {
  formatter_ = classe_(flux, false);
}

TFichierReseau::TFichierReseau(TFichierReseau& source, TClasseFormatter classe, bool reessayer, bool sauvegarde,
                               bool autoriserCreation, uint8_t mode, const std::string& nomFichier)
    : classe_(classe ? classe : source.classe_), mode_(mode) {
  OuvrirSurFichier(nomFichier, reessayer, sauvegarde, autoriserCreation);
  TFlux* origine = source.DonnerFlux();
  if (origine && origine->Taille() > 0) {
    // The source's position is put back after the copy, so its reader goes on from where it was.
    const int64_t position = origine->Position();
    origine->DefinirPosition(0);
    TFlux* cible = DonnerFlux();
    cible->DefinirPosition(0);
    const int64_t copies = cible->CopierDepuis(*origine, origine->Taille());
    origine->DefinirPosition(position);
    // A constructor that throws does not get its destructor run, so the formatter, and with it the
    // new file's stream, is freed by hand before the error is raised.
    if (copies != origine->Taille()) {
      korvale::Free(formatter_);
      formatter_ = nullptr;
      throw EWriteError("Impossible de copier le fichier dans " + nomFichier);
    }
  }
}

TFichierReseau::~TFichierReseau() { korvale::Free(formatter_); }

TFluxFichier* TFichierReseau::DonnerFluxFichier() noexcept {
  return formatter_ ? dynamic_cast<TFluxFichier*>(formatter_->DonnerFlux()) : nullptr;
}

bool TFichierReseau::DonnerInterface(const TGUID& iid, IInterface*& sortie) {
  // These two interfaces come from the formatter object itself; when it does not answer, the
  // request falls through to the base class.
  if (formatter_ && (iid == IFormatter::IID || iid == IBinaryFormatter::IID)) {
    IInterface* i = nullptr;
    if (formatter_->QueryInterface(iid, &i) == 0 && i) {
      sortie = i;
      return true;
    }
  }
  return TObjetInterfacable::DonnerInterface(iid, sortie);
}

void TFichierReseau::OuvrirSurFichier(const std::string& nomFichier, bool reessayer, bool sauvegarde,
                                      bool autoriserCreation) {
  const bool existe = TFile::Existe(nomFichier);
  if (!existe && !autoriserCreation)
    throw EFCreateError("Impossible de cr\xE9" "er le fichier " + TPath::Developper(nomFichier));
  std::string copie;
  if (sauvegarde && existe) {
    copie = NomSauvegarde(nomFichier);
    if (::rename(nomFichier.c_str(), copie.c_str()) != 0)
      throw EFCreateError("Impossible de cr\xE9" "er le fichier " + TPath::Developper(nomFichier));
  }
  const bool ecriture = DonnerModePartage(mode_).ecriture;
  const int essais = reessayer ? 5 : 1;
  // With retries there are 5 attempts and 4 pauses of 50 ms, so about 200 ms of waiting; without
  // them the first failure is final.
  for (int essai = 1;; ++essai) {
    TFluxFichier* flux = nullptr;
    try {
      if (!TFile::Existe(nomFichier)) {
        // The file is created empty first because the stream below opens an existing file. The
        // test is repeated on each attempt, as an earlier one may already have created it.
        const int fd = ::open(nomFichier.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) throw EFCreateError("Impossible de cr\xE9" "er le fichier " + TPath::Developper(nomFichier));
        ::close(fd);
      }
      flux = new TFluxFichier(nomFichier, ecriture ? fmOpenReadWrite : fmOpenRead);
      if (!PrendreVerrousPartage(flux->Descripteur(), mode_))
        throw EFOpenError("Impossible d'ouvrir le fichier " + TPath::Developper(nomFichier) +
                          " : il est utilis\xE9 par un autre processus");
      formatter_ = classe_(flux, true);
      // The formatter now owns the stream; clearing the pointer keeps the handler below from
      // deleting it.
      flux = nullptr;
      break;
    } catch (const Exception&) {
      // Deleting the stream closes its descriptor, which also drops any marker lock taken in this
      // attempt.
      delete flux;
      if (essai < essais) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        continue;
      }
      if (!copie.empty()) {
        // The new file never became usable: the previous one goes back under its name.
        ::rename(copie.c_str(), nomFichier.c_str());
      }
      throw;
    }
  }
  if (!copie.empty()) ::unlink(copie.c_str());
}

}  // namespace korvale
