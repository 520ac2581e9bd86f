/*
 * Checks a doubly linked list handled through free functions that take the list as their last
 * argument. Nodes are built by the helper Noeud, linked in by 1-based position, then looked up,
 * extracted or detached. After each insertion in the first test, Valeurs reads the chain from both
 * ends, so a broken back link shows up even when the forward order is right.
 */
#include "foundation/values/ListeDoublementChainee.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvale {
namespace {

// Follows suivant from premier, then precedent from dernier, putting each value of the second walk
// at the front so that both vectors end up in list order.
std::vector<uint32_t> Valeurs(const TListeDoublementChainee* l) {
  std::vector<uint32_t> v;
  for (const TNoeud* n = l->premier; n; n = n->suivant) v.push_back(n->valeur);
  std::vector<uint32_t> arriere;
  for (const TNoeud* n = l->dernier; n; n = n->precedent) arriere.insert(arriere.begin(), n->valeur);
  EXPECT_EQ(v, arriere);  // both directions agree
  return v;
}

TNoeud* Noeud(uint32_t v) {
  TNoeud* n = CreerNoeud();
  n->valeur = v;
  return n;
}

TEST(ListeDoublementChainee, InsertByPosition) {
  TListeDoublementChainee* l = CreerListe();
  InsererNoeud(Noeud(1), 3, l);  // empty list: becomes first
  InsererNoeud(Noeud(2), 5, l);  // past the end: appended
  EXPECT_EQ(Valeurs(l), (std::vector<uint32_t>{1, 2}));
  InsererNoeud(Noeud(3), 5, l);
  EXPECT_EQ(Valeurs(l), (std::vector<uint32_t>{1, 2, 3}));
  // Position 2 puts the node before the one now holding that place: {1, 2, 3} becomes {1, 9, 2,
  // 3}.
  InsererNoeud(Noeud(9), 2, l);
  EXPECT_EQ(Valeurs(l), (std::vector<uint32_t>{1, 9, 2, 3}));
  InsererNoeud(Noeud(0), 1, l);
  EXPECT_EQ(Valeurs(l), (std::vector<uint32_t>{0, 1, 9, 2, 3}));
  EXPECT_EQ(NombreNoeuds(l), 5);
  EXPECT_EQ(NoeudALaPosition(3, l)->valeur, 9u);
  EXPECT_EQ(NoeudALaPosition(6, l), nullptr);
  DetruireListe(l);
  // DetruireListe resets the caller's pointer, so the second call below receives a null list and
  // must accept it.
  EXPECT_EQ(l, nullptr);
  DetruireListe(l);
}

TEST(ListeDoublementChainee, ExtractDetachAndForeignNodes) {
  TListeDoublementChainee* l = CreerListe();
  TListeDoublementChainee* autre = CreerListe();
  TNoeud* seul = Noeud(7);
  InsererNoeud(seul, 1, l);
  EXPECT_EQ(ExtraireNoeud(1, l), seul);
  EXPECT_EQ(l->premier, nullptr);
  EXPECT_EQ(l->dernier, nullptr);
  EXPECT_EQ(seul->suivant, nullptr);
  TNoeud* a = Noeud(1);
  TNoeud* b = Noeud(2);
  TNoeud* c = Noeud(3);
  InsererNoeud(a, 1, l);
  InsererNoeud(b, 2, l);
  InsererNoeud(c, 1, autre);
  EXPECT_EQ(PositionNoeud(b, l), 2);
  EXPECT_EQ(PositionNoeud(c, l), 0);
  EXPECT_FALSE(ContientNoeud(c, l));
  EXPECT_FALSE(DetacherNoeud(c, l));  // not in this list: left alone
  EXPECT_EQ(autre->premier, c);
  EXPECT_FALSE(DetacherNoeud(b, l));  // always false
  // The false result above does not mean that nothing happened: b was unlinked and a is last
  // again.
  EXPECT_EQ(l->dernier, a);
  EXPECT_EQ(ExtraireNoeud(4, l), nullptr);
  // Nodes taken out of the list are no longer reached through it, so the test destroys them
  // itself; a null node is accepted too.
  DetruireNoeud(b, l);
  DetruireNoeud(seul, l);
  DetruireNoeud(nullptr, l);
  DetruireListe(l);
  DetruireListe(autre);
}

}  // namespace
}  // namespace korvale
