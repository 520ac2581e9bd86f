// The TCP transport: `TCommunicationTcp` (the TCP layer: server-wide states,
// the request orders and their answers) and `TCommunicationTcpRadirir` (the
// server's transport: listening socket, connection table, frames, relays).
//
// Connections: each accepted socket (or outgoing relay connection) gets a
// connection number, 1 first, never reused during a run, and a record in the
// connection table. A client served by a relay is announced by that relay
// and gets a record of its own with no socket, carried by the relay's
// connection (its carrier number). Records are found by number, socket,
// address or carrier (`TrouverConnexion*` answer the record or null).
//
// Senders: the connection number written in a received message is never
// trusted. Before dispatch it is bound to the connection the frame arrived
// on, or kept when it names a client that this very connection carries.
//
// Sending: a frame is compressed once and enciphered per target with the
// target's send setting; it goes straight to the socket while nothing waits
// in the connection's write buffer, in pieces of at most 1024 bytes; the rest
// waits in the write buffer until the socket is writable. Pending output above
// 0xA00000 bytes closes the connection without a notice.
//
// Closing: a close with a reason sends the disconnect notice first and closes
// the socket from a 100 ms timer (the main thread never sleeps); meanwhile
// nothing more is read from it. Closing a direct connection removes the
// clients it carries, then itself. A refused socket is closed at once. A
// socket is closed in order (`FermerSocketEnOrdre`): what the peer sent and
// nobody read is dropped first, so the peer gets the end of the stream after
// what was sent to it, never a reset.
//
// Stopping in order (`CesserReception`, before a deactivation): no new
// connection is taken, each connection's messages already received are
// handled (their answers sent, or queued), then nothing more is read until the
// deactivation closes the connections, except the rest of a message whose
// first bytes had arrived (`AEchangesEnCours` tells what still waits).
//
// Records removed while one of their events runs are kept until that event
// returns (their buffers and settings stay valid to the caller). A second after
// records were freed, the allocator is asked to give free memory back to the
// system (`malloc_trim`), so a burst of connections leaves no high-water mark.
//
// Connections that have not logged in (see `EstAdmise`): their frames are held
// to `TailleMaximaleTrameNonAuthentifiee` (the header of a longer one is a
// malformed frame: reported, and the connection closed, before its payload is
// buffered), each read takes at most that much, their number is capped per
// address and in all, and one that has not logged in `DelaiMaximumAvantLogin`
// after it arrived is closed, so idle connections cannot hold the places of those
// that come to log in. A newcomer beyond its address's cap is closed as it is
// accepted; one beyond the total cap takes the place of the oldest connection not
// logged in of the address holding the most of them, the idle ones counted first
// (nothing received `DelaiInactifAvantLogin` after arrival): a crowd of idle
// connections from many addresses cannot shut out a client that comes to log in.
//
// A direct connection that identified (no relay, no link to one) and sends a
// malformed message (`SignalerEchangeMalforme`, or a malformed frame) is reported
// to the blacklist and closed once the frames of that read are through; nothing
// more it sent is run. A connection that identified and authenticated is held to
// the address lists only, not to the blacklist's points: one faulty client does
// not disconnect the users already working behind its address, while new
// connections of the address follow the blacklist.
//
// Thread-safety: main thread only (the event loop's thread). The blacklist
// and the users services are shared, not owned. No copying.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/objects/Flux.h"
#include "network/transport/ServicesUtilisateursTransport.h"
#include "network/transport/VCLBufferDynamique.h"
#include "network/transport/VclCommIp.h"
#include "platform/BoucleEvenements.h"
#include "platform/SocketsIp.h"

namespace korvale {

inline constexpr uint32_t CM_DEMANDER_INFOS_VERSION = 0x100001;
inline constexpr uint32_t CM_REPONDRE_INFOS_VERSION = 0x100002;
inline constexpr uint32_t CM_DEMANDER_IDENT_CONNEXION = 0x110001;
inline constexpr uint32_t CM_ENVOYER_INFO_CLIENT_CONNECTE = 0x10006;
inline constexpr uint32_t CM_ENVOYER_TRAITEMENT_LONG = 0xC0001;
inline constexpr uint32_t CM_REPONDRE_TRAITEMENT_LONG = 0xC0002;
inline constexpr uint32_t CM_NOTIFIER_TRAITEMENT_LONG = 0xC0003;
inline constexpr uint32_t CM_SAUVER_STREAM = 0x80001;
inline constexpr uint32_t CM_REQUETE_HTTP_VIDE = 0x120001;
inline constexpr uint32_t CM_REPONSE_HTTP_VIDE = 0x120002;
inline constexpr uint32_t CM_DEMANDER_STREAM = 0x50001;
inline constexpr uint32_t CM_STREAM_PRET = 0x50002;
inline constexpr uint32_t CM_STREAM_REFUSE = 0x50003;
inline constexpr uint32_t CM_DEMANDER_STREAM_SUIVANT = 0x50004;
inline constexpr uint32_t CM_ENVOYER_STREAM = 0x50005;
inline constexpr uint32_t CM_STREAM_BIEN_RECU = 0x50006;
inline constexpr uint32_t CM_ENVOYER_MESSAGE = 18;
inline constexpr uint32_t CM_NOTIFIER_MODE_EXCLUSIF = 0x60005;
inline constexpr uint32_t CM_NOTIFIER_VERROU = 0x60011;
inline constexpr uint32_t CM_DEMANDER_LOGIN = 0x40001;
inline constexpr uint32_t CM_REPONSE_IDENTIFICATION = 0x40102;
inline constexpr uint32_t CM_REPONSE_AUTHENTIFICATION = 0x40104;

inline constexpr uint32_t LimiteTamponEcriture = 0xA00000;
inline constexpr uint32_t TailleInfosVersion = 272;
inline constexpr uint32_t TailleBlocFlux = 4108;
inline constexpr uint32_t TailleMorceauFlux = 4096;

inline constexpr uint8_t PorteeServeur = 2;
inline constexpr uint8_t PorteeConnexion = 3;

enum TypeGenreStream : uint8_t { StreamBase = 0, StreamInfosUtilisateur = 1 };
enum TypeActionExclusive : uint8_t {
  AE_ChangementManuelMode = 0,
  AE_ChangementConnexion = 1,
  AE_CopieDeBase = 2,
  AE_FusionFichier = 3,
};

// A transfer stream of a connection and its two transfer values.
struct TFluxConnexion {
  std::unique_ptr<TFluxMemoire> flux;
  uint32_t valeur1 = 0;
  uint32_t valeur2 = 0;
  // Whatever the stream's user accounts for the bytes it holds; released with the stream.
  std::shared_ptr<void> jeton;
};

// One record of the connection table.
struct TConnexionTcp {
  TPointIp pair;
  std::string adresseIp;  // the peer's address, dotted
  uint8_t genreProcess = GP_Inconnu;
  std::string nomHote;                     // at most 40 characters
  std::array<uint8_t, 272> donneesHote{};  // the rest of the peer's host block
  int socket = -1;                         // none for a client carried by a relay
  uint32_t numero = 0;
  uint32_t porteur = 0;  // == numero for a direct connection
  uint32_t numeroClient = 0;
  uint32_t identUtilisateur = 0;
  uint32_t identProfil = 0;
  uint8_t tcp = 1;
  uint8_t phase = 6;
  std::string codeUtilisateur;  // at most 3 characters
  std::string codeActeur;       // at most 30 characters
  std::string premierTexte;     // coded values of the users base, kept coded
  std::string secondTexte;
  TDateTime heureConnexion = 0;
  TFluxConnexion fluxBase;
  TFluxConnexion fluxInfos;
  uint8_t exclusif = 0;
  uint8_t verrou = 0;
  uint8_t traitementLong = 0;
  std::string infoClient;  // at most 100 characters
  TBufferDynamique* ecriture = nullptr;  // one reference held by the record
  // Frames sent during the current turn of the loop, written to the socket together when the
  // turn's events are handled (see EnvoyerOctets).
  std::vector<uint8_t> sortie;
  TBufferDynamique* lecture = nullptr;
  uint8_t visible = 1;
  uint8_t deplie = 1;
  ReglageChiffrement envoi;
  ReglageChiffrement reception;
  std::array<uint8_t, 16> defi{};
  // The connection phases of the server component: failed identifications and
  // authentications, the client's 16-byte identification block, whether the
  // current identity was established by a successful identification, and
  // whether that identity then authenticated.
  uint32_t echecs = 0;
  std::array<uint8_t, 16> blocClient{};
  bool identifie = false;
  bool authentifie = false;
  // The identity came from the server application's extended identification (a teacher of
  // the base, not a user of the users base).
  bool identiteEtendue = false;
  bool enFermeture = false;  // a close is pending (notice sent)
  // What the transport's running counts hold of this record (exclusive holder, long
  // processing, each while in a phase below 3) and, for a relay, the clients it carries.
  bool compteExclusif = false;
  bool compteTraitementLong = false;
  uint32_t nombrePortes = 0;
  // A link this server made to a relay (not a peer that called in).
  bool lienRelais = false;
  // Counted among the connections that have not logged in; whether it ever was admitted.
  bool compteNonAuthentifiee = false;
  bool admiseUneFois = false;
  TIdentTimer timerLogin = 0;  // closes it when not admitted in time; withdrawn once admitted
  TInstantMs arrivee = 0;      // on the loop's clock
  bool aParle = false;         // a byte was received from it
  // It sent a malformed message once identified: nothing more it sends is run, and it is closed
  // once the frames of that read are through.
  bool fautive = false;
  bool EstDirecte() const { return numero == porteur; }
};

struct TRelais {
  std::string hote;     // at most 60 characters, spaces ignored
  std::string port;     // a number or a service name
  std::string libelle;  // at most 48 characters
  uint32_t numeroConnexion = 0;
  uint8_t enConnexion = 0;
  int socket = -1;
};

class TCommunicationTcp : public TCommunicationIp {
public:
  explicit TCommunicationTcp(TBoucleEvenements& boucle);
  ~TCommunicationTcp() override;

  // ---- Events ----
  std::function<void(uint32_t numeroConnexion, uint32_t)> SurConnexion;
  std::function<void(uint32_t numeroConnexion, uint32_t numeroClient)> SurSuppression;
  std::function<void(uint32_t valeur, uint32_t numeroConnexion)> SurConnexionAjoutee;
  std::function<void(TCommunicationTcp&, uint32_t numeroConnexion, uint32_t valeur1, uint32_t valeur2,
                     uint8_t raison)> OnDeconnexionApplicatif;
  std::function<void(TCommunicationTcp&, uint32_t numeroConnexion, uint32_t longueur, const uint8_t* donnees,
                     uint32_t etiquette, uint32_t codeRequete)> ExecuterRequete;
  std::function<void(TCommunicationTcp&, const TypeDestination&, uint32_t longueur, const uint8_t* donnees,
                     const std::string& nomClasse)> ExecuterOrdreReseau;
  std::function<void(uint32_t numeroConnexion, const uint8_t* donnees, uint32_t longueur)> OnReceptionReponseRequete;
  std::function<void(const TypeDestination&, const std::string& nomClasse, uint32_t longueur,
                     const uint8_t* donnees)> OnReceptionReponseOrdre;
  // Exclusive mode changed: (connection, state, message, holder, action, base changed, scope).
  std::function<void(uint32_t, uint8_t, const std::string&, uint32_t, uint8_t, uint8_t, uint8_t)> SurModeExclusif;
  std::function<void(uint32_t numeroConnexion, uint8_t portee, uint8_t etat)> SurVerrou;
  std::function<void(uint32_t numeroConnexion, uint8_t portee, uint8_t etat)> SurTraitementLong;
  // A socket error: (transport, socket, error event, error code). When assigned
  // it replaces the message; the failed socket is closed all the same.
  std::function<void(TCommunicationTcp&, int socket, uint8_t evenement, int32_t& codeErreur)> SurErreurSocket;
  // A message for the user (activation failures, socket errors); the last one is kept too.
  std::function<void(const std::string&)> SurMessage;
  std::string DernierMessage;

  // Keep-alive probes on the sockets of the connections made from now on (accepted or contacted).
  bool KeepSocketAlive = false;

  // ---- Server-wide states (0 after creation and deactivation) ----
  uint8_t EtatExclusif = 0;
  uint8_t VerrouExclusif = 0;
  uint8_t EtatTraitementLong = 0;
  uint8_t ActionExclusive = AE_ChangementManuelMode;
  uint32_t NumeroDetenteur = 0;
  std::string MessageExclusif;  // at most 200 characters
  uint8_t BaseChangee = 0;
  std::string IpRadirir;
  uint32_t CodeErreur = 0;
  uint8_t ErreurEvenement = 0;

  // ---- Sends of the TCP orders ----
  void RepondreRequete(const TypeDestination& destination, const uint8_t* donnees, uint32_t longueur);
  void RepondreOrdreReseau(const TypeDestination& destination, std::string_view nomClasse, uint32_t longueur,
                           const uint8_t* donnees);
  void DemanderFlux(const TypeDestination& destination, uint8_t genre);
  void FluxPret(const TypeDestination& destination, uint8_t genre, uint32_t valeur);
  void FluxRefuse(const TypeDestination& destination, uint8_t genre);
  void DemanderFluxSuivant(const TypeDestination& destination, uint8_t genre, uint32_t position);
  // Reads up to `count` (at most 4096) bytes of the stream at the position and
  // sends them; the count field holds the number actually read.
  void EnvoyerFlux(const TypeDestination& destination, uint8_t genre, uint32_t count, TFlux& flux, uint32_t position);
  void EnvoyerBlocFlux(const TypeDestination& destination, const uint8_t* bloc4108);
  void FluxBienRecu(const TypeDestination& destination, uint8_t genre);
  void EnvoyerMessage(const TypeDestination& destination, const uint8_t* bloc296);

protected:
  // A stream's blocks carry its zlib stream: their frames store them as they are.
  bool EstDonneeCompressee(uint32_t code) const override { return code == CM_ENVOYER_STREAM; }
  void Message(const std::string& texte);
  // Records a socket error of an event (general 0, send 1, receive 2, connect 3,
  // disconnect 4, accept 5) and reports it; answers whether the event handler took it.
  void SignalerErreurSocket(int socket, uint8_t evenement, int32_t code, const std::string& adresseDistante);
  bool TraiterRequete(std::string_view adresseIp, const TypeDestination& d, uint32_t n, const uint8_t* p);
  bool TraiterOrdreReseauRecu(std::string_view adresseIp, const TypeDestination& d, uint32_t n, const uint8_t* p);
  bool TraiterReponseRequete(const TypeDestination& d, uint32_t n, const uint8_t* p);
  bool TraiterReponseOrdre(std::string_view adresseIp, const TypeDestination& d, uint32_t n, const uint8_t* p);
};

class TCommunicationTcpRadirir : public TCommunicationTcp {
public:
  explicit TCommunicationTcpRadirir(TBoucleEvenements& boucle = DonnerBoucleEvenements());
  ~TCommunicationTcpRadirir() override;

  // The users services (shared, not owned); may be null.
  IServicesUtilisateursTransport* ServicesUtilisateurs = nullptr;
  // The server profile this server serves under (0 none): a server peer that holds it got it on
  // arrival and does not free it when it leaves.
  uint32_t IdentProfilServi = 0;
  // Answers the 272-byte version information of CM_DEMANDER_INFOS_VERSION.
  std::function<void(uint8_t* bloc272)> SurDonnerInfosVersion;

  // Clients that one relay may announce (CM_DEMANDER_IDENT_CONNEXION); an announcement
  // beyond is refused. Only a connection that declared itself a relay (host information of
  // kind `GP_Relais`, admitted by the relays' list) or this server's own link to a relay
  // announces clients; any other connection's announcement is a protocol offence.
  uint32_t MaximumClientsParRelais = 5000;

  // Connections that have not logged in (see the header): the longest frame payload they may
  // send (10 MiB: no bound of their own), and how many of them one address and the whole
  // server may hold (0: no cap). The server component sets its own values.
  uint32_t TailleMaximaleTrameNonAuthentifiee = TailleMaximaleTrame;
  uint32_t MaximumNonAuthentifieesParAdresse = 0;
  uint32_t MaximumNonAuthentifiees = 0;
  // A connection that calls in and is not admitted this long after is closed (0: never).
  TInstantMs DelaiMaximumAvantLogin = 0;
  // A connection not logged in that received nothing this long after it arrived is idle: it
  // gives its place first when the total cap is reached.
  TInstantMs DelaiInactifAvantLogin = 5000;
  // A direct connection may send frames of any size once it logged in (access state 0 to 2),
  // when it is this server's link to a relay, or a relay that carries clients; a carried
  // client's frames come through its relay.
  bool EstAdmise(const TConnexionTcp& connexion) const {
    return connexion.phase <= 2 || connexion.lienRelais || connexion.nombrePortes > 0 || !connexion.EstDirecte();
  }
  uint32_t DonnerNombreNonAuthentifiees() const { return nombreNonAuthentifiees_; }
  uint32_t DonnerNombreNonAuthentifiees(const std::string& adresseIp) const;

  // ---- Events ----
  std::function<void(uint32_t identProfil)> SurClientsChanges;
  std::function<void()> SurRelaisChanges;
  std::function<void(uint32_t numeroConnexion, const std::string& texte)> SurInfoClientRecue;

  // ---- Connection table ----
  TConnexionTcp* TrouverConnexion(uint32_t numero);
  TConnexionTcp* TrouverConnexionParAdresse(const TPointIp& pair);
  TConnexionTcp* TrouverConnexionParSocket(int socket);
  // Follows carrier numbers to the direct connection.
  TConnexionTcp* TrouverConnexionDirecte(uint32_t numero);
  size_t DonnerNombreConnexions() const { return connexions_.size(); }
  // Numbers in connection-number order.
  std::vector<uint32_t> ListerConnexions() const;
  // The connections a message to `destination` reaches (the direct ones the destination kind
  // selects), in connection order.
  std::vector<uint32_t> DonnerCibles(const TypeDestination& destination);
  // After changing a record: brings the running counts of the server-wide states up to it,
  // announces the change of clients; with `notifierExclusif` and the server-wide exclusive
  // mode on, sends the exclusive notice to it. Every change of a record's phase, exclusive or
  // long-processing flag is followed by this call, so the server-wide states cost the same
  // whatever the number of records.
  void EnregistrerConnexion(TConnexionTcp& connexion, bool notifierExclusif);
  void FermerConnexionNumero(uint32_t numero, uint8_t raison, uint32_t valeur1, uint32_t valeur2);
  // Removes a client carried by a relay (its relay said it left); nothing for a direct one.
  void RetirerClientPorte(uint32_t numero);
  // The cipher settings of a connection (send first); False for an unknown number.
  bool LireReglagesConnexion(uint32_t numero, ReglageChiffrement& envoi, ReglageChiffrement& reception);
  bool EcrireReglagesConnexion(uint32_t numero, const ReglageChiffrement& envoi, const ReglageChiffrement& reception);
  static TypeDestination DonnerDestinationConnexion(uint32_t numero) { return {numero, DestConnexion}; }
  static TypeDestination DonnerDestinationTous() { return {0, DestNonIdentifiesSauf}; }
  uint16_t DonnerPortEcoute() const;

  // ---- Stopping in order ----
  // Closes the listener and stops contacting relays, reads what each direct connection's
  // socket holds now and handles its messages, then stops reading the connections (they stay
  // open, their answers leaving, until the deactivation); a connection holding the first part
  // of a message is read until that message is whole and handled. Activation reads again.
  void CesserReception();
  bool EstReceptionCessee() const { return receptionCessee_; }
  // Whether a connection still has bytes to send (this turn's frames or its write buffer) or,
  // once reception ceased, a message partly received.
  bool AEchangesEnCours() const;
  // Called before bytes are written to a socket (once for all the frames of a turn of the
  // loop): what the server wrote to its files before sending them (a change that an answer
  // confirms) is made durable first.
  std::function<void()> AvantEcritureSocket;

  // ---- Relays ----
  // The local address the connections to relays leave from (empty: the system chooses): a
  // program that stands for many client machines on one host gives each its own.
  std::string AdresseSourceRelais;
  void AjouterRelais(std::string_view hote, std::string_view port, std::string_view libelle);
  const std::vector<TRelais>& DonnerTableRelais() const { return relais_; }
  // The relay timer's work (every 10 s while active): contacts every relay
  // that has no connection and is not connecting.
  void ContacterRelais();

  // ---- Sends ----
  // Writes raw bytes to a direct connection (see the header).
  void EnvoyerOctets(uint32_t numero, const uint8_t* octets, uint32_t count);
  void DemanderIdentConnexion(uint32_t numeroRelais, uint32_t valeur);
  // CM_DEMANDER_LOGIN through a relay: (value, byte, 3 zero bytes) to the numbered connection.
  void DemanderLogin(uint32_t numero, uint32_t valeur, uint8_t octet);
  void EnvoyerReponseIdentification(uint32_t numero, uint32_t valeur, std::string_view texteCle, bool avecCode,
                                    uint8_t octet);
  // The 16 output bytes are drawn at random and given back.
  void EnvoyerReponseAuthentification(uint32_t numero, uint8_t octet, bool avecBloc, uint8_t sortie[16],
                                      const uint8_t bloc32[32]);
  void NotifierModeExclusif(const TypeDestination& destination, uint8_t portee, uint8_t etat);
  // An order (no data) for every identified connection but one, held back until a frame goes
  // to one of those connections: it is then sent to all of them just before that frame. A
  // client's request tells the others that it is being processed only when it sends them
  // something; when it sends them nothing, they hear nothing of it.
  // `RetenirAnnonce` holds a new one and answers the hold it replaces (a request served inside
  // another's wait); `RendreAnnonce` ends the current hold, puts the replaced one back, and
  // answers whether the held order went out.
  struct TAnnonceRetenue {
    uint32_t exclue = 0;  // the connection that does not get it (the requester)
    uint32_t code = 0;    // 0: nothing held
    bool envoyee = false;
  };
  TAnnonceRetenue RetenirAnnonce(uint32_t exclue, uint32_t code);
  bool RendreAnnonce(const TAnnonceRetenue& precedente);

  // ---- Server states ----
  bool ChangerEtatExclusif(uint8_t etat, uint8_t portee, uint32_t numero);
  bool ChangerVerrou(uint8_t etat, uint8_t portee, uint32_t numero);
  bool ChangerTraitementLong(uint8_t etat, uint8_t portee, uint32_t numero);
  void AnnoncerChangementClients(uint32_t identProfil);

  // ---- Transfer streams of a connection ----
  TFluxConnexion* CreerFlux(uint32_t numero, TypeGenreStream genre);
  TFluxConnexion* DonnerFlux(uint32_t numero, TypeGenreStream genre);
  void LibererFlux(uint32_t numero, TypeGenreStream genre);

  bool TraiterOrdreReseau(std::string_view adresseIp, const TypeDestination& destination, uint32_t longueur,
                          const uint8_t* donnees, uint32_t code) override;
  void SignalerEchangeMalforme(std::string_view adresseIp) override;
  uint32_t DonnerTailleMaximaleTrame() const override;
  TypeDestination DonnerDestinationAucune() const override { return {0, DestTousSauf}; }

protected:
  bool ActiverCommunication() override;
  bool DesactiverCommunication(uint8_t raison) override;
  void EnvoyerTrameVers(const TypeDestination& destination, const uint8_t* trame, uint32_t longueur) override;
  bool TraiterEnvoyerHost(std::string_view, const TypeDestination&, uint32_t, const uint8_t*) override;
  bool TraiterDeconnexion(std::string_view, const TypeDestination&, uint32_t, const uint8_t*) override;
  bool TraiterDemanderHost(std::string_view, const TypeDestination&) override;

private:
  void SurEcoute();
  void SurSocket(int fd, uint32_t evenements);
  void SurRelaisConnecte(size_t indexRelais, int fd, uint32_t evenements);
  // Records a new direct connection; `relais` is the relay's index or -1.
  void ConnexionSocket(int fd, const TPointIp& pair, long relais);
  void LectureSocket(TConnexionTcp& connexion);
  void EcritureSocket(TConnexionTcp& connexion);
  void FermerConnexion(TConnexionTcp& connexion, uint8_t raison, uint32_t valeur1, uint32_t valeur2);
  void FermerSocket(uint32_t numero);
  void SupprimerConnexion(uint32_t numero, bool notifier);
  void LibererRelais(int socket);
  void EcrireTampon(TConnexionTcp& connexion, const uint8_t* octets, uint32_t count);
  void EnvoyerOctets(TConnexionTcp& connexion, const uint8_t* octets, uint32_t count);
  void RecalculerExclusif();
  void RecalculerTraitementLong();
  // Sends the held announcement when one of `cibles` is not the connection it excludes.
  void LibererAnnonce(const std::vector<uint32_t>& cibles);
  // Brings the running counts up to the record; `retire`: the record leaves the table.
  void CompterEtats(TConnexionTcp& connexion, bool retire = false);
  bool EstRelaisAutorise(const TConnexionTcp& porteur) const;
  bool TraiterIdentConnexion(const TypeDestination& d, uint32_t n, const uint8_t* p);
  bool TraiterInfoClient(const TypeDestination& d, uint32_t n, const uint8_t* p);
  bool TraiterTraitementLong(const TypeDestination& d, uint32_t n, const uint8_t* p);
  void PlanifierLiberation();
  // Writes the connection's frames of this turn; what the socket does not take goes to the
  // write buffer. `ViderSorties`: every connection's, once the turn's events are handled.
  void ViderSortie(TConnexionTcp& connexion);
  void ViderSorties();
  // Whether one more connection that has not logged in may come from that address; at the
  // total cap, closes the connection whose place it takes (see the header).
  bool AccepterNonAuthentifiee(const std::string& adresseIp);
  // The connection not logged in that gives its place at the total cap; null: none can.
  TConnexionTcp* ChoisirPlaceNonAuthentifiee();
  // Whether a malformed message ends the connection: a direct one that identified on its own.
  static bool EstFautiveSiMalforme(const TConnexionTcp& c) {
    return c.identifie && c.EstDirecte() && !c.lienRelais && c.nombrePortes == 0;
  }

  int ecoute_ = -1;
  TIdentTimer timerRelais_ = 0;
  uint32_t prochainNumero_ = 1;
  std::map<uint32_t, std::unique_ptr<TConnexionTcp>> connexions_;
  std::unordered_map<int, uint32_t> sockets_;  // socket -> direct connection
  std::vector<TRelais> relais_;
  std::vector<std::unique_ptr<TConnexionTcp>> aLiberer_;  // removed during an event
  bool liberationPlanifiee_ = false;
  bool receptionCessee_ = false;  // CesserReception: the connections are no longer read
  // Whether the connection holds the first part of a message.
  static bool EstMessageEnCours(const TConnexionTcp& c) { return c.lecture && c.lecture->DonnerTailleDisponible() > 0; }
  // What a connection's socket is watched for, besides writing: reading, unless reception
  // ceased and no message of it waits for its end.
  uint32_t MasqueLecture(const TConnexionTcp& c) const {
    return !receptionCessee_ || EstMessageEnCours(c) ? static_cast<uint32_t>(evLecture) : 0u;
  }
  // After a read or a write once reception ceased: what the socket is still watched for.
  void SurveillerApresArret(TConnexionTcp& c);
  std::vector<uint32_t> aVider_;  // connections with frames of this turn
  bool vidagePlanifie_ = false;
  uint32_t connexionLecture_ = 0;  // the direct connection whose frames are being read
  TAnnonceRetenue annonce_;
  uint32_t nombreExclusifs_ = 0;        // records in a phase below 3 holding the exclusive mode
  uint32_t nombreTraitementsLongs_ = 0;  // records in a phase below 3 in long processing
  uint32_t nombreNonAuthentifiees_ = 0;  // direct connections not admitted (EstAdmise)
  std::unordered_map<std::string, uint32_t> nonAuthentifieesParAdresse_;
  TIdentTimer timerMemoire_ = 0;  // gives free memory back after records were freed
  std::shared_ptr<bool> vivant_ = std::make_shared<bool>(true);
};

}  // namespace korvale
