/*
 * Runs the server end of the transport: it takes a connection from an unknown peer to a logged-in
 * client, then lets its requests, orders, streams and messages through. The progress is kept on
 * the connection record, where identification, authentication and login each write flags, keys and
 * a phase that EstConnexionAuthentifiee later reads as one gate. Identification must come first,
 * since authentication rebuilds its key from the texts stored there, and login refuses a
 * connection that lacks either step. TBcRadirirDonnees adds exclusive mode, users administration
 * and change broadcasts on the same connection table. Handlers look a connection up again by
 * number after calls that may have closed it.
 */
#include "network/orders/VclRadirir.h"

#include <utility>

#include "network/orders/SecretsNotifications.h"

#include "platform/AffichageMessage.h"

namespace korvale {

// Decides from the demand alone and touches no connection; TraiterDemandeLogin stores the result
// as the phase. States 0 to 2 are grants, 6 is a refusal with its reason, and 7 stays asked, which
// is not a grant either. The tests run in order, so the first that fails gives the reason: an
// unknown guest code asking state 3 gets reason 3, not 4.
TDecisionAcces DeciderModeAcces(const TDemandeAcces& d) {
  TDecisionAcces r;
  // State 9 is handled as 3 until the group is known. The original value is tested again further
  // down, where a group of kind 3 turns a 9 into 5 but refuses a plain 3.
  uint8_t etat = d.EtatDemande == 9 ? 3 : d.EtatDemande;
  const bool invite = d.CodeUtilisateur == "INV";
  // Fills the shared result by reference before returning it, so a flag set just before the call,
  // such as SignalerListeNoire, goes out with the refusal.
  auto refus = [&](uint8_t raison) {
    r.Etat = 6;
    r.Raison = raison;
    return r;
  };
  // Values below 3 are the granted states this function gives out, so a peer cannot ask for one
  // directly.
  if (etat < 3) return refus(1);
  if (invite && etat != 7) {
    r.SignalerListeNoire = true;
    return refus(3);
  }
  if (!d.UtilisateurTrouve) return refus(4);
  if (etat == 7) {
    const uint8_t g = d.GenreClient;
    // These four client kinds need server access on the user that was looked up; kind 3 goes on
    // without that test.
    if ((g == 2 || g == 4 || g == 5 || g == 6) && !d.AccesServeur) return refus(5);
    if (!invite) {
      r.Etat = 7;  // no own rule outside the guest code: stays asked, hence not granted
      return r;
    }
    // The reason starts at 3 so that a missing verifier refuses with 3. A verifier that refuses
    // may put its own reason there, and that one is sent.
    uint8_t raison = 3;
    if (d.VerifierAcces && d.VerifierAcces(raison)) {
      r.Etat = 0;
      return r;
    }
    return refus(raison);
  }
  // Without a profile there is no group to ask about: a known user who is not the guest gets state
  // 0, whatever state from 3 up, other than 7, was asked.
  if (d.IdentProfil == 0) {
    r.Etat = 0;
    return r;
  }
  if (!d.GenreGroupe) return refus(5);
  const uint8_t groupe = *d.GenreGroupe;
  // The group may replace the state asked. A 9 becomes 4 and ends as 1 in a group of kind 2,
  // becomes 5 and ends as 2 in kind 3, and stays 3 and ends as 0 in kind 1. Kind 2 forces 4 even
  // when 5 was asked, so this must come before the tests below.
  if (groupe == 2) etat = 4;
  else if (groupe == 3 && d.EtatDemande == 9) etat = 5;
  if (etat == 3) {
    if (groupe == 3) return refus(3);
    etat = 0;  // the client kind 6 gets the same: never more than the group allows
  }
  if (etat == 4) {
    if (groupe != 2) return refus(8);
    etat = 1;
  } else if (etat == 5) {
    if (groupe == 2 || groupe > 3) return refus(6);
    etat = 2;
  }
  // States 0, 1 and 2 come from the branches above. Another state that was asked, such as 8,
  // arrives here unchanged, and being above 2 it is not a grant for the caller.
  r.Etat = etat;
  return r;
}

}  // namespace korvale

#include "network/transport/Cryptageclientserveur.h"

namespace korvale {

std::string MotDePasseParDefautIdentification = "%pelinaxe84&";

// Finds who sent the block by trying it under a key built from each eligible user's code. The user
// whose key gives 16 clear bytes is the match, and there must be exactly one in all. Answers 0 and
// writes `identite` on success; otherwise answers 4 and leaves `identite` as it was.
// `dechiffrements`, when given, receives the number of keys tried.
uint8_t IdentifierClient(uint8_t genre, const uint8_t* bloc, uint32_t longueur, uint32_t tentativesEchouees,
                         const std::vector<TCandidatIdentification>& utilisateurs, const std::string& motDePasseInvite,
                         TIdentiteClient& identite, uint32_t* dechiffrements, const TIdentiteClient* dejaTrouve) {
  if (dechiffrements) *dechiffrements = 0;
  if (tentativesEchouees >= 10) return 4;
  // An identity found beforehand counts as the first match. One user matching as well makes two,
  // and the result is then 4 rather than a choice between them.
  int trouves = dejaTrouve ? 1 : 0;
  TIdentiteClient resultat;
  if (dejaTrouve) resultat = *dejaTrouve;
  TClassCryptageClientRadirir cryptage;
  cryptage.AffecterGenre(Genre_Cryptage_AES);
  for (const TCandidatIdentification& u : utilisateurs) {
    std::string cle;
    TIdentiteClient id;
    id.IdentUtilisateur = u.Ident;
    switch (genre) {
      // For these kinds the peer logs in under the guest code on behalf of a user, so the user's
      // code goes into CodeActeur and the password into SecondTexte. The guest entry itself and
      // users without server access are passed over before any decryption.
      case 2:
      case 4:
        if (u.Code == "INV" || !u.AccesServeur) continue;
        cle = ConstruireCleIdentification("INV", u.Code);
        id.CodeUtilisateur = "INV";
        id.CodeActeur = u.Code;
        id.SecondTexte = u.MotDePasse;
        break;
      // Here the user logs in directly: the key takes the code alone, the password goes into
      // PremierTexte, and the actor fields stay empty.
      case 3:
      case 6:
        if (u.Code == "INV") continue;
        cle = ConstruireCleIdentification(u.Code, "");
        id.CodeUtilisateur = u.Code;
        id.PremierTexte = u.MotDePasse;
        break;
      // One single user can match this kind, and the identity carries two passwords, the guest's
      // first and that user's second.
      case 5:
        if (u.Code != "SPR") continue;
        cle = ConstruireCleIdentification("INV", "SPR");
        id.CodeUtilisateur = "INV";
        id.PremierTexte = motDePasseInvite;
        id.CodeActeur = "SPR";
        id.SecondTexte = u.MotDePasse;
        break;
      default:
        return 4;
    }
    cryptage.AffecterCle(cle);
    std::vector<uint8_t> clair;
    if (dechiffrements) ++*dechiffrements;
    // A wrong key shows itself as a failed decryption or as a length other than 16, and the walk
    // goes on with the next user.
    if (!cryptage.Dechiffrer(bloc, longueur, clair) || clair.size() != 16) continue;
    std::copy(clair.begin(), clair.end(), id.Bloc.begin());
    resultat = id;
    // A second match already settles the answer as 4, so the remaining keys are not tried.
    if (++trouves >= 2) break;
  }
  if (trouves != 1) return 4;
  // The caller builds the authentication key from both texts, so neither goes out empty. The peer
  // has to put the same text in place of an empty one, or its key will differ.
  if (resultat.PremierTexte.empty()) resultat.PremierTexte = MotDePasseParDefautIdentification;
  if (resultat.SecondTexte.empty()) resultat.SecondTexte = MotDePasseParDefautIdentification;
  identite = resultat;
  return 0;
}

// The clear block is a 32-byte table followed by 16 bytes to give back. The low five bits of each
// client block byte choose a place in the table: with blocClient[0] = 0x47, the place is 7,
// clair[7] must equal defi[0], and clair[32] is returned in reponse[7]. `reponse` is not written
// until the whole challenge has matched.
bool VerifierAuthentification(const std::vector<uint8_t>& clair, const std::array<uint8_t, 16>& blocClient,
                              const std::array<uint8_t, 16>& defi, uint8_t reponse[32]) {
  if (clair.size() != 48) return false;
  for (int i = 0; i < 16; ++i)
    if (clair[blocClient[i] & 0x1F] != defi[i]) return false;
  // The random fill must come before the sixteen places are set, or it would erase them. It also
  // hides which places carry the returned bytes.
  TirerOctetsAleatoires(reponse, 32);
  for (int i = 0; i < 16; ++i) reponse[blocClient[i] & 0x1F] = clair[32 + i];
  return true;
}

}  // namespace korvale

#include <algorithm>
#include <cstring>

#include "foundation/objects/Exception.h"
#include "foundation/objects/Verifiable.h"
#include "network/orders/RequeteReseau.h"
#include "network/orders/TransfertStream.h"
#include "network/transport/HorlogeTransport.h"
#include "network/transport/VclCommUdp.h"

namespace korvale {

// ---- Text messages ----

std::array<uint8_t, TMessageTexte::Taille> TMessageTexte::Ecrire() const {
  // Zeroing the block gives the gaps between fields, such as bytes 1 to 7, a fixed value. The
  // offsets must stay the same as in Lire; the text takes a length byte and 255 characters from
  // 32, which ends just before Valeur at 288.
  std::array<uint8_t, Taille> b{};
  b[0] = Genre;
  EcrireU32(&b[8], Connexion);
  EcrireTexteCourt(&b[16], 3, CodeUtilisateur);
  // The date travels as its 64-bit pattern, lowest byte first at offset 24. Going through shifts
  // keeps that order the same on machines of either byte order.
  uint64_t bits;
  std::memcpy(&bits, &DateHeure, 8);
  for (int i = 0; i < 8; ++i) b[24 + i] = static_cast<uint8_t>(bits >> (8 * i));
  EcrireTexteCourt(&b[32], 255, Texte);
  EcrireU32(&b[288], Valeur);
  return b;
}

bool TMessageTexte::Lire(const uint8_t* p, uint32_t n) {
  // The exact length is asked for because the reads below use fixed offsets up to 291. On a
  // refusal the object keeps its former values.
  if (n != Taille || !p) return false;
  Genre = p[0];
  Connexion = LireU32(p + 8);
  CodeUtilisateur = LireTexteCourt(p + 16, 3);
  uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(p[24 + i]) << (8 * i);
  std::memcpy(&DateHeure, &bits, 8);
  Texte = LireTexteCourt(p + 32, 255);
  Valeur = LireU32(p + 288);
  return true;
}

namespace {
// The client's session around one request or order: its end is told only after its start was.
class TSessionClient {
public:
  TSessionClient(TBcRadirir& composant, uint32_t connexion) : composant_(composant), connexion_(connexion) {
    if (IMoteurServeur* moteur = composant_.DonnerMoteur()) moteur->DebutTraitementClient(connexion_);
  }
  ~TSessionClient() {
    if (IMoteurServeur* moteur = composant_.DonnerMoteur()) moteur->FinTraitementClient(connexion_);
  }
  // A copy would have its own destructor and tell the engine the end of the same session twice.
  TSessionClient(const TSessionClient&) = delete;
  TSessionClient& operator=(const TSessionClient&) = delete;

private:
  TBcRadirir& composant_;
  uint32_t connexion_;
};
}  // namespace

// ---- The stream transfer's view of the component ----

class TBcRadirir::TConnexionsFlux : public IConnexionsFlux {
public:
  // Gives the stream transfer access to the server's connection table and permissions without
  // making it depend on TBcRadirir. It holds a plain reference, so the component must outlive it.
  explicit TConnexionsFlux(TBcRadirir& c) : c_(c) {}
  TFluxConnexion* CreerFlux(uint32_t n, TypeGenreStream slot) override { return c_.TcpServeur().CreerFlux(n, slot); }
  TFluxConnexion* DonnerFlux(uint32_t n, TypeGenreStream slot) override { return c_.TcpServeur().DonnerFlux(n, slot); }
  void LibererFlux(uint32_t n, TypeGenreStream slot) override { c_.TcpServeur().LibererFlux(n, slot); }
  std::string DonnerCodeUtilisateur(uint32_t n) override {
    TConnexionTcp* r = c_.TcpServeur().TrouverConnexion(n);
    return r ? r->codeUtilisateur : std::string();
  }
  bool EstStreamAutorise(uint32_t n, uint8_t genre) override { return c_.EstStreamAutorise(n, genre); }
  // A stream the peer wants to hand over is taken only when the application allows it;
  // otherwise nothing is asked for or reserved, and the peer is told (CM_STREAM_REFUSE).
  bool EstReceptionAutorisee(uint32_t n, uint8_t genre) override {
    // The third argument of SurStreamAutorise gives the direction: true for a stream coming in,
    // false for one going out, as EstStreamAutorise passes it. No login test is needed here,
    // because TraiterMessageFlux has already dropped messages other than CM_DEMANDER_STREAM from
    // connections that are not logged in.
    if (!c_.SurStreamAutorise || c_.SurStreamAutorise(n, genre, true)) return true;
    Tracer(DonnerTraceReseau(), "Flux refus\xE9 du client #" + std::to_string(n), 0);
    return false;
  }
  void AjusterSuspensionVerifications(int32_t delta) override {
    IPtr<IServiceBelcroft> service = TSingletonVerifiables::DonnerService(false);
    // The service's state is noted only on the step from no suspension to the first. A nested
    // transfer would otherwise note the inactive state made by the first one, and the service
    // would never come back on.
    if (compte_ == 0 && delta > 0) etaitActif_ = service && service->EstActif();
    // Counts overlapping transfers and never goes below 0. With +1, +1, -1 the count is 1 and the
    // service stays off; the next -1 brings it to 0 and puts it back on, if it was on at the
    // start.
    compte_ = std::max<int32_t>(0, compte_ + delta);
    if (!service) return;
    if (compte_ > 0) {
      service->DefinirActif(false);
    } else if (etaitActif_) {
      service->DefinirActif(true);
      etaitActif_ = false;
    }
  }
  void Envoyer(uint32_t n, uint32_t code, const std::string& d) override {
    c_.TcpServeur().EnvoyerOrdre({n, DestConnexion}, code, 0, static_cast<uint32_t>(d.size()),
                                 reinterpret_cast<const uint8_t*>(d.data()));
  }
  // A stream's compression goes on once the loop has nothing else waiting, so a long one never
  // holds the other clients. A timer, not a post: the loop gathers the sockets' events only when
  // its queue is empty, and a chain of posts would keep them out until the stream is done.
  void Reporter(std::function<void()> travail) override { c_.boucle_.AjouterTimer(0, std::move(travail)); }

private:
  TBcRadirir& c_;
  int32_t compte_ = 0;
  bool etaitActif_ = false;
};

// ---- Construction ----

void TBcRadirir::AttacherMoteur(IMoteurServeur* moteur) {
  // The two transport hooks exist only while an engine is attached; passing null removes them. The
  // engine is kept as a raw pointer and not deleted here, so it has to be detached before it is
  // destroyed.
  moteur_ = moteur;
  if (moteur_) {
    tcpServeur_->SurModeExclusif = [this](uint32_t, uint8_t etat, const std::string&, uint32_t, uint8_t, uint8_t,
                                          uint8_t) {
      if (moteur_) moteur_->ChangementModeExclusif(etat != 0);
    };
    tcpServeur_->AvantEcritureSocket = [this] {
      if (moteur_) moteur_->AvantEcritureReponses();
    };
  } else {
    tcpServeur_->SurModeExclusif = nullptr;
    tcpServeur_->AvantEcritureSocket = nullptr;
  }
}

// Builds both transports, attaches them to the client part, then sets the server's own handlers
// and message declarations. The handlers capture this object, and the destructor detaches the
// transports before the members go.
TBcRadirir::TBcRadirir(TBoucleEvenements& boucle)
    : boucle_(boucle),
      listeNoire_(std::make_unique<TClassBlackListageClientRadirir>()),
      tcpServeur_(std::make_unique<TCommunicationTcpRadirir>(boucle)),
      udpServeur_(std::make_unique<TCommunicationUdpRadirir>(boucle)) {
  listeNoire_->DeclarerRaison("Connexion", 25, 0);
  listeNoire_->DeclarerRaison("Identification", 100, 0);
  listeNoire_->DeclarerRaison("Authentification", 330, 25);
  listeNoire_->DeclarerRaison(RaisonEchangeDonnees, 500, 0);
  // Both transports share one blacklist, so what is recorded about an address over TCP counts for
  // UDP too.
  for (TCommunicationIp* t : {static_cast<TCommunicationIp*>(tcpServeur_.get()),
                              static_cast<TCommunicationIp*>(udpServeur_.get())})
    t->ListeNoire = listeNoire_.get();
  // Attaching wires the transport's order events, so it comes before ExecuterOrdreReseau is set
  // below; in the other order the server's handler would be replaced.
  AttacherTcp(tcpServeur_.get());
  AttacherUdp(udpServeur_.get());
  AffecterGenreApplication(GP_Radirir);
  TCommunicationTcpRadirir& tcp = *tcpServeur_;
  // What a connection may hold before it logs in.
  tcp.TailleMaximaleTrameNonAuthentifiee = TailleMaximaleTrameAvantLogin;
  tcp.MaximumNonAuthentifieesParAdresse = MaximumNonAuthentifieesParAdresseParDefaut;
  tcp.MaximumNonAuthentifiees = MaximumNonAuthentifieesParDefaut;
  // The braces turn the seconds into TInstantMs first, so the multiplication by 1000 is done in
  // that type.
  tcp.DelaiMaximumAvantLogin = TInstantMs{SecondesAvantLoginParDefaut} * 1000;
  tcp.SurConnexion = [this](uint32_t connexion, uint32_t) { TraiterConnexionRadirir(connexion); };
  // Orders are run only when they come to this very connection (destination kind 2).
  tcp.ExecuterOrdreReseau = [this](TCommunicationTcp&, const TypeDestination& d, uint32_t n, const uint8_t* p,
                                   const std::string& nomClasse) {
    if (d.genre != DestConnexion) return;
    TSessionClient session(*this, d.numeroConnexion);
    // Running an order may turn the event loop again and receive another order, so the former
    // number is kept and put back by the guard, also when the order raises. AvantExecutionOrdre
    // and ApresExecutionOrdre both read connexionOrdre_ and must find the same connection there.
    const uint32_t precedente = std::exchange(connexionOrdre_, d.numeroConnexion);
    struct TRestauration {
      uint32_t& connexion;
      uint32_t valeur;
      ~TRestauration() { connexion = valeur; }
    } restauration{connexionOrdre_, precedente};
    ExecuterOrdreReseauRecu(d.numeroConnexion, n, p, nomClasse);
  };
  tcp.SurClientsChanges = [this](uint32_t profil) {
    if (SurChangementClientsConnectes) SurChangementClientsConnectes(profil);
  };
  tcp.SurConnexionAjoutee = [this](uint32_t valeur, uint32_t connexion) { TraiterCommunicationPrete(valeur, connexion); };
  tcp.SurDonnerInfosHost = [this](TCommunicationIp&, uint32_t, uint8_t* bloc) {
    // The last bytes of the host block: a zero byte and the server profile served.
    EcrireU32(bloc + TailleHostRadirir - 4, DonnerIdentProfilRadirir());
  };
  // This copies the function, so it has to come after the TCP one is set. The profile is read at
  // each call, and a later change of profile shows in both transports.
  udpServeur_->SurDonnerInfosHost = tcp.SurDonnerInfosHost;
  udpServeur_->SurPairsChanges = [this](TCommunicationUdpRadirir&) {
    if (SurChangementClientsPresents) SurChangementClientsPresents();
  };
  tcp.SurInfosHostRecues = [this](TCommunicationIp&, uint32_t connexion,
                                  const std::array<uint8_t, TailleHostClient>& hote) {
    TraiterReceptionHostClient(connexion, hote);
  };
  tcp.SurSuppression = [this](uint32_t connexion, uint32_t client) { TraiterFinConnexionClient(connexion, client); };

  Declarer(CM_DEMANDER_IDENTIFICATION, "CM_DEMANDER_IDENTIFICATION", 0, 500,
           [this](uint32_t c, uint32_t n, const uint8_t* p) {
             TConnexionTcp* r = tcpServeur_->TrouverConnexion(c);
             return TraiterIdentification(r ? std::string_view(r->adresseIp) : std::string_view(), c, n, p);
           });
  Declarer(CM_DEMANDER_AUTHENTIFICATION, "CM_DEMANDER_AUTHENTIFICATION", 0, 800,
           [this](uint32_t c, uint32_t n, const uint8_t* p) {
             TConnexionTcp* r = tcpServeur_->TrouverConnexion(c);
             return TraiterAuthentification(r ? std::string_view(r->adresseIp) : std::string_view(), c, n, p);
           });
  // The fixed length of 8 is what lets TraiterDemandeLogin read the profile at 0 and the state at
  // 4 without checking a length itself.
  Declarer(CM_DEMANDER_LOGIN, "CM_DEMANDER_LOGIN", 8, 8,
           [this](uint32_t c, uint32_t, const uint8_t* p) { return TraiterDemandeLogin(c, p); });
  Declarer(CM_ANNULER_LOGIN, "CM_ANNULER_LOGIN", 0, 0,
           [this](uint32_t c, uint32_t, const uint8_t*) { return TraiterAnnulationLogin(c); });
  // CM_ENVOYER_MESSAGE and the stream messages are the client component's (TraiterMessage,
  // TraiterMessageFlux).

  flux_ = std::make_unique<TConnexionsFlux>(*this);
  // The transfer keeps working through `flux_`, which therefore has to be created first.
  transfert_ = std::make_unique<TTransfertStream>(*flux_);
  transfert_->SurStreamLu = [this](uint32_t c, uint8_t genre) { TraiterStreamLu(c, genre); };
  transfert_->SurStreamBienRecu = [this](uint32_t c, uint8_t genre) { TraiterStreamBienRecu(c, genre); };
  // A client whose stream is not taken is told so: it would otherwise wait for a pull forever.
  transfert_->SignalerRefusAuPair = true;
  // Called from a constructor, this runs TBcRadirir's version even when a derived object is being
  // built. The loaded port texts are still empty then, so the ports stay at the base class's
  // defaults.
  RemettreParametresParDefaut();
}

bool TBcRadirir::TraiterMessageFlux(uint32_t c, uint32_t code, const uint8_t* p, uint32_t n) {
  // A stream request is refused by the transfer itself (the peer is told); the other messages
  // of a transfer are ignored from a connection that did not pass the phases.
  if (code != CM_DEMANDER_STREAM && !EstConnexionAuthentifiee(c)) return true;
  const uint32_t precedente = connexionFlux_;
  // Names the connection whose stream message is being handled for as long as the transfer works
  // on it. The guard puts the former value back on return or on an exception, so a nested message
  // does not leave its own number behind.
  connexionFlux_ = c;
  struct TRetablir {
    uint32_t& cible;
    uint32_t valeur;
    ~TRetablir() { cible = valeur; }
  } retablir{connexionFlux_, precedente};
  return transfert_->TraiterMessage(c, code, p, n);
}

bool TBcRadirir::EstStreamAutorise(uint32_t n, uint8_t genre) {
  // The login test comes first, so the application is not asked about a connection that has not
  // passed the three phases. With no handler set, a logged-in client is allowed.
  return EstConnexionAuthentifiee(n) && (!SurStreamAutorise || SurStreamAutorise(n, genre, false));
}

void TBcRadirir::TraiterConnexionRadirir(uint32_t connexion) {
  // The connection takes the profile served at the moment it connects. A later change reaches the
  // transport through ApresAffectationProfilRadirir, which does not rewrite the connections
  // already open.
  if (TConnexionTcp* c = tcpServeur_->TrouverConnexion(connexion)) c->identProfil = DonnerIdentProfilRadirir();
}

void TBcRadirir::ApresAffectationProfilRadirir(uint32_t ident) { tcpServeur_->IdentProfilServi = ident; }

void TBcRadirir::AffecterNomBase(const std::string& nom) {
  // Setting the same name again tells nobody. The new name is stored before the event, so a
  // handler that reads it back gets the new one.
  if (nom == nomBase_) return;
  nomBase_ = nom;
  if (OnNomBaseChange) OnNomBaseChange();
}

void TBcRadirir::AffecterIndicateurExclusif(bool valeur) {
  // Outside exclusive mode the call is ignored without an error, and the former value stays.
  if (tcpServeur_->EtatExclusif) indicateurExclusif_ = valeur;
}

void TBcRadirir::Loaded() {
  // Keeps the port texts in force when loading ends, as the values RemettreParametresParDefaut
  // returns to. It must therefore be called after the saved settings have been applied.
  portUdpCharge_ = DonnerPortUdpRadirir();
  portTcpCharge_ = DonnerPortTcpRadirir();
}

void TBcRadirir::RemettreParametresParDefaut() {
  // The base class sets both ports to "0" first, and the loaded texts then replace them. In the
  // opposite order the loaded ports would be lost.
  TBcClientRadirir::RemettreParametresParDefaut();
  Options = 0;
  if (!portUdpCharge_.empty()) AffecterPortUdpRadirir(portUdpCharge_);
  if (!portTcpCharge_.empty()) AffecterPortTcpRadirir(portTcpCharge_);
}

TCrochetUnique<void(TBcRadirir&)>& TBcRadirir::CrochetAfficherTraceProtocole() {
  // A local static is created on the first call, so another unit may register its hook during
  // program start-up whatever the order of initialisation. The one hook serves all instances,
  // which is why it receives the component as an argument.
  static TCrochetUnique<void(TBcRadirir&)> crochet{"TBcRadirir::CrochetAfficherTraceProtocole"};
  return crochet;
}

TCrochetUnique<void(TBcRadirir&)>& TBcRadirir::CrochetFermerTraceProtocole() {
  static TCrochetUnique<void(TBcRadirir&)> crochet{"TBcRadirir::CrochetFermerTraceProtocole"};
  return crochet;
}

void TBcRadirir::AfficherTraceProtocole() {
  if (CrochetAfficherTraceProtocole()) CrochetAfficherTraceProtocole()(*this);
}

TBcRadirir::~TBcRadirir() {
  // The transports are stopped while their events are still wired, so the shutdown is seen by the
  // handlers. Then the trace is closed, the transports are detached, and the handlers that could
  // still reach this object are cleared before the members are destroyed. A derived class is
  // already gone at this point, so virtual calls end in this class.
  DesactiverRadirir();
  if (CrochetFermerTraceProtocole()) CrochetFermerTraceProtocole()(*this);
  AttacherTcp(nullptr);
  AttacherUdp(nullptr);
  tcpServeur_->ExecuterOrdreReseau = nullptr;
  tcpServeur_->OnReceptionReponseOrdre = nullptr;
  tcpServeur_->ExecuterRequete = nullptr;
}

// Wraps a handler that needs only connection, length and data into the transport's longer form.
// Mind the limits: they come in as minimum then maximum and are handed on as maximum then minimum,
// and since both are plain integers a swap would still compile.
void TBcRadirir::Declarer(uint32_t code, const char* nom, uint32_t minimum, uint32_t maximum,
                          std::function<bool(uint32_t, uint32_t, const uint8_t*)> traiter) {
  tcpServeur_->DeclarerOrdre(
      code, nom,
      [traiter = std::move(traiter)](std::string_view, const TypeDestination& d, uint32_t n, const uint8_t* p,
                                     uint32_t) { return traiter(d.numeroConnexion, n, p); },
      maximum, minimum);
}

void TBcRadirir::DefinirUtilisateurs(IServicesUtilisateursRadirir* utilisateurs) {
  // The transport gets the same pointer, so both must change together. Null is allowed: Coder and
  // Decoder then answer an empty text.
  utilisateurs_ = utilisateurs;
  tcpServeur_->ServicesUtilisateurs = utilisateurs;
}

std::string TBcRadirir::Decoder(const std::string& valeur) {
  return utilisateurs_ ? utilisateurs_->DonnerTexte(valeur) : std::string();
}

std::string TBcRadirir::Coder(const std::string& texte) {
  return utilisateurs_ ? utilisateurs_->CoderTexte(texte) : std::string();
}

// ---- Activation ----

bool TBcRadirir::ActiverRadirir() {
  // UDP starts first, and TCP is tried only if UDP is ready or not wanted. When TCP cannot start,
  // UDP is stopped again, even if it was active before the call, so a failure does not leave half
  // a server running. An exception stops both and answers false.
  try {
    const bool udpPret = !AvecUdp || udpServeur_->EstActif() || udpServeur_->Activer();
    if (udpPret && AvecTcp && !tcpServeur_->EstActif() && !tcpServeur_->Activer()) {
      udpServeur_->Desactiver(0, true);
      return false;
    }
    return udpPret;
  } catch (...) {
    udpServeur_->Desactiver(0, true);
    tcpServeur_->Desactiver(0, true);
    return false;
  }
}

void TBcRadirir::DesactiverRadirir() {
  if (udpServeur_->EstActif()) udpServeur_->Desactiver(0, true);
  if (tcpServeur_->EstActif()) tcpServeur_->Desactiver(0, true);
  // Called even when TCP was already inactive, so that a synchronous send still waiting on the
  // nested loop is ended.
  TraiterDesactivationTcp();
}

void TBcRadirir::CesserReception() {
  // UDP is stopped completely, while TCP is asked only to stop receiving and is not deactivated,
  // unlike in DesactiverRadirir.
  if (udpServeur_->EstActif()) udpServeur_->Desactiver(0, true);
  if (tcpServeur_->EstActif()) tcpServeur_->CesserReception();
}

void TBcRadirir::AffecterBaseChargee(bool valeur) {
  if (valeur == baseChargee_) return;
  baseChargee_ = valeur;
  // Unloading the base stops UDP, but loading it does not start UDP again; that takes a call to
  // ActiverRadirir. The event comes last, when the flag and the transport already agree.
  if (!valeur && udpServeur_->EstActif()) udpServeur_->Desactiver(0, true);
  if (OnBaseChargeeChange) OnBaseChargeeChange();
}

bool TBcRadirir::EstEnModeExclusif() const { return tcpServeur_->EtatExclusif != 0; }

// ---- Connections ----

bool TBcRadirir::EstClientConnu(uint32_t connexion) { return tcpServeur_->TrouverConnexion(connexion) != nullptr; }

uint32_t TBcRadirir::DonnerNumeroClient(uint32_t connexion) {
  TConnexionTcp* c = tcpServeur_->TrouverConnexion(connexion);
  return c ? c->numeroClient : 0;
}

bool TBcRadirir::EstConnexionAuthentifiee(uint32_t connexion) {
  // The gate used before requests, orders, messages and administration. Passing authentication is
  // not enough: the phase stays 6 until login writes 0, 1 or 2. Both directions must also be
  // ciphered in mode 2 or 3. A connection that has closed is no longer found and gives false.
  TConnexionTcp* c = tcpServeur_->TrouverConnexion(connexion);
  if (!c || !c->identifie || !c->authentifie) return false;
  auto chiffre = [](const ReglageChiffrement& r) { return r.mode == 2 || r.mode == 3; };
  return chiffre(c->envoi) && chiffre(c->reception) && c->phase <= 2;
}

void TBcRadirir::DeconnecterClient(uint32_t connexion, uint8_t raison) {
  tcpServeur_->FermerConnexionNumero(connexion, raison, 0, 0);
}

// ---- Phase 1: identification ----

bool TBcRadirir::TraiterIdentification(std::string_view ip, uint32_t numero, uint32_t n, const uint8_t* p) {
  // Gathers the users that may be tried, lets the application try its own identities, then leaves
  // the choice to IdentifierClient. The outcome is stored on the connection and answered, failures
  // included, with code 4. The return value is true in each case, so it says nothing about the
  // outcome.
  TConnexionTcp* c = tcpServeur_->TrouverConnexion(numero);
  if (!c) {
    listeNoire_->SignalerEvenement("Identification", ip, true, {});
    return true;
  }
  // An address that identifies too often gets failures with no key tried: its answers would
  // only feed an offline search of passwords.
  const bool admise = !c->EstDirecte() || limiteurIdentifications_.AccepterIdentification(c->adresseIp);
  // The list stays empty when the address is over its limit or the connection has failed too
  // often. No key is then tried against the users, and the peer receives the ordinary failure.
  std::vector<TCandidatIdentification> candidats;
  std::string motDePasseInvite;
  if (admise && utilisateurs_ && c->echecs < MaximumEchecsIdentification) {
    candidats = utilisateurs_->DonnerUtilisateurs();
    for (const TCandidatIdentification& u : candidats)
      if (u.Code == "INV") motDePasseInvite = u.MotDePasse;
    // Web servers: the users that the users base lets into the served profile.
    if (c->genreProcess == GP_RadirirHttp && DonnerIdentProfilRadirir())
      for (TCandidatIdentification& u : candidats)
        u.AccesServeur = utilisateurs_->EstAccesWebAutorise(u.Ident, DonnerIdentProfilRadirir());
  }
  TIdentiteClient identite;
  uint8_t resultat = 4;
  uint32_t etendus = 0;
  TIdentiteClient identiteEtendue;
  const uint8_t genre = c->genreProcess;
  if (admise && SurIdentifierClientEtendu && c->echecs < MaximumEchecsIdentification &&
      (genre == GP_Radirir || genre == GP_Client || genre == GP_ServiceWeb)) {
    identiteEtendue.CodeUtilisateur = "INV";
    TClassCryptageClientRadirir cryptage;
    cryptage.AffecterGenre(Genre_Cryptage_AES);
    const auto dechiffrer = [&](const std::string& cle, std::vector<uint8_t>& clair) {
      cryptage.AffecterCle(cle);
      return cryptage.Dechiffrer(p, n, clair);
    };
    // The application gets a function that tries a key on this block, and answers how many of its
    // own identities matched. It never receives the block itself through this call.
    etendus = SurIdentifierClientEtendu(dechiffrer, identiteEtendue);
    // The handler is application code and may have closed the connection, which would leave the
    // old pointer dangling.
    c = tcpServeur_->TrouverConnexion(numero);
    if (!c) return true;
  }
  // Two or more extended matches are ambiguous and keep the failure code set above. With exactly
  // one, it is passed on as already found, so one user of the base matching too gives 4.
  if (admise && etendus <= 1)
    resultat = IdentifierClient(genre, p, n, c->echecs, candidats,
                                motDePasseInvite.empty() ? MotDePasseParDefautIdentification : motDePasseInvite,
                                identite, nullptr, etendus == 1 ? &identiteEtendue : nullptr);
  if (resultat == 0) {
    c->codeUtilisateur = identite.CodeUtilisateur;
    // The texts are kept in coded form on the connection and decoded only when a key is built from
    // them.
    c->premierTexte = Coder(identite.PremierTexte);
    c->codeActeur = identite.CodeActeur.substr(0, 30);
    c->secondTexte = Coder(identite.SecondTexte);
    c->blocClient = identite.Bloc;
    c->identUtilisateur = identite.IdentUtilisateur;
    c->identifie = true;
    // With one extended match, success means the walk of the users base found no other: the
    // identity is the extended one.
    c->identiteEtendue = etendus == 1;
  } else {
    c->identifie = false;
    c->identiteEtendue = false;
  }
  // A new identity has proved nothing yet: whatever the connection had is withdrawn until it
  // authenticates and logs in again.
  c->authentifie = false;
  // Phase 6 closes the EstConnexionAuthentifiee gate, so a logged-in client that identifies again
  // loses its access at once, even if this identification succeeds.
  c->phase = 6;
  // Both values are copied because the connection may be gone after the calls that follow; `c` is
  // looked up again before the answer for the same reason.
  const bool directe = c->EstDirecte();
  const std::string adresse = c->adresseIp;
  // Identification stops raising the count at the maximum, and a success leaves it as it is.
  // Failed authentications add to the same count, so the two together can use up the attempts.
  if (resultat != 0 && c->echecs < MaximumEchecsIdentification) ++c->echecs;
  tcpServeur_->EnregistrerConnexion(*c, false);
  if (directe) listeNoire_->SignalerEvenement("Identification", adresse, resultat != 0, {});
  c = tcpServeur_->TrouverConnexion(numero);
  if (!c) return true;
  // TraiterAuthentification builds this key again from the same four stored fields. A change to
  // the fields or their order must be made in both places, or no client could authenticate.
  const std::string cle =
      ConstruireCleAuthentification(c->codeUtilisateur, Decoder(c->premierTexte), c->codeActeur, Decoder(c->secondTexte));
  tcpServeur_->EnvoyerReponseIdentification(numero, c->identUtilisateur, cle, !directe, resultat);
  return true;
}

// ---- Phase 2: authentication ----

bool TBcRadirir::TraiterAuthentification(std::string_view ip, uint32_t numero, uint32_t n, const uint8_t* p) {
  // Checks that the peer knows the passwords behind the identity: its block must decipher under
  // the key rebuilt from the stored texts and contain the challenge. Success gives the connection
  // its own key for both directions but does not log it in; that is left to TraiterDemandeLogin.
  TConnexionTcp* c = tcpServeur_->TrouverConnexion(numero);
  if (!c) {
    listeNoire_->SignalerEvenement("Identification", ip, true, {});
    return true;
  }
  const bool directe = c->EstDirecte();
  const std::string adresse = c->adresseIp;
  TClassCryptageClientRadirir cryptage;
  cryptage.AffecterGenre(Genre_Cryptage_AES);
  cryptage.AffecterAction(Action_Decryptage);
  cryptage.AffecterCle(ConstruireCleAuthentification(c->codeUtilisateur, Decoder(c->premierTexte), c->codeActeur,
                                                    Decoder(c->secondTexte)));
  cryptage.AffecterDonnees(p, n);
  // A block of another size is a malformed exchange, not a wrong password: it gets no answer and
  // does not raise the failure count. Past this test the result is known to fit the 48-byte
  // buffer.
  if (n == 0 || cryptage.DonnerTailleResultat() != 48) {
    if (directe) tcpServeur_->SignalerEchangeMalforme(adresse);
    return true;
  }
  std::vector<uint8_t> clair(48);
  uint8_t reponse[32] = {};
  // A block that does not decipher under this connection's key (a wrong password), or that
  // comes before any identification, is a failed authentication.
  const bool succes = c->identifie && cryptage.Executer(clair.data()) &&
                      VerifierAuthentification(clair, c->blocClient, c->defi, reponse);
  uint8_t cleConnexion[16] = {};
  if (succes) {
    if (directe) listeNoire_->SignalerEvenement("Authentification", adresse, false, {});
    // The answer goes out before the new settings are written, because they are made from the
    // `cleConnexion` buffer given to this call. Setting them earlier would also change the
    // ciphering of the answer the peer needs to get its key.
    tcpServeur_->EnvoyerReponseAuthentification(numero, 0, !directe, cleConnexion, reponse);
    ReglageChiffrement r;
    r.mode = 2;
    r.AffecterCle(std::string(reinterpret_cast<const char*>(cleConnexion), 16));
    tcpServeur_->EcrireReglagesConnexion(numero, r, r);
    // The flag is set after the key is in force, on a record looked up again. The phase is still 6
    // here, so requests stay refused until login.
    if (TConnexionTcp* d = tcpServeur_->TrouverConnexion(numero)) {
      d->authentifie = true;
      tcpServeur_->EnregistrerConnexion(*d, false);
    }
  } else {
    // The new count is recorded before the blacklist is told, since that may end the connection.
    // The answer is cleared and sent with code 3 only if the connection is still there.
    ++c->echecs;
    tcpServeur_->EnregistrerConnexion(*c, false);
    if (directe) listeNoire_->SignalerEvenement("Authentification", adresse, true, {});
    std::memset(reponse, 0, sizeof reponse);
    if (tcpServeur_->TrouverConnexion(numero))
      tcpServeur_->EnvoyerReponseAuthentification(numero, 3, !directe, cleConnexion, reponse);
  }
  return true;
}

// ---- Phase 3: access mode ----

bool TBcRadirir::TraiterDemandeLogin(uint32_t numero, const uint8_t* p) {
  // Collects what DeciderModeAcces needs from the connection, the users base and the application's
  // verifiers, then stores and answers the decision. The 8 bytes hold the profile asked in the
  // first four and the state asked in the fifth.
  TConnexionTcp* c = tcpServeur_->TrouverConnexion(numero);
  if (!c) return true;
  TDecisionAcces decision;
  const bool cleEnVigueur = c->identifie && c->authentifie && (c->envoi.mode == 2 || c->envoi.mode == 3) &&
                            (c->reception.mode == 2 || c->reception.mode == 3);
  if (!cleEnVigueur) {
    // No access without the two first phases.
    decision.Etat = 6;
    decision.Raison = 1;
    decision.SignalerListeNoire = true;
  } else {
    TDemandeAcces d;
    d.EtatDemande = p[4];
    d.IdentProfil = LireU32(p);
    d.CodeUtilisateur = c->codeUtilisateur;
    d.GenreClient = c->genreProcess;
    const uint8_t etat = d.EtatDemande == 9 ? 3 : d.EtatDemande;
    // In state 7 a kind other than GP_Client is judged on the user it acts for. A peer identified
    // as "INV" for "ABC" is thus looked up as "ABC", while in another state it is looked up as
    // "INV".
    const std::string code = (etat == 7 && c->genreProcess != GP_Client) ? c->codeActeur : c->codeUtilisateur;
    std::optional<TCandidatIdentification> u;
    // A code that is empty or longer than three characters is not looked up and counts as a user
    // not found.
    if (utilisateurs_ && !code.empty() && code.size() <= 3) u = utilisateurs_->RechercherUtilisateurParCode(code);
    d.UtilisateurTrouve = u.has_value();
    d.AccesServeur = u && u->AccesServeur;
    // Left unset without a user or a profile. DeciderModeAcces refuses an unset group with reason
    // 5, but only once a profile was asked.
    if (u && d.IdentProfil && utilisateurs_) d.GenreGroupe = utilisateurs_->DonnerGenreGroupe(u->Ident, d.IdentProfil);
    const uint32_t identUtilisateur = c->identUtilisateur;
    // The client's kind picks the verifier. DeciderModeAcces calls it only for the guest code in
    // state 7, and calls it before returning, so capturing locals by reference is sound. A kind
    // without a handler is refused there.
    switch (c->genreProcess) {
      case GP_Radirir:
        if (SurVerifierAccesRadirir)
          d.VerifierAcces = [&](uint8_t& r) { return SurVerifierAccesRadirir(numero, r); };
        break;
      case GP_Client:
        if (SurVerifierAccesEtendu)
          d.VerifierAcces = [&](uint8_t& r) { return SurVerifierAccesEtendu(numero, identUtilisateur, r); };
        break;
      case GP_RadirirHttp:
      case GP_ServiceWeb:
        if (SurVerifierAccesRadirirHttp)
          d.VerifierAcces = [&](uint8_t& r) { return SurVerifierAccesRadirirHttp(numero, r); };
        break;
      case GP_Relais:
        if (SurVerifierAccesRelais)
          d.VerifierAcces = [&](uint8_t& r) { return SurVerifierAccesRelais(numero, r); };
        break;
      default:
        break;
    }
    decision = DeciderModeAcces(d);
  }
  // The verifiers run application code, and the blacklist may act on the address, so the
  // connection is looked up again after each before it is changed.
  c = tcpServeur_->TrouverConnexion(numero);
  if (!c) return true;
  if (decision.SignalerListeNoire && c->EstDirecte())
    listeNoire_->SignalerEvenement("Identification", c->adresseIp, true, {});
  c = tcpServeur_->TrouverConnexion(numero);
  if (!c) return true;
  c->phase = decision.Etat;
  // Above 2 nothing was granted, and without a user code the connection cannot receive messages
  // sent to that user.
  if (decision.Etat > 2) c->codeUtilisateur.clear();
  tcpServeur_->EnregistrerConnexion(*c, true);
  EnvoyerReponseLogin(numero, decision.Etat, decision.Raison);
  return true;
}

bool TBcRadirir::TraiterAnnulationLogin(uint32_t numero) {
  // Takes the connection back to where it was before identification: texts, flags and phase are
  // reset and the sending side returns to its default settings. No answer is sent, and the peer
  // must go through all three phases to get access again.
  TConnexionTcp* c = tcpServeur_->TrouverConnexion(numero);
  if (!c) return true;
  c->codeUtilisateur.clear();
  c->premierTexte.clear();
  c->codeActeur.clear();
  c->secondTexte.clear();
  c->phase = 6;
  c->identifie = false;
  c->authentifie = false;
  c->identiteEtendue = false;
  c->envoi = ReglageChiffrement{};
  tcpServeur_->EnregistrerConnexion(*c, false);
  return true;
}

void TBcRadirir::EnvoyerReponseLogin(uint32_t connexion, uint8_t etat, uint8_t raison) {
  // A refusal with state 6 and reason 5 is sent as the bytes 6, 5, which the peer can read as 5 *
  // 256 + 6 = 1286.
  const uint8_t d[2] = {etat, raison};  // reason * 256 + state, little-endian
  tcpServeur_->EnvoyerOrdre({connexion, DestConnexion}, CM_REPONSE_LOGIN, 0, 2, d);
}

// ---- Authorisations, requests and orders ----

bool TBcRadirir::EstTraitementRequeteAutorise(uint32_t connexion, uint32_t codeRequete) {
  // The login test comes before the base class's rule, so SurTraitementRequeteAutorise is not
  // asked about a connection that has not logged in. Setting that handler can narrow the access
  // but not open it to strangers.
  return EstConnexionAuthentifiee(connexion) && TBcClientRadirir::EstTraitementRequeteAutorise(connexion, codeRequete);
}

bool TBcRadirir::EstTraitementOrdreReseauAutorise(uint32_t connexion, const std::string& nomClasse) {
  return EstConnexionAuthentifiee(connexion) &&
         TBcClientRadirir::EstTraitementOrdreReseauAutorise(connexion, nomClasse);
}

// Runs a request under the client's own user code, between the start and end of a long-processing
// announcement. The locals are destroyed in reverse order: the engine's session ends first, then
// the announcement, and the former user code comes back last. This also holds when the request
// raises.
void TBcRadirir::ExecuterRequeteRecue(uint32_t connexion, uint32_t longueur, const uint8_t* donnees,
                                      uint32_t parametre, uint32_t codeRequete) {
  TConnexionTcp* c = tcpServeur_->TrouverConnexion(connexion);
  if (!c) return;
  const uint8_t echec = 0;
  // Refused at once: a peer that may not run requests makes no long-processing announcement.
  if (!ExecuterRequete || !EstTraitementRequeteAutorise(connexion, codeRequete)) {
    tcpServeur_->RepondreRequete({connexion, DestConnexion}, &echec, 1);
    return;
  }
  std::string ancienCode;
  if (utilisateurs_) {
    // The former code is kept because a request can arrive while another is running; the outer one
    // must find its own user again afterwards.
    ancienCode = utilisateurs_->DonnerCodeUtilisateurCourant();
    utilisateurs_->DefinirCodeUtilisateurCourant(c->codeUtilisateur);
  }
  struct TRestauration {
    TBcRadirir& composant;
    uint32_t connexion;
    TCommunicationTcpRadirir::TAnnonceRetenue annonce;
    // Refers to `ancienCode`, which is declared before the guard and so still exists when the
    // guard's destructor reads it.
    const std::string& code;
    ~TRestauration() {
      composant.TerminerTraitementLong(connexion, annonce);
      if (composant.utilisateurs_) composant.utilisateurs_->DefinirCodeUtilisateurCourant(code);
    }
  };
  TRestauration restauration{*this, connexion, CommencerTraitementLong(connexion), ancienCode};
  TSessionClient session(*this, connexion);
  ExecuterRequete(*this, connexion, longueur, donnees, parametre, codeRequete);
}

TCommunicationTcpRadirir::TAnnonceRetenue TBcRadirir::CommencerTraitementLong(uint32_t connexion) {
  // Tells the client that work has begun and returns the announcement that was held before. The
  // caller must keep that value and hand it to TerminerTraitementLong, so that nested work unwinds
  // in order.
  tcpServeur_->EnvoyerOrdre({connexion, DestConnexion}, CM_DEBUT_TRAITEMENT_LONG);
  return tcpServeur_->RetenirAnnonce(connexion, CM_DEBUT_TRAITEMENT_LONG);
}

void TBcRadirir::TerminerTraitementLong(uint32_t connexion, const TCommunicationTcpRadirir::TAnnonceRetenue& precedente) {
  tcpServeur_->EnvoyerOrdre({connexion, DestConnexion}, CM_FIN_TRAITEMENT_LONG);
  // The connection has just had its own end message, so this wider one leaves it out. It is sent
  // only when RendreAnnonce answers true.
  if (tcpServeur_->RendreAnnonce(precedente))
    tcpServeur_->EnvoyerOrdre({connexion, DestNonIdentifiesSauf}, CM_FIN_TRAITEMENT_LONG);
}

void TBcRadirir::AvantExecutionOrdre(TOrdreReseau* ordre) {
  // Only orders that are TRequeteReseau announce long work. The held announcements form a stack,
  // since an order may arrive while another runs, and the last one started is the first to end.
  if (dynamic_cast<TRequeteReseau*>(ordre)) annoncesOrdres_.push_back(CommencerTraitementLong(connexionOrdre_));
  CommencerTraitementEnCours(0);
  ordre->AvantExecutionRadirir();
}

void TBcRadirir::ApresExecutionOrdre(TOrdreReseau* ordre) {
  // Undoes the steps of AvantExecutionOrdre in the opposite order. The stack is tested so that a
  // call without its matching start does not read an empty vector.
  ordre->ApresExecutionRadirir();
  TerminerTraitementEnCours();
  if (dynamic_cast<TRequeteReseau*>(ordre) && !annoncesOrdres_.empty()) {
    // Copied before the pop, which destroys the element in the vector.
    const TCommunicationTcpRadirir::TAnnonceRetenue precedente = annoncesOrdres_.back();
    annoncesOrdres_.pop_back();
    TerminerTraitementLong(connexionOrdre_, precedente);
  }
}

// ---- Text messages ----

void TBcRadirir::TraiterReceptionHostClient(uint32_t connexion, const std::array<uint8_t, TailleHostClient>& hote) {
  if (SurReceptionHostClient) SurReceptionHostClient(connexion, hote);
}

// A message goes one of three ways: the application takes it, it is shown on the server when its
// Connexion is not 0, or it is passed to the other connections of the user it names. A malformed
// message, or one from a client that is not logged in, is dropped, still with true so that the
// transport goes on.
bool TBcRadirir::TraiterMessage(uint32_t connexion, const uint8_t* p, uint32_t n) {
  TMessageTexte message;
  if (!message.Lire(p, n) || !EstConnexionAuthentifiee(connexion)) return true;
  if (SurReceptionMessage && SurReceptionMessage(connexion, message)) return true;
  if (message.Connexion != 0) {
    // Addressed to the server: shown by the message display without waiting (a modal box has
    // no place in the server's request path), and kept in the trace.
    const std::string titre = "Message du client #" + std::to_string(connexion);
    Tracer(DonnerTraceReseau(), titre + " : " + message.Texte, 1);
    AfficherMessageDiffere(message.Texte, titre, 0, 0);
    return true;
  }
  // The message is written anew from the fields that were read, so the bytes a sender put in the
  // gaps are not passed on.
  const auto bloc = message.Ecrire();
  for (uint32_t autre : tcpServeur_->ListerConnexions()) {
    if (autre == connexion) continue;
    TConnexionTcp* c = tcpServeur_->TrouverConnexion(autre);
    // Only granted phases count, and empty codes are ruled out; otherwise a message naming nobody
    // would match connections that have no user code.
    if (c && c->phase <= 2 && !c->codeUtilisateur.empty() && c->codeUtilisateur == message.CodeUtilisateur)
      tcpServeur_->EnvoyerMessage({autre, DestConnexion}, bloc.data());
  }
  return true;
}

void TBcRadirir::EnvoyerMessageAuClient(uint32_t connexion, uint8_t genre, uint32_t valeur, const std::string& texte) {
  TMessageTexte m;
  m.Genre = genre;
  m.Connexion = connexion;
  m.DateHeure = HorlogeMuraleSysteme().Maintenant();
  // Cut to 255 because the record's text field holds no more, its length being kept in one byte.
  m.Texte = texte.substr(0, 255);
  m.Valeur = valeur;
  const auto bloc = m.Ecrire();
  tcpServeur_->EnvoyerMessage({connexion, DestConnexion}, bloc.data());
}

// Sends the text to the logged-in connections of one user and answers how many sends were made,
// which does not prove they arrived. The code is cut to three characters before comparing, so
// "ABCD" reaches the connections of "ABC"; an empty code reaches nobody.
uint32_t TBcRadirir::EnvoyerMessageAuxUtilisateurs(const std::string& codeUtilisateur, const std::string& texte) {
  TMessageTexte m;
  m.CodeUtilisateur = codeUtilisateur.substr(0, 3);
  m.DateHeure = HorlogeMuraleSysteme().Maintenant();
  m.Texte = texte.substr(0, 255);
  const auto bloc = m.Ecrire();
  uint32_t envoyes = 0;
  for (uint32_t n : tcpServeur_->ListerConnexions()) {
    TConnexionTcp* c = tcpServeur_->TrouverConnexion(n);
    if (c && c->phase <= 2 && !codeUtilisateur.empty() && c->codeUtilisateur == m.CodeUtilisateur) {
      tcpServeur_->EnvoyerMessage({n, DestConnexion}, bloc.data());
      ++envoyes;
    }
  }
  return envoyes;
}

// ---- Sending primitives ----

void TBcRadirir::EnvoyerRequeteAuxClientsLogues(uint32_t code, uint32_t parametre, uint32_t longueur,
                                                const uint8_t* donnees) {
  // `parametre` comes before the length here but after the data in EnvoyerRequete. Both are 32-bit
  // integers, so the compiler would not notice a swap.
  tcpServeur_->EnvoyerRequete({0, DestNonIdentifiesSauf}, code, longueur, donnees, parametre);
}

void TBcRadirir::EnvoyerRequeteAuClient(uint32_t connexion, uint32_t code, uint32_t parametre, uint32_t longueur,
                                        const uint8_t* donnees) {
  tcpServeur_->EnvoyerRequete({connexion, DestConnexion}, code, longueur, donnees, parametre);
}

void TBcRadirir::EnvoyerReponseAuClient(uint32_t connexion, const uint8_t* donnees, uint32_t longueur) {
  tcpServeur_->RepondreRequete({connexion, DestConnexion}, donnees, longueur);
}

void TBcRadirir::EnvoyerNotification(const uint8_t* donnees, uint32_t longueur) {
  EnvoyerNotificationsFiltrees(MessageNotificationModification, false, donnees, longueur);
}

void TBcRadirir::EnvoyerPaquetNotifications(const uint8_t* donnees, uint32_t longueur) {
  EnvoyerNotificationsFiltrees(MessagePaquetNotifications, true, donnees, longueur);
}

// Sends one notice, or a packet of them when `paquet` is true, to the logged-in clients. Without
// coded logins or passwords a single send serves them all; otherwise a copy is prepared for each
// target, which costs one pass per connection.
void TBcRadirir::EnvoyerNotificationsFiltrees(uint32_t message, bool paquet, const uint8_t* donnees,
                                              uint32_t longueur) {
  const TypeDestination tous{0, DestNonIdentifiesSauf};
  // Only a view of the caller's bytes, which must stay in place until the sends are done.
  const std::string_view notice(reinterpret_cast<const char*>(donnees), longueur);
  if (!ContientSecretsNotification(notice, paquet)) {
    tcpServeur_->EnvoyerOrdre(tous, message, 0, longueur, donnees);
    return;
  }
  // Coded logins and passwords: each receiver gets the copy its session may read.
  for (uint32_t connexion : tcpServeur_->DonnerCibles(tous)) {
    const std::string copie = NotificationPourConnexion(notice, paquet, connexion);
    tcpServeur_->EnvoyerOrdre({connexion, DestConnexion}, message, 0, static_cast<uint32_t>(copie.size()),
                              reinterpret_cast<const uint8_t*>(copie.data()));
  }
}

void TBcRadirir::EnvoyerNotificationUtilisateurs(uint32_t genre, uint8_t changement, uint32_t ident, bool avecTous,
                                                 uint32_t longueur, const uint8_t* donnees) {
  EnvoyerNotificationUtilisateursA({0, avecTous ? DestTousSauf : DestNonIdentifiesSauf}, genre, changement, ident,
                                   std::string(reinterpret_cast<const char*>(donnees), longueur));
}

void TBcRadirir::EnvoyerNotificationUtilisateursA(const TypeDestination& destination, uint32_t genre,
                                                  uint8_t changement, uint32_t ident, const std::string& donnees) {
  // The message is the change in one byte, the kind and the ident in four bytes each, then the
  // data: 3 bytes of data make 12 in all.
  std::vector<uint8_t> d(9 + donnees.size());
  d[0] = changement;
  EcrireU32(&d[1], genre);
  EcrireU32(&d[5], ident);
  // With no data the vector ends at 9, so taking the address of d[9] would be out of range.
  if (!donnees.empty()) std::memcpy(&d[9], donnees.data(), donnees.size());
  tcpServeur_->EnvoyerOrdre(destination, CM_NOTIFICATION_UTILISATEURS, 0, static_cast<uint32_t>(d.size()), d.data());
}

// ===================== TBcRadirirDonnees =====================

namespace {
constexpr uint32_t CM_DEMANDER_MODE_EXCLUSIF = 0x60001;
constexpr uint32_t CM_REPONSE_MODE_EXCLUSIF = 0x60002;
constexpr uint32_t CM_QUITTER_MODE_EXCLUSIF = 0x60003;
constexpr uint32_t CM_REPONSE_QUITTER_MODE_EXCLUSIF = 0x60004;
constexpr uint32_t CM_DEMANDER_INFOS_UTILISATEURS = 0x10002;
constexpr uint32_t CM_FIN_UTILISATEURS = 0x10005;
constexpr uint32_t CM_DEMANDER_PROFILS_SRV = 0xD0001;
constexpr uint32_t CM_PROFIL_SRV = 0xD0002;
constexpr uint32_t CM_FIN_PROFILS_SRV = 0xD0003;
}  // namespace

bool TBcRadirirDonnees::DonnerInterface(const TGUID& iid, IInterface*& sortie) {
  // The subscriber interface is offered first, and a different identifier goes on to the base
  // class.
  return OffrirInterface<IObjetAbonne>(this, iid, sortie) || TBcRadirir::DonnerInterface(iid, sortie);
}

void TBcRadirirDonnees::SAbonnerA(IObjetAbonnant* source, const TypeListeEventId& evenements) {
  if (source) source->Abonner(this, evenements);
}

void TBcRadirirDonnees::SeDesabonnerDe(IObjetAbonnant* source) {
  if (source) source->Desabonner(this);
}

// The component does nothing with the events it receives; they go on to the next subscriber.
bool TBcRadirirDonnees::TraiterEvenement(TObject* source, TypeEventId evenement, void*) {
  if (SurEvenement) SurEvenement(source, evenement);
  return true;
}

void TBcRadirirDonnees::SAbonner() { SAbonnerA(source_, CreerListeEventId(evenementChangement_)); }

void TBcRadirirDonnees::SeDesabonner() { SeDesabonnerDe(source_); }

// Adds the exclusive mode and administration messages to those the base constructor has already
// declared. Declarer checks the lengths but not the login, so each handler tests
// EstConnexionAuthentifiee itself.
TBcRadirirDonnees::TBcRadirirDonnees(TBoucleEvenements& boucle) : TBcRadirir(boucle) {
  // A peer that asks to be disconnected: its direct connection is closed without a notice.
  TcpServeur().OnDeconnexionApplicatif = [this](TCommunicationTcp&, uint32_t connexion, uint32_t, uint32_t, uint8_t) {
    TConnexionTcp* c = TcpServeur().TrouverConnexion(connexion);
    // A direct connection is closed; a client of a relay leaves the table, freeing its place.
    if (c && c->EstDirecte())
      TcpServeur().FermerConnexionNumero(connexion, MDA_Aucun, 0, 0);
    else if (c)
      TcpServeur().RetirerClientPorte(connexion);
    // Told after the connection was closed or removed, and also when the number was unknown, so a
    // handler must not expect to find it in the table.
    if (DeconnexionApplicatif) DeconnexionApplicatif(connexion);
  };
  // The 202 bytes are the action in one byte, then a text of at most 200 characters with its
  // length byte.
  Declarer(CM_DEMANDER_MODE_EXCLUSIF, "CM_DEMANDER_MODE_EXCLUSIF", 202, 202,
           [this](uint32_t c, uint32_t n, const uint8_t* p) {
             TraiterDemandeModeExclusif(c, p, n);
             return true;
           });
  Declarer(CM_QUITTER_MODE_EXCLUSIF, "CM_QUITTER_MODE_EXCLUSIF", 2, 2, [this](uint32_t c, uint32_t n, const uint8_t* p) {
    TraiterQuitterModeExclusif(c, p, n);
    return true;
  });
  // One handler serves the whole table, and the code captured from each row tells Administrer what
  // to do. The limits are checked before the handler runs, so rows of fixed size give Administrer
  // data of exactly that length.
  const struct {
    uint32_t code;
    const char* nom;
    uint32_t minimum, maximum;
  } administration[] = {
      {0x10008, "CM_CREER_UTILISATEUR", 4, 4},
      {0x10009, "CM_MODIFIER_UTILISATEUR", 0, LongueurMaximaleOrdre},
      {0x10010, "CM_SUPPRIMER_UTILISATEUR", 4, 4},
      {0xE0001, "CM_CREER_PROFIL_UTIL", 33, 33},
      {0xE0002, "CM_MODIFIER_PROFIL_UTIL", 0, LongueurMaximaleOrdre},
      {0xE0003, "CM_SUPPRIMER_PROFIL_UTIL", 4, 4},
      {0xD0004, "CM_CREER_PROFIL_SRV", 664, 664},
      {0xD0005, "CM_MODIFIER_PROFIL_SRV", 664, 664},
      {0xD0006, "CM_SUPPRIMER_PROFIL_SRV", 4, 4},
      {0xF0004, "CM_CREER_AFFECTATION_UTIL", 20, 20},
      {0xF0005, "CM_MODIFIER_AFFECTATION_UTIL", 20, 20},
      {0xF0006, "CM_SUPPRIMER_AFFECTATION_UTIL", 4, 4},
  };
  for (const auto& m : administration)
    Declarer(m.code, m.nom, m.minimum, m.maximum, [this, code = m.code](uint32_t c, uint32_t n, const uint8_t* p) {
      if (!EstConnexionAuthentifiee(c)) return true;
      uint8_t d[5] = {};  // not done: result 0, ident 0
      // The cast gives null when there is no users base or when it offers no administration. The
      // client is then answered with result 0, like one who is not an administrator.
      auto* admin = dynamic_cast<IAdministrationUtilisateursRadirir*>(utilisateurs_);
      const TConnexionTcp* cx = TcpServeur().TrouverConnexion(c);
      // Copied because the change may close the connection, after which `cx` would point to
      // nothing valid.
      const std::string codeClient = cx ? cx->codeUtilisateur : std::string();
      if (admin && cx && admin->EstAdministrateurUtilisateurs(codeClient)) {
        // The change is this client's: its broadcast gives it its own form.
        struct TClientDemandeur {
          IServicesUtilisateursRadirir& u;
          std::string code = u.DonnerCodeUtilisateurCourant();
          std::optional<uint32_t> client = DonnerClientCourant();
          ~TClientDemandeur() {
            DefinirClientCourant(client);
            u.DefinirCodeUtilisateurCourant(code);
          }
        } restauration{*utilisateurs_};
        utilisateurs_->DefinirCodeUtilisateurCourant(codeClient);
        // DiffuserChangementUtilisateurs reads this number while the change runs, to leave the
        // requester out of the general broadcast and send it its own form.
        DefinirClientCourant(c);
        std::pair<uint8_t, uint32_t> r{0, 0};
        // A failure of the Exception kind becomes the ordinary "not done" answer. Another kind
        // goes on to the caller, and the guard still restores the user code and the current
        // client.
        try {
          r = admin->Administrer(code, p, n);
        } catch (const Exception&) {
          r = {0, 0};
        }
        d[0] = r.first;
        EcrireU32(d + 1, r.second);
      }
      if (TcpServeur().TrouverConnexion(c)) TcpServeur().EnvoyerOrdre({c, DestConnexion}, CM_REPONSE_ADMINISTRATION, 0, 5, d);
      return true;
    });
  // The users are sent one message at a time, then CM_FIN_UTILISATEURS. The end message goes out
  // even when there is nothing to list, so a logged-in client can tell that the list is complete.
  Declarer(CM_DEMANDER_INFOS_UTILISATEURS, "CM_DEMANDER_INFOS_UTILISATEURS", 0, 0,
           [this](uint32_t c, uint32_t, const uint8_t*) {
             if (!EstConnexionAuthentifiee(c)) return true;
             const TConnexionTcp* cx = TcpServeur().TrouverConnexion(c);
             if (auto* admin = dynamic_cast<IAdministrationUtilisateursRadirir*>(utilisateurs_); admin && cx)
               for (const auto& [code, donnees] : admin->ListerUtilisateurs(cx->codeUtilisateur))
                 TcpServeur().EnvoyerOrdre({c, DestConnexion}, code, 0, static_cast<uint32_t>(donnees.size()),
                                           reinterpret_cast<const uint8_t*>(donnees.data()));
             TcpServeur().EnvoyerOrdre({c, DestConnexion}, CM_FIN_UTILISATEURS);
             return true;
           });
  // Works like the users list: one message for each profile and a closing one in any case once the
  // client is logged in.
  Declarer(CM_DEMANDER_PROFILS_SRV, "CM_DEMANDER_PROFILS_SRV", 0, 0, [this](uint32_t c, uint32_t, const uint8_t*) {
    if (!EstConnexionAuthentifiee(c)) return true;
    if (auto* admin = dynamic_cast<IAdministrationUtilisateursRadirir*>(utilisateurs_))
      for (const std::string& profil : admin->ListerProfilsRadirirs())
        TcpServeur().EnvoyerOrdre({c, DestConnexion}, CM_PROFIL_SRV, 0, static_cast<uint32_t>(profil.size()),
                                  reinterpret_cast<const uint8_t*>(profil.data()));
    TcpServeur().EnvoyerOrdre({c, DestConnexion}, CM_FIN_PROFILS_SRV);
    return true;
  });
}

bool TBcRadirirDonnees::EstActif() const { return TcpServeur().EstActif() || UdpServeur().EstActif(); }

void TBcRadirirDonnees::EnvoyerReponseAuClient(uint32_t connexion, uint32_t, const std::string& d) {
  // The text is used as a container of bytes and its size goes along, so zero bytes inside it are
  // kept.
  TBcRadirir::EnvoyerReponseAuClient(connexion, reinterpret_cast<const uint8_t*>(d.data()),
                                     static_cast<uint32_t>(d.size()));
}

void TBcRadirirDonnees::EnvoyerRequeteAuxClientsLogues(uint32_t code, uint32_t parametre, const std::string& d) {
  TBcRadirir::EnvoyerRequeteAuxClientsLogues(code, parametre, static_cast<uint32_t>(d.size()),
                                             reinterpret_cast<const uint8_t*>(d.data()));
}

void TBcRadirirDonnees::EnvoyerRequeteAuClient(uint32_t connexion, uint32_t code, uint32_t parametre,
                                               const std::string& d) {
  TBcRadirir::EnvoyerRequeteAuClient(connexion, code, parametre, static_cast<uint32_t>(d.size()),
                                     reinterpret_cast<const uint8_t*>(d.data()));
}

void TBcRadirirDonnees::EnvoyerNotification(const std::string& d) {
  TBcRadirir::EnvoyerNotification(reinterpret_cast<const uint8_t*>(d.data()), static_cast<uint32_t>(d.size()));
}

// Spreads a change in the users base: first to the clients, when a transport is active, then to
// the local event of its kind. The local event is raised even when the server is stopped.
void TBcRadirirDonnees::DiffuserChangementUtilisateurs(uint32_t genre, uint8_t changement, uint32_t ident,
                                                       bool avecTous, const std::string& donnees,
                                                       const std::string& donneesAdministrateur) {
  if (EstActif()) {
    const std::optional<uint32_t> courant = DonnerClientCourant();
    // The client that asked for the change may have left in the meantime. The number is then 0: no
    // connection is left out and no separate copy is sent.
    const uint32_t administrateur = courant && TcpServeur().TrouverConnexion(*courant) ? *courant : 0;
    EnvoyerNotificationUtilisateursA({administrateur, avecTous ? DestTousSauf : DestNonIdentifiesSauf}, genre,
                                     changement, ident, donnees);
    // The general broadcast left this client out, so it receives the change once, with the
    // administrator's data.
    if (administrateur != 0)
      EnvoyerNotificationUtilisateursA({administrateur, DestConnexion}, genre, changement, ident,
                                       donneesAdministrateur);
  }
  // Then the event of the data kind (1 profiles, 2 users, 3 groups, 4 assignments).
  const std::function<void(uint8_t, uint32_t)>* evenements[] = {
      &SurChangementProfilsRadirirs, &SurChangementUtilisateurs, &SurChangementGroupesUtilisateurs,
      &SurChangementAffectationsUtilisateurs};
  // The table starts at 0 and the kinds at 1, so kind 3 calls entry 2, the groups event. A kind
  // outside 1 to 4 or an event that is not set is passed over.
  if (genre >= 1 && genre <= 4 && *evenements[genre - 1]) (*evenements[genre - 1])(changement, ident);
}

std::vector<std::string> TBcRadirirDonnees::DonnerDescriptionsClients() {
  std::vector<std::string> blocs;
  for (uint32_t numero : TcpServeur().ListerConnexions()) {
    const TConnexionTcp* c = TcpServeur().TrouverConnexion(numero);
    if (!c) continue;
    // Blocks have a fixed size of 101 bytes, a length byte and 100 characters. A text of 120 is
    // cut and gives a length of 100; one of 12 gives 12 and leaves the rest at zero.
    const size_t n = std::min<size_t>(c->infoClient.size(), 100);
    std::string bloc(101, '\0');
    bloc[0] = static_cast<char>(n);
    bloc.replace(1, n, c->infoClient, 0, n);
    blocs.push_back(std::move(bloc));
  }
  return blocs;
}

void TBcRadirirDonnees::EnvoyerPaquetNotifications(const std::string& d) {
  TBcRadirir::EnvoyerPaquetNotifications(reinterpret_cast<const uint8_t*>(d.data()), static_cast<uint32_t>(d.size()));
}

void TBcRadirirDonnees::TraiterDemandeModeExclusif(uint32_t connexion, const uint8_t* p, uint32_t n) {
  if (n != 202 || !EstConnexionAuthentifiee(connexion)) return;
  TCommunicationTcpRadirir& tcp = TcpServeur();
  // Granted only when nobody holds the exclusive mode and no lock remains from an earlier one. A
  // refusal is answered too, with the byte 0.
  const bool accorde = !tcp.EtatExclusif && !tcp.VerrouExclusif;
  tcp.BaseChangee = 0;
  if (accorde) {
    // The action, the holder and the text are set before the state changes, so whatever runs on
    // the change finds them up to date.
    tcp.ActionExclusive = p[0];
    tcp.NumeroDetenteur = connexion;
    tcp.MessageExclusif = LireTexteCourt(p + 1, 200);
    tcp.ChangerEtatExclusif(1, PorteeConnexion, connexion);
  }
  const uint8_t reponse = accorde ? 1 : 0;
  tcp.EnvoyerOrdre({connexion, DestConnexion}, CM_REPONSE_MODE_EXCLUSIF, 0, 1, &reponse);
}

void TBcRadirirDonnees::TraiterQuitterModeExclusif(uint32_t connexion, const uint8_t* p, uint32_t n) {
  if (n != 2 || !EstConnexionAuthentifiee(connexion)) return;
  TCommunicationTcpRadirir& tcp = TcpServeur();
  TConnexionTcp* c = tcp.TrouverConnexion(connexion);
  // Only the holder leaves the exclusive mode.
  if (!c || !c->exclusif) return;
  // The byte can only raise BaseChangee, not clear it: a mark left by TraiterStreamLu still counts
  // when the client itself reports no change.
  if (p[0] != 0) tcp.BaseChangee = 1;
  tcp.ChangerEtatExclusif(0, PorteeConnexion, connexion);
  if (tcp.BaseChangee) {
    tcp.ChangerVerrou(1, PorteeConnexion, 0);
    tcp.ChangerVerrou(0, PorteeConnexion, connexion);
  } else {
    tcp.ChangerVerrou(1, PorteeConnexion, connexion);
  }
  const uint8_t reponse = 1;
  tcp.EnvoyerOrdre({connexion, DestConnexion}, CM_REPONSE_QUITTER_MODE_EXCLUSIF, 0, 1, &reponse);
}

void TBcRadirirDonnees::TraiterCommunicationPrete(uint32_t valeur, uint32_t connexion) {
  // Sends the value and then the connection's own number, four bytes each. It is reached through
  // SurConnexionAjoutee, which the base constructor wires.
  uint8_t d[8];
  EcrireU32(d, valeur);
  EcrireU32(d + 4, connexion);
  TcpServeur().EnvoyerOrdre({connexion, DestConnexion}, CM_COMMUNICATION_PRETE, 0, sizeof d, d);
}

void TBcRadirirDonnees::TraiterStreamLu(uint32_t, uint8_t genre) {
  // Reading the base stream counts as a change of the base, and TraiterQuitterModeExclusif looks
  // at this mark when the holder leaves.
  if (genre == StreamBase) TcpServeur().BaseChangee = 1;
}

void TBcRadirirDonnees::TraiterStreamBienRecu(uint32_t connexion, uint8_t) {
  TcpServeur().ChangerVerrou(0, PorteeConnexion, connexion);
}

KORVALE_ATTEINDRE_CROCHETS(VclRadirir_TBcRadirir_CrochetAfficherTraceProtocole, TBcRadirir::CrochetAfficherTraceProtocole())
KORVALE_ATTEINDRE_CROCHETS(VclRadirir_TBcRadirir_CrochetFermerTraceProtocole, TBcRadirir::CrochetFermerTraceProtocole())

}  // namespace korvale
