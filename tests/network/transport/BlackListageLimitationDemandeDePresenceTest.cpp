#include "network/transport/BlackListageLimitationDemandeDePresence.h"

#include <gtest/gtest.h>

#include <cmath>

#include "HorlogeFactice.h"

namespace korvale {
namespace {

class Limiteur : public ::testing::Test {
protected:
  HorlogeFactice horloge;
  TClassLimitationDemandeDePresence limiteur{horloge, horloge};
  Limiteur() { horloge.monotone = 5'000'000; }
};

TEST_F(Limiteur, SaturatesOnTheSeventhDatagramWithinOneSecond) {
  for (int i = 1; i <= 6; ++i) {
    EXPECT_TRUE(limiteur.AccepterDemande()) << i;
    EXPECT_FALSE(limiteur.EstSature()) << i;
    horloge.Avancer(0.1);
  }
  EXPECT_TRUE(limiteur.AccepterDemande());  // the seventh saturates, still accepted
  EXPECT_TRUE(limiteur.EstSature());
  EXPECT_FALSE(limiteur.AccepterDemande());  // the eighth is refused
  ASSERT_EQ(limiteur.DonnerSaturations().size(), 1u);
}

TEST_F(Limiteur, FreesAfterTheQuietPeriod) {
  for (int i = 0; i < 7; ++i) limiteur.AccepterDemande();
  ASSERT_TRUE(limiteur.EstSature());
  horloge.Avancer(10.9);  // 10 whole seconds: still quiet
  EXPECT_FALSE(limiteur.AccepterDemande());
  horloge.Avancer(0.2);  // 11 whole seconds
  EXPECT_TRUE(limiteur.AccepterDemande());  // passes uncounted
  EXPECT_FALSE(limiteur.EstSature());
  // Counting starts again at the next datagram: six more in the same second
  // do not saturate, the seventh does.
  horloge.SecondeSuivante();
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(limiteur.AccepterDemande());
  EXPECT_FALSE(limiteur.EstSature());
  limiteur.AccepterDemande();
  EXPECT_TRUE(limiteur.EstSature());
}

TEST_F(Limiteur, DatagramsInDifferentSecondsNeverAddUp) {
  // One datagram a minute, at the same second of each minute, and a burst of
  // datagrams one second apart: none of them saturates.
  for (int i = 0; i < 20; ++i) {
    EXPECT_TRUE(limiteur.AccepterDemande());
    horloge.Avancer(60.0);
  }
  for (int i = 0; i < 20; ++i) {
    EXPECT_TRUE(limiteur.AccepterDemande());
    horloge.Avancer(1.0);
  }
  EXPECT_FALSE(limiteur.EstSature());
  EXPECT_TRUE(limiteur.DonnerSaturations().empty());
}

TEST_F(Limiteur, KeepsTheTwentyNewestSaturations) {
  limiteur.AffecterPeriodeCalme(0);
  for (int s = 0; s < 21; ++s) {
    horloge.SecondeSuivante(1);
    while (!limiteur.EstSature()) limiteur.AccepterDemande();
    horloge.Avancer(1.5);
    EXPECT_TRUE(limiteur.AccepterDemande());  // leaves the saturation
  }
  const auto& h = limiteur.DonnerSaturations();
  ASSERT_EQ(h.size(), 20u);
  for (size_t i = 1; i < h.size(); ++i) EXPECT_GT(h[i - 1], h[i]);  // newest first
}

TEST_F(Limiteur, ExportAndHtmlReport) {
  EXPECT_EQ(limiteur.RapportSaturationsHtml(), "");
  EXPECT_EQ(limiteur.ExporterSaturations(), "");
  horloge.dateHeure = 46000.0 + (13 * 3600 + 5 * 60 + 9) / 86400.0;  // 09/12/2025 13:05:09
  for (int i = 0; i < 7; ++i) limiteur.AccepterDemande();
  EXPECT_EQ(limiteur.ExporterSaturations(), "09/12/2025 13:05:09;");
  EXPECT_EQ(limiteur.RapportSaturationsHtml(),
            "<BR><TABLE cellspacing=\"0\" cellpadding=\"0\" width=300px>"
            "<TR><TD COLSPAN=2 class=titreborddroit>Saturation du serveur sur le r\xE9seau local</TD></TR>"
            "<TR><TD class=contenubordgauche >09/12/2025</TD><TD class=contenuborddroit>13:05:09</TD></TR>"
            "</TABLE><BR>");
}

TEST(TexteHeure, Formats) {
  EXPECT_EQ(TexteDateHeure(46000.0), "09/12/2025");
  EXPECT_EQ(TexteHeureLongue(0.75), "18:00:00");
  EXPECT_EQ(TexteHeureLongue(0.999999999), "23:59:59");
  EXPECT_EQ(TexteDateHeure(46000.25), "09/12/2025 06:00:00");
}

}  // namespace
}  // namespace korvale
