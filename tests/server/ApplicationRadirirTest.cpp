#include "server/ApplicationRadirir.h"
#include "tests/server/ConsoleDeTest.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <deque>
#include <map>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "network/orders/NetTraitement.h"
#include "network/orders/VclRadirir.h"
#include "network/transport/CodecTrame.h"
#include "network/transport/VclCommUdp.h"
#include "platform/BaseRegistre.h"
#include "platform/BoucleEvenements.h"
#include "server/EcnRadirirPrincipal.h"
#include "server/FenetrePrincipaleRadirir.h"
#include "server/JournalEvenements.h"
#include "server/KorNetBaseRadirir.h"
#include "server/MoteurRadirir.h"
#include "server/UtilisateursServeur.h"
#include "server/backup/SauvegardesRadirir.h"
#include "network/transport/HorlogeTransport.h"
#include "foundation/system/DateHeure.h"
#include "tests/network/orders/ClientRadirirDeTest.h"
#include "users/BaseUtilisateurs.h"
#include "users/MotDePasse.h"

using namespace korvale;
namespace fs = std::filesystem;

namespace {

using essai::TConsoleEssai;

bool ConnecterTcp(uint16_t port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(fd);
  return ok;
}

std::string LireContenu(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream o;
  o << f.rdbuf();
  return o.str();
}

class Application : public ::testing::Test {
protected:
  fs::path dossier = fs::temp_directory_path() / ("app-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
  TBoucleEvenements boucle;
  TConsoleEssai console;
  void SetUp() override { fs::remove_all(dossier); }
  void TearDown() override {
    LibererJournalEvenements();
    fs::remove_all(dossier);
  }
  std::vector<std::string> Args(std::vector<std::string> plus = {}) {
    std::vector<std::string> a = {"/usr/bin/korvale-server", "--donnees", dossier.string(), "--port", "0", "--port-udp", "0",
                                  "--adresse", "127.0.0.1"};
    a.insert(a.end(), plus.begin(), plus.end());
    return a;
  }
};

TEST_F(Application, NothingInServiceWithoutSupervisorPassword) {
  TApplicationRadirir app(Args(), &boucle, &console);
  bool enService = false;
  app.SurEnService = [&](TApplicationRadirir&) { enService = true; };
  EXPECT_EQ(app.Executer(), 1);
  EXPECT_FALSE(enService);
  EXPECT_NE(console.erreurs.find("mot de passe"), std::string::npos);
  EXPECT_EQ(console.demandes, 0);
}

TEST_F(Application, FirstRunAsksPasswordListensRefusesSecondInstanceAndEndsOnSigterm) {
  console.interactive = true;
  console.secrets = {"court", "court", "motdepasse1", "motdepasse1"};
  TApplicationRadirir app(Args(), &boucle, &console);
  bool connecte = false, composantEnService = false, udpEcoute = false;
  uint32_t profilServi = 0;
  int codeSecond = -1;
  std::string erreursSecond;
  app.SurEnService = [&](TApplicationRadirir& a) {
    // The server-data component serves the send API while the server is in service.
    composantEnService = a.Composant() && DonnerServeurDonnees() == a.Composant() && a.Composant()->EstActif() &&
                         a.Transport() == &a.Composant()->TcpServeur();
    connecte = ConnecterTcp(a.DonnerPortEcoute());
    // Presence requests are answered on UDP beside the TCP listener.
    udpEcoute = a.Composant()->UdpServeur().EstActif() && a.Composant()->UdpServeur().DonnerPortLocal() != 0;
    // It serves under the default server profile of the users base.
    profilServi = a.Composant()->DonnerIdentProfilRadirir();
    EXPECT_EQ(profilServi, DonnerIdentProfilRadirir("Bidon"));
    TBoucleEvenements autreBoucle;
    TConsoleEssai autreConsole;
    TApplicationRadirir second(Args(), &autreBoucle, &autreConsole);
    codeSecond = second.Executer();
    erreursSecond = autreConsole.erreurs;
    ::pthread_kill(::pthread_self(), SIGTERM);
  };
  EXPECT_EQ(app.Executer(), 0);
  EXPECT_TRUE(connecte);
  EXPECT_TRUE(udpEcoute);
  EXPECT_NE(profilServi, 0u);
  EXPECT_TRUE(composantEnService);
  EXPECT_EQ(DonnerServeurDonnees(), nullptr);
  EXPECT_EQ(codeSecond, 1);
  EXPECT_NE(erreursSecond.find("Deuxi\xE8me VirUderiru !"), std::string::npos);
  EXPECT_NE(console.sortie.find("listening on 127.0.0.1:"), std::string::npos);
  // Saved at the end; the supervisor's password is kept only as a digest.
  EXPECT_EQ(fs::file_size(dossier / "Radirir.cfg"), 855u);
  std::string mdp = LireContenu(dossier / "Superviseur.mdp");
  EXPECT_EQ(mdp.find("motdepasse1"), std::string::npos);
  EXPECT_EQ(mdp.find("MOTDEPASSE1"), std::string::npos);
  EXPECT_NE(LireContenu(dossier / "JournalEvenements" / "Journal.log").find("Serveur en service"), std::string::npos);
  // The data folder and the digest are their owner's only.
  EXPECT_EQ(fs::status(dossier).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(fs::status(dossier / "Superviseur.mdp").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);

  // Next start: the login is asked; three wrong answers end the start-up.
  TConsoleEssai c2;
  c2.interactive = true;
  c2.secrets = {"faux1", "faux2", "faux3", "motdepasse1"};
  TApplicationRadirir refuse(Args(), &boucle, &c2);
  EXPECT_EQ(refuse.Executer(), 1);
  EXPECT_NE(c2.erreurs.find("Pas de connection"), std::string::npos);
}

// A stop signal while the supervisor's password is asked (the terminal's read gives up when the
// stop descriptor becomes readable) ends the start there: exit 0, nothing in service, no base, no
// password and no configuration written. Both prompts: the first start's and a later one's.
TEST_F(Application, AStopSignalAtThePasswordPromptEndsTheStartWithNothingMade) {
  struct ConsoleInterrompue : TConsoleEssai {
    int signal = SIGINT;
    int descripteur = -1, vu = -1;
    void DefinirDescripteurArret(int d) override { descripteur = d; }
    bool LireSecret(const std::string& invite, std::string& secret) override {
      if (!secrets.empty()) return TConsoleEssai::LireSecret(invite, secret);
      ++demandes;
      vu = descripteur;
      ::pthread_kill(::pthread_self(), signal);  // blocked: it waits on the stop descriptor
      return false;
    }
  };
  for (bool motDePasse : {false, true})
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
      SCOPED_TRACE(std::to_string(motDePasse) + " " + std::to_string(signal));
      fs::remove_all(dossier);
      fs::create_directories(dossier);
      if (motDePasse) {
        TUtilisateursProvisoires u(dossier.string());
        std::string e;
        ASSERT_TRUE(u.LireFichierUtilisateurs(e)) << e;
        ASSERT_TRUE(u.ModifierMotDePasseSuperviseur("motdepasse1", e)) << e;
      }
      const bool avecMotDePasse = fs::exists(dossier / "Superviseur.mdp");
      ConsoleInterrompue c;
      c.interactive = true;
      c.signal = signal;
      bool enService = false;
      {
        TApplicationRadirir app(Args(), &boucle, &c);
        app.SurEnService = [&](TApplicationRadirir&) { enService = true; };
        EXPECT_EQ(app.Executer(), 0);
      }
      EXPECT_GE(c.vu, 0);           // the prompt waited on the stop descriptor
      EXPECT_EQ(c.descripteur, -1);  // withdrawn when the application stopped
      EXPECT_FALSE(enService);
      EXPECT_EQ(c.demandes, 1);
      EXPECT_NE(c.sortie.find("Arr\xEAt demand\xE9 : rien n'est mis en service."), std::string::npos);
      EXPECT_TRUE(c.erreurs.empty()) << c.erreurs;
      EXPECT_FALSE(fs::exists(dossier / "Korvale.KOR"));
      EXPECT_FALSE(fs::exists(dossier / "Radirir.cfg"));
      EXPECT_EQ(fs::exists(dossier / "Superviseur.mdp"), avecMotDePasse);
      // The signal was read by the application's descriptor, not left pending for the next one.
      sigset_t attente;
      sigpending(&attente);
      EXPECT_FALSE(sigismember(&attente, signal));
    }
}

TEST_F(Application, DaemonModeAsksNothingAndTakesThePasswordFile) {
  fs::create_directories(dossier);
  std::ofstream(dossier / "motdepasse-superviseur") << "unsecretlong\n";
  console.interactive = true;
  TApplicationRadirir app(Args({"-svc"}), &boucle, &console);
  EXPECT_TRUE(app.EstLanceEnService());
  bool enService = false;
  app.SurEnService = [&](TApplicationRadirir&) {
    enService = true;
    app.Terminer();
  };
  EXPECT_EQ(app.Executer(), 0);
  EXPECT_TRUE(enService);
  EXPECT_EQ(console.demandes, 0);
  EXPECT_FALSE(fs::exists(dossier / "motdepasse-superviseur"));
  TUtilisateursProvisoires u(dossier.string());
  std::string e;
  ASSERT_TRUE(u.LireFichierUtilisateurs(e));
  EXPECT_TRUE(u.VerifierSuperviseur("UnSecretLong"));  // compared in upper case
  EXPECT_FALSE(u.VerifierSuperviseur("autre chose"));
  // The users base holds the supervisor with that password, coded, never in clear.
  ASSERT_TRUE(fs::exists(dossier / "Kor2008.Profils"));
  EXPECT_EQ(LireContenu(dossier / "Kor2008.Profils").find("unsecretlong"), std::string::npos);
  TUtilisateursBase base(dossier.string());
  ASSERT_TRUE(base.LireFichierUtilisateurs(e)) << e;
  EXPECT_TRUE(base.AvecMotDePasseSuperviseur());
  EXPECT_TRUE(base.VerifierSuperviseur("unsecretlong"));
  EXPECT_FALSE(base.VerifierSuperviseur(""));
  EXPECT_FALSE(base.ModifierMotDePasseSuperviseur("%pelinaxe84&", e));
}

// The supervisor's digest follows the users base's password. Whether it still does is checked on
// a thread while the start goes on; whatever next asks about the password (putting the base in
// service, a login, a new password, or the end) first sees that check through: a digest that no
// longer matched is written again, one that matched is left as it was, and a newer password is
// never overwritten by the older one.
TEST_F(Application, TheSupervisorsDigestFollowsTheUsersBaseWhateverAsksFirst) {
  struct TCas {
    const char* nom;
    bool perime;  // the digest was written for another password meanwhile
    std::function<void(TUtilisateursBase&)> demander;
    const char* attendu;  // the password the digest must hold once asked
  };
  const std::vector<TCas> cas = {
      {"service, stale", true, [](TUtilisateursBase& b) { EXPECT_TRUE(b.PeutMettreEnService()); }, "unsecretlong"},
      {"service, matching", false, [](TUtilisateursBase& b) { EXPECT_TRUE(b.PeutMettreEnService()); }, "unsecretlong"},
      {"login, stale", true,
       [](TUtilisateursBase& b) {
         EXPECT_TRUE(b.VerifierSuperviseur("unsecretlong"));
         EXPECT_FALSE(b.VerifierSuperviseur("autrechose1"));
       },
       "unsecretlong"},
      {"new password, stale", true,
       [](TUtilisateursBase& b) {
         std::string e;
         EXPECT_TRUE(b.ModifierMotDePasseSuperviseur("troisieme12", e)) << e;
       },
       "troisieme12"},
      {"end, stale", true, nullptr, "unsecretlong"},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.nom);
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    std::string e;
    {
      TUtilisateursBase base(dossier.string());
      ASSERT_TRUE(base.LireFichierUtilisateurs(e)) << e;
      ASSERT_TRUE(base.ModifierMotDePasseSuperviseur("unsecretlong", e)) << e;
    }
    if (c.perime) {
      TUtilisateursProvisoires u(dossier.string());
      ASSERT_TRUE(u.LireFichierUtilisateurs(e)) << e;
      ASSERT_TRUE(u.ModifierMotDePasseSuperviseur("autrechose1", e)) << e;
    }
    const std::string avant = LireContenu(dossier / "Superviseur.mdp");
    const auto empreinteTient = [&](const char* motDePasse) {
      TUtilisateursProvisoires u(dossier.string());
      std::string erreur;
      return u.LireFichierUtilisateurs(erreur) && u.VerifierSuperviseur(motDePasse);
    };
    {
      TUtilisateursBase base(dossier.string());
      ASSERT_TRUE(base.LireFichierUtilisateurs(e)) << e;
      EXPECT_TRUE(base.AvecMotDePasseSuperviseur());
      if (c.demander) {
        c.demander(base);
        // Seen through before the answer: the file already holds it.
        EXPECT_TRUE(empreinteTient(c.attendu));
      }
    }
    EXPECT_TRUE(empreinteTient(c.attendu));
    EXPECT_FALSE(empreinteTient("autrechose1"));
    if (!c.perime) {
      EXPECT_EQ(LireContenu(dossier / "Superviseur.mdp"), avant);  // same salt: not rewritten
    }
  }
}

// The caps on connections that have not logged in (how many, how long) come from the settings
// when they are there (0 lifts one), the component's defaults otherwise; the frame bound before login is the
// component's.
TEST_F(Application, TheCapsOnConnectionsNotLoggedInComeFromTheSettings) {
  for (bool reglees : {false, true}) {
    SCOPED_TRACE(reglees);
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    std::ofstream(dossier / "motdepasse-superviseur") << "unsecretlong\n";
    if (reglees) {
      DefinirRacineRegistre((dossier / "registre").string());
      ASSERT_EQ(DonnerBaseRegistre().EcrireEntier(TRuche::Machine, KCleReseau, "ConnexionsNonAuthentifieesParAdresse", 0),
                TStatutRegistre::srOk);
      ASSERT_EQ(DonnerBaseRegistre().EcrireEntier(TRuche::Machine, KCleReseau, "ConnexionsNonAuthentifiees", 7),
                TStatutRegistre::srOk);
      ASSERT_EQ(DonnerBaseRegistre().EcrireEntier(TRuche::Machine, KCleReseau, "SecondesAvantLogin", 9),
                TStatutRegistre::srOk);
    }
    TApplicationRadirir app(Args({"-svc"}), &boucle, &console);
    uint32_t parAdresse = 1, total = 1, trame = 0;
    TInstantMs delai = 0;
    app.SurEnService = [&](TApplicationRadirir& a) {
      delai = a.Transport()->DelaiMaximumAvantLogin;
      parAdresse = a.Transport()->MaximumNonAuthentifieesParAdresse;
      total = a.Transport()->MaximumNonAuthentifiees;
      trame = a.Transport()->TailleMaximaleTrameNonAuthentifiee;
      a.Terminer();
    };
    ASSERT_EQ(app.Executer(), 0);
    EXPECT_EQ(parAdresse, reglees ? 0u : MaximumNonAuthentifieesParAdresseParDefaut);
    EXPECT_EQ(total, reglees ? 7u : MaximumNonAuthentifieesParDefaut);
    EXPECT_EQ(trame, TailleMaximaleTrameAvantLogin);
    EXPECT_EQ(delai, (reglees ? 9 : SecondesAvantLoginParDefaut) * 1000);
  }
}

// In service, the main window's command engines are there and work on the served base; they go
// with the service.
TEST_F(Application, TheMainWindowsEnginesServeWhileInService) {
  fs::create_directories(dossier);
  std::ofstream(dossier / "motdepasse-superviseur") << "unsecretlong\n";
  TApplicationRadirir app(Args(), &boucle, &console);
  EXPECT_EQ(app.FenetrePrincipale(), nullptr);
  bool vu = false;
  app.SurEnService = [&](TApplicationRadirir& a) {
    TFenetrePrincipaleRadirir* f = a.FenetrePrincipale();
    ASSERT_NE(f, nullptr);
    vu = true;
    EXPECT_TRUE(f->Commandes().Enregistrer().Fait);
    EXPECT_EQ(f->UtilisateursConnectes().Actualiser(), 0);
    EXPECT_GE(f->RechercheFichiers().Rechercher(dossier.string(), "*.KOR"), 1u);  // the base and its copies
    EXPECT_TRUE(f->ReglagesSauvegarde().Actualiser().BaseChargee);
    a.Terminer();
  };
  EXPECT_EQ(app.Executer(), 0);
  EXPECT_TRUE(vu);
  EXPECT_EQ(app.FenetrePrincipale(), nullptr);
}

// The whole handshake of a client program against the running server; answers the access
// state, -2 when not identified, -3 when not authenticated, -1 when an answer is missing.
int ConnecterClient(TBoucleEvenements& boucle, uint16_t port, const std::string& code, const std::string& motDePasse) {
  ClientDeTest c(boucle);
  if (!c.Connecter(boucle, port)) return -1;
  c.EnvoyerIdentification(code);
  if (!AttendreBorne(boucle, [&] { return c.Nombre(CM_REPONSE_IDENTIFICATION) == 1; })) return -1;
  if (c.recus[CM_REPONSE_IDENTIFICATION][0][36] != 0) return -2;
  c.EnvoyerAuthentification(code, motDePasse);
  if (!AttendreBorne(boucle, [&] { return c.Nombre(CM_REPONSE_AUTHENTIFICATION) == 1; })) return -1;
  if (c.recus[CM_REPONSE_AUTHENTIFICATION][0][0] != 0) return -3;
  c.DemanderLogin(3, 0);
  if (!AttendreBorne(boucle, [&] { return c.Nombre(CM_REPONSE_LOGIN) == 1; })) return -1;
  return c.recus[CM_REPONSE_LOGIN][0][0];
}

TEST_F(Application, UsersOfTheUsersBaseLogInOverLoopbackWithTheirPasswords) {
  fs::create_directories(dossier);
  std::ofstream(dossier / "motdepasse-superviseur") << "unsecretlong\n";
  TApplicationRadirir app(Args({"-svc"}), &boucle, &console);
  int bon = -9, mauvais = -9, parDefaut = -9, superviseur = -9;
  app.SurEnService = [&](TApplicationRadirir& a) {
    // The administration gives "CE" a password; "SU" keeps the default one.
    if (RechercherUtilisateurParCodeBase("CE"))
      ModifierMotDePasseUtilisateurCourant(TMotDePasse("Bonjour1").DonnerValeurCodee(), true);
    bon = ConnecterClient(boucle, a.DonnerPortEcoute(), "CE", "Bonjour1");
    mauvais = ConnecterClient(boucle, a.DonnerPortEcoute(), "CE", "Bonjour2");
    parDefaut = ConnecterClient(boucle, a.DonnerPortEcoute(), "SU", "");
    superviseur = ConnecterClient(boucle, a.DonnerPortEcoute(), "SPR", "unsecretlong");
    a.Terminer();
  };
  EXPECT_EQ(app.Executer(), 0);
  EXPECT_EQ(bon, 0);
  EXPECT_EQ(mauvais, -3);
  EXPECT_EQ(parDefaut, -2);  // an account with the default password is not even identified
  EXPECT_EQ(superviseur, 0);
}

TEST_F(Application, RefusedUsersFileStopsTheStartAndStaysAsItIs) {
  fs::create_directories(dossier);
  std::ofstream(dossier / "Kor2008.Profils", std::ios::binary) << std::string("\x04\0\0\0\x01", 5);
  std::ofstream(dossier / "motdepasse-superviseur") << "unsecretlong\n";
  TApplicationRadirir app(Args({"-svc"}), &boucle, &console);
  EXPECT_EQ(app.Executer(), 1);
  EXPECT_NE(console.erreurs.find("Kor2008.Profils"), std::string::npos);
  EXPECT_EQ(LireContenu(dossier / "Kor2008.Profils"), std::string("\x04\0\0\0\x01", 5));
}

TEST_F(Application, TruncatedConfigurationIsKeptAsideAndStartGoesOn) {
  fs::create_directories(dossier);
  std::ofstream(dossier / "Radirir.cfg", std::ios::binary) << std::string("\xFE\xFF\x0A", 3);
  std::ofstream(dossier / "motdepasse-superviseur") << "unsecretlong\n";
  TApplicationRadirir app(Args({"-svc"}), &boucle, &console);
  app.SurEnService = [&](TApplicationRadirir& a) { a.Terminer(); };
  EXPECT_EQ(app.Executer(), 0);
  EXPECT_TRUE(fs::exists(dossier / "Radirir.cfg.illisible"));
  EXPECT_NE(console.erreurs.find("Radirir.cfg incomplet"), std::string::npos);
}

TEST_F(Application, TheBaseOfTheDataFolderIsCreatedServedSavedAtTheEndAndReopened) {
  fs::create_directories(dossier);
  fs::permissions(dossier, fs::perms::all);  // made by hand, open to all: the server closes it
  std::ofstream(dossier / "motdepasse-superviseur") << "unsecretlong\n";
  std::string nomBase;
  bool chargee = false, enService = false;
  int signal = SIGTERM;
  auto regarder = [&](TApplicationRadirir& a) {
    nomBase = a.Composant()->DonnerNomBase();
    chargee = a.Composant()->EstBaseChargee();
    enService = a.Moteur() && a.Moteur()->DonnerBase() && a.Moteur()->DonnerBase()->DonnerControle().EstEnService();
    ::pthread_kill(::pthread_self(), signal);
  };
  {
    TApplicationRadirir app(Args({"-svc"}), &boucle, &console);
    app.SurEnService = regarder;
    EXPECT_EQ(app.Executer(), 0);
  }
  EXPECT_EQ(nomBase, "Korvale.KOR");
  EXPECT_TRUE(chargee);
  EXPECT_TRUE(enService);
  ASSERT_TRUE(fs::exists(dossier / "Korvale.KOR"));
  EXPECT_EQ(fs::status(dossier).permissions() & fs::perms::all, fs::perms::owner_all);
  const auto ecrit = fs::last_write_time(dossier / "Korvale.KOR");
  // The next start opens the same base (no new one) and saves it again at the end, this time
  // ended by the terminal closing (SIGHUP).
  nomBase.clear();
  signal = SIGHUP;
  TBoucleEvenements boucle2;
  TConsoleEssai console2;
  TApplicationRadirir app(Args({"-svc"}), &boucle2, &console2);
  app.SurEnService = regarder;
  EXPECT_EQ(app.Executer(), 0);
  EXPECT_EQ(nomBase, "Korvale.KOR");
  EXPECT_NE(console2.sortie.find("Korvale.KOR ouverte"), std::string::npos);
  EXPECT_GE(fs::last_write_time(dossier / "Korvale.KOR"), ecrit);
  EXPECT_TRUE(console2.erreurs.empty()) << console2.erreurs;
}

TEST_F(Application, TheServedBaseIsBackedUpAndArchivedOnTheLoopsClock) {
  fs::create_directories(dossier);
  std::ofstream(dossier / "motdepasse-superviseur") << "unsecretlong\n";
  THorlogeTest horloge;
  TBoucleEvenements boucleTest(&horloge);
  const TDateTime jour = EncoderDate(2008, 12, 25);
  struct TMurale : IHorlogeMurale {
    THorlogeTest& h;
    TDateTime origine;
    TMurale(THorlogeTest& hh, TDateTime o) : h(hh), origine(o) {}
    TDateTime Maintenant() const override { return origine + h.MaintenantMs() / 86400000.0; }
  } murale(horloge, jour);
  TApplicationRadirir app(Args({"-svc"}), &boucleTest, &console);
  app.HorlogeMurale = &murale;
  bool actif = false, manuelle = false;
  app.SurEnService = [&](TApplicationRadirir& a) {
    TSauvegardesRadirir* s = a.Sauvegardes();
    if (!s || DonnerSauvegardesRadirir() != s) return a.Terminer();
    actif = s->Tache().EstActif();
    horloge.Avancer(8 * 3600000 + 120000);  // past 06:00 (a backup) and 08:00 (the archive)
    manuelle = s->SauvegarderMaintenant() == nullptr;
    a.Terminer();
  };
  EXPECT_EQ(app.Executer(), 0);
  EXPECT_TRUE(actif);
  EXPECT_TRUE(manuelle);
  EXPECT_TRUE(fs::exists(dossier / "Sauvegardes_Korvale" / "Korvale_SAUV1.KOR"));
  EXPECT_TRUE(fs::exists(dossier / "Archives_Korvale" / "12-25-2008" / "Korvale_ARCH.KOR"));
  EXPECT_TRUE(fs::exists(dossier / "ArchiEtSauv.TRC"));
  EXPECT_EQ(DonnerSauvegardesRadirir(), nullptr);
}

// A daemon has no window to refresh: the loop's timer checks the scheduled import of the served
// base every minute, and no more once the server stopped.
TEST_F(Application, ADaemonChecksTheScheduledImportEveryMinute) {
  fs::create_directories(dossier);
  std::ofstream(dossier / "motdepasse-superviseur") << "unsecretlong\n";
  THorlogeTest horloge;
  TBoucleEvenements boucleTest(&horloge);
  TApplicationRadirir app(Args({"-svc"}), &boucleTest, &console);
  int verifications = 0, pendantTroisMinutes = -1;
  VerificationImportAutomatique().Installer("essai", [&] { ++verifications; });
  app.SurEnService = [&](TApplicationRadirir& a) {
    horloge.Avancer(3 * TApplicationRadirir::DelaiVerificationImportAutomatique + 1000);
    pendantTroisMinutes = verifications;
    a.Terminer();
  };
  EXPECT_EQ(app.Executer(), 0);
  horloge.Avancer(2 * TApplicationRadirir::DelaiVerificationImportAutomatique);
  VerificationImportAutomatique().Retirer("essai");
  EXPECT_EQ(pendantTroisMinutes, 3);
  EXPECT_EQ(verifications, 3);
}

size_t Compter(const std::string& texte, const std::string& motif) {
  size_t n = 0;
  for (size_t p = texte.find(motif); p != std::string::npos; p = texte.find(motif, p + 1)) ++n;
  return n;
}

// The event journal across runs: a run killed while it serves leaves its marker, so the next
// start writes one entry of the unclean end (and one of the save its base finishes or drops at
// opening); each clean stop writes one entry and leaves no marker.
TEST_F(Application, TheJournalTellsAnUncleanEndARecoveredSaveAndEachCleanStop) {
  fs::create_directories(dossier);
  std::ofstream(dossier / "motdepasse-superviseur") << "unsecretlong\n";
  const fs::path journal = dossier / "JournalEvenements" / "Journal.log";
  const fs::path marque = dossier / TApplicationRadirir::NomMarqueExecution;
  auto arreter = [](TApplicationRadirir&) { ::pthread_kill(::pthread_self(), SIGTERM); };
  // A clean first run.
  {
    TApplicationRadirir app(Args({"-svc"}), &boucle, &console);
    app.SurEnService = arreter;
    EXPECT_EQ(app.Executer(), 0);
  }
  EXPECT_FALSE(fs::exists(marque));
  std::string texte = LireContenu(journal);
  EXPECT_EQ(Compter(texte, "t du serveur\""), 1u);
  EXPECT_NE(texte.find("SIGTERM, base enregistr"), std::string::npos);
  EXPECT_EQ(Compter(texte, "anormal"), 0u);
  // A run killed while it serves.
  int tube[2];
  ASSERT_EQ(::pipe(tube), 0);
  const pid_t fils = ::fork();
  ASSERT_GE(fils, 0);
  if (fils == 0) {
    TBoucleEvenements b;
    TConsoleEssai c;
    TApplicationRadirir app(Args({"-svc"}), &b, &c);
    app.SurEnService = [&](TApplicationRadirir&) {
      if (::write(tube[1], "x", 1) != 1) ::_exit(8);
    };
    app.Executer();
    ::_exit(7);
  }
  ::close(tube[1]);
  char octet = 0;
  const bool enService = ::read(tube[0], &octet, 1) == 1;
  ::close(tube[0]);
  ::kill(fils, SIGKILL);
  int statut = 0;
  ::waitpid(fils, &statut, 0);
  ASSERT_TRUE(enService);
  ASSERT_TRUE(WIFSIGNALED(statut));
  EXPECT_TRUE(fs::exists(marque));
  // What a save killed before its journal leaves beside the base.
  std::ofstream(dossier / "Korvale.KOR.Ab12Cd~") << "moitie";
  TBoucleEvenements boucle2;
  {
    TApplicationRadirir app(Args({"-svc"}), &boucle2, &console);
    app.SurEnService = arreter;
    EXPECT_EQ(app.Executer(), 0);
  }
  texte = LireContenu(journal);
  EXPECT_EQ(Compter(texte, "anormal du serveur"), 1u);
  EXPECT_NE(texte.find("(processus " + std::to_string(fils) + ")"), std::string::npos);
  EXPECT_EQ(Compter(texte, "enregistrement interrompu"), 1u);
  EXPECT_NE(texte.find("Korvale.KOR.Ab12Cd~"), std::string::npos);
  EXPECT_FALSE(fs::exists(dossier / "Korvale.KOR.Ab12Cd~"));
  EXPECT_EQ(Compter(texte, "t du serveur\""), 2u);
  EXPECT_FALSE(fs::exists(marque));
  // A start after a clean stop tells of no unclean end.
  TBoucleEvenements boucle3;
  {
    TApplicationRadirir app(Args({"-svc"}), &boucle3, &console);
    app.SurEnService = arreter;
    EXPECT_EQ(app.Executer(), 0);
  }
  texte = LireContenu(journal);
  EXPECT_EQ(Compter(texte, "anormal du serveur"), 1u);
  EXPECT_EQ(Compter(texte, "enregistrement interrompu"), 1u);
  EXPECT_EQ(Compter(texte, "t du serveur\""), 3u);
}

// A last save that fails (the base's name taken by a folder by then) is told on the error output
// and in the journal, and the run ends with a status of its own: a supervisor does not take it
// for a clean stop.
TEST_F(Application, AFailedLastSaveEndsTheRunWithANonZeroStatus) {
  fs::create_directories(dossier);
  std::ofstream(dossier / "motdepasse-superviseur") << "unsecretlong\n";
  TApplicationRadirir app(Args({"-svc"}), &boucle, &console);
  app.SurEnService = [&](TApplicationRadirir&) {
    fs::remove(dossier / "Korvale.KOR");
    fs::create_directories(dossier / "Korvale.KOR" / "occupe");
    ::pthread_kill(::pthread_self(), SIGTERM);
  };
  EXPECT_EQ(app.Executer(), TApplicationRadirir::CodeSortieEnregistrementFinal);
  EXPECT_NE(TApplicationRadirir::CodeSortieEnregistrementFinal, 0);
  EXPECT_NE(console.erreurs.find("Impossible d'enregistrer la base"), std::string::npos) << console.erreurs;
  const std::string journal = LireContenu(dossier / "JournalEvenements" / "Journal.log");
  EXPECT_NE(journal.find("enregistrer la base"), std::string::npos);
  EXPECT_EQ(journal.find("base enregistr"), std::string::npos);
}

// Requests a client sent before the stop signal are all answered before its connection closes,
// though the server reads a connection in pieces and the signal comes between them; nothing
// the client sends after the stop is read.
TEST_F(Application, RequestsInFlightAtSigtermAreAnsweredBeforeTheConnectionCloses) {
  fs::create_directories(dossier);
  std::ofstream(dossier / "motdepasse-superviseur") << "unsecretlong\n";
  constexpr size_t Requetes = 40;
  std::unique_ptr<ClientDeTest> client;
  TApplicationRadirir app(Args({"-svc"}), &boucle, &console);
  app.SurEnService = [&](TApplicationRadirir& a) {
    client = std::make_unique<ClientDeTest>(boucle);
    ASSERT_EQ(client->SeConnecter(boucle, a.DonnerPortEcoute(), "SPR", "unsecretlong"), 0);
    // 160 KiB that do not compress: more than the server reads of a connection at a time.
    std::vector<uint8_t> donnees(4096);
    for (size_t i = 0; i < donnees.size(); ++i) donnees[i] = static_cast<uint8_t>((i * 7919u) >> 3 ^ i);
    for (size_t i = 0; i < Requetes; ++i) {
      donnees[0] = static_cast<uint8_t>(i);
      client->tcp.EnvoyerRequete({client->cnx, DestConnexion}, 0x807B00FF, static_cast<uint32_t>(donnees.size()),
                                 donnees.data(), static_cast<uint32_t>(i));
    }
    ::pthread_kill(::pthread_self(), SIGTERM);
  };
  EXPECT_EQ(app.Executer(), 0);
  ASSERT_TRUE(client);
  boucle.AnnulerQuitter();
  EXPECT_TRUE(AttendreBorne(boucle, [&] { return client->tcp.DonnerNombreConnexions() == 0; }));
  EXPECT_EQ(client->Nombre(CM_REPONDRE_REQUETE), Requetes);
  EXPECT_EQ(client->tcp.CodeErreur, 0u);
  client.reset();
}

// A data folder the server cannot write is said to be so (not taken for another instance's).
TEST_F(Application, ADataFolderThatCannotBeWrittenIsSaidToBeSo) {
  fs::create_directories(dossier);
  fs::permissions(dossier, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  int tube[2];
  ASSERT_EQ(::pipe(tube), 0);
  const pid_t fils = ::fork();
  ASSERT_GE(fils, 0);
  if (fils == 0) {
    // Root writes everywhere: the child becomes an account that does not own the folder.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(9);
    TBoucleEvenements b;
    TConsoleEssai c;
    TApplicationRadirir app(Args({"-svc"}), &b, &c);
    const int code = app.Executer();
    const ssize_t n = ::write(tube[1], c.erreurs.data(), c.erreurs.size());
    ::_exit(n < 0 ? 8 : code);
  }
  ::close(tube[1]);
  std::string erreurs;
  char tampon[512];
  for (ssize_t n; (n = ::read(tube[0], tampon, sizeof tampon)) > 0;) erreurs.append(tampon, static_cast<size_t>(n));
  ::close(tube[0]);
  int statut = 0;
  ::waitpid(fils, &statut, 0);
  ASSERT_TRUE(WIFEXITED(statut));
  fs::permissions(dossier, fs::perms::owner_all);
  if (WEXITSTATUS(statut) == 9) GTEST_SKIP() << "no other account can be taken here";
  EXPECT_EQ(WEXITSTATUS(statut), 1);
  EXPECT_NE(erreurs.find("ne peut pas \xEAtre \xE9" "crit"), std::string::npos) << erreurs;
  EXPECT_EQ(erreurs.find("Deuxi\xE8me"), std::string::npos) << erreurs;
  EXPECT_TRUE(fs::is_empty(dossier));
}

TEST_F(Application, ASupervisorPasswordOfSevenCharactersPutsNothingInService) {
  fs::create_directories(dossier);
  std::ofstream(dossier / "motdepasse-superviseur") << "1234567\n";
  TApplicationRadirir app(Args({"-svc"}), &boucle, &console);
  bool enService = false;
  app.SurEnService = [&](TApplicationRadirir& a) {
    enService = true;
    a.Terminer();
  };
  EXPECT_EQ(app.Executer(), 1);
  EXPECT_FALSE(enService);
  TBoucleEvenements boucle2;
  std::ofstream(dossier / "motdepasse-superviseur") << "12345678\n";
  TApplicationRadirir app2(Args({"-svc"}), &boucle2, &console);
  app2.SurEnService = [&](TApplicationRadirir& a) {
    enService = true;
    a.Terminer();
  };
  EXPECT_EQ(app2.Executer(), 0);
  EXPECT_TRUE(enService);
}

}  // namespace

// A client looking for servers broadcasts a presence request carrying the application name; the
// server answers it straight to the sender.
TEST_F(Application, APresenceRequestForTheApplicationNameIsAnswered) {
  fs::create_directories(dossier);
  std::ofstream(dossier / "motdepasse-superviseur") << "unsecretlong\n";
  TApplicationRadirir app(Args({"-svc"}), &boucle, &console);
  std::map<std::string, int> reponses;
  app.SurEnService = [&](TApplicationRadirir& a) {
    const uint16_t port = a.Composant()->UdpServeur().DonnerPortLocal();
    int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    timeval attente{2, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &attente, sizeof attente);
    sockaddr_in serveur{};
    serveur.sin_family = AF_INET;
    serveur.sin_port = htons(port);
    serveur.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    for (std::string nom : {"zdq", "KORVALE"}) {
      // CM_DEMANDER_PRESENCE: process kind (a client), then the name as a length-prefixed text.
      std::vector<uint8_t> d(12, 0);
      d[0] = GP_Client;
      d[1] = static_cast<uint8_t>(nom.size());
      std::memcpy(d.data() + 2, nom.data(), nom.size());
      std::vector<uint8_t> trame;
      TCodecTrame codec;
      codec.EncoderMessage(CM_DEMANDER_PRESENCE, {0, DestDiffusion}, d.data(), 12, trame);
      ::sendto(fd, trame.data(), trame.size(), 0, reinterpret_cast<sockaddr*>(&serveur), sizeof serveur);
      // The server asks the new peer for its host information and answers a request it
      // recognises: read what comes until a second of silence.
      for (int i = 0; i < 4; ++i) {
        boucle.AttendreQue([] { return false; }, 200);
        uint8_t recu[2048];
        const ssize_t n = ::recv(fd, recu, sizeof recu, MSG_DONTWAIT);
        if (n <= 0) continue;
        TBufferDynamique* b = TBufferDynamique::Creer();
        b->Ajouter(recu, static_cast<uint32_t>(n));
        TMessageRecu m;
        ReglageChiffrement r;
        TCodecTrame lecteur;
        if (lecteur.LireTrame(*b, "127.0.0.1", r, m, nullptr) == ResultatLecture::Lue && m.code == CM_SIGNALER_PRESENCE)
          ++reponses[nom];
        b->Relacher();
      }
    }
    ::close(fd);
    a.Terminer();
  };
  EXPECT_EQ(app.Executer(), 0);
  EXPECT_EQ(reponses["KORVALE"], 1);
  EXPECT_EQ(reponses["zdq"], 0);
}
