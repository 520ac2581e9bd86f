#include "screens/grades/KorAffProfilClasse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/reference/KorPeriode.h"
#include "tests/screens/grades/ProfilClasseDeTest.h"

namespace korvale {
namespace {

using essai::N;

// Bands take an average when lower <= average < upper: the defaults overlap, and the last upper
// bound itself falls in no band.
TEST(ProfilClasseBandes, AnAverageFallsInTheBandsWhoseBoundsHoldIt) {
  const TBornesProfil bornes;
  struct Cas {
    TNote moyenne;
    std::vector<int32_t> bandes;
  } cas[] = {
      {N(0), {1}},        {N(4, 99), {1}}, {N(5), {2}},  {N(9), {2, 3}}, {N(10), {3, 4}},
      {N(12), {4}},       {N(15), {5}},    {N(19, 99), {5}}, {N(20), {}}, {NOTE_AUCUNE, {}},
      {NOTE_ABSENT, {}},
  };
  for (const Cas& c : cas) {
    std::vector<int32_t> bandes;
    for (int32_t b = 1; b <= 5; ++b)
      if (EstDansBandeProfil(bornes, b, c.moyenne)) bandes.push_back(b);
    EXPECT_EQ(bandes, c.bandes) << NoteVersChaine(c.moyenne, false, true);
  }
}

// A typed bound replaces the band's only from 0 to 20 and on the right side of its other bound.
TEST(ProfilClasseBandes, ATypedBoundChangesOnlyWhenItKeepsTheBandWhole) {
  struct Cas {
    int32_t bande;
    bool superieure;
    int32_t valeur;
    bool accepte;
  } cas[] = {
      {3, true, 13, true},  {3, true, 25, false}, {3, true, 8, false},  {3, true, 7, false},
      {3, false, 11, true}, {3, false, 12, false}, {3, false, -1, false}, {1, false, 0, true},
      {5, true, 20, true},  {6, true, 12, false},  {0, false, 1, false},
  };
  for (const Cas& c : cas) {
    TBornesProfil bornes;
    const TBornesProfil avant = bornes;
    EXPECT_EQ(ModifierBorneProfil(bornes, c.bande, c.superieure, c.valeur), c.accepte)
        << c.bande << (c.superieure ? " sup " : " inf ") << c.valeur;
    if (c.accepte) EXPECT_EQ((c.superieure ? bornes.Sup : bornes.Inf)[size_t(c.bande - 1)], c.valeur);
    else EXPECT_TRUE(bornes.Inf == avant.Inf && bornes.Sup == avant.Sup);
  }
}

// Counts with the percentage of their class (no leading 0) or of the level; none over a total of 0.
TEST(ProfilClasseTextes, ACountShowsItsPercentageOnlyOverATotal) {
  const std::string s(1, SeparateurDecimalParDefaut());
  struct Cas {
    int32_t nombre, total;
    bool niveau;
    std::string texte;
  } cas[] = {
      {1, 2, false, "1 (50)"},          {1, 3, false, "1 (33" + s + "3)"}, {2, 3, true, "2 (66" + s + "7)"},
      {1, 200, false, "1 (" + s + "5)"}, {1, 200, true, "1 (0" + s + "5)"}, {0, 5, false, "0"},
      {3, 0, true, "3"},                {4, 4, true, "4 (100)"},
  };
  for (const Cas& c : cas) EXPECT_EQ(TexteNombreProfil(c.nombre, c.total, c.niveau), c.texte);
}

class ProfilClasse : public essai::ProfilClasseDeTest {
 protected:
  void TearDown() override {
    LibererProfilClasses(ProfilCourant, true);
    FamillesProfilMemorisees().clear();
    BornesProfil() = TBornesProfil{};
    ProfilClasseDeTest::TearDown();
  }
  static const TRubriqueProfil& Rubrique(uint8_t categorie, int32_t element) {
    for (const TRubriqueProfil& r : ProfilCourant.Rubriques)
      if (r.Categorie == categorie && r.Element == element) return r;
    static const TRubriqueProfil aucune;
    ADD_FAILURE() << "no row " << int(categorie) << "/" << element;
    return aucune;
  }
};

// The first trimester over every family: 5A and 5B in name order (5C follows semesters, 5D has no
// average at all), each category's counts and means per class, the totals and the class columns.
TEST_F(ProfilClasse, TheLevelsClassesShowTheirStudentsByCategory) {
  ActualiserProfilClasses(true, false, 0, niveau);
  const TProfilClasses& p = ProfilCourant;
  EXPECT_EQ(p.FamillesDuNiveau, 2u);
  EXPECT_EQ(p.FamillesSelectionnees.size(), 2u);
  ASSERT_EQ(p.Classes, (std::vector<uint32_t>{c5A, c5B}));
  EXPECT_EQ(p.ElevesClasses[0], (std::vector<uint32_t>{alice, basile}));
  EXPECT_EQ(p.TotauxClasses, (std::vector<int32_t>{2, 2}));
  EXPECT_EQ(p.TotalNiveau, 4);
  EXPECT_EQ(p.EffectifsClasses, (std::vector<int32_t>{2, 2}));
  EXPECT_EQ(p.AnneesNaissance, (std::vector<int32_t>{2011, 2012}));
  EXPECT_EQ(p.EtablissementsPrecedents, (std::vector<uint32_t>{0, pasteur}));
  EXPECT_EQ(p.ClassesNonAffichees, 0);
  struct Attendu {
    uint8_t categorie;
    int32_t element;
    std::vector<int32_t> nombres;
    std::vector<TNote> moyennes;
    int32_t total;
    TNote moyenne;
  } attendus[] = {
      {cpSexe, 1, {1, 1}, {N(9), N(12, 50)}, 2, N(10, 75)},
      {cpSexe, 2, {1, 1}, {N(20), NOTE_AUCUNE}, 2, N(20)},
      {cpAnneeNaissance, 1, {1, 0}, {N(20), NOTE_AUCUNE}, 1, N(20)},
      {cpAnneeNaissance, 2, {1, 2}, {N(9), N(12, 50)}, 3, N(10, 75)},
      {cpRedoublement, 1, {1, 0}, {N(20), NOTE_AUCUNE}, 1, N(20)},
      {cpRedoublement, 2, {1, 2}, {N(9), N(12, 50)}, 3, N(10, 75)},
      {cpBandeMoyenne, 1, {0, 0}, {NOTE_AUCUNE, NOTE_AUCUNE}, 0, NOTE_AUCUNE},
      {cpBandeMoyenne, 2, {1, 0}, {N(9), NOTE_AUCUNE}, 1, N(9)},
      {cpBandeMoyenne, 3, {1, 0}, {N(9), NOTE_AUCUNE}, 1, N(9)},
      {cpBandeMoyenne, 4, {0, 1}, {NOTE_AUCUNE, N(12, 50)}, 1, N(12, 50)},
      {cpBandeMoyenne, 5, {0, 0}, {NOTE_AUCUNE, NOTE_AUCUNE}, 0, NOTE_AUCUNE},
      {cpEtablissement, 1, {1, 1}, {N(20), NOTE_AUCUNE}, 2, N(20)},
      {cpEtablissement, 2, {1, 1}, {N(9), N(12, 50)}, 2, N(10, 75)},
  };
  ASSERT_EQ(p.Rubriques.size(), std::size(attendus));
  for (size_t i = 0; i < std::size(attendus); ++i) {
    const Attendu& a = attendus[i];
    const TRubriqueProfil& r = p.Rubriques[i];
    SCOPED_TRACE(std::to_string(a.categorie) + "/" + std::to_string(a.element));
    EXPECT_EQ(r.Categorie, a.categorie);
    EXPECT_EQ(r.Element, a.element);
    EXPECT_EQ(r.Nombres, a.nombres);
    EXPECT_EQ(r.Moyennes, a.moyennes);
    EXPECT_EQ(r.Total, a.total);
    EXPECT_EQ(r.Moyenne, a.moyenne);
  }
  EXPECT_EQ(Rubrique(cpAnneeNaissance, 1).Valeur, 2011);
  EXPECT_EQ(Rubrique(cpEtablissement, 2).Valeur, int32_t(pasteur));
  EXPECT_EQ(p.MoyennesClasses[0], N(14, 50));
  EXPECT_EQ(p.MoyennesClasses[1], N(12, 50));
}

// A level whose classes follow another division than the selected period's has no column and no
// row; the semester selects the semester class alone.
TEST_F(ProfilClasse, OnlyTheClassesOfThePeriodsDivisionCount) {
  const uint32_t quatrieme = CreerN("QUATRE");
  const uint32_t c4A = CreerC("4A", quatrieme);
  ASSERT_TRUE(TableClasse().SurReference(c4A, [] { return ModifierNotationClasse(2); }));
  ASSERT_TRUE(CreerRelationNiveauMetaMatiere(quatrieme, sciences));
  const uint32_t gael = EleveProfil("GAEL", c4A, 0, 2011, false, 0);
  ASSERT_NE(Devoir(Service(physique, prof, c4A, 0), {{gael, N(11)}}, 4), 0u);
  ActualiserProfilClasses(true, false, 0, quatrieme);
  EXPECT_TRUE(ProfilCourant.Classes.empty());
  EXPECT_TRUE(ProfilCourant.Rubriques.empty());
  EXPECT_EQ(ProfilCourant.TotalNiveau, 0);
  SelectionnerPeriode(2, 4);
  ActualiserProfilClasses(true, false, 0, niveau);
  EXPECT_EQ(ProfilCourant.Classes, (std::vector<uint32_t>{c5C}));
  EXPECT_EQ(Rubrique(cpSexe, 1).Moyennes, (std::vector<TNote>{N(15)}));
}

// Only the students with a service of a selected family count: the arts alone count nobody; the
// sciences alone (not every family) give the same columns by the families' averages, and the
// profile keeps the saved selection when asked to take it again.
TEST_F(ProfilClasse, TheSelectedFamiliesDecideWhoCounts) {
  FamillesProfilMemorisees() = {arts};
  ActualiserProfilClasses(true, false, 0, niveau);
  EXPECT_EQ(ProfilCourant.FamillesSelectionnees, std::vector<uint32_t>{arts});
  EXPECT_TRUE(ProfilCourant.Classes.empty());
  EXPECT_TRUE(ProfilCourant.Rubriques.empty());
  FamillesProfilMemorisees() = {sciences};
  ActualiserProfilClasses(true, false, 0, niveau);
  ASSERT_EQ(ProfilCourant.Classes, (std::vector<uint32_t>{c5A, c5B}));
  EXPECT_EQ(ProfilCourant.MoyennesClasses[0], N(14, 50));
  // Without reselection the families stay; on a class the level's families are all taken.
  ActualiserProfilClasses(false, false, 0, niveau);
  EXPECT_EQ(ProfilCourant.FamillesSelectionnees, std::vector<uint32_t>{sciences});
  ActualiserProfilClasses(true, true, c5B, 0);
  EXPECT_EQ(ProfilCourant.FamillesSelectionnees.size(), 2u);
  EXPECT_EQ(ProfilCourant.Classes.size(), 2u);
  ActualiserProfilClasses(true, true, 0, niveau);
  EXPECT_TRUE(ProfilCourant.Classes.empty()) << "on a class, no class computes nothing";
}

// A changed bound moves the students between bands at the next computation.
TEST_F(ProfilClasse, ANewBoundTakesEffectAtTheNextComputation) {
  ASSERT_TRUE(ModifierBorneProfil(BornesProfil(), 3, true, 13));
  ActualiserProfilClasses(true, false, 0, niveau);
  EXPECT_EQ(Rubrique(cpBandeMoyenne, 3).Nombres, (std::vector<int32_t>{1, 1}));
  EXPECT_EQ(Rubrique(cpBandeMoyenne, 3).Moyenne, N(10, 75));
}

// The lists' walk over the categories: a row's category, the next ones up to the last, and a walk
// saved and restored around another; a new computation starts with none current.
TEST_F(ProfilClasse, TheCategoriesWalkInRowOrderAndComeBackAfterAWalk) {
  ActualiserProfilClasses(true, false, 0, niveau);
  const uint32_t n = uint32_t(ProfilCourant.Rubriques.size());
  ASSERT_GT(n, 3u);
  EXPECT_EQ(RubriqueCourante(), 0u);
  EXPECT_FALSE(PositionnerRubriqueProfil(0));
  EXPECT_FALSE(PositionnerRubriqueProfil(n + 1));
  ASSERT_TRUE(PositionnerRubriqueProfil(2));
  SauverPositionRubrique();
  ASSERT_TRUE(PositionnerRubriqueProfil(n - 1));
  EXPECT_TRUE(AvancerRubriqueProfil());
  EXPECT_EQ(RubriqueCourante(), n);
  EXPECT_FALSE(AvancerRubriqueProfil()) << "past the last category";
  EXPECT_EQ(RubriqueCourante(), n);
  RestaurerPositionRubrique();
  EXPECT_EQ(RubriqueCourante(), 2u);
  RestaurerPositionRubrique();
  EXPECT_EQ(RubriqueCourante(), 2u) << "an empty stack keeps the current category";
  ActualiserProfilClasses(true, false, 0, niveau);
  EXPECT_EQ(RubriqueCourante(), 0u);
}

// A level with more qualifying classes than the profile's columns keeps the first ones, in name
// order, and counts the others; no column past the last is written.
TEST_F(ProfilClasse, ALevelOfMoreThanFiftyClassesKeepsTheFirstFifty) {
  const uint32_t sixieme = CreerN("SIX");
  ASSERT_TRUE(CreerRelationNiveauMetaMatiere(sixieme, sciences));
  std::vector<uint32_t> classes;
  for (int i = 1; i <= 52; ++i) {
    char nom[8];
    std::snprintf(nom, sizeof nom, "6-%02d", i);
    const uint32_t c = CreerC(nom, sixieme);
    const uint32_t e = EleveProfil(std::string("E") + nom, c, uint8_t(i % 2), 2013, false, 0);
    ASSERT_NE(Devoir(Service(physique, prof, c, 0), {{e, N(10)}}), 0u);
    classes.push_back(c);
  }
  ActualiserProfilClasses(true, false, 0, sixieme);
  ASSERT_EQ(ProfilCourant.Classes.size(), kMaxClassesProfil);
  EXPECT_EQ(ProfilCourant.Classes.front(), classes.front());
  EXPECT_EQ(ProfilCourant.Classes.back(), classes[kMaxClassesProfil - 1]);
  EXPECT_EQ(ProfilCourant.ClassesNonAffichees, 2);
  for (const TRubriqueProfil& r : ProfilCourant.Rubriques) EXPECT_EQ(r.Nombres.size(), kMaxClassesProfil);
  EXPECT_EQ(ProfilCourant.TotalNiveau, 50);
}

}  // namespace
}  // namespace korvale
