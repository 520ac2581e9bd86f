// The day the demonstration program runs as: the dates it reads, and the calendar's today it
// installs and gives back.
#include <gtest/gtest.h>

#include <cmath>

#include "domain/reference/KorParametresBase.h"
#include "programs/JourDemonstration.h"

namespace korvale {
namespace {

// Day and month may have one or two digits and the year exactly four: "1/7/2027" is read,
// "014/12/2026" and "14/12/26" are refused. The day is checked against its month and year, so
// 29/02 passes in 2028, a leap year, and not in 2027.
TEST(JourDemonstration, ReadsOnlyADayThatExistsWrittenJJMMAAAA) {
  const struct {
    const char* texte;
    int32_t annee, mois, jour;  // 0: refused
  } cas[] = {
      {"14/12/2026", 2026, 12, 14}, {"1/7/2027", 2027, 7, 1},   {"29/02/2028", 2028, 2, 29},
      {"29/02/2027", 0, 0, 0},      {"31/04/2027", 0, 0, 0},    {"00/01/2027", 0, 0, 0},
      {"14/13/2026", 0, 0, 0},      {"14/12/26", 0, 0, 0},      {"14/12/02026", 0, 0, 0},
      {"14-12-2026", 0, 0, 0},      {"14/12/2026/1", 0, 0, 0},  {"14/12", 0, 0, 0},
      {"", 0, 0, 0},                {" 14/12/2026", 0, 0, 0},   {"014/12/2026", 0, 0, 0},
      {"14//2026", 0, 0, 0},
  };
  for (const auto& c : cas) {
    const auto jour = LireJourDemonstration(c.texte);
    if (c.annee == 0) {
      EXPECT_FALSE(jour) << c.texte;
    } else {
      // Stops the test here, since *jour below may not be read when no date was returned.
      ASSERT_TRUE(jour) << c.texte;
      EXPECT_EQ(*jour, EncoderDate(c.annee, c.mois, c.jour)) << c.texte;
    }
  }
}

TEST(JourDemonstration, TheCalendarShowsTheDayWithTheSystemsTimeOfDayUntilItIsGivenBack) {
  // The installed day outlives a call, so the test must start with none; each call returns the day
  // it replaces, 0 for none.
  ASSERT_EQ(FixerJourDemonstration(0), 0);
  const TDateTime jour = EncoderDate(2026, 12, 14);
  // 0.75 of a day is 18:00; the fraction is dropped.
  EXPECT_EQ(FixerJourDemonstration(jour + 0.75), 0) << "nothing was installed before";
  EXPECT_EQ(JourDemonstration(), jour) << "the date only";
  const TDateTime avant = HorlogeMuraleSysteme().Maintenant();
  const TDateTime calendrier = MaintenantCalendrier();
  const TDateTime apres = HorlogeMuraleSysteme().Maintenant();
  EXPECT_EQ(std::floor(calendrier), jour);
  // The time of day is the system's, read between the two readings (unless midnight fell
  // between them).
  if (std::floor(avant) == std::floor(apres)) {
    EXPECT_GE(calendrier - jour, avant - std::floor(avant));
    EXPECT_LE(calendrier - jour, apres - std::floor(apres));
  }

  const TDateTime juillet = EncoderDate(2027, 7, 14);
  EXPECT_EQ(FixerJourDemonstration(juillet), jour);
  EXPECT_EQ(std::floor(MaintenantCalendrier()), juillet);
  // Giving 0 removes the day, which also leaves none installed for later tests.
  EXPECT_EQ(FixerJourDemonstration(0), juillet);
  EXPECT_EQ(JourDemonstration(), 0);
  // Declarators are initialised left to right, so c is read between s1 and s2. Whole values are
  // compared, so midnight needs no exception here.
  const TDateTime s1 = HorlogeMuraleSysteme().Maintenant(), c = MaintenantCalendrier(), s2 = HorlogeMuraleSysteme().Maintenant();
  EXPECT_GE(c, s1);
  EXPECT_LE(c, s2);
}

}  // namespace
}  // namespace korvale
