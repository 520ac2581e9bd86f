/*
 * Exercises the counted lists of cardinals and strings, then the key comparers. The lists keep a
 * used count apart from a larger backing array, and accept negative indexes that count from the
 * end. Copies and iterators must not see later changes to the list they came from, which the tests
 * check by modifying one side and reading the other. The comparers take two addresses and a width
 * in bytes, and answer -1, 0 or 1.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/system/ComparateursCles.h"
#include "foundation/system/ERangeError.h"
#include "foundation/system/ListesComptees.h"

namespace korvale {
namespace {

TEST(ListesComptees, CardinalAddSearchRemoveAndIndexes) {
  TListeCardinal l;
  // No index is valid on an empty list, not even -1.
  EXPECT_THROW(DonnerElementListeCardinal(l, -1), ERangeError);
  EXPECT_EQ(AjouterDansListeCardinal(l, 10), 0);
  AjouterValeursDansListeCardinal(l, {20, 30, 20});
  EXPECT_EQ(l.nombre, 4);
  // The backing array holds 20 slots while only 4 are used, so nombre, not the array size, gives
  // the length.
  EXPECT_EQ(l.tableau->size(), 20u);
  EXPECT_EQ(DonnerElementListeCardinal(l, -1), 20u);
  EXPECT_THROW(DonnerElementListeCardinal(l, 4), ERangeError);
  EXPECT_EQ(ChercherDansListeCardinal(l, 20, 2), 3);
  // The start index may be negative too: -3 with 4 values means index 1, where the first 20 is
  // found.
  EXPECT_EQ(ChercherDansListeCardinal(l, 20, -3), 1);
  // A miss returns -(nombre + 1), here -5, so it cannot be confused with a valid index.
  EXPECT_EQ(ChercherDansListeCardinal(l, 99, 0), -5);
  EXPECT_EQ(SupprimerDeListeCardinal(l, 20), 1);
  EXPECT_EQ(SupprimerIndiceListeCardinal(l, -1), 20u);
  std::vector<uint32_t> v;
  ListeCardinalVersTableau(l, v);
  EXPECT_EQ(v, (std::vector<uint32_t>{10, 30}));
  // Source and destination are the same list, so exactly the two original values must be added,
  // not the ones being appended.
  AjouterListeDansListeCardinal(l, l);
  ListeCardinalVersTableau(l, v);
  EXPECT_EQ(v, (std::vector<uint32_t>{10, 30, 10, 30}));
  TListeCardinal copie;
  CopierListeCardinal(copie, l);
  AjouterDansListeCardinal(copie, 1);
  EXPECT_EQ(l.nombre, 4);
  ViderListeCardinal(l);
  EXPECT_EQ(l.nombre, 0);
  EXPECT_FALSE(l.tableau);
}

TEST(ListesComptees, IteratorWalksASnapshot) {
  TListeCardinal l;
  AjouterValeursDansListeCardinal(l, {1, 2});
  auto it = CreerIterateurListeCardinal(l);
  AjouterDansListeCardinal(l, 3);
  // The list now holds 2 and 3, yet the iterator still yields 1 and 2.
  SupprimerIndiceListeCardinal(l, 0);
  std::vector<uint32_t> vus;
  while (it->Encore()) vus.push_back(it->Suivant());
  EXPECT_EQ(vus, (std::vector<uint32_t>{1, 2}));
}

TEST(ListesComptees, StringsShareUntilWritten) {
  TListeString l;
  AffecterListeString(l, {"a", "B", "c"});
  EXPECT_EQ(ChercherDansListeString(l, "b", 0), -4);  // exact, case-sensitive
  EXPECT_TRUE(EstDansListeString(l, "B"));
  TListeString partagee, privee;
  // True shares the backing array and false duplicates it. Sharing ends at the first write, so
  // adding "d" leaves the original at 3 values.
  CopierListeString(l, true, partagee);
  CopierListeString(l, false, privee);
  EXPECT_EQ(partagee.tableau, l.tableau);
  EXPECT_NE(privee.tableau, l.tableau);
  AjouterDansListeString(partagee, "d");
  EXPECT_EQ(l.nombre, 3);
  EXPECT_FALSE(EstDansListeString(l, "d"));
  EXPECT_EQ(DonnerElementListeString(partagee, -1), "d");
  AjouterListeDansListeString(l, privee);
  std::vector<std::string> v;
  ListeStringVersTableau(l, v);
  EXPECT_EQ(v, (std::vector<std::string>{"a", "B", "c", "a", "B", "c"}));
}

template <class T>
int32_t Cmp(TComparateurCle c, T a, T b, int32_t largeur = sizeof(T)) {
  return c(&a, &b, largeur);
}

TEST(ComparateursCles, FixedWidthComparers) {
  EXPECT_EQ(Cmp<uint8_t>(ComparerOctets, 5, 2), 1);
  EXPECT_EQ(Cmp<uint8_t>(ComparerOctetsDecroissant, 5, 2), -1);
  EXPECT_EQ(Cmp<uint16_t>(ComparerMots, 0xFFFF, 1), 1);
  EXPECT_EQ(Cmp<uint32_t>(ComparerCardinaux, 0xFFFFFFFFu, 1), 1);
  EXPECT_EQ(Cmp<uint32_t>(ComparerCardinaux, 4, 4), 0);
  EXPECT_EQ(Cmp<uint32_t>(ComparerCardinauxDecroissant, 1, 2), 1);
  EXPECT_EQ(Cmp<int32_t>(ComparerEntiers, -1, 1), -1);
  EXPECT_EQ(Cmp<double>(ComparerReels, 1.0, 1.0 + 1e-13), 0);
  // The tolerance lies between the two gaps tried: 1e-13 counts as equal, 1e-9 does not.
  EXPECT_EQ(Cmp<double>(ComparerReels, 1.0, 1.0 + 1e-9), -1);
  EXPECT_EQ(Cmp<double>(ComparerReels, 0.0, 5e-13), 0);
  EXPECT_EQ(Cmp<double>(ComparerReelsDecroissant, 1.0, 2.0), 1);
  const uint8_t a[] = {1, 2, 3}, b[] = {1, 2, 0xF0};
  // Bytes compare as unsigned, so 3 is below 0xF0 (240).
  EXPECT_EQ(ComparerZonesMemoire(a, b, 3), -1);
  EXPECT_EQ(ComparerZonesMemoire(a, b, 2), 0);
  EXPECT_EQ(ComparerZonesMemoire(a, b, 0), 0);
  const uint32_t x[] = {1, 0xFFFFFFFFu}, y[] = {1, 2};
  // The width is in bytes: 8 covers both cardinals, 4 only the equal first ones.
  EXPECT_EQ(ComparerZonesCardinaux(x, y, 8), 1);
  EXPECT_EQ(ComparerZonesCardinaux(x, y, 4), 0);
}

TEST(ComparateursCles, WeeklyDomainsAndStrings) {
  uint8_t d1[7] = {}, d2[7] = {};
  d1[0] = 1 << 1;  // week 1
  d2[0] = 1 << 2;  // week 2
  EXPECT_EQ(ComparerDomaines(d1, d2, 7), -1);
  EXPECT_EQ(ComparerDomaines(d2, d1, 7), 1);
  d1[6] = 0xF0;  // bits 52.. : only week 52 (bit 52) counts
  d2[0] = d1[0];
  d2[6] = 0x10;
  EXPECT_EQ(ComparerDomaines(d1, d2, 7), 0);
  d2[6] = 0x00;
  // At the first differing week, the domain that contains it sorts first; here only d1 has week
  // 52.
  EXPECT_EQ(ComparerDomaines(d1, d2, 7), -1);

  // The first byte is the length and up to 10 characters follow, hence a width of 11.
  uint8_t s1[11] = {6, 'D', 'u', 'p', 'o', 'n', 't'}, s2[11] = {6, 'D', 'U', 'P', 'O', 'N', 'T'};
  EXPECT_EQ(ComparerChainesSansCasse(s1, s2, 11), 0);
  s2[0] = 5;
  EXPECT_EQ(ComparerChainesSansCasse(s1, s2, 11), 1);
  s1[0] = 200;  // a damaged length is clamped to the field
  // The other length is set to the clamp limit of 10, so both strings span the same characters,
  // including the trailing zeros.
  s2[0] = 10;
  EXPECT_EQ(ComparerChainesSansCasse(s1, s2, 11), 0);
}

}  // namespace
}  // namespace korvale
