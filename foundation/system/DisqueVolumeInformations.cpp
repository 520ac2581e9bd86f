#include "foundation/system/DisqueVolumeInformations.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "foundation/system/BCPath.h"
#include "foundation/text/Traduction.h"

namespace korvale {

namespace fs = std::filesystem;

namespace {

// Read once, on first use, from the translation dictionary; the key itself when the
// language module lacks it.
std::string& TexteInconnu() {
    static std::string texte = [] {
        std::string t = Traduire("DisqueVolumeInformationsInconnu");
        return t.empty() ? std::string("DisqueVolumeInformationsInconnu") : t;
    }();
    return texte;
}

int32_t EtatDepuisErreur(int erreur) {
    switch (erreur) {
        case ENOENT:
        case ENOTDIR: return 3;
        case ENOMEDIUM:
        case ENXIO:
        case ENODEV: return 7;
        case EMEDIUMTYPE: return 11;
        case EIO:
        case EUCLEAN: return 10;
        case ENOSPC: return 9;
        case ENETUNREACH:
        case EHOSTUNREACH:
        case EHOSTDOWN:
        case ECONNABORTED:
        case ECONNRESET:
        case ESTALE:
        case ETIMEDOUT: return 13;
        default: return 0;
    }
}

}  // namespace

void TDisqueInfos::AffecterTexteInconnu(const std::string& texte) { TexteInconnu() = texte; }

std::string TDisqueInfos::DonnerLecteur(const std::string& chemin) {
    if (chemin.empty()) return {};
    std::error_code ec;
    fs::path p = fs::absolute(fs::path(chemin), ec);
    if (ec) return {};
    p = p.lexically_normal();
    struct stat st {};
    while (::stat(p.c_str(), &st) != 0) {
        if (p == p.root_path() || !p.has_parent_path()) return p.root_path().string();
        p = p.parent_path();
    }
    dev_t device = st.st_dev;
    while (p != p.root_path() && p.has_parent_path()) {
        fs::path parent = p.parent_path();
        struct stat sp {};
        if (::stat(parent.c_str(), &sp) != 0 || sp.st_dev != device) break;
        p = parent;
    }
    std::string texte = p.string();
    while (texte.size() > 1 && texte.back() == '/') texte.pop_back();
    return texte;
}

int32_t TDisqueInfos::DonnerEtat(const std::string& chemin, std::string* message,
                                 bool estLecteur) {
    std::string lecteur = estLecteur ? chemin : DonnerLecteur(chemin);
    int32_t etat = 0;
    std::string raison;
    DIR* d = lecteur.empty() ? nullptr : ::opendir(lecteur.c_str());
    if (d == nullptr) {
        int erreur = lecteur.empty() ? ENOENT : errno;
        etat = EtatDepuisErreur(erreur);
        raison = etat == 0 ? TexteInconnu() : std::strerror(erreur);
    } else {
        bool vide = true;
        errno = 0;
        while (dirent* e = ::readdir(d)) {
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) {
                vide = false;
                break;
            }
        }
        int erreurLecture = errno;
        ::closedir(d);
        struct statvfs vfs {};
        if (erreurLecture != 0) {
            etat = EtatDepuisErreur(erreurLecture);
            raison = etat == 0 ? TexteInconnu() : std::strerror(erreurLecture);
        } else if (::statvfs(lecteur.c_str(), &vfs) == 0 && vfs.f_blocks > 0 &&
                   vfs.f_bavail == 0) {
            etat = 9;
            raison = std::strerror(ENOSPC);
        } else if (vide) {
            etat = 6;
            raison = "Le dossier est vide";
        } else {
            etat = 5;
        }
    }
    if (message != nullptr) {
        message->clear();
        if (etat != 5) {
            std::string racine = lecteur;
            if (racine.empty() || racine.back() != TPath::DonnerSeparateur())
                racine += TPath::DonnerSeparateur();
            *message = raison + " (" + racine + ")";
        }
    }
    return etat;
}

bool TDisqueInfos::EstDisponible(const std::string& chemin, std::string* message,
                                 bool estLecteur) {
    int32_t etat = DonnerEtat(chemin, message, estLecteur);
    return etat == 2 || etat == 5 || etat == 6 || etat == 9;
}

bool TDisqueInfos::EstAmovible(const std::string& chemin) {
    const std::string lecteur = DonnerLecteur(chemin);
    if (lecteur.empty()) return false;
    std::error_code ec;
    const std::string reel = fs::weakly_canonical(lecteur, ec).string();
    for (const char* racine : {"/media/", "/run/media/"})
        if (reel.rfind(racine, 0) == 0) return true;
    struct stat st {};
    if (::stat(lecteur.c_str(), &st) != 0) return false;
    // The partition's own entry, else the disk that holds it.
    const fs::path bloc = fs::canonical("/sys/dev/block/" + std::to_string(major(st.st_dev)) + ":" +
                                            std::to_string(minor(st.st_dev)),
                                        ec);
    if (ec) return false;
    for (const fs::path& p : {bloc / "removable", bloc.parent_path() / "removable"}) {
        std::ifstream f(p);
        std::string ligne;
        if (std::getline(f, ligne)) return ligne == "1";
    }
    return false;
}

}  // namespace korvale
