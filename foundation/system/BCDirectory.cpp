#include "foundation/system/BCDirectory.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "foundation/system/BCFile.h"
#include "foundation/system/BCPath.h"

namespace korvale {

namespace {

// The attributes the stored messages show, in their usual hexadecimal codes:
// 0x01 read-only, 0x02 hidden, 0x10 folder, 0x20 archive (an ordinary file).
unsigned AttributsFichier(const std::string& nom, const struct stat& st) {
    unsigned a = 0;
    if (!(st.st_mode & S_IWUSR)) a |= 0x01;
    if (!nom.empty() && nom[0] == '.') a |= 0x02;
    if (S_ISDIR(st.st_mode)) a |= 0x10;
    else a |= 0x20;
    return a;
}

std::unique_ptr<TErreurDossier> NouvelleErreur(std::string message) {
    auto e = std::make_unique<TErreurDossier>();
    e->Message = std::move(message);
    return e;
}

}  // namespace

bool TDirectory::Creer(const std::string& dossier) {
    if (dossier.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(dossier, ec);
    return Existe(dossier);
}

bool TDirectory::Existe(const std::string& dossier) {
    struct stat st {};
    return !dossier.empty() && ::stat(dossier.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::unique_ptr<TErreurDossier> TDirectory::SupprimerContenu(const std::string& dossier) {
    DIR* d = ::opendir(dossier.c_str());
    if (d == nullptr) return nullptr;
    std::unique_ptr<TErreurDossier> erreur;
    while (dirent* entree = ::readdir(d)) {
        std::string nom = entree->d_name;
        if (nom == "." || nom == "..") continue;
        std::string chemin = TPath::Combiner(dossier, nom);
        struct stat st {};
        if (::lstat(chemin.c_str(), &st) != 0) continue;  // gone meanwhile
        if (S_ISDIR(st.st_mode)) {
            erreur = Supprimer(chemin, true);
            if (erreur) break;
        } else if (!TFile::Supprimer(chemin)) {
            int code = errno;
            char attributs[16];
            std::snprintf(attributs, sizeof attributs, "%X", AttributsFichier(nom, st));
            std::string separe = dossier;
            if (!separe.empty() && separe.back() == TPath::DonnerSeparateur()) separe.pop_back();
            erreur = NouvelleErreur("Impossible de supprimer le fichier \"" + separe +
                                    TPath::DonnerSeparateur() + nom + "\" (ATTR=" + attributs +
                                    ") : " + std::strerror(code) + ".");
            break;
        }
    }
    ::closedir(d);
    return erreur;
}

std::unique_ptr<TErreurDossier> TDirectory::Supprimer(const std::string& dossier,
                                                      bool avecContenu) {
    std::unique_ptr<TErreurDossier> erreur;
    if (avecContenu) erreur = SupprimerContenu(dossier);
    if (::rmdir(dossier.c_str()) == 0) return erreur;
    auto echec = NouvelleErreur("Impossible de supprimer le dossier \"" + dossier + "\" : " +
                                std::strerror(errno) + ".");
    if (erreur) {
        erreur->SousErreurs.push_back(std::move(echec));
        return erreur;
    }
    return echec;
}

std::vector<std::string> TDirectory::ListerFichiers(const std::string& dossier) {
    std::vector<std::string> noms;
    DIR* d = ::opendir(dossier.c_str());
    if (d == nullptr) return noms;
    while (dirent* entree = ::readdir(d)) {
        std::string nom = entree->d_name;
        if (nom == "." || nom == "..") continue;
        struct stat st {};
        if (::stat(TPath::Combiner(dossier, nom).c_str(), &st) == 0 && !S_ISDIR(st.st_mode))
            noms.push_back(nom);
    }
    ::closedir(d);
    return noms;
}

int32_t TDirectory::DonnerNombreFichiers(const std::string& dossier) {
    return static_cast<int32_t>(ListerFichiers(dossier).size());
}

}  // namespace korvale
