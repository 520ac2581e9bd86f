#include "network/orders/VclClientRadirir.h"

#include <gtest/gtest.h>

#include "network/orders/OrdreDeclencherException.h"
#include "tests/network/orders/OrdresTestCommun.h"
#include "tests/network/transport/AttenteBornee.h"

namespace korvale {
namespace {

// Two components joined over loopback: the "client" transport contacts the "server" as a relay.
class ClientServeur : public ::testing::Test {
 protected:
  TBoucleEvenements boucle;
  TCommunicationTcpRadirir tcpServeur{boucle};
  TCommunicationTcpRadirir tcpClient{boucle};
  TBcClientRadirir serveur, client;
  uint32_t chezClient = 0;

  void SetUp() override {
    InitialiserOrdresDeTest();
    for (auto* t : {&tcpServeur, &tcpClient}) {
      t->AdresseLocale = "127.0.0.1";
      t->Port = "0";
      ASSERT_TRUE(t->Activer());
    }
    serveur.AttacherTcp(&tcpServeur);
    client.AttacherTcp(&tcpClient);
    tcpClient.AjouterRelais("127.0.0.1", std::to_string(tcpServeur.DonnerPortEcoute()), "serveur");
    tcpClient.ContacterRelais();
    ASSERT_TRUE(AttendreBorne(boucle, [&] {
      return tcpServeur.DonnerNombreConnexions() == 1 && tcpClient.DonnerTableRelais()[0].numeroConnexion != 0;
    }));
    chezClient = tcpClient.DonnerTableRelais()[0].numeroConnexion;
  }
  void TearDown() override {
    tcpClient.Desactiver(0, true);
    tcpServeur.Desactiver(0, true);
    ExecuterRamasseMiettes();
  }
  // A synchronous send, ended by a watchdog after 10 s instead of hanging.
  TResultat* EnvoyerBorne(TOrdreReseau* ordre) {
    TResultat* r = nullptr;
    EXPECT_TRUE(ExecuterBorne(boucle, [&] { r = client.EnvoyerOrdreReseauSynchrone({chezClient, DestConnexion}, ordre); }));
    return r;
  }
};

TEST_F(ClientServeur, SynchronousOrdersComeBackWithTheirResult) {
  struct Cas {
    int32_t valeur;
    const char* message;  // none: success
  } cas[] = {{0, nullptr}, {1, "refus"}, {2, "Exception : boom"}};
  for (const Cas& c : cas) {
    auto* ordre = Creer<TOrdreTest>(nullptr);
    ordre->DefinirValeur(c.valeur);
    TResultat* r = EnvoyerBorne(ordre);
    if (c.message) {
      ASSERT_TRUE(r) << c.valeur;
      EXPECT_EQ(r->DonnerMessage(), c.message);
    } else {
      EXPECT_EQ(r, nullptr);
    }
    EXPECT_EQ(ordre->Traitements, 0);  // it ran on the other side
    ordre->Free();
  }
  // A command sent synchronously is waited for like any order.
  auto* commande = Creer<TCommandeTest>(nullptr);
  EXPECT_EQ(EnvoyerBorne(commande), nullptr);
  EXPECT_TRUE(commande->ReponseAttendue());
  commande->Free();
}

TEST_F(ClientServeur, RefusedOrdersComeBackAsFailuresAndNetworkInterlocutorsSendThroughTheComponent) {
  serveur.SurTraitementOrdreReseauAutorise = [](uint32_t, const std::string&) { return false; };
  auto* ordre = Creer<TOrdreTest>(nullptr);
  TResultat* r = EnvoyerBorne(ordre);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->DonnerMessage(), "Exception : ModeExclusif");
  ordre->Free();

  // Asynchronous send through an interlocutor: it runs on the server, nothing comes back.
  int recus = 0;
  serveur.SurTraitementOrdreReseauAutorise = [&](uint32_t, const std::string& nom) {
    ++recus;
    return nom == "TCommandeTest";
  };
  auto* un = Creer<TInterlocuteurUnClient>(Comportement<TComportementAsynchrone>(), static_cast<IInterface*>(&client),
                                           chezClient);
  auto* commande = Creer<TCommandeTest>(un);
  EXPECT_EQ(commande->Executer(), nullptr);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return recus == 1; }));
  // A class that is no order is never created from the wire.
  tcpClient.EnvoyerOrdreReseau({chezClient, DestConnexion}, "TErreur", 0, nullptr);
  commande->Executer();
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return recus == 2; }));
  commande->Free();
  un->Free();
}

}  // namespace
}  // namespace korvale
