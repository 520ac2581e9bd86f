// Binary formatter and interface query costs: a message of 1000 integers and 100 short strings
// written and read back, plain and sized; an interface query (Supports) and a counted copy.
#include <benchmark/benchmark.h>

#include "foundation/objects/ObjetSerialisable.h"
#include "foundation/objects/ObjetTemporaire.h"
#include "foundation/text/BinaryFormatter.h"

namespace korvale {
namespace {

// The writing and reading benchmarks share this message, so its order is a contract: BM_Lire must
// read 1000 integers, then 100 strings, with the same counts.
template <class F>
void EcrireMessage(F& f) {
  for (int32_t i = 0; i < 1000; ++i) f.EcrireInteger(i);
  for (int i = 0; i < 100; ++i) f.EcrireString("chaine de vingt octets");
}

template <class F>
void BM_Ecrire(benchmark::State& state) {
  for (auto _ : state) {
    // A new formatter for each pass keeps messages from piling up in one stream; its construction
    // and destruction are therefore timed too.
    F f;
    EcrireMessage(f);
    benchmark::DoNotOptimize(f.DonnerFlux()->Taille());
  }
  // One more message, written outside the timed loop, gives the size that is multiplied by the
  // iterations.
  F f;
  EcrireMessage(f);
  state.SetBytesProcessed(state.iterations() * f.DonnerFlux()->Taille());
}

template <class F>
void BM_Lire(benchmark::State& state) {
  F source;
  EcrireMessage(source);
  // The unchecked cast relies on a default-built formatter writing to a TFluxMemoire.
  const std::string octets = static_cast<TFluxMemoire*>(source.DonnerFlux())->Texte();
  for (auto _ : state) {
    // Each pass needs a fresh stream, since reading moves the position forward; building it is
    // part of the time.
    F f(new TFluxMemoire(octets), true);
    int32_t v = 0;
    std::string s;
    for (int i = 0; i < 1000; ++i) f.LireInteger(v);
    for (int i = 0; i < 100; ++i) f.LireString(s);
    benchmark::DoNotOptimize(v);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(octets.size()));
}

BENCHMARK(BM_Ecrire<TBinaryFormatter>);
BENCHMARK(BM_Ecrire<TBinaryFormatterWithSize>);
BENCHMARK(BM_Lire<TBinaryFormatter>);
BENCHMARK(BM_Lire<TBinaryFormatterWithSize>);

void BM_Supports(benchmark::State& state) {
  TBinaryFormatter f;
  // Declared after `f`, so this reference is destroyed before the formatter it points to.
  IPtr<IInterface> base(static_cast<IFormatter*>(&f));
  for (auto _ : state) {
    IPtr<IBinaryFormatter> b = Supports<IBinaryFormatter>(base);
    benchmark::DoNotOptimize(b.get());
  }
}
BENCHMARK(BM_Supports);

void BM_CopieReference(benchmark::State& state) {
  TBinaryFormatter f;
  IPtr<IFormatter> a(&f);
  for (auto _ : state) {
    // `b` goes at the end of each pass, so the figure covers a copy and its release, while `a`
    // still holds its own reference.
    IPtr<IFormatter> b = a;
    benchmark::DoNotOptimize(b.get());
  }
}
BENCHMARK(BM_CopieReference);

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

// Temporary objects: n created, then one collection.
class TTemporaireBanc : public TObjetTemporaire {
  KORVALE_CLASSE(TTemporaireBanc, TObjetTemporaire)
  TTemporaireBanc() : TObjetTemporaire(true, nullptr, false) {}
};

void BM_TemporairesPuisCollecte(benchmark::State& state) {
  for (auto _ : state) {
    // The pointers are not kept: nothing here deletes the objects, which are left to the
    // collection below.
    for (int64_t i = 0; i < state.range(0); ++i) new TTemporaireBanc;
    ExecuterRamasseMiettes();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TemporairesPuisCollecte)->Arg(1000)->Arg(20000);

}  // namespace
}  // namespace korvale
