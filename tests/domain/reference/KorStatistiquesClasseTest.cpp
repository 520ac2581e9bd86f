// The class attendance statistics over the absence tests' calendar (school year from Monday
// 1 September 2008, 20 places a day, the afternoon from place 10, Wednesday afternoon not
// worked), with the absence units' own amounts and expected amounts.
#include "domain/reference/KorStatistiquesClasse.h"

#include <gtest/gtest.h>

#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorGroupe.h"
#include "tests/domain/schoollife/RetardsDeTest.h"

namespace korvale {
namespace {

class StatistiquesClasse : public essai::RetardsDeTest {
 protected:
  void AvantBase() override {
    RetardsDeTest::AvantBase();
    InitialiserRelationClasseEleve();
  }
  void SetUp() override {
    RetardsDeTest::SetUp();
    CalendrierDeTest();
    ASSERT_TRUE(CreerClasse("3A"));
    classe = TableClasse().NumeroCourant();
    ASSERT_TRUE(CreerClasse("3B"));
    autreClasse = TableClasse().NumeroCourant();
    FenetreStatistique() = TFenetreStatistique{};
    CumulStatistiques() = TCumulStatistiques{};
  }
  void TearDown() override {
    ServicesStatistiquesAbsences() = {};
    FenetreStatistique().reset();
    CumulStatistiques() = TCumulStatistiques{};
    RetardsDeTest::TearDown();
    for (uint32_t famille : {0x0E0000u, 0x120000u, 0x130000u, 0x140000u, 0x150000u, 0x170000u, 0x2D0000u})
      EnregistrerFamilleRequetes(famille, 0, nullptr);
  }
  uint32_t EleveDeClasse(const std::string& nom, uint32_t c, double debut = EncoderDate(2008, 9, 1),
                         double fin = EncoderDate(2009, 7, 5)) {
    const uint32_t e = NouvelEleve(nom);
    EXPECT_TRUE(AffecterEleveAClasse(e, c, debut, fin));
    return e;
  }
  // An absence entered as the program enters one: its report-card half-days computed.
  static bool Absente(uint32_t eleve, uint32_t de, uint32_t a) { return CreerAbsenceEleve(eleve, de, a, 0, 0); }
  int32_t Taux(uint8_t mode, int32_t de, int32_t a) {
    FenetreStatistique()->Mode = mode;
    FenetreStatistique()->PremierePlace = de;
    FenetreStatistique()->DernierePlace = a;
    TTableDomaine::TPosition position(TableClasse());
    EXPECT_TRUE(TableClasse().RechercherParIdent(TableClasse().DonnerIdent(classe)));
    return CalculerTauxAbsenceClasse();
  }

  uint32_t classe = 0, autreClasse = 0;
  TRestaurationCrochets<TCrochetsClasse> crochetsClasse{CrochetsClasse()};
  TRestaurationCrochets<TCrochetsGroupe> crochetsGroupe{CrochetsGroupe()};
  TRestaurationCrochets<TCrochetsRelationGroupeEleve> crochetsRelationGroupe{CrochetsRelationGroupeEleve()};
  TRestaurationCrochets<TCrochetsRelationClasseEleve> crochetsRelationClasse{CrochetsRelationClasseEleve()};
};

TEST_F(StatistiquesClasse, ARateDividesTheClippedAmountByTheExpectedOneAndRoundsHalvesToEven) {
  const uint32_t eleve = EleveDeClasse("DURAND", classe);
  // Places 1 to 3 of the second Monday's morning (10 places): 1 raw half-day, 0.3 computed.
  ASSERT_TRUE(Absente(eleve, Place(7, 1), Place(7, 3)));
  const struct {
    uint8_t Mode;
    uint32_t De, A;
    int32_t Taux;
  } CAS[] = {
      {1, Place(7, 0), Place(7, 19), 5000},  // raw half-days: 1 of 2, in hundredths of a percent
      {2, Place(7, 0), Place(7, 19), 15},    // computed half-days: 0.3 of 2
      {3, Place(7, 0), Place(7, 19), 50},    // report-card half-days: 1 of 2
      {2, Place(7, 2), Place(7, 19), 11},    // clipped by the window's start: 0.2 of 1.8
      {2, Place(7, 0), Place(7, 7), 38},     // 0.3 of 0.8: 37.5 gives 38
      {2, Place(7, 3), Place(7, 10), 12},    // clipped by the window's end, 0.1 of 0.8: 12.5 gives 12
      {2, Place(8, 0), Place(8, 19), 0},     // another day
      {4, Place(7, 0), Place(7, 19), 0},     // no such mode
  };
  for (const auto& c : CAS) EXPECT_EQ(Taux(c.Mode, c.De, c.A), c.Taux) << int(c.Mode) << " " << c.De << "-" << c.A;
  // Two students: the mean of their rates (15 and 0 give 7.5, so 8).
  EleveDeClasse("MARTIN", classe);
  EXPECT_EQ(Taux(2, Place(7, 0), Place(7, 19)), 8);
  // Nothing expected (Wednesday afternoon is not worked): a rate of 0, even over an absence.
  ASSERT_TRUE(Absente(eleve, Place(9, 10), Place(9, 19)));
  for (uint8_t mode : {1, 2, 3}) EXPECT_EQ(Taux(mode, Place(9, 10), Place(9, 19)), 0) << int(mode);
}

TEST_F(StatistiquesClasse, AnAbsenceCountsOnlyForTheClassItsStudentWasInThatDay) {
  // In 3B until 7 September, then in 3A: the absence of the second Monday is 3A's.
  const uint32_t eleve = EleveDeClasse("DURAND", autreClasse, EncoderDate(2008, 9, 1), EncoderDate(2008, 9, 7));
  ASSERT_TRUE(AffecterEleveAClasse(eleve, classe, EncoderDate(2008, 9, 8), EncoderDate(2009, 7, 5)));
  ASSERT_TRUE(Absente(eleve, Place(7, 1), Place(7, 3)));
  EXPECT_EQ(Taux(2, Place(7, 0), Place(7, 19)), 15);  // 0.3 half-day of 2
  classe = autreClasse;
  EXPECT_EQ(Taux(2, Place(7, 0), Place(7, 19)), 0);
}

TEST_F(StatistiquesClasse, AClassWithoutStudentsOrAMissingWindowGivesNothingWithoutWalking) {
  const uint32_t eleve = EleveDeClasse("DURAND", autreClasse);
  ASSERT_TRUE(Absente(eleve, Place(7, 1), Place(7, 3)));
  // No student walked: the count of students the rate divides by is left as it stood.
  CumulStatistiques().NombreEleves = 99;
  EXPECT_EQ(Taux(2, Place(0, 0), Place(13, 19)), 0);  // 3A has no student
  EXPECT_EQ(CumulStatistiques().NombreEleves, 99u);
  classe = autreClasse;
  FenetreStatistique().reset();
  TTableDomaine::TPosition position(TableClasse());
  ASSERT_TRUE(TableClasse().RechercherParIdent(TableClasse().DonnerIdent(classe)));
  EXPECT_EQ(CalculerTauxAbsenceClasse(), 0);
  EXPECT_EQ(CompterRetardsClasse(), 0);
  EXPECT_EQ(CumulStatistiques().NombreEleves, 99u);
}

TEST_F(StatistiquesClasse, LatenessCountsInsideTheWindowOnWorkedPlacesOrPerReason) {
  const uint32_t eleve = EleveDeClasse("DURAND", classe);
  const uint32_t greve = NouveauMotifRetard("GREVE");
  ASSERT_NE(NouveauRetard(eleve, Place(7, 0), greve), 0u);
  ASSERT_NE(NouveauRetard(eleve, Place(8, 2)), 0u);
  ASSERT_NE(NouveauRetard(eleve, Place(15, 0)), 0u);  // after the window
  FenetreStatistique()->PremierePlace = Place(7, 0);
  FenetreStatistique()->DernierePlace = Place(13, 19);
  TTableDomaine::TPosition position(TableClasse());
  ASSERT_TRUE(TableClasse().RechercherParIdent(TableClasse().DonnerIdent(classe)));
  EXPECT_EQ(CompterRetardsClasse(), 2);
  CumulStatistiques().CumulerParMotif = true;
  CumulStatistiques().NumeroMotifSansMotif = 20;
  FenetreStatistique()->ElevesSuivis = {eleve};
  EXPECT_EQ(CompterRetardsClasse(), 0);
  ASSERT_GE(CumulStatistiques().TotauxParMotif.size(), 20u);
  EXPECT_EQ(CumulStatistiques().TotauxParMotif[greve - 1], 1);
  EXPECT_EQ(CumulStatistiques().TotauxParMotif[19], 1);
  EXPECT_EQ(CumulStatistiques().TotauxParMotifSuivis[greve - 1], 1);
}

TEST_F(StatistiquesClasse, TheClassesListReadsTheSchoolYearAndLeavesTheWindowInUseAsItWas) {
  const uint32_t eleve = EleveDeClasse("DURAND", classe);
  // The first five weeks (9 half-days each) of the window's 52 weeks and one Monday: 45 of 470.
  ASSERT_TRUE(Absente(eleve, Place(0, 0), Place(32, 19)));
  ASSERT_NE(NouveauRetard(eleve, Place(42, 0)), 0u);
  ASSERT_NE(NouveauRetard(eleve, Place(200, 0)), 0u);  // a Friday of March
  // A window of another screen, on a day that holds nothing, and its accumulation per reason.
  FenetreStatistique()->Mode = 2;
  FenetreStatistique()->PremierePlace = Place(8, 0);
  FenetreStatistique()->DernierePlace = Place(8, 19);
  CumulStatistiques().CumulerParMotif = true;
  TTableDomaine::TPosition position(TableClasse());
  ASSERT_TRUE(TableClasse().RechercherParIdent(TableClasse().DonnerIdent(classe)));
  EXPECT_EQ(DonnerTauxAbsenceClasse(), 10);  // 9.6 %
  EXPECT_EQ(DonnerNombreRetardsClasse(), 2);
  ASSERT_TRUE(FenetreStatistique().has_value());
  EXPECT_EQ(FenetreStatistique()->Mode, 2);
  EXPECT_EQ(FenetreStatistique()->PremierePlace, int32_t(Place(8, 0)));
  EXPECT_EQ(FenetreStatistique()->DernierePlace, int32_t(Place(8, 19)));
  EXPECT_TRUE(CumulStatistiques().CumulerParMotif);
  // No window open elsewhere: none after either.
  FenetreStatistique().reset();
  EXPECT_EQ(DonnerNombreRetardsClasse(), 2);
  EXPECT_FALSE(FenetreStatistique().has_value());
  // The other class has nobody: 0 for both.
  ASSERT_TRUE(TableClasse().RechercherParIdent(TableClasse().DonnerIdent(autreClasse)));
  EXPECT_EQ(DonnerTauxAbsenceClasse(), 0);
  EXPECT_EQ(DonnerNombreRetardsClasse(), 0);
}

TEST_F(StatistiquesClasse, TheFiltersAreTrueButTheFirstOfKind0AndKind13FollowsTheFamilies) {
  InitialiserFiltresStatistiques(4);
  const TFiltresStatistiques& f = FiltresStatistiques();
  EXPECT_EQ(f[12].size(), 13u);
  EXPECT_EQ(f[13].size(), 5u);
  EXPECT_EQ(f[3].size(), 1u);
  EXPECT_FALSE(f[0][0]);
  EXPECT_TRUE(f[13][4]);
  InitialiserFiltresStatistiques();
  EXPECT_EQ(FiltresStatistiques()[13].size(), 1u);
}

// With the absence units' own answers and a timetable for 3A: a student is expected at the
// class's courses and misses those his absences cover.
class StatistiquesClasseCours : public StatistiquesClasse {
 protected:
  void AvantBase() override {
    StatistiquesClasse::AvantBase();
    InitialiserCours();
  }
  void SetUp() override {
    StatistiquesClasse::SetUp();
    ServicesStatistiquesAbsences() = {};
    InitialiserOperationsAbsence();
  }
  void TearDown() override {
    StatistiquesClasse::TearDown();
    for (uint32_t famille : {0x460000u, 0x470000u, 0x710000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
  }
  bool Cours(uint32_t place, uint32_t duree, std::initializer_list<int32_t> semaines) {
    TArticleCours a{};
    a.Classe = classe;
    a.Matiere = 1;
    a.Place = place;
    a.Duree = duree;
    for (int32_t semaine : semaines) a.Domaine.Ajouter(semaine);
    return CreerCours(a);
  }
};

TEST_F(StatistiquesClasseCours, TheCourseRateOfAClassIsTheMeanOfItsStudentsMissedCourses) {
  // Monday places 2 and 3 in weeks 1 and 2, Tuesday place 4 in week 2: 5 course places.
  ASSERT_TRUE(Cours(2, 2, {1, 2}));
  ASSERT_TRUE(Cours(24, 1, {2}));
  const uint32_t durand = EleveDeClasse("DURAND", classe);
  EleveDeClasse("MARTIN", classe);
  // From the first Monday's place 3 to the second Monday's place 2: 2 of the 5 missed.
  ASSERT_NE(NouvelleAbsence(durand, Place(0, 3), Place(7, 2)), 0u);
  EXPECT_EQ(Taux(0, Place(0, 0), Place(13, 19)), 2000);  // DURAND 4000, MARTIN 0
  // The window alone: the second week, where DURAND misses 1 course place of 3.
  EXPECT_EQ(Taux(0, Place(7, 0), Place(13, 19)), 1666);  // 3333 and 0 give 1666.5
}

}  // namespace
}  // namespace korvale
