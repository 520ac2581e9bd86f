/*
 * Builds and reads the zip files that carry a base with its companion folders, on top of libzip.
 * Writing first gathers a list of entries, each a file path or bytes held in memory, and one
 * writer then turns the whole list into an archive. Reading verifies the entries' names, kinds and
 * declared sizes before extracting, inflates to temporary files beside the destinations and
 * renames them at the end. Entry names pass through the same normalisation both ways, so a name
 * the reader would refuse is not written either.
 */
#include "server/backup/KorZip.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>

#include "foundation/objects/Guid.h"
#include "foundation/system/BCPath.h"
#include "foundation/text/ChaineUnicode.h"
#include "netbase/NetBase.h"

namespace korvale {

namespace fs = std::filesystem;

namespace {

std::string Minuscules(std::string texte) {
  // The cast matters for accented bytes: as plain char they can be negative, which tolower does
  // not accept.
  for (char& c : texte) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return texte;
}

bool Contient(const std::string& texte, const std::string& motif) {
  return Minuscules(texte).find(Minuscules(motif)) != std::string::npos;
}

std::string ErreurZip(zip_t* archive) { return archive ? zip_strerror(archive) : "archive zip illisible"; }

// Closes by discarding, so an early return while writing abandons the pending changes and leaves
// the target file alone. A successful zip_close frees the handle itself, and the owner must then
// let go of it.
struct TFermeZip {
  void operator()(zip_t* z) const { zip_discard(z); }
};
using PZip = std::unique_ptr<zip_t, TFermeZip>;

// The entry's kind from its external attributes: folders, plain files and entries that say
// nothing are accepted; links, devices and the like are not.
bool EstTypeAccepte(zip_t* archive, zip_uint64_t indice) {
  zip_uint8_t systeme = 0;
  zip_uint32_t attributs = 0;
  if (zip_file_get_external_attributes(archive, indice, 0, &systeme, &attributs) != 0) return false;
  // Other systems do not keep a Unix mode in the attributes, so there is no kind to test.
  if (systeme != ZIP_OPSYS_UNIX) return true;
  // The Unix mode is in the upper 16 bits: 0x81A40000 gives 0100644, a plain file, while
  // 0xA1FF0000 gives 0120777, a link, which is refused.
  const mode_t mode = static_cast<mode_t>(attributs >> 16);
  const mode_t genre = mode & S_IFMT;
  return genre == 0 || genre == S_IFREG || genre == S_IFDIR;
}

struct TEntreeVerifiee {
  zip_uint64_t Indice;
  std::string Nom;     // normalised
  // The size the archive declares; extraction treats it as a ceiling.
  uint64_t Taille;
  bool EstDossier;
};

// Judges the archive from its directory alone, without inflating anything, and stops at the first
// entry refused. `entrees` is then partly filled and must not be used.
bool VerifierArchive(zip_t* archive, const TLimitesZip& limites, std::vector<TEntreeVerifiee>& entrees,
                     std::string& erreur) {
  const zip_int64_t nombre = zip_get_num_entries(archive, 0);
  if (nombre < 0 || static_cast<uint64_t>(nombre) > limites.NombreMaxEntrees) {
    erreur = "Archive refusée : trop d'entrées";
    return false;
  }
  uint64_t total = 0;
  for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(nombre); ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    // The size is required as well as the name, because the limits below and the ceiling during
    // extraction depend on it.
    if (zip_stat_index(archive, i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) || !(st.valid & ZIP_STAT_SIZE)) {
      erreur = "Archive refusée : entrée illisible";
      return false;
    }
    // The raw name is kept for the messages and for its final slash, the mark of a folder, which
    // normalising removes.
    const std::string brut = st.name;
    const std::string nom = NormaliserNomEntreeZip(brut);
    if (nom.empty() || !EstTypeAccepte(archive, i)) {
      erreur = "Archive refusée : entrée '" + brut + "' hors du dossier de destination";
      return false;
    }
    // The entry's own limit is tested first, so a huge declared size is refused before it enters
    // the sum.
    if (st.size > limites.TailleMaxEntree || total + st.size > limites.TailleMaxTotale) {
      erreur = "Archive refusée : entrée '" + brut + "' trop grande";
      return false;
    }
    total += st.size;
    const bool dossier = !brut.empty() && (brut.back() == '/' || brut.back() == '\\');
    entrees.push_back({i, nom, st.size, dossier});
  }
  return true;
}

// Writes the entry to a new temporary file beside `destination` ("<destination>.XXXXXX~",
// created anew, never through a link nor over an existing file), and stops at the declared
// size (an entry that inflates past it is refused). The temporary's name in `temporaire`.
bool ExtraireVers(zip_t* archive, const TEntreeVerifiee& entree, const std::string& destination,
                  std::string& temporaire, std::string& erreur,
                  const std::function<void(uint64_t, uint64_t)>& progression = {}) {
  zip_file_t* source = zip_fopen_index(archive, entree.Indice, 0);
  if (!source) {
    erreur = ErreurZip(archive);
    return false;
  }
  // mkstemps creates the file anew (O_EXCL: never through a link); readable as a plain file.
  temporaire = destination + ".XXXXXX~";
  // Replaces the six X's in place, hence the writable data(); the 1 is the length of the "~"
  // suffix. The file starts private to its owner, and fchmod opens it for reading.
  const int fd = ::mkstemps(temporaire.data(), 1);
  if (fd < 0 || ::fchmod(fd, 0644) != 0) {
    if (fd >= 0) {
      ::close(fd);
      ::unlink(temporaire.c_str());
    }
    zip_fclose(source);
    // An empty name tells the caller that there is no temporary left to remove.
    temporaire.clear();
    erreur = "Impossible de créer le fichier '" + destination + "'";
    return false;
  }
  bool ok = true;
  uint64_t ecrit = 0;
  char tampon[65536];
  for (;;) {
    const zip_int64_t lu = zip_fread(source, tampon, sizeof tampon);
    if (lu < 0) {
      ok = false;
      erreur = "Entrée '" + entree.Nom + "' illisible";
      break;
    }
    if (lu == 0) break;
    ecrit += static_cast<uint64_t>(lu);
    // Tested before the block is written, so the bytes past the declared size never reach the
    // disk.
    if (ecrit > entree.Taille) {
      ok = false;
      erreur = "Archive refusée : entrée '" + entree.Nom + "' plus grande que déclarée";
      break;
    }
    // write may take fewer bytes than asked, so the rest of the block is offered again from where
    // it stopped.
    for (zip_int64_t fait = 0; fait < lu;) {
      const ssize_t n = ::write(fd, tampon + fait, static_cast<size_t>(lu - fait));
      if (n <= 0) {
        ok = false;
        erreur = "Ecriture impossible dans '" + destination + "'";
        break;
      }
      fait += n;
    }
    // The break above leaves only the write loop; this one ends the reading.
    if (!ok) break;
    // Called once per block, after it is written; an empty entry never calls it.
    if (progression) progression(ecrit, entree.Taille);
  }
  zip_fclose(source);
  // Closing can report a write error that was held back, so it counts as a failure. `ok` is tested
  // so that an earlier message is not replaced.
  if (::close(fd) != 0 && ok) {
    ok = false;
    erreur = "Ecriture impossible dans '" + destination + "'";
  }
  if (!ok) {
    ::unlink(temporaire.c_str());
    temporaire.clear();
  }
  return ok;
}

// Creates the folder and its missing parents, noting each one made (outermost first).
bool CreerDossiers(const fs::path& dossier, std::vector<fs::path>& crees) {
  std::vector<fs::path> manquants;
  std::error_code ec;
  // Climbs until something exists. symlink_status looks at a link itself, so a dangling link
  // counts as existing and no folder is made in its place. With only "/a" present, "/a/b/c"
  // collects c then b, and the loop below makes b then c.
  for (fs::path p = dossier; !p.empty() && !fs::exists(fs::symlink_status(p, ec)); p = p.parent_path()) {
    manquants.push_back(p);
    if (p == p.parent_path()) break;
  }
  for (auto it = manquants.rbegin(); it != manquants.rend(); ++it) {
    // On failure `crees` still holds the folders made so far, which lets the caller remove them.
    if (::mkdir(it->c_str(), 0755) != 0) return false;
    crees.push_back(*it);
  }
  // What already existed may be a plain file, which cannot serve as the folder.
  return fs::is_directory(dossier, ec);
}

std::string DernierePartie(const std::string& nom) {
  const auto p = nom.rfind('/');
  return p == std::string::npos ? nom : nom.substr(p + 1);
}

std::string DossierDe(const std::string& nom) {
  const auto p = nom.rfind('/');
  return p == std::string::npos ? std::string() : nom.substr(0, p);
}

// True when `chemin` (normalised) names something strictly inside `dossier`.
bool EstDansDossier(const fs::path& dossier, const fs::path& chemin) {
  fs::path racine = dossier.lexically_normal();
  // A path ending in a slash has an empty last part; dropping it makes "data/" and "data" compare
  // alike.
  if (!racine.has_filename() && racine.has_parent_path() && racine != racine.root_path()) racine = racine.parent_path();
  // Purely a comparison of names, without looking at the disk. From "/prog/PHOTO", the path
  // "/prog/x.jpg" becomes "../x.jpg" and is refused.
  const fs::path relatif = chemin.lexically_normal().lexically_relative(racine);
  // Refuses the folder itself and a destination that ends without a file name.
  if (relatif.empty() || relatif == "." || !chemin.has_filename()) return false;
  for (const fs::path& partie : relatif)
    if (partie == ".." || partie == ".") return false;
  return true;
}

// Searches from the start again after each removal, because the pieces that join can form a new
// match: "PHPHOTOOTO" becomes "PHOTO", then nothing. Each part must be non-empty, or the inner
// loop would not end.
std::string RetirerParties(std::string nom, const std::vector<std::string>& parties) {
  for (const std::string& partie : parties) {
    for (;;) {
      const std::string bas = Minuscules(nom);
      const auto p = bas.find(Minuscules(partie));
      if (p == std::string::npos) break;
      nom.erase(p, partie.size());
    }
  }
  return nom;
}

}  // namespace

// An empty result means refused. "PHOTO\12\.\a.jpg" becomes "PHOTO/12/a.jpg", while "a/../b" is
// refused instead of being resolved, and so is a name made only of dots and slashes.
std::string NormaliserNomEntreeZip(const std::string& nom) {
  if (nom.empty() || nom.size() > 1024) return {};
  std::string n = nom;
  // Done first, so that the tests below meet a single kind of separator.
  std::replace(n.begin(), n.end(), '\\', '/');
  if (n.front() == '/') return {};
  if (n.size() >= 2 && n[1] == ':') return {};  // a drive letter
  std::string resultat;
  size_t debut = 0;
  while (debut <= n.size()) {
    const auto fin = std::min(n.find('/', debut), n.size());
    const std::string partie = n.substr(debut, fin - debut);
    // When no slash is left, `fin` is the length and this steps one past it, which ends the loop.
    debut = fin + 1;
    if (partie.empty() || partie == ".") continue;
    if (partie == "..") return {};
    for (unsigned char c : partie)
      if (c < 0x20 || c == 0x7F) return {};
    if (!resultat.empty()) resultat += '/';
    resultat += partie;
  }
  return resultat;
}

bool EcrireZip(const std::string& zip, const std::vector<TEntreeZip>& entrees, std::string& erreur) {
  int code = 0;
  // An existing archive is treated as empty, but libzip writes nothing to it before zip_close: an
  // error while adding entries leaves the old file in place.
  PZip archive(zip_open(zip.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code));
  if (!archive) {
    erreur = "Impossible de créer l'archive '" + zip + "'";
    return false;
  }
  for (const TEntreeZip& entree : entrees) {
    const std::string nom = NormaliserNomEntreeZip(entree.NomStocke);
    if (nom.empty()) {
      erreur = "Nom d'entrée refusé : '" + entree.NomStocke + "'";
      return false;
    }
    // libzip neither copies nor frees the memory buffer, and reads files only when closing, so the
    // bytes and the files must stay available until then. The arguments 0 and -1 take a whole
    // file.
    zip_source_t* source =
        entree.Contenu ? zip_source_buffer(archive.get(), entree.Contenu->data(), entree.Contenu->size(), 0)
                       : zip_source_file(archive.get(), entree.Source.c_str(), 0, -1);
    // A successful add hands the source over to the archive; after a failure it is still ours to
    // free. With the overwrite flag, a repeated name replaces the earlier entry.
    if (!source || zip_file_add(archive.get(), nom.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_GUESS) < 0) {
      if (source) zip_source_free(source);
      erreur = "Impossible d'ajouter '" + (entree.Contenu ? entree.NomStocke : entree.Source) + "' : " +
               ErreurZip(archive.get());
      return false;
    }
  }
  // An archive with no entry is not written by libzip: keep an empty zip all the same, so
  // that a folder zip exists even when its folder was empty.
  if (entrees.empty()) {
    static const unsigned char vide[22] = {0x50, 0x4B, 0x05, 0x06};
    // The handle is given up before the file is written by hand. The rename then puts the finished
    // file in place, so a failed write leaves any earlier archive as it was.
    zip_discard(archive.release());
    std::string tmp = zip + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    bool ok = f != nullptr;
    if (f) {
      ok = std::fwrite(vide, 1, sizeof vide, f) == sizeof vide;
      // fclose stands first so that it runs even after a short write; its own failure counts,
      // since buffered bytes may be lost there.
      ok = std::fclose(f) == 0 && ok;
      ok = ok && std::rename(tmp.c_str(), zip.c_str()) == 0;
      if (!ok) std::remove(tmp.c_str());
    }
    if (!ok) erreur = "Impossible d'écrire l'archive '" + zip + "'";
    return ok;
  }
  // After a failed close the handle is still open, which is why its error can be read and why
  // `archive` goes on owning it.
  if (zip_close(archive.get()) != 0) {
    erreur = "Impossible d'écrire l'archive '" + zip + "' : " + ErreurZip(archive.get());
    return false;
  }
  // The successful close has freed the handle; keeping it would free it a second time.
  archive.release();
  return true;
}

void TCompresseurAbZipper::DefinirNomFichier(const std::string& nomFichier) {
  // "a.ZIP" is kept as it is, while "a.kor" becomes "a.kor.zip".
  nomFichier_ = Minuscules(TPath::DonnerExtension(nomFichier)) == ".zip" ? nomFichier : nomFichier + ".zip";
}

bool TCompresseurAbZipper::AjouterFichier(const std::string& fichier) {
  std::error_code ec;
  // Readability is tested now because libzip opens the file only when the archive is saved.
  if (!fs::is_regular_file(fichier, ec) || ::access(fichier.c_str(), R_OK) != 0) return false;
  // Stored under its bare name: of two files with the same name from different folders, the later
  // one stays in the archive.
  entrees_.push_back({DernierePartie(fichier), fichier});
  return true;
}

bool TCompresseurAbZipper::AjouterFlux(const std::string& nom, TFlux& flux) {
  std::error_code ec;
  // `nom` must exist on disk even though the bytes come from the stream.
  if (!fs::exists(nom, ec)) return false;
  const int64_t position = flux.Position();
  auto contenu = std::make_shared<std::vector<uint8_t>>();
  contenu->resize(static_cast<size_t>(std::max<int64_t>(flux.Taille(), 0)));
  flux.DefinirPosition(0);
  size_t lu = 0;
  while (lu < contenu->size()) {
    // Reads at most 1 MiB at a time, because the stream takes a 32-bit count.
    const int32_t bloc = static_cast<int32_t>(std::min<size_t>(contenu->size() - lu, size_t(1) << 20));
    const int32_t n = flux.Lire(contenu->data() + lu, bloc);
    if (n <= 0) break;
    lu += static_cast<size_t>(n);
  }
  // The caller's position is restored before the length test, so a short read, which is refused,
  // leaves the stream where it was too.
  flux.DefinirPosition(position);
  if (lu != contenu->size()) return false;
  // The shared pointer keeps the bytes alive with the entry until the archive is written, and
  // copies of the entry share them.
  entrees_.push_back({DernierePartie(nom), std::string(), std::move(contenu)});
  return true;
}

bool TCompresseurAbZipper::Enregistrer(std::string& erreur) const { return EcrireZip(nomFichier_, entrees_, erreur); }

bool ZipperFichier(const std::string& fichier, std::string& cheminZip, std::string& erreur) {
  return ZipperFichierDans(fichier, {}, false, cheminZip, erreur);
}

bool ZipperFichierDans(const std::string& fichier, const std::string& dossierZip, bool avecFichiersBase,
                       std::string& cheminZip, std::string& erreur) {
  const std::string zip = TPath::ChangerExtension(fichier, ".zip");
  const auto barre = zip.rfind('/');
  std::string dossier = barre == std::string::npos ? std::string() : zip.substr(0, barre + 1);
  TChaineUnicode nom;
  // Only the file name is converted from ANSI to ASCII; the folder part must stay as it is to name
  // the real folder.
  nom.AffecterEnPageDeCode(kPageDeCodeAnsi, zip.substr(dossier.size()));
  std::string ascii;
  nom.DonnerEnPageDeCode(kPageDeCodeUSASCII, ascii);
  if (!dossierZip.empty()) dossier = dossierZip.back() == '/' ? dossierZip : dossierZip + "/";
  // Set before anything can fail, so the caller knows the intended path even after a False.
  cheminZip = dossier + ascii;
  TCompresseurAbZipper zipper(cheminZip);
  if (!zipper.AjouterFichier(fichier)) {
    erreur = "Impossible de lire le fichier '" + fichier + "'";
    return false;
  }
  if (avecFichiersBase) {
    std::error_code ec;
    // The list includes `fichier` itself, perhaps spelt differently ("./x.KOR" for "x.KOR");
    // equivalent compares the files, not the spellings, so it is not added twice.
    for (const std::string& autre : ListerFichiersBase(fichier))
      if (!fs::equivalent(autre, fichier, ec) && !zipper.AjouterFichier(autre)) {
        erreur = "Impossible de lire le fichier '" + autre + "'";
        return false;
      }
  }
  return zipper.Enregistrer(erreur);
}

void AjouterDossierAuZip(std::vector<TEntreeZip>& entrees, const std::string& racine, const std::string& relatif,
                         const std::string& extension, bool recursif) {
  std::error_code ec;
  const fs::path base = fs::path(racine) / relatif;
  // A folder that is missing, or is itself a link, adds nothing and is not reported as an error.
  if (!fs::is_directory(fs::symlink_status(base, ec))) return;
  std::vector<TEntreeZip> trouves;
  auto ajouter = [&](const fs::directory_entry& e) {
    if (!e.is_regular_file(ec) || e.is_symlink(ec)) return;
    // Compared with its case, so ".JPG" is not taken for ".jpg"; an empty `extension` takes every
    // file.
    if (!extension.empty() && e.path().extension().string() != extension) return;
    // Relative to `racine`, not to the folder walked: "/prog/PHOTO/12/a.jpg" is stored as
    // "PHOTO/12/a.jpg", the form the extraction rules look for.
    const std::string rel = fs::relative(e.path(), racine, ec).generic_string();
    if (!ec && !rel.empty()) trouves.push_back({rel, e.path().string()});
  };
  if (recursif) {
    // By default the recursive walk does not enter linked folders.
    for (fs::recursive_directory_iterator it(base, ec), fin; !ec && it != fin; it.increment(ec)) ajouter(*it);
  } else {
    for (fs::directory_iterator it(base, ec), fin; !ec && it != fin; it.increment(ec)) ajouter(*it);
  }
  // Directory order is unspecified, so sorting gives the same archive order each time. Only the
  // new entries are sorted; those already in the list stay ahead of them.
  std::sort(trouves.begin(), trouves.end(), [](const TEntreeZip& a, const TEntreeZip& b) { return a.NomStocke < b.NomStocke; });
  entrees.insert(entrees.end(), trouves.begin(), trouves.end());
}

std::vector<std::string> ListerFichiersBase(const std::string& cheminBase) {
  const fs::path chemin(cheminBase);
  const std::string tige = Minuscules(chemin.stem().string());
  std::vector<std::string> fichiers;
  std::error_code ec;
  fs::path dossier = chemin.parent_path();
  // A bare file name has no parent, so the current folder is searched.
  if (dossier.empty()) dossier = ".";
  for (fs::directory_iterator it(dossier, ec), fin; !ec && it != fin; it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
    const fs::path p = it->path();
    // The whole stem must match, whatever its case: "lycee.ELE" goes with "Lycee.KOR", but
    // "Lycee.old.KOR" does not.
    if (Minuscules(p.stem().string()) != tige || !TNetBase::EstExtensionFichierBase(p.extension().string())) continue;
    fichiers.push_back(p.string());
  }
  std::sort(fichiers.begin(), fichiers.end());
  return fichiers;
}

std::string NomZipPropose(const std::string& cheminBase) {
  const std::string ext = TPath::DonnerExtension(cheminBase);
  if (cheminBase.size() < 4) return cheminBase + ".zip";
  // "Lycee.KOR" gives "Lycee(KOR).zip". The four bytes cut are a dot and a three-letter extension.
  return cheminBase.substr(0, cheminBase.size() - 4) + "(" + (ext.empty() ? ext : ext.substr(1)) + ").zip";
}

bool CompacterBase(const std::string& cheminBase, const std::string& zip, const std::string& dossierProgramme,
                   int32_t numeroBase, const TOptionsZipBase& options, std::string& erreur) {
  TCompresseurAbZipper zipper(zip);
  // The compressor serves here only as a list of entries; its own file name, which may gain a
  // ".zip", is not used.
  std::vector<TEntreeZip>& entrees = zipper.Entrees();
  for (const std::string& f : ListerFichiersBase(cheminBase))
    if (!zipper.AjouterFichier(f)) {
      erreur = "Impossible de lire le fichier '" + f + "'";
      return false;
    }
  // Tested before the companion folders are added, so that a missing base cannot yield an archive
  // of photos alone.
  if (entrees.empty()) {
    erreur = "La base '" + cheminBase + "' est introuvable";
    return false;
  }
  const std::string n = std::to_string(numeroBase);
  if (options.AvecPhotos) {
    AjouterDossierAuZip(entrees, dossierProgramme, "PHOTO/" + n + "/ELEVES", ".jpg", true);
    AjouterDossierAuZip(entrees, dossierProgramme, "PHOTO/" + n + "/ENSEIGNANTS", ".jpg", true);
  }
  if (options.AvecLettresType) AjouterDossierAuZip(entrees, dossierProgramme, "Courrier", "", true);
  if (options.AvecCourriersArchives) AjouterDossierAuZip(entrees, dossierProgramme, "Archive", "", true);
  if (options.AvecDocumentsJoints) AjouterDossierAuZip(entrees, dossierProgramme, "DocJoint/" + n, "", true);
  if (options.AvecJournal && !options.CheminJournal.empty()) {
    std::error_code ec;
    // A journal that does not exist is left out without an error.
    if (fs::is_regular_file(options.CheminJournal, ec)) {
      std::ifstream in(options.CheminJournal, std::ios::binary);
      // The content is fixed at this moment: lines added to the journal while the zip is being
      // written do not enter it.
      auto contenu = std::make_shared<std::vector<uint8_t>>(std::istreambuf_iterator<char>(in),
                                                            std::istreambuf_iterator<char>());
      if (in.bad()) {
        erreur = "Impossible de lire le fichier '" + options.CheminJournal + "'";
        return false;
      }
      entrees.push_back({"journal/serverjournal.log", {}, std::move(contenu)});
    }
  }
  return EcrireZip(zip, entrees, erreur);  // the path exactly as the caller chose it
}

// Works in three passes: verify every entry, settle every destination, then inflate and rename.
// The first two write nothing, so a refusal there leaves the disk as it was.
bool DecompacterBase(const std::string& zip, const std::string& cible, const std::string& dossierProgramme,
                     std::string& erreur, const TLimitesZip& limites) {
  int code = 0;
  PZip archive(zip_open(zip.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
  if (!archive) {
    erreur = "Archive '" + zip + "' illisible";
    return false;
  }
  std::vector<TEntreeVerifiee> entrees;
  if (!VerifierArchive(archive.get(), limites, entrees, erreur)) return false;

  const fs::path cheminCible(cible);
  const fs::path dossierCible = cheminCible.parent_path().empty() ? fs::path(".") : cheminCible.parent_path();
  // Base files take the stem of `cible`: restoring to "/d/Essai.KOR" puts "Lycee.ELE" in
  // "/d/Essai.ELE".
  const std::string tigeCible = cheminCible.stem().string();
  const fs::path programme(dossierProgramme);
  // Every destination is known and checked before anything is written: an archive with one
  // entry that would land outside its folder writes nothing.
  std::vector<std::pair<const TEntreeVerifiee*, fs::path>> destinations;
  // The destinations point into `entrees`, which must not change from here on. The order of the
  // rules decides, as a name may contain several of the words looked for.
  for (const TEntreeVerifiee& e : entrees) {
    if (e.EstDossier) continue;
    const std::string nom = e.Nom;
    const std::string fichier = DernierePartie(nom);
    const std::string extension = fs::path(fichier).extension().string();
    const bool photo = Contient(nom, "PHOTO") && extension == ".jpg";
    fs::path racine, destination;
    if (photo && !Contient(nom, "ELEVES") && !Contient(nom, "ENSEIGNANTS")) {
      // A photo outside both known folders goes with the pupils: "PHOTO/12/a.jpg" leaves "12" and
      // lands in "PHOTO/12/ELEVES/a.jpg".
      std::string s = RetirerParties(DossierDe(nom), {"PHOTO/", "PHOTO"});
      racine = programme / "PHOTO";
      destination = racine / s / "ELEVES" / fichier;
    } else if (photo) {
      racine = programme;
      destination = programme / nom;
    } else if (Contient(nom, "Courrier")) {
      // Subfolders are dropped: "Courrier/2008/a.doc" lands in "Courrier/a.doc".
      racine = programme / "Courrier";
      destination = racine / fichier;
    } else if (Contient(nom, "Archive") && !Contient(nom, "_Archive")) {
      // The "_Archive" exception lets a base named "Lycee_Archive.KOR" reach the base rule below.
      racine = programme / "Archive";
      destination = racine / fichier;
    } else if (Contient(nom, "DocJoint")) {
      racine = programme;
      destination = programme / nom;
    } else {
      // The base's own files only: a save journal, a "~" temporary, a lock or any file that
      // the program keeps beside a base would be taken as the program's own once there.
      if (!TNetBase::EstExtensionFichierBase(extension)) {
        erreur = "Archive refusée : entrée '" + nom + "' qui n'est pas un fichier de base";
        return false;
      }
      racine = dossierCible;
      destination = dossierCible / (tigeCible + extension);
    }
    // The rules rewrite names (the photo rule takes "PHOTO" out of folder names, so that
    // ".PHOTO./" becomes "../"): the path that counts is the final one.
    destination = destination.lexically_normal();
    if (!EstDansDossier(racine, destination)) {
      erreur = "Archive refusée : entrée '" + nom + "' hors du dossier de destination";
      return false;
    }
    destinations.emplace_back(&e, destination);
  }
  // All or nothing: each entry is inflated to a temporary beside its destination; only once
  // every one is whole do they take their names. A failure on the way (a damaged entry, a
  // folder that cannot be made, a full disk) removes the temporaries and the folders made.
  std::vector<fs::path> dossiersCrees;
  std::vector<std::pair<std::string, fs::path>> prets;  // (temporary, destination)
  // Folders go in the reverse order of their making, innermost first, since rmdir takes only empty
  // ones. It answers False so that callers can return it directly.
  auto annuler = [&] {
    for (const auto& pret : prets) ::unlink(pret.first.c_str());
    for (auto it = dossiersCrees.rbegin(); it != dossiersCrees.rend(); ++it) ::rmdir(it->c_str());
    return false;
  };
  for (const auto& [e, destination] : destinations) {
    if (!CreerDossiers(destination.parent_path(), dossiersCrees)) {
      erreur = "Impossible de créer le répertoire '" + destination.parent_path().string() + "'";
      return annuler();
    }
    std::string temporaire;
    // A failed extraction has already removed its own temporary, so only finished ones are
    // recorded for `annuler`.
    if (!ExtraireVers(archive.get(), *e, destination.string(), temporaire, erreur)) return annuler();
    prets.emplace_back(temporaire, destination);
  }
  // Each temporary lies in its destination's folder, so the rename stays within one folder and
  // replaces an existing file in one step.
  for (size_t i = 0; i < prets.size(); ++i)
    if (::rename(prets[i].first.c_str(), prets[i].second.c_str()) != 0) {
      erreur = "Impossible d'écrire le fichier '" + prets[i].second.string() + "'";
      // Starts at `i` because the earlier temporaries have already taken their final names.
      for (size_t j = i; j < prets.size(); ++j) ::unlink(prets[j].first.c_str());
      return false;
    }
  return true;
}

std::string NouveauNomDossierUnique() {
  // Seeded once, on the first call; later calls go on drawing from the same sequence.
  static std::mt19937_64 generateur{std::random_device{}()};
  uint8_t octets[16];
  for (int i = 0; i < 16; i += 8) {
    const uint64_t v = generateur();
    for (int j = 0; j < 8; ++j) octets[i + j] = static_cast<uint8_t>(v >> (8 * j));
  }
  // The version is the high half of byte 7, the third field being stored low byte first: 0xB3
  // becomes 0x43. The next line sets the variant bits, so 0xFF becomes 0xBF.
  octets[7] = static_cast<uint8_t>((octets[7] & 0x0F) | 0x40);  // version 4 (random)
  octets[8] = static_cast<uint8_t>((octets[8] & 0x3F) | 0x80);
  return GuidVersTexte(GuidDepuisOctets(octets));
}

TResultatExtraction ExtraireEntreeUnique(const std::string& zip, const std::string& extension,
                                         const std::string& dossierParent, const std::string& nomFixe,
                                         std::string& dossierCree, std::string& fichier, std::string& erreur,
                                         const TLimitesZip& limites,
                                         const std::function<void(uint64_t, uint64_t)>& progression) {
  // Cleared first, so that any answer other than Extrait leaves both paths empty.
  dossierCree.clear();
  fichier.clear();
  int code = 0;
  PZip archive(zip_open(zip.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
  if (!archive) {
    erreur = "Archive '" + zip + "' illisible";
    return TResultatExtraction::Refuse;
  }
  // An archive without exactly one entry is simply not of this kind: it is ignored, without a
  // message, before the limits are even looked at.
  if (zip_get_num_entries(archive.get(), 0) != 1) return TResultatExtraction::Ignore;
  std::vector<TEntreeVerifiee> entrees;
  if (!VerifierArchive(archive.get(), limites, entrees, erreur)) return TResultatExtraction::Refuse;
  const TEntreeVerifiee& entree = entrees.front();
  // A folder or another extension is likewise ignored; Refuse is kept for errors.
  if (entree.EstDossier || Minuscules(fs::path(entree.Nom).extension().string()) != Minuscules(extension))
    return TResultatExtraction::Ignore;
  // The entry's own name is only looked at: the file takes the caller's fixed bare name in a
  // folder made for it, so nothing in the archive chooses where the bytes land.
  if (NormaliserNomEntreeZip(nomFixe) != nomFixe || nomFixe.find('/') != std::string::npos) {
    erreur = "Nom de fichier refusé : '" + nomFixe + "'";
    return TResultatExtraction::Refuse;
  }
  std::vector<fs::path> crees;
  if (!CreerDossiers(dossierParent, crees)) {
    erreur = "Impossible de créer le répertoire '" + dossierParent + "'";
    for (auto it = crees.rbegin(); it != crees.rend(); ++it) ::rmdir(it->c_str());
    return TResultatExtraction::Refuse;
  }
  const fs::path dossier = fs::path(dossierParent) / NouveauNomDossierUnique();
  // mkdir fails on an existing name, so success proves that the folder is new; only its owner can
  // enter it.
  if (::mkdir(dossier.c_str(), 0700) != 0) {
    erreur = "Impossible de créer le répertoire '" + dossier.string() + "'";
    for (auto it = crees.rbegin(); it != crees.rend(); ++it) ::rmdir(it->c_str());
    return TResultatExtraction::Refuse;
  }
  // Added after its parents, so the reverse removal below takes it first.
  crees.push_back(dossier);
  const fs::path destination = dossier / nomFixe;
  std::string temporaire;
  if (!ExtraireVers(archive.get(), entree, destination.string(), temporaire, erreur, progression) ||
      ::rename(temporaire.c_str(), destination.c_str()) != 0) {
    // Non-empty only when the rename failed, since a failed extraction clears the name after its
    // own clean-up.
    if (!temporaire.empty()) ::unlink(temporaire.c_str());
    if (erreur.empty()) erreur = "Impossible d'écrire le fichier '" + destination.string() + "'";
    for (auto it = crees.rbegin(); it != crees.rend(); ++it) ::rmdir(it->c_str());
    return TResultatExtraction::Refuse;
  }
  dossierCree = dossier.string();
  fichier = destination.string();
  return TResultatExtraction::Extrait;
}

}  // namespace korvale
