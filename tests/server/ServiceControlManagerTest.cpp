/*
 * These tests drive the service manager, and the window commands built on it, against a fake
 * systemctl and a temporary unit folder. The manager writes its unit files in that folder; the
 * fake loads them on daemon-reload and answers later calls from what it loaded. The fake records
 * each call and lets a test set a unit's state by hand. The command tests add a supervisor login
 * whose answer the test chooses, and they need the test engine set up before and dropped at the
 * end.
 */
#include "server/ServiceControlManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "server/EcnRadirirPrincipal.h"
#include "server/MoteurRadirir.h"
#include "server/ServiceNTBelcroft.h"
#include "tests/server/MoteurDeTest.h"

namespace korvale {
namespace {

namespace fs = std::filesystem;

// systemd as far as the service commands see it: daemon-reload loads the units of the folder
// (their description and command), enable/disable start and stop them.
class TSystemdFactice : public ISystemctl {
public:
  struct TUnite {
    std::string description, execution;
    bool active = false;
  };
  explicit TSystemdFactice(fs::path dossier) : dossier_(std::move(dossier)) {}
  int32_t Executer(const std::vector<std::string>& a, std::string& sortie) override {
    // Recorded before anything else, so calls made while `absent` is set are kept too.
    appels.push_back(a);
    sortie.clear();
    // Answers -1 to everything, "--version" included, as if the program could not be run.
    if (absent) return -1;
    if (a == std::vector<std::string>{"--version"}) return 0;
    if (a == std::vector<std::string>{"daemon-reload"}) {
      // Built afresh, so a unit whose file has gone disappears. A new or removed file therefore
      // has no effect until the next daemon-reload.
      std::map<std::string, TUnite> lues;
      for (const auto& e : fs::directory_iterator(dossier_)) {
        if (e.path().extension() != ".service") continue;
        std::ifstream f(e.path());
        TUnite u;
        for (std::string l; std::getline(f, l);) {
          // rfind with position 0 tests the start of the line; 12 and 10 are the lengths of the
          // two prefixes.
          if (l.rfind("Description=", 0) == 0) u.description = l.substr(12);
          if (l.rfind("ExecStart=", 0) == 0) u.execution = l.substr(10);
        }
        const std::string nom = e.path().filename();
        // The running state is not in the file, so it is carried over by name; a reload does not
        // stop a running unit.
        u.active = unites.count(nom) && unites[nom].active;
        lues[nom] = u;
      }
      unites = lues;
      return 0;
    }
    // Succeeds once the unit has been loaded and leaves `active` alone; a test that wants a
    // running service sets the flag itself.
    if (a.size() == 2 && a[0] == "enable") return unites.count(a[1]) ? 0 : 1;
    if (a.size() == 3 && a[0] == "disable") {
      // The unit is known until its file is removed and the units are reloaded; disabling it just
      // clears the running state.
      if (!unites.count(a[2])) return 1;
      unites[a[2]].active = false;
      return 0;
    }
    // Told apart from the ExecStart query by the number of arguments; the unit name comes last. An
    // unknown unit also returns 0, so the caller has to read "not-found" in the text.
    if (a.size() == 6 && a[0] == "show") {
      const bool connue = unites.count(a[5]) != 0;
      sortie = std::string("LoadState=") + (connue ? "loaded" : "not-found") + "\nActiveState=" +
               (connue && unites[a[5]].active ? "active" : "inactive") + "\n";
      return 0;
    }
    if (a.size() == 5 && a[0] == "show" && a[2] == "ExecStart") {
      if (!unites.count(a[4])) return 1;
      // The first word of the command is taken as the program, so the paths in these tests contain
      // no space.
      std::istringstream mots(unites[a[4]].execution);
      std::string programme;
      mots >> programme;
      sortie = "{ path=" + programme + " ; argv[]=" + unites[a[4]].execution + " ; }\n";
      return 0;
    }
    if (!a.empty() && a[0] == "list-units") {
      // A service foreign to the product, which the manager's listing must leave out.
      sortie = "cron.service loaded active running Regular background program processing daemon\n";
      for (const auto& [nom, u] : unites)
        sortie += nom + " loaded " + (u.active ? "active running " : "inactive dead ") + u.description + "\n";
      return 0;
    }
    return 1;
  }
  std::map<std::string, TUnite> unites;
  std::vector<std::vector<std::string>> appels;
  bool absent = false;

private:
  fs::path dossier_;
};

class ServiceControlManager : public ::testing::Test {
protected:
  void SetUp() override {
    // The process number keeps test programs running side by side apart; the removal below clears
    // what an interrupted run with the same number may have left.
    dossier = fs::temp_directory_path() / ("korvale-unites-" + std::to_string(getpid()));
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    service.Nom = "RadirirVALE100Service";
    service.NomAffiche = "Radirir VALE100";
    service.Description = "Service du Radirir Korvale";
  }
  void TearDown() override { fs::remove_all(dossier); }
  fs::path dossier;
  TServiceNTBelcroft service;
};

// Installed, the service is enabled with the unit written where systemd reads it; listed by its
// description, by program path (any case); removed, it is stopped, disabled and its unit gone.
TEST_F(ServiceControlManager, InstallListReportAndRemove) {
  TSystemdFactice systemd(dossier);
  TServiceControlManager scm(systemd, dossier.string());
  // The states expected in this test are 0 for not installed, 1 for installed but stopped and 4
  // for running.
  EXPECT_EQ(scm.DonnerEtat(service.Nom), 0);
  EXPECT_FALSE(scm.Desinstaller(service.Nom));
  ASSERT_TRUE(scm.Installer(service, "/opt/Korvale/korvale-server", "", "korvale"));
  EXPECT_TRUE(fs::exists(dossier / "RadirirVALE100Service.service"));
  // Enabling has to come after the reload: the fake answers 1 for a unit it has not loaded.
  EXPECT_EQ(systemd.appels.back(), (std::vector<std::string>{"enable", "RadirirVALE100Service.service"}));
  EXPECT_TRUE(scm.EstInstalle(service.Nom));
  EXPECT_EQ(scm.DonnerEtat(service.Nom), 1);
  systemd.unites["RadirirVALE100Service.service"].active = true;
  EXPECT_EQ(scm.DonnerEtat(service.Nom), 4);

  std::vector<std::string> noms, affiches;
  ASSERT_TRUE(scm.ListerServices(noms, affiches, "", ""));
  EXPECT_EQ(noms, std::vector<std::string>{"RadirirVALE100Service"});
  EXPECT_EQ(affiches[0].rfind("Belcroft - Radirir VALE100", 0), 0u);
  // The first path differs from the installed one in case, the second is the folder that holds the
  // program; both must find the service.
  for (const char* chemin : {"/opt/korvale/KORVALE-SERVER", "/opt/Korvale"}) {
    noms.clear();
    EXPECT_TRUE(scm.ListerServices(noms, affiches, chemin, "VALE100")) << chemin;
  }
  noms.clear();
  // When nothing matches the answer is false, whether the path or the name filter rules the
  // service out.
  EXPECT_FALSE(scm.ListerServices(noms, affiches, "/usr/bin/autre", ""));
  EXPECT_FALSE(scm.ListerServices(noms, affiches, "", "VALE200"));

  scm.Attente = std::chrono::milliseconds(0);
  // affiches[0] still holds the name read by the listings above; once the service is removed, no
  // listing could give it.
  EXPECT_EQ(scm.DesinstallerServices("VALE100"),
            TCommandesRadirirPrincipal::TexteEtatService(0, affiches[0]));  // stopped, disabled, gone
  EXPECT_FALSE(fs::exists(dossier / "RadirirVALE100Service.service"));
  EXPECT_EQ(scm.DonnerEtat(service.Nom), 0);
  EXPECT_EQ(scm.DesinstallerServices("VALE100"), "");  // nothing left to remove
}

// Running as a service, or without systemd, nothing is installed.
TEST_F(ServiceControlManager, NothingIsInstalledFromAServiceOrWithoutSystemd) {
  TSystemdFactice systemd(dossier);
  TServiceControlManager scm(systemd, dossier.string());
  service.EstService = true;
  EXPECT_FALSE(scm.Installer(service, "/opt/korvale-server", "", "korvale"));
  // Put back to false so that the next refusal can come from the missing systemd alone.
  service.EstService = false;
  systemd.absent = true;
  EXPECT_FALSE(scm.Installer(service, "/opt/korvale-server", "", "korvale"));
  // Neither refusal may leave a unit file behind.
  EXPECT_TRUE(fs::is_empty(dossier));
  EXPECT_EQ(scm.DesinstallerServices(""), "");
}

// Answers the supervisor's login with a given password; none: cancelled.
class TDialogueSuperviseur : public IDialogueConnexion {
 public:
  std::string motDePasse;
  // Fills in the password and nothing else; the "SPR" code that the check expects has to come from
  // the command.
  bool Afficher(TSaisieConnexion& s) override {
    if (motDePasse.empty()) return false;
    s.MotDePasse = motDePasse;
    return true;
  }
};

// The main window's command that removes every service of the product: the supervisor's login
// first, refused while the program runs as a service, then each service goes with its state.
TEST_F(ServiceControlManager, TheRemoveAllCommandNeedsTheSupervisorAndAProgramOutsideTheService) {
  essai::InitialiserMoteurDeTest();
  TSystemdFactice systemd(dossier);
  TServiceControlManager scm(systemd, dossier.string());
  scm.Attente = std::chrono::milliseconds(0);
  ASSERT_TRUE(scm.Installer(service, "/opt/korvale-server", "", "korvale"));
  TMoteurRadirir moteur;
  TCommandesRadirirPrincipal commandes(moteur);
  TDialogueSuperviseur dialogue;
  // The dialog is handed over by address, so the password set further down is the one the next
  // login sees.
  commandes.DefinirDialogueConnexion(&dialogue, [](const std::string& code, const std::string& mdp, uint32_t& id) {
    id = 1;
    return code == "SPR" && mdp == "bon";
  });
  TContexteService contexte;
  EXPECT_FALSE(commandes.DesenregistrerLesServicesKorvale(contexte, scm).Fait);  // login cancelled
  dialogue.motDePasse = "bon";
  // The password is now right, so this refusal comes from running as a service. It must carry a
  // message and leave the service installed.
  contexte.EstService = true;
  const TReponseCommande refus = commandes.DesenregistrerLesServicesKorvale(contexte, scm);
  EXPECT_FALSE(refus.Fait);
  EXPECT_FALSE(refus.Message.empty());
  EXPECT_TRUE(scm.EstInstalle(service.Nom));
  contexte.EstService = false;
  const TReponseCommande r = commandes.DesenregistrerLesServicesKorvale(contexte, scm);
  EXPECT_TRUE(r.Fait);
  EXPECT_NE(r.Message.find("Radirir VALE100"), std::string::npos) << r.Message;
  EXPECT_FALSE(scm.EstInstalle(service.Nom));
  // Login and context are the same as in the successful call, so what makes this one fail is that
  // no service remains.
  EXPECT_FALSE(commandes.DesenregistrerLesServicesKorvale(contexte, scm).Fait);  // none left
  essai::OublierMoteurDeTest();
}

// At namespace scope, so the tables outlive the test that hands them to the engine.
PXi g_tablesService[NOMBRE_BASES];

// For the administrator, registering and unregistering go through the service manager (the unit
// written and enabled, then removed); for anyone else they answer what to run, and nothing moves.
TEST_F(ServiceControlManager, TheRegisterCommandsActThroughTheManagerForTheAdministrator) {
  // The bases live under the fixture's folder, so TearDown removes them too. The fake skips
  // "bases" when it reads units, as it lacks the .service extension.
  essai::PreparerMoteurDeTest((dossier / "bases").string(), g_tablesService);
  TSystemdFactice systemd(dossier);
  TServiceControlManager scm(systemd, dossier.string());
  TMoteurRadirir moteur;
  std::string erreur;
  fs::create_directories(dossier / "bases");
  ASSERT_TRUE(moteur.ChargerBase((dossier / "bases" / "Lycee.KOR").string(), erreur, true)) << erreur;
  TCommandesRadirirPrincipal commandes(moteur);
  TDialogueSuperviseur dialogue;
  dialogue.motDePasse = "bon";
  commandes.DefinirDialogueConnexion(&dialogue, [](const std::string& code, const std::string& mdp, uint32_t& id) {
    id = 1;
    return code == "SPR" && mdp == "bon";
  });
  // Lets the commands below be called without a manager argument, unlike in the previous test.
  commandes.DefinirGestionnaireServices(&scm);
  TContexteService contexte;
  contexte.ChargerDerniereBase = true;
  contexte.Programme = "/opt/korvale-server";
  contexte.Utilisateur = "korvale";
  const TReponseCommande r = commandes.EnregistrerLeService(contexte, nullptr, nullptr);
  ASSERT_TRUE(r.Fait) << r.Message;
  // The expected result depends on the account running the test, so one run checks one branch. In
  // both, the units go to the temporary folder and the systemctl calls to the fake.
  if (::geteuid() == 0) {
    EXPECT_TRUE(r.Texte.empty());
    EXPECT_TRUE(scm.EstInstalle(contexte.NomService));
    // State 1: registering leaves the service installed but not running, as the fake's enable
    // starts nothing.
    EXPECT_EQ(r.Message, TCommandesRadirirPrincipal::TexteEtatService(1, contexte.NomService));
    const TReponseCommande retrait = commandes.DesEnregistrerLeService(contexte);
    EXPECT_TRUE(retrait.Fait) << retrait.Message;
    EXPECT_FALSE(scm.EstInstalle(contexte.NomService));
    // Every service of the product goes the same way.
    ASSERT_TRUE(commandes.EnregistrerLeService(contexte, nullptr, nullptr).Fait);
    const TReponseCommande tous = commandes.DesenregistrerLesServicesKorvale(contexte);
    EXPECT_TRUE(tous.Fait) << tous.Message;
    EXPECT_FALSE(scm.EstInstalle(contexte.NomService));
  } else {
    // The command still reports success, checked above, but hands back the unit's text for someone
    // to install by hand.
    EXPECT_NE(r.Texte.find("ExecStart="), std::string::npos);
    EXPECT_FALSE(scm.EstInstalle(contexte.NomService));
    const TReponseCommande tous = commandes.DesenregistrerLesServicesKorvale(contexte);
    // Nothing was registered in this branch, so the removal finds no service and says so.
    EXPECT_FALSE(tous.Fait);
    EXPECT_NE(tous.Message.find("Aucun service KORVALE"), std::string::npos) << tous.Message;
  }
  // The base is closed while the test engine is still in place; the engine is forgotten
  // afterwards.
  moteur.FermerBase(false);
  essai::OublierMoteurDeTest();
}

}  // namespace
}  // namespace korvale
