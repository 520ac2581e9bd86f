// The service manager as the server's service commands reach it: on this system, systemd,
// driven through `systemctl` (an interface the tests replace). A service is a unit file
// "<Nom>.service" in the units folder whose description starts with "Belcroft - " and the
// display name (the unit written by TServiceNTBelcroft::DonnerUniteSystemd).
//
// States, as the service commands report them: 0 no such service (no unit loaded), 1 stopped,
// 2 starting, 3 stopping, 4 running, 5 restarting (reloading), the sentences of
// `TCommandesRadirirPrincipal::TexteEtatService`.
//
// `systemctl` runs without a shell, with its arguments as given (service names are never parsed
// by a shell). Failures answer False; nothing throws. Main thread only.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace korvale {

class TServiceNTBelcroft;

class ISystemctl {
public:
  virtual ~ISystemctl() = default;
  // Runs systemctl with `arguments`; its exit code (-1 when it could not run) and its output.
  virtual int32_t Executer(const std::vector<std::string>& arguments, std::string& sortie) = 0;
};
// The machine's systemctl.
std::unique_ptr<ISystemctl> CreerSystemctl();

class TServiceControlManager {
public:
  explicit TServiceControlManager(ISystemctl& systemctl, std::string dossierUnites = "/etc/systemd/system/");

  // systemctl answers.
  bool EstDisponible();
  // Writes the unit (through a temporary file and a rename), reloads systemd and enables the
  // service for the next start. False when the program runs as a service itself, when systemd
  // is not there or when a step fails.
  bool Installer(const TServiceNTBelcroft& service, const std::string& programme, const std::string& donnees,
                 const std::string& utilisateur);
  // Stops and disables the service, removes its unit and reloads systemd; False when there was
  // no such service or a step failed.
  bool Desinstaller(const std::string& nom);
  int32_t DonnerEtat(const std::string& nom);
  bool EstInstalle(const std::string& nom) { return DonnerEtat(nom) != 0; }
  // The services whose description starts with "Belcroft -" (and holds `filtre` when given),
  // and, when `chemin` is given, whose command runs that program (quoted or not, any case).
  bool ListerServices(std::vector<std::string>& noms, std::vector<std::string>& nomsAffiches,
                      const std::string& chemin, const std::string& filtre);
  // Removes every service listed with `filtre`; after each, waits `Attente` and reads its state:
  // the state sentences, one per line (CRLF), for the application's message. Empty when
  // nothing matched or systemd is not there.
  std::string DesinstallerServices(const std::string& filtre);
  std::chrono::milliseconds Attente{1000};

private:
  std::string Unite(const std::string& nom) const;
  ISystemctl& systemctl_;
  std::string dossier_;
};

}  // namespace korvale
