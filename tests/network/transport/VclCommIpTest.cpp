/*
 * Drives the IP transport layer directly, with no peer: incoming messages are passed to
 * TraiterOrdreReseau by hand, and outgoing frames are caught by a subclass instead of being sent.
 * What happened to a message is seen from outside, by a new entry in the protocol trace when its
 * handler ran, or by a point against the sender's address when it was refused. The trace is shared
 * beyond one test, so its count is compared before and after a call. Caught frames are decoded
 * again with the transport's own codec to check their layout.
 */
#include "network/transport/VclCommIp.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "HorlogeFactice.h"
#include "network/transport/VclCommTcp.h"
#include "network/transport/VclCommUdp.h"
#include "network/transport/VclProtocole.h"

namespace korvale {
namespace {

// The literal is cut after \xE9 because a hex escape takes every hex digit that follows, so the
// "e" of "es" would otherwise join it.
const std::string kRaisonEchangeIp = "EchangeDonn\xE9" "es";

// A transport that keeps what it would send.
class TTransportEssai : public TCommunicationIp {
public:
  using TCommunicationIp::TCommunicationIp;
  // The bytes are copied, so a frame can still be decoded after the send that produced it has
  // returned.
  std::vector<std::pair<TypeDestination, std::vector<uint8_t>>> trames;
  int activations = 0;

protected:
  void EnvoyerTrameVers(const TypeDestination& d, const uint8_t* t, uint32_t n) override {
    trames.emplace_back(d, std::vector<uint8_t>(t, t + n));
  }
  bool ActiverCommunication() override {
    ++activations;
    return TCommunicationIp::ActiverCommunication();
  }
};

class Dispatch : public ::testing::Test {
protected:
  // Must stay declared before bl, which is constructed from it: members are built in declaration
  // order.
  HorlogeFactice horloge;
  TClassBlackListageClientRadirir bl{horloge, horloge};
  TBoucleEvenements boucle;
  Dispatch() {
    bl.DeclarerRaison(kRaisonEchangeIp, 1, 0);
    // Set far above the few points a test adds, so that counting refusals does not reach the
    // threshold.
    bl.SeuilAdresse = 1000000;
  }
  int32_t Points(const char* a) { return bl.DonnerEtatAdresse(a) ? bl.DonnerEtatAdresse(a)->points : 0; }
  // Dispatches a message of `longueur` zero bytes; answers whether it reached
  // its handler (traced) and checks that a refusal was reported.
  bool Accepte(TCommunicationIp& t, uint32_t code, uint32_t longueur) {
    t.ListeNoire = &bl;
    // The extra byte gives data() real storage to point at when longueur is 0.
    std::vector<uint8_t> donnees(longueur + 1, 0);
    // A trace already at Capacite is emptied first and counted from 0, so that one more entry can
    // show as avant + 1.
    const size_t avant = DonnerTraceProtocole().DonnerNombre() == TTraceProtocole::Capacite
                             ? (DonnerTraceProtocole().Vider(), 0)
                             : DonnerTraceProtocole().DonnerNombre();
    const int32_t pointsAvant = Points("10.1.1.1");
    t.TraiterOrdreReseau("10.1.1.1", {0, 2}, longueur, donnees.data(), code);
    const bool trace = DonnerTraceProtocole().DonnerNombre() == avant + 1;
    const bool signale = Points("10.1.1.1") == pointsAvant + 1;
    // Exactly one of the two must hold: a message both traced and reported, or neither, fails
    // here.
    EXPECT_NE(trace, signale) << "code " << std::hex << code << std::dec << " length " << longueur;
    return trace;
  }
};

// Probes both sides of each bound. For an order of exactly 4 bytes, 3 is refused, 4 accepted and 5
// refused.
TEST_F(Dispatch, LengthBoundsOfEveryDeclaredOrder) {
  TCommunicationTcpRadirir tcp(boucle);
  TCommunicationUdpRadirir udp(boucle);
  struct Cas {
    TCommunicationIp* transport;
    uint32_t code;
    uint32_t minimum, maximum;
  };
  const std::vector<Cas> cas = {
      {&tcp, CM_DEMANDER_HOST, 0, 0},
      {&tcp, CM_ENVOYER_HOST, 33, 361},
      {&tcp, CM_DECONNEXION, 16, 16},
      {&tcp, CM_ENVOYER_REQUETE, 19, 0xA00000},
      {&tcp, CM_ENVOYER_OrdreReseau, 140, 0xA00000},
      {&tcp, CM_REPONDRE_REQUETE, 0, 0xA00000},
      {&tcp, CM_REPONDRE_OrdreReseau, 133, 0xA00000},
      {&tcp, CM_DEMANDER_INFOS_VERSION, 0, 0},
      {&tcp, CM_DEMANDER_IDENT_CONNEXION, 4, 4},
      {&tcp, CM_ENVOYER_INFO_CLIENT_CONNECTE, 101, 101},
      {&tcp, CM_ENVOYER_TRAITEMENT_LONG, 202, 202},
      {&tcp, CM_SAUVER_STREAM, 1, 1},
      {&tcp, CM_REQUETE_HTTP_VIDE, 0, 0},
      {&udp, CM_DEMANDER_PRESENCE, 12, 12},
      {&udp, CM_SIGNALER_PRESENCE, 0, 0},
      {&udp, CM_ENVOYER_HOST, 33, 361},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.code);
    // The lengths are unsigned: with a minimum of 0, subtracting 1 would wrap to 4294967295
    // instead of giving a shorter message.
    if (c.minimum > 0) {
      EXPECT_FALSE(Accepte(*c.transport, c.code, c.minimum - 1));
    }
    EXPECT_TRUE(Accepte(*c.transport, c.code, c.minimum));
    EXPECT_TRUE(Accepte(*c.transport, c.code, c.maximum));
    EXPECT_FALSE(Accepte(*c.transport, c.code, c.maximum + 1));
  }
  // The host block's other accepted sizes.
  for (uint32_t n : {53u, 305u}) EXPECT_TRUE(Accepte(tcp, CM_ENVOYER_HOST, n));
}

TEST_F(Dispatch, UndeclaredCodesAndCodeZero) {
  TTransportEssai t(boucle);
  t.ListeNoire = &bl;
  uint8_t octet = 0;
  // A refused message still answers true, so reading goes on; the refusal shows only in the
  // points.
  EXPECT_TRUE(t.TraiterOrdreReseau("10.2.2.2", {0, 2}, 1, &octet, 0x12345));
  EXPECT_EQ(Points("10.2.2.2"), 1);
  // Code 0 costs nothing when empty, but the same code with one byte of data, below, adds a point.
  EXPECT_TRUE(t.TraiterOrdreReseau("10.2.2.2", {0, 2}, 0, nullptr, 0));
  EXPECT_EQ(Points("10.2.2.2"), 1);
  EXPECT_TRUE(t.TraiterOrdreReseau("10.2.2.2", {0, 2}, 1, &octet, 0));
  EXPECT_EQ(Points("10.2.2.2"), 2);
}

TEST_F(Dispatch, DeclarationsAndNames) {
  TTransportEssai t(boucle);
  TypeDestination recu;
  uint32_t longueurRecue = 0;
  // The maximum length comes before the minimum here, the reverse of the order in Cas. The
  // 70-character name is kept to 50 and the maximum is brought down to 0xA00000.
  EXPECT_TRUE(t.DeclarerOrdre(0x500, std::string(70, 'A'),
                              [&](std::string_view, const TypeDestination& d, uint32_t n, const uint8_t*, uint32_t) {
                                recu = d;
                                longueurRecue = n;
                                return false;
                              }, 0xFFFFFFFF, 0));
  // The second declaration is refused and leaves the first in place, as the name read next shows.
  EXPECT_FALSE(t.DeclarerOrdre(0x500, "AUTRE", nullptr, 1, 1));
  EXPECT_EQ(t.DonnerNomOrdre(0x500), std::string(50, 'A'));
  EXPECT_EQ(t.TrouverOrdre(0x500)->longueurMaximale, 0xA00000u);
  // An undeclared code is named by its hexadecimal digits.
  EXPECT_EQ(t.DonnerNomOrdre(0x12345), "12345");
  std::vector<uint8_t> grand(0xA00000, 1);
  // A message of exactly the reduced maximum reaches the handler, and the false comes from the
  // handler's own answer.
  EXPECT_FALSE(t.TraiterOrdreReseau("10.3.3.3", {7, 2}, 0xA00000, grand.data(), 0x500));
  EXPECT_EQ(longueurRecue, 0xA00000u);
  EXPECT_EQ(recu, (TypeDestination{7, 2}));
  // A handler that throws stops the reading.
  t.DeclarerOrdre(0x501, "LANCE", [](std::string_view, const TypeDestination&, uint32_t, const uint8_t*, uint32_t) -> bool {
    throw std::runtime_error("x");
  }, 0, 0);
  EXPECT_FALSE(t.TraiterOrdreReseau("10.3.3.3", {7, 2}, 0, nullptr, 0x501));
}

TEST_F(Dispatch, ActivationAndItsEvents) {
  TTransportEssai t(boucle);
  EXPECT_EQ(t.DonnerNomTransport(), "UDP");
  EXPECT_FALSE(t.Desactiver(MDA_Aucun, false));
  bool permis = false;
  // permis is captured by reference, so changing it later changes the answer without setting the
  // callback again.
  t.SurAvantActiver = [&](TCommunicationIp&) { return permis; };
  EXPECT_FALSE(t.Activer());
  // The refusal comes before ActiverCommunication is called, so the count has not moved.
  EXPECT_EQ(t.activations, 0);
  permis = true;
  int actives = 0;
  t.SurActive = [&](TCommunicationIp&) { ++actives; };
  EXPECT_TRUE(t.Activer());
  EXPECT_FALSE(t.Activer());
  EXPECT_EQ(actives, 1);
  // Deactivating with a reason announces it to every target, with a 16-byte notice.
  EXPECT_TRUE(t.Desactiver(MDA_ArretFonctionRadirir, true));
  ASSERT_EQ(t.trames.size(), 1u);
  TBufferDynamique* b = TBufferDynamique::Creer();
  b->Ajouter(t.trames[0].second.data(), static_cast<uint32_t>(t.trames[0].second.size()));
  TMessageRecu m;
  ReglageChiffrement r;
  ASSERT_EQ(t.DonnerCodec().LireTrame(*b, "1.1.1.1", r, m, nullptr), ResultatLecture::Lue);
  b->Relacher();
  EXPECT_EQ(m.code, CM_DECONNEXION);
  ASSERT_EQ(m.longueurDonnees, 16u);
  // Read after the buffer was released, so this relies on the message holding its own bytes. The
  // reason is the first byte of the notice.
  EXPECT_EQ(m.Donnees()[0], MDA_ArretFonctionRadirir);
  EXPECT_FALSE(t.EstActif());
}

TEST_F(Dispatch, RequestLayout) {
  TTransportEssai t(boucle);
  const uint8_t donnees[3] = {9, 8, 7};
  t.EnvoyerRequete({4, 2}, 0x80011, 3, donnees, 0xABCD);
  ASSERT_EQ(t.trames.size(), 1u);
  TBufferDynamique* b = TBufferDynamique::Creer();
  b->Ajouter(t.trames[0].second.data(), static_cast<uint32_t>(t.trames[0].second.size()));
  TMessageRecu m;
  ReglageChiffrement r;
  ASSERT_EQ(t.DonnerCodec().LireTrame(*b, "1.1.1.1", r, m, nullptr), ResultatLecture::Lue);
  b->Relacher();
  EXPECT_EQ(m.code, CM_ENVOYER_REQUETE);
  // 19 bytes of request header plus 3 of data; 19 is also the minimum length that the bounds test
  // expects for this order.
  ASSERT_EQ(m.longueurDonnees, 22u);
  const uint8_t* p = m.Donnees();
  EXPECT_EQ(LireU32(p + 2), 0x80011u);
  EXPECT_EQ(LireU32(p + 6), 4u);
  EXPECT_EQ(p[10], 2);
  EXPECT_EQ(LireU32(p + 11), 0xABCDu);
  EXPECT_EQ(LireU32(p + 15), 3u);
  // Data starts at offset 19, so offset 21 is the third and last byte, 7.
  EXPECT_EQ(p[21], 7);
}

}  // namespace
}  // namespace korvale
