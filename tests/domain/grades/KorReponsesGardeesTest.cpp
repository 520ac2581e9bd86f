#include "domain/grades/KorReponsesGardees.h"

#include <gtest/gtest.h>

#include "domain/grades/KorRelationDevoirService.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "tests/domain/reference/ServiceDeTest.h"

namespace korvale {
namespace {

using essai::JourScolaire;

class ReponsesGardees : public essai::ScolariteDeTest {};

// Inside a computation a student's class on a day comes from his memberships read once: the
// first of them in end-date order that holds the day, as the records give it, also where two
// memberships overlap; once the computation has ended a membership changed since is seen.
TEST_F(ReponsesGardees, AStudentsClassOnADayIsTheRecordsOneInsideAComputationAndAfterIt) {
  const uint32_t a = CreerC("6A"), b = CreerC("6B"), c = CreerC("6C");
  const uint32_t seul = CreerE("ALBERT"), double_ = CreerE("BERNARD"), aucun = CreerE("CAMUS");
  ASSERT_TRUE(AffecterEleveAClasse(seul, a, JourScolaire(9, 2), JourScolaire(10, 31)));
  ASSERT_TRUE(AffecterEleveAClasse(seul, b, JourScolaire(11, 1), FIN_DES_TEMPS));
  // Memberships made overlapping: a short one inside a long one, two ending on the same day.
  ASSERT_TRUE(CreerRelationClasseEleve(b, double_, JourScolaire(9, 2), JourScolaire(6, 30)));
  ASSERT_TRUE(CreerRelationClasseEleve(a, double_, JourScolaire(10, 1), JourScolaire(10, 15)));
  ASSERT_TRUE(CreerRelationClasseEleve(c, double_, JourScolaire(10, 15), JourScolaire(6, 30)));
  struct Cas {
    uint32_t eleve;
    double date;
    uint32_t classe;
  };
  const Cas cas[] = {{seul, JourScolaire(9, 1), 0},       {seul, JourScolaire(9, 2), a},
                     {seul, JourScolaire(10, 31), a},     {seul, JourScolaire(11, 1), b},
                     {seul, JourScolaire(8, 1), b},       {double_, JourScolaire(9, 20), b},
                     {double_, JourScolaire(10, 5), a},   {double_, JourScolaire(10, 15), a},
                     {double_, JourScolaire(10, 20), b},  {double_, JourScolaire(6, 30), b},
                     {double_, JourScolaire(7, 1), 0},    {aucun, JourScolaire(10, 5), 0},
                     {0, JourScolaire(10, 5), 0},         {seul, -1, 0}};
  for (const Cas& x : cas) {
    SCOPED_TRACE(testing::Message() << x.eleve << " " << x.date);
    ASSERT_EQ(DonnerClasseDeEleveALaDate(x.eleve, x.date), x.classe);
    EXPECT_EQ(DonnerClasseDeEleveALaDateGardee(x.eleve, x.date), x.classe);
  }
  {
    TReponsesServiceAvecPeriode calcul;
    for (int fois = 0; fois < 2; ++fois)
      for (const Cas& x : cas) {
        SCOPED_TRACE(testing::Message() << fois << " " << x.eleve << " " << x.date);
        EXPECT_EQ(DonnerClasseDeEleveALaDateGardee(x.eleve, x.date), x.classe);
      }
    // A nested computation ending leaves the outer one's answers alone.
    { TReponsesServiceAvecPeriode interieur; }
    EXPECT_TRUE(ReponsesGardeesOuvertes());
    EXPECT_EQ(DonnerClasseDeEleveALaDateGardee(seul, JourScolaire(12, 15)), b);
  }
  EXPECT_FALSE(ReponsesGardeesOuvertes());
  ASSERT_TRUE(AffecterEleveAClasse(seul, c, JourScolaire(12, 1), FIN_DES_TEMPS));
  TReponsesServiceAvecPeriode suivant;
  EXPECT_EQ(DonnerClasseDeEleveALaDateGardee(seul, JourScolaire(12, 15)), c);
  EXPECT_EQ(DonnerClasseDeEleveALaDateGardee(seul, JourScolaire(11, 15)), b);
}

}  // namespace
}  // namespace korvale
