/*
 * Drives the CUPS printer calls against a loopback fake server that breaks the protocol, and
 * against a port nobody serves. Listing reports failure through an empty list and a message, while
 * the calls on a printer return false and fill an error string. No real print server is needed,
 * since each test builds its own address from the fake server's port.
 */
#include "toolkit/print/ImprimanteCups.h"
#include "toolkit/print/LumPrinter.h"

#include "ServeurFactice.h"

#include <gtest/gtest.h>

namespace korvale {
namespace {

// Peers that break the protocol: every operation fails with a message, the
// list is empty, nothing crashes or hangs.
TEST(ImprimanteCups, PairQuiRepondNimporteQuoi) {
  const std::string reponses[] = {
      "",  // closes at once
      "HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nContent-Length: 9\r\nConnection: close\r\n\r\n\x02\x00\x00\x00\x00\x00\x00\x01\x03",
      "HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nContent-Length: 40\r\nConnection: close\r\n\r\n"
      "\x02\x00\x00\x00\x00\x00\x00\x01\x04\x42\xff\xffprinter-name",  // length past the end
      "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
      "garbage\r\n\r\n",
  };
  for (const std::string& reponse : reponses) {
    // The handler captures the reply by reference, which holds because the server is destroyed at
    // the end of each turn, before the reply goes away.
    test::TServeurFactice serveur([&](const std::string&, const std::string&) { return reponse; });
    TServeurCups adresse{"127.0.0.1", serveur.Port(), 2000};
    TListeImprimantesCups liste = ListerImprimantesCups(adresse);
    EXPECT_TRUE(liste.imprimantes.empty());
    EXPECT_NE(liste.message.find("CUPS"), std::string::npos) << liste.message;

    TImprimanteCups imprimante(adresse, "salle", "ipp://127.0.0.1/printers/salle", "");
    TDescriptionImprimante description;
    std::string erreur;
    EXPECT_FALSE(imprimante.LireDescription(description, erreur));
    EXPECT_FALSE(erreur.empty());
    int32_t id = 0;
    // Cleared before each call, so that the check below sees the message of that call and not one
    // left by the previous failure.
    erreur.clear();
    EXPECT_FALSE(imprimante.Envoyer("%PDF-1.5\n", "titre", TModeImprimante{}, nullptr, id, erreur));
    EXPECT_FALSE(erreur.empty());
    EXPECT_EQ(id, 0);
    erreur.clear();
    EXPECT_FALSE(imprimante.Annuler(12, erreur));
    EXPECT_FALSE(erreur.empty());
  }
}

TEST(ImprimanteCups, SansServeurRienNePlante) {
  // A port where nothing listens (the fake server is gone).
  int port = 0;
  { test::TServeurFactice parti([](const std::string&, const std::string&) { return std::string(); });
    // The port is read before the brace destroys the server, after which connecting to it must
    // fail.
    port = parti.Port(); }
  TServeurCups adresse{"127.0.0.1", port, 2000};
  EXPECT_EQ(DonnerAdresseCups(adresse), "127.0.0.1:" + std::to_string(port));
  TListeImprimantesCups liste = ListerImprimantesCups(adresse);
  EXPECT_TRUE(liste.imprimantes.empty());
  // rfind from position 0 compared with 0 means "starts with": the reason after the colon is left
  // free.
  EXPECT_EQ(liste.message.rfind("Aucun serveur d'impression CUPS n'est joignable (127.0.0.1:" +
                                    std::to_string(port) + ") : ", 0), 0u) << liste.message;
  TImprimanteCups imprimante(adresse, "salle", "", "");
  TDescriptionImprimante description;
  std::string erreur;
  EXPECT_FALSE(imprimante.LireDescription(description, erreur));
  EXPECT_EQ(erreur, liste.message);
}

}  // namespace
}  // namespace korvale
