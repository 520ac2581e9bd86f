// Saving and reading a networked table's file against SQLite on disk.
//
// A table of 1,000,000 records (memory: file position, ident, two numbers; file record: 12
// bytes, ident and the two numbers), keyed by ident (unique) and by file position, as the
// server keeps its tables. At 10k, 100k and 1M records:
//   save  the table's file written whole (temporary file, fsync, rename), beside SQLite writing
//         the same rows into a new database file in one transaction (its default journal and
//         synchronisation);
//   read  the file read from the disk and its slice loaded into a new table (both keys built),
//         beside SQLite reading the same rows and building the same table with them.
// After the runs a table gives the median of the repetitions with their minimum and maximum,
// and SQLite's median over the table's (above 1: the table is faster).

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "bench/RapportRepetitions.h"
#include "database/xi/Xi.h"
#include "foundation/objects/Fondation.h"
#include "foundation/system/BCFile.h"
#include "netbase/NetXi.h"

namespace korvale {
namespace {

struct Fiche {
  uint32_t position;
  uint32_t ident;
  uint32_t a;
  uint32_t b;
};
static_assert(sizeof(Fiche) == 16);
constexpr int32_t kTailleFichier = 12;
constexpr uint32_t kEntete = 316;

struct Hors : IControleNetXi {
  bool EstEnService() override { return false; }
  IEcrivainTranche* OuvrirEcriture() override { return nullptr; }
  void Journaliser(const std::string&, const std::string&) override {}
};

std::string Dossier() {
  static const std::string d = [] {
    std::string modele = (std::filesystem::temp_directory_path() / "korvale-bench-XXXXXX").string();
    if (!mkdtemp(modele.data())) std::abort();
    return modele;
  }();
  return d;
}

// A table and its Xi handle, keyed by ident and by file position.
class Table {
 public:
  Table() {
    CreerXi(xi_, 0, sizeof(Fiche), 2);
    Fiche* t = reinterpret_cast<Fiche*>(xi_);
    DefinirCleXi(xi_, 1, 1, true);
    DefinirSegmentCleXi(xi_, 1, 1, &t->ident, 4, ComparerCardinaux);
    DefinirCleXi(xi_, 2, 1, false);
    DefinirSegmentCleXi(xi_, 2, 1, &t->position, 4, ComparerCardinaux);
    table_ = std::make_unique<TNetXi>(&xi_, kTailleFichier, "Bench", kEntete, 1, &hors_);
    table_->DefinirProcedures(
        [](const uint8_t* f, uint8_t* m, uint8_t) {
          std::memcpy(m + 4, f, kTailleFichier);
          return true;
        },
        [](const uint8_t* m, uint8_t* f, uint8_t) {
          std::memcpy(f, m + 4, kTailleFichier);
          return true;
        },
        nullptr, nullptr);
  }
  ~Table() {
    table_.reset();
    DetruireXi(xi_);
  }
  PXi Xi() { return xi_; }
  TNetXi& Net() { return *table_; }
  void Remplir(uint32_t n) {
    std::mt19937 g(n);
    std::vector<uint32_t> idents(n);
    std::iota(idents.begin(), idents.end(), 1u);
    std::shuffle(idents.begin(), idents.end(), g);
    Fiche* t = reinterpret_cast<Fiche*>(xi_);
    for (uint32_t i = 0; i < n; ++i) {
      *t = Fiche{0, idents[i], static_cast<uint32_t>(g()), i};
      if (!AjouterXi(xi_)) std::abort();
    }
  }

 private:
  PXi xi_ = nullptr;
  Hors hors_;
  std::unique_ptr<TNetXi> table_;
};

const std::vector<uint8_t>& EnteteFichier() {
  static const std::vector<uint8_t> e(kEntete, 0x11);
  return e;
}

void Verifier(bool ok, const char* quoi) {
  if (!ok) {
    std::fprintf(stderr, "%s failed\n", quoi);
    std::abort();
  }
}

// --- The table's file ---

void SauverTable(benchmark::State& state) {
  const uint32_t n = static_cast<uint32_t>(state.range(0));
  Table table;
  table.Remplir(n);
  const std::string chemin = Dossier() + "/table.bch";
  // A first save gives every record its slot, as a table read from its file has.
  Verifier(table.Net().EnregistrerFichier(chemin, EnteteFichier()) == nullptr, "save");
  for (auto _ : state) Verifier(table.Net().EnregistrerFichier(chemin, EnteteFichier()) == nullptr, "save");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * n * kTailleFichier);
}

void LireTable(benchmark::State& state) {
  const uint32_t n = static_cast<uint32_t>(state.range(0));
  const std::string chemin = Dossier() + "/lue.bch";
  {
    Table source;
    source.Remplir(n);
    Verifier(source.Net().EnregistrerFichier(chemin, EnteteFichier()) == nullptr, "save");
  }
  std::string contenu;
  for (auto _ : state) {
    state.PauseTiming();
    auto table = std::make_unique<Table>();
    state.ResumeTiming();
    Verifier(TFile::LireContenu(chemin, contenu), "read");
    Verifier(table->Net().LireTranche(reinterpret_cast<const uint8_t*>(contenu.data()), contenu.size()) == nullptr,
             "load");
    Verifier(DonnerNombreArticlesXi(table->Xi()) == n, "count");
    state.PauseTiming();
    table.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * n * kTailleFichier);
}

// --- SQLite ---

void Executer(sqlite3* db, const char* sql) { Verifier(sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK, sql); }

void EcrireSqlite(const std::string& chemin, PXi xi) {
  std::filesystem::remove(chemin);
  sqlite3* db = nullptr;
  Verifier(sqlite3_open(chemin.c_str(), &db) == SQLITE_OK, "open");
  Executer(db, "CREATE TABLE t(ident INTEGER PRIMARY KEY, a INTEGER, b INTEGER)");
  sqlite3_stmt* s = nullptr;
  Verifier(sqlite3_prepare_v2(db, "INSERT INTO t VALUES (?, ?, ?)", -1, &s, nullptr) == SQLITE_OK, "prepare");
  Executer(db, "BEGIN");
  TParcoursXi p;
  const uint8_t* adresse = nullptr;
  for (CommencerParcoursXi(p, xi, 1); ParcoursSuivantAdresseXi(p, adresse);) {
    const auto* f = reinterpret_cast<const Fiche*>(adresse);
    sqlite3_bind_int64(s, 1, f->ident);
    sqlite3_bind_int64(s, 2, f->a);
    sqlite3_bind_int64(s, 3, f->b);
    Verifier(sqlite3_step(s) == SQLITE_DONE, "insert");
    sqlite3_reset(s);
  }
  Executer(db, "COMMIT");
  sqlite3_finalize(s);
  sqlite3_close(db);
}

void SauverSqlite(benchmark::State& state) {
  const uint32_t n = static_cast<uint32_t>(state.range(0));
  Table table;
  table.Remplir(n);
  const std::string chemin = Dossier() + "/table.db";
  for (auto _ : state) EcrireSqlite(chemin, table.Xi());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * n * kTailleFichier);
}

void LireSqlite(benchmark::State& state) {
  const uint32_t n = static_cast<uint32_t>(state.range(0));
  const std::string chemin = Dossier() + "/lue.db";
  {
    Table source;
    source.Remplir(n);
    EcrireSqlite(chemin, source.Xi());
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto table = std::make_unique<Table>();
    state.ResumeTiming();
    sqlite3* db = nullptr;
    Verifier(sqlite3_open(chemin.c_str(), &db) == SQLITE_OK, "open");
    sqlite3_stmt* s = nullptr;
    Verifier(sqlite3_prepare_v2(db, "SELECT ident, a, b FROM t ORDER BY ident", -1, &s, nullptr) == SQLITE_OK,
             "prepare");
    PXi xi = table->Xi();
    Fiche* t = reinterpret_cast<Fiche*>(xi);
    uint32_t position = kEntete + kTailleFichier;
    while (sqlite3_step(s) == SQLITE_ROW) {
      position += kTailleFichier;
      *t = Fiche{position, static_cast<uint32_t>(sqlite3_column_int64(s, 0)),
                 static_cast<uint32_t>(sqlite3_column_int64(s, 1)), static_cast<uint32_t>(sqlite3_column_int64(s, 2))};
      Verifier(AjouterXi(xi), "insert");
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    Verifier(DonnerNombreArticlesXi(xi) == n, "count");
    state.PauseTiming();
    table.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * n * kTailleFichier);
}

void Tailles(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)->UseRealTime()->ArgName("articles");
  for (int64_t n : {10000, 100000, 1000000}) b->Arg(n);
}

BENCHMARK(SauverTable)->Apply(Tailles);
BENCHMARK(SauverSqlite)->Apply(Tailles);
BENCHMARK(LireTable)->Apply(Tailles);
BENCHMARK(LireSqlite)->Apply(Tailles);

}  // namespace
}  // namespace korvale

int main(int argc, char** argv) {
  using namespace korvale;
  InitialiserFondation();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  banc::TRapportRepetitions rapport(true);
  benchmark::RunSpecifiedBenchmarks(&rapport);
  benchmark::Shutdown();
  std::printf("\nTime (ms): median [min-max] of the repetitions; MB/s of 12-byte records at the median;\n");
  std::printf("SQLite's median over the table's\n");
  std::printf("%-6s %9s %24s %9s %24s %8s\n", "", "records", "table", "MB/s", "SQLite", "ratio");
  for (const char* op : {"Sauver", "Lire"}) {
    for (int64_t n : {10000, 100000, 1000000}) {
      const std::string a = "articles:" + std::to_string(n);
      const banc::TMesure x = rapport.Mesure(std::string(op) + "Table/" + a),
                          s = rapport.Mesure(std::string(op) + "Sqlite/" + a);
      if (!x.Existe()) continue;
      std::printf("%-6s %9lld %s %9.1f %s %8.2f\n", op, static_cast<long long>(n), banc::FormaterMesure(x).c_str(),
                  n * kTailleFichier / x.Mediane / 1e3, banc::FormaterMesure(s).c_str(),
                  s.Existe() ? s.Mediane / x.Mediane : 0.0);
    }
  }
  std::filesystem::remove_all(Dossier());
  return 0;
}
