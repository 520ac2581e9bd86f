/*
 * Checks how the subject rows of a class's grade statement are built, ordered, hidden and copied
 * to other classes. The tests build rows from the services of 6A, act on them, then read the
 * results back from the rows and from the stored services. Rank and visibility live on the
 * service, while the "customised" mark lives on the class, so the tests check the two separately.
 * Ranks are renumbered before a row is moved or copied, because the expected values count rows
 * from 1.
 */
#include "screens/grades/KorOrdreMatieresReleve.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/orders/KorOrdreReseau.h"
#include "domain/orders/KorOrdresClasse.h"
#include "domain/reference/KorServiceOperations.h"
#include "network/orders/OrdreReseau.h"
#include "tests/domain/grades/MoyennesDeTest.h"

namespace korvale {
namespace {

// Class 6A (the averages set-up: maths by MARTIN) with english by MARTIN for two groups, and
// french by DURAND; 6B with its own english and maths.
class OrdreMatieres : public essai::MoyennesDeTest {
 protected:
  void AvantBase() override {
    MoyennesDeTest::AvantBase();
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    InitialiserOrdresClasse();
  }
  void SetUp() override {
    MoyennesDeTest::SetUp();
    anglais = CreerM("ANGLAIS");
    francais = CreerM("FRANCAIS");
    durand = CreerP("DURAND");
    g1 = CreerG("G1");
    g2 = CreerG("G2");
    // The two group services share subject and teacher, which is what lets them merge into a
    // single row.
    anglais1 = Service(anglais, prof, classe, g1);
    anglais2 = Service(anglais, prof, classe, g2);
    fr = Service(francais, durand, classe, 0);
    sixiemeB = CreerC("6B");
    // In 6B english is taught by DURAND, not by MARTIN as in 6A, so a copy between the classes can
    // only match on the subject.
    anglaisB = Service(anglais, durand, sixiemeB, 0);
    mathsB = Service(maths, prof, sixiemeB, 0);
    // A service that could not be created has id 0 and turns the whole product into 0.
    ASSERT_NE(anglais1 * anglais2 * fr * anglaisB * mathsB, 0u);
  }
  // Reads the rank from the stored service record, not from the rows in memory; a service that was
  // never ordered gives -1.
  static int32_t Ordre(uint32_t s) { return CopieArticle<TArticleService>(TableService(), s).RangBulletin; }
  static std::vector<std::string> Matieres(const std::vector<TLigneOrdreMatiere>& lignes) {
    std::vector<std::string> m;
    for (const TLigneOrdreMatiere& l : lignes) m.push_back(DonnerLibelleMatiereOrdre(l));
    return m;
  }
  uint32_t anglais = 0, francais = 0, durand = 0, g1 = 0, g2 = 0, anglais1 = 0, anglais2 = 0, fr = 0;
  uint32_t sixiemeB = 0, anglaisB = 0, mathsB = 0;
};

TEST_F(OrdreMatieres, ServicesOfOneSubjectAndTeacherMakeOneRowThatMovesTogether) {
  std::vector<TLigneOrdreMatiere> lignes = ConstruireLignesOrdreMatieres(classe);
  // Without an order of their own the services follow their subjects' labels.
  ASSERT_EQ(Matieres(lignes), (std::vector<std::string>{"ANGLAIS", "FRANCAIS", "MATHS"}));
  EXPECT_EQ(lignes[0].Services, (std::vector<uint32_t>{anglais1, anglais2}));
  EXPECT_EQ(DonnerGroupesOrdre(lignes[0]), "G1 G2");
  EXPECT_EQ(DonnerProfesseursOrdre(lignes[0]), DonnerProfesseursOrdre(lignes[2]));  // one teacher, once
  // Ranks become 1, 2, 3 in row order, and this alone does not mark the class as customised.
  RenumeroterOrdreMatieres(lignes);
  EXPECT_FALSE(EstRelevePersonnalise(classe));
  // Moving ANGLAIS down swaps ranks 1 and 2: both english services go to 2 and french to 1. The
  // vector passed in is reordered as well, so it is checked without a rebuild.
  ASSERT_TRUE(DescendreLigneOrdreMatiere(lignes, 0, classe));
  EXPECT_EQ(Matieres(lignes), (std::vector<std::string>{"FRANCAIS", "ANGLAIS", "MATHS"}));
  EXPECT_EQ(Ordre(anglais1), 2);
  EXPECT_EQ(Ordre(anglais2), 2);
  EXPECT_EQ(Ordre(fr), 1);
  EXPECT_TRUE(EstRelevePersonnalise(classe));
  EXPECT_FALSE(EstRelevePersonnalise(sixiemeB));
  // The other class's services keep theirs.
  EXPECT_EQ(Ordre(anglaisB), -1);
}

TEST_F(OrdreMatieres, OpeningRenumbersTheOrdersAndTheArrowsStopAtTheEnds) {
  // Ranks with gaps: 5, 9 and 12 sort the rows against their labels, and renumbering then closes
  // the gaps.
  ModifierOrdreServices({service}, 5);
  ModifierOrdreServices({fr}, 9);
  ModifierOrdreServices({anglais1, anglais2}, 12);
  std::vector<TLigneOrdreMatiere> lignes = ConstruireLignesOrdreMatieres(classe);
  EXPECT_EQ(Matieres(lignes), (std::vector<std::string>{"MATHS", "FRANCAIS", "ANGLAIS"}));
  RenumeroterOrdreMatieres(lignes);
  EXPECT_EQ(Ordre(service), 1);
  EXPECT_EQ(Ordre(fr), 2);
  EXPECT_EQ(Ordre(anglais1), 3);
  // Ranks count rows, not services, so the second english service shares 3 with the first instead
  // of taking 4.
  EXPECT_EQ(Ordre(anglais2), 3);
  // A refused move at either end returns false and leaves the class unmarked.
  EXPECT_FALSE(MonterLigneOrdreMatiere(lignes, 0, classe));
  EXPECT_FALSE(DescendreLigneOrdreMatiere(lignes, 2, classe));
  EXPECT_FALSE(EstRelevePersonnalise(classe));
  ASSERT_TRUE(MonterLigneOrdreMatiere(lignes, 1, classe));
  EXPECT_EQ(Matieres(lignes), (std::vector<std::string>{"FRANCAIS", "MATHS", "ANGLAIS"}));
  EXPECT_TRUE(EstRelevePersonnalise(classe));
  // The default order: by label, renumbered, the mark cleared.
  OrdreParDefautMatieres(lignes, classe);
  EXPECT_EQ(Matieres(lignes), (std::vector<std::string>{"ANGLAIS", "FRANCAIS", "MATHS"}));
  EXPECT_EQ(Ordre(anglais2), 1);
  EXPECT_EQ(Ordre(service), 3);
  EXPECT_FALSE(EstRelevePersonnalise(classe));
}

TEST_F(OrdreMatieres, VisibilityAndTheModelClassCopy) {
  std::vector<TLigneOrdreMatiere> lignes = ConstruireLignesOrdreMatieres(classe);
  RenumeroterOrdreMatieres(lignes);
  // Row 0 is ANGLAIS, so a single toggle hides the services of both groups.
  BasculerVisibiliteLigneOrdreMatiere(lignes[0]);
  EXPECT_FALSE(EstServiceVisibleReleve(anglais1));
  EXPECT_FALSE(EstServiceVisibleReleve(anglais2));
  EXPECT_TRUE(EstServiceVisibleReleve(fr));
  EXPECT_FALSE(ConstruireLignesOrdreMatieres(classe)[0].Visible);
  // 6B takes 6A's order and visibility by subject, and both classes are marked.
  const uint32_t cinquieme = CreerC("5A");
  CopierOrdreMatieresModele(classe, {sixiemeB, cinquieme});
  EXPECT_EQ(Ordre(anglaisB), 1);
  EXPECT_FALSE(EstServiceVisibleReleve(anglaisB));
  // Maths keeps rank 3 from the model although 6B has no french; the copy does not close the gap
  // at 2.
  EXPECT_EQ(Ordre(mathsB), 3);
  EXPECT_TRUE(EstRelevePersonnalise(sixiemeB));
  // 5A has no services to reorder, yet being a target of the copy is enough to mark it.
  EXPECT_TRUE(EstRelevePersonnalise(cinquieme));
  EXPECT_FALSE(EstRelevePersonnalise(classe));
}

}  // namespace
}  // namespace korvale
