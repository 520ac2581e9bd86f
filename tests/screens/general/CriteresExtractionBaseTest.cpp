// The extraction criteria over a test base's classes, groups and memberships.
#include <gtest/gtest.h>

#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorGroupe.h"
#include "screens/general/UtilitairesEcrans.h"
#include "tests/domain/structure/EleveDeTest.h"

namespace korvale {
namespace {

class CriteresBase : public essai::Eleve {
 protected:
  void AvantBase() override {
    crochetsClasse_ = CrochetsClasse();
    crochetsGroupe_ = CrochetsGroupe();
    crochetsRelation_ = CrochetsRelationGroupeEleve();
    InitialiserClasse();
    InitialiserRelationClasseEleve();
    InitialiserRelationGroupeEleve();
  }
  void SetUp() override {
    Eleve::SetUp();
    InitialiserCriteresExtraction();
  }
  void TearDown() override {
    LibererCriteresExtraction();
    essai::Eleve::TearDown();
    for (uint32_t famille : {0x0E0000u, 0x130000u, 0x140000u, 0x150000u, 0x170000u, 0x360000u, 0x370000u})
      EnregistrerFamilleRequetes(famille, 0, nullptr);
    CrochetsClasse() = crochetsClasse_;
    CrochetsGroupe() = crochetsGroupe_;
    CrochetsRelationGroupeEleve() = crochetsRelation_;
  }
  static uint32_t Classe(const std::string& nom) { return CreerClasse(nom) ? TableClasse().NumeroCourant() : 0; }
  uint32_t EleveDe(const std::string& nom, uint32_t classe) {
    const uint32_t e = Creer(nom, "P") != 0 ? table->NumeroCourant() : 0;
    const TParametresBase& p = ParametresBase();
    if (classe != 0) {
      EXPECT_TRUE(AffecterEleveAClasse(e, classe, p.DebutAnneeScolaire, p.FinAnneeScolaire));
    }
    return e;
  }
  bool Passe(uint32_t eleve) {
    TTableDomaine::TPosition position(*table);
    LireArticleXi(table->Xi(), eleve);
    return EleveRespecteCriteres();
  }

 private:
  TCrochetsClasse crochetsClasse_;
  TCrochetsGroupe crochetsGroupe_;
  TCrochetsRelationGroupeEleve crochetsRelation_;
};

TEST_F(CriteresBase, AfterAResetEveryStudentOfAClassOutOfHistoryPasses) {
  const uint32_t a = Classe("6A"), b = Classe("6B");
  ASSERT_NE(b, 0u);
  const uint32_t deA = EleveDe("UN", a), deB = EleveDe("DEUX", b), sans = EleveDe("TROIS", 0);
  ASSERT_TRUE(LireArticleXi(TableClasse().Xi(), b));
  ASSERT_TRUE(ModifierHistoriqueClasse(1));
  ReinitialiserCriteresExtraction();
  EXPECT_TRUE(Passe(deA));
  EXPECT_FALSE(Passe(deB));   // a history class is not among the classes
  EXPECT_FALSE(Passe(sans));
  // By groups, a student without any group fails, his class selected or not.
  CriteresExtractionEleves.GenreCritere = 1;
  EXPECT_FALSE(Passe(deA));
}

}  // namespace
}  // namespace korvale
