/*
 * Builds and takes apart paths as strings, turning to the file system only for the current folder
 * and for existence. Cutting an extension off and replacing it both go through DebutExtension, so
 * they agree on where it starts. The std::filesystem calls use the error_code overloads, which
 * report a failure in the code instead of throwing filesystem_error.
 */
#include "foundation/system/BCPath.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace korvale {

namespace fs = std::filesystem;

char TPath::DonnerSeparateur() { return '/'; }

std::string TPath::Combiner(const std::string& dossier, const std::string& nom) {
    if (dossier.empty()) return nom;
    if (dossier.back() == DonnerSeparateur()) return dossier + nom;
    return dossier + DonnerSeparateur() + nom;
}

std::string TPath::Developper(const std::string& nom) {
    if (nom.empty()) return {};
    std::error_code ec;
    fs::path p = fs::absolute(fs::path(nom), ec);
    if (ec) return {};
    // The clean-up works on the text alone: "/a/x/../b" becomes "/a/b" without following links or
    // needing the files to exist. The loop below then drops a final separator but keeps the root
    // "/".
    std::string texte = p.lexically_normal().string();
    while (texte.size() > 1 && texte.back() == '/') texte.pop_back();
    return texte;
}

namespace {
// Answers the length of the name when there is no extension, so that both callers can cut there
// without a special case. A dot before the last separator belongs to a folder: "/a.b/c" gives 6,
// its length.
size_t DebutExtension(const std::string& nom) {
    const size_t point = nom.find_last_of('.');
    const size_t separateur = nom.find_last_of('/');
    if (point == std::string::npos || (separateur != std::string::npos && point < separateur)) return nom.size();
    return point;
}
}  // namespace

std::string TPath::DonnerExtension(const std::string& nom) { return nom.substr(DebutExtension(nom)); }

std::string TPath::ChangerExtension(const std::string& nom, const std::string& extension) {
    return nom.substr(0, DebutExtension(nom)) + extension;
}

std::string TPath::DonnerDossier(const std::string& nom) {
    const size_t separateur = nom.find_last_of('/');
    return separateur == std::string::npos ? std::string() : nom.substr(0, separateur + 1);
}

bool TPath::Existe(const std::string& chemin) {
    if (chemin.empty()) return false;
    std::error_code ec;
    return fs::exists(fs::path(chemin), ec);
}

std::string TPath::DevelopperVariables(const std::string& texte) {
    std::string resultat;
    size_t i = 0;
    while (i < texte.size()) {
        size_t debut = texte.find('%', i);
        if (debut == std::string::npos) break;
        size_t fin = texte.find('%', debut + 1);
        if (fin == std::string::npos) break;
        // `i` is the first character not yet copied; the plain text before the reference goes out
        // first.
        resultat += texte.substr(i, debut - i);
        std::string nom = texte.substr(debut + 1, fin - debut - 1);
        const char* valeur = nom.empty() ? nullptr : std::getenv(nom.c_str());
        if (valeur != nullptr) {
            resultat += valeur;
            i = fin + 1;
        } else {
            // Left as it is; its closing "%" may open the next reference.
            resultat += texte.substr(debut, fin - debut);
            // Resuming on the closing "%" lets it open another reference: with A unknown,
            // "%A%HOME%" copies "%A" and then expands "%HOME%".
            i = fin;
        }
    }
    resultat += texte.substr(i);
    return resultat;
}

}  // namespace korvale
