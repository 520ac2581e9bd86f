// korvale-server: the school-base server. Runs in the foreground; "-svc" (or "/svc")
// runs it as a daemon (nothing asked). "--installer-service [COMPTE]" prints the systemd
// unit to install, "--desinstaller-service" how to remove it; neither touches the
// service manager. "--help" prints the usage. A command line it cannot take is refused
// (exit 2) before anything is created.
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "database/NoyauBase.h"
#include "domain/DemarrageDomaine.h"
#include "web/DemarrageWeb.h"
#include "messaging/DemarrageMessagerie.h"
#include "messaging/letters/KorServiceCourrier.h"
#include "domain/orientation/homework/KorDocumentJoint.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPhoto.h"
#include "domain/structure/KorProfesseur.h"
#include "exchange/DemarrageEchanges.h"
#include "foundation/objects/ClasseFinalisable.h"
#include "foundation/objects/Fondation.h"
#include "foundation/text/ChaineUnicode.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "network/Reseau.h"
#include "platform/AffichageMessage.h"
#include "programs/BaseDemonstration.h"
#include "programs/VerificationCrochets.h"
#include "programs/DemarrageServeur.h"
#include "programs/FenetreServeur.h"
#include "programs/ServicesNettoyageServeur.h"
#include "server/ApplicationRadirir.h"
#include "server/EcnRadirirPrincipal.h"
#include "server/FluxBaseRadirir.h"
#include "server/JournalEvenements.h"
#include "server/LigneCommandeRadirir.h"
#include "server/ProfesseursRadirir.h"
#include "users/ModuleUtilisateurs.h"
#include "web/streams/FluxBase.h"

using namespace korvale;

namespace {

std::string CheminProgramme(const char* argument0) {
  char b[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", b, sizeof b - 1);
  return n > 0 ? std::string(b, static_cast<size_t>(n)) : std::string(argument0);
}

// The program a service runs: this one once installed; the build tree's program is never
// named in a unit (the installed one, `cmake --install`, is).
std::string ProgrammeDuService(const char* argument0) {
  const std::string programme = CheminProgramme(argument0);
  const std::string construction = KORVALE_DOSSIER_CONSTRUCTION "/";
  if (programme.compare(0, construction.size(), construction) == 0) return KORVALE_PROGRAMME_INSTALLE;
  return programme;
}

// The system's texts are Windows-1252; the terminal and the journal read UTF-8.
std::string Utf8(const std::string& texte) { return PageDeCodeVersUTF8(texte, 1252); }

}  // namespace

int main(int argc, char** argv) {
  // Before any thread exists, so that none of them takes SIGTERM, SIGINT or SIGHUP.
  TApplicationRadirir::BloquerSignaux();
  std::vector<std::string> arguments(argv, argv + argc);
  const TLigneCommande ligne = AnalyserLigneCommande(arguments);
  switch (ligne.Demande) {
    case TDemandeLigneCommande::Refus:
      std::cerr << "korvale-server : " << Utf8(ligne.Message) << "\n"
                << Utf8("Essayez \xAB korvale-server --help \xBB.") << "\n";
      return 2;
    case TDemandeLigneCommande::Aide:
      std::cout << Utf8(DonnerUsage("korvale-server"));
      return 0;
    case TDemandeLigneCommande::InstallerService:
    case TDemandeLigneCommande::DesinstallerService: {
      TServiceNTBelcroft service;
      service.Nom = "RadirirVALE100Service";
      service.NomAffiche = "Radirir VALE100";
      service.Description = "Service du Radirir Korvale";
      if (ligne.Demande == TDemandeLigneCommande::DesinstallerService) {
        std::cout << "sudo systemctl disable --now " << service.Nom << "\n"
                  << "sudo rm /etc/systemd/system/" << service.Nom << ".service\n"
                  << "sudo systemctl daemon-reload\n";
        return 0;
      }
      // A folder given for the service is written absolute, as systemd wants it.
      std::string donnees = ligne.Donnees.empty() ? std::string() : std::filesystem::absolute(ligne.Donnees).string();
      if (!donnees.empty() && donnees.back() != '/') donnees += '/';
      std::cout << Utf8(service.DonnerUniteSystemd(ProgrammeDuService(argv[0]), donnees, ligne.Utilisateur));
      return 0;
    }
    case TDemandeLigneCommande::Executer:
      break;
  }
  DefinirConvertisseurSortieMessages(Utf8);
  try {
    if (!DemarrerUnitesServeur(arguments, std::cerr)) return 1;
  } catch (const ECrochetDejaInstalle& e) {
    std::cerr << "korvale-server : " << Utf8(e.Message()) << "\n";
    return 1;
  }
  // With a display, and not as a daemon, the server shows its main window; otherwise it runs
  // without any window (and never loads the windows module).
  std::unique_ptr<TFenetreServeur> fenetre;
  std::string raison;
  if (DoitAfficherFenetre(arguments, CheminProgramme(argv[0]), raison)) {
    try {
      fenetre = std::make_unique<TFenetreServeur>(CheminProgramme(argv[0]));
    } catch (const std::exception& e) {
      std::cerr << "korvale-server : " << Utf8(e.what()) << " ; le serveur continue sans fen\xC3\xAAtre.\n";
    }
  }
  int code;
  bool arretPerteAffichage = false;
  {
    TApplicationRadirir application(arguments);
    // "--demo": a start that finds no base makes the demonstration school's; with
    // "--demo-eleves N", a school of about N students (the command line checked the value).
    TTailleDemonstration taille;
    for (size_t i = 1; i + 1 < arguments.size(); ++i)
      if (arguments[i] == "--demo-eleves")
        if (const std::optional<uint32_t> eleves = LireElevesDemonstration(arguments[i + 1]))
          taille = TailleDemonstration(*eleves);
    application.RemplirBaseDemonstration = [taille] { return DecrireContenuBase(RemplirBaseDemonstration(taille)); };
    if (fenetre) {
      // The whole program is started: a hook that no unit fills and that is not declared filled
      // by nothing is a fault of its assembly, reported before the window opens.
      application.SurEnService = [&fenetre](TApplicationRadirir& a) {
        for (const std::string& faute : VerifierCrochets()) std::cerr << "korvale-server : " << Utf8(faute) << "\n";
        fenetre->Ouvrir(a);
      };
      application.SurFinBoucle = [&fenetre, &application] {
        application.SurInactivite = nullptr;
        fenetre.reset();
      };
      // The display went away: the window goes, and the server goes on without it or stops.
      fenetre->SurPerteAffichage = [&fenetre, &application, &arretPerteAffichage] {
        application.SurInactivite = nullptr;
        fenetre.reset();
        const char* affichage = std::getenv("DISPLAY");
        arretPerteAffichage = !application.PerdreFenetres(
            std::string("l'affichage ") + (affichage && *affichage ? affichage : "") + " a disparu");
      };
    }
    code = application.Executer();
    fenetre.reset();
  }
  if (code == 0 && arretPerteAffichage) code = CodeSortieAffichagePerdu;
  FinaliserReglagesWeb();
  LibererJournalEvenements();
  FinaliserClasses();
  return code;
}
