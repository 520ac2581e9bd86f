// Randomised test of the Xi engine against a plain reference model: thousands of mixed
// insertions, modifications and deletions, checking after each step every key's order, the
// status, the record numbers and the free set.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "database/xi/Xi.h"
#include "foundation/text/ComparaisonChaines.h"
#include "tests/database/xi/TableModeleXi.h"

namespace korvale {
namespace {

using Rec = modele_xi::TFicheModele;

// Byte 0 holds the length and the text follows, which leaves room for at most 7 characters.
std::string Nom(const Rec& r) { return std::string(reinterpret_cast<const char*>(r.nom + 1), r.nom[0]); }

// Reference order of each key: the comparison of its segments, then the record number.
int ComparerModele(int cle, const Rec& x, const Rec& y) {
  // Compares instead of subtracting, since a difference of unsigned values wraps: 1 - 0xFFFFFFF0
  // would come out as 17.
  auto o = [](auto u, auto v) { return u < v ? -1 : (v < u ? 1 : 0); };
  switch (cle) {
    case 1: return o(x.a, y.a);
    case 2: return o(x.b, y.b);
    case 3: {
      const int t = ComparerTextesSansCasse(Nom(x), Nom(y));
      return t ? t : o(x.c, y.c);
    }
    case 4: {
      // The operands are swapped to give descending order. The generated values lie at least 0.5
      // apart, so plain comparison is enough here.
      const int t = o(y.d, x.d);
      return t ? t : o(x.a, y.a);
    }
  }
  return 0;
}

// Plain counterpart of the table, searched and sorted by brute force. Between calls each number
// from 1 to `plusHaut` is either live or free, never both, and no free number lies above
// `plusHaut`.
class Modele {
 public:
  std::map<uint32_t, Rec> vivants;
  std::set<uint32_t> libres;
  uint32_t plusHaut = 0;

  // The lowest free number is reused first; only without one does the table grow by a number.
  uint32_t ProchainNumero() const { return libres.empty() ? plusHaut + 1 : *libres.begin(); }

  // `exclu` is the record being modified, which may keep its own value. An insertion passes 0,
  // which excludes nothing because numbers start at 1.
  bool ConflitUnique(const Rec& r, uint32_t exclu) const {
    for (const auto& [n, x] : vivants) {
      if (n != exclu && x.b == r.b) return true;
    }
    return false;
  }

  void Inserer(uint32_t n, const Rec& r) {
    vivants[n] = r;
    libres.erase(n);
    plusHaut = std::max(plusHaut, n);
  }

  // `n` must be live, which the caller checks. Removing the highest record lowers `plusHaut` to
  // the highest one left and forgets the free numbers above it: with 1 and 4 live and 2 and 3
  // free, deleting 4 leaves `plusHaut` at 1 and nothing free.
  void Supprimer(uint32_t n) {
    vivants.erase(n);
    if (n < plusHaut) {
      libres.insert(n);
    } else {
      plusHaut = vivants.empty() ? 0 : vivants.rbegin()->first;
      libres.erase(libres.upper_bound(plusHaut), libres.end());
    }
  }

  std::vector<uint32_t> Ordre(int cle) const {
    std::vector<uint32_t> v;
    for (const auto& [n, x] : vivants) v.push_back(n);
    // Key 0 is the order of record numbers, which the map already gives.
    if (cle == 0) return v;
    std::stable_sort(v.begin(), v.end(), [&](uint32_t p, uint32_t q) {
      const int c = ComparerModele(cle, vivants.at(p), vivants.at(q));
      // Equal keys fall back on the record number, so the expected order is total and can be
      // compared position by position.
      return c ? c < 0 : p < q;
    });
    return v;
  }
};

class XiModele : public ::testing::TestWithParam<uint32_t> {
 protected:
  void SetUp() override {
    modele_xi::CreerTableModele(h);
  }
  void TearDown() override { DetruireXi(h); }

  // 40 values of `a` give many ties, and 6000 of `b` let the unique key collide now and then
  // without blocking growth.
  Rec Aleatoire(std::mt19937& g) { return modele_xi::FicheModeleAleatoire(g, 40, 6000, 5); }

  // The counts and the free set are compared at each call; `complet` adds the costly walk over
  // every key and record. A failed ASSERT only leaves this method, so callers wrap it in
  // ASSERT_NO_FATAL_FAILURE to stop the test as well.
  void Verifier(const Modele& m, bool complet) {
    ASSERT_EQ(DonnerNombreArticlesXi(h), m.vivants.size());
    ASSERT_EQ(DonnerNumerosLibresXi(h), std::vector<uint32_t>(m.libres.begin(), m.libres.end()));
    if (!complet) return;
    for (int cle = 0; cle <= 4; ++cle) {
      const std::vector<uint32_t> attendu = m.Ordre(cle);
      for (uint32_t p = 1; p <= attendu.size(); ++p) {
        ASSERT_EQ(DonnerArticleALaPositionXi(h, p, cle), attendu[p - 1]) << "key " << cle << " position " << p;
      }
      // The reverse lookup, from number to position, is sampled at 1, 38, 75 and so on to limit
      // the cost.
      for (uint32_t p = 1; p <= attendu.size(); p += 37) {
        ASSERT_EQ(DonnerPositionArticleXi(h, attendu[p - 1], cle), p);
      }
      // Walks through the current record, forwards then backwards.
      std::vector<uint32_t> avant, arriere;
      // Stepping past the last record brings StatutXi down to 0 or below, which ends the walk. An
      // empty table ends it at once.
      for (LirePremierXi(h, cle); StatutXi > 0; LireSuivantXi(h, cle)) avant.push_back(DonnerNumeroCourantXi(h));
      for (LireDernierXi(h, cle); StatutXi > 0; LirePrecedentXi(h, cle)) arriere.insert(arriere.begin(), DonnerNumeroCourantXi(h));
      ASSERT_EQ(avant, attendu) << "key " << cle;
      ASSERT_EQ(arriere, attendu) << "key " << cle;
    }
    for (const auto& [n, x] : m.vivants) {
      Rec lu;
      ASSERT_TRUE(CopierArticleXi(h, n, &lu));
      ASSERT_EQ(std::memcmp(&lu, &x, sizeof x), 0);
    }
  }

  PXi h = nullptr;
};

TEST_P(XiModele, MixedWritesFollowTheModel) {
  std::mt19937 g(GetParam());
  Modele m;
  const int etapes = 6000;
  for (int etape = 0; etape < etapes; ++etape) {
    // Grow towards about 1,500 records, then shrink, so that the entry blocks split and join.
    const bool croissance = (etape / 2000) % 2 == 0;
    // While growing, 60 draws in 100 insert, 15 modify and 25 delete; while shrinking, the shares
    // are 10, 65 and 25.
    const uint32_t choix = g() % 100;
    const Rec r = Aleatoire(g);
    if (choix < (croissance ? 60u : 10u)) {
      // The expected number and conflict are worked out before the call, while the model still
      // matches the table.
      const uint32_t attendu = m.ProchainNumero();
      const bool conflit = m.ConflitUnique(r, 0);
      const uint32_t n = AjouterDepuisXi(h, &r);
      if (conflit) {
        ASSERT_EQ(n, 0u);
        ASSERT_EQ(StatutXi, -2);
      } else {
        ASSERT_EQ(n, attendu);
        ASSERT_EQ(StatutXi, 1);
        m.Inserer(n, r);
      }
    } else if (choix < 75) {
      // The range runs from 0 to one past the highest number, so absent records are tried too.
      // Three times in four a live number replaces the draw.
      uint32_t n = g() % (m.plusHaut + 2);
      if (!m.vivants.empty() && g() % 4) n = std::next(m.vivants.begin(), g() % m.vivants.size())->first;
      const bool ok = ModifierArticleXi(h, n, &r);
      // A missing record is reported before a duplicate key: -4 is expected even when `r` also
      // collides.
      if (!m.vivants.count(n)) {
        ASSERT_FALSE(ok);
        ASSERT_EQ(StatutXi, -4);
      } else if (m.ConflitUnique(r, n)) {
        ASSERT_FALSE(ok);
        ASSERT_EQ(StatutXi, -5);
      } else {
        ASSERT_TRUE(ok);
        // A successful modification leaves 0, whereas an insertion leaves 1.
        ASSERT_EQ(StatutXi, 0);
        m.vivants[n] = r;
      }
    } else {
      uint32_t n = g() % (m.plusHaut + 2);
      if (!m.vivants.empty() && g() % 4) n = std::next(m.vivants.begin(), g() % m.vivants.size())->first;
      const bool ok = SupprimerArticleXi(h, n);
      if (!m.vivants.count(n)) {
        ASSERT_FALSE(ok);
        ASSERT_EQ(StatutXi, -3);
      } else {
        ASSERT_TRUE(ok);
        ASSERT_EQ(StatutXi, 0);
        m.Supprimer(n);
      }
    }
    // Small tables are checked fully at each of the first 300 steps, later ones at every 25th.
    ASSERT_NO_FATAL_FAILURE(Verifier(m, etape < 300 || etape % 25 == 0)) << "step " << etape;
  }
  ASSERT_NO_FATAL_FAILURE(Verifier(m, true));

  // A copy follows the same model, and searches land on the model's lower bound.
  PXi copie = nullptr;
  DupliquerXi(h, copie);
  // Verifier reads `h`, so the copy takes its place for one check. The second swap must come
  // before DetruireXi, which would otherwise free the table that TearDown destroys.
  std::swap(copie, h);
  ASSERT_NO_FATAL_FAILURE(Verifier(m, true));
  std::swap(copie, h);
  DetruireXi(copie);
  const std::vector<uint32_t> ordre = m.Ordre(1);
  // The values 40 and 41 are above the ordinary ones and below the group at the top of the range,
  // so they test a search that finds no exact match.
  for (uint32_t a = 0; a < 42; ++a) {
    Rec* t = reinterpret_cast<Rec*>(h);
    *t = Rec{};
    t->a = a;
    const uint32_t p = RechercherXi(h, 1);
    // `ordre` is sorted on `a`, so the first record not below the searched value is the lower
    // bound. With none, the position is the count plus one.
    const auto it = std::find_if(ordre.begin(), ordre.end(), [&](uint32_t n) { return m.vivants.at(n).a >= a; });
    ASSERT_EQ(p, static_cast<uint32_t>(it - ordre.begin()) + 1);
    if (it != ordre.end()) {
      // 1 marks an exact match, 2 a stop on the next greater key.
      ASSERT_EQ(StatutXi, m.vivants.at(*it).a == a ? 1 : 2);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Graines, XiModele, ::testing::Values(1u, 2u, 3u));

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

// Keys over every comparer the engine abbreviates: the order of the engine must be the order the
// comparers give, whether the abbreviation decides alone, in part, or not at all.
struct Champs {
  uint8_t octet;
  uint8_t pad;
  uint16_t mot;
  int32_t entier;
  uint8_t domaine[7];
  uint8_t zone[10];
  uint8_t pad2[3];
  uint32_t cardinaux[3];
  uint32_t cardinal;
};
// The fields add up to 1 + 1 + 2 + 4 + 7 + 10 + 3 + 12 + 4 = 44, so the compiler adds no hidden
// padding.
static_assert(sizeof(Champs) == 44);

struct SegmentModele {
  // Counted from the start of the record, so one description serves both the table's buffer and
  // the records kept in the map.
  size_t decalage;
  int32_t largeur;
  TComparateurCle comparer;
};

TEST(XiAbreviations, EveryPackedComparerKeepsItsOrder) {
  // The keys are 7, 11, 10, 13 and 9 bytes wide and mix ascending with descending segments.
  const std::vector<std::vector<SegmentModele>> cles = {
      {{offsetof(Champs, octet), 1, ComparerOctetsDecroissant}, {offsetof(Champs, mot), 2, ComparerMots},
       {offsetof(Champs, entier), 4, ComparerEntiers}},
      {{offsetof(Champs, domaine), 7, ComparerDomaines}, {offsetof(Champs, cardinal), 4, ComparerCardinauxDecroissant}},
      {{offsetof(Champs, zone), 10, ComparerZonesMemoire}},
      {{offsetof(Champs, cardinaux), 12, ComparerZonesCardinaux}, {offsetof(Champs, octet), 1, ComparerOctets}},
      {{offsetof(Champs, octet), 1, ComparerOctets}, {offsetof(Champs, entier), 4, ComparerEntiers},
       {offsetof(Champs, cardinal), 4, ComparerCardinaux}},
  };
  PXi h = nullptr;
  CreerXi(h, 0, sizeof(Champs), static_cast<int32_t>(cles.size()));
  for (size_t k = 0; k < cles.size(); ++k) {
    // The engine numbers keys and segments from 1, the vectors from 0. No key is unique, so every
    // insertion below must succeed.
    DefinirCleXi(h, static_cast<int32_t>(k + 1), static_cast<int32_t>(cles[k].size()), false);
    for (size_t s = 0; s < cles[k].size(); ++s) {
      DefinirSegmentCleXi(h, static_cast<int32_t>(k + 1), static_cast<int32_t>(s + 1), h + cles[k][s].decalage,
                          cles[k][s].largeur, cles[k][s].comparer);
    }
  }
  std::mt19937 g(7);
  std::map<uint32_t, Champs> vivants;
  for (int i = 0; i < 1500; ++i) {
    Champs c{};
    // Two draws in three stay between 0 and 3 to make ties that pass the decision to later
    // segments; the third covers the whole byte.
    c.octet = static_cast<uint8_t>(g() % 3 ? g() % 4 : g());
    c.mot = static_cast<uint16_t>(g() % 3 ? g() % 4 : g());
    c.entier = static_cast<int32_t>(g() % 3 ? g() % 5 : g()) - 2;
    for (uint8_t& b : c.domaine) b = static_cast<uint8_t>(g() % 2 ? g() & 0x11 : g());
    for (uint8_t& b : c.zone) b = static_cast<uint8_t>(g() % 3);
    for (uint32_t& v : c.cardinaux) v = g() % 3 ? g() % 2 : g();
    c.cardinal = g() % 3 ? g() % 3 : g();
    const uint32_t n = AjouterDepuisXi(h, &c);
    ASSERT_NE(n, 0u);
    vivants[n] = c;
    // Every fifth insertion is followed by one deletion and one modification. At the first, five
    // records are live and four remain, so the second draw never divides by zero.
    if (i % 5 == 4) {  // some deletions and modifications on the way
      auto it = std::next(vivants.begin(), g() % vivants.size());
      ASSERT_TRUE(SupprimerArticleXi(h, it->first));
      vivants.erase(it);
      it = std::next(vivants.begin(), g() % vivants.size());
      // `zone` belongs to key 3 and `mot` to key 1, so those two keys may have to move the record
      // while the others keep it in place.
      it->second.zone[0] = static_cast<uint8_t>(g() % 3);
      it->second.mot = static_cast<uint16_t>(g());
      ASSERT_TRUE(ModifierArticleXi(h, it->first, &it->second));
    }
  }
  for (size_t k = 0; k < cles.size(); ++k) {
    std::vector<uint32_t> attendu;
    for (const auto& [n, c] : vivants) attendu.push_back(n);
    std::stable_sort(attendu.begin(), attendu.end(), [&](uint32_t p, uint32_t q) {
      const auto* a = reinterpret_cast<const uint8_t*>(&vivants.at(p));
      const auto* b = reinterpret_cast<const uint8_t*>(&vivants.at(q));
      // Calls the full comparers segment by segment. The first nonzero result decides, and the
      // record number settles complete ties.
      for (const SegmentModele& s : cles[k]) {
        const int32_t r = s.comparer(a + s.decalage, b + s.decalage, s.largeur);
        if (r) return r < 0;
      }
      return p < q;
    });
    for (uint32_t p = 1; p <= attendu.size(); ++p) {
      ASSERT_EQ(DonnerArticleALaPositionXi(h, p, static_cast<int32_t>(k + 1)), attendu[p - 1]) << "key " << k + 1;
    }
  }
  DetruireXi(h);
}

}  // namespace
}  // namespace korvale
