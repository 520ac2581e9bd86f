#include "screens/people/KorNiveauxEtClasses.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace korvale {
namespace {

// Levels 1 (blank), 2 and 3 in name order 1, 3, 2; classes 10..13 with their name positions.
struct NiveauxFixture : TSourceNiveauxEtClasses {
  std::map<uint32_t, std::vector<uint32_t>> classes{{1, {}}, {2, {12, 10}}, {3, {}}};
  std::map<uint32_t, int32_t> rangs{{10, 1}, {12, 4}};
  std::vector<uint32_t> Niveaux() override { return {1, 3, 2}; }
  std::vector<uint32_t> ClassesDuNiveau(uint32_t n) override { return classes[n]; }
  int32_t RangClasse(uint32_t c) override { return rangs[c]; }
};

TEST(KorNiveauxEtClasses, EachLevelIsFollowedByItsClassesInNameOrder) {
  NiveauxFixture source;
  PXi table = nullptr;
  ConstruireTableNiveauxEtClasses(table, source);
  std::vector<std::vector<int64_t>> lignes;
  for (const TNiveauOuClasse& l : LignesNiveauxEtClasses(table)) lignes.push_back({l.Ordre, l.Numero, l.EstNiveau});
  // Level 1 (the first in name order) is left out; level 3 has no class: one row.
  EXPECT_EQ(lignes, (std::vector<std::vector<int64_t>>{
                        {20000000, 3, 1}, {30000000, 2, 1}, {30000001, 10, 0}, {30000004, 12, 0}}));
  DetruireXi(table);
}

}  // namespace
}  // namespace korvale
