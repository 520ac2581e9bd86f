#pragma once
// Automatic archiving of the base: once a day, at a set time, a copy of the base goes into a day
// folder "m-d-yyyy" (no leading zeros) of the archive folder "Archives_<base>", as
// "<base>_ARCH.KOR", optionally with "PHOTO.zip", "Courrier.zip" and "DocJoint.zip" of the
// program folder's companion folders; then the oldest day folders beyond the number kept go.
//
// Failures: a folder that cannot be made, a held lock, a failed copy or a failed zip make the
// run answer False and set `EstEnErreur` for good; the journal says which step failed.
// Pruning removes only what archiving creates: real folders (never links) directly inside the
// archive folder whose name is exactly a day-folder name. Each is deleted by the name it was
// listed under, under its lock ("<name>.sem"); a folder whose lock is held or whose deletion
// fails stays, and is never replaced by a younger one in the same pass.
// Thread-safety: the thread serving the base only.
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/system/DateHeure.h"
#include "netbase/domain/BlocParametresBase.h"
#include "server/backup/GestionnaireBaseSauvegarde.h"

namespace korvale {

class IHorlogeMurale;

struct TypeParametresArchivage {
  uint8_t Actif = 1;
  double Heure = 8.0 / 24;  // time of day
  int32_t NbArchivesConservees = 15;
  std::string Dossier;
  TDateTime ProchainArchivage = 0;
  uint8_t AvecPhotos = 0;
  uint8_t AvecLettresType = 0;
  uint8_t AvecDocumentsJoints = 0;
};

// The defaults for the base file: folder "<base folder>/Archives_<base name>" (none without a
// base file), next archiving
// today at `Heure`, one day later when `decaler` and `maintenant` is already past it.
TypeParametresArchivage ParametresArchivageParDefaut(const std::string& cheminBase, TDateTime maintenant, bool decaler);

// The settings as the base parameters block stores them (the block writes the stored form), and
// back. Reading gives the values as stored; the caller puts the defaults in place of settings
// whose folder is empty.
void EcrireParametresArchivage(const TypeParametresArchivage& parametres, TParametresArchivageFichier& stockes);
TypeParametresArchivage LireParametresArchivage(const TParametresArchivageFichier& stockes);

// "3-7-2008" for 7 March 2008.
std::string NomDossierJourArchive(TDateTime date);
// The day of a day-folder name written exactly as `NomDossierJourArchive` writes it.
bool LireNomDossierJourArchive(const std::string& nom, TDateTime& date);

class TArchivage {
 public:
  // Shows a translation key's text for a while (the window's timed message); none by default.
  using TSurMessage = std::function<void(const std::string& cle, int32_t dureeMs)>;

  TArchivage(IGestionnaireBaseSauvegarde& gestionnaire, const IHorlogeMurale& horloge, std::string dossierProgramme);

  TypeParametresArchivage& Parametres() { return FParametres; }
  const TypeParametresArchivage& Parametres() const { return FParametres; }
  bool EstEnErreur() const { return FEnErreur; }
  void DefinirSurMessage(TSurMessage surMessage) { FSurMessage = std::move(surMessage); }
  // Path of the last archive written or tried.
  const std::string& CheminArchive() const { return FCheminArchive; }

  // Archives the current base now, then prunes. True when every step succeeded.
  bool ArchiverLaBaseCourante();
  // Deletes the oldest day folders beyond `NbArchivesConservees`; answers how many went.
  int32_t DetruireAnciennesArchivesSiBesoin();
  // The archiving timer's tick: when a base is loaded and the next archiving is due, archives,
  // moves the next archiving to the first `Heure` after now and writes the base's parameters.
  // True when an archiving ran.
  bool VerifierArchivage();

 private:
  bool ZipperDossier(const std::string& nomZip, const std::string& relatif, const std::string& extension);

  IGestionnaireBaseSauvegarde& FGestionnaire;
  const IHorlogeMurale& FHorloge;
  std::string FDossierProgramme;
  TypeParametresArchivage FParametres;
  std::string FDossierJour;
  std::string FCheminArchive;
  bool FEnErreur = false;
  TSurMessage FSurMessage;
};

}  // namespace korvale
