#include "server/ArchivageEtSauvegarde.h"

#include <gtest/gtest.h>

#include "foundation/text/Traduction.h"

using namespace korvale;

TEST(ArchivageEtSauvegarde, FrequencyListFollowsTheTask) {
  EXPECT_EQ(FrequenceSauvegarde(3).ParJour, 4);
  EXPECT_EQ(FrequenceSauvegarde(5).ParJour, 1);
  const std::pair<int32_t, int32_t> cas[] = {{1, 0}, {2, 1}, {3, 0}, {4, 2}, {6, 3}, {8, 0}, {12, 4}, {24, 5}};
  for (auto [heures, indice] : cas) EXPECT_EQ(IndiceFrequenceSauvegarde(heures), indice) << heures;
  EXPECT_EQ(TexteFrequenceSauvegarde(1), Traduire("EcnArchivageEtSauvegardeUneSauvegarde"));
  EXPECT_NE(TexteFrequenceSauvegarde(4).find('4'), std::string::npos);
  EXPECT_EQ(TexteHeureArchivage(7.5 / 24), "07:30");
}

TEST(ArchivageEtSauvegarde, NumberKeptBetween1And30) {
  TypeParametresArchivage p;
  std::string message;
  for (const char* refuse : {"0", "31", "", "abc", "-3"}) {
    message.clear();
    EXPECT_FALSE(ModifierNbArchivesConservees(p, refuse, message)) << refuse;
    EXPECT_EQ(message.substr(message.size() - 4), " 30.") << refuse;
    EXPECT_NE(message.find(" 1 "), std::string::npos);
  }
  EXPECT_EQ(p.NbArchivesConservees, 15);
  EXPECT_TRUE(ModifierNbArchivesConservees(p, "30", message));
  EXPECT_EQ(p.NbArchivesConservees, 30);
}

TEST(ArchivageEtSauvegarde, ArchivingTimeAndNextRun) {
  const TDateTime jour = 45000;  // some day at 00:00
  TypeParametresArchivage p;
  std::string message;
  EXPECT_TRUE(ModifierHeureArchivage(p, "07h30", jour + 9.0 / 24, message));
  EXPECT_NEAR(p.Heure, 7.5 / 24, 1e-9);
  EXPECT_NEAR(p.ProchainArchivage, jour + 1 + 7.5 / 24, 1e-9);  // at 09:00: tomorrow
  EXPECT_TRUE(ModifierHeureArchivage(p, "07h30", jour + 6.0 / 24, message));
  EXPECT_NEAR(p.ProchainArchivage, jour + 7.5 / 24, 1e-9);  // at 06:00: today

  TypeParametresArchivage avant = p;
  EXPECT_TRUE(ModifierHeureArchivage(p, "  h  ", jour, message));  // blank: nothing changes
  EXPECT_EQ(p.ProchainArchivage, avant.ProchainArchivage);
  for (const char* mauvais : {"25h00", "07h75", "7h3", "xxhyy"}) {
    message.clear();
    EXPECT_FALSE(ModifierHeureArchivage(p, mauvais, jour, message)) << mauvais;
    EXPECT_EQ(p.Heure, avant.Heure);
  }
}
