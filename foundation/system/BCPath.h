#pragma once
// Paths: 8-bit strings handed to the file system as they are. The separator is "/" on
// this system. Failures give empty texts or False, never exceptions.
// Thread-safety: pure, apart from reading the current folder and the environment.
#include <string>

namespace korvale {

class TPath {
public:
    TPath() = delete;
    static char DonnerSeparateur();
    // "" + name -> name; "dir/" + name -> "dir/name"; "dir" + name -> "dir/name".
    static std::string Combiner(const std::string& dossier, const std::string& nom);
    // The full, normalised path of the name (relative names from the current folder).
    static std::string Developper(const std::string& nom);
    // A file or a folder exists there.
    static bool Existe(const std::string& chemin);
    // %NAME% references replaced by the environment's values; unknown names stay as they are.
    static std::string DevelopperVariables(const std::string& texte);
    // The name's extension with its dot (".KOR"), empty when the last part has none.
    static std::string DonnerExtension(const std::string& nom);
    // The name with its extension replaced by `extension` (given with its dot, or empty).
    static std::string ChangerExtension(const std::string& nom, const std::string& extension);
    // The folder part of the name with its final separator ("" when there is none).
    static std::string DonnerDossier(const std::string& nom);
};

}  // namespace korvale
