// Daemon mode: the program started with the switch "svc" introduced by "-" or "/"
// (any case) runs the same engine without asking anything, logging to the journal and
// the standard error; it ends on SIGTERM or SIGINT. On this system the service manager
// is systemd: installing or removing the service prints a unit file (dedicated user,
// quoted paths) for the administrator instead of touching the service manager.
// Threads: main thread only (nothing runs on another thread in daemon mode).
#pragma once

#include <string>
#include <vector>

namespace korvale {

class TServiceNTBelcroft {
public:
  std::string Nom;          // "RadirirVALE100Service"
  std::string NomAffiche;   // "Radirir VALE100"
  std::string Description;  // "Service du Radirir Korvale"
  std::string Parametres;   // placed between the program and the switch; empty
  bool EstService = false;

  // Sets `EstService` from the arguments (argument 0, the program, is skipped); with no
  // name set, the switch is ignored.
  void DetecterModeService(const std::vector<std::string>& arguments);

  // The systemd unit that runs `programme` as a daemon with the data folder `donnees`,
  // under the user `utilisateur`; with no folder given, the data live in the service's own
  // state folder (StateDirectory, DossierEtatSystemd, mode 0700). Files are made private
  // (UMask=0077). Paths are quoted for systemd (blanks, quotes and backslashes escaped).
  static constexpr const char* DossierEtatSystemd = "/var/lib/korvale/";
  std::string DonnerUniteSystemd(const std::string& programme, const std::string& donnees,
                                 const std::string& utilisateur) const;
};

// True when the argument is the daemon switch ("-svc", "/SVC" ...).
bool EstOptionService(const std::string& argument);
// A path quoted for a systemd command line.
std::string CiterPourSystemd(const std::string& texte);

}  // namespace korvale
