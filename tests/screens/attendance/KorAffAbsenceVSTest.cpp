// The absence totals by period and month of the school-life absences page: the months in school-
// year order and their bounds clipped to the year, the class's period scheme (kept for a student
// without class), and the counts of a month and of a period.
#include "screens/attendance/KorAffAbsenceVS.h"

#include <gtest/gtest.h>

#include <tuple>

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "netbase/NetXiKor.h"
#include "tests/domain/reference/AppartenancesDeTest.h"
#include "tests/domain/schoollife/RetardsDeTest.h"

namespace korvale {
namespace {

class AbsencesVS : public essai::RetardsDeTest {
 protected:
  void AvantBase() override {
    RetardsDeTest::AvantBase();
    essai::AppartenancesDeTest::Demarrer();
  }
  void SetUp() override {
    RetardsDeTest::SetUp();
    CalendrierDeTest();  // 01/09/2008 to 05/07/2009
    eleve = NouvelEleve("DURAND");
  }
  void Courant(uint32_t e) { ASSERT_TRUE(LireArticleXi(TableEleve().Xi(), e)); }
  essai::AppartenancesDeTest appartenances;
  uint32_t eleve = 0;
};

TEST_F(AbsencesVS, TheMonthsRunInSchoolYearOrderWithinTheYear) {
  Courant(eleve);
  CalculerAbsencesVS();
  EXPECT_EQ(MoisAbsencesVS[0].Libelle, "Septembre");
  EXPECT_EQ(MoisAbsencesVS[4].Libelle, "Janvier");
  EXPECT_EQ(MoisAbsencesVS[11].Libelle, "Ao\xFBt");
  EXPECT_EQ(RangDuMois[8], 1);
  EXPECT_EQ(RangDuMois[0], 5);
  EXPECT_EQ(RangDuMois[7], 12);
  std::string texte = "inchang\xE9";
  DonnerNomMois(12, texte);
  EXPECT_EQ(texte, "inchang\xE9");
  // From 15 September to 5 July: the first month starts on the 15th, July ends on the 5th and
  // August is left without a day (and counts nothing).
  ParametresBase().DebutAnneeScolaire = EncoderDate(2008, 9, 15);
  const struct {
    int32_t decalage;
    TDateTime debut, fin;
  } cas[] = {{0, EncoderDate(2008, 9, 15), EncoderDate(2008, 9, 30)},
             {4, EncoderDate(2009, 1, 1), EncoderDate(2009, 1, 31)},
             {10, EncoderDate(2009, 7, 1), EncoderDate(2009, 7, 5)}};
  for (const auto& c : cas) {
    TDateTime debut = 0, fin = 0;
    DonnerBornesMois(c.decalage, debut, fin);
    EXPECT_EQ(debut, c.debut) << c.decalage;
    EXPECT_EQ(fin, c.fin) << c.decalage;
  }
  TDateTime debut = 0, fin = 0;
  DonnerBornesMois(11, debut, fin);
  EXPECT_GT(debut, fin);
  EXPECT_EQ(TotaliserDemiJourneesBulletinEleve(false, debut, fin), 0.0f);
}

TEST_F(AbsencesVS, PeriodsFollowTheClassAndTheCountsSplitByReason) {
  const uint32_t classe = essai::AppartenancesDeTest::Classe("6A");
  ASSERT_TRUE(essai::AppartenancesDeTest::Inscrire(eleve, classe));
  ASSERT_TRUE(TableClasse().SurReference(classe, [] { return ModifierNotationClasse(2); }));
  ParametresBase().BornesDecoupage[3] = EncoderDate(2009, 1, 31);
  ParametresBase().BornesDecoupage[4] = EncoderDate(2009, 7, 5);
  // 150 hundredths in September, admissible; 100 in October, not admissible; a lateness in
  // September.
  for (auto [jour, demiJournees, recevable] : {std::tuple{2, 150, 1}, std::tuple{35, 100, 0}}) {
    const uint32_t a = NouvelleAbsence(eleve, Place(jour, 0), Place(jour, 19), 0, demiJournees);
    ASSERT_NE(a, 0u);
    TModificationBase m;
    TTableDomaine::TPosition p(TableAbsence());
    ASSERT_TRUE(LireArticleXi(TableAbsence().Xi(), a) && ModifierRecevableAbsence(uint8_t(recevable)));
  }
  ASSERT_NE(NouveauRetard(eleve, Place(3, 1)), 0u);
  Courant(eleve);
  CalculerAbsencesVS();
  ASSERT_EQ(NombrePeriodesAbsencesVS, 2);
  EXPECT_EQ(PeriodesAbsencesVS[0].Libelle, "Semestre 1");
  EXPECT_EQ(PeriodesAbsencesVS[1].Libelle, "Semestre 2");
  const TypeAffichageAbsencesVS& septembre = MoisAbsencesVS[0];
  EXPECT_GT(septembre.Total, 0.0f);
  EXPECT_EQ(septembre.Recevables, septembre.Total);
  EXPECT_EQ(septembre.NonRecevables, 0.0f);
  EXPECT_EQ(septembre.Retards, 1.0f);
  const TypeAffichageAbsencesVS& octobre = MoisAbsencesVS[1];
  EXPECT_GT(octobre.Total, 0.0f);
  EXPECT_EQ(octobre.Recevables, 0.0f);
  EXPECT_EQ(octobre.NonRecevables, octobre.Total);
  const TypeAffichageAbsencesVS& s1 = PeriodesAbsencesVS[0];
  EXPECT_FLOAT_EQ(s1.Total, septembre.Total + octobre.Total);
  EXPECT_FLOAT_EQ(s1.NonRecevables, s1.Total - s1.Recevables);
  EXPECT_EQ(s1.Retards, 1.0f);
  EXPECT_EQ(PeriodesAbsencesVS[1].Total, 0.0f);
  // A student without class: the scheme of the previous computation stays.
  const uint32_t sansClasse = NouvelEleve("MARTIN");
  Courant(sansClasse);
  CalculerAbsencesVS();
  EXPECT_EQ(NombrePeriodesAbsencesVS, 2);
  EXPECT_EQ(PeriodesAbsencesVS[1].Libelle, "Semestre 2");
  EXPECT_EQ(PeriodesAbsencesVS[0].Total, 0.0f);
}

}  // namespace
}  // namespace korvale
