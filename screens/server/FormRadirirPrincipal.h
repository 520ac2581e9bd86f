// FormRadirirPrincipal: the server's main window, a view over the window-free engines.
//
// - The window is a description: the page area `PanelFond` (six speed buttons, the state labels,
//   the page host `PanelGeneral` with its home panel) and `PanelStatus` (`BtnEtatRadirir`,
//   `BtnActivation`); two menu bars, `MenuDebut` while no base is loaded and `MenuCharge` once one
//   is. Handlers only call the engine's command (`TCommandesRadirirPrincipal`) and show the answer
//   it gives (message, caption); a command that fails changes no state label.
// - What the window drives is `IServeurFenetrePrincipale`: the engine, its commands, the service
//   state and its switch, the pages' engines. The program gives the running server's; tests give
//   one over a fixture base.
// - States: no base (`MenuDebut`, `BtnActivation` disabled, home page), a base loaded out of service
//   (`MenuCharge`, "Mettre en service"), in service (the connected users page, "Arrêter le serveur").
// - Pages (one open at a time, each a form whose panel is moved into `PanelGeneral`): home,
//   connected users, connection parameters, security, backup parameters; the protected ones open
//   after the supervisor's login only (a failed login leaves the open page and its button).
// - The idle turn applies the server's menu table (`ActualiserMenus`) to the items it names, then
//   runs the scheduled import's check while a base is served.
// - Closing saves the configuration, closes the pages, then closes the base, each step run even
//   when one before it threw, then closes the connections' trace window. The window's placement
//   and last page go to the settings store.
// - The supervisor's login runs the login dialog (`TPasswordDlg`), which keeps no password.
// Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "server/EcnRadirirPrincipal.h"
#include "server/FicheCompteur.h"
#include "server/ParametresConnexion.h"
#include "server/ParametresRadirir.h"
#include "screens/server/EcnRestaurationBase.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/Menus.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {

class TMoteurRadirir;
class TUtilisateursConnectes;
class TReglagesArchivageEtSauvegarde;
class TClassParametreSecuriteClientRadirir;
class TPasswordDlg;
class TLumSpeedButton;
class TFicheUtilisateursConnectes;
class TFicheParametresConnexion;
class TFicheArchivageEtSauvegarde;
struct TSourceZip;

// The clients counted for the clients label.
struct TCompteursClientsFenetre {
  int32_t Connectes = 0, Enseignants = 0, Consultation = 0, SaisieAbsences = 0, Web = 0;
};
// "CLIENTS CONNECTES : n (dont ...)" (Windows-1252).
std::string LibelleClientsConnectes(const TCompteursClientsFenetre& c);

class IServeurFenetrePrincipale {
 public:
  virtual ~IServeurFenetrePrincipale() = default;
  virtual TMoteurRadirir& Moteur() = 0;
  virtual TCommandesRadirirPrincipal& Commandes() = 0;
  virtual bool EnService() = 0;
  // Puts the server in service; true when it is in service afterwards.
  virtual bool Activer() = 0;
  virtual void Desactiver() = 0;
  virtual bool ModeExclusif() { return false; }
  virtual bool AvecStages() { return false; }
  // The supervisor's password is set and long enough to serve.
  virtual bool MotDePasseSuperviseurValide() { return true; }
  // The server profile's ten connection counters (the deactivation's question).
  virtual std::array<uint32_t, 10> CompteursConnexions() { return {}; }
  virtual TCompteursClientsFenetre CompteursClients() { return {}; }
  // The check of the login dialog's entries (empty: the users base).
  virtual TVerificationConnexion VerificationConnexion() { return {}; }
  // The pages' engines (none: the page's button does nothing).
  virtual TUtilisateursConnectes* UtilisateursConnectes() { return nullptr; }
  virtual TParametresRadirir* Parametres() { return nullptr; }
  virtual TClassParametreSecuriteClientRadirir* Securite() { return nullptr; }
  virtual TReglagesArchivageEtSauvegarde* ReglagesSauvegarde() { return nullptr; }
  virtual bool ServiceInstalle() { return false; }
  // The ports listened on now (the connection page's rows in service).
  virtual TPortsEnService PortsEnService() { return {}; }
  // The folder beside which the bases' companion folders (photos, attached documents) live.
  virtual std::string DossierProgramme() { return {}; }
  // What the service commands check (the program, its data folder, the load option ...).
  virtual TContexteService ContexteService() {
    TContexteService c;
    if (TParametresRadirir* p = Parametres()) c.ChargerDerniereBase = DonnerEtatParametresConnexion(*p, false).ChargerBase;
    return c;
  }
  // The backups and archives of the base and their restore (none: an empty list).
  virtual TSourceRestauration SourceRestauration();
  // Saves "Radirir.cfg".
  virtual void EnregistrerConfiguration() {}
  // The window closed: the base is closed (the program ends its run).
  virtual void FermerBase() {}
  // The session values of the counters window.
  virtual TEtatCompteurs EtatCompteurs() { return {}; }
  // The current time (rows' durations).
  virtual TDateTime Maintenant() { return 0; }
};

// The kind of construction the STS-Web build hands the importer (after the kinds 0 to 8).
inline constexpr int32_t GenreConstructionStsWeb = 9;

class TFormRadirirPrincipal : public TForm {
 public:
  TFormRadirirPrincipal(TComponent* AOwner, IServeurFenetrePrincipale& serveur);
  ~TFormRadirirPrincipal() override;

  // Form.
  void FormShow(TComponent* Sender);
  void FormClose(TComponent* Sender, TCloseAction& Action);
  // Base commands.
  void ChargerUneBase(TComponent* Sender);
  void NouvelleBaseClick(TComponent* Sender);
  // The construction assistant; its choices run the construction commands below.
  void ButtonCreerUneBaseClick(TComponent* Sender);
  // An import that builds the base (kind of construction 1 GEP, 2 timetable, 3 planning, 9 STS-Web).
  void Construire(int32_t genre);
  // This year's base from last year's: both files from the dialogs.
  void ConstruireDepuisAnneePrecedente();
  // A recent base's entry (its Tag the entry's number).
  void RechargerBaseNumeroClick(TComponent* Sender);
  void CmdEnregistrerClick(TComponent* Sender);
  void CmdEnregistrerSousClick(TComponent* Sender);
  void CmdCreerCopieBaseClick(TComponent* Sender);
  void CmdEnregistrerAgregeClick(TComponent* Sender);
  void RadirirMenuQuitter(TComponent* Sender);
  // Service.
  void CmdActiverRadirirClick(TComponent* Sender);
  // Pages.
  void BtnAccueilClick(TComponent* Sender);
  void BtnAccesClientClick(TComponent* Sender);
  void BtnParametresConnexionClick(TComponent* Sender);
  void BtnParametresSecuriteClick(TComponent* Sender);
  void BtnParametresSauvegardeClick(TComponent* Sender);
  void CmdSauvegardeAutomatiqueClick(TComponent* Sender);
  // Other windows.
  void CmdDebugCompteurClick(TComponent* Sender);
  void AProposClick(TComponent* Sender);
  void RechercherBaseClick(TComponent* Sender);
  // The zip dialog: packs a base (mode 1) or unpacks one (mode 0), through the base commands.
  void CmdArchiverEtCompacterClick(TComponent* Sender);
  void CmdRecupererBaseCompacteeClick(TComponent* Sender);
  // The service commands: the systemd unit for the administrator, or its removal.
  void CmdEnregistrerLeServiceClick(TComponent* Sender);
  void CmdDesEnregistrerLeServiceClick(TComponent* Sender);
  void CmdDesenregistrerLesServicesKorvaleClick(TComponent* Sender);
  void CmdAfficherInformationBaseClick(TComponent* Sender);
  void CmdExporterAbsencesVersDbfClick(TComponent* Sender);
  // The list of backups and archives; a restore goes through the server's backups.
  void CmdRestaurerUneBaseClick(TComponent* Sender);
  void BtnGestionUtilisateursClick(TComponent* Sender);
  // The import menus: the item's Tag is the import's kind (ImportsRadirir.h).
  void CmdImporterClick(TComponent* Sender);
  void CmdConstruireDepuisAnneePrecedenteDebutClick(TComponent* Sender);
  // The photo windows: Tag 0 the students, 1 the teachers.
  void CmdRadirirAttribuerAutomatiquementPhotoClick(TComponent* Sender);
  void CmdRadirirExportDesPhotosClick(TComponent* Sender);
  void CmdConfigEmailProxyClick(TComponent* Sender);
  // The letter documents chosen in the dialog imported as letter types.
  void CmdImporterCourrierClick(TComponent* Sender);
  // The previous year's averages (its base from the open dialog); the COBA export (a folder).
  void CmdImportHistoriqueClick(TComponent* Sender);
  // The scheduled import's settings of the timetable or the planning product (asking first when
  // it is on for the other product).
  void CmdImportAutoLumClick(TComponent* Sender);
  void CmdImportAutoQVClick(TComponent* Sender);
  // The absences and lateness of another base (its file from the open dialog).
  void CmdImporterAbsencesAutreBaseClick(TComponent* Sender);
  // The value lists of another base; the text import of the item's kind (its tag).
  void CmdImporterDesDonnesAutresBaseClick(TComponent* Sender);
  void CmdRadirirImportASCIIElevesClick(TComponent* Sender);
  // The connections' trace window, after the supervisor's login.
  void CmdAfficherSuiviConnectionsClick(TComponent* Sender);
  void CmdExportDonneesBaseARDClick(TComponent* Sender);
  // Support: the base dumped for comparison; the request's synchronisation check switched.
  void SauvegarderbasesPourComparaisonClick(TComponent* Sender);
  void ActiverdsactiverlavrificationdesynchronisationfichierClick(TComponent* Sender);
  void LancerunevrificationdesynchronisationfichiermmoireClick(TComponent* Sender);
  // The base sent to the support service by mail.
  void CmdEnvoyerUneBaseAuSAVClick(TComponent* Sender);
  // The three option sets in the options editor.
  void CmdOptionsDebugClick(TComponent* Sender);
  // The update on request (after the supervisor's login); the window closes when the updater runs.
  void LancerFtp(TComponent* Sender);
  void ActivationeMiseAJourAutoClick(TComponent* Sender);
  // The screens of the client application: the administration's menus window.
  void CmdAfficherEcransClick(TComponent* Sender);
  // The event journal, opened in the desktop's viewer.
  void CmdJournalEvenementClick(TComponent* Sender);

  // The idle turn's menu state (the server's menu table).
  void ActualiserMenus();
  // The automatic-update item's caption from the session's setting.
  void ActualiserMenuMiseAJourAutomatique();
  // Menu, activation button, state glyph and labels after a change of the server's state.
  void ActualiserEtatRadirir();
  // The clients label, from the server's counters.
  void ActualiserClients();
  // The connected users page's rows, when it is open.
  void ActualiserListeConnexions();
  TPageRadirir PageOuverte() const { return page_; }

  TMainMenu* MenuDebut;
  TMainMenu* MenuCharge;
  TWinControl* PanelGeneral;
  TWinControl* PanelAccueil;
  TButton* BtnActivation;
  TLabel* LabelRadirirsEnService;
  TLabel* LabelNomBase;
  TLabel* BtnEtatRadirir;

  // The file dialogs' answers are asked through these (replaced by tests that script the dialogs
  // elsewhere); they answer false when the user cancelled.
  std::function<bool(const std::string& titre, std::string& chemin)> ChoisirFichierOuvert;
  std::function<bool(const std::string& titre, std::string& chemin)> ChoisirFichierEnregistre;
  // A folder (UTF-8; false when cancelled; replaced by tests).
  std::function<bool(std::string& dossier)> ChoisirDossier;
  // The letter documents to import (false when cancelled; replaced by tests).
  std::function<bool(std::vector<std::string>& fichiers)> ChoisirFichiersCourrier;
  // Opens a document in the desktop's viewer ("xdg-open", from an argument list; replaced by tests).
  std::function<void(const std::string& document)> OuvrirDocument;

 private:
  // Shows a command's message (Windows-1252); answers whether the command was done.
  bool Montrer(const TReponseCommande& reponse);
  // Opens the page (closing the others first); the protected ones after the supervisor's login.
  void OuvrirPage(TPageRadirir page);
  void FermerPages();
  void MarquerPageCourante();
  TSourceZip SourceZip();
  class THoteConstruction;
  IServeurFenetrePrincipale& serveur_;
  std::unique_ptr<THoteConstruction> hote_;
  TPasswordDlg* dialogue_ = nullptr;
  TPageRadirir page_ = TPageRadirir::Accueil;
  TFicheUtilisateursConnectes* ficheUtilisateurs_ = nullptr;
  TFicheParametresConnexion* ficheConnexion_ = nullptr;
  TFicheArchivageEtSauvegarde* ficheSauvegarde_ = nullptr;
  bool securiteOuverte_ = false;
  // The imports are the window's own (not the program's): those without a window are disabled.
  bool importsPropres_ = false;
  int idle_ = 0;
};

extern TFormRadirirPrincipal* FormRadirirPrincipal;
void EnregistrerFormRadirirPrincipal();

}  // namespace korvale
