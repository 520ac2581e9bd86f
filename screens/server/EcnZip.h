// EcnZip: the dialogs of the zip commands. Compressing asks for a base ("*.KOR"; the open base
// is saved first only when the user says so), then for the zip and its options in the zip save
// dialog (photos, model letters, archived mail, attached documents, event journal), asks before
// replacing an existing zip, and packs under a wait window. Extracting asks for a zip
// ("*.ZIP") and a target base, asks before replacing an existing base, unpacks, then offers to
// load the new base.
// The routines are views: the packing, unpacking and loading come from `TSourceZip`, which the
// host wires to the server's commands. An existing zip or base answered No is left untouched,
// and one answered Yes is replaced only once the new files are whole (the engine writes beside
// them first). Main thread only.
#pragma once

#include <functional>
#include <string>

#include "server/backup/KorZip.h"

namespace korvale {

struct TResultatZip {
  bool Fait = false;
  std::string Message;   // why it failed (UTF-8)
};

struct TSourceZip {
  std::function<std::string()> FichierBaseCourante;                // "" when no base is loaded
  std::function<bool(const std::string& chemin)> EstBaseOuverte;   // the open base's own file
  std::function<bool()> BaseModifiee;                              // the open base holds unsaved changes
  std::function<std::string()> CheminJournal;                      // the event journal's current file
  // Packs the base at `base` into `zip`; `enregistrer`: save the open base first.
  std::function<TResultatZip(const std::string& base, const std::string& zip, const TOptionsZipBase& options,
                             bool enregistrer)>
      Compacter;
  std::function<TResultatZip(const std::string& zip, const std::string& cible)> Decompacter;
  std::function<TResultatZip(const std::string& base)> Charger;
};

// Mode 1 compresses, mode 0 extracts; False when the user cancelled a step or it failed.
bool CompacterOuDecompacter(int32_t mode, const TSourceZip& source);

// The target of an extraction of `archive`, chosen in a save dialog proposing the archive's name
// followed by "EcnZipArchive" and "kor"; an existing base there is replaced only when the user
// agrees. False when cancelled.
bool ChoisirCibleDecompactage(const std::string& archive, const std::string& dossierInitial, std::string& cible);

// The name proposed for the base extracted from `archive`: "/d/Lycee(KOR).zip" gives
// "/d/Lycee(KOR)" + the text of "EcnZipArchive" + "kor".
std::string NomCibleDecompactage(const std::string& archive);

}  // namespace korvale
