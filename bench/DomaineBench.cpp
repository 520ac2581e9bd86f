// Reading a domain table from a mono-file through the domain engine, and clearing the
// references to one record.
//
// The domain base is the graded-periods tests' (tests/domain/reference/PeriodesServiceDeTest.h):
// the nine default periods, then, for N records, classes with one main service each until the
// period-class relation ".RPC" and the period-service relation ".RPS" hold N records or more
// (a class and a service take their records as the units make them), and one student holding N
// bonus-point records ".RES", one per period-service record. At N = 1k, 10k and 100k:
//   DomaineLire<rule>  the table emptied, then N records read back from its mono-file image
//                      (conversion, references resolved, keys built, the rule asked), side by
//                      side for ".RES" (no keep-or-drop rule), ".RPC" (a rule on the memory
//                      record) and ".RPS" (a rule that also sees the references the read lost);
//                      every record is kept; bytes: the file records read;
//   DomaineRegleSeule<rule>  the rule of ".RPC" and of ".RPS" alone, asked on each of the N
//                      memory records as the read asks it (no reference lost): its share of
//                      the read;
//   DomaineEffacerReferences<path>  LibererReferences(".ELE", student) over the N ".RES"
//                      records that name the student: each rewritten without it (Reecrits), or,
//                      when each would then equal another record on its unique key, deleted in
//                      its place (Supprimes); the table is read back from its image before each
//                      run, outside the timing.
// Items: records per second.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "domain/reference/KorRelationEleveService.h"
#include "domain/reference/KorRelationPeriodeClasse.h"
#include "domain/reference/KorRelationPeriodeService.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/Flux.h"
#include "netbase/files/MonoFichier.h"
#include "tests/domain/reference/PeriodesServiceDeTest.h"

namespace korvale {
namespace {

const TypeVersion kVersionDomaineBench{"", 10, 0, 1, 0};

void VerifierDomaineBench(bool ok, const char* quoi) {
  if (!ok) {
    std::fprintf(stderr, "%s failed\n", quoi);
    std::abort();
  }
}

// The mono-file image of a table's records as they stand.
std::string ImageMonoFichier(const char* extension) {
  TFluxMemoire flux;
  VerifierDomaineBench(DonnerTableMonoFichier(extension)->Ecrire(flux, nullptr), "mono-file write");
  return flux.Texte();
}

// The base of one size, built with the graded-periods tests' set-up and torn down with it.
class BaseDomaineBench final : public essai::PeriodesServiceDeTest {
 public:
  explicit BaseDomaineBench(uint32_t n) : n_(n) {
    SetUp();
    Remplir();
  }
  ~BaseDomaineBench() override { TearDown(); }
  uint32_t N() const { return n_; }
  uint32_t EleveBench() const { return eleve_; }
  const std::string& Image(const char* extension) const {
    return extension == std::string(".RPC") ? rpc_ : extension == std::string(".RPS") ? rps_ : res_;
  }
  // The ".RES" image whose records each have a twin without the student.
  const std::string& ImageJumeaux() const { return jumeaux_; }

 private:
  void TestBody() override {}
  void Remplir() {
    const uint32_t matiere = CreerM("MATHS"), professeur = CreerP("P");
    for (uint32_t i = 0; TableRelationPeriodeClasse().Nombre() < n_ || DonnerNombreRelationsPeriodeService() < n_; ++i)
      VerifierDomaineBench(i < n_ && Service(matiere, professeur, CreerC("C" + std::to_string(i)), 0) != 0, "service");
    eleve_ = CreerE("E");
    VerifierDomaineBench(eleve_ != 0, "student");
    std::vector<uint32_t> relations;
    TableRelationPeriodeService().Parcourir([&] {
      relations.push_back(TableRelationPeriodeService().NumeroCourant());
      return relations.size() == n_;
    });
    TArticleRelationEleveService a{};
    a.Bonus = 0x0200;
    for (uint32_t r : relations) {
      a.Eleve = eleve_;
      a.RelationPeriodeService = r;
      VerifierDomaineBench(TableRelationEleveService().Creer(OctetsArticle(a)), "bonus record");
    }
    rpc_ = ImageMonoFichier(".RPC");
    rps_ = ImageMonoFichier(".RPS");
    res_ = ImageMonoFichier(".RES");
    for (uint32_t r : relations) {
      a.Eleve = 0;
      a.RelationPeriodeService = r;
      VerifierDomaineBench(TableRelationEleveService().Creer(OctetsArticle(a)), "twin record");
    }
    jumeaux_ = ImageMonoFichier(".RES");
  }
  uint32_t n_;
  uint32_t eleve_ = 0;
  std::string rpc_, rps_, res_, jumeaux_;
};

// One base at a time (the domain's state is the process's): the one of the size asked.
std::unique_ptr<BaseDomaineBench>& BaseCouranteBench() {
  static std::unique_ptr<BaseDomaineBench> base;
  return base;
}
BaseDomaineBench& BaseBench(uint32_t n) {
  auto& base = BaseCouranteBench();
  if (!base || base->N() != n) {
    base.reset();
    base = std::make_unique<BaseDomaineBench>(n);
  }
  return *base;
}

// The table of `extension` emptied and `nombre` records of `image` read into it.
void RelireTable(const char* extension, TFluxMemoire& flux, uint32_t nombre) {
  const TTableMonoFichier* mono = DonnerTableMonoFichier(extension);
  mono->Vider();
  flux.DefinirPosition(0);
  mono->Lire(flux, static_cast<int32_t>(nombre), kVersionDomaineBench);
}

void LireTableDomaine(benchmark::State& state, const char* extension) {
  const uint32_t n = static_cast<uint32_t>(state.range(0));
  BaseDomaineBench& base = BaseBench(n);
  TTableDomaine& table = *DonnerTableDomaine(extension);
  TFluxMemoire flux(base.Image(extension));
  for (auto _ : state) {
    state.PauseTiming();
    DonnerTableMonoFichier(extension)->Vider();
    flux.DefinirPosition(0);
    state.ResumeTiming();
    DonnerTableMonoFichier(extension)->Lire(flux, static_cast<int32_t>(n), kVersionDomaineBench);
    state.PauseTiming();
    VerifierDomaineBench(table.Nombre() == n, "records kept");
    state.ResumeTiming();
  }
  // The table whole again for the next run.
  const uint16_t taille = table.DispositionMonoFichierDeVersion(kVersionDomaineBench).Taille;
  RelireTable(extension, flux, static_cast<uint32_t>(flux.Taille() / taille));
  VerifierDomaineBench(table.PrendreErreursConversion() == nullptr, "no conversion error");
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * n);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * n * taille);
}

void RegleSeuleDomaine(benchmark::State& state, const char* extension) {
  const uint32_t n = static_cast<uint32_t>(state.range(0));
  BaseDomaineBench& base = BaseBench(n);
  const TTableDomaine& table = *DonnerTableDomaine(extension);
  const TRegleGarderMonoFichier& regle = table.Description().GarderMonoFichier;
  const size_t taille = table.Description().TailleMemoire;
  const size_t tailleFichier = table.DispositionMonoFichierDeVersion(kVersionDomaineBench).Taille;
  std::vector<uint8_t> articles;
  articles.reserve(n * taille);
  table.Parcourir([&] {
    articles.insert(articles.end(), table.Article(), table.Article() + taille);
    return articles.size() == n * taille;
  });
  const auto* fichier = reinterpret_cast<const uint8_t*>(base.Image(extension).data());
  const std::vector<int16_t> perdues;
  for (auto _ : state) {
    uint32_t gardes = 0;
    for (uint32_t i = 0; i < n; ++i)
      gardes += regle(articles.data() + i * taille, TLectureArticleFichier{fichier + i * tailleFichier, perdues});
    benchmark::DoNotOptimize(gardes);
    VerifierDomaineBench(gardes == n, "records kept");
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * n);
}

void EffacerReferencesDomaine(benchmark::State& state, bool jumeaux) {
  const uint32_t n = static_cast<uint32_t>(state.range(0));
  BaseDomaineBench& base = BaseBench(n);
  TFluxMemoire flux(jumeaux ? base.ImageJumeaux() : base.Image(".RES"));
  const uint32_t nombre = jumeaux ? 2 * n : n;
  for (auto _ : state) {
    state.PauseTiming();
    RelireTable(".RES", flux, nombre);
    state.ResumeTiming();
    const TBilanEffacementReferences bilan = LibererReferences(".ELE", base.EleveBench());
    state.PauseTiming();
    VerifierDomaineBench((jumeaux ? bilan.Supprimes : bilan.Reecrits) == n, "records cleared");
    VerifierDomaineBench(TableRelationEleveService().Nombre() == n, "records left");
    state.ResumeTiming();
  }
  RelireTable(".RES", flux, nombre);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * n);
}

}  // namespace
}  // namespace korvale

int main(int argc, char** argv) {
  using namespace korvale;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Grouped by size, so each size's base is built once.
  for (int64_t n : {1000, 10000, 100000}) {
    const auto regler = [n](benchmark::internal::Benchmark* b, benchmark::TimeUnit unite = benchmark::kMillisecond) {
      b->Arg(n)->ArgName("articles")->Unit(unite)->UseRealTime();
    };
    regler(benchmark::RegisterBenchmark("DomaineLireSansRegle", LireTableDomaine, ".RES"));
    regler(benchmark::RegisterBenchmark("DomaineLireRegleUnArgument", LireTableDomaine, ".RPC"));
    regler(benchmark::RegisterBenchmark("DomaineLireRegleDeuxArguments", LireTableDomaine, ".RPS"));
    regler(benchmark::RegisterBenchmark("DomaineRegleSeuleUnArgument", RegleSeuleDomaine, ".RPC"), benchmark::kMicrosecond);
    regler(benchmark::RegisterBenchmark("DomaineRegleSeuleDeuxArguments", RegleSeuleDomaine, ".RPS"), benchmark::kMicrosecond);
    regler(benchmark::RegisterBenchmark("DomaineEffacerReferencesReecrits", EffacerReferencesDomaine, false));
    regler(benchmark::RegisterBenchmark("DomaineEffacerReferencesSupprimes", EffacerReferencesDomaine, true));
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  BaseCouranteBench().reset();
  return 0;
}
