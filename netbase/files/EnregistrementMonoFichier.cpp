/*
 * Writes a base as one file on disk and settles what becomes of the files already there.
 * EnregistrerMonoFichier serializes the base into memory until the byte count equals the computed
 * size, then takes one of two routes. A teacher's file goes to PlacerFichierProfesseur, which may
 * zip it and then removes the teacher's earlier files; another file has its predecessor copied to
 * a backup name before being replaced. The outcome travels in one result record whose Reussi is
 * set last. The services are shared by the whole process, so they must be installed before the
 * save that needs them.
 */
#include "netbase/files/EnregistrementMonoFichier.h"

#include <fnmatch.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <utility>

#include "foundation/values/Octets.h"
#include "foundation/system/BCFile.h"
#include "foundation/system/BCPath.h"
#include "foundation/system/DisqueVolumeInformations.h"
#include "foundation/text/ModulesRessources.h"
#include "foundation/text/Traduction.h"
#include "netbase/domain/GestionnaireFichier.h"

namespace korvale {
namespace fs = std::filesystem;

namespace {
// Cleared at the start of each save and set when a save stops for lack of space or because the
// user gives up, so a caller can still read it after the save returns.
bool interrompu_ = false;
TServicesEnregistrementMonoFichier servicesEnregistrement_;

// Free space the drive must keep beyond the file itself.
constexpr uint64_t MARGE_ESPACE_LIBRE = 20;

// A bare name has no folder part; "." takes its place because the listing and the disk queries
// need a folder to work on.
std::string DossierDe(const std::string& nom) {
  const std::string d = TPath::DonnerDossier(nom);
  return d.empty() ? std::string(".") : d;
}

std::string NomSeul(const std::string& nom) {
  const auto barre = nom.rfind('/');
  return barre == std::string::npos ? nom : nom.substr(barre + 1);
}

bool EstAmovible(const std::string& dossier) {
  return servicesEnregistrement_.EstAmovible ? servicesEnregistrement_.EstAmovible(dossier) : EstSurLecteurAmovible(dossier);
}

uint64_t EspaceLibre(const std::string& dossier) {
  return servicesEnregistrement_.EspaceLibre ? servicesEnregistrement_.EspaceLibre(dossier) : DonnerEtatDisque(dossier).OctetsLibres;
}

// The regular files directly in `dossier` whose name matches `motif` (links and folders skipped).
std::vector<std::string> ListerFichiersMotif(const std::string& dossier, const std::string& motif) {
  std::vector<std::string> noms;
  if (motif.empty()) return noms;
  std::error_code ec;
  for (fs::directory_iterator it(dossier, ec), fin; !ec && it != fin; it.increment(ec)) {
    const fs::file_status st = it->symlink_status(ec);
    // An entry whose status cannot be read is skipped without ending the listing, since
    // increment(ec) resets the error before the loop tests it. A folder that cannot be opened
    // gives an empty list.
    if (ec || !fs::is_regular_file(st)) continue;
    const std::string nom = it->path().filename().string();
    if (CorrespondMotifFichier(nom, motif)) noms.push_back(nom);
  }
  return noms;
}

// Deletes the listed files of `dossier` except `garde`; those that stay are recorded.
void SupprimerAnciens(const std::string& dossier, const std::vector<std::string>& noms, const std::string& garde,
                      TResultatEnregistrementMonoFichier& r) {
  for (const std::string& nom : noms) {
    if (nom == garde) continue;
    const std::string chemin = dossier + "/" + nom;
    // Checked again just before: a name that became a link or a folder since the listing stays.
    struct stat st {};
    // lstat looks at the link itself rather than its target. The tests run left to right, so
    // deletion is tried just on a regular file, and whichever test fails puts the path in the
    // result.
    if (::lstat(chemin.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !TFile::Supprimer(chemin))
      r.FichiersNonSupprimes.push_back(chemin);
  }
}

// A private work folder in the system's temporary folder, removed with the object.
struct TDossierTravail {
  std::string chemin;
  TDossierTravail() {
    std::error_code ec;
    // mkdtemp replaces the six X's in place, hence the writable string. When no folder can be
    // made, `chemin` stays empty, which is the sign the user of this object must test.
    std::string modele = (fs::temp_directory_path(ec) / "korvale-mono-XXXXXX").string();
    if (!ec && ::mkdtemp(modele.data()) != nullptr) chemin = modele;
  }
  ~TDossierTravail() {
    std::error_code ec;
    if (!chemin.empty()) fs::remove_all(chemin, ec);
  }
  // A copy would remove the same folder from two destructors, the first while the other object may
  // still be using it.
  TDossierTravail(const TDossierTravail&) = delete;
  TDossierTravail& operator=(const TDossierTravail&) = delete;
};

// Raises the process-wide failure flag along with the message key; callers add Message and Detail
// themselves when they have them.
void Echouer(TResultatEnregistrementMonoFichier& r, const std::string& cle) {
  DefinirLectureFichierEchouee(true);
  r.CleMessage = cle;
}

void EchouerEcritureProfesseur(TResultatEnregistrementMonoFichier& r, const std::string& nom) {
  Echouer(r, "KorFichierImpossibleDEcrire");
  r.Message = Traduire("KorFichierImpossibleDEcrire") + " " + nom + " !\r" + Traduire("KorFichierVeuillezVerifier");
}

// Places a teacher's file whose bytes are `octets`: whole under its name (or compressed as a
// ".zip"), then the teacher's earlier files go.
void PlacerFichierProfesseur(const std::string& nom, const std::vector<uint8_t>& octets, bool compresser,
                             const std::string& motif, TResultatEnregistrementMonoFichier& r) {
  const std::string dossier = DossierDe(nom);
  // Listed before anything is written, so the list holds what was there before this save. The
  // target's own name can be in it when the save overwrites a file, which is why the deletion
  // takes a name to keep.
  std::vector<std::string> anciens = ListerFichiersMotif(dossier, motif);
  if (!compresser) {
    if (!TFile::EcrireEntier(nom, octets.data(), octets.size(), &r.Detail)) return EchouerEcritureProfesseur(r, nom);
    r.NomFinal = nom;
  } else {
    if (!motif.empty()) {
      // Earlier saves may have been zipped, so the pattern is tried with the other extension too:
      // "Dupont Jean*.qzt" also looks for "Dupont Jean*.zip".
      const std::vector<std::string> zips = ListerFichiersMotif(dossier, TPath::ChangerExtension(motif, ".zip"));
      anciens.insert(anciens.end(), zips.begin(), zips.end());
    }
    // Compressed in a private folder of the local disk; only the finished zip reaches the drive.
    TDossierTravail travail;
    std::string zip, contenu;
    const std::string local = travail.chemin + "/" + NomSeul(nom);
    // The empty test must come first: without a work folder, `local` would be "/" plus the name, a
    // file at the root of the disk.
    if (travail.chemin.empty() || !TFile::EcrireEntier(local, octets.data(), octets.size(), &r.Detail)) {
      // The literal is split because a hex escape takes in every hex digit that follows, and the
      // "e" of "er" is one.
      if (r.Detail.empty()) r.Detail = "Impossible de cr\xE9" "er un dossier de travail";
      return EchouerEcritureProfesseur(r, nom);
    }
    if (!servicesEnregistrement_.Zipper) {
      r.Detail = "Aucun compresseur";
      return EchouerEcritureProfesseur(r, nom);
    }
    // The zip is read into memory here because `travail` deletes its folder at the end of this
    // block.
    if (!servicesEnregistrement_.Zipper(local, zip, r.Detail) || !TFile::LireContenu(zip, contenu))
      return EchouerEcritureProfesseur(r, nom);
    const uint64_t libre = EspaceLibre(dossier);
    // Room is judged on the zipped size this time: a zip of 500 bytes needs 520 free, so 519 is
    // refused and 520 accepted.
    if (libre < contenu.size() + MARGE_ESPACE_LIBRE) {
      Echouer(r, "KorFichierPasAssezDEspaceLibre");
      r.Message = Traduire("KorFichierPasAssezDEspaceLibre");
      r.Detail = std::to_string(contenu.size() + MARGE_ESPACE_LIBRE) + " octets n\xE9" "cessaires, " +
                 std::to_string(libre) + " disponibles";
      return;
    }
    const std::string cible = TPath::ChangerExtension(nom, ".zip");
    if (!TFile::EcrireEntier(cible, contenu.data(), contenu.size(), &r.Detail)) return EchouerEcritureProfesseur(r, cible);
    r.NomFinal = cible;
  }
  // Reached once the new file is whole, so a failure above leaves the earlier files in place.
  // After compression the kept name is the ".zip", and an uncompressed file of the same stem goes
  // if the pattern matches it.
  SupprimerAnciens(dossier, anciens, NomSeul(r.NomFinal), r);
  r.Reussi = true;
}

}  // namespace

bool EstEnregistrementInterrompu() { return interrompu_; }
void DefinirEnregistrementInterrompu(bool valeur) { interrompu_ = valeur; }

TServicesEnregistrementMonoFichier& DonnerServicesEnregistrementMonoFichier() { return servicesEnregistrement_; }

bool EstSurLecteurAmovible(const std::string& chemin) { return TDisqueInfos::EstAmovible(chemin); }

bool CorrespondMotifFichier(const std::string& nom, const std::string& motif) {
  if (motif.empty() || motif.find('/') != std::string::npos) return false;
  std::string m;
  for (char c : motif) {
    // fnmatch would read brackets as a character class and a backslash as an escape. "a[1]*.qzt"
    // becomes "a\[1\]*.qzt", which matches "a[1]b.qzt" and not "a1b.qzt".
    if (c == '[' || c == ']' || c == '\\') m += '\\';
    m += c;
  }
  return ::fnmatch(m.c_str(), nom.c_str(), FNM_CASEFOLD) == 0;
}

std::string DonnerNomSauvegardePrecedente(const std::string& nom, bool extensionCourte) {
  return TPath::ChangerExtension(nom, extensionCourte ? ".bak" : ".KOR.bak");
}

TResultatEnregistrementMonoFichier EnregistrerMonoFichier(const std::string& nom, bool sauvegarde,
                                                          TBaseMonoFichier& base, const std::string& motifProfesseur) {
  TResultatEnregistrementMonoFichier r;
  interrompu_ = false;
  const bool prof = EstModeFichierProfesseur();
  TBlocListes perimetre;
  const TBlocListes* perimetreAvant = base.Perimetre;
  if (prof) {
    CollecterPerimetreProfesseur(perimetre, base.Professeur);
    base.Perimetre = &perimetre;
  }
  // `perimetre` is local to this function, so the caller's pointer must come back on every return
  // path or the base would keep a dangling one. Being declared after `perimetre`, this guard runs
  // before that object is destroyed.
  struct TRetablir {
    TBaseMonoFichier& base;
    const TBlocListes* perimetre;
    ~TRetablir() { base.Perimetre = perimetre; }
  } retablir{base, perimetreAvant};
  uint8_t* P = base.Parametres->P.data();
  // Byte 40 is 1 when a base that carries a teacher's ident is saved outside teacher mode, 0
  // otherwise. It is written into the caller's own parameters and stays there after the save.
  P[40] = !prof && base.Professeur != 0 ? 1 : 0;
  // Computed after the perimeter is in place, so that the expected size and the bytes written
  // below describe the same set of records.
  const int64_t attendu = DonnerTailleMonoFichier(base);

  const std::string dossier = DossierDe(nom);
  r.Amovible = EstAmovible(dossier);
  // The base records when it was last saved; the file carries that date.
  octets_le::EcrireDouble(P + 2376, base.Maintenant);
  bool compresser = false;
  if (r.Amovible) {
    const uint64_t libre = EspaceLibre(dossier);
    // An expected size of 1000 bytes needs 1020 free. A teacher's file that falls short is not
    // refused yet, as its zip may fit; any other file stops here with nothing written.
    if (libre < static_cast<uint64_t>(attendu) + MARGE_ESPACE_LIBRE) {
      if (prof) {
        compresser = true;
        r.Avertissement = "KorOldFichierMessageCompressionDisquette";
      } else {
        interrompu_ = true;
        Echouer(r, "KorFichierPasAssezDEspaceLibre");
        r.Message = Traduire("KorFichierPasAssezDEspaceLibre");
        r.Detail = std::to_string(attendu + int64_t(MARGE_ESPACE_LIBRE)) + " octets n\xE9" "cessaires, " +
                   std::to_string(libre) + " disponibles";
        return r;
      }
    }
    // Giving up is not reported as a failure: no message key and no failure flag are set, so the
    // caller recognizes it by the interruption flag.
    if (prof && servicesEnregistrement_.DemanderDisque && !servicesEnregistrement_.DemanderDisque(base.Professeur)) {
      interrompu_ = true;
      return r;
    }
  }

  TFluxMemoire flux;
  bool bon = false;
  // Each attempt starts from an emptied stream, otherwise a retry would append to the bytes of the
  // last one. A first success leaves Tentatives at 1; giving up leaves it at the limit.
  while (!bon && r.Tentatives < NOMBRE_TENTATIVES_ENREGISTREMENT) {
    ++r.Tentatives;
    flux.Vider();
    bon = EcrireMonoFichier(flux, base) && flux.Taille() == attendu;
  }
  if (!bon) {
    DefinirLectureFichierEchouee(true);
    r.CleMessage = "KorFichierSauvegardeLecteurImpossible";
    r.Detail = std::to_string(r.Tentatives) + " tentatives : " + std::to_string(flux.Taille()) + " octets au lieu de " +
               std::to_string(attendu);
    return r;
  }
  if (prof) {
    PlacerFichierProfesseur(nom, flux.Donnees(), compresser, motifProfesseur, r);
    return r;
  }
  // The previous file goes to its backup name first (it stays under its own name too until the
  // new one is whole). On a removable drive the backup is kept in the program's folder.
  if (!sauvegarde && TFile::Existe(nom)) {
    std::string precedent;
    std::string nomSauvegarde = DonnerNomSauvegardePrecedente(nom, P[17] != 0);
    // NomSeul drops the target's folder, so just the backup's file name is joined to the program's
    // folder.
    if (r.Amovible) nomSauvegarde = TPath::Combiner(DonnerRepertoireProgramme(), NomSeul(nomSauvegarde));
    if (!TFile::LireContenu(nom, precedent) ||
        !TFile::EcrireEntier(nomSauvegarde, precedent.data(), precedent.size(), &r.Detail)) {
      DefinirLectureFichierEchouee(true);
      r.CleMessage = "KorFichierSauvegardeIncorrecte";
      // Failing to read the previous file gives no system reason, so its name serves as the
      // detail.
      if (r.Detail.empty()) r.Detail = nom;
      return r;
    }
  }
  if (!TFile::EcrireEntier(nom, flux.Donnees().data(), flux.Donnees().size(), &r.Detail)) {
    DefinirLectureFichierEchouee(true);
    r.CleMessage = "KorFichierSauvegardeIncorrecte";
    return r;
  }
  r.NomFinal = nom;
  r.Reussi = true;
  return r;
}

KORVALE_ATTEINDRE_CROCHETS(EnregistrementMonoFichier_DonnerServicesEnregistrementMonoFichier, DonnerServicesEnregistrementMonoFichier())

}  // namespace korvale
