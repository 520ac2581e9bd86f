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
// collected first and only its records are written.
//
// Main thread only; the save-aborted flag is process-wide.
#include <cstdint>
#include <string>

#include "netbase/files/MonoFichier.h"

namespace korvale {

struct TResultatEnregistrementMonoFichier {
  bool Reussi = false;
  int32_t Tentatives = 0;
  std::string CleMessage;  // the message key of a failure
  std::string Detail;      // the system's reason, when one applies
};

constexpr int32_t NOMBRE_TENTATIVES_ENREGISTREMENT = 5;

bool EstEnregistrementInterrompu();
void DefinirEnregistrementInterrompu(bool valeur);

// The name of the previous file's backup: ".bak" when `extensionCourte`, else ".KOR.bak".
std::string DonnerNomSauvegardePrecedente(const std::string& nom, bool extensionCourte);

// Saves `base` as a mono-file under `nom`. `sauvegarde`: a backup copy (the previous file is not
// kept under its backup name).
TResultatEnregistrementMonoFichier EnregistrerMonoFichier(const std::string& nom, bool sauvegarde,
                                                          TBaseMonoFichier& base);

}  // namespace korvale
