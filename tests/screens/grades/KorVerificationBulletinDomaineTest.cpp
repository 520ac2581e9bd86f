#include "screens/grades/KorVerificationBulletinDomaine.h"

#include <gtest/gtest.h>

#include "domain/grades/KorAppreciation.h"
#include "domain/grades/KorBulletin.h"
#include "tests/domain/grades/MoyennesDeTest.h"

namespace korvale {
namespace {

using essai::N;

// Class 6A with its maths service and the first term selected.
class VerificationDansBase : public essai::MoyennesDeTest {
 protected:
  void AvantBase() override {
    MoyennesDeTest::AvantBase();
    InitialiserBulletin();
    InitialiserAppreciation();
  }
  void TearDown() override {
    for (uint32_t famille : {0x100000u, 0x390000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
    MoyennesDeTest::TearDown();
  }
};

TEST_F(VerificationDansBase, FiveAssignmentsOfWhichThreeGradedLeaveTwoMissing) {
  const uint32_t eleve = Eleve("ALBERT", classe);
  const uint32_t autre = Eleve("BERNARD", classe);
  ASSERT_NE(eleve, 0u);
  for (int32_t i = 0; i < 5; ++i)
    ASSERT_NE(Devoir(service, i < 3 ? std::vector<std::pair<uint32_t, TNote>>{{eleve, N(12)}, {autre, N(10)}}
                                   : std::vector<std::pair<uint32_t, TNote>>{{autre, N(10)}}),
              0u);
  const TDevoirsEleveVerifie d = DevoirsEleveDansBase(service, eleve);
  EXPECT_EQ(d.Total, 5);
  EXPECT_EQ(d.Total - d.Notes, 2);
  EXPECT_EQ(DevoirsEleveDansBase(service, autre).Notes, 5);
}

TEST_F(VerificationDansBase, AppreciationsOfBlanksAreMissing) {
  const uint32_t eleve = Eleve("ALBERT", classe);
  ASSERT_TRUE(CreerAppreciation(eleve, classe, service, "   ", 1, 1));
  ASSERT_TRUE(CreerAppreciation(eleve, classe, service, "Bon travail", 1, 2));
  ASSERT_TRUE(CreerAppreciation(eleve, classe, 0, "  ", 1, 7));
  ASSERT_TRUE(CreerAppreciation(eleve, classe, 0, "Assidu", 1, 1));
  EXPECT_TRUE(AppreciationServiceManquanteDansBase(service, eleve, 1, 1, classe));
  EXPECT_FALSE(AppreciationServiceManquanteDansBase(service, eleve, 2, 1, classe));
  EXPECT_TRUE(AppreciationServiceManquanteDansBase(service, eleve, 3, 1, classe));
  EXPECT_TRUE(AppreciationGeneraleManquanteDansBase(eleve, 7, classe, 1));
  EXPECT_FALSE(AppreciationGeneraleManquanteDansBase(eleve, 1, classe, 1));
  EXPECT_TRUE(AppreciationGeneraleManquanteDansBase(eleve, 2, classe, 1));
}

}  // namespace
}  // namespace korvale
