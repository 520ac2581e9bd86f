#pragma once
// The values and checks of the backup and archive settings panel, as engine operations: the
// panel (drawn later) shows what these give and hands its entries to them. Each change either
// applies to the settings record given and answers True, or leaves it untouched and gives the
// message key (and text) to show.
// Pure functions; main thread (translation lookups).
//
// `TReglagesArchivageEtSauvegarde` is the panel's engine, made when the panel is shown and freed
// when it is hidden: every command of the panel is one of its operations, and `Actualiser` gives
// every value the panel shows. Changes take effect at once (the backup task through
// `AffecterParametres`, the archiving settings in place) and each accepted change ends with
// `ValiderModification`: the archiving timer is re-planned, the base's parameters file is
// written, the old archives are pruned (the server's backups do it). A change refused (bad entry, no base
// loaded, network folder for the daemon) answers False with the message to show and changes
// nothing; a change applied whose parameters file could not be written answers False with that
// failure (the change stays in effect).
// Main thread only; the backups and the clock are borrowed.
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/system/DateHeure.h"
#include "server/backup/Archivage.h"

namespace korvale {

// The frequency list, in its order: translation key and backups a day.
struct TFrequenceSauvegarde {
  const char* Cle;
  int32_t ParJour;
};
constexpr int32_t KNombreFrequencesSauvegarde = 6;
const TFrequenceSauvegarde& FrequenceSauvegarde(int32_t indice);  // indice clamped to 0..5
// The list index of a task's interval in hours: 2 -> 1, 4 -> 2, 6 -> 3, 12 -> 4, 24 -> 5, else 0.
int32_t IndiceFrequenceSauvegarde(int32_t intervalleEnHeures);
// "EcnArchivageEtSauvegardeUneSauvegarde" below 2 a day, else "EcnArchivageEtSauvegardeNbSauvegardes"
// formatted with the number.
std::string TexteFrequenceSauvegarde(int32_t nombreSauvegardes);
// The archiving time as "hh:nn".
std::string TexteHeureArchivage(double heure);

// Number of archives kept: 1 to 30; otherwise the message naming the bounds and nothing changes.
bool ModifierNbArchivesConservees(TypeParametresArchivage& p, const std::string& saisie, std::string& message);
// Archiving time entered as "hh" + "h" + "nn" (5 characters, blanks allowed as the time entry
// allows). A blank entry changes nothing and answers True with no message; a malformed one gives
// "EcnArchivageEtSauvegardeHoraireNonValide". Accepted: `Heure` and `ProchainArchivage` = today at
// that time, one day later when `maintenant` is past it by more than a millisecond.
bool ModifierHeureArchivage(TypeParametresArchivage& p, const std::string& saisie, TDateTime maintenant,
                            std::string& message);

class TTacheSauvegardeKorvale;
class TSauvegardesRadirir;
class TResultat;

// Every value the panel shows.
struct TEtatReglagesSauvegarde {
  bool BaseChargee = false;
  std::string Legende;  // the panel's caption when no base is loaded, else ""
  bool SauvegardeActive = false;
  int32_t IndiceFrequence = 0;
  std::string TexteFrequence;
  std::string DossierSauvegardes;
  bool ArchivageActif = false;
  std::string HeureArchivage;  // "hh:nn"
  int32_t NbArchivesConservees = 0;
  std::string DossierArchives;
  bool AvecPhotos = false, AvecLettresType = false, AvecDocumentsJoints = false;
  // Warnings, shown whether a base is loaded or not ("" when all is well).
  std::string MessageProblemeSauvegarde, MessageProblemeArchivage;
};

enum class TDossierReglage : uint8_t { Sauvegardes = 1, Archives = 2 };
enum class TElementArchive : uint8_t { Photos, LettresType, DocumentsJoints };

class TReglagesArchivageEtSauvegarde {
 public:
  // A backup now: nullptr on success, else a temporary TErreur the caller frees.
  using TSauvegarder = std::function<TResultat*()>;
  // After a change (base loaded): re-plans the archiving timer, writes the parameters file,
  // prunes the old archives; False with the reason when the file could not be written.
  using TValider = std::function<bool(std::string& erreur)>;

  // The server's backups: the task, the archiving, the backup by hand and the validation are
  // theirs. `enService`: the server runs as a daemon (its folders must then be on a local disk).
  TReglagesArchivageEtSauvegarde(TSauvegardesRadirir& sauvegardes, const IHorlogeMurale& horloge, bool enService);
  // The same over separate parts (borrowed).
  TReglagesArchivageEtSauvegarde(TTacheSauvegardeKorvale& tache, TArchivage& archivage, const IHorlogeMurale& horloge,
                                 bool enService, TSauvegarder sauvegarder, TValider valider);
  TReglagesArchivageEtSauvegarde(const TReglagesArchivageEtSauvegarde&) = delete;
  TReglagesArchivageEtSauvegarde& operator=(const TReglagesArchivageEtSauvegarde&) = delete;

  TEtatReglagesSauvegarde Actualiser() const;

  bool ActiverSauvegarde(bool actif, std::string& message);
  bool ActiverArchivage(bool actif, std::string& message);
  // `indice` in the frequency list (clamped to it).
  bool ChoisirFrequence(int32_t indice, std::string& message);
  bool ModifierNbArchivesConservees(const std::string& saisie, std::string& message);
  // The time as entered: "hh" + time separator + "nn" (the separator is read as "h").
  bool ModifierHeureArchivage(const std::string& saisie, std::string& message);
  bool ModifierElementArchive(TElementArchive element, bool avec, std::string& message);
  // The folder the browse dialog opens on: the current one, created when missing; when it cannot
  // be created, the default one (created when missing).
  std::string DossierDeDepart(TDossierReglage quel) const;
  // The folder chosen in the browse dialog ("" when cancelled: only `ValiderModification`). The
  // daemon refuses a folder on a network disk.
  bool ChoisirDossier(TDossierReglage quel, const std::string& dossier, std::string& message);
  // Both settings back to their defaults for the current base.
  bool Reinitialiser(std::string& message);
  // One backup now through the scheduled backup (it rewrites the last backup's file); False with
  // the failure's text when it failed. No `ValiderModification`.
  bool SauvegarderManuellement(std::string& message);
  // After each change; nothing when no base is loaded.
  bool ValiderModification(std::string& message);
  // Leaving the panel: prunes the old archives when a base is loaded; answers how many went.
  int32_t Quitter();

 private:
  bool Modifiable(std::string& message) const;

  TTacheSauvegardeKorvale& FTache;
  TArchivage& FArchivage;
  const IHorlogeMurale& FHorloge;
  bool FEnService;
  TSauvegarder FSauvegarder;
  TValider FValider;
};

}  // namespace korvale
