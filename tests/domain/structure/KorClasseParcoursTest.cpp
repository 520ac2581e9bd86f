/*
 * Checks the walks over classes chosen through a group's students or a principal teacher, and the
 * helpers that summarise a selection or collect classes into lists. A walk makes a class current
 * and calls a callback without arguments, which reads the current record and returns true to stop
 * or false to go on. The tests build a small school with the fixture's creators, then compare the
 * record numbers visited. Helpers that move through the table themselves are expected to leave the
 * current class as they found it.
 */
#include "domain/structure/KorClasseParcours.h"

#include <gtest/gtest.h>

#include <vector>

#include "database/xi/TableauIndices.h"
#include "tests/domain/reference/ServiceDeTest.h"

namespace korvale {
namespace {

using essai::JourScolaire;

class ClasseParcours : public essai::ScolariteDeTest {
 protected:
  // Runs a walk to its end and returns the record numbers in the order visited. The comma
  // expression records the current class and then yields false, so the walk is never stopped from
  // here; the walk's own answer is dropped.
  static std::vector<uint32_t> Visitees(const std::function<bool(const std::function<bool()>&)>& parcours) {
    std::vector<uint32_t> classes;
    parcours([&] { return classes.push_back(TableClasse().NumeroCourant()), false; });
    return classes;
  }
};

TEST_F(ClasseParcours, TheClassesOfAGroupsStudentsOverTheDaysEachOnceInRecordOrder) {
  const uint32_t a = CreerC("6A"), b = CreerC("6B"), c = CreerC("6C"), g = CreerG("LATIN");
  const uint32_t e = CreerE("E"), f = CreerE("F"), h = CreerE("H");
  // E changes class in January; F stays in 6A; H is in 6C but not in the group.
  ASSERT_TRUE(AffecterEleveAClasse(e, b, JourScolaire(9, 2), JourScolaire(12, 31)));
  ASSERT_TRUE(AffecterEleveAClasse(e, a, JourScolaire(1, 1), JourScolaire(6, 30)));
  ASSERT_TRUE(AffecterEleveAClasse(f, a, JourScolaire(9, 2), JourScolaire(6, 30)));
  ASSERT_TRUE(AffecterEleveAClasse(h, c, JourScolaire(9, 2), JourScolaire(6, 30)));
  for (uint32_t eleve : {e, f}) AffecterEleveAGroupe(eleve, g, JourScolaire(9, 2), JourScolaire(6, 30));
  // Fixes the group and the dates so that just the callback is left open, the shape `Visitees`
  // expects.
  const auto annee = [&](const std::function<bool()>& t) {
    return ParcourirClassesDesElevesDuGroupe(g, JourScolaire(9, 2), JourScolaire(6, 30), t);
  };
  // E was placed in 6B before 6A, and 6A is reached through both E and F, yet the result is 6A
  // then 6B, once each. 6C is absent because H is not in the group.
  EXPECT_EQ(Visitees(annee), (std::vector<uint32_t>{a, b}));
  // In February E has already left 6B, so E and F both lead to 6A and the count is 1.
  EXPECT_EQ(DonnerNombreClassesDesElevesDuGroupe(g, JourScolaire(2, 1), JourScolaire(2, 28)), 1u);
  EXPECT_EQ(DonnerNombreClassesDesElevesDuGroupe(CreerG("VIDE"), JourScolaire(9, 2), JourScolaire(6, 30)), 0u);
  // The walk stops when the callback says so, and answers it.
  EXPECT_TRUE(annee([] { return true; }));
}

TEST_F(ClasseParcours, ThirdYearClassesOfAPrincipalTeacherAndWhatASelectionShares) {
  const uint32_t troisieme = DonnerReferenceNiveauDeNom("3EME"), quatrieme = DonnerReferenceNiveauDeNom("4EME");
  ASSERT_NE(troisieme, 0u);
  const uint32_t a = CreerC("3A", troisieme), b = CreerC("3B", troisieme), c = CreerC("4C", quatrieme);
  const uint32_t p = CreerP("PRINCIPAL");
  // The teacher is first principal of 3A and 4C and, below, second principal of 3B. The walk must
  // accept either position and still drop 4C for its level.
  for (uint32_t classe : {a, c})
    ASSERT_TRUE(TableClasse().SurReference(classe, [p] { return ModifierProfesseursPrincipauxClasse(p, 0); }));
  ASSERT_TRUE(TableClasse().SurReference(b, [p] { return ModifierProfesseursPrincipauxClasse(0, p); }));
  const auto dePrincipal = [p](const std::function<bool()>& t) {
    return ParcourirClassesDuProfesseurPrincipalDeTroisieme(p, t);
  };
  EXPECT_EQ(Visitees(dePrincipal), (std::vector<uint32_t>{a, b}));
  EXPECT_EQ(DonnerNombreClassesDeTroisieme(false), 2u);
  EXPECT_EQ(DonnerNombreClassesDeTroisieme(true), 2u);  // no teacher connected: all of them

  // One third-year class is enough, whatever its place in the selection.
  EXPECT_TRUE(EstSelectionAvecClasseDeTroisieme({c, b}));
  EXPECT_FALSE(EstSelectionAvecClasseDeTroisieme({c}));
  EXPECT_FALSE(EstSelectionAvecClasseDeTroisieme({}));
  const uint32_t avant = TableClasse().NumeroCourant();
  EXPECT_EQ(DonnerNiveauCommunSelection({a, b}), troisieme);
  EXPECT_EQ(DonnerNiveauCommunSelection({a}), troisieme);
  // Classes of different levels give 1 rather than 0 or the level of the majority, so a caller
  // must not take 1 for a level the classes share.
  EXPECT_EQ(DonnerNiveauCommunSelection({a, c, b}), 1u);
  EXPECT_EQ(TableClasse().NumeroCourant(), avant);

  TListeNumerosLocale toutes, nommees;
  // The helper's answer goes straight back to the walk as its stop signal; all four classes are
  // reached, so adding a class does not end the walk.
  ParcourirClasses([&] { return AjouterClasseCouranteAListe(toutes.liste); });
  ParcourirClasses([&] { return AjouterClasseNommeeAListe(nommees.liste); });
  EXPECT_EQ(toutes.liste.nombre, 4u);  // the blank class too
  EXPECT_EQ(nommees.liste.nombre, 3u);
  TListeNumerosLocale rangs;  // name order: "3A", "3B", "4C" after the blank class
  // The numbers are visited as given, 4C at position 4 and then 3A at position 2, but the list
  // ends as 2, 4.
  TableClasse().ParcourirNumeros({c, a}, [&rangs] { return AjouterPositionClasseAListe(rangs.liste); });
  ASSERT_EQ(rangs.liste.nombre, 2u);
  EXPECT_EQ(rangs.liste.valeurs[0], 2u);  // the list is kept sorted
  EXPECT_EQ(rangs.liste.valeurs[1], 4u);
  TTableauIndices tableau;
  TableClasse().ParcourirNumeros({c, a}, [&tableau] { return AjouterClasseCouranteAuTableau(tableau); });
  ASSERT_EQ(tableau.DonnerNombre(), 2);
  // Indices in this table start at 1, unlike `valeurs` above, and 3A comes first although 4C was
  // added first.
  EXPECT_EQ(tableau.DonnerIndice(1), a);
  EXPECT_EQ(tableau.DonnerIndice(2), c);
}

}  // namespace
}  // namespace korvale
