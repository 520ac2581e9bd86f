#pragma once
// TGestionnaireFichierRadirir: the server's file manager. On top of the base file manager it
// journals every opening ("Base", "Informations", "Ouverture base"), keeps the server
// component's base name and loaded state in step (through `SurBaseChargee`), and, when a base
// of an older version is opened, keeps a copy of it before it is rewritten in the current
// format:
//  - older than 10.0.1: every file of the base is copied, under the name with "_V_M_m_r"
//    inserted before its extension, into the folder "Sauvegarde_Version_M_m_r" beside it (a
//    folder that cannot be made skips the copy silently; the save still takes place);
//  - older than 10.0: the base is then saved as a new base in the program's "Bases de données"
//    folder (in place when that fails, the folder then removed);
//  - from 10.0 on: saved in place.
// The same current-version base opened again under its recorded name is neither copied nor
// saved. Main thread only; one manager per command.
#include <functional>
#include <string>

#include "foundation/objects/Crochets.h"
#include "netbase/domain/GestionnaireFichier.h"

namespace korvale {

class TGestionnaireFichierRadirir : public TGestionnaireFichier {
  KORVALE_CLASSE(TGestionnaireFichierRadirir, TGestionnaireFichier)
 public:
  using TGestionnaireFichier::TGestionnaireFichier;

  void ChargerBase(bool depuisAnneePrecedente) override;
  void ApresChargement() override;
  void MettreAJourFichiersRecents() override;

  // The server component learns the base name (empty: no base) and whether one is loaded.
  static TCrochetUnique<void(const std::string& nom, bool chargee)>& SurBaseChargee();
};

// "Lycee.KOR" of version 9.0.0 gives "Lycee_V_9_0_0.KOR"; the folder "Sauvegarde_Version_9_0_0".
std::string NomCopieVersion(const std::string& nom, const TypeVersion& version);
std::string DossierCopieVersion(const std::string& nom, const TypeVersion& version);

}  // namespace korvale
