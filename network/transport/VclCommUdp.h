// The UDP transport and presence: `TCommunicationUdp` (a UDP socket on the
// event loop, one frame per datagram, its own cipher settings) and
// `TCommunicationUdpRadirir` (the server's: peers, presence requests and
// answers, the presence limiter).
//
// Presence: a request (order 1, 12 bytes: the sender's process kind, then its
// application code as a length byte and up to 10 characters) is broadcast to
// the second port; a transport whose application code is the same, byte for
// byte, answers the sender (order 2, no data). Requests with another code get
// no answer, but their sender still becomes a peer.
//
// Peers: every sender of an admitted datagram (the limiter and the address
// filter admit it) is a peer, numbered from 1, asked for its host information
// when it first appears, and removed after 20 seconds of silence (a timer of
// the event loop), at its disconnect notice, or at deactivation. A server's
// own broadcast coming back to its own port from one of the machine's own
// addresses is ignored.
//
// Senders: the connection number written in a received message is never
// trusted: it is replaced by the number of the peer the datagram came from.
//
// The broadcast address is a setting (`AdresseDiffusion`, 255.255.255.255 by
// default) so that tests and closed networks can keep broadcasts local.
//
// Thread-safety: main thread only. The blacklist is shared, not owned; the
// limiter is owned. No copying.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "network/transport/BlackListageLimitationDemandeDePresence.h"
#include "network/transport/VCLBufferDynamique.h"
#include "network/transport/VclCommIp.h"
#include "platform/BoucleEvenements.h"
#include "platform/SocketsIp.h"

namespace korvale {

inline constexpr uint32_t TailleDemandePresence = 12;
inline constexpr uint32_t TailleDatagrammeMaximale = 10241;
inline constexpr TInstantMs DelaiSilencePair = 20000;

struct TPairUdp {
  TPointIp pair;
  std::string adresseIp;
  uint8_t genreProcess = GP_Inconnu;
  std::string nomHote;
  std::array<uint8_t, 272> donneesHote{};
  uint32_t numero = 0;  // == carrier number
  uint8_t tcp = 0;
  uint8_t phase = 6;
  uint8_t visible = 1;
  TDateTime heureCreation = 0;
  TBufferDynamique* lecture = nullptr;  // one reference held by the record
  TIdentTimer timerSilence = 0;
  ReglageChiffrement envoi;
  ReglageChiffrement reception;
};

class TCommunicationUdp : public TCommunicationIp {
public:
  explicit TCommunicationUdp(TBoucleEvenements& boucle);
  ~TCommunicationUdp() override;

  ReglageChiffrement ReglageEnvoi;
  ReglageChiffrement ReglageReception;
  std::string AdresseDiffusion = "255.255.255.255";
  // A message for the user (activation failures); the last one is kept too.
  std::function<void(const std::string&)> SurMessage;
  std::string DernierMessage;
  int DerniereErreur = 0;

  // The local port the socket is bound to (0 while inactive).
  uint16_t DonnerPortLocal() const;

protected:
  bool ActiverCommunication() override;
  bool DesactiverCommunication(uint8_t raison) override;
  void EnvoyerDatagrammeVers(const TPointIp& destinataire, const uint8_t* trame, uint32_t longueur);
  virtual void SurDatagramme(const TPointIp& expediteur, const uint8_t* octets, uint32_t longueur) = 0;
  void Message(const std::string& texte);

  int socket_ = -1;
  uint32_t prochainNumero_ = 1;

private:
  void SurSocket();
};

class TCommunicationUdpRadirir : public TCommunicationUdp {
public:
  explicit TCommunicationUdpRadirir(TBoucleEvenements& boucle = DonnerBoucleEvenements());
  ~TCommunicationUdpRadirir() override;

  std::function<void(TCommunicationUdpRadirir&)> SurPairsChanges;
  // Presence answered by a peer; when assigned, activation also broadcasts
  // the transport's own presence request.
  std::function<void(const TPointIp& pair, TCommunicationUdpRadirir&)> SurPresenceRepondue;

  void EnvoyerDemandePresence();
  TClassLimitationDemandeDePresence& DonnerLimiteur() { return limiteur_; }

  const TPairUdp* TrouverPair(const TPointIp& pair) const;
  const TPairUdp* TrouverPairNumero(uint32_t numero) const;
  size_t DonnerNombrePairs() const { return pairs_.size(); }
  // Numbers of the peers, in peer-number order.
  std::vector<uint32_t> ListerPairs() const;
  void SupprimerPair(uint32_t numero, bool notifier);

  bool TraiterOrdreReseau(std::string_view adresseIp, const TypeDestination& destination, uint32_t longueur,
                          const uint8_t* donnees, uint32_t code) override;

protected:
  bool ActiverCommunication() override;
  bool DesactiverCommunication(uint8_t raison) override;
  void EnvoyerTrameVers(const TypeDestination& destination, const uint8_t* trame, uint32_t longueur) override;
  void SurDatagramme(const TPointIp& expediteur, const uint8_t* octets, uint32_t longueur) override;
  bool TraiterEnvoyerHost(std::string_view, const TypeDestination&, uint32_t, const uint8_t*) override;
  bool TraiterDeconnexion(std::string_view, const TypeDestination&, uint32_t, const uint8_t*) override;
  bool TraiterDemanderHost(std::string_view, const TypeDestination&) override;

private:
  TPairUdp* TrouverOuCreerPair(const TPointIp& expediteur);
  TPairUdp* Pair(uint32_t numero);
  void ArmerSilence(TPairUdp& pair);

  TClassLimitationDemandeDePresence limiteur_;
  std::map<uint32_t, std::unique_ptr<TPairUdp>> pairs_;
  std::vector<uint32_t> adressesLocales_;
  uint32_t pairLecture_ = 0;
  std::shared_ptr<bool> vivant_ = std::make_shared<bool>(true);
};

}  // namespace korvale
