#pragma once
// What the server does with letter documents beside the letter-type table: the three letter
// folders made at start, the import of letter documents the administrator chooses, the
// clients' requests on letter files (family 0x00090000), the archived letters of a student
// whose identity changed, and the document of a deleted or renamed letter type (the hooks of
// `CrochetsLettreType()`).
//
// Requests (the data a "file block": the name as a ShortString of 255, a copy of the 400-byte
// document header, for a store the content's length at 656 and the content from 660):
//   0x80090001 (parameter 1: the original)  [1][the file's content], or [0] when it cannot be read
//   0x80090003 (two 704-byte student records, before and after)  `MettreAJourArchivesEleve`
//   0x80090004 (a ShortString file name)  `SupprimerDocumentLettre`
//   0x80090005 (a file block with content)  [1][the block's first 664 bytes, the name given], or [0]
//
// Invariants:
//   1. Every name a client sends is a bare name with ".COU" or an archive extension, read,
//      written or deleted in the folder its ending gives; anything else is refused (a failure
//      answer, nothing touched).
//   2. A store's content length is checked against the block: a length that runs past it, or
//      is negative, is refused.
//   3. Stored files are written whole through a temporary file renamed over the name.
// Main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvale {

class TKorCourrier;
class TOpenDialog;

inline constexpr uint32_t RequeteEnvoyerFichierCourrier = 0x80090001;
inline constexpr uint32_t RequeteMettreAJourArchivesEleve = 0x80090003;
inline constexpr uint32_t RequeteSupprimerDocumentLettre = 0x80090004;
inline constexpr uint32_t RequeteStockerFichierCourrier = 0x80090005;
inline constexpr uint32_t TAILLE_ARTICLE_FICHIER_ELEVE = 704;

// The requests and the letter-type hooks installed.
void InitialiserServiceCourrier();
// The three folders under `racine` (the server's data folder), made when missing.
void CreerRepertoiresCourrier(const std::string& racine);

// --- Import ---
// The dialog of the import command: its title, its filter, several existing files.
void PreparerDialogueImportCourrier(TOpenDialog& dialogue);
// The command: the chosen files imported, then the letter-type list refreshed.
void ImporterCourriers(const std::vector<std::string>& fichiers);
// True when at least one file was imported; the count shown, the base saved after a success.
bool ImporterLettresTypes(const std::vector<std::string>& fichiers);
// The document `nom` of the letters folder loaded into `courrier`, given to the letter type of
// its name (when that one has no document) or to a new letter type, and saved as version 9.
bool ImporterLettreType(const std::string& nom, TKorCourrier& courrier);
// The letter-type screen is not part of the server: nothing to refresh.
void RafraichirListeLettresTypes();

// --- Client requests (the family's rows, registered by InitialiserServiceCourrier) ---
// The document of the letters folder (a ".COU" name) or of the archives; true when deleted.
bool SupprimerDocumentLettre(const std::string& nom);
// Every ".ACO" archive whose student (surname, first name, date of birth) is that of `avant`
// takes those of `apres`; the letters' texts stay.
void MettreAJourArchivesEleve(std::string_view avant, std::string_view apres);

}  // namespace korvale
