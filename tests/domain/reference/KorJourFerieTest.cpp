/*
 * Exercises the table of holiday periods: creating them, adding single days, merging, trimming to
 * the school year, looking up dates and serving the requests that change them. The fixture builds
 * a base whose school year runs from 1 September 2025 to 4 July 2026. Several calls take no ident
 * and act on the table's current record, so the order of creations and changes within a test
 * matters. Results are mostly read back as a list of periods in start order, and a counter kept in
 * the base's infos tells whether a creation went through.
 */
#include "domain/reference/KorJourFerie.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "foundation/text/Traduction.h"
#include "foundation/values/Octets.h"
#include "netbase/FormatterEssai.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "tests/network/orders/ServeurFactice.h"

namespace korvale {
namespace {

// Gives midnight of the day as a count of days, so a fraction added to it is a time: + 0.75 means
// 18h00 of the same day.
TDateTime DateJourFerie(int32_t a, int32_t m, int32_t j) { return EncoderDate(a, m, j); }

class JourFerie : public ::testing::Test {
 protected:
  // The year's limits are written once the base exists, as they are part of base 0's parameters.
  // Tests that need a shorter year change them again and then ask for the adjustment.
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    InitialiserJourFerie();
    base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
    ParametresBase(0).DebutAnneeScolaire = DateJourFerie(2025, 9, 1);
    ParametresBase(0).FinAnneeScolaire = DateJourFerie(2026, 7, 4);
  }
  // The base goes before the domain that holds its tables. The request family and the creation
  // request are registered apart, so each is overwritten with a null handler; otherwise they would
  // stay registered for the tests that follow.
  void TearDown() override {
    base.reset();
    essai::OublierDomaineDeTest();
    EnregistrerFamilleRequetes(0x3E0000, 0, nullptr);
    EnregistrerRequete(0x803E0100, 0, nullptr);
  }
  // A copy of a record's three fields, with the defaulted comparison that lets a test compare a
  // whole list at once. Dates compare exactly, which holds because whole days have exact double
  // values.
  struct TPeriode {
    TDateTime debut, fin;
    std::string libelle;
    bool operator==(const TPeriode&) const = default;
  };
  // The periods in start order.
  std::vector<TPeriode> Periodes() {
    std::vector<TPeriode> v;
    // Returning false lets the walk go on to the next record. The fields are copied because the
    // reference designates the current record, which changes at each step.
    TableJourFerie().Parcourir(
        [&] {
          const TArticleJourFerie& a = ArticleDe<TArticleJourFerie>(TableJourFerie());
          v.push_back({a.Debut, a.Fin, a.Libelle.Lire()});
          return false;
        },
        2);
    return v;
  }
  // Returned by reference into base 0's infos. A successful creation adds one to it, a refused one
  // leaves it alone.
  int32_t& Compteur() { return DonnerInfosBase(0).Compteurs[53]; }

  essai::TDossierEssai dossier{"jourferie"};
  essai::PBaseDomaineDeTest base;
};

// The expected labels follow one day of each holiday: periods holding 1 November get the first,
// periods holding 25 December the second. 26 December to 4 January therefore gets none, although
// it lies between Christmas and the new year.
TEST_F(JourFerie, ANewPeriodGetsTheHolidayLabelOfItsDates) {
  const std::string toussaint = TraduireCleOuDefaut("KorJourFerieVacancesDeLaToussaint", "Vacances de la Toussaint");
  // The hex escape ends before the l, which is no hex digit, so the default text holds the single
  // byte EB.
  const std::string noel = TraduireCleOuDefaut("KorJourFerieVacancesDeNoel", "Vacances de No\xEBl");
  // An empty first label could not be told from the cases that expect none, and two equal labels
  // would hide a mix-up between the holidays.
  ASSERT_FALSE(toussaint.empty());
  ASSERT_NE(toussaint, noel);
  struct Cas {
    TDateTime debut, fin;
    std::string libelle;
  };
  for (const Cas& c : std::vector<Cas>{{DateJourFerie(2025, 10, 22), DateJourFerie(2025, 11, 3), toussaint},
                                       {DateJourFerie(2025, 11, 1), DateJourFerie(2025, 11, 2), toussaint},
                                       {DateJourFerie(2025, 12, 20), DateJourFerie(2026, 1, 4), noel},
                                       {DateJourFerie(2025, 12, 25), DateJourFerie(2025, 12, 25), noel},
                                       {DateJourFerie(2025, 12, 26), DateJourFerie(2026, 1, 4), ""},
                                       {DateJourFerie(2026, 2, 14), DateJourFerie(2026, 3, 1), ""}}) {
    ASSERT_TRUE(CreerJourFerie(c.debut, c.fin)) << c.debut;
    EXPECT_EQ(ArticleDe<TArticleJourFerie>(TableJourFerie()).Libelle.Lire(), c.libelle) << c.debut;
    // Emptied after each case because two of them end on 4 January 2026, and a second period with
    // the same end would be refused.
    SupprimerTousJoursFeries();
  }
  EXPECT_EQ(TableJourFerie().Nombre(), 0u);
}

// The new year's cleaning leaves no holiday and its counter at 0.
TEST_F(JourFerie, TheNewYearsCleaningRemovesEveryHoliday) {
  ASSERT_TRUE(CreerJourFerie(DateJourFerie(2025, 10, 18), DateJourFerie(2025, 11, 2)));
  ASSERT_TRUE(CreerJourFerie(DateJourFerie(2025, 12, 20), DateJourFerie(2026, 1, 4)));
  // Checked above 0 first, so that the 0 after the cleaning proves a reset.
  ASSERT_GT(Compteur(), 0);
  essai::NettoyerBaseDeTest();
  EXPECT_TRUE(Periodes().empty());
  EXPECT_EQ(Compteur(), 0);
}

// Starts and ends are unique separately: 10 to 20 February fails on its start alone and 1 to 14
// February on its end alone. Overlapping is not what refuses them, since periods with different
// limits may overlap.
TEST_F(JourFerie, NoTwoPeriodsShareAStartOrAnEnd) {
  ASSERT_TRUE(CreerJourFerie(DateJourFerie(2026, 2, 10), DateJourFerie(2026, 2, 14)));
  const int32_t compteur = Compteur();
  EXPECT_FALSE(CreerJourFerie(DateJourFerie(2026, 2, 10), DateJourFerie(2026, 2, 20)));  // same start
  EXPECT_FALSE(CreerJourFerie(DateJourFerie(2026, 2, 1), DateJourFerie(2026, 2, 14)));   // same end
  EXPECT_EQ(Compteur(), compteur);
  ASSERT_TRUE(CreerJourFerie(DateJourFerie(2026, 4, 1), DateJourFerie(2026, 4, 5)));
  EXPECT_EQ(Compteur(), compteur + 1);
  // Acts on the April period, which its creation has just made current. It asks for the end the
  // February period already has, so the change is refused and 5 April stays.
  EXPECT_FALSE(ModifierFinJourFerieCourant(DateJourFerie(2026, 2, 14)));
  EXPECT_EQ(Periodes().back().fin, DateJourFerie(2026, 4, 5));
}

// Each day either touches a period and extends it or becomes a period of one day. The year's
// limits are not symmetrical: its first day is refused while its last day, 4 July, is accepted.
TEST_F(JourFerie, ASingleDayExtendsTheNeighbouringPeriodOrMakesItsOwn) {
  ASSERT_TRUE(CreerJourFerie(DateJourFerie(2025, 10, 18), DateJourFerie(2025, 11, 2)));  // a Saturday to a Sunday
  EXPECT_TRUE(AjouterJourFerie(DateJourFerie(2025, 10, 17)));                // the Friday before
  EXPECT_TRUE(AjouterJourFerie(DateJourFerie(2025, 11, 3)));                 // the day after its end
  EXPECT_TRUE(AjouterJourFerie(DateJourFerie(2026, 3, 10)));                 // isolated, after every period
  EXPECT_TRUE(AjouterJourFerie(DateJourFerie(2025, 9, 20)));                 // isolated, before a period
  EXPECT_FALSE(AjouterJourFerie(DateJourFerie(2025, 10, 25)));               // already a holiday
  EXPECT_FALSE(AjouterJourFerie(DateJourFerie(2025, 9, 1)));                 // the year's first day
  EXPECT_FALSE(AjouterJourFerie(DateJourFerie(2026, 7, 5)));                 // after the year
  EXPECT_TRUE(AjouterJourFerie(DateJourFerie(2026, 7, 4)));                  // its last day
  // 17 October and 3 November have widened the first period at both ends. Its label is taken from
  // the result itself, so only its dates are checked here.
  EXPECT_EQ(Periodes(), (std::vector<TPeriode>{{DateJourFerie(2025, 9, 20), DateJourFerie(2025, 9, 20), ""},
                                              {DateJourFerie(2025, 10, 17), DateJourFerie(2025, 11, 3), Periodes()[1].libelle},
                                              {DateJourFerie(2026, 3, 10), DateJourFerie(2026, 3, 10), ""},
                                              {DateJourFerie(2026, 7, 4), DateJourFerie(2026, 7, 4), ""}}));
  // A day that closes the gap between two periods joins them into one.
  EXPECT_TRUE(AjouterJourFerie(DateJourFerie(2026, 3, 11)));
  // 11 March has extended the period of the 10th, but the 13th touches nothing and starts a fifth
  // period. The 12th then touches both, and the count falls back to four.
  EXPECT_TRUE(AjouterJourFerie(DateJourFerie(2026, 3, 13)));
  EXPECT_TRUE(AjouterJourFerie(DateJourFerie(2026, 3, 12)));
  EXPECT_EQ(Periodes()[2], (TPeriode{DateJourFerie(2026, 3, 10), DateJourFerie(2026, 3, 13), ""}));
  EXPECT_EQ(Periodes().size(), 4u);
}

// The first three periods follow one another without a gap (10 to 14, 15 to 20, 21 to 22 February)
// and become one from the 10th to the 22nd. The last label that is not empty wins: "Ski" replaces
// "Hiver", and the unlabelled third period erases nothing.
TEST_F(JourFerie, ContiguousPeriodsMergeAndTakeTheLaterLabel) {
  ASSERT_TRUE(CreerJourFerie(DateJourFerie(2026, 2, 10), DateJourFerie(2026, 2, 14)));
  // Must come straight after the creation, which makes the new period current.
  ModifierLibelleJourFerieCourant("Hiver");
  ASSERT_TRUE(CreerJourFerie(DateJourFerie(2026, 2, 15), DateJourFerie(2026, 2, 20)));
  ModifierLibelleJourFerieCourant("Ski");
  ASSERT_TRUE(CreerJourFerie(DateJourFerie(2026, 2, 21), DateJourFerie(2026, 2, 22)));  // no label: keeps "Ski"
  ASSERT_TRUE(CreerJourFerie(DateJourFerie(2026, 4, 1), DateJourFerie(2026, 4, 2)));
  FusionnerJoursFeriesContigus();
  EXPECT_EQ(Periodes(), (std::vector<TPeriode>{{DateJourFerie(2026, 2, 10), DateJourFerie(2026, 2, 22), "Ski"},
                                              {DateJourFerie(2026, 4, 1), DateJourFerie(2026, 4, 2), ""}}));
}

TEST_F(JourFerie, AHolidayIsAWholeDayWhileAPositionComparesTheTimeToo) {
  EXPECT_FALSE(EstJourFerie(DateJourFerie(2026, 2, 12)));  // an empty table
  ASSERT_TRUE(CreerJourFerie(DateJourFerie(2026, 2, 10), DateJourFerie(2026, 2, 14)));
  ASSERT_TRUE(CreerJourFerie(DateJourFerie(2026, 2, 1), DateJourFerie(2026, 2, 20)));  // overlaps the first
  // 18h00 on the wider period's last day. The day test drops the time and finds a holiday, while
  // the positioning compares the full value, which is later than the stored end at midnight.
  const TDateTime soir = DateJourFerie(2026, 2, 20) + 0.75;
  EXPECT_TRUE(EstJourFerie(soir));
  EXPECT_FALSE(PositionnerJourFerieSurDate(soir));
  EXPECT_TRUE(EstJourFerie(DateJourFerie(2026, 2, 5)));  // only the wider period holds it
  // Noon on the eve of the first period: rounding to the nearest day instead of cutting the time
  // off would wrongly reach 1 February.
  EXPECT_FALSE(EstJourFerie(DateJourFerie(2026, 1, 31) + 0.5));
  EXPECT_FALSE(EstJourFerie(DateJourFerie(2026, 2, 21)));
  // Both periods hold this moment; the one expected starts later, on the 10th, and is recognised
  // by its end on the 14th.
  ASSERT_TRUE(PositionnerJourFerieSurDate(DateJourFerie(2026, 2, 12) + 0.5));
  EXPECT_EQ(ArticleDe<TArticleJourFerie>(TableJourFerie()).Fin, DateJourFerie(2026, 2, 14));
}

TEST_F(JourFerie, AShorterSchoolYearDeletesThePeriodsOutsideAndTrimsTheOthers) {
  // Creation does not check the school year: the first period starts before 1 September and the
  // fourth ends after 4 July, and both are accepted.
  for (auto [debut, fin] : std::vector<std::pair<TDateTime, TDateTime>>{{DateJourFerie(2025, 8, 20), DateJourFerie(2025, 9, 3)},
                                                                        {DateJourFerie(2025, 9, 5), DateJourFerie(2025, 9, 6)},
                                                                        {DateJourFerie(2025, 10, 18), DateJourFerie(2025, 11, 2)},
                                                                        {DateJourFerie(2026, 6, 25), DateJourFerie(2026, 7, 10)},
                                                                        {DateJourFerie(2026, 7, 1), DateJourFerie(2026, 7, 2)}})
    ASSERT_TRUE(CreerJourFerie(debut, fin));
  // With a year from 8 September to 30 June, the two periods ending by 6 September and the one
  // starting on 1 July fall outside and go. The October period stays as it is, and the one from 25
  // June to 10 July is cut to 30 June.
  ParametresBase(0).DebutAnneeScolaire = DateJourFerie(2025, 9, 8);
  ParametresBase(0).FinAnneeScolaire = DateJourFerie(2026, 6, 30);
  AjusterJoursFeriesAnneeScolaire();
  const std::vector<TPeriode> p = Periodes();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].debut, DateJourFerie(2025, 10, 18));
  EXPECT_EQ(p[1].debut, DateJourFerie(2026, 6, 25));
  EXPECT_EQ(p[1].fin, DateJourFerie(2026, 6, 30));
  // A period around the whole year takes the year's start; its end would meet another
  // period's end and stays refused, and the walk still ends.
  ASSERT_TRUE(CreerJourFerie(DateJourFerie(2025, 1, 1), DateJourFerie(2027, 1, 1)));
  AjusterJoursFeriesAnneeScolaire();
  ASSERT_EQ(Periodes().size(), 3u);
  EXPECT_EQ(Periodes()[0].debut, DateJourFerie(2025, 9, 8));
  EXPECT_EQ(Periodes()[0].fin, DateJourFerie(2027, 1, 1));
}

// The creation request carries two little-endian doubles, start then end, hence 16 bytes. The
// later requests name the period by its ident in the parameter and carry only the new value, or
// nothing for the deletion.
TEST_F(JourFerie, RequestsCreateFromTwoDatesAndChangeFieldsByIdent) {
  EtatEnvoiDeTest envoi;
  DefinirRequeteCourante(0x803E0100);
  uint8_t dates[16];
  octets_le::EcrireDouble(dates, DateJourFerie(2026, 4, 11));
  octets_le::EcrireDouble(dates + 8, DateJourFerie(2026, 4, 26));
  EXPECT_EQ(TraiterRequeteRadirir(0x803E0100, 0, 15, dates), 0);  // a block too short
  EXPECT_EQ(TableJourFerie().Nombre(), 0u);
  ASSERT_EQ(TraiterRequeteRadirir(0x803E0100, 0, 16, dates), 1);
  // The created period is current, so its ident can be read here for the requests that follow.
  const uint32_t ident = TableJourFerie().IdentCourant();
  const uint8_t libelle[] = {5, 'P', 'a', 'q', 'u', 'e'};
  // The text announces 5 characters after its length byte, so it needs 6 bytes. With only 5 the
  // request is refused, not cut.
  EXPECT_EQ(TraiterRequeteRadirir(0x803E0203, ident, 5, libelle), 0);  // the length byte overruns
  EXPECT_EQ(TraiterRequeteRadirir(0x803E0203, ident, 6, libelle), 1);
  uint8_t fin[8];
  octets_le::EcrireDouble(fin, DateJourFerie(2026, 4, 27));
  EXPECT_EQ(TraiterRequeteRadirir(0x803E0202, ident, 8, fin), 1);
  EXPECT_EQ(Periodes(), (std::vector<TPeriode>{{DateJourFerie(2026, 4, 11), DateJourFerie(2026, 4, 27), "Paque"}}));
  EXPECT_EQ(TraiterRequeteRadirir(0x803E0300, ident, 0, nullptr), 1);
  EXPECT_EQ(TableJourFerie().Nombre(), 0u);
}

}  // namespace
}  // namespace korvale
