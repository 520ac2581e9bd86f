// The engine's relation walks over a real relation table (students in groups): the records of
// one element by key (by field, with a dated window and a second field, or by the key's first
// segments), their distinct linked records, and the walk that makes each linked record current.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/RelationsDatees.h"
#include "domain/structure/TableDomaine.h"
#include "tests/domain/reference/ServiceDeTest.h"

namespace korvale {
namespace {

using essai::JourScolaire;
using TArticleRGE = TArticleRelationGroupeEleve;

class RelationsTableDomaine : public essai::ScolariteDeTest {
 protected:
  void SetUp() override {
    essai::ScolariteDeTest::SetUp();
    g = CreerG("G"), h = CreerG("H");
    e = CreerE("E"), f = CreerE("F");
    // e in g twice (autumn, spring), f in g all year, e in h in the autumn.
    ASSERT_TRUE(CreerRelationGroupeEleve(g, e, JourScolaire(9, 2), JourScolaire(10, 31)));
    ASSERT_TRUE(CreerRelationGroupeEleve(g, e, JourScolaire(3, 1), JourScolaire(6, 30)));
    ASSERT_TRUE(CreerRelationGroupeEleve(g, f, JourScolaire(9, 2), JourScolaire(6, 30)));
    ASSERT_TRUE(CreerRelationGroupeEleve(h, e, JourScolaire(9, 2), JourScolaire(10, 31)));
  }
  std::vector<uint32_t> DuGroupe(uint32_t groupe, double debut, double fin) const {
    return RelationsSurPeriode(TableRelationGroupeEleve(), 2, &TArticleRGE::Groupe, groupe, debut, fin);
  }
  static uint32_t EleveDe(uint32_t relation) {
    return CopieArticle<TArticleRGE>(TableRelationGroupeEleve(), relation).Eleve;
  }

  uint32_t g = 0, h = 0, e = 0, f = 0;
};

TEST_F(RelationsTableDomaine, TheRecordsOfAnElementByKeyInAWindowAndWithASecondField) {
  // Key 2 (group, end, student): the group's records in end-date order (then by student), none
  // of another group.
  const std::vector<uint32_t> annee = DuGroupe(g, 0, FIN_DES_TEMPS);
  ASSERT_EQ(annee.size(), 3u);
  EXPECT_EQ((std::vector<uint32_t>{EleveDe(annee[0]), EleveDe(annee[1]), EleveDe(annee[2])}),
            (std::vector<uint32_t>{e, e, f}));
  // The window keeps the records that overlap it, both bounds included.
  EXPECT_EQ(DuGroupe(g, JourScolaire(11, 1), JourScolaire(2, 28)).size(), 1u);
  EXPECT_EQ(DuGroupe(g, JourScolaire(10, 31), JourScolaire(3, 1)).size(), 3u);
  EXPECT_TRUE(DuGroupe(CreerG("Vide"), 0, FIN_DES_TEMPS).empty());
  // Key 4 (student, group, end) held to one group by the second field.
  TArticleRGE modele{};
  modele.Groupe = h;
  const std::vector<uint32_t> eDansH = RelationsSurPeriode(TableRelationGroupeEleve(), 4, &TArticleRGE::Eleve, e, 0,
                                                           FIN_DES_TEMPS, modele, &TArticleRGE::Groupe);
  ASSERT_EQ(eDansH.size(), 1u);
  EXPECT_EQ(CopieArticle<TArticleRGE>(TableRelationGroupeEleve(), eDansH[0]).Groupe, h);
  EXPECT_EQ(NumerosParChamp(TableRelationGroupeEleve(), 3, &TArticleRGE::Eleve, e).size(), 3u);
  // The same records by the key's first segments (student; student and group); no such key: none.
  TArticleRGE eEtG{};
  eEtG.Eleve = e;
  eEtG.Groupe = g;
  EXPECT_EQ(TableRelationGroupeEleve().NumerosPrefixeCle(4, &eEtG, 1).size(), 3u);
  EXPECT_EQ(TableRelationGroupeEleve().NumerosPrefixeCle(4, &eEtG, 2).size(), 2u);
  EXPECT_TRUE(TableRelationGroupeEleve().NumerosPrefixeCle(9, &eEtG, 1).empty());
  EXPECT_EQ(ValeursDistinctes(TableRelationGroupeEleve(), annee, &TArticleRGE::Eleve),
            (std::vector<uint32_t>{e, f}));
}

TEST_F(RelationsTableDomaine, TheLinkedWalkMakesEachLinkedRecordCurrentAndKeepsBothPositions) {
  const std::vector<uint32_t> annee = DuGroupe(g, 0, FIN_DES_TEMPS);
  TTableDomaine &relations = TableRelationGroupeEleve(), &eleves = TableEleve();
  ASSERT_TRUE(LireArticleXi(eleves.Xi(), f));
  ASSERT_TRUE(LireArticleXi(relations.Xi(), annee[1]));
  // Each relation with its student: the relation current, the student it names current.
  std::vector<uint32_t> vus;
  EXPECT_FALSE(ParcourirLies(relations, annee, eleves, &TArticleRGE::Eleve, [&] {
    EXPECT_EQ(RelationGroupeEleveCourante().Eleve, eleves.NumeroCourant());
    return vus.push_back(eleves.NumeroCourant()), false;
  }));
  EXPECT_EQ(vus, (std::vector<uint32_t>{e, e, f}));
  // Each student once, in record-number order.
  vus.clear();
  ParcourirLies(
      relations, annee, eleves, &TArticleRGE::Eleve, [&] { return vus.push_back(eleves.NumeroCourant()), false; },
      true);
  EXPECT_EQ(vus, (std::vector<uint32_t>{e, f}));
  // The first step that answers true ends the walk and is its answer.
  int appels = 0;
  EXPECT_TRUE(ParcourirLies(relations, annee, eleves, &TArticleRGE::Eleve, [&] { return ++appels == 2; }));
  EXPECT_EQ(appels, 2);
  EXPECT_EQ(eleves.NumeroCourant(), f);
  EXPECT_EQ(relations.NumeroCourant(), annee[1]);
  // A relation that is gone is skipped.
  ASSERT_TRUE(relations.SurReference(annee[0], [&] { return relations.Supprimer(), true; }));
  appels = 0;
  EXPECT_FALSE(ParcourirLies(relations, annee, eleves, &TArticleRGE::Eleve, [&] { return ++appels, false; }));
  EXPECT_EQ(appels, 2);
}

// The load's clean-up of a dated table: each membership brought inside the school year; a
// membership already inside it is not written again.
TEST_F(RelationsTableDomaine, ClampingToTheYearWritesOnlyTheMembershipsThatReachPastIt) {
  const double s = JourScolaire(9, 2), e = s + 364;
  TTableDomaine& relations = TableRelationGroupeEleve();
  const uint32_t k = CreerG("K");
  const struct {
    double Debut, Fin, DebutApres, FinApres;
  } CAS[] = {{s - 30, JourScolaire(10, 31), s, JourScolaire(10, 31)},
             {JourScolaire(3, 1), e + 30, JourScolaire(3, 1), e},
             {s - 1, FIN_DES_TEMPS, s, e},
             {s, e, s, e}};
  std::vector<uint32_t> numeros;
  for (const auto& c : CAS) {
    // One student each: the clamped memberships end on the same day.
    ASSERT_TRUE(CreerRelationGroupeEleve(k, CreerE("K" + std::to_string(numeros.size())), c.Debut, c.Fin));
    numeros.push_back(relations.NumeroCourant());
  }
  static std::vector<uint32_t> ecrits;
  ecrits.clear();
  BornerRelationsDatees(relations, s, e, +[](const TArticleRGE& a) {
    ecrits.push_back(TableRelationGroupeEleve().NumeroCourant());
    return ModifierArticleRelationGroupeEleve(a);
  });
  std::sort(ecrits.begin(), ecrits.end());
  EXPECT_EQ(ecrits, (std::vector<uint32_t>{numeros[0], numeros[1], numeros[2]}));
  for (size_t i = 0; i < numeros.size(); ++i) {
    const TArticleRGE a = CopieArticle<TArticleRGE>(relations, numeros[i]);
    EXPECT_EQ(a.Debut, CAS[i].DebutApres) << i;
    EXPECT_EQ(a.Fin, CAS[i].FinApres) << i;
  }
}

}  // namespace
}  // namespace korvale
