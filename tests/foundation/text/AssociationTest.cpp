/*
 * Checks sorted associations between numbers, texts and objects. A pair whose value equals the
 * association's default is not kept, so assigning the default is how a key is removed. The
 * multiple version holds several sorted values per key and can mark removals to apply or cancel
 * later, while the object version also frees what it holds.
 */
#include "foundation/text/Association.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvale {
namespace {

// Adds one to an outside counter when destroyed, so a test can see both a missing and a repeated
// release. The counter must outlive the object.
struct TCompteur : TObject {
  explicit TCompteur(int* liberes) : liberes_(liberes) {}
  ~TCompteur() override { ++*liberes_; }
  int* liberes_;
};

TEST(Association, DefaultValueRemovesAndIsNeverStored) {
  TAssociationCardinalCardinal a(99);
  a.Affecter(4, 99);  // absent key, default value: nothing
  EXPECT_EQ(a.Nombre(), 0);
  a.Affecter(4, 7);
  EXPECT_EQ(a.Donner(4), 7u);
  a.Affecter(4, 99);
  EXPECT_EQ(a.Nombre(), 0);
  EXPECT_EQ(a.Donner(4), 99u);
}

TEST(Association, KeyWalkInOrderAndSlotReuse) {
  TAssociationCardinalCardinal a;
  for (uint32_t k : {5u, 1u, 3u}) a.Affecter(k, k * 10);
  std::vector<uint32_t> vues;
  uint32_t k = 0;
  // k is both result and cursor: CleSuivante starts from the key it holds and replaces it with the
  // next one.
  for (bool ok = a.PremiereCle(k); ok; ok = a.CleSuivante(k)) vues.push_back(k);
  EXPECT_EQ(vues, (std::vector<uint32_t>{1, 3, 5}));
  EXPECT_FALSE(a.CleSuivante(k));
  a.Affecter(1, 0);
  // The default is 0 here, so the line above removes key 1, yet its slot still counts as used
  // until key 9 takes it.
  EXPECT_EQ(a.SlotsUtilises(), 3);
  a.Affecter(9, 90);
  EXPECT_EQ(a.SlotsUtilises(), 3);  // the freed slot was reused
  EXPECT_EQ(a.Donner(9), 90u);
  uint32_t cle = 0;
  EXPECT_TRUE(a.PremiereValeur(cle));
  // 30 belongs to key 3, the first one now that 1 is gone.
  EXPECT_EQ(cle, 30u);
}

TEST(Association, RepeatedKeys) {
  TMultiAssociationCardinalCardinal m;
  m.AffecterCouple(7, 2, true);
  m.AffecterCouple(7, 1, true);
  m.AffecterCouple(8, 4, true);
  m.AffecterCouple(8, 4, true);  // already present
  EXPECT_EQ(m.Nombre(), 3);
  EXPECT_EQ(m.NombreCles(), 2);
  uint32_t v = 0;
  ASSERT_TRUE(m.PremiereValeurDeCle(7, v));
  // 2 was added before 1, but the values of a key come out in ascending order.
  EXPECT_EQ(v, 1u);
  ASSERT_TRUE(m.ValeurSuivanteDeCle(7, v));
  EXPECT_EQ(v, 2u);
  EXPECT_FALSE(m.ValeurSuivanteDeCle(7, v));
  m.AffecterCouple(8, 4, false);
  // Removing its last value also removes the key.
  EXPECT_FALSE(m.Contient(8));
  EXPECT_EQ(m.SupprimerCle(7), 2);
  EXPECT_EQ(m.SupprimerCle(7), 0);
}

TEST(Association, PendingRemovals) {
  TMultiAssociationCardinalCardinal m;
  for (uint32_t v : {1u, 2u, 3u}) m.AffecterCouple(1, v, true);
  m.AffecterCouple(2, 5, true);
  m.MarquerPourSuppression(1, 2);
  m.MarquerPourSuppression(2, 0);  // the default value stands for the whole key
  EXPECT_EQ(m.Nombre(), 4);
  // Marking leaves the count at 4. Applying then removes the pair (1, 2) and the only pair of key
  // 2, which makes 2, and leaves (1, 1) and (1, 3).
  EXPECT_EQ(m.AppliquerSuppressions(), 2);
  EXPECT_EQ(m.Nombre(), 2);
  m.MarquerPourSuppression(1, 1);
  m.AnnulerSuppressions();
  EXPECT_EQ(m.AppliquerSuppressions(), 0);
}

TEST(Association, OwnedObjectsFreedOnceWhenNoLongerHeld) {
  int liberes = 0;
  {
    TAssociationStringObject a;
    auto* o = new TCompteur(&liberes);
    a.Affecter("x", o);
    a.Affecter("y", o);
    a.Affecter("x", nullptr);
    EXPECT_EQ(liberes, 0);  // "y" still holds it
    // The object is freed when the last key holding it is set to null.
    a.Affecter("y", nullptr);
    EXPECT_EQ(liberes, 1);

    auto* p = new TCompteur(&liberes);
    a.Affecter("k", p);
    auto* q = new TCompteur(&liberes);
    a.Affecter("k", q);  // replacing does not free p: it stays its owner's
    EXPECT_EQ(liberes, 1);
    delete p;
    EXPECT_EQ(liberes, 2);
    a.Affecter("l", q);
  }
  EXPECT_EQ(liberes, 3);  // Vider frees q once
}

TEST(Association, StringKeysInByteOrder) {
  TAssociationStringCardinal a;
  for (const char* k : {"abc", "a", "B", "ab", "\xE9"}) a.Affecter(k, 1);
  std::vector<std::string> vues;
  std::string k;
  for (bool ok = a.PremiereCle(k); ok; ok = a.CleSuivante(k)) vues.push_back(k);
  // Bytes compare as unsigned and case matters: B is 0x42, a is 0x61, and 0xE9 comes last.
  EXPECT_EQ(vues, (std::vector<std::string>{"B", "a", "ab", "abc", "\xE9"}));
  a.Affecter(std::string(300, 'z'), 4);
  EXPECT_EQ(a.Donner(std::string(255, 'z')), 4u);  // texts are cut to 255 bytes

  TAssociationCardinalString b;
  b.Affecter(3, "trois");
  uint32_t cle = 0;
  EXPECT_TRUE(b.CleDeValeur("trois", cle));
  EXPECT_EQ(cle, 3u);
  EXPECT_FALSE(b.CleDeValeur("quatre", cle));
}

}  // namespace
}  // namespace korvale
