/*
 * Checks three option sets and the live OptionsTest values behind one of them. A set is
 * initialised first, then asked option by option for its name and default state, and a reset
 * option shows in OptionsTest once the set has been applied.
 */
#include "server/OptionsKORVALE.h"

#include <gtest/gtest.h>

using namespace korvale;

TEST(OptionsKORVALE, SetsDeclareTheirOptionsWithDefaults) {
  InitialiserOptionsKORVALE();
  struct {
    std::unique_ptr<TOptionsWrapper> set;
    std::string nom;
    int32_t nombre;
  } cas[] = {
      {std::make_unique<TOptionsWrapperKORVALE>(), "Options KORVALE", 2},
      {std::make_unique<TOptionsWrapperImpressionKORVALE>(), "Options KORVALE Impression", 4},
      {std::make_unique<TOptionsWrapperTest>(), "Test", 11},
  };
  for (auto& c : cas) {
    c.set->Initialiser();
    EXPECT_EQ(c.set->Nom(), c.nom);
    ASSERT_EQ(c.set->DonnerNombreOptions(), c.nombre) << c.nom;
    for (int32_t i = 0; i < c.nombre; ++i) EXPECT_TRUE(c.set->EstValeurParDefaut(i)) << c.set->DonnerNomOption(i);
  }
}

TEST(OptionsKORVALE, TestSetDefaultsAndResetWritesTheLiveValues) {
  InitialiserOptionsKORVALE();
  EXPECT_EQ(OptionsTest.NotreInt, 3);
  EXPECT_EQ(OptionsTest.MonEnum, Deux);
  // Bit n stands for element n: elements 1 to 7 make byte 0 0xFE, and 48 to 52 make byte 6 0x1F.
  EXPECT_EQ(OptionsTest.MonDomaine[0], 0xFE);  // elements 1 to 52
  EXPECT_EQ(OptionsTest.MonDomaine[6], 0x1F);
  EXPECT_EQ(OptionsTest.TonSetOfType[0], 0x09);  // Un, Quatre
  EXPECT_EQ(OptionsTest.TonSetOfNonType[0], 0x0E);
  EXPECT_EQ(OptionsTest.TonSetOfNonType[1], 0x03);

  // Changed before the set is initialised, so the set finds 7 against a default of 3.
  OptionsTest.NotreInt = 7;
  TOptionsWrapperTest set;
  set.Initialiser();
  int32_t indice = -1;
  for (int32_t i = 0; i < set.DonnerNombreOptions(); ++i)
    if (set.DonnerNomOption(i) == "NotreInt") indice = i;
  ASSERT_GE(indice, 0);
  EXPECT_FALSE(set.EstValeurParDefaut(indice));
  EXPECT_EQ(OptionsTest.NotreInt, 7);  // unchanged until applied
  EXPECT_TRUE(set.RetablirValeurParDefaut(indice));
  set.Appliquer();
  EXPECT_EQ(OptionsTest.NotreInt, 3);
}
