#include "screens/discipline/EcnAbsRetEleve.h"

#include <gtest/gtest.h>

#include "domain/reference/KorPlacesGrille.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorRetard.h"
#include "tests/domain/schoollife/RetardsDeTest.h"

namespace korvale {
namespace {

// The lateness tests' base and calendar: day d of the year holds places 20d to 20d + 19.
class CompteursAbsRet : public essai::RetardsDeTest {
 protected:
  void SetUp() override {
    RetardsDeTest::SetUp();
    CalendrierDeTest();
  }
  static double Jour(int32_t jour) { return DonnerDateDePlace(Place(jour, 0)); }
  // Sets the admissible and settled flags of absence `numero`.
  void Marquer(uint32_t numero, uint8_t recevable, uint8_t reglee) {
    TArticleAbsence a = Absence(numero);
    a.Recevable = recevable;
    a.Reglee = reglee;
    ASSERT_TRUE(TableAbsence().SurReference(numero, [&] { return ModifierAbsence(a); }));
  }
  float Absences(uint32_t eleve, bool recevables, double debut, double fin) {
    float n = -1;
    table->SurReference(eleve, [&] { return n = CalculerAbsencesPeriode(recevables, debut, fin), true; });
    return n;
  }
  int32_t Retards(uint32_t eleve, double debut, double fin) {
    int32_t n = -1;
    table->SurReference(eleve, [&] { return n = CompterRetardsPeriode(debut, fin), true; });
    return n;
  }
};

// The admissible flag filters only when asked; the settled flag never changes the count; an
// absence past the end counts only its part inside the window; a window upside down counts 0.
TEST_F(CompteursAbsRet, HalfDaysOfAbsenceInTheWindow) {
  const uint32_t eleve = NouvelEleve("DURAND");
  const uint32_t lundi = NouvelleAbsence(eleve, Place(0, 0), Place(0, 9), 0, 100);     // Monday morning
  const uint32_t mardi = NouvelleAbsence(eleve, Place(1, 0), Place(1, 19), 0, 200);    // Tuesday, whole day
  const uint32_t jeudi = NouvelleAbsence(eleve, Place(3, 0), Place(4, 19), 0, 400);    // Thursday and Friday
  ASSERT_NE(lundi * mardi * jeudi, 0u);
  Marquer(lundi, 1, 0);
  Marquer(mardi, 0, 1);
  Marquer(jeudi, 1, 1);
  const float l = Absence(lundi).DemiJournees / 100.0f, m = Absence(mardi).DemiJournees / 100.0f;
  const float j = Absence(jeudi).DemiJournees / 100.0f;
  ASSERT_GT(l, 0);
  ASSERT_GT(m, 0);
  ASSERT_GT(j, 0);
  struct Cas {
    bool recevables;
    int32_t debut, fin;
    float attendu;
  };
  const Cas cas[] = {
      {false, 0, 4, l + m + j},  // every absence, settled or not
      {true, 0, 4, l + j},       // the inadmissible Tuesday left out
      {false, 1, 1, m},          // the window of one day
      {true, 1, 1, 0},
      {false, 4, 0, 0},          // start after end
  };
  for (const Cas& c : cas)
    EXPECT_FLOAT_EQ(Absences(eleve, c.recevables, Jour(c.debut), Jour(c.fin)), c.attendu)
        << c.recevables << " " << c.debut << "-" << c.fin;
  // Thursday only: the part of the two-day absence inside the window, less than the whole.
  const float partiel = Absences(eleve, false, Jour(3), Jour(3));
  EXPECT_GT(partiel, 0);
  EXPECT_LT(partiel, j);
  EXPECT_EQ(Absences(NouvelEleve("MARTIN"), false, Jour(0), Jour(4)), 0);
}

// Lateness on the last day counts, on the day after not; both ends included.
TEST_F(CompteursAbsRet, LatenessFromFirstToLastDayIncluded) {
  const uint32_t eleve = NouvelEleve("DURAND");
  ASSERT_NE(NouveauRetard(eleve, Place(0, 2)), 0u);
  ASSERT_NE(NouveauRetard(eleve, Place(2, 19)), 0u);
  ASSERT_NE(NouveauRetard(eleve, Place(3, 0)), 0u);
  EXPECT_EQ(Retards(eleve, Jour(0), Jour(2)), 2);
  EXPECT_EQ(Retards(eleve, Jour(2), Jour(2)), 1);
  EXPECT_EQ(Retards(eleve, Jour(0), Jour(3)), 3);
  EXPECT_EQ(Retards(eleve, Jour(1), Jour(1)), 0);
  EXPECT_EQ(Retards(eleve, Jour(3), Jour(0)), 0);
}

}  // namespace
}  // namespace korvale
