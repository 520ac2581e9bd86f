#include "screens/people/EcnAffInfosEleveSaisieScolarite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/reference/KorRelationClasseEleve.h"
#include "foundation/system/DateHeure.h"
#include "tests/domain/reference/ServiceDeTest.h"

namespace korvale {
namespace {

using essai::JourScolaire;

TEST(EtatsSaisieScolarite, EditingNeedsTheRightASelectionAndNoTeacherMode) {
  const struct {
    bool droit, professeur, sansFiche;
    uint32_t nombre;
    double sortie;
    TEtatsSaisieScolarite attendu;
  } cas[] = {
      {true, false, true, 3, 0, {true, false, true, true}},
      {true, false, true, 1, 45000, {true, true, true, true}},
      // Without the right the values stay visible but nothing is editable.
      {false, false, true, 1, 45000, {false, false, true, true}},
      {true, false, true, 0, 45000, {false, false, true, true}},
      // A teacher: no editing whatever the right, no status row, no transport box, no regime.
      {true, true, false, 1, 45000, {false, false, false, false}},
  };
  for (const auto& c : cas) {
    const TEtatsSaisieScolarite e = DonnerEtatsSaisieScolarite(c.droit, c.professeur, c.sansFiche, c.nombre, c.sortie);
    EXPECT_EQ(e.Modifiable, c.attendu.Modifiable);
    EXPECT_EQ(e.MotifModifiable, c.attendu.MotifModifiable);
    EXPECT_EQ(e.AvecTransport, c.attendu.AvecTransport);
    EXPECT_EQ(e.AvecQualite, c.attendu.AvecQualite);
  }
}

TEST(OptionsListesScolarite, NoListEditsWithoutTheRight) {
  for (auto l : {TListeScolarite::Classes, TListeScolarite::Groupes, TListeScolarite::Options,
                 TListeScolarite::OptionsAnneePrecedente, TListeScolarite::RegimeHebdomadaire})
    EXPECT_EQ(OptionsListeScolarite(l, false) & (AvecSuppression | AvecModification | AvecCreation), 0);
  EXPECT_EQ(OptionsListeScolarite(TListeScolarite::Classes, true), AvecSuppression | AvecModification);
  EXPECT_EQ(OptionsListeScolarite(TListeScolarite::Options, true), AvecModification);
}

TEST(FenetreDateSortie, OpensOnTheYearsLastDayAndNeverBeforeTheDayBeforeEntry) {
  const double S = 46000;
  const struct {
    double sortie, entree;
    double depart, minimum;
  } cas[] = {
      {0, 0, S + 364, S},
      {0, S + 10, S + 364, S + 9},
      {S + 100, S + 10, S + 100, S + 9},
  };
  for (const auto& c : cas) {
    const TFenetreDateSortie f = DonnerFenetreDateSortie(c.sortie, c.entree, S);
    EXPECT_EQ(f.Depart, c.depart);
    EXPECT_EQ(f.Minimum, c.minimum);
  }
}

TEST(LargeursScolarite, AnExcessIsTakenHalfFromEachListButTheWiderKeepsItsValue) {
  const struct {
    int32_t a, g, o, panneau;
    TLargeursScolarite attendu;
  } cas[] = {
      {240, 200, 300, 600, {240, 200, 300, 240}},
      // 300 + 240 + 32 - 500 = 72: 36 from each.
      {240, 200, 300, 500, {204, 164, 264, 240}},
      // An odd excess of 73 rounds (73 + 1) / 2 = 37.
      {240, 200, 300, 499, {203, 163, 263, 240}},
  };
  for (const auto& c : cas) {
    const TLargeursScolarite l = AjusterLargeursScolarite(c.a, c.g, c.o, c.panneau);
    EXPECT_EQ(l.Classes, c.attendu.Classes);
    EXPECT_EQ(l.Groupes, c.attendu.Groupes);
    EXPECT_EQ(l.Options, c.attendu.Options);
    EXPECT_EQ(l.Large, c.attendu.Large);
  }
}

// Student E: class A from before the year to mid-year, then class B to the end of time.
class ClassesEleveAnnee : public essai::ScolariteDeTest {
 protected:
  static inline const double S = JourScolaire(9, 2);
};

TEST_F(ClassesEleveAnnee, RowsAreClippedToTheYearAndAnOpenEndShowsNothing) {
  const uint32_t a = CreerC("A"), b = CreerC("B"), e = CreerE("E");
  ASSERT_TRUE(CreerRelationClasseEleve(a, e, S - 200, S + 99));
  ASSERT_TRUE(CreerRelationClasseEleve(b, e, S + 100, FIN_DES_TEMPS));
  const std::vector<TAppartenanceAnnee> lignes = DonnerClassesEleveAnnee(e, S);
  ASSERT_EQ(lignes.size(), 2u);
  EXPECT_EQ(lignes[0].Debut, S);  // begun before the year
  EXPECT_EQ(lignes[0].Fin, S + 99);
  EXPECT_EQ(lignes[1].Debut, S + 100);
  EXPECT_EQ(lignes[1].Fin, S + 364);
  EXPECT_EQ(TexteFinAppartenance(lignes[0].Fin, S), DateCourteVersTexte(S + 99));
  EXPECT_EQ(TexteFinAppartenance(lignes[1].Fin, S), "");
  EXPECT_NE(lignes[0].Reference, lignes[1].Reference);
}

}  // namespace
}  // namespace korvale
