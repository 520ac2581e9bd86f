#include "network/transport/VclCommTcp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <thread>
#include <malloc.h>
#include <sys/socket.h>
#include <unistd.h>
#include <memory>
#include <random>
#include <vector>

#include "AttenteBornee.h"
#include "network/transport/BCIPAddress.h"
#include "network/transport/Cryptageclientserveur.h"
#include "HorlogeFactice.h"
#include "MemoireProcessus.h"

namespace korvale {
namespace {

constexpr uint32_t OrdreEssai = 0x7F0001;

uint32_t Boucle127() { return TIPAddress::AdresseBoucle().DonnerValeur(); }

// A client that speaks raw frames over its own socket, on the test's loop.
class TClientBrut : public ISocketOctets {
public:
  TClientBrut(TBoucleEvenements& boucle, uint16_t port, bool lire = true) : boucle_(boucle) {
    int erreur = 0;
    fd_ = ConnecterTcp(TPointIp{Boucle127(), port}, erreur);
    buffer_ = TBufferDynamique::Creer();
    if (lire) Lire();
  }
  ~TClientBrut() override {
    if (surveille_) boucle_.RetirerDescripteur(fd_);
    FermerSocket(fd_);
    buffer_->Relacher();
  }
  void Lire() {
    surveille_ = boucle_.AjouterDescripteur(fd_, evLecture, [this](int, uint32_t) {
      if (OctetsEnAttente(fd_) <= 0) {
        uint8_t octet;
        const ssize_t n = ::recv(fd_, &octet, 1, MSG_PEEK | MSG_DONTWAIT);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
          if (n < 0) erreur = errno;
          ferme = true;
          boucle_.RetirerDescripteur(fd_);
          surveille_ = false;
        }
        return;
      }
      buffer_->RecevoirDeSocket(*this);
      for (;;) {
        TMessageRecu m;
        if (codec_.LireTrame(*buffer_, "127.0.0.1", reception, m, nullptr) != ResultatLecture::Lue) break;
        messages.push_back(std::move(m));
      }
    });
  }
  void Envoyer(uint32_t code, TypeDestination destination, std::vector<uint8_t> donnees = {}) {
    std::vector<uint8_t> trame;
    codec_.EncoderMessage(code, destination, donnees.data(), static_cast<uint32_t>(donnees.size()), trame);
    size_t fait = 0;
    while (fait < trame.size()) {
      int64_t n = EnvoyerOctetsSocket(fd_, trame.data() + fait, static_cast<uint32_t>(trame.size() - fait));
      ASSERT_GE(n, 0);
      fait += static_cast<size_t>(n);
    }
  }
  size_t Compter(uint32_t code) const {
    size_t n = 0;
    for (auto& m : messages) n += m.code == code;
    return n;
  }
  int64_t DonnerOctetsEnAttente() override { return OctetsEnAttente(fd_); }
  int64_t Recevoir(uint8_t* d, uint32_t n) override { return RecevoirOctets(fd_, d, n); }
  int64_t Envoyer(const uint8_t* s, uint32_t n) override { return EnvoyerOctetsSocket(fd_, s, n); }

  std::vector<TMessageRecu> messages;
  ReglageChiffrement reception;
  bool ferme = false;
  int erreur = 0;  // the socket's error once closed (ECONNRESET for a reset)

private:
  TBoucleEvenements& boucle_;
  int fd_ = -1;
  bool surveille_ = false;
  TBufferDynamique* buffer_;
  TCodecTrame codec_;
};

class Tcp : public ::testing::Test {
protected:
  TBoucleEvenements boucle;
  std::unique_ptr<TCommunicationTcpRadirir> serveur = std::make_unique<TCommunicationTcpRadirir>(boucle);
  std::vector<std::pair<uint32_t, uint32_t>> suppressions;

  void SetUp() override {
    serveur->AdresseLocale = "127.0.0.1";
    serveur->Port = "0";
    serveur->SurSuppression = [this](uint32_t n, uint32_t c) { suppressions.emplace_back(n, c); };
    ASSERT_TRUE(serveur->Activer());
    ASSERT_NE(serveur->DonnerPortEcoute(), 0);
  }
  std::unique_ptr<TClientBrut> Connecter(bool lire = true) {
    size_t avant = serveur->DonnerNombreConnexions();
    auto c = std::make_unique<TClientBrut>(boucle, serveur->DonnerPortEcoute(), lire);
    EXPECT_TRUE(AttendreBorne(boucle, [&] { return serveur->DonnerNombreConnexions() == avant + 1; }));
    return c;
  }
  // Sends an order from the server, then a marker to every connection, and
  // waits for the marker everywhere: what an order reached is then known.
  void EnvoyerEtMarquer(TypeDestination destination, std::vector<TClientBrut*> clients) {
    serveur->EnvoyerOrdre(destination, OrdreEssai);
    serveur->EnvoyerOrdre({0, DestTousSauf}, OrdreEssai + 1);
    ASSERT_TRUE(AttendreBorne(boucle, [&] {
      for (auto* c : clients)
        if (c->Compter(OrdreEssai + 1) == 0) return false;
      return true;
    }));
  }
};

TEST_F(Tcp, ConnectionsAreNumberedAndDestinationsReachTheirTargets) {
  auto c1 = Connecter();
  auto c2 = Connecter();
  auto c3 = Connecter();
  EXPECT_EQ(serveur->ListerConnexions(), (std::vector<uint32_t>{1, 2, 3}));
  EXPECT_EQ(serveur->TrouverConnexion(1)->phase, 6);

  EnvoyerEtMarquer({2, DestConnexion}, {c1.get(), c2.get(), c3.get()});
  EXPECT_EQ(c1->Compter(OrdreEssai), 0u);
  EXPECT_EQ(c2->Compter(OrdreEssai), 1u);
  EXPECT_EQ(c3->Compter(OrdreEssai), 0u);

  // Identified connections (phase below 3) except the one named.
  serveur->TrouverConnexion(1)->phase = 2;
  serveur->TrouverConnexion(2)->phase = 1;
  for (auto* c : {c1.get(), c2.get(), c3.get()}) c->messages.clear();
  EnvoyerEtMarquer({1, DestNonIdentifiesSauf}, {c1.get(), c2.get(), c3.get()});
  EXPECT_EQ(c1->Compter(OrdreEssai), 0u);
  EXPECT_EQ(c2->Compter(OrdreEssai), 1u);
  EXPECT_EQ(c3->Compter(OrdreEssai), 0u);

  for (auto* c : {c1.get(), c2.get(), c3.get()}) c->messages.clear();
  EnvoyerEtMarquer({3, DestTousSauf}, {c1.get(), c2.get(), c3.get()});
  EXPECT_EQ(c1->Compter(OrdreEssai), 1u);
  EXPECT_EQ(c2->Compter(OrdreEssai), 1u);
  EXPECT_EQ(c3->Compter(OrdreEssai), 0u);

  // A number is never reused.
  c2.reset();
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return serveur->DonnerNombreConnexions() == 2; }));
  EXPECT_EQ(suppressions, (std::vector<std::pair<uint32_t, uint32_t>>{{2, 0}}));
  auto c4 = Connecter();
  EXPECT_EQ(serveur->ListerConnexions(), (std::vector<uint32_t>{1, 3, 4}));
}

TEST_F(Tcp, TheSenderIsTheConnectionTheFrameCameOn) {
  auto c1 = Connecter();
  auto c2 = Connecter();
  std::vector<uint32_t> emetteurs;
  serveur->ExecuterRequete = [&](TCommunicationTcp&, uint32_t n, uint32_t, const uint8_t*, uint32_t, uint32_t) {
    emetteurs.push_back(n);
  };
  std::vector<uint8_t> requete(19, 0);
  c2->Envoyer(CM_ENVOYER_REQUETE, {1, DestConnexion}, requete);    // claims to be connection 1
  c2->Envoyer(CM_ENVOYER_REQUETE, {999, DestConnexion}, requete);  // an unknown number
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return emetteurs.size() == 2; }));
  EXPECT_EQ(emetteurs, (std::vector<uint32_t>{2, 2}));
}

TEST_F(Tcp, ARequestWhoseInnerLengthOverrunsItsDataIsRefused) {
  auto c1 = Connecter();
  int appels = 0;
  serveur->ExecuterRequete = [&](TCommunicationTcp&, uint32_t, uint32_t, const uint8_t*, uint32_t, uint32_t) { ++appels; };
  std::vector<uint8_t> requete(19 + 4, 0);
  EcrireU32(&requete[15], 5);  // five bytes announced, four sent
  c1->Envoyer(CM_ENVOYER_REQUETE, {1, DestConnexion}, requete);
  EcrireU32(&requete[15], 4);
  c1->Envoyer(CM_ENVOYER_REQUETE, {1, DestConnexion}, requete);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return appels == 1; }));
}

TEST_F(Tcp, PendingOutputAbove10MiBClosesOnlyThatConnection) {
  auto lent = Connecter(false);  // never reads while the server writes
  auto autre = Connecter();
  // Incompressible data: each frame carries about 4 MiB.
  std::vector<uint8_t> donnees(4 << 20);
  std::mt19937 alea(7);
  for (auto& o : donnees) o = static_cast<uint8_t>(alea());
  for (int i = 0; i < 16 && serveur->TrouverConnexion(1); ++i)
    serveur->EnvoyerOrdre({1, DestConnexion}, OrdreEssai, 0, static_cast<uint32_t>(donnees.size()), donnees.data());
  EXPECT_EQ(serveur->TrouverConnexion(1), nullptr);
  EXPECT_EQ(suppressions, (std::vector<std::pair<uint32_t, uint32_t>>{{1, 0}}));
  // The peer sees the close once it reads what reached it.
  lent->Lire();
  EXPECT_TRUE(AttendreBorne(boucle, [&] { return lent->ferme; }));
  // The others are still served.
  serveur->EnvoyerOrdre({2, DestConnexion}, OrdreEssai);
  EXPECT_TRUE(AttendreBorne(boucle, [&] { return autre->Compter(OrdreEssai) == 1; }));
  auto nouveau = Connecter();
  EXPECT_NE(serveur->TrouverConnexion(3), nullptr);
}

TEST_F(Tcp, OutputThatTheSocketCannotTakeWaitsForItsWriteEvent) {
  auto lent = Connecter(false);
  std::vector<uint8_t> donnees(1 << 20);
  std::mt19937 alea(11);
  for (auto& o : donnees) o = static_cast<uint8_t>(alea());
  // Frames of 1 MiB until the socket takes no more: the rest waits in the write buffer.
  size_t envoyes = 0;
  while (envoyes < 40 && serveur->TrouverConnexion(1)->ecriture->DonnerTailleDisponible() == 0) {
    serveur->EnvoyerOrdre({1, DestConnexion}, OrdreEssai, 0, static_cast<uint32_t>(donnees.size()), donnees.data());
    ++envoyes;
  }
  TConnexionTcp* c = serveur->TrouverConnexion(1);
  ASSERT_NE(c, nullptr);
  EXPECT_GT(c->ecriture->DonnerTailleDisponible(), 0u);
  lent->Lire();
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return lent->Compter(OrdreEssai) == envoyes; }, 30));
  for (auto& m : lent->messages) {
    ASSERT_EQ(m.longueurDonnees, donnees.size());
    EXPECT_EQ(std::memcmp(m.Donnees(), donnees.data(), donnees.size()), 0);
  }
  EXPECT_EQ(serveur->TrouverConnexion(1)->ecriture->DonnerTailleDisponible(), 0u);
}

TEST(SocketsIp, PortTextsAreNumbersOrServiceNames) {
  EXPECT_EQ(ResoudrePort("8080", "tcp"), std::optional<uint16_t>(8080));
  EXPECT_EQ(ResoudrePort("0", "udp"), std::optional<uint16_t>(0));
  EXPECT_EQ(ResoudrePort("65536", "tcp"), std::nullopt);
  EXPECT_EQ(ResoudrePort("", "tcp"), std::nullopt);
  EXPECT_EQ(ResoudrePort("pas-un-service-connu", "tcp"), std::nullopt);
  // Where the system has a service database, a service name gives its port.
  if (std::optional<uint16_t> http = ResoudrePort("http", "tcp")) {
    EXPECT_EQ(*http, 80);
  }
  EXPECT_EQ(ResoudreHote("127.0.0.1"), std::optional<uint32_t>(Boucle127()));
}

TEST_F(Tcp, ACloseWithAReasonSendsTheNoticeThenCloses) {
  auto c1 = Connecter();
  serveur->FermerConnexionNumero(1, MDA_DeconnexionParAdministrateur, 5, 6);
  ASSERT_NE(serveur->TrouverConnexion(1), nullptr);  // closed by a timer, not at once
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return c1->ferme; }));
  ASSERT_EQ(c1->Compter(CM_DECONNEXION), 1u);
  const TMessageRecu& m = c1->messages.back();
  ASSERT_EQ(m.longueurDonnees, 16u);
  EXPECT_EQ(m.Donnees()[0], MDA_DeconnexionParAdministrateur);
  EXPECT_EQ(LireU32(m.Donnees() + 8), 5u);
  EXPECT_EQ(LireU32(m.Donnees() + 12), 6u);
  EXPECT_EQ(serveur->DonnerNombreConnexions(), 0u);
}

// Frames of one turn leave together when the turn's events are handled; a connection closed
// within the turn (no notice) still gets, before its end, what the turn sent it.
TEST_F(Tcp, WhatATurnSentLeavesBeforeAnImmediateClose) {
  auto c1 = Connecter();
  auto c2 = Connecter();
  serveur->EnvoyerOrdre({1, DestConnexion}, OrdreEssai);
  serveur->EnvoyerOrdre({0, DestTousSauf}, OrdreEssai + 1);
  serveur->FermerConnexionNumero(1, MDA_Aucun, 0, 0);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return c1->ferme && c2->Compter(OrdreEssai + 1) == 1; }));
  EXPECT_EQ(c1->Compter(OrdreEssai), 1u);
  EXPECT_EQ(c1->Compter(OrdreEssai + 1), 1u);
  EXPECT_EQ(c2->Compter(OrdreEssai), 0u);
  // The other connection's frames left with the turn, not with the close.
  EXPECT_FALSE(c2->ferme);
}

TEST_F(Tcp, DeactivationAnnouncesItsReasonAndClosesEverything) {
  auto c1 = Connecter();
  auto c2 = Connecter();
  EXPECT_TRUE(serveur->Desactiver(MDA_ArretFonctionRadirir, true));
  EXPECT_EQ(serveur->DonnerNombreConnexions(), 0u);
  EXPECT_EQ(suppressions.size(), 2u);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return c1->ferme && c2->ferme; }));
  for (auto* c : {c1.get(), c2.get()}) {
    ASSERT_EQ(c->Compter(CM_DECONNEXION), 1u);
    EXPECT_EQ(c->messages.back().Donnees()[0], MDA_ArretFonctionRadirir);
  }
  // Listening stopped: a new client is refused by the system.
  EXPECT_EQ(serveur->DonnerPortEcoute(), 0);
}

// Stopping in order: the orders already received are handled at once, a frame whose first bytes
// had arrived is read to its end and handled, what arrives after the stop on a connection is not
// read, and nobody new gets in; the deactivation then ends the connections in order.
TEST_F(Tcp, CeasingReceptionHandlesWhatArrivedAndReadsNothingNew) {
  std::vector<uint32_t> traites;
  serveur->DeclarerOrdre(OrdreEssai, "ESSAI",
                         [&](std::string_view, const TypeDestination& d, uint32_t n, const uint8_t* p, uint32_t) {
                           traites.push_back(n ? p[0] : 0);
                           serveur->EnvoyerOrdre({d.numeroConnexion, DestConnexion}, OrdreEssai + 2);
                           return true;
                         }, 16, 0);
  auto entier = Connecter();
  auto coupe = Connecter();
  for (uint8_t i = 1; i <= 3; ++i) entier->Envoyer(OrdreEssai, {0, DestConnexion}, {i});
  std::vector<uint8_t> trame;
  TCodecTrame().EncoderMessage(OrdreEssai, {0, DestConnexion}, std::vector<uint8_t>{9}.data(), 1, trame);
  const uint32_t moitie = static_cast<uint32_t>(trame.size() / 2);
  ASSERT_EQ(coupe->Envoyer(trame.data(), moitie), moitie);
  // Sent before the stop (on loopback, already in the server's socket), not yet read by the loop.
  serveur->CesserReception();
  EXPECT_EQ(traites, (std::vector<uint32_t>{1, 2, 3}));
  EXPECT_EQ(serveur->DonnerPortEcoute(), 0);
  EXPECT_TRUE(serveur->AEchangesEnCours());  // the cut frame waits for its end
  entier->Envoyer(OrdreEssai, {0, DestConnexion}, {4});
  ASSERT_EQ(coupe->Envoyer(trame.data() + moitie, static_cast<uint32_t>(trame.size()) - moitie),
            static_cast<int64_t>(trame.size() - moitie));
  ASSERT_TRUE(AttendreBorne(boucle, [&] {
    return entier->Compter(OrdreEssai + 2) == 3 && coupe->Compter(OrdreEssai + 2) == 1 && !serveur->AEchangesEnCours();
  }));
  AttendreBorne(boucle, [] { return false; }, 1);
  EXPECT_EQ(traites, (std::vector<uint32_t>{1, 2, 3, 9}));
  EXPECT_EQ(entier->Compter(OrdreEssai + 2), 3u);
  // Unread bytes are dropped before the close, which the peer sees as the end of the stream.
  serveur->Desactiver(0, true);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return entier->ferme && coupe->ferme; }));
  EXPECT_EQ(entier->erreur, 0);
}

TEST_F(Tcp, AResetConnectionIsReportedAndRemoved) {
  int erreur = 0;
  int fd = ConnecterTcp(TPointIp{Boucle127(), serveur->DonnerPortEcoute()}, erreur);
  ASSERT_GE(fd, 0);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return serveur->DonnerNombreConnexions() == 1; }));
  std::vector<int32_t> codes;
  serveur->SurErreurSocket = [&](TCommunicationTcp&, int, uint8_t, int32_t& code) { codes.push_back(code); };
  linger abrupt{1, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abrupt, sizeof abrupt);
  FermerSocket(fd);  // sends a reset
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return serveur->DonnerNombreConnexions() == 0; }));
  EXPECT_EQ(suppressions.size(), 1u);
  EXPECT_LE(codes.size(), 1u);  // the reset may also read as a plain close
}

TEST_F(Tcp, ARefusedAddressGetsNoRecordAndItsSocketIsClosed) {
  serveur->SurFiltrerAdresse = [](std::string_view) { return false; };
  TClientBrut c(boucle, serveur->DonnerPortEcoute());
  EXPECT_TRUE(AttendreBorne(boucle, [&] { return c.ferme; }));
  EXPECT_EQ(serveur->DonnerNombreConnexions(), 0u);
}

TEST_F(Tcp, ABlacklistedAddressIsClosedWithReason6) {
  HorlogeFactice horloge;
  TClassBlackListageClientRadirir bl(horloge, horloge);
  bl.AjouterPlage("127.0.0.1", "127.0.0.1", ListeAdressesInterdites);
  serveur->ListeNoire = &bl;
  TClientBrut c(boucle, serveur->DonnerPortEcoute());
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return c.ferme; }));
  ASSERT_EQ(c.Compter(CM_DECONNEXION), 1u);
  EXPECT_EQ(c.messages.back().Donnees()[0], MDA_AdresseIpInterdite);
  serveur->ListeNoire = nullptr;
}

TEST_F(Tcp, PortTexts) {
  TCommunicationTcpRadirir t(boucle);
  t.AdresseLocale = "127.0.0.1";
  t.Port = "pas-un-service-connu";
  EXPECT_FALSE(t.Activer());
  EXPECT_FALSE(t.DernierMessage.empty());
  // A port in use cannot be listened on.
  t.Port = std::to_string(serveur->DonnerPortEcoute());
  EXPECT_FALSE(t.Activer());
}

TEST_F(Tcp, HostInformationOfAnAdmittedDirectClient) {
  auto c1 = Connecter();
  int recus = 0;
  serveur->SurInfosHostRecues = [&](TCommunicationIp&, uint32_t n, const std::array<uint8_t, TailleHostClient>& b) {
    EXPECT_EQ(n, 1u);
    EXPECT_EQ(b[0], GP_Client);
    ++recus;
  };
  std::vector<uint8_t> ancien(TailleHostAncien, 0);
  ancien[0] = GP_Client;
  EcrireTexteCourt(&ancien[1], 31, "poste-12");
  EcrireU32(&ancien[37], 0x11223344);
  c1->Envoyer(CM_ENVOYER_HOST, {1, DestConnexion}, ancien);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return c1->Compter(CM_ENVOYER_HOST) == 1; }));
  EXPECT_EQ(c1->messages.back().longueurDonnees, TailleHostRadirirAncien);
  EXPECT_EQ(recus, 1);
  EXPECT_EQ(serveur->TrouverConnexion(1)->nomHote, "poste-12");
  EXPECT_EQ(serveur->TrouverConnexion(1)->genreProcess, GP_Client);
}

TEST_F(Tcp, AClientKindRefusedByItsListIsClosedWithReason7) {
  HorlogeFactice horloge;
  TClassBlackListageClientRadirir bl(horloge, horloge);
  bl.FiltrageDesApplications = true;
  // Clients from the addresses of list 5 are refused.
  bl.AjouterPlage("127.0.0.1", "127.0.0.1", ListeAdressesServeurs);
  bl.AjouterReferenceListe(ListeAdressesServeurs, ListeAdressesClients);
  auto c1 = Connecter();
  serveur->ListeNoire = &bl;
  std::vector<uint8_t> bloc(TailleHostClient, 0);
  bloc[0] = GP_Client;
  c1->Envoyer(CM_ENVOYER_HOST, {1, DestConnexion}, bloc);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return c1->ferme; }));
  ASSERT_EQ(c1->Compter(CM_DECONNEXION), 1u);
  EXPECT_EQ(c1->messages.back().Donnees()[0], MDA_AdresseIpInterditeACeTypeDeClient);
  EXPECT_EQ(c1->Compter(CM_ENVOYER_HOST), 0u);
  serveur->ListeNoire = nullptr;
}

TEST_F(Tcp, ASaveStreamOrderIsAnsweredWithAStreamRequest) {
  auto c1 = Connecter();
  c1->Envoyer(CM_SAUVER_STREAM, {1, DestConnexion}, {StreamInfosUtilisateur});
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return c1->Compter(CM_DEMANDER_STREAM) == 1; }));
  ASSERT_EQ(c1->messages.back().longueurDonnees, 1u);
  EXPECT_EQ(c1->messages.back().Donnees()[0], StreamInfosUtilisateur);
  // The streams of a connection live with it.
  TFluxConnexion* f = serveur->CreerFlux(1, StreamBase);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(serveur->DonnerFlux(1, StreamBase), f);
  EXPECT_EQ(serveur->DonnerFlux(1, StreamInfosUtilisateur), nullptr);
  EXPECT_EQ(serveur->CreerFlux(99, StreamBase), nullptr);
  serveur->LibererFlux(1, StreamBase);
  EXPECT_EQ(serveur->DonnerFlux(1, StreamBase), nullptr);
}

TEST_F(Tcp, VersionAndClientInformation) {
  auto c1 = Connecter();
  serveur->SurDonnerInfosVersion = [](uint8_t* bloc) { bloc[0] = 7; bloc[271] = 9; };
  std::vector<std::pair<uint32_t, std::string>> infos;
  serveur->SurInfoClientRecue = [&](uint32_t n, const std::string& t) { infos.emplace_back(n, t); };
  c1->Envoyer(CM_DEMANDER_INFOS_VERSION, {1, DestConnexion});
  std::vector<uint8_t> info(101, 0);
  EcrireTexteCourt(info.data(), 100, "Poste du secr\xE9tariat");
  c1->Envoyer(CM_ENVOYER_INFO_CLIENT_CONNECTE, {1, DestConnexion}, info);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return c1->Compter(CM_REPONDRE_INFOS_VERSION) == 1 && infos.size() == 1; }));
  const TMessageRecu& m = c1->messages.back();
  ASSERT_EQ(m.longueurDonnees, TailleInfosVersion);
  EXPECT_EQ(m.Donnees()[0], 7);
  EXPECT_EQ(m.Donnees()[271], 9);
  EXPECT_EQ(infos[0], (std::pair<uint32_t, std::string>{1, "Poste du secr\xE9tariat"}));
  EXPECT_EQ(serveur->TrouverConnexion(1)->infoClient, "Poste du secr\xE9tariat");
}

TEST_F(Tcp, LockOfIdentifiedClients) {
  auto c1 = Connecter();
  auto c2 = Connecter();
  for (uint32_t n : {1u, 2u}) {
    serveur->TrouverConnexion(n)->phase = 2;
    serveur->TrouverConnexion(n)->genreProcess = GP_Client;
  }
  std::vector<uint8_t> etats;
  serveur->SurVerrou = [&](uint32_t, uint8_t, uint8_t e) { etats.push_back(e); };
  EXPECT_TRUE(serveur->ChangerVerrou(1, PorteeConnexion, 2));
  EXPECT_EQ(serveur->VerrouExclusif, 1);  // some client holds the lock
  EXPECT_FALSE(serveur->ChangerVerrou(1, PorteeConnexion, 2));
  EXPECT_TRUE(serveur->ChangerVerrou(0, PorteeConnexion, 0));
  EXPECT_EQ(serveur->VerrouExclusif, 0);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return c2->Compter(CM_NOTIFIER_VERROU) >= 2; }));
  // A lock notice: scope and state.
  EXPECT_EQ(c2->messages.front().longueurDonnees, 2u);
  EXPECT_FALSE(etats.empty());
}

TEST_F(Tcp, LongProcessingAndExclusiveStates) {
  auto c1 = Connecter();
  serveur->TrouverConnexion(1)->phase = 2;
  std::vector<uint8_t> d(202, 0);
  // Equal to the server-wide state: answered 0, nothing changes.
  c1->Envoyer(CM_ENVOYER_TRAITEMENT_LONG, {1, DestConnexion}, d);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return c1->Compter(CM_REPONDRE_TRAITEMENT_LONG) == 1; }));
  EXPECT_EQ(c1->messages.back().Donnees()[0], 0);
  d[0] = 1;
  c1->Envoyer(CM_ENVOYER_TRAITEMENT_LONG, {1, DestConnexion}, d);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return c1->Compter(CM_REPONDRE_TRAITEMENT_LONG) == 2; }));
  EXPECT_EQ(c1->messages.back().Donnees()[0], 1);
  EXPECT_EQ(serveur->EtatTraitementLong, 1);
  EXPECT_EQ(c1->Compter(CM_NOTIFIER_TRAITEMENT_LONG), 1u);

  // With the lock set, no exclusive change and nothing sent.
  serveur->VerrouExclusif = 1;
  EXPECT_FALSE(serveur->ChangerEtatExclusif(1, PorteeConnexion, 1));
  serveur->VerrouExclusif = 0;
  EXPECT_TRUE(serveur->ChangerEtatExclusif(1, PorteeConnexion, 1));
  EXPECT_EQ(serveur->EtatExclusif, 1);  // recomputed from the connections
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return c1->Compter(CM_NOTIFIER_MODE_EXCLUSIF) == 2; }));
}

// The users base as the transport sees it: coded texts are "coded:" + plain.
class TUtilisateursDouble : public IServicesUtilisateursTransport {
public:
  std::vector<uint32_t> profilsLiberes;
  bool LibererProfilRadirir(uint32_t identProfil) override {
    profilsLiberes.push_back(identProfil);
    return true;
  }
  std::string DonnerTexte(const std::string& valeurCodee) override {
    return valeurCodee.rfind("coded:", 0) == 0 ? valeurCodee.substr(6) : std::string();
  }
};

TEST_F(Tcp, ARemovedServerConnectionFreesItsProfile) {
  TUtilisateursDouble utilisateurs;
  serveur->ServicesUtilisateurs = &utilisateurs;
  auto c1 = Connecter();
  auto c2 = Connecter();
  serveur->TrouverConnexion(1)->genreProcess = GP_Radirir;
  serveur->TrouverConnexion(1)->identProfil = 12;
  serveur->TrouverConnexion(2)->identProfil = 13;  // a client: its profile is not a server's
  serveur->FermerConnexionNumero(1, MDA_Aucun, 0, 0);
  serveur->FermerConnexionNumero(2, MDA_Aucun, 0, 0);
  EXPECT_EQ(utilisateurs.profilsLiberes, std::vector<uint32_t>{12});
  serveur->ServicesUtilisateurs = nullptr;
}

TEST_F(Tcp, TheAuthenticationAnswerIsEncipheredWithTheUsersKey) {
  TUtilisateursDouble utilisateurs;
  serveur->ServicesUtilisateurs = &utilisateurs;
  auto c1 = Connecter();
  TConnexionTcp* c = serveur->TrouverConnexion(1);
  c->codeUtilisateur = "ABC";
  c->codeActeur = "acteur";
  c->premierTexte = "coded:login";
  c->secondTexte = "coded:secret";
  uint8_t sortie[16];
  uint8_t bloc32[32];
  for (int i = 0; i < 32; ++i) bloc32[i] = static_cast<uint8_t>(i);
  serveur->EnvoyerReponseAuthentification(1, 9, true, sortie, bloc32);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return c1->Compter(CM_REPONSE_AUTHENTIFICATION) == 1; }));
  const TMessageRecu& m = c1->messages.back();
  ASSERT_EQ(m.longueurDonnees, 115u);
  const uint8_t* p = m.Donnees();
  EXPECT_EQ(p[0], 9);
  EXPECT_EQ(std::memcmp(p + 1, bloc32, 32), 0);
  EXPECT_EQ(std::memcmp(p + 33, sortie, 16), 0);
  EXPECT_EQ(LireU32(p + 52), 56u);
  TClassCryptageClientRadirir cryptage;
  cryptage.AffecterGenre(Genre_Cryptage_AES);
  cryptage.AffecterCle(ConstruireCleAuthentification("ABC", "login", "acteur", "secret"));
  std::vector<uint8_t> clair;
  ASSERT_TRUE(cryptage.Dechiffrer(p + 56, 56, clair));
  ASSERT_EQ(clair.size(), 16u);
  EXPECT_EQ(std::memcmp(clair.data(), sortie, 16), 0);
  serveur->ServicesUtilisateurs = nullptr;
}

// A client transport contacts the server as a relay would.
class Echange : public Tcp, public ::testing::WithParamInterface<uint8_t> {};

TEST_P(Echange, TenThousandOrdersWithoutLossOrReordering) {
  const uint8_t mode = GetParam();
  TCommunicationTcpRadirir client(boucle);
  client.AdresseLocale = "127.0.0.1";
  client.Port = "0";
  ASSERT_TRUE(client.Activer());
  client.AjouterRelais("127.0.0.1", std::to_string(serveur->DonnerPortEcoute()), "serveur");
  client.ContacterRelais();
  ASSERT_TRUE(AttendreBorne(boucle, [&] {
    return serveur->DonnerNombreConnexions() == 1 && client.DonnerTableRelais()[0].numeroConnexion != 0;
  }));
  const uint32_t chezClient = client.DonnerTableRelais()[0].numeroConnexion;
  if (mode == 2) {
    ReglageChiffrement r;
    r.mode = 2;
    r.AffecterCle("#cle|essai#");
    ASSERT_TRUE(client.EcrireReglagesConnexion(chezClient, r, r));
    ASSERT_TRUE(serveur->EcrireReglagesConnexion(1, r, r));
  }
  constexpr uint32_t Nombre = 10000;
  uint32_t attenduServeur = 0, attenduClient = 0;
  bool ordreServeur = true, ordreClient = true;
  serveur->DeclarerOrdre(OrdreEssai, "ESSAI", [&](std::string_view, const TypeDestination& d, uint32_t n,
                                                 const uint8_t* p, uint32_t) {
    uint32_t numero = LireU32(p);
    ordreServeur = ordreServeur && numero == attenduServeur && n == 4 + numero % 64;
    ++attenduServeur;
    serveur->EnvoyerOrdre({d.numeroConnexion, DestConnexion}, OrdreEssai, 0, n, p);
    return true;
  }, 1000, 4);
  client.DeclarerOrdre(OrdreEssai, "ESSAI", [&](std::string_view, const TypeDestination&, uint32_t, const uint8_t* p,
                                                uint32_t) {
    ordreClient = ordreClient && LireU32(p) == attenduClient;
    ++attenduClient;
    return true;
  }, 1000, 4);
  std::vector<uint8_t> donnees(4 + 64, 0xA5);
  for (uint32_t i = 0; i < Nombre; ++i) {
    EcrireU32(donnees.data(), i);
    client.EnvoyerOrdre({chezClient, DestConnexion}, OrdreEssai, 0, 4 + i % 64, donnees.data());
  }
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return attenduClient == Nombre; }, 60));
  EXPECT_EQ(attenduServeur, Nombre);
  EXPECT_TRUE(ordreServeur);
  EXPECT_TRUE(ordreClient);
}

INSTANTIATE_TEST_SUITE_P(Modes, Echange, ::testing::Values(uint8_t{1}, uint8_t{2}));

TEST_F(Tcp, ClientsAnnouncedByARelayAreCarriedByIt) {
  TCommunicationTcpRadirir relais(boucle);
  relais.AdresseLocale = "127.0.0.1";
  relais.Port = "0";
  ASSERT_TRUE(relais.Activer());
  relais.AjouterRelais("127.0.0.1", std::to_string(serveur->DonnerPortEcoute()), "serveur");
  relais.ContacterRelais();
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return relais.DonnerTableRelais()[0].numeroConnexion != 0; }));
  const uint32_t versServeur = relais.DonnerTableRelais()[0].numeroConnexion;
  auto autre = Connecter();  // connection 2
  // The relay says what it is before it announces clients.
  std::vector<uint8_t> hote(TailleHostClient, 0);
  hote[0] = GP_Relais;
  relais.EnvoyerOrdre({versServeur, DestConnexion}, CM_ENVOYER_HOST, 0, TailleHostClient, hote.data());
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return serveur->TrouverConnexion(1)->genreProcess == GP_Relais; }));
  std::vector<std::pair<uint32_t, uint32_t>> ajouts;
  serveur->SurConnexionAjoutee = [&](uint32_t v, uint32_t n) { ajouts.emplace_back(v, n); };
  // The relay claims to be connection 2: the carrier is still the relay's connection.
  uint8_t d[4];
  EcrireU32(d, 77);
  relais.EnvoyerOrdre({versServeur, DestConnexion}, CM_DEMANDER_IDENT_CONNEXION, 0, 4, d);
  relais.EnvoyerOrdre({versServeur, DestConnexion}, CM_DEMANDER_IDENT_CONNEXION, 0, 4, d);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return ajouts.size() == 2; }));
  EXPECT_EQ(ajouts, (std::vector<std::pair<uint32_t, uint32_t>>{{77, 3}, {77, 4}}));
  EXPECT_EQ(serveur->TrouverConnexion(3)->porteur, 1u);
  EXPECT_EQ(serveur->TrouverConnexion(4)->porteur, 1u);
  EXPECT_EQ(serveur->TrouverConnexionDirecte(4)->numero, 1u);
  // An order for a carried client goes to its relay's socket.
  int recusParRelais = 0;
  relais.DeclarerOrdre(OrdreEssai, "ESSAI", [&](std::string_view, const TypeDestination& d, uint32_t, const uint8_t*,
                                                uint32_t) {
    EXPECT_EQ(d.numeroConnexion, versServeur);  // bound to the connection it came on
    ++recusParRelais;
    return true;
  }, 0, 0);
  serveur->EnvoyerOrdre({4, DestConnexion}, OrdreEssai);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return recusParRelais == 1; }));
  EXPECT_EQ(autre->Compter(OrdreEssai), 0u);
  // Closing the relay's connection removes its clients first.
  std::vector<uint32_t> deconnectes;
  serveur->SurClientDeconnecte = [&](uint32_t n, uint32_t) { deconnectes.push_back(n); };
  serveur->FermerConnexionNumero(1, MDA_Aucun, 0, 0);
  EXPECT_EQ(deconnectes, (std::vector<uint32_t>{3, 4, 1}));
  EXPECT_EQ(serveur->ListerConnexions(), (std::vector<uint32_t>{2}));
  // The relay sees the close, forgets its connection and the timer's work reconnects it.
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return relais.DonnerTableRelais()[0].numeroConnexion == 0; }));
  relais.ContacterRelais();
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return relais.DonnerTableRelais()[0].numeroConnexion != 0; }));
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return serveur->ListerConnexions() == std::vector<uint32_t>{2, 5}; }));
}

// Sends bytes from a thread of its own, as a peer on another machine would, while the loop
// runs: the socket is non-blocking, so a full send buffer is waited out.
class TInondation {
public:
  TInondation(uint16_t port, std::vector<uint8_t> octets) : octets_(std::move(octets)) {
    int erreur = 0;
    fd_ = ConnecterTcp(TPointIp{Boucle127(), port}, erreur);
    fil_ = std::thread([this] {
      size_t fait = 0;
      while (fait < octets_.size() && !arret_) {
        const int64_t n = EnvoyerOctetsSocket(fd_, octets_.data() + fait,
                                              static_cast<uint32_t>(std::min<size_t>(octets_.size() - fait, 65536)));
        if (n > 0)
          fait += static_cast<size_t>(n);
        else if (n < 0)
          break;
        else
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      fini_ = true;
    });
  }
  ~TInondation() {
    arret_ = true;
    fil_.join();
    FermerSocket(fd_);
  }
  bool Fini() const { return fini_; }

private:
  std::vector<uint8_t> octets_;
  int fd_ = -1;
  std::atomic<bool> arret_{false}, fini_{false};
  std::thread fil_;
};

// 100,000 announcements of relayed clients from a connection that is no relay: none makes a
// record, a client's requests are answered as quickly throughout, and once the flooder is gone
// the memory is back where it was.
TEST_F(Tcp, AFloodOfClientAnnouncementsFromANonRelayAddsNothingAndStallsNoOne) {
  serveur->DeclarerOrdre(OrdreEssai, "ESSAI",
                         [&](std::string_view, const TypeDestination& d, uint32_t, const uint8_t*, uint32_t) {
                           serveur->EnvoyerOrdre({d.numeroConnexion, DestConnexion}, OrdreEssai + 2);
                           return true;
                         }, 0, 0);
  auto client = Connecter();
  // The client's first exchange settles its buffers before memory is measured.
  client->Envoyer(OrdreEssai, {2, DestConnexion});
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return client->Compter(OrdreEssai + 2) == 1; }));
  const size_t avant = serveur->DonnerNombreConnexions();
  const long memoireAvant = MemoireProcessusKio(true);
  long memoirePendant = memoireAvant;
  std::chrono::steady_clock::duration pire{};
  size_t reponses = 1;
  {
    std::vector<uint8_t> flot, trame;
    TCodecTrame codec;
    const uint8_t d[4] = {1, 0, 0, 0};
    for (int i = 0; i < 100000; ++i) {
      codec.EncoderMessage(CM_DEMANDER_IDENT_CONNEXION, {0, DestConnexion}, d, 4, trame);
      flot.insert(flot.end(), trame.begin(), trame.end());
    }
    TInondation inondation(serveur->DonnerPortEcoute(), std::move(flot));
    while (!inondation.Fini() || reponses < 6) {
      const auto debut = std::chrono::steady_clock::now();
      client->Envoyer(OrdreEssai, {2, DestConnexion});
      ASSERT_TRUE(AttendreBorne(boucle, [&] { return client->Compter(OrdreEssai + 2) == reponses + 1; }));
      pire = std::max(pire, std::chrono::steady_clock::now() - debut);
      ++reponses;
      if (reponses % 16 == 0) memoirePendant = std::max(memoirePendant, MemoireProcessusKio(true));
    }
    // Whatever is still buffered is read before the table is looked at.
    AttendreBorne(boucle, [] { return false; }, 1);
    memoirePendant = std::max(memoirePendant, MemoireProcessusKio(true));
    EXPECT_EQ(serveur->DonnerNombreConnexions(), avant + 1);
  }
  // The flooder has closed its socket: the server forgets the connection.
  EXPECT_TRUE(AttendreBorne(boucle, [&] { return serveur->DonnerNombreConnexions() == avant; }));
  const long memoireApres = MemoireProcessusKio(true);
  std::printf("m\xC3\xA9moire r\xC3\xA9sidente (Kio) : avant %ld, pendant %ld, apr\xC3\xA8s %ld\n", memoireAvant,
              memoirePendant, memoireApres);
  // The bound leaves room for a loaded machine's scheduling delays; a server that handled the whole
  // flood before answering would stall far longer.
  EXPECT_LT(pire, std::chrono::milliseconds(400)) << reponses << " answers";
  // What stays is within a tenth of the start, or within 1 MiB (the slack the connection tests
  // allow): under AddressSanitizer the count is the allocator's live bytes, about 1 MiB at the
  // start, where a tenth would be a few buffers.
  EXPECT_LE(memoireApres, memoireAvant + std::max(memoireAvant / 10, 1024L)) << "pendant " << memoirePendant;
}

// A relay carries at most its bound of clients; the clients it loses free their places.
TEST_F(Tcp, ARelayCarriesAtMostItsBoundOfClients) {
  serveur->MaximumClientsParRelais = 3;
  auto relais = Connecter();
  std::vector<uint8_t> hote(TailleHostClient, 0);
  hote[0] = GP_Relais;
  relais->Envoyer(CM_ENVOYER_HOST, {1, DestConnexion}, hote);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return serveur->TrouverConnexion(1)->genreProcess == GP_Relais; }));
  for (int i = 0; i < 5; ++i) relais->Envoyer(CM_DEMANDER_IDENT_CONNEXION, {1, DestConnexion}, {0, 0, 0, 0});
  relais->Envoyer(OrdreEssai, {1, DestConnexion});
  int marques = 0;
  serveur->DeclarerOrdre(OrdreEssai, "ESSAI", [&](std::string_view, const TypeDestination&, uint32_t, const uint8_t*,
                                                  uint32_t) { return ++marques, true; }, 0, 0);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return marques == 1; }));
  EXPECT_EQ(serveur->ListerConnexions(), (std::vector<uint32_t>{1, 2, 3, 4}));
  serveur->TrouverConnexion(3)->phase = 2;
  EXPECT_TRUE(serveur->ChangerTraitementLong(1, PorteeConnexion, 3));
  EXPECT_EQ(serveur->EtatTraitementLong, 1);
  // A relay's client that goes takes its state with it and frees its place.
  serveur->RetirerClientPorte(3);
  EXPECT_EQ(serveur->EtatTraitementLong, 0);
  serveur->RetirerClientPorte(1);  // a direct connection is not the relay's to remove
  relais->Envoyer(CM_DEMANDER_IDENT_CONNEXION, {1, DestConnexion}, {0, 0, 0, 0});
  relais->Envoyer(OrdreEssai, {1, DestConnexion});
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return marques == 2; }));
  EXPECT_EQ(serveur->ListerConnexions(), (std::vector<uint32_t>{1, 2, 4, 5}));
}

}  // namespace
}  // namespace korvale
