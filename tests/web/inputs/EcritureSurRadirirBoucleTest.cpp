// The web input request served on loopback: only an authenticated web-server connection has
// its document applied; the acknowledged codes of the web servers are answered with success.
#include <gtest/gtest.h>

#include <cstdint>
#include <ios>
#include <string>
#include <vector>

#include "tests/domain/structure/DomaineServiDeTest.h"
#include "domain/schoollife/KorStatsPageInternet.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/orders/LignesRequetes.h"
#include "web/streams/EcritureSurRadirir.h"

namespace korvale {
namespace {

class EcritureSurRadirirServie : public essai::DomaineServi {
 protected:
  EcritureSurRadirirServie() : DomaineServi("ecriture-radirir-boucle") {}
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    InitialiserEcritureSurRadirir();
    InitialiserStatsPageInternet();  // where the navigation notices are counted
    ASSERT_NO_FATAL_FAILURE(Servir());
  }
  void TearDown() override {
    DomaineServi::TearDown();
    for (uint32_t famille : {0x9B0000u, 0x9A0000u}) EnregistrerFamilleLignes(famille, RequeteOrdinaire, {});
  }
  std::vector<uint8_t> Envoyer(ClientDeTest& client, uint32_t code, const std::string& donnees) {
    const size_t avant = client.Nombre(CM_REPONDRE_REQUETE);
    client.tcp.EnvoyerRequete({client.cnx, DestConnexion}, code, static_cast<uint32_t>(donnees.size()),
                              reinterpret_cast<const uint8_t*>(donnees.data()), 0);
    EXPECT_TRUE(AttendreBorne(boucle, [&] { return client.Nombre(CM_REPONDRE_REQUETE) == avant + 1; }));
    return client.recus[CM_REPONDRE_REQUETE].back();
  }
  // The visits the tab statistics counted.
  static int Visites() {
    int n = 0;
    TableStatsPageInternet().Parcourir([&] { return n += StatsPageInternetCourant().NombreVisites, false; });
    return n;
  }
  const std::string navigation =
      "<S><EcritureSurRadirir T=\"1\">1</EcritureSurRadirir>"
      "<NavigationUtilisateur><Espace G=\"2\"/><Onglet G=\"3\"/></NavigationUtilisateur></S>";
};

TEST_F(EcritureSurRadirirServie, APlainClientIsRefusedAndAWebServerIsServed) {
  ASSERT_NO_FATAL_FAILURE(Connecter());
  EXPECT_EQ(Envoyer(premier, CodeEcritureSurRadirir, navigation), std::vector<uint8_t>{0});
  EXPECT_EQ(Visites(), 0);
  // The acknowledged codes, from any connection; another code of either family is refused.
  for (uint32_t code : {0x809A0000u, 0x809A0100u, 0x809A0400u})
    EXPECT_EQ(Envoyer(premier, code, {}), std::vector<uint8_t>{1}) << std::hex << code;
  EXPECT_EQ(Envoyer(premier, 0x809A0500, {}), std::vector<uint8_t>{0});

  ClientDeTest web{boucle};
  web.genre = GP_ServiceWeb;
  ASSERT_GE(web.SeConnecter(boucle, serveur.TcpServeur().DonnerPortEcoute(), "ABC", "secret-abc"), 0);
  EXPECT_EQ(Envoyer(web, CodeEcritureSurRadirir, navigation), std::vector<uint8_t>{1});
  EXPECT_EQ(Visites(), 1);
  EXPECT_EQ(Envoyer(web, 0x809B0100, navigation), std::vector<uint8_t>{0});
  // A document that does not parse: the failure answer, nothing applied.
  EXPECT_EQ(Envoyer(web, CodeEcritureSurRadirir, "<S><EcritureSurRadirir T=\"1\">1"), std::vector<uint8_t>{0});
  EXPECT_EQ(Visites(), 1);
}

// The publication family as the server dispatches it: its five codes are acknowledged, and none
// other of the family, of another family or without the wire's top byte.
TEST(PublicationFamily, TheFiveCodesOfTheFamilyAreAcknowledgedAndNoOther) {
  InitialiserEcritureSurRadirir();
  struct TCas {
    uint32_t Code;
    uint8_t Attendu;
  };
  const TCas cas[] = {
      {0x809A0000, 1},  {0x809A0100, 1},  {0x809A0200, 1},  {0x809A0300, 1},
      {0x809A0400, 1},  {0x809A0001, 0}, {0x809A00FF, 0}, {0x809A0500, 0},
      {0x009A0100, 0},  // not the wire's form
      {0x909A0100, 0},  // another top byte
      {0x809B0100, 0},  // the web input family
      {0x819A0100, 0},  // another family with the same low bits
  };
  for (const TCas& c : cas) EXPECT_EQ(TraiterRequeteRadirir(c.Code, 0, 0, nullptr), c.Attendu) << std::hex << c.Code;
  for (uint32_t famille : {0x9B0000u, 0x9A0000u}) EnregistrerFamilleLignes(famille, RequeteOrdinaire, {});
}

}  // namespace
}  // namespace korvale
