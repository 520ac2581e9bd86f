#pragma once
// Files: existence, deletion, dates, sizes and names. Failures give False, 0 or empty
// texts, except DonnerTaille, which throws EFOpenError when the file cannot be opened.
// A read-only file (no write permission for its owner) is not deleted, as on the system
// the stored files come from, so that a protected file survives a clean-up.
// Thread-safety: none needed; the operations only touch the file system.
#include <bitset>
#include <cstdint>
#include <string>

#include "foundation/system/DateHeure.h"

namespace korvale {

class TFile {
public:
    TFile() = delete;
    static bool Existe(const std::string& nom);
    // True on success; on failure errno tells why.
    static bool Supprimer(const std::string& nom);
    // Last modification as a local date-time; 0 when missing.
    static TDateTime DonnerDate(const std::string& nom);
    static int64_t DonnerTaille(const std::string& nom);
    // Each of " * / : < > ? \ | and of the extra characters becomes the replacement.
    static std::string NettoyerNom(const std::string& nom, char remplacement,
                                   const std::bitset<256>& autres = {});
    // The name as spelt on disk: the expanded folder + the entry of that folder whose name
    // equals the file's name ignoring case; empty when there is none or no file part.
    static std::string DonnerNomReel(const std::string& nom);
    // A name with a folder part as it is, else its full path in the current folder.
    static std::string DonnerCheminComplet(const std::string& nom);
    // Replaces the file's whole content safely: a temporary file in the same folder is written,
    // flushed to the disk and renamed over `nom`, so the previous file stays whole until the new
    // one is. An existing file keeps its permissions; a new one gets `modeNouveau`. False (errno
    // and, when given, `erreur` tell why) when any step fails; the temporary file is then removed
    // and the previous file is untouched.
    static bool EcrireEntier(const std::string& nom, const void* donnees, size_t taille,
                             std::string* erreur = nullptr, unsigned modeNouveau = 0644);
    // Flushes the folder holding `nom` to the disk, so that a rename or removal of that name
    // survives a power cut. Best effort: a folder that cannot be opened is left as it is.
    static void SynchroniserDossierDe(const std::string& nom);
    // The same for a text, a new file being readable by its owner only.
    static bool RemplacerContenu(const std::string& nom, const std::string& contenu);
    // Reads the whole file; False when it cannot be opened or read.
    static bool LireContenu(const std::string& nom, std::string& contenu);
};

}  // namespace korvale
