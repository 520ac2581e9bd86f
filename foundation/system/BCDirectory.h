#pragma once
// Folders: creation, existence, listing and removal. Removal reports its failures as a
// TErreurDossier (null when all went well) that the caller owns: a message and, under it,
// the failures that led to it. Nothing throws.
// Thread-safety: none needed; the operations only touch the file system.
#include <memory>
#include <string>
#include <vector>

namespace korvale {

// A removal failure: its message and the failures gathered under it.
struct TErreurDossier {
    std::string Message;
    std::vector<std::unique_ptr<TErreurDossier>> SousErreurs;
};

class TDirectory {
public:
    TDirectory() = delete;
    // Creates the folder and every missing parent; True when it exists afterwards.
    static bool Creer(const std::string& dossier);
    static bool Existe(const std::string& dossier);
    // With content, everything in it first; see SupprimerContenu.
    static std::unique_ptr<TErreurDossier> Supprimer(const std::string& dossier, bool avecContenu);
    // Removes every file and sub-folder; stops at the first failure and reports it. Null
    // when everything was removed or the folder cannot be read. Symbolic links are removed,
    // never followed.
    static std::unique_ptr<TErreurDossier> SupprimerContenu(const std::string& dossier);
    // Names of the files (not folders) of the folder, without recursion; empty when the
    // folder cannot be read.
    static std::vector<std::string> ListerFichiers(const std::string& dossier);
    static int32_t DonnerNombreFichiers(const std::string& dossier);
};

}  // namespace korvale
