#include "foundation/system/EcritureGroupee.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cctype>
#include <cstring>
#include <random>

#include "foundation/system/BCFile.h"

namespace korvale {

namespace {

using TEtape = TEcritureGroupee::TEtape;
using TEntrees = std::vector<std::pair<std::string, std::string>>;  // (temporary, target), bare names

const char kEnteteJournal[] = "KORVALE ECRITURE GROUPEE 1";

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

// Writes `taille` bytes to a new temporary file beside `cible` and flushes it. 0 or the errno.
int EcrireFichierTemporaire(const std::string& cible, const void* donnees, size_t taille, mode_t mode,
                            std::string& temporaire) {
  temporaire = cible + ".XXXXXX~";
  const int fd = ::mkstemps(temporaire.data(), 1);
  if (fd < 0) {
    temporaire.clear();
    return errno;
  }
  int code = EcrireTout(fd, static_cast<const uint8_t*>(donnees), taille, temporaire);
  if (code == 0 && ::fchmod(fd, mode) != 0) code = errno;
  if (code == 0) code = Synchroniser(fd, temporaire);
  if (::close(fd) != 0 && code == 0) code = errno;
  if (code != 0) {
    ::unlink(temporaire.c_str());
    temporaire.clear();
  }
  return code;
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

std::string TexteJournal(const TEntrees& entrees) {
  std::string texte = std::string(kEnteteJournal) + "\n";
  for (const auto& [temporaire, cible] : entrees)
    texte += temporaire.empty() ? "S\t" + cible + "\n" : "R\t" + temporaire + "\t" + cible + "\n";
  return texte + "FIN\t" + std::to_string(entrees.size()) + "\n";
}

// A journal is carried out only whole and naming bare names of its folder.
bool LireJournal(const std::string& contenu, TEntrees& entrees) {
  entrees.clear();
  std::vector<std::string> lignes;
  size_t debut = 0;
  while (debut < contenu.size()) {
    const size_t fin = contenu.find('\n', debut);
    if (fin == std::string::npos) return false;  // a journal ends with a full line
    lignes.push_back(contenu.substr(debut, fin - debut));
    debut = fin + 1;
  }
  if (lignes.size() < 2 || lignes.front() != kEnteteJournal) return false;
  if (lignes.back() != "FIN\t" + std::to_string(lignes.size() - 2)) return false;
  for (size_t i = 1; i + 1 < lignes.size(); ++i) {
    const std::string& l = lignes[i];
    if (l.rfind("S\t", 0) == 0 && EstNomSeul(l.substr(2))) {
      entrees.emplace_back(std::string(), l.substr(2));
      continue;
    }
    const size_t tab = l.find('\t', 2);
    if (l.rfind("R\t", 0) != 0 || tab == std::string::npos) return false;
    std::string temporaire = l.substr(2, tab - 2), cible = l.substr(tab + 1);
    if (!EstNomSeul(temporaire) || !EstNomSeul(cible) || temporaire.back() != '~') return false;
    entrees.emplace_back(std::move(temporaire), std::move(cible));
  }
  return true;
}

// Carries a decided journal out; done steps (a temporary already renamed, a file already
// removed) are skipped, so a second run finishes what the first began. 0 or the errno, with
// the file named in `fichier`.
int Executer(const std::string& dossier, const TEntrees& entrees, std::string& fichier) {
  for (const auto& [temporaire, cible] : entrees) {
    fichier = Chemin(dossier, cible);
    if (temporaire.empty()) {
      if (int code = Supprimer(fichier)) return code;
      continue;
    }
    const std::string de = Chemin(dossier, temporaire);
    struct stat st {};
    if (::lstat(de.c_str(), &st) != 0) continue;  // renamed by an earlier run
    if (int code = Renommer(de, fichier)) return code;
  }
  fichier = dossier;
  return SynchroniserDossier(dossier);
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

}  // namespace

TCrochetUnique<int(TEcritureGroupee::TEtape, const std::string&)>& TEcritureGroupee::CrochetEssai() {
  static TCrochetUnique<int(TEtape, const std::string&)> crochet{"TEcritureGroupee::CrochetEssai"};
  return crochet;
}

TEcritureGroupee::TEcritureGroupee(std::string journal) : journal_(std::move(journal)), dossier_(DossierDe(journal_)) {}

TEcritureGroupee::~TEcritureGroupee() {
  if (!decide_) SupprimerTemporaires(0);
}

bool TEcritureGroupee::Echec(const std::string& etape, const std::string& fichier, int code) {
  erreur_ = etape + " " + fichier + " : " + std::strerror(code);
  errno = code;
  return false;
}

void TEcritureGroupee::SupprimerTemporaires(size_t depuis) {
  for (size_t i = depuis; i < entrees_.size(); ++i)
    if (!entrees_[i].temporaire.empty()) ::unlink(Chemin(dossier_, entrees_[i].temporaire).c_str());
  entrees_.resize(depuis);
}

bool TEcritureGroupee::Ajouter(const std::string& cible, const void* donnees, size_t taille, unsigned modeNouveau) {
  if (termine_ || decide_) return Echec("Ecriture group\xE9" "e d\xE9j\xE0 valid\xE9" "e :", cible, EINVAL);
  if (DossierDe(cible) != dossier_ || !EstNomSeul(NomSeul(cible)))
    return Echec("Fichier hors du dossier du journal :", cible, EINVAL);
  std::string temporaire;
  if (int code = EcrireFichierTemporaire(cible, donnees, taille, ModeDe(cible, modeNouveau), temporaire))
    return Echec("Erreur d'\xE9" "criture du fichier", cible, code);
  entrees_.push_back({NomSeul(temporaire), NomSeul(cible)});
  return true;
}

bool TEcritureGroupee::Conserver(const std::vector<std::pair<std::string, std::string>>& paires) {
  if (termine_ || decide_) return Echec("Ecriture group\xE9" "e d\xE9j\xE0 valid\xE9" "e :", journal_, EINVAL);
  const size_t avant = entrees_.size();
  for (const auto& [cible, copie] : paires) {
    if (DossierDe(cible) != dossier_ || DossierDe(copie) != dossier_ || !EstNomSeul(NomSeul(copie))) {
      SupprimerTemporaires(avant);
      return Echec("Fichier hors du dossier du journal :", copie, EINVAL);
    }
    struct stat st {};
    if (::stat(cible.c_str(), &st) != 0) {
      entrees_.push_back({std::string(), NomSeul(copie)});
      continue;
    }
    // A second name for the same content costs no space; a file system without links copies.
    std::string temporaire;
    int code = 0;
    for (int essai = 0; essai < 100; ++essai) {
      temporaire = copie + "." + Aleatoire6() + "~";
      code = Crochet(TEtape::Lien, temporaire);
      if (code == 0 && ::link(cible.c_str(), temporaire.c_str()) != 0) code = errno;
      if (code != EEXIST) break;
    }
    if (code == EPERM || code == ENOTSUP || code == EXDEV || code == EMLINK || code == ENOSYS) {
      std::string contenu;
      code = TFile::LireContenu(cible, contenu) ? EcrireFichierTemporaire(copie, contenu.data(), contenu.size(),
                                                                         st.st_mode & 07777, temporaire)
                                              : (errno ? errno : EIO);
    }
    if (code != 0) {
      SupprimerTemporaires(avant);
      return Echec("Impossible de conserver le fichier", cible + " en " + copie, code);
    }
    entrees_.push_back({NomSeul(temporaire), NomSeul(copie)});
  }
  return true;
}

bool TEcritureGroupee::Valider() {
  if (termine_) return true;
  TVerrouDossier verrou(dossier_);
  // A journal left by an earlier group of these files is finished first: its renames come
  // before this group's.
  if (TFile::Existe(journal_) && !ReprendreVerrouille(journal_, {}, &erreur_)) return false;
  TEntrees entrees;
  for (const TEntree& e : entrees_) entrees.emplace_back(e.temporaire, e.cible);
  // The temporaries' names reach the disk before the journal that names them.
  if (int code = SynchroniserDossier(dossier_)) return Echec("Erreur de synchronisation du dossier", dossier_, code);
  const std::string texte = TexteJournal(entrees);
  std::string temporaire;
  if (int code = EcrireFichierTemporaire(journal_, texte.data(), texte.size(), 0600, temporaire))
    return Echec("Erreur d'\xE9" "criture du journal", journal_, code);
  if (int code = Renommer(temporaire, journal_)) {
    ::unlink(temporaire.c_str());
    return Echec("Erreur d'\xE9" "criture du journal", journal_, code);
  }
  if (int code = SynchroniserDossier(dossier_)) {
    // The journal may or may not be on the disk: it is taken back, so that the renames never
    // reach the disk without it. When even that fails, the change goes on as decided.
    if (Supprimer(journal_) == 0) return Echec("Erreur de synchronisation du dossier", dossier_, code);
  }
  decide_ = true;
  std::string fichier;
  if (int code = Executer(dossier_, entrees, fichier)) {
    // One more run of the journal; what it leaves, the next opening finishes.
    if (Executer(dossier_, entrees, fichier) != 0) return Echec("Erreur de remplacement du fichier", fichier, code);
  }
  termine_ = true;
  if (Supprimer(journal_) == 0) SynchroniserDossier(dossier_);
  return true;
}

bool TEcritureGroupee::Reprendre(const std::string& journal, const std::vector<std::string>& prefixes,
                                 std::string* erreur) {
  TVerrouDossier verrou(DossierDe(journal));
  return ReprendreVerrouille(journal, prefixes, erreur);
}

bool TEcritureGroupee::ReprendreVerrouille(const std::string& journal, const std::vector<std::string>& prefixes,
                                           std::string* erreur) {
  const std::string dossier = DossierDe(journal);
  auto echec = [&](const std::string& texte) {
    if (erreur) *erreur = texte;
    return false;
  };
  std::string contenu;
  struct stat st {};
  if (::lstat(journal.c_str(), &st) == 0) {
    TEntrees entrees;
    if (!TFile::LireContenu(journal, contenu))
      return echec("Lecture du journal impossible " + journal + " : " + std::strerror(errno));
    if (LireJournal(contenu, entrees)) {
      std::string fichier;
      if (int code = Executer(dossier, entrees, fichier))
        return echec("Erreur de remplacement du fichier " + fichier + " : " + std::strerror(code));
    }
    // A journal that is not whole was never decided: its temporaries go with the others.
    if (int code = Supprimer(journal)) return echec("Suppression du journal impossible " + journal + " : " + std::strerror(code));
    SynchroniserDossier(dossier);
  }
  if (prefixes.empty()) return true;
  DIR* d = ::opendir(dossier.c_str());
  if (d == nullptr) return echec("Lecture du dossier impossible " + dossier + " : " + std::strerror(errno));
  std::vector<std::string> temporaires;
  while (dirent* e = ::readdir(d))
    if (EstTemporaire(e->d_name, prefixes)) temporaires.push_back(Chemin(dossier, e->d_name));
  ::closedir(d);
  bool ok = true;
  for (const std::string& t : temporaires)
    if (::lstat(t.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(t.c_str()) != 0) {
      ok = false;
      if (erreur) *erreur = "Suppression impossible " + t + " : " + std::strerror(errno);
    }
  return ok;
}

}  // namespace korvale
