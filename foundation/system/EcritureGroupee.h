#pragma once
// TEcritureGroupee: replaces several files of one folder as one change, so that a crash or a
// full disk at any moment leaves either every old file or every new one.
//
// 1. Ajouter writes each new content to a temporary file beside its target
//    ("<target>.XXXXXX~") and starts its writing to the disk; Conserver links (or, where the
//    file system has no links, copies) a target's present content to a temporary file for
//    another name; ModifierEnPlace notes bytes to write over part of an existing target (its
//    other bytes stay: a file whose body is kept and whose header changes).
// 2. Valider writes the journal (a small file naming every renaming, removal and in-place
//    write of the set, with each new content's size and SHA-256), then flushes it with every
//    temporary in one go once all are written (side by side on a few threads, so that the file
//    system commits them together; many at once by one flush of their file system), then the
//    folder (unless that flush took it): from that point the change is decided. A journal that
//    reaches the disk before its contents are whole there is never carried out (see below).
// 3. Valider then carries the journal out (each temporary renamed over its target, removals,
//    then the in-place writes, the targets so written flushed together), flushes the folder
//    (unless nothing was renamed or the flush of the file system took it) and removes the
//    journal. The files it replaced or removed are held open until then and let go by a
//    thread of their own: their space is released after the change, not during its renames.
// Before step 2 nothing that the set names has changed: a group destroyed without Valider, or
// whose Valider failed before its flush ended, removes its temporaries and its journal. After it, Reprendre (run by
// whoever opens the files next) finishes the journal; it also removes the temporaries that a
// crash left behind before any journal.
//
// The journal is marked with the save that wrote it: the owner's mark (a base gives its
// identifier) and, for each renaming, the size and SHA-256 of the new content. It is carried
// out only whole and when every file it names still holds that content (the temporary, or the
// target once renamed; for an in-place write, the target's size and, at the offset, either the
// bytes it replaces or the new ones, so that running it again finishes it). Each temporary is "<its target>.XXXXXX~". A group made for an owner
// (`appartient`: the bare names its journal may touch) treats any other journal of that name as
// foreign: one naming a name the owner does not own, one not whole, unmarked (the form of
// earlier versions, which nothing ties to its save) or whose files do not match its mark is
// never carried out; it is renamed aside ("<journal>-ecarte", then "-ecarte-2", ...) and
// reported. Without an owner, such a journal is removed, and an unmarked whole one naming bare
// names of the folder is still carried out.
//
// Valider and Reprendre hold an exclusive flock on the folder, so that the group and the
// recovery of another process in the same folder do not cross. A journal left pending by an
// earlier group (its renames failed) is finished before this group links its copies
// (Conserver) and before it writes its own journal, so copies are of the last whole change.
//
// Failures give false and DonnerErreur() tells the step, the file and the system's reason.
// EstDecide() tells whether a failed Valider had already passed step 2 (the change will then
// be finished by Reprendre). Not thread-safe: one group at a time per folder and process.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/objects/Crochets.h"

namespace korvale {

class TEcritureGroupee {
 public:
  // Which bare names of the folder a journal may touch; empty: any.
  using TAppartenance = std::function<bool(const std::string&)>;

  // `journal`: full name of the journal file; the targets must lie in its folder. `marque`
  // (one line of text) is written into the journal; `appartient` names the owner's files.
  explicit TEcritureGroupee(std::string journal, std::string marque = {}, TAppartenance appartient = {});
  ~TEcritureGroupee();
  TEcritureGroupee(const TEcritureGroupee&) = delete;
  TEcritureGroupee& operator=(const TEcritureGroupee&) = delete;

  // The new content of `cible`. An existing target's permissions are kept; a new one gets
  // `modeNouveau`.
  bool Ajouter(const std::string& cible, const void* donnees, size_t taille, unsigned modeNouveau = 0644);
  // In the same change, the `taille` bytes at `offset` of the existing target `cible` take
  // `donnees` in place (the target keeps its other bytes and its inode). Refused for a target
  // the group already names. A target that Conserver keeps afterwards is copied, not linked,
  // so that the copy keeps the bytes written over; a copy of the same size that differs from
  // the target's present bytes in a few short ranges (the same body) is itself written in place
  // there, with the target's present bytes, and nothing is copied.
  bool ModifierEnPlace(const std::string& cible, uint64_t offset, const void* donnees, size_t taille);
  // The new content of `cible`, as Ajouter; but where the target is a regular file of the same
  // size, with no other name, that differs from it in a few short ranges, and no journal of an
  // earlier group is left pending, those ranges are written in place as ModifierEnPlace does
  // (none when it already holds the content), and `enPlace` (when given) says so.
  bool Remplacer(const std::string& cible, const void* donnees, size_t taille, bool* enPlace = nullptr,
                 unsigned modeNouveau = 0644);
  // The new content of `cible` told by what changes in its present one: `morceaux` (offset,
  // bytes), sorted and apart, within its size, the only ranges where it may differ, and
  // `ajout`, the bytes it gains at its end. Where the target is a regular file with no other
  // name (a kept copy linked to it would take the writes), that the group does not name yet,
  // and no journal of an earlier group is left pending, the ranges that differ are written in
  // place as ModifierEnPlace does and the bytes added are written after its end in the same
  // change (held meanwhile in a temporary "<target>.XXXXXX~" that the journal names with their
  // SHA-256: a crash at any moment leaves the target as it was or as a whole save would have
  // left it). False, with nothing noted, where it cannot or the ranges differ in too many
  // places: the caller then gives the content whole (Remplacer).
  bool Etendre(const std::string& cible, const std::vector<std::pair<uint64_t, std::string_view>>& morceaux,
               const void* ajout, size_t tailleAjout);
  // Byte ranges of a file: (offset, length).
  using TPlages = std::vector<std::pair<uint64_t, uint64_t>>;
  // A copy to keep. `ecarts`, when given, are the only ranges where the caller knows the copy
  // may differ from its target's present bytes (the copy was made from the target by an earlier
  // group, and both changed since only there): only they are read and compared. Ignored when a
  // journal of an earlier group is left pending (finishing it changes the files).
  struct TCopie {
    std::string cible, copie;
    std::optional<TPlages> ecarts;
  };
  // Each pair (target, copy): the copy takes the target's present content in the same change;
  // a target that does not exist removes its copy. All or nothing: on failure no pair joins.
  bool Conserver(const std::vector<std::pair<std::string, std::string>>& paires);
  bool ConserverCopies(const std::vector<TCopie>& copies);
  // The ranges this group writes in place in `cible` (the bytes an extension adds included);
  // none when it names the target otherwise (renamed over, removed) or not at all.
  std::optional<TPlages> DonnerPlagesEnPlace(const std::string& cible) const;
  bool Valider();
  bool EstDecide() const noexcept { return decide_; }
  const std::string& DonnerErreur() const noexcept { return erreur_; }
  // Why a foreign journal found in the way was set aside (empty when none was).
  const std::string& DonnerAvertissement() const noexcept { return avertissement_; }

  // Finishes a journal left by an interrupted group (one that does not match its mark, or,
  // with `appartient`, names another file, is not carried out: see above), then removes the
  // temporaries ("<prefix><word>.XXXXXX" with or without a final "~") of names starting with
  // one of the prefixes (bare names). True when nothing was left undone and no journal was
  // set aside; `erreur` then says why. `fait` gets one line naming what was done (the journal
  // carried out and the files it replaced, a journal removed, the temporaries removed), empty
  // when nothing was there to do; a journal set aside is told by `erreur` alone.
  static bool Reprendre(const std::string& journal, const std::vector<std::string>& prefixes,
                        std::string* erreur = nullptr, const TAppartenance& appartient = {},
                        std::string* fait = nullptr);

  // The files a group replaced or removed are held open until its Valider ends, then let go by
  // a thread of their own, so that the file system releases their space after the change
  // rather than during its renames. Waits until every file let go so far is closed (space
  // released): for measures, and for callers that need the space back at once.
  static void AttendreLiberations();

  // Test hook: called before each system call that changes the disk, with its step and file;
  // a non-zero answer makes the call fail with that errno instead.
  enum class TEtape { Ecriture, Synchronisation, Lien, Renommage, Suppression };
  static TCrochetUnique<int(TEtape, const std::string&)>& CrochetEssai();

 private:
  struct TEntree {
    std::string temporaire;  // bare name; empty: the target is removed (or written in place)
    std::string cible;       // bare name
    uint64_t taille = 0;     // of the new content (in place: of the target)
    std::string empreinte;   // SHA-256 of the new content, in hexadecimal
    int descripteur = -1;    // the temporary, open until Valider has flushed it
    bool enPlace = false;    // bytes written over part of the target
    uint64_t offset = 0;     // in place: where, and the bytes there before and after
    std::string avant, apres;
    uint64_t peripherique = 0, inode = 0;  // the temporary's file, as made (inode 0: not known)
    bool extension = false;                // the temporary's bytes written at the target's end
    uint64_t tailleApres = 0;              // extension: the target's size after it (`taille`: before)
  };
  static TEntree Entree(std::string temporaire, std::string cible, uint64_t taille, std::string empreinte);
  enum class TReprise { Rien, Faite, Ecartee, Echec };
  static TReprise ReprendreVerrouille(const std::string& journal, const std::vector<std::string>& prefixes,
                                      std::string* erreur, const TAppartenance& appartient,
                                      std::string* fait = nullptr);
  // Finishes a pending journal of this group's name, under the folder's lock.
  bool FinirJournalEnAttente();
  bool Echec(const std::string& etape, const std::string& fichier, int code);
  bool EcrireTemporaire(const std::string& cible, const void* donnees, size_t taille, unsigned mode,
                        std::string& temporaire);
  void SupprimerTemporaires(size_t depuis);
  // Whether an entry already names the target `nom`, or has a temporary that is the target's
  // file (a kept copy linked to it).
  bool EstNomme(const std::string& nom, uint64_t peripherique, uint64_t inode) const;
  // Flushes the older half of the temporaries waiting open once there are too many; false
  // when that flush fails.
  bool LimiterOuverts();
  // Flushes and closes the temporaries still open (from the oldest, down to `laisser` open),
  // with the journal open as `journal` when given (it stays open); `parSysteme`: whether their
  // file system was flushed whole (their names with them).
  int SynchroniserTemporaires(size_t laisser, bool* parSysteme = nullptr, int journal = -1);

  std::string journal_;
  std::string dossier_;
  std::string marque_;
  TAppartenance appartient_;
  std::vector<TEntree> entrees_;
  std::string erreur_;
  std::string avertissement_;
  bool decide_ = false;
  bool termine_ = false;
};

}  // namespace korvale
