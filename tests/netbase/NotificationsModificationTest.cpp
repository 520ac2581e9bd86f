/*
 * Exercises the queue of modification notices against a fake server that decodes the batches it
 * receives. A test sets a notification level, produces notices through Notifier, then checks which
 * went out at once, which came out in batches and how many still wait. The level, the queue and
 * the two registered pointers are global, so the fixture resets them on both sides of a test.
 */
#include "netbase/NotificationsModification.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "foundation/objects/Fondation.h"
#include "foundation/values/Octets.h"

namespace korvale {
namespace {

struct Lot {
  struct Item {
    uint32_t longueur;
    uint8_t commande;
    int32_t table;
    uint32_t designation;
    std::vector<uint8_t> donnees;
  };
  std::vector<Item> items;
};

// An item is a little-endian 32-bit length followed by that many bytes, and the length does not
// count itself. With 56 data bytes longueur is 65 and the next item starts 69 bytes further on.
Lot Decoder(const uint8_t* b, uint32_t n) {
  Lot lot;
  uint32_t p = 0;
  while (p < n) {
    EXPECT_LE(p + 13, n);
    Lot::Item it;
    it.longueur = octets_le::LireU32(b + p);
    it.commande = b[p + 4];
    it.table = static_cast<int32_t>(octets_le::LireU32(b + p + 5));
    it.designation = octets_le::LireU32(b + p + 9);
    // The length covers command, table and designation, 1 + 4 + 4 bytes, so the data holds
    // longueur - 9 bytes.
    it.donnees.assign(b + p + 13, b + p + 4 + it.longueur);
    lot.items.push_back(it);
    p += 4 + it.longueur;
  }
  EXPECT_EQ(p, n);
  return lot;
}

// Batches are decoded on arrival, while single notices are only counted, which lets a test tell
// the two routes apart.
struct EnvoiDecode : IEnvoiServeurDonnees {
  std::vector<Lot> lots;
  int immediates = 0;
  bool EstActif() const override { return true; }
  bool EstEnModeExclusif() const override { return false; }
  void EnvoyerReponseAuClient(uint32_t, uint32_t, const std::string&) override {}
  void EnvoyerRequeteAuxClientsLogues(uint32_t, uint32_t, const std::string&) override {}
  void EnvoyerRequeteAuClient(uint32_t, uint32_t, uint32_t, const std::string&) override {}
  void EnvoyerNotification(const std::string&) override { ++immediates; }
  void EnvoyerPaquetNotifications(const std::string& d) override {
    lots.push_back(Decoder(reinterpret_cast<const uint8_t*>(d.data()), static_cast<uint32_t>(d.size())));
  }
  void Vider(bool tout) { EnvoyerPaquetsNotifications(tout); }
};

class Notifications : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserFondation();
    LibererFileNotifications();
    // With true the level is set outright; with false it can only rise, so a level left at 2 would
    // stay there.
    DefinirNiveauNotification(0, true);
    DefinirServeurDonnees(&envoi);
    DefinirNotificationsEnAttente(&attente);
  }
  void TearDown() override {
    // Both registered objects are members of the fixture, so the global pointers must be cleared
    // before they are destroyed.
    DefinirServeurDonnees(nullptr);
    DefinirNotificationsEnAttente(nullptr);
    LibererFileNotifications();
    DefinirNiveauNotification(0, true);
  }
  void Notifier(uint32_t i, uint32_t s) {
    // The data bytes repeat the notice number, so content can be matched to its designation, 1000
    // + i.
    std::vector<uint8_t> d(s, static_cast<uint8_t>(i));
    NotifierModification(CM_Modification, 3, 1000 + i, d.data(), s);
  }
  EnvoiDecode envoi;
  TNotificationsEnAttenteBase attente;
};

TEST_F(Notifications, AtLevelOneThe21stNoticeSendsTheTenOldest) {
  DefinirNiveauNotification(1, false);
  for (uint32_t i = 1; i <= 20; ++i) Notifier(i, 56);
  EXPECT_TRUE(envoi.lots.empty());
  Notifier(21, 56);
  ASSERT_EQ(envoi.lots.size(), 1u);
  const auto& lot = envoi.lots[0];
  ASSERT_EQ(lot.items.size(), 10u);
  for (uint32_t i = 0; i < 10; ++i) {
    EXPECT_EQ(lot.items[i].longueur, 56u + 9);
    EXPECT_EQ(lot.items[i].designation, 1001 + i);
    EXPECT_EQ(lot.items[i].table, 3);
    EXPECT_EQ(lot.items[i].donnees, std::vector<uint8_t>(56, static_cast<uint8_t>(i + 1)));
  }
  // Of the 21 notices queued, 10 left and 11 remain.
  EXPECT_EQ(DonnerNombreNotificationsEnFile(), 11u);
  // Later notices reuse freed queue records; they still leave after the older ones.
  for (uint32_t i = 22; i <= 31; ++i) Notifier(i, 56);
  // Notices 22 to 30 bring the 11 waiting back to 20; the 31st is the one too many and sends 11 to
  // 20.
  ASSERT_EQ(envoi.lots.size(), 2u);
  for (uint32_t i = 0; i < 10; ++i) EXPECT_EQ(envoi.lots[1].items[i].designation, 1011 + i);
  EXPECT_EQ(envoi.immediates, 0);
}

TEST_F(Notifications, AtLevelTwoNothingLeavesUntilTheFlushThenBatchesInOrder) {
  DefinirNiveauNotification(2, false);
  for (uint32_t i = 1; i <= 500; ++i) Notifier(i, 20);
  EXPECT_TRUE(envoi.lots.empty());
  envoi.Vider(true);
  ASSERT_EQ(envoi.lots.size(), 50u);
  uint32_t attendu = 1001;
  for (const auto& lot : envoi.lots) {
    ASSERT_EQ(lot.items.size(), 10u);
    // The expected designation runs on from one batch to the next, so order is checked across
    // batch boundaries too.
    for (const auto& it : lot.items) EXPECT_EQ(it.designation, attendu++);
  }
  EXPECT_EQ(DonnerNombreNotificationsEnFile(), 0u);
}

TEST_F(Notifications, LevelsQueueLimitsAndDiscard) {
  EXPECT_EQ(DefinirNiveauNotification(2, false), 2);
  EXPECT_EQ(DefinirNiveauNotification(1, false), 2);
  EXPECT_EQ(DefinirNiveauNotification(0, true), 0);
  Notifier(1, 8);
  EXPECT_EQ(envoi.immediates, 1);

  std::vector<uint8_t> grand(2051, 1);
  // Both calls return false, so the queue count is what tells them apart: 2051 bytes are not
  // queued, 2050 are.
  EXPECT_FALSE(MettreEnFileNotification(CM_Creation, 1, 1, 2051, grand.data()));
  EXPECT_EQ(DonnerNombreNotificationsEnFile(), 0u);
  EXPECT_FALSE(MettreEnFileNotification(CM_Creation, 1, 1, 2050, grand.data()));
  EXPECT_EQ(DonnerNombreNotificationsEnFile(), 1u);

  LibererFileNotifications();  // a failed operation announces none of its changes
  envoi.Vider(true);
  EXPECT_TRUE(envoi.lots.empty());

  std::string texte = "x";
  DonnerLibelleCommandeModification(2, texte);
  EXPECT_EQ(texte, "Suppression");
  DonnerLibelleCommandeModification(9, texte);
  // Code 9 has no label and leaves the text as the previous call set it.
  EXPECT_EQ(texte, "Suppression");
  const auto n = ConstruireNotificationModification(CM_Creation, -2, 0x01020304, grand.data(), 3);
  // The notice starts with the command byte, then table and designation low byte first (-2 gives
  // FE FF FF FF), then the data. The length prefix that Decoder reads is not part of it.
  EXPECT_EQ(n, (std::vector<uint8_t>{0, 0xFE, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1, 1, 1, 1}));
}

}  // namespace
}  // namespace korvale
