#include "foundation/system/EcritureGroupee.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cctype>
#include <cstring>
#include <openssl/evp.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <system_error>
#include <thread>

#include "foundation/system/BCFile.h"

namespace korvale {

namespace {

using TEtape = TEcritureGroupee::TEtape;

// A renaming (temporary, target, size and SHA-256 of the new content), with no temporary a
// removal, an in-place write (target, its size, offset, the bytes there before and after), or
// an extension (the temporary holding the bytes the target gains at its end, the target, its
// size before and after, SHA-256 of the bytes added); bare names.
struct TLigne {
  std::string temporaire;
  std::string cible;
  uint64_t taille = 0;
  std::string empreinte;
  bool enPlace = false;
  uint64_t offset = 0;
  std::string avant, apres;
  bool extension = false;
  uint64_t tailleApres = 0;
};

// At most this many temporaries wait open for their flush; older ones are flushed first. A
// quarter of the files the process may open, from 64 to 2,048: a whole base's files (several
// hundred) are then flushed once, together, where the process may open enough of them.
size_t TemporairesOuvertsAuPlus() {
  static const size_t auPlus = [] {
    struct rlimit limite {};
    const rlim_t ouvrables = ::getrlimit(RLIMIT_NOFILE, &limite) == 0 ? limite.rlim_cur : 0;
    return ouvrables == RLIM_INFINITY ? size_t(2048) : std::clamp<size_t>(size_t(ouvrables / 4), 64, 2048);
  }();
  return auPlus;
}
// Bytes an in-place write may carry in the journal.
constexpr size_t kTailleEnPlaceAuPlus = 4096;
// A new content (a kept copy's included) that differs from its file in more ranges than this,
// or in more bytes, is written whole rather than in place.
constexpr size_t kPlagesEnPlaceAuPlus = 256;
constexpr size_t kOctetsEnPlaceAuPlus = size_t(64) << 10;
using TEntrees = std::vector<TLigne>;

// Journals of earlier versions carry no mark: their form is still read, never trusted alone.
const char kEnteteJournalSansMarque[] = "KORVALE ECRITURE GROUPEE 1";
const char kEnteteJournal[] = "KORVALE ECRITURE GROUPEE 2";

int Crochet(TEtape etape, const std::string& fichier) {
  auto& crochet = TEcritureGroupee::CrochetEssai();
  return crochet ? crochet(etape, fichier) : 0;
}

std::string DossierDe(const std::string& nom) {
  const size_t p = nom.find_last_of('/');
  return p == std::string::npos ? std::string(".") : (p == 0 ? std::string("/") : nom.substr(0, p));
}

std::string NomSeul(const std::string& nom) {
  const size_t p = nom.find_last_of('/');
  return p == std::string::npos ? nom : nom.substr(p + 1);
}

std::string Chemin(const std::string& dossier, const std::string& nom) {
  return dossier == "/" ? "/" + nom : dossier + "/" + nom;
}

bool EstNomSeul(const std::string& nom) {
  return !nom.empty() && nom != "." && nom != ".." && nom.find_first_of("/\t\n") == std::string::npos;
}

// Each answers 0 or the errno of the failed call.
int EcrireTout(int fd, const uint8_t* octets, size_t taille, const std::string& nom) {
  while (taille > 0) {
    if (int code = Crochet(TEtape::Ecriture, nom)) return code;
    const ssize_t n = ::write(fd, octets, taille);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return ENOSPC;
    octets += n;
    taille -= static_cast<size_t>(n);
  }
  return 0;
}

int Synchroniser(int fd, const std::string& nom) {
  if (int code = Crochet(TEtape::Synchronisation, nom)) return code;
  return ::fsync(fd) == 0 ? 0 : errno;
}

// Past this many files to flush at once, one flush of their file system costs less than one
// flush each (measured: 367 small files, 8 threads, 50-110 ms; the file system, 15-27 ms).
constexpr size_t kFichiersParSystemeDesPlus = 8;

// Flushes several open files (`donneesSeules`: their data and size, as fdatasync): the test
// hook hears each in order. Many files on one file system are flushed by one syncfs (every
// file's data and metadata, the folders' entries included: `parSysteme` tells so, so that the
// caller's folder flush can be left out); otherwise the flushes run side by side on a few
// threads, so that the file system commits them together rather than one commit each. Each
// file's 0 or errno.
std::vector<int> SynchroniserEnsemble(const std::vector<std::pair<int, std::string>>& fichiers, bool donneesSeules,
                                      bool* parSysteme = nullptr) {
  std::vector<int> codes(fichiers.size(), 0);
  for (size_t i = 0; i < fichiers.size(); ++i) codes[i] = Crochet(TEtape::Synchronisation, fichiers[i].second);
  if (parSysteme) *parSysteme = false;
  if (fichiers.size() > kFichiersParSystemeDesPlus) {
    // syncfs reports the write errors of the file system since the descriptor was opened, which
    // covers each of these files' writes (all made through descriptors open before it).
    bool memeSysteme = true;
    struct stat premier {};
    for (size_t i = 0; i < fichiers.size() && memeSysteme; ++i) {
      struct stat st {};
      memeSysteme = ::fstat(fichiers[i].first, i == 0 ? &premier : &st) == 0 && (i == 0 || st.st_dev == premier.st_dev);
    }
    if (memeSysteme) {
      const int code = ::syncfs(fichiers.front().first) == 0 ? 0 : errno;
      for (int& c : codes)
        if (c == 0) c = code;
      if (parSysteme) *parSysteme = code == 0;
      return codes;
    }
  }
  std::atomic<size_t> suivant{0};
  auto travail = [&] {
    for (size_t i = suivant++; i < fichiers.size(); i = suivant++)
      if (codes[i] == 0 && (donneesSeules ? ::fdatasync(fichiers[i].first) : ::fsync(fichiers[i].first)) != 0)
        codes[i] = errno;
  };
  std::vector<std::thread> fils;
  for (size_t k = 1; k < std::min<size_t>(8, fichiers.size()); ++k) fils.emplace_back(travail);
  travail();
  for (std::thread& f : fils) f.join();
  return codes;
}

int SynchroniserDossier(const std::string& dossier) {
  const int fd = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int code = Synchroniser(fd, dossier);
  ::close(fd);
  // Some file systems cannot flush a folder: their renames are as durable as they get.
  return code == EINVAL || code == ENOTSUP ? 0 : code;
}

int Renommer(const std::string& de, const std::string& vers) {
  if (int code = Crochet(TEtape::Renommage, vers)) return code;
  return ::rename(de.c_str(), vers.c_str()) == 0 ? 0 : errno;
}

int Supprimer(const std::string& nom) {
  if (int code = Crochet(TEtape::Suppression, nom)) return code;
  return ::unlink(nom.c_str()) == 0 || errno == ENOENT ? 0 : errno;
}

std::string Aleatoire6() {
  static const char lettres[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937_64 generateur{std::random_device{}()};
  std::string s(6, 'A');
  for (char& c : s) c = lettres[generateur() % (sizeof lettres - 1)];
  return s;
}

struct TLibereContexte {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

std::string Hexadecimal(const unsigned char* octets, unsigned taille) {
  static const char chiffres[] = "0123456789abcdef";
  std::string texte;
  for (unsigned i = 0; i < taille; ++i) {
    texte += chiffres[octets[i] >> 4];
    texte += chiffres[octets[i] & 15];
  }
  return texte;
}

std::string Empreinte(const void* donnees, size_t taille) {
  unsigned char condense[EVP_MAX_MD_SIZE];
  unsigned n = 0;
  if (EVP_Digest(donnees, taille, condense, &n, EVP_sha256(), nullptr) != 1) return {};
  return Hexadecimal(condense, n);
}

// The size and SHA-256 of a plain file (not followed when it is a link), and in `etat` what
// fstat tells of it; false when it cannot be read.
bool EmpreinteFichier(const std::string& nom, uint64_t& taille, std::string& empreinte, struct stat* etat = nullptr) {
  const int fd = ::open(nom.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  std::unique_ptr<EVP_MD_CTX, TLibereContexte> contexte(EVP_MD_CTX_new());
  bool ok = contexte && EVP_DigestInit_ex(contexte.get(), EVP_sha256(), nullptr) == 1;
  struct stat st {};
  ok = ok && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (ok && etat) *etat = st;
  taille = 0;
  char tampon[65536];
  while (ok) {
    const ssize_t lu = ::read(fd, tampon, sizeof tampon);
    if (lu < 0 && errno == EINTR) continue;
    if (lu <= 0) {
      ok = lu == 0;
      break;
    }
    taille += static_cast<uint64_t>(lu);
    ok = EVP_DigestUpdate(contexte.get(), tampon, static_cast<size_t>(lu)) == 1;
  }
  ::close(fd);
  unsigned char condense[EVP_MAX_MD_SIZE];
  unsigned n = 0;
  if (!ok || EVP_DigestFinal_ex(contexte.get(), condense, &n) != 1) return false;
  empreinte = Hexadecimal(condense, n);
  return true;
}

// The SHA-256 of `taille` bytes at `offset` of an open file; false when they cannot be read.
bool EmpreintePlage(int fd, uint64_t offset, uint64_t taille, std::string& empreinte) {
  std::unique_ptr<EVP_MD_CTX, TLibereContexte> contexte(EVP_MD_CTX_new());
  bool ok = contexte && EVP_DigestInit_ex(contexte.get(), EVP_sha256(), nullptr) == 1;
  char tampon[65536];
  while (ok && taille > 0) {
    const ssize_t lu = ::pread(fd, tampon, static_cast<size_t>(std::min<uint64_t>(taille, sizeof tampon)),
                               static_cast<off_t>(offset));
    if (lu < 0 && errno == EINTR) continue;
    if (lu <= 0) return false;
    ok = EVP_DigestUpdate(contexte.get(), tampon, static_cast<size_t>(lu)) == 1;
    offset += static_cast<uint64_t>(lu);
    taille -= static_cast<uint64_t>(lu);
  }
  unsigned char condense[EVP_MAX_MD_SIZE];
  unsigned n = 0;
  if (!ok || EVP_DigestFinal_ex(contexte.get(), condense, &n) != 1) return false;
  empreinte = Hexadecimal(condense, n);
  return true;
}

// Writes `taille` bytes to a new temporary file beside `cible`. 0 or the errno. Without
// `ouvert` the file is flushed and closed; with it, its writing to the disk is started and it
// stays open in `*ouvert`, for the caller to flush with others.
int EcrireFichierTemporaire(const std::string& cible, const void* donnees, size_t taille, mode_t mode,
                            std::string& temporaire, int* ouvert = nullptr) {
  temporaire = cible + ".XXXXXX~";
  const int fd = ::mkstemps(temporaire.data(), 1);
  if (fd < 0) {
    temporaire.clear();
    return errno;
  }
  int code = EcrireTout(fd, static_cast<const uint8_t*>(donnees), taille, temporaire);
  if (code == 0 && ::fchmod(fd, mode) != 0) code = errno;
  if (code == 0 && ouvert) {
    // Only a hint to start the writing now: the flush that counts comes later.
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    *ouvert = fd;
    return 0;
  }
  if (code == 0) code = Synchroniser(fd, temporaire);
  if (::close(fd) != 0 && code == 0) code = errno;
  if (code != 0) {
    ::unlink(temporaire.c_str());
    temporaire.clear();
  }
  return code;
}

// Reads exactly `taille` bytes at `offset` of an open file. 0 or the errno.
int LireA(int fd, uint64_t offset, std::string& octets, size_t taille) {
  octets.assign(taille, '\0');
  size_t lus = 0;
  while (lus < taille) {
    const ssize_t n = ::pread(fd, octets.data() + lus, taille - lus, static_cast<off_t>(offset + lus));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EINVAL;  // the file ends before
    lus += static_cast<size_t>(n);
  }
  return 0;
}

std::string DepuisHexadecimal(const std::string& texte, bool& ok) {
  std::string octets;
  ok = texte.size() % 2 == 0 && texte.find_first_not_of("0123456789abcdef") == std::string::npos;
  if (!ok) return octets;
  auto valeur = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
  for (size_t i = 0; i < texte.size(); i += 2)
    octets += static_cast<char>((valeur(texte[i]) << 4) | valeur(texte[i + 1]));
  return octets;
}

// A range where a file's present bytes (`avant`) differ from the new ones (`apres`).
struct TDifference {
  uint64_t offset = 0;
  std::string avant, apres;
};

using TPlages = TEcritureGroupee::TPlages;

// The ranges sorted, those that overlap or touch joined, each cut at `taille`.
TPlages Normaliser(TPlages plages, uint64_t taille) {
  std::sort(plages.begin(), plages.end());
  TPlages resultat;
  for (auto [debut, longueur] : plages) {
    if (debut >= taille || longueur == 0) continue;
    const uint64_t fin = std::min(taille, debut + std::min(longueur, taille - debut));
    if (!resultat.empty() && debut <= resultat.back().first + resultat.back().second)
      resultat.back().second = std::max(resultat.back().first + resultat.back().second, fin) - resultat.back().first;
    else
      resultat.emplace_back(debut, fin - debut);
  }
  return resultat;
}

// Where the regular file open as `fd` differs, within `plages` (normalised), from the new
// content that `nouveau(p, n)` gives for its bytes p..p+n: ranges less than kJointure apart
// joined, both sides' bytes read there only. False when it cannot be read or differs in more
// than kPlagesEnPlaceAuPlus ranges, over a range longer than an in-place write takes or over
// more than kOctetsEnPlaceAuPlus bytes.
bool Differences(int fd, const TPlages& plages, const std::function<const char*(uint64_t, size_t)>& nouveau,
                 std::vector<TDifference>& differences) {
  constexpr size_t kJointure = 64;
  constexpr size_t kMorceau = size_t(1) << 20;
  differences.clear();
  size_t total = 0;
  std::string x;
  for (const auto& [origine, etendue] : plages) {
    for (uint64_t p = origine; p < origine + etendue; p += kMorceau) {
      const size_t n = static_cast<size_t>(std::min<uint64_t>(kMorceau, origine + etendue - p));
      const char* y = LireA(fd, p, x, n) == 0 ? nouveau(p, n) : nullptr;
      if (y == nullptr) return false;
      const size_t premiere = differences.size();  // ranges are not joined across pieces
      // Blocks of kJointure bytes compared at once; a differing block is looked at byte by byte.
      for (size_t i = 0; i < n; i += kJointure) {
        const size_t l = std::min(kJointure, n - i);
        if (std::memcmp(x.data() + i, y + i, l) == 0) continue;
        size_t debut = i, fin = i + l;
        while (x[debut] == y[debut]) ++debut;
        while (x[fin - 1] == y[fin - 1]) --fin;
        if (differences.size() > premiere &&
            debut <= differences.back().offset - p + differences.back().apres.size() + kJointure) {
          TDifference& d = differences.back();
          const size_t depuis = static_cast<size_t>(d.offset - p) + d.apres.size();
          total += fin - depuis;
          d.avant.append(x.data() + depuis, fin - depuis);
          d.apres.append(y + depuis, fin - depuis);
        } else {
          total += fin - debut;
          differences.push_back({p + debut, x.substr(debut, fin - debut), std::string(y + debut, fin - debut)});
        }
        if (differences.size() > kPlagesEnPlaceAuPlus || differences.back().apres.size() > kTailleEnPlaceAuPlus ||
            total > kOctetsEnPlaceAuPlus)
          return false;
      }
    }
  }
  return true;
}

// An in-place write of a group (its entry type), from a difference found.
template <class TEntreeGroupe>
TEntreeGroupe EntreeEnPlace(std::string cible, uint64_t taille, TDifference& d) {
  TEntreeGroupe e;
  e.cible = std::move(cible);
  e.taille = taille;
  e.enPlace = true;
  e.offset = d.offset;
  e.avant = std::move(d.avant);
  e.apres = std::move(d.apres);
  return e;
}

// A regular file with no other name (a write in place would reach it too), open for reading.
int OuvrirSeulNom(const std::string& nom, struct stat& st) {
  const int fd = ::open(nom.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool EstNombre(const std::string& texte) {
  return !texte.empty() && texte.size() <= 19 && texte.find_first_not_of("0123456789") == std::string::npos;
}

mode_t ModeDe(const std::string& cible, unsigned modeNouveau) {
  struct stat st {};
  return ::stat(cible.c_str(), &st) == 0 ? (st.st_mode & 07777) : static_cast<mode_t>(modeNouveau);
}

// Holds an exclusive flock on a folder for a scope.
class TVerrouDossier {
 public:
  explicit TVerrouDossier(const std::string& dossier)
      : fd_(::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ >= 0)
      while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
  }
  ~TVerrouDossier() {
    if (fd_ >= 0) ::close(fd_);
  }
  TVerrouDossier(const TVerrouDossier&) = delete;
  TVerrouDossier& operator=(const TVerrouDossier&) = delete;

 private:
  int fd_;
};

std::string TexteJournal(const std::string& marque, const TEntrees& entrees) {
  std::string texte = std::string(kEnteteJournal) + "\nMARQUE\t" + marque + "\n";
  auto hexadecimal = [](const std::string& octets) {
    return Hexadecimal(reinterpret_cast<const unsigned char*>(octets.data()), static_cast<unsigned>(octets.size()));
  };
  for (const TLigne& l : entrees)
    if (l.extension)
      texte += "E\t" + l.temporaire + "\t" + l.cible + "\t" + std::to_string(l.taille) + "\t" +
               std::to_string(l.tailleApres) + "\t" + l.empreinte + "\n";
    else if (l.enPlace)
      texte += "P\t" + l.cible + "\t" + std::to_string(l.taille) + "\t" + std::to_string(l.offset) + "\t" +
               hexadecimal(l.avant) + "\t" + hexadecimal(l.apres) + "\n";
    else
      texte += l.temporaire.empty() ? "S\t" + l.cible + "\n"
                                    : "R\t" + l.temporaire + "\t" + l.cible + "\t" + std::to_string(l.taille) + "\t" +
                                          l.empreinte + "\n";
  return texte + "FIN\t" + std::to_string(entrees.size()) + "\n";
}

std::vector<std::string> Champs(const std::string& ligne) {
  std::vector<std::string> champs;
  size_t debut = 0;
  for (;;) {
    const size_t tab = ligne.find('\t', debut);
    champs.push_back(ligne.substr(debut, tab == std::string::npos ? std::string::npos : tab - debut));
    if (tab == std::string::npos) return champs;
    debut = tab + 1;
  }
}

// "<cible>.XXXXXX~": the only temporaries a group writes for a target.
bool EstTemporaireDe(const std::string& temporaire, const std::string& cible) {
  if (temporaire.size() != cible.size() + 8 || temporaire.compare(0, cible.size(), cible) != 0) return false;
  if (temporaire[cible.size()] != '.' || temporaire.back() != '~') return false;
  for (size_t i = cible.size() + 1; i + 1 < temporaire.size(); ++i)
    if (std::isalnum(static_cast<unsigned char>(temporaire[i])) == 0) return false;
  return true;
}

enum class TFormeJournal { Illisible, SansMarque, Marque };

// A journal's entries, when it is whole and names only bare names of its folder, each
// temporary beside its own target.
TFormeJournal LireJournal(const std::string& contenu, std::string& marque, TEntrees& entrees) {
  entrees.clear();
  std::vector<std::string> lignes;
  size_t debut = 0;
  while (debut < contenu.size()) {
    const size_t fin = contenu.find('\n', debut);
    if (fin == std::string::npos) return TFormeJournal::Illisible;  // a journal ends with a full line
    lignes.push_back(contenu.substr(debut, fin - debut));
    debut = fin + 1;
  }
  if (lignes.size() < 2) return TFormeJournal::Illisible;
  const bool marquee = lignes.front() == kEnteteJournal;
  if (!marquee && lignes.front() != kEnteteJournalSansMarque) return TFormeJournal::Illisible;
  size_t premiere = 1;
  if (marquee) {
    if (lignes.size() < 3 || lignes[1].rfind("MARQUE\t", 0) != 0) return TFormeJournal::Illisible;
    marque = lignes[1].substr(7);
    premiere = 2;
  }
  if (lignes.back() != "FIN\t" + std::to_string(lignes.size() - premiere - 1)) return TFormeJournal::Illisible;
  for (size_t i = premiere; i + 1 < lignes.size(); ++i) {
    const std::vector<std::string> c = Champs(lignes[i]);
    TLigne ligne;
    if (c.size() == 2 && c[0] == "S") {
      ligne.cible = c[1];
    } else if (c[0] == "R" && c.size() == (marquee ? 5u : 3u)) {
      ligne.temporaire = c[1];
      ligne.cible = c[2];
      if (marquee) {
        if (c[3].empty() || c[3].size() > 19 || c[3].find_first_not_of("0123456789") != std::string::npos ||
            c[4].size() != 64 || c[4].find_first_not_of("0123456789abcdef") != std::string::npos)
          return TFormeJournal::Illisible;
        ligne.taille = std::stoull(c[3]);
        ligne.empreinte = c[4];
      }
      if (!EstTemporaireDe(ligne.temporaire, ligne.cible)) return TFormeJournal::Illisible;
    } else if (marquee && c[0] == "E" && c.size() == 6u) {
      ligne.extension = true;
      ligne.temporaire = c[1];
      ligne.cible = c[2];
      if (!EstNombre(c[3]) || !EstNombre(c[4]) || c[5].size() != 64 ||
          c[5].find_first_not_of("0123456789abcdef") != std::string::npos)
        return TFormeJournal::Illisible;
      ligne.taille = std::stoull(c[3]);
      ligne.tailleApres = std::stoull(c[4]);
      ligne.empreinte = c[5];
      if (ligne.tailleApres <= ligne.taille || !EstTemporaireDe(ligne.temporaire, ligne.cible))
        return TFormeJournal::Illisible;
    } else if (marquee && c[0] == "P" && c.size() == 6u) {
      ligne.enPlace = true;
      ligne.cible = c[1];
      if (!EstNombre(c[2]) || !EstNombre(c[3])) return TFormeJournal::Illisible;
      ligne.taille = std::stoull(c[2]);
      ligne.offset = std::stoull(c[3]);
      bool avant = false, apres = false;
      ligne.avant = DepuisHexadecimal(c[4], avant);
      ligne.apres = DepuisHexadecimal(c[5], apres);
      if (!avant || !apres || ligne.apres.empty() || ligne.avant.size() != ligne.apres.size() ||
          ligne.apres.size() > kTailleEnPlaceAuPlus || ligne.offset + ligne.apres.size() > ligne.taille)
        return TFormeJournal::Illisible;
    } else {
      return TFormeJournal::Illisible;
    }
    if (!EstNomSeul(ligne.cible)) return TFormeJournal::Illisible;
    entrees.push_back(std::move(ligne));
  }
  return marquee ? TFormeJournal::Marque : TFormeJournal::SansMarque;
}

// Every new content the journal names is still on the disk as its mark says: the temporary
// or, once renamed by an earlier run, the target. The first that is not, or "".
std::string ContenuNonConforme(const std::string& dossier, const TEntrees& entrees) {
  for (const TLigne& l : entrees) {
    if (l.extension) {
      // The target as the save found it or extended, in part or whole: with the bytes to add
      // still in their temporary, a size from the one before to the one after; once the
      // temporary went (the extension reached the disk), the size after and those bytes at its end.
      const std::string cible = Chemin(dossier, l.cible);
      const std::string temporaire = Chemin(dossier, l.temporaire);
      const int fd = ::open(cible.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
      struct stat st {}, t {};
      uint64_t taille = 0;
      std::string empreinte;
      bool conforme = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
      if (conforme && ::lstat(temporaire.c_str(), &t) == 0)
        conforme = static_cast<uint64_t>(st.st_size) >= l.taille && static_cast<uint64_t>(st.st_size) <= l.tailleApres &&
                   EmpreinteFichier(temporaire, taille, empreinte) && taille == l.tailleApres - l.taille &&
                   empreinte == l.empreinte;
      else
        conforme = conforme && static_cast<uint64_t>(st.st_size) == l.tailleApres &&
                   EmpreintePlage(fd, l.taille, l.tailleApres - l.taille, empreinte) && empreinte == l.empreinte;
      if (fd >= 0) ::close(fd);
      if (!conforme) return cible;
      continue;
    }
    if (l.enPlace) {
      // The target as the save found it, or already written: its size (or, when the same change
      // extends it, any size the extension allows), and at the offset the bytes replaced or the
      // new ones.
      const std::string cible = Chemin(dossier, l.cible);
      const int fd = ::open(cible.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
      struct stat st {};
      std::string octets;
      const auto tailleAdmise = [&](uint64_t taille) {
        if (taille == l.taille) return true;
        return std::any_of(entrees.begin(), entrees.end(), [&](const TLigne& e) {
          return e.extension && e.cible == l.cible && e.taille == l.taille && taille >= e.taille && taille <= e.tailleApres;
        });
      };
      const bool conforme = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                            tailleAdmise(static_cast<uint64_t>(st.st_size)) &&
                            LireA(fd, l.offset, octets, l.apres.size()) == 0 && (octets == l.avant || octets == l.apres);
      if (fd >= 0) ::close(fd);
      if (!conforme) return cible;
      continue;
    }
    if (l.temporaire.empty()) continue;
    const std::string temporaire = Chemin(dossier, l.temporaire);
    struct stat st {};
    const std::string source = ::lstat(temporaire.c_str(), &st) == 0 ? temporaire : Chemin(dossier, l.cible);
    uint64_t taille = 0;
    std::string empreinte;
    if (!EmpreinteFichier(source, taille, empreinte) || taille != l.taille || empreinte != l.empreinte) return source;
  }
  return {};
}

// Releasing a file's space (the last name of a replaced or removed file going) costs a few
// milliseconds of the file system's journal each on a busy disk: a whole base's files replaced
// one by one took about a second. A group holds each file it replaces or removes open (a
// reference to the file, no reading) until its change is done, then a thread of its own lets
// them go, so that their space is released after the save rather than during it.
class TLiberations {
 public:
  static TLiberations& Instance() {
    static TLiberations* liberations = new TLiberations;  // never destroyed: a thread may still run at exit
    return *liberations;
  }
  // Holds `fichier` open, when it exists, until Confier; nothing otherwise (the release then
  // happens in the caller, as without this).
  static void Retenir(const std::string& fichier, std::vector<int>& retenus) {
    const int fd = ::open(fichier.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) retenus.push_back(fd);
  }
  // Closes the files on a thread of their own (in the caller when no thread can be made).
  void Confier(std::vector<int>& retenus) {
    if (retenus.empty()) return;
    ++enCours_;
    std::vector<int> fichiers;
    fichiers.swap(retenus);
    auto fermer = [this](const std::vector<int>& f) {
      for (int fd : f) ::close(fd);
      --enCours_;
    };
    try {
      std::thread(fermer, fichiers).detach();
    } catch (const std::system_error&) {
      fermer(fichiers);
    }
  }
  // Until every file confied so far is let go.
  void Attendre() const {
    while (enCours_.load() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

 private:
  // A forked child has none of the parent's threads: it waits for none of them (no lock either,
  // that a thread of the parent could have held at the fork).
  TLiberations() {
    ::pthread_atfork(nullptr, nullptr, [] { Instance().enCours_ = 0; });
  }
  std::atomic<int> enCours_{0};
};

// Carries a decided journal out; done steps (a temporary already renamed, a file already
// removed) are skipped, so a second run finishes what the first began. 0 or the errno, with
// the file named in `fichier`; `renommes` counts the temporaries this run renamed. With
// `retenus`, each file replaced or removed is first held open there (see TLiberations).
int Executer(const std::string& dossier, const TEntrees& entrees, std::string& fichier, size_t* renommes = nullptr,
             size_t* ecritsEnPlace = nullptr, std::vector<int>* retenus = nullptr) {
  for (const TLigne& l : entrees) {
    if (l.enPlace || l.extension) continue;  // after the renamings
    fichier = Chemin(dossier, l.cible);
    if (l.temporaire.empty()) {
      if (retenus) TLiberations::Retenir(fichier, *retenus);
      if (int code = Supprimer(fichier)) return code;
      continue;
    }
    const std::string de = Chemin(dossier, l.temporaire);
    struct stat st {};
    if (::lstat(de.c_str(), &st) != 0) continue;  // renamed by an earlier run
    if (retenus) TLiberations::Retenir(fichier, *retenus);
    if (int code = Renommer(de, fichier)) return code;
    if (renommes) ++*renommes;
  }
  // The in-place writes: each written again whatever an earlier run did (the same bytes), all
  // written before the first is flushed, so that the disk takes them together.
  std::vector<std::pair<int, std::string>> ouverts;
  struct TFermer {
    std::vector<std::pair<int, std::string>>& o;
    ~TFermer() {
      for (auto& [fd, nom] : o) ::close(fd);
    }
  } fermer{ouverts};
  for (const TLigne& l : entrees) {
    if (!l.enPlace && !l.extension) continue;
    fichier = Chemin(dossier, l.cible);
    // An extension whose temporary went was flushed whole by an earlier run.
    std::string ajout;
    if (l.extension) {
      const std::string temporaire = Chemin(dossier, l.temporaire);
      struct stat st {};
      if (::lstat(temporaire.c_str(), &st) != 0) continue;
      if (!TFile::LireContenu(temporaire, ajout)) return errno ? errno : EIO;
      if (ajout.size() != l.tailleApres - l.taille) return EIO;
    }
    const std::string& octets = l.extension ? ajout : l.apres;
    const uint64_t offset = l.extension ? l.taille : l.offset;
    if (int code = Crochet(TEtape::Ecriture, fichier)) return code;
    // A file written at several places is opened, and flushed, once.
    auto ouvert = std::find_if(ouverts.begin(), ouverts.end(), [&fichier](const auto& o) { return o.second == fichier; });
    if (ouvert == ouverts.end()) {
      const int descripteur = ::open(fichier.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
      if (descripteur < 0) return errno;
      ouverts.emplace_back(descripteur, fichier);
      ouvert = ouverts.end() - 1;
    }
    const int fd = ouvert->first;
    size_t ecrits = 0;
    while (ecrits < octets.size()) {
      const ssize_t n = ::pwrite(fd, octets.data() + ecrits, octets.size() - ecrits, static_cast<off_t>(offset + ecrits));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return n < 0 ? errno : ENOSPC;
      ecrits += static_cast<size_t>(n);
    }
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
  }
  bool parSysteme = false;
  const std::vector<int> codes = SynchroniserEnsemble(ouverts, true, &parSysteme);
  for (size_t i = 0; i < ouverts.size(); ++i) {
    fichier = ouverts[i].second;
    if (codes[i] != 0) return codes[i];
    if (ecritsEnPlace) ++*ecritsEnPlace;
  }
  // The bytes added are on the disk with their targets: their temporaries go (a run after a
  // crash that kept one writes the same bytes again).
  for (const TLigne& l : entrees)
    if (l.extension) {
      fichier = Chemin(dossier, l.temporaire);
      if (int code = Supprimer(fichier)) return code;
    }
  // The folder holds the renames and removals (a flush of the whole file system, made after
  // them, took them); writes in place alone leave its entries as they were, and so does the
  // removal of an extension's temporary, which a run after a crash tells from a done one.
  fichier = dossier;
  const bool nomsChanges =
      std::any_of(entrees.begin(), entrees.end(), [](const TLigne& l) { return !l.enPlace && !l.extension; });
  return nomsChanges && !parSysteme ? SynchroniserDossier(dossier) : 0;
}

// "<prefix><word>.XXXXXX" or the same with a final "~": a temporary of one of the files.
bool EstTemporaire(const std::string& nom, const std::vector<std::string>& prefixes) {
  for (const std::string& prefixe : prefixes) {
    if (prefixe.empty() || nom.size() <= prefixe.size() || nom.compare(0, prefixe.size(), prefixe) != 0) continue;
    std::string reste = nom.substr(prefixe.size());
    if (!reste.empty() && reste.back() == '~') reste.pop_back();
    const size_t point = reste.find('.');
    if (point == 0 || point == std::string::npos || reste.size() - point - 1 != 6) continue;
    bool aleatoire = true;
    for (size_t i = point + 1; i < reste.size(); ++i)
      aleatoire = aleatoire && (std::isalnum(static_cast<unsigned char>(reste[i])) != 0);
    if (aleatoire) return true;
  }
  return false;
}

// "1 fichier remplac\xE9", "2 fichiers remplac\xE9s": a count and its words, agreed.
std::string Nombre(size_t n, const char* un, const char* plusieurs) {
  return std::to_string(n) + " " + (n > 1 ? plusieurs : un);
}

// Adds one part to the account of what a recovery did.
void AjouterAuCompteRendu(std::string* fait, const std::string& partie) {
  if (fait) *fait += (fait->empty() ? "" : " ; ") + partie;
}

}  // namespace

TCrochetUnique<int(TEcritureGroupee::TEtape, const std::string&)>& TEcritureGroupee::CrochetEssai() {
  static TCrochetUnique<int(TEtape, const std::string&)> crochet{
      "TEcritureGroupee::CrochetEssai",
      TRempliParRien{"a test's failure injection: the program writes every step"}};
  return crochet;
}

TEcritureGroupee::TEcritureGroupee(std::string journal, std::string marque, TAppartenance appartient)
    : journal_(std::move(journal)), dossier_(DossierDe(journal_)), marque_(std::move(marque)),
      appartient_(std::move(appartient)) {
  // The mark is one field of one line.
  for (char& c : marque_)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
}

TEcritureGroupee::~TEcritureGroupee() {
  for (TEntree& e : entrees_)
    if (e.descripteur >= 0) ::close(e.descripteur);
  if (!decide_) SupprimerTemporaires(0);
}

int TEcritureGroupee::SynchroniserTemporaires(size_t laisser, bool* parSysteme, int journal) {
  size_t ouverts = 0;
  for (const TEntree& e : entrees_) ouverts += e.descripteur >= 0 ? 1 : 0;
  // The oldest open temporaries, down to `laisser` open.
  std::vector<TEntree*> pris;
  std::vector<std::pair<int, std::string>> fichiers;
  for (TEntree& e : entrees_) {
    if (ouverts <= laisser) break;
    if (e.descripteur < 0) continue;
    pris.push_back(&e);
    fichiers.emplace_back(e.descripteur, Chemin(dossier_, e.temporaire));
    --ouverts;
  }
  if (journal >= 0) fichiers.emplace_back(journal, journal_);
  std::vector<int> codes = SynchroniserEnsemble(fichiers, false, parSysteme);
  if (journal >= 0 && codes.back() != 0) Echec("Erreur d'\xE9" "criture du journal", journal_, codes.back());
  int premier = journal >= 0 ? codes.back() : 0;
  for (size_t i = 0; i < pris.size(); ++i) {
    if (::close(pris[i]->descripteur) != 0 && codes[i] == 0) codes[i] = errno;
    pris[i]->descripteur = -1;
    if (codes[i] != 0 && premier == 0) {
      premier = codes[i];
      Echec("Erreur d'\xE9" "criture du fichier", Chemin(dossier_, pris[i]->cible), premier);
    }
  }
  return premier;
}

TEcritureGroupee::TEntree TEcritureGroupee::Entree(std::string temporaire, std::string cible, uint64_t taille,
                                                   std::string empreinte) {
  TEntree entree;
  entree.temporaire = std::move(temporaire);
  entree.cible = std::move(cible);
  entree.taille = taille;
  entree.empreinte = std::move(empreinte);
  return entree;
}

bool TEcritureGroupee::Echec(const std::string& etape, const std::string& fichier, int code) {
  erreur_ = etape + " " + fichier + " : " + std::strerror(code);
  errno = code;
  return false;
}

void TEcritureGroupee::SupprimerTemporaires(size_t depuis) {
  for (size_t i = depuis; i < entrees_.size(); ++i) {
    if (entrees_[i].descripteur >= 0) ::close(entrees_[i].descripteur);
    if (!entrees_[i].temporaire.empty()) ::unlink(Chemin(dossier_, entrees_[i].temporaire).c_str());
  }
  entrees_.resize(depuis);
}

bool TEcritureGroupee::FinirJournalEnAttente() {
  // A journal set aside as foreign does not stop this group; one that cannot be carried out does.
  struct stat st {};
  if (::lstat(journal_.c_str(), &st) != 0) return true;
  std::string erreur;
  switch (ReprendreVerrouille(journal_, {}, &erreur, appartient_)) {
    case TReprise::Echec:
      erreur_ = erreur;
      return false;
    case TReprise::Ecartee:
      avertissement_ = erreur;
      return true;
    default:
      return true;
  }
}

bool TEcritureGroupee::EstNomme(const std::string& nom, uint64_t peripherique, uint64_t inode) const {
  return std::any_of(entrees_.begin(), entrees_.end(), [&](const TEntree& e) {
    if (e.cible == nom) return true;
    if (e.temporaire.empty()) return false;
    if (e.inode != 0) return e.peripherique == peripherique && e.inode == inode;
    struct stat lie {};
    return ::lstat(Chemin(dossier_, e.temporaire).c_str(), &lie) == 0 && uint64_t(lie.st_dev) == peripherique &&
           uint64_t(lie.st_ino) == inode;
  });
}

bool TEcritureGroupee::Ajouter(const std::string& cible, const void* donnees, size_t taille, unsigned modeNouveau) {
  if (termine_ || decide_) return Echec("Ecriture group\xE9" "e d\xE9j\xE0 valid\xE9" "e :", cible, EINVAL);
  if (DossierDe(cible) != dossier_ || !EstNomSeul(NomSeul(cible)))
    return Echec("Fichier hors du dossier du journal :", cible, EINVAL);
  std::string temporaire;
  int ouvert = -1;
  if (int code = EcrireFichierTemporaire(cible, donnees, taille, ModeDe(cible, modeNouveau), temporaire, &ouvert))
    return Echec("Erreur d'\xE9" "criture du fichier", cible, code);
  TEntree entree = Entree(NomSeul(temporaire), NomSeul(cible), taille, Empreinte(donnees, taille));
  entree.descripteur = ouvert;
  // Which file the temporary is, noted once: the group tells its own files apart by it without
  // asking the file system again for each of its entries.
  struct stat st {};
  if (::fstat(ouvert, &st) == 0) {
    entree.peripherique = static_cast<uint64_t>(st.st_dev);
    entree.inode = static_cast<uint64_t>(st.st_ino);
  }
  entrees_.push_back(std::move(entree));
  return LimiterOuverts();
}

bool TEcritureGroupee::LimiterOuverts() {
  // The flushes wait for Valider, a bounded number of files open meanwhile (past it, the older
  // half is flushed together).
  const size_t ouverts = static_cast<size_t>(
      std::count_if(entrees_.begin(), entrees_.end(), [](const TEntree& e) { return e.descripteur >= 0; }));
  return ouverts <= TemporairesOuvertsAuPlus() || SynchroniserTemporaires(TemporairesOuvertsAuPlus() / 2) == 0;
}

bool TEcritureGroupee::ModifierEnPlace(const std::string& cible, uint64_t offset, const void* donnees, size_t taille) {
  if (termine_ || decide_) return Echec("Ecriture group\xE9" "e d\xE9j\xE0 valid\xE9" "e :", cible, EINVAL);
  if (DossierDe(cible) != dossier_ || !EstNomSeul(NomSeul(cible)))
    return Echec("Fichier hors du dossier du journal :", cible, EINVAL);
  if (taille == 0 || taille > kTailleEnPlaceAuPlus) return Echec("Ecriture en place refus\xE9" "e :", cible, EINVAL);
  const int fd = ::open(cible.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return Echec("Ecriture en place impossible :", cible, errno);
  struct stat st {};
  TEntree entree = Entree(std::string(), NomSeul(cible), 0, std::string());
  int code = ::fstat(fd, &st) == 0 ? (S_ISREG(st.st_mode) ? 0 : EINVAL) : errno;
  if (code == 0 && offset + taille > static_cast<uint64_t>(st.st_size)) code = EINVAL;
  if (code == 0) code = LireA(fd, offset, entree.avant, taille);
  ::close(fd);
  if (code != 0) return Echec("Ecriture en place impossible :", cible, code);
  // Once named, a target takes one change; a copy linked to it would take the write too.
  if (EstNomme(entree.cible, uint64_t(st.st_dev), uint64_t(st.st_ino)))
    return Echec("Ecriture en place refus\xE9" "e :", cible, EEXIST);
  entree.taille = static_cast<uint64_t>(st.st_size);
  entree.enPlace = true;
  entree.offset = offset;
  entree.apres.assign(static_cast<const char*>(donnees), taille);
  entrees_.push_back(std::move(entree));
  return true;
}

bool TEcritureGroupee::Remplacer(const std::string& cible, const void* donnees, size_t taille, bool* enPlace,
                                 unsigned modeNouveau) {
  if (enPlace) *enPlace = false;
  // A journal left pending replaces files before this group's switch: their present bytes are
  // not those the in-place writes would be made against.
  struct stat st {};
  if (termine_ || decide_ || DossierDe(cible) != dossier_ || !EstNomSeul(NomSeul(cible)) ||
      ::lstat(journal_.c_str(), &st) == 0)
    return Ajouter(cible, donnees, taille, modeNouveau);  // which tells why not, if it fails
  const int fd = OuvrirSeulNom(cible, st);
  std::vector<TDifference> differences;
  const char* octets = static_cast<const char*>(donnees);
  const bool comparable = fd >= 0 && static_cast<uint64_t>(st.st_size) == taille &&
                          Differences(fd, {{0, taille}}, [octets](uint64_t p, size_t) { return octets + p; }, differences);
  if (fd >= 0) ::close(fd);
  // Once named, a target takes no other change, nor does one that a kept copy is linked to.
  const std::string nom = NomSeul(cible);
  if (!comparable || EstNomme(nom, uint64_t(st.st_dev), uint64_t(st.st_ino)))
    return Ajouter(cible, donnees, taille, modeNouveau);
  for (TDifference& d : differences) entrees_.push_back(EntreeEnPlace<TEntree>(nom, taille, d));
  if (enPlace) *enPlace = true;
  return true;
}

bool TEcritureGroupee::Etendre(const std::string& cible, const std::vector<std::pair<uint64_t, std::string_view>>& morceaux,
                               const void* ajout, size_t tailleAjout) {
  struct stat st {};
  if (termine_ || decide_ || DossierDe(cible) != dossier_ || !EstNomSeul(NomSeul(cible)) ||
      ::lstat(journal_.c_str(), &st) == 0)
    return false;
  const int fd = OuvrirSeulNom(cible, st);
  if (fd < 0) return false;
  const uint64_t taille = static_cast<uint64_t>(st.st_size);
  TPlages plages;
  bool rangees = true;
  for (const auto& [offset, octets] : morceaux) {
    rangees = rangees && !octets.empty() && offset + octets.size() <= taille &&
              (plages.empty() || offset >= plages.back().first + plages.back().second);
    plages.emplace_back(offset, octets.size());
  }
  // Each range is compared in pieces within it: the piece that holds an offset gives its bytes.
  size_t courant = 0;
  const auto nouveau = [&](uint64_t p, size_t) -> const char* {
    while (courant < morceaux.size() && p >= morceaux[courant].first + morceaux[courant].second.size()) ++courant;
    if (courant == morceaux.size() || p < morceaux[courant].first) return nullptr;
    return morceaux[courant].second.data() + (p - morceaux[courant].first);
  };
  std::vector<TDifference> differences;
  const bool comparable = rangees && Differences(fd, plages, nouveau, differences);
  ::close(fd);
  const std::string nom = NomSeul(cible);
  if (!comparable || EstNomme(nom, uint64_t(st.st_dev), uint64_t(st.st_ino))) return false;
  TEntree extension;
  if (tailleAjout > 0) {
    std::string temporaire;
    int ouvert = -1;
    if (EcrireFichierTemporaire(cible, ajout, tailleAjout, 0600, temporaire, &ouvert) != 0) return false;
    extension = Entree(NomSeul(temporaire), nom, taille, Empreinte(ajout, tailleAjout));
    extension.extension = true;
    extension.tailleApres = taille + tailleAjout;
    extension.descripteur = ouvert;
    struct stat t {};
    if (::fstat(ouvert, &t) == 0) {
      extension.peripherique = static_cast<uint64_t>(t.st_dev);
      extension.inode = static_cast<uint64_t>(t.st_ino);
    }
  }
  for (TDifference& d : differences) entrees_.push_back(EntreeEnPlace<TEntree>(nom, taille, d));
  if (tailleAjout > 0) entrees_.push_back(std::move(extension));
  return LimiterOuverts();
}

bool TEcritureGroupee::Conserver(const std::vector<std::pair<std::string, std::string>>& paires) {
  std::vector<TCopie> copies;
  for (const auto& [cible, copie] : paires) copies.push_back({cible, copie, std::nullopt});
  return ConserverCopies(copies);
}

bool TEcritureGroupee::ConserverCopies(const std::vector<TCopie>& copies) {
  if (termine_ || decide_) return Echec("Ecriture group\xE9" "e d\xE9j\xE0 valid\xE9" "e :", journal_, EINVAL);
  // The copies are of the last whole change: a journal an earlier group left pending (its
  // renames failed) is finished first; it changes files, so what the caller knew of them is
  // no longer trusted.
  bool ecartsConnus = true;
  {
    TVerrouDossier verrou(dossier_);
    struct stat st {};
    ecartsConnus = ::lstat(journal_.c_str(), &st) != 0;
    if (!FinirJournalEnAttente()) return false;
  }
  const size_t avant = entrees_.size();
  for (const auto& [cible, copie, ecarts] : copies) {
    if (DossierDe(cible) != dossier_ || DossierDe(copie) != dossier_ || !EstNomSeul(NomSeul(copie))) {
      SupprimerTemporaires(avant);
      return Echec("Fichier hors du dossier du journal :", copie, EINVAL);
    }
    struct stat st {};
    if (::stat(cible.c_str(), &st) != 0) {
      entrees_.push_back(Entree(std::string(), NomSeul(copie), 0, std::string()));
      continue;
    }
    // A target written in place or extended by this group: a copy that differs from the
    // target's present bytes in a few short ranges (the previous save's header, records written
    // to their slots since) is itself written in place there, with the target's bytes; one that
    // already holds them is left as it is. A copy shorter than the target, whose differences
    // the caller knows (the last save extended the target), takes the target's bytes past its
    // end as an extension of its own.
    const std::string nomCible = NomSeul(cible);
    const bool ecritEnPlace = std::any_of(entrees_.begin(), entrees_.end(), [&nomCible](const TEntree& e) {
      return (e.enPlace || e.extension) && e.cible == nomCible;
    });
    if (ecritEnPlace) {
      struct stat sc {};
      const int a = ::open(cible.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
      const int b = OuvrirSeulNom(copie, sc);
      std::vector<TDifference> differences;
      std::string octets, fin;
      // Only the ranges where the copy may differ are read, when the caller knows them.
      const uint64_t taille = b >= 0 ? static_cast<uint64_t>(sc.st_size) : 0;
      const TPlages plages = ecartsConnus && ecarts ? Normaliser(*ecarts, taille) : TPlages{{0, taille}};
      // A shorter copy only where the caller knows how it differs (an extension past its end).
      const bool tailleAdmise = sc.st_size == st.st_size || (sc.st_size < st.st_size && ecartsConnus && ecarts);
      bool enPlace =
          a >= 0 && b >= 0 && tailleAdmise && (sc.st_dev != st.st_dev || sc.st_ino != st.st_ino) &&
          Differences(b, plages,
                      [&](uint64_t p, size_t n) { return LireA(a, p, octets, n) == 0 ? octets.data() : nullptr; },
                      differences);
      if (enPlace && sc.st_size < st.st_size)
        enPlace = LireA(a, taille, fin, static_cast<size_t>(uint64_t(st.st_size) - taille)) == 0;
      if (a >= 0) ::close(a);
      if (b >= 0) ::close(b);
      TEntree extension;
      if (enPlace && !fin.empty()) {
        std::string temporaire;
        int ouvert = -1;
        enPlace = EcrireFichierTemporaire(copie, fin.data(), fin.size(), 0600, temporaire, &ouvert) == 0;
        if (enPlace) {
          extension = Entree(NomSeul(temporaire), NomSeul(copie), taille, Empreinte(fin.data(), fin.size()));
          extension.extension = true;
          extension.tailleApres = static_cast<uint64_t>(st.st_size);
          extension.descripteur = ouvert;
        }
      }
      if (enPlace) {
        for (TDifference& d : differences) entrees_.push_back(EntreeEnPlace<TEntree>(NomSeul(copie), taille, d));
        if (!fin.empty()) {
          entrees_.push_back(std::move(extension));
          if (!LimiterOuverts()) {
            SupprimerTemporaires(avant);
            return false;
          }
        }
        continue;
      }
    }
    // A second name for the same content costs no space; a file system without links copies,
    // and so does a target written in place by this group (a link would take the write too).
    std::string temporaire;
    int code = ecritEnPlace ? EPERM : 0;
    for (int essai = 0; essai < 100 && !ecritEnPlace; ++essai) {
      temporaire = copie + "." + Aleatoire6() + "~";
      code = Crochet(TEtape::Lien, temporaire);
      if (code == 0 && ::link(cible.c_str(), temporaire.c_str()) != 0) code = errno;
      if (code != EEXIST) break;
    }
    // A copy written waits open for the group's one flush, as a new file does.
    int ouvert = -1;
    if (code == EPERM || code == ENOTSUP || code == EXDEV || code == EMLINK || code == ENOSYS) {
      std::string contenu;
      code = TFile::LireContenu(cible, contenu) ? EcrireFichierTemporaire(copie, contenu.data(), contenu.size(),
                                                                         st.st_mode & 07777, temporaire, &ouvert)
                                              : (errno ? errno : EIO);
    }
    TEntree entree = Entree(NomSeul(temporaire), NomSeul(copie), 0, std::string());
    entree.descripteur = ouvert;
    struct stat lie {};
    if (code == 0 && !EmpreinteFichier(temporaire, entree.taille, entree.empreinte, &lie)) code = errno ? errno : EIO;
    entree.peripherique = static_cast<uint64_t>(lie.st_dev);
    entree.inode = static_cast<uint64_t>(lie.st_ino);
    if (code != 0) {
      if (entree.descripteur >= 0) ::close(entree.descripteur);
      if (!entree.temporaire.empty()) ::unlink(temporaire.c_str());
      SupprimerTemporaires(avant);
      return Echec("Impossible de conserver le fichier", cible + " en " + copie, code);
    }
    entrees_.push_back(std::move(entree));
    if (!LimiterOuverts()) {
      SupprimerTemporaires(avant);
      return false;
    }
  }
  return true;
}

std::optional<TEcritureGroupee::TPlages> TEcritureGroupee::DonnerPlagesEnPlace(const std::string& cible) const {
  const std::string nom = NomSeul(cible);
  if (DossierDe(cible) != dossier_) return std::nullopt;
  TPlages plages;
  for (const TEntree& e : entrees_) {
    if (e.cible != nom) continue;
    if (e.extension)
      plages.emplace_back(e.taille, e.tailleApres - e.taille);
    else if (!e.enPlace)
      return std::nullopt;
    else
      plages.emplace_back(e.offset, e.apres.size());
  }
  if (plages.empty()) return std::nullopt;
  return plages;
}

bool TEcritureGroupee::Valider() {
  if (termine_) return true;
  TVerrouDossier verrou(dossier_);
  // A journal left by an earlier group of these files is finished first: its renames come
  // before this group's.
  if (!FinirJournalEnAttente()) return false;
  TEntrees entrees;
  for (const TEntree& e : entrees_)
    entrees.push_back(
        {e.temporaire, e.cible, e.taille, e.empreinte, e.enPlace, e.offset, e.avant, e.apres, e.extension, e.tailleApres});
  // A pending journal just finished may have replaced a target to write in place or to extend:
  // its bytes must still be those this group read, and its size.
  TEntrees enPlace;
  std::copy_if(entrees.begin(), entrees.end(), std::back_inserter(enPlace), [](const TLigne& l) { return l.enPlace; });
  for (TLigne& l : enPlace) l.apres = l.avant;
  std::string change = ContenuNonConforme(dossier_, enPlace);
  for (const TLigne& l : entrees) {
    struct stat st {};
    if (change.empty() && l.extension &&
        (::lstat(Chemin(dossier_, l.cible).c_str(), &st) != 0 || static_cast<uint64_t>(st.st_size) != l.taille))
      change = Chemin(dossier_, l.cible);
  }
  if (!change.empty()) return Echec("Fichier modifi\xE9 pendant l'enregistrement :", change, ESTALE);
  // The journal is written under its name, then it, every temporary and their names reach the
  // disk in one flush: the change is decided when that flush ends. A crash before leaves either
  // no journal (the temporaries are removed at the next opening) or a journal whose contents
  // may not all be whole on the disk: it is carried out only when each one's size and SHA-256
  // match, so the files are the former ones or the new ones, never a mix.
  const std::string texte = TexteJournal(marque_, entrees);
  std::string temporaire;
  int journal = -1;
  if (int code = EcrireFichierTemporaire(journal_, texte.data(), texte.size(), 0600, temporaire, &journal))
    return Echec("Erreur d'\xE9" "criture du journal", journal_, code);
  struct TFermer {
    int fd;
    ~TFermer() { ::close(fd); }
  } fermer{journal};
  if (int code = Renommer(temporaire, journal_)) {
    ::unlink(temporaire.c_str());
    return Echec("Erreur d'\xE9" "criture du journal", journal_, code);
  }
  bool parSysteme = false;
  int code = SynchroniserTemporaires(0, &parSysteme, journal);
  if (code == 0 && !parSysteme && (code = SynchroniserDossier(dossier_)) != 0)
    Echec("Erreur de synchronisation du dossier", dossier_, code);
  if (code != 0) {
    // Not decided: the journal is taken back, so that nothing is replaced by contents that may
    // not be whole on the disk. When even that fails, it stays for the next opening, which
    // carries it out only if they are.
    const std::string erreur = erreur_;
    if (Supprimer(journal_) != 0) decide_ = true;
    erreur_ = erreur;
    errno = code;
    return false;
  }
  decide_ = true;
  // The files replaced or removed are let go once the change is done (or has failed).
  struct TConfier {
    std::vector<int> retenus;
    ~TConfier() { TLiberations::Instance().Confier(retenus); }
  } liberer;
  std::string fichier;
  if (int code = Executer(dossier_, entrees, fichier, nullptr, nullptr, &liberer.retenus)) {
    // One more run of the journal; what it leaves, the next opening finishes.
    if (Executer(dossier_, entrees, fichier) != 0) return Echec("Erreur de remplacement du fichier", fichier, code);
  }
  termine_ = true;
  // The journal's removal reaches the disk with the folder's next flush (the next save's) rather
  // than one flush of its own: the renames it described already have theirs. A power cut before
  // may bring the journal back; the next opening then finds each content it names already in
  // place (its size and SHA-256, or the bytes written in place, match) and carries it out again,
  // which changes nothing; or it finds a file changed since and does not carry it out: the files
  // stay as they are.
  Supprimer(journal_);
  return true;
}

void TEcritureGroupee::AttendreLiberations() { TLiberations::Instance().Attendre(); }

bool TEcritureGroupee::Reprendre(const std::string& journal, const std::vector<std::string>& prefixes,
                                 std::string* erreur, const TAppartenance& appartient, std::string* fait) {
  TVerrouDossier verrou(DossierDe(journal));
  if (fait) fait->clear();
  const TReprise reprise = ReprendreVerrouille(journal, prefixes, erreur, appartient, fait);
  return reprise == TReprise::Rien || reprise == TReprise::Faite;
}

TEcritureGroupee::TReprise TEcritureGroupee::ReprendreVerrouille(const std::string& journal,
                                                                 const std::vector<std::string>& prefixes,
                                                                 std::string* erreur, const TAppartenance& appartient,
                                                                 std::string* fait) {
  const std::string dossier = DossierDe(journal);
  TReprise reprise = TReprise::Rien;
  auto echec = [&](const std::string& texte) {
    if (erreur) *erreur = texte;
    return TReprise::Echec;
  };
  std::string contenu;
  struct stat st {};
  if (::lstat(journal.c_str(), &st) == 0) {
    TEntrees entrees;
    std::string marque;
    if (!S_ISREG(st.st_mode) || !TFile::LireContenu(journal, contenu))
      return echec("Lecture du journal impossible " + journal + " : " + std::strerror(errno ? errno : EINVAL));
    const TFormeJournal forme = LireJournal(contenu, marque, entrees);
    // Why this journal is not carried out; empty when it is.
    std::string refus;
    if (forme == TFormeJournal::Illisible) {
      refus = "journal incomplet ou mal form\xE9";
    } else if (forme == TFormeJournal::SansMarque && appartient) {
      refus = "journal sans marque";
    } else {
      for (const TLigne& l : entrees)
        if (appartient && !appartient(l.cible)) {
          refus = "le journal nomme " + l.cible + ", qui n'est pas un fichier de la base";
          break;
        }
      if (refus.empty() && forme == TFormeJournal::Marque) {
        const std::string different = ContenuNonConforme(dossier, entrees);
        if (!different.empty()) refus = "marque " + marque + " : " + different + " ne correspond pas au journal";
      }
    }
    if (refus.empty()) {
      std::string fichier;
      size_t renommes = 0, enPlace = 0;
      if (int code = Executer(dossier, entrees, fichier, &renommes, &enPlace))
        return echec("Erreur de remplacement du fichier " + fichier + " : " + std::strerror(code));
      AjouterAuCompteRendu(fait, "enregistrement interrompu termin\xE9 d'apr\xE8s le journal " + NomSeul(journal) + " (" +
                        Nombre(renommes, "fichier remplac\xE9", "fichiers remplac\xE9s") +
                        (enPlace ? ", " + Nombre(enPlace, "en-t\xEAte r\xE9\xE9" "crit", "en-t\xEAtes r\xE9\xE9" "crits") : std::string()) + ")");
      reprise = TReprise::Faite;
    } else if (appartient) {
      // Not the owner's: kept aside for whoever looks into it, never carried out.
      std::string aside;
      for (int n = 1; n <= 100 && aside.empty(); ++n) {
        const std::string nom = journal + "-ecarte" + (n == 1 ? std::string() : "-" + std::to_string(n));
        if (::lstat(nom.c_str(), &st) != 0 && errno == ENOENT) aside = nom;
      }
      if (aside.empty() || ::rename(journal.c_str(), aside.c_str()) != 0)
        return echec("Journal " + journal + " non ex\xE9" "cut\xE9 (" + refus + ") et impossible \xE0 mettre de c\xF4t\xE9");
      SynchroniserDossier(dossier);
      if (erreur) *erreur = "Journal " + journal + " non ex\xE9" "cut\xE9 (" + refus + "), mis de c\xF4t\xE9 sous " + aside;
      reprise = TReprise::Ecartee;
    }
    if (reprise != TReprise::Ecartee) {
      // A journal not carried out was never decided (or is not ours): its temporaries go with
      // the others.
      if (int code = Supprimer(journal))
        return echec("Suppression du journal impossible " + journal + " : " + std::strerror(code));
      SynchroniserDossier(dossier);
      if (reprise == TReprise::Rien) {
        AjouterAuCompteRendu(fait, "journal " + NomSeul(journal) + " supprim\xE9 sans \xEAtre ex\xE9" "cut\xE9 (" + refus + ")");
        reprise = TReprise::Faite;
      }
    }
  }
  if (prefixes.empty()) return reprise;
  DIR* d = ::opendir(dossier.c_str());
  if (d == nullptr) return echec("Lecture du dossier impossible " + dossier + " : " + std::strerror(errno));
  std::vector<std::string> temporaires;
  while (dirent* e = ::readdir(d))
    if (EstTemporaire(e->d_name, prefixes)) temporaires.push_back(Chemin(dossier, e->d_name));
  ::closedir(d);
  bool ok = true;
  std::vector<std::string> supprimes;
  for (const std::string& t : temporaires) {
    if (::lstat(t.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (::unlink(t.c_str()) == 0) {
      supprimes.push_back(NomSeul(t));
    } else {
      ok = false;
      if (erreur) *erreur = "Suppression impossible " + t + " : " + std::strerror(errno);
    }
  }
  if (!supprimes.empty()) {
    // The names tell what the interrupted save had written; a long list is cut.
    std::sort(supprimes.begin(), supprimes.end());
    std::string noms;
    for (size_t i = 0; i < supprimes.size() && i < 10; ++i) noms += (i ? ", " : "") + supprimes[i];
    if (supprimes.size() > 10) noms += ", ...";
    AjouterAuCompteRendu(fait, Nombre(supprimes.size(), "fichier temporaire supprim\xE9", "fichiers temporaires supprim\xE9s") + " : " + noms);
  }
  return ok ? reprise : TReprise::Echec;
}

KORVALE_ATTEINDRE_CROCHETS(EcritureGroupee_TEcritureGroupee_CrochetEssai, TEcritureGroupee::CrochetEssai())

}  // namespace korvale
