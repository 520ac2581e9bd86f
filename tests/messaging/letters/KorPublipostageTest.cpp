// The mail-merge state as the server sets it up and releases it.
#include "messaging/letters/KorPublipostage.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace korvale {
namespace {

TEST(Publipostage, StartSetsTheCriteriaModeInTheFourBasesAndMakesTheirLists) {
  std::vector<std::pair<int32_t, uint8_t>> modes;
  CrochetsPublipostage().DefinirModeAffichage.Installer("essai", [&](int32_t base, uint8_t mode) { modes.emplace_back(base, mode); });
  InitialiserPublipostage();
  EXPECT_EQ(modes, (std::vector<std::pair<int32_t, uint8_t>>{{0, 2}, {1, 2}, {2, 2}, {3, 2}}));
  EXPECT_FALSE(EstExtractionSelonCriteres());
  EXPECT_FALSE(EstFenetreCriteresFixee());
  ASSERT_TRUE(AjouterEnFinDeListeNumeros(12, ListePublipostage(3)));
  EXPECT_EQ(ListePublipostage(3).nombre, 1u);
  EXPECT_EQ(ListePublipostage(0).nombre, 0u);
  RafraichirPublipostage();
  // Started again, the lists are empty; at the end they are released.
  InitialiserPublipostage();
  EXPECT_EQ(ListePublipostage(3).nombre, 0u);
  FinaliserPublipostage();
  for (int32_t base = 0; base < NOMBRE_BASES_PUBLIPOSTAGE; ++base) EXPECT_EQ(ListePublipostage(base).capacite, 0u);
  CrochetsPublipostage().DefinirModeAffichage.Retirer("essai");
  // Without the attendance settings the state is still made.
  InitialiserPublipostage();
  EXPECT_EQ(ListePublipostage(1).capacite, 5u);
  FinaliserPublipostage();
}

}  // namespace
}  // namespace korvale
