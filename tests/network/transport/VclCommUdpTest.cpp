#include "network/transport/VclCommUdp.h"

#include <gtest/gtest.h>

#include <memory>

#include "AttenteBornee.h"
#include "network/transport/BCIPAddress.h"

namespace korvale {
namespace {

// Two UDP transports on loopback: a server and a client that asks for presence.
// Broadcasts go to 127.0.0.1, never to the network.
class Udp : public ::testing::Test {
protected:
  THorlogeTest horloge;
  TBoucleEvenements boucle{&horloge};
  TCommunicationUdpRadirir serveur{boucle};
  TCommunicationUdpRadirir client{boucle};
  int presences = 0;
  int hotesRecus = 0;

  void SetUp() override {
    for (TCommunicationUdpRadirir* t : {&serveur, &client}) {
      t->AdresseLocale = "127.0.0.1";
      t->Port = "0";
      t->AdresseDiffusion = "127.0.0.1";
      ASSERT_TRUE(t->Activer());
    }
    serveur.CodeApplication = "KORVALE";
    client.SecondPort = std::to_string(serveur.DonnerPortLocal());
    client.SurPresenceRepondue = [this](const TPointIp& pair, TCommunicationUdpRadirir&) {
      EXPECT_EQ(pair.port, serveur.DonnerPortLocal());
      ++presences;
    };
    client.SurInfosHostRecues = [this](TCommunicationIp&, uint32_t, const std::array<uint8_t, TailleHostClient>&) {
      ++hotesRecus;
    };
  }
  // The server asks every new peer for its host information and answers the
  // request before the client's own question; once the client has the
  // server's host block, any presence answer has come.
  void DemanderEtAttendre(const std::string& code) {
    client.CodeApplication = code;
    client.EnvoyerDemandePresence();
    ASSERT_TRUE(AttendreBorne(boucle, [&] { return hotesRecus >= 1; }));
    boucle.TraiterEnAttente();
  }
};

TEST_F(Udp, APresenceRequestIsAnsweredOnlyForTheSameApplicationCode) {
  DemanderEtAttendre("AUTRE");
  EXPECT_EQ(presences, 0);
  EXPECT_EQ(serveur.DonnerNombrePairs(), 1u);  // the sender is a peer all the same
  EXPECT_EQ(client.DonnerNombrePairs(), 1u);

  client.CodeApplication = "KORVALE";
  client.EnvoyerDemandePresence();
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return presences == 1; }));
  EXPECT_EQ(serveur.DonnerNombrePairs(), 1u);
}

TEST_F(Udp, APrefixOfTheCodeIsAnotherCode) {
  DemanderEtAttendre("KORVAL");
  EXPECT_EQ(presences, 0);
}

TEST_F(Udp, APeerSilentFor20SecondsIsRemoved) {
  std::vector<uint32_t> deconnectes;
  serveur.SurClientDeconnecte = [&](uint32_t n, uint32_t) { deconnectes.push_back(n); };
  DemanderEtAttendre("KORVALE");
  ASSERT_EQ(serveur.DonnerNombrePairs(), 1u);
  const uint32_t numero = serveur.TrouverPair(TPointIp{TIPAddress::AdresseBoucle().DonnerValeur(), client.DonnerPortLocal()})->numero;
  horloge.Avancer(DelaiSilencePair - 1);
  EXPECT_EQ(serveur.DonnerNombrePairs(), 1u);
  horloge.Avancer(1);
  EXPECT_EQ(serveur.DonnerNombrePairs(), 0u);
  EXPECT_EQ(deconnectes, std::vector<uint32_t>{numero});
}

TEST_F(Udp, ADisconnectNoticeRemovesThePeer) {
  std::vector<uint32_t> deconnectes;
  serveur.SurClientDeconnecte = [&](uint32_t n, uint32_t) { deconnectes.push_back(n); };
  DemanderEtAttendre("KORVALE");
  ASSERT_EQ(serveur.DonnerNombrePairs(), 1u);
  ASSERT_EQ(client.DonnerNombrePairs(), 1u);
  // Whatever number the notice names, it removes the peer it came from.
  client.EnvoyerDeconnexion({0, DestTousSauf}, MDA_Silencieux, 0, 0);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return serveur.DonnerNombrePairs() == 0; }));
  EXPECT_EQ(deconnectes.size(), 1u);
}

TEST_F(Udp, TheOwnBroadcastIsIgnored) {
  // The server broadcasts to its own port: it must not become its own peer.
  serveur.SecondPort = std::to_string(serveur.DonnerPortLocal());
  serveur.EnvoyerDemandePresence();
  DemanderEtAttendre("KORVALE");
  EXPECT_EQ(serveur.DonnerNombrePairs(), 1u);
  EXPECT_EQ(serveur.TrouverPair(TPointIp{TIPAddress::AdresseBoucle().DonnerValeur(), serveur.DonnerPortLocal()}), nullptr);
}

TEST_F(Udp, TheLimiterDropsAFlood) {
  serveur.DonnerLimiteur().AffecterLimite(0);
  // The first datagram opens the second; with no further one allowed, the
  // client's second request is dropped and the limiter is saturated.
  client.CodeApplication = "KORVALE";
  client.EnvoyerDemandePresence();
  client.EnvoyerDemandePresence();
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return serveur.DonnerLimiteur().EstSature(); }));
}

}  // namespace
}  // namespace korvale
