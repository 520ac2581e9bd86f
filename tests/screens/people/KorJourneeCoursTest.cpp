/*
 * Tests how lessons become the blocks of a day, first on the place table alone, then in the days
 * of a week grid. Lessons are added to places, where an overlap may be reported or refused, and
 * neighbouring places sharing a lesson are merged into runs. The grid tests set a class or a
 * student as owner and read the resulting blocks back as the same kind of runs.
 * ChevauchementTrouve is shared by all of this, so tests that may raise it reset it.
 */
#include "screens/people/KorJourneeCours.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "ui/grids/Blocs.h"
#include "screens/people/JourneesDeTest.h"
#include "ui/grids/SemaineDeTest.h"

namespace korvale {
namespace {

using Suites = std::vector<TSuiteJournee>;

// Days of 10 places; the day shown starts at place 10 (the second day).
struct CasPlaces {
  const char* nom;
  std::vector<TCoursJournee> cours;
  // When true, lessons of week A (0) and week B (1) get separate runs, unless a weekly lesson (2)
  // lies in the same run.
  bool scinder;
  Suites attendu;
};

TEST(KorJourneeCours, PlacesMergeIntoRunsOfOneDay) {
  // A lesson reads as number, first place, length and week kind; a run as lessons, first place and
  // length. In the chained case the lessons cover 12-13, 13-14 and 14-15, which gives one run of 4
  // places from 12. The day holds places 10 to 19, so a lesson of 4 places from 18 is cut to 2,
  // and one from 8 shows only places 10 and 11.
  const std::vector<CasPlaces> cas = {
      {"nothing", {}, true, {}},
      {"one lesson", {{1, 12, 2, 2}}, true, {{{1}, 12, 2}}},
      {"lessons touching but sharing none", {{1, 12, 2, 2}, {2, 14, 1, 2}}, true, {{{1}, 12, 2}, {{2}, 14, 1}}},
      {"a lesson over two others chains them", {{1, 12, 2, 2}, {2, 13, 2, 2}, {3, 14, 2, 2}}, true, {{{1, 2, 3}, 12, 4}}},
      {"a lesson past the day's end stays in it", {{1, 18, 4, 2}}, true, {{{1}, 18, 2}}},
      {"a lesson from the day before only shows its part", {{1, 8, 4, 2}}, true, {{{1}, 10, 2}}},
      {"week A and week B split into one block each", {{1, 12, 2, 0}, {2, 12, 2, 1}}, true, {{{1}, 12, 2}, {{2}, 12, 2}}},
      {"week A and B of different lengths keep their own runs",
       {{1, 12, 3, 0}, {2, 13, 1, 1}},
       true,
       {{{1}, 12, 3}, {{2}, 13, 1}}},
      {"a weekly lesson keeps a mixed run whole", {{1, 12, 2, 0}, {2, 12, 2, 1}, {3, 13, 1, 2}}, true, {{{1, 2, 3}, 12, 2}}},
      {"without splitting A and B stay together", {{1, 12, 2, 0}, {2, 12, 2, 1}}, false, {{{1, 2}, 12, 2}}},
      {"two lessons of week A stay together", {{1, 12, 2, 0}, {2, 12, 2, 0}}, true, {{{1, 2}, 12, 2}}},
  };
  for (const CasPlaces& c : cas) {
    TPlacesJournee places(10, 10, 10);
    // Added without overlap control and with keeping on, so each lesson reaches the merging step.
    for (const TCoursJournee& l : c.cours) places.AjouterCours(l, false, true);
    EXPECT_EQ(places.ConstruireBlocs(c.scinder), c.attendu) << c.nom;
  }
}

// Lesson 1 takes places 2 and 3, lesson 2 takes 3 and 4, so they meet on place 3. The second is
// refused only when control is on and keeping is off; the flag depends on control alone, so it is
// also raised when the lesson is kept.
TEST(KorJourneeCours, ASecondLessonOnAHeldPlaceIsRefusedUnlessKept) {
  struct Cas {
    bool controler, garder;
    std::vector<uint32_t> place3;
    uint8_t drapeau;
  };
  for (const Cas& c : {Cas{true, false, {1}, 1}, Cas{true, true, {1, 2}, 1}, Cas{false, false, {1, 2}, 0}}) {
    // The flag stays raised once set, so each case starts by clearing it.
    ChevauchementTrouve() = 0;
    TPlacesJournee places(0, 10, 10);
    EXPECT_TRUE(places.AjouterCours({1, 2, 2, 2}, c.controler, c.garder));
    EXPECT_EQ(places.AjouterCours({2, 3, 2, 2}, c.controler, c.garder), c.place3.size() == 2);
    EXPECT_EQ(places.Place(3), c.place3);
    // A refused lesson leaves none of its places, also those that were free.
    EXPECT_EQ(places.Place(4).size(), c.place3.size() == 2 ? 1u : 0u);
    EXPECT_EQ(ChevauchementTrouve(), c.drapeau);
  }
  ChevauchementTrouve() = 0;
}

TEST(KorJourneeCours, EachWeekKindKeepsItsLastLessonPerPlace) {
  TPlacesJournee places(0, 10, 10);
  places.AjouterCours({1, 2, 2, 0}, false, true);
  // A weekly lesson counts for both week A and week B, so on place 3 it takes over from lesson 1.
  // It is not stored under kind 2, for which the answer is 0.
  places.AjouterCours({2, 3, 1, 2}, false, true);
  EXPECT_EQ(places.CoursSemaine(0, 2), 1u);
  EXPECT_EQ(places.CoursSemaine(1, 2), 0u);
  EXPECT_EQ(places.CoursSemaine(0, 3), 2u);
  EXPECT_EQ(places.CoursSemaine(1, 3), 2u);
  EXPECT_EQ(places.CoursSemaine(2, 3), 0u);
}

// ---------------------------------------------------------------- days of a week grid
using essai::LeconDeTest;
using essai::SemaineLecons;

// The blocks of day i as runs.
Suites Blocs(TCustomGrilleZoom& g, int32_t i) {
  Suites s;
  ParcourirBlocs(g.Jour(i)->Blocs(), [&](TBloc* b) {
    s.push_back({b->Cours(), int32_t(b->PremierePlace()), b->Longueur()});
    // Returning false lets the walk go on to the next block.
    return false;
  });
  return s;
}

// An owner's number, unrelated to the lesson that also has number 7 below.
constexpr uint32_t Eleve1 = 7;

TEST(KorJourneeCours, DaysShowTheirOwnersLessons) {
  // Declared before the grid, so it is destroyed after it.
  TSessionHeadless session;
  SemaineLecons semaine({
      {{1, 0, 2, 2}, essai::Classe6A},    // Monday
      {{2, 25, 2, 2}, essai::Classe6A},   // Wednesday afternoon, not worked
      {{3, 12, 2, 2}, Eleve1},
      {{4, 13, 2, 2}, Eleve1},            // overlaps 3
      {{5, 12, 2, 2}, essai::Classe6A},
      {{6, 12, 2, 2}, essai::Classe6A},   // in parallel with 5
      {{7, 9, 3, 2}, essai::Classe6A},    // starts on Monday's last place
  });
  essai::FicheSemaine d;
  EXPECT_TRUE(Blocs(*d.g, 0).empty()) << "no owner";

  d.g->DefinirGroupeJours(essai::Classe6A);
  // Lesson 7 covers places 9 to 11, but Monday ends at place 9, so one place remains.
  EXPECT_EQ(Blocs(*d.g, 0), (Suites{{{1}, 0, 2}, {{7}, 9, 1}}));
  EXPECT_EQ(Blocs(*d.g, 1), (Suites{{{5, 6}, 12, 2}})) << "the lesson begun the day before is not shown";
  EXPECT_TRUE(Blocs(*d.g, 2).empty()) << "a half-day not worked";
  // Raised by lessons 5 and 6, which a class's day nevertheless shows together in one block.
  EXPECT_EQ(ChevauchementTrouve(), 1);

  // Cleared so that the next check proves the student's own overlap and not the class's.
  ChevauchementTrouve() = 0;
  // The class is removed as owner before the student is set, so that the day answers for the
  // student alone.
  d.g->DefinirGroupeJours(0);
  d.g->DefinirEleveJours(Eleve1);
  // Unlike a class, a student's day keeps the first lesson and refuses the overlapping one: lesson
  // 4 is absent even from place 14, which was free.
  EXPECT_EQ(Blocs(*d.g, 1), (Suites{{{3}, 12, 2}}));
  EXPECT_EQ(ChevauchementTrouve(), 1);
  EXPECT_EQ(d.g->Jour(1)->GenreShape(), 6);
  ChevauchementTrouve() = 0;
}

TEST(KorJourneeCours, ADayWithoutPlacesHasNoBlock) {
  TSessionHeadless session;
  SemaineLecons semaine({{{1, 0, 2, 2}, essai::Classe6A}});
  essai::FicheSemaine d;
  d.g->DefinirGroupeJours(essai::Classe6A);
  // Shows that the lesson does make a block first, so the empty result afterwards comes from the
  // change of place count.
  ASSERT_EQ(Blocs(*d.g, 0).size(), 1u);
  d.g->Jour(0)->DefinirPlacesParJour(0);
  EXPECT_TRUE(Blocs(*d.g, 0).empty());
}

TEST(KorJourneeCours, WeekKindsOnTheSamePlacesMakeOneBlockEachWhenBothAreShown) {
  TSessionHeadless session;
  SemaineLecons semaine({{{1, 12, 2, 0}, essai::Classe6A}, {{2, 12, 2, 1}, essai::Classe6A}});
  essai::FicheSemaine d;
  d.g->DefinirGroupeJours(essai::Classe6A);
  EXPECT_EQ(Blocs(*d.g, 1), (Suites{{{1}, 12, 2}, {{2}, 12, 2}}));
  // In state 0 the two week kinds are no longer split, and the same lessons merge into one block.
  d.g->DefinirEtatJours(0);
  EXPECT_EQ(Blocs(*d.g, 1), (Suites{{{1, 2}, 12, 2}}));
  ChevauchementTrouve() = 0;
}

}  // namespace
}  // namespace korvale
