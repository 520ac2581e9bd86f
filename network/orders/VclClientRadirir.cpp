/*
 * Links a component to its UDP and TCP transports, and sends and executes network orders over TCP.
 * Attaching a transport installs handlers on it; detaching puts back the activation and
 * request-reply handlers found there. A synchronous send serialises the order and runs the TCP
 * loop until a reply or a deactivation sets reponseArrivee_, then reads the answer from reponse_.
 * In the other direction, a received order is checked by class name and authorisation, rebuilt,
 * executed and answered, a failure travelling back as a TOrdreDeclencherException. enEnvoi_ admits
 * one synchronous send at a time, and replies arriving outside it are ignored.
 */
#include "network/orders/VclClientRadirir.h"

#include "foundation/text/BinaryFormatter.h"
#include "network/orders/FSModeReponse.h"
#include "network/orders/FSModeRequete.h"
#include "network/orders/OrdreDeclencherException.h"
#include "foundation/text/Traduction.h"
#include "foundation/values/TexteCourt.h"
#include "platform/AffichageMessage.h"

namespace korvale {

namespace {
// The cast is unchecked: the formatter must be working on a TFluxMemoire.
std::string OctetsDe(TBinaryFormatter& f) { return static_cast<TFluxMemoire*>(f.DonnerFlux())->Texte(); }
// Data received from a peer, to be read from the start. Every read that runs out of data
// raises, as a cut class name does: the values an order reads after its last object are plain
// reads whose failure it does not check, and a message cut there would otherwise be read whole,
// with zeros and empty texts for the bytes that never came.
void Charger(TBinaryFormatter& f, const uint8_t* donnees, uint32_t longueur) {
  f.LeverExceptions = true;
  if (longueur) f.DonnerFlux()->Ecrire(donnees, static_cast<int32_t>(longueur));
  // Writing leaves the position after the last byte, where the first read would find nothing.
  f.DonnerFlux()->DefinirPosition(0);
}
// The class of that name when it is a known order class, else none.
TClasse ClasseOrdre(const std::string& nom) {
  // Held until the return, so the lookup and both uses of the class information happen under one
  // lock.
  TVerrouMetaInfo verrou;
  IPtr<IMetaInfoClasse> meta = Supports<IMetaInfoClasse>(TSingletonMetaInfo::DonnerMetaInfoParNom(nom));
  // A registered class that is not an order is turned down too, so a peer cannot have an arbitrary
  // known class created by naming it.
  if (!meta || !HeriteDe(meta->DonnerClasse(), TOrdreReseau::ClasseStatique())) return nullptr;
  return meta->DonnerClasse();
}
}  // namespace

TBcClientRadirir::TBcClientRadirir() : TObjetInterfacable(nullptr, false) {
  // Kept in a member because ConnecterActivation stores a reference to the function it is given; a
  // temporary lambda would be gone by the time the transport is deactivated.
  desactivationTcp_ = [this] { TraiterDesactivationTcp(); };
}

TBcClientRadirir::~TBcClientRadirir() {
  // The handlers left on the transports capture this object or refer to its members, so they must
  // be removed before it goes.
  AttacherTcp(nullptr);
  AttacherUdp(nullptr);
}

namespace {
// The permission and activation events of one transport, passed on to the component's after
// what the transport's owner had set there (kept in `avant`, put back at detachment): a change
// is permitted when both permit it.
void ConnecterActivation(TCommunicationIp* t, TBcClientRadirir::TEvenementsTransport& avant,
                         const std::function<bool()>& requeteActivation, const std::function<bool()>& requeteDesactivation,
                         const std::function<void()>& activation, const std::function<void()>& desactivation) {
  // Saved before being overwritten. Each lambda below copies the owner's handler but holds the
  // component's by reference, so a component handler set after the attachment still takes effect,
  // and those function objects must outlive the attachment.
  avant = {t->SurAvantActiver, t->SurAvantDesactiver, t->SurActive, t->SurDesactive};
  t->SurAvantActiver = [&requeteActivation, p = avant.AvantActiver](TCommunicationIp& c) {
    // An unset handler permits. When the owner's refuses, the component's is not asked.
    return (!p || p(c)) && (!requeteActivation || requeteActivation());
  };
  t->SurAvantDesactiver = [&requeteDesactivation, p = avant.AvantDesactiver](TCommunicationIp& c) {
    return (!p || p(c)) && (!requeteDesactivation || requeteDesactivation());
  };
  t->SurActive = [&activation, p = avant.Active](TCommunicationIp& c) {
    if (p) p(c);
    if (activation) activation();
  };
  t->SurDesactive = [&desactivation, p = avant.Desactive](TCommunicationIp& c) {
    if (p) p(c);
    if (desactivation) desactivation();
  };
}
// Writes to the transport, which must therefore still exist when it is detached or replaced.
void DeconnecterActivation(TCommunicationIp* t, TBcClientRadirir::TEvenementsTransport& avant) {
  t->SurAvantActiver = std::move(avant.AvantActiver);
  t->SurAvantDesactiver = std::move(avant.AvantDesactiver);
  t->SurActive = std::move(avant.Active);
  t->SurDesactive = std::move(avant.Desactive);
  avant = {};
}
}  // namespace

void TBcClientRadirir::AttacherUdp(TCommunicationIp* udp) {
  // The old handlers are put back before the new ones are read, so attaching the same transport
  // twice does not chain this component's handlers onto themselves.
  if (udp_) DeconnecterActivation(udp_, avantUdp_);
  udp_ = udp;
  if (!udp_) return;
  ConnecterActivation(udp_, avantUdp_, SurRequeteActivationUdp, SurRequeteDesactivationUdp, SurActivationUdp,
                      SurDesactivationUdp);
  // The kind and name may have been set before any transport was there, so they are applied again
  // here. An empty name leaves the transport's own code in place.
  udp_->GenreProcess = static_cast<TypeGenreProcess>(genreApplication_);
  if (!nomApplication_.empty()) udp_->CodeApplication = nomApplication_;
}

// ---- Settings ----

void TBcClientRadirir::AffecterGenreApplication(uint8_t genre) {
  genreApplication_ = genre;
  for (TCommunicationIp* t : {static_cast<TCommunicationIp*>(tcp_), udp_})
    if (t) t->GenreProcess = static_cast<TypeGenreProcess>(genre);
}

void TBcClientRadirir::AffecterNomApplication(const std::string& nom) {
  // At most 10 bytes are kept: "ABCDEFGHIJKL" becomes "ABCDEFGHIJ".
  nomApplication_ = nom.substr(0, 10);
  for (TCommunicationIp* t : {static_cast<TCommunicationIp*>(tcp_), udp_})
    if (t) t->CodeApplication = nomApplication_;
}

bool TBcClientRadirir::KeepSocketTcpAlive() const { return tcp_ && tcp_->KeepSocketAlive; }
// Without a TCP transport the value is dropped, not remembered for a later attachment as the
// application's kind and name are. The port setters below behave the same way.
void TBcClientRadirir::AffecterKeepSocketTcpAlive(bool actif) {
  if (tcp_) tcp_->KeepSocketAlive = actif;
}

std::string TBcClientRadirir::DonnerPortUdpRadirir() const { return udp_ ? udp_->Port : std::string(); }
void TBcClientRadirir::AffecterPortUdpRadirir(const std::string& port) {
  if (udp_) udp_->Port = port;
}
std::string TBcClientRadirir::DonnerPortTcpRadirir() const { return tcp_ ? tcp_->Port : std::string(); }
void TBcClientRadirir::AffecterPortTcpRadirir(const std::string& port) {
  if (tcp_) tcp_->Port = port;
}

void TBcClientRadirir::RemettreParametresParDefaut() {
  AffecterPortUdpRadirir("0");
  AffecterPortTcpRadirir("0");
}

void TBcClientRadirir::AffecterProfilRadirir(uint32_t ident) {
  // Stored first, so that the hook already finds the new profile in the object.
  identProfilRadirir_ = ident;
  ApresAffectationProfilRadirir(ident);
}

// Acts on a refused stream request alone; the other stream messages are accepted without effect.
// Reading the first byte relies on the length of 1 declared for that message in AttacherTcp.
bool TBcClientRadirir::TraiterMessageFlux(uint32_t connexion, uint32_t code, const uint8_t* donnees, uint32_t) {
  if (code == CM_DEMANDER_STREAM && tcp_ && !EstStreamAutorise(connexion, donnees[0]))
    tcp_->FluxRefuse({connexion, DestConnexion}, donnees[0]);
  return true;
}

void TBcClientRadirir::TraiterDesactivationTcp() {
  // Wakes a synchronous send whose answer can no longer come. reponse_ is left as it is, so if
  // nothing had arrived the send ends with a TErreur.
  reponseArrivee_ = true;
  if (SurDesactivationTcp) SurDesactivationTcp();
}

void TBcClientRadirir::Desactiver(uint32_t lesquels) {
  // Bit 1 stands for UDP and bit 2 for TCP; 0 means both.
  if (lesquels == 0) lesquels = 1 | 2;
  if ((lesquels & 1) && udp_ && udp_->EstActif()) udp_->Desactiver(0, false);
  // TCP stays when UDP was asked to stop too and refused.
  const bool udpReste = (lesquels & 1) && udp_ && udp_->EstActif();
  // With 3, TCP is stopped only if UDP is no longer active. With 2, udpReste is false and TCP is
  // stopped whatever the state of UDP.
  if ((lesquels & 2) && !udpReste && tcp_ && tcp_->EstActif()) tcp_->Desactiver(0, false);
}

// A reply to a request, as opposed to an order, also ends the wait, but with an empty buffer,
// which EnvoyerOrdreReseauSynchrone turns into a TErreur if its order still expects an answer.
void TBcClientRadirir::ReceptionReponseRequete(const uint8_t*, uint32_t) {
  if (!enEnvoi_) return;
  reponse_.clear();
  reponseArrivee_ = true;
}

bool TBcClientRadirir::TraiterMessage(uint32_t connexion, const uint8_t* donnees, uint32_t longueur) {
  // The text field starts at offset 32 and takes 256 bytes, 32 + 256 = 288; a shorter message is
  // dropped before the read could pass its end.
  if (longueur < 288) return true;
  const std::string texte = LireTexteCourt(donnees + 32, 255);
  // The message box appears unless the handler is set and returns true.
  if (!SurReceptionMessageClient || !SurReceptionMessageClient(connexion, texte))
    AfficherMessage(true, texte, Traduire("VclCommIpMessageDuRadirir"), kmInformationOuConfirmation, bmOk);
  return true;
}

// Undoes the previous attachment completely before making the new one; null only detaches.
void TBcClientRadirir::AttacherTcp(TCommunicationTcp* tcp) {
  if (tcp_) {
    tcp_->ExecuterOrdreReseau = nullptr;
    tcp_->OnReceptionReponseOrdre = nullptr;
    tcp_->OnReceptionReponseRequete = std::move(avantReponseRequete_);
    tcp_->ExecuterRequete = nullptr;
    // Withdraws just the codes whose declaration succeeded, as recorded below.
    for (uint32_t code : ordresDeclares_) tcp_->RetirerOrdre(code);
    DeconnecterActivation(tcp_, avantTcp_);
  }
  ordresDeclares_.clear();
  tcp_ = tcp;
  // A moved-from std::function has an unspecified content, so it is emptied explicitly.
  avantReponseRequete_ = nullptr;
  if (!tcp_) return;
  // Deactivation also ends a waiting send (TraiterDesactivationTcp tells SurDesactivationTcp).
  ConnecterActivation(tcp_, avantTcp_, SurRequeteActivationTcp, SurRequeteDesactivationTcp, SurActivationTcp,
                      desactivationTcp_);
  // Read after the detachment above, so it is the owner's handler and not this component's, even
  // when the same transport is attached again.
  avantReponseRequete_ = tcp_->OnReceptionReponseRequete;
  tcp_->OnReceptionReponseRequete = [this](uint32_t c, const uint8_t* p, uint32_t n) {
    // The owner's handler sees the reply first; the component's own wait is released afterwards.
    if (avantReponseRequete_) avantReponseRequete_(c, p, n);
    ReceptionReponseRequete(p, n);
  };
  tcp_->GenreProcess = static_cast<TypeGenreProcess>(genreApplication_);
  if (!nomApplication_.empty()) tcp_->CodeApplication = nomApplication_;
  // The stream messages with the length of their data.
  static constexpr struct {
    uint32_t code;
    const char* nom;
    uint32_t longueur;
  } messagesFlux[] = {{CM_DEMANDER_STREAM, "CM_DEMANDER_STREAM", 1},
                      {CM_STREAM_PRET, "CM_STREAM_PRET", 8},
                      {CM_STREAM_REFUSE, "CM_STREAM_REFUSE", 8},
                      {CM_DEMANDER_STREAM_SUIVANT, "CM_DEMANDER_STREAM_SUIVANT", 12},
                      {CM_ENVOYER_STREAM, "CM_ENVOYER_STREAM", TailleBlocFlux},
                      {CM_STREAM_BIEN_RECU, "CM_STREAM_BIEN_RECU", 1}};
  for (const auto& m : messagesFlux)
    if (tcp_->DeclarerOrdre(
            m.code, m.nom,
            [this](std::string_view, const TypeDestination& d, uint32_t n, const uint8_t* p, uint32_t code) {
              return TraiterMessageFlux(d.numeroConnexion, code, p, n);
            },
            m.longueur, m.longueur))
      ordresDeclares_.push_back(m.code);
  if (tcp_->DeclarerOrdre(
          CM_ENVOYER_MESSAGE, "CM_ENVOYER_MESSAGE",
          [this](std::string_view, const TypeDestination& d, uint32_t n, const uint8_t* p, uint32_t) {
            return TraiterMessage(d.numeroConnexion, p, n);
          },
          296, 296))
    ordresDeclares_.push_back(CM_ENVOYER_MESSAGE);
  tcp_->ExecuterOrdreReseau = [this](TCommunicationTcp&, const TypeDestination& d, uint32_t n, const uint8_t* p,
                                     const std::string& nomClasse) {
    ExecuterOrdreReseauRecu(d.numeroConnexion, n, p, nomClasse);
  };
  tcp_->OnReceptionReponseOrdre = [this](const TypeDestination&, const std::string&, uint32_t n, const uint8_t* p) {
    ReceptionReponse(p, n);
  };
  tcp_->ExecuterRequete = [this](TCommunicationTcp&, uint32_t connexion, uint32_t n, const uint8_t* p,
                                 uint32_t parametre, uint32_t code) {
    ExecuterRequeteRecue(connexion, n, p, parametre, code);
  };
}

bool TBcClientRadirir::EstTraitementRequeteAutorise(uint32_t connexion, uint32_t codeRequete) {
  // A handler, when set, decides alone and EtatExclusif is not consulted; otherwise requests are
  // refused while the transport is in that state.
  if (SurTraitementRequeteAutorise) return SurTraitementRequeteAutorise(connexion, codeRequete);
  return !(tcp_ && tcp_->EtatExclusif);
}

void TBcClientRadirir::ExecuterRequeteRecue(uint32_t connexion, uint32_t longueur, const uint8_t* donnees,
                                           uint32_t parametre, uint32_t codeRequete) {
  if (ExecuterRequete && EstTraitementRequeteAutorise(connexion, codeRequete)) {
    ExecuterRequete(*this, connexion, longueur, donnees, parametre, codeRequete);
    return;
  }
  if (!tcp_) return;
  // A request that is refused or has no handler is answered with a single zero byte rather than
  // with silence.
  const uint8_t echec = 0;
  tcp_->RepondreRequete({connexion, DestConnexion}, &echec, 1);
}

bool TBcClientRadirir::EstTraitementOrdreReseauAutorise(uint32_t connexion, const std::string& nomClasse) {
  // The handler receives at most the first 128 bytes of the class name.
  if (SurTraitementOrdreReseauAutorise) return SurTraitementOrdreReseauAutorise(connexion, nomClasse.substr(0, 128));
  return !(tcp_ && tcp_->EtatExclusif);
}

void TBcClientRadirir::ReceptionReponse(const uint8_t* donnees, uint32_t longueur) {
  // An answer arriving when no synchronous send is waiting is dropped, so it cannot be taken for
  // the answer to the next one.
  if (!enEnvoi_) return;
  // Copied because the waiting send reads the bytes after this call has returned. An empty answer
  // still ends the wait but counts as none.
  reponse_.assign(donnees, donnees + longueur);
  reponseArrivee_ = true;
}

// Returns 0 whether or not anything was sent, so the result cannot serve as a success test.
int32_t TBcClientRadirir::EnvoyerOrdreReseauAsynchrone(const TDestinataire& destination, TOrdreReseau* ordre) {
  if (!tcp_ || !ordre) return 0;
  TBinaryFormatter f;
  f.EcrireObjet(ordre, Mode<TFSModeRequete>());
  const std::string octets = OctetsDe(f);
  tcp_->EnvoyerOrdreReseau({destination.Connexion, destination.Genre}, ordre->ClassName(),
                           static_cast<uint32_t>(octets.size()), reinterpret_cast<const uint8_t*>(octets.data()));
  return 0;
}

TResultat* TBcClientRadirir::EnvoyerOrdreReseauSynchrone(const TDestinataire& destination, TOrdreReseau* ordre) {
  if (!ordre) return nullptr;
  // Without this flag the wait below would end at once, its condition being already met.
  if (!ordre->ReponseAttendue()) ordre->DefinirReponseAttendue(true);
  // The wait runs the message loop, whose handlers may call this method again; such a nested send
  // gets null instead of overwriting the state of the one in progress.
  if (enEnvoi_ || !tcp_) return nullptr;
  enEnvoi_ = true;
  AvantEnvoiSynchrone();
  // Cleared before sending, so that a reply handled during the send itself is not lost.
  reponseArrivee_ = false;
  reponse_.clear();
  TResultat* resultat = nullptr;
  try {
    EnvoyerOrdreReseauAsynchrone(destination, ordre);
    // Also ends if the order stops expecting an answer meanwhile; with an empty buffer the result
    // is then null, not an error.
    tcp_->DonnerBoucle().AttendreQue([&] { return reponseArrivee_ || !ordre->ReponseAttendue(); });
    if (!reponse_.empty()) {
      TBinaryFormatter f;
      Charger(f, reponse_.data(), static_cast<uint32_t>(reponse_.size()));
      TObject* recu = f.LireObjetInstance(Mode<TFSModeReponse>());
      // The peer's execution failed: the error it sent back becomes the result.
      if (auto* exception = dynamic_cast<TOrdreDeclencherException*>(recu)) {
        resultat = exception->DonnerErreur();
      } else if (auto* ordreRecu = dynamic_cast<TOrdreReseau*>(recu); ordreRecu && recu->ClassType() == ordre->ClassType()) {
        // The answer was read into a separate object. Writing its response part to a buffer and
        // reading that into the caller's order fills the original, whose own ResultatTraiter then
        // gives the result.
        TBinaryFormatter g;
        ordreRecu->EcrireReponse(g, Mode<TFSModeReponse>());
        g.DonnerFlux()->DefinirPosition(0);
        ordre->LireReponse(g, Mode<TFSModeReponse>());
        resultat = ordre->ResultatTraiter();
      } else {
        // The answer is neither an error nor an order of exactly the class that was sent.
        resultat = Creer<TErreur>("TBcClientRadirir.EnvoyerOrdreReseauSynchrone : BufferReponse = NIL");
      }
      ::korvale::Free(recu);
    } else if (ordre->ReponseAttendue()) {
      resultat = Creer<TErreur>("TBcClientRadirir.EnvoyerOrdreReseauSynchrone : BufferReponse = NIL");
    }
  } catch (...) {
    // Same reset as on the normal path; without it enEnvoi_ would stay true and later synchronous
    // sends would return null.
    reponse_.clear();
    ApresEnvoiSynchrone();
    enEnvoi_ = false;
    throw;
  }
  reponse_.clear();
  // Runs while enEnvoi_ is still true, so a synchronous send started from this hook is turned
  // away.
  ApresEnvoiSynchrone();
  enEnvoi_ = false;
  return resultat;
}

void TBcClientRadirir::EnvoyerReponseOrdreReseau(TOrdreReseau* ordre, uint32_t connexion) {
  TBinaryFormatter f;
  std::string nom = ordre->ClassName();
  try {
    // The whole answer is serialised before anything is sent, so a failure here can still be
    // replaced by an error answer.
    f.EcrireObjet(ordre, Mode<TFSModeReponse>());
  } catch (const Exception& e) {
    // A fresh formatter, because the first may already hold part of the order.
    TBinaryFormatter g;
    auto* porteur = Creer<TOrdreDeclencherException>(e, nullptr);
    g.EcrireObjet(porteur, Mode<TFSModeReponse>());
    // The name sent must match the object in the data, now the exception carrier and no longer the
    // order.
    nom = porteur->ClassName();
    porteur->Free();
    const std::string octets = OctetsDe(g);
    tcp_->RepondreOrdreReseau({connexion, DestConnexion}, nom, static_cast<uint32_t>(octets.size()),
                              reinterpret_cast<const uint8_t*>(octets.data()));
    return;
  }
  const std::string octets = OctetsDe(f);
  tcp_->RepondreOrdreReseau({connexion, DestConnexion}, nom, static_cast<uint32_t>(octets.size()),
                            reinterpret_cast<const uint8_t*>(octets.data()));
}

void TBcClientRadirir::RepondreEchecOrdre(const Exception& e, bool reponseAttendue, uint32_t connexion) {
  // A sender that does not wait gets no failure message.
  if (!reponseAttendue || !tcp_) return;
  auto* porteur = Creer<TOrdreDeclencherException>(e, nullptr);
  EnvoyerReponseOrdreReseau(porteur, connexion);
  porteur->Free();
}

// Returns 1 on every path, so the value does not tell whether the order was executed.
int32_t TBcClientRadirir::ExecuterOrdreReseauRecu(uint32_t connexion, uint32_t longueur, const uint8_t* donnees,
                                                  const std::string& nomClasse) {
  bool reponseAttendue = false;
  TOrdreReseau* ordre = nullptr;
  try {
    // Authorised before anything is created from the data.
    if (!ClasseOrdre(nomClasse)) return 1;
    if (!EstTraitementOrdreReseauAutorise(connexion, nomClasse)) {
      // The sender waits unless the data says otherwise: read only the flag's class, not the order.
      reponseAttendue = true;
      // Thrown so that the refusal takes the same route as an execution failure and reaches the
      // sender as an error answer.
      throw Exception("ModeExclusif");
    }
    TBinaryFormatter f;
    Charger(f, donnees, longueur);
    TObject* objet = f.LireObjetInstance(Mode<TFSModeRequete>());
    ordre = dynamic_cast<TOrdreReseau*>(objet);
    if (!ordre) {
      ::korvale::Free(objet);
      return 1;
    }
    // Copied before execution, so the failure answers below do not depend on what the order does
    // to its flag while running.
    reponseAttendue = ordre->ReponseAttendue();
    AvantExecutionOrdre(ordre);
    try {
      ordre->Executer(Comportement<TComportementLocal>());
      // Inside the inner try, so ApresExecutionOrdre follows both a successful answer and one that
      // raises.
      if (reponseAttendue) EnvoyerReponseOrdreReseau(ordre, connexion);
    } catch (...) {
      // Closes what AvantExecutionOrdre opened before the outer handlers answer the sender.
      ApresExecutionOrdre(ordre);
      throw;
    }
    ApresExecutionOrdre(ordre);
  } catch (const Exception& e) {
    RepondreEchecOrdre(e, reponseAttendue, connexion);
  } catch (const std::exception& e) {
    // Outside the common family too the sender gets its failure, never a silence.
    RepondreEchecOrdre(Exception(e.what()), reponseAttendue, connexion);
  } catch (...) {
    RepondreEchecOrdre(Exception("Exception inconnue"), reponseAttendue, connexion);
  }
  ::korvale::Free(ordre);
  return 1;
}

bool TBcClientRadirir::DonnerInterface(const TGUID& iid, IInterface*& sortie) {
  // The network interface is offered first; other identifiers go to the base class.
  return OffrirInterface<IInterlocuteurReseau>(this, iid, sortie) || TObjetInterfacable::DonnerInterface(iid, sortie);
}

}  // namespace korvale
