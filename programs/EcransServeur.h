#pragma once
// EcransServeur: korvale-server's windows over the running server, with or without a display.
//
// - `TServeurApplication`: the running application as its main window drives it (the engine, its
//   commands, the service switch, the connected users, the backups ...).
// - `OuvrirFenetresServeur`: the server's main window, shown; when the server serves a base, the
//   main screen window (the establishment's screens: display tabs, side lists, command bar)
//   stands beside it, as the main window's command "Écrans de l'établissement" opens it again.
//   The same windows show on a real display (korvale-server) and in a headless session (tests,
//   korvale-demo).
// - `ExecuterSurBaseDemonstration`: one start of the server on the demonstration school in a data
//   folder (made on first use), `pendant` run while it serves, then the server ends and saves.
// Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "screens/server/FormRadirirPrincipal.h"

namespace korvale {

class TApplicationRadirir;
class TCustomForm;
class TFicheMenus;

class TServeurApplication : public IServeurFenetrePrincipale {
 public:
  explicit TServeurApplication(TApplicationRadirir& a) : a_(a) {}
  TMoteurRadirir& Moteur() override;
  TCommandesRadirirPrincipal& Commandes() override;
  bool EnService() override;
  bool Activer() override;
  void Desactiver() override;
  TUtilisateursConnectes* UtilisateursConnectes() override;
  TParametresRadirir* Parametres() override;
  TPortsEnService PortsEnService() override;
  TContexteService ContexteService() override;
  TSourceRestauration SourceRestauration() override;
  // The bases' companion folders live in the data folder.
  std::string DossierProgramme() override;
  TClassParametreSecuriteClientRadirir* Securite() override;
  TReglagesArchivageEtSauvegarde* ReglagesSauvegarde() override;
  TCompteursClientsFenetre CompteursClients() override;
  void EnregistrerConfiguration() override;
  // The window closed: the run ends, and the application's end saves the base.
  void FermerBase() override;
  TDateTime Maintenant() override;

 private:
  TApplicationRadirir& a_;
};

// The UI library and the screens started for the server's windows (a real display or a headless
// session); the screens stopped (the caller ends the UI library after its display).
void DemarrerEcransServeur();
void ArreterEcransServeur();

// The server's main window (owned by the application object of the UI), shown, and the main
// screen window beside it when a base is served (null otherwise).
TFormRadirirPrincipal* OuvrirFenetresServeur(IServeurFenetrePrincipale& serveur);

// The window moved (and made smaller when it must) to stand whole inside the screen, as a
// desktop keeps a window inside its work area.
void GarderDansEcran(TCustomForm& fiche);

// False, with the reason on `erreurs`, when the server did not start or ended in error.
// `arguments` are added to the command line ("--demo", the data folder, no ports).
bool ExecuterSurBaseDemonstration(const std::string& dossier, const std::function<void(TApplicationRadirir&)>& pendant,
                                  std::string& erreurs);

}  // namespace korvale
