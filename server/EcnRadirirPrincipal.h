#pragma once
// The main window's commands, pages and timers as engine operations: the window drawn later
// only calls them and shows what they answer.
//
// - Idle menu state (`ActualiserMenus`): one table (`MENUS_RADIRIR`) gives, for each menu item
//   the state touches, how its visibility and its enabled state follow from the exclusive mode
//   (X: a client holds it), the in-service state (A) and the internships option. Items the table
//   leaves "unchanged" on one side keep what the window set there.
// - Archiving timer (`TMinuterieArchivage`): a timer of the event loop (starts enabled at
//   1000 ms, tag 1). Each tick, with a base loaded that has a file, an active archiving whose
//   next run is due (now later than it, or equal within one millisecond) archives the base,
//   moves the next run to the first time of day after now (more than one millisecond later),
//   writes the base's parameters and reprograms itself; the wait is the time to the next run
//   with the whole days dropped, 0 becoming 240000 ms. A failed archiving is shown as a timed
//   message ("KorArchivageEtSauvegardePbArchivage", 5000 ms from the tick, 10000 ms when the
//   reprogramming itself archived) and the schedule moves on regardless. Archiving and its
//   settings are the backup unit's (`TArchivage`): this timer only calls them.
// - Commands (`TCommandesRadirirPrincipal`): base commands (open, reopen, new, save, save as,
//   copy, aggregated backup, zip of a base and back, dump for comparison), service and update
//   commands, the speed
//   buttons' pages and the supervisor login ("SPR", code locked) that guards the commands that
//   change settings, users, the service state or the program. A command whose login fails or is
//   cancelled does nothing. Each answers a `TReponseCommande`: done or not, and the message to
//   show (empty: nothing to show). File names come from the window's dialogs; the commands
//   never ask for them.
//
// Main thread only. No copying. Nothing here owns the engine, the archiving or the loop.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/objects/Crochets.h"
#include "foundation/system/DateHeure.h"
#include "netbase/domain/NettoyageBase.h"
#include "platform/BoucleEvenements.h"
#include "server/backup/KorZip.h"
#include "users/NetUser.h"

namespace korvale {

class TMoteurRadirir;
class TServiceControlManager;
class TArchivage;
class IGestionnaireBaseSauvegarde;
class IHorlogeMurale;
class TVerificationMiseAJour;
class IDialogueMiseAJour;
struct TypeParametresSauvegarde;
struct TypeParametresArchivage;

// ---------------------------------------------------------------- idle menu state

// How one side of an item follows the state.
enum class TRegleMenu : uint8_t {
  Inchange,           // left as it is
  Toujours,           // true
  Jamais,             // false
  NonExclusif,        // not X
  HorsService,        // not X and not A
  NonExclusifStages,  // not X and the internships option
};

struct TEntreeMenuRadirir {
  const char* Nom;
  TRegleMenu Visible, Actif;
};

extern const TEntreeMenuRadirir MENUS_RADIRIR[];
extern const size_t NOMBRE_MENUS_RADIRIR;

struct TEtatMenu {
  std::string Nom;
  std::optional<bool> Visible, Actif;  // none: unchanged
};

// The state of every item of the table.
std::vector<TEtatMenu> ActualiserMenus(bool exclusif, bool enService, bool avecStages);
// The state of one item (nullopt on both sides for an item the table does not hold).
TEtatMenu DonnerEtatMenu(const std::string& nom, bool exclusif, bool enService, bool avecStages);

// Captions the window's menus read.
std::string LibelleInformationBase(const std::string& nomFichierBase);  // "A propos de ..." + name
std::string LibelleMotDePasse(bool motDePasseSuperviseurDefini);
std::string LibelleMiseAJourAutomatique(bool actif);
std::string LibelleSupprimerServices();
// The text the security control panel receives on a saturation report or a refresh.
std::string TexteControleSecurite(const std::string& ipPosteConnecte, const std::string& posteIdentifie,
                                  const std::string& dateHeureSaturation);

// ---------------------------------------------------------------- archiving timer

// Milliseconds until `prochain` from `maintenant` with the whole days dropped; 0 gives 240000.
int64_t IntervalleProchainArchivage(TDateTime prochain, TDateTime maintenant);
// `prochain` is due at `maintenant`: now is later, or equal within one millisecond.
bool EstArchivageEchu(TDateTime prochain, TDateTime maintenant);
// Today at `heure`, one day more while that is not more than one millisecond after now.
TDateTime ProchainArchivageApres(TDateTime maintenant, double heure);

class TMinuterieArchivage {
 public:
  // Shows a translation key's text for a while (the window's timed message).
  using TSurMessage = std::function<void(const std::string& cle, int32_t dureeMs)>;

  // Enabled at 1000 ms, tag 1. None of the arguments is owned; all outlive the timer.
  TMinuterieArchivage(TBoucleEvenements& boucle, const IHorlogeMurale& horloge, TArchivage& archivage,
                      IGestionnaireBaseSauvegarde& base);
  ~TMinuterieArchivage();
  TMinuterieArchivage(const TMinuterieArchivage&) = delete;
  TMinuterieArchivage& operator=(const TMinuterieArchivage&) = delete;

  int32_t Tag = 1;
  bool EstActive() const { return FActive; }
  int64_t DonnerIntervalle() const { return FIntervalle; }
  void DefinirActive(bool active);
  void DefinirIntervalle(int64_t ms);
  void DefinirSurMessage(TSurMessage surMessage) { FSurMessage = std::move(surMessage); }

  // The tick (also run by the loop's timer). True when an archiving ran.
  bool Declencher();
  // Reprograms the timer to the next run (archiving first when it is due already). True when
  // an archiving ran.
  bool ProgrammerProchainArchivage();

 private:
  void Armer();
  TBoucleEvenements& FBoucle;
  const IHorlogeMurale& FHorloge;
  TArchivage& FArchivage;
  IGestionnaireBaseSauvegarde& FBase;
  bool FActive = true;
  int64_t FIntervalle = 1000;
  TIdentTimer FTimer = 0;
  TSurMessage FSurMessage;
};

// ---------------------------------------------------------------- commands

struct TReponseCommande {
  bool Fait = false;
  std::string Message;  // to show (empty: nothing)
  std::string Titre;    // the message's caption (empty: the default one)
  std::string Texte;    // a text the command produced (the service unit ...)
};

// The pages of the page area, one open at a time.
enum class TPageRadirir : uint8_t {
  Accueil,
  UtilisateursConnectes,
  ParametresConnexion,
  ParametresSecurite,
  ParametresSauvegarde,
};

// What the service commands check, as the window knows it.
struct TContexteService {
  bool ChargerDerniereBase = false;  // option "Charger automatiquement la dernière base lue"
  bool EstService = false;           // the program runs as a daemon now
  std::string Programme, Donnees, Utilisateur, NomService = "RadirirVALE100Service";
  std::string NomAffiche = "Radirir VALE100", Description = "Service du Radirir Korvale";
};

// The e-mail and proxy settings window of the messaging library, installed by the program that
// has windows; none: the command does nothing.
TCrochetUnique<void()>& ConfigurationEmailProxy();
// The import of letter documents of the messaging library (the files the window's dialog chose),
// installed by the program; none: the command does nothing.
TCrochetUnique<void(const std::vector<std::string>& fichiers)>& ImportationCourriers();
// The scheduled import's periodic check (the timetable or planning export), installed by the
// exchanges at start-up; none: the refresh checks nothing.
TCrochetUnique<void()>& VerificationImportAutomatique();

class TCommandesRadirirPrincipal {
 public:
  explicit TCommandesRadirirPrincipal(TMoteurRadirir& moteur);
  TCommandesRadirirPrincipal(const TCommandesRadirirPrincipal&) = delete;
  TCommandesRadirirPrincipal& operator=(const TCommandesRadirirPrincipal&) = delete;

  // --- What the commands use (none owned; each may stay unset) ---
  void DefinirMinuterieArchivage(TMinuterieArchivage* minuterie) { FMinuterie = minuterie; }
  // The login dialog; none: every supervisor login fails. The check of what is typed is the users
  // base's unless `verification` is given.
  void DefinirDialogueConnexion(IDialogueConnexion* dialogue, TVerificationConnexion verification = {}) {
    FDialogue = dialogue;
    FVerification = std::move(verification);
  }
  // The service manager the register and unregister commands act through (not owned). None, or
  // a program without the administrator's rights, or no systemd: they answer what to run instead.
  void DefinirGestionnaireServices(TServiceControlManager* gestionnaire) { FServices = gestionnaire; }
  // The supervisor login (code "SPR" locked) with the caption of `cleTitre`; true when it passed.
  bool ConnecterSuperviseur(const std::string& cleTitre = "EcnRadirirPrincipalConnectionAdministrateur");
  // Told after a base was loaded or created (the backup page refreshes).
  std::function<void()> SurBaseChangee;

  // Kind of construction read by the import screens (0 new base ... 8 absences from COBA).
  int32_t TypeConstruction = 0;
  // The imports (GEP, timetable and planning products, STS-Web, SCONET, another base, dBase and
  // COBA absences, ASCII files), filled by the imports subsystem: runs the import of `genre`
  // (the kind of construction 0 to 8, or 100 + the ASCII import's kind) and answers whether it
  // changed the base. Unset: no import is available.
  std::function<bool(int32_t genre)> SurImport;
  // An import command: TypeConstruction takes `genre` (0 to 8), the archiving timer is held
  // meanwhile, the backup page is told when the base changed. Not done without an importer.
  TReponseCommande Importer(int32_t genre);

  // --- Base ---
  // Opens `chemin` as the main base: the archiving timer is held meanwhile and then reprograms
  // itself within a second. The current base is saved first when it holds unsaved changes; a
  // failed save refuses the open and keeps the base.
  TReponseCommande RadirirChargerLaBase(const std::string& chemin);
  // The recent base of that number, when its file exists.
  TReponseCommande RechargerBaseNumero(int32_t numero);
  // A new empty base under `chemin` (".KOR" added without an extension). An existing file is
  // replaced only with `remplacer` (the window asked "KorFichierfichierExisteDeja"); its base is
  // first copied whole under "_remplacee" names (the "_ancien" copy is rewritten by every save).
  TReponseCommande NouvelleBase(const std::string& chemin, bool remplacer = false);
  // Builds this year's base from last year's `ancien` (menu "build from the previous year"):
  // `options` are the cleaning options the window gathered; the base is cleaned and saved as
  // `nouveau` (".KOR" added without an extension), which becomes the loaded base. The current
  // base is saved first when it holds unsaved changes. Refused (nothing changed) when `nouveau`
  // exists already or names `ancien`. Needs the supervisor's login.
  TReponseCommande ConstruireDepuisAnneePrecedente(const std::string& ancien, const std::string& nouveau,
                                                   const TOptionsNettoyage& options);
  TReponseCommande Enregistrer();
  // The base takes `chemin` for good; the archiving is reprogrammed.
  TReponseCommande EnregistrerSous(const std::string& chemin);
  // A copy under `chemin`; the base keeps its own file.
  TReponseCommande CreerCopieBase(const std::string& chemin);
  // The aggregated backup ".sav" next to the base.
  TReponseCommande EnregistrerAgrege();
  // The dump for comparison, into the server's dump folder; `Texte` is the file written.
  TReponseCommande SauvegarderBasesPourComparaison(const std::string& hote);
  // Packs the base (saved first when it holds unsaved changes) and the chosen companion folders
  // of `dossierProgramme` into `zip`.
  TReponseCommande ArchiverEtCompacter(const std::string& zip, const std::string& dossierProgramme,
                                       int32_t numeroBase, const TOptionsZipBase& options);
  // Packs the base at `cheminBase` into `zip`, its number (for the photo and attached-document
  // folders) read from the file's header. When that path is the open base's own file, the base is
  // saved first if it holds unsaved changes and `enregistrer` (the user answered Yes to
  // "EcnZipDesirezEnregistrerBase"); otherwise the files on disk are packed as they are.
  TReponseCommande ArchiverEtCompacterBase(const std::string& cheminBase, const std::string& zip,
                                           const std::string& dossierProgramme, const TOptionsZipBase& options,
                                           bool enregistrer);
  // True when `chemin` names the open base's own file.
  bool EstBaseOuverte(const std::string& chemin) const;
  // Unpacks `zip` into a new base at `cible` (a bad archive writes nothing); with `charger` (the
  // user answered Yes to "EcnRadirirPrincipalVoulezVousChargerBase") the base is then opened.
  TReponseCommande RecupererBaseCompactee(const std::string& zip, const std::string& cible,
                                          const std::string& dossierProgramme, bool charger);
  // Inverts the synchronisation check of each request; answers the new state.
  bool BasculerVerificationSynchronisation();

  // --- Service (after the supervisor login) ---
  // The checks of the base and of the backup and archive folders, then the systemd unit in
  // `Texte` for the administrator (nothing is installed by the program).
  TReponseCommande EnregistrerLeService(const TContexteService& contexte, const TypeParametresSauvegarde* sauvegarde,
                                        const TypeParametresArchivage* archivage);
  TReponseCommande DesEnregistrerLeService(const TContexteService& contexte);
  // Removes every service of the product's family ("VALE") through the service manager, after
  // the supervisor's login; refused while the program runs as a service. `Message` holds one
  // state sentence per service removed (or says there was none).
  TReponseCommande DesenregistrerLesServicesKorvale(const TContexteService& contexte,
                                                    TServiceControlManager& gestionnaire);
  // The same through the program's service manager when the administrator runs it; otherwise
  // the commands that remove each service of the family, in `Texte` (nothing is removed).
  TReponseCommande DesenregistrerLesServicesKorvale(const TContexteService& contexte);
  // The message of a service state 0 to 7 for `nom`.
  static std::string TexteEtatService(int32_t etat, const std::string& nom);

  // --- Update ---
  // After the supervisor login: the check on request; `Fait` means the updater runs and the
  // application must close now.
  TReponseCommande LancerFtp(TVerificationMiseAJour& verification, IDialogueMiseAJour& dialogue,
                             const std::string& codeProduit);
  void ActivationMiseAJourAuto();

  // --- Utilities ---
  // "CmdConfigEmailProxy": the e-mail and proxy settings window, shown without its cancel button
  // and its values saved (`ConfigurationEmailProxy()`); false when no window is installed.
  bool ConfigEmailProxy();
  // "CmdImporterCourrier": the letter documents chosen in the window's dialog imported as letter
  // types (`ImportationCourriers()`); false when no import is installed.
  bool ImporterCourrier(const std::vector<std::string>& fichiers);
  // The window's periodic refresh: the scheduled import is checked (`VerificationImportAutomatique()`)
  // while a base is open and the server is in service; true when the check ran.
  bool ActualiserImportAutomatique(bool enService);

  // --- Pages (speed buttons) ---
  TPageRadirir DonnerPageOuverte() const { return FPage; }
  // The button shown pressed (the open page's, or the home button).
  TPageRadirir DonnerBoutonEnfonce() const { return FPage; }
  void BtnAccueilClick() { FPage = TPageRadirir::Accueil; }
  void BtnAccesClientClick() { FPage = TPageRadirir::UtilisateursConnectes; }
  // Connection, security and backup parameters: after the supervisor login; a failed login
  // leaves the open page (and its button) as they were. True when the page is open.
  bool OuvrirPageProtegee(TPageRadirir page);

 private:
  TMoteurRadirir& FMoteur;
  TMinuterieArchivage* FMinuterie = nullptr;
  IDialogueConnexion* FDialogue = nullptr;
  TVerificationConnexion FVerification;
  TPageRadirir FPage = TPageRadirir::Accueil;
  TServiceControlManager* FServices = nullptr;
  // The service manager, when the commands may act through it.
  TServiceControlManager* GestionnaireServicesUtilisable() const;
};

}  // namespace korvale
