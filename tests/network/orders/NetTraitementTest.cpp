/*
 * Checks the stack of running treatments and the sending rules that depend on it, against a fake
 * server that records what leaves. Codes are pushed by CommencerTraitement, or by the guard
 * TTraitementEnCours, which pops on leaving its scope. A reply goes out from the outermost
 * bracket, and change notices held back meanwhile leave in packets when it does. Current client,
 * current request and stack are reached through free functions, so each test builds an
 * EtatEnvoiDeTest before it touches them.
 */
#include "network/orders/NetTraitement.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "OrdresTestCommun.h"
#include "ServeurFactice.h"
#include "platform/AffichageMessage.h"

namespace korvale {
namespace {

// CommencerTraitement returns the new depth, hence the comparison with i. The capacity is sampled
// at depths 1, 51, 101 and 151, the pushes that no longer fit in the 0, 50, 100 and 150 places
// there were before.
TEST(PileTraitement, CapaciteCroitEtDecroitParPasDe50) {
  EtatEnvoiDeTest etat;
  std::vector<uint32_t> capacites;
  for (uint32_t i = 1; i <= 151; ++i) {
    EXPECT_EQ(CommencerTraitement(0x80010000 + i), i);
    if (i == 1 || i == 51 || i == 101 || i == 151) capacites.push_back(DonnerCapaciteTraitement());
  }
  EXPECT_EQ(capacites, (std::vector<uint32_t>{50, 100, 150, 200}));
  EXPECT_EQ(DonnerTraitementCourant(), 0x80010000u + 151);
  while (DonnerProfondeurTraitement() > 99) TerminerTraitement();
  // The way down lags behind the way up: 150 places at depth 99, 100 at depth 49, and still 100
  // once the stack is empty.
  EXPECT_EQ(DonnerCapaciteTraitement(), 150u);
  while (DonnerProfondeurTraitement() > 49) TerminerTraitement();
  EXPECT_EQ(DonnerCapaciteTraitement(), 100u);
  while (DonnerProfondeurTraitement() > 0) TerminerTraitement();
  EXPECT_EQ(DonnerCapaciteTraitement(), 100u);
  TerminerTraitement();  // one too many: traced and ignored
  EXPECT_EQ(DonnerProfondeurTraitement(), 0u);
  EXPECT_EQ(DonnerTraitementCourant(), 0u);
}

// Both guards are destroyed while the exception unwinds, the inner one first, so the depth is back
// to 0 with no explicit call to TerminerTraitement.
TEST(PileTraitement, LeGardeFermeSonCrochetMemeSurException) {
  EtatEnvoiDeTest etat;
  try {
    TTraitementEnCours externe(0x80010000);
    TTraitementEnCours interne(0x80010100);
    EXPECT_EQ(DonnerProfondeurTraitement(), 2u);
    EXPECT_EQ(DonnerTraitementCourant(), 0x80010100u);
    throw std::runtime_error("x");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(DonnerProfondeurTraitement(), 0u);
}

TEST(EnvoiReponse, LaReponseNePartQueDuCrochetExterieur) {
  EtatEnvoiDeTest etat;
  const char donnees[] = "ok";
  DefinirRequeteCourante(0x80010002);
  {
    TTraitementEnCours a(0x80010002);
    {
      TTraitementEnCours b(0x80010100);
      // At depth 2 the call is dropped and the reply is not marked as sent. The same call succeeds
      // below, once the end of the block has closed b and the depth is 1.
      EnvoyerReponseRequete(0x80010002, true, 2, donnees, false);
      EXPECT_TRUE(etat.serveur.reponses.empty());
      EXPECT_FALSE(DonnerReponseEnvoyee());
    }
    EnvoyerReponseRequete(0x80010002, true, 2, donnees, false);
  }
  ASSERT_EQ(etat.serveur.reponses.size(), 1u);
  // A success byte of 1 comes before the two data bytes, so two bytes given make three sent.
  EXPECT_EQ(etat.serveur.reponses[0].donnees, std::string("\x01ok", 3));
  EXPECT_TRUE(DonnerReponseEnvoyee());
}

TEST(EnvoiReponse, UneReponseForceeVideLaPileEtPrevient) {
  EtatEnvoiDeTest etat;
  struct Afficheur : IAfficheurMessages {
    std::string message;
    int32_t Afficher(const std::string& m, const std::string&, int32_t, uint32_t) override {
      message = m;
      return reponseOk;
    }
    void AfficherDiffere(const std::string&, const std::string&, int32_t, uint8_t) override {}
  } afficheur;
  DefinirAfficheurMessages(&afficheur);
  CommencerTraitement(0x80020001);
  // The last argument forces the reply although a bracket is still open: the stack is emptied, the
  // message names the order in hexadecimal, and the reply still leaves as a lone 0 byte, for
  // failure without data.
  EXPECT_EQ(EnvoyerReponseRequeteAuClient(0x80020001, false, 0, nullptr, true), 1);
  EXPECT_EQ(DonnerProfondeurTraitement(), 0u);
  DefinirAfficheurMessages(nullptr);
  EXPECT_EQ(afficheur.message, "Pb de CommencerTraitement () - TerminerTraitement () en traitant l'ordre #80020001");
  ASSERT_EQ(etat.serveur.reponses.size(), 1u);
  EXPECT_EQ(etat.serveur.reponses[0].donnees, std::string(1, '\0'));
}

TEST(EnvoiReponse, SansClientCourantRienNePart) {
  EtatEnvoiDeTest etat;
  DefinirClientCourant(std::nullopt);
  TTraitementEnCours t(0x80010000);
  // With no current client the call still returns 1, whereas an inactive server makes it return 0;
  // in both cases nothing is sent.
  EXPECT_EQ(EnvoyerReponseRequeteAuClient(0x80010000, true, 0, nullptr, false), 1);
  EXPECT_TRUE(etat.serveur.reponses.empty());
  EXPECT_FALSE(DonnerReponseEnvoyee());
}

TEST(EnvoiReponse, ServeurInactifNEnvoieRien) {
  EtatEnvoiDeTest etat;
  etat.serveur.actif = false;
  TTraitementEnCours t(0x80010000);
  EXPECT_FALSE(PeutRepondre(true));
  EXPECT_EQ(EnvoyerReponseRequeteAuClient(0x80010000, true, 0, nullptr, false), 0);
  EXPECT_FALSE(EnvoyerNotificationModification(0, 1, 2, nullptr, 0));
  EXPECT_FALSE(EnvoyerOrdreAuClientCourant(0x80010000, 0, 0, nullptr, true));
  EXPECT_TRUE(etat.serveur.reponses.empty());
  EXPECT_TRUE(etat.serveur.notifications.empty());
}

TEST(EnvoiReponse, OrdresAuxClientsSelonLeCode) {
  EtatEnvoiDeTest etat;
  DefinirRequeteCourante(0x80050003);
  EXPECT_TRUE(EnvoyerOrdreAuClientCourant(0x80050003, 1, 0, nullptr, false));
  // The code differs from the current request's and the last argument is false, so this order is
  // refused; that is why three calls leave two requests.
  EXPECT_FALSE(EnvoyerOrdreAuClientCourant(0x80050004, 1, 0, nullptr, false));
  EXPECT_TRUE(EnvoyerOrdreAuClientDemandeur(0x80050004, 1, 0, nullptr, true));
  EXPECT_EQ(etat.serveur.requetes.size(), 2u);
}

TEST(Notifications, DispositionDUneNotice) {
  EtatEnvoiDeTest etat;
  const char article[3] = {'a', 'b', 'c'};
  EXPECT_TRUE(EnvoyerNotificationModification(NotificationModification, 12, -1, article, 3));
  ASSERT_EQ(etat.serveur.notifications.size(), 1u);
  // One byte for the kind, the two numbers as little-endian 32-bit words (12, then -1 as four FF),
  // then the record: 1 + 4 + 4 + 3 = 12 bytes. The literal is split because "abc" would otherwise
  // be read as more hexadecimal digits of the last escape.
  EXPECT_EQ(etat.serveur.notifications[0].donnees,
            std::string("\x01\x0C\x00\x00\x00\xFF\xFF\xFF\xFF" "abc", 12));
}

TEST(Notifications, VingtEtUneNoticesGroupeesPuisLaReponse) {
  EtatEnvoiDeTest etat;
  DefinirRequeteCourante(0x80100100);
  TTraitementEnCours t(0x80100100);
  const char article[2] = {'x', 'y'};
  for (int32_t i = 1; i <= 21; ++i)
    EnvoyerNotificationModificationDifferee(NotificationCreation, 5, i, article, 2);
  ASSERT_EQ(etat.serveur.paquets.size(), 1u);
  const std::string& p = etat.serveur.paquets[0].donnees;
  // In a packet a 4-byte length comes before each notice, and a notice here is 9 + 2 = 11 bytes,
  // so notices start every 15 bytes. The record number sits at offset 4 + 1 + 4 = 9, and the tenth
  // one at 15 * 9 + 9 = 144.
  ASSERT_EQ(p.size(), 10u * (4 + 11));
  EXPECT_EQ(LE32(p, 0), 11u);     // record length + 9
  EXPECT_EQ(LE32(p, 9), 1u);      // oldest first
  EXPECT_EQ(LE32(p, 15 * 9 + 9), 10u);
  EXPECT_EQ(etat.attente.Nombre(), 11u);
  EnvoyerReponseRequete(0x80100100, true, 0, nullptr, false);
  // The reply flushes the 11 notices still waiting: a packet of 10 (150 bytes), then one of 1 (15
  // bytes) holding record 21.
  ASSERT_EQ(etat.serveur.paquets.size(), 3u);
  EXPECT_EQ(etat.serveur.paquets[1].donnees.size(), 150u);
  EXPECT_EQ(etat.serveur.paquets[2].donnees.size(), 15u);
  EXPECT_EQ(LE32(etat.serveur.paquets[2].donnees, 9), 21u);
  EXPECT_EQ(etat.serveur.reponses.size(), 1u);
  EXPECT_EQ(etat.attente.Nombre(), 0u);
}

TEST(EnvoiReponse, LeCrochetDeFinPasseAvantLaReponse) {
  EtatEnvoiDeTest etat;
  // 99 is a value the hook cannot find, so reading 0 afterwards proves both that it ran and that
  // no reply had yet been recorded.
  size_t reponsesAuCrochet = 99;
  CrochetFinRequete().Installer("essai", [&] { reponsesAuCrochet = etat.serveur.reponses.size(); });
  TTraitementEnCours t(0x80010000);
  EnvoyerReponseRequete(0x80010000, true, 0, nullptr, false);
  EXPECT_EQ(reponsesAuCrochet, 0u);
  EXPECT_EQ(etat.serveur.reponses.size(), 1u);
}

}  // namespace
}  // namespace korvale
