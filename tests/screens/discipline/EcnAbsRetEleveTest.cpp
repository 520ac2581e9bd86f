#include "screens/discipline/EcnAbsRetEleve.h"

#include <gtest/gtest.h>

#include "domain/reference/KorPlacesGrille.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorRetard.h"
#include "tests/screens/discipline/VieScolaireDeTest.h"

namespace korvale {
namespace {

// The lateness tests' base and calendar: day d of the year holds places 20d to 20d + 19.
class CompteursAbsRet : public essai::ClassesDeTest {
 protected:
  void SetUp() override {
    ClassesDeTest::SetUp();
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

// With a timetable: the student's classes come from his memberships; the courses are the
// class's, placed per test.
class CompteursClasse : public CompteursAbsRet {
 protected:
  // `eleve` in `classe` from day `de` to day `a` of the year.
  static void Inscrire(uint32_t classe, uint32_t eleve, int32_t de, int32_t a) {
    ClassesDeTest::Inscrire(classe, eleve, Jour(de), Jour(a));
  }
  // A course of `classe` at `place` for `duree` places, every week of the year.
  static void Cours(uint32_t classe, uint32_t place, uint32_t duree) {
    if (matiere == 0) matiere = CreerMatiere("EPS", "EPS", 0, false, 0) ? TableMatiere().NumeroCourant() : 0;
    CoursHebdomadaire(classe, matiere, place, duree);
  }
  int32_t Places(uint32_t eleve, int32_t debut, int32_t fin) {
    int32_t n = -1;
    table->SurReference(eleve, [&] { return n = CompterPlacesManqueesPeriode(Jour(debut), Jour(fin)), true; });
    return n;
  }
  // The three class sums of `classe` over days [debut, fin], read with the class table on it.
  struct Sommes {
    float absences;
    int32_t retards, places;
    bool operator==(const Sommes&) const = default;
  };
  static Sommes SurClasse(uint32_t classe, int32_t debut, int32_t fin) {
    Sommes s{-1, -1, -1};
    TableClasse().SurReference(classe, [&] {
      s = {CalculerAbsencesPeriodeClasse(false, Jour(debut), Jour(fin)), CompterRetardsPeriodeClasse(Jour(debut), Jour(fin)),
           CompterPlacesManqueesPeriodeClasse(Jour(debut), Jour(fin))};
      return true;
    });
    return s;
  }
  static inline uint32_t matiere = 0;
};

// A reason with the exemption mark keeps the absence's half-days but misses no lesson; an absence
// running past the end misses only the lessons inside the window.
TEST_F(CompteursClasse, MissedPlacesLeaveOutTheExemptionMarkAndStopAtTheWindow) {
  matiere = 0;
  const uint32_t classe = NouvelleClasse("6A");
  const uint32_t eleve = NouvelEleve("DURAND");
  Inscrire(classe, eleve, 0, 300);
  Cours(classe, 2, 2);  // Mondays, places 2 and 3
  const uint32_t dispense = NouveauMotif("Dispense");
  ASSERT_NE(dispense, 0u);
  ASSERT_TRUE(TableMotifAbsence().SurReference(dispense, [] { return ModifierDispMotifAbsence(1); }));
  const uint32_t semaine1 = NouvelleAbsence(eleve, Place(0, 0), Place(8, 19), 0, 800);   // Monday to next Tuesday
  const uint32_t semaine3 = NouvelleAbsence(eleve, Place(14, 0), Place(14, 19), dispense, 200);  // third Monday
  ASSERT_NE(semaine1 * semaine3, 0u);
  struct Cas {
    int32_t debut, fin, places;
  };
  for (const Cas& c : {Cas{0, 4, 2},     // the first Monday only: the absence runs on past Friday
                       Cas{0, 8, 4},     // both Mondays
                       Cas{7, 7, 2},     // the second Monday alone
                       Cas{14, 14, 0},   // the exempted Monday misses nothing
                       Cas{0, 20, 4},
                       Cas{8, 0, 0}})    // start after end
    EXPECT_EQ(Places(eleve, c.debut, c.fin), c.places) << c.debut << "-" << c.fin;
  EXPECT_GT(Absences(eleve, false, Jour(14), Jour(14)), 0);  // its half-days still count
}

// The class sums: a student gone before the start is out, one who joined during the window is in
// with all his records of the window, two memberships in the class count the student once, a start
// after the end gives 0 everywhere.
TEST_F(CompteursClasse, ClassSumsCountEachStudentOfTheWindowOnce) {
  matiere = 0;
  const uint32_t classe = NouvelleClasse("6A"), autre = NouvelleClasse("6B");
  Cours(classe, 2, 2);
  const uint32_t parti = NouvelEleve("ANCIEN"), arrive = NouvelEleve("NOUVEAU"), double_ = NouvelEleve("DOUBLE");
  const uint32_t ailleurs = NouvelEleve("AILLEURS");
  Inscrire(classe, parti, 0, 4);       // left before day 5
  Inscrire(classe, arrive, 7, 300);    // joined during a window from day 5
  Inscrire(classe, double_, 0, 8);     // two memberships in the class
  Inscrire(classe, double_, 9, 300);
  Inscrire(autre, ailleurs, 0, 300);
  for (uint32_t eleve : {parti, arrive, double_, ailleurs}) {
    ASSERT_NE(NouvelleAbsence(eleve, Place(7, 0), Place(7, 19), 0, 200), 0u);  // the second Monday
    ASSERT_NE(NouveauRetard(eleve, Place(8, 1)), 0u);
  }
  const Sommes un = {Absences(double_, false, Jour(7), Jour(7)), 1, Places(double_, 7, 7)};
  ASSERT_GT(un.absences, 0);
  ASSERT_EQ(un.places, 2);
  struct Cas {
    int32_t debut, fin;
    Sommes attendu;
  };
  const Sommes vide = {0, 0, 0};
  // The student gone was in no lesson of the class on the second Monday: no place missed.
  for (const Cas& c : {Cas{5, 13, {2 * un.absences, 2, 4}},   // the new and the double student
                       Cas{0, 13, {3 * un.absences, 3, 4}},   // the one gone too
                       Cas{0, 4, vide},                        // nothing dated in the first week
                       Cas{13, 5, vide}})                      // start after end
    EXPECT_EQ(SurClasse(classe, c.debut, c.fin), c.attendu) << c.debut << "-" << c.fin;
  // The class table stays where the caller left it.
  ASSERT_TRUE(TableClasse().SurReference(autre, [&] {
    CompterRetardsPeriodeClasse(Jour(0), Jour(13));
    EXPECT_EQ(TableClasse().NumeroCourant(), autre);
    return true;
  }));
}

}  // namespace
}  // namespace korvale
