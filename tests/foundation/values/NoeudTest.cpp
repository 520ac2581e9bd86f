/*
 * Checks the tree node that an object carries by delegation: parent and child links, walks, and
 * what becomes of them when a list is collected or an owner destroyed. The fixture creates five
 * owners, which the tests link through N and the indexes a to e. Indices turns the returned arrays
 * into those indexes so that order can be compared. Reference counts are checked at the end of the
 * teardown cases to show that no link still holds an owner.
 */
#include "foundation/values/Noeud.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/objects/Fondation.h"

namespace korvale {
namespace {

// An owned object that serves a tree node.
class TEssaiNoeud : public TObjetInterfacable {
  KORVALE_CLASSE(TEssaiNoeud, TObjetInterfacable)
  TEssaiNoeud() : TObjetInterfacable(nullptr, false) {}
  // Releasing the delegate here is what unlinks the node from its parent and children when the
  // owner goes.
  ~TEssaiNoeud() override { LibererNoeud(noeud_); }
  IPtr<INoeud> Noeud() { return Supports<INoeud>(static_cast<IInterface*>(static_cast<IAvecConteneur*>(this))); }

 protected:
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override {
    // The node interface is offered first; any other request falls through to the base class.
    return OffrirNoeud(static_cast<IAvecConteneur*>(this), noeud_, iid, sortie) ||
           TObjetInterfacable::DonnerInterface(iid, sortie);
  }

 private:
  TDelegueNoeud* noeud_ = nullptr;
};

class Noeuds : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserFondation();
    for (auto*& o : objets) o = Creer<TEssaiNoeud>();
  }
  void TearDown() override {
    // A test may destroy an owner itself, provided it sets its entry to null; otherwise it would
    // be destroyed twice.
    for (auto* o : objets)
      if (o) o->Detruire();
    ExecuterRamasseMiettes();
  }
  // The raw pointer holds no reference, so it is usable only while objets[i] lives; the entry must
  // not be null.
  INoeud* N(int i) { return objets[i]->Noeud().get(); }
  // The nodes of an array, as indexes into `objets` (-1 for a stranger); the array is freed.
  std::vector<int> Indices(TArrayOfInterface* t) {
    std::vector<int> r;
    for (int32_t i = 0; i < t->DonnerNombreElements(); ++i) {
      int k = -1;
      // Compares interface pointers, that is identity, and skips entries already destroyed.
      for (int j = 0; j < 5; ++j)
        if (objets[j] && static_cast<IInterface*>(N(j)) == t->DonnerElement(i).get()) k = j;
      r.push_back(k);
    }
    t->Free();
    return r;
  }
  TEssaiNoeud* objets[5] = {};
};

enum { a, b, c, d, e };

TEST_F(Noeuds, ParentAndChildStayConsistent) {
  N(b)->DefinirPere(N(a));
  EXPECT_EQ(N(a)->DonnerNombreFils(), 1);
  EXPECT_EQ(N(b)->DonnerPere().get(), N(a));
  EXPECT_EQ(N(a)->DonnerFils(0).get(), N(b));
  EXPECT_FALSE(N(a)->DonnerFils(1));
  N(b)->DefinirPere(N(a));  // the same parent again: still one entry
  // Both directions are tried on an existing link, since setting the parent and adding the child
  // must lead to the same single entry.
  N(a)->AjouterFils(N(b));
  EXPECT_EQ(N(a)->DonnerNombreFils(), 1);

  N(a)->RetirerFils(N(b));
  EXPECT_EQ(N(a)->DonnerNombreFils(), 0);
  EXPECT_FALSE(N(b)->DonnerPere());

  N(a)->AjouterFils(N(b));
  EXPECT_EQ(N(b)->DonnerPere().get(), N(a));
  // Moving b from a to c.
  N(b)->DefinirPere(N(c));
  EXPECT_EQ(N(a)->DonnerNombreFils(), 0);
  EXPECT_EQ(Indices(N(c)->DonnerListeFils()), std::vector<int>{b});
}

TEST_F(Noeuds, WalksOfATree) {
  // a -> (b -> (d), c)
  N(a)->AjouterFils(N(b));
  N(a)->AjouterFils(N(c));
  N(b)->AjouterFils(N(d));
  // Each child is followed by its own descendants before the next sibling, so d comes before c.
  EXPECT_EQ(Indices(N(a)->DonnerDescendants()), (std::vector<int>{b, d, c}));
  EXPECT_EQ(Indices(N(a)->DonnerFeuilles()), (std::vector<int>{d, c}));
  // Ancestors run from the nearest to the root and leave out the node itself.
  EXPECT_EQ(Indices(N(d)->DonnerAscendants()), (std::vector<int>{b, a}));
  EXPECT_EQ(Indices(N(a)->DonnerAscendants()), std::vector<int>{});
  EXPECT_EQ(N(d)->DonnerRacine().get(), N(a));
  EXPECT_EQ(N(a)->DonnerRacine().get(), N(a));
  // A node without children is its own only leaf.
  EXPECT_EQ(Indices(N(e)->DonnerFeuilles()), std::vector<int>{e});
}

TEST_F(Noeuds, TheCollectionOfAChildrenListDetachesItsChildren) {
  N(a)->AjouterFils(N(b));
  N(a)->AjouterFils(N(c));
  // Running the collection while the links exist takes the children list away from a; the children
  // must then forget their parent.
  ExecuterRamasseMiettes();
  EXPECT_EQ(N(a)->DonnerNombreFils(), 0);
  EXPECT_FALSE(N(b)->DonnerPere());
  EXPECT_FALSE(N(c)->DonnerPere());
  EXPECT_EQ(objets[b]->CompteReferences(), 0);
  EXPECT_EQ(objets[a]->CompteReferences(), 0);
}

TEST_F(Noeuds, DestroyingTheOwnerDetachesTheNode) {
  N(a)->AjouterFils(N(b));
  N(b)->AjouterFils(N(c));
  N(b)->AjouterFils(N(d));
  // b sits in the middle, so its destruction has to cut the link up to a as well as those down to
  // c and d.
  objets[b]->Detruire();
  objets[b] = nullptr;
  EXPECT_EQ(N(a)->DonnerNombreFils(), 0);
  EXPECT_FALSE(N(c)->DonnerPere());
  EXPECT_FALSE(N(d)->DonnerPere());
  EXPECT_EQ(objets[a]->CompteReferences(), 0);
  EXPECT_EQ(objets[c]->CompteReferences(), 0);
}

}  // namespace
}  // namespace korvale
