// Benchmark of the Xi engine against std::multimap indexes and SQLite in memory.
//
// The same work on 64-byte records with two secondary keys (key 1 not unique, about ten records
// per value; key 2 unique), at 1k, 10k, 100k and 1M records: insertion in random key order,
// insertion in key order, exact search on each key (in a stream of keys that no run searches
// twice), a full walk in each key, deletion of half the records. Xi's random insertion also
// runs at 8M records, for its growth, and the searches at 8M records against std::multimap.
// Searches on key 1 also run on a table that changes while it is searched (one record moves to
// another group every 10, 100 or 1,000 searches), at 1k and 10k records against std::multimap.
//
// After the runs: a table of each engine's time per run, the median of the repetitions with
// their minimum and maximum (scripts/bench asks for 5: the machine may be shared, and only the
// ratios of one run count), and its ratio to Xi's (above 1: slower than Xi); the growth of Xi's
// insertion (time per record over log2 of the count, flat for n log n); and the memory each
// engine holds per record.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "bench/RapportRepetitions.h"
#include "database/xi/Xi.h"

namespace korvale {
namespace {

struct Rec {
  uint32_t groupe;  // key 1
  uint32_t ident;   // key 2, unique
  uint8_t reste[56];
};
static_assert(sizeof(Rec) == 64);

// The records of one size: in random key order and in key order.
struct Donnees {
  std::vector<Rec> aleatoire;
  std::vector<Rec> ordonnee;
  // Keys searched: a stream that no run goes through twice (see Mesurer).
  std::vector<uint32_t> cherches1, cherches2;
  std::vector<uint32_t> moitie;                // positions (in insertion order) of the half to delete
};

// Keys searched at each size, at least: more than all the repetitions of a small size search.
constexpr uint32_t kFluxCherches = 1u << 20;

const Donnees& LesDonnees(uint32_t n) {
  static std::map<uint32_t, std::unique_ptr<Donnees>> cache;
  auto& d = cache[n];
  if (d) return *d;
  d = std::make_unique<Donnees>();
  std::mt19937 g(n);
  std::vector<uint32_t> idents(n);
  std::iota(idents.begin(), idents.end(), 1u);
  std::shuffle(idents.begin(), idents.end(), g);
  for (uint32_t i = 0; i < n; ++i) {
    Rec r{};
    r.ident = idents[i] * 7;
    r.groupe = (idents[i] * 2654435761u) % (n / 10 + 1);
    std::memset(r.reste, static_cast<int>(i & 0xFF), sizeof r.reste);
    d->aleatoire.push_back(r);
  }
  // Key order on both keys: group ascending, and idents given in that order (not made for the
  // 8M searches, which insert in random order only: half a gigabyte spared).
  if (n <= 1000000) {
    d->ordonnee = d->aleatoire;
    std::sort(d->ordonnee.begin(), d->ordonnee.end(),
              [](const Rec& a, const Rec& b) { return a.groupe != b.groupe ? a.groupe < b.groupe : a.ident < b.ident; });
    for (uint32_t i = 0; i < n; ++i) d->ordonnee[i].ident = (i + 1) * 7;
  }
  for (uint32_t i = 0; i < std::max(n, kFluxCherches); ++i) {
    const Rec& r = d->aleatoire[g() % n];
    d->cherches1.push_back(r.groupe);
    d->cherches2.push_back(r.ident);
  }
  std::vector<uint32_t> p(n);
  std::iota(p.begin(), p.end(), 0u);
  std::shuffle(p.begin(), p.end(), g);
  d->moitie.assign(p.begin(), p.begin() + n / 2);
  return *d;
}

// --- Xi ---
class MoteurXi {
 public:
  MoteurXi() {
    CreerXi(h_, 0, sizeof(Rec), 2);
    Rec* t = reinterpret_cast<Rec*>(h_);
    DefinirCleXi(h_, 1, 1, false);
    DefinirSegmentCleXi(h_, 1, 1, &t->groupe, 4, ComparerCardinaux);
    DefinirCleXi(h_, 2, 1, true);
    DefinirSegmentCleXi(h_, 2, 1, &t->ident, 4, ComparerCardinaux);
  }
  ~MoteurXi() { DetruireXi(h_); }
  void Inserer(const std::vector<Rec>& v) {
    Rec* t = reinterpret_cast<Rec*>(h_);
    for (const Rec& r : v) {
      *t = r;
      if (!AjouterXi(h_)) std::abort();
    }
  }
  uint64_t Chercher(int cle, std::span<const uint32_t> v) {
    Rec* t = reinterpret_cast<Rec*>(h_);
    uint64_t trouves = 0;
    for (uint32_t k : v) {
      std::memset(t, 0, sizeof *t);
      (cle == 1 ? t->groupe : t->ident) = k;
      RechercherXi(h_, cle);
      trouves += StatutXi == 1;
    }
    return trouves;
  }
  uint64_t Parcourir(int cle) {
    uint64_t s = 0;
    const Rec* t = reinterpret_cast<const Rec*>(h_);
    for (LirePremierXi(h_, cle); StatutXi > 0; LireSuivantXi(h_, cle)) s += t->ident;
    return s;
  }
  void Supprimer(const std::vector<uint32_t>& positions) {
    for (uint32_t p : positions) {
      if (!SupprimerArticleXi(h_, p + 1)) std::abort();  // record numbers follow insertion order
    }
  }
  // The record inserted at `position` moves to group `groupe` (key 1).
  void ChangerGroupe(uint32_t position, uint32_t groupe) {
    Rec r;
    if (!CopierArticleXi(h_, position + 1, &r)) std::abort();
    r.groupe = groupe;
    if (!ModifierArticleXi(h_, position + 1, &r)) std::abort();
  }

 private:
  PXi h_ = nullptr;
};

// --- std::multimap indexes over a record store ---
class MoteurMultimap {
 public:
  void Inserer(const std::vector<Rec>& v) {
    for (const Rec& r : v) {
      if (cle2_.count(r.ident)) std::abort();
      const uint32_t n = static_cast<uint32_t>(store_.size());
      store_.push_back(r);
      cle1_.emplace(r.groupe, n);
      cle2_.emplace(r.ident, n);
    }
  }
  uint64_t Chercher(int cle, std::span<const uint32_t> v) {
    uint64_t trouves = 0;
    auto& index = cle == 1 ? cle1_ : cle2_;
    for (uint32_t k : v) {
      auto it = index.lower_bound(k);
      if (it != index.end() && it->first == k) trouves += store_[it->second].ident != 0;
    }
    return trouves;
  }
  uint64_t Parcourir(int cle) {
    uint64_t s = 0;
    for (const auto& [k, n] : (cle == 1 ? cle1_ : cle2_)) s += store_[n].ident;
    return s;
  }
  void Supprimer(const std::vector<uint32_t>& positions) {
    for (uint32_t n : positions) {
      RetirerDeCle1(n);
      cle2_.erase(store_[n].ident);
    }
  }
  void ChangerGroupe(uint32_t position, uint32_t groupe) {
    RetirerDeCle1(position);
    store_[position].groupe = groupe;
    cle1_.emplace(groupe, position);
  }

 private:
  // Record n's entry out of key 1's index.
  void RetirerDeCle1(uint32_t n) {
    auto [de, a] = cle1_.equal_range(store_[n].groupe);
    for (auto it = de; it != a; ++it) {
      if (it->second == n) {
        cle1_.erase(it);
        break;
      }
    }
  }
  std::vector<Rec> store_;
  std::multimap<uint32_t, uint32_t> cle1_, cle2_;
};

// --- SQLite in memory, with the same indexes ---
class MoteurSqlite {
 public:
  MoteurSqlite() {
    sqlite3_open(":memory:", &db_);
    Exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;"
         "CREATE TABLE t(num INTEGER PRIMARY KEY, groupe INTEGER, ident INTEGER, reste BLOB);"
         "CREATE INDEX t1 ON t(groupe); CREATE UNIQUE INDEX t2 ON t(ident);");
  }
  ~MoteurSqlite() { sqlite3_close(db_); }
  void Inserer(const std::vector<Rec>& v) {
    sqlite3_stmt* s = Preparer("INSERT INTO t(num, groupe, ident, reste) VALUES (?, ?, ?, ?)");
    Exec("BEGIN");
    for (const Rec& r : v) {
      sqlite3_bind_int64(s, 1, ++numero_);
      sqlite3_bind_int64(s, 2, r.groupe);
      sqlite3_bind_int64(s, 3, r.ident);
      sqlite3_bind_blob(s, 4, r.reste, sizeof r.reste, SQLITE_STATIC);
      if (sqlite3_step(s) != SQLITE_DONE) std::abort();
      sqlite3_reset(s);
    }
    Exec("COMMIT");
    sqlite3_finalize(s);
  }
  uint64_t Chercher(int cle, std::span<const uint32_t> v) {
    sqlite3_stmt* s = Preparer(cle == 1 ? "SELECT ident, reste FROM t WHERE groupe = ? ORDER BY groupe, num LIMIT 1"
                                        : "SELECT ident, reste FROM t WHERE ident = ?");
    uint64_t trouves = 0;
    for (uint32_t k : v) {
      sqlite3_bind_int64(s, 1, k);
      if (sqlite3_step(s) == SQLITE_ROW) trouves += sqlite3_column_int64(s, 0) != 0;
      sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    return trouves;
  }
  uint64_t Parcourir(int cle) {
    sqlite3_stmt* s = Preparer(cle == 1 ? "SELECT ident, reste FROM t ORDER BY groupe, num"
                                        : "SELECT ident, reste FROM t ORDER BY ident");
    uint64_t somme = 0;
    while (sqlite3_step(s) == SQLITE_ROW) somme += static_cast<uint64_t>(sqlite3_column_int64(s, 0));
    sqlite3_finalize(s);
    return somme;
  }
  void Supprimer(const std::vector<uint32_t>& positions) {
    sqlite3_stmt* s = Preparer("DELETE FROM t WHERE num = ?");
    Exec("BEGIN");
    for (uint32_t p : positions) {
      sqlite3_bind_int64(s, 1, p + 1);
      if (sqlite3_step(s) != SQLITE_DONE) std::abort();
      sqlite3_reset(s);
    }
    Exec("COMMIT");
    sqlite3_finalize(s);
  }

 private:
  void Exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
  }
  sqlite3_stmt* Preparer(const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK) std::abort();
    return s;
  }
  sqlite3* db_ = nullptr;
  int64_t numero_ = 0;
};

// The records of the growth run, in random key order (built once, not kept with the others).
std::vector<Rec> EnOrdreAleatoire(uint32_t n) {
  std::mt19937 g(n);
  std::vector<uint32_t> idents(n);
  std::iota(idents.begin(), idents.end(), 1u);
  std::shuffle(idents.begin(), idents.end(), g);
  std::vector<Rec> v(n);
  for (uint32_t i = 0; i < n; ++i) {
    v[i].ident = idents[i] * 7;
    v[i].groupe = (idents[i] * 2654435761u) % (n / 10 + 1);
    std::memset(v[i].reste, static_cast<int>(i & 0xFF), sizeof v[i].reste);
  }
  return v;
}

void MesurerCroissance(benchmark::State& state, uint32_t n) {
  const std::vector<Rec> v = EnOrdreAleatoire(n);
  for (auto _ : state) {
    auto m = std::make_unique<MoteurXi>();
    m->Inserer(v);
    state.PauseTiming();
    m.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * n));
}

// Bytes the process holds in memory (resident pages), whoever allocated them.
size_t OctetsAlloues() {
  long total = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &total, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<size_t>(resident) * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// Memory per record of an engine holding n records, beyond the records given to it.
template <class Moteur>
double OctetsParArticle(const std::vector<Rec>& v) {
  malloc_trim(0);
  const size_t avant = OctetsAlloues();
  auto m = std::make_unique<Moteur>();
  m->Inserer(v);
  const size_t apres = OctetsAlloues();
  return static_cast<double>(apres - avant) / static_cast<double>(v.size());
}

enum class Op { InsertionAleatoire, InsertionOrdonnee, Recherche1, Recherche2, Parcours1, Parcours2, SuppressionMoitie };
const char* const kNomsOps[] = {"InsertionAleatoire", "InsertionOrdonnee", "RechercheCle1", "RechercheCle2",
                                "ParcoursCle1", "ParcoursCle2", "SuppressionMoitie"};

// A search does not change the table: an engine's table of a size is built once for the search
// runs that follow on it (an 8M-record table takes most of a minute to build). One table is
// kept at a time, whatever its engine, the one before freed first: two 8M-record tables and
// their data do not fit a shared machine's memory.
struct TableGardee {
  std::shared_ptr<void> table;
  const void* moteur = nullptr;  // the engine's mark
  uint32_t taille = 0;
};
TableGardee& LaTableGardee() {
  static TableGardee t;
  return t;
}

template <class Moteur>
Moteur& MoteurRempli(uint32_t n) {
  static const char marque = 0;  // one per engine: tells the engines apart
  TableGardee& g = LaTableGardee();
  if (!g.table || g.moteur != &marque || g.taille != n) {
    g.table.reset();
    auto m = std::make_shared<Moteur>();
    m->Inserer(LesDonnees(n).aleatoire);
    g = {m, &marque, n};
  }
  return *static_cast<Moteur*>(g.table.get());
}

template <class Moteur>
void Mesurer(benchmark::State& state, Op op, uint32_t n) {
  const Donnees& d = LesDonnees(n);
  if (op == Op::Recherche1 || op == Op::Recherche2) {
    Moteur& m = MoteurRempli<Moteur>(n);
    // Each run searches the next n keys of the stream, so that no sequence of keys is searched
    // twice: a short sequence searched over and over is learned by the processor's branch
    // predictor, and a search that branches at each step (std::multimap's) then measures that
    // memory rather than its index. In a program doing these searches with the same 1,000 keys
    // at each run on 1,000 records, the multimap's time moved from 7 to 25 ns a search with the
    // program's code layout alone; with keys that did not repeat, it was 34 to 42 ns.
    static std::map<std::pair<int, uint32_t>, size_t> curseurs;  // per engine (one per Moteur)
    size_t& debut = curseurs[{static_cast<int>(op), n}];
    const std::vector<uint32_t>& flux = op == Op::Recherche1 ? d.cherches1 : d.cherches2;
    for (auto _ : state) {
      if (debut + n > flux.size()) debut = 0;
      benchmark::DoNotOptimize(m.Chercher(op == Op::Recherche1 ? 1 : 2, std::span(flux).subspan(debut, n)));
      debut += n;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * n));
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto m = std::make_unique<Moteur>();
    if (op != Op::InsertionAleatoire && op != Op::InsertionOrdonnee) m->Inserer(d.aleatoire);
    state.ResumeTiming();
    switch (op) {
      case Op::InsertionAleatoire: m->Inserer(d.aleatoire); break;
      case Op::InsertionOrdonnee: m->Inserer(d.ordonnee); break;
      case Op::Recherche1:
      case Op::Recherche2: break;  // above
      case Op::Parcours1: benchmark::DoNotOptimize(m->Parcourir(1)); break;
      case Op::Parcours2: benchmark::DoNotOptimize(m->Parcourir(2)); break;
      case Op::SuppressionMoitie: m->Supprimer(d.moitie); break;
    }
    state.PauseTiming();
    m.reset();
    state.ResumeTiming();
  }
  const uint64_t operations = op == Op::SuppressionMoitie ? n / 2 : n;
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * operations));
}

// Searches on key 1 of a table that changes as a school's tables do while they are read: after
// every `tous` searches, one record (the next of a shuffled order) moves to the next group. The
// table is built for the run (outside the timing); each iteration searches the next n keys of
// the stream, as the searches above.
template <class Moteur>
void MesurerRechercheChangeante(benchmark::State& state, uint32_t n, uint32_t tous) {
  const Donnees& d = LesDonnees(n);
  Moteur m;
  m.Inserer(d.aleatoire);
  std::vector<uint32_t> groupes(n);
  for (uint32_t i = 0; i < n; ++i) groupes[i] = d.aleatoire[i].groupe;
  const uint32_t nombreGroupes = n / 10 + 1;
  size_t debut = 0, changement = 0;
  uint32_t avantChangement = tous;
  for (auto _ : state) {
    if (debut + n > d.cherches1.size()) debut = 0;
    uint64_t trouves = 0;
    for (size_t i = debut, fin = debut + n; i < fin;) {
      const size_t bout = std::min<size_t>(avantChangement, fin - i);
      trouves += m.Chercher(1, std::span(d.cherches1).subspan(i, bout));
      i += bout;
      avantChangement -= uint32_t(bout);
      if (avantChangement == 0) {
        const uint32_t position = d.moitie[changement++ % d.moitie.size()];
        groupes[position] = (groupes[position] + 1) % nombreGroupes;
        m.ChangerGroupe(position, groupes[position]);
        avantChangement = tous;
      }
    }
    benchmark::DoNotOptimize(trouves);
    debut += n;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * n));
}

const uint32_t kTaillesChangeantes[] = {1000, 10000};
const uint32_t kChangementsTous[] = {10, 100, 1000};

std::string NomChangeante(const char* moteur, uint32_t n, uint32_t tous) {
  return std::string(moteur) + "/RechercheChangeante/" + std::to_string(n) + "/" + std::to_string(tous);
}

std::string Nom(const char* moteur, int op, uint32_t n) {
  return std::string(moteur) + "/" + kNomsOps[op] + "/" + std::to_string(n);
}

}  // namespace
}  // namespace korvale

int main(int argc, char** argv) {
  using namespace korvale;
  const uint32_t tailles[] = {1000, 10000, 100000, 1000000};
  // Searches also at 8M records, against std::multimap (SQLite is not built that large).
  const uint32_t grandeTaille = 8000000;
  const uint32_t croissance[] = {10000, 100000, 1000000, 8000000};
  const char* const moteurs[] = {"Xi", "Multimap", "SQLite"};
  for (int op = 0; op < 7; ++op) {
    for (uint32_t n : tailles) {
      const int iterations = n >= 1000000 ? 1 : (n >= 100000 ? 3 : (n >= 10000 ? 10 : 50));
      auto enregistrer = [&](const char* moteur, auto fonction) {
        benchmark::RegisterBenchmark(Nom(moteur, op, n).c_str(), fonction, static_cast<Op>(op), n)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(iterations)
            ->UseRealTime();
      };
      enregistrer(moteurs[0], Mesurer<MoteurXi>);
      enregistrer(moteurs[1], Mesurer<MoteurMultimap>);
      enregistrer(moteurs[2], Mesurer<MoteurSqlite>);
    }
    if (static_cast<Op>(op) == Op::Recherche1 || static_cast<Op>(op) == Op::Recherche2) {
      for (int e = 0; e < 2; ++e)
        benchmark::RegisterBenchmark(Nom(moteurs[e], op, grandeTaille).c_str(),
                                     e == 0 ? Mesurer<MoteurXi> : Mesurer<MoteurMultimap>, static_cast<Op>(op),
                                     grandeTaille)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->UseRealTime();
    }
  }
  for (uint32_t n : kTaillesChangeantes)
    for (uint32_t tous : kChangementsTous)
      for (int e = 0; e < 2; ++e)
        benchmark::RegisterBenchmark(NomChangeante(moteurs[e], n, tous).c_str(),
                                     e == 0 ? MesurerRechercheChangeante<MoteurXi>
                                            : MesurerRechercheChangeante<MoteurMultimap>,
                                     n, tous)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(n >= 10000 ? 20 : 200)
            ->UseRealTime();
  benchmark::RegisterBenchmark("Xi/Croissance/8000000", MesurerCroissance, 8000000u)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(1)
      ->UseRealTime();
  benchmark::Initialize(&argc, argv);
  banc::TRapportRepetitions rapport(false);
  benchmark::RunSpecifiedBenchmarks(&rapport);
  benchmark::Shutdown();
  auto t = [&](const std::string& nom) { return rapport.Mediane(nom); };

  std::printf("\nTime per run (ms): median [min-max] of the repetitions, and the medians' ratio to Xi's\n");
  std::printf("(above 1: slower than Xi)\n");
  std::printf("%-20s %9s %24s %24s %7s %24s %7s\n", "operation", "records", "Xi", "multimap", "ratio", "SQLite",
              "ratio");
  for (int op = 0; op < 7; ++op) {
    for (uint32_t n : {tailles[0], tailles[1], tailles[2], tailles[3], grandeTaille}) {
      const banc::TMesure xi = rapport.Mesure(Nom("Xi", op, n)), mm = rapport.Mesure(Nom("Multimap", op, n)),
                          sq = rapport.Mesure(Nom("SQLite", op, n));
      if (!xi.Existe()) continue;
      std::printf("%-20s %9u %s %s %7.2f %s %7.2f\n", kNomsOps[op], n, banc::FormaterMesure(xi).c_str(),
                  banc::FormaterMesure(mm).c_str(), mm.Existe() ? mm.Mediane / xi.Mediane : 0.0,
                  banc::FormaterMesure(sq).c_str(), sq.Existe() ? sq.Mediane / xi.Mediane : 0.0);
    }
  }

  std::printf("\nSearches on key 1 of a table where one record changes group every 10, 100 or 1,000 searches:\n"
              "time per n searches (ms), median [min-max], and the multimap's median over Xi's\n");
  std::printf("%9s %8s %24s %24s %7s\n", "records", "change", "Xi", "multimap", "ratio");
  for (uint32_t n : kTaillesChangeantes)
    for (uint32_t tous : kChangementsTous) {
      const banc::TMesure xi = rapport.Mesure(NomChangeante("Xi", n, tous)),
                          mm = rapport.Mesure(NomChangeante("Multimap", n, tous));
      if (!xi.Existe()) continue;
      std::printf("%9u %8u %s %s %7.2f\n", n, tous, banc::FormaterMesure(xi).c_str(), banc::FormaterMesure(mm).c_str(),
                  mm.Existe() ? mm.Mediane / xi.Mediane : 0.0);
    }

  std::printf("\nGrowth of Xi's insertion in random order: ns per record, and over log2(n)\n");
  for (uint32_t n : croissance) {
    const double ms = n == 8000000 ? t("Xi/Croissance/8000000") : t(Nom("Xi", 0, n));
    if (ms <= 0) continue;
    const double ns = ms * 1e6 / n;
    std::printf("%9u %10.1f ns %8.2f ns\n", n, ns, ns / std::log2(static_cast<double>(n)));
  }

  std::printf("\nMemory held per record at 1M records (bytes; a record is %zu)\n", sizeof(Rec));
  {
    const std::vector<Rec>& v = LesDonnees(1000000).aleatoire;
    std::printf("Xi %8.1f   multimap %8.1f   SQLite %8.1f\n", OctetsParArticle<MoteurXi>(v),
                OctetsParArticle<MoteurMultimap>(v), OctetsParArticle<MoteurSqlite>(v));
  }
  return 0;
}
