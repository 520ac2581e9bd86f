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
  std::string ligne = CiterPourSystemd(programme);
  if (!Parametres.empty()) ligne += " " + Parametres;
  ligne += " --donnees " + CiterPourSystemd(donnees) + " -svc";
  return "# " + Nom + ".service\n"
         "[Unit]\n"
         "Description=Belcroft - " + NomAffiche + " (" + Description + ")\n"
         "After=network.target\n"
         "\n"
         "[Service]\n"
         "Type=simple\n"
         "User=" + utilisateur + "\n"
         "ExecStart=" + ligne + "\n"
         "KillSignal=SIGTERM\n"
         "Restart=on-failure\n"
         "NoNewPrivileges=true\n"
         "\n"
         "[Install]\n"
         "WantedBy=multi-user.target\n";
}

}  // namespace korvale
