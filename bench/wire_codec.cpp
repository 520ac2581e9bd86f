// Frame codec throughput: encode + decode of one message per iteration, in
// both modes, for messages of 64 B to 1 MiB of data, beside raw
// zlib (kept streams) and raw AES-128-CTR (kept context) on the same bytes.
// raw AES-128-CTR with the MD5 digest of both sides (the cipher's own work).
// A last table compares the codec with a fresh zlib and cipher set-up for
// every message. Ratios are printed after the usual table, from the best of
// the repetitions (--benchmark_repetitions=5 on a shared machine), then the
// size of each message's frame payload against zlib's default level.
//
// Fresh set-ups are measured twice (see the registrations below): their cost
// is mostly the allocator's, and depends on what the process did before.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "network/transport/CodecTrame.h"

using namespace korvale;

namespace {

// Message data shaped like the server's: records of numbers and short
// Windows-1252 texts, compressible but not trivially so.
std::vector<uint8_t> Donnees(size_t n) {
  static const char* mots[] = {"Dupont", "Martin", "Lef\xE8vre", "Math\xE9matiques", "Fran\xE7\x61is",
                               "6eme B", "Absence", "Retard", "Conseil", "Appr\xE9\x63iation"};
  std::mt19937 alea(12345);
  std::vector<uint8_t> v;
  v.reserve(n + 32);
  while (v.size() < n) {
    uint32_t nombre = alea();
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(nombre >> (8 * i)));
    const char* m = mots[alea() % 10];
    v.push_back(static_cast<uint8_t>(std::char_traits<char>::length(m)));
    for (const char* p = m; *p; ++p) v.push_back(static_cast<uint8_t>(*p));
  }
  v.resize(n);
  return v;
}


class Recepteur : public IRecepteurTrames {
public:
  uint64_t octets = 0;
  bool EstActif() const override { return true; }
  bool TraiterOrdreReseau(std::string_view, const TypeDestination&, uint32_t l, const uint8_t*,
                          uint32_t) override {
    octets += l;
    return true;
  }
};

void Compter(benchmark::State& etat, size_t n) {
  etat.SetItemsProcessed(static_cast<int64_t>(etat.iterations()));
  etat.SetBytesProcessed(static_cast<int64_t>(etat.iterations() * n));
}

// One message through the codec: encode, (encipher), write to a read
// buffer, read back and dispatch.
void UnMessage(TCodecTrame& envoi, TCodecTrame& lecture, TBufferDynamique& buffer,
               const ReglageChiffrement& reglage, const std::vector<uint8_t>& donnees,
               std::vector<uint8_t>& trame, std::vector<uint8_t>& copie, Recepteur& r) {
  envoi.EncoderMessage(0x70001, {1, 2}, donnees.data(), static_cast<uint32_t>(donnees.size()), trame);
  auto a = envoi.ChiffrerTrame(trame, reglage, copie);
  buffer.Ajouter(a.data(), static_cast<uint32_t>(a.size()));
  lecture.LireTrames(r, buffer, "127.0.0.1", reglage, nullptr);
}

void BM_Trame(benchmark::State& etat) {
  const size_t n = static_cast<size_t>(etat.range(0));
  const uint8_t mode = static_cast<uint8_t>(etat.range(1));
  auto donnees = Donnees(n);
  TCodecTrame envoi, lecture;
  envoi.AffecterTailleMaximaleDeflateCourt(static_cast<uint32_t>(etat.range(2)));
  auto buffer = IPtr<TBufferDynamique>::Adopter(TBufferDynamique::Creer());
  ReglageChiffrement reglage;
  reglage.mode = mode;
  reglage.AffecterCle("#SPR|cle de connexion#");
  std::vector<uint8_t> trame, copie;
  Recepteur r;
  for (auto _ : etat) UnMessage(envoi, lecture, *buffer, reglage, donnees, trame, copie, r);
  if (r.octets != etat.iterations() * n) etat.SkipWithError("lost messages");
  Compter(etat, n);
}

// The same with a fresh codec (zlib streams, cipher contexts) for every message.
void BM_TrameFrais(benchmark::State& etat) {
  const size_t n = static_cast<size_t>(etat.range(0));
  const uint8_t mode = static_cast<uint8_t>(etat.range(1));
  auto donnees = Donnees(n);
  auto buffer = IPtr<TBufferDynamique>::Adopter(TBufferDynamique::Creer());
  ReglageChiffrement reglage;
  reglage.mode = mode;
  reglage.AffecterCle("#SPR|cle de connexion#");
  std::vector<uint8_t> trame, copie;
  Recepteur r;
  for (auto _ : etat) {
    TCodecTrame envoi, lecture;
    UnMessage(envoi, lecture, *buffer, reglage, donnees, trame, copie, r);
  }
  if (r.octets != etat.iterations() * n) etat.SkipWithError("lost messages");
  Compter(etat, n);
}

void BM_ZlibBrut(benchmark::State& etat) {
  const size_t n = static_cast<size_t>(etat.range(0));
  auto donnees = Donnees(n);
  z_stream d{}, i{};
  deflateInit(&d, Z_DEFAULT_COMPRESSION);
  inflateInit(&i);
  std::vector<uint8_t> z(deflateBound(&d, n)), retour(n);
  for (auto _ : etat) {
    deflateReset(&d);
    d.next_in = donnees.data();
    d.avail_in = static_cast<uInt>(n);
    d.next_out = z.data();
    d.avail_out = static_cast<uInt>(z.size());
    deflate(&d, Z_FINISH);
    inflateReset(&i);
    i.next_in = z.data();
    i.avail_in = static_cast<uInt>(d.total_out);
    i.next_out = retour.data();
    i.avail_out = static_cast<uInt>(n);
    inflate(&i, Z_FINISH);
    benchmark::DoNotOptimize(retour.data());
  }
  deflateEnd(&d);
  inflateEnd(&i);
  Compter(etat, n);
}

void BM_AesCtrBrut(benchmark::State& etat) {
  const size_t n = static_cast<size_t>(etat.range(0));
  auto donnees = Donnees(n);
  std::vector<uint8_t> sortie(n), retour(n);
  const uint8_t cle[16] = {1, 2, 3}, iv[16] = {};
  EVP_CIPHER* aes = EVP_CIPHER_fetch(nullptr, "AES-128-CTR", nullptr);
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  EVP_EncryptInit_ex2(ctx, aes, cle, iv, nullptr);
  int k = 0;
  for (auto _ : etat) {
    EVP_EncryptInit_ex2(ctx, nullptr, nullptr, iv, nullptr);
    EVP_EncryptUpdate(ctx, sortie.data(), &k, donnees.data(), static_cast<int>(n));
    EVP_EncryptInit_ex2(ctx, nullptr, nullptr, iv, nullptr);
    EVP_EncryptUpdate(ctx, retour.data(), &k, sortie.data(), static_cast<int>(n));
    benchmark::DoNotOptimize(retour.data());
  }
  EVP_CIPHER_CTX_free(ctx);
  EVP_CIPHER_free(aes);
  Compter(etat, n);
}

// AES-128-CTR both ways plus the MD5 digest of the plain text on each side:
// the work of an enciphered block, without its framing and compression.
void BM_AesMd5Brut(benchmark::State& etat) {
  const size_t n = static_cast<size_t>(etat.range(0));
  auto donnees = Donnees(n);
  std::vector<uint8_t> sortie(n), retour(n);
  const uint8_t cle[16] = {1, 2, 3}, iv[16] = {};
  uint8_t condense[16];
  unsigned int lu = 0;
  EVP_CIPHER* aes = EVP_CIPHER_fetch(nullptr, "AES-128-CTR", nullptr);
  EVP_MD* md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  EVP_MD_CTX* md = EVP_MD_CTX_new();
  EVP_EncryptInit_ex2(ctx, aes, cle, iv, nullptr);
  int k = 0;
  for (auto _ : etat) {
    EVP_DigestInit_ex2(md, md5, nullptr);
    EVP_DigestUpdate(md, donnees.data(), n);
    EVP_DigestFinal_ex(md, condense, &lu);
    EVP_EncryptInit_ex2(ctx, nullptr, nullptr, iv, nullptr);
    EVP_EncryptUpdate(ctx, sortie.data(), &k, donnees.data(), static_cast<int>(n));
    EVP_EncryptInit_ex2(ctx, nullptr, nullptr, iv, nullptr);
    EVP_EncryptUpdate(ctx, retour.data(), &k, sortie.data(), static_cast<int>(n));
    EVP_DigestInit_ex2(md, md5, nullptr);
    EVP_DigestUpdate(md, retour.data(), n);
    EVP_DigestFinal_ex(md, condense, &lu);
    benchmark::DoNotOptimize(retour.data());
    benchmark::DoNotOptimize(condense);
  }
  EVP_MD_CTX_free(md);
  EVP_CIPHER_CTX_free(ctx);
  EVP_MD_free(md5);
  EVP_CIPHER_free(aes);
  Compter(etat, n);
}

const std::vector<int64_t> Tailles = {64, 256, 513, 1024, 2048, 4096, 64 * 1024, 1024 * 1024};

// The sender's bound of TDeflateCourt's messages: none (libdeflate for every deflated message),
// and 4 KiB.
const std::vector<int64_t> BornesCourt = {0, 4096};

void ArgsTrame(benchmark::internal::Benchmark* b) {
  for (int64_t court : BornesCourt)
    for (int64_t mode : {1, 2})
      for (int64_t t : Tailles) b->Args({t, mode, court});
}
void ArgsTaille(benchmark::internal::Benchmark* b) {
  for (int64_t t : Tailles) b->Args({t});
}
void ArgsFrais(benchmark::internal::Benchmark* b) {
  for (int64_t mode : {1, 2}) b->Args({256, mode});
}

// Fresh set-ups first, while the allocator is in the state a process starts
// in; again at the end, once large frames have raised glibc's mmap and trim
// thresholds so that the set-up's 300 KiB of zlib state is recycled cheaply.
BENCHMARK(BM_TrameFrais)->Name("BM_TrameFrais")->Apply(ArgsFrais)->ArgNames({"octets", "mode"});
BENCHMARK(BM_Trame)->Apply(ArgsTrame)->ArgNames({"octets", "mode", "court"});
BENCHMARK(BM_ZlibBrut)->Apply(ArgsTaille)->ArgNames({"octets"});
BENCHMARK(BM_AesCtrBrut)->Apply(ArgsTaille)->ArgNames({"octets"});
BENCHMARK(BM_AesMd5Brut)->Apply(ArgsTaille)->ArgNames({"octets"});
BENCHMARK(BM_TrameFrais)->Name("BM_TrameFraisApresGrandesTrames")->Apply(ArgsFrais)->ArgNames({"octets", "mode"});

// Keeps the time per message of every run, then prints the ratios.
class Rapporteur : public benchmark::ConsoleReporter {
public:
  std::map<std::string, double> temps;  // run name -> best CPU ns per iteration
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.error_occurred || r.run_type != Run::RT_Iteration) continue;
      const double t = r.GetAdjustedCPUTime();
      auto [it, nouveau] = temps.emplace(r.run_name.str(), t);
      if (!nouveau) it->second = std::min(it->second, t);
    }
  }
  double T(const std::string& nom) const {
    auto it = temps.find(nom);
    return it == temps.end() ? 0 : it->second;
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    // CPU time, so that the ratios hold on a busy machine.
    std::printf("\nFrame codec, encode + decode per message, from CPU time\n");
    std::printf("%10s %6s %6s %14s %12s %12s %14s %14s\n", "bytes", "mode", "court", "frames/s", "MB/s",
                "vs zlib", "vs zlib+aes", "vs aes+md5");
    for (int64_t t : Tailles) {
      const std::string s = std::to_string(t);
      const double z = T("BM_ZlibBrut/octets:" + s), a = T("BM_AesCtrBrut/octets:" + s),
                   am = T("BM_AesMd5Brut/octets:" + s);
      for (int64_t court : BornesCourt)
        for (int mode : {1, 2}) {
          const double c = T("BM_Trame/octets:" + s + "/mode:" + std::to_string(mode) + "/court:" +
                             std::to_string(court));
          if (c <= 0) continue;
          const double base = mode == 1 ? z : z + a;
          std::printf("%10lld %6d %6lld %14.0f %12.1f %11.2fx %13.2fx %13.2fx\n", static_cast<long long>(t),
                      mode, static_cast<long long>(court), 1e9 / c, t * 1e9 / c / 1e6, z > 0 ? c / z : 0,
                      base > 0 ? c / base : 0, am > 0 ? c / am : 0);
        }
    }
    // The codec's frame payload beside zlib's default level on the same message.
    std::printf("\nCompressed size of the message (data and header): codec against zlib's default level\n");
    for (int64_t court : BornesCourt) {
      TCodecTrame codec;
      codec.AffecterTailleMaximaleDeflateCourt(static_cast<uint32_t>(court));
      for (int64_t t : Tailles) {
        const auto donnees = Donnees(static_cast<size_t>(t));
        std::vector<uint8_t> message, trame;
        TCodecTrame::ConstruireMessage(0x70001, {1, 2}, donnees.data(), static_cast<uint32_t>(t), message);
        codec.CompresserTrame(message.data(), static_cast<uint32_t>(message.size()), trame);
        std::vector<uint8_t> z(compressBound(message.size()));
        uLongf nz = z.size();
        compress2(z.data(), &nz, message.data(), message.size(), Z_DEFAULT_COMPRESSION);
        std::printf("%10lld court %6lld %10zu %10lu %8.3f\n", static_cast<long long>(t), static_cast<long long>(court),
                    trame.size() - TailleEnteteTrame, nz, double(trame.size() - TailleEnteteTrame) / double(nz));
      }
    }
    std::printf("\nKept zlib streams and cipher contexts against a fresh set-up per message (256 B, CPU)\n");
    for (int mode : {1, 2}) {
      const std::string m = "/octets:256/mode:" + std::to_string(mode);
      const double garde = T("BM_Trame" + m + "/court:0"), frais = T("BM_TrameFrais" + m),
                   chaud = T("BM_TrameFraisApresGrandesTrames" + m);
      if (garde > 0 && frais > 0)
        std::printf("mode %d: kept %.0f ns; fresh %.0f ns (%.1fx); fresh after large frames %.0f ns (%.1fx)\n",
                    mode, garde, frais, frais / garde, chaud, chaud / garde);
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Rapporteur rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  benchmark::Shutdown();
  return 0;
}
