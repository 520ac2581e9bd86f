#include "network/transport/DeflateCourt.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

namespace korvale {
namespace {

enum class Forme { Aleatoire, Zeros, Texte, Enregistrements, DistanceLimite };

const char* Nom(Forme f) {
  switch (f) {
    case Forme::Aleatoire: return "random";
    case Forme::Zeros: return "zeros";
    case Forme::Texte: return "text";
    case Forme::Enregistrements: return "records";
    case Forme::DistanceLimite: return "repeats at 32768 and 32769";
  }
  return "";
}

std::vector<uint8_t> Faire(Forme f, size_t n, uint32_t graine) {
  std::mt19937 alea(graine);
  std::vector<uint8_t> v(n);
  switch (f) {
    case Forme::Aleatoire:
      for (auto& o : v) o = static_cast<uint8_t>(alea());
      break;
    case Forme::Zeros:
      break;
    case Forme::Texte: {
      static const std::string texte = "Conseil de classe du 2e trimestre, Math\xE9matiques 12,5 ; ";
      for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(texte[i % texte.size()] + (i / 700) % 3);
      break;
    }
    case Forme::Enregistrements:
      // Numbers and short names, as the server's records are.
      for (size_t i = 0; i < n; ++i)
        v[i] = (i % 16 < 4) ? static_cast<uint8_t>(alea() % 40) : static_cast<uint8_t>("DupontMartinLef\xE8vre"[alea() % 18]);
      break;
    case Forme::DistanceLimite:
      // Random bytes with the first 300 copied 32768 and 32769 bytes further on: the farthest
      // distance deflate allows, and one beyond it that must not be used.
      for (auto& o : v) o = static_cast<uint8_t>(alea());
      for (size_t i = 0; i < 300 && 32769 + i < n; ++i) v[32768 + i] = v[32769 + i] = v[i];
      break;
  }
  return v;
}

std::vector<uint8_t> Inflater(const std::vector<uint8_t>& flux, size_t attendu) {
  std::vector<uint8_t> sortie(attendu + 1);
  uLongf n = sortie.size();
  EXPECT_EQ(uncompress(sortie.data(), &n, flux.data(), flux.size()), Z_OK);
  sortie.resize(n);
  return sortie;
}

// One encoder for the whole table, large inputs before small ones: nothing of an input may
// reach the next one's stream.
TEST(DeflateCourt, EveryStreamInflatesWithZlibToTheSameBytes) {
  TDeflateCourt deflate;
  const size_t tailles[] = {65535, 40000, 4111, 4096, 2047, 1024, 513, 258, 17, 6, 5, 4, 1, 0};
  uint32_t graine = 1;
  for (Forme f : {Forme::Aleatoire, Forme::Zeros, Forme::Texte, Forme::Enregistrements, Forme::DistanceLimite}) {
    for (size_t n : tailles) {
      SCOPED_TRACE(std::string(Nom(f)) + ", " + std::to_string(n) + " bytes");
      const std::vector<uint8_t> entree = Faire(f, n, ++graine);
      std::vector<uint8_t> flux(TDeflateCourt::Borne(static_cast<uint32_t>(n)));
      const size_t ecrits = deflate.Compresser(entree.data(), static_cast<uint32_t>(n), flux.data());
      ASSERT_LE(ecrits, flux.size());
      flux.resize(ecrits);
      EXPECT_EQ(Inflater(flux, n), entree);
      // Never longer than the stored form; incompressible bytes are stored.
      EXPECT_LE(ecrits, n + 11);
      if (f == Forme::Aleatoire && n >= 64) {
        EXPECT_EQ(ecrits, n + 11);
      }
      if (f == Forme::Zeros && n >= 1024) {
        EXPECT_LT(ecrits, n / 50);
      }
    }
  }
}

// Repeats of lengths from 4 to 258 at distances spread up to 32 KiB, inside one input: a wrong
// length or distance code shows as bytes zlib reads differently.
TEST(DeflateCourt, MatchesOfManyLengthsAndDistances) {
  std::mt19937 alea(7);
  std::vector<uint8_t> entree;
  std::vector<uint8_t> bloc(300);
  for (auto& o : bloc) o = static_cast<uint8_t>(alea());
  for (size_t l = 4; l <= 258 && entree.size() < 60000; ++l) {
    const size_t d = 1 + alea() % std::min<size_t>(entree.size() + 1, 32768);
    // A run at distance d of length l, then a random byte that ends it.
    if (entree.size() >= d) {
      for (size_t i = 0; i < l; ++i) entree.push_back(entree[entree.size() - d]);
    } else {
      entree.insert(entree.end(), bloc.begin(), bloc.begin() + static_cast<long>(std::min(l, bloc.size())));
    }
    for (int k = 0; k < 3; ++k) entree.push_back(static_cast<uint8_t>(alea()));
  }
  TDeflateCourt deflate;
  std::vector<uint8_t> flux(TDeflateCourt::Borne(static_cast<uint32_t>(entree.size())));
  flux.resize(deflate.Compresser(entree.data(), static_cast<uint32_t>(entree.size()), flux.data()));
  EXPECT_LT(flux.size(), entree.size());
  EXPECT_EQ(Inflater(flux, entree.size()), entree);
}

}  // namespace
}  // namespace korvale
