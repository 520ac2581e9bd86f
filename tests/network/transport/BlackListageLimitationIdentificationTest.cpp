#include "network/transport/BlackListageLimitationIdentification.h"

#include <gtest/gtest.h>

#include <string>

#include "HorlogeFactice.h"

namespace korvale {
namespace {

TEST(LimiteurIdentifications, EachAddressSaturatesPastItsLimitWithinAMinuteAndIsRefusedForTheQuietPeriod) {
  HorlogeFactice horloge;
  horloge.monotone = 60'000 * 1000;  // the start of a minute
  TClassLimitationIdentification limiteur(horloge);
  limiteur.AffecterLimite(3);
  limiteur.AffecterPeriodeCalme(120);
  // Four a minute, minute after minute, never saturate.
  for (int minute = 0; minute < 3; ++minute)
    for (int i = 0; i < 4; ++i) {
      EXPECT_TRUE(limiteur.AccepterIdentification("10.0.0.3"));
      horloge.Avancer(15);
    }
  EXPECT_FALSE(limiteur.EstSaturee("10.0.0.3"));
  // The first of the minute starts it; three more pass; the fifth saturates, still accepted.
  for (int i = 1; i <= 5; ++i) {
    EXPECT_TRUE(limiteur.AccepterIdentification("10.0.0.1")) << i;
    if (i < 5) horloge.Avancer(10);
  }
  EXPECT_TRUE(limiteur.EstSaturee("10.0.0.1"));
  EXPECT_FALSE(limiteur.AccepterIdentification("10.0.0.1"));
  EXPECT_TRUE(limiteur.AccepterIdentification("10.0.0.2"));  // another address counts apart
  // Refused for 120 whole seconds after the saturation, then free again.
  horloge.Avancer(120.5);
  EXPECT_FALSE(limiteur.AccepterIdentification("10.0.0.1"));
  horloge.Avancer(1);
  EXPECT_TRUE(limiteur.AccepterIdentification("10.0.0.1"));
  EXPECT_FALSE(limiteur.EstSaturee("10.0.0.1"));
}

TEST(LimiteurIdentifications, AddressesOfPastMinutesAreForgottenAsTheTableGrows) {
  HorlogeFactice horloge;
  TClassLimitationIdentification limiteur(horloge);
  for (int i = 0; i < 5000; ++i) {
    limiteur.AccepterIdentification("10.1." + std::to_string(i / 256) + "." + std::to_string(i % 256));
    if (i % 500 == 499) horloge.Avancer(61);
  }
  EXPECT_LT(limiteur.DonnerNombreAdresses(), 2100u);
}

}  // namespace
}  // namespace korvale
