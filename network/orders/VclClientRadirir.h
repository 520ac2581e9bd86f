#pragma once
// TBcClientRadirir: turns the TCP transport into an order service. It sends orders (request
// form) and waits for their answers on a nested run of the event loop, sends orders without
// waiting, and runs the orders it receives, answering them (response form) when the sender
// waits; a failure while running or answering goes back as a TOrdreDeclencherException.
// It answers IInterlocuteurReseau, so network interlocutors send through it.
//
// Received orders are created only from classes that are orders (TOrdreReseau descendants known
// by name) and that EstTraitementOrdreReseauAutorise allows, before any byte of their data is
// read. One synchronous send waits at a time; a second during the wait answers empty at once.
//
// Received requests (0x70001) go to `ExecuterRequete` when `EstTraitementRequeteAutorise`
// allows them; a refused request, or one that arrives with no handler set, is answered at once
// with the single byte 0, so a peer never waits for an answer that cannot come. An order that
// raises, whatever the class of what it raises, answers a waiting sender with its failure.
// Socket errors and long-processing changes are the TCP transport's own events
// (`SurErreurSocketTcp`, `SurChangementTraitementLongEnCours` give them).
//
// Settings held here and copied into the transports when set and when a transport is attached:
// the application's kind (3, a client, after construction) and name (at most 10 characters; an
// empty name leaves the name the transport's owner gave it). The
// TCP keep-alive and the port texts are the transports' own. The six stream messages are
// declared on the TCP transport; a plain client serves no stream (`EstStreamAutorise` false), so
// a peer asking it for one is answered CM_STREAM_REFUSE rather than left waiting.
// The TCP transport is given and not owned. Main thread only (the transport's loop).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "network/orders/Interlocuteur.h"
#include "network/transport/VclCommTcp.h"

namespace korvale {

class TBcClientRadirir : public TObjetInterfacable, public virtual IInterlocuteurReseau {
  KORVALE_CLASSE(TBcClientRadirir, TObjetInterfacable)
  TBcClientRadirir();
  ~TBcClientRadirir() override;

  // What a transport's owner had set on its activation events before the component was attached
  // (called first, and put back when the component detaches).
  struct TEvenementsTransport {
    std::function<bool(TCommunicationIp&)> AvantActiver, AvantDesactiver;
    std::function<void(TCommunicationIp&)> Active, Desactive;
  };

  // ---- Settings ----
  uint8_t DonnerGenreApplication() const noexcept { return genreApplication_; }
  void AffecterGenreApplication(uint8_t genre);
  const std::string& DonnerNomApplication() const noexcept { return nomApplication_; }
  void AffecterNomApplication(const std::string& nom);  // cut to 10 characters
  // Keep-alive probes on the TCP transport's connections (false without a TCP transport).
  bool KeepSocketTcpAlive() const;
  void AffecterKeepSocketTcpAlive(bool actif);
  // The port texts of the two transports ("" without the transport).
  std::string DonnerPortUdpRadirir() const;
  void AffecterPortUdpRadirir(const std::string& port);
  std::string DonnerPortTcpRadirir() const;
  void AffecterPortTcpRadirir(const std::string& port);
  // Both port texts back to "0".
  virtual void RemettreParametresParDefaut();
  // The server profile under which this component serves its clients (0 none).
  uint32_t DonnerIdentProfilRadirir() const noexcept { return identProfilRadirir_; }
  void AffecterProfilRadirir(uint32_t ident);

  // Attaches the TCP transport (not owned) and wires its order events and its activation events.
  void AttacherTcp(TCommunicationTcp* tcp);
  TCommunicationTcp* Tcp() const noexcept { return tcp_; }
  // Attaches the UDP transport (not owned; the presence service) and wires its activation events.
  void AttacherUdp(TCommunicationIp* udp);
  TCommunicationIp* Udp() const noexcept { return udp_; }

  // Asked before a transport is activated or deactivated: the answer permits it (unset: true).
  std::function<bool()> SurRequeteActivationUdp, SurRequeteDesactivationUdp, SurRequeteActivationTcp,
      SurRequeteDesactivationTcp;
  // Told after the change.
  std::function<void()> SurActivationUdp, SurDesactivationUdp, SurActivationTcp, SurDesactivationTcp;
  // A text message (CM_ENVOYER_MESSAGE) arrived; answers whether it was handled. Unhandled, its
  // text goes to the application's message box.
  std::function<bool(uint32_t connexion, const std::string& texte)> SurReceptionMessageClient;

  // Deactivates the transports: bit 1 UDP, bit 2 TCP, except that TCP stays when bit 1 was given
  // too and UDP is still active afterwards (it refused to stop); 0 means both.
  void Desactiver(uint32_t lesquels);
  bool EstActif() { return EstActifTcp() || EstActifUdp(); }
  // A client holds the exclusive mode locked (the TCP transport's lock flag).
  bool EstModeExclusifVerrouille() const { return tcp_ && tcp_->VerrouExclusif != 0; }

  // Answers whether a received order of that class may run on that connection; unset: true
  // unless the transport is in exclusive mode.
  std::function<bool(uint32_t connexion, const std::string& nomClasse)> SurTraitementOrdreReseauAutorise;
  // Answers whether a received request may run; unset: true unless the transport is in
  // exclusive mode.
  std::function<bool(uint32_t connexion, uint32_t codeRequete)> SurTraitementRequeteAutorise;
  // Runs a received request (the server application dispatches it and answers it).
  std::function<void(TBcClientRadirir&, uint32_t connexion, uint32_t longueur, const uint8_t* donnees,
                     uint32_t parametre, uint32_t codeRequete)> ExecuterRequete;
  // The transport's events, kept in the transport (set after AttacherTcp).
  auto& SurErreurSocketTcp() { return tcp_->SurErreurSocket; }
  auto& SurChangementTraitementLongEnCours() { return tcp_->SurTraitementLong; }

  TResultat* EnvoyerOrdreReseauSynchrone(const TDestinataire& destination, TOrdreReseau* ordre) override;
  int32_t EnvoyerOrdreReseauAsynchrone(const TDestinataire& destination, TOrdreReseau* ordre) override;
  bool EstActifUdp() override { return udp_ && udp_->EstActif(); }
  bool EstActifTcp() override { return tcp_ && tcp_->EstActif(); }

  virtual bool EstTraitementOrdreReseauAutorise(uint32_t connexion, const std::string& nomClasse);
  virtual bool EstTraitementRequeteAutorise(uint32_t connexion, uint32_t codeRequete);
  // A request arrived on a connection: run it through ExecuterRequete, or answer [0].
  virtual void ExecuterRequeteRecue(uint32_t connexion, uint32_t longueur, const uint8_t* donnees,
                                    uint32_t parametre, uint32_t codeRequete);
  virtual void AvantExecutionOrdre(TOrdreReseau*) {}
  virtual void ApresExecutionOrdre(TOrdreReseau*) {}
  // Runs an order received on a connection; answers 1.
  virtual int32_t ExecuterOrdreReseauRecu(uint32_t connexion, uint32_t longueur, const uint8_t* donnees,
                                          const std::string& nomClasse);
  // Stores the answer of the waiting synchronous send (ignored when none waits).
  void ReceptionReponse(const uint8_t* donnees, uint32_t longueur);
  // An answer to a request arrived: it ends a waiting synchronous send too, whatever it answers,
  // with its first byte as the status and nothing to read (the send then reports the missing
  // answer).
  void ReceptionReponseRequete(const uint8_t* donnees, uint32_t longueur);
  // The TCP side went down: a waiting send ends.
  void TraiterDesactivationTcp();
  // Around each synchronous send (nothing here).
  virtual void AvantEnvoiSynchrone() {}
  virtual void ApresEnvoiSynchrone() {}
  // A text message record (296 bytes) arrived on a connection: given to SurReceptionMessageClient,
  // else shown in the application's message box; answers whether the transport goes on (true).
  virtual bool TraiterMessage(uint32_t connexion, const uint8_t* donnees, uint32_t longueur);
  // Whether that connection may be sent a stream of that kind: none here.
  virtual bool EstStreamAutorise(uint32_t /*connexion*/, uint8_t /*genre*/) { return false; }
  // One of the six stream messages (its length checked by the transport). Here a stream request
  // that EstStreamAutorise refuses is answered CM_STREAM_REFUSE; the rest is ignored.
  virtual bool TraiterMessageFlux(uint32_t connexion, uint32_t code, const uint8_t* donnees, uint32_t longueur);

 protected:
  // Told after the server profile changed (nothing here).
  virtual void ApresAffectationProfilRadirir(uint32_t /*ident*/) {}
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override;

 private:
  void EnvoyerReponseOrdreReseau(TOrdreReseau* ordre, uint32_t connexion);
  // A TOrdreDeclencherException with that failure, when the sender waits.
  void RepondreEchecOrdre(const Exception& e, bool reponseAttendue, uint32_t connexion);
  TCommunicationTcp* tcp_ = nullptr;
  TCommunicationIp* udp_ = nullptr;
  TEvenementsTransport avantTcp_, avantUdp_;
  std::function<void(uint32_t, const uint8_t*, uint32_t)> avantReponseRequete_;
  std::function<void()> desactivationTcp_;
  std::vector<uint32_t> ordresDeclares_;  // declared on the TCP transport by this component
  uint8_t genreApplication_ = GP_Client;
  std::string nomApplication_;
  uint32_t identProfilRadirir_ = 0;
  bool enEnvoi_ = false;
  bool reponseArrivee_ = false;
  std::vector<uint8_t> reponse_;
};

}  // namespace korvale
