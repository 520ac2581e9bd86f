#pragma once
// Saving a mono-file to disk (a commented copy of the base, a backup copy, or a teacher's file).
//
// The file is first written to memory and its size checked against `DonnerTailleMonoFichier`
// (up to 5 attempts); the bytes then go to a unique temporary file in the target's folder, which
// is flushed and renamed over the target (TFile::EcrireEntier), so the previous file stays whole
// until the new one is. Before that, unless the save is a backup copy, the previous file is
// copied to its backup name (".bak" when the base parameter byte P+17 is set, else ".KOR.bak"),
// the same safe way. Every failure is reported (save-failed flag, message key, the system's
// reason) and leaves the previous file and its backup as they were.
//
// In teacher-file mode (the caller holds TModeFichierProfesseur) the teacher's perimeter is
// collected first and only its records are written. Once the new file is whole under its name,
// the teacher's earlier files are deleted: the regular files of the target's folder whose name
// matches the teacher's file-name pattern ('*' and '?', case ignored; a pattern holding a folder
// part matches nothing); links, sub-folders and other folders are never touched, nor the file
// just written. A file that cannot be deleted is listed in the result, the save still succeeds.
//
// Removable drives (`EstSurLecteurAmovible`, replaceable through the services): the new file needs
// its expected size + 20 bytes of free space on the drive (the previous file stays until the new
// one is whole, so its place is not counted). Short of space, a teacher's file is compressed
// (the zipper service, installed by the server) and the ".zip" placed under the target's name
// with the extension ".zip" when it fits; any other file is not saved
// ("KorFichierPasAssezDEspaceLibre", save-aborted and save-failed set). The previous file's
// backup goes to the program's folder, not to the drive. A teacher's file that cannot be placed
// or compressed gives "KorFichierImpossibleDEcrire" (`Message` holds the whole text).
//
// Main thread only; the save-aborted flag and the services are process-wide.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/objects/Crochets.h"
#include "netbase/files/MonoFichier.h"

namespace korvale {

struct TResultatEnregistrementMonoFichier {
  bool Reussi = false;
  int32_t Tentatives = 0;
  std::string CleMessage;  // the message key of a failure
  std::string Detail;      // the system's reason, when one applies
  std::string Message;     // the whole text to show, when the failure has one
  std::string Avertissement;  // a message key shown while the save goes on
  std::string NomFinal;       // the name saved under (a compressed teacher's file ends in ".zip")
  bool Amovible = false;      // the target lies on a removable drive
  std::vector<std::string> FichiersNonSupprimes;  // earlier teacher files that stayed
};

// What the save needs of the system; an empty member takes the default.
struct TServicesEnregistrementMonoFichier {
  // Default: EstSurLecteurAmovible.
  TCrochetUnique<bool(const std::string& dossier)>
      EstAmovible{
      "TServicesEnregistrementMonoFichier::EstAmovible",
      TRempliParRien{"absent, whether the folder is on a removable drive as the system tells"}};
  // Default: the disk's free bytes.
  TCrochetUnique<uint64_t(const std::string& dossier)>
      EspaceLibre{
      "TServicesEnregistrementMonoFichier::EspaceLibre",
      TRempliParRien{"absent, the disk's free bytes as the system gives them"}};
  // Zips one file into a ".zip" beside it; `cheminZip` receives the zip's path. None: compression fails.
  TCrochetUnique<bool(const std::string& fichier, std::string& cheminZip, std::string& erreur)>
      Zipper{"TServicesEnregistrementMonoFichier::Zipper"};
  // Asks for the drive's disk before a teacher's file (the teacher's ident); false: the user gives
  // up (save-aborted set, nothing written). None: the save goes on.
  TCrochetUnique<bool(int32_t professeur)>
      DemanderDisque{
      "TServicesEnregistrementMonoFichier::DemanderDisque",
      TRempliParRien{"absent, the save goes on: no disk is asked for"}};
};
// Each unit installs its members under its own name (a second unit is refused).
TServicesEnregistrementMonoFichier& DonnerServicesEnregistrementMonoFichier();

// Whether the path lies on a removable drive: mounted under /media or /run/media, or its block
// device (or the disk of that partition) says "removable" in /sys. False when unknown.
bool EstSurLecteurAmovible(const std::string& chemin);

// Whether a bare file name matches a file-name pattern ('*' any run, '?' one character, ASCII
// case ignored, every other character literal). A pattern with a '/' matches nothing.
bool CorrespondMotifFichier(const std::string& nom, const std::string& motif);

constexpr int32_t NOMBRE_TENTATIVES_ENREGISTREMENT = 5;

bool EstEnregistrementInterrompu();
void DefinirEnregistrementInterrompu(bool valeur);

// The name of the previous file's backup: ".bak" when `extensionCourte`, else ".KOR.bak".
std::string DonnerNomSauvegardePrecedente(const std::string& nom, bool extensionCourte);

// Saves `base` as a mono-file under `nom`. `sauvegarde`: a backup copy (the previous file is not
// kept under its backup name). `motifProfesseur`: in teacher-file mode, the teacher's file-name
// pattern (bare name, e.g. "Dupont Jean*.qzt"); empty: no earlier file is deleted.
TResultatEnregistrementMonoFichier EnregistrerMonoFichier(const std::string& nom, bool sauvegarde,
                                                          TBaseMonoFichier& base,
                                                          const std::string& motifProfesseur = {});

}  // namespace korvale
