// Replay of 100,000 random operations on an Xi table against a plain model: each key a sorted
// vector of record numbers, the records in a vector of slots, and the current record, current
// key, cached position, buffer, position stack and one live iterator kept as the engine's
// contract describes them. Every operation's answer, status, buffer and current record is
// compared with the model's; the whole of every key order is compared at intervals.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "database/xi/Xi.h"
#include "foundation/text/ComparaisonChaines.h"
#include "tests/database/xi/TableModeleXi.h"

namespace korvale {
namespace rejeu_xi {

using Fiche = modele_xi::TFicheModele;

// Key 0 is the order by record number, so arrays of keys hold kCles + 1 entries and UneCle draws
// from 0 to 4.
constexpr int kCles = 4;

// Every byte counts, padding included, so a buffer that should be cleared must be cleared whole.
bool Egales(const Fiche& x, const Fiche& y) { return std::memcmp(&x, &y, sizeof x) == 0; }

std::string NomDe(const Fiche& f) { return std::string(reinterpret_cast<const char*>(f.nom + 1), f.nom[0]); }

// The order of each key's segments (key 0 has none).
int ComparerSegments(int cle, const Fiche& x, const Fiche& y) {
  // Comparing with < instead of subtracting keeps unsigned fields from wrapping: 2 against 5 gives
  // -1, not a huge positive number.
  auto o = [](auto u, auto v) { return u < v ? -1 : (v < u ? 1 : 0); };
  switch (cle) {
    case 1: return o(x.a, y.a);
    case 2: return o(x.b, y.b);
    case 3: {
      const int t = ComparerTextesSansCasse(NomDe(x), NomDe(y));
      return t ? (t < 0 ? -1 : 1) : o(x.c, y.c);
    }
    case 4: {
      // The arguments are swapped, so d sorts descending: a record with d = 5 comes before one
      // with d = 3. Equal values of d fall back to a, ascending.
      const int t = o(y.d, x.d);
      return t ? t : o(x.a, y.a);
    }
  }
  // Under key 0 all records compare equal, which leaves BorneInf to order them by number alone.
  return 0;
}

// State 0 means started with `numero` not yet delivered, 1 means `numero` was the last one
// delivered, 2 means ended. `position` counts from 1 in the order of `cle`.
struct IterateurModele {
  int cle = 0;
  uint32_t position = 0;
  uint32_t numero = 0;
  uint8_t etat = 2;
};

// Each of the five orders holds exactly the live record numbers, sorted by key and then by number.
// The binary searches rely on this, so a record's content may change only while its number is out
// of the orders. Positions count from 1, and 0 stands for no position or no record.
class ModeleRejeu {
 public:
  std::vector<Fiche> fiches{Fiche{}};  // slot N keeps its content after a deletion
  std::vector<uint8_t> vivant{0};
  std::vector<uint32_t> ordres[kCles + 1];
  // The highest live number, 0 when the table is empty. The vectors may be longer, with dead slots
  // above it.
  uint32_t plusHaut = 0;
  // Current record, current key, cached position, buffer and position stack.
  uint32_t courant = 0;
  // -1 means no key: Lire then answers 1 for any live record, and the next DonnerPosition has to
  // compute the position afresh.
  int cleCourante = -1;
  // Belongs to cleCourante and is not adjusted by a deletion. After deleting the record at
  // position 3, a step forward reads position 4, where the record formerly at 5 now stands.
  uint32_t positionCache = 0;
  Fiche tampon{};
  // Holds record numbers, not positions, so an entry whose record has since been deleted is popped
  // as an absent read.
  std::vector<uint32_t> pile;

  uint32_t Nombre() const { return static_cast<uint32_t>(ordres[0].size()); }
  bool Vivant(uint32_t n) const { return n >= 1 && n < vivant.size() && vivant[n]; }

  // Index of the first entry of key k not before (f, numero): key order, then number.
  uint32_t BorneInf(int k, const Fiche& f, uint32_t numero) const {
    const auto& v = ordres[k];
    const auto it = std::partition_point(v.begin(), v.end(), [&](uint32_t n) {
      const int r = ComparerSegments(k, fiches[n], f);
      // A search passes number 0, which sorts before any record, and so lands on the first of
      // equal keys. With a = 10, 20, 20, 30 in records 1 to 4, searching 20 gives index 1, while
      // asking for record 3 itself gives index 2.
      return r != 0 ? r < 0 : n < numero;
    });
    return static_cast<uint32_t>(it - v.begin());
  }
  uint32_t Position(int k, uint32_t n) const { return BorneInf(k, fiches[n], n) + 1; }
  uint32_t ALaPosition(int k, uint32_t p) const { return p >= 1 && p <= Nombre() ? ordres[k][p - 1] : 0; }

  // Gaps are filled smallest first: with 1 and 3 live the answer is 2, then 4 once 2 is taken.
  uint32_t ProchainNumero() const {
    for (uint32_t n = 1; n <= plusHaut; ++n) {
      if (!vivant[n]) return n;
    }
    return plusHaut + 1;
  }
  // Key 2, on b, is the unique one. `exclu` lets a record keep its own value when modified; an
  // insertion passes 0, which matches no record.
  bool Conflit(const Fiche& r, uint32_t exclu) const {
    for (uint32_t n : ordres[0]) {
      if (n != exclu && fiches[n].b == r.b) return true;
    }
    return false;
  }
  std::vector<uint32_t> Libres() const {
    std::vector<uint32_t> v;
    for (uint32_t n = 1; n < plusHaut; ++n) {
      if (!vivant[n]) v.push_back(n);
    }
    return v;
  }

  // fiches[n] must already hold the new content, since the insertion point is computed from it.
  void Placer(uint32_t n) {
    for (int k = 0; k <= kCles; ++k) ordres[k].insert(ordres[k].begin() + BorneInf(k, fiches[n], n), n);
  }
  // Finds the entry through the record's content, so this must run before fiches[n] is
  // overwritten; otherwise the search would land elsewhere and erase another record's entry.
  void Oter(uint32_t n) {
    for (int k = 0; k <= kCles; ++k) ordres[k].erase(ordres[k].begin() + (Position(k, n) - 1));
  }
  void Inserer(uint32_t n, const Fiche& r) {
    if (n >= fiches.size()) {
      fiches.resize(n + 1);
      vivant.resize(n + 1, 0);
    }
    fiches[n] = r;
    vivant[n] = 1;
    plusHaut = std::max(plusHaut, n);
    Placer(n);
  }
  void Modifier(uint32_t n, const Fiche& r) {
    Oter(n);
    fiches[n] = r;
    Placer(n);
  }
  // The highest number falls past dead slots too: with 1, 4 and 5 live, deleting 5 brings it to 4,
  // and deleting 4 then brings it to 1, so 2 and 3 stop counting as free.
  void Supprimer(uint32_t n) {
    Oter(n);
    vivant[n] = 0;
    while (plusHaut > 0 && !vivant[plusHaut]) --plusHaut;
  }

  // The read behind every positioning routine; answers the expected status.
  int Lire(uint32_t n) {
    // An absent read clears the current record and the buffer but leaves the key and cached
    // position, from which the next step goes on.
    if (!Vivant(n)) {
      courant = 0;
      tampon = Fiche{};
      return 0;
    }
    // Must be computed before the buffer is overwritten: 1 means the record has the same key as
    // what the buffer held, 2 a different one. After a search the buffer holds the searched
    // values, so 1 is an exact match and 2 the next greater key.
    const int statut = cleCourante == -1 || ComparerSegments(cleCourante, fiches[n], tampon) == 0 ? 1 : 2;
    courant = n;
    tampon = fiches[n];
    return statut;
  }
  int Positionner(int k, uint32_t p) {
    cleCourante = k;
    // Out of range gives position 0, so walking past the end makes the next forward step start
    // again at position 1.
    positionCache = p >= 1 && p <= Nombre() ? p : 0;
    return Lire(positionCache ? ALaPosition(k, p) : 0);
  }
  uint32_t DonnerPosition(int k) {
    // With the key unchanged the cached value is returned even if deletions have shifted the
    // entries since. A change of key computes the position from the current record and stores
    // both, so this call alters the model.
    if (k == cleCourante) return positionCache;
    positionCache = Vivant(courant) ? Position(k, courant) : 0;
    cleCourante = k;
    return positionCache;
  }

  // The iterator's next record, 0 when its walk ends.
  uint32_t Avancer(IterateurModele& it) const {
    auto fin = [&it]() {
      it.numero = 0;
      it.etat = 2;
      return 0u;
    };
    if (it.etat == 2) return fin();
    if (it.etat == 0) {
      // The starting record is delivered by the first step only if it is still live. A start
      // beyond the last entry has number 0 and ends here.
      if (!Vivant(it.numero)) return fin();
      it.etat = 1;
      return it.numero;
    }
    if (Nombre() == 0) return fin();
    uint32_t suivante;
    if (ALaPosition(it.cle, it.position) == it.numero) {
      suivante = it.position + 1;
    } else if (Vivant(it.numero)) {
      const uint32_t q = Position(it.cle, it.numero);
      // The record now stands before its remembered position, because its key changed or an
      // earlier entry was deleted. The walk ends rather than deliver records again. An insertion
      // before it only shifts it on: from position 4 to 5, the next is 6.
      if (q < it.position) return fin();
      suivante = q + 1;
    } else {
      // The deleted record's slot still has its content, so its old place can be found. If it
      // stood at position 3, BorneInf gives index 2 and the walk goes on at position 3, now held
      // by its successor.
      suivante = BorneInf(it.cle, fiches[it.numero], it.numero) + 1;
    }
    if (suivante > Nombre()) return fin();
    it.position = suivante;
    it.numero = ALaPosition(it.cle, suivante);
    return it.numero;
  }
};

class XiRejeu : public ::testing::Test {
 protected:
  void SetUp() override {
    modele_xi::CreerTableModele(h);
  }
  void TearDown() override { DetruireXi(h); }

  // The handle points at the record buffer itself, so a write through this pointer changes the
  // engine's state and must be repeated in m.tampon.
  Fiche* Tampon() { return reinterpret_cast<Fiche*>(h); }

  Fiche Aleatoire() { return modele_xi::FicheModeleAleatoire(g, 50, 12000, 6); }
  // Mostly a live record, sometimes any number around the ones in use (0 and dead ones included).
  uint32_t UnNumero() {
    if (m.Nombre() && g() % 5) return m.ordres[0][g() % m.Nombre()];
    // Reaches up to two numbers past the highest live one.
    return g() % (m.plusHaut + 3);
  }
  int UneCle() { return static_cast<int>(g() % (kCles + 1)); }

  // What every operation must leave equal.
  void VerifierEtat() {
    ASSERT_EQ(DonnerNombreArticlesXi(h), m.Nombre());
    ASSERT_EQ(DonnerNumeroCourantXi(h), m.courant);
    ASSERT_TRUE(Egales(*Tampon(), m.tampon));
  }

  void VerifierTout() {
    // Nothing in the model moves during this check, so the engine calls made here must leave the
    // current record and buffer alone.
    ASSERT_EQ(DonnerNumerosLibresXi(h), m.Libres());
    for (int k = 0; k <= kCles; ++k) {
      for (uint32_t p = 1; p <= m.Nombre(); ++p) {
        ASSERT_EQ(DonnerArticleALaPositionXi(h, p, k), m.ordres[k][p - 1]) << "key " << k << " position " << p;
      }
    }
    for (uint32_t n : m.ordres[0]) {
      Fiche lu;
      ASSERT_TRUE(CopierArticleXi(h, n, &lu));
      ASSERT_TRUE(Egales(lu, m.fiches[n])) << "record " << n;
    }
  }

  void Inserer() {
    const Fiche r = Aleatoire();
    const bool parTampon = g() % 2;
    const uint32_t attendu = m.Conflit(r, 0) ? 0 : m.ProchainNumero();
    uint32_t n;
    if (parTampon) {
      *Tampon() = r;
      // Copied before the outcome is known, because a refused insertion leaves the rejected record
      // in the buffer.
      m.tampon = r;
      n = AjouterXi(h) ? DonnerNumeroCourantXi(h) : 0;
    } else {
      n = AjouterDepuisXi(h, &r);
    }
    ASSERT_EQ(n, attendu);
    ASSERT_EQ(StatutXi, attendu ? 1 : -2);
    if (!attendu) return;
    m.Inserer(n, r);
    m.cleCourante = -1;
    // Only an insertion from the buffer makes the new record current; one from a caller's record
    // leaves the current record and buffer as they were.
    if (parTampon) m.courant = n;
  }

  void Modifier() {
    const Fiche r = Aleatoire();
    const bool parTampon = g() % 2;
    const uint32_t n = parTampon ? m.courant : UnNumero();
    int attendu = 0;
    if (!m.Vivant(n)) {
      // A missing record is reported ahead of a duplicate key, so the conflict is looked for only
      // when the record is live.
      attendu = -4;
    } else if (m.Conflit(r, n)) {
      attendu = -5;
    }
    bool ok;
    if (parTampon) {
      *Tampon() = r;
      m.tampon = r;
      ok = ModifierXi(h);
    } else {
      ok = ModifierArticleXi(h, n, &r);
    }
    ASSERT_EQ(ok, attendu == 0);
    ASSERT_EQ(StatutXi, attendu);
    if (attendu) return;
    m.Modifier(n, r);
    m.cleCourante = -1;
    // Rewriting the current record from a caller's record refreshes the buffer as well.
    if (n == m.courant) m.tampon = r;
  }

  void Supprimer() {
    const bool courant = g() % 3 == 0;
    const uint32_t n = courant ? m.courant : UnNumero();
    const bool ok = courant ? SupprimerXi(h) : SupprimerArticleXi(h, n);
    ASSERT_EQ(ok, m.Vivant(n));
    ASSERT_EQ(StatutXi, ok ? 0 : -3);
    if (!ok) return;
    m.Supprimer(n);
    if (n == m.courant) {
      m.courant = 0;
      m.tampon = Fiche{};
    }
  }

  // Positioning, searches and steps through the current record.
  void Positionner() {
    const int k = UneCle();
    bool ok = false;
    int attendu = 0;
    switch (g() % 6) {
      case 0: {
        const uint32_t p = g() % (m.Nombre() + 2);
        ok = PositionnerXi(h, k, p);
        attendu = m.Positionner(k, p);
        break;
      }
      case 1:
        ok = LirePremierXi(h, k);
        attendu = m.Positionner(k, 1);
        break;
      case 2:
        ok = LireDernierXi(h, k);
        attendu = m.Positionner(k, m.Nombre());
        break;
      case 3:
      case 4: {  // a few steps, forwards or backwards
        const bool avant = g() % 2;
        for (int pas = static_cast<int>(g() % 6); pas >= 0; --pas) {
          if (avant) {
            ok = LireSuivantXi(h, k);
            attendu = m.Positionner(k, m.DonnerPosition(k) + 1);
          } else {
            ok = LirePrecedentXi(h, k);
            const uint32_t p = m.DonnerPosition(k);
            // From position 1 this asks for position 0, which reads nothing; the following step
            // back then takes the last record.
            attendu = m.Positionner(k, p != 0 ? p - 1 : m.Nombre());
          }
          ASSERT_EQ(ok, attendu != 0);
          ASSERT_EQ(StatutXi, attendu);
          ASSERT_NO_FATAL_FAILURE(VerifierEtat());
        }
        return;
      }
      case 5: {  // a search on a record's key, sometimes one that exists
        Fiche r = Aleatoire();
        if (m.Nombre() && g() % 2) r = m.fiches[m.ordres[0][g() % m.Nombre()]];
        if (g() % 3 == 0) {  // leading fields only
          r.a = 0;
          r.c = -3;
        }
        *Tampon() = r;
        m.tampon = r;
        const uint32_t p = RechercherXi(h, k);
        // A value beyond the last key gives the count plus one, which the search returns as it is
        // and Positionner treats as absent. Key 0 cannot be searched and gives 0.
        const uint32_t pAttendue = k == 0 ? 0 : m.BorneInf(k, r, 0) + 1;
        ASSERT_EQ(p, pAttendue) << "key " << k;
        ok = StatutXi > 0;
        attendu = m.Positionner(k, pAttendue);
        break;
      }
    }
    ASSERT_EQ(ok, attendu != 0);
    ASSERT_EQ(StatutXi, attendu);
  }

  void LireEtPositions() {
    switch (g() % 4) {
      case 0: {
        const uint32_t n = UnNumero();
        ASSERT_EQ(LireArticleXi(h, n), m.Vivant(n));
        // Dropping the key first means a direct read can answer only 1 or 0, not 2.
        m.cleCourante = -1;
        ASSERT_EQ(StatutXi, m.Lire(n));
        break;
      }
      case 1:
        ASSERT_EQ(RelireArticleCourantXi(h), m.Vivant(m.courant));
        m.cleCourante = -1;
        ASSERT_EQ(StatutXi, m.Lire(m.courant));
        break;
      case 2: {
        const int k = UneCle();
        ASSERT_EQ(DonnerPositionXi(h, k), m.DonnerPosition(k)) << "key " << k;
        break;
      }
      case 3: {  // positions and copies that leave the current record alone
        const int k = UneCle();
        const uint32_t n = UnNumero();
        ASSERT_EQ(DonnerPositionArticleXi(h, n, k), m.Vivant(n) ? m.Position(k, n) : 0u);
        const uint32_t p = g() % (m.Nombre() + 2);
        ASSERT_EQ(DonnerArticleALaPositionXi(h, p, k), m.ALaPosition(k, p));
        Fiche copie;
        // The filler makes a copy that fails to clear the block for an absent position visible.
        std::memset(&copie, 0xAB, sizeof copie);
        const uint32_t lu = CopierArticleALaPositionXi(h, k, p, &copie);
        ASSERT_EQ(lu, m.ALaPosition(k, p));
        ASSERT_TRUE(Egales(copie, lu ? m.fiches[lu] : Fiche{}));
        break;
      }
    }
  }

  void Pile() {
    if (g() % 2) {
      EmpilerPositionXi(h);
      m.pile.push_back(m.courant);
      return;
    }
    // Popping an empty stack must fail without touching the status.
    const int statutAvant = StatutXi;
    if (m.pile.empty()) {
      ASSERT_FALSE(DepilerPositionXi(h));
      ASSERT_EQ(StatutXi, statutAvant);
      return;
    }
    const uint32_t n = m.pile.back();
    m.pile.pop_back();
    ASSERT_EQ(DepilerPositionXi(h), m.Vivant(n));
    m.cleCourante = -1;
    ASSERT_EQ(StatutXi, m.Lire(n));
  }

  // One live iterator, advanced between the other operations so that the table changes under it.
  void Iterateur() {
    if (g() % 8 == 0) {
      it.cle = UneCle();
      if (g() % 2) {
        CommencerParcoursXi(parcours, h, it.cle);
        it.position = 1;
        it.numero = m.ALaPosition(it.cle, 1);
      } else {
        Fiche r = Aleatoire();
        CommencerParcoursDepuisXi(parcours, h, it.cle, &r);
        // In key 0 there is no search, so the walk starts nowhere and its first step ends it.
        it.position = it.cle == 0 ? 0 : m.BorneInf(it.cle, r, 0) + 1;
        it.numero = m.ALaPosition(it.cle, it.position);
      }
      it.etat = 0;
      return;
    }
    const int statutAvant = StatutXi;
    Fiche lu;
    const bool ok = ParcoursSuivantXi(parcours, &lu);
    const uint32_t attendu = m.Avancer(it);
    ASSERT_EQ(ok, attendu != 0);
    ASSERT_EQ(parcours.numero, attendu);
    if (ok) {
      ASSERT_TRUE(Egales(lu, m.fiches[attendu]));
    }
    ASSERT_EQ(StatutXi, statutAvant);
  }

  // A filtered walk with an action, saving the position.
  void Parcourir() {
    const int k = UneCle();
    struct Visites {
      XiRejeu* test;
      std::vector<uint32_t> numeros;
    } visites{this, {}};
    // The filter reads the table's buffer, so the walk has to load a record there before calling
    // it.
    auto filtre = [](void* arg) { return reinterpret_cast<const Fiche*>(static_cast<XiRejeu*>(arg)->h)->a % 2 == 0; };
    auto action = [](void* arg) {
      auto* v = static_cast<Visites*>(arg);
      v->numeros.push_back(DonnerNumeroCourantXi(v->test->h));
      return false;
    };
    ASSERT_FALSE(ParcourirXi(h, k, action, &visites, filtre, this, true));
    std::vector<uint32_t> attendu;
    for (uint32_t n : m.ordres[k]) {
      if (m.fiches[n].a % 2 == 0) attendu.push_back(n);
    }
    ASSERT_EQ(visites.numeros, attendu) << "key " << k;
    m.cleCourante = -1;
    // Restoring the position reads the stored record again, so unwritten changes in the buffer are
    // lost.
    ASSERT_EQ(StatutXi, m.Lire(m.courant));
  }

  PXi h = nullptr;
  // The fixed seed makes a failing operation number reproducible.
  std::mt19937 g{20261214};
  ModeleRejeu m;
  IterateurModele it;
  TParcoursXi parcours;
};

TEST_F(XiRejeu, HundredThousandOperationsFollowTheModel) {
  const int operations = 100000;
  for (int i = 0; i < operations; ++i) {
    // The table grows towards about 2,500 records and shrinks back, in turns, so that entry
    // blocks fill, split, thin out and join.
    const bool croissance = (i / 12500) % 2 == 0;
    // One draw picks the operation. While growing, 30% insert, 12% modify and 8% delete; while
    // shrinking, 6%, 36% and 24%. Positioning takes the rest up to 78, and the other shares stay
    // the same.
    const uint32_t choix = g() % 100;
    const uint32_t insertions = croissance ? 30 : 6;
    if (choix < insertions) {
      ASSERT_NO_FATAL_FAILURE(Inserer()) << "operation " << i;
    } else if (choix < 42) {
      ASSERT_NO_FATAL_FAILURE(Modifier()) << "operation " << i;
    } else if (choix < (croissance ? 50u : 66u)) {
      ASSERT_NO_FATAL_FAILURE(Supprimer()) << "operation " << i;
    } else if (choix < 78) {
      ASSERT_NO_FATAL_FAILURE(Positionner()) << "operation " << i;
    } else if (choix < 86) {
      ASSERT_NO_FATAL_FAILURE(LireEtPositions()) << "operation " << i;
    } else if (choix < 90) {
      ASSERT_NO_FATAL_FAILURE(Pile()) << "operation " << i;
    } else if (choix < 99) {
      ASSERT_NO_FATAL_FAILURE(Iterateur()) << "operation " << i;
    } else {
      ASSERT_NO_FATAL_FAILURE(Parcourir()) << "operation " << i;
    }
    ASSERT_NO_FATAL_FAILURE(VerifierEtat()) << "operation " << i;
    // The full comparison goes through every key and record, hence only every 2,500 operations and
    // after the last.
    if (i % 2500 == 0 || i == operations - 1) {
      ASSERT_NO_FATAL_FAILURE(VerifierTout()) << "operation " << i;
    }
  }
  // The run finishes in a shrinking phase; this makes sure that the last comparison was not made
  // on an empty table.
  EXPECT_GT(m.Nombre(), 0u);
}

}  // namespace rejeu_xi
}  // namespace korvale
