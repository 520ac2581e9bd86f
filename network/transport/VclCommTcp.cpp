/*
 * Serves a TCP endpoint on an event loop: it listens for peers, contacts configured relays, turns
 * received bytes into orders and sends frames back. A socket event enters at SurSocket,
 * LectureSocket lets the codec cut frames, and TraiterOrdreReseau settles the sender before the
 * handlers registered in the constructors run. In the other direction EnvoyerTrameVers encrypts a
 * frame per target, and EnvoyerOctets batches it until the end of the turn. Records live in
 * connexions_ by number and sockets_ maps descriptors to those numbers. Almost any callback or
 * send can remove a connection, so methods look the number up again afterwards, and removed
 * records wait in aLiberer_ until a posted task frees them.
 */
#include "network/transport/VclCommTcp.h"

#include <malloc.h>

#include <algorithm>
#include <cstring>

#include "foundation/text/Traduction.h"
#include "network/transport/Cryptageclientserveur.h"

namespace korvale {

namespace {

// A connection's frames of one turn are written at once beyond this size.
constexpr size_t TailleSortieImmediate = 64 * 1024;
// NotifierModeExclusif fills this block: four single bytes, a 32-bit number at 4, then a text of
// up to 200 characters at 8. The buffer is zeroed first, so bytes beyond the text go out as zeros.
constexpr uint32_t TailleBlocExclusif = 212;
constexpr uint32_t TailleTraitementLong = 202;
// One more than the 100 characters TraiterInfoClient lets LireTexteCourt take, as that block holds
// nothing but the one short text.
constexpr uint32_t TailleInfoClient = 101;
// Time between a disconnect notice and the closing of its socket, see FermerConnexion. During it
// the record still exists with enFermeture set, and what arrives is discarded.
constexpr TInstantMs DelaiFermeture = 100;
// Also the longest a lost or unreachable relay waits before ContacterRelais tries it again, since
// no other place here restarts a contact.
constexpr TInstantMs PeriodeRelais = 10000;
// After records were freed, the allocator gives free memory back this much later (once for a
// burst of closes).
constexpr TInstantMs DelaiRestitutionMemoire = 1000;

// What one read event takes from a socket: a connection that pours frames in is read in turns
// with the others (the socket stays readable and the loop comes back to it), so no peer holds
// the main thread for longer than a few milliseconds.
constexpr int64_t LectureMaximaleParEvenement = 64 * 1024;

// A connection's socket as the byte buffers see it; a read takes at most `maximum` bytes.
class TSocketFd : public ISocketOctets {
public:
  // The default leaves the size unlimited; EcritureSocket relies on it because it only sends,
  // while LectureSocket passes its own bound.
  explicit TSocketFd(int fd, int64_t maximum = INT64_MAX) : fd_(fd), maximum_(maximum) {}
  // The bound acts here and not in Recevoir, which passes its count on unchanged. It therefore
  // holds through the waiting size announced to the buffer: with 200000 bytes waiting and a bound
  // of 65536, the answer is 65536. A negative figure passes through unchanged.
  int64_t DonnerOctetsEnAttente() override { return std::min(OctetsEnAttente(fd_), maximum_); }
  int64_t Recevoir(uint8_t* destination, uint32_t count) override { return RecevoirOctets(fd_, destination, count); }
  int64_t Envoyer(const uint8_t* source, uint32_t count) override {
    // A failure is reported as 0, the same answer a full socket gives. The error itself is picked
    // up by SurSocket, which reads the socket's pending error and closes the connection.
    int64_t n = EnvoyerOctetsSocket(fd_, source, count);
    return n < 0 ? 0 : n;
  }

private:
  int fd_;
  int64_t maximum_;
};

// The list a process kind's address must belong to; 0 for any other kind.
uint32_t ListePourGenre(uint8_t genre) {
  // TraiterEnvoyerHost refuses a direct connection whose kind gives 0 when ListeNoire is set, so a
  // new process kind must get its list here before its peers can announce themselves.
  switch (genre) {
    case GP_Radirir: return ListeAdressesServeurs;
    case GP_Client: return ListeAdressesClients;
    case GP_RadirirHttp: return ListeAdressesServeursHttp;
    case GP_Relais: return ListeAdressesRelais;
    case GP_ServiceWeb: return ListeAdressesServicesWeb;
    default: return 0;
  }
}

// RAII reference on a buffer for the time of an event.
class TReference {
public:
  // Needed because an order read from a buffer may close its own connection, and
  // SupprimerConnexion then releases that buffer while the codec is still working in it. The extra
  // reference keeps it alive until the event's scope ends. A null buffer is accepted and ignored.
  explicit TReference(TBufferDynamique* b) : b_(b) {
    if (b_) b_->Retenir();
  }
  ~TReference() {
    if (b_) b_->Relacher();
  }
  // A copy would call Relacher a second time for a single Retenir.
  TReference(const TReference&) = delete;
  TReference& operator=(const TReference&) = delete;

private:
  TBufferDynamique* b_;
};

}  // namespace

// ===================== TCommunicationTcp =====================

TCommunicationTcp::TCommunicationTcp(TBoucleEvenements& boucle) : TCommunicationIp(boucle) {
  genreTransport_ = 1;
  // The last figure is the least length TraiterRequete can work with: it reads 32 bits at offset
  // 15 and computes n - 19 without sign, so a shorter message would read past its end and wrap the
  // subtraction. Change the two together. The same link holds between 140 and
  // TraiterOrdreReseauRecu, and between 133 and TraiterReponseOrdre.
  DeclarerOrdre(CM_ENVOYER_REQUETE, "CM_ENVOYER_REQUETE",
                [this](std::string_view a, const TypeDestination& d, uint32_t n, const uint8_t* p, uint32_t) {
                  return TraiterRequete(a, d, n, p);
                }, LongueurMaximaleOrdre, 19);
  DeclarerOrdre(CM_ENVOYER_OrdreReseau, "CM_ENVOYER_OrdreReseau",
                [this](std::string_view a, const TypeDestination& d, uint32_t n, const uint8_t* p, uint32_t) {
                  return TraiterOrdreReseauRecu(a, d, n, p);
                }, LongueurMaximaleOrdre, 140);
  // This one has no inner header to check: the whole payload goes to the callback with its length,
  // so a least length of 0 is enough.
  DeclarerOrdre(CM_REPONDRE_REQUETE, "CM_REPONDRE_REQUETE",
                [this](std::string_view, const TypeDestination& d, uint32_t n, const uint8_t* p, uint32_t) {
                  return TraiterReponseRequete(d, n, p);
                }, LongueurMaximaleOrdre, 0);
  DeclarerOrdre(CM_REPONDRE_OrdreReseau, "CM_REPONDRE_OrdreReseau",
                [this](std::string_view a, const TypeDestination& d, uint32_t n, const uint8_t* p, uint32_t) {
                  return TraiterReponseOrdre(a, d, n, p);
                }, LongueurMaximaleOrdre, 133);
}

TCommunicationTcp::~TCommunicationTcp() = default;

// The text is stored before the callback runs, so DernierMessage is current inside it and is kept
// even when nobody listens.
void TCommunicationTcp::Message(const std::string& texte) {
  DernierMessage = texte;
  if (SurMessage) SurMessage(texte);
}

// The code and event are recorded first, then a SurErreurSocket handler takes over completely and
// no text is built. Without one, the event number picks a translation key, and an empty
// translation falls back to the built-in French text. Event 2, used by SurSocket, gives
// VclCommTcpErreurLecture or else "Erreur de lecture"; a number of 6 or more gives the
// unknown-error text.
void TCommunicationTcp::SignalerErreurSocket(int socket, uint8_t evenement, int32_t code,
                                             const std::string& adresseDistante) {
  CodeErreur = static_cast<uint32_t>(code);
  ErreurEvenement = evenement;
  if (SurErreurSocket) {
    SurErreurSocket(*this, socket, evenement, code);
    return;
  }
  // Both tables are indexed by the same event number, so their order must match, and the test
  // evenement < 6 must follow their size.
  static const char* const Cles[] = {"VclCommTcpErreurGenerale", "VclCommTcpErreurEnvoi",
                                     "VclCommTcpErreurLecture", "VclCommTcpErreurConnexion",
                                     "VclCommTcpErreurFermetureConnexion", "VclCommTcpErreurAcceptationConnexion"};
  static const char* const Defauts[] = {"Erreur g\xE9n\xE9rale", "Erreur d'envoi", "Erreur de lecture",
                                        "Erreur de connexion", "Erreur de fermeture de connexion",
                                        "Erreur d'acceptation de connexion"};
  const bool connu = evenement < 6;
  std::string texte = Traduire(connu ? Cles[evenement] : "VclCommTcpErreurInconnue");
  if (texte.empty()) texte = connu ? Defauts[evenement] : "Erreur inconnue";
  if (evenement == 4) return;  // a disconnect error shows nothing
  Message(TraduireFormat("VclCommTcpErreurReseauFormat", "%s (%s)", {TArgFormat(texte), TArgFormat(adresseDistante)}) +
          "\r\n" + Traduire("VclTcpIpV"));
}

// The inner length of a request must fit the data that came with it: a
// length that points past the message is an offence, never a read.
bool TCommunicationTcp::TraiterRequete(std::string_view adresseIp, const TypeDestination& d, uint32_t n,
                                       const uint8_t* p) {
  // Comparing with n - 19 rather than adding 19 to the announced length avoids an overflow: a
  // length of 0xFFFFFFFF plus 19 would wrap to 18 and pass. With n = 30 there are 11 data bytes,
  // so 11 is accepted and 12 is reported as malformed.
  uint32_t longueur = LireU32(p + 15);
  if (longueur > n - 19) {
    SignalerEchangeMalforme(adresseIp);
    return true;
  }
  // The fields sit at offsets 2, 11 and 15, which are not multiples of four, hence LireU32 instead
  // of a cast to a structure. The data pointer refers into the received message, so a callback
  // that needs the bytes later must copy them.
  if (ExecuterRequete) ExecuterRequete(*this, d.numeroConnexion, longueur, p + 19, LireU32(p + 11), LireU32(p + 2));
  return true;
}

bool TCommunicationTcp::TraiterOrdreReseauRecu(std::string_view adresseIp, const TypeDestination& d, uint32_t n,
                                               const uint8_t* p) {
  // The class name starts at 7, the data length is at 136 and the data at 140. The length is
  // checked against what really came, as in TraiterRequete, before the callback gets a pointer to
  // the data.
  uint32_t longueur = LireU32(p + 136);
  if (longueur > n - 140) {
    SignalerEchangeMalforme(adresseIp);
    return true;
  }
  if (ExecuterOrdreReseau)
    ExecuterOrdreReseau(*this, d, longueur, p + 140, LireTexteCourt(p + 7, LongueurMaximaleNomClasse));
  return true;
}

bool TCommunicationTcp::TraiterReponseRequete(const TypeDestination& d, uint32_t n, const uint8_t* p) {
  if (OnReceptionReponseRequete) OnReceptionReponseRequete(d.numeroConnexion, p, n);
  return true;
}

bool TCommunicationTcp::TraiterReponseOrdre(std::string_view adresseIp, const TypeDestination& d, uint32_t n,
                                            const uint8_t* p) {
  // Reads the layout RepondreOrdreReseau writes: class name at 0, data length at 129, data from
  // 133. A change to one side has to be made on the other.
  uint32_t longueur = LireU32(p + 129);
  if (longueur > n - 133) {
    SignalerEchangeMalforme(adresseIp);
    return true;
  }
  if (OnReceptionReponseOrdre) OnReceptionReponseOrdre(d, LireTexteCourt(p, LongueurMaximaleNomClasse), longueur, p + 133);
  return true;
}

void TCommunicationTcp::RepondreRequete(const TypeDestination& destination, const uint8_t* donnees, uint32_t longueur) {
  EnvoyerOrdre(destination, CM_REPONDRE_REQUETE, 0, longueur, donnees);
}

// Builds the answer in one zeroed block, so the bytes between the end of the name and the length
// field are defined when they go out. An answer too long for one order is dropped without a word;
// the caller gets no sign of it.
void TCommunicationTcp::RepondreOrdreReseau(const TypeDestination& destination, std::string_view nomClasse,
                                            uint32_t longueur, const uint8_t* donnees) {
  if (longueur > LongueurMaximaleOrdre - 133) return;
  std::vector<uint8_t> d(133 + static_cast<size_t>(longueur), 0);
  EcrireTexteCourt(d.data(), LongueurMaximaleNomClasse, nomClasse);
  EcrireU32(&d[129], longueur);
  // With no data the vector has exactly 133 bytes, so element 133 does not exist and donnees may
  // be null; the copy has to be skipped.
  if (longueur) std::memcpy(&d[133], donnees, longueur);
  EnvoyerOrdre(destination, CM_REPONDRE_OrdreReseau, 0, static_cast<uint32_t>(d.size()), d.data());
}

void TCommunicationTcp::DemanderFlux(const TypeDestination& destination, uint8_t genre) {
  EnvoyerOrdre(destination, CM_DEMANDER_STREAM, 0, 1, &genre);
}

void TCommunicationTcp::FluxPret(const TypeDestination& destination, uint8_t genre, uint32_t valeur) {
  // Naming the first element zeroes the others, so the three bytes between the kind and the value
  // at offset 4 go out as zeros rather than as stack content. The other small blocks here rely on
  // the same rule.
  uint8_t d[8] = {genre};
  EcrireU32(d + 4, valeur);
  EnvoyerOrdre(destination, CM_STREAM_PRET, 0, sizeof d, d);
}

void TCommunicationTcp::FluxRefuse(const TypeDestination& destination, uint8_t genre) {
  uint8_t d[8] = {genre};
  EnvoyerOrdre(destination, CM_STREAM_REFUSE, 0, sizeof d, d);
}

// Asks for one piece starting at position. The size requested is TailleMorceauFlux, the same limit
// EnvoyerFlux applies on its side, so the asker moves its position by what it really received.
void TCommunicationTcp::DemanderFluxSuivant(const TypeDestination& destination, uint8_t genre, uint32_t position) {
  uint8_t d[12] = {genre};
  EcrireU32(d + 4, position);
  EcrireU32(d + 8, TailleMorceauFlux);
  EnvoyerOrdre(destination, CM_DEMANDER_STREAM_SUIVANT, 0, sizeof d, d);
}

// Answers with one block of fixed size whatever was read: kind at 0, number of bytes read at 4,
// data from 8. The receiver must go by that number, because a short last piece is followed by
// zeros. A failed read is sent as 0 bytes, so the peer still gets an answer.
void TCommunicationTcp::EnvoyerFlux(const TypeDestination& destination, uint8_t genre, uint32_t count, TFlux& flux,
                                    uint32_t position) {
  std::vector<uint8_t> bloc(TailleBlocFlux, 0);
  bloc[0] = genre;
  // The bound keeps the read inside the block, which has to hold 8 header bytes plus one full
  // piece.
  count = std::min(count, TailleMorceauFlux);
  flux.DefinirPosition(position);
  int32_t lus = flux.Lire(&bloc[8], static_cast<int32_t>(count));
  EcrireU32(&bloc[4], lus < 0 ? 0u : static_cast<uint32_t>(lus));
  EnvoyerBlocFlux(destination, bloc.data());
}

// Sends TailleBlocFlux bytes without a length from the caller, so the pointer must lead to a
// complete block with its header already filled in.
void TCommunicationTcp::EnvoyerBlocFlux(const TypeDestination& destination, const uint8_t* bloc4108) {
  EnvoyerOrdre(destination, CM_ENVOYER_STREAM, 0, TailleBlocFlux, bloc4108);
}

void TCommunicationTcp::FluxBienRecu(const TypeDestination& destination, uint8_t genre) {
  EnvoyerOrdre(destination, CM_STREAM_BIEN_RECU, 0, 1, &genre);
}

// The caller must provide 296 readable bytes; nothing here can check it.
void TCommunicationTcp::EnvoyerMessage(const TypeDestination& destination, const uint8_t* bloc296) {
  EnvoyerOrdre(destination, CM_ENVOYER_MESSAGE, 0, 296, bloc296);
}

// ===================== TCommunicationTcpRadirir =====================

TCommunicationTcpRadirir::TCommunicationTcpRadirir(TBoucleEvenements& boucle) : TCommunicationTcp(boucle) {
  DeclarerOrdre(CM_DEMANDER_INFOS_VERSION, "CM_DEMANDER_INFOS_VERSION,",
                [this](std::string_view, const TypeDestination& d, uint32_t, const uint8_t*, uint32_t) {
                  // Zeroed before the callback fills it: without a callback, or with one that
                  // fills it partly, the remaining bytes are sent as zeros.
                  std::array<uint8_t, TailleInfosVersion> bloc{};
                  if (SurDonnerInfosVersion) SurDonnerInfosVersion(bloc.data());
                  EnvoyerOrdre(DonnerDestinationConnexion(d.numeroConnexion), CM_REPONDRE_INFOS_VERSION, 0,
                               TailleInfosVersion, bloc.data());
                  return true;
                }, 0, 0);
  // Both limits are 4 because TraiterIdentConnexion reads one 32-bit value from the payload
  // without looking at its length.
  DeclarerOrdre(CM_DEMANDER_IDENT_CONNEXION, "CM_DEMANDER_IDENT_CONNEXION",
                [this](std::string_view, const TypeDestination& d, uint32_t n, const uint8_t* p, uint32_t) {
                  return TraiterIdentConnexion(d, n, p);
                }, 4, 4);
  DeclarerOrdre(CM_ENVOYER_INFO_CLIENT_CONNECTE, "CM_ENVOYER_INFO_CLIENT_CONNECTE",
                [this](std::string_view, const TypeDestination& d, uint32_t n, const uint8_t* p, uint32_t) {
                  return TraiterInfoClient(d, n, p);
                }, TailleInfoClient, TailleInfoClient);
  DeclarerOrdre(CM_ENVOYER_TRAITEMENT_LONG, "CM_ENVOYER_TRAITEMENT_LONG",
                [this](std::string_view, const TypeDestination& d, uint32_t n, const uint8_t* p, uint32_t) {
                  return TraiterTraitementLong(d, n, p);
                }, TailleTraitementLong, TailleTraitementLong);
  // The peer's wish to save a stream is answered by asking for that stream: the single payload
  // byte is its kind and goes back in DemanderFlux. An order from an unknown connection is
  // ignored.
  DeclarerOrdre(CM_SAUVER_STREAM, "CM_SAUVER_STREAM",
                [this](std::string_view, const TypeDestination& d, uint32_t, const uint8_t* p, uint32_t) {
                  if (TrouverConnexion(d.numeroConnexion)) DemanderFlux(DonnerDestinationConnexion(d.numeroConnexion), p[0]);
                  return true;
                }, 1, 1);
  // Tunnel polling: the HTTP tunnel is off, so there is never an answer to give.
  DeclarerOrdre(CM_REQUETE_HTTP_VIDE, "CM_REQUETE_HTTP_VIDE",
                [](std::string_view, const TypeDestination&, uint32_t, const uint8_t*, uint32_t) { return true; },
                0, 0);
}

// Closes everything directly, without callbacks, disconnect notices or the usual removal path,
// because whoever listens may already be half destroyed. Callbacks still queued in the loop hold a
// weak reference to vivant_ and return once it has expired.
TCommunicationTcpRadirir::~TCommunicationTcpRadirir() {
  *vivant_ = false;
  if (timerRelais_) boucle_.SupprimerTimer(timerRelais_);
  for (auto& [numero, c] : connexions_) {
    if (c->socket >= 0) {
      boucle_.RetirerDescripteur(c->socket);
      korvale::FermerSocket(c->socket);
    }
    if (c->ecriture) c->ecriture->Relacher();
    if (c->lecture) c->lecture->Relacher();
  }
  // A connected relay's socket was closed with its record just above and is still listed in
  // sockets_, so it is skipped here. What remains are contacts still under way, which have a
  // descriptor but no record.
  for (TRelais& r : relais_)
    if (r.socket >= 0 && !sockets_.count(r.socket)) {
      boucle_.RetirerDescripteur(r.socket);
      korvale::FermerSocket(r.socket);
    }
  if (ecoute_ >= 0) {
    boucle_.RetirerDescripteur(ecoute_);
    korvale::FermerSocket(ecoute_);
  }
}

// ---- Connection table ----

TConnexionTcp* TCommunicationTcpRadirir::TrouverConnexion(uint32_t numero) {
  auto it = connexions_.find(numero);
  return it == connexions_.end() ? nullptr : it->second.get();
}

TConnexionTcp* TCommunicationTcpRadirir::TrouverConnexionParAdresse(const TPointIp& pair) {
  for (auto& [n, c] : connexions_)
    if (c->pair == pair) return c.get();
  return nullptr;
}

TConnexionTcp* TCommunicationTcpRadirir::TrouverConnexionParSocket(int socket) {
  auto it = sockets_.find(socket);
  return it == sockets_.end() ? nullptr : TrouverConnexion(it->second);
}

// Follows the porteur links up to the connection that owns a socket. A direct connection is its
// own carrier, so it is returned at once; for client 12 carried by relay 5 the answer is 5. A
// missing carrier gives null.
TConnexionTcp* TCommunicationTcpRadirir::TrouverConnexionDirecte(uint32_t numero) {
  TConnexionTcp* c = TrouverConnexion(numero);
  // Carriers are direct connections; the bound guards against a damaged chain.
  for (int pas = 0; c && !c->EstDirecte() && pas < 8; ++pas) c = TrouverConnexion(c->porteur);
  return c && c->EstDirecte() ? c : nullptr;
}

// A copy of the numbers, so a caller can walk it while connections are removed, as CesserReception
// does. Each number must be looked up again before use.
std::vector<uint32_t> TCommunicationTcpRadirir::ListerConnexions() const {
  std::vector<uint32_t> numeros;
  for (auto& [n, c] : connexions_) numeros.push_back(n);
  return numeros;
}

// To be called after fields of a record have changed. The counters are brought up to date before
// the announcement, which derives the server states from them. The callbacks may remove the
// connection, so its number is taken first and checked again before the notice is sent.
void TCommunicationTcpRadirir::EnregistrerConnexion(TConnexionTcp& connexion, bool notifierExclusif) {
  const uint32_t numero = connexion.numero;
  CompterEtats(connexion);
  AnnoncerChangementClients(connexion.identProfil);
  if (notifierExclusif && EtatExclusif && TrouverConnexion(numero))
    NotifierModeExclusif(DonnerDestinationConnexion(numero), PorteeServeur, EtatExclusif);
}

bool TCommunicationTcpRadirir::LireReglagesConnexion(uint32_t numero, ReglageChiffrement& envoi,
                                                    ReglageChiffrement& reception) {
  TConnexionTcp* c = TrouverConnexion(numero);
  if (!c) return false;
  envoi = c->envoi;
  reception = c->reception;
  return true;
}

// The sending setting applies from the next frame EnvoyerTrameVers encrypts. Frames waiting in the
// output are already encrypted, so an answer that must leave under the former key has to be sent
// before this call.
bool TCommunicationTcpRadirir::EcrireReglagesConnexion(uint32_t numero, const ReglageChiffrement& envoi,
                                                      const ReglageChiffrement& reception) {
  TConnexionTcp* c = TrouverConnexion(numero);
  if (!c) return false;
  c->envoi = envoi;
  c->reception = reception;
  return true;
}

// Asks the socket rather than the configured text, so a port picked by the system is reported too.
// 0 means that nothing is listening.
uint16_t TCommunicationTcpRadirir::DonnerPortEcoute() const {
  return ecoute_ >= 0 ? DonnerPointLocal(ecoute_).port : 0;
}

// ---- Activation ----

bool TCommunicationTcpRadirir::ActiverCommunication() {
  Tracer(2, "TCommunicationTcpRadirir(" + Identite() + ").ActiverCommunication (port serveur = \"" + Port +
                "\", adresse serveur = \"" + AdresseLocale + "\") --->");
  Indenter(DonnerTraceReseau());
  bool reussi = false;
  receptionCessee_ = false;
  // Activating twice must not leave two relay timers running, as only the last identifier is kept
  // for removal.
  if (timerRelais_) boucle_.SupprimerTimer(timerRelais_);
  std::weak_ptr<bool> vivant = vivant_;
  timerRelais_ = boucle_.AjouterTimer(PeriodeRelais, [this, vivant] {
    if (!vivant.expired()) ContacterRelais();
  }, true);
  std::optional<uint16_t> port = ResoudrePort(Port, "tcp");
  // An empty local address listens on every interface. A host that does not resolve is not
  // reported on its own: it leaves ecoute_ at -1 and ends in the activation message below.
  std::optional<uint32_t> adresse = ResoudreHote(AdresseLocale.empty() ? "0.0.0.0" : AdresseLocale);
  if (!port) {
    Message(TraduireFormat("VclCommTcpErreurConversionPortTcp",
                           "Conversion du port TCP '%s' impossible.", {TArgFormat(Port)}));
  } else {
    int erreur = 0;
    ecoute_ = adresse ? OuvrirEcouteTcp(TPointIp{*adresse, *port}, erreur) : -1;
    if (ecoute_ >= 0 &&
        boucle_.AjouterDescripteur(ecoute_, evLecture, [this](int, uint32_t) { SurEcoute(); })) {
      reussi = TCommunicationIp::ActiverCommunication();
    } else {
      if (ecoute_ >= 0) korvale::FermerSocket(ecoute_);
      ecoute_ = -1;
      Message(TraduireFormat("VclCommTcpErreurActivationTcp",
                             "Activation du port TCP '%s' impossible.", {TArgFormat(Port)}));
    }
  }
  // The relay timer was started before the port was known to open. It is withdrawn on failure so
  // that a server that is not active does not contact relays.
  if (!reussi && timerRelais_) {
    boucle_.SupprimerTimer(timerRelais_);
    timerRelais_ = 0;
  }
  Desindenter(DonnerTraceReseau());
  Tracer(2, "TCommunicationTcpRadirir(" + Identite() + ").ActiverCommunication () <---");
  return reussi;
}

// Closes at once, without the delay FermerConnexion leaves for a notice. Exclusive mode, lock and
// long processing are cleared first, then connections go one by one and the listening socket last.
// Clearing receptionCessee_ at the end lets a later activation start afresh.
bool TCommunicationTcpRadirir::DesactiverCommunication(uint8_t raison) {
  Tracer(2, "TCommunicationTcpRadirir(" + Identite() + ").DesactiverCommunication () --->");
  TCommunicationIp::DesactiverCommunication(raison);
  EtatExclusif = 0;
  VerrouExclusif = 0;
  EtatTraitementLong = 0;
  if (timerRelais_) boucle_.SupprimerTimer(timerRelais_);
  timerRelais_ = 0;
  // Direct connections in (carrier, number) order; each takes its clients along.
  while (!connexions_.empty()) {
    // The first entry is taken anew at every turn because one closing removes a relay together
    // with its clients. If entry 12 is carried by 15, closing 15 removes both. An entry whose
    // carrier or socket is gone is removed by number, so each turn shortens the table.
    uint32_t numero = connexions_.begin()->first;
    TConnexionTcp* directe = TrouverConnexionDirecte(numero);
    if (directe && directe->socket >= 0)
      FermerSocket(directe->numero);
    else
      SupprimerConnexion(numero, false);
  }
  // Removals announce changes too, and may have raised a state again while other connections were
  // still counted. Now that the table is empty the counters are 0, and this call brings the states
  // back down.
  AnnoncerChangementClients(0);
  if (ecoute_ >= 0) {
    boucle_.RetirerDescripteur(ecoute_);
    korvale::FermerSocket(ecoute_);
    ecoute_ = -1;
  }
  receptionCessee_ = false;
  Tracer(2, "TCommunicationTcpRadirir(" + Identite() + ").DesactiverCommunication () <---");
  return true;
}

// First phase of a stop: no new peer is taken and no relay contacted, but bytes already received
// are still processed and answers can still leave. AEchangesEnCours tells when nothing is left to
// wait for. A second call does nothing.
void TCommunicationTcpRadirir::CesserReception() {
  if (receptionCessee_) return;
  receptionCessee_ = true;
  if (timerRelais_) boucle_.SupprimerTimer(timerRelais_);
  timerRelais_ = 0;
  if (ecoute_ >= 0) {
    boucle_.RetirerDescripteur(ecoute_);
    korvale::FermerSocket(ecoute_);
    ecoute_ = -1;
  }
  for (uint32_t numero : ListerConnexions()) {
    TConnexionTcp* c = TrouverConnexion(numero);
    if (!c || !c->EstDirecte() || c->socket < 0) continue;
    const int fd = c->socket;
    // What had arrived when the stop came, in the pieces of one read event each: a peer that
    // keeps sending does not hold the stop.
    const int64_t recus = OctetsEnAttente(fd);
    // The amount is measured once, before the loop. With 150000 bytes waiting the steps start at
    // 0, 65536 and 131072, so three reads take place. The record is looked up each time because an
    // order just read may have closed the connection.
    for (int64_t lus = 0; lus < recus; lus += LectureMaximaleParEvenement) {
      c = TrouverConnexion(numero);
      if (!c || c->socket != fd) break;
      LectureSocket(*c);
    }
    c = TrouverConnexion(numero);
    if (c && c->socket == fd) SurveillerApresArret(*c);
  }
  PlanifierLiberation();
}

// Recomputes what the loop watches on a socket once reception has ceased; before that it changes
// nothing. Write interest has to be kept while the write buffer holds bytes, or those bytes would
// stay there with no event to send them.
void TCommunicationTcpRadirir::SurveillerApresArret(TConnexionTcp& c) {
  if (!receptionCessee_ || c.socket < 0) return;
  const bool ecrire = c.ecriture && c.ecriture->DonnerTailleDisponible() > 0;
  boucle_.ModifierDescripteur(c.socket, MasqueLecture(c) | (ecrire ? static_cast<uint32_t>(evEcriture) : 0u));
}

// Unsent bytes count in both places they can wait, the turn's batch and the write buffer. After
// CesserReception a message received in part counts as well, except on a closing connection, whose
// input is dropped anyway. Clients without a socket are skipped, since their bytes travel on the
// carrier.
bool TCommunicationTcpRadirir::AEchangesEnCours() const {
  for (const auto& [numero, c] : connexions_) {
    if (c->socket < 0) continue;
    if (!c->sortie.empty() || (c->ecriture && c->ecriture->DonnerTailleDisponible() > 0)) return true;
    if (receptionCessee_ && !c->enFermeture && EstMessageEnCours(*c)) return true;
  }
  return false;
}

// ---- Accepting and contacting ----

void TCommunicationTcpRadirir::SurEcoute() {
  // At most 64 peers are taken per event so a burst does not keep the other sockets waiting; the
  // rest stay in the system's queue. A negative descriptor ends the turn early.
  for (int i = 0; i < 64; ++i) {
    TPointIp pair;
    int fd = AccepterTcp(ecoute_, pair);
    if (fd < 0) return;
    ConnexionSocket(fd, pair, -1);
  }
}

// Takes over fd in every case: it ends up in a record or is closed here. relais is -1 for an
// accepted peer, otherwise the index of the relay contacted, and each refusal then also frees that
// relay's entry so the timer can try again.
void TCommunicationTcpRadirir::ConnexionSocket(int fd, const TPointIp& pair, long relais) {
  if (receptionCessee_) {
    // Stopping: a relay's connection that ends now is not taken.
    korvale::FermerSocket(fd);
    if (relais >= 0) LibererRelais(fd);
    return;
  }
  Tracer(2, relais < 0 ? "TCommunicationTcpRadirir.ConnexionSocket () --->" : "TCommunicationTcpRadirir.ClientContacte () --->");
  CodeErreur = 0;
  const std::string ip = TexteAdresseIp(pair.adresse);
  if (!FiltrerAdresse(ip)) {
    // A socket that gets no record is closed: nothing would ever read it.
    korvale::FermerSocket(fd);
    if (relais >= 0) LibererRelais(fd);
    Tracer(2, relais < 0 ? "TCommunicationTcpRadirir.ConnexionSocket () <---" : "TCommunicationTcpRadirir.ClientContacte () <---");
    return;
  }
  // Relays are exempt, because this server opened those connections itself. For others the call
  // may close a waiting connection to make room.
  if (relais < 0 && !AccepterNonAuthentifiee(ip)) {
    // Too many connections that have not logged in from this address, or in all with none to
    // give its place: closed before anything is kept for it.
    korvale::FermerSocket(fd);
    // The literals are split after \xE9 because a hexadecimal escape takes in every hex digit that
    // follows: "\xE9e" would be read as one oversized character.
    Tracer(1, "Connexion tcp refus\xE9" "e (adresse:" + ip + ") : " + std::to_string(DonnerNombreNonAuthentifiees(ip)) +
                  " connexions non authentifi\xE9" "es de cette adresse, " + std::to_string(nombreNonAuthentifiees_) +
                  " en tout");
    return;
  }
  if (KeepSocketAlive) DefinirGardeEnVie(fd, true);
  auto c = std::make_unique<TConnexionTcp>();
  c->lienRelais = relais >= 0;
  c->pair = pair;
  c->adresseIp = ip;
  c->socket = fd;
  // Equal number and carrier mark a connection that has its own socket. The counter only moves on
  // once the record is in the table, so a failure before that does not use up a number.
  c->numero = c->porteur = prochainNumero_;
  c->ecriture = TBufferDynamique::Creer();
  c->lecture = TBufferDynamique::Creer();
  c->heureConnexion = HorlogeMuraleSysteme().Maintenant();
  // Taken from the loop's clock, which ChoisirPlaceNonAuthentifiee compares with later readings of
  // the same clock; heureConnexion beside it is wall-clock time and not meant for measuring
  // delays.
  c->arrivee = boucle_.Maintenant();
  const uint32_t numero = c->numero;
  std::weak_ptr<bool> vivant = vivant_;
  // The loop is asked before the record enters the table, so a refusal only has to undo local
  // things: both buffers, held by count and not freed with the record, the socket and the relay
  // entry.
  if (!boucle_.AjouterDescripteur(fd, evLecture, [this, vivant](int f, uint32_t e) {
        if (!vivant.expired()) SurSocket(f, e);
      })) {
    c->ecriture->Relacher();
    c->lecture->Relacher();
    korvale::FermerSocket(fd);
    if (relais >= 0) LibererRelais(fd);
    if (ListeNoire) ListeNoire->SignalerEvenement("Connexion", ip, true, {});
    return;
  }
  TConnexionTcp& enregistree = *connexions_.emplace(numero, std::move(c)).first->second;
  // A new connection is counted as not logged in from this moment, which is what
  // AccepterNonAuthentifiee measures its limits against.
  CompterEtats(enregistree);
  if (relais < 0 && DelaiMaximumAvantLogin > 0) {
    // Connection numbers are never reused: the number names this connection or none.
    enregistree.timerLogin = boucle_.AjouterTimer(DelaiMaximumAvantLogin, [this, vivant, numero] {
      if (vivant.expired()) return;
      TConnexionTcp* c = TrouverConnexion(numero);
      if (!c) return;
      // The timer has just fired, so its identifier is cleared first; otherwise CompterEtats would
      // later ask the loop to remove a timer that is gone. A connection admitted once is left
      // alone even if it is no longer admitted now.
      c->timerLogin = 0;
      if (c->admiseUneFois || EstAdmise(*c)) return;
      Tracer(1, "Connexion tcp ferm\xE9" "e (cnx #" + std::to_string(numero) + ", adresse:" + c->adresseIp +
                    ") : pas de login dans le d\xE9lai");
      FermerConnexion(*c, MDA_Aucun, 0, 0);
      PlanifierLiberation();
    });
  }
  sockets_[fd] = numero;
  ++prochainNumero_;
  Tracer(2, relais < 0 ? "Connexion tcp accept\xE9" "e (cnx #" + std::to_string(numero) + ", adresse:" + ip + ")"
                       : "Client contact\xE9 (adresse:" + ip + ")");
  // Checked after the record exists because the refusal is sent to the peer as a notice, which
  // needs a connection to travel on. The relay entry gets its number first, so the timer does not
  // contact the same relay again during the closing delay.
  if (ListeNoire && !ListeNoire->EstAdresseAutorisee(ip)) {
    if (relais >= 0) {
      relais_[relais].numeroConnexion = numero;
      relais_[relais].enConnexion = 0;
    }
    FermerConnexionNumero(numero, MDA_AdresseIpInterdite, 0, 0);
    return;
  }
  if (ListeNoire) ListeNoire->SignalerEvenement("Connexion", ip, true, {});
  if (SurConnexion) SurConnexion(numero, 0);
  if (SurConnexionAjoutee) SurConnexionAjoutee(0, numero);
  AnnoncerChangementClients(0);
  // The three callbacks above may have closed the connection. Writing its number into the relay
  // entry then would mark the relay as connected for good, and ContacterRelais would skip it.
  if (relais >= 0 && static_cast<size_t>(relais) < relais_.size() && TrouverConnexion(numero)) {
    relais_[relais].numeroConnexion = numero;
    relais_[relais].enConnexion = 0;
    if (SurRelaisChanges) SurRelaisChanges();
  }
  Tracer(2, relais < 0 ? "TCommunicationTcpRadirir.ConnexionSocket () <---" : "TCommunicationTcpRadirir.ClientContacte () <---");
}

// ---- Socket events ----

void TCommunicationTcpRadirir::SurSocket(int fd, uint32_t evenements) {
  // Handles writing, then reading, then errors, looking the number up before each step because the
  // previous one may have removed the connection. An event for a descriptor already dropped from
  // sockets_ is ignored.
  auto it = sockets_.find(fd);
  if (it == sockets_.end()) return;
  const uint32_t numero = it->second;
  if (TConnexionTcp* c = TrouverConnexion(numero); c && (evenements & evEcriture)) EcritureSocket(*c);
  if (TConnexionTcp* c = TrouverConnexion(numero);
      c && (evenements & evLecture) && MasqueLecture(*c) != 0 && OctetsEnAttente(fd) > 0) {
    LectureSocket(*c);
    if (TConnexionTcp* lue = TrouverConnexion(numero); lue && lue->socket == fd) SurveillerApresArret(*lue);
  }
  TConnexionTcp* c = TrouverConnexion(numero);
  if (!c || c->socket != fd) return;
  // Tested after the read so that a peer's last bytes are processed before its closing is. If the
  // read was bounded and bytes remain, the waiting size is above 0 and the closing is left for a
  // later event; an error event closes without waiting.
  if ((evenements & evErreur) || ((evenements & evLecture) && OctetsEnAttente(fd) <= 0 && PairAFerme(fd))) {
    // Socket errors are recorded and reported, and close the socket; they never raise.
    if (int erreur = ErreurEnAttente(fd); erreur != 0) SignalerErreurSocket(fd, 2, erreur, c->adresseIp);
    FermerSocket(numero);
  }
  PlanifierLiberation();
}

void TCommunicationTcpRadirir::LectureSocket(TConnexionTcp& connexion) {
  // A connection that has not logged in is read no more than one frame of its bound at a
  // time: what it holds between two events stays within that bound.
  const bool admise = EstAdmise(connexion);
  const int64_t maximum = admise ? LectureMaximaleParEvenement
                                 : std::min<int64_t>(LectureMaximaleParEvenement,
                                                     int64_t{TailleMaximaleTrameNonAuthentifiee} + TailleEnteteTrame);
  TSocketFd socket(connexion.socket, maximum);
  // Takes the connection out of the silent ones that ChoisirPlaceNonAuthentifiee gives up first.
  connexion.aParle = true;
  // Reading on matters in two ways: an unread socket would keep waking the loop, and closing one
  // that still holds received bytes makes TCP send a reset, which can cost the peer the notice
  // just sent.
  if (connexion.enFermeture) {
    // Closing: what still arrives is read and dropped.
    TBufferDynamique* poubelle = TBufferDynamique::Creer();
    poubelle->RecevoirDeSocket(socket);
    poubelle->Relacher();
    return;
  }
  // A connection that identified and authenticated is held to the address lists; one faulty
  // client of its address does not end it.
  if (ListeNoire && !(connexion.identifie && connexion.authentifie
                          ? ListeNoire->EstAdresseAutoriseeParListes(connexion.adresseIp)
                          : ListeNoire->EstAdresseAutorisee(connexion.adresseIp))) {
    // The duration travels as the raw bits of a double in two 32-bit values, low half first. For
    // 1.0 the bits are 0x3FF0000000000000, so the first value is 0 and the second 0x3FF00000. The
    // receiver joins them in the same order.
    double duree = ListeNoire->DureeAnnoncee;
    uint64_t bits;
    std::memcpy(&bits, &duree, sizeof bits);
    FermerConnexion(connexion, MDA_AdresseIpBlacklistee, static_cast<uint32_t>(bits), static_cast<uint32_t>(bits >> 32));
    return;
  }
  TBufferDynamique* lecture = connexion.lecture;
  TReference reference(lecture);
  lecture->RecevoirDeSocket(socket);
  // Tells TraiterOrdreReseau, SignalerEchangeMalforme and DonnerTailleMaximaleTrame which
  // connection the current frame came on. The former value is put back rather than 0, since an
  // order may itself start a read, for example through CesserReception.
  const uint32_t precedente = connexionLecture_;
  connexionLecture_ = connexion.numero;
  // The record stays allocated until this event ends (see PlanifierLiberation),
  // so the address and the receive setting stay valid while frames are read.
  const uint32_t numero = connexion.numero;
  codec_.LireTrames(*this, *lecture, connexion.adresseIp, connexion.reception, ListeNoire);
  connexionLecture_ = precedente;
  // A peer held to the small bound that sent a malformed frame (one too long among them) does
  // not speak the protocol: the rest of what it sends could not be read as frames anyway.
  TConnexionTcp* c = TrouverConnexion(numero);
  if (!c) return;
  // Under the reduced bound, a connection not admitted is closed at once. Any other is marked
  // fautive if EstFautiveSiMalforme says so, and the test below closes it, as it does when a
  // handler set the mark while frames were read.
  if (codec_.DonnerDernierResultat() == ResultatLecture::Malformee) {
    if (TailleMaximaleTrameNonAuthentifiee < TailleMaximaleTrame && !EstAdmise(*c))
      FermerConnexion(*c, MDA_Aucun, 0, 0);
    else if (EstFautiveSiMalforme(*c))
      c->fautive = true;
  }
  // One that sent a malformed message once identified is closed now that its frames are read.
  if (c->fautive && c->socket >= 0) {
    Tracer(1, "Connexion tcp ferm\xE9" "e (cnx #" + std::to_string(numero) + ", adresse:" + c->adresseIp +
                  ") : message malform\xE9");
    FermerConnexion(*c, MDA_Aucun, 0, 0);
  }
}

// Runs when the loop reports room on a socket whose bytes had to wait. Batched frames do not pass
// here: ViderSortie writes them, and leaves in the write buffer what the socket did not take.
void TCommunicationTcpRadirir::EcritureSocket(TConnexionTcp& connexion) {
  if (AvantEcritureSocket) AvantEcritureSocket();
  TBufferDynamique* ecriture = connexion.ecriture;
  TReference reference(ecriture);
  TSocketFd socket(connexion.socket);
  ecriture->EnvoyerVersSocket(socket);
  // Write interest is dropped as soon as the buffer is empty. An idle socket is nearly always
  // writable, so keeping it would wake the loop without end.
  if (ecriture->DonnerTailleDisponible() == 0) {
    ecriture->Vider();
    boucle_.ModifierDescripteur(connexion.socket, MasqueLecture(connexion));
  }
}

// Marks the connection being read rather than one found by address, as several peers can share an
// address. Outside a read connexionLecture_ is 0 and only the base class's handling takes place.
// The closing itself is left to LectureSocket, once the codec has returned.
void TCommunicationTcpRadirir::SignalerEchangeMalforme(std::string_view adresseIp) {
  TCommunicationTcp::SignalerEchangeMalforme(adresseIp);
  if (TConnexionTcp* c = TrouverConnexion(connexionLecture_); c && EstFautiveSiMalforme(*c)) c->fautive = true;
}

bool TCommunicationTcpRadirir::TraiterOrdreReseau(std::string_view adresseIp, const TypeDestination& destination,
                                                  uint32_t longueur, const uint8_t* donnees, uint32_t code) {
  TypeDestination sender = destination;
  // Outside a read the destination is taken as given. During one, a frame on connection 5 that
  // names 9 keeps 9 if 5 carries it; if 9 is a direct connection or unknown, the order is
  // attributed to 5. A peer thus cannot act under another's number.
  if (connexionLecture_ != 0) {
    // Nothing more is run of a connection that sent a malformed message.
    if (TConnexionTcp* lue = TrouverConnexion(connexionLecture_); lue && lue->fautive) return true;
    // The sender is the connection the frame came on, or one of the clients it carries.
    TConnexionTcp* nomme = TrouverConnexion(destination.numeroConnexion);
    if (!nomme || nomme->porteur != connexionLecture_) sender.numeroConnexion = connexionLecture_;
  }
  return TCommunicationTcp::TraiterOrdreReseau(adresseIp, sender, longueur, donnees, code);
}

// ---- Sending ----

void TCommunicationTcpRadirir::EnvoyerOctets(uint32_t numero, const uint8_t* octets, uint32_t count) {
  if (TConnexionTcp* c = TrouverConnexion(numero)) EnvoyerOctets(*c, octets, count);
}

// Bytes go to one of two places: the write buffer if it already holds some, otherwise the turn's
// batch. The batch only fills while the buffer is empty, and this keeps frames in order on the
// wire. The connection may be gone on return if its buffer passed the limit.
void TCommunicationTcpRadirir::EnvoyerOctets(TConnexionTcp& connexion, const uint8_t* octets, uint32_t count) {
  TConnexionTcp* c = &connexion;
  const uint32_t numero = c->numero;
  if (c->socket < 0 || !c->ecriture) return;
  if (c->ecriture->DonnerTailleDisponible() != 0) {
    // The socket is full: the bytes queue behind the ones waiting for it.
    EcrireTampon(*c, octets, count);
    return;
  }
  // The frames of one turn of the loop (a request's start, answer and end; a notice to every
  // client) leave in one write per connection, once the turn's events are handled: the bytes
  // on the wire are the same, the system calls far fewer. A large send leaves at once.
  if (c->sortie.empty()) {
    // The number is noted when the batch goes from empty to filled. An immediate send can empty it
    // within the turn and lead to a second entry; ViderSorties skips a batch it finds empty, so
    // that does no harm.
    aVider_.push_back(numero);
    if (!vidagePlanifie_) {
      vidagePlanifie_ = true;
      std::weak_ptr<bool> vivant = vivant_;
      boucle_.Poster([this, vivant] {
        if (!vivant.expired()) ViderSorties();
      });
    }
  }
  c->sortie.insert(c->sortie.end(), octets, octets + count);
  if (c->sortie.size() >= TailleSortieImmediate) ViderSortie(*c);
}

// Writes the batch straight to the socket and passes the remainder to EcrireTampon. The batch is
// swapped out first: if the remainder exceeds the limit, the closing comes back here for the same
// connection and must find nothing left to send.
void TCommunicationTcpRadirir::ViderSortie(TConnexionTcp& connexion) {
  std::vector<uint8_t> sortie;
  sortie.swap(connexion.sortie);
  if (sortie.empty() || connexion.socket < 0 || !connexion.ecriture) return;
  if (AvantEcritureSocket) AvantEcritureSocket();
  TBufferDynamique* ecriture = connexion.ecriture;
  TReference reference(ecriture);
  const uint32_t count = static_cast<uint32_t>(sortie.size());
  uint32_t envoyes = 0;
  if (ecriture->DonnerTailleDisponible() == 0) {
    // A socket may take a part only. Of 100000 bytes it might accept 60000 and then answer 0 for
    // full; the remaining 40000 go to the write buffer and leave on later write events.
    while (envoyes < count) {
      const int64_t pris = EnvoyerOctetsSocket(connexion.socket, sortie.data() + envoyes, count - envoyes);
      if (pris < 0) return;  // the socket failed: the rest is dropped
      envoyes += static_cast<uint32_t>(pris);
      if (pris == 0) break;
    }
  }
  // This call can close and remove the connection. The reference stays usable afterwards because
  // SupprimerConnexion parks the record in aLiberer_ instead of destroying it.
  if (envoyes < count) EcrireTampon(connexion, sortie.data() + envoyes, count - envoyes);
  // The vector's room is kept for the next turn, up to a bound.
  if (sortie.capacity() <= TailleSortieImmediate && connexion.sortie.empty()) {
    sortie.clear();
    connexion.sortie.swap(sortie);
  }
}

// Flag and list are reset before any write, so a frame queued by a callback during the writes
// plans a new pass instead of being forgotten.
void TCommunicationTcpRadirir::ViderSorties() {
  vidagePlanifie_ = false;
  std::vector<uint32_t> numeros;
  numeros.swap(aVider_);
  for (uint32_t numero : numeros)
    if (TConnexionTcp* c = TrouverConnexion(numero); c && !c->sortie.empty()) ViderSortie(*c);
}

// The limit is tested after the bytes are added, so a buffer can pass it by one send before the
// connection is closed. The early return is needed: closing has withdrawn the descriptor from the
// loop, and there is nothing left to watch.
void TCommunicationTcpRadirir::EcrireTampon(TConnexionTcp& connexion, const uint8_t* octets, uint32_t count) {
  connexion.ecriture->Ajouter(octets, count);
  if (connexion.ecriture->DonnerTailleDisponible() > LimiteTamponEcriture) {
    // A peer that does not read cannot make the server hold more than 10 MiB.
    FermerConnexion(connexion, MDA_Aucun, 0, 0);
    return;
  }
  boucle_.ModifierDescripteur(connexion.socket, MasqueLecture(connexion) | evEcriture);
}

// Turns a destination into connections that own a socket. A single client gives its carrier, which
// passes the frame on. In the group kinds the number is the one left out, 0 leaving out nobody,
// and a relay appears once however many clients it carries. Connections being closed are left out
// of groups, and two kinds keep only those with a phase below 3.
std::vector<uint32_t> TCommunicationTcpRadirir::DonnerCibles(const TypeDestination& destination) {
  std::vector<uint32_t> cibles;
  const uint8_t genre = destination.genre;
  if (genre == DestConnexion) {
    if (TConnexionTcp* c = TrouverConnexionDirecte(destination.numeroConnexion)) cibles.push_back(c->numero);
  } else if (genre <= DestNonIdentifiesSauf4) {
    const bool nonIdentifies = genre == DestNonIdentifiesSauf || genre == DestNonIdentifiesSauf4;
    for (auto& [n, c] : connexions_)
      if (c->EstDirecte() && n != destination.numeroConnexion && !c->enFermeture && (!nonIdentifies || c->phase < 3))
        cibles.push_back(n);
  }
  return cibles;
}

// Holds back a notice until something else is about to be sent to a connection other than exclue.
// The caller keeps the returned value and hands it to RendreAnnonce, which restores it and tells
// whether the notice went out; this lets such sections nest.
TCommunicationTcpRadirir::TAnnonceRetenue TCommunicationTcpRadirir::RetenirAnnonce(uint32_t exclue, uint32_t code) {
  const TAnnonceRetenue precedente = annonce_;
  annonce_ = {exclue, code, false};
  return precedente;
}

bool TCommunicationTcpRadirir::RendreAnnonce(const TAnnonceRetenue& precedente) {
  const bool envoyee = annonce_.envoyee;
  annonce_ = precedente;
  return envoyee;
}

void TCommunicationTcpRadirir::LibererAnnonce(const std::vector<uint32_t>& cibles) {
  if (annonce_.code == 0 || annonce_.envoyee) return;
  const uint32_t exclue = annonce_.exclue;
  // With 7 as the excluded number, a frame for 7 alone leaves the notice held, while one for 7 and
  // 9 releases it first, so 9 gets the notice before the frame. An empty list of targets releases
  // nothing.
  if (std::none_of(cibles.begin(), cibles.end(), [exclue](uint32_t n) { return n != exclue; })) return;
  annonce_.envoyee = true;  // before the send, which comes back through here
  EnvoyerOrdre({exclue, DestNonIdentifiesSauf}, annonce_.code);
}

// Each target gets the frame encrypted under its own sending setting, and an empty result skips
// that target. The list is made before the held notice goes out, and both that send and earlier
// targets can close connections, hence the new lookup for each number.
void TCommunicationTcpRadirir::EnvoyerTrameVers(const TypeDestination& destination, const uint8_t* trame,
                                                uint32_t longueur) {
  const std::vector<uint32_t> cibles = DonnerCibles(destination);
  LibererAnnonce(cibles);
  std::vector<uint8_t> copie;
  for (uint32_t numero : cibles) {
    TConnexionTcp* c = TrouverConnexion(numero);
    if (!c || c->socket < 0) continue;
    std::span<const uint8_t> chiffree = codec_.ChiffrerTrame({trame, longueur}, c->envoi, copie);
    if (chiffree.empty()) continue;
    EnvoyerOctets(*c, chiffree.data(), static_cast<uint32_t>(chiffree.size()));
  }
}

void TCommunicationTcpRadirir::DemanderIdentConnexion(uint32_t numeroRelais, uint32_t valeur) {
  uint8_t d[4];
  EcrireU32(d, valeur);
  EnvoyerOrdre(DonnerDestinationConnexion(numeroRelais), CM_DEMANDER_IDENT_CONNEXION, 0, sizeof d, d);
}

void TCommunicationTcpRadirir::DemanderLogin(uint32_t numero, uint32_t valeur, uint8_t octet) {
  uint8_t d[8] = {};
  EcrireU32(d, valeur);
  d[4] = octet;
  EnvoyerOrdre(DonnerDestinationConnexion(numero), CM_DEMANDER_LOGIN, 0, sizeof d, d);
}

// ---- Closing and removing ----

void TCommunicationTcpRadirir::FermerConnexionNumero(uint32_t numero, uint8_t raison, uint32_t valeur1,
                                                     uint32_t valeur2) {
  if (TConnexionTcp* c = TrouverConnexion(numero)) FermerConnexion(*c, raison, valeur1, valeur2);
}

// For a client whose relay reports it gone. Its client number is read before the removal, since
// the record is out of the table when SurSuppression is called. A direct connection is left alone;
// it has to go through FermerSocket.
void TCommunicationTcpRadirir::RetirerClientPorte(uint32_t numero) {
  TConnexionTcp* c = TrouverConnexion(numero);
  if (!c || c->EstDirecte()) return;
  const uint32_t client = c->numeroClient;
  SupprimerConnexion(numero, true);
  if (SurSuppression) SurSuppression(numero, client);
}

// Three outcomes: a carried client is only sent the notice, a direct connection without a reason
// closes at once, and one with a reason closes after DelaiFermeture. A further call while it is
// closing does nothing, so the first reason stands. After an immediate closing the record is out
// of the table, and callers should not go on using it.
void TCommunicationTcpRadirir::FermerConnexion(TConnexionTcp& connexion, uint8_t raison, uint32_t valeur1,
                                               uint32_t valeur2) {
  const uint32_t numero = connexion.numero;
  if (!connexion.EstDirecte()) {
    // A client carried by a relay has no socket of its own: it stays until its relay goes.
    if (raison != MDA_Aucun) EnvoyerDeconnexion(DonnerDestinationConnexion(numero), raison, valeur1, valeur2);
    return;
  }
  if (raison == MDA_Aucun || connexion.enFermeture) {
    if (!connexion.enFermeture) FermerSocket(numero);
    return;
  }
  EnvoyerDeconnexion(DonnerDestinationConnexion(numero), raison, valeur1, valeur2);
  // The notice leaves first; the socket closes from a timer, never by sleeping.
  TConnexionTcp* c = TrouverConnexion(numero);
  if (!c) return;
  // From here LectureSocket discards input and DonnerCibles leaves the connection out of group
  // sends. The timer finds it by number, so nothing happens if it went away earlier, for example
  // because the peer closed first.
  c->enFermeture = true;
  std::weak_ptr<bool> vivant = vivant_;
  boucle_.AjouterTimer(DelaiFermeture, [this, vivant, numero] {
    if (vivant.expired()) return;
    FermerSocket(numero);
    PlanifierLiberation();
  });
}

// Does nothing for a carried client or an unknown number. The descriptor leaves sockets_ before
// SupprimerConnexion runs, because that method closes any socket still listed there and the same
// descriptor must not be closed twice. SurSuppression is called here for the direct connection
// alone, not for each client it carried.
void TCommunicationTcpRadirir::FermerSocket(uint32_t numero) {
  TConnexionTcp* c = TrouverConnexion(numero);
  if (!c || !c->EstDirecte() || c->socket < 0) return;
  ViderSortie(*c);  // what this turn sent goes before the close, as it would have unbatched
  const int fd = c->socket;
  boucle_.RetirerDescripteur(fd);
  FermerSocketEnOrdre(fd);
  sockets_.erase(fd);
  Tracer(2, "TCommunicationTcpRadirir.DeconnexionSocket() --->");
  const uint32_t client = c->numeroClient;
  SupprimerConnexion(numero, true);
  LibererRelais(fd);
  if (SurSuppression) SurSuppression(numero, client);
  Tracer(2, "TCommunicationTcpRadirir.DeconnexionSocket() <---");
}

// Brings the entry back to the state ContacterRelais looks for, neither connected nor connecting,
// so the next tick tries the relay again. A socket that belongs to no relay changes nothing.
void TCommunicationTcpRadirir::LibererRelais(int socket) {
  for (TRelais& r : relais_)
    if (r.socket == socket) {
      r.socket = -1;
      r.numeroConnexion = 0;
      r.enConnexion = 0;
      if (SurRelaisChanges) SurRelaisChanges();
    }
}

// Takes the record out of the table, undoes all that was counted or taken for it and parks it for
// freeing. A direct connection first removes the clients it carries, without separate
// announcements, so one closing leads to a single announcement at the end.
void TCommunicationTcpRadirir::SupprimerConnexion(uint32_t numero, bool notifier) {
  auto it = connexions_.find(numero);
  if (it == connexions_.end()) return;
  Tracer(2, "TCommunicationTcpRadirir.ClientCourantDeconnecte() --->");
  if (it->second->EstDirecte()) {
    // Numbers are collected before any removal because erasing during the walk would invalidate
    // the iterator. The own entry is searched again afterwards for the same reason.
    std::vector<uint32_t> portes;
    for (auto& [n, c] : connexions_)
      if (c->porteur == numero && n != numero) portes.push_back(n);
    for (uint32_t n : portes) SupprimerConnexion(n, false);
    it = connexions_.find(numero);
    if (it == connexions_.end()) return;
  }
  std::unique_ptr<TConnexionTcp> c = std::move(it->second);
  connexions_.erase(it);
  // Done once the record has left the table: it takes the connection out of every counter and
  // cancels its login timer, so the announcement below computes the states without it.
  CompterEtats(*c, true);
  if (!c->EstDirecte())
    if (TConnexionTcp* porteur = TrouverConnexion(c->porteur); porteur && porteur->nombrePortes > 0) {
      --porteur->nombrePortes;
      CompterEtats(*porteur);
    }
  if (c->socket >= 0 && sockets_.count(c->socket)) {
    ViderSortie(*c);
    boucle_.RetirerDescripteur(c->socket);
    FermerSocketEnOrdre(c->socket);
    sockets_.erase(c->socket);
  }
  // Gives back the connection's own count on its buffers. A read or write in progress still holds
  // one through TReference. The null pointers also stop EnvoyerOctets and ViderSortie if a caller
  // further up still has the record.
  if (c->ecriture) c->ecriture->Relacher();
  if (c->lecture) c->lecture->Relacher();
  c->ecriture = c->lecture = nullptr;
  // The cipher keeps no state of the connection's keys beyond it.
  codec_.DonnerCryptage().OublierCle(c->envoi.texteCle);
  codec_.DonnerCryptage().OublierCle(c->reception.texteCle);
  c->fluxBase = {};
  c->fluxInfos = {};
  Tracer(2, "Suppression du client #" + std::to_string(numero) + " --->");
  // A server peer frees the profile it took; the profile this server serves under, which every
  // connection gets on arrival, is not the peer's to free.
  if (c->genreProcess == GP_Radirir && c->identProfil && c->identProfil != IdentProfilServi && ServicesUtilisateurs)
    ServicesUtilisateurs->LibererProfilRadirir(c->identProfil);
  SignalerDeconnexionClient(numero, c->numeroClient);
  const uint32_t profil = c->identProfil;
  // Methods further up the call stack, such as LectureSocket, may still hold a reference to this
  // record, so it outlives the current event.
  aLiberer_.push_back(std::move(c));
  PlanifierLiberation();
  if (notifier) AnnoncerChangementClients(profil);
  Tracer(2, "TCommunicationTcpRadirir.ClientCourantDeconnecte() <---");
}

// Posts one task that destroys the parked records after the current event has returned to the
// loop. Calls made while it is pending, or with nothing parked, do nothing, so they can be made
// freely after any step that may close something.
void TCommunicationTcpRadirir::PlanifierLiberation() {
  if (liberationPlanifiee_ || aLiberer_.empty()) return;
  liberationPlanifiee_ = true;
  std::weak_ptr<bool> vivant = vivant_;
  boucle_.Poster([this, vivant] {
    if (vivant.expired()) return;
    liberationPlanifiee_ = false;
    aLiberer_.clear();
    // Freed buffers stay in the allocator's heap until it is trimmed: without this, the peak
    // of a burst of connections would stay resident for the life of the process.
    if (timerMemoire_ == 0)
      timerMemoire_ = boucle_.AjouterTimer(DelaiRestitutionMemoire, [this, vivant] {
        if (vivant.expired()) return;
        timerMemoire_ = 0;
        malloc_trim(0);
      });
  });
}

// Two limits with different effects, each switched off by 0. At the limit per address the newcomer
// is refused; at the overall limit an older connection gives up its place. With a limit of 100 and
// 100 waiting, one is closed, 99 remain and the newcomer is accepted.
bool TCommunicationTcpRadirir::AccepterNonAuthentifiee(const std::string& adresseIp) {
  if (MaximumNonAuthentifieesParAdresse && DonnerNombreNonAuthentifiees(adresseIp) >= MaximumNonAuthentifieesParAdresse)
    return false;
  if (!MaximumNonAuthentifiees || nombreNonAuthentifiees_ < MaximumNonAuthentifiees) return true;
  TConnexionTcp* place = ChoisirPlaceNonAuthentifiee();
  if (!place) return false;
  Tracer(1, "Connexion tcp ferm\xE9" "e (cnx #" + std::to_string(place->numero) + ", adresse:" + place->adresseIp +
                ") : place c\xE9" "d\xE9" "e \xE0 une nouvelle connexion (" + std::to_string(nombreNonAuthentifiees_) +
                " connexions non authentifi\xE9" "es)");
  // No reason is given so that the closing is immediate: with a notice, the connection would stay
  // counted during the delay and the test below would still fail.
  FermerConnexion(*place, MDA_Aucun, 0, 0);
  PlanifierLiberation();
  return nombreNonAuthentifiees_ < MaximumNonAuthentifiees;
}

// Prefers connections that have sent nothing for at least DelaiInactifAvantLogin, and turns to the
// others if there are none. Within a pass it takes the address with the most candidates: with
// three from one address and five from another, the oldest of the five goes, so a flood from one
// address displaces itself first.
TConnexionTcp* TCommunicationTcpRadirir::ChoisirPlaceNonAuthentifiee() {
  const TInstantMs maintenant = boucle_.Maintenant();
  const auto candidate = [&](const TConnexionTcp& c, bool inactivesSeules) {
    return c.compteNonAuthentifiee && !c.enFermeture && c.socket >= 0 &&
           (!inactivesSeules || (!c.aParle && maintenant - c.arrivee >= DelaiInactifAvantLogin));
  };
  for (const bool inactivesSeules : {true, false}) {
    // The keys are views into the adresseIp of the records. That works because the table is not
    // changed while this map exists.
    std::unordered_map<std::string_view, uint32_t> parAdresse;
    for (const auto& [numero, c] : connexions_)
      if (candidate(*c, inactivesSeules)) ++parAdresse[c->adresseIp];
    // Numbers grow with arrival: the first candidate met of an address is its oldest, and
    // between addresses holding as many, the one whose oldest came first wins.
    TConnexionTcp* choisie = nullptr;
    uint32_t plus = 0;
    for (const auto& [numero, c] : connexions_)
      if (candidate(*c, inactivesSeules))
        if (const uint32_t n = parAdresse[c->adresseIp]; n > plus) {
          plus = n;
          choisie = c.get();
        }
    if (choisie) return choisie;
  }
  return nullptr;
}

// An address without an entry counts as 0, since CompterEtats erases an entry that falls back to
// 0.
uint32_t TCommunicationTcpRadirir::DonnerNombreNonAuthentifiees(const std::string& adresseIp) const {
  auto it = nonAuthentifieesParAdresse_.find(adresseIp);
  return it == nonAuthentifieesParAdresse_.end() ? 0 : it->second;
}

// Evaluated at each call, so the reduced bound ends as soon as the connection is admitted, even in
// the middle of a read. Outside a read, or for an unknown number, the full size applies.
uint32_t TCommunicationTcpRadirir::DonnerTailleMaximaleTrame() const {
  auto it = connexions_.find(connexionLecture_);
  if (connexionLecture_ == 0 || it == connexions_.end() || EstAdmise(*it->second)) return TailleMaximaleTrame;
  return std::min(TailleMaximaleTrameNonAuthentifiee, TailleMaximaleTrame);
}

// ---- Relays ----

void TCommunicationTcpRadirir::AjouterRelais(std::string_view hote, std::string_view port, std::string_view libelle) {
  TRelais r;
  // Each text is cut to a fixed length without notice: 60 characters for the host, 32 for the port
  // and 48 for the label.
  r.hote.assign(hote.substr(0, 60));
  r.port.assign(port.substr(0, 32));
  r.libelle.assign(libelle.substr(0, 48));
  relais_.push_back(std::move(r));
  if (SurRelaisChanges) SurRelaisChanges();
}

// Starts a contact for each relay that is neither connected nor being contacted. An entry that
// fails at any step is skipped and stays as it was, so the next tick tries again. Observers are
// told once per pass, and only if a contact was started.
void TCommunicationTcpRadirir::ContacterRelais() {
  bool demarre = false;
  for (size_t i = 0; i < relais_.size(); ++i) {
    TRelais& r = relais_[i];
    if (r.numeroConnexion != 0 || r.enConnexion) continue;
    std::string hote;
    for (char ch : r.hote)
      if (ch != ' ') hote += ch;
    std::optional<uint16_t> port = ResoudrePort(r.port, "tcp");
    std::optional<uint32_t> adresse = ResoudreHote(hote);
    if (!port || !adresse) continue;
    std::optional<uint32_t> source;
    // If a source address is configured but does not resolve, the relay is not contacted at all,
    // rather than from an address it might not expect.
    if (!AdresseSourceRelais.empty() && !(source = ResoudreHote(AdresseSourceRelais))) continue;
    int erreur = 0;
    int fd = ConnecterTcp(TPointIp{*adresse, *port}, erreur, source);
    if (fd < 0) continue;
    std::weak_ptr<bool> vivant = vivant_;
    // The socket turns writable when the contact succeeds or fails, so this single event gives the
    // outcome. The callback keeps the index and not a reference, because AjouterRelais may move
    // the entries in memory in the meantime.
    if (!boucle_.AjouterDescripteur(fd, evEcriture, [this, vivant, i](int f, uint32_t e) {
          if (!vivant.expired()) SurRelaisConnecte(i, f, e);
        })) {
      korvale::FermerSocket(fd);
      continue;
    }
    r.socket = fd;
    r.enConnexion = 1;
    demarre = true;
  }
  if (demarre && SurRelaisChanges) SurRelaisChanges();
}

void TCommunicationTcpRadirir::SurRelaisConnecte(size_t indexRelais, int fd, uint32_t evenements) {
  // Withdrawn first because ConnexionSocket registers the same descriptor again, this time for
  // reading and with another callback.
  boucle_.RetirerDescripteur(fd);
  // The entry may have changed since the contact began. A descriptor it no longer names belongs to
  // nobody, so it is closed here.
  if (indexRelais >= relais_.size() || relais_[indexRelais].socket != fd) {
    korvale::FermerSocket(fd);
    return;
  }
  if ((evenements & evErreur) || ErreurEnAttente(fd) != 0) {
    // A relay that cannot be reached: tried again by the next tick of the timer.
    korvale::FermerSocket(fd);
    relais_[indexRelais].socket = -1;
    relais_[indexRelais].enConnexion = 0;
    if (SurRelaisChanges) SurRelaisChanges();
    return;
  }
  TPointIp pair = DonnerPointDistant(fd);
  ConnexionSocket(fd, pair, static_cast<long>(indexRelais));
}

// ---- Host information, disconnect notices ----

bool TCommunicationTcpRadirir::TraiterDemanderHost(std::string_view, const TypeDestination& d) {
  if (TrouverConnexion(d.numeroConnexion)) EnvoyerInfosHost(DonnerDestinationConnexion(d.numeroConnexion));
  return true;
}

// Accepts the two known block lengths and ignores the rest. For a direct connection the announced
// kind decides which address list applies, and a mismatch closes it with a notice before anything
// is stored. A carried client is not checked, as its own address is not known here.
bool TCommunicationTcpRadirir::TraiterEnvoyerHost(std::string_view, const TypeDestination& d, uint32_t n,
                                                  const uint8_t* p) {
  if (n != TailleHostAncien && n != TailleHostClient) return true;
  const uint32_t numero = d.numeroConnexion;
  TConnexionTcp* c = TrouverConnexion(numero);
  if (!c) return true;
  const bool directe = c->EstDirecte();
  if (directe && ListeNoire) {
    uint32_t liste = ListePourGenre(p[0]);
    if (liste == 0 || !ListeNoire->EstAdresseAutoriseePourListe(c->adresseIp, liste)) {
      FermerConnexion(*c, MDA_AdresseIpInterditeACeTypeDeClient, 0, 0);
      return false;
    }
  }
  // The shorter block is widened with zeros, so SignalerHostRecu is handed a full-size block in
  // both cases.
  std::array<uint8_t, TailleHostClient> bloc{};
  std::memcpy(bloc.data(), p, n);
  c->genreProcess = p[0];
  c->nomHote = LireTexteCourt(p + 1, 31);
  c->donneesHote.fill(0);
  // The older block's text reference means nothing here: its four values are kept after it.
  if (n == TailleHostClient)
    std::memcpy(c->donneesHote.data(), p + 33, 272);
  else
    std::memcpy(c->donneesHote.data() + 4, p + 37, 16);
  EnregistrerConnexion(*c, false);
  SignalerHostRecu(numero, bloc.data());
  // The callbacks may have closed the connection, so it is looked up again. Only direct
  // connections get the server's information in return, in the format they used themselves.
  if (directe && TrouverConnexion(numero)) {
    const TypeDestination dest = DonnerDestinationConnexion(numero);
    if (n == TailleHostAncien) {
      auto complet = PreparerInfosHost(numero);
      // The older answer is cut out of the current one: bytes 0 to 84 stay in place and the 20
      // bytes at 341 move to 89. Bytes 85 to 88 are not copied and stay zero.
      uint8_t ancien[TailleHostRadirirAncien] = {};
      std::memcpy(ancien, complet.data(), 85);          // name, host name, 16-bit value
      std::memcpy(ancien + 89, complet.data() + 341, 20);  // five values
      EnvoyerOrdre(dest, CM_ENVOYER_HOST, 0, TailleHostRadirirAncien, ancien);
    } else {
      EnvoyerInfosHost(dest);
    }
  }
  return true;
}

// Passes the peer's reason and its two values to the callback if the block has the expected
// length. The record is not removed here; that happens when the socket closes.
bool TCommunicationTcpRadirir::TraiterDeconnexion(std::string_view, const TypeDestination& d, uint32_t n,
                                                  const uint8_t* p) {
  if (n == TailleDeconnexion && d.numeroConnexion != 0 && OnDeconnexionApplicatif)
    OnDeconnexionApplicatif(*this, d.numeroConnexion, LireU32(p + 8), LireU32(p + 12), p[0]);
  return false;
}

// ---- Orders of the server ----

bool TCommunicationTcpRadirir::TraiterIdentConnexion(const TypeDestination& d, uint32_t, const uint8_t* p) {
  // Creates a record for a client that reaches the server through a relay. It has its own number
  // and buffers but no socket, and its carrier is another connection, so frames for it leave on
  // the relay's socket. Refusals come before any counter changes.
  Tracer(2, "TCommunicationTcpRadirir.TraiterDemandeIdentConnexion () --->");
  // The carrier is the direct connection the announcement came on, whatever it claims.
  TConnexionTcp* porteur = TrouverConnexionDirecte(d.numeroConnexion);
  if (!porteur) return true;
  if (!EstRelaisAutorise(*porteur)) {
    // Only a relay announces clients: from anyone else it is an order it may not send.
    SignalerEchangeMalforme(porteur->adresseIp);
    Tracer(2, "TCommunicationTcpRadirir.TraiterDemandeIdentConnexion () <---");
    return true;
  }
  if (porteur->nombrePortes >= MaximumClientsParRelais) {
    Tracer(1, "Client refus\xE9 : l'interm\xE9" "diaire (adresse:" + porteur->adresseIp + ") porte d\xE9j\xE0 " +
                  std::to_string(porteur->nombrePortes) + " clients");
    Tracer(2, "TCommunicationTcpRadirir.TraiterDemandeIdentConnexion () <---");
    return true;
  }
  // Counted on the relay before the record exists; SupprimerConnexion takes it off again when the
  // client goes. CompterEtats runs after both changes to keep the relay's own counters in step.
  ++porteur->nombrePortes;
  CompterEtats(*porteur);
  auto c = std::make_unique<TConnexionTcp>();
  c->numero = prochainNumero_;
  c->porteur = porteur->numero;
  c->adresseIp = "0.0.0.0";
  c->ecriture = TBufferDynamique::Creer();
  c->lecture = TBufferDynamique::Creer();
  c->heureConnexion = HorlogeMuraleSysteme().Maintenant();
  c->visible = 0;
  c->deplie = 1;
  // The client starts with its relay's profile, and with the relay's deplie as its own visible
  // flag.
  if (porteur->identProfil || porteur->deplie) {
    c->identProfil = porteur->identProfil;
    c->visible = porteur->deplie;
  }
  const uint32_t numero = c->numero;
  const uint32_t profil = c->identProfil;
  connexions_.emplace(numero, std::move(c));
  ++prochainNumero_;
  Tracer(2, "Client #" + std::to_string(numero) + " connect\xE9 \xE0 travers un interm\xE9" "diaire (adresse:" +
                porteur->adresseIp + ")");
  // The relay's own 32-bit value is handed on with the new number, so the callback can match its
  // answer to the request. The profile was copied beforehand because the callback may remove the
  // record.
  if (SurConnexionAjoutee) SurConnexionAjoutee(LireU32(p), numero);
  AnnoncerChangementClients(profil);
  Tracer(2, "TCommunicationTcpRadirir.TraiterDemandeIdentConnexion () <---");
  return true;
}

bool TCommunicationTcpRadirir::TraiterInfoClient(const TypeDestination& d, uint32_t n, const uint8_t* p) {
  std::string texte = LireTexteCourt(p, 100);
  if (TConnexionTcp* c = TrouverConnexion(d.numeroConnexion); c && n == TailleInfoClient) {
    c->infoClient = texte;
    EnregistrerConnexion(*c, false);
  }
  // Called even when the connection is unknown, so the callback must not assume that the number
  // has a record.
  if (SurInfoClientRecue) SurInfoClientRecue(d.numeroConnexion, texte);
  return true;
}

// The requested state is compared with the server's, not with the client's. If the server is at 0
// and client 4 sends 1, client 4 is marked, the server follows and the answer is 1. If client 6
// then sends 1, the states already agree: it is not marked and gets 0.
bool TCommunicationTcpRadirir::TraiterTraitementLong(const TypeDestination& d, uint32_t, const uint8_t* p) {
  if (!TrouverConnexion(d.numeroConnexion)) return true;
  uint8_t reponse = 0;
  if (p[0] != EtatTraitementLong) {
    ChangerTraitementLong(p[0], PorteeConnexion, d.numeroConnexion);
    reponse = p[0];
  }
  EnvoyerOrdre(DonnerDestinationConnexion(d.numeroConnexion), CM_REPONDRE_TRAITEMENT_LONG, 0, 1, &reponse);
  return true;
}

// ---- Server states ----

void TCommunicationTcpRadirir::NotifierModeExclusif(const TypeDestination& destination, uint8_t portee, uint8_t etat) {
  if (!EstActif()) return;
  uint8_t bloc[TailleBlocExclusif] = {};
  bloc[0] = portee;
  bloc[1] = etat;
  bloc[2] = BaseChangee;
  bloc[3] = ActionExclusive;
  EcrireU32(bloc + 4, NumeroDetenteur);
  EcrireTexteCourt(bloc + 8, 200, MessageExclusif);
  EnvoyerOrdre(destination, CM_NOTIFIER_MODE_EXCLUSIF, 0, TailleBlocExclusif, bloc);
}

// Changes the state of one connection or of the whole server and returns false if nothing changes
// or the lock is on. A connection's change updates the counter and then, through
// RecalculerExclusif, perhaps the server's state, whose notice leaves before the connection's own.
// The server case does not recalculate, which ends the recursion.
bool TCommunicationTcpRadirir::ChangerEtatExclusif(uint8_t etat, uint8_t portee, uint32_t numero) {
  TypeDestination destination;
  if (portee == PorteeServeur) {
    if (etat == EtatExclusif || VerrouExclusif) return false;
    EtatExclusif = etat;
    destination = {0, DestNonIdentifiesSauf};
  } else if (portee == PorteeConnexion) {
    TConnexionTcp* c = TrouverConnexion(numero);
    if (!c || etat == c->exclusif || VerrouExclusif) return false;
    c->exclusif = etat;
    CompterEtats(*c);
    destination = DonnerDestinationConnexion(numero);
  } else {
    return false;
  }
  if (SurModeExclusif) SurModeExclusif(numero, etat, MessageExclusif, NumeroDetenteur, ActionExclusive, BaseChangee, portee);
  if (portee == PorteeConnexion) RecalculerExclusif();
  NotifierModeExclusif(destination, portee, etat);
  return true;
}

// For connections, 0 means every client that qualifies. The server's lock is on while at least one
// of them is locked: with 3 and 5 locked, releasing 3 leaves it on and releasing 5 turns it off.
bool TCommunicationTcpRadirir::ChangerVerrou(uint8_t etat, uint8_t portee, uint32_t numero) {
  TypeDestination destination;
  if (portee == PorteeServeur) {
    if (etat == VerrouExclusif) return false;
    VerrouExclusif = etat;
    destination = {0, DestNonIdentifiesSauf};
  } else if (portee == PorteeConnexion) {
    bool change = false, quelquUn = false;
    for (auto& [n, c] : connexions_) {
      if (c->phase >= 3 || c->genreProcess != GP_Client) continue;
      if ((numero == 0 || n == numero) && c->verrou != etat) {
        c->verrou = etat;
        change = true;
      }
      // Computed over all qualifying clients, including those the call does not concern, otherwise
      // releasing one would release the server while another is still locked.
      quelquUn = quelquUn || c->verrou;
    }
    ChangerVerrou(quelquUn ? 1 : 0, PorteeServeur, 0);
    if (!change) return false;
    destination = numero ? DonnerDestinationConnexion(numero) : TypeDestination{0, 0};
  } else {
    return false;
  }
  if (SurVerrou) SurVerrou(numero, portee, etat);
  uint8_t d[2] = {portee, etat};
  EnvoyerOrdre(destination, CM_NOTIFIER_VERROU, 0, sizeof d, d);
  return true;
}

// Works like ChangerEtatExclusif but is not held back by the lock. A connection's change sends no
// notice itself; one leaves only if the recalculation changes the server's state.
bool TCommunicationTcpRadirir::ChangerTraitementLong(uint8_t etat, uint8_t portee, uint32_t numero) {
  if (portee == PorteeServeur) {
    if (etat == EtatTraitementLong) return false;
    EtatTraitementLong = etat;
  } else if (portee == PorteeConnexion) {
    TConnexionTcp* c = TrouverConnexion(numero);
    if (!c || etat == c->traitementLong) return false;
    c->traitementLong = etat;
    CompterEtats(*c);
  } else {
    return false;
  }
  if (SurTraitementLong) SurTraitementLong(numero, portee, etat);
  if (portee == PorteeConnexion) {
    RecalculerTraitementLong();
  } else {
    uint8_t d[TailleTraitementLong] = {etat};
    EnvoyerOrdre({0, DestNonIdentifiesSauf}, CM_NOTIFIER_TRAITEMENT_LONG, 0, sizeof d, d);
  }
  return true;
}

// Keeps the totals without walking the table. Each record remembers whether it is counted, so
// repeated calls do not count it twice. It must run after any change to phase, exclusive mode,
// long processing or admission, or the totals drift. With retire set the record is taken out of
// all of them.
void TCommunicationTcpRadirir::CompterEtats(TConnexionTcp& c, bool retire) {
  const auto compter = [](bool& compte, bool maintenant, uint32_t& nombre) {
    if (compte == maintenant) return;
    compte = maintenant;
    if (maintenant)
      ++nombre;
    else if (nombre > 0)
      --nombre;
  };
  compter(c.compteExclusif, !retire && c.phase < 3 && c.exclusif, nombreExclusifs_);
  compter(c.compteTraitementLong, !retire && c.phase < 3 && c.traitementLong, nombreTraitementsLongs_);
  const bool nonAuthentifiee = !retire && c.EstDirecte() && !EstAdmise(c);
  // Stays set once reached, so the login timer is cancelled for good even if the connection later
  // loses its admission.
  if (!retire && EstAdmise(c)) c.admiseUneFois = true;
  if ((retire || c.admiseUneFois) && c.timerLogin) {
    boucle_.SupprimerTimer(c.timerLogin);
    c.timerLogin = 0;
  }
  // Compared before the address entry is touched, because the bracket operator would create an
  // entry for an address that needs none. The entry is erased at 0 so the map does not keep every
  // address ever seen.
  if (nonAuthentifiee != c.compteNonAuthentifiee) {
    uint32_t& parAdresse = nonAuthentifieesParAdresse_[c.adresseIp];
    compter(c.compteNonAuthentifiee, nonAuthentifiee, nombreNonAuthentifiees_);
    if (nonAuthentifiee)
      ++parAdresse;
    else if (parAdresse > 0)
      --parAdresse;
    if (parAdresse == 0) nonAuthentifieesParAdresse_.erase(c.adresseIp);
  }
}

// A relay is a peer that announced that kind, which TraiterEnvoyerHost checks against the address
// lists when there are any, or a connection this server opened itself. The test on r.socket keeps
// an idle entry at -1 from matching a record without a socket.
bool TCommunicationTcpRadirir::EstRelaisAutorise(const TConnexionTcp& porteur) const {
  if (porteur.genreProcess == GP_Relais) return true;
  for (const TRelais& r : relais_)
    if (r.socket >= 0 && r.socket == porteur.socket) return true;
  return false;
}

// Compared as on or off, so a non-zero state other than 1 is kept while at least one connection is
// counted. If the lock is on the change is refused, and a later announcement makes up for it.
void TCommunicationTcpRadirir::RecalculerExclusif() {
  const uint8_t etat = nombreExclusifs_ > 0 ? 1 : 0;
  if ((etat != 0) != (EtatExclusif != 0)) ChangerEtatExclusif(etat, PorteeServeur, 0);
}

void TCommunicationTcpRadirir::RecalculerTraitementLong() {
  const uint8_t etat = nombreTraitementsLongs_ > 0 ? 1 : 0;
  if ((etat != 0) != (EtatTraitementLong != 0)) ChangerTraitementLong(etat, PorteeServeur, 0);
}

// The states are settled before the callback, so listeners already read the new values.
void TCommunicationTcpRadirir::AnnoncerChangementClients(uint32_t identProfil) {
  RecalculerExclusif();
  RecalculerTraitementLong();
  if (SurClientsChanges) SurClientsChanges(identProfil);
}

// ---- Identification and authentication answers ----

void TCommunicationTcpRadirir::EnvoyerReponseIdentification(uint32_t numero, uint32_t valeur,
                                                            std::string_view texteCle, bool avecCode, uint8_t octet) {
  TConnexionTcp* c = TrouverConnexion(numero);
  if (!c) return;
  // A fresh challenge replaces the former one in the record, and the peer receives it only in
  // encrypted form. It is replaced even if the encryption below fails and nothing is sent.
  TirerOctetsAleatoires(c->defi.data(), 16);
  uint8_t bloc[95] = {};
  if (avecCode) EcrireTexteCourt(bloc, 30, c->codeUtilisateur);
  EcrireU32(bloc + 32, valeur);
  bloc[36] = octet;
  TClassCryptageClientRadirir cryptage;
  cryptage.AffecterGenre(Genre_Cryptage_AES);
  cryptage.AffecterCle(texteCle);
  std::vector<uint8_t> chiffre;
  // The frame has room for exactly 56 encrypted bytes at offset 37, ending at 93 of 95. Any other
  // length gives no answer at all.
  if (!cryptage.Chiffrer(c->defi.data(), 16, chiffre) || chiffre.size() != 56) return;
  std::memcpy(bloc + 37, chiffre.data(), 56);
  EnvoyerOrdre(DonnerDestinationConnexion(numero), CM_REPONSE_IDENTIFICATION, 0, sizeof bloc, bloc);
}

void TCommunicationTcpRadirir::EnvoyerReponseAuthentification(uint32_t numero, uint8_t octet, bool avecBloc,
                                                              uint8_t sortie[16], const uint8_t bloc32[32]) {
  TConnexionTcp* c = TrouverConnexion(numero);
  if (!c) return;
  // The caller gets these 16 bytes through sortie even if encryption fails later; for an unknown
  // connection sortie is left untouched. The same bytes are encrypted under a key built from the
  // user and actor codes and their two texts, which are empty without ServicesUtilisateurs.
  TirerOctetsAleatoires(sortie, 16);
  std::string premier, second;
  if (ServicesUtilisateurs) {
    premier = ServicesUtilisateurs->DonnerTexte(c->premierTexte);
    second = ServicesUtilisateurs->DonnerTexte(c->secondTexte);
  }
  uint8_t bloc[115] = {};
  bloc[0] = octet;
  std::memcpy(bloc + 1, bloc32, 32);
  if (avecBloc)
    std::memcpy(bloc + 33, sortie, 16);
  else
    TirerOctetsAleatoires(bloc + 33, 16);
  // Announces the size of the encrypted part that follows at 56 and ends at 112 of 115. It is a
  // constant, so the length test after Chiffrer has to guarantee it.
  EcrireU32(bloc + 52, 56);
  TClassCryptageClientRadirir cryptage;
  cryptage.AffecterGenre(Genre_Cryptage_AES);
  cryptage.AffecterCle(ConstruireCleAuthentification(c->codeUtilisateur, premier, c->codeActeur, second));
  std::vector<uint8_t> chiffre;
  if (!cryptage.Chiffrer(sortie, 16, chiffre) || chiffre.size() != 56) return;
  std::memcpy(bloc + 56, chiffre.data(), 56);
  EnvoyerOrdre(DonnerDestinationConnexion(numero), CM_REPONSE_AUTHENTIFICATION, 0, sizeof bloc, bloc);
}

// ---- Transfer streams ----

TFluxConnexion* TCommunicationTcpRadirir::CreerFlux(uint32_t numero, TypeGenreStream genre) {
  // Any kind other than StreamBase uses the second slot, so a connection has at most one stream of
  // each sort. The returned pointer leads into the record: it is valid until the connection's
  // record is freed, and its content is lost when the slot is created again or released.
  TConnexionTcp* c = TrouverConnexion(numero);
  if (!c) return nullptr;
  TFluxConnexion& f = genre == StreamBase ? c->fluxBase : c->fluxInfos;
  f = {};  // a fresh slot: what the stream it replaces held is given back now
  f.flux = std::make_unique<TFluxMemoire>();
  return &f;
}

TFluxConnexion* TCommunicationTcpRadirir::DonnerFlux(uint32_t numero, TypeGenreStream genre) {
  TConnexionTcp* c = TrouverConnexion(numero);
  if (!c) return nullptr;
  TFluxConnexion& f = genre == StreamBase ? c->fluxBase : c->fluxInfos;
  // A slot without a stream is reported as null, so callers need a single test for both an unknown
  // connection and a transfer that was not started.
  return f.flux ? &f : nullptr;
}

void TCommunicationTcpRadirir::LibererFlux(uint32_t numero, TypeGenreStream genre) {
  if (TConnexionTcp* c = TrouverConnexion(numero)) (genre == StreamBase ? c->fluxBase : c->fluxInfos) = {};
}

}  // namespace korvale
