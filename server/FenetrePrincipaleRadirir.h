#pragma once
// The main window's object without its window: the command engines the window reaches (the base,
// service and page commands with the machine's service manager, the backup and archiving settings, the search for bases, the
// connected users page), made by the server application once the server is in service and freed
// before it stops. The window drawn later holds one and only calls them.
//
// None of the arguments is owned; all outlive the object. Main thread only. No copying.
#include <memory>

#include "server/ArchivageEtSauvegarde.h"
#include "server/EcnRadirirPrincipal.h"
#include "server/RechercheFichiers.h"
#include "server/ServiceControlManager.h"
#include "server/UtilisateursConnectes.h"

namespace korvale {

class TMoteurRadirir;
class TBcRadirir;
class TSauvegardesRadirir;
class IHorlogeMurale;

class TFenetrePrincipaleRadirir {
 public:
  // `enService`: the program runs as a daemon.
  TFenetrePrincipaleRadirir(TMoteurRadirir& moteur, TBcRadirir& composant, TSauvegardesRadirir& sauvegardes,
                            const IHorlogeMurale& horloge, bool enService);
  TFenetrePrincipaleRadirir(const TFenetrePrincipaleRadirir&) = delete;
  TFenetrePrincipaleRadirir& operator=(const TFenetrePrincipaleRadirir&) = delete;

  TCommandesRadirirPrincipal& Commandes() { return commandes_; }
  TReglagesArchivageEtSauvegarde& ReglagesSauvegarde() { return reglages_; }
  TRechercheFichiers& RechercheFichiers() { return recherche_; }
  TUtilisateursConnectes& UtilisateursConnectes() { return utilisateurs_; }
  // The machine's systemd, which the service commands act through.
  TServiceControlManager& GestionnaireServices() { return services_; }

 private:
  std::unique_ptr<ISystemctl> systemctl_;
  TServiceControlManager services_;
  TCommandesRadirirPrincipal commandes_;
  TReglagesArchivageEtSauvegarde reglages_;
  TRechercheFichiers recherche_;
  TSourceClientsRadirir source_;
  TUtilisateursConnectes utilisateurs_;
};

}  // namespace korvale
