#include "server/MoteurRadirir.h"

#include <exception>

#include "foundation/objects/Exception.h"
#include "foundation/system/BCFile.h"
#include "foundation/system/BCPath.h"
#include "foundation/text/Traduction.h"
#include "netbase/NetBase.h"
#include "netbase/NetXiKor.h"
#include "netbase/NotificationsModification.h"
#include "netbase/files/FormattersFichierKor.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/orders/NetTraitement.h"
#include "network/orders/VclRadirir.h"
#include "server/FicheCompteur.h"
#include "server/FicheGlobale.h"
#include "server/GestionnaireFichierRadirir.h"
#include "server/KorNetBaseRadirir.h"
#include "server/KorVersion.h"
#include "users/DroitsSession.h"

namespace korvale {

void InitialiserMoteurRadirir() {
  static bool fait = false;
  if (fait) return;
  fait = true;
  InitialiserBaseReseau();
  InitialiserTablesKor();
  EnregistrerFormattersFichierKor();
  TNetBase::DefinirVersionProgramme(DonnerVersionProduit());
}

TMoteurRadirir::TMoteurRadirir() {
  TGestionnaireFichierRadirir::DefinirSurBaseChargee([this](const std::string& nom, bool chargee) {
    if (!composant_) return;
    composant_->NomBase = chargee ? NomBaseHote(nom) : std::string();
    composant_->AffecterBaseChargee(chargee);
  });
  // Before every answer: the parameters left modified, the counters to the clients.
  DefinirCrochetFinRequete([this] { EnvoyerCompteursApresRequete(composant_ && composant_->EstEnModeExclusif()); });
}

namespace {
// The send API's view of the networked base's queue of pending notices (the queue itself is
// process-wide).
TNotificationsEnAttenteBase g_notificationsEnAttente;
}  // namespace

TMoteurRadirir::~TMoteurRadirir() {
  if (composant_) {
    composant_->TcpServeur().SurModeExclusif = nullptr;
    DefinirNotificationsEnAttente(nullptr);
  }
  FermerBase(false);
  TGestionnaireFichierRadirir::DefinirSurBaseChargee(nullptr);
  DefinirCrochetFinRequete(nullptr);
}

bool TMoteurRadirir::EstBaseChargee() const { return base_ && TFicheGlobale::DonnerEntree(0).Chargee; }

bool TMoteurRadirir::ChargerBase(const std::string& nom, std::string& erreur, bool nouvelle) {
  FermerBase(false);
  base_ = new TKorNetBaseRadirir(0);
  base_->SurLiberationDonnees = [this] {
    if (composant_) composant_->NomBase.clear();
  };
  TFicheGlobale::DefinirBaseCourante(base_);
  bool ok;
  if (!nouvelle && TFile::Existe(nom)) {
    auto* g = new TGestionnaireFichierRadirir(nom, base_);
    ok = g->OuvrirBase(false);
    if (!ok) erreur = g->EstDetectionEchouee() ? "Format de base non reconnu : " + nom : "Lecture de la base impossible : " + nom;
    g->Free();
    if (ok) {
      TFicheGlobale::DonnerEntree(0).Chargee = true;
      if (composant_) {
        composant_->NomBase = NomBaseHote(nom);
        composant_->AffecterBaseChargee(true);
      }
    }
  } else {
    auto* g = new TGestionnaireFichierRadirir({}, base_);
    ok = g->CreerNouvelleBase(nom) && g->EnregistrerBase();
    if (!ok) erreur = "Cr\xE9" "ation de la base impossible : " + nom;
    g->Free();
  }
  if (!ok) {
    TFicheGlobale::DefinirBaseCourante(nullptr);
    TFicheGlobale::DonnerEntree(0) = {};
    ::korvale::Free(base_);
    base_ = nullptr;
  }
  return ok;
}

bool TMoteurRadirir::EnregistrerBase() {
  if (!base_) return false;
  auto* g = new TGestionnaireFichierRadirir(base_->DonnerNomFichier(), base_);
  bool ok = g->EnregistrerBase();
  g->Free();
  return ok;
}

bool TMoteurRadirir::FermerBase(bool enregistrer) {
  if (!base_) return true;
  bool ok = !enregistrer || EnregistrerBase();
  if (composant_) composant_->AffecterBaseChargee(false);
  TFicheGlobale::DefinirBaseCourante(nullptr);
  TFicheGlobale::DonnerEntree(0) = {};
  base_->FermerFichiers();
  ::korvale::Free(base_);
  base_ = nullptr;
  return ok;
}

void TMoteurRadirir::AttacherComposant(TBcRadirirDonnees* composant) {
  if (composant_) composant_->TcpServeur().SurModeExclusif = nullptr;
  composant_ = composant;
  DefinirNotificationsEnAttente(composant_ ? &g_notificationsEnAttente : nullptr);
  if (composant_)
    composant_->TcpServeur().SurModeExclusif = [this](uint32_t, uint8_t etat, const std::string&, uint32_t, uint8_t,
                                                      uint8_t, uint8_t) { ChangementModeExclusif(etat != 0); };
  if (composant_ && EstBaseChargee()) {
    composant_->NomBase = NomBaseHote(base_->DonnerNomFichier());
    composant_->AffecterBaseChargee(true);
  }
}

bool TMoteurRadirir::PeutActiver(bool motDePasseSuperviseurValide, std::string& message) const {
  message.clear();
  if (!EstBaseChargee()) {
    message = Traduire("EcnRadirirPrincipalChargementDemande");
    if (message.empty()) message = "Chargez une base avant de la mettre en service.";
    return false;
  }
  if (!motDePasseSuperviseurValide) {
    message =
        "Vous devez attribuer un mot de passe au SPR pour mettre la base en service.\rDe m\xEAme, d\xE9" "finissez, "
        "pour les utilisateurs administratifs, un code et un mot de passe indispensables pour se connecter \xE0 la base.";
    return false;
  }
  return true;
}

void TMoteurRadirir::DefinirEnService(bool enService) {
  if (base_) base_->DonnerControle().DefinirEnService(enService);
}

void TMoteurRadirir::ChangementModeExclusif(bool modeExclusif) {
  // Leaving the exclusive mode gives the base back to the clients only while the server serves.
  DefinirEnService(!modeExclusif && composant_ && composant_->EstActif());
}

void TMoteurRadirir::ExecuterRequete(uint32_t connexion, uint32_t code, uint32_t parametre, uint32_t longueur,
                                     const void* donnees) {
  // The request works as its connection's session (the teacher it authenticated as, if any).
  TSessionRequete session(connexion);
  try {
    ExecuterRequeteServeur(connexion, code, parametre, longueur, donnees);
  } catch (...) {
    // The default answer itself failed (the client went away): nothing more to tell it.
  }
  DefinirRequeteCourante(0);
  DefinirClientCourant(std::nullopt);
}

std::string TMoteurRadirir::TexteDesactivation(const std::array<uint32_t, 10>& c) {
  std::string texte;
  auto ligne = [&texte](uint32_t n, const char* un, const char* plusieurs) {
    if (n == 1)
      texte += Traduire(un) + ".\r\n";
    else if (n > 1)
      texte += std::to_string(n) + " " + Traduire(plusieurs) + ".\r\n";
  };
  uint32_t utilisateurs = 0;
  for (int i = 4; i <= 9; ++i) utilisateurs += c[static_cast<size_t>(i)];
  ligne(utilisateurs, "EcnRadirirPrincipalUtilisateurConnecte", "EcnRadirirPrincipalUtilisateursConnectes");
  ligne(c[1], "EcnRadirirPrincipalRadirirWebConnecte", "EcnRadirirPrincipalRadirirsWebConnectes");
  ligne(c[3], "EcnRadirirPrincipalRelaisConnecte", "EcnRadirirPrincipalRelaisConnectes");
  if (!texte.empty()) texte += Traduire("EcnRadirirPrincipalConfirmerDesactivation");
  return texte;
}

std::string TMoteurRadirir::NomBaseHote(const std::string& nomFichier) {
  size_t p = nomFichier.find_last_of('/');
  std::string n = TPath::ChangerExtension(p == std::string::npos ? nomFichier : nomFichier.substr(p + 1), ".KOR");
  return n.substr(0, 50);
}

}  // namespace korvale
