// A server-data sender that records what the send API hands it.
#pragma once
#include <string>
#include <vector>

#include "network/orders/NetTraitement.h"

namespace korvale {

// Stands in for the server's sender during a test and keeps what it is handed in memory. Replies,
// requests, notifications, packets and user-change broadcasts go to separate lists in call order,
// while the client and other numbers given to the reply and request methods are dropped.
// EtatEnvoiDeTest installs one such sender and a queue through the module's setters, so code under
// test reaches them without being passed either.
struct EnvoiFactice : IEnvoiServeurDonnees {
  struct Message {
    uint32_t code;
    std::string donnees;
  };
  bool actif = true;
  bool exclusif = false;
  std::vector<Message> reponses, requetes, notifications, paquets;
  bool EstActif() const override { return actif; }
  bool EstEnModeExclusif() const override { return exclusif; }
  void EnvoyerReponseAuClient(uint32_t, uint32_t code, const std::string& d) override {
    reponses.push_back({code, d});
  }
  void EnvoyerRequeteAuxClientsLogues(uint32_t code, uint32_t, const std::string& d) override {
    requetes.push_back({code, d});
  }
  void EnvoyerRequeteAuClient(uint32_t, uint32_t code, uint32_t, const std::string& d) override {
    requetes.push_back({code, d});
  }
  // The call brings no code, so a fixed one is recorded to give the entry the same shape as the
  // others.
  void EnvoyerNotification(const std::string& d) override { notifications.push_back({0x90001, d}); }
  void EnvoyerPaquetNotifications(const std::string& d) override { paquets.push_back({0x90002, d}); }
  std::vector<std::string> descriptionsClients;
  std::vector<std::string> DonnerDescriptionsClients() override { return descriptionsClients; }
  struct Diffusion {
    uint32_t genre;
    uint8_t changement;
    uint32_t ident;
    bool avecTous;
    std::string donnees, donneesAdministrateur;
  };
  std::vector<Diffusion> diffusions;
  void DiffuserChangementUtilisateurs(uint32_t genre, uint8_t changement, uint32_t ident, bool avecTous,
                                      const std::string& d, const std::string& a) override {
    diffusions.push_back({genre, changement, ident, avecTous, d, a});
  }
};

// Installs the fake and a pending queue for one test; leaves everything empty after.
struct EtatEnvoiDeTest {
  EnvoiFactice serveur;
  TNotificationsEnAttente attente;
  EtatEnvoiDeTest() {
    ViderPileTraitement();
    DefinirServeurDonnees(&serveur);
    DefinirNotificationsEnAttente(&attente);
    DefinirClientCourant(7);
    DefinirRequeteCourante(0);
    DefinirReponseEnvoyee(false);
  }
  ~EtatEnvoiDeTest() {
    ViderPileTraitement();
    // The setters were given addresses of members of this object, which die right after this body,
    // so both pointers must be withdrawn here.
    DefinirServeurDonnees(nullptr);
    DefinirNotificationsEnAttente(nullptr);
    DefinirClientCourant(std::nullopt);
    DefinirRequeteCourante(0);
    DefinirReponseEnvoyee(false);
    CrochetFinRequete().Vider();
  }
};

}  // namespace korvale
