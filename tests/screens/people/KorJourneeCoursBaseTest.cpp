/*
 * Tests which lessons are gathered for a student or a class in a given week, using real course,
 * class and group tables. The fixture adds the network orders and the courses to the school test
 * base, and undoes its global registrations afterwards. The test creates lessons tied to a class
 * or to a group, sets an owner on a gathering object and compares the course numbers found.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "domain/orders/KorOrdreReseau.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/structure/KorCours.h"
#include "network/orders/OrdreReseau.h"
#include "screens/people/KorGrilleBase.h"
#include "screens/people/KorJourneeCours.h"
#include "tests/domain/reference/ServiceDeTest.h"

namespace korvale {
namespace {

// The day's gathering over the base: a student's, a class's or a teacher's lessons of a week.
class JourneeBaseEssai : public TJourneeCoursBase {
 public:
  // Sorted so that comparisons do not depend on the order in which lessons are gathered.
  std::vector<uint32_t> Rassembler(int32_t semaine) {
    std::vector<TCoursJournee> cours;
    RassemblerCours(semaine, cours);
    std::vector<uint32_t> numeros;
    for (const TCoursJournee& c : cours) numeros.push_back(c.Numero);
    std::sort(numeros.begin(), numeros.end());
    return numeros;
  }
};

class JourneeCoursBase : public essai::ScolariteDeTest {
 protected:
  void AvantBase() override {
    ScolariteDeTest::AvantBase();
    // Copied before the initialisations below, so that TearDown can put back the hooks as they
    // stood before them.
    crochetsCours_ = CrochetsCours();
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    InitialiserCours();
  }
  void TearDown() override {
    ScolariteDeTest::TearDown();
    for (uint32_t famille : {0x460000u, 0x470000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
    CrochetsCours() = crochetsCours_;
  }
  // Creates a lesson of two places held in a single week. Returns its record number, read from the
  // course table's current position just after creation, or 0 if creation fails.
  static uint32_t Cours(uint32_t classe, uint32_t groupe, uint32_t place, int32_t semaine, uint8_t alternance = 2) {
    TArticleCours a{};
    a.Classe = classe;
    a.Groupe = groupe;
    a.Place = place;
    a.Duree = 2;
    a.Alternance = alternance;
    a.Domaine.Ajouter(semaine);
    return CreerCours(a) ? TableCours().NumeroCourant() : 0;
  }

 private:
  TCrochetsCours crochetsCours_;
};

TEST_F(JourneeCoursBase, TheWeekLessonsOfAStudentAndOfAClass) {
  // The base's school year is the classes' one, its first week computed as a loaded base has it.
  ParametresBase().DebutAnneeScolaire = DonnerDebutAnneeScolaireClasses();
  ParametresBase().FinAnneeScolaire = DonnerFinAnneeScolaireClasses();
  CalculerDebutPremiereSemaine();
  const uint32_t a = CreerC("6A"), b = CreerC("6B"), g = CreerG("G1");
  const uint32_t eleve = CreerE("MARTIN");
  ASSERT_NE(eleve, 0u);
  ASSERT_TRUE(CreerRelationClasseEleve(a, eleve, DonnerDebutAnneeScolaireClasses(), DonnerFinAnneeScolaireClasses()));
  // MARTIN is the only link between 6A and G1, and the class's result below depends on it.
  AffecterEleveAGroupe(eleve, g, DonnerDebutAnneeScolaireClasses(), DonnerFinAnneeScolaireClasses());
  const uint32_t deA = Cours(a, 0, 0, 3), deAAutreSemaine = Cours(a, 0, 4, 4), deG = Cours(0, g, 6, 3),
                 deB = Cours(b, 0, 0, 3);
  // A single 0 makes the product 0, so one check covers the four creations.
  ASSERT_NE(deA * deAAutreSemaine * deG * deB, 0u);
  // Puts the table on a known record, so that the later check can tell whether gathering restored
  // it.
  ASSERT_TRUE(LireArticleXi(TableCours().Xi(), deB));

  JourneeBaseEssai jour;
  jour.DefinirEleve(eleve);
  // One lesson comes through the student's class and the other through his group; the lesson of 6B
  // at the same place stays out.
  EXPECT_EQ(jour.Rassembler(3), (std::vector<uint32_t>{deA, deG}));
  EXPECT_EQ(jour.Rassembler(4), (std::vector<uint32_t>{deAAutreSemaine}));
  // The course table stays where it was.
  EXPECT_EQ(TableCours().NumeroCourant(), deB);

  JourneeBaseEssai classe;
  classe.DefinirGroupe(a);
  // The group's lesson names no class, yet it belongs to 6A's week because a student of 6A is in
  // the group.
  EXPECT_EQ(classe.Rassembler(3), (std::vector<uint32_t>{deA, deG}));
  JourneeBaseEssai autre;
  autre.DefinirGroupe(b);
  EXPECT_EQ(autre.Rassembler(3), (std::vector<uint32_t>{deB}));
}

}  // namespace
}  // namespace korvale
