#include "programs/EcransServeur.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "domain/structure/KorEleveScolarite.h"
#include "foundation/system/DateHeure.h"
#include "foundation/system/Registre.h"
#include "exchange/bases/FicheTransfertHistorique.h"
#include "messaging/DemarrageMessagerie.h"
#include "messaging/mail/FicheParametresInternet.h"
#include "screens/InitialisationEcrans.h"
#include "screens/server/EcnCompteur.h"
#include "server/KorVersion.h"
#include "ui/InitialisationUI.h"
#include "network/orders/VclRadirir.h"
#include "network/transport/HorlogeTransport.h"
#include "network/transport/VclCommUdp.h"
#include "platform/BoucleEvenements.h"
#include "programs/BaseDemonstration.h"
#include "programs/DemarrageServeur.h"
#include "screens/general/EcnMenus.h"
#include "screens/general/EcnParamGeneraux.h"
#include "server/ApplicationRadirir.h"
#include "server/EcnRadirirPrincipal.h"
#include "server/FenetrePrincipaleRadirir.h"
#include "server/MoteurRadirir.h"
#include "server/ParametresConnexion.h"
#include "server/backup/SauvegardesRadirir.h"
#include "toolkit/ui/Forms.h"

namespace korvale {

TMoteurRadirir& TServeurApplication::Moteur() { return *a_.Moteur(); }
TCommandesRadirirPrincipal& TServeurApplication::Commandes() { return a_.FenetrePrincipale()->Commandes(); }
bool TServeurApplication::EnService() { return a_.Composant() && a_.Composant()->EstActif(); }

bool TServeurApplication::Activer() {
  TBcRadirirDonnees* c = a_.Composant();
  if (!c || !a_.Moteur()->EstBaseChargee()) return false;
  if (!c->EstActif() && !c->ActiverRadirir()) return false;
  a_.Moteur()->DefinirEnService(true);
  return true;
}

void TServeurApplication::Desactiver() {
  if (TBcRadirirDonnees* c = a_.Composant()) c->DesactiverRadirir();
  a_.Moteur()->DefinirEnService(false);
}

TUtilisateursConnectes* TServeurApplication::UtilisateursConnectes() {
  return a_.FenetrePrincipale() ? &a_.FenetrePrincipale()->UtilisateursConnectes() : nullptr;
}

TParametresRadirir* TServeurApplication::Parametres() { return &a_.Parametres(); }

TPortsEnService TServeurApplication::PortsEnService() {
  TPortsEnService p;
  if (TBcRadirirDonnees* c = a_.Composant(); c && c->EstActif()) {
    p.Tcp = c->TcpServeur().DonnerPortEcoute();
    if (c->UdpServeur().EstActif()) p.Udp = c->UdpServeur().DonnerPortLocal();
  }
  return p;
}

TContexteService TServeurApplication::ContexteService() {
  TContexteService c = IServeurFenetrePrincipale::ContexteService();
  c.Programme = Application().ExeName;
  c.Donnees = a_.DonnerRepertoireDonnees();
  if (const char* u = std::getenv("USER")) c.Utilisateur = u;
  return c;
}

TSourceRestauration TServeurApplication::SourceRestauration() {
  TSourceRestauration s;
  TSauvegardesRadirir* sauvegardes = a_.Sauvegardes();
  if (!sauvegardes) return s;
  s.Lister = [sauvegardes] { return sauvegardes->ListerSauvegardesEtArchives(); };
  s.Restaurer = [sauvegardes](const TypeInfosArchive& entree, const std::string& cible, std::string& erreur) {
    return sauvegardes->Restaurer(entree, cible, erreur);
  };
  return s;
}

std::string TServeurApplication::DossierProgramme() { return a_.DonnerRepertoireDonnees(); }
TClassParametreSecuriteClientRadirir* TServeurApplication::Securite() { return a_.ParametresSecurite(); }

TReglagesArchivageEtSauvegarde* TServeurApplication::ReglagesSauvegarde() {
  return a_.FenetrePrincipale() ? &a_.FenetrePrincipale()->ReglagesSauvegarde() : nullptr;
}

TCompteursClientsFenetre TServeurApplication::CompteursClients() {
  TCompteursClientsFenetre c;
  if (TUtilisateursConnectes* u = UtilisateursConnectes()) {
    u->Actualiser();
    c.Connectes = u->DonnerNombreConnectes();
  }
  return c;
}

void TServeurApplication::EnregistrerConfiguration() {
  FermerParametresConnexion(a_.DonnerRepertoireDonnees(), a_.Parametres());
}

void TServeurApplication::FermerBase() { a_.Terminer(); }
TDateTime TServeurApplication::Maintenant() { return HorlogeMuraleSysteme().Maintenant(); }

namespace {

// The connection parameters window whose panel the general parameters' INTERNET page shows.
TFicheParametresInternet* FicheParametresInternetPage = nullptr;

// Its settings read back and stored, its panel back home, the window freed.
void FermerParametresInternetPage() {
  if (FicheParametresInternetPage == nullptr) return;
  TFicheParametresInternet* fiche = FicheParametresInternetPage;
  FicheParametresInternetPage = nullptr;
  TypeParametresInternet parametres;
  LireParametresInternet(parametres);
  fiche->LireParametres(parametres);
  EnregistrerParametresInternet(parametres);
  fiche->PanelParamInternet->SetParent(fiche);
  delete fiche;
}

// The window made over the stored settings, without its own buttons to validate or cancel (the
// page stores what it shows when it closes), its panel moved to the top of `parent`.
void AfficherParametresInternetPage(TWinControl* parent) {
  FermerParametresInternetPage();
  TypeParametresInternet parametres;
  LireParametresInternet(parametres);
  auto* fiche = new TFicheParametresInternet(&Application());
  fiche->AfficherParametres(parametres);
  fiche->BtnAnnuler->SetVisible(false);
  fiche->BtnValider->SetVisible(false);
  // Escape belongs to the general parameters window, which it closes.
  fiche->BtnAnnuler->Cancel = false;
  if (parent) {
    fiche->PanelParamInternet->SetParent(parent);
    fiche->PanelParamInternet->SetAlign(alClient);
  }
  FicheParametresInternetPage = fiche;
}

}  // namespace

void DemarrerEcransServeur() {
  // The session settings the window keeps (the recent bases).
  if (!DonnerRegistreProduit()) InitialiserRegistreProduit(DonnerInfosProduit, 4);
  InitialiserComposantsUI();
  InitialiserEcrans();
  DefinirSourceCompteursImpression();
  // The main window's e-mail and proxy settings command shows the messaging's window.
  ConfigurationEmailProxy().Installer("EcransServeur", [] { ConfigurerEmailProxy(); });
  // A new first day of the school year, kept when the general parameters close, moves the
  // students' class memberships with the year (inside the move's own modification bracket).
  CrochetsParamGeneraux().RecalerClassesEleves.Installer("EcransServeur", [](TDateTime nouveau, TDateTime ancien) {
    DeplacerAnneeScolaireEleves(nouveau, ancien);
  });
  // The general parameters' INTERNET page shows the messaging's connection parameters.
  CrochetsParamGeneraux().AfficherParametresInternet.Installer("EcransServeur", AfficherParametresInternetPage);
  CrochetsParamGeneraux().FermerParametresInternet.Installer("EcransServeur", FermerParametresInternetPage);
  // The messaging's windows (SMS types, SMS preview and launch, the support mail and the e-mail
  // settings it asks for when they are incomplete) and the previous year's transfer confirmation.
  InitialiserFichesMessagerie();
  InitialiserFicheParametresInternet();
  InstallerFicheTransfertHistorique();
}

void ArreterEcransServeur() {
  ConfigurationEmailProxy().Retirer("EcransServeur");
  CrochetsParamGeneraux().RecalerClassesEleves.Retirer("EcransServeur");
  FermerParametresInternetPage();
  CrochetsParamGeneraux().AfficherParametresInternet.Retirer("EcransServeur");
  CrochetsParamGeneraux().FermerParametresInternet.Retirer("EcransServeur");
  TerminerEcrans();
}

TFormRadirirPrincipal* OuvrirFenetresServeur(IServeurFenetrePrincipale& serveur) {
  auto* fenetre = new TFormRadirirPrincipal(&Application(), serveur);
  fenetre->Show();
  if (serveur.Moteur().EstBaseChargee()) {
    fenetre->CmdAfficherEcransClick(nullptr);
    // Beside the server's window, its top aligned with it, inside the screen.
    if (FicheMenus) {
      FicheMenus->SetBounds(fenetre->Left() + fenetre->Width() + 8, fenetre->Top(), FicheMenus->Width(),
                            FicheMenus->Height());
      GarderDansEcran(*FicheMenus);
    }
  }
  return fenetre;
}

void GarderDansEcran(TCustomForm& fiche) {
  const int32_t largeur = std::min(fiche.Width(), Screen().Width), hauteur = std::min(fiche.Height(), Screen().Height);
  const int32_t gauche = std::clamp(fiche.Left(), 0, Screen().Width - largeur);
  const int32_t haut = std::clamp(fiche.Top(), 0, Screen().Height - hauteur);
  fiche.SetBounds(gauche, haut, largeur, hauteur);
}

namespace {
// No one at a terminal: no login asked; what the server writes is kept for an error report.
class TConsoleSansTerminal : public IConsoleApplication {
 public:
  bool EstInteractive() const override { return false; }
  bool LireSecret(const std::string&, std::string&) override { return false; }
  void Ecrire(const std::string& texte) override { sortie << texte; }
  void Erreur(const std::string& texte) override { sortie << texte; }
  std::ostringstream sortie;
};
}  // namespace

bool ExecuterSurBaseDemonstration(const std::string& dossier, const std::function<void(TApplicationRadirir&)>& pendant,
                                  std::string& erreurs) {
  const std::vector<std::string> arguments = {"korvale-server", "--demo", "--donnees", dossier, "--port", "0",
                                              "--port-udp", "0", "--adresse", "127.0.0.1"};
  TConsoleSansTerminal console;
  std::ostringstream& sortie = console.sortie;
  // The units start once per process.
  static bool demarre = false;
  if (!demarre) {
    if (!DemarrerUnitesServeur(arguments, sortie)) {
      erreurs = sortie.str();
      return false;
    }
    demarre = true;
  }
  TBoucleEvenements boucle;
  TApplicationRadirir application(arguments, &boucle, &console);
  application.RemplirBaseDemonstration = [] { return DecrireContenuBase(RemplirBaseDemonstration()); };
  bool servi = false;
  application.SurEnService = [&](TApplicationRadirir& a) {
    servi = true;
    pendant(a);
    a.Terminer();
  };
  const int code = application.Executer();
  if (code != 0 || !servi) {
    erreurs = sortie.str() + "le serveur n'a pas servi la base de d\xE9monstration (code " + std::to_string(code) + ")";
    return false;
  }
  return true;
}

}  // namespace korvale
