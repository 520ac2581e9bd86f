/*
 * Checks the walk that visits a class's courses between two dates together with those of the
 * groups its students belong to. The fixture copies the hooks before the tables are started and
 * puts them back afterwards, because they are shared by the whole program. Its helpers build
 * students with their memberships and short courses of week 3, and the test compares the record
 * numbers the walk hands over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/orders/KorOrdreReseau.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorGroupe.h"
#include "network/orders/OrdreReseau.h"
#include "tests/domain/structure/EleveDeTest.h"

namespace korvale {
namespace {

// Students in classes (their memberships over the whole year) and groups, with courses.
class CoursEleves : public essai::Eleve {
 protected:
  // The copies come first because the initialisers that follow may install their own hooks; taken
  // later, they would carry those hooks into other tests.
  void AvantBase() override {
    crochetsCours_ = CrochetsCours();
    crochetsGroupe_ = CrochetsGroupe();
    crochetsRelation_ = CrochetsRelationGroupeEleve();
    crochetsRelationClasse_ = CrochetsRelationClasseEleve();
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    InitialiserClasse();
    InitialiserRelationGroupeEleve();
    InitialiserCours();
    InitialiserRelationClasseEleve();
  }
  void TearDown() override {
    essai::Eleve::TearDown();
    // A null handler withdraws the request family, so no request reaches tables that the parent's
    // TearDown has just closed down.
    for (uint32_t famille : {0x0E0000u, 0x130000u, 0x140000u, 0x2D0000u, 0x360000u, 0x370000u, 0x460000u, 0x470000u})
      EnregistrerFamilleRequetes(famille, 0, nullptr);
    CrochetsCours() = crochetsCours_;
    CrochetsGroupe() = crochetsGroupe_;
    CrochetsRelationGroupeEleve() = crochetsRelation_;
    CrochetsRelationClasseEleve() = crochetsRelationClasse_;
  }
  // A student of the class, in the groups, over the whole year.
  uint32_t EleveDe(const std::string& nom, uint32_t classe, std::vector<uint32_t> groupes) {
    // Creer leaves the new student current in the table, which is where the record number is read.
    // A refused creation gives 0.
    const uint32_t eleve = Creer(nom, "P") != 0 ? table->NumeroCourant() : 0;
    const TParametresBase& p = ParametresBase();
    EXPECT_TRUE(AffecterEleveAClasse(eleve, classe, p.DebutAnneeScolaire, p.FinAnneeScolaire));
    for (uint32_t g : groupes) AffecterEleveAGroupe(eleve, g, p.DebutAnneeScolaire, p.FinAnneeScolaire);
    return eleve;
  }
  // The course lasts one place, in week 3 only. A class or group of 0 means that the course has
  // none.
  static uint32_t Cours(uint32_t classe, uint32_t groupe, uint32_t place) {
    TArticleCours a{};
    a.Classe = classe;
    a.Groupe = groupe;
    a.Place = place;
    a.Duree = 1;
    a.Domaine.Ajouter(3);
    return CreerCours(a) ? TableCours().NumeroCourant() : 0;
  }

 private:
  TCrochetsCours crochetsCours_;
  TCrochetsGroupe crochetsGroupe_;
  TCrochetsRelationGroupeEleve crochetsRelation_;
  TCrochetsRelationClasseEleve crochetsRelationClasse_;
};

TEST_F(CoursEleves, AClassWalkBetweenDatesTakesTheGroupsOfItsStudents) {
  const uint32_t a = CreerClasse("6A") ? TableClasse().NumeroCourant() : 0;
  const uint32_t b = CreerClasse("6B") ? TableClasse().NumeroCourant() : 0;
  std::vector<uint32_t> g;
  for (const char* nom : {"G1", "G2", "G3"}) g.push_back(CreerGroupe(nom) ? TableGroupe().NumeroCourant() : 0);
  EleveDe("UN", a, {g[0]});
  EleveDe("DEUX", a, {g[0], g[1]});
  EleveDe("TROIS", b, {g[2]});
  // Two students of 6A are in G1, yet the course of G1 is expected once. Each course has a place
  // of its own within its class or group, and the expected order is the class first, then the
  // groups.
  const uint32_t deA = Cours(a, 0, 2), deA2 = Cours(a, 0, 3), deG1 = Cours(0, g[0], 4), deG2 = Cours(0, g[1], 5);
  Cours(b, 0, 2);
  Cours(0, g[2], 6);  // a group of another class's student
  // The range is a whole week: the Monday of week 3 and the six days after it.
  const TDateTime debut = DonnerDateDePlace(DonnerPlaceAnnuelle(0, 3)), fin = debut + 6;
  std::vector<uint32_t> vus;
  EXPECT_TRUE(ParcourirCoursClasseEtGroupesEntreDates(
      a, [&] { return vus.push_back(TableCours().NumeroCourant()), false; }, false, debut, fin));
  EXPECT_EQ(vus, (std::vector<uint32_t>{deA, deA2, deG1, deG2}));
  // A step that answers true ends each walk, not the whole: the class's, then each group's.
  vus.clear();
  EXPECT_TRUE(ParcourirCoursClasseEtGroupesEntreDates(
      a, [&] { return vus.push_back(TableCours().NumeroCourant()), true; }, false, debut, fin));
  EXPECT_EQ(vus, (std::vector<uint32_t>{deA, deG1, deG2}));
  // Another week: nothing, and still true.
  vus.clear();
  EXPECT_TRUE(ParcourirCoursClasseEtGroupesEntreDates(
      a, [&] { return vus.push_back(TableCours().NumeroCourant()), false; }, false, debut + 7, fin + 7));
  EXPECT_TRUE(vus.empty());
}

}  // namespace
}  // namespace korvale
