/*
 * Checks the number lists, which are plain structs handled by free functions, along with the raw
 * memory blocks and the conversion to and from cardinal arrays. Most tests build a list through
 * the small owning wrapper, call one operation, then compare a vector copy of the used slots.
 * Positions reported by the list functions are 1-based, while array indexes are 0-based. Sorted
 * operations rely on ascending unsigned order, whereas appending keeps the order given, so each
 * test has to pick the right way to fill its list.
 */
#include "foundation/system/ListeNumeros.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/objects/Fondation.h"
#include "foundation/values/Arrays.h"

namespace korvale {
namespace {

// Copies only the first nombre slots, so spare capacity never takes part in a comparison.
std::vector<uint32_t> Valeurs(const TListeNumeros& l) {
  return std::vector<uint32_t>(l.valeurs, l.valeurs + l.nombre);
}

// Owns one list for the length of a scope. The second constructor delegates to the first, so the
// list is initialised before anything is appended.
struct Liste {
  TListeNumeros l;
  Liste() { InitialiserListeNumeros(l); }
  explicit Liste(std::initializer_list<uint32_t> v) : Liste() {
    for (uint32_t x : v) AjouterEnFinDeListeNumeros(x, l);
  }
  ~Liste() { LibererListeNumeros(l); }
};

TEST(ListeNumeros, SortedInsertionSearchAndGrowth) {
  Liste a;
  // Starts at an unlikely value so that the write done by a failed search is visible: on an empty
  // list the insertion position is 1.
  uint32_t position = 99;
  EXPECT_EQ(a.l.capacite, 5u);
  EXPECT_FALSE(RechercherDansListeNumeros(4, a.l, position));
  EXPECT_EQ(position, 1u);
  for (uint32_t v : {3u, 1u, 2u}) EXPECT_TRUE(AjouterDansListeNumeros(v, a.l));
  EXPECT_FALSE(AjouterDansListeNumeros(2, a.l));
  EXPECT_EQ(Valeurs(a.l), (std::vector<uint32_t>{1, 2, 3}));
  EXPECT_TRUE(AjouterDoublonDansListeNumeros(2, a.l));
  EXPECT_EQ(Valeurs(a.l), (std::vector<uint32_t>{1, 2, 2, 3}));
  EXPECT_TRUE(RechercherDansListeNumeros(3, a.l, position));
  EXPECT_EQ(position, 4u);
  // A value above all four stored ones gives 5, one past the end, which is where it would be
  // inserted.
  EXPECT_FALSE(RechercherDansListeNumeros(9, a.l, position));
  EXPECT_EQ(position, 5u);
  // The fifth value just fills the capacity of 5. It must sort last, which holds only if
  // comparisons are unsigned.
  AjouterDansListeNumeros(0xFFFFFFFFu, a.l);
  EXPECT_EQ(a.l.capacite, 5u);
  AjouterDansListeNumeros(7, a.l);  // the sixth value
  EXPECT_EQ(a.l.capacite, 10u);
  EXPECT_EQ(Valeurs(a.l), (std::vector<uint32_t>{1, 2, 2, 3, 7, 0xFFFFFFFFu}));
  EXPECT_TRUE(SupprimerDeListeNumeros(7, a.l));
  EXPECT_EQ(a.l.capacite, 5u);  // shrinks when 5 slots are unused
  EXPECT_FALSE(SupprimerDeListeNumeros(7, a.l));
}

TEST(ListeNumeros, EmptiedListReleasesItsBufferAndWorksAgain) {
  Liste a{4};
  // Removing the only value, at position 1, drops the buffer altogether; the next insertion has to
  // allocate again.
  SupprimerPositionListeNumeros(1, a.l);
  EXPECT_EQ(a.l.capacite, 0u);
  EXPECT_EQ(a.l.valeurs, nullptr);
  EXPECT_TRUE(AjouterDansListeNumeros(8, a.l));
  EXPECT_EQ(Valeurs(a.l), std::vector<uint32_t>{8});
}

TEST(ListeNumeros, InsertAtPosition) {
  Liste vide;
  EXPECT_FALSE(InsererPositionListeNumeros(7, 0, vide.l));
  // Inserting beyond the end fills the gap with zeros: positions 1 to 3 become 0 and 7 lands at 4.
  // Position 0 is refused because positions start at 1.
  EXPECT_TRUE(InsererPositionListeNumeros(7, 4, vide.l));
  EXPECT_EQ(Valeurs(vide.l), (std::vector<uint32_t>{0, 0, 0, 7}));
  Liste deux{1, 2};
  InsererPositionListeNumeros(7, 1, deux.l);
  EXPECT_EQ(Valeurs(deux.l), (std::vector<uint32_t>{7, 1, 2}));
  Liste loin;
  InsererPositionListeNumeros(5, 12, loin.l);
  // Capacity grows in steps of five, so 12 values need 15 slots.
  EXPECT_EQ(loin.l.capacite, 15u);
  EXPECT_EQ(loin.l.nombre, 12u);
}

TEST(ListeNumeros, MergeRemoveCommonAddAndCompare) {
  Liste d{1, 2, 3}, s{2, 4};
  // The source comes first and the destination second. The shared 2 appears once in the result.
  FusionnerListeNumeros(s.l, d.l);
  EXPECT_EQ(Valeurs(d.l), (std::vector<uint32_t>{1, 2, 3, 4}));
  Liste d2{3, 9}, s2{1, 5, 10, 11};
  FusionnerListeNumeros(s2.l, d2.l);
  EXPECT_EQ(Valeurs(d2.l), (std::vector<uint32_t>{1, 3, 5, 9, 10, 11}));
  TListeNumeros sans{};
  FusionnerListeNumeros(s.l, sans);
  EXPECT_EQ(Valeurs(sans), (std::vector<uint32_t>{2, 4}));
  LibererListeNumeros(sans);

  Liste a{1, 2, 3, 5}, b{2, 5, 8};
  // Both lists are changed: 2 and 5 disappear from each.
  SupprimerCommunsListesNumeros(a.l, b.l);
  EXPECT_EQ(Valeurs(a.l), (std::vector<uint32_t>{1, 3}));
  EXPECT_EQ(Valeurs(b.l), (std::vector<uint32_t>{8}));

  Liste r{1, 2, 3};
  // The temporary lives until the end of the full statement, so its buffer is still valid during
  // the call.
  RetirerListeDeListeNumeros(Liste{2, 3}.l, r.l);
  EXPECT_EQ(Valeurs(r.l), std::vector<uint32_t>{1});

  // Values are added slot by slot and wrap at 32 bits: 1 + 2 = 3, and 0xFFFFFFFF + 1 = 0.
  Liste x{1, 0xFFFFFFFFu}, y{2, 1};
  AdditionnerListesNumeros(y.l, x.l);
  EXPECT_EQ(Valeurs(x.l), (std::vector<uint32_t>{3, 0}));

  // Length decides before content: one value ranks below two, even though 5 is greater than 1.
  EXPECT_EQ(ComparerListesNumeros(Liste{5}.l, Liste{1, 2}.l), -1);
  EXPECT_EQ(ComparerListesNumeros(Liste{1, 3}.l, Liste{1, 2}.l), 1);
  EXPECT_EQ(ComparerListesNumeros(Liste{1, 3}.l, Liste{1, 3}.l), 0);
}

TEST(ListeNumeros, SortWalkAndSequentialSearch) {
  Liste a{5, 3, 0xFFFFFFFFu, 3, 1, 9, 2};
  TrierListeNumeros(a.l);
  EXPECT_EQ(Valeurs(a.l), (std::vector<uint32_t>{1, 2, 3, 3, 5, 9, 0xFFFFFFFFu}));
  uint32_t position = 0;
  auto PlusQueQuatre = [](uint32_t v, void*) { return v > 4; };
  EXPECT_TRUE(ParcourirListeNumeros(a.l, PlusQueQuatre, nullptr, position));
  EXPECT_EQ(position, 5u);
  Liste vide;
  // A walk that finds nothing sets the position to 0, unlike the sequential search below, which
  // leaves it at 77.
  EXPECT_FALSE(ParcourirListeNumeros(vide.l, PlusQueQuatre, nullptr, position));
  EXPECT_EQ(position, 0u);
  Liste b{4, 6, 4};
  // Only the first 4 goes; the later one stays.
  EXPECT_TRUE(SupprimerSequentiellementDeListeNumeros(4, b.l));
  EXPECT_EQ(Valeurs(b.l), (std::vector<uint32_t>{6, 4}));
  position = 77;
  EXPECT_FALSE(RechercherSequentiellementDansListeNumeros(5, b.l, position));
  EXPECT_EQ(position, 77u);
}

TEST(ListeNumeros, SerialisationRoundTripAndShortBlock) {
  Liste vide;
  uint32_t taille;
  void* bloc;
  SerialiserListeNumeros(vide.l, taille, bloc);
  ASSERT_EQ(taille, 4u);
  EXPECT_EQ(static_cast<uint8_t*>(bloc)[0], 0);
  LibererMemoire(bloc, taille);
  EXPECT_EQ(bloc, nullptr);

  Liste a{7, 0x01020304};
  SerialiserListeNumeros(a.l, taille, bloc);
  // A 32-bit count followed by the values, all low byte first: 4 + 2 * 4 = 12 bytes.
  const uint8_t attendu[] = {2, 0, 0, 0, 7, 0, 0, 0, 4, 3, 2, 1};
  ASSERT_EQ(taille, sizeof attendu);
  EXPECT_EQ(std::vector<uint8_t>(static_cast<uint8_t*>(bloc), static_cast<uint8_t*>(bloc) + taille),
            std::vector<uint8_t>(attendu, attendu + sizeof attendu));
  TListeNumeros relue;
  // The returned pointer is just past the last byte read.
  const uint8_t* fin = DeserialiserListeNumeros(bloc, relue);
  EXPECT_EQ(fin, static_cast<uint8_t*>(bloc) + taille);
  EXPECT_EQ(Valeurs(relue), Valeurs(a.l));
  LibererListeNumeros(relue);
  // With 11 bytes the announced two values do not fit, so the result is null and the list is left
  // empty but still releasable.
  EXPECT_EQ(DeserialiserListeNumeros(bloc, taille - 1, relue), nullptr);
  EXPECT_EQ(relue.nombre, 0u);
  LibererListeNumeros(relue);
  LibererMemoire(bloc, taille);
}

TEST(ListeNumeros, MemoryBlocks) {
  EXPECT_EQ(AllouerMemoire(0), nullptr);
  void* b = AllouerMemoire(4);
  static_cast<uint8_t*>(b)[0] = 9;
  // Growing keeps the old bytes and zeroes the new ones; resizing to 0 below frees the block and
  // nulls the pointer.
  ReallouerMemoire(b, 4, 8);
  EXPECT_EQ(static_cast<uint8_t*>(b)[0], 9);
  EXPECT_EQ(static_cast<uint8_t*>(b)[7], 0);
  ReallouerMemoire(b, 8, 0);
  EXPECT_EQ(b, nullptr);
}

// The array's own rules apply on the way in; the list keeps the array's order on the way out.
TEST(ListeNumeros, ToAndFromCardinalArrays) {
  InitialiserFondation();
  TListeNumeros liste;
  InitialiserListeNumeros(liste);
  for (uint32_t v : {5u, 3u, 5u, 1u}) AjouterEnFinDeListeNumeros(v, liste);

  auto* libre = Creer<TArrayOfCardinal>(0, 10);
  // This value must vanish: the count of 4 below shows that the array is emptied before the copy.
  libre->Ajouter(99);
  ListeNumerosVersTableau(liste, *libre);
  ASSERT_EQ(libre->DonnerNombreElements(), 4);
  EXPECT_EQ(libre->DonnerElement(0), 5u);
  EXPECT_EQ(libre->DonnerElement(3), 1u);

  auto* trie = Creer<TArrayOfCardinal>(0, 10);
  // Refusing duplicates also makes the array sort itself, so 5, 3, 5, 1 arrives as 1, 3, 5.
  trie->AffecterDoublonsAutorises(false);
  ListeNumerosVersTableau(liste, *trie);
  ASSERT_EQ(trie->DonnerNombreElements(), 3);
  EXPECT_EQ(trie->DonnerElement(0), 1u);
  EXPECT_EQ(trie->DonnerElement(2), 5u);

  TableauVersListeNumeros(liste, *trie);
  EXPECT_EQ(Valeurs(liste), (std::vector<uint32_t>{1, 3, 5}));

  libre->Free();
  trie->Free();
  LibererListeNumeros(liste);
}

}  // namespace
}  // namespace korvale
