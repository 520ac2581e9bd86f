#include "server/MoteurRadirir.h"

#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/objects/Exception.h"
#include "foundation/system/BCFile.h"
#include "foundation/system/BCPath.h"
#include "foundation/text/Traduction.h"
#include "server/ApplicationNetlib.h"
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
#include "netbase/VerificationNetBase.h"
#include "platform/AffichageMessage.h"
#include "server/FluxBaseRadirir.h"
#include "server/JournalEvenements.h"
#include "server/OptionsKORVALE.h"
#include "server/ProfesseursRadirir.h"
#include "users/BaseUtilisateurs.h"
#include "users/DroitsSession.h"
#include "users/UtilisateursParDefaut.h"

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

namespace {

// Message boxes during a request: journal lines, never a wait.
class TAfficheurRequete : public IAfficheurMessages {
 public:
  TAfficheurRequete() : precedent_(&DonnerAfficheurMessages()) { DefinirAfficheurMessages(this); }
  ~TAfficheurRequete() override { DefinirAfficheurMessages(precedent_); }
  TAfficheurRequete(const TAfficheurRequete&) = delete;
  TAfficheurRequete& operator=(const TAfficheurRequete&) = delete;
  int32_t Afficher(const std::string& message, const std::string& titre, int32_t genre, uint32_t) override {
    const char* priorite = genre == kmInformationOuConfirmation           ? JournalEvenements_RS_PrioriteErreur
                           : genre == kmConfirmation ? JournalEvenements_RS_PrioriteWarning
                                                      : JournalEvenements_RS_PrioriteInfo;
    AjouterEvenementJournal("Base", priorite, titre.empty() ? std::string("Message") : titre, message);
    return reponseNonAffiche;
  }
  void AfficherDiffere(const std::string& message, const std::string& titre, int32_t, uint8_t) override {
    Afficher(message, titre, kmInformation, bmOk);
  }

 private:
  IAfficheurMessages* precedent_;
};

// What each request and order of a client runs under, innermost last: no message box waits,
// and the session is the client's (its teacher, or the administration).
struct TTravailClient {
  explicit TTravailClient(uint32_t connexion) : connexion(connexion), session(connexion) {}
  uint32_t connexion;
  TAfficheurRequete afficheur;
  TSessionRequete session;
};
std::vector<std::unique_ptr<TTravailClient>>& TravauxClients() {
  static std::vector<std::unique_ptr<TTravailClient>> travaux;
  return travaux;
}

// The component serves under the users base's default server profile ("Bidon"; 0 without it):
// it goes into the host description and decides the web servers' access.
void DonnerProfilRadirir(TBcRadirirDonnees* composant) {
  if (composant) composant->AffecterProfilRadirir(DonnerIdentProfilRadirir(NomProfilParDefaut));
}

// The engine whose base the requests' synchronisation check looks at: the latest made.
TMoteurRadirir* moteurSynchronisation = nullptr;

// The send API's view of the networked base's queue of pending notices (the queue itself is
// process-wide).
TNotificationsEnAttenteBase g_notificationsEnAttente;

}  // namespace

TMoteurRadirir::TMoteurRadirir() {
  moteurSynchronisation = this;
  VerificationSynchronisation().Installer("MoteurRadirir", [](const std::string& titre) {
    return !VerificationSynchroRequeteActif || !moteurSynchronisation ||
           moteurSynchronisation->VerifierSynchronisation(titre);
  });
  TGestionnaireFichierRadirir::SurBaseChargee().Installer("MoteurRadirir", [this](const std::string& nom, bool chargee) {
    if (!composant_) return;
    composant_->AffecterNomBase(chargee ? NomBaseHote(nom) : std::string());
    composant_->AffecterBaseChargee(chargee);
  });
  // Before every answer: the parameters left modified, the counters to the requesting client. An
  // order of a client is no request of the send API: its sender is the client of the hook.
  CrochetFinRequete().Installer("MoteurRadirir", [this] {
    struct TClientDuCrochet {
      std::optional<uint32_t> precedent = DonnerClientCourant();
      ~TClientDuCrochet() { DefinirClientCourant(precedent); }
    } client;
    if (!client.precedent && !TravauxClients().empty()) DefinirClientCourant(TravauxClients().back()->connexion);
    // Served, the files written are flushed by the transport before the answer leaves.
    EnvoyerCompteursApresRequete(composant_ && composant_->EstEnModeExclusif(), composant_ == nullptr);
  });
}

TMoteurRadirir::~TMoteurRadirir() {
  if (composant_) AttacherComposant(nullptr);
  if (moteurSynchronisation == this) {
    moteurSynchronisation = nullptr;
    VerificationSynchronisation().Retirer("MoteurRadirir");
  }
  FermerBase(false);
  TGestionnaireFichierRadirir::SurBaseChargee().Retirer("MoteurRadirir");
  CrochetFinRequete().Retirer("MoteurRadirir");
}

bool TMoteurRadirir::EstBaseChargee() const { return base_ && TFicheGlobale::DonnerEntree(0).Chargee; }

bool TMoteurRadirir::ChargerBase(const std::string& nom, std::string& erreur, bool nouvelle,
                                 const std::function<void()>& remplir) {
  return Charger(nom, erreur, nouvelle, remplir, {});
}

bool TMoteurRadirir::ConstruireDepuisAnneePrecedente(const std::string& ancien, const std::string& nouveau,
                                                     std::string& erreur) {
  if (!TFile::Existe(ancien)) {
    erreur = "Le fichier n'existe pas ! " + ancien;
    return false;
  }
  return Charger(ancien, erreur, false, nullptr, nouveau);
}

bool TMoteurRadirir::Charger(const std::string& nom, std::string& erreur, bool nouvelle,
                             const std::function<void()>& remplir, const std::string& nouvelleAnnee) {
  DonnerProfilRadirir(composant_);
  FermerBase(false);
  // The base served is slot 0 of the process's bases; an engine that finds it taken (another
  // engine of the process serves a base) makes and owns its own.
  emplacement0_ = !ExisteNetBase(0);
  base_ = emplacement0_ ? dynamic_cast<TKorNetBaseRadirir*>(DonnerNetBase(0)) : new TKorNetBaseRadirir(0);
  if (!base_) {
    erreur = "Cr\xE9" "ation de la base impossible : " + nom;
    return false;
  }
  base_->SurLiberationDonnees = [this] {
    if (composant_) composant_->AffecterNomBase(std::string());
  };
  TFicheGlobale::DefinirBaseCourante(base_);
  bool ok;
  if (!nouvelle && TFile::Existe(nom)) {
    auto* g = new TGestionnaireFichierRadirir(nom, base_);
    ok = nouvelleAnnee.empty() ? g->OuvrirBase(false) : g->ConstruireDepuisAnneePrecedente(nouvelleAnnee);
    if (!ok && !nouvelleAnnee.empty())
      erreur = "Construction de la base " + nouvelleAnnee + " depuis " + nom + " impossible";
    else if (!ok)
      erreur = g->EstDetectionEchouee() ? "Format de base non reconnu : " + nom : "Lecture de la base impossible : " + nom;
    g->Free();
    if (ok) {
      TFicheGlobale::DonnerEntree(0).Chargee = true;
      if (composant_) {
        composant_->AffecterNomBase(NomBaseHote(base_->DonnerNomFichier()));
        composant_->AffecterBaseChargee(true);
      }
    }
  } else {
    auto* g = new TGestionnaireFichierRadirir({}, base_);
    ok = g->CreerNouvelleBase(nom);
    if (ok && remplir) {
      try {
        remplir();
      } catch (const Exception& e) {
        ok = false;
        erreur = "Remplissage de la nouvelle base impossible : " + e.Message();
      } catch (const std::exception& e) {
        ok = false;
        erreur = std::string("Remplissage de la nouvelle base impossible : ") + e.what();
      }
      // The creation already wrote the empty base: it goes, so that the next start does not
      // take a half-filled base for a whole one.
      if (!ok) {
        base_->Fermer(false);
        base_->SupprimerFichiers();
      }
    } else if (!ok) {
      erreur = "Cr\xE9" "ation de la base impossible : " + nom;
    }
    if (ok && !g->EnregistrerBase()) {
      ok = false;
      erreur = "Cr\xE9" "ation de la base impossible : " + nom;
    }
    g->Free();
  }
  if (!ok) {
    TFicheGlobale::DefinirBaseCourante(nullptr);
    TFicheGlobale::DonnerEntree(0) = {};
    LibererBase();
  }
  return ok;
}

bool TMoteurRadirir::EnregistrerBase() {
  if (!base_) return false;
  auto* g = new TGestionnaireFichierRadirir(base_->DonnerNomFichier(), base_);
  // Freed on every way out, a save that raises included.
  struct TLiberation {
    TGestionnaireFichierRadirir* g;
    ~TLiberation() { g->Free(); }
  } liberation{g};
  return g->EnregistrerBase();
}

bool TMoteurRadirir::FermerBase(bool enregistrer) {
  if (!base_) return true;
  bool ok = !enregistrer || EnregistrerBase();
  LibererVerificateurSynchronisation();
  if (composant_) composant_->AffecterBaseChargee(false);
  TFicheGlobale::DefinirBaseCourante(nullptr);
  TFicheGlobale::DonnerEntree(0) = {};
  base_->FermerFichiers();
  LibererBase();
  return ok;
}

void TMoteurRadirir::LibererBase() {
  TKorNetBaseRadirir* base = base_;
  base_ = nullptr;
  if (!emplacement0_)
    ::korvale::Free(base);
  else if (ExisteNetBase(0) && DonnerNetBase(0) == base)
    LibererNetBase(0);
  emplacement0_ = false;
}

void TMoteurRadirir::AttacherComposant(TBcRadirirDonnees* composant) {
  if (composant_ && composant_ != composant) {
    DebrancherFluxBaseRadirir(*composant_);
    DebrancherProfesseursRadirir(*composant_);
    composant_->AttacherMoteur(nullptr);
    while (!TravauxClients().empty()) TravauxClients().pop_back();
  }
  if (composant && composant != composant_) {
    BrancherProfesseursRadirir(*composant);
    BrancherFluxBaseRadirir(*composant, *this);
  }
  composant_ = composant;
  DonnerProfilRadirir(composant_);
  DefinirNotificationsEnAttente(composant_ ? &g_notificationsEnAttente : nullptr);
  if (composant_) composant_->AttacherMoteur(this);
  if (composant_ && EstBaseChargee()) {
    composant_->AffecterNomBase(NomBaseHote(base_->DonnerNomFichier()));
    composant_->AffecterBaseChargee(true);
  }
}

void TMoteurRadirir::DebutTraitementClient(uint32_t connexion) {
  TravauxClients().push_back(std::make_unique<TTravailClient>(connexion));
}

void TMoteurRadirir::FinTraitementClient(uint32_t) {
  if (!TravauxClients().empty()) TravauxClients().pop_back();
}

void TMoteurRadirir::AvantEcritureReponses() { ViderFichiersEnAttente(); }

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
  if (enService) DonnerProfilRadirir(composant_);
}

void TMoteurRadirir::ChangementModeExclusif(bool modeExclusif) {
  // Leaving the exclusive mode gives the base back to the clients only while the server serves.
  DefinirEnService(!modeExclusif && composant_ && composant_->EstActif());
}

TVerificateurNetFichiers* TMoteurRadirir::DonnerVerificateurSynchronisation() {
  if (!base_) return nullptr;
  if (!verificateur_) {
    std::string dossier = DonnerRepertoireRacineBases();
    if (!dossier.empty() && dossier.back() != '/') dossier += '/';
    traceSynchro_ = new TTraceurTexte(dossier + "TraceSynchroMemoireFichier.TRC");
    verificateur_ = new TVerificateurNetFichiers(base_, traceSynchro_);
  }
  return verificateur_;
}

bool TMoteurRadirir::VerifierSynchronisation(const std::string& titre) {
  if (!EstBaseChargee()) return true;
  TVerificateurNetFichiers* v = DonnerVerificateurSynchronisation();
  return !v || v->VerifierFichiers(titre);
}

bool TMoteurRadirir::LancerVerificationSynchronisation() {
  return VerifierSynchronisation("PB de synchronisation (lancement manuel de la v\xE9rification)");
}

void TMoteurRadirir::LibererVerificateurSynchronisation() {
  ::korvale::Free(verificateur_);
  verificateur_ = nullptr;
  ::korvale::Free(traceSynchro_);
  traceSynchro_ = nullptr;
}

void TMoteurRadirir::ExecuterRequete(uint32_t connexion, uint32_t code, uint32_t parametre, uint32_t longueur,
                                     const void* donnees) {
  // The request works as its connection's session (the teacher it authenticated as, if any),
  // and no message box waits.
  TSessionRequete session(connexion);
  TAfficheurRequete afficheur;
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
