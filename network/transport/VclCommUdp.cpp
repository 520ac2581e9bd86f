/*
 * Carries the transport's frames over a UDP socket, one frame per datagram, and keeps the table of
 * peers the server transport talks to. Incoming data goes from the event loop to SurSocket, then
 * SurDatagramme, which finds or creates the sender's peer and lets the codec read frames from that
 * peer's buffer; each decoded order returns through TraiterOrdreReseau, where the sender's number
 * is set from pairLecture_. Outgoing frames pass through EnvoyerTrameVers, which picks the
 * addresses, and EnvoyerDatagrammeVers, which encrypts and sends. Callbacks may remove a peer
 * midway, so code that calls out keeps peer numbers or copies rather than record pointers.
 */
#include "network/transport/VclCommUdp.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace korvale {

// ===================== TCommunicationUdp =====================

TCommunicationUdp::TCommunicationUdp(TBoucleEvenements& boucle) : TCommunicationIp(boucle) {
  genreTransport_ = 0;
}

// The descriptor leaves the event loop before it is closed: the system may give a closed number to
// the next socket opened, and the loop would then watch the wrong one.
TCommunicationUdp::~TCommunicationUdp() {
  if (socket_ >= 0) {
    boucle_.RetirerDescripteur(socket_);
    FermerSocket(socket_);
  }
}

uint16_t TCommunicationUdp::DonnerPortLocal() const { return socket_ >= 0 ? DonnerPointLocal(socket_).port : 0; }

void TCommunicationUdp::Message(const std::string& texte) {
  DernierMessage = texte;
  if (SurMessage) SurMessage(texte);
}

// Success needs four steps in order: resolve port and address, open the socket, register it with
// the loop, activate the base. A failure in the first three reports a message and leaves the base
// inactive.
bool TCommunicationUdp::ActiverCommunication() {
  Tracer(2, "TCommunicationUdp(" + Identite() + ").ActiverCommunication (port local = \"" + Port +
                "\", adresse locale = \"" + AdresseLocale + "\") --->");
  DerniereErreur = 0;
  std::optional<uint16_t> port = ResoudrePort(Port, "udp");
  std::optional<uint32_t> adresse = ResoudreHote(AdresseLocale.empty() ? "0.0.0.0" : AdresseLocale);
  bool reussi = false;
  if (!port || !adresse) {
    DerniereErreur = 11004;
    // The message bytes are Windows-1252, where \xE9 is an e acute. A hex escape takes in all the
    // hex digits that follow it, so a letter from a to f right after one needs a split literal.
    Message("R\xE9solution du port udp '" + Port + "' impossible. V\xE9rifier la configuration r\xE9seau.");
  } else {
    int erreur = 0;
    socket_ = OuvrirUdp(TPointIp{*adresse, *port}, erreur);
    if (socket_ < 0) {
      DerniereErreur = erreur;
      Message(erreur == EADDRINUSE ? "Impossible d'activer le port udp '" + Port +
                                         "' car il est utilis\xE9 par une autre application."
                                   : std::string("Une erreur r\xE9seau est survenue sur la communication UDP"));
    } else if (!boucle_.AjouterDescripteur(socket_, evLecture, [this](int, uint32_t) { SurSocket(); })) {
      // Going back to -1 restores the inactive state that the other methods test, and keeps a
      // later deactivation from closing the number twice.
      FermerSocket(socket_);
      socket_ = -1;
      Message("Une erreur r\xE9seau est survenue sur la communication UDP");
    } else {
      reussi = TCommunicationIp::ActiverCommunication();
    }
  }
  Tracer(2, "TCommunicationUdp(" + Identite() + ").ActiverCommunication () <---");
  return reussi;
}

bool TCommunicationUdp::DesactiverCommunication(uint8_t raison) {
  Tracer(2, "TCommunicationUdp(" + Identite() + ").DesactiverCommunication () --->");
  // The base is deactivated while the socket is still open, so a frame sent during that step can
  // still leave.
  TCommunicationIp::DesactiverCommunication(raison);
  if (socket_ >= 0) {
    boucle_.RetirerDescripteur(socket_);
    FermerSocket(socket_);
    socket_ = -1;
  }
  Tracer(2, "TCommunicationUdp(" + Identite() + ").DesactiverCommunication () <---");
  return true;
}

void TCommunicationUdp::SurSocket() {
  uint8_t tampon[TailleDatagrammeMaximale];
  TPointIp expediteur;
  int64_t n = RecevoirDatagramme(socket_, tampon, sizeof tampon, expediteur);
  // A result of zero or less stops here, before a peer could be created or its silence timer
  // renewed.
  if (n <= 0) return;
  SurDatagramme(expediteur, tampon, static_cast<uint32_t>(n));
}

void TCommunicationUdp::EnvoyerDatagrammeVers(const TPointIp& destinataire, const uint8_t* trame, uint32_t longueur) {
  if (socket_ < 0) return;
  // The span returned by the codec may view this vector, so the vector must live until the
  // datagram is sent. An empty span means there is nothing to send.
  std::vector<uint8_t> copie;
  std::span<const uint8_t> chiffree = codec_.ChiffrerTrame({trame, longueur}, ReglageEnvoi, copie);
  if (chiffree.empty()) return;
  EnvoyerDatagramme(socket_, chiffree.data(), static_cast<uint32_t>(chiffree.size()), destinataire);
}

// ===================== TCommunicationUdpRadirir =====================

TCommunicationUdpRadirir::TCommunicationUdpRadirir(TBoucleEvenements& boucle)
    : TCommunicationUdp(boucle), limiteur_(boucle.Horloge()) {
  GenreProcess = GP_Radirir;
  // Both size limits are 12, so the handler can read p[1] and up to 10 characters after it. The
  // comparison includes the length byte: with the code "AB" it covers 3 bytes (2, 'A', 'B'), and a
  // request for "ABC" fails on the first one.
  DeclarerOrdre(CM_DEMANDER_PRESENCE, "CM_DEMANDER_PRESENCE",
                [this](std::string_view, const TypeDestination& d, uint32_t, const uint8_t* p, uint32_t) {
                  uint8_t propre[1 + 10];
                  EcrireTexteCourt(propre, 10, CodeApplication);
                  const size_t longueur = p[1];
                  // Length byte and characters, byte for byte; the process kind is not checked.
                  if (longueur <= 10 && std::memcmp(p + 1, propre, 1 + longueur) == 0 && Pair(d.numeroConnexion))
                    EnvoyerOrdre({d.numeroConnexion, DestConnexion}, CM_SIGNALER_PRESENCE);
                  return true;
                }, TailleDemandePresence, TailleDemandePresence);
  DeclarerOrdre(CM_SIGNALER_PRESENCE, "CM_SIGNALER_PRESENCE",
                [this](std::string_view, const TypeDestination& d, uint32_t n, const uint8_t*, uint32_t) {
                  if (n == 0 && SurPresenceRepondue)
                    if (TPairUdp* pair = Pair(d.numeroConnexion)) SurPresenceRepondue(pair->pair, *this);
                  return false;
                }, 0, 0);
}

// Cancels the timers and gives back each record's buffer reference directly. Unlike SupprimerPair
// it signals no disconnection and calls no callback, since the object is already being destroyed.
TCommunicationUdpRadirir::~TCommunicationUdpRadirir() {
  *vivant_ = false;
  for (auto& [n, p] : pairs_) {
    boucle_.SupprimerTimer(p->timerSilence);
    if (p->lecture) p->lecture->Relacher();
  }
}

TPairUdp* TCommunicationUdpRadirir::Pair(uint32_t numero) {
  auto it = pairs_.find(numero);
  return it == pairs_.end() ? nullptr : it->second.get();
}

std::vector<uint32_t> TCommunicationUdpRadirir::ListerPairs() const {
  std::vector<uint32_t> numeros;
  for (const auto& [numero, pair] : pairs_) numeros.push_back(numero);
  return numeros;
}

const TPairUdp* TCommunicationUdpRadirir::TrouverPairNumero(uint32_t numero) const {
  auto it = pairs_.find(numero);
  return it == pairs_.end() ? nullptr : it->second.get();
}

// Linear search by address and port together: two programs on one machine are two peers. The
// pointer is valid only until that peer is removed.
const TPairUdp* TCommunicationUdpRadirir::TrouverPair(const TPointIp& pair) const {
  for (auto& [n, p] : pairs_)
    if (p->pair == pair) return p.get();
  return nullptr;
}

void TCommunicationUdpRadirir::EnvoyerDemandePresence() {
  // Zeroed first, so that the bytes after a code shorter than 10 characters do not carry leftover
  // stack contents.
  uint8_t d[TailleDemandePresence] = {};
  d[0] = GenreProcess;
  EcrireTexteCourt(d + 1, 10, CodeApplication);
  EnvoyerOrdre({0, DestDiffusion}, CM_DEMANDER_PRESENCE, 0, sizeof d, d);
}

bool TCommunicationUdpRadirir::ActiverCommunication() {
  Tracer(2, "TCommunicationUdpRadirir(" + Identite() + ").ActiverCommunication (port serveur = \"" + Port +
                "\", adresse serveur = \"" + AdresseLocale + "\") --->");
  // Read before the socket opens, so that SurDatagramme can recognise our own broadcast from the
  // first datagram on.
  adressesLocales_ = AdressesLocales();
  bool reussi = TCommunicationUdp::ActiverCommunication();
  if (SurPresenceRepondue) {
    // Must precede the request: the broadcast branch of EnvoyerTrameVers resolves SecondPort when
    // the frame is sent.
    SecondPort = Port;
    EnvoyerDemandePresence();
  }
  Tracer(2, "TCommunicationUdpRadirir(" + Identite() + ").ActiverCommunication () <---");
  return reussi;
}

bool TCommunicationUdpRadirir::DesactiverCommunication(uint8_t raison) {
  Tracer(2, "TCommunicationUdpRadirir(" + Identite() + ").DesactiverCommunication () --->");
  // The socket closes first, so nothing that the removals below trigger can reach the network.
  // Each removal takes the first remaining entry afresh because SupprimerPair calls out and the
  // map may change meanwhile.
  TCommunicationUdp::DesactiverCommunication(raison);
  while (!pairs_.empty()) SupprimerPair(pairs_.begin()->first, false);
  Tracer(2, "TCommunicationUdpRadirir(" + Identite() + ").DesactiverCommunication () <---");
  return true;
}

void TCommunicationUdpRadirir::SurDatagramme(const TPointIp& expediteur, const uint8_t* octets, uint32_t longueur) {
  const uint16_t portPropre = DonnerPortLocal();
  // Both port and address must match: another program on this machine, sending from a different
  // port, is still a peer.
  if (expediteur.port == portPropre &&
      std::find(adressesLocales_.begin(), adressesLocales_.end(), expediteur.adresse) != adressesLocales_.end())
    return;  // the echo of our own broadcast
  // The limiter comes before the peer lookup, so a refused datagram neither creates a peer nor
  // extends the life of an existing one.
  if (!limiteur_.AccepterDemande()) return;
  TPairUdp* pair = TrouverOuCreerPair(expediteur);
  if (!pair) return;
  TBufferDynamique* lecture = pair->lecture;
  // An order read below may remove this very peer, which releases the record's reference. The
  // extra reference keeps the buffer alive until reading ends, and the address and settings are
  // copied for the same reason.
  lecture->Retenir();
  lecture->Ajouter(octets, longueur);
  const std::string adresseIp = pair->adresseIp;
  const ReglageChiffrement reception = pair->reception;
  // The previous number is saved and put back rather than set to 0, so a read started inside
  // another leaves the outer one with its right sender.
  const uint32_t precedent = pairLecture_;
  pairLecture_ = pair->numero;
  codec_.LireTrames(*this, *lecture, adresseIp, reception, ListeNoire);
  pairLecture_ = precedent;
  lecture->Relacher();
}

// Restarts the silence delay: the old timer is cancelled and a new one of 20000 ms is added, so
// the peer expires only after a full delay without an admitted datagram.
void TCommunicationUdpRadirir::ArmerSilence(TPairUdp& pair) {
  if (pair.timerSilence) boucle_.SupprimerTimer(pair.timerSilence);
  // The timer captures the number, not the record, and looks the peer up when it fires. The weak
  // pointer expires with the transport, which makes a late call harmless to a destroyed object.
  const uint32_t numero = pair.numero;
  std::weak_ptr<bool> vivant = vivant_;
  pair.timerSilence = boucle_.AjouterTimer(DelaiSilencePair, [this, vivant, numero] {
    if (vivant.expired()) return;
    if (TPairUdp* p = Pair(numero)) {
      // This timer has just fired, so its identifier is cleared to keep SupprimerPair from
      // cancelling it.
      p->timerSilence = 0;
      SupprimerPair(numero, true);
    }
  });
}

TPairUdp* TCommunicationUdpRadirir::TrouverOuCreerPair(const TPointIp& expediteur) {
  for (auto& [n, p] : pairs_)
    if (p->pair == expediteur) {
      ArmerSilence(*p);
      return p.get();
    }
  const std::string ip = TexteAdresseIp(expediteur.adresse);
  // The address filter is asked only for a sender that is not yet a peer; a refusal leaves the
  // table untouched.
  if (!FiltrerAdresse(ip)) return nullptr;
  auto p = std::make_unique<TPairUdp>();
  p->pair = expediteur;
  p->adresseIp = ip;
  // Numbers start at 1 and are not given again after a removal. Zero stays free to mean "no peer
  // being read" in pairLecture_.
  p->numero = prochainNumero_++;
  p->heureCreation = HorlogeMuraleSysteme().Maintenant();
  p->lecture = TBufferDynamique::Creer();
  TPairUdp* pair = p.get();
  pairs_.emplace(pair->numero, std::move(p));
  ArmerSilence(*pair);
  const uint32_t numero = pair->numero;
  if (SurPairsChanges) SurPairsChanges(*this);
  DemanderHost({numero, DestConnexion});
  // Looked up again because SurPairsChanges or the host request may have removed the new peer; the
  // caller then gets null.
  return Pair(numero);
}

// The record leaves the map before anything is signalled, so a nested call for the same number
// finds nothing and returns. The local pointer keeps the record alive until its timer and buffer
// are released.
void TCommunicationUdpRadirir::SupprimerPair(uint32_t numero, bool notifier) {
  auto it = pairs_.find(numero);
  if (it == pairs_.end()) return;
  std::unique_ptr<TPairUdp> p = std::move(it->second);
  pairs_.erase(it);
  SignalerDeconnexionClient(numero, 0);
  if (p->timerSilence) boucle_.SupprimerTimer(p->timerSilence);
  if (p->lecture) p->lecture->Relacher();
  if (notifier && SurPairsChanges) SurPairsChanges(*this);
}

bool TCommunicationUdpRadirir::TraiterOrdreReseau(std::string_view adresseIp, const TypeDestination& destination,
                                                  uint32_t longueur, const uint8_t* donnees, uint32_t code) {
  TypeDestination expediteur = destination;
  // Outside a datagram read pairLecture_ is 0 and the given number is kept.
  if (pairLecture_) expediteur.numeroConnexion = pairLecture_;
  return TCommunicationUdp::TraiterOrdreReseau(adresseIp, expediteur, longueur, donnees, code);
}

void TCommunicationUdpRadirir::EnvoyerTrameVers(const TypeDestination& destination, const uint8_t* trame,
                                                uint32_t longueur) {
  std::vector<TPointIp> cibles;
  if (destination.genre == DestTousSauf) {
    // Addresses are copied out of the map before sending, so the sending loop does not depend on
    // the peer table.
    for (auto& [n, p] : pairs_) cibles.push_back(p->pair);
    // Peer-address order: the address's octets from the first, then the port.
    std::sort(cibles.begin(), cibles.end(), [](const TPointIp& a, const TPointIp& b) {
      uint32_t x = __builtin_bswap32(a.adresse), y = __builtin_bswap32(b.adresse);
      return x != y ? x < y : a.port < b.port;
    });
  } else if (destination.genre == DestConnexion) {
    if (TPairUdp* p = Pair(destination.numeroConnexion)) cibles.push_back(p->pair);
  } else if (destination.genre == DestDiffusion) {
    // Resolved at each broadcast, so a changed port or address applies to the next one. If either
    // fails to resolve, the frame has no target.
    std::optional<uint16_t> port = ResoudrePort(SecondPort, "udp");
    std::optional<uint32_t> adresse = ResoudreHote(AdresseDiffusion);
    if (port && adresse) cibles.push_back(TPointIp{*adresse, *port});
  }
  for (const TPointIp& cible : cibles) EnvoyerDatagrammeVers(cible, trame, longueur);
}

// Stores a peer's host information in either of two sizes. A block of another size leaves the
// record as it was, but is still signalled, as zeroes.
bool TCommunicationUdpRadirir::TraiterEnvoyerHost(std::string_view, const TypeDestination& d, uint32_t n,
                                                  const uint8_t* p) {
  TPairUdp* pair = Pair(d.numeroConnexion);
  if (!pair) return true;
  std::array<uint8_t, TailleHostClient> bloc{};
  if (n == TailleHostClient || n == TailleHostAncien) {
    std::memcpy(bloc.data(), p, n);
    pair->genreProcess = p[0];
    pair->nomHote = LireTexteCourt(p + 1, 31);
    // The short form fills only 16 bytes, so older contents are cleared first. Both forms share
    // one layout: byte 33 goes to index 0, hence byte 37 to index 4.
    pair->donneesHote.fill(0);
    if (n == TailleHostClient)
      std::memcpy(pair->donneesHote.data(), p + 33, 272);
    else
      std::memcpy(pair->donneesHote.data() + 4, p + 37, 16);
  }
  SignalerHostRecu(d.numeroConnexion, bloc.data());
  if (SurPairsChanges) SurPairsChanges(*this);
  return true;
}

bool TCommunicationUdpRadirir::TraiterDemanderHost(std::string_view, const TypeDestination& d) {
  if (Pair(d.numeroConnexion)) EnvoyerInfosHost({d.numeroConnexion, DestConnexion});
  return true;
}

bool TCommunicationUdpRadirir::TraiterDeconnexion(std::string_view, const TypeDestination& d, uint32_t,
                                                  const uint8_t*) {
  // The peer is removed at once, without waiting for its silence timer.
  if (Pair(d.numeroConnexion)) SupprimerPair(d.numeroConnexion, true);
  return false;
}

}  // namespace korvale
