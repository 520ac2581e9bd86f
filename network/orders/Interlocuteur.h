#pragma once
// Interlocutors: the party an order addresses, naming the behaviour that reaches it.
//  - TInterlocuteurLocal: this process (TComportementLocal).
//  - TInterlocuteurReseau: peers reached through a client-server component offering
//    IInterlocuteurReseau (not owned); it answers IInterlocuteurSynchrone and
//    IInterlocuteurAsynchrone. An inactive component (TCP down, or no such interface) sends
//    nothing: empty result, or 0.
//  - TInterlocuteurClientsLogues (destination (0, 1)) and TInterlocuteurClientsConnectes
//    ((0, 0)): every logged / connected client, asynchronously.
// Interlocutors are created without container and without destroy-at-zero; their owner frees
// them (Free). Main thread only.
#include <cstdint>

#include "network/orders/ComportementCS.h"

namespace korvale {

// Where an order goes: a connection number (0 = none) and a kind (0 every connected client,
// 1 every logged client, 2 the connection given).
struct TDestinataire {
  uint32_t Connexion = 0;
  uint8_t Genre = 0;
};

class IInterlocuteurReseau : public virtual IInterface {
 public:
  static constexpr TGUID IID = GuidDe("{9ED433DF-DEEB-47A2-A762-50FB163D5590}");
  virtual TResultat* EnvoyerOrdreReseauSynchrone(const TDestinataire& destination, TOrdreReseau* ordre) = 0;
  virtual int32_t EnvoyerOrdreReseauAsynchrone(const TDestinataire& destination, TOrdreReseau* ordre) = 0;
  virtual bool EstActifUdp() = 0;
  virtual bool EstActifTcp() = 0;

 protected:
  ~IInterlocuteurReseau() = default;
};

class IInterlocuteurSynchrone : public virtual IInterface {
 public:
  static constexpr TGUID IID = GuidDe("{0AE82C36-8AF5-41E1-84AA-1FBB65383F4D}");
  virtual TResultat* ExecuterSynchrone(TOrdreReseau* ordre) = 0;

 protected:
  ~IInterlocuteurSynchrone() = default;
};

class IInterlocuteurAsynchrone : public virtual IInterface {
 public:
  static constexpr TGUID IID = GuidDe("{1D9F4BD9-D2A7-47D6-AA38-51750D1E6469}");
  virtual int32_t ExecuterAsynchrone(TOrdreReseau* ordre) = 0;

 protected:
  ~IInterlocuteurAsynchrone() = default;
};

class TInterlocuteur : public TObjetInterfacable {
  KORVALE_CLASSE(TInterlocuteur, TObjetInterfacable)
  explicit TInterlocuteur(TClasseComportement comportement) : comportement_(comportement) {}
  TClasseComportement Comportement() const noexcept { return comportement_; }

 private:
  TClasseComportement comportement_;
};

class TInterlocuteurLocal : public TInterlocuteur {
  KORVALE_CLASSE(TInterlocuteurLocal, TInterlocuteur)
  TInterlocuteurLocal();
};

class TInterlocuteurReseau : public TInterlocuteur, public virtual IInterlocuteurSynchrone, public virtual IInterlocuteurAsynchrone {
  KORVALE_CLASSE(TInterlocuteurReseau, TInterlocuteur)
  // `composant` is not owned and must outlive the interlocutor.
  TInterlocuteurReseau(TClasseComportement comportement, IInterface* composant)
      : TInterlocuteur(comportement), composant_(composant) {}
  virtual void DonnerDestinataire(TDestinataire& destination) = 0;
  // The component offers IInterlocuteurReseau and its TCP side is active.
  bool EstActif();
  TResultat* ExecuterSynchrone(TOrdreReseau* ordre) override;
  int32_t ExecuterAsynchrone(TOrdreReseau* ordre) override;

 protected:
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override;

 private:
  IPtr<IInterlocuteurReseau> Composant();
  IInterface* composant_;
};

class TInterlocuteurClient : public TInterlocuteurReseau {
  KORVALE_CLASSE(TInterlocuteurClient, TInterlocuteurReseau)
  using TInterlocuteurReseau::TInterlocuteurReseau;
};

class TInterlocuteurClientsLogues : public TInterlocuteurClient {
  KORVALE_CLASSE(TInterlocuteurClientsLogues, TInterlocuteurClient)
  explicit TInterlocuteurClientsLogues(IInterface* composant);
  void DonnerDestinataire(TDestinataire& destination) override { destination = {0, 1}; }
};

class TInterlocuteurClientsConnectes : public TInterlocuteurClient {
  KORVALE_CLASSE(TInterlocuteurClientsConnectes, TInterlocuteurClient)
  explicit TInterlocuteurClientsConnectes(IInterface* composant);
  void DonnerDestinataire(TDestinataire& destination) override { destination = {0, 0}; }
};

// One client's connection (kind 2), as the server addresses a single client.
class TInterlocuteurUnClient : public TInterlocuteurClient {
  KORVALE_CLASSE(TInterlocuteurUnClient, TInterlocuteurClient)
  TInterlocuteurUnClient(TClasseComportement comportement, IInterface* composant, uint32_t connexion)
      : TInterlocuteurClient(comportement, composant), connexion_(connexion) {}
  void DonnerDestinataire(TDestinataire& destination) override { destination = {connexion_, 2}; }

 private:
  uint32_t connexion_;
};

// The program-wide interlocutors: the local one (made at start-up), logged clients and
// connected clients (set by the server). The setters do not free the previous object.
class TGestionnaireInterlocuteurs {
 public:
  static TInterlocuteur* DonnerInterlocuteurParDefaut();
  static TInterlocuteur* DonnerInterlocuteurClientsLogues();
  static void AffecterInterlocuteurClientsLogues(TInterlocuteur* interlocuteur);
  static TInterlocuteur* DonnerInterlocuteurClientsConnectes();
  static void AffecterInterlocuteurClientsConnectes(TInterlocuteur* interlocuteur);
  static void CreerInterlocuteurLocal();
  // Frees and empties the three, local first.
  static void LibererInterlocuteurs();
};

}  // namespace korvale
