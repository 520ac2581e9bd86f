// korvale-server: the school-base server. Runs in the foreground; "-svc" (or "/svc")
// runs it as a daemon (nothing asked). "--installer-service [USER]" prints the systemd
// unit to install, "--desinstaller-service" how to remove it; neither touches the
// service manager.
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "database/NoyauBase.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorTexteLong.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/ClasseFinalisable.h"
#include "foundation/objects/Fondation.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "network/Reseau.h"
#include "server/ApplicationRadirir.h"
#include "server/FicheGlobale.h"
#include "server/FluxBaseRadirir.h"
#include "server/JournalEvenements.h"
#include "users/ModuleUtilisateurs.h"
#include "web/streams/FluxBase.h"

using namespace korvale;

namespace {
std::string CheminProgramme(const char* argument0) {
  char b[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", b, sizeof b - 1);
  return n > 0 ? std::string(b, static_cast<size_t>(n)) : std::string(argument0);
}
}  // namespace

int main(int argc, char** argv) {
  // Before any thread exists, so that none of them takes SIGTERM or SIGINT.
  TApplicationRadirir::BloquerSignaux();
  std::vector<std::string> arguments(argv, argv + argc);
  for (size_t i = 1; i < arguments.size(); ++i) {
    if (arguments[i] == "--installer-service" || arguments[i] == "--desinstaller-service") {
      TServiceNTBelcroft service;
      service.Nom = "RadirirVALE100Service";
      service.NomAffiche = "Radirir VALE100";
      service.Description = "Service du Radirir Korvale";
      if (arguments[i] == "--desinstaller-service") {
        std::cout << "sudo systemctl disable --now " << service.Nom << "\n"
                  << "sudo rm /etc/systemd/system/" << service.Nom << ".service\n"
                  << "sudo systemctl daemon-reload\n";
        return 0;
      }
      std::string utilisateur = i + 1 < arguments.size() ? arguments[i + 1] : "korvale";
      std::cout << service.DonnerUniteSystemd(CheminProgramme(argv[0]),
                                              TApplicationRadirir::ChoisirRepertoireDonnees(arguments), utilisateur);
      return 0;
    }
  }
  InitialiserFondation();
  InitialiserNoyauBase();
  InitialiserReseau();
  InitialiserUtilisateurs();
  // The base parameters record of each base, read from and written to the main base file.
  InstallerParametresBaseDomaine();
  // The domain tables built so far, and the signal their changes give the server.
  DefinirSignalBaseModifiee(&TFicheGlobale::SignalerBaseModifiee);
  InitialiserTexteLong();
  // A base served without these would be read and saved without its parameters: refuse to start.
  if (const std::vector<std::string> manquants = ServicesDomaineBaseManquants(); !manquants.empty()) {
    std::cerr << "Services du domaine manquants :";
    for (const std::string& nom : manquants) std::cerr << " " << nom;
    std::cerr << "\n";
    return 1;
  }
  // The whole base sent to (and taken from) the clients as one stream.
  DefinirServicesFluxBase({[](TFlux& f, const std::string& code, int32_t professeur) { EcrireBaseDansFlux(f, code, professeur); },
                           [](TFlux& f) { LireBaseDepuisFlux(f); }, nullptr});
  int code;
  {
    TApplicationRadirir application(arguments);
    code = application.Executer();
  }
  LibererJournalEvenements();
  FinaliserClasses();
  return code;
}
