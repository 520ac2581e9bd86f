#include "screens/grades/ListesAppreciationsFermees.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "toolkit/ui/Forms.h"

namespace korvale {
namespace {

bool EtatDeDepart(const TEtatListesAppreciationsFermees& e) {
  for (const TEtatListeAppreciationsFermee* l : {&e.BulletinService, &e.ReleveService, &e.ImpressionReleve})
    if (l->Ouverte || l->ColonneTri != "ColNomEleve") return false;
  return e.PositionsBulletin.nombre == 0 && e.PositionsReleve.nombre == 0;
}

// At start-up every list is closed and sorts on the student's name, with empty position stacks;
// each of the four refreshes, called in any order and again, leaves that state and opens no
// window.
TEST(ListesAppreciationsFermees, TheFourRefreshesChangeAndShowNothing) {
  InitialiserListesAppreciationsFermees();
  ASSERT_TRUE(EtatDeDepart(EtatListesAppreciationsFermees()));
  const int fenetres = Screen().FormCount();
  const std::vector<std::function<void()>> appels = {
      ActualiserListeAppreciationsBulletinService, ActualiserListeAppreciationsReleveService,
      [] { ActualiserListeAppreciationsDepuisPreferences(true); },
      [] { ActualiserListeAppreciationsDepuisPreferences(false); }, ActualiserTitreImpressionReleve};
  for (int tour = 0; tour < 2; ++tour)
    for (const auto& appel : appels) {
      appel();
      EXPECT_TRUE(EtatDeDepart(EtatListesAppreciationsFermees()));
      EXPECT_EQ(Screen().FormCount(), fenetres);
    }
  TerminerListesAppreciationsFermees();
  InitialiserListesAppreciationsFermees();
  EXPECT_TRUE(EtatDeDepart(EtatListesAppreciationsFermees()));
  TerminerListesAppreciationsFermees();
}

}  // namespace
}  // namespace korvale
