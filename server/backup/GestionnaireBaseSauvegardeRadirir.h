#pragma once
// The backups' view of the base the server serves: `IGestionnaireBaseSauvegarde` over the
// current base of the global form (index 0) and the server's file manager.
//
// - A copy is the base's own copy under another name (every file of the base, each written whole
//   through a temporary file, with a new base identifier): "Lycee_SAUV1.KOR" beside
//   "Lycee_SAUV1.ELE" and the other table files, so the list can count their records and a
//   restore opens it as any base. The served base keeps its files, name and work session.
// - The parameters file is the base's main file, written now even out of service (forced).
// - Opening makes the file the current base through the server's file manager (journalled,
//   recorded in the list of bases); saving as writes it under the new name, which it then bears.
// - The base number (the companion folders PHOTO/n, DocJoint/n) is the one of the main base's
//   parameters record (0 while the domain hands out no record).
// Every failure answers False with the reason; nothing throws. Main thread only.
#include <cstdint>
#include <string>

#include "server/backup/GestionnaireBaseSauvegarde.h"

namespace korvale {

class TGestionnaireBaseSauvegardeRadirir : public IGestionnaireBaseSauvegarde {
 public:
  bool EstBaseChargee() const override;
  std::string DonnerCheminBase() const override;
  int32_t DonnerNumeroBase() const override;
  bool EnregistrerUneCopieSous(const std::string& chemin, std::string& erreur) override;
  bool EnregistrerParametres(std::string& erreur) override;
  bool OuvrirBase(const std::string& chemin, std::string& erreur) override;
  // The header of the file's format (less the 4 bytes of the table header of multi-file
  // formats); 0 when the format is not recognised.
  int64_t DonnerTailleEnteteFichier(const std::string& fichier) const override;
  bool EnregistrerSous(const std::string& chemin, std::string& erreur) override;
  // The current base is served to clients.
  bool EstBaseEnService() const;
};

}  // namespace korvale
