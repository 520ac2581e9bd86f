#include <gtest/gtest.h>

#include "domain/structure/KorEleveCreation.h"
#include "domain/structure/KorResponsableOperations.h"
#include "exchange/national/BaseDbXMLSconetKOR.h"
#include "tests/domain/structure/ResponsableDeTest.h"

namespace korvale {
namespace {

class TerminerTransfertSconet : public essai::Responsable {};

TEST_F(TerminerTransfertSconet, EqualGuardianRecordsBecomeOneAndOrphansGo) {
  const uint32_t g = CreerResponsableEssai(ModeleResponsable("Durand", "Paul", "Durand", "Eve"));
  const uint32_t double_ = CreerResponsableEssai(ModeleResponsable("Durand", "Paul", "Durand", "Eve"));
  const uint32_t autre = CreerResponsableEssai(ModeleResponsable("Durand", "Paul", "Martin", "Eve"));
  CreerResponsableEssai(ModeleResponsable("Orphelin", "Sans"));
  for (const uint32_t r : {g, double_, autre}) {
    const uint32_t eleve = Creer("Eleve" + std::to_string(r), "A");
    TArticleEleve e = Lire(eleve);
    e.Responsables = Reference(r);
    ASSERT_TRUE(RechercherEleve(eleve));
    ASSERT_TRUE(ModifierArticleEleve(e, false));
  }
  TBaseDbXMLSconetKOR base;
  EXPECT_EQ(base.TerminerTransfert(), nullptr);
  EXPECT_EQ(DonnerNombreResponsables(), 2u);
  EXPECT_EQ(CompterElevesDuResponsable(Reference(g)), 2u);
  EXPECT_EQ(CompterElevesDuResponsable(Reference(autre)), 1u);
}

}  // namespace
}  // namespace korvale
