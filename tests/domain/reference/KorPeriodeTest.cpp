/*
 * Checks the periods of a school year: the default rows, the conversions between trimesters,
 * semesters and the whole year, and the dates drawn from the year's parameters. Data runs one way:
 * the clock gives a new base its school year, the year's start and end give the division bounds,
 * and period descriptions are read from those. ParametresBase(0) holds that shared state, so a
 * test that changes the year's start or end does so before it reads periods or counts days.
 * Periods 1 to 3 are the trimesters, 4 and 5 the semesters, 6 the year, and 7 to 9 are free.
 */
#include "domain/reference/KorPeriode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/reference/KorJourFerie.h"
#include "domain/reference/KorLibellesHeures.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/structure/KorClasse.h"
#include "foundation/text/Traduction.h"
#include "netbase/FormatterEssai.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/transport/HorlogeTransport.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "tests/network/orders/ServeurFactice.h"

namespace korvale {
namespace {

TDateTime DatePeriode(int32_t a, int32_t m, int32_t j) { return EncoderDate(a, m, j); }

// Wall clock set by hand, so that what the calendar derives from today is the same on every run.
struct THorlogeMuraleTest : IHorlogeMurale {
  TDateTime maintenant = 0;
  TDateTime Maintenant() const override { return maintenant; }
};

class Periode : public ::testing::Test {
 protected:
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    InitialiserJourFerie();
    InitialiserPeriode();
    InitialiserClasse();
    // Set before the base is created, because a new base takes its school year from today. A
    // TDateTime counts days, so the added half makes it noon.
    horloge.maintenant = DatePeriode(2025, 11, 12) + 0.5;  // a Wednesday
    DefinirHorlogeCalendrier(&horloge);
    base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
  }
  void TearDown() override {
    // The calendar holds a pointer to a member of this fixture, so it is withdrawn before the
    // fixture is destroyed.
    DefinirHorlogeCalendrier(nullptr);
    base.reset();
    essai::OublierDomaineDeTest();
    for (uint32_t famille : {0x2E0000u, 0x3E0000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
    for (uint32_t code : {0x802E0100u, 0x802E0300u, 0x802E0301u, 0x803E0100u}) EnregistrerRequete(code, 0, nullptr);
  }
  std::vector<std::string> Libelles() {
    std::vector<std::string> v;
    ParcourirPeriodes([&] {
      v.push_back(PeriodeCourante().Libelle.Lire());
      // False lets the walk go on to the next period.
      return false;
    });
    return v;
  }
  // A school year from `debut` (PremierJourSemaine Monday, Monday to Saturday worked).
  void AnneeScolaire(TDateTime debut) {
    TParametresBase& p = ParametresBase(0);
    // The week is set before the start date because the year is reckoned from the first day of the
    // week that holds `debut`. With weeks starting on Monday, index 6 of JoursOuvres is Sunday.
    p.PremierJourSemaine = 2;
    std::fill(std::begin(p.JoursOuvres), std::end(p.JoursOuvres), 1);
    p.JoursOuvres[6] = 0;
    ModifierDebutAnneeScolaire(0, true, true, debut);
  }

  essai::TDossierEssai dossier{"periode"};
  essai::PBaseDomaineDeTest base;
  THorlogeMuraleTest horloge;
};

std::string TextePeriode(const char* cle, const char* defaut) { return TraduireCleOuDefaut(cle, defaut); }

TEST_F(Periode, ANewBaseHoldsTheNineDefaultPeriodsAndTheStandardOnesStay) {
  const std::vector<std::string> defauts = {
      TextePeriode("KorConstTrimestre1", "Trimestre 1"),   TextePeriode("KorConstTrimestre2", "Trimestre 2"),
      TextePeriode("KorConstTrimestre3", "Trimestre 3"),   TextePeriode("KorConstSemestre1", "Semestre 1"),
      TextePeriode("KorConstSemestre2", "Semestre 2"),     TextePeriode("KorPeriodeAnnuelle", "Ann\xE9" "e"),
      TextePeriode("KorPeriodeBacBlanc", "Bac blanc"),     TextePeriode("KorPeriodeBrevetBlanc", "Brevet blanc"),
      TextePeriode("KorPeriodeHorsPeriode", "Hors p\xE9riode")};
  EXPECT_EQ(Libelles(), defauts);
  // Ranks inside a division count from 0, so semester 2 is division 2, rank 1.
  EXPECT_EQ(DonnerDecoupageRangPeriode(5), DecoupageRang(2, 1));
  EXPECT_EQ(CompterPeriodesLibres(), 3u);
  // Defaults are recognised by their label: while all nine labels are present, a second call adds
  // nothing.
  CreerPeriodesParDefaut();
  EXPECT_EQ(DonnerNombrePeriodes(), 9u);
  // A renamed trimester 1 leaves its label free: the defaults make a second trimester 1.
  ASSERT_TRUE(TablePeriode().SurIdent(1, [] { return ModifierLibellePeriodeCourante("T1 ancien"); }));
  CreerPeriodesParDefaut();
  EXPECT_EQ(DonnerNombrePeriodes(), 10u);
  EXPECT_EQ(DonnerLibellePeriode(10), defauts[0]);
  EXPECT_EQ(DonnerDecoupageRangPeriode(10), DecoupageRang(1, 0));
  // The year, a trimester and a special period are kept; the request still finds them.
  EtatEnvoiDeTest envoi;
  for (uint32_t ident : {6u, 2u, 8u}) {
    DefinirRequeteCourante(0x802E0300);
    EXPECT_EQ(TraiterRequeteRadirir(0x802E0300, ident, 0, nullptr), 1) << ident;
  }
  // The answer tells whether the ident exists, not whether a row went: the three kept periods gave
  // 1, 99 gives 0, and the count stays at 10.
  EXPECT_EQ(TraiterRequeteRadirir(0x802E0300, 99, 0, nullptr), 0);
  EXPECT_EQ(DonnerNombrePeriodes(), 10u);
  // A free period of its own, and a special one renamed, go.
  ASSERT_TRUE(CreerPeriode("Stage", DecoupageRang(0, 0), 1));
  ASSERT_TRUE(TablePeriode().SurIdent(8, [] { return ModifierLibellePeriodeCourante("Brevet 2"); }));
  // Ten periods and "Stage" make eleven; "Stage" and the renamed period 8 go, which leaves nine.
  // "T1 ancien" stays despite its new label, since it belongs to the trimesters.
  SupprimerPeriodesLibres();
  EXPECT_EQ(DonnerNombrePeriodes(), 9u);
  EXPECT_FALSE(ExistePeriodeDeLibelle("stage"));
  EXPECT_FALSE(ExistePeriodeDeLibelle("Brevet 2"));
}

TEST_F(Periode, ANewBaseHasTheSchoolYearOfTodayAndTheDefaultWeekAndGrid) {
  const TParametresBase& p = ParametresBase(0);
  EXPECT_EQ(p.DebutAnneeScolaire, DatePeriode(2025, 9, 1));
  EXPECT_EQ(DebutPremiereSemaine(0), DatePeriode(2025, 9, 1));
  EXPECT_EQ(p.FinAnneeScolaire, DatePeriode(2025, 9, 1) + 363);
  EXPECT_EQ(p.LibelleAnneeScolaire.Lire(), "2025-2026");
  // A quarter of the year's 363 days is 90.75, cut to 90.
  EXPECT_EQ(p.BornesDecoupage[0], p.DebutAnneeScolaire + 90);
  EXPECT_EQ(p.NomEtablissement.Lire(), "BELCROFT");
  EXPECT_EQ(CompterJoursOuvresSemaine(0), 6);
  EXPECT_TRUE(EstDemiJourneeOuvreeDate(0, true, DatePeriode(2025, 11, 12)));
  EXPECT_FALSE(EstDemiJourneeOuvreeDate(1, true, DatePeriode(2025, 11, 12)));  // Wednesday afternoon
  EXPECT_TRUE(EstDemiJourneeOuvreeDate(1, true, DatePeriode(2025, 11, 13)));
  const TGrilleHoraire& g = p.GrilleHoraire;
  EXPECT_EQ(g.PasHoraire, 30);
  // Twenty places of 30 minutes cover the ten hours from 08h00 to 18h00, and six worked days make
  // 120 places. The afternoon starts at place 10, which is 13h00.
  EXPECT_EQ(g.PlacesParJour, 20);
  EXPECT_EQ(g.PlacesParSemaineOuvree, 120);
  EXPECT_EQ(g.PremierePlaceApresMidi, 10);
  EXPECT_EQ(g.SemainesAlternees[0], 1);
  EXPECT_EQ(g.SemainesAlternees[1], 0);
  EXPECT_EQ(DonnerLibelleHeurePlace(0), "08h00");
  EXPECT_EQ(DonnerLibelleHeurePlace(20), "18h00");
  EXPECT_TRUE(EntreeHeurePlace(2, false, 0)->Imprimer);
  // Place 2 starts at 09h00 and is printed, place 3 at 09h30 and is not. With true the entry is
  // that of the place's end, so place 3 gives 10h00, stored as a fraction of a day.
  EXPECT_FALSE(EntreeHeurePlace(3, false, 0)->Imprimer);
  EXPECT_NEAR(EntreeHeurePlace(3, true, 0)->Heure, 10.0 / 24, 1e-9);
}

TEST_F(Periode, NumbersRanksAndCodesOfTheDivisions) {
  struct Cas {
    uint32_t periode;
    int32_t rang;
  };
  // For periods 1 to 6 the expected rank equals the number modulo 3, plus 1: period 5 gives 2 + 1
  // = 3. A free period and number 0 have no rank and give 0.
  for (const Cas& c : std::vector<Cas>{{1, 2}, {2, 3}, {3, 1}, {4, 2}, {5, 3}, {6, 1}, {7, 0}, {0, 0}})
    EXPECT_EQ(DonnerRangDansDecoupage(c.periode), c.rang) << c.periode;
  struct CasNumero {
    int32_t code;
    uint8_t decoupage;
    uint32_t periode;
  };
  // The way back from rank code to period needs the division too: code 3 is trimester 2 in
  // division 1 but semester 2 in division 2. Pairs that name no standard period, such as code 1
  // among the semesters, give 0.
  for (const CasNumero& c : std::vector<CasNumero>{
           {1, 1, 3}, {2, 1, 1}, {3, 1, 2}, {2, 2, 4}, {3, 2, 5}, {1, 2, 0}, {1, 3, 6}, {2, 3, 0}, {1, 0, 0}})
    EXPECT_EQ(DonnerNumeroDeRangDansDecoupage(c.code, c.decoupage), c.periode) << c.code << "/" << int(c.decoupage);
  // In these cases trimesters give rank + 1 and semesters rank + 5. The whole year gives 8, and so
  // does a third semester, which does not exist.
  for (auto [dr, code] : std::vector<std::pair<uint16_t, int32_t>>{{DecoupageRang(1, 0), 1},
                                                                  {DecoupageRang(1, 2), 3},
                                                                  {DecoupageRang(2, 0), 5},
                                                                  {DecoupageRang(2, 1), 6},
                                                                  {DecoupageRang(2, 2), 8},
                                                                  {DecoupageRang(3, 0), 8}})
    EXPECT_EQ(DonnerCodeDecoupageRang(dr), code) << dr;
  // A class divided by semesters (its record gives its division).
  AnneeScolaire(DatePeriode(2025, 9, 1));
  ASSERT_TRUE(CreerClasse("3A"));
  const uint32_t classe = TableClasse().NumeroCourant();
  ASSERT_TRUE(ModifierNotationClasse(2));
  struct CasClasse {
    uint32_t periode, adapte, dates;
  };
  // The two conversions differ on purpose in what they expect. The number keeps its rank, so
  // trimester 2 becomes semester 2, and trimester 3, without a semester of its rank, stays 3. The
  // dates follow the part of the year instead: trimester 2 takes those of semester 1 and trimester
  // 3 those of semester 2.
  for (const CasClasse& c : std::vector<CasClasse>{{1, 4, 4}, {2, 5, 4}, {3, 3, 5}, {4, 4, 4}, {5, 5, 5}, {6, 4, 4}}) {
    uint32_t n = c.periode;
    AdapterNumeroPeriodeAuDecoupageClasse(n, classe);
    EXPECT_EQ(n, c.adapte) << c.periode;
    TDescriptionPeriode lue, attendue;
    LirePeriode(c.periode, lue);
    LirePeriode(c.dates, attendue);
    TDateTime debut = 0, fin = 0;
    DonnerDatesPeriodePourClasse(classe, lue, debut, fin);
    EXPECT_EQ(debut, attendue.Debut) << c.periode;
    EXPECT_EQ(fin, attendue.Fin) << c.periode;
  }
  // A class the base does not hold: the school year.
  TDescriptionPeriode t1;
  LirePeriode(1, t1);
  TDateTime debut = 0, fin = 0;
  DonnerDatesPeriodePourClasse(999, t1, debut, fin);
  EXPECT_EQ(debut, ParametresBase(0).DebutAnneeScolaire);
  EXPECT_EQ(fin, ParametresBase(0).FinAnneeScolaire);
}

TEST_F(Periode, TheSchoolYearStartsOnItsWeekAndIsDividedFromItsLength) {
  const TDateTime mercredi = DatePeriode(2025, 9, 3);
  AnneeScolaire(mercredi);
  TParametresBase& p = ParametresBase(0);
  const TDateTime f = DebutPremiereSemaine(0);
  EXPECT_EQ(f, DatePeriode(2025, 9, 1));  // the Monday before
  EXPECT_EQ(p.FinAnneeScolaire, f + 363);
  EXPECT_EQ(p.LibelleAnneeScolaire.Lire(), "2025-2026");
  // The year fits in 52 whole weeks counted from the first Monday, so f + 363 is the last day
  // allowed; nor may the year end on the day it starts.
  EXPECT_FALSE(ModifierFinAnneeScolaire(0, f + 364));
  EXPECT_FALSE(ModifierFinAnneeScolaire(0, mercredi));
  ASSERT_TRUE(ModifierFinAnneeScolaire(0, mercredi + 302));
  // Called once the end is set, since the bounds come from the length. For 302 days a quarter is
  // 75.5, cut to 75; two quarters make 150, the semester bound is the half, 151, and bound 2 is
  // the end itself.
  InitialiserDatesDecoupage(0);
  EXPECT_EQ(p.BornesDecoupage[0], mercredi + 75);
  EXPECT_EQ(p.BornesDecoupage[1], mercredi + 150);
  EXPECT_EQ(p.BornesDecoupage[3], mercredi + 151);
  EXPECT_EQ(p.BornesDecoupage[2], mercredi + 302);
  // The trimester boundary day belongs to the later trimester in a description, to the earlier
  // one by date.
  TDescriptionPeriode t2;
  LirePeriode(2, t2);
  EXPECT_EQ(t2.Debut, mercredi + 75);
  EXPECT_EQ(t2.Fin, mercredi + 149);
  EXPECT_EQ(DonnerDecoupageRangDeDate(1, mercredi + 75), DecoupageRang(1, 0));
  uint32_t n = 1;
  // A given date decides, whatever the number: day 200 lies past the semester bound at 151, so
  // trimester 1 turns into semester 2. With a date of 0, as below, the number itself is converted.
  EXPECT_TRUE(ConvertirPeriodeDansDecoupage(n, 2, mercredi + 200));
  EXPECT_EQ(n, 5u);
  n = 3;
  EXPECT_TRUE(ConvertirPeriodeDansDecoupage(n, 2, 0));  // trimester 3 is semester 2
  EXPECT_EQ(n, 5u);
  // Working days: the last day counts, the day after does not; both ends are counted.
  const TDateTime e = p.FinAnneeScolaire;  // a Saturday
  EXPECT_TRUE(EstJourOuvre(false, e));
  EXPECT_FALSE(EstJourOuvre(false, e + 1));
  EXPECT_FALSE(EstJourOuvre(false, mercredi - 1));
  EXPECT_EQ(CompterJoursOuvresEntre(mercredi, mercredi + 6), 6);  // Wednesday to Tuesday, Sunday off
  ASSERT_TRUE(CreerJourFerie(mercredi + 1, mercredi + 1));
  EXPECT_EQ(CompterJoursOuvresEntre(mercredi, mercredi + 6), 5);
  // The first argument says whether holidays count as days off: the same Thursday is worked with
  // false and off with true. The count above already leaves it out.
  EXPECT_TRUE(EstJourOuvre(false, mercredi + 1));
  EXPECT_FALSE(EstJourOuvre(true, mercredi + 1));
}

TEST_F(Periode, DescriptionsAndTodayAreBoundedByTheSchoolYear) {
  AnneeScolaire(DatePeriode(2025, 9, 1));
  const TParametresBase& p = ParametresBase(0);
  TDescriptionPeriode d;
  // Number 0 names no period and is described as the whole year.
  LirePeriode(0, d);
  EXPECT_EQ(d.Genre, 1);
  EXPECT_EQ(d.Debut, p.DebutAnneeScolaire);
  EXPECT_EQ(d.Fin, p.FinAnneeScolaire);
  LirePeriode(7, d);  // a free period without its own dates
  EXPECT_EQ(d.Genre, 4);
  EXPECT_EQ(d.Fin, p.FinAnneeScolaire);
  struct Cas {
    TDateTime maintenant, jour;
  };
  // Today loses its time of day and is held within the year: 1 August 2025 gives the first day, 12
  // November at noon gives 12 November, and 30 September 2026, past the end on 30 August, gives
  // the last day.
  for (const Cas& c : std::vector<Cas>{{DatePeriode(2025, 8, 1) + 0.5, p.DebutAnneeScolaire},
                                       {DatePeriode(2025, 11, 12) + 0.5, DatePeriode(2025, 11, 12)},
                                       {DatePeriode(2026, 9, 30), p.FinAnneeScolaire}}) {
    horloge.maintenant = c.maintenant;
    TDateTime debut = 0, fin = 0;
    DonnerJourCourant(debut, fin);
    EXPECT_EQ(debut, c.jour);
    EXPECT_EQ(fin, c.jour);
  }
  // The loop left the clock in September 2026, outside the year, so it is put back first.
  horloge.maintenant = DatePeriode(2025, 11, 12) + 0.5;  // a Wednesday
  TDateTime debut = 0, fin = 0;
  DonnerSemaineCourante(0, debut, fin);
  EXPECT_EQ(debut, DatePeriode(2025, 11, 10));
  EXPECT_EQ(fin, DatePeriode(2025, 11, 16));
  DonnerMoisCourant(debut, fin);
  EXPECT_EQ(debut, DatePeriode(2025, 11, 1));
  EXPECT_EQ(fin, DatePeriode(2025, 11, 30));
  // Two free periods compare by their numbers; a selection of trimester 2 holds it alone.
  TDescriptionPeriode a, b;
  LirePeriode(8, a);
  LirePeriode(7, b);
  EXPECT_EQ(ComparerDescriptionsPeriode(a, b), 1);
  EXPECT_EQ(ComparerDescriptionsPeriode(b, b), 0);
  InitialiserSelectionPeriode({2});
  EXPECT_EQ(DescriptionSelection().Genre, 2);
  EXPECT_EQ(DonnerNumeroPeriodeDeDecoupage(1), 2u);
  EXPECT_TRUE(EstPeriodeDansSelection(2, true));
  EXPECT_FALSE(EstPeriodeDansSelection(1, true));
  // Semester 1 shares days with trimester 2 yet is not in the selection: membership goes by
  // period, not by dates.
  EXPECT_FALSE(EstPeriodeDansSelection(4, true));
}

}  // namespace
}  // namespace korvale
