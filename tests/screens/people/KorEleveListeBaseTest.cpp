/*
 * Tests the student list against real class and option relations held in a test base. A derived
 * source replaces just the display period, so memberships, dates and option ranks come from the
 * relations each test creates. A test points the shared list state at that source, sets its
 * options, builds the list, then reads it back through one of the table's keys. The state is
 * global, so the fixture saves it at construction and puts it back at the end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationMatiereEleve.h"
#include "screens/people/KorEleveListe.h"
#include "tests/domain/reference/ServiceDeTest.h"

namespace korvale {
namespace {

// The domain's source with the display period of January to March.
struct SourcePeriodeHiver : TSourceListeEleves {
  void DonnerPeriode(uint8_t, double& debut, double& fin) override {
    debut = essai::JourScolaire(1, 6);
    fin = essai::JourScolaire(3, 28);
  }
};

class ListeElevesBase : public essai::ScolariteDeTest {
 protected:
  void AvantBase() override {
    ScolariteDeTest::AvantBase();
    InitialiserRelationMatiereEleve();
  }
  // The order matters: the list is destroyed while the state still holds its Table, and the saved
  // state goes back before the fixture, and with it the source that Source points to, disappears.
  void TearDown() override {
    DetruireListeEleves();
    EtatListeEleves() = etat;
    ScolariteDeTest::TearDown();
  }
  // The students' surnames in name order.
  static std::vector<std::string> Noms() {
    std::vector<std::string> noms;
    PXi t = EtatListeEleves().Table;
    // Each read moves the table's current record, which EleveListeCourant then shows. The walk
    // therefore leaves the position changed, and callers read again before checking a record.
    for (bool ok = LirePremierXi(t, 3); ok; ok = LireSuivantXi(t, 3)) noms.push_back(EleveListeCourant().NomEleve.Lire());
    return noms;
  }
  TEtatListeEleves etat = EtatListeEleves();
  SourcePeriodeHiver source;
};

TEST_F(ListeElevesBase, AStudentWhoLeftBeforeThePeriodIsListedOnlyWhenAllAreShown) {
  const uint32_t a = CreerC("6A"), b = CreerC("6B");
  const uint32_t reste = CreerE("RESTE"), parti = CreerE("PARTI");
  ASSERT_TRUE(CreerRelationClasseEleve(a, reste, essai::JourScolaire(9, 2), essai::JourScolaire(6, 30)));
  // PARTI's time in 6A ends on 30 November, before the period opens on 6 January. From 1 December
  // he is in 6B, so his last class differs from the class being listed.
  ASSERT_TRUE(CreerRelationClasseEleve(a, parti, essai::JourScolaire(9, 2), essai::JourScolaire(11, 30)));
  ASSERT_TRUE(CreerRelationClasseEleve(b, parti, essai::JourScolaire(12, 1), essai::JourScolaire(6, 30)));
  EtatListeEleves().Source = &source;

  EtatListeEleves().AfficherTousLesEleves = 0;
  ConstruireListeEleves(GenreListeClasses, {a}, false);
  EXPECT_EQ(Noms(), std::vector<std::string>{"RESTE"});
  ASSERT_TRUE(LirePremierXi(EtatListeEleves().Table, 3));
  // RESTE entered on 2 September, but the entry date is cut to the period's start. He stays until
  // 30 June, past 28 March, so he does not count as having left.
  EXPECT_EQ(EleveListeCourant().DateEntree, essai::JourScolaire(1, 6));
  EXPECT_EQ(EleveListeCourant().SortiPeriode, 0);

  // The option acts when the list is built, so it is set first and the list built again.
  EtatListeEleves().AfficherTousLesEleves = 1;
  ConstruireListeEleves(GenreListeClasses, {a}, false);
  EXPECT_EQ(Noms(), (std::vector<std::string>{"PARTI", "RESTE"}));
  ASSERT_TRUE(LirePremierXi(EtatListeEleves().Table, 3));
  const TEleveListe& l = EleveListeCourant();
  EXPECT_EQ(l.HorsPeriode, 1);
  EXPECT_EQ(l.SortiPeriode, 1);
  // A student outside the period keeps his real leaving date instead of one cut to the period.
  EXPECT_EQ(l.DateSortie, essai::JourScolaire(11, 30));
  // He left the class before the period's end and it is not his class of the year.
  EXPECT_EQ(l.DerniereClasse, b);
}

// An option column sorts the students by the name of their current-year option of that rank;
// a student without one (or with one of last year only) sorts last.
TEST_F(ListeElevesBase, AnOptionColumnSortsByTheSubjectOfTheStudentsOptionOfThatRank) {
  const uint32_t a = CreerC("6A");
  const uint32_t latin = CreerM("LATIN"), allemand = CreerM("ALLEMAND"), grec = CreerM("GREC");
  const uint32_t alain = CreerE("ALAIN"), bruno = CreerE("BRUNO"), celine = CreerE("CELINE"), denis = CreerE("DENIS");
  for (uint32_t e : {alain, bruno, celine, denis})
    ASSERT_TRUE(CreerRelationClasseEleve(a, e, essai::JourScolaire(9, 2), essai::JourScolaire(6, 30)));
  ASSERT_TRUE(CreerRelationMatiereEleve(latin, alain, 1, false, 1));
  // ALAIN is the one student with an option of rank 2, which the sort on column "2" relies on.
  ASSERT_TRUE(CreerRelationMatiereEleve(grec, alain, 2, false, 1));
  ASSERT_TRUE(CreerRelationMatiereEleve(allemand, bruno, 1, false, 1));
  ASSERT_TRUE(CreerRelationMatiereEleve(grec, celine, 1, false, 0));   // last year's
  ASSERT_TRUE(CreerRelationMatiereEleve(grec, denis, 1, false, 1));
  EtatListeEleves().Source = &source;
  ConstruireListeEleves(GenreListeClasses, {a}, false);
  TSourceListeEleves& s = source;
  EXPECT_EQ(s.RangMatiereOption(alain, 1), static_cast<int32_t>(DonnerPositionArticleXi(TableMatiere().Xi(), latin, 2)));
  // GREC comes after ALLEMAND by name, so its position is at least 2.
  EXPECT_GT(s.RangMatiereOption(alain, 2), 1);
  EXPECT_EQ(s.RangMatiereOption(alain, 3), 0);
  EXPECT_EQ(s.RangMatiereOption(celine, 1), 0);
  // Changes the sort column without rebuilding the list: the sort values are recomputed in the
  // existing records, then read back in key 2 order.
  auto ordre = [](const char* colonne) {
    EtatListeEleves().ColonneTri = colonne;
    CalculerClesDeTri();
    std::vector<std::string> noms;
    PXi t = EtatListeEleves().Table;
    for (bool ok = LirePremierXi(t, 2); ok; ok = LireSuivantXi(t, 2)) noms.push_back(EleveListeCourant().NomEleve.Lire());
    return noms;
  };
  // ALLEMAND, GREC, LATIN, then nothing.
  EXPECT_EQ(ordre("1"), (std::vector<std::string>{"BRUNO", "DENIS", "ALAIN", "CELINE"}));
  // The other three have no option of rank 2, so only the first place is checked.
  EXPECT_EQ(ordre("2").front(), "ALAIN");
  EXPECT_EQ(ordre("ColNomEleve"), (std::vector<std::string>{"ALAIN", "BRUNO", "CELINE", "DENIS"}));
}

}  // namespace
}  // namespace korvale
