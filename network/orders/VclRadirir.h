#pragma once
// The server's connection phases. This unit holds, for now, the access-mode decision of the
// third phase (CM_DEMANDER_LOGIN), a pure function of what the users base says of the client,
// so that every case is one table. The server component uses it on a known connection.
//
// Access states: 0 full rights, 1 and 2 granted (restricted modes), 3 by group (9 asks the
// same), 4 and 5 the restricted modes asked, 6 refused, 7 server-side application under the
// guest code, 8 no own rule. Refusal reasons: 1 invalid request, 3 guest or group not allowed,
// 4 unknown user, 5 no right on the server profile, 6 mode not available, 8 group not allowed
// for state 4; an access handler's reason is passed on.
//
// Safe forms: a client kind the client declares (6) only completes an access the group already
// allows, never a refusal; with no access handler, a guest application (state 7) is refused.
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <string>

namespace korvale {

struct TDemandeAcces {
  uint8_t EtatDemande = 0;
  std::string CodeUtilisateur;       // the client's user code ("INV" for the guest)
  uint8_t GenreClient = 0;           // the application kind the client declared
  bool UtilisateurTrouve = false;    // the user looked up (acting code for state 7, kind != 3)
  bool AccesServeur = false;         // the user's server-access flag
  uint32_t IdentProfil = 0;          // the server profile asked, 0 none
  std::optional<uint8_t> GenreGroupe;  // the user's group kind for that profile, none without
  // State 7 under the guest code: the access handler of the client kind (answers and fills the
  // reason); none set: refused.
  std::function<bool(uint8_t& raison)> VerifierAcces;
};

struct TDecisionAcces {
  uint8_t Etat = 6;
  uint8_t Raison = 0;
  bool SignalerListeNoire = false;  // a failed "Identification" for a direct connection
};

TDecisionAcces DeciderModeAcces(const TDemandeAcces& demande);

}  // namespace korvale

#include <array>
#include <memory>
#include <vector>

#include "foundation/objects/Crochets.h"
#include "foundation/objects/ObjetEvent.h"
#include "network/orders/MoteurServeur.h"
#include "network/orders/NetTraitement.h"
#include "network/orders/VclClientRadirir.h"
#include "network/transport/BlackListageLimitationIdentification.h"
#include "network/transport/ServicesUtilisateursTransport.h"

namespace korvale {

// The password that stands for an empty one when identity keys are built (the users base's
// default password); a setting, with the value clients expect.
extern std::string MotDePasseParDefautIdentification;

// Identification (first phase): a user of the users base as a candidate.
struct TCandidatIdentification {
  uint32_t Ident = 0;
  std::string Code;        // at most 3 characters
  std::string MotDePasse;  // decoded
  bool AccesServeur = false;
};

struct TIdentiteClient {
  uint32_t IdentUtilisateur = 0;
  std::string CodeUtilisateur, PremierTexte, CodeActeur, SecondTexte;
  std::array<uint8_t, 16> Bloc{};
};

// Decrypts the client's identification block with the key of each candidate of its kind (2:
// users with server access, under the guest code; 3 and 6: every user; 4: users with server
// access; 5: the supervisor "SPR" only, whose candidate is given). Success (0) when exactly one
// candidate decrypts it into exactly 16 bytes; else 4. Ten failed attempts or more: 4 at once,
// nothing decrypted. `dechiffrements` counts the decryptions tried.
// `dejaTrouve`: an identity an extended identification already matched (kinds 2, 3 and 6); the
// walk then must find no other for it to succeed with that identity.
uint8_t IdentifierClient(uint8_t genreClient, const uint8_t* bloc, uint32_t longueur, uint32_t tentativesEchouees,
                         const std::vector<TCandidatIdentification>& utilisateurs, const std::string& motDePasseInvite,
                         TIdentiteClient& identite, uint32_t* dechiffrements = nullptr,
                         const TIdentiteClient* dejaTrouve = nullptr);

// Authentication (second phase): the 48-byte plain block holds the server's random value
// scattered by the client's identification block in its first 32 bytes; on success `reponse`
// gets bytes 32..47 scattered the same way (the rest random).
bool VerifierAuthentification(const std::vector<uint8_t>& clair, const std::array<uint8_t, 16>& blocClient,
                              const std::array<uint8_t, 16>& defi, uint8_t reponse[32]);

}  // namespace korvale

// ===================== The server component =====================
//
// TBcRadirir: the server end of the client-server layer. It owns its TCP server transport, its
// UDP server transport and the IP blacklist (given to both), takes every new connection through
// the three phases (identification, authentication, access mode), lets only connections that
// passed them run requests and orders, announces long processings, carries text messages between
// users, and sends answers, requests and notices to its clients.
//
// Phases and the record: each connection's record in the TCP transport keeps its identity (user
// code, coded first and second texts, acting code), the client's identification block, the
// server's challenge, the failed-attempt count and the access state (`phase`).
//  1. Identification (0x40101): exactly one candidate of the client's kind must decrypt the block
//     into 16 bytes; ten failures stop any further identification of that connection.
//  2. Authentication (0x40103): the 48-byte block under the connection key must hold the challenge
//     scattered by the client's block; success puts both directions in mode 2 under a fresh key.
//  3. Access mode (0x40001): `DeciderModeAcces`; the state is stored and answered (0x40003).
// Every failure is reported to the blacklist for a direct connection ("Identification",
// "Authentification", "EchangeDonnées"), so repeated offenders are refused by the transport.
//
// Safe forms (the server decides who may do what):
//  - Authentication needs a successful identification on the same connection, and the access
//    phase needs that identity authenticated: a peer that skipped a phase gets nothing. Every
//    new identification withdraws the authentication and the access the connection had, so a
//    logged client cannot take another user's identity without that user's password.
//  - A block that has the layout of an authentication block but does not decipher under the
//    connection key (a wrong password) is a failed authentication, answered with state 3 and
//    counted as such; only a malformed block counts as a protocol offence.
//  - Requests, orders, streams and text messages need the connection key in force AND a granted
//    access state (0, 1 or 2); otherwise a request is answered [0] and an order that waits gets a
//    TOrdreDeclencherException.
//  - Guest applications (state 7) with no access handler set are refused (default deny).
//
// Users: everything the phases need of the users base goes through
// `IServicesUtilisateursRadirir` (set, not owned). Without it no one can identify.
//
// Thread-safety: main thread only (the loop given at construction). No copying.

namespace korvale {

// A text message between users (message 18, 296 bytes).
struct TMessageTexte {
  static constexpr uint32_t Taille = 296;
  uint8_t Genre = 0;
  uint32_t Connexion = 0;         // the addressee; 0: addressed by user code
  std::string CodeUtilisateur;    // at most 3 characters
  double DateHeure = 0;           // days since 30/12/1899
  std::string Texte;              // at most 255 characters
  uint32_t Valeur = 0;
  std::array<uint8_t, Taille> Ecrire() const;
  // False when the data is not 296 bytes.
  bool Lire(const uint8_t* donnees, uint32_t longueur);
};

// What the server component asks of the users base.
class IServicesUtilisateursRadirir : public IServicesUtilisateursTransport {
public:
  // Every user, in the users base's order, with its decoded password.
  virtual std::vector<TCandidatIdentification> DonnerUtilisateurs() = 0;
  // The user with that code (at most 3 characters).
  virtual std::optional<TCandidatIdentification> RechercherUtilisateurParCode(const std::string& code) = 0;
  // Whether the user may use that server profile through its assignments.
  virtual bool EstAccesWebAutorise(uint32_t identUtilisateur, uint32_t identProfil) = 0;
  // The kind of the user's group for that server profile; none when it has none.
  virtual std::optional<uint8_t> DonnerGenreGroupe(uint32_t identUtilisateur, uint32_t identProfil) = 0;
  // The coded form of a text (`DonnerTexte` decodes it).
  virtual std::string CoderTexte(const std::string& texte) = 0;
  // The users base's current user code, set around each request.
  virtual std::string DonnerCodeUtilisateurCourant() = 0;
  virtual void DefinirCodeUtilisateurCourant(const std::string& code) = 0;
};

// Users administration by clients (messages 0x10008 to 0xF0006, the listings 0x10002 and
// 0xD0001), answered by the users base when its services also implement this interface;
// otherwise the messages are answered "not done" and the listings with their end messages only.
class IAdministrationUtilisateursRadirir {
public:
  virtual ~IAdministrationUtilisateursRadirir() = default;
  // Whether the user of that code may change the users base.
  virtual bool EstAdministrateurUtilisateurs(const std::string& codeUtilisateur) = 0;
  // Runs one administration message; answers the result (non-zero: done) and the ident concerned.
  // The component sets the current client and user code around the call.
  virtual std::pair<uint8_t, uint32_t> Administrer(uint32_t code, const uint8_t* donnees, uint32_t longueur) = 0;
  // The listing's messages (code, data) in sending order for the user of that code, the end
  // message excluded; the server profiles' records (664 bytes each).
  virtual std::vector<std::pair<uint32_t, std::string>> ListerUtilisateurs(const std::string& codeUtilisateur) = 0;
  virtual std::vector<std::string> ListerProfilsRadirirs() = 0;
};

// Message codes of the server component.
inline constexpr uint32_t CM_DEMANDER_IDENTIFICATION = 0x40101;
inline constexpr uint32_t CM_DEMANDER_AUTHENTIFICATION = 0x40103;
inline constexpr uint32_t CM_ANNULER_LOGIN = 0x40002;
inline constexpr uint32_t CM_REPONSE_LOGIN = 0x40003;
inline constexpr uint32_t CM_DEBUT_TRAITEMENT_LONG = 0x70010;
inline constexpr uint32_t CM_FIN_TRAITEMENT_LONG = 0x70011;
inline constexpr uint32_t CM_NOTIFICATION_UTILISATEURS = 0x90003;
inline constexpr uint32_t CM_REPONSE_ADMINISTRATION = 0x90004;
inline constexpr uint32_t CM_COMMUNICATION_PRETE = 0x110002;
inline constexpr uint32_t MaximumEchecsIdentification = 10;

// Before it logs in, a connection sends its host block (305 bytes), version and host requests,
// an identification (at most 500 bytes), an authentication (at most 800) and a login (8): the
// largest message is 815 bytes with its header, whose frame (a stored or deflated zlib stream,
// then enciphered) stays under 900 bytes. Longer frames are refused before they are buffered;
// the bound leaves room for any client's compressor.
inline constexpr uint32_t TailleMaximaleTrameAvantLogin = 4096;
// Connections not logged in that one address, and the whole server, may hold by default (the
// application reads its settings over them): a school behind one address opens a few at a time.
inline constexpr uint32_t MaximumNonAuthentifieesParAdresseParDefaut = 64;
inline constexpr uint32_t MaximumNonAuthentifieesParDefaut = 1024;
// A connection that has not logged in this long after it arrived is closed: a client logs in
// within a few seconds, and idle connections would otherwise keep the places above.
inline constexpr uint32_t SecondesAvantLoginParDefaut = 60;

class TCommunicationUdpRadirir;
class TTransfertStream;

class TBcRadirir : public TBcClientRadirir {
  KORVALE_CLASSE(TBcRadirir, TBcClientRadirir)
  explicit TBcRadirir(TBoucleEvenements& boucle);
  ~TBcRadirir() override;

  TCommunicationTcpRadirir& TcpServeur() { return *tcpServeur_; }
  const TCommunicationTcpRadirir& TcpServeur() const { return *tcpServeur_; }
  TCommunicationUdpRadirir& UdpServeur() { return *udpServeur_; }
  const TCommunicationUdpRadirir& UdpServeur() const { return *udpServeur_; }
  TClassBlackListageClientRadirir& ListeNoire() { return *listeNoire_; }
  // Identifications per address and minute (on the loop's clock): beyond, an address's
  // identifications are failed at once, with no key tried, for the limiter's quiet period.
  TClassLimitationIdentification& LimiteurIdentifications() { return limiteurIdentifications_; }
  TTransfertStream& Transfert() { return *transfert_; }
  void DefinirUtilisateurs(IServicesUtilisateursRadirir* utilisateurs);

  // The application kind is 2 (a server); the server profile it serves under is the client
  // component's (`AffecterProfilRadirir`), given to every direct connection as it arrives, as a
  // relayed one gets its carrier's.
  bool AvecUdp = true;
  bool AvecTcp = true;
  uint8_t Options = 0;  // the application's settings; bit 2 loads the last base at start-up
  // The name of the base in service; a change fires OnNomBaseChange.
  const std::string& DonnerNomBase() const noexcept { return nomBase_; }
  void AffecterNomBase(const std::string& nom);
  std::function<void()> OnNomBaseChange;
  // Set by the application while the exclusive mode is on; ignored when it is not.
  bool DonnerIndicateurExclusif() const noexcept { return indicateurExclusif_; }
  void AffecterIndicateurExclusif(bool valeur);
  // The component is set up (its ports configured): they are kept, and restored by
  // RemettreParametresParDefaut.
  void Loaded();
  // Options 0 and the ports kept by Loaded (none kept: "0", as the client component).
  void RemettreParametresParDefaut() override;
  // Shows the protocol trace (the window that follows the transports' messages); a hook that
  // the screens fill, nothing without them. The component closes it when it goes (the second
  // hook).
  static TCrochetUnique<void(TBcRadirir&)>& CrochetAfficherTraceProtocole();
  static TCrochetUnique<void(TBcRadirir&)>& CrochetFermerTraceProtocole();
  void AfficherTraceProtocole();

  // Access handlers of state 7 under the guest code, by client kind (2, 4 and 6, 5, 3); each
  // answers and may fill the reason. Unset: refused.
  std::function<bool(uint32_t connexion, uint8_t& raison)> SurVerifierAccesRadirir;
  std::function<bool(uint32_t connexion, uint8_t& raison)> SurVerifierAccesRadirirHttp;
  std::function<bool(uint32_t connexion, uint8_t& raison)> SurVerifierAccesRelais;
  std::function<bool(uint32_t connexion, uint32_t identUtilisateur, uint8_t& raison)> SurVerifierAccesEtendu;
  // A text message arrived from a client; answers whether it was handled.
  std::function<bool(uint32_t connexion, const TMessageTexte&)> SurReceptionMessage;
  // Extended identification of client kinds 2, 3 and 6, asked before the users base: given the
  // decryption (key text, block -> plain bytes, false when it does not decipher) and the block,
  // fills the identity it matched (user code preset to the guest code) and answers how many
  // identities matched; two or more make the attempt fail.
  std::function<uint32_t(const std::function<bool(const std::string& cle, std::vector<uint8_t>& clair)>& dechiffrer,
                         TIdentiteClient& identite)> SurIdentifierClientEtendu;
  std::function<void(uint32_t identProfil)> SurChangementClientsConnectes;
  // A change of the users base (change 0 creation, 1 modification, 2 deletion; the record's
  // ident), fired after its broadcast, whether or not a client was there to receive it.
  std::function<void(uint8_t changement, uint32_t ident)> SurChangementProfilsRadirirs;
  std::function<void(uint8_t changement, uint32_t ident)> SurChangementUtilisateurs;
  std::function<void(uint8_t changement, uint32_t ident)> SurChangementGroupesUtilisateurs;
  std::function<void(uint8_t changement, uint32_t ident)> SurChangementAffectationsUtilisateurs;
  // The engine that serves the base (not owned; nullptr detaches it): told of each client's
  // work and of the exclusive mode's changes (IMoteurServeur, MoteurServeur.h).
  void AttacherMoteur(IMoteurServeur* moteur);
  IMoteurServeur* DonnerMoteur() const { return moteur_; }
  // Stream transfers, on top of the phases: whether that connection may be sent a stream of
  // that kind (`reception` false, asked before anything is built; a refusal is answered
  // CM_STREAM_REFUSE) or hand one to the server (`reception` true, asked when it announces it;
  // a refused stream is never pulled). Unset: every connection that passed the phases.
  std::function<bool(uint32_t connexion, uint8_t genre, bool reception)> SurStreamAutorise;
  // The connection whose stream message is being handled (0 outside one): the stream events
  // of the transfer name only the user code.
  uint32_t DonnerConnexionFlux() const { return connexionFlux_; }
  IServicesUtilisateursRadirir* DonnerUtilisateurs() const { return utilisateurs_; }

  // The server has a base in service; losing it deactivates UDP (no presence answered).
  bool EstBaseChargee() const { return baseChargee_; }
  void AffecterBaseChargee(bool valeur);
  std::function<void()> OnBaseChargeeChange;
  // The clients present on UDP changed (a presence request, a silence, a disconnect notice).
  std::function<void()> SurChangementClientsPresents;
  // A client's host record arrived over TCP.
  std::function<void(uint32_t connexion, const std::array<uint8_t, TailleHostClient>& hote)> SurReceptionHostClient;
  // Fires SurReceptionHostClient.
  virtual void TraiterReceptionHostClient(uint32_t connexion, const std::array<uint8_t, TailleHostClient>& hote);
  // A client's TCP connection ended (nothing here).
  virtual void TraiterFinConnexionClient(uint32_t /*connexion*/, uint32_t /*client*/) {}
  // A direct connection arrived: it gets the server profile the component serves under.
  virtual void TraiterConnexionRadirir(uint32_t connexion);

  // Activates UDP (when asked) then TCP; a TCP failure deactivates UDP again.
  bool ActiverRadirir();
  void DesactiverRadirir();
  // Stops taking new requests before a deactivation: no presence answered, no new connection,
  // the requests the connections already sent handled and answered, then nothing more read
  // (TCommunicationTcpRadirir::CesserReception); the connections close at DesactiverRadirir.
  void CesserReception();
  bool EstEnModeExclusif() const;

  // ---- Connections ----
  bool EstClientConnu(uint32_t connexion);
  uint32_t DonnerNumeroClient(uint32_t connexion);
  // The connection passed the three phases: key in force, access granted (0, 1 or 2).
  bool EstConnexionAuthentifiee(uint32_t connexion);
  void DeconnecterClient(uint32_t connexion, uint8_t raison);

  // ---- Sending ----
  void EnvoyerMessageAuClient(uint32_t connexion, uint8_t genre, uint32_t valeur, const std::string& texte);
  void EnvoyerTexteAuClient(uint32_t connexion, const std::string& texte) {
    EnvoyerMessageAuClient(connexion, 0, 0, texte);
  }
  // To every logged client whose user code is that code; answers how many got it.
  uint32_t EnvoyerMessageAuxUtilisateurs(const std::string& codeUtilisateur, const std::string& texte);
  void EnvoyerRequeteAuxClientsLogues(uint32_t code, uint32_t parametre, uint32_t longueur, const uint8_t* donnees);
  void EnvoyerRequeteAuClient(uint32_t connexion, uint32_t code, uint32_t parametre, uint32_t longueur,
                              const uint8_t* donnees);
  void EnvoyerReponseAuClient(uint32_t connexion, const uint8_t* donnees, uint32_t longueur);
  void EnvoyerNotification(const uint8_t* donnees, uint32_t longueur);
  void EnvoyerPaquetNotifications(const uint8_t* donnees, uint32_t longueur);
  // Sends a notice (or a packet of them) to every identified client; the coded fields of tables
  // that registered them reach only the clients whose session may read them.
  void EnvoyerNotificationsFiltrees(uint32_t message, bool paquet, const uint8_t* donnees, uint32_t longueur);
  // [change][data kind][ident][data] to every connected client (avecTous) or the logged ones.
  void EnvoyerNotificationUtilisateurs(uint32_t genre, uint8_t changement, uint32_t ident, bool avecTous,
                                       uint32_t longueur, const uint8_t* donnees);
  // The same to every client but connection `sauf` (0: none), or to that connection alone.
  void EnvoyerNotificationUtilisateursA(const TypeDestination& destination, uint32_t genre, uint8_t changement,
                                        uint32_t ident, const std::string& donnees);

  // ---- Overrides of the client-server component ----
  bool EstTraitementRequeteAutorise(uint32_t connexion, uint32_t codeRequete) override;
  bool EstTraitementOrdreReseauAutorise(uint32_t connexion, const std::string& nomClasse) override;
  void ExecuterRequeteRecue(uint32_t connexion, uint32_t longueur, const uint8_t* donnees, uint32_t parametre,
                            uint32_t codeRequete) override;
  void AvantExecutionOrdre(TOrdreReseau* ordre) override;
  void ApresExecutionOrdre(TOrdreReseau* ordre) override;
  // Streams move only on a connection that passed the phases, and as the application allows.
  bool EstStreamAutorise(uint32_t connexion, uint8_t genre) override;
  bool TraiterMessageFlux(uint32_t connexion, uint32_t code, const uint8_t* donnees, uint32_t longueur) override;

protected:
  void ApresAffectationProfilRadirir(uint32_t ident) override;
  // The phases (answers: go on reading).
  bool TraiterIdentification(std::string_view ip, uint32_t connexion, uint32_t n, const uint8_t* p);
  bool TraiterAuthentification(std::string_view ip, uint32_t connexion, uint32_t n, const uint8_t* p);
  bool TraiterDemandeLogin(uint32_t connexion, const uint8_t* p);
  bool TraiterAnnulationLogin(uint32_t connexion);
  bool TraiterMessage(uint32_t connexion, const uint8_t* p, uint32_t n) override;
  virtual void TraiterCommunicationPrete(uint32_t valeur, uint32_t connexion) { (void)valeur, (void)connexion; }
  virtual void TraiterStreamLu(uint32_t, uint8_t) {}
  virtual void TraiterStreamBienRecu(uint32_t, uint8_t) {}
  void EnvoyerReponseLogin(uint32_t connexion, uint8_t etat, uint8_t raison);
  std::string Decoder(const std::string& valeur);
  std::string Coder(const std::string& texte);
  // Declares a message with a handler of (connection, length, data).
  void Declarer(uint32_t code, const char* nom, uint32_t minimum, uint32_t maximum,
                std::function<bool(uint32_t connexion, uint32_t n, const uint8_t* p)> traiter);

  TBoucleEvenements& boucle_;
  IServicesUtilisateursRadirir* utilisateurs_ = nullptr;

private:
  class TConnexionsFlux;
  std::unique_ptr<TClassBlackListageClientRadirir> listeNoire_;
  TClassLimitationIdentification limiteurIdentifications_{boucle_.Horloge()};
  std::unique_ptr<TCommunicationTcpRadirir> tcpServeur_;
  std::unique_ptr<TCommunicationUdpRadirir> udpServeur_;
  std::unique_ptr<TConnexionsFlux> flux_;
  std::unique_ptr<TTransfertStream> transfert_;
  // Long processing of a client's request or request order: the requester hears of its start
  // at once; the other identified clients only when the request sends them something (held
  // announcement of the transport), and then of its end too.
  TCommunicationTcpRadirir::TAnnonceRetenue CommencerTraitementLong(uint32_t connexion);
  void TerminerTraitementLong(uint32_t connexion, const TCommunicationTcpRadirir::TAnnonceRetenue& precedente);
  // The connection whose order runs, and the holds that its request orders replaced.
  uint32_t connexionOrdre_ = 0;
  std::vector<TCommunicationTcpRadirir::TAnnonceRetenue> annoncesOrdres_;
  bool baseChargee_ = false;
  uint32_t connexionFlux_ = 0;
  std::string nomBase_;
  bool indicateurExclusif_ = false;
  std::string portUdpCharge_, portTcpCharge_;  // kept by Loaded
  IMoteurServeur* moteur_ = nullptr;
};

// TBcRadirirDonnees: the server-data component that the server application runs and that the
// send API reaches (it implements IEnvoiServeurDonnees). On top of the phases it handles the
// exclusive mode (one client works alone on the base), says when a connection is ready
// (0x110002), marks the base changed when a base stream was read during the exclusive mode and
// lifts a client's lock once it acknowledged a stream.
//
// Users administration messages go to the users base when its services implement
// `IAdministrationUtilisateursRadirir`, and only for a connection that passed the phases whose
// user may administer (else, or without such services, 0x90004 with result 0); the listings go
// to any connection that passed the phases (the users base decides what each may see), then
// their end messages. A client never waits.
// Subscriptions: the component is a subscriber (IObjetAbonne) that ignores what it receives
// (`SurEvenement`, when set, sees each event). `SAbonner`/`SeDesabonner` act on its own event
// source (`DefinirSourceEvenements`: the networked base and its change event); without a source
// they do nothing.
class TBcRadirirDonnees : public TBcRadirir, public IEnvoiServeurDonnees, public virtual IObjetAbonne {
  KORVALE_CLASSE(TBcRadirirDonnees, TBcRadirir)
  explicit TBcRadirirDonnees(TBoucleEvenements& boucle);

  // IObjetAbonne
  void SAbonnerA(IObjetAbonnant* source, const TypeListeEventId& evenements) override;
  void SeDesabonnerDe(IObjetAbonnant* source) override;
  bool TraiterEvenement(TObject* source, TypeEventId evenement, void* donnees) override;
  void DefinirSourceEvenements(IObjetAbonnant* source, TypeEventId changement) {
    source_ = source;
    evenementChangement_ = changement;
  }
  void SAbonner();
  void SeDesabonner();
  std::function<void(TObject* source, TypeEventId evenement)> SurEvenement;

  // A client asked to be disconnected (its direct connection is then closed).
  std::function<void(uint32_t connexion)> DeconnexionApplicatif;

  // IEnvoiServeurDonnees
  bool EstActif() const override;
  bool EstEnModeExclusif() const override { return TBcRadirir::EstEnModeExclusif(); }
  void EnvoyerReponseAuClient(uint32_t connexion, uint32_t codeRequete, const std::string& donnees) override;
  void EnvoyerRequeteAuxClientsLogues(uint32_t code, uint32_t parametre, const std::string& donnees) override;
  void EnvoyerRequeteAuClient(uint32_t connexion, uint32_t code, uint32_t parametre,
                              const std::string& donnees) override;
  void EnvoyerNotification(const std::string& donnees) override;
  void EnvoyerPaquetNotifications(const std::string& donnees) override;
  std::vector<std::string> DonnerDescriptionsClients() override;
  void DiffuserChangementUtilisateurs(uint32_t genre, uint8_t changement, uint32_t ident, bool avecTous,
                                      const std::string& donnees, const std::string& donneesAdministrateur) override;

  // Exclusive mode (0x60001 with 202 bytes, 0x60003 with 2 bytes; other lengths ignored).
  void TraiterDemandeModeExclusif(uint32_t connexion, const uint8_t* p, uint32_t n);
  void TraiterQuitterModeExclusif(uint32_t connexion, const uint8_t* p, uint32_t n);

protected:
  void TraiterCommunicationPrete(uint32_t valeur, uint32_t connexion) override;
  void TraiterStreamLu(uint32_t connexion, uint8_t genre) override;
  void TraiterStreamBienRecu(uint32_t connexion, uint8_t genre) override;
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override;

private:
  IObjetAbonnant* source_ = nullptr;
  TypeEventId evenementChangement_ = 0;
};

}  // namespace korvale
