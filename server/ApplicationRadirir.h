// The server application: one object driven by `Executer` = `Initialiser`, then
// `BouclePrincipale` (the main event loop with the idle services), then `Finaliser`,
// which always runs and tolerates what `Initialiser` never created.
//
// Start-up order: data folder (created on first run), settings store under it, the
// journal and its three categories, the single-instance lock, the configuration file
// "Radirir.cfg", the users (supervisor) and, unless running as a daemon or without a
// terminal, the supervisor's login; then the server-data component (TCP listener, connection
// phases, request dispatch, security parameters "radirir.txt" of the data folder) is put in
// service and given to the send API, only when the supervisor has a password of its own. Start-up failures go to the standard error
// and the journal, and `Executer` answers a non-zero exit code.
//
// The base: "--base FILE" names it, else "Korvale.KOR" of the data folder; it is opened (or,
// when the file does not exist, created empty and saved) before the server is put in service,
// served while the loop runs, and saved in place by `Finaliser` (once nothing is read from the
// connections any more, before they close).
//
// Demonstration ("--demo"): a base that has to be created is filled by `RemplirBaseDemonstration`
// before its first save (a base file that exists is opened as it is, so a second start serves
// what the first one made and what clients changed since); and when the supervisor has no
// password yet and none waits in the data folder's file, one is drawn at random and written
// once on the console (never in daemon mode, whose output goes to the system's journal). A start
// without "--demo" never makes demonstration data.
//
// Ending: SIGTERM, SIGINT and SIGHUP (read through a signalfd watched by the loop) stop the
// server in order: it stops taking new requests (no new connection, no presence answer, nothing
// more read from the connections), handles and answers the requests its connections already
// sent (one whose first bytes had arrived is read to its end), and once those answers have left
// (or after `DelaiEchangesArret`, for a peer that does not read) ends the loop; `Finaliser` then
// saves the base and the configuration, and only then closes the connections; `Executer`
// answers 0 (3 when that last save failed). A signal that comes while a nested wait runs (a
// window's dialog) ends the waits (`SurArretPendantAttente`) and is acted on once they are over. A
// second signal ends the loop at once. `Terminer` ends the loop as the
// end-of-session message does (nothing more is handled).
//
// Run marker: once the instance lock is held, "korvale-server.en-cours" (data folder, written
// whole through a temporary file) records the process and its start; a clean end (`Finaliser`)
// removes it. A start that finds one tells the event journal that the previous run ended without
// stopping (killed, crashed, power cut); every clean end leaves one entry of its stop.
//
// Scheduled import: while in service a timer of the loop runs the commands' refresh of the
// scheduled import (`ActualiserImportAutomatique`) every `DelaiVerificationImportAutomatique`, so
// a daemon, which has no window to refresh, checks it too (a window checks it at each idle turn).
//
// Threads: the main thread only. The program calls `BloquerSignaux` first thing in
// `main`, before any thread exists, so every thread inherits the block and the signals
// reach only the signalfd (a thread that did not block them would be killed by them).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "server/ParametresRadirir.h"
#include "server/ServiceNTBelcroft.h"
#include "server/UtilisateursServeur.h"

namespace korvale {

class TBoucleEvenements;
class TCommunicationTcpRadirir;
class TBcRadirirDonnees;
class TClassParametreSecuriteClientRadirir;
class TMoteurRadirir;
class TSauvegardesRadirir;
class TFenetrePrincipaleRadirir;
class IHorlogeMurale;

// What the application asks of the person at the terminal (replaced in tests).
class IConsoleApplication {
public:
  virtual ~IConsoleApplication() = default;
  virtual bool EstInteractive() const = 0;
  // Reads a secret without echo; False at the end of input, or when the stop descriptor
  // became readable while it waited.
  virtual bool LireSecret(const std::string& invite, std::string& secret) = 0;
  // A descriptor that becomes readable when the program is asked to stop (SIGINT, SIGTERM,
  // SIGHUP): a read waiting on the terminal gives up then. -1: none.
  virtual void DefinirDescripteurArret(int) {}
  virtual void Ecrire(const std::string& texte) = 0;  // standard output
  virtual void Erreur(const std::string& texte) = 0;  // standard error
};

class TBaseRegistre;

// The settings key of the server's network limits (machine hive).
inline constexpr const char* KCleReseau = "Software\\Belcroft\\Reseau";
// Reads the caps on connections that have not logged in ("ConnexionsNonAuthentifieesParAdresse",
// "ConnexionsNonAuthentifiees", "SecondesAvantLogin": 32-bit numbers, 0: no cap) into the
// transport; a value that is not there leaves the transport's own.
void LireLimitesConnexions(TBaseRegistre& registre, TCommunicationTcpRadirir& tcp);

class TApplicationRadirir {
public:
  // `arguments`: the command line (argument 0 the program). Options: "-svc" (daemon),
  // "--donnees DOSSIER", "--port PORT", "--port-udp PORT", "--adresse IP". `boucle`: the loop to run (the
  // main thread's by default); `console`: none for the process's terminal.
  TApplicationRadirir(std::vector<std::string> arguments, TBoucleEvenements* boucle = nullptr,
                      IConsoleApplication* console = nullptr);
  virtual ~TApplicationRadirir();
  TApplicationRadirir(const TApplicationRadirir&) = delete;
  TApplicationRadirir& operator=(const TApplicationRadirir&) = delete;

  // Blocks SIGTERM, SIGINT and SIGHUP in the calling thread (call before any thread starts).
  static bool BloquerSignaux();
  // Runs the program; answers the exit code: 0 a clean end, 1 a start-up failure,
  // `CodeSortieEnregistrementFinal` when the last save of the base or of the configuration failed.
  int Executer();
  virtual void Initialiser();
  virtual void BouclePrincipale();
  virtual void Finaliser();
  // Ends the loop (any thread).
  void Terminer();
  // Stops in order (what a stop signal does): see the header.
  void Arreter();
  // How long a stop waits for its last requests and answers, in the loop's milliseconds.
  static constexpr int64_t DelaiEchangesArret = 10000;
  // How often the scheduled import is checked while in service, in the loop's milliseconds.
  static constexpr int64_t DelaiVerificationImportAutomatique = 60000;
  // The run marker's name in the data folder.
  static constexpr const char* NomMarqueExecution = "korvale-server.en-cours";
  // The exit code of a run whose last save failed (told to the journal too): a supervisor must
  // not take it for a clean stop. (2 is a refused command line.)
  static constexpr int CodeSortieEnregistrementFinal = 3;

  bool EstLanceEnService() const { return ServiceNT.EstService; }
  const std::string& DonnerRepertoireDonnees() const { return Donnees; }
  uint16_t DonnerPortEcoute() const;
  TParametresRadirir& Parametres() { return Configuration; }
  TCommunicationTcpRadirir* Transport();
  // The server-data component (none until the server is in service).
  TBcRadirirDonnees* Composant() { return Radirir.get(); }
  // The engine and its base (none before `Initialiser` loaded it).
  TMoteurRadirir* Moteur() { return Moteur_.get(); }
  // The automatic backups and archiving of the base (none before `Initialiser` made them); a
  // backup by hand is `Sauvegardes()->SauvegarderMaintenant()`.
  TSauvegardesRadirir* Sauvegardes() { return Sauvegardes_.get(); }
  // The main window's command engines (none outside service): made once the server is in
  // service, freed before it stops.
  TFenetrePrincipaleRadirir* FenetrePrincipale() { return FenetrePrincipale_.get(); }
  // The wall clock the backups and archiving read (the system's when none is set).
  const IHorlogeMurale* HorlogeMurale = nullptr;
  // The base file: "--base", else "Korvale.KOR" in the data folder.
  std::string DonnerNomFichierBase() const;
  // Whether the command line asks for the demonstration ("--demo").
  bool EstDemonstration() const;
  // Fills a new base with demonstration data, the new base current; answers a summary of what
  // it made for the console. Throws to refuse the start (nothing is then saved).
  std::function<std::string()> RemplirBaseDemonstration;
  // Called once the listener is in service (tests wait for it).
  std::function<void(TApplicationRadirir&)> SurEnService;
  // Run at each idle turn of the main loop, after the idle services (a program's window paints
  // there).
  std::function<void()> SurInactivite;
  // Run once the main loop ended, before `Finaliser` (a program's window closes there).
  std::function<void()> SurFinBoucle;
  // Run when a stop signal comes while a nested wait runs (a window's dialog): a program's
  // window ends its dialogs there, so that the stop is not held until someone closes them.
  std::function<void()> SurArretPendantAttente;
  // The program's windows went away with their display: the journal says so; a server run as a
  // service or started from a terminal saves its base and goes on serving without windows
  // (True); otherwise it stops in order, as a stop signal does (False).
  bool PerdreFenetres(const std::string& raison);
  // The security parameters of the server in service (none before).
  TClassParametreSecuriteClientRadirir* ParametresSecurite() { return Securite.get(); }

  // The data folder chosen by the options, else $KORVALE_DONNEES, else
  // ~/.local/share/korvale.
  static std::string ChoisirRepertoireDonnees(const std::vector<std::string>& arguments);

  std::string NomApplication;
  // The application name (also the name that presence requests over UDP carry) and the
  // product code of the update archives.
  static constexpr const char* NomProduit = "KORVALE";
  static constexpr const char* CodeProduit = "zdq";

private:
  void DefinirService();
  void DemarrerSignaux();
  void ArreterSignaux();
  void ConnecterSuperviseur();
  // Whether a stop signal waited to be read (the program was asked to stop); reads it.
  bool EstArretDemande() const;
  void MettreEnService();
  void InstallerServicesGestionnaireFichier();
  void RetirerServicesGestionnaireFichier();
  void Signaler(const std::string& texte);
  // Tells the journal of an unclean end of the previous run (its marker found), then marks
  // this run; `EffacerMarqueExecution` ends it and tells the journal of the clean stop.
  void MarquerExecution();
  void EffacerMarqueExecution(bool baseEnregistree);
  bool FinEchangesArret() const;

  std::vector<std::string> Arguments;
  TBoucleEvenements* Boucle;
  IConsoleApplication* Console;
  std::unique_ptr<IConsoleApplication> ConsolePropre;
  TServiceNTBelcroft ServiceNT;
  std::string Donnees;
  int32_t CompteurInitialisation = 0;
  bool Verrou = false;
  int DescripteurSignaux = -1;
  int SignalArret = 0;         // the stop signal received (0: none)
  bool ArretEnCours = false;   // a stop waits for its answers to leave
  uint64_t TimerArret = 0;
  bool MarqueEcrite = false;   // this run's marker is on the disk
  TParametresRadirir Configuration;
  bool ConfigurationLue = false;
  bool EnregistrementFinalEchoue = false;  // set by Finaliser
  std::unique_ptr<IUtilisateursServeur> Utilisateurs;
  struct TLibererComposant {
    void operator()(TBcRadirirDonnees* composant) const;
  };
  std::unique_ptr<TBcRadirirDonnees, TLibererComposant> Radirir;
  std::unique_ptr<TClassParametreSecuriteClientRadirir> Securite;
  uint64_t TimerJournal = 0;
  uint64_t TimerImportAutomatique = 0;
  std::unique_ptr<TMoteurRadirir> Moteur_;
  std::unique_ptr<TSauvegardesRadirir> Sauvegardes_;
  std::unique_ptr<TFenetrePrincipaleRadirir> FenetrePrincipale_;
};

}  // namespace korvale
