#pragma once
// The list of the current base's backups and archives, newest first, and restoring a base from
// one of them.
//
// Entries: each backup file "<base>_SAUV*.KOR" (a plain file) of the backup folder, and each day
// folder of the archive folder that holds "<base>_ARCH.KOR", with the record counts of the table
// files beside it. The list is ordered by date, newest first; of two entries with the same date
// only the first found is kept.
// Restoring trusts no name of an entry (it may come from the server's answer): a backup's name
// must be a bare file name, an archive's a day folder and a file name, else it is refused.
// Thread-safety: the thread serving the base only.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/system/DateHeure.h"
#include "server/backup/GestionnaireBaseSauvegarde.h"

namespace korvale {

struct TypeInfosArchive {
  uint8_t EstSauvegarde = 0;  // 1 backup, 0 archive
  TDateTime Date = 0;         // modification date of the file (local time)
  int32_t NombreDevoirs = 0;
  int32_t NombreAbsences = 0;
  int32_t NombreNotes = 0;
  int32_t NombreAppreciations = 0;
  std::string Nom;  // backup: file name; archive: day folder + "/" + file name (at most 255 bytes)
};

// Records of the table file: (size - header) div record size - 1; 0 when missing or empty.
int32_t CompterEnregistrements(const IGestionnaireBaseSauvegarde& gestionnaire, const std::string& fichier,
                               int32_t tailleEnregistrement);

// The entries in the order found (backups, then archives), before ordering.
std::vector<TypeInfosArchive> RechercherInfosArchives(const IGestionnaireBaseSauvegarde& gestionnaire,
                                                      const std::string& dossierSauvegardes,
                                                      const std::string& dossierArchives);
// Newest first, one entry per date (the first given wins).
std::vector<TypeInfosArchive> OrdonnerInfosArchives(const std::vector<TypeInfosArchive>& entrees);

// The answer of the server's list order: count (int32), then per entry EstSauvegarde (1),
// Date (8), the four counts (4 each), Nom (32-bit byte count, bytes).
void EcrireReponseInfosArchives(std::string& octets, const std::vector<TypeInfosArchive>& entrees);
// False (nothing kept) when the bytes are malformed: short, a count or length past the end, a
// name over 255 bytes.
bool LireReponseInfosArchives(const std::string& octets, size_t& pos, std::vector<TypeInfosArchive>& entrees);

// The file of an entry, or "" when its name is not one the list produces.
std::string CheminInfosArchive(const TypeInfosArchive& entree, const std::string& dossierSauvegardes,
                               const std::string& dossierArchives);

// Opens the entry's base as the current base, then saves it under `cheminCible` (chosen by the
// user, usually over the former base file). False with `erreur` when a step fails; after a
// failed save the opened copy stays the current base under its own name.
bool RestaurerBase(IGestionnaireBaseSauvegarde& gestionnaire, const TypeInfosArchive& entree,
                   const std::string& dossierSauvegardes, const std::string& dossierArchives,
                   const std::string& cheminCible, std::string& erreur);

}  // namespace korvale
