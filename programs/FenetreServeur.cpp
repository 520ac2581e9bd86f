/*
 * Decides whether the server can show windows and, when it can, joins a window backend loaded at
 * run time, the UI loop and the main window to the running application. Construction loads the
 * module, starts the screens, installs a UI loop built over the server's event loop, then makes
 * the backend. `Ouvrir` comes later because it needs a live application: it opens the window and
 * chains its handlers onto the component's. The destructor gives those handlers back before the
 * window goes, because they hold a bare pointer to it.
 */
#include "programs/FenetreServeur.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "foundation/system/DateHeure.h"
#include "foundation/system/Registre.h"
#include "messaging/mail/FicheParametresInternet.h"
#include "network/orders/VclRadirir.h"
#include "network/transport/HorlogeTransport.h"
#include "programs/EcransServeur.h"
#include "screens/InitialisationEcrans.h"
#include "screens/general/RegistresFiches.h"
#include "screens/server/EcnCompteur.h"
#include "screens/server/FormRadirirPrincipal.h"
#include "server/ApplicationRadirir.h"
#include "server/EcnRadirirPrincipal.h"
#include "server/FenetrePrincipaleRadirir.h"
#include "server/KorVersion.h"
#include "server/MoteurRadirir.h"
#include "server/ParametresConnexion.h"
#include "server/ServiceNTBelcroft.h"
#include "server/backup/SauvegardesRadirir.h"
#include "toolkit/ui/BackendFenetres.h"
#include "toolkit/ui/BoucleUI.h"
#include "toolkit/ui/Forms.h"
#include "ui/InitialisationUI.h"

namespace korvale {

namespace {

constexpr const char* NomModuleFenetres = "korvale-fenetres-sdl.so";

std::string CheminModuleFenetres(const std::string& programme) {
  return (std::filesystem::path(programme).parent_path() / NomModuleFenetres).string();
}

}  // namespace

// `raison` is written on a refusal and left alone on success. Entry 0 of the arguments is skipped
// as the program's own name.
bool DoitAfficherFenetre(const std::vector<std::string>& arguments, const std::string& programme, std::string& raison) {
  bool daemon = false;
  for (size_t i = 1; i < arguments.size(); ++i) daemon = daemon || EstOptionService(arguments[i]);
  if (daemon) {
    // The literal is cut in two because a hexadecimal escape takes all the hex digits that follow:
    // in one piece, the c of "cution" would join the escape.
    raison = "ex\xE9" "cution en service";
    return false;
  }
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as no display; one non-empty variable of the two is
  // enough.
  if ((!x || !*x) && (!w || !*w)) {
    raison = "aucun affichage";
    return false;
  }
  if (!std::filesystem::exists(CheminModuleFenetres(programme))) {
    raison = std::string("module ") + NomModuleFenetres + " absent";
    return false;
  }
  return true;
}

struct TFenetreServeur::TEtat {
  void* module = nullptr;
  std::unique_ptr<TBoucleUI> boucle;
  IBackendFenetres* backend = nullptr;
  void (*liberer)(IBackendFenetres*) = nullptr;
  std::unique_ptr<TServeurApplication> serveur;
  TFormRadirirPrincipal* fenetre = nullptr;
  TApplicationRadirir* application = nullptr;
  // The component's handlers before the window's, given back when it closes.
  std::function<void()> presents;
  std::function<void(uint32_t)> connectes;
  bool pertePlanifiee = false;   // the display's loss was handed to the loop
};

TFenetreServeur::TFenetreServeur(const std::string& programme) : etat_(std::make_unique<TEtat>()) {
  etat_->module = ::dlopen(CheminModuleFenetres(programme).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!etat_->module) throw std::runtime_error(std::string("fen\xEAtres indisponibles : ") + ::dlerror());
  using TCreer = IBackendFenetres* (*)();
  auto creer = reinterpret_cast<TCreer>(::dlsym(etat_->module, "korvale_creer_backend_fenetres"));
  etat_->liberer = reinterpret_cast<void (*)(IBackendFenetres*)>(::dlsym(etat_->module, "korvale_liberer_backend_fenetres"));
  // Both entry points are needed: one makes the backend here, the other frees it in the
  // destructor.
  if (!creer || !etat_->liberer) throw std::runtime_error("fen\xEAtres indisponibles : module incomplet");
  Application().ExeName = programme;
  DemarrerEcransServeur();
  etat_->boucle = std::make_unique<TBoucleUI>(DonnerBoucleEvenements());
  InstallerBoucleUI(etat_->boucle.get());
  etat_->backend = creer();
}

TFenetreServeur::~TFenetreServeur() {
  if (etat_->application) {
    etat_->application->SurArretPendantAttente = nullptr;
    if (TBcRadirirDonnees* c = etat_->application->Composant()) {
      c->SurChangementClientsPresents = etat_->presents;
      c->SurChangementClientsConnectes = etat_->connectes;
    }
  }
  delete etat_->fenetre;
  etat_->fenetre = nullptr;
  ArreterEcransServeur();
  // The module made the backend with its own `new`, so the module's function deletes it.
  if (etat_->backend) etat_->liberer(etat_->backend);
  // The installed pointer is cleared first, so that it does not outlive the loop destroyed on the
  // next line.
  InstallerBoucleUI(nullptr);
  etat_->boucle.reset();
  FinaliserComposantsUI();
  // The module stays mapped: SDL's own clean-up may still run at the process's end.
}

bool TFenetreServeur::AffichagePerdu() const { return etat_->backend && etat_->backend->AffichagePerdu(); }

void TFenetreServeur::Ouvrir(TApplicationRadirir& application) {
  // A second call does nothing while a window is open, and neither does a call on an application
  // without a main window.
  if (etat_->fenetre || !application.FenetrePrincipale()) return;
  etat_->application = &application;
  etat_->serveur = std::make_unique<TServeurApplication>(application);
  etat_->fenetre = OuvrirFenetresServeur(*etat_->serveur);
  Application().SetMainForm(etat_->fenetre);
  application.SurInactivite = [this] {
    if (!AffichagePerdu()) return Application().Idle();
    // Told from a timer of its own: the owner frees this window there, outside this handler.
    if (etat_->pertePlanifiee) return;
    // The idle handler runs again and again; this flag lets a single timer be queued for the loss.
    etat_->pertePlanifiee = true;
    DonnerBoucleEvenements().AjouterTimer(0, [this] {
      // A copy runs: the owner frees this object, and the handler with it, on the way.
      const std::function<void()> perte = SurPerteAffichage;
      if (perte) perte();
    });
  };
  // A stop signal that comes while a dialog waits ends the dialogs, so that the stop goes on.
  application.SurArretPendantAttente = [] { Application().Terminate(); };
  // The clients' changes refresh the connections page and the clients label.
  if (TBcRadirirDonnees* c = application.Composant()) {
    TFormRadirirPrincipal* f = etat_->fenetre;
    etat_->presents = c->SurChangementClientsPresents;
    etat_->connectes = c->SurChangementClientsConnectes;
    // The lambda keeps its own copy of the earlier handler and calls it first, so the component's
    // behaviour is extended, not replaced. It also keeps a bare `f`, which is why the destructor
    // restores the earlier handler before it deletes the window.
    c->SurChangementClientsPresents = [f, presents = etat_->presents] {
      if (presents) presents();
      f->ActualiserListeConnexions();
    };
    c->SurChangementClientsConnectes = [f, connectes = etat_->connectes](uint32_t profil) {
      if (connectes) connectes(profil);
      f->ActualiserListeConnexions();
    };
  }
}

}  // namespace korvale
