#include "screens/general/KorAffParametreAnneeScolaire.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace korvale {
namespace {

TDateTime DateRegles(int32_t a, int32_t m, int32_t j) { return EncoderDate(a, m, j); }

// ---- The year's dates ----

TEST(ParametreAnneeScolaireRegles, TheFirstDayHasNoLimitsWithoutDataAndOtherwiseAFirstWeekdayAYearBeforeTheLatest) {
  const TDateTime s = DateRegles(2025, 9, 1);
  EXPECT_EQ(LimitesPremierJour(s, 2, std::ldexp(1.0, 63), 0), TLimitesDate{});
  // Data from 10/09/2025 to 20/06/2026: 20/06/2026 - 365 is Friday 20/06/2025, the next Monday
  // is 23/06/2025; the latest start is the earliest datum.
  EXPECT_EQ(LimitesPremierJour(s, 2, DateRegles(2025, 9, 10), DateRegles(2026, 6, 20)), (TLimitesDate{DateRegles(2025, 6, 23), DateRegles(2025, 9, 10)}));
  // Weeks from Sunday: the Sunday after.
  EXPECT_EQ(LimitesPremierJour(s, 1, DateRegles(2025, 9, 10), DateRegles(2026, 6, 20)).Min, DateRegles(2025, 6, 22));
  // Data over a whole year: the first day may only move later, to the earliest datum at most.
  const TLimitesDate l = LimitesPremierJour(s, 2, DateRegles(2025, 9, 2), DateRegles(2026, 8, 30));
  EXPECT_EQ(l.Min, s);
  EXPECT_EQ(l.Max, DateRegles(2025, 9, 2));
}

TEST(ParametreAnneeScolaireRegles, TheLastDayStaysAWeekAfterTheFirstAndAfterTheLatestSchoolLifeRecord) {
  const TDateTime s = DateRegles(2025, 9, 3), f = DateRegles(2025, 9, 1);
  EXPECT_EQ(LimitesDernierJour(s, f, 0, f + 363), (TLimitesDate{s + 7, f + 363}));
  EXPECT_EQ(LimitesDernierJour(s, f, DateRegles(2025, 9, 4), DateRegles(2026, 6, 1)), (TLimitesDate{DateRegles(2026, 6, 1), f + 363}));
  EXPECT_EQ(LimitesDernierJour(s, f, DateRegles(2025, 9, 4), DateRegles(2025, 9, 5)).Min, s + 7);
}

TEST(ParametreAnneeScolaireRegles, MonthTabsAndTheTabShownFollowTheYearAndToday) {
  EXPECT_EQ(MoisDesOnglets(DateRegles(2025, 9, 1), DateRegles(2026, 7, 4)), (std::vector<int32_t>{9, 10, 11, 12, 1, 2, 3, 4, 5, 6, 7}));
  // A year ending in the month it began in, a year later, has that month twice.
  EXPECT_EQ(MoisDesOnglets(DateRegles(2025, 9, 29), DateRegles(2026, 9, 26)).size(), 13u);
  struct Cas {
    int32_t choisi;
    TDateTime aujourdhui;
    int32_t onglet;
  } cas[] = {
      {-1, DateRegles(2025, 11, 5), 2},  {-1, DateRegles(2026, 2, 1), 5},  {-1, DateRegles(2025, 8, 20), 0},
      {-1, DateRegles(2024, 12, 1), 0},  {-1, DateRegles(2026, 8, 10), 10}, {-1, DateRegles(2027, 1, 1), 10},
      {3, DateRegles(2025, 11, 5), 3},   {14, DateRegles(2025, 11, 5), 10},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(OngletMoisAMontrer(c.choisi, DateRegles(2025, 9, 1), 11, c.aujourdhui), c.onglet) << c.choisi << " " << c.aujourdhui;
  // October 2025 begins on a Wednesday: the grid starts on Monday 29/09 (weeks from Monday) or
  // Sunday 28/09; January 2026, past the year's turn, on Monday 29/12/2025.
  EXPECT_EQ(PremierJourGrilleMois(DateRegles(2025, 9, 1), 1, 2), DateRegles(2025, 9, 29));
  EXPECT_EQ(PremierJourGrilleMois(DateRegles(2025, 9, 1), 1, 1), DateRegles(2025, 9, 28));
  EXPECT_EQ(PremierJourGrilleMois(DateRegles(2025, 9, 1), 4, 2), DateRegles(2025, 12, 29));
  EXPECT_EQ(PremierJourGrilleMois(DateRegles(2025, 9, 1), 0, 2), DateRegles(2025, 9, 1));
  // Columns: weeks from Monday show Monday first; from Sunday, Sunday (index 6) then Monday.
  EXPECT_EQ(ColonneVersJour(0, 2), 0);
  EXPECT_EQ(ColonneVersJour(6, 2), 6);
  EXPECT_EQ(ColonneVersJour(0, 1), 6);
  EXPECT_EQ(ColonneVersJour(1, 1), 0);
}

// ---- The month grid's drag ----

TEST(ParametreAnneeScolaireRegles, ADragFlagsTheCalendarRunBetweenAnchorAndCellInsideTheYearOnly) {
  // View from Monday 29/09/2025; the year begins on Wednesday 01/10 (cell 2).
  const TDateTime d0 = DateRegles(2025, 9, 29), premier = DateRegles(2025, 10, 1), dernier = DateRegles(2026, 6, 30);
  TJoursGrilleMois jours{};
  jours[9] = true;  // 08/10 a holiday already
  TGlisserGrilleMois g;
  EXPECT_FALSE(CommencerGlisserGrilleMois(g, jours, 0, d0, premier, dernier));  // 29/09: outside the year
  EXPECT_FALSE(g.EnCours);
  ASSERT_TRUE(CommencerGlisserGrilleMois(g, jours, 15, d0, premier, dernier));
  EXPECT_TRUE(g.Jours[15]);
  // Ending left of and above the anchor: cells 0 .. 15, the two days before the year untouched.
  EXPECT_TRUE(EtendreGlisserGrilleMois(g, 0, d0, premier, dernier));
  EXPECT_FALSE(EtendreGlisserGrilleMois(g, 0, d0, premier, dernier));  // same cell
  for (int32_t i = 0; i < kJoursGrilleMois; ++i) EXPECT_EQ(g.Jours[i], i >= 2 && i <= 15) << i;
  // Back to the right of the anchor: the saved flags come back first.
  EXPECT_TRUE(EtendreGlisserGrilleMois(g, 17, d0, premier, dernier));
  for (int32_t i = 0; i < kJoursGrilleMois; ++i) EXPECT_EQ(g.Jours[i], i == 9 || (i >= 15 && i <= 17)) << i;
  // A press on a holiday clears.
  ASSERT_TRUE(CommencerGlisserGrilleMois(g, jours, 9, d0, premier, dernier));
  EtendreGlisserGrilleMois(g, 9, d0, premier, dernier);
  EXPECT_FALSE(g.Jours[9]);
}

// ---- The month grid's release ----

std::set<int32_t> JoursFeries(const std::vector<TPeriodeFeriee>& feries) {
  std::set<int32_t> jours;
  for (const TPeriodeFeriee& f : feries)
    for (TDateTime d = f.Debut; d <= f.Fin; d += 1) EXPECT_TRUE(jours.insert(int32_t(d)).second) << "day in two periods";
  return jours;
}

// Applies the operations one by one, checking that no two periods ever share a start or an end.
std::vector<TPeriodeFeriee> AppliquerEnVerifiant(std::vector<TPeriodeFeriee> feries, const std::vector<TOperationFeriee>& ops) {
  uint32_t ident = 100;
  for (const TOperationFeriee& o : ops) {
    feries = AppliquerOperationsFeriees(feries, {o}, ident++);
    std::set<TDateTime> debuts, fins;
    for (const TPeriodeFeriee& f : feries) {
      EXPECT_LE(f.Debut, f.Fin);
      EXPECT_TRUE(debuts.insert(f.Debut).second && fins.insert(f.Fin).second) << "shared start or end";
    }
  }
  return feries;
}

TEST(ParametreAnneeScolaireRegles, TheReleaseSplitsAndJoinsHolidaysAtTheViewsEdgesLosingAndDoublingNone) {
  const TDateTime d0 = DateRegles(2025, 9, 29), d41 = d0 + 41;  // 29/09 .. 09/11
  const TPeriodeFeriee avant{1, DateRegles(2025, 9, 20), DateRegles(2025, 10, 5), "Avant"};
  const TPeriodeFeriee apres{2, DateRegles(2025, 11, 5), DateRegles(2025, 11, 15), "Apres"};
  const TPeriodeFeriee dedans{3, DateRegles(2025, 10, 18), DateRegles(2025, 10, 26), "Toussaint"};
  const TPeriodeFeriee touteLaVue{4, DateRegles(2025, 9, 1), DateRegles(2025, 12, 31), "Longue"};
  const TPeriodeFeriee finVeille{5, DateRegles(2025, 9, 20), d0 - 1, "Veille"};
  const TPeriodeFeriee debutLendemain{6, d41 + 1, DateRegles(2025, 11, 20), "Lendemain"};
  struct Cas {
    const char* nom;
    std::vector<TPeriodeFeriee> feries;
    std::vector<std::pair<int32_t, int32_t>> marques;  // cell runs flagged after the drag
    size_t periodes;                                   // periods left
  } cas[] = {
      {"left edge, nothing flagged", {avant}, {}, 1},
      {"left edge kept as shown", {avant}, {{0, 6}}, 1},
      {"left edge shortened then a new run", {avant}, {{0, 2}, {10, 12}}, 2},
      {"right edge cut back", {apres}, {}, 1},
      {"right edge kept as shown", {apres}, {{37, 41}}, 1},
      {"inside deleted and another made", {dedans}, {{30, 32}}, 1},
      {"over the whole view, unchanged", {touteLaVue}, {{0, 41}}, 1},
      {"over the whole view, a hole", {touteLaVue}, {{0, 9}, {13, 41}}, 2},
      {"over the whole view, cleared", {touteLaVue}, {}, 2},
      {"over the whole view, runs inside", {touteLaVue}, {{5, 6}, {20, 21}}, 4},
      {"two neighbours joined through the view", {finVeille, debutLendemain}, {{0, 41}}, 1},
      {"two neighbours joined at both edges", {finVeille, debutLendemain}, {{0, 3}, {40, 41}}, 2},
      {"everything at once", {avant, dedans, apres}, {{0, 1}, {20, 25}, {39, 41}}, 3},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    TJoursGrilleMois jours{};
    std::set<int32_t> attendus;
    for (int32_t j : JoursFeries(c.feries))
      if (j < d0 || j > d41) attendus.insert(j);
    for (auto [i, j] : c.marques)
      for (int32_t k = i; k <= j; ++k) {
        jours[k] = true;
        attendus.insert(int32_t(d0) + k);
      }
    const std::vector<TPeriodeFeriee> apresValidation = AppliquerEnVerifiant(c.feries, ValiderGrilleMois(c.feries, d0, jours));
    EXPECT_EQ(JoursFeries(apresValidation), attendus);
    EXPECT_EQ(apresValidation.size(), c.periodes);
    // A period outside the view, or cut at its edge, keeps its ident and label (unless two
    // were joined into one).
    for (const TPeriodeFeriee& f : c.feries)
      if ((f.Debut < d0 || f.Fin > d41) && c.periodes >= c.feries.size()) {
        const bool garde = std::any_of(apresValidation.begin(), apresValidation.end(), [&](const TPeriodeFeriee& p) {
          return p.Ident == f.Ident && p.Libelle == f.Libelle;
        });
        EXPECT_TRUE(garde) << f.Libelle;
      }
  }
  // The second part of a split period keeps the label.
  TJoursGrilleMois trou{};
  for (int32_t k = 0; k < kJoursGrilleMois; ++k) trou[k] = k < 10 || k > 12;
  const auto coupe = AppliquerOperationsFeriees({touteLaVue}, ValiderGrilleMois({touteLaVue}, d0, trou), 100);
  ASSERT_EQ(coupe.size(), 2u);
  EXPECT_EQ(coupe[1].Libelle, "Longue");
  EXPECT_TRUE(ValiderGrilleMois({touteLaVue}, d0, TJoursGrilleMois{[] {
                                  TJoursGrilleMois t{};
                                  t.fill(true);
                                  return t;
                                }()})
                  .empty());
}

TEST(ParametreAnneeScolaireRegles, EveryOneDayToggleOfAViewWithCrossingHolidaysKeepsEveryOtherDay) {
  const TDateTime d0 = DateRegles(2025, 9, 29);
  const std::vector<TPeriodeFeriee> feries = {{1, DateRegles(2025, 9, 25), DateRegles(2025, 10, 1), "A"},
                                              {2, DateRegles(2025, 10, 10), DateRegles(2025, 10, 12), "B"},
                                              {3, DateRegles(2025, 11, 8), DateRegles(2025, 11, 12), "C"}};
  const std::set<int32_t> avant = JoursFeries(feries);
  for (int32_t k = 0; k < kJoursGrilleMois; ++k) {
    TJoursGrilleMois jours{};
    for (int32_t i = 0; i < kJoursGrilleMois; ++i) jours[i] = avant.count(int32_t(d0) + i) > 0;
    jours[k] = !jours[k];
    std::set<int32_t> attendus = avant;
    if (jours[k])
      attendus.insert(int32_t(d0) + k);
    else
      attendus.erase(int32_t(d0) + k);
    EXPECT_EQ(JoursFeries(AppliquerEnVerifiant(feries, ValiderGrilleMois(feries, d0, jours))), attendus) << k;
  }
}

// ---- Worked days ----

TEST(ParametreAnneeScolaireRegles, WorkedDaysFollowTheirHalfDaysExceptTheFirstWeekdayAndImportedDays) {
  const TJoursOuvres jours = {1, 1, 1, 1, 1, 1, 0};
  TDemiJourneesOuvrees demi = {1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 0, 0, 0};
  // Wednesday with both halves off stops being worked; Sunday with its morning on becomes one.
  demi[4] = 0;
  demi[12] = 1;
  EXPECT_EQ(JoursOuvresDesDemiJournees(jours, demi, 0, false), (TJoursOuvres{1, 1, 0, 1, 1, 1, 1}));
  // Monday, the first weekday, stays worked with both halves off.
  TDemiJourneesOuvrees lundi = demi;
  lundi[0] = lundi[1] = 0;
  EXPECT_EQ(JoursOuvresDesDemiJournees(jours, lundi, 0, false)[0], 1);
  EXPECT_EQ(JoursOuvresDesDemiJournees(jours, lundi, 1, false)[0], 0);
  // With the imported timetable a worked day stays worked.
  EXPECT_EQ(JoursOuvresDesDemiJournees(jours, demi, 0, true), (TJoursOuvres{1, 1, 1, 1, 1, 1, 1}));
}

// ---- Division boundaries ----

TEST(ParametreAnneeScolaireRegles, BoundariesPushTheirNeighboursSoThatEveryPeriodKeepsADay) {
  const TDateTime f = DateRegles(2025, 9, 1), e = DateRegles(2026, 7, 4);
  const TDateTime m2 = DateRegles(2026, 3, 2);
  const TBornesDecoupage b = {DateRegles(2025, 11, 30), DateRegles(2026, 3, 1), m2, DateRegles(2026, 1, 31), e, e};
  struct Cas {
    int32_t indice;
    TDateTime date;
    TBornesDecoupage attendu;
  } cas[] = {
      // Trimester 1 past trimester 2: trimesters 2 and 3 pushed one day apart.
      {0, DateRegles(2026, 3, 10), {DateRegles(2026, 3, 10), DateRegles(2026, 3, 11), DateRegles(2026, 3, 12), b[3], e, e}},
      {0, DateRegles(2025, 12, 15), {DateRegles(2025, 12, 15), b[1], m2, b[3], e, e}},
      {1, DateRegles(2025, 11, 1), {DateRegles(2025, 10, 31), DateRegles(2025, 11, 1), m2, b[3], e, e}},
      {1, DateRegles(2026, 3, 5), {b[0], DateRegles(2026, 3, 5), DateRegles(2026, 3, 6), b[3], e, e}},
      {2, DateRegles(2025, 11, 1), {DateRegles(2025, 10, 30), DateRegles(2025, 10, 31), DateRegles(2025, 11, 1), b[3], e, e}},
      {3, e, {b[0], b[1], m2, e, e + 1, e}},
      // The end of semester 2 before that of semester 1 pulls semester 1 back.
      {4, DateRegles(2026, 1, 10), {b[0], b[1], m2, DateRegles(2026, 1, 9), DateRegles(2026, 1, 10), e}},
      {4, b[3], {b[0], b[1], m2, b[3] - 1, b[3], e}},
      // The continuous period moves no semester.
      {5, DateRegles(2026, 1, 10), {b[0], b[1], m2, b[3], e, DateRegles(2026, 1, 10)}},
  };
  for (const Cas& c : cas) EXPECT_EQ(PousserBornesDecoupage(b, c.indice, c.date), c.attendu) << c.indice << " " << c.date;
  EXPECT_EQ(LimitesBorneDecoupage(0, f, e), (TLimitesDate{f + 1, e - 3}));
  EXPECT_EQ(LimitesBorneDecoupage(3, f, e), (TLimitesDate{f + 1, e - 2}));
  EXPECT_EQ(LimitesBorneDecoupage(5, f, e), (TLimitesDate{f + 2, e}));
}

// ---- Custom periods ----

TEST(ParametreAnneeScolaireRegles, PeriodDatesStayInTheYearAndAStartAfterTheEndMovesBoth) {
  const TDateTime s = DateRegles(2025, 9, 1), e = DateRegles(2026, 7, 4);
  EXPECT_EQ(ChoisirDebutPeriode({DateRegles(2025, 10, 1), DateRegles(2025, 10, 31)}, DateRegles(2025, 11, 15), s, e),
            (TDatesPeriode{DateRegles(2025, 11, 15), DateRegles(2025, 11, 15)}));
  EXPECT_EQ(ChoisirDebutPeriode({0, DateRegles(2025, 10, 31)}, DateRegles(2025, 10, 2), s, e), (TDatesPeriode{DateRegles(2025, 10, 2), DateRegles(2025, 10, 31)}));
  EXPECT_EQ(ChoisirDebutPeriode({}, DateRegles(2025, 8, 1), s, e), (TDatesPeriode{s, 0}));
  EXPECT_EQ(ChoisirFinPeriode({DateRegles(2025, 10, 1), 0}, DateRegles(2026, 8, 1), s, e), (TDatesPeriode{DateRegles(2025, 10, 1), e}));
  EXPECT_EQ(ChoisirFinPeriode({DateRegles(2025, 10, 1), 0}, DateRegles(2025, 9, 10), s, e), (TDatesPeriode{DateRegles(2025, 10, 1), DateRegles(2025, 10, 1)}));
  EXPECT_EQ(ChoisirFinPeriode({}, DateRegles(2025, 8, 10), s, e), (TDatesPeriode{0, s}));
}

TEST(ParametreAnneeScolaireRegles, PeriodLabelsAreTrimmedAndRefusedBlankOrTaken) {
  const auto existe = [](std::string_view l) { return l == "Stage"; };
  EXPECT_EQ(VerifierLibellePeriode("  Bac blanc 2 ", existe).Nom, "Bac blanc 2");
  EXPECT_TRUE(VerifierLibellePeriode("  Bac blanc 2 ", existe).Accepte());
  EXPECT_EQ(VerifierLibellePeriode("   ", existe).CleRefus, "EcnParametreLibellePeriodeVide");
  EXPECT_EQ(VerifierLibellePeriode(" Stage", existe).CleRefus, "EcnParametreLibelleDejaDansListe");
  EXPECT_EQ(VerifierLibellePeriode("Une periode au libelle bien trop long", existe).Nom.size(), 20u);
}

}  // namespace
}  // namespace korvale
