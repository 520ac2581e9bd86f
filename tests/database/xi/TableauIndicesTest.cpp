/*
 * Exercises an array of unsigned 32-bit indices: set operations, growth by steps, edits in
 * insertion order and the binary stream. One helper builds sorted inputs without repeats, the
 * other keeps the order and repeats it is given; the table of set operations is fed from the
 * first. Contents are read back as plain vectors through 1-based positions. Capacity is checked
 * beside content because it moves in whole steps.
 */
#include "database/xi/TableauIndices.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/objects/Exception.h"
#include "foundation/objects/Fondation.h"
#include "foundation/text/BinaryFormatter.h"

namespace korvale {
namespace {

using V = std::vector<uint32_t>;

using Tableau = std::unique_ptr<TTableauIndices, TLibererObjet>;

// AjouterTrie puts each value in its ascending place and refuses one already present, so the input
// may come in any order. `pas` is the step by which capacity grows.
Tableau Trie(const V& valeurs, int32_t pas = 16) {
  Tableau t(Creer<TTableauIndices>(pas));
  for (uint32_t v : valeurs) t->AjouterTrie(v);
  return t;
}
Tableau Libre(const V& valeurs, int32_t pas = 16) {
  Tableau t(Creer<TTableauIndices>(pas));
  for (uint32_t v : valeurs) t->Ajouter(v);
  return t;
}
V Valeurs(const TTableauIndices& t) {
  V v;
  for (int32_t i = 1; i <= t.DonnerNombre(); ++i) v.push_back(t.DonnerIndice(i));
  return v;
}

class TableauIndices : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserFondation();
    InitialiserTableauIndices();
  }
};

TEST_F(TableauIndices, SetOperationsAndSearchPositions) {
  struct Cas {
    V a, b;
    V intersection, difference;  // a with b, a without b
    bool inclus, commun;
  };
  // The last row has values above 0x7FFFFFFF: they sort after 5 only if compared as unsigned.
  const Cas cas[] = {
      {{}, {}, {}, {}, true, false},
      {{}, {1, 2}, {}, {}, true, false},
      {{1, 2}, {}, {}, {1, 2}, false, false},
      {{1, 3, 5}, {2, 4, 6}, {}, {1, 3, 5}, false, false},
      {{2, 4}, {1, 2, 3, 4, 5}, {2, 4}, {}, true, true},
      {{1, 2, 9}, {2, 9, 10}, {2, 9}, {1}, false, true},
      {{5, 0x80000000u, 0xFFFFFFFFu}, {0xFFFFFFFFu}, {0xFFFFFFFFu}, {5, 0x80000000u}, false, true},
  };
  for (const Cas& c : cas) {
    // The two steps differ, 16 and 7, so that the check below shows which operand gives the
    // intersection its step.
    Tableau a = Trie(c.a), b = Trie(c.b, 7);
    Tableau inter(a->Intersection(*b));
    EXPECT_EQ(Valeurs(*inter), c.intersection);
    EXPECT_EQ(inter->DonnerPas(), 7);
    EXPECT_EQ(a->EstInclusDans(*b), c.inclus);
    EXPECT_EQ(a->AUnElementCommun(*b), c.commun);
    EXPECT_EQ(b->AUnElementCommun(*a), c.commun);
    // This changes `a` in place, so it has to follow the checks that still need the full array.
    a->Soustraire(*b);
    EXPECT_EQ(Valeurs(*a), c.difference);
  }
  // A repeated value in the other array is removed once, the repeat ignored.
  Tableau a = Trie({1, 2, 3});
  a->Soustraire(*Libre({2, 2}));
  EXPECT_EQ(Valeurs(*a), (V{1, 3}));

  struct Recherche {
    uint32_t valeur;
    bool trouve;
    int32_t position;
  };
  Tableau t = Trie({3, 7, 9});
  // On a miss the position is where the value would be inserted: 8 belongs at 3, between 7 and 9,
  // and 10 at 4, one past the end.
  for (const Recherche& r : {Recherche{8, false, 3}, Recherche{9, true, 3}, Recherche{10, false, 4},
                             Recherche{3, true, 1}, Recherche{0, false, 1}}) {
    // No search yields -5, so a position left unwritten would show.
    int32_t position = -5;
    EXPECT_EQ(t->Rechercher(r.valeur, position), r.trouve) << r.valeur;
    EXPECT_EQ(position, r.position) << r.valeur;
  }
  int32_t position = -5;
  EXPECT_FALSE(Trie({})->Rechercher(4, position));
  EXPECT_EQ(position, 1);
}

TEST_F(TableauIndices, GrowthAndShrinkByStep) {
  Tableau t = Trie({});
  for (uint32_t v = 1; v <= 16; ++v) t->AjouterTrie(v);
  EXPECT_EQ(t->DonnerCapacite(), 16);
  // The array is full, yet a duplicate is refused without growing it.
  EXPECT_FALSE(t->AjouterTrie(4));
  EXPECT_EQ(t->DonnerNombre(), 16);
  EXPECT_EQ(t->DonnerCapacite(), 16);
  EXPECT_TRUE(t->AjouterTrie(17));
  EXPECT_EQ(t->DonnerCapacite(), 32);
  // Down to capacity - step: one step goes.
  t->SupprimerALaPosition(17);
  EXPECT_EQ(t->DonnerNombre(), 16);
  EXPECT_EQ(t->DonnerCapacite(), 16);
  // With capacity 16 and step 16 the next shrink would need a count of 0, so 15 values keep the
  // block.
  t->SupprimerALaPosition(16);
  EXPECT_EQ(t->DonnerNombre(), 15);
  EXPECT_EQ(t->DonnerCapacite(), 16);
  // Positions outside 1 to the count are ignored.
  t->SupprimerALaPosition(0);
  t->SupprimerALaPosition(99);
  EXPECT_EQ(t->DonnerNombre(), 15);
}

TEST_F(TableauIndices, InsertionOrderOperations) {
  // A signed sort would read 4294967295 as -1 and leave this order unchanged.
  Tableau t = Libre({4294967295u, 1});
  t->Trier();
  EXPECT_EQ(Valeurs(*t), (V{1, 4294967295u}));

  Tableau u = Libre({10, 20});
  // Value 7 goes to position 5 of a two-value array: positions 3 and 4 are filled with 0.
  EXPECT_TRUE(u->InsererALaPosition(7, 5));
  EXPECT_EQ(Valeurs(*u), (V{10, 20, 0, 0, 7}));
  EXPECT_TRUE(u->InsererALaPosition(5, 1));
  EXPECT_EQ(Valeurs(*u), (V{5, 10, 20, 0, 0, 7}));
  EXPECT_FALSE(u->InsererALaPosition(1, 0));
  EXPECT_FALSE(u->InsererALaPosition(1, -3));
  Tableau vide = Libre({});
  vide->InsererALaPosition(9, 5);
  EXPECT_EQ(Valeurs(*vide), (V{0, 0, 0, 0, 9}));

  // The first occurrence of each value stays in place, so the result is 3, 1, 2 and not a sorted
  // list.
  Tableau d = Libre({3, 1, 3, 2, 1});
  d->SupprimerDoublons();
  EXPECT_EQ(Valeurs(*d), (V{3, 1, 2}));
  EXPECT_EQ(d->DonnerCapacite(), 16);
  int32_t position = 0;
  EXPECT_TRUE(d->RechercherNonTrie(2, position));
  EXPECT_EQ(position, 3);

  Tableau e = Libre({1});
  // The array is both source and target: {1} must double once to {1, 1}, without chasing its own
  // growing end.
  e->AjouterTableau(*e);
  e->AjouterTableau(*Libre({5, 6}));
  EXPECT_EQ(Valeurs(*e), (V{1, 1, 5, 6}));
  Tableau copie(TTableauIndices::CreateCopie(e.get()));
  EXPECT_EQ(Valeurs(*copie), Valeurs(*e));
  EXPECT_EQ(copie->DonnerCapacite(), e->DonnerCapacite());
  // The copy holds four values, so 0 and 5 lie just outside it; reading there gives 0.
  EXPECT_EQ(copie->DonnerIndice(0), 0u);
  EXPECT_EQ(copie->DonnerIndice(5), 0u);
}

TEST_F(TableauIndices, StreamRoundTripAndRefusals) {
  Tableau t = Libre({7, 3, 0xFFFFFFFFu}, 2);
  TBinaryFormatter f;
  t->Ecrire(f, Mode<TFSComplet>());
  const std::string octets = static_cast<TFluxMemoire*>(f.DonnerFlux())->Texte();
  // A 4-byte count, then 4 bytes per value, low byte first: 4 + 3 * 4 = 16. The length is explicit
  // because the text holds zero bytes. The step is not written.
  EXPECT_EQ(octets, std::string("\x03\0\0\0\x07\0\0\0\x03\0\0\0\xFF\xFF\xFF\xFF", 16));

  auto relire = [](const std::string& donnees, TTableauIndices& cible) {
    TBinaryFormatter g;
    g.DonnerFlux()->Ecrire(donnees.data(), static_cast<int32_t>(donnees.size()));
    // Writing leaves the position at the end, so it must go back to 0 before the read.
    g.DonnerFlux()->DefinirPosition(0);
    cible.Lire(g, Mode<TFSComplet>());
  };
  // Made by the factory (step 0): read back with step 16.
  Tableau lu(Creer<TTableauIndices>(false, nullptr, false));
  EXPECT_EQ(lu->DonnerPas(), 0);
  relire(octets, *lu);
  EXPECT_EQ(Valeurs(*lu), (V{7, 3, 0xFFFFFFFFu}));
  EXPECT_EQ(lu->DonnerPas(), 16);
  EXPECT_EQ(lu->DonnerCapacite(), 16);
  Tableau pas2 = Libre({}, 2);
  relire(octets, *pas2);
  // Three values with step 2 round up to two steps.
  EXPECT_EQ(pas2->DonnerCapacite(), 4);

  // A count running past the end, a cut value, a negative count: refused, array left empty.
  for (const std::string& mauvais : {std::string("\xFF\xFF\xFF\x7F\x01\0\0\0", 8), octets.substr(0, 14),
                                     std::string("\xFE\xFF\xFF\xFF", 4)}) {
    // The target starts with two values, so the checks show that a failed read also drops the old
    // content.
    Tableau cible = Libre({1, 2});
    EXPECT_THROW(relire(mauvais, *cible), EReadError);
    EXPECT_EQ(cible->DonnerNombre(), 0);
    EXPECT_EQ(cible->DonnerCapacite(), 0);
  }

  // By class name through the formatter.
  TBinaryFormatter h;
  h.EcrireObjet(t.get(), Mode<TFSComplet>());
  h.DonnerFlux()->DefinirPosition(0);
  Tableau parNom(dynamic_cast<TTableauIndices*>(h.LireObjetInstance(Mode<TFSComplet>())));
  ASSERT_TRUE(parNom);
  EXPECT_EQ(Valeurs(*parNom), (V{7, 3, 0xFFFFFFFFu}));
}

}  // namespace
}  // namespace korvale
