#include "domain/reference/KorPassageAnneeEleve.h"

#include <gtest/gtest.h>

#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationMatiereEleve.h"
#include "tests/domain/reference/ServiceDeTest.h"

namespace korvale {
namespace {

using essai::JourScolaire;

class PassageAnneeEleve : public essai::ScolariteDeTest {
 protected:
  void AvantBase() override {
    ScolariteDeTest::AvantBase();
    InitialiserRelationMatiereEleve();
    InitialiserPassageAnneeEleve();
  }
  void TearDown() override {
    ScolariteDeTest::TearDown();
    EnregistrerFamilleRequetes(0x2C0000, 0, nullptr);
  }
  // A student of the year: repeating it, schooled from the year's start.
  uint32_t EleveDeLAnnee(const std::string& nom) {
    TArticleEleve a = Modele(nom, "P");
    a.RedoublementCourant = 1;
    a.DebutScolariteCourante = Debut();
    a.FinScolariteCourante = Debut() + 300;
    return Creer(a) != 0 ? table->NumeroCourant() : 0;
  }
  static double Debut() { return JourScolaire(9, 2); }
  static std::vector<uint32_t> Matieres(uint32_t eleve, uint8_t annee) {
    std::vector<uint32_t> m;
    ParcourirMatieresDeEleve(eleve, annee, [&] { return m.push_back(RelationMatiereEleveCourante().Matiere), false; });
    return m;
  }
  TArticleEleve LireE(uint32_t eleve) {
    TArticleEleve a{};
    CopierArticleXi(table->Xi(), eleve, &a);
    return a;
  }
};

// The students kept by the new year's cleaning: last year's class recorded, the schooling moved
// to the previous year, last year's subjects dropped and this year's copied as last year's, the
// year's memberships removed and the older ones kept.
TEST_F(PassageAnneeEleve, TheCleaningMovesEachStudentToTheNextYear) {
  ParametresBase(0).DebutAnneeScolaire = Debut();
  const uint32_t a = CreerC("3A"), b = CreerC("4B"), g = CreerG("LATIN");
  const uint32_t m1 = CreerM("MATHS"), m2 = CreerM("LATIN");
  const uint32_t e = EleveDeLAnnee("MARTIN");
  ASSERT_NE(e, 0u);
  ASSERT_TRUE(CreerRelationClasseEleve(b, e, Debut() - 365, Debut() - 30));
  ASSERT_TRUE(CreerRelationClasseEleve(a, e, Debut(), Debut() + 300));
  ASSERT_TRUE(CreerRelationGroupeEleve(g, e, Debut(), Debut() + 300));
  ASSERT_TRUE(CreerRelationMatiereEleve(m1, e, 1, false, 0));
  ASSERT_TRUE(CreerRelationMatiereEleve(m2, e, 1, false, 1));

  essai::NettoyerBaseDeTest();
  const TArticleEleve apres = LireE(e);
  EXPECT_EQ(apres.ClassePrecedente, a);
  EXPECT_EQ(apres.RedoublementPrecedent, 1);
  EXPECT_EQ(apres.DebutScolaritePrecedente, Debut());
  EXPECT_EQ(apres.FinScolaritePrecedente, Debut() + 300);
  EXPECT_EQ(apres.RedoublementCourant, 0);
  EXPECT_EQ(apres.DebutScolariteCourante, 0);
  EXPECT_EQ(apres.FinScolariteCourante, 0);
  EXPECT_EQ(Matieres(e, 0), std::vector<uint32_t>{m2});
  EXPECT_EQ(Matieres(e, 1), std::vector<uint32_t>{m2});
  EXPECT_EQ(Appartenances(e), (TAppartenances{{b, Debut() - 365, Debut() - 30}}));
  EXPECT_TRUE(DonnerRelationsDeClasse(a, 0, FIN_DES_TEMPS).empty());
  EXPECT_FALSE(EstEleveDansGroupe(e, g, Debut(), Debut() + 364));
  EXPECT_EQ(DonnerNombreEleves(), 1u);
}

// With the options dropped, this year's options become last year's: none is left for the year.
TEST_F(PassageAnneeEleve, DroppedOptionsBecomeLastYearsOnly) {
  ParametresBase(0).DebutAnneeScolaire = Debut();
  const uint32_t latin = CreerM("LATIN");
  const uint32_t e = EleveDeLAnnee("DURAND");
  ASSERT_TRUE(CreerRelationMatiereEleve(latin, e, 1, false, 1));
  TOptionsNettoyage options;
  options.SupprimerOptionsEleves = 1;
  essai::NettoyerBaseDeTest(options);
  EXPECT_EQ(Matieres(e, 0), std::vector<uint32_t>{latin});
  EXPECT_TRUE(Matieres(e, 1).empty());
}

}  // namespace
}  // namespace korvale
