/*
 * Exercises two containers: a block-based store of pointers that works as a stack or a queue, and
 * a map from 32-bit keys to 32-bit values that can also be searched and walked by value. The
 * pointers are small integers cast by P and are only compared, never followed. The map tests read
 * the contents through Marche, which drains an iterator into a vector so that order and content
 * are checked together.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/system/Mapping.h"
#include "foundation/system/Stockage.h"

namespace korvale {
namespace {

void* P(uintptr_t v) { return reinterpret_cast<void*>(v); }

// A block holds ten entries: the eleventh opens a second block, and removing it gives that block
// back at once. Removing from an empty stack answers nullptr.
TEST(Stockage, BlocksGrowAndShrinkByTen) {
  TPile pile;
  for (uintptr_t i = 1; i <= 10; ++i) pile.Ajouter(P(i));
  EXPECT_EQ(pile.Blocs(), 1);
  pile.Ajouter(P(11));
  EXPECT_EQ(pile.Blocs(), 2);
  EXPECT_EQ(pile.Retirer(), P(11));
  EXPECT_EQ(pile.Blocs(), 1);
  for (uintptr_t i = 10; i >= 1; --i) EXPECT_EQ(pile.Retirer(), P(i));
  EXPECT_EQ(pile.Blocs(), 0);
  EXPECT_EQ(pile.Retirer(), nullptr);
  EXPECT_FALSE(pile.EstNonVide());
}

// Both stores receive 3, 2, 1; the stack gives back 1 first, while the one built with false gives
// back 3 first.
TEST(Stockage, StackAndQueueOrderEmptyingAndAppending) {
  TPile pile;
  TStockage file(false);
  for (uintptr_t v : {3, 2, 1}) {
    pile.Ajouter(P(v));
    file.Ajouter(P(v));
  }
  EXPECT_EQ(pile.Retirer(), P(1));
  EXPECT_EQ(file.Retirer(), P(3));
  EXPECT_EQ(file.Retirer(), P(2));
  TStockage grand(false);
  for (uintptr_t i = 1; i <= 15; ++i) grand.Ajouter(P(i));
  grand.AjouterStockage(&pile);  // 3, 2
  // 15 entries plus the 2 left in the stack make 17; appending copies the entries and leaves the
  // source with its own.
  EXPECT_EQ(grand.Nombre(), 17);
  EXPECT_EQ(pile.Nombre(), 2);
  // Entree counts from 0, so 15 is the first appended entry, the oldest one in the stack.
  EXPECT_EQ(grand.Entree(15), P(3));
  grand.Vider();
  EXPECT_EQ(grand.Blocs(), 0);
  grand.Ajouter(P(1));
  EXPECT_EQ(grand.Blocs(), 1);
}

// Courant gives the value of the pair, even when the walk goes by key.
std::vector<uint32_t> Marche(const TMapping& m, bool parValeurs, bool descendant) {
  std::vector<uint32_t> v;
  auto it = CreerIterateurMapping(m, parValeurs, descendant);
  it->Commencer();
  while (it->Suivant()) v.push_back(it->Courant());
  return v;
}

TEST(Mapping, AssignReplaceAndLookUp) {
  TMapping m;
  AffecterMapping(m, 5, 50);
  AffecterMapping(m, 3, 30);
  AffecterMapping(m, 5, 55);
  EXPECT_EQ(DonnerNombreMapping(m), 2);
  EXPECT_EQ(DonnerValeurMapping(m, 5), 55u);
  // An absent key reads as 0, so only ExisteCleMapping can tell it from a stored 0.
  EXPECT_EQ(DonnerValeurMapping(m, 4), 0u);
  EXPECT_TRUE(ExisteCleMapping(m, 3));
  AffecterMapping(m, 0xFFFFFFFFu, 7);
  AffecterMapping(m, 1, 8);
  // Keys compare as unsigned: 1, 3, 5, then 0xFFFFFFFF, whose value 7 comes last.
  EXPECT_EQ(Marche(m, false, false), (std::vector<uint32_t>{8, 30, 55, 7}));
  for (uint32_t k = 100; k < 130; ++k) AffecterMapping(m, k, k);
  EXPECT_EQ(DonnerNombreMapping(m), 34);
  EXPECT_EQ(DonnerValeurMapping(m, 117), 117u);
}

TEST(Mapping, ValueIndexAndWalks) {
  TMapping m;
  AffecterIndexValeursMapping(m, true);
  AffecterMapping(m, 1, 20);
  AffecterMapping(m, 2, 10);
  uint32_t cle = 0;
  EXPECT_TRUE(ChercherCleMapping(m, 10, cle));
  EXPECT_EQ(cle, 2u);
  EXPECT_FALSE(ChercherCleMapping(m, 15, cle));
  EXPECT_EQ(Marche(m, true, false), (std::vector<uint32_t>{10, 20}));
  // Descending keys 2 then 1 give 10 then 20, the same list as ascending values.
  EXPECT_EQ(Marche(m, false, true), (std::vector<uint32_t>{10, 20}));
  AffecterMapping(m, 2, 30);  // moves in the value index
  EXPECT_EQ(Marche(m, true, false), (std::vector<uint32_t>{20, 30}));
  EXPECT_FALSE(ChercherCleMapping(m, 10, cle));
  AffecterMapping(m, 3, 20);
  EXPECT_TRUE(ChercherCleMapping(m, 20, cle));
  EXPECT_EQ(cle, 1u);  // the first pair in (value, key) order
  auto avant = CreerIterateurMapping(m, true, true);
  AffecterMapping(m, 4, 1);  // the iterator keeps what it saw
  std::vector<uint32_t> v;
  while (avant->Suivant()) v.push_back(avant->Courant());
  EXPECT_EQ(v, (std::vector<uint32_t>{30, 20, 20}));
}

TEST(Mapping, EmptyMappingEndsAtOnce) {
  TMapping m;
  EXPECT_TRUE(Marche(m, false, false).empty());
  EXPECT_TRUE(Marche(m, true, true).empty());
  uint32_t cle;
  // Although absent keys read as 0, searching for the value 0 finds nothing.
  EXPECT_FALSE(ChercherCleMapping(m, 0, cle));
}

}  // namespace
}  // namespace korvale
