/*
 * Checks two decisions of an import: whether four elements lack a matching service in the base,
 * and whether a source entity matters under the current options. The first looks the service up
 * among those the test created. The second reads its options and the usage callback from globals,
 * which the test fills before the call and the fixture empties afterwards.
 */
#include "exchange/bases/EntitesARapprocher.h"

#include <gtest/gtest.h>

#include "domain/reference/KorCorrespondance.h"
#include "tests/domain/reference/ServiceDeTest.h"

namespace korvale {
namespace {

class EntitesARapprocher : public essai::ScolariteDeTest {
 protected:
  void TearDown() override {
    ServicesImportEntites().Usage.Vider();
    EtatImportEntites() = {};
    ScolariteDeTest::TearDown();
  }
};

TEST_F(EntitesARapprocher, AServiceOfTheFourElementsIsFoundOnlyWhenTheBaseHoldsIt) {
  const uint32_t maths = CreerM("MATHS"), prof = CreerP("DUPONT"), a = CreerC("6A"), b = CreerC("6B");
  ASSERT_NE(CreerS(1, maths, prof, a, 0), 0u);
  EXPECT_FALSE(EstSansServiceExistant(maths, prof, a, 0));
  // The match is exact: another class, or teacher 0 instead of DUPONT, finds no service.
  EXPECT_TRUE(EstSansServiceExistant(maths, prof, b, 0));
  EXPECT_TRUE(EstSansServiceExistant(maths, 0, a, 0));
}

TEST_F(EntitesARapprocher, WhatMattersToTheImportFollowsItsOptionsAndWhatTheDataName) {
  // Source ident 1 is named by everything, 2 by nothing.
  ServicesImportEntites().Usage.Installer("essai", [](TUsageImport, uint32_t source) { return source == 1; });
  struct Cas {
    uint8_t options;
    uint8_t genre;
    uint32_t source;
    bool creation;
    bool attendu;
  };
  // creation can reverse the answer: under OIL_MajProfesseurs teacher 2 counts when it is false
  // and not when it is true.
  const Cas cas[] = {
      {0, GC_Matiere, 2, false, true},  // neither timetables nor absences: every subject
      {OIL_EmploisDuTemps, GC_Matiere, 2, false, false},
      {OIL_AbsencesProfesseurs, GC_Matiere, 1, false, true},
      {0, GC_Professeur, 1, false, false},
      {OIL_MajProfesseurs, GC_Professeur, 2, false, true},
      {OIL_MajProfesseurs, GC_Professeur, 2, true, false},  // updating creates no teacher
      {OIL_Construction, GC_Professeur, 2, true, true},
      {OIL_EmploisDuTemps, GC_Professeur, 1, true, true},
      {OIL_MajEleves, GC_Classe, 1, false, true},
      {OIL_MajEleves, GC_Groupe, 2, false, false},
      {OIL_Construction, GC_Groupe, 2, false, true},
  };
  for (const Cas& c : cas) {
    // to_string prints the uint8_t values as numbers; streamed directly they would appear as
    // characters.
    SCOPED_TRACE(std::to_string(c.options) + " " + std::to_string(c.genre) + " " + std::to_string(c.source));
    EtatImportEntites().OptionsImportLum = c.options;
    EXPECT_EQ(EstEntiteConcernee(c.genre, c.source, c.creation), c.attendu);
  }
}

}  // namespace
}  // namespace korvale
