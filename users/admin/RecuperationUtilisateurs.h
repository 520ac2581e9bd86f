// Restore of users from another users file: the groups, users and group assignments of a file
// saved by another installation or an older version are merged into the server's users base.
//
// Groups are matched by name (case ignored), users by code; the file's assignments follow the
// identifiers that the merge gave to its groups and users. Two options: add what is missing,
// update what exists. The file is read into a private users base (`TBaseUtilisateurs`), so the
// server's base changes only through its ordinary operations, each notified and saved.
//
// Never changed: the administration group (mapped, so its users' assignments follow it) and
// the supervisor ("SPR", not mapped). A group or user that the base refuses to create is not
// mapped and not counted, and the assignments that need it are skipped; a refused write is not
// counted and the merge goes on. A missing file, a file in use or a refused file changes
// nothing and is reported through the application's message box.
// Threads: main thread only, as the users base.
#pragma once

#include <cstdint>
#include <string>

namespace korvale {

struct TOptionsRecuperation {
  bool Ajouter = true;      // "Ajouter des utilisateurs"
  bool MettreAJour = true;  // "Mettre à jour des utilisateurs"
};

struct TBilanRecuperation {
  int32_t GroupesAjoutes = 0;
  int32_t GroupesModifies = 0;
  int32_t UtilisateursAjoutes = 0;
  int32_t UtilisateursModifies = 0;
};

// The file dialog may close with a file only when an option is ticked; otherwise it shows
// "EcnAdminOptionsRecuperation" and answers False.
bool PeutFermerDialogueRecuperation(const TOptionsRecuperation& options);
// True when the file cannot be opened for reading.
bool EstFichierEnCoursDUtilisation(const std::string& nomFichier);
// The dialog's starting folder: "KORVALE 8" at the root of the data folder's file system when
// it exists, else that root.
std::string DonnerDossierInitialRecuperation(const std::string& dossierDonnees);

// The merge of the file into the users base. False (nothing changed, a message shown) when the
// file is missing, in use or refused by the reader.
bool RecupererUtilisateurs(const std::string& nomFichier, const TOptionsRecuperation& options,
                           TBilanRecuperation& bilan);
// The summary shown at the end (counts and texts, one line per counter that is not 0).
std::string ComposerBilanRecuperation(const TBilanRecuperation& bilan);
// The merge then its summary as an information message; False when refused.
bool RecupererUtilisateursEtAfficherBilan(const std::string& nomFichier, const TOptionsRecuperation& options);

}  // namespace korvale
