#include "server/ApplicationRadirir.h"
#include "server/LigneCommandeRadirir.h"

#include "server/ApplicationNetlib.h"

#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>

#include "foundation/objects/Exception.h"
#include "foundation/objects/ServicesApplication.h"
#include "foundation/system/BCFile.h"
#include "foundation/text/ChaineUnicode.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/orders/ParametreSecuriteClientRadirir.h"
#include "network/orders/VclRadirir.h"
#include "network/transport/VclCommTcp.h"
#include "network/transport/VclCommUdp.h"
#include "platform/BaseRegistre.h"
#include "platform/BoucleEvenements.h"
#include "users/BaseUtilisateurs.h"
#include "users/NetUser.h"
#include "users/Utilisateur.h"
#include "server/JournalEvenements.h"
#include "netbase/domain/EnregistrementBaseClientEtRadirir.h"
#include "netbase/NetBase.h"
#include "netbase/domain/GestionnaireFichier.h"
#include "server/FenetrePrincipaleRadirir.h"
#include "server/KorVersion.h"
#include "users/DroitsSession.h"
#include "server/FicheGlobale.h"
#include "server/GestionnaireFichierRadirir.h"
#include "server/KorNetBaseRadirir.h"
#include "server/MoteurRadirir.h"
#include "server/Noyau.h"
#include "server/OptionsKORVALE.h"
#include "server/ServicesDomaineRadirir.h"
#include "server/TransportFtpCurl.h"
#include "server/backup/RestaurationBase.h"
#include "server/backup/SauvegardesRadirir.h"
#include "network/transport/HorlogeTransport.h"

namespace korvale {

namespace {

// The process's terminal.
class TConsoleSysteme : public IConsoleApplication {
public:
  bool EstInteractive() const override { return ::isatty(STDIN_FILENO) == 1; }
  bool LireSecret(const std::string& invite, std::string& secret) override {
    std::cout << invite << std::flush;
    termios ancien{};
    bool masque = ::tcgetattr(STDIN_FILENO, &ancien) == 0;
    if (masque) {
      termios sansEcho = ancien;
      sansEcho.c_lflag &= ~static_cast<tcflag_t>(ECHO);
      ::tcsetattr(STDIN_FILENO, TCSANOW, &sansEcho);
    }
    // The stop signals are blocked (they reach the program through its signalfd), so the read
    // waits on the terminal and on that descriptor together: Ctrl-C at the prompt ends the wait.
    const bool lu = AttendreLigne() && static_cast<bool>(std::getline(std::cin, secret));
    if (masque) ::tcsetattr(STDIN_FILENO, TCSANOW, &ancien);
    std::cout << std::endl;
    return lu;
  }
  void DefinirDescripteurArret(int descripteur) override { arret_ = descripteur; }
  // The system's texts are Windows-1252; the terminal speaks UTF-8.
  void Ecrire(const std::string& texte) override { std::cout << PageDeCodeVersUTF8(texte, 1252) << std::endl; }
  void Erreur(const std::string& texte) override { std::cerr << PageDeCodeVersUTF8(texte, 1252) << std::endl; }

private:
  // True when a line can be read (already buffered, or the terminal readable); False when the
  // stop descriptor became readable first.
  bool AttendreLigne() {
    if (arret_ < 0 || std::cin.rdbuf()->in_avail() > 0) return true;
    pollfd attente[2] = {{STDIN_FILENO, POLLIN, 0}, {arret_, POLLIN, 0}};
    for (;;) {
      if (::poll(attente, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return true;
      }
      if (attente[1].revents & POLLIN) return false;
      if (attente[0].revents) return true;
    }
  }
  int arret_ = -1;
};

// Thrown when the program is asked to stop while it waits for the supervisor's password: the
// start ends there, cleanly, with nothing put in service.
struct TArretAuDemarrage {};

bool CreerDossier(const std::string& d) {
  struct stat s;
  if (::stat(d.c_str(), &s) == 0) return S_ISDIR(s.st_mode);
  // Parents first.
  size_t p = d.find_last_of('/', d.size() > 1 ? d.size() - 2 : 0);
  if (p != std::string::npos && p > 0 && !CreerDossier(d.substr(0, p))) return false;
  return ::mkdir(d.c_str(), 0700) == 0 || (::stat(d.c_str(), &s) == 0 && S_ISDIR(s.st_mode));
}

std::string Option(const std::vector<std::string>& a, const std::string& nom) {
  for (size_t i = 1; i + 1 < a.size(); ++i)
    if (a[i] == nom) return a[i + 1];
  return {};
}

std::string NomSansDossierNiExtension(const std::string& chemin) {
  std::string n = chemin.substr(chemin.find_last_of('/') == std::string::npos ? 0 : chemin.find_last_of('/') + 1);
  size_t p = n.find_last_of('.');
  return p == std::string::npos || p == 0 ? n : n.substr(0, p);
}

}  // namespace

void LireLimitesConnexions(TBaseRegistre& registre, TCommunicationTcpRadirir& tcp) {
  uint32_t valeur = 0;
  if (registre.LireEntier(TRuche::Machine, KCleReseau, "ConnexionsNonAuthentifieesParAdresse", valeur) ==
      TStatutRegistre::srOk)
    tcp.MaximumNonAuthentifieesParAdresse = valeur;
  if (registre.LireEntier(TRuche::Machine, KCleReseau, "ConnexionsNonAuthentifiees", valeur) == TStatutRegistre::srOk)
    tcp.MaximumNonAuthentifiees = valeur;
  if (registre.LireEntier(TRuche::Machine, KCleReseau, "SecondesAvantLogin", valeur) == TStatutRegistre::srOk)
    tcp.DelaiMaximumAvantLogin = TInstantMs{valeur} * 1000;
}

TApplicationRadirir::TApplicationRadirir(std::vector<std::string> arguments, TBoucleEvenements* boucle,
                                         IConsoleApplication* console)
    : Arguments(std::move(arguments)), Boucle(boucle), Console(console) {
  if (!Console) {
    ConsolePropre = std::make_unique<TConsoleSysteme>();
    Console = ConsolePropre.get();
  }
  NomApplication = NomSansDossierNiExtension(Arguments.empty() ? std::string("korvale-server") : Arguments[0]);
  DefinirService();
  ServiceNT.DetecterModeService(Arguments);
}

TApplicationRadirir::~TApplicationRadirir() { ArreterSignaux(); }

void TApplicationRadirir::DefinirService() {
  const TypeVersion version = DonnerVersionProduit();
  DefinirVersionConnexion(version);
  const std::string chiffres = std::to_string(version.Majeur) + std::to_string(version.Mineur);
  ServiceNT.Nom = "RadirirVALE" + chiffres + "Service";
  ServiceNT.NomAffiche = "Radirir VALE" + chiffres;
  ServiceNT.Description = "Service du Radirir Korvale";
}

std::string TApplicationRadirir::ChoisirRepertoireDonnees(const std::vector<std::string>& arguments) {
  std::string d = Option(arguments, "--donnees");
  if (d.empty())
    if (const char* e = std::getenv("KORVALE_DONNEES")) d = e;
  if (d.empty()) {
    const char* h = std::getenv("HOME");
    d = std::string(h && *h ? h : ".") + "/.local/share/korvale";
  }
  if (d.back() != '/') d += '/';
  return d;
}

void TApplicationRadirir::Signaler(const std::string& texte) {
  Console->Erreur(NomApplication + " : " + texte);
  AjouterEvenementJournal("Base", JournalEvenements_RS_PrioriteErreur, texte, "");
}

int TApplicationRadirir::Executer() {
  int code = 0;
  bool arrete = false;
  try {
    Initialiser();
  } catch (const TArretAuDemarrage&) {
    // Nothing was made yet (no base, no password): the configuration is not written either.
    arrete = true;
    ConfigurationLue = false;
    Console->Ecrire("Arr\xEAt demand\xE9 : rien n'est mis en service.");
  } catch (const Exception& e) {
    Signaler(e.Message());
    code = 1;
  } catch (const std::exception& e) {
    Signaler(e.what());
    code = 1;
  }
  if (code == 0 && !arrete) BouclePrincipale();
  // What the program shows over the server goes before the server's end.
  if (SurFinBoucle) SurFinBoucle();
  Finaliser();
  if (code == 0 && EnregistrementFinalEchoue) code = CodeSortieEnregistrementFinal;
  return code;
}

void TApplicationRadirir::Initialiser() {
  if (++CompteurInitialisation != 1) return;
  if (!Boucle) Boucle = &DonnerBoucleEvenements();
  DemarrerSignaux();

  InitialiserOptionsKORVALE();
  Donnees = ChoisirRepertoireDonnees(Arguments);
  if (!CreerDossier(Donnees)) throw Exception("Impossible de cr\xE9" "er le dossier de donn\xE9" "es " + Donnees);
  // Said before anything else tries to write there (the lock would otherwise look taken).
  if (::access(Donnees.c_str(), W_OK | X_OK) != 0)
    throw Exception("Le dossier de donn\xE9" "es " + Donnees + " ne peut pas \xEAtre \xE9" "crit (" + std::strerror(errno) + ")");
  // It holds the supervisor's digest and the users file: its owner's only.
  struct stat etat;
  if (::stat(Donnees.c_str(), &etat) == 0 && etat.st_uid == ::geteuid() && (etat.st_mode & 077) != 0)
    ::chmod(Donnees.c_str(), etat.st_mode & 0700);
  DefinirRacineRegistre(Donnees + "registre");

  // Journal and its categories.
  DefinirDossierJournal(Donnees);
  DeclarerCategorieJournal("Sauvegarde", "Sauvegarde", "", 0, true);
  DeclarerCategorieJournal("Archivage", "Archivage", "", 0, true);
  DeclarerCategorieJournal("Base", "Base de donn\xE9" "es", "", 0, true);

  long autre = 0;
  if (VerifierInstanceUnique(Donnees, &autre))
    throw Exception("Deuxi\xE8me VirUderiru !" +
                    (autre ? std::string(" (processus ") + std::to_string(autre) + ")" : std::string()));
  Verrou = true;
  MarquerExecution();

  // Configuration.
  TResultatChargement r = ChargerParametresRadirir(Donnees, Configuration);
  ConfigurationLue = true;
  if (r.Statut == TStatutLectureParametres::Tronque)
    Signaler("Fichier de configuration Radirir.cfg incomplet : valeurs par d\xE9" "faut, fichier conserv\xE9 sous " +
             r.FichierMisDeCote);
  else if (r.Statut == TStatutLectureParametres::SignatureInvalide)
    Signaler("Fichier de configuration Radirir.cfg non reconnu : ignor\xE9");

  // A newer build on the update servers (never for the daemon; nothing is installed without a window).
  // An updater started replaces the program: nothing more is put in service, the loop ends at
  // once and the application closes.
  if (!EstLanceEnService() &&
      VerifierMiseAJourAuDemarrage(DonnerBaseRegistre(), CodeProduit, Donnees, [this](const std::string& ligne) {
        Console->Ecrire(ligne);
      }) == TIssueMiseAJour::Lancee) {
    Terminer();
    return;
  }

  // Users.
  Utilisateurs = std::make_unique<TUtilisateursBase>(Donnees);
  std::string erreur;
  if (!Utilisateurs->LireFichierUtilisateurs(erreur)) throw Exception(erreur);
  ConnecterSuperviseur();
  // The base, before anything is put in service.
  InitialiserMoteurRadirir();
  // What the domain base and the merge of client files need of the server (the served base).
  InitialiserServicesDomaineRadirir(
      [this]() -> TKorCustomNetBase* { return Moteur_ ? Moteur_->DonnerBase() : nullptr; });
  // Base dumps for comparison: only the supervisor may ask for one, and the server writes it
  // into its own folder, whatever folder the request names.
  InitialiserEnregistrementBaseClientEtRadirir();
  DefinirDossierVidages(Donnees + "Vidages");
  ControleDemandeVidage().Installer("ApplicationRadirir", [] { return G_CodeUtilisateurConnecte == CodeSuperviseur; });
  DefinirRepertoireRacineBases(Donnees);
  // The automatic backups and archiving: their settings travel with the base, so they are in
  // place before the base is read; their timers run on the loop.
  InitialiserRestaurationBase();
  ControleListeArchives().Installer("ApplicationRadirir", [] { return G_CodeUtilisateurConnecte == CodeSuperviseur; });
  Sauvegardes_ = std::make_unique<TSauvegardesRadirir>(*Boucle, HorlogeMurale ? *HorlogeMurale : HorlogeMuraleSysteme(),
                                                       Donnees);
  Sauvegardes_->Demarrer();
  Moteur_ = std::make_unique<TMoteurRadirir>();
  InstallerServicesGestionnaireFichier();
  std::string resumeDemonstration;
  std::function<void()> remplir;
  if (EstDemonstration() && RemplirBaseDemonstration)
    remplir = [this, &resumeDemonstration] { resumeDemonstration = RemplirBaseDemonstration(); };
  if (!Moteur_->ChargerBase(DonnerNomFichierBase(), erreur, false, remplir)) throw Exception(erreur);
  Sauvegardes_->SurBaseChargee();
  if (!resumeDemonstration.empty())
    Console->Ecrire("Base de d\xE9monstration " + DonnerNomFichierBase() + " cr\xE9\xE9" "e : " + resumeDemonstration);
  Console->Ecrire("Base " + DonnerNomFichierBase() + " ouverte");
  MettreEnService();
}

bool TApplicationRadirir::EstDemonstration() const {
  for (size_t i = 1; i < Arguments.size(); ++i)
    if (Arguments[i] == "--demo") return true;
  return false;
}

void TApplicationRadirir::InstallerServicesGestionnaireFichier() {
  // What the file commands ask of the application: the served base's state, its save and close.
  // The teacher check (the connected teacher and the perimeter) is the domain's (KorService).
  const std::string unite = "ApplicationRadirir";
  TServicesGestionnaireFichier& s = DonnerServicesGestionnaireFichier();
  s.EstProfesseurConnecte.Installer(unite, [] { return DonnerProfesseurConnecte() != 0; });
  s.EstBaseCouranteModifiee.Installer(unite, [this] {
    return Moteur_ && Moteur_->DonnerBase() && Moteur_->DonnerBase()->DonnerSession().EstOuverte();
  });
  s.EstModeExclusif.Installer(unite, [this] { return Radirir && Radirir->EstEnModeExclusif(); });
  s.EnregistrerModifications.Installer(unite, [this] { return Moteur_ && Moteur_->EnregistrerBase(); });
  s.FermerBaseCourante.Installer(unite, [this] { return Moteur_ && Moteur_->FermerBase(false); });
  s.MarquerBaseNonChargee.Installer(unite, [](int32_t indice) { TFicheGlobale::DonnerEntree(indice).Chargee = false; });
  s.EstBaseChargee.Installer(unite, [](int32_t indice) { return TFicheGlobale::DonnerEntree(indice).Chargee; });
  s.ArreterVerificateur.Installer(unite, [this] {
    if (Moteur_) Moteur_->LibererVerificateurSynchronisation();
  });
  // The auxiliary bases' objects live in the application's array (the served base's engine
  // frees its own).
  s.LibererNetBase.Installer(unite, [](int32_t indice) {
    if (indice != 0 && ExisteNetBase(indice)) LibererNetBase(indice);
  });
  // The menu's commands on a base index: the served base is the engine's, the others the array's;
  // each gets the manager of its kind.
  s.DonnerNetBase.Installer(unite, [this](int32_t indice) -> TNetBase* {
    if (indice == 0) return Moteur_ ? Moteur_->DonnerBase() : nullptr;
    return ExisteNetBase(indice) ? DonnerNetBase(indice) : nullptr;
  });
  s.CreerGestionnaire.Installer(unite, [](const std::string& nom, TNetBase* base) -> TGestionnaireFichier* {
    if (base != nullptr && base->DonnerIndex() == 0) return new TGestionnaireFichierRadirir(nom, base);
    return new TGestionnaireFichierBaseAuxiliaire(nom, base);
  });
}

void TApplicationRadirir::RetirerServicesGestionnaireFichier() {
  TServicesGestionnaireFichier& s = DonnerServicesGestionnaireFichier();
  RetirerCrochets("ApplicationRadirir", s.EstProfesseurConnecte, s.EstBaseCouranteModifiee, s.EstModeExclusif,
                  s.EnregistrerModifications, s.FermerBaseCourante, s.MarquerBaseNonChargee, s.EstBaseChargee,
                  s.ArreterVerificateur, s.LibererNetBase, s.DonnerNetBase, s.CreerGestionnaire);
}

std::string TApplicationRadirir::DonnerNomFichierBase() const {
  std::string nom = Option(Arguments, "--base");
  return nom.empty() ? Donnees + "Korvale.KOR" : nom;
}

void TApplicationRadirir::ConnecterSuperviseur() {
  std::string erreur;
  // A first password left in the data folder by the administrator (daemon installs):
  // taken once, kept only as its digest, and the file is removed.
  std::string fichier = Donnees + "motdepasse-superviseur";
  if (!Utilisateurs->AvecMotDePasseSuperviseur() && ::access(fichier.c_str(), F_OK) == 0) {
    std::FILE* f = std::fopen(fichier.c_str(), "rb");
    std::string m;
    if (f) {
      for (int c; (c = std::fgetc(f)) != EOF && c != '\n' && c != '\r';) m += static_cast<char>(c);
      std::fclose(f);
    }
    if (!Utilisateurs->ModifierMotDePasseSuperviseur(m, erreur)) throw Exception(erreur + " (" + fichier + ")");
    ::unlink(fichier.c_str());
  }
  // The demonstration's first start: a password drawn at random, shown this once (not in the
  // journal); later starts ask for it as for any password.
  if (EstDemonstration() && !EstLanceEnService() && !Utilisateurs->AvecMotDePasseSuperviseur()) {
    const std::string m = GenererMotDePasseSuperviseur();
    if (m.empty() || !Utilisateurs->ModifierMotDePasseSuperviseur(m, erreur))
      throw Exception("Mot de passe du superviseur de la d\xE9monstration impossible \xE0 choisir" +
                      (erreur.empty() ? std::string() : " : " + erreur));
    Console->Ecrire("D\xE9monstration : le mot de passe du superviseur (SPR) est " + m +
                    " (tir\xE9 au hasard, affich\xE9 cette seule fois : notez-le).");
    return;
  }
  // Daemon mode, or nobody to ask: nothing is asked.
  if (EstLanceEnService() || !Console->EstInteractive()) return;
  if (!Utilisateurs->AvecMotDePasseSuperviseur()) {
    Console->Ecrire("Premier d\xE9marrage : choisissez le mot de passe du superviseur (SPR), de 8 \xE0 12 caract\xE8res.");
    for (int essai = 0; essai < 3; ++essai) {
      std::string m1, m2;
      if (!Console->LireSecret("Mot de passe : ", m1) || !Console->LireSecret("Confirmation : ", m2)) {
        if (EstArretDemande()) throw TArretAuDemarrage();
        break;
      }
      if (m1 != m2) {
        Console->Erreur("Les deux saisies diff\xE8rent.");
        continue;
      }
      if (Utilisateurs->ModifierMotDePasseSuperviseur(m1, erreur)) return;
      Console->Erreur(erreur);
    }
    return;  // MettreEnService refuses and says why
  }
  for (int essai = 0; essai < 3; ++essai) {
    std::string m;
    if (!Console->LireSecret("Mot de passe du superviseur (SPR) : ", m)) {
      if (EstArretDemande()) throw TArretAuDemarrage();
      break;
    }
    if (Utilisateurs->VerifierSuperviseur(m)) return;
    Console->Erreur("Mot de passe incorrect.");
  }
  throw Exception("Pas de connection");
}

void TApplicationRadirir::MettreEnService() {
  if (!Utilisateurs->PeutMettreEnService())
    throw Exception("Le superviseur (SPR) n'a pas de mot de passe : rien n'est mis en service. Lancez le serveur "
                    "depuis un terminal pour le choisir, ou d\xE9posez-le dans le fichier " +
                    Donnees + "motdepasse-superviseur.");
  // The server-data component: its TCP transport, the connection phases and the request road.
  Radirir.reset(new TBcRadirirDonnees(*Boucle));
  TCommunicationTcpRadirir* Tcp = &Radirir->TcpServeur();
  // The application name, in both communications: clients look for "KORVALE" in their presence
  // requests.
  Radirir->AffecterNomApplication(NomProduit);
  std::string adresse = Option(Arguments, "--adresse");
  Tcp->AdresseLocale = adresse.empty() ? "0.0.0.0" : adresse;
  // "--port" and "--port-udp" override the configured ports for this run only; the file keeps
  // its own. UDP answers the clients' presence requests on the same address.
  std::string port = Option(Arguments, "--port");
  Tcp->Port = port.empty() ? Configuration.PortTcp : port;
  TCommunicationUdpRadirir& Udp = Radirir->UdpServeur();
  Udp.AdresseLocale = Tcp->AdresseLocale;
  std::string portUdp = Option(Arguments, "--port-udp");
  Udp.Port = portUdp.empty() ? Configuration.PortUdp : portUdp;
  // "--limite-identifications": identifications a minute per address (the limiter's own 60
  // otherwise); a load bench whose clients all come from one address raises it.
  if (std::optional<uint32_t> limite = LireLimiteIdentifications(Option(Arguments, "--limite-identifications")))
    Radirir->LimiteurIdentifications().AffecterLimite(*limite);
  // Connections that have not logged in: how many one address and the whole server may hold,
  // and how long one may wait (settings "ConnexionsNonAuthentifieesParAdresse",
  // "ConnexionsNonAuthentifiees" and "SecondesAvantLogin" of the key "Software\Belcroft\Reseau",
  // machine hive; 0 lifts the cap; the component's defaults without them).
  LireLimitesConnexions(DonnerBaseRegistre(), *Tcp);
  // The component is set up: its ports are the ones a reset of its settings comes back to.
  Radirir->Loaded();
  Radirir->DefinirUtilisateurs(Utilisateurs->DonnerServicesRadirir());
  TBcRadirirDonnees* composant = Radirir.get();
  Radirir->ExecuterRequete = [](TBcClientRadirir&, uint32_t connexion, uint32_t n, const uint8_t* p,
                                uint32_t parametre, uint32_t code) {
    TMoteurRadirir::ExecuterRequete(connexion, code, parametre, n, p);
  };
  Moteur_->AttacherComposant(composant);
  FiltrerRequetesSelonDroits(*composant);
  // The security parameters ("radirir.txt" of the data folder; the default level without it).
  Securite = std::make_unique<TClassParametreSecuriteClientRadirir>();
  Securite->RepertoireBase = Donnees;
  Securite->NomFichier = "radirir.txt";
  Securite->RepertoireJournal = "journaux";
  Securite->SousRepertoireJournal = "connexions_radirir";
  Securite->AttacherProtections(Radirir->ListeNoire(), Radirir->UdpServeur().DonnerLimiteur());
  Securite->ChargerParametres();
  // The daily connection log, written at the interval of the security level.
  if (Securite->JournalActif()) {
    TClassParametreSecuriteClientRadirir* securite = Securite.get();
    TimerJournal = Boucle->AjouterTimer(Securite->IntervalleJournal(), [securite] { securite->EcrireJournalConnexions(); },
                                        true);
  }
  if (!Radirir->ActiverRadirir())
    throw Exception("Impossible d'\xE9" "couter sur le port TCP " + Tcp->Port + " ou UDP " + Udp.Port + " : " +
                    (Tcp->DernierMessage.empty() ? Udp.DernierMessage : Tcp->DernierMessage));
  std::string refus;
  if (!Moteur_->PeutActiver(Utilisateurs->PeutMettreEnService(), refus)) {
    Radirir->DesactiverRadirir();
    throw Exception(refus);
  }
  Moteur_->DefinirEnService(true);
  DefinirServeurDonnees(Radirir.get());
  FenetrePrincipale_ = std::make_unique<TFenetrePrincipaleRadirir>(
      *Moteur_, *Radirir, *Sauvegardes_, HorlogeMurale ? *HorlogeMurale : HorlogeMuraleSysteme(), EstLanceEnService());
  TimerImportAutomatique = Boucle->AjouterTimer(
      DelaiVerificationImportAutomatique,
      [this] {
        // Not from inside a nested wait (a modal window, a request waiting): the next tick checks.
        if (Boucle->Profondeur() > 1) return;
        if (FenetrePrincipale_ && Radirir) FenetrePrincipale_->Commandes().ActualiserImportAutomatique(Radirir->EstActif());
      },
      true);
  std::string ligne = "Korvale server listening on " + Tcp->AdresseLocale + ":" +
                      std::to_string(Tcp->DonnerPortEcoute()) + " (TCP) and " +
                      std::to_string(Udp.DonnerPortLocal()) + " (UDP), data folder " + Donnees;
  Console->Ecrire(ligne);
  AjouterEvenementJournal("Base", JournalEvenements_RS_PrioriteInfo, "Serveur en service", ligne);
  if (SurEnService) SurEnService(*this);
}

void TApplicationRadirir::TLibererComposant::operator()(TBcRadirirDonnees* composant) const {
  ::korvale::Free(composant);
}

uint16_t TApplicationRadirir::DonnerPortEcoute() const { return Radirir ? Radirir->TcpServeur().DonnerPortEcoute() : 0; }

TCommunicationTcpRadirir* TApplicationRadirir::Transport() { return Radirir ? &Radirir->TcpServeur() : nullptr; }

bool TApplicationRadirir::BloquerSignaux() {
  sigset_t s;
  sigemptyset(&s);
  sigaddset(&s, SIGTERM);
  sigaddset(&s, SIGINT);
  sigaddset(&s, SIGHUP);
  return ::pthread_sigmask(SIG_BLOCK, &s, nullptr) == 0;
}

void TApplicationRadirir::DemarrerSignaux() {
  if (!BloquerSignaux()) return;
  sigset_t s;
  sigemptyset(&s);
  sigaddset(&s, SIGTERM);
  sigaddset(&s, SIGINT);
  // The terminal closing (SIGHUP) ends the server as SIGTERM does, with its final save.
  sigaddset(&s, SIGHUP);
  DescripteurSignaux = ::signalfd(-1, &s, SFD_NONBLOCK | SFD_CLOEXEC);
  if (DescripteurSignaux < 0) return;
  Console->DefinirDescripteurArret(DescripteurSignaux);
  Boucle->AjouterDescripteur(DescripteurSignaux, evLecture, [this](int fd, uint32_t) {
    signalfd_siginfo info;
    while (::read(fd, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) SignalArret = static_cast<int>(info.ssi_signo);
    Arreter();
  });
}

void TApplicationRadirir::ArreterSignaux() {
  if (DescripteurSignaux < 0) return;
  Console->DefinirDescripteurArret(-1);
  if (Boucle) Boucle->RetirerDescripteur(DescripteurSignaux);
  ::close(DescripteurSignaux);
  DescripteurSignaux = -1;
}

bool TApplicationRadirir::EstArretDemande() const {
  if (DescripteurSignaux < 0) return false;
  // Taken off the descriptor (non-blocking): the stop is acted on here, once.
  bool demande = false;
  signalfd_siginfo info;
  while (::read(DescripteurSignaux, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) demande = true;
  return demande;
}

void TApplicationRadirir::Terminer() {
  if (Boucle) Boucle->Quitter();
}

void TApplicationRadirir::Arreter() {
  // Nothing in service, or a second stop while the first one waits: the loop ends now.
  if (ArretEnCours || !Radirir || !Boucle) return Terminer();
  // Requests are read by the outermost turn: a stop that arrives inside a nested wait comes
  // back once that wait is over, so that no connection is read inside its own handling.
  if (Boucle->Profondeur() > 1) {
    if (SurArretPendantAttente) SurArretPendantAttente();
    Boucle->AjouterTimer(10, [this] { Arreter(); });
    return;
  }
  ArretEnCours = true;
  Radirir->CesserReception();
  if (FinEchangesArret()) return Terminer();
  // The idle turns end the loop once the answers have left; a peer that does not read them
  // holds the stop this long at most.
  TimerArret = Boucle->AjouterTimer(DelaiEchangesArret, [this] {
    TimerArret = 0;
    Terminer();
  });
}

bool TApplicationRadirir::PerdreFenetres(const std::string& raison) {
  const bool continuer = EstLanceEnService() || Console->EstInteractive();
  std::string suite;
  if (continuer) {
    // What the windows changed is on the disk before anything else happens.
    const bool enregistree = Moteur_ && Moteur_->EstBaseChargee() && Moteur_->EnregistrerBase();
    suite = std::string(enregistree ? "base enregistr\xE9" "e, " : "") + "le serveur continue sans fen\xEAtre";
  } else {
    suite = "arr\xEAt du serveur (lanc\xE9 sans terminal)";
  }
  Console->Erreur(NomApplication + " : affichage perdu (" + raison + ") : " + suite);
  AjouterEvenementJournal("Base", JournalEvenements_RS_PrioriteErreur, "Affichage perdu", raison + " : " + suite);
  if (!continuer) Arreter();
  return continuer;
}

bool TApplicationRadirir::FinEchangesArret() const { return !Radirir || !Radirir->TcpServeur().AEchangesEnCours(); }

namespace {

std::string HeureLocale(std::time_t instant) {
  std::tm t{};
  ::localtime_r(&instant, &t);
  char texte[32];
  return std::string(texte, std::strftime(texte, sizeof texte, "%d/%m/%Y %H:%M:%S", &t));
}

// The value of "<cle> <valeur>" lines of the run marker; empty when absent.
std::string ValeurMarque(const std::string& contenu, const std::string& cle) {
  for (size_t debut = 0; debut < contenu.size();) {
    size_t fin = contenu.find('\n', debut);
    if (fin == std::string::npos) fin = contenu.size();
    const std::string ligne = contenu.substr(debut, fin - debut);
    if (ligne.rfind(cle + " ", 0) == 0) return ligne.substr(cle.size() + 1, 40);
    debut = fin + 1;
  }
  return {};
}

}  // namespace

void TApplicationRadirir::MarquerExecution() {
  const std::string marque = Donnees + NomMarqueExecution;
  std::string contenu;
  if (TFile::Existe(marque)) {
    // Left by a run that never reached its clean end. What it says of that run is only shown.
    std::string precedente;
    if (!TFile::LireContenu(marque, contenu) || contenu.size() > 1024) contenu.clear();
    const std::string debut = ValeurMarque(contenu, "debut"), processus = ValeurMarque(contenu, "processus");
    if (!debut.empty()) precedente = " d\xE9marr\xE9 le " + debut;
    if (!processus.empty()) precedente += " (processus " + processus + ")";
    AjouterEvenementJournal("Base", JournalEvenements_RS_PrioriteErreur, "Arr\xEAt anormal du serveur",
                            "Le serveur" + precedente +
                                " ne s'est pas arr\xEAt\xE9 proprement (arr\xEAt forc\xE9, incident ou coupure de courant)");
  }
  contenu = "processus " + std::to_string(::getpid()) + "\ndebut " + HeureLocale(std::time(nullptr)) + "\n";
  std::string erreur;
  MarqueEcrite = TFile::EcrireEntier(marque, contenu.data(), contenu.size(), &erreur, 0600);
  if (!MarqueEcrite) Signaler("Impossible d'\xE9" "crire " + marque + " : " + erreur);
}

void TApplicationRadirir::EffacerMarqueExecution(bool baseEnregistree) {
  if (!MarqueEcrite) return;
  MarqueEcrite = false;
  const std::string marque = Donnees + NomMarqueExecution;
  if (::unlink(marque.c_str()) != 0 && errno != ENOENT) {
    Signaler("Impossible de supprimer " + marque + " : " + std::strerror(errno));
    return;
  }
  // The removal reaches the disk now: a power cut after a clean stop must not read as a crash.
  TFile::SynchroniserDossierDe(marque);
  const char* signal = SignalArret == SIGTERM ? "SIGTERM" : SignalArret == SIGINT ? "SIGINT" : SignalArret == SIGHUP ? "SIGHUP" : nullptr;
  AjouterEvenementJournal("Base", JournalEvenements_RS_PrioriteInfo, "Arr\xEAt du serveur",
                          std::string(signal ? "Arr\xEAt demand\xE9 par " + std::string(signal) : "Arr\xEAt demand\xE9") +
                              (baseEnregistree ? ", base enregistr\xE9" "e" : ""));
}

void TApplicationRadirir::BouclePrincipale() {
  if (!Boucle || Boucle->EstTermine()) return;
  Boucle->DefinirInactivite([this](int profondeur) {
    if (profondeur == 0) TServicesApplication::ExecuterServices(0);
    if (profondeur == 0 && SurInactivite) SurInactivite();
    // A stop in order ends the loop once its answers have left.
    if (ArretEnCours && FinEchangesArret()) Terminer();
  });
  Boucle->Executer();
  Boucle->DefinirInactivite(nullptr);
  TServicesApplication::ExecuterServices(0);
  TServicesApplication::ArreterServices();
}

void TApplicationRadirir::Finaliser() {
  if (CompteurInitialisation <= 0) return;
  if (--CompteurInitialisation != 0) return;
  if (TimerJournal) Boucle->SupprimerTimer(TimerJournal);
  TimerJournal = 0;
  if (TimerArret) Boucle->SupprimerTimer(TimerArret);
  TimerArret = 0;
  if (TimerImportAutomatique) Boucle->SupprimerTimer(TimerImportAutomatique);
  TimerImportAutomatique = 0;
  ArretEnCours = false;
  FenetrePrincipale_.reset();
  if (Radirir) DefinirServeurDonnees(nullptr);
  // The base is saved once nobody can change it any more (the loop no longer runs: nothing is
  // read from the connections), then the connections close: what was sent to the clients
  // leaves before the end of their streams.
  TerminerServicesDomaineRadirir();
  bool baseEnregistree = false;
  if (Moteur_) {
    Moteur_->DefinirEnService(false);
    baseEnregistree = Moteur_->EstBaseChargee();
    // A save that raises failed as one that answers false: the stop goes on in order (the
    // connections closed, the journal told, the lock released) and the exit status says so.
    bool fermee = false;
    try {
      fermee = Moteur_->FermerBase(true);
    } catch (const Exception& e) {
      Signaler(e.Message());
    } catch (const std::exception& e) {
      Signaler(e.what());
    }
    if (!fermee) {
      baseEnregistree = false;
      EnregistrementFinalEchoue = true;
      Signaler("Impossible d'enregistrer la base " + DonnerNomFichierBase());
    }
    Moteur_->AttacherComposant(nullptr);
    Moteur_.reset();
  }
  if (Radirir) Radirir->DesactiverRadirir();
  RetirerServicesGestionnaireFichier();
  // After the last save of the base, which wrote the backup settings in force.
  Sauvegardes_.reset();
  if (Radirir) {
    Securite.reset();
    Radirir.reset();
  }
  // The configuration is saved only when it was read: a refused second instance never
  // writes over the first one's file.
  if (ConfigurationLue && !SauverParametresRadirir(Donnees, Configuration)) {
    EnregistrementFinalEchoue = true;
    Signaler("Impossible d'enregistrer Radirir.cfg");
  }
  ConfigurationLue = false;
  Utilisateurs.reset();
  ArreterSignaux();
  // A clean end, told to the journal; the next start finds no marker.
  EffacerMarqueExecution(baseEnregistree);
  if (Verrou) LibererInstanceUnique();
  Verrou = false;
  DonnerJournalEvenements().Fermer();
}

}  // namespace korvale
