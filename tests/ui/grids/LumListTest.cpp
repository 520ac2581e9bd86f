/*
 * Checks a list of pointers whose positions start at 1: growth, removal, bounds errors and the
 * state of new slots. The tests add addresses of locals and compare the pointers that come back,
 * not the values behind them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "foundation/objects/ExceptionsExecution.h"
#include "ui/grids/LumList.h"

namespace korvale {
namespace {

TEST(LumList, GrowsByTheRunTimeRule) {
  TLumList l;
  std::vector<int32_t> capacites;
  int valeurs[100];
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(l.Ajouter(&valeurs[i]), i + 1);
    if (capacites.empty() || capacites.back() != l.Capacite()) capacites.push_back(l.Capacite());
  }
  // The step is 4 up to a capacity of 8, then 16, then a quarter from 76 on, rounded down: 76 + 19
  // = 95 and 95 + 23 = 118.
  EXPECT_EQ(capacites, (std::vector<int32_t>{4, 8, 12, 28, 44, 60, 76, 95, 118}));
  EXPECT_EQ(l.Donner(1), &valeurs[0]);
  EXPECT_EQ(l.Donner(100), &valeurs[99]);
}

TEST(LumList, RemovingMovesTheFollowingItemsDown) {
  TLumList l;
  int a = 0, b = 0, c = 0;
  l.Ajouter(&a);
  l.Ajouter(&b);
  l.Ajouter(&c);
  l.Supprimer(2);
  ASSERT_EQ(l.Nombre(), 2);
  EXPECT_EQ(l.Donner(1), &a);
  EXPECT_EQ(l.Donner(2), &c);
  l.Supprimer(2);
  l.Supprimer(1);
  EXPECT_EQ(l.Nombre(), 0);
  EXPECT_EQ(l.Capacite(), 4);   // removing keeps the slots
  l.Vider();
  EXPECT_EQ(l.Capacite(), 0);
}

TEST(LumList, CountsAndCapacitiesOutsideTheirBoundsRaiseAndChangeNothing) {
  TLumList l;
  int a = 0;
  l.Ajouter(&a);
  l.Ajouter(&a);
  // With 2 items held, a capacity of 1 would cut one off; 134217728, which is 2^27, is refused as
  // too large.
  struct Cas {
    const char* nom;
    std::function<void()> appel;
    const char* message;
  } cas[] = {
      {"Donner(0)", [&] { l.Donner(0); }, "Indice de liste hors limites (0)"},
      {"Donner(3)", [&] { l.Donner(3); }, "Indice de liste hors limites (3)"},
      {"Supprimer(-1)", [&] { l.Supprimer(-1); }, "Indice de liste hors limites (-1)"},
      {"DefinirCapacite(1)", [&] { l.DefinirCapacite(1); }, "Capacit\xE9 de liste hors limites (1)"},
      {"DefinirCapacite(max+1)", [&] { l.DefinirCapacite(134217728); },
       "Capacit\xE9 de liste hors limites (134217728)"},
      {"DefinirNombre(-1)", [&] { l.DefinirNombre(-1); }, "Compte de liste hors limites (-1)"},
  };
  for (const Cas& c : cas) {
    try {
      c.appel();
      ADD_FAILURE() << c.nom << " raised nothing";
    } catch (const EListError& e) {
      EXPECT_STREQ(e.what(), c.message) << c.nom;
    }
    EXPECT_EQ(l.Nombre(), 2) << c.nom;
    EXPECT_EQ(l.Capacite(), 4) << c.nom;
    EXPECT_EQ(l.Donner(2), &a) << c.nom;
  }
}

TEST(LumList, SettingTheCountFillsNewItemsWithNull) {
  TLumList l;
  int a = 0;
  l.Ajouter(&a);
  l.DefinirNombre(10);
  // Exactly the count asked for, where growth through Ajouter would go from 4 to 8 to 12.
  EXPECT_EQ(l.Capacite(), 10);
  EXPECT_EQ(l.Donner(1), &a);
  for (int32_t i = 2; i <= 10; ++i) EXPECT_EQ(l.Donner(i), nullptr);
  // Slot 1 held &a, so it must be cleared by the time the count takes it in again.
  l.DefinirNombre(0);
  l.DefinirNombre(1);   // a slot left behind comes back empty
  EXPECT_EQ(l.Donner(1), nullptr);
}

}  // namespace
}  // namespace korvale
