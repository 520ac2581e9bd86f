#pragma once
// The server's automatic backups and archiving of the base it serves, as one object the
// application makes at start-up (`TApplicationRadirir::Sauvegardes`):
//  - the backup task (`TTacheSauvegardeKorvale`, a timer of the event loop) with its one backup
//    (`TSauvegardeBase`) of the current base;
//  - the archiving (`TArchivage`) and the main window's archiving timer (`TMinuterieArchivage`)
//    on the same loop, armed for the next archiving time (`ProgrammerProchainArchivage`);
//  - the settings exchange with the main base's parameters block: when a base is read into the
//    main slot its stored settings go to the task and the archiving (the defaults in place of
//    settings with an empty folder: 4 backups a day into "Sauvegardes_<base>", archiving at
//    08:00 into "Archives_<base>", 15 kept); when that block is written the settings in force
//    go into it. A base loaded without a block (or a new base) takes the defaults.
//  - the trace "ArchiEtSauv.TRC" in the program folder, shared by backups and archiving.
//
// By hand (the settings panel): `SauvegarderMaintenant` makes a backup at once with the task's
// current number (it rewrites the last backup's file, number 1 when none was made yet) and
// answers nullptr or the TErreur; a settings change goes through `Tache().AffecterParametres`
// or `Archivage().Parametres()`, then `ValiderModification` (archiving timer re-planned,
// parameters file written, old archives pruned). `ListerSauvegardesEtArchives` and `Restaurer`
// serve the list window; a restore is refused while the base is in service.
//
// `Demarrer` makes this object the server's (`DonnerSauvegardesRadirir`, used by the list order)
// and installs the settings exchange; the destructor undoes both. One at a time; main thread
// only. No copying.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "netbase/domain/BlocParametresBase.h"
#include "server/backup/Archivage.h"
#include "server/backup/GestionnaireBaseSauvegardeRadirir.h"
#include "server/backup/RestaurationBase.h"
#include "server/backup/Sauvegarde.h"

namespace korvale {

class TMinuterieArchivage;
class TTraceSimple;

class TSauvegardesRadirir {
 public:
  // The loop and the wall clock are not owned and outlive this object. `dossierProgramme`
  // holds PHOTO/, Courrier/, DocJoint/ and the trace.
  TSauvegardesRadirir(TBoucleEvenements& boucle, const IHorlogeMurale& horloge, std::string dossierProgramme);
  ~TSauvegardesRadirir();
  TSauvegardesRadirir(const TSauvegardesRadirir&) = delete;
  TSauvegardesRadirir& operator=(const TSauvegardesRadirir&) = delete;

  void Demarrer();
  // A base was loaded, created or restored in the main slot: its settings (or the defaults when
  // its block gave none) are in force and the archiving timer is planned.
  void SurBaseChargee();
  // The backup and archiving settings back to the defaults of the current base file (a base an
  // import built keeps none of the settings of the base it replaced); the archiving re-planned.
  void InitialiserParDefaut();

  // The settings exchange with the main base's parameters block.
  void AppliquerParametresBase(const TParametresBaseFichier& parametres, const TypeVersion& version);
  void RemplirParametresBase(TParametresBaseFichier& parametres) const;

  // A backup now (see above).
  TResultat* SauvegarderMaintenant();
  // After a change of the settings: re-plans the archiving, writes the parameters file, prunes.
  // False with the reason when the parameters file could not be written (the settings stay in
  // force in memory).
  bool ValiderModification(std::string& erreur);
  // Arms the archiving timer for the next archiving (archives at once when it is due); none
  // while archiving is off or no base is loaded.
  void ProgrammerProchainArchivage();
  // Interval in ms of the armed archiving timer, 0 when none is armed.
  int64_t DonnerIntervalleArchivage() const;
  // The archiving timer (the main window's commands hold it off while a base is loaded).
  TMinuterieArchivage& Minuterie() { return *FMinuterie; }

  // The backups and archives of the current base, newest first, one per date.
  std::vector<TypeInfosArchive> ListerSauvegardesEtArchives() const;
  // Opens the entry's base and saves it under `cible` (usually the base file it replaces); the
  // settings it carries are then in force. False with the reason (in service, refused name,
  // failed open or save).
  bool Restaurer(const TypeInfosArchive& entree, const std::string& cible, std::string& erreur);

  TTacheSauvegardeKorvale& Tache() { return FTache; }
  TArchivage& Archivage() { return FArchivage; }
  TGestionnaireBaseSauvegardeRadirir& Gestionnaire() { return FGestionnaire; }

 private:
  void ReprendreParametresParDefaut();

  [[maybe_unused]] TBoucleEvenements& FBoucle;
  const IHorlogeMurale& FHorloge;
  std::string FDossierProgramme;
  TGestionnaireBaseSauvegardeRadirir FGestionnaire;
  TTacheSauvegardeKorvale FTache;
  TSauvegardeBase FSauvegarde;
  TArchivage FArchivage;
  std::unique_ptr<TMinuterieArchivage> FMinuterie;
  bool FParametresLus = false;  // the block of the base being loaded gave its settings
  bool FDemarre = false;
  TTraceSimple* FTrace = nullptr;  // created here when no trace was set
};

// The server's backups in service (none before `Demarrer`).
TSauvegardesRadirir* DonnerSauvegardesRadirir();

}  // namespace korvale
