/*
 * Checks how the server recognises that it was started as a service, what systemd unit it writes
 * for itself, and how it keeps a second instance off the same data folder. The unit is checked as
 * text, without systemd. The instance test takes a real lock in a temporary folder, so each
 * successful take has to be released before the next.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "server/Noyau.h"
#include "server/ServiceNTBelcroft.h"

using namespace korvale;
namespace fs = std::filesystem;

TEST(ServiceNT, DaemonSwitch) {
  TServiceNTBelcroft s;
  s.Nom = "RadirirVALE100Service";
  s.NomAffiche = "Radirir VALE100";
  struct {
    std::vector<std::string> args;
    bool service;
  } cas[] = {
      {{"korvale-server", "-SVC"}, true},  {{"korvale-server", "/svc"}, true},
      {{"korvale-server", "-svc"}, true},  {{"korvale-server", "svc"}, false},
      {{"korvale-server", "--svc"}, false}, {{"-svc"}, false},  // argument 0 is the program
      {{"korvale-server"}, false},
  };
  for (auto& c : cas) {
    // The same object goes through all the cases, so a false after a true also shows that the flag
    // is reset.
    s.DetecterModeService(c.args);
    EXPECT_EQ(s.EstService, c.service) << c.args.back();
  }
  // Without a service name the switch is ignored, although "-svc" is accepted above.
  TServiceNTBelcroft sansNom;
  sansNom.DetecterModeService({"korvale-server", "-svc"});
  EXPECT_FALSE(sansNom.EstService);
}

TEST(ServiceNT, SystemdUnitQuotesPathsAndRunsAsDedicatedUser) {
  TServiceNTBelcroft s;
  s.Nom = "RadirirVALE100Service";
  s.NomAffiche = "Radirir VALE100";
  s.Description = "Service du Radirir Korvale";
  std::string u = s.DonnerUniteSystemd("/opt/mon dossier/korvale-server", "/var/lib/kor\"vale/", "korvale");
  // The quotes keep a path with a space as one argument, and a quote inside it is escaped:
  // kor"vale becomes kor\"vale.
  EXPECT_NE(u.find("ExecStart=\"/opt/mon dossier/korvale-server\" --donnees \"/var/lib/kor\\\"vale/\" -svc\n"),
            std::string::npos);
  EXPECT_NE(u.find("User=korvale\n"), std::string::npos);
  EXPECT_NE(u.find("Description=Belcroft - Radirir VALE100"), std::string::npos);
  // systemd reads % as the start of a specifier, so a literal one is doubled.
  EXPECT_EQ(CiterPourSystemd("a%b"), "\"a%%b\"");
  EXPECT_EQ(u.find("StateDirectory"), std::string::npos);  // a folder of its own was given
  // Without one, the service's data live in its own state folder, its account's only.
  u = s.DonnerUniteSystemd("/usr/local/bin/korvale-server", "", "ecole");
  for (const char* ligne : {"\nUser=ecole\n", "\nStateDirectory=korvale\n", "\nStateDirectoryMode=0700\n", "\nUMask=0077\n",
                            "\nExecStart=\"/usr/local/bin/korvale-server\" --donnees \"/var/lib/korvale/\" -svc\n"})
    EXPECT_NE(u.find(ligne), std::string::npos) << ligne;
}

TEST(InstanceUnique, SecondHolderIsRefusedUntilTheFirstLetsGo) {
  fs::path d = fs::temp_directory_path() / ("instance-" + std::to_string(::getpid()));
  fs::create_directories(d);
  // False means the folder was free and is now held; true means refused.
  EXPECT_FALSE(VerifierInstanceUnique(d.string()));
  long pid = 0;
  // A second try from the same process is refused too, and the number given back is that of the
  // holder, here the test itself.
  EXPECT_TRUE(VerifierInstanceUnique(d.string(), &pid));
  EXPECT_EQ(pid, static_cast<long>(::getpid()));
  LibererInstanceUnique();
  EXPECT_FALSE(VerifierInstanceUnique(d.string()));
  LibererInstanceUnique();
  // A folder where no lock can be made is refused, never taken as free.
  EXPECT_TRUE(VerifierInstanceUnique((d / "absent" / "plus").string()));
  fs::remove_all(d);
}
