#include "server/ServiceNTBelcroft.h"

#include <cctype>

namespace korvale {

bool EstOptionService(const std::string& a) {
  if (a.size() != 4 || (a[0] != '-' && a[0] != '/')) return false;
  return std::tolower(static_cast<unsigned char>(a[1])) == 's' && std::tolower(static_cast<unsigned char>(a[2])) == 'v' &&
         std::tolower(static_cast<unsigned char>(a[3])) == 'c';
}

void TServiceNTBelcroft::DetecterModeService(const std::vector<std::string>& arguments) {
  EstService = false;
  if (Nom.empty() && NomAffiche.empty()) return;
  for (size_t i = 1; i < arguments.size(); ++i)
    if (EstOptionService(arguments[i])) EstService = true;
}

std::string CiterPourSystemd(const std::string& texte) {
  std::string r = "\"";
  for (char c : texte) {
    if (c == '"' || c == '\\') r += '\\';
    if (c == '%') r += '%';  // systemd expands % specifiers
    r += c;
  }
  return r + "\"";
}

std::string TServiceNTBelcroft::DonnerUniteSystemd(const std::string& programme, const std::string& donnees,
                                                   const std::string& utilisateur) const {
  // Without a folder of its own, the service keeps its data in the state folder that systemd
  // makes for its account.
  const bool etat = donnees.empty();
  const std::string dossier = etat ? std::string(DossierEtatSystemd) : donnees;
  std::string ligne = CiterPourSystemd(programme);
  if (!Parametres.empty()) ligne += " " + Parametres;
  ligne += " --donnees " + CiterPourSystemd(dossier) + " -svc";
  return "# " + Nom + ".service\n"
         "# 1. Install the program: cmake --install <build folder> (this unit runs " + programme + ").\n"
         "# 2. Its account: sudo useradd --system --home-dir " + dossier + " --shell /usr/sbin/nologin " + utilisateur + "\n"
         "# 3. The supervisor's password (8 to 12 characters), read once at the first start:\n"
         "#    sudo install -d -m 0700 -o " + utilisateur + " -g " + utilisateur + " " + dossier + "\n"
         "#    first line of " + dossier + "motdepasse-superviseur (owned by " + utilisateur + ", mode 0600)\n"
         "# 4. This text as /etc/systemd/system/" + Nom + ".service, then:\n"
         "#    sudo systemctl daemon-reload && sudo systemctl enable --now " + Nom + "\n"
         "[Unit]\n"
         "Description=Belcroft - " + NomAffiche + " (" + Description + ")\n"
         "After=network.target\n"
         "\n"
         "[Service]\n"
         "Type=simple\n"
         "User=" + utilisateur + "\n" +
         (etat ? "StateDirectory=korvale\nStateDirectoryMode=0700\n" : "") +
         "UMask=0077\n"
         "ExecStart=" + ligne + "\n"
         "KillSignal=SIGTERM\n"
         "Restart=on-failure\n"
         "NoNewPrivileges=true\n"
         "\n"
         "[Install]\n"
         "WantedBy=multi-user.target\n";
}

}  // namespace korvale
