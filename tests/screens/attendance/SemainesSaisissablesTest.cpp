// The weeks open to absence entry around today, and the period the attendance lists filter on.
#include "screens/attendance/EcnSaisiePassageInfirmerie.h"

#include <gtest/gtest.h>

#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "network/transport/HorlogeTransport.h"
#include "screens/attendance/EcnEtatAbsRet.h"
#include "tests/domain/schoollife/AbsencesDeTest.h"
#include "tests/domain/schoollife/PunitionsDeTest.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

// Week 1 starts on Monday 01/09/2008; the school year runs to 30/08/2009, the last day of week 52.
class SemainesSaisissables : public essai::AbsencesDeTest {
 protected:
  // The base calendar comes first, then its year end is moved to 30/08/2009: 52 weeks of 7 days
  // counted from 01/09/2008.
  void SetUp() override {
    AbsencesDeTest::SetUp();
    CalendrierDeTest();
    ParametresBase().FinAnneeScolaire = EncoderDate(2009, 8, 30);
    DefinirHorlogeCalendrier(&horloge);
  }
  // Undoes the rights a test may have forced on the session, and withdraws the clock before the
  // fixture that owns it goes away.
  void TearDown() override {
    SuivreDroitsUtilisateurConnecte();
    DefinirHorlogeCalendrier(nullptr);
    EtatAbsRet() = {};
    AbsencesDeTest::TearDown();
  }
  // Puts the clock at noon on the Wednesday of the week: week 10 gives 1 September + 63 + 2.5
  // days, 5 November 2008 at 12:00.
  void Semaine(int32_t semaine) { horloge.maintenant = EncoderDate(2008, 9, 1) + (semaine - 1) * 7 + 2.5; }
  // Probes from 0 to 55, past both ends of a 52-week year, so a week 0 or 53 let in by mistake
  // would show in the comparison.
  static std::vector<int32_t> Liste(const TypeDomaineHebdomadaire& d) {
    std::vector<int32_t> l;
    for (int32_t s = 0; s <= 55; ++s)
      if (d.Contient(s)) l.push_back(s);
    return l;
  }
  essai::THorlogeEssai horloge;
};

TEST_F(SemainesSaisissables, TheWeeksAroundToday) {
  struct Cas {
    int32_t semaine, avant, apres;
    std::vector<int32_t> attendu;
  };
  // The range is cut at the year's ends: 51 with 3 after would reach 54 but stops at 52, and 2
  // with 5 before would reach -3 but starts at 1.
  for (const Cas& c : std::vector<Cas>{{10, 0, 0, {10}},
                                       {10, 2, 1, {8, 9, 10, 11}},
                                       {51, 0, 3, {51, 52}},
                                       {2, 5, 0, {1, 2}},
                                       {1, 3, 0, {1}}}) {
    Semaine(c.semaine);
    EXPECT_EQ(Liste(DonnerSemainesOuvertes(false, c.avant, c.apres)), c.attendu) << c.semaine;
  }
}

TEST_F(SemainesSaisissables, OutsideTheYearNoneUnlessEveryDateIsAllowed) {
  horloge.maintenant = EncoderDate(2008, 8, 20);
  // Five weeks on from 20 August falls in late September, inside the year, yet nothing opens:
  // today itself must lie in the year.
  EXPECT_TRUE(DonnerSemainesOuvertes(false, 5, 5).EstVide());
  std::vector<int32_t> toutes;
  for (int32_t s = 1; s <= 52; ++s) toutes.push_back(s);
  EXPECT_EQ(Liste(DonnerSemainesOuvertes(true, 0, 0)), toutes);
  // A year running past week 52: today's week is kept up to 55, none after it.
  ParametresBase().FinAnneeScolaire = EncoderDate(2009, 10, 4);
  // Weeks 53 to 56 are asked for; the two after today's are dropped although the year now runs to
  // the end of week 57.
  Semaine(54);
  EXPECT_EQ(Liste(DonnerSemainesOuvertes(false, 1, 2)), (std::vector<int32_t>{53, 54}));
  Semaine(56);
  EXPECT_EQ(Liste(DonnerSemainesOuvertes(false, 1, 0)), (std::vector<int32_t>{55}));
}

TEST_F(SemainesSaisissables, TheAdministrationUsesTheSessionsRights) {
  TDroitsAdministration droits;
  droits.NombreSemainesAvant = 1;
  droits.NombreSemainesApres = 2;
  ModifierDroitsSession(droits);
  Semaine(20);
  TypeDomaineHebdomadaire semaines;
  // Week 40 is put in beforehand to prove that the call replaces the domain's content instead of
  // adding to it.
  semaines.Ajouter(40);
  DonnerSemainesSaisissables(semaines);
  EXPECT_EQ(Liste(semaines), (std::vector<int32_t>{19, 20, 21, 22}));
  // With this access value the 1 and 2 week limits no longer count and the whole year opens.
  droits.AccesAbsences = 1;
  ModifierDroitsSession(droits);
  DonnerSemainesSaisissables(semaines);
  EXPECT_EQ(Liste(semaines).size(), 52u);
}

TEST_F(SemainesSaisissables, ThePeriodOfTheListsIsSet) {
  // Both ends belong to the period: a range starting on its last day, the 14th, overlaps it, and
  // one starting on the 15th does not.
  AffecterPeriodeAbsences(EncoderDate(2008, 9, 8), EncoderDate(2008, 9, 14));
  EXPECT_TRUE(ChevauchePeriodeAbsences(EncoderDate(2008, 9, 14), EncoderDate(2008, 9, 20)));
  EXPECT_FALSE(ChevauchePeriodeAbsences(EncoderDate(2008, 9, 15), EncoderDate(2008, 9, 20)));
}

}  // namespace
}  // namespace korvale
