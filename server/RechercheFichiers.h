#pragma once
// The search for bases on a drive, as engine operations: a window only calls them and shows
// what they give.
//
// The walk (`Rechercher`) is breadth-first, level by level: every folder of one depth is
// searched before any folder of the next. It runs on the calling (main) thread; before each
// folder it calls the "pending messages" hook, so a stop asked from that hook (`Arreter`, a
// click on a result) ends the walk before its next folder.
//
// Invariants and limits:
//  1. Symbolic links to folders are never followed, and each real folder (device, inode) is
//     visited once, so bind mounts and loops cannot make the walk endless.
//  2. The walk stops by itself after `MaxDossiers` folders or `MaxFichiers` files found; it then
//     reports itself stopped, as a user stop does.
//  3. `SupprimerFichier` deletes only a regular file that this search found, whose path lies
//     inside the searched root; nothing else is ever removed.
// Failures: unreadable folders are skipped; nothing throws.
// Thread-safety: one thread uses an instance; `Arreter` may also be called from another thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace korvale {

// The kinds of search, in the order the kind list shows them.
struct TTypeRecherche {
  const char* Motif;        // "*.KOR"
  const char* CleLibelle;   // translation key of the kind's text
  bool Decompacter;         // the open button extracts the zip, then opens the base
};
const std::vector<TTypeRecherche>& TypesRecherche();
// The kind list's item: the pattern, a blank, the text of the kind's key.
std::string LibelleTypeRecherche(size_t position);
// Translation key of the open button's caption for the kind.
std::string CleBoutonOuvrir(size_t position);

// A pattern without "." gets ".KOR" appended ("Lycee" -> "Lycee.KOR").
std::string CompleterMotifRecherche(const std::string& motif);
// Drive (root folder) + separator + pattern: the search's title text.
std::string TitreRecherche(const std::string& racine, const std::string& motif);
// Whether a path may be opened or extracted: it holds ".KOR", ".bak", ".tmp" or ".zip" (any case).
bool FichierOuvrable(const std::string& chemin);
// Modification time packed the file system's old way: date in the high word
// (year-1980:7, month:4, day:5), time in the low word (hour:5, minute:6, seconds/2:5).
int32_t DateFichierCompactee(int64_t secondesUnix);

struct TFichierTrouve {
  std::string Nom;          // file name (at most 255 bytes kept)
  std::string Dossier;      // folder holding it, without the final separator
  int32_t DateFichier = 0;  // packed date (DateFichierCompactee)
  std::string Chemin() const;
};

enum class TColonneRecherche : uint8_t { Nom, Dossier, Modifie };

// Version numbers read from a base file's header, when the file is one (given by the engine's
// file manager; nothing when it is not a base).
using TLecteurVersionBase = std::function<std::optional<std::vector<int32_t>>(const std::string& chemin)>;

// What the caption shows for a selected file: empty when the file is empty or cannot be read;
// else the text of "EcnRechSelection" + " " + path, then, by the first rule matching (any case):
// ".zip" nothing more; ".app" (first word FFFE) or ".qzt" (first word FFFF, two bytes skipped)
// " " + "EcnRechVersion" + " " + the four 16-bit numbers that open the 64-byte header, joined by
// "." (another first word: " " + "EcnRechFormatInconnu"); otherwise the base's three first version
// numbers from `lireVersion`.
std::string DecrireSelection(const std::string& chemin, const TLecteurVersionBase& lireVersion);

class TRechercheFichiers {
 public:
  size_t MaxDossiers = 200000;
  size_t MaxFichiers = 20000;
  // Called before each folder (processing of pending window messages).
  std::function<void()> TraiterMessagesEnAttente;
  // Called with the status text after each folder and each file found.
  std::function<void(const std::string&)> Progression;

  // Searches `racine` and every folder under it for names matching `motif` ('*', '?', ASCII case
  // ignored; a pattern without "." is completed first). Resets the results and counters.
  // Returns the number of files found.
  size_t Rechercher(const std::string& racine, const std::string& motif);
  void Arreter() { FArret = true; }
  bool Arrete() const { return FArret; }

  size_t NombreTrouves() const { return FTrouves.size(); }
  size_t NombreDossiers() const { return FDossiers; }
  const std::vector<TFichierTrouve>& Resultats() const { return FTrouves; }
  // Status: found, " ", "EcnRechFichiersTrouves", " ", folders, " ", then "EcnRechDossiersParcourus"
  // (or "EcnRechDossiersParcourusStop" after a stop).
  std::string TexteStatut() const;
  // Reorders the results by the column, ascending (names and folders case-blind).
  void Trier(TColonneRecherche colonne);
  // The question asked before deleting result `indice`: "EcnRechEcraser" + CR + path.
  std::string QuestionSuppression(size_t indice) const;
  // Deletes result `indice` (see invariant 3) and removes it from the results; False otherwise.
  bool SupprimerFichier(size_t indice);

 private:
  bool ChercherDans(const std::string& dossier);
  std::vector<std::string> SousDossiers(const std::string& dossier);
  std::string FRacine, FMotif;
  std::vector<TFichierTrouve> FTrouves;
  size_t FDossiers = 0;
  std::atomic<bool> FArret{false};
  std::set<std::pair<uint64_t, uint64_t>> FVus;  // (device, inode) of the folders searched
};

}  // namespace korvale
