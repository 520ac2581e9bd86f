#pragma once
// Zip archives of bases (libzip): a base with its companion files packed into one zip, and a zip
// unpacked into a new base, plus the folder zips of the archiving.
//
// Stored names use "/" (a "\" read from an archive counts as "/"). Unpacking trusts nothing in
// the archive: every entry is checked before anything is written, and one bad entry makes the
// whole archive bad (nothing written). Refused: an absolute name ("/x", "C:x"), a ".." part, a
// symbolic link or any entry that is not a plain file or folder, control characters, more entries
// or more bytes than the limits allow (declared sizes, and the bytes actually inflated, which
// may not pass the declared size). Each accepted entry is reduced to a path inside the folder
// its rule owns, and files are created without following links. Unpacking is all or nothing:
// the entries are inflated to temporaries beside their destinations and take their names only
// once all are whole; a damaged entry or a write that fails removes them and the folders made.
// Writing a zip goes to a temporary file beside it that replaces the zip only once complete.
// Failures answer False with `erreur` saying why; nothing throws.
//
// TCompresseurAbZipper is the zip writer behind the archive-writer interface: files and streams
// are stored under their bare names, folder entries under the paths given; nothing is written
// before Enregistrer. A stream's content is taken when it is added.
// Thread-safety: none needed; the functions only touch the files they are given.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/text/CompresseurZip.h"

namespace korvale {

struct TEntreeZip {
  std::string NomStocke;  // name inside the zip ("/" separators, relative)
  std::string Source;     // file on disk (unused when Contenu is given)
  std::shared_ptr<const std::vector<uint8_t>> Contenu = nullptr;  // bytes taken from a stream
};

struct TLimitesZip {
  uint64_t NombreMaxEntrees = 100000;
  uint64_t TailleMaxEntree = uint64_t(4) << 30;   // 4 GiB
  uint64_t TailleMaxTotale = uint64_t(16) << 30;  // 16 GiB
};

// The stored name reduced to a safe relative path ("a/b.jpg"), or "" when it is refused.
// A folder entry keeps no trailing "/".
std::string NormaliserNomEntreeZip(const std::string& nom);

// Writes a new zip holding the entries (an existing zip of that name is replaced).
bool EcrireZip(const std::string& zip, const std::vector<TEntreeZip>& entrees, std::string& erreur);

class TCompresseurAbZipper : public TCompresseurZip {
  KORVALE_CLASSE(TCompresseurAbZipper, TCompresseurZip)
  explicit TCompresseurAbZipper(const std::string& nomFichier) { DefinirNomFichier(nomFichier); }

  // The name as given when its extension is ".zip" (any case), else the name + ".zip".
  void DefinirNomFichier(const std::string& nomFichier) override;
  const std::string& DonnerNomFichier() const noexcept { return nomFichier_; }
  // A plain file that can be read: stored under its bare name; False otherwise.
  bool AjouterFichier(const std::string& fichier) override;
  // When a file of that name exists: the stream's whole content (its position is kept) is
  // stored under the file's bare name; False otherwise.
  bool AjouterFlux(const std::string& nom, TFlux& flux) override;
  // Entries stored under names of their own (see AjouterDossierAuZip).
  std::vector<TEntreeZip>& Entrees() noexcept { return entrees_; }
  // Writes the zip (replacing one of that name once the new one is whole).
  bool Enregistrer(std::string& erreur) const;

 private:
  std::string nomFichier_;
  std::vector<TEntreeZip> entrees_;
};

// Zips one file: the zip is the file's path with the extension ".zip", whose file-name part is
// taken from the ANSI code page into US-ASCII (accented letters give their base letter; the
// folder part keeps its letters). The zip holds the file under its own bare name and replaces
// any file of that path once whole. False, with `erreur`, when the file cannot be read or the
// zip written (a previous zip then stays as it was).
bool ZipperFichier(const std::string& fichier, std::string& cheminZip, std::string& erreur);
// The same, the zip going into `dossierZip` (empty: the file's folder) under the same name; with
// `avecFichiersBase` the other files of the base the file belongs to (`ListerFichiersBase`) are
// stored beside it.
bool ZipperFichierDans(const std::string& fichier, const std::string& dossierZip, bool avecFichiersBase,
                       std::string& cheminZip, std::string& erreur);

// Adds the files under `racine`/`relatif` (recursing into subfolders when asked), stored as
// `relatif`/..., keeping only names whose extension is `extension` (exact case; "" keeps all).
// Symbolic links are skipped. Nothing is added when the folder does not exist.
void AjouterDossierAuZip(std::vector<TEntreeZip>& entrees, const std::string& racine, const std::string& relatif,
                         const std::string& extension, bool recursif);

// The files that make up the base at `cheminBase`: the files of its folder with the same name and
// any extension but those of the program's own files (".sem", ".bak", ".sav", ".tmp", ".zip",
// save journals and "~" temporaries, case-insensitive: TNetBase::EstExtensionFichierBase), sorted.
std::vector<std::string> ListerFichiersBase(const std::string& cheminBase);

// The companion folders packed with a base.
struct TOptionsZipBase {
  bool AvecPhotos = false;             // PHOTO/n/ELEVES and PHOTO/n/ENSEIGNANTS, *.jpg
  bool AvecLettresType = false;        // Courrier/
  bool AvecCourriersArchives = false;  // Archive/
  bool AvecDocumentsJoints = false;    // DocJoint/n/
  bool AvecJournal = false;            // the event journal, stored as "journal/serverjournal.log"
  std::string CheminJournal;           // the journal's current file (skipped when missing)
};

// Packs the base at `cheminBase` (its files by bare name) and the companion folders of the
// program folder chosen by `options` (n = `numeroBase`) into `zip`. The journal is read once, as it
// stands when the zip is made (it keeps growing while the server runs).
bool CompacterBase(const std::string& cheminBase, const std::string& zip, const std::string& dossierProgramme,
                   int32_t numeroBase, const TOptionsZipBase& options, std::string& erreur);

// The proposed zip name of a base: "D/Lycee.KOR" gives "D/Lycee(KOR).zip".
std::string NomZipPropose(const std::string& cheminBase);

// Unpacks `zip` into a new base at `cible`: the base's files become the target's name with their
// own extension; photos, letters, archived mail and attached documents go to their folders under
// `dossierProgramme`. The whole archive is checked first: a bad one writes nothing. An entry of
// the base's files whose extension is not one of a base file (a save journal, a "~" temporary,
// a lock...: TNetBase::EstExtensionFichierBase) makes the archive bad.
bool DecompacterBase(const std::string& zip, const std::string& cible, const std::string& dossierProgramme,
                     std::string& erreur, const TLimitesZip& limites = {});

// A new folder name: a random GUID in its braced text form.
std::string NouveauNomDossierUnique();

enum class TResultatExtraction {
  Extrait,  // the file is written
  Ignore,   // not an archive of one file of that kind: nothing written, nothing to say
  Refuse,   // unreadable or unsafe archive (bad name, link, size past the limits): nothing written
};

// Unpacks an archive expected to hold one file: when `zip` has exactly one entry, a plain file
// whose extension is `extension` (any case), it is written under the bare name `nomFixe` into a
// new folder (`NouveauNomDossierUnique`) made under `dossierParent` (made when missing);
// `dossierCree` and `fichier` then name the folder and the file. The entry's stored name only
// chooses whether it is taken, never where it goes; it passes the same checks as any unpacking
// (Refuse for a name leaving its folder, a link, a size past `limites`, declared or inflated).
// `progression` (bytes written, bytes expected) is told as the file is written. On Ignore and
// Refuse nothing is left on disk (`erreur` says why on Refuse).
TResultatExtraction ExtraireEntreeUnique(const std::string& zip, const std::string& extension,
                                         const std::string& dossierParent, const std::string& nomFixe,
                                         std::string& dossierCree, std::string& fichier, std::string& erreur,
                                         const TLimitesZip& limites = {},
                                         const std::function<void(uint64_t, uint64_t)>& progression = {});

}  // namespace korvale
