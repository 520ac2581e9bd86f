// The year-change steps that empty the past year's tables, over the whole domain.
#include "domain/EtapesNettoyage.h"

#include <gtest/gtest.h>

#include "database/NoyauBase.h"
#include "domain/DemarrageDomaine.h"
#include "domain/grades/KorAppreciation.h"
#include "domain/reference/KorRelationPeriodeClasse.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorRetard.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveCreation.h"
#include "netbase/FormatterEssai.h"
#include "netbase/domain/NettoyageBase.h"
#include "network/Reseau.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "tests/domain/structure/DomaineEntierDeTest.h"
#include "users/ModuleUtilisateurs.h"

namespace korvale {
namespace {

class EtapesNettoyage : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    essai::InitialiserDomaineEntierDeTest();
  }
  static void TearDownTestSuite() { FinaliserDomaine(); }
  void SetUp() override {
    InstallerEtapesNettoyage();  // whatever an earlier test forgot
    DonnerOptionsNettoyage() = {};
    base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
  }
  void TearDown() override { base.reset(); }
  essai::TDossierEssai dossier{"etapesnettoyage"};
  essai::PBaseDomaineDeTest base;
};

TEST_F(EtapesNettoyage, WithNoOptionThePastYearsRecordsGoAndTheStudentsStay) {
  ASSERT_TRUE(CreerClasse("3A"));
  ASSERT_TRUE(CreerEleve("PETIT", "Lea", TableClasse().NumeroCourant(), 40000));
  const uint32_t eleve = TableEleve().NumeroCourant();
  ASSERT_TRUE(CreerAbsenceEleve(eleve, 10, 12, 0, 0));
  ASSERT_TRUE(CreerAbsenceEleve(eleve, 30, 32, 0, 0));
  ASSERT_TRUE(CreerRetard(eleve, 40, 0, 0, {}, 5));
  ASSERT_EQ(TableAbsence().Nombre(), 2u);
  NettoyerBase();
  EXPECT_EQ(TableAbsence().Nombre(), 0u);
  EXPECT_EQ(TableRetard().Nombre(), 0u);
  EXPECT_TRUE(TableEleve().Existe(eleve));  // carried over, not deleted
  EXPECT_TRUE(DonnerRestesNettoyage().empty());
  EXPECT_EQ(ViderTableParSuppressions(".ABE"), 0u);  // an empty table: nothing left
  EXPECT_EQ(ViderTableParSuppressions(".XXX"), 0u);  // no such table
}

// Every step the cleaning runs has its unit once the domain has started; last year's report-card
// appreciations go and every period of a class is open again.
TEST_F(EtapesNettoyage, EveryStepHasItsUnitAndTheAppreciationsAndClosuresOfThePastYearGo) {
  EXPECT_EQ(EtapesNettoyageNonEnregistrees(), std::vector<std::string>{});
  ASSERT_TRUE(CreerClasse("3B"));
  const uint32_t classe = TableClasse().NumeroCourant();
  ASSERT_TRUE(CreerEleve("GRAND", "Luc", classe, 40000));
  const uint32_t eleve = TableEleve().NumeroCourant();
  ASSERT_TRUE(CreerAppreciation(eleve, classe, 0, "Bon trimestre", 1, 0));
  ASSERT_EQ(TableAppreciation().Nombre(), 1u);
  ASSERT_TRUE(RechercherRelationPeriodeClasse(classe, 1));
  ASSERT_TRUE(ModifierClotureNotesRelationPeriodeClasse(1));
  ASSERT_TRUE(ModifierClotureAppreciationsRelationPeriodeClasse(1));
  NettoyerBase();
  EXPECT_EQ(TableAppreciation().Nombre(), 0u);
  ASSERT_TRUE(RechercherRelationPeriodeClasse(classe, 1));
  EXPECT_EQ(RelationPeriodeClasseCourante().ClotureNotes, 0);
  EXPECT_EQ(RelationPeriodeClasseCourante().ClotureAppreciations, 0);
}

}  // namespace
}  // namespace korvale
