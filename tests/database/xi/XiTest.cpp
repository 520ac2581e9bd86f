#include "database/xi/Xi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>


namespace korvale {
namespace {

// A record of 20 bytes: a (key 1), b (key 2, unique), nom (ShortString[7]) and c (key 3).
struct RecXi {
  uint32_t a;
  uint32_t b;
  uint8_t nom[8];
  int32_t c;
};
static_assert(sizeof(RecXi) == 20);

RecXi R(uint32_t a, uint32_t b, const char* nom = "", int32_t c = 0) {
  RecXi r{};
  r.a = a;
  r.b = b;
  r.nom[0] = static_cast<uint8_t>(std::strlen(nom));
  std::memcpy(r.nom + 1, nom, r.nom[0]);
  r.c = c;
  return r;
}

// Keys 1 (values repeated) on a and 2 (unique) on b of a table of RecXi.
void DefinirClesAB(PXi h) {
  RecXi* t = reinterpret_cast<RecXi*>(h);
  DefinirCleXi(h, 1, 1, false);
  DefinirSegmentCleXi(h, 1, 1, &t->a, 4, ComparerCardinaux);
  DefinirCleXi(h, 2, 1, true);
  DefinirSegmentCleXi(h, 2, 1, &t->b, 4, ComparerCardinaux);
}

class Table : public ::testing::Test {
 protected:
  void SetUp() override {
    CreerXi(h, 0, sizeof(RecXi), 3);
    RecXi* t = Buf();
    DefinirClesAB(h);
    DefinirCleXi(h, 3, 2, false);
    DefinirSegmentCleXi(h, 3, 1, t->nom, 8, ComparerChainesSansCasse);
    DefinirSegmentCleXi(h, 3, 2, &t->c, 4, ComparerEntiers);
  }
  void TearDown() override { DetruireXi(h); }

  RecXi* Buf() { return reinterpret_cast<RecXi*>(h); }
  bool Ajouter(const RecXi& r) {
    *Buf() = r;
    return AjouterXi(h);
  }
  std::vector<uint32_t> Ordre(int32_t cle) {
    std::vector<uint32_t> v;
    for (uint32_t p = 1; p <= DonnerNombreArticlesXi(h); ++p) v.push_back(DonnerArticleALaPositionXi(h, p, cle));
    return v;
  }
  bool BufferNul() {
    const RecXi* t = Buf();
    for (size_t i = 0; i < sizeof(RecXi); ++i) {
      if (reinterpret_cast<const uint8_t*>(t)[i]) return false;
    }
    return true;
  }

  PXi h = nullptr;
};

TEST_F(Table, NumbersAreReusedSmallestFirstAndTheFreeSetShrinks) {
  for (uint32_t i = 1; i <= 5; ++i) {
    ASSERT_TRUE(Ajouter(R(i, i)));
    EXPECT_EQ(DonnerNumeroCourantXi(h), i);
  }
  EXPECT_TRUE(SupprimerArticleXi(h, 2));
  EXPECT_EQ(StatutXi, 0);
  EXPECT_EQ(DonnerNumerosLibresXi(h), std::vector<uint32_t>{2});
  ASSERT_TRUE(Ajouter(R(9, 9)));
  EXPECT_EQ(DonnerNumeroCourantXi(h), 2u);
  EXPECT_TRUE(DonnerNumerosLibresXi(h).empty());

  SupprimerArticleXi(h, 2);
  SupprimerArticleXi(h, 5);  // the highest: H becomes 4, 2 stays free
  EXPECT_EQ(DonnerNumerosLibresXi(h), std::vector<uint32_t>{2});
  SupprimerArticleXi(h, 4);
  SupprimerArticleXi(h, 3);  // H falls to 1: 2 is no longer below it
  EXPECT_TRUE(DonnerNumerosLibresXi(h).empty());
  ASSERT_TRUE(Ajouter(R(7, 7)));
  EXPECT_EQ(DonnerNumeroCourantXi(h), 2u);
  SupprimerArticleXi(h, 1);
  SupprimerArticleXi(h, 2);  // the only record left
  EXPECT_TRUE(DonnerNumerosLibresXi(h).empty());
  ASSERT_TRUE(Ajouter(R(7, 7)));
  EXPECT_EQ(DonnerNumeroCourantXi(h), 1u);
}

TEST_F(Table, DuplicateUniqueKeysLeaveTheTableUnchanged) {
  Ajouter(R(1, 10));
  Ajouter(R(2, 20));
  Ajouter(R(3, 30));
  SupprimerArticleXi(h, 2);
  LireArticleXi(h, 1);
  const RecXi doublon = R(5, 30, "x");
  *Buf() = doublon;
  EXPECT_FALSE(AjouterXi(h));
  EXPECT_EQ(StatutXi, -2);
  EXPECT_EQ(DonnerNombreArticlesXi(h), 2u);
  EXPECT_EQ(DonnerNumerosLibresXi(h), std::vector<uint32_t>{2});
  EXPECT_EQ(std::memcmp(Buf(), &doublon, sizeof doublon), 0);
  EXPECT_EQ(DonnerNumeroCourantXi(h), 1u);
  EXPECT_EQ(AjouterDepuisXi(h, &doublon), 0u);
  EXPECT_EQ(StatutXi, -2);

  const RecXi vers30 = R(1, 30);
  EXPECT_FALSE(ModifierArticleXi(h, 1, &vers30));
  EXPECT_EQ(StatutXi, -5);
  RecXi lu;
  CopierArticleXi(h, 1, &lu);
  EXPECT_EQ(lu.b, 10u);
  EXPECT_EQ(Ordre(2), (std::vector<uint32_t>{1, 3}));
  const RecXi memeCle = R(4, 10, "y");  // its own unchanged key is no conflict
  EXPECT_TRUE(ModifierArticleXi(h, 1, &memeCle));
  EXPECT_EQ(StatutXi, 0);

  int32_t autre = 99;
  std::thread([&autre] { autre = StatutXi; }).join();
  EXPECT_EQ(autre, 0);
  EXPECT_EQ(StatutXi, 0);
  ModifierArticleXi(h, 1, &vers30);
  std::thread([&autre] { autre = StatutXi; }).join();
  EXPECT_EQ(autre, 0);
  EXPECT_EQ(StatutXi, -5);
}

TEST_F(Table, WritesWithoutARecordAndLimits) {
  EXPECT_FALSE(ModifierXi(h));
  EXPECT_EQ(StatutXi, -4);
  EXPECT_FALSE(SupprimerXi(h));
  EXPECT_EQ(StatutXi, -3);
  EXPECT_FALSE(SupprimerArticleXi(h, 1));
  EXPECT_EQ(StatutXi, -3);

  PXi petite = nullptr;
  CreerXi(petite, 3, 7, 0);
  EXPECT_EQ(DonnerTailleArticleXi(petite), 8);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(AjouterXi(petite));
  EXPECT_FALSE(AjouterXi(petite));
  EXPECT_EQ(StatutXi, -1);
  DetruireXi(petite);
  EXPECT_EQ(petite, nullptr);
}

TEST_F(Table, InsertFromAndCopyLeaveTheCurrentRecordAlone) {
  Ajouter(R(1, 1));
  Buf()->a = 77;  // an unwritten change
  const RecXi s = R(2, 2);
  EXPECT_EQ(AjouterDepuisXi(h, &s), 2u);
  EXPECT_EQ(StatutXi, 1);
  EXPECT_EQ(DonnerNumeroCourantXi(h), 1u);
  EXPECT_EQ(Buf()->a, 77u);
  SupprimerArticleXi(h, 2);
  StatutXi = 42;
  RecXi d = R(5, 5);
  EXPECT_FALSE(CopierArticleXi(h, 2, &d));
  EXPECT_EQ(StatutXi, 42);
  EXPECT_EQ(d.a, 0u);
  EXPECT_TRUE(CopierArticleXi(h, 1, &d));
  EXPECT_EQ(d.a, 1u);
}

// A field of a stored record is read without touching the current record, the buffer or the
// status; an absent record or bytes outside the record copy nothing.
TEST_F(Table, FieldCopyReadsTheStoredRecordOnly) {
  Ajouter(R(1, 10, "abc", -4));
  Ajouter(R(2, 20, "de", 5));
  ASSERT_TRUE(LireArticleXi(h, 1));
  Buf()->b = 99;  // an unwritten change of the current record
  StatutXi = 42;
  struct Cas {
    uint32_t numero;
    int32_t decalage, largeur;
    bool copie;
    uint32_t attendu;
  };
  const Cas cas[] = {
      {1, 4, 4, true, 10},                                     // the stored value, not the buffer's
      {2, 16, 4, true, 5},                                     // the last field
      {2, 18, 4, false, 0},                                    // runs past the record
      {2, -1, 4, false, 0},                                    // before it
      {3, 0, 4, false, 0},                                     // no such record
      {0, 0, 4, false, 0},                                     // record 0
  };
  for (const Cas& c : cas) {
    uint32_t v = 0;
    EXPECT_EQ(CopierChampArticleXi(h, c.numero, c.decalage, c.largeur, &v), c.copie) << c.numero << "@" << c.decalage;
    EXPECT_EQ(v, c.attendu) << c.numero << "@" << c.decalage;
  }
  SupprimerArticleXi(h, 2);
  StatutXi = 42;
  uint32_t v = 0;
  EXPECT_FALSE(CopierChampArticleXi(h, 2, 0, 4, &v));  // deleted
  EXPECT_FALSE(CopierChampArticleXi(nullptr, 1, 0, 4, &v));
  EXPECT_EQ(StatutXi, 42);
  EXPECT_EQ(DonnerNumeroCourantXi(h), 1u);
  EXPECT_EQ(Buf()->b, 99u);
}

// One field written on many records at once leaves the table as one modification of each would
// (stored records, every key's order, searches, the list of modified records), whether the
// records are few (each moved in its key) or many (the key sorted again); a unique key on the
// field, bytes outside the record or an absent record refuse the whole write.
TEST_F(Table, AFieldWrittenOnManyRecordsLeavesTheTableAsModificationsWould) {
  for (uint32_t i = 1; i <= 200; ++i) ASSERT_TRUE(Ajouter(R(i % 7, 1000 + i, i % 2 ? "x" : "y", int32_t(i % 5))));
  const auto lire = [](PXi t, uint32_t numero) {
    RecXi r{};
    EXPECT_TRUE(CopierArticleXi(t, numero, &r));
    return r;
  };
  struct Cas {
    const char* nom;
    std::vector<uint32_t> numeros;
  };
  const Cas cas[] = {{"a few records", {5, 60, 3}}, {"most records", {}}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    std::vector<uint32_t> numeros = c.numeros;
    if (numeros.empty())
      for (uint32_t n = 200; n >= 10; --n) numeros.push_back(n);
    std::vector<uint8_t> valeurs(numeros.size() * 4);
    for (size_t i = 0; i < numeros.size(); ++i) {
      const uint32_t a = (numeros[i] * 13 + 5) % 11;
      std::memcpy(valeurs.data() + 4 * i, &a, 4);
    }
    // The same changes made one modification each, on a copy.
    PXi attendu = nullptr;
    DupliquerXi(h, attendu);
    for (size_t i = 0; i < numeros.size(); ++i) {
      RecXi r = lire(attendu, numeros[i]);
      std::memcpy(&r.a, valeurs.data() + 4 * i, 4);
      ASSERT_TRUE(ModifierArticleXi(attendu, numeros[i], &r));
    }
    ASSERT_TRUE(LireArticleXi(h, numeros[0]));
    Buf()->c = 77;  // an unwritten change of the current record stays in the buffer
    MarquerModificationsXi(h);
    const uint64_t avant = DonnerGenerationXi(h);
    ASSERT_TRUE(EcrireChampArticlesXi(h, 0, 4, numeros.data(), numeros.size(), valeurs.data()));
    EXPECT_NE(DonnerGenerationXi(h), avant);
    EXPECT_EQ(Buf()->a, lire(h, numeros[0]).a);
    EXPECT_EQ(Buf()->c, 77);
    ASSERT_NE(DonnerModificationsXi(h), nullptr);
    EXPECT_EQ(DonnerModificationsXi(h)->size(), numeros.size());
    EXPECT_FALSE(DonnerModificationsXi(h)->at(numeros[0]).confirmee);
    for (uint32_t n = 1; n <= 200; ++n) {
      const RecXi ecrit = lire(h, n), modifie = lire(attendu, n);
      EXPECT_EQ(std::memcmp(&ecrit, &modifie, sizeof(RecXi)), 0) << n;
    }
    for (int32_t cle = 0; cle <= 3; ++cle) {
      std::vector<uint32_t> ordre;
      for (uint32_t p = 1; p <= DonnerNombreArticlesXi(attendu); ++p) ordre.push_back(DonnerArticleALaPositionXi(attendu, p, cle));
      EXPECT_EQ(Ordre(cle), ordre) << "key " << cle;
    }
    for (uint32_t a = 0; a < 11; ++a) {
      *Buf() = RecXi{};
      Buf()->a = a;
      RecXi* t = reinterpret_cast<RecXi*>(attendu);
      *t = RecXi{};
      t->a = a;
      EXPECT_EQ(RechercherXi(h, 1), RechercherXi(attendu, 1)) << a;
    }
    DetruireXi(attendu);
  }

  // Refusals: nothing written, the stamp kept.
  const RecXi premier = lire(h, 1);
  const uint64_t avant = DonnerGenerationXi(h);
  const uint32_t un[] = {1}, deux[] = {1, 999};
  const uint8_t valeurs[8] = {9, 9, 9, 9, 9, 9, 9, 9};
  struct Refus {
    const char* nom;
    int32_t decalage, largeur;
    const uint32_t* numeros;
    size_t nombre;
  };
  const Refus refus[] = {
      {"the unique key's field", 4, 4, un, 1},
      {"bytes of a key and of the unique key", 2, 4, un, 1},
      {"past the record", 18, 4, un, 1},
      {"before the record", -1, 4, un, 1},
      {"no width", 0, 0, un, 1},
      {"an absent record", 0, 4, deux, 2},
  };
  for (const Refus& r : refus) {
    EXPECT_FALSE(EcrireChampArticlesXi(h, r.decalage, r.largeur, r.numeros, r.nombre, valeurs)) << r.nom;
    const RecXi apres = lire(h, 1);
    EXPECT_EQ(std::memcmp(&apres, &premier, sizeof(RecXi)), 0) << r.nom;
    EXPECT_EQ(DonnerGenerationXi(h), avant) << r.nom;
  }
  EXPECT_FALSE(EcrireChampArticlesXi(nullptr, 0, 4, un, 1, valeurs));
}

// A record of an odd size is stored rounded up to an even size; what goes to and comes from a
// caller's buffer is the declared size only (the byte after it is the caller's own).
TEST(XiTailleImpaire, CallersBuffersHoldTheDeclaredSizeOnly) {
  struct Impair {
    uint8_t octets[7];
    uint8_t garde;
  };
  PXi h = nullptr;
  CreerXi(h, 0, 7, 1);
  DefinirCleXi(h, 1, 1, true);
  DefinirSegmentCleXi(h, 1, 1, h, 4, ComparerCardinaux);
  EXPECT_EQ(DonnerTailleArticleXi(h), 8);
  EXPECT_EQ(DonnerTailleDeclareeArticleXi(h), 7);
  // Inserting and rewriting from a caller's record read its seven bytes; the store's eighth is 0.
  Impair source{{1, 0, 0, 0, 5, 6, 7}, 0xAB};
  const uint32_t n = AjouterDepuisXi(h, source.octets);
  ASSERT_EQ(n, 1u);
  source.octets[6] = 9;
  ASSERT_TRUE(ModifierArticleXi(h, n, source.octets));
  ASSERT_TRUE(LireArticleXi(h, n));
  EXPECT_EQ(h[6], 9);
  EXPECT_EQ(h[7], 0);
  // A copy out writes seven bytes: the guard byte after them is untouched.
  Impair destination{{}, 0xCD};
  ASSERT_TRUE(CopierArticleXi(h, n, destination.octets));
  EXPECT_EQ(destination.octets[4], 5);
  EXPECT_EQ(destination.octets[6], 9);
  EXPECT_EQ(destination.garde, 0xCD);
  DetruireXi(h);
}

// Every routine that fills a caller's block, on a table of 23-byte records (24 in the store):
// a record found is copied at 23 bytes, a record or position absent clears 23 bytes; the canary
// byte after the block is the caller's own and stays whole.
TEST(XiTailleImpaire, EveryCopyToACallersBlockStopsAtTheDeclaredSize) {
  constexpr int32_t TAILLE = 23;
  struct Bloc {
    uint8_t octets[TAILLE];
    uint8_t canari;
  };
  PXi h = nullptr;
  CreerXi(h, 0, TAILLE, 1);
  DefinirCleXi(h, 1, 1, true);
  DefinirSegmentCleXi(h, 1, 1, h, 4, ComparerCardinaux);
  ASSERT_EQ(DonnerTailleArticleXi(h), 24);
  for (uint8_t cle : {7, 3}) {
    uint8_t r[TAILLE];
    std::memset(r, 0x5A, sizeof r);
    std::memset(r, 0, 4);
    r[0] = cle;
    ASSERT_NE(AjouterDepuisXi(h, r), 0u);
  }
  struct Cas {
    const char* nom;
    std::function<bool(void*)> copier;  // true when a record was copied
  };
  const Cas cas[] = {
      {"CopierArticleXi", [&](void* d) { return CopierArticleXi(h, 2, d); }},
      {"CopierArticleXi, no record", [&](void* d) { return CopierArticleXi(h, 9, d); }},
      {"CopierArticleALaPositionXi", [&](void* d) { return CopierArticleALaPositionXi(h, 1, 1, d) != 0; }},
      {"CopierArticleALaPositionXi, no position",
       [&](void* d) { return CopierArticleALaPositionXi(h, 1, 3, d) != 0; }},
      {"ParcoursSuivantXi", [&](void* d) {
         TParcoursXi p;
         CommencerParcoursXi(p, h, 1);
         return ParcoursSuivantXi(p, d);
       }},
  };
  for (const Cas& c : cas) {
    Bloc bloc;
    std::memset(&bloc, 0xEE, sizeof bloc);
    const bool copie = c.copier(bloc.octets);
    EXPECT_EQ(bloc.canari, 0xEE) << c.nom;
    EXPECT_EQ(bloc.octets[0], copie ? 3 : 0) << c.nom;  // key order puts the record of key 3 first
    EXPECT_EQ(bloc.octets[TAILLE - 1], copie ? 0x5A : 0) << c.nom;
  }
  DetruireXi(h);
}

TEST_F(Table, DeletingTheCurrentRecordClearsTheBuffer) {
  Ajouter(R(1, 1, "abc"));
  EXPECT_TRUE(SupprimerXi(h));
  EXPECT_TRUE(BufferNul());
  EXPECT_EQ(DonnerNumeroCourantXi(h), 0u);
}

TEST_F(Table, EqualKeysAreOrderedByRecordNumber) {
  for (uint32_t i = 1; i <= 4; ++i) Ajouter(R(5, i));
  SupprimerArticleXi(h, 2);
  Ajouter(R(5, 9));  // reuses number 2, after 4 was inserted
  EXPECT_EQ(Ordre(1), (std::vector<uint32_t>{1, 2, 3, 4}));
  Ajouter(R(1, 11, "\xE9t\xE9"));
  Ajouter(R(1, 12, "ETE"));
  Ajouter(R(1, 13, "Et\xE9", -1));
  EXPECT_EQ(Ordre(3), (std::vector<uint32_t>{1, 2, 3, 4, 6, 7, 5}));
}

TEST_F(Table, SearchLandsOnTheLowerBound) {
  Ajouter(R(10, 1));
  Ajouter(R(20, 2));
  Ajouter(R(20, 3));
  Ajouter(R(30, 4));
  *Buf() = R(20, 0);
  EXPECT_EQ(RechercherXi(h, 1), 2u);
  EXPECT_EQ(StatutXi, 1);
  EXPECT_EQ(DonnerNumeroCourantXi(h), 2u);
  EXPECT_TRUE(LireSuivantXi(h, 1));
  EXPECT_EQ(StatutXi, 1);  // same key as the record before
  EXPECT_TRUE(LireSuivantXi(h, 1));
  EXPECT_EQ(StatutXi, 2);
  *Buf() = R(25, 0);
  EXPECT_EQ(RechercherXi(h, 1), 4u);
  EXPECT_EQ(StatutXi, 2);
  *Buf() = R(31, 0);
  EXPECT_EQ(RechercherXi(h, 1), 5u);
  EXPECT_EQ(StatutXi, 0);
  EXPECT_EQ(DonnerNumeroCourantXi(h), 0u);
  EXPECT_TRUE(BufferNul());
  *Buf() = R(20, 0);
  EXPECT_EQ(RechercherXi(h, 0), 0u);  // a search in record-number order finds nothing
  EXPECT_EQ(StatutXi, 0);
}

// Searches in tables small enough to stay in the caches and in tables that are not, which the
// engine searches two ways, and in keys searched often enough to get shortcuts, which a change
// leaves to be checked when used: every value of a key with repeated values (about ten records
// each) and of a unique key, present or not, lands on the lower bound of the records (added in
// random order), and is found there or not, before and after the keys are searched often, and
// after a record is added and another deleted.
TEST(XiRecherche, EveryValueLandsOnTheLowerBoundAtEverySize) {
  for (const uint32_t n : {1u, 7u, 256u, 1000u, 3000u, 20000u}) {
    SCOPED_TRACE(n);
    PXi h = nullptr;
    CreerXi(h, 0, sizeof(RecXi), 2);
    auto* t = reinterpret_cast<RecXi*>(h);
    DefinirClesAB(h);
    std::vector<uint32_t> a, b;  // each key's values, even numbers only: odd ones are absent
    for (uint32_t i = 0; i < n; ++i) {
      const uint32_t melange = (i * 2654435761u) % n;  // spread over 0..n - 1, in no order
      *t = R(2 * (melange / 10 + 1), 2 * (i * 7919u % 100003u + 1));
      ASSERT_TRUE(AjouterXi(h));
      a.push_back(t->a);
      b.push_back(t->b);
    }
    auto verifier = [&](const char* quand) {
      SCOPED_TRACE(quand);
      std::sort(a.begin(), a.end());
      std::sort(b.begin(), b.end());
      for (const int32_t cle : {1, 2}) {
        const std::vector<uint32_t>& v = cle == 1 ? a : b;
        for (uint32_t k = 0; k <= v.back() + 1; k += (cle == 1 ? 1 : 7)) {
          *t = cle == 1 ? R(k, 0) : R(0, k);
          const uint32_t p = RechercherXi(h, cle);
          const auto it = std::lower_bound(v.begin(), v.end(), k);
          ASSERT_EQ(p, static_cast<uint32_t>(it - v.begin()) + 1) << "key " << cle << " value " << k;
          if (it == v.end()) {
            ASSERT_EQ(StatutXi, 0);
            continue;
          }
          ASSERT_EQ(StatutXi, *it == k ? 1 : 2);
          ASSERT_EQ(cle == 1 ? t->a : t->b, *it);  // the record found is in the buffer
          ASSERT_EQ(DonnerPositionXi(h, cle), p);
          if (cle == 2) {
            ASSERT_EQ(DonnerArticleALaPositionXi(h, p, 2), DonnerNumeroCourantXi(h));
          }
        }
      }
    };
    ASSERT_NO_FATAL_FAILURE(verifier("first searches"));
    for (const int32_t cle : {1, 2}) {  // as many searches again as records: shortcuts are built
      for (uint32_t i = 0; i < n + 64; ++i) {
        *t = R(a[i % n], b[i % n]);
        RechercherXi(h, cle);
      }
    }
    ASSERT_NO_FATAL_FAILURE(verifier("searched often"));
    *t = R(3, 5);  // values no record had: the first of key 1, the second of key 2
    ASSERT_TRUE(AjouterXi(h));
    a.push_back(3);
    b.push_back(5);
    ASSERT_NO_FATAL_FAILURE(verifier("after an addition"));
    *t = R(0, b.front());  // the record with the smallest value of key 2
    ASSERT_EQ(RechercherXi(h, 2), 1u);
    const uint32_t valeurA = t->a;
    ASSERT_TRUE(SupprimerXi(h));
    a.erase(std::find(a.begin(), a.end(), valeurA));
    b.erase(b.begin());
    if (!a.empty()) {
      ASSERT_NO_FATAL_FAILURE(verifier("after a deletion"));
    }
    DetruireXi(h);
  }
}

// A table searched often (its keys get shortcuts) while its records change between searches,
// as a school's tables do: records moved to another value, added with values never seen,
// deleted, enough of them for blocks to split and join and for the shortcuts to be built again.
// Every search, present value or not, lands on the lower bound of the values as they stand, with
// the record found in the buffer.
TEST(XiRecherche, SearchesBetweenChangesLandOnTheLowerBoundOfTheValuesAsTheyStand) {
  for (const uint32_t tous : {1u, 10u, 100u}) {
    SCOPED_TRACE(tous);
    PXi h = nullptr;
    CreerXi(h, 0, sizeof(RecXi), 2);
    auto* t = reinterpret_cast<RecXi*>(h);
    DefinirClesAB(h);
    std::vector<uint32_t> numeros;
    std::map<uint32_t, std::pair<uint32_t, uint32_t>> valeurs;  // number: (a, b)
    uint32_t prochainB = 1;
    auto ajouter = [&](uint32_t a) {
      *t = R(a, 2 * prochainB++);
      const uint32_t n = AjouterDepuisXi(h, t);
      ASSERT_NE(n, 0u);
      numeros.push_back(n);
      valeurs[n] = {a, t->b};
    };
    for (uint32_t i = 0; i < 1000; ++i) ASSERT_NO_FATAL_FAILURE(ajouter(2 * ((i * 2654435761u) % 1000 / 4)));
    uint64_t alea = 88172645463325252ull;
    auto suivant = [&alea](uint32_t borne) {
      alea ^= alea << 13;
      alea ^= alea >> 7;
      alea ^= alea << 17;
      return static_cast<uint32_t>(alea % borne);
    };
    for (uint32_t etape = 0; etape < 12000; ++etape) {
      if (etape % tous == 0) {
        const uint32_t genre = suivant(10);
        const size_t i = suivant(static_cast<uint32_t>(numeros.size()));
        const uint32_t n = numeros[i];
        if (genre < 6) {  // moved: a new value of key 1, and of key 2 one never seen
          ASSERT_TRUE(LireArticleXi(h, n));
          t->a = 2 * suivant(600);
          t->b = 2 * prochainB++;
          ASSERT_TRUE(ModifierXi(h));
          valeurs[n] = {t->a, t->b};
        } else if (genre < 8 || numeros.size() < 500) {
          ASSERT_NO_FATAL_FAILURE(ajouter(2 * suivant(600)));
        } else {
          ASSERT_TRUE(SupprimerArticleXi(h, n));
          valeurs.erase(n);
          numeros.erase(numeros.begin() + static_cast<long>(i));
        }
      }
      const int32_t cle = etape % 3 == 0 ? 2 : 1;
      std::vector<uint32_t> v;
      for (const auto& [n, ab] : valeurs) v.push_back(cle == 1 ? ab.first : ab.second);
      std::sort(v.begin(), v.end());
      // Mostly values present (so that shortcuts serve), at times one absent.
      const uint32_t k = suivant(8) == 0 ? 2 * suivant(cle == 1 ? 600 : prochainB) + 1 : v[suivant(uint32_t(v.size()))];
      *t = cle == 1 ? R(k, 0) : R(0, k);
      const uint32_t p = RechercherXi(h, cle);
      const auto it = std::lower_bound(v.begin(), v.end(), k);
      ASSERT_EQ(p, static_cast<uint32_t>(it - v.begin()) + 1) << "step " << etape << " key " << cle << " value " << k;
      if (it == v.end()) {
        ASSERT_EQ(StatutXi, 0);
        continue;
      }
      ASSERT_EQ(StatutXi, *it == k ? 1 : 2) << "step " << etape;
      ASSERT_EQ(cle == 1 ? t->a : t->b, *it);
      ASSERT_EQ(DonnerArticleALaPositionXi(h, p, cle), DonnerNumeroCourantXi(h));
      ASSERT_EQ(DonnerPositionXi(h, cle), p);
    }
    DetruireXi(h);
  }
}

TEST_F(Table, WalksWrapAroundAndEmptyTables) {
  EXPECT_FALSE(LirePremierXi(h, 1));
  EXPECT_EQ(StatutXi, 0);
  EXPECT_FALSE(LireDernierXi(h, 1));
  EXPECT_FALSE(LireSuivantXi(h, 1));
  EXPECT_EQ(StatutXi, 0);
  Ajouter(R(3, 1));
  Ajouter(R(1, 2));
  Ajouter(R(2, 3));
  LireArticleXi(h, 0);
  EXPECT_TRUE(LireSuivantXi(h, 1));  // no current record: the first
  EXPECT_EQ(DonnerNumeroCourantXi(h), 2u);
  LireArticleXi(h, 0);
  EXPECT_TRUE(LirePrecedentXi(h, 1));  // the last
  EXPECT_EQ(DonnerNumeroCourantXi(h), 1u);
  EXPECT_FALSE(LireSuivantXi(h, 1));
  EXPECT_EQ(StatutXi, 0);
  EXPECT_TRUE(LireSuivantXi(h, 1));  // starts again at position 1
  EXPECT_EQ(DonnerNumeroCourantXi(h), 2u);
  EXPECT_FALSE(LirePrecedentXi(h, 1));  // position 0
  EXPECT_TRUE(LirePrecedentXi(h, 1));   // then the last record
  EXPECT_EQ(DonnerNumeroCourantXi(h), 1u);
  EXPECT_EQ(DonnerPositionXi(h, 0), 1u);  // changing key finds the record's position
  EXPECT_EQ(DonnerPositionXi(h, 2), 1u);
  EXPECT_TRUE(LireSuivantXi(h, 0));
  EXPECT_EQ(DonnerNumeroCourantXi(h), 2u);
  EXPECT_EQ(DonnerArticleALaPositionXi(h, 0, 1), 0u);
  EXPECT_EQ(DonnerArticleALaPositionXi(h, 4, 1), 0u);
  EXPECT_EQ(DonnerPositionArticleXi(h, 3, 1), 2u);
  RecXi d = R(9, 9);
  EXPECT_EQ(CopierArticleALaPositionXi(h, 1, 3, &d), 1u);
  EXPECT_EQ(d.a, 3u);
  EXPECT_EQ(CopierArticleALaPositionXi(h, 1, 4, &d), 0u);
  EXPECT_EQ(d.a, 0u);
}

TEST_F(Table, NextAfterDeletingTheCurrentRecordSkipsTheOneThatMovedIn) {
  for (uint32_t i = 1; i <= 5; ++i) Ajouter(R(i * 10, i));
  ASSERT_TRUE(PositionnerXi(h, 1, 3));
  ASSERT_EQ(DonnerNumeroCourantXi(h), 3u);
  ASSERT_TRUE(SupprimerXi(h));
  EXPECT_TRUE(LireSuivantXi(h, 1));
  EXPECT_EQ(DonnerNumeroCourantXi(h), 5u);  // the record that was at position 5
  ASSERT_TRUE(PositionnerXi(h, 1, 2));
  ASSERT_TRUE(SupprimerXi(h));
  EXPECT_TRUE(LirePrecedentXi(h, 1));
  EXPECT_EQ(DonnerNumeroCourantXi(h), 1u);
}

TEST_F(Table, PositionStack) {
  Ajouter(R(1, 1));
  Ajouter(R(2, 2));
  StatutXi = 7;
  Buf()->a = 55;
  EXPECT_FALSE(DepilerPositionXi(h));
  EXPECT_EQ(StatutXi, 7);
  EXPECT_EQ(Buf()->a, 55u);
  EXPECT_EQ(DonnerNumeroCourantXi(h), 2u);
  LireArticleXi(h, 1);
  EmpilerPositionXi(h);
  EmpilerPositionXi(h);
  LireArticleXi(h, 2);
  EXPECT_TRUE(DepilerPositionXi(h));
  EXPECT_EQ(StatutXi, 1);
  EXPECT_EQ(DonnerNumeroCourantXi(h), 1u);
  SupprimerArticleXi(h, 1);
  EXPECT_FALSE(DepilerPositionXi(h));
  EXPECT_EQ(StatutXi, 0);
  EmpilerPositionXi(nullptr);
  EXPECT_FALSE(DepilerPositionXi(nullptr));
}

// The guard gives the positions back, last table first, whichever way its scope is left.
TEST_F(Table, PositionGuardRestoresOnEveryWayOut) {
  Ajouter(R(1, 1));
  Ajouter(R(2, 2));
  PXi autre = nullptr;
  CreerXi(autre, 0, sizeof(RecXi), 0);
  for (const RecXi& r : {R(5, 5), R(6, 6)}) {
    std::memcpy(autre, &r, sizeof r);
    ASSERT_TRUE(AjouterXi(autre));
  }
  LireArticleXi(h, 1);
  LireArticleXi(autre, 2);
  try {
    TGardePositionXi positions{h, nullptr, autre};
    LireArticleXi(h, 2);
    LireArticleXi(autre, 1);
    throw std::runtime_error("sortie");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(DonnerNumeroCourantXi(h), 1u);
  EXPECT_EQ(DonnerNumeroCourantXi(autre), 2u);
  EXPECT_FALSE(DepilerPositionXi(h));  // nothing left on the stacks
  EXPECT_FALSE(DepilerPositionXi(autre));
  DetruireXi(autre);
}

TEST_F(Table, IteratorsSurviveInsertionsBeforeThem) {
  for (uint32_t i = 1; i <= 5; ++i) Ajouter(R(i * 10, i));
  LireArticleXi(h, 4);
  TParcoursXi it;
  CommencerParcoursXi(it, h, 1);
  RecXi d;
  std::vector<uint32_t> vus;
  ASSERT_TRUE(ParcoursSuivantXi(it, &d));
  vus.push_back(d.a);
  ASSERT_TRUE(ParcoursSuivantXi(it, &d));
  vus.push_back(d.a);
  const RecXi avant = R(5, 100), apres = R(35, 101);
  AjouterDepuisXi(h, &avant);
  AjouterDepuisXi(h, &apres);
  while (ParcoursSuivantXi(it, &d)) vus.push_back(d.a);
  EXPECT_EQ(vus, (std::vector<uint32_t>{10, 20, 30, 35, 40, 50}));
  EXPECT_FALSE(ParcoursSuivantXi(it, &d));
  EXPECT_EQ(DonnerNumeroCourantXi(h), 4u);

  RecXi cherche = R(33, 0);
  CommencerParcoursDepuisXi(it, h, 1, &cherche);
  const uint8_t* adresse = nullptr;
  ASSERT_TRUE(ParcoursSuivantAdresseXi(it, adresse));
  EXPECT_EQ(reinterpret_cast<const RecXi*>(adresse)->a, 35u);
  // Deleting the iterator's own record: the walk goes on with the record after it.
  SupprimerArticleXi(h, 7);
  ASSERT_TRUE(ParcoursSuivantAdresseXi(it, adresse));
  EXPECT_EQ(reinterpret_cast<const RecXi*>(adresse)->a, 40u);
  cherche = R(99, 0);
  CommencerParcoursDepuisXi(it, h, 1, &cherche);
  EXPECT_FALSE(ParcoursSuivantAdresseXi(it, adresse));
  EXPECT_EQ(adresse, nullptr);
}

TEST_F(Table, IteratorWhoseRecordMovesBackEnds) {
  for (uint32_t i = 1; i <= 4; ++i) Ajouter(R(i * 10, i));
  TParcoursXi it;
  CommencerParcoursXi(it, h, 1);
  RecXi d;
  ParcoursSuivantXi(it, &d);
  ParcoursSuivantXi(it, &d);
  ASSERT_TRUE(ParcoursSuivantXi(it, &d));
  ASSERT_EQ(d.a, 30u);
  d.a = 5;  // record 3 moves to the front: going on would repeat records 1 and 2
  ModifierArticleXi(h, 3, &d);
  EXPECT_FALSE(ParcoursSuivantXi(it, &d));
  CommencerParcoursXi(it, h, 1);
  ParcoursSuivantXi(it, &d);
  ASSERT_EQ(d.a, 5u);
  SupprimerArticleXi(h, 1);  // the next record goes: the walk goes on with the one after
  ASSERT_TRUE(ParcoursSuivantXi(it, &d));
  EXPECT_EQ(d.a, 20u);
}

struct Contexte {
  PXi h;
  std::vector<uint32_t> visites;
  uint32_t aSupprimer = 0;
  uint32_t arreterA = 0;
};

bool Action(void* p) {
  auto* c = static_cast<Contexte*>(p);
  const uint32_t n = DonnerNumeroCourantXi(c->h);
  c->visites.push_back(n);
  if (c->aSupprimer) SupprimerArticleXi(c->h, c->aSupprimer);
  c->aSupprimer = 0;
  return n == c->arreterA;
}

bool Pairs(void* p) { return reinterpret_cast<RecXi*>(static_cast<Contexte*>(p)->h)->a % 2 == 0; }
bool Aucun(void*) { return false; }

TEST_F(Table, FilteredWalks) {
  for (uint32_t i = 1; i <= 6; ++i) Ajouter(R(7 - i, i));  // key 1 order: 6, 5, ..., 1
  Contexte c{h, {}, 5, 0};
  EXPECT_FALSE(ParcourirXi(h, 1, Action, &c, nullptr, nullptr, false));
  EXPECT_EQ(c.visites, (std::vector<uint32_t>{6, 4, 3, 2, 1}));  // 5 deleted before its turn

  Contexte pairs{h, {}, 0, 0};
  ParcourirXi(h, 1, Action, &pairs, Pairs, &pairs, false);
  EXPECT_EQ(pairs.visites, (std::vector<uint32_t>{3, 1}));  // a = 4 and a = 6

  LireArticleXi(h, 3);
  Contexte stop{h, {}, 0, 4};
  EXPECT_TRUE(ParcourirXi(h, 1, Action, &stop, nullptr, nullptr, true));
  EXPECT_EQ(stop.visites, (std::vector<uint32_t>{6, 4}));
  EXPECT_EQ(DonnerNumeroCourantXi(h), 3u);

  Contexte rien{h, {}, 0, 0};
  EXPECT_FALSE(ParcourirXi(h, 1, Action, &rien, Aucun, nullptr, false));
  EXPECT_TRUE(rien.visites.empty());
  EXPECT_EQ(DonnerNumeroCourantXi(h), 0u);
  EXPECT_FALSE(ParcourirXi(nullptr, 1, Action, &rien, nullptr, nullptr, false));
}

TEST_F(Table, DuplicateIsIndependentAndReadsTheStoredRecord) {
  Ajouter(R(1, 1, "un"));
  Ajouter(R(2, 2, "deux"));
  LireArticleXi(h, 1);
  EmpilerPositionXi(h);
  Buf()->a = 99;  // not written
  PXi copie = nullptr;
  DupliquerXi(h, copie);
  ASSERT_NE(copie, nullptr);
  EXPECT_EQ(StatutXi, 0);
  EXPECT_EQ(reinterpret_cast<RecXi*>(copie)->a, 1u);
  EXPECT_EQ(DonnerNumeroCourantXi(copie), 1u);
  SupprimerArticleXi(copie, 2);
  EXPECT_EQ(DonnerNombreArticlesXi(h), 2u);
  EXPECT_EQ(DonnerNombreArticlesXi(copie), 1u);
  EXPECT_TRUE(DepilerPositionXi(copie));
  EXPECT_EQ(DonnerNumeroCourantXi(copie), 1u);
  DetruireXi(copie);
  PXi rien = nullptr, cible = reinterpret_cast<PXi>(&copie);
  DupliquerXi(rien, cible);
  EXPECT_EQ(cible, reinterpret_cast<PXi>(&copie));
}

TEST_F(Table, NullHandlesAndBadKeysDoNothing) {
  PXi nul = nullptr;
  StatutXi = 3;
  EXPECT_FALSE(AjouterXi(nul));
  EXPECT_FALSE(LireArticleXi(nul, 1));
  EXPECT_FALSE(LirePremierXi(nul, 0));
  EXPECT_EQ(RechercherXi(nul, 1), 0u);
  EXPECT_EQ(DonnerNombreArticlesXi(nul), 0u);
  EXPECT_EQ(DonnerTailleArticleXi(nul), 0);
  DetruireXi(nul);
  EXPECT_EQ(StatutXi, 3);
  Ajouter(R(1, 1));
  StatutXi = 3;
  EXPECT_FALSE(LirePremierXi(h, 4));
  EXPECT_FALSE(LireSuivantXi(h, -1));
  EXPECT_EQ(RechercherXi(h, 9), 0u);
  EXPECT_EQ(DonnerPositionXi(h, 4), 0u);
  EXPECT_EQ(DonnerPositionArticleXi(h, 1, 4), 0u);
  EXPECT_EQ(DonnerArticleALaPositionXi(h, 1, -2), 0u);
  DefinirCleXi(h, 7, 1, true);
  DefinirSegmentCleXi(h, 1, 5, &Buf()->a, 4, ComparerCardinaux);
  EXPECT_EQ(StatutXi, 3);
  TParcoursXi it;
  CommencerParcoursXi(it, h, 5);
  RecXi d;
  EXPECT_FALSE(ParcoursSuivantXi(it, &d));
  EXPECT_TRUE(LirePremierXi(h, 1));
}

TEST_F(Table, KeyDefinedAfterRecordsIsBuiltFromThem) {
  PXi t = nullptr;
  CreerXi(t, 0, sizeof(RecXi), 1);
  for (uint32_t a : {30u, 10u, 20u}) {
    *reinterpret_cast<RecXi*>(t) = R(a, 0);
    AjouterXi(t);
  }
  DefinirCleXi(t, 1, 1, false);
  DefinirSegmentCleXi(t, 1, 1, &reinterpret_cast<RecXi*>(t)->a, 4, ComparerCardinaux);
  EXPECT_EQ(DonnerArticleALaPositionXi(t, 1, 1), 2u);
  EXPECT_EQ(DonnerArticleALaPositionXi(t, 3, 1), 1u);
  DetruireXi(t);
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

TEST(XiVide, StartUpClearsTheStatus) {
  StatutXi = -3;
  InitialiserXi();
  EXPECT_EQ(StatutXi, 0);
}

TEST(XiVide, RecordsOfSizeZeroAndNoKeys) {
  PXi h = nullptr;
  CreerXi(h, -1, 0, 0);
  EXPECT_EQ(DonnerTailleArticleXi(h), 0);
  EXPECT_TRUE(AjouterXi(h));
  EXPECT_TRUE(AjouterXi(h));
  EXPECT_EQ(DonnerNumeroCourantXi(h), 2u);
  EXPECT_TRUE(LirePremierXi(h, 0));
  EXPECT_EQ(StatutXi, 1);  // key 0 has no segment: always equal
  DetruireXi(h);
}

// A store that outgrows its first block (several MiB) keeps every record, gives fresh slots
// zero-filled to the copy callback (which sees only zeros or a record's own bytes after the
// key), and copies and frees whole.
int gCopiesSurSalete = 0;
void CopierEnVerifiant(const void* source, void* destination) {
  const auto* d = static_cast<const uint8_t*>(destination);
  for (size_t i = 4; i < 100; ++i) gCopiesSurSalete += d[i] != 0 && d[i] != 0xAB && d[i] != 0xCD ? 1 : 0;
  std::memcpy(destination, source, 100);
}

TEST(XiGrandMagasin, RecordsSurviveGrowthDuplicationAndReuse) {
  PXi h = nullptr;
  CreerXi(h, 0, 100, 1, CopierEnVerifiant);
  DefinirCleXi(h, 1, 1, true);
  DefinirSegmentCleXi(h, 1, 1, h, 4, ComparerCardinaux);
  const uint32_t n = 60000;  // 6 MB of records
  for (uint32_t i = 1; i <= n; ++i) {
    std::memset(h, i % 2 ? 0xAB : 0xCD, 100);
    std::memcpy(h, &i, 4);
    ASSERT_TRUE(AjouterXi(h));
  }
  for (uint32_t i = 2; i <= n; i += 1000) ASSERT_TRUE(SupprimerArticleXi(h, i));
  PXi copie = nullptr;
  DupliquerXi(h, copie);
  for (PXi t : {h, copie}) {
    uint8_t lu[100];
    for (uint32_t i = 1; i <= n; ++i) {
      if (i % 1000 == 2) {
        ASSERT_FALSE(EstArticleXi(t, i));
        continue;
      }
      std::memset(lu, 0xAB, sizeof lu);
      ASSERT_TRUE(CopierArticleXi(t, i, lu));
      uint32_t cle;
      std::memcpy(&cle, lu, 4);
      ASSERT_EQ(cle, i);
      ASSERT_EQ(lu[99], i % 2 ? 0xAB : 0xCD);
    }
    EXPECT_EQ(DonnerArticleALaPositionXi(t, n - n / 1000, 1), n);
  }
  // Freed numbers are reused smallest first.
  std::memset(copie, 0, 100);
  const uint32_t cle = n + 1;
  std::memcpy(copie, &cle, 4);
  ASSERT_TRUE(AjouterXi(copie));
  EXPECT_EQ(DonnerNumeroCourantXi(copie), 2u);
  EXPECT_EQ(gCopiesSurSalete, 0);
  DetruireXi(copie);
  DetruireXi(h);
}

// --- Loading a whole table ---

// The records of a key's order, by content: numbers differ between a load and adding one by one
// once records are refused.
std::vector<std::vector<uint8_t>> Contenus(PXi h, int32_t cle) {
  std::vector<std::vector<uint8_t>> v;
  const int32_t taille = DonnerTailleDeclareeArticleXi(h);
  for (uint32_t p = 1; p <= DonnerNombreArticlesXi(h); ++p) {
    std::vector<uint8_t> r(size_t(taille), 0);
    CopierArticleXi(h, DonnerArticleALaPositionXi(h, p, cle), r.data());
    v.push_back(std::move(r));
  }
  return v;
}

TEST_F(Table, ALoadBuildsTheKeysAddingOneByOneWould) {
  // Keys: a (repeated values), b (unique, with duplicates to refuse), name + c (strings that
  // tie on their first letters, so the comparer orders them).
  std::vector<RecXi> recs;
  uint32_t graine = 12345;
  auto aleatoire = [&graine](uint32_t n) {
    graine = graine * 1103515245u + 12345u;
    return (graine >> 8) % n;
  };
  const char* noms[] = {"", "Martin", "martinez", "Martine", "Bernard", "b", "Zoe", "zo\xE9"};
  for (uint32_t i = 0; i < 3000; ++i) {
    recs.push_back(R(aleatoire(50), aleatoire(2500), noms[aleatoire(8)], int32_t(aleatoire(7)) - 3));
  }
  PXi un = nullptr;
  DupliquerXi(h, un);  // an empty table with the same keys
  uint32_t refusesUnParUn = 0;
  for (const RecXi& r : recs) refusesUnParUn += AjouterDepuisXi(un, &r) == 0;
  ASSERT_GT(refusesUnParUn, 0u);

  CommencerChargementXi(h);
  for (const RecXi& r : recs) ASSERT_TRUE(Ajouter(r));
  EXPECT_EQ(TerminerChargementXi(h), refusesUnParUn);
  EXPECT_EQ(TerminerChargementXi(h), 0u);  // told once
  ASSERT_EQ(DonnerNombreArticlesXi(h), DonnerNombreArticlesXi(un));
  for (int32_t cle = 0; cle <= 3; ++cle) EXPECT_EQ(Contenus(h, cle), Contenus(un, cle)) << "key " << cle;

  // The table goes on as any other: a duplicate is refused at once, searches find records.
  *Buf() = recs[0];
  EXPECT_FALSE(AjouterXi(h));
  *Buf() = R(0, recs[5].b);
  EXPECT_NE(RechercherXi(h, 2), 0u);
  EXPECT_EQ(Buf()->b, recs[5].b);
  DetruireXi(un);
}

TEST(XiChargement, RefusalsFollowTheOrderRecordsWereAddedInAcrossUniqueKeys) {
  // Two unique keys. B repeats A's first key and is refused; C repeats B's second key only,
  // and B being refused, C is kept. D repeats C's first key: refused. E repeats A's second key.
  struct Paire {
    uint32_t x, y;
  };
  PXi h = nullptr;
  CreerXi(h, 0, sizeof(Paire), 2);
  auto* t = reinterpret_cast<Paire*>(h);
  DefinirCleXi(h, 1, 1, true);
  DefinirSegmentCleXi(h, 1, 1, &t->x, 4, ComparerCardinaux);
  DefinirCleXi(h, 2, 1, true);
  DefinirSegmentCleXi(h, 2, 1, &t->y, 4, ComparerCardinaux);
  CommencerChargementXi(h);
  for (Paire p : {Paire{1, 1}, Paire{1, 2}, Paire{3, 2}, Paire{3, 4}, Paire{5, 1}, Paire{6, 6}}) {
    *t = p;
    ASSERT_TRUE(AjouterXi(h));
  }
  EXPECT_EQ(DonnerNumeroCourantXi(h), 6u);
  EXPECT_EQ(TerminerChargementXi(h), 3u);
  std::vector<std::pair<uint32_t, uint32_t>> gardes;
  for (uint32_t p = 1; p <= DonnerNombreArticlesXi(h); ++p) {
    Paire lu;
    CopierArticleXi(h, DonnerArticleALaPositionXi(h, p, 0), &lu);
    gardes.emplace_back(lu.x, lu.y);
  }
  EXPECT_EQ(gardes, (std::vector<std::pair<uint32_t, uint32_t>>{{1, 1}, {3, 2}, {6, 6}}));
  EXPECT_EQ(DonnerNumerosLibresXi(h), (std::vector<uint32_t>{2, 4, 5}));
  CommencerChargementXi(h);  // not empty: no load
  *t = Paire{6, 7};
  EXPECT_FALSE(AjouterXi(h));
  DetruireXi(h);
}

TEST_F(Table, AnythingButAddingEndsALoad) {
  CommencerChargementXi(h);
  ASSERT_TRUE(Ajouter(R(1, 10)));
  ASSERT_TRUE(Ajouter(R(2, 10)));  // refused when the load ends
  LireArticleXi(h, 0);             // clearing the buffer lets the load go on
  ASSERT_TRUE(Ajouter(R(3, 30)));
  *Buf() = R(0, 30);
  EXPECT_EQ(RechercherXi(h, 2), 2u);  // a search ends the load first: the second of two
  EXPECT_EQ(Buf()->a, 3u);
  EXPECT_EQ(DonnerNombreArticlesXi(h), 2u);
  EXPECT_FALSE(Ajouter(R(4, 30)));  // checked again at once
  EXPECT_TRUE(Ajouter(R(5, 50)));
  EXPECT_EQ(TerminerChargementXi(h), 1u);  // the refusal of the load's end
  EXPECT_EQ(Ordre(1), (std::vector<uint32_t>{1, 3, 2}));
}

// The list of records modified since a mark: each modification puts its record there with the
// stamp it gave the table, unconfirmed; a confirmation with that stamp holds until the record is
// modified again. An insertion, a deletion or too many records end the list; a copy has none.
TEST_F(Table, TheModifiedRecordsFollowModificationsAndTheirConfirmations) {
  EXPECT_EQ(DonnerModificationsXi(h), nullptr);  // never marked
  for (uint32_t i = 1; i <= 3; ++i) ASSERT_TRUE(Ajouter(R(i, i)));
  MarquerModificationsXi(h);
  ASSERT_NE(DonnerModificationsXi(h), nullptr);
  EXPECT_TRUE(DonnerModificationsXi(h)->empty());
  auto modifier = [this](uint32_t numero, int32_t c) {
    ASSERT_TRUE(LireArticleXi(h, numero));
    Buf()->c = c;
    ASSERT_TRUE(ModifierXi(h));
  };
  auto etat = [this](uint32_t numero) -> std::pair<uint64_t, bool> {
    const auto* m = DonnerModificationsXi(h);
    if (m == nullptr || m->count(numero) == 0) return {0, false};
    return {m->at(numero).generation, m->at(numero).confirmee};
  };
  modifier(2, 20);
  const uint64_t premiere = DonnerGenerationXi(h);
  EXPECT_EQ(etat(2), std::make_pair(premiere, false));
  ConfirmerModificationXi(h, 2, premiere - 1);  // another change's stamp
  EXPECT_EQ(etat(2), std::make_pair(premiere, false));
  ConfirmerModificationXi(h, 2, premiere);
  EXPECT_EQ(etat(2), std::make_pair(premiere, true));
  ConfirmerModificationXi(h, 3, premiere);  // not modified: not listed
  EXPECT_EQ(DonnerModificationsXi(h)->size(), 1u);
  modifier(2, 21);
  EXPECT_EQ(etat(2), std::make_pair(DonnerGenerationXi(h), false));
  ConfirmerModificationXi(h, 2, premiere);  // the earlier change's confirmation comes too late
  EXPECT_FALSE(etat(2).second);
  MarquerModificationsXi(h);
  EXPECT_TRUE(DonnerModificationsXi(h)->empty());

  struct Cas {
    const char* nom;
    std::function<void()> changer;
  };
  const Cas cas[] = {
      {"an insertion", [&] { ASSERT_TRUE(Ajouter(R(9, 9))); }},
      {"a deletion", [&] { ASSERT_TRUE(SupprimerArticleXi(h, 1)); }},
      {"one record past the bound",
       [&] {
         for (uint32_t i = 0; i < 65536; ++i) ASSERT_TRUE(Ajouter(R(1000 + i, 1000 + i)));
         std::vector<uint32_t> numeros;
         for (bool ok = LirePremierXi(h, 2); ok; ok = LireSuivantXi(h, 2)) numeros.push_back(DonnerNumeroCourantXi(h));
         ASSERT_GT(numeros.size(), 65536u);
         MarquerModificationsXi(h);
         for (size_t i = 0; i < 65536; ++i) modifier(numeros[i], 1);
         ASSERT_NE(DonnerModificationsXi(h), nullptr);
         modifier(numeros[0], 2);  // listed already
         ASSERT_NE(DonnerModificationsXi(h), nullptr);
         modifier(numeros[65536], 1);
       }},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    MarquerModificationsXi(h);
    modifier(2, 22);
    c.changer();
    EXPECT_EQ(DonnerModificationsXi(h), nullptr);
    modifier(3, 30);  // nothing is listed again before a mark
    EXPECT_EQ(DonnerModificationsXi(h), nullptr);
  }
  // A copy starts with no list; the table keeps its own.
  MarquerModificationsXi(h);
  modifier(2, 23);
  PXi copie = nullptr;
  DupliquerXi(h, copie);
  EXPECT_EQ(DonnerModificationsXi(copie), nullptr);
  EXPECT_EQ(DonnerModificationsXi(h)->size(), 1u);
  DetruireXi(copie);
}

// Both lists since a mark: the insertions are listed in the order they came, beside the
// modifications, and do not end them; a record inserted then modified is in both; a deletion,
// or one insertion past the bound, ends both.
TEST_F(Table, TheChangesSinceAMarkListInsertionsBesideModifications) {
  const std::unordered_map<uint32_t, TModificationXi>* modifies = nullptr;
  const std::vector<uint32_t>* ajoutes = nullptr;
  EXPECT_FALSE(DonnerChangementsXi(h, modifies, ajoutes));  // never marked
  for (uint32_t i = 1; i <= 3; ++i) ASSERT_TRUE(Ajouter(R(i, i)));
  MarquerModificationsXi(h);
  ASSERT_TRUE(DonnerChangementsXi(h, modifies, ajoutes));
  EXPECT_TRUE(modifies->empty());
  EXPECT_TRUE(ajoutes->empty());
  ASSERT_TRUE(LireArticleXi(h, 2));
  Buf()->c = 20;
  ASSERT_TRUE(ModifierXi(h));
  const RecXi r5 = R(5, 5), r4 = R(4, 4);
  const uint32_t n5 = AjouterDepuisXi(h, &r5), n4 = AjouterDepuisXi(h, &r4);
  ASSERT_NE(n5, 0u);
  ASSERT_NE(n4, 0u);
  ASSERT_TRUE(LireArticleXi(h, n4));
  Buf()->c = 40;
  ASSERT_TRUE(ModifierXi(h));
  ASSERT_TRUE(DonnerChangementsXi(h, modifies, ajoutes));
  EXPECT_EQ(*ajoutes, (std::vector<uint32_t>{n5, n4}));
  EXPECT_EQ(modifies->size(), 2u);
  EXPECT_EQ(modifies->count(2), 1u);
  EXPECT_EQ(modifies->count(n4), 1u);
  EXPECT_EQ(DonnerModificationsXi(h), nullptr);  // the modifications alone: not with insertions
  MarquerModificationsXi(h);
  ASSERT_TRUE(DonnerChangementsXi(h, modifies, ajoutes));
  EXPECT_TRUE(ajoutes->empty());
  EXPECT_NE(DonnerModificationsXi(h), nullptr);
  // Ended by a deletion, and by the insertion past the bound.
  ASSERT_TRUE(Ajouter(R(6, 6)));
  ASSERT_TRUE(SupprimerArticleXi(h, 1));
  EXPECT_FALSE(DonnerChangementsXi(h, modifies, ajoutes));
  EXPECT_EQ(modifies, nullptr);
  MarquerModificationsXi(h);
  for (uint32_t i = 0; i < 65536; ++i) ASSERT_TRUE(Ajouter(R(1000 + i, 1000 + i)));
  ASSERT_TRUE(DonnerChangementsXi(h, modifies, ajoutes));
  EXPECT_EQ(ajoutes->size(), 65536u);
  ASSERT_TRUE(Ajouter(R(99999, 99999)));
  EXPECT_FALSE(DonnerChangementsXi(h, modifies, ajoutes));
}

// Tables of 40-byte records large enough for the store to be a mapping: key 1 on `a` (values
// repeated), key 2 (unique) on `b`, which repeats now and then so that a load refuses records.
struct Grand {
  uint32_t a;
  uint32_t b;
  uint32_t numero;  // the record's rank in what was added
  uint8_t reste[28];
};
static_assert(sizeof(Grand) == 40);
// Laid out as RecXi where its keys are.
static_assert(offsetof(Grand, a) == offsetof(RecXi, a) && offsetof(Grand, b) == offsetof(RecXi, b));

PXi NouvelleGrandeTable() {
  PXi h = nullptr;
  CreerXi(h, 0, sizeof(Grand), 2);
  DefinirClesAB(h);
  return h;
}

std::vector<Grand> GrandsArticles(uint32_t nombre, uint32_t graine) {
  std::vector<Grand> v(nombre);
  for (uint32_t i = 0; i < nombre; ++i) {
    graine = graine * 1103515245u + 12345u;
    v[i].a = (graine >> 8) % 97;
    v[i].b = (graine >> 4) % (nombre * 4);
    v[i].numero = i;
    std::memset(v[i].reste, int(i % 251), sizeof v[i].reste);
  }
  return v;
}

// The table the records make added one by one, and the refusals of that.
PXi TableUnParUn(const std::vector<Grand>& v, uint32_t& refuses) {
  PXi h = NouvelleGrandeTable();
  refuses = 0;
  for (const Grand& g : v) refuses += AjouterDepuisXi(h, &g) == 0;
  return h;
}

// Loads the records into a new table, the load told to expect `prevus` of them.
PXi TableChargee(const std::vector<Grand>& v, uint32_t prevus, uint32_t& refuses) {
  PXi h = NouvelleGrandeTable();
  CommencerChargementXi(h, prevus);
  for (const Grand& g : v) {
    *reinterpret_cast<Grand*>(h) = g;
    EXPECT_TRUE(AjouterXi(h));
  }
  refuses = TerminerChargementXi(h);
  return h;
}

void AttendreMemesTables(PXi charge, PXi unParUn) {
  ASSERT_EQ(DonnerNombreArticlesXi(charge), DonnerNombreArticlesXi(unParUn));
  for (int32_t cle = 0; cle <= 2; ++cle)
    EXPECT_TRUE(Contenus(charge, cle) == Contenus(unParUn, cle)) << "key " << cle;
}

TEST(XiChargement, TheExpectedCountSizesTheStoreWhateverCameAfterwards) {
  const uint32_t n = 60000;  // 2.4 MB of records
  const std::vector<Grand> v = GrandsArticles(n, 7);
  uint32_t refusesUnParUn = 0;
  PXi unParUn = TableUnParUn(v, refusesUnParUn);
  ASSERT_GT(refusesUnParUn, 0u);
  // None; fewer than come, in a small store that becomes a mapping; a mapping the records
  // outgrow; exactly; far more.
  for (uint32_t prevus : {0u, 1000u, 28000u, n, 4 * n}) {
    SCOPED_TRACE(prevus);
    uint32_t refuses = 0;
    PXi h = TableChargee(v, prevus, refuses);
    EXPECT_EQ(refuses, refusesUnParUn);
    AttendreMemesTables(h, unParUn);
    // The table goes on: records deleted, added past the load's count, and copied.
    for (uint32_t position = 3; position <= DonnerNombreArticlesXi(h); position += 997)
      ASSERT_TRUE(SupprimerArticleXi(h, DonnerArticleALaPositionXi(h, position, 0)));
    for (Grand g : GrandsArticles(5000, 99)) {
      g.b = 8 * n + g.numero;  // no clash with the loaded records
      ASSERT_NE(AjouterDepuisXi(h, &g), 0u);
    }
    PXi copie = nullptr;
    DupliquerXi(h, copie);
    EXPECT_TRUE(Contenus(copie, 2) == Contenus(h, 2));
    DetruireXi(copie);
    DetruireXi(h);
  }
  DetruireXi(unParUn);
}

TEST(XiChargement, TablesLoadedInARowKeepTheirKeysWhenTheLastEndsLate) {
  // Sizes growing, shrinking and growing again; a load that ends only after the others.
  std::vector<PXi> tables;
  std::vector<std::vector<Grand>> contenus;
  for (uint32_t nombre : {30000u, 10u, 90000u, 2000u}) {
    contenus.push_back(GrandsArticles(nombre, nombre));
    uint32_t refuses = 0;
    tables.push_back(TableChargee(contenus.back(), nombre, refuses));
  }
  contenus.push_back(GrandsArticles(40000, 5));
  PXi h = NouvelleGrandeTable();
  CommencerChargementXi(h);
  for (const Grand& g : contenus.back()) ASSERT_NE(AjouterDepuisXi(h, &g), 0u);
  contenus.insert(contenus.end() - 1, GrandsArticles(50000, 3));
  uint32_t refusesAvant = 0;
  tables.push_back(TableChargee(contenus[contenus.size() - 2], 0, refusesAvant));  // ends before h's
  tables.push_back(h);
  TerminerChargementXi(tables.back());  // the key build of the last one runs here
  for (size_t i = 0; i < tables.size(); ++i) {
    SCOPED_TRACE(i);
    uint32_t refuses = 0;
    PXi unParUn = TableUnParUn(contenus[i], refuses);
    AttendreMemesTables(tables[i], unParUn);
    DetruireXi(unParUn);
    DetruireXi(tables[i]);
  }
}

// A segment of a test key: the field's offset in the record, its width and its comparer.
struct TSegmentEssai {
  size_t decalage;
  int32_t largeur;
  TComparateurCle comparer;
};

// A new table of records of `taille` bytes whose keys 1..n (not unique) are the segments given.
PXi TableDeCles(size_t taille, const std::vector<std::vector<TSegmentEssai>>& cles) {
  PXi h = nullptr;
  CreerXi(h, 0, int32_t(taille), int32_t(cles.size()));
  for (size_t k = 0; k < cles.size(); ++k) {
    DefinirCleXi(h, int32_t(k + 1), int32_t(cles[k].size()), false);
    for (size_t i = 0; i < cles[k].size(); ++i)
      DefinirSegmentCleXi(h, int32_t(k + 1), int32_t(i + 1), h + cles[k][i].decalage, cles[k][i].largeur, cles[k][i].comparer);
  }
  return h;
}

// Loads the n records `article(i, aleatoire)` makes (a pseudo-random word each) into one table
// `nouvelle()` makes and adds them one by one to another: no refusal, and keys premiere..derniere
// the same in both.
template <class Article>
void AttendreChargementCommeUnParUn(const std::function<PXi()>& nouvelle, uint32_t n, int32_t premiere,
                                    int32_t derniere, const std::function<Article(uint32_t, uint32_t)>& article) {
  PXi charge = nouvelle(), unParUn = nouvelle();
  uint32_t graine = n;
  CommencerChargementXi(charge, n);
  for (uint32_t i = 0; i < n; ++i) {
    graine = graine * 1103515245u + 12345u;
    const Article r = article(i, graine >> 4);
    ASSERT_NE(AjouterDepuisXi(charge, &r), 0u);
    ASSERT_NE(AjouterDepuisXi(unParUn, &r), 0u);
  }
  EXPECT_EQ(TerminerChargementXi(charge), 0u);
  for (int32_t cle = premiere; cle <= derniere; ++cle)
    EXPECT_TRUE(Contenus(charge, cle) == Contenus(unParUn, cle)) << "key " << cle;
  DetruireXi(charge);
  DetruireXi(unParUn);
}

// Keys whose abbreviations differ in every way a load's sort meets: on all eight bytes (two
// numbers), on the top two only, on the lowest only, not at all, already in order or reversed;
// groups of equal abbreviations larger and smaller than those sorted directly. Each load must
// order its keys as adding the records one by one does (equal keys by ascending number).
TEST(XiChargement, KeysOfEveryShapeLoadAsAddingOneByOne) {
  struct Article {
    uint32_t a, b;  // key 1: a then b
    uint16_t c;     // key 2
    uint16_t rien;
    uint32_t rang;  // the record's rank in what was added: shows the order of equal keys
  };
  const auto nouvelle = [] {
    return TableDeCles(sizeof(Article), {{{offsetof(Article, a), 4, ComparerCardinaux}, {offsetof(Article, b), 4, ComparerCardinaux}},
                                         {{offsetof(Article, c), 2, ComparerMots}}});
  };
  struct Cas {
    const char* nom;
    std::function<Article(uint32_t i, uint32_t n, uint32_t aleatoire)> article;
  };
  const Cas cas[] = {
      {"every byte at random", [](uint32_t, uint32_t, uint32_t r) { return Article{r, r * 2654435761u, uint16_t(r >> 7), 0, 0}; }},
      {"in order", [](uint32_t i, uint32_t, uint32_t) { return Article{i / 3, i, uint16_t(i / 300), 0, 0}; }},
      {"reversed", [](uint32_t i, uint32_t n, uint32_t) { return Article{n - i, 5, uint16_t((n - i) / 100), 0, 0}; }},
      {"all equal", [](uint32_t, uint32_t, uint32_t) { return Article{7, 7, 7, 0, 0}; }},
      {"top bytes only, many equal", [](uint32_t, uint32_t, uint32_t r) { return Article{(r % 5) << 24, 0, uint16_t(r % 3 << 8), 0, 0}; }},
      {"lowest byte only", [](uint32_t, uint32_t, uint32_t r) { return Article{9, r % 256, uint16_t(r % 2), 0, 0}; }},
      {"two values in the middle bytes", [](uint32_t, uint32_t, uint32_t r) { return Article{r % 2 << 12, 0, 1, 0, 0}; }},
  };
  for (const Cas& c : cas) {
    for (uint32_t n : {1u, 31u, 32u, 33u, 200u, 20000u}) {
      SCOPED_TRACE(std::string(c.nom) + ", " + std::to_string(n) + " records");
      AttendreChargementCommeUnParUn<Article>(nouvelle, n, 0, 2, [&c, n](uint32_t i, uint32_t aleatoire) {
        Article r = c.article(i, n, aleatoire);
        r.rang = i;
        return r;
      });
    }
  }
}

// Keys longer than an abbreviation holds, made of whole numbers only: four references (the
// last two decide among equal abbreviations, in a second word), and numbers of every width and
// direction past the first word, with few and many equal keys and runs below and above the
// size sorted directly. Each load must order its keys as adding the records one by one does.
TEST(XiChargement, KeysOfWholeNumbersLongerThanAnAbbreviationLoadAsAddingOneByOne) {
  struct Article {
    uint32_t a, b, c, d;
    int32_t e;
    uint16_t m;
    uint8_t o, od;
    uint32_t cd;
    uint32_t rang;  // the record's rank in what was added: shows the order of equal keys
  };
  const auto nouvelle = [] {
    const TSegmentEssai a{offsetof(Article, a), 4, ComparerCardinaux}, b{offsetof(Article, b), 4, ComparerCardinaux},
        c{offsetof(Article, c), 4, ComparerCardinaux}, d{offsetof(Article, d), 4, ComparerCardinaux},
        e{offsetof(Article, e), 4, ComparerEntiers}, m{offsetof(Article, m), 2, ComparerMots},
        o{offsetof(Article, o), 1, ComparerOctets}, od{offsetof(Article, od), 1, ComparerOctetsDecroissant},
        cd{offsetof(Article, cd), 4, ComparerCardinauxDecroissant};
    return TableDeCles(sizeof(Article), {{a, b, c, d}, {o, a, e, m, od, cd, d, c}});
  };
  struct Cas {
    const char* nom;
    uint32_t modulo;  // the range of each value: small, many equal keys
  };
  const Cas cas[] = {{"many equal", 3}, {"some equal", 40}, {"few equal", 100000}};
  for (const Cas& c : cas) {
    for (uint32_t n : {2u, 40u, 5000u}) {
      SCOPED_TRACE(std::string(c.nom) + ", " + std::to_string(n) + " records");
      AttendreChargementCommeUnParUn<Article>(nouvelle, n, 1, 2, [&c](uint32_t i, uint32_t r) {
        const uint32_t k = c.modulo;
        return Article{r % 2, (r >> 1) % 2, (r >> 2) % k, (r >> 3) % k * 0x01010101u, int32_t((r >> 5) % k) - int32_t(k / 2),
                       uint16_t((r >> 7) % k), uint8_t((r >> 9) % 3), uint8_t((r >> 11) % k), (r >> 13) % k * 0x10001u, i};
      });
    }
  }
}

// Keys whose order the abbreviation leaves to a double, after a byte it packs, before or after a
// number: days with many ties, values beyond the double comparer's tolerance of each other,
// values within it (equal to the comparer, so the number after them decides), signs and zeros
// of both signs, values of both signs whose bits differ in every byte, few and many equal
// abbreviations. Each load must order its keys as adding the
// records one by one does.
TEST(XiChargement, KeysLeftToADoubleLoadAsAddingOneByOne) {
  struct Article {
    double d;
    uint32_t c;
    uint8_t g;
    uint8_t rien[3];
    uint32_t rang;  // the record's rank in what was added: shows the order of equal keys
  };
  const auto nouvelle = [] {
    const TSegmentEssai g{offsetof(Article, g), 1, ComparerOctets}, d{offsetof(Article, d), 8, ComparerReels},
        c{offsetof(Article, c), 4, ComparerCardinaux};
    return TableDeCles(sizeof(Article), {{g, d}, {d, c}, {g, d, c}});
  };
  struct Cas {
    const char* nom;
    std::function<double(uint32_t aleatoire)> valeur;
  };
  const double signes[] = {-2.5, -0.0, 0.0, 3.0, 1e300, -1e-300, 45000.25, -45000.25};
  const Cas cas[] = {
      {"days, many equal", [](uint32_t r) { return 45000.0 + r % 40; }},
      {"beyond the tolerance", [](uint32_t r) { return 1.0 + (r % 1000) * 1e-11; }},
      {"within the tolerance", [](uint32_t r) { return 1.0 + (r % 9) * 1e-13; }},
      {"some within the tolerance", [](uint32_t r) { return r % 2 ? 2.0 + (r % 7) * 1e-13 : 2.0 + (r % 5) * 1e-3; }},
      {"signs and zeros", [&signes](uint32_t r) { return signes[r % 8]; }},
      {"both signs over many magnitudes", [](uint32_t r) { return (r % 2 ? -1.0 : 1.0) * std::ldexp(double(r % 5000), int(r % 61) - 30); }},
  };
  for (const Cas& c : cas) {
    for (uint32_t n : {2u, 40u, 3000u}) {
      SCOPED_TRACE(std::string(c.nom) + ", " + std::to_string(n) + " records");
      AttendreChargementCommeUnParUn<Article>(nouvelle, n, 1, 3, [&c, n](uint32_t i, uint32_t r) {
        return Article{c.valeur(r), r % 3, uint8_t(n > 40 ? r % 2 : 1), {}, i};
      });
    }
  }
}

// After a load the number order is made when first needed: whatever call comes first (a change,
// a walk or a search in another key, a position in number order, a copy), the table then
// answers every key as the same records added one by one.
TEST(XiChargement, WhateverComesFirstAfterALoadEveryKeyAnswersAsAddingOneByOne) {
  std::vector<Grand> v = GrandsArticles(3000, 11);
  for (Grand& g : v) g.b = g.numero * 2;  // no refusal: the load's end leaves the number order to make
  Grand nouveau = v[40];
  nouveau.b = 1;
  struct Cas {
    const char* nom;
    std::function<uint64_t(PXi&)> appel;  // what it answers, compared between the two tables
  };
  const Cas cas[] = {
      {"delete by number", [](PXi& h) { return uint64_t(SupprimerArticleXi(h, 17)); }},
      {"delete the highest number", [](PXi& h) { return uint64_t(SupprimerArticleXi(h, 3000)); }},
      {"add", [&nouveau](PXi& h) { return uint64_t(AjouterDepuisXi(h, &nouveau)); }},
      {"modify", [&nouveau](PXi& h) { return uint64_t(ModifierArticleXi(h, 5, &nouveau)); }},
      {"walk key 1", [](PXi& h) { return uint64_t(LirePremierXi(h, 1) && LireSuivantXi(h, 1)) + DonnerNumeroCourantXi(h); }},
      {"read by number, then the next in number order",
       [](PXi& h) { return uint64_t(LireArticleXi(h, 250) && PositionnerXi(h, 0, 250) && LireSuivantXi(h, 0)) + DonnerNumeroCourantXi(h); }},
      {"position of a number in number order", [](PXi& h) { return uint64_t(DonnerPositionArticleXi(h, 1234, 0)); }},
      {"the last in number order", [](PXi& h) { return uint64_t(LireDernierXi(h, 0)) + DonnerNumeroCourantXi(h); }},
      {"copy", [](PXi& h) {
         PXi copie = nullptr;
         DupliquerXi(h, copie);
         DetruireXi(h);
         h = copie;
         return uint64_t(0);
       }},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    uint32_t refuses = 0;
    PXi charge = TableChargee(v, uint32_t(v.size()), refuses);
    ASSERT_EQ(refuses, 0u);
    PXi unParUn = TableUnParUn(v, refuses);
    EXPECT_EQ(c.appel(charge), c.appel(unParUn));
    AttendreMemesTables(charge, unParUn);
    DetruireXi(charge);
    DetruireXi(unParUn);
  }
}

TEST(XiChargement, LoadsOneAfterAnotherKeepTheirKeys) {
  // A small load, a larger one, smaller ones after it, large ones, a small one again, then more
  // of every size. Each table must equal its one-by-one twin, refusals included.
  std::vector<std::vector<Grand>> contenus;
  std::vector<PXi> tables;
  std::vector<uint32_t> refusals;
  const auto charger = [&](uint32_t nombre, uint32_t graine) {
    contenus.push_back(GrandsArticles(nombre, graine));
    uint32_t refuses = 0;
    tables.push_back(TableChargee(contenus.back(), nombre, refuses));
    refusals.push_back(refuses);
  };
  for (uint32_t nombre : {1000u, 100000u, 40000u, 200000u, 120000u, 10u}) charger(nombre, nombre + 1);
  for (uint32_t nombre : {70000u, 150000u, 20000u, 90000u}) charger(nombre, nombre + 3);
  for (size_t i = 0; i < tables.size(); ++i) {
    SCOPED_TRACE(i);
    uint32_t refuses = 0;
    PXi unParUn = TableUnParUn(contenus[i], refuses);
    EXPECT_EQ(refusals[i], refuses);
    AttendreMemesTables(tables[i], unParUn);
    DetruireXi(unParUn);
    DetruireXi(tables[i]);
  }
}

}  // namespace
}  // namespace korvale
