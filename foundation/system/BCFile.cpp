#include "foundation/system/BCFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <dirent.h>

#include "foundation/system/BCPath.h"
#include "foundation/text/ComparaisonChaines.h"
#include "foundation/objects/ExceptionsExecution.h"

namespace korvale {

bool TFile::Existe(const std::string& nom) {
    struct stat st {};
    return !nom.empty() && ::stat(nom.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool TFile::EcrireEntier(const std::string& nom, const void* donnees, size_t taille, std::string* erreur,
                         unsigned modeNouveau) {
    auto echec = [&](const std::string& etape, int code) {
        if (erreur) *erreur = etape + " : " + std::strerror(code);
        errno = code;
        return false;
    };
    std::string temporaire = nom + ".XXXXXX";
    const int fd = ::mkstemp(temporaire.data());
    if (fd < 0) return echec("Impossible de cr\xE9" "er un fichier temporaire pour " + nom, errno);
    const uint8_t* octets = static_cast<const uint8_t*>(donnees);
    size_t ecrits = 0;
    int code = 0;
    while (ecrits < taille) {
        const ssize_t n = ::write(fd, octets + ecrits, taille - ecrits);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            code = n < 0 ? errno : ENOSPC;
            break;
        }
        ecrits += static_cast<size_t>(n);
    }
    struct stat st {};
    const mode_t mode = ::stat(nom.c_str(), &st) == 0 ? (st.st_mode & 07777) : static_cast<mode_t>(modeNouveau);
    if (code == 0 && ::fchmod(fd, mode) != 0) code = errno;
    if (code == 0 && ::fsync(fd) != 0) code = errno;
    if (::close(fd) != 0 && code == 0) code = errno;
    if (code == 0 && ::rename(temporaire.c_str(), nom.c_str()) != 0) code = errno;
    if (code != 0) {
        ::unlink(temporaire.c_str());
        return echec("Erreur d'\xE9" "criture du fichier " + nom, code);
    }
    // The rename itself reaches the disk with its folder.
    SynchroniserDossierDe(nom);
    return true;
}

void TFile::SynchroniserDossierDe(const std::string& nom) {
    const std::string dossier = TPath::DonnerDossier(nom);
    const int fdDossier = ::open(dossier.empty() ? "." : dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fdDossier >= 0) {
        ::fsync(fdDossier);
        ::close(fdDossier);
    }
}

bool TFile::Supprimer(const std::string& nom) {
    struct stat st {};
    if (nom.empty() || ::lstat(nom.c_str(), &st) != 0) return false;
    if (S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return false;
    }
    if (!S_ISLNK(st.st_mode) && !(st.st_mode & S_IWUSR)) {
        errno = EACCES;
        return false;
    }
    return ::unlink(nom.c_str()) == 0;
}

TDateTime TFile::DonnerDate(const std::string& nom) {
    struct stat st {};
    if (nom.empty() || ::stat(nom.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return 0;
    std::tm local {};
    time_t secondes = st.st_mtim.tv_sec;
    if (localtime_r(&secondes, &local) == nullptr) return 0;
    TDateTime date = 0, heure = 0;
    if (!EssayerEncoderDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, date))
        return 0;
    int32_t seconde = local.tm_sec > 59 ? 59 : local.tm_sec;
    EssayerEncoderHeure(local.tm_hour, local.tm_min, seconde,
                        static_cast<int32_t>(st.st_mtim.tv_nsec / 1000000), heure);
    return date + heure;
}

int64_t TFile::DonnerTaille(const std::string& nom) {
    int fd = ::open(nom.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        int erreur = fd < 0 ? errno : (S_ISDIR(st.st_mode) ? EISDIR : errno);
        if (fd >= 0) ::close(fd);
        throw EFOpenError("Impossible d'ouvrir le fichier \"" + nom + "\". " +
                          std::strerror(erreur));
    }
    ::close(fd);
    return static_cast<int64_t>(st.st_size);
}

std::string TFile::NettoyerNom(const std::string& nom, char remplacement,
                               const std::bitset<256>& autres) {
    static const std::string interdits = "\"*/:<>?\\|";
    std::string resultat = nom;
    for (char& c : resultat)
        if (interdits.find(c) != std::string::npos || autres[static_cast<unsigned char>(c)])
            c = remplacement;
    return resultat;
}

std::string TFile::DonnerNomReel(const std::string& nom) {
    size_t p = nom.rfind(TPath::DonnerSeparateur());
    std::string partieFichier = p == std::string::npos ? nom : nom.substr(p + 1);
    if (partieFichier.empty()) return {};
    std::string dossier = TPath::Developper(p == std::string::npos ? "." : (p == 0 ? "/" : nom.substr(0, p)));
    DIR* d = ::opendir(dossier.c_str());
    if (d == nullptr) return {};
    std::string trouve;
    while (dirent* e = ::readdir(d)) {
        std::string entree = e->d_name;
        if (entree == "." || entree == "..") continue;
        if (ComparerTextesSansCasse(entree, partieFichier) == 0) {
            trouve = entree;
            if (entree == partieFichier) break;  // the exact spelling wins
        }
    }
    ::closedir(d);
    return trouve.empty() ? std::string() : TPath::Combiner(dossier, trouve);
}

std::string TFile::DonnerCheminComplet(const std::string& nom) {
    if (nom.find(TPath::DonnerSeparateur()) != std::string::npos) return nom;
    return TPath::Developper(nom);
}

bool TFile::RemplacerContenu(const std::string& nom, const std::string& contenu) {
    return EcrireEntier(nom, contenu.data(), contenu.size(), nullptr, 0600);
}

bool TFile::LireContenu(const std::string& nom, std::string& contenu) {
    contenu.clear();
    const int fd = ::open(nom.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char tampon[65536];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fd, tampon, sizeof tampon);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) { ok = false; break; }
        if (n == 0) break;
        contenu.append(tampon, static_cast<size_t>(n));
    }
    ::close(fd);
    return ok;
}

}  // namespace korvale
