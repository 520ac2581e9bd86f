/*
 * Checks which disciplines ChoisirDisciplines keeps from one shared list of exam relations, as the
 * teacher's record and his own teaching vary from case to case.
 */
#include "screens/people/KorMetaMatieres.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvale {
namespace {

// Exams' relations: 10 twice, 11 optional and excluded, 12 optional only, 13 excluded only.
const std::vector<TDisciplineExamen> RelationsExamens = {
    {10, 0, 0}, {11, 1, 1}, {12, 1, 0}, {10, 0, 0}, {13, 0, 1}, {0, 0, 0}};

TEST(KorMetaMatieres, TheDisciplinesATeacherSees) {
  const auto enseigne = [](uint32_t m) { return m == 12; };
  struct Cas {
    const char* nom;
    TProfesseurDisciplines professeur;
    std::vector<uint32_t> attendu;
  };
  // The full answer {10, 12, 13} also fixes the filtering: 10 comes once, 11 goes because both its
  // flags are set, and discipline 0 is dropped.
  const std::vector<Cas> cas = {
      {"a user without teacher record sees all", {true, false, enseigne}, {10, 12, 13}},
      {"a principal teacher sees all", {false, true, enseigne}, {10, 12, 13}},
      {"another teacher sees what he teaches", {false, false, enseigne}, {12}},
      {"a teacher teaching nothing sees nothing", {false, false, {}}, {}},
  };
  for (const Cas& c : cas) EXPECT_EQ(ChoisirDisciplines(RelationsExamens, c.professeur), c.attendu) << c.nom;
}

}  // namespace
}  // namespace korvale
