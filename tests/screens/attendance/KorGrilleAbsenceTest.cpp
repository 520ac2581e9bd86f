/*
 * Checks the arithmetic of the absence grid (week places, year places, half-days, worked places)
 * and then the cache that holds one row of cells per displayed week. Parameters, displayed weeks,
 * chosen students, cache and current absence are shared state, so the fixture prepares and clears
 * the grid around each test. The cache tests create absences, choose weeks and students in either
 * order, then call RemplirCacheGrilleAbsences before they read a cell. A cell reads as a reason
 * number, as -1 when no absence covers it, or as MIXTE when the students or their reasons
 * disagree.
 */
#include "screens/attendance/KorGrilleAbsence.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "domain/reference/KorJourFerie.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "exchange/bases/lum/ConstantesLum.h"
#include "network/transport/HorlogeTransport.h"
#include "screens/attendance/EcnEtatAbsRet.h"
#include "tests/domain/schoollife/AbsencesDeTest.h"
#include "tests/screens/attendance/GrilleAbsenceDeTest.h"

namespace korvale {
namespace {

// Clock whose time is set by hand. Maintenant reads the field at each call, so a test may change
// the time after the clock is installed.
struct THorlogeGrille : IHorlogeMurale {
  TDateTime maintenant = 0;
  TDateTime Maintenant() const override { return maintenant; }
};

// The absence tests' calendar (year from Monday 01/09/2008, Monday to Friday worked, Wednesday
// afternoon not) on a grid of 10 places a day whose afternoon starts at place 5: day d of the
// year holds the year places 10d to 10d + 9, a week 70 places, of which the worked days' 50 are
// week places.
class GrilleAbsence : public essai::AbsencesDeTest {
 protected:
  // The holidays are initialised after what the parent prepares; one test below creates a holiday
  // and the others run without any.
  void AvantBase() override {
    AbsencesDeTest::AvantBase();
    InitialiserJourFerie();
  }
  // The calendar and the grid are laid again before each test, since the tests overwrite worked
  // days, half-days and year limits directly in the shared parameters.
  void SetUp() override {
    AbsencesDeTest::SetUp();
    CalendrierDeTest();
    essai::PreparerGrilleAbsenceDeTest();
  }
  void TearDown() override {
    essai::ViderGrilleAbsenceDeTest();
    // The calendar may still point to horloge, a member that dies with this fixture, so the
    // pointer is dropped before the next test runs.
    DefinirHorlogeCalendrier(nullptr);
    AbsencesDeTest::TearDown();
  }
  static constexpr int32_t P = essai::PLACES_JOUR_GRILLE;
  // Year place of a slot (creneau) on day jour, both counted from 0: Y(2, 4) is 10 * 2 + 4 = 24,
  // Wednesday's last morning place. In week 1 the year place equals the week place; in week 2 it
  // is 70 more.
  static int32_t Y(int32_t jour, int32_t creneau) { return P * jour + creneau; }
  // Saturday a worked weekday whose two half-days are not worked.
  static void SamediSansDemiJournee() {
    ParametresBase().JoursOuvres[5] = 1;
    ParametresBase().GrilleHoraire.NombreJoursOuvres = 6;
  }
  // The values of cells [premiere, derniere] of a row.
  static std::vector<int32_t> Valeurs(int32_t ligne, int32_t premiere, int32_t derniere) {
    std::vector<int32_t> v;
    for (int32_t p = premiere; p <= derniere; ++p) {
      // A missing cell gives -2, which differs from the -1 of an existing cell without absence, so
      // a row or column outside the cache cannot pass for an empty one.
      const TCelluleGrilleAbsence* c = DonnerCelluleGrille(ligne, p);
      v.push_back(c != nullptr ? c->Valeur : -2);
    }
    return v;
  }
  // Stays unused until a test passes its address to DefinirHorlogeCalendrier.
  THorlogeGrille horloge;
};

// An int32_t copy of the mixed value, so that it can stand in the same vectors as the reason
// numbers cast to that type.
constexpr int32_t MIXTE = VALEUR_ABSENCE_MIXTE;

// Each row of the table gives an optional change of parameters, a calculation and its expected
// result. Week places come with a week number counted from 1, and the answers are year places.
TEST_F(GrilleAbsence, PlacesOfTheWeekAndTheirHalfDays) {
  struct Cas {
    const char* nom;
    // Empty for the rows that use the fixture's calendar as it is.
    std::function<void()> reglage;
    // Returns a number even for yes/no questions, so that places and flags share one table. The
    // Tuesday row packs two flags into one number: morning off gives 1 * 10, afternoon on gives 0,
    // hence 10.
    std::function<int32_t()> calcul;
    int32_t attendu;
  };
  // Half-days are indexed by 2 * day, plus 1 for the afternoon, so entry 2 is Tuesday morning.
  // With Monday morning off, the backward walk from place 3 finds no worked place and gives 3
  // back. Moving the year's start two days on puts Tuesday, otherwise worked, before the year.
  const std::vector<Cas> cas = {
      {"week place 14 is Tuesday's morning", nullptr, [] { return int32_t(EstPlaceApresMidi(DonnerPlaceAnnuelle(14, 1))); }, 0},
      {"week place 16 is Tuesday's afternoon", nullptr, [] { return int32_t(EstPlaceApresMidi(DonnerPlaceAnnuelle(16, 1))); }, 1},
      {"week place 14 lies on Tuesday", nullptr, [] { return DonnerPlaceAnnuelle(14, 1); }, Y(1, 4)},
      {"week place 5 is Monday's afternoon", nullptr, [] { return int32_t(EstPlaceApresMidi(DonnerPlaceAnnuelle(5, 1))); }, 1},
      {"Wednesday morning worked", nullptr, [] { return int32_t(EstDemiJourneeNonOuvree(24)); }, 0},
      {"Wednesday afternoon not worked", nullptr, [] { return int32_t(EstDemiJourneeNonOuvree(25)); }, 1},
      {"Tuesday morning off, its afternoon on",
       [] { ParametresBase().DemiJourneesOuvrees[2] = 0; },
       [] { return int32_t(EstDemiJourneeNonOuvree(14)) * 10 + int32_t(EstDemiJourneeNonOuvree(16)); }, 10},
      {"a worked place on Wednesday morning", nullptr, [] { return int32_t(EstPlaceTravaillee(Y(2, 4))); }, 1},
      {"no worked place on Wednesday afternoon", nullptr, [] { return int32_t(EstPlaceTravaillee(Y(2, 5))); }, 0},
      {"no worked place on Saturday", nullptr, [] { return int32_t(EstPlaceTravaillee(Y(5, 0))); }, 0},
      {"no worked place before the year", [] { ParametresBase().DebutAnneeScolaire += 2; },
       [] { return int32_t(EstPlaceTravaillee(Y(1, 0))); }, 0},
      {"first entry place on Wednesday afternoon: its morning's first", nullptr,
       [] { return DonnerPremierePlaceSaisie(27, 1); }, Y(2, 0)},
      {"first entry place on a Saturday without half-days: Monday's", SamediSansDemiJournee,
       [] { return DonnerPremierePlaceSaisie(52, 1); }, Y(7, 0)},
      {"last entry place on Wednesday afternoon: its morning's last", nullptr,
       [] { return DonnerDernierePlaceSaisie(27, 1); }, Y(2, 4)},
      {"last entry place on a Saturday without half-days: Friday's", SamediSansDemiJournee,
       [] { return DonnerDernierePlaceSaisie(52, 1); }, Y(4, 9)},
      {"previous worked place from Saturday: Friday's last", nullptr,
       [] { return DonnerPlaceTravailleePrecedente(Y(5, 2)); }, Y(4, 9)},
      {"previous worked place from Wednesday afternoon: its morning's last", nullptr,
       [] { return DonnerPlaceTravailleePrecedente(Y(2, 7)); }, Y(2, 4)},
      {"next worked place from Saturday: Monday's first", nullptr,
       [] { return DonnerPlaceTravailleeSuivante(Y(5, 2)); }, Y(7, 0)},
      {"next worked place from Wednesday afternoon: Thursday's first", nullptr,
       [] { return DonnerPlaceTravailleeSuivante(Y(2, 5)); }, Y(3, 0)},
      {"a worked place is its own adjustment", nullptr,
       [] { return AjusterPlaceTravailleeArriere(Y(1, 3)) + AjusterPlaceTravailleeAvant(Y(1, 3)); }, 2 * Y(1, 3)},
      {"the backward walk stops at place 0", [] { ParametresBase().DemiJourneesOuvrees[0] = 0; },
       [] { return DonnerPlaceTravailleePrecedente(Y(0, 3)); }, Y(0, 3)},
      {"last worked day before a Monday: Friday", nullptr,
       [] { return int32_t(DonnerDernierJourOuvreAvant(EncoderDate(2008, 9, 8)) - EncoderDate(2008, 9, 5)); }, 0},
      {"last worked day before the year's first: that day", nullptr,
       [] { return int32_t(DonnerDernierJourOuvreAvant(EncoderDate(2008, 9, 1)) - EncoderDate(2008, 9, 1)); }, 0},
  };
  // A row's change must not reach the next one: the whole parameter record is saved here and put
  // back before each row.
  const TParametresBase sauve = ParametresBase();
  for (const Cas& c : cas) {
    ParametresBase() = sauve;
    // Calling an empty std::function would throw, hence the test.
    if (c.reglage) c.reglage();
    EXPECT_EQ(c.calcul(), c.attendu) << c.nom;
  }
}

// With no half-day worked, a search for a worked place has nothing to find and must still end.
// Forward it ends at or past the year's last day on a place that is not worked; backward from 302
// it ends at 9, the last place of day 0.
TEST_F(GrilleAbsence, TheWalksEndOnAGridWithoutWorkedHalfDays) {
  for (uint8_t& demi : ParametresBase().DemiJourneesOuvrees) demi = 0;
  // First place reference for the end of the year; the forward results are compared with it rather
  // than with a fixed number, since only the bound matters.
  const int32_t fin = DonnerPlaceDeDate(ParametresBase().FinAnneeScolaire);
  EXPECT_FALSE(EstPlaceTravaillee(DonnerPlaceTravailleeSuivante(Y(3, 0))));
  EXPECT_GE(DonnerPlaceTravailleeSuivante(Y(3, 0)), fin);
  EXPECT_EQ(DonnerPlaceTravailleePrecedente(Y(30, 2)), Y(0, 9));
  EXPECT_GT(DonnerPremierePlaceSaisie(0, 3), fin);
  EXPECT_LT(DonnerDernierePlaceSaisie(20, 3), P);
  // No place at all: every walk answers at once.
  ParametresBase().GrilleHoraire.PlacesParJour = 0;
  // With zero places a day, a place belongs to no day, so both walks return the place they were
  // given.
  EXPECT_EQ(DonnerPlaceTravailleeSuivante(7), 7);
  EXPECT_EQ(DonnerPlaceTravailleePrecedente(7), 7);
  EXPECT_TRUE(EstDemiJourneeNonOuvree(3));
}

// 11 September 2008 is day 10 of the year, so it holds places 30 to 39 of week 2. The same place
// 30 in week 1 and place 29, Wednesday's last, must stay outside the holiday.
TEST_F(GrilleAbsence, AHolidayFallsOnTheWeekPlacesOfItsDay) {
  MettreEnService();
  ASSERT_TRUE(CreerJourFerie(EncoderDate(2008, 9, 11), EncoderDate(2008, 9, 11)));  // Thursday of week 2
  EXPECT_TRUE(EstPlaceFeriee(30, 2));
  EXPECT_TRUE(EstPlaceFeriee(39, 2));
  EXPECT_FALSE(EstPlaceFeriee(30, 1));
  EXPECT_FALSE(EstPlaceFeriee(29, 2));
  // Worked day before Friday 12: Wednesday, the holiday skipped.
  EXPECT_EQ(DonnerDernierJourOuvreAvant(EncoderDate(2008, 9, 12)), EncoderDate(2008, 9, 10));
  // A date is a count of days, so 0.4 adds a time of day, 09:36. The answer below is still a whole
  // date.
  horloge.maintenant = EncoderDate(2008, 9, 12) + 0.4;
  DefinirHorlogeCalendrier(&horloge);
  // A date of 0 stands for the clock's current day, here Friday 12, which gives the same Wednesday
  // as the explicit date above.
  EXPECT_EQ(DonnerDernierJourOuvreAvant(0), EncoderDate(2008, 9, 10));
  EXPECT_TRUE(EstSaisieAutoriseeProfesseur(EncoderDate(2008, 10, 1)));  // the administration
}

// Year places 70 to 84 become cells 0 to 14 of the only row, because week 2 starts at year place
// 70. The row has 70 cells, weekend included, which leaves 55 without absence.
TEST_F(GrilleAbsence, OneStudentsAbsenceFillsTheCellsItCovers) {
  const uint32_t eleve = NouvelEleve("DURAND");
  const uint32_t m = NouveauMotif("Maladie");
  // Monday morning to Tuesday noon of week 2.
  ASSERT_NE(NouvelleAbsence(eleve, Y(7, 0), Y(8, 4), m), 0u);
  essai::AfficherSemaines({2});
  DefinirElevesGrilleAbsences({eleve});
  RemplirCacheGrilleAbsences();
  ASSERT_EQ(CacheGrilleAbsences().size(), 1u);
  ASSERT_EQ(CacheGrilleAbsences()[0].size(), size_t(7 * P));
  EXPECT_EQ(Valeurs(0, 0, 14), std::vector<int32_t>(15, int32_t(m)));
  EXPECT_EQ(Valeurs(0, 15, 7 * P - 1), std::vector<int32_t>(7 * P - 15, -1));
  // With a single week displayed, the common value is simply that of the row's cell.
  EXPECT_EQ(DonnerAbsenceCommunePlace(3), int32_t(m));
  // Cells run from 0 to 69 and row 0 is the only one, so both requests are just outside and return
  // a null pointer.
  EXPECT_EQ(DonnerCelluleGrille(0, 7 * P), nullptr);
  EXPECT_EQ(DonnerCelluleGrille(1, 0), nullptr);
}

// A cell keeps a reason only when every chosen student is absent there for that same reason.
// Monday's place 4 is covered by one student alone and becomes MIXTE, while its neighbours,
// covered by both for reason m, keep m.
TEST_F(GrilleAbsence, StudentsAndReasonsThatDifferMakeACellMixed) {
  const uint32_t a = NouvelEleve("DURAND"), b = NouvelEleve("MARTIN");
  const uint32_t m = NouveauMotif("Maladie"), n = NouveauMotif("Famille");
  // Monday: the first absent on places 0-3 and 5-9, the second on 0-9 (one place of gap).
  NouvelleAbsence(a, Y(0, 0), Y(0, 3), m);
  NouvelleAbsence(a, Y(0, 5), Y(0, 9), m);
  NouvelleAbsence(b, Y(0, 0), Y(0, 9), m);
  // Tuesday morning: the first alone; Thursday: both, with different reasons; Friday's last
  // place: the first alone.
  NouvelleAbsence(a, Y(1, 0), Y(1, 4), m);
  NouvelleAbsence(a, Y(3, 0), Y(3, 2), m);
  NouvelleAbsence(b, Y(3, 0), Y(3, 2), n);
  NouvelleAbsence(a, Y(4, 9), Y(4, 9), m);
  essai::AfficherSemaines({1});
  // The students are given in the opposite order to their creation; the expected cells don't
  // depend on it.
  DefinirElevesGrilleAbsences({b, a});
  RemplirCacheGrilleAbsences();
  const std::vector<int32_t> lundi = {int32_t(m), int32_t(m), int32_t(m), int32_t(m), MIXTE,
                                      int32_t(m), int32_t(m), int32_t(m), int32_t(m), int32_t(m)};
  EXPECT_EQ(Valeurs(0, 0, 9), lundi);
  EXPECT_EQ(Valeurs(0, 10, 14), std::vector<int32_t>(5, MIXTE));
  EXPECT_EQ(Valeurs(0, 15, 19), std::vector<int32_t>(5, -1));
  EXPECT_EQ(Valeurs(0, 30, 32), std::vector<int32_t>(3, MIXTE));
  EXPECT_EQ(Valeurs(0, 33, 39), std::vector<int32_t>(7, -1));
  // The week's last worked cell is marked too.
  EXPECT_EQ(Valeurs(0, 49, 49), std::vector<int32_t>{MIXTE});
  // The second student alone on a place the first is not absent on.
  DefinirElevesGrilleAbsences({b});
  RemplirCacheGrilleAbsences();
  // With one student left there is nobody to disagree with, so the cell that was MIXTE on Thursday
  // now holds that student's reason n.
  EXPECT_EQ(Valeurs(0, 30, 30), std::vector<int32_t>{int32_t(n)});
}

// When all seven days are worked, the last worked cell is also the last cell of the row, index 69.
// Comparing the students must reach it: both are absent on 68, only one on 69.
TEST_F(GrilleAbsence, TheLastCellOfAWeekOfSevenWorkedDaysIsMarkedToo) {
  // Each day needs its own flag and both half-day flags, at 2 * jour and 2 * jour + 1; the count
  // of worked days is kept apart and set after the loop.
  for (int32_t jour = 0; jour < 7; ++jour)
    ParametresBase().JoursOuvres[jour] = ParametresBase().DemiJourneesOuvrees[2 * jour] =
        ParametresBase().DemiJourneesOuvrees[2 * jour + 1] = 1;
  ParametresBase().GrilleHoraire.NombreJoursOuvres = 7;
  const uint32_t a = NouvelEleve("DURAND"), b = NouvelEleve("MARTIN");
  const uint32_t m = NouveauMotif("Maladie");
  // The first absent the whole week, the second up to the place before the week's last.
  NouvelleAbsence(a, Y(0, 0), Y(6, 9), m);
  NouvelleAbsence(b, Y(0, 0), Y(6, 8), m);
  essai::AfficherSemaines({1});
  DefinirElevesGrilleAbsences({a, b});
  RemplirCacheGrilleAbsences();
  EXPECT_EQ(Valeurs(0, 7 * P - 2, 7 * P - 1), (std::vector<int32_t>{int32_t(m), MIXTE}));
}

// The common value compares the same week place in all displayed rows. Place 0 has m in week 1 and
// nothing in week 2, so it is MIXTE; place 1 has m in both, year places 1 and 71; place 2 is empty
// in both.
TEST_F(GrilleAbsence, TheCommonValueAcrossWeeks) {
  const uint32_t eleve = NouvelEleve("DURAND");
  const uint32_t m = NouveauMotif("Maladie");
  NouvelleAbsence(eleve, Y(0, 0), Y(0, 1), m);
  NouvelleAbsence(eleve, Y(7, 1), Y(7, 1), m);
  DefinirElevesGrilleAbsences({eleve});
  essai::AfficherSemaines({});
  RemplirCacheGrilleAbsences();
  EXPECT_TRUE(CacheGrilleAbsences().empty());
  // Without any row there is nothing to compare, and the answer is that of an empty place.
  EXPECT_EQ(DonnerAbsenceCommunePlace(0), -1);
  essai::AfficherSemaines({1, 2});
  RemplirCacheGrilleAbsences();
  ASSERT_EQ(CacheGrilleAbsences().size(), 2u);
  EXPECT_EQ(DonnerAbsenceCommunePlace(0), MIXTE);
  EXPECT_EQ(DonnerAbsenceCommunePlace(1), int32_t(m));
  EXPECT_EQ(DonnerAbsenceCommunePlace(2), -1);
}

// Adding and removing an absence updates the existing cells without a new fill. Both calls take no
// argument and work on the table's current absence, here the one just created, so nothing may move
// the current record before them.
TEST_F(GrilleAbsence, AbsencesAddedAndRemovedKeepTheCells) {
  const uint32_t a = NouvelEleve("DURAND"), b = NouvelEleve("MARTIN");
  const uint32_t m = NouveauMotif("Maladie"), n = NouveauMotif("Famille");
  NouvelleAbsence(a, Y(0, 0), Y(0, 9), m);
  essai::AfficherSemaines({1});
  DefinirElevesGrilleAbsences({a, b});
  RemplirCacheGrilleAbsences();
  EXPECT_EQ(Valeurs(0, 0, 0), std::vector<int32_t>{MIXTE});
  // The second student's absence of the same reason over Monday morning.
  const uint32_t ajoutee = NouvelleAbsence(b, Y(0, 0), Y(0, 4), n);
  ASSERT_NE(ajoutee, 0u);
  AjouterAbsenceDansCache();
  EXPECT_EQ(DonnerCelluleGrille(0, 0)->Absences.size(), 2u);
  RetirerAbsenceDuCache();
  // Removal leaves the table on the same absence, so a caller can go on working with it.
  EXPECT_EQ(TableAbsence().NumeroCourant(), ajoutee);
  // The value now comes from the absence left: the first student's reason.
  EXPECT_EQ(Valeurs(0, 0, 0), std::vector<int32_t>{int32_t(m)});
  EXPECT_EQ(DonnerCelluleGrille(0, 0)->Absences.size(), 1u);
}

// Rows exist for weeks 1 to 52 only. An absence that starts in week 54, or one still open long
// after the year, must not write outside the rows nor land in another week's row.
TEST_F(GrilleAbsence, WeeksPast52AndOpenAbsencesIndexNoRow) {
  const uint32_t eleve = NouvelEleve("DURAND");
  const uint32_t m = NouveauMotif("Maladie");
  ParametresBase().FinAnneeScolaire = EncoderDate(2009, 8, 30);  // the last day of week 52
  horloge.maintenant = EncoderDate(2009, 12, 1);                  // long after it
  DefinirHorlogeCalendrier(&horloge);
  // Week 52 starts at 51 * 70 = 3570 and its Friday at 3610, which is cell 40 of its row.
  NouvelleAbsence(eleve, uint32_t(51 * 7 * P + Y(4, 0)), PLACE_ABSENCE_OUVERTE, m);  // from week 52's Friday
  NouvelleAbsence(eleve, uint32_t(53 * 7 * P), uint32_t(53 * 7 * P + 5), m);          // week 54
  // Asked as 52 then 1, the rows still come in week order: row 0 is week 1 and row 1 is week 52.
  essai::AfficherSemaines({52, 1});
  DefinirElevesGrilleAbsences({eleve});
  RemplirCacheGrilleAbsences();
  ASSERT_EQ(CacheGrilleAbsences().size(), 2u);
  EXPECT_EQ(Valeurs(1, 39, 40), (std::vector<int32_t>{-1, int32_t(m)}));
  // The open absence fills Friday up to its last place.
  EXPECT_EQ(Valeurs(1, 49, 49), std::vector<int32_t>{int32_t(m)});
  EXPECT_EQ(Valeurs(0, 0, 0), std::vector<int32_t>{-1});
  AjouterAbsenceDansCache();  // the week-54 absence is current
  EXPECT_EQ(Valeurs(0, 0, 0), std::vector<int32_t>{-1});
  // More rows asked than there are weeks: 52 kept.
  InitialiserCacheGrilleAbsences(60);
  EXPECT_EQ(CacheGrilleAbsences().size(), 52u);
}

// The argument decides whether the cache goes: 1 leaves its three rows alone, 0 empties it.
TEST_F(GrilleAbsence, OnlyTheFirstBasesCacheIsFreed) {
  InitialiserCacheGrilleAbsences(3);
  LibererCacheGrilleAbsences(1);
  EXPECT_EQ(CacheGrilleAbsences().size(), 3u);
  LibererCacheGrilleAbsences(0);
  EXPECT_TRUE(CacheGrilleAbsences().empty());
}

}  // namespace
}  // namespace korvale
