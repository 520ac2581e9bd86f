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
#include <functional>
#include <string>
#include <vector>

#include "foundation/objects/Crochets.h"
#include "foundation/system/DateHeure.h"
#include "network/orders/RequeteReseau.h"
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

// The answer of the server's list order, after the order's own part: count (int32), then per
// entry EstSauvegarde (byte), Date (8-byte real), the four counts (int32 each), Nom (string).
void EcrireReponseInfosArchives(IFormatter& formatter, const std::vector<TypeInfosArchive>& entrees);
// False (nothing kept) when the answer is malformed: short, a count or length past the end, a
// name over 255 bytes.
bool LireReponseInfosArchives(IFormatter& formatter, std::vector<TypeInfosArchive>& entrees);

// Gathers the list where the base is served: the backups and archives of the server's current
// base (`TSauvegardesRadirir` in service), newest first, one per date. Asked for by the restore
// window; no request field. An answer that does not read leaves the list empty. Refused unless
// the installed check (`ControleListeArchives`, the server's supervisor check) accepts
// the sender: the list names the server's backup files.
class TOrdreRechercherInfosArchive : public TRequeteReseau {
  KORVALE_CLASSE(TOrdreRechercherInfosArchive, TRequeteReseau)
  using TRequeteReseau::TRequeteReseau;
  // Where the base is served: fills the list; a TErreur when the server has no backups in service.
  TResultat* Traiter() override;
  void EcrireReponse(IFormatter& formatter, TModeSerialisation mode) override;
  void LireReponse(IFormatter& formatter, TModeSerialisation mode) override;
  const std::vector<TypeInfosArchive>& Infos() const { return infos_; }

 private:
  std::vector<TypeInfosArchive> infos_;
};

// Who may ask for the list (none installed: nobody).
TCrochetUnique<bool()>& ControleListeArchives();

// Registers the order's meta-information (after the orders' start-up).
void InitialiserRestaurationBase();

// Sends the order through `interlocuteur` (none: where the base is, in this process) and waits:
// the list newest first, empty when the order failed.
std::vector<TypeInfosArchive> RemplirListeArchives(TInterlocuteur* interlocuteur);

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
