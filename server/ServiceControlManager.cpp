/*
 * Installs, removes, lists and reports on systemd services by running systemctl and handling unit
 * files in one folder. Requests to systemd go through ISystemctl, whose exit code and captured
 * output tell the other methods what happened. Unit states are not cached: DonnerEtat asks again
 * on each call. DesinstallerServices chains the rest, with ListerServices choosing the units,
 * Desinstaller removing each one and DonnerEtat supplying the state for the returned text.
 */
#include "server/ServiceControlManager.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "server/EcnRadirirPrincipal.h"
#include "server/ServiceNTBelcroft.h"

namespace korvale {

namespace {

// ListerServices skips units whose description does not start with this text, which also keeps
// them out of DesinstallerServices.
constexpr const char* kPrefixe = "Belcroft - ";

std::string MinusculesCommande(std::string s) {
  // The cast to unsigned char matters: std::tolower is undefined for negative values, which bytes
  // above 127 become where char is signed.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

class TSystemctl : public ISystemctl {
public:
  // Runs the program in a child process whose standard output feeds a pipe. Each argument is
  // passed as its own argv entry without a shell, so spaces and special characters need no
  // quoting. The result is the exit code, or -1 when the program could not be run or did not exit
  // normally.
  int32_t Executer(const std::vector<std::string>& arguments, std::string& sortie) override {
    sortie.clear();
    int tube[2];
    if (pipe(tube) != 0) return -1;
    const pid_t pid = fork();
    if (pid < 0) {
      close(tube[0]);
      close(tube[1]);
      return -1;
    }
    if (pid == 0) {
      dup2(tube[1], STDOUT_FILENO);
      close(tube[0]);
      close(tube[1]);
      std::vector<char*> argv;
      static char programme[] = "systemctl";
      argv.push_back(programme);
      for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execvp("systemctl", argv.data());
      // Reached only if execvp failed. _exit ends the child without running the exit handlers or
      // flushing the stdio buffers inherited from the parent; the parent turns 127 into -1.
      _exit(127);
    }
    // The parent must close its write end, or the read loop would never see the end of the output.
    // Reading also has to finish before waitpid, since a child blocked on a full pipe would never
    // exit.
    close(tube[1]);
    char tampon[4096];
    ssize_t n;
    while ((n = read(tube[0], tampon, sizeof tampon)) > 0) sortie.append(tampon, static_cast<size_t>(n));
    close(tube[0]);
    int statut = 0;
    if (waitpid(pid, &statut, 0) < 0 || !WIFEXITED(statut)) return -1;
    return WEXITSTATUS(statut) == 127 ? -1 : WEXITSTATUS(statut);
  }
};

// "Clef=valeur" lines of `systemctl show`.
std::string Propriete(const std::string& sortie, const std::string& clef) {
  // The key must open the line and be followed by "=": for "LoadState", the line
  // "LoadState=loaded" gives "loaded". A missing key gives an empty string.
  std::istringstream lignes(sortie);
  for (std::string ligne; std::getline(lignes, ligne);)
    if (ligne.rfind(clef + "=", 0) == 0) return ligne.substr(clef.size() + 1);
  return {};
}

}  // namespace

std::unique_ptr<ISystemctl> CreerSystemctl() { return std::make_unique<TSystemctl>(); }

TServiceControlManager::TServiceControlManager(ISystemctl& systemctl, std::string dossierUnites)
    : systemctl_(systemctl), dossier_(std::move(dossierUnites)) {
  if (!dossier_.empty() && dossier_.back() != '/') dossier_ += '/';
}

std::string TServiceControlManager::Unite(const std::string& nom) const {
  // "base" becomes "base.service", while "base.service" stays as it is. The size test keeps a bare
  // ".service" from passing as a complete name.
  return nom.size() > 8 && nom.compare(nom.size() - 8, 8, ".service") == 0 ? nom : nom + ".service";
}

bool TServiceControlManager::EstDisponible() {
  std::string sortie;
  return systemctl_.Executer({"--version"}, sortie) == 0;
}

bool TServiceControlManager::Installer(const TServiceNTBelcroft& service, const std::string& programme,
                                       const std::string& donnees, const std::string& utilisateur) {
  if (service.EstService || service.Nom.empty() || !EstDisponible()) return false;
  const std::string chemin = dossier_ + Unite(service.Nom);
  // The text is written beside the target and then renamed over it, so systemd never finds a
  // half-written unit under the final name.
  const std::string provisoire = chemin + ".tmp";
  {
    std::ofstream f(provisoire, std::ios::binary | std::ios::trunc);
    f << service.DonnerUniteSystemd(programme, donnees, utilisateur);
    // Flushing before the test brings out write errors still hidden in the buffer; the end of the
    // block then closes the file before the rename.
    f.flush();
    if (!f) {
      std::error_code ec;
      std::filesystem::remove(provisoire, ec);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(provisoire, chemin, ec);
  if (ec) {
    std::filesystem::remove(provisoire, ec);
    return false;
  }
  std::string sortie;
  // The reload comes first so that systemd knows the new file when it is enabled. Enabling does
  // not start the service, and a failure at this point leaves the unit file in place.
  return systemctl_.Executer({"daemon-reload"}, sortie) == 0 &&
         systemctl_.Executer({"enable", Unite(service.Nom)}, sortie) == 0;
}

bool TServiceControlManager::Desinstaller(const std::string& nom) {
  if (nom.empty() || DonnerEtat(nom) == 0) return false;
  std::string sortie;
  // Stopping and disabling come first, while the unit file is still there for systemctl to read.
  // The three results are kept apart so that a failed step does not prevent the next ones.
  const bool arrete = systemctl_.Executer({"disable", "--now", Unite(nom)}, sortie) == 0;
  std::error_code ec;
  // remove also returns false when the file does not exist, so a unit loaded from another folder
  // makes the whole call return false.
  const bool supprime = std::filesystem::remove(dossier_ + Unite(nom), ec) && !ec;
  const bool recharge = systemctl_.Executer({"daemon-reload"}, sortie) == 0;
  return arrete && supprime && recharge;
}

int32_t TServiceControlManager::DonnerEtat(const std::string& nom) {
  std::string sortie;
  if (nom.empty() || systemctl_.Executer({"show", "-p", "LoadState", "-p", "ActiveState", Unite(nom)}, sortie) != 0)
    return 0;
  // The exit code is not enough, because systemctl show can succeed for an unknown unit and report
  // "not-found" as its load state.
  if (Propriete(sortie, "LoadState") != "loaded") return 0;
  const std::string actif = Propriete(sortie, "ActiveState");
  if (actif == "active") return 4;
  if (actif == "activating") return 2;
  if (actif == "deactivating") return 3;
  if (actif == "reloading") return 5;
  return 1;  // inactive, failed
}

bool TServiceControlManager::ListerServices(std::vector<std::string>& noms, std::vector<std::string>& nomsAffiches,
                                            const std::string& chemin, const std::string& filtre) {
  std::string liste;
  if (systemctl_.Executer({"list-units", "--type=service", "--all", "--no-legend", "--plain", "--no-pager"}, liste) != 0)
    return false;
  bool ajoute = false;
  std::istringstream lignes(liste);
  for (std::string ligne; std::getline(lignes, ligne);) {
    // unit load active sub description...
    std::istringstream champs(ligne);
    std::string unite, charge, actif, sous;
    if (!(champs >> unite >> charge >> actif >> sous)) continue;
    std::string description;
    // The description may contain spaces, so the rest of the line is taken whole. "x.service
    // loaded active running Belcroft - Lycee" gives the description "Belcroft - Lycee" and,
    // further down, the name "x".
    std::getline(champs >> std::ws, description);
    if (description.rfind(kPrefixe, 0) != 0) continue;
    if (!filtre.empty() && description.find(filtre) == std::string::npos) continue;
    if (!chemin.empty()) {
      std::string execution;
      if (systemctl_.Executer({"show", "-p", "ExecStart", "--value", unite}, execution) != 0) continue;
      const std::string e = MinusculesCommande(execution), c = MinusculesCommande(chemin);
      // The path is compared with the start of the command line, with or without an opening quote
      // and ignoring case, so a folder also selects the programs under it.
      if (e.find("argv[]=" + c) == std::string::npos && e.find("argv[]=\"" + c) == std::string::npos) continue;
    }
    const std::string nom = unite.size() > 8 ? unite.substr(0, unite.size() - 8) : unite;
    // Both lists grow together, so one index serves both; entries already present when the method
    // is called are kept.
    noms.push_back(nom);
    nomsAffiches.push_back(description);
    ajoute = true;
  }
  return ajoute;
}

std::string TServiceControlManager::DesinstallerServices(const std::string& filtre) {
  if (!EstDisponible()) return {};
  std::vector<std::string> noms, nomsAffiches;
  ListerServices(noms, nomsAffiches, {}, filtre);
  std::string texte;
  for (size_t i = 0; i < noms.size(); ++i) {
    Desinstaller(noms[i]);
    // The pause falls between the removal and the state query, so a service that is slow to stop
    // has time to settle before its state is written.
    if (Attente.count() > 0) std::this_thread::sleep_for(Attente);
    if (!texte.empty()) texte += "\r\n";
    texte += TCommandesRadirirPrincipal::TexteEtatService(DonnerEtat(noms[i]), nomsAffiches[i]);
  }
  return texte;
}

}  // namespace korvale
