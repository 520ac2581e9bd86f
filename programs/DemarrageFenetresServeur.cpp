#include "programs/DemarrageFenetresServeur.h"

#include "foundation/system/Registre.h"
#include "messaging/mail/FicheParametresInternet.h"
#include "screens/InitialisationEcrans.h"
#include "screens/server/EcnCompteur.h"
#include "server/EcnRadirirPrincipal.h"
#include "server/KorVersion.h"
#include "ui/InitialisationUI.h"

namespace korvale {

void DemarrerFenetresServeur() {
  // The session settings the window keeps (the recent bases).
  if (!DonnerRegistreProduit()) InitialiserRegistreProduit(DonnerInfosProduit, 4);
  InitialiserComposantsUI();
  InitialiserEcrans();
  DefinirSourceCompteursImpression();
  // The main window's e-mail and proxy settings command shows the messaging's window.
  ConfigurationEmailProxy().Installer("FenetreServeur", [] { ConfigurerEmailProxy(); });
}

}  // namespace korvale
