#include "network/transport/VCLBufferDynamique.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace korvale {
namespace {

using PtrBuffer = IPtr<TBufferDynamique>;

PtrBuffer Nouveau() { return PtrBuffer::Adopter(TBufferDynamique::Creer(512)); }

void Ajouter(TBufferDynamique& b, const std::string& s) {
  b.Ajouter(s.data(), static_cast<uint32_t>(s.size()));
}

std::string Lire(TBufferDynamique& b, uint32_t n) {
  std::string s(n, '\0');
  if (!b.Lire(s.data(), n)) return "<faux>";
  return s;
}

TEST(BufferDynamique, ReadsAcrossChunksAndRefusesShortReads) {
  auto b = Nouveau();
  EXPECT_TRUE(b->EstVide());
  Ajouter(*b, "abc");
  Ajouter(*b, "");
  Ajouter(*b, "defg");
  Ajouter(*b, "h");
  EXPECT_EQ(b->DonnerTailleDisponible(), 8u);
  EXPECT_EQ(Lire(*b, 2), "ab");
  EXPECT_EQ(Lire(*b, 7), "<faux>");  // too few: nothing read
  EXPECT_EQ(b->DonnerTailleDisponible(), 6u);
  EXPECT_EQ(Lire(*b, 5), "cdefg");
  EXPECT_FALSE(b->EstVide());
  EXPECT_EQ(Lire(*b, 1), "h");
  EXPECT_TRUE(b->EstVide());
  EXPECT_EQ(b->DonnerTailleDisponible(), 0u);
}

TEST(BufferDynamique, MarkCommitAndRollback) {
  auto b = Nouveau();
  Ajouter(*b, "1234");
  Ajouter(*b, "5678");
  Ajouter(*b, "9");

  // Part of a frame, then rollback: the same bytes read again.
  b->Marquer();
  EXPECT_EQ(Lire(*b, 6), "123456");
  b->Revenir();
  EXPECT_EQ(b->DonnerTailleDisponible(), 9u);
  EXPECT_EQ(Lire(*b, 3), "123");

  // A whole frame, then commit: only the rest is counted.
  b->Marquer();
  EXPECT_EQ(Lire(*b, 5), "45678");
  b->Valider();
  EXPECT_EQ(b->DonnerTailleDisponible(), 1u);
  b->Marquer();
  b->Revenir();
  EXPECT_EQ(Lire(*b, 1), "9");

  // Rollback to a mark taken on an empty buffer, after new chunks came.
  b->Marquer();
  b->Valider();
  EXPECT_TRUE(b->EstVide());
  b->Marquer();
  Ajouter(*b, "xy");
  EXPECT_EQ(Lire(*b, 2), "xy");
  b->Revenir();
  EXPECT_EQ(Lire(*b, 2), "xy");
}

TEST(BufferDynamique, VidWithMarkAndRollbackWithoutMark) {
  auto b = Nouveau();
  Ajouter(*b, "abcdef");
  b->Revenir();  // no mark: nothing happens
  EXPECT_EQ(Lire(*b, 2), "ab");
  b->Marquer();
  EXPECT_EQ(Lire(*b, 2), "cd");
  b->Vider();
  EXPECT_TRUE(b->EstVide());
  EXPECT_FALSE(b->EstMarque());
  EXPECT_EQ(b->DonnerTailleDisponible(), 0u);
  b->Revenir();
  EXPECT_EQ(b->DonnerTailleDisponible(), 0u);
  Ajouter(*b, "z");
  EXPECT_EQ(Lire(*b, 1), "z");
}

TEST(BufferDynamique, ReadsByPiecesStraightFromChunks) {
  auto b = Nouveau();
  Ajouter(*b, "ab");
  Ajouter(*b, "cde");
  std::vector<std::string> morceaux;
  EXPECT_TRUE(b->LireParMorceaux(4, [&](const uint8_t* p, uint32_t n) {
    morceaux.emplace_back(reinterpret_cast<const char*>(p), n);
  }));
  EXPECT_EQ(morceaux, (std::vector<std::string>{"ab", "cd"}));
  EXPECT_FALSE(b->LireParMorceaux(2, [](const uint8_t*, uint32_t) { FAIL(); }));
}

class BufferSuivi : public TBufferDynamique {
public:
  explicit BufferSuivi(bool* detruit) : detruit_(detruit) {}
  ~BufferSuivi() override { *detruit_ = true; }

private:
  bool* detruit_;
};

TEST(BufferDynamique, ReferenceCounting) {
  TBufferDynamique* b = TBufferDynamique::Creer();
  EXPECT_EQ(b->DonnerNombreReferences(), 1);
  EXPECT_STREQ(b->ClassName(), "TBufferDynamique");
  b->Relacher();

  bool detruit = false;
  TBufferDynamique* s = korvale::Creer<BufferSuivi>(&detruit);
  s->Retenir();  // the creator's reference, as Creer() takes it
  s->Retenir();
  s->Relacher();
  EXPECT_FALSE(detruit);  // still alive
  {
    IPtr<TBufferDynamique> evenement(s);  // a socket event holding it
    s->Relacher();                        // the connection gives up its reference
    EXPECT_FALSE(detruit);
    Ajouter(*evenement, "x");
  }
  EXPECT_TRUE(detruit);  // the last holder freed it
}

class SocketFactice : public ISocketOctets {
public:
  std::string entrant;        // bytes waiting to be received
  int64_t recuMax = -1;       // receive answers at most this many (or error when 0)
  bool erreurReception = false;
  std::vector<int64_t> prises;// what each send takes (-1: all)
  std::string envoye;

  int64_t DonnerOctetsEnAttente() override { return static_cast<int64_t>(entrant.size()); }
  int64_t Recevoir(uint8_t* d, uint32_t n) override {
    if (erreurReception) return -1;
    size_t k = std::min<size_t>(n, entrant.size());
    if (recuMax >= 0) k = std::min<size_t>(k, recuMax);
    std::memcpy(d, entrant.data(), k);
    entrant.erase(0, k);
    return static_cast<int64_t>(k);
  }
  int64_t Envoyer(const uint8_t* s, uint32_t n) override {
    int64_t k = n;
    if (!prises.empty()) {
      if (prises.front() >= 0) k = std::min<int64_t>(n, prises.front());
      prises.erase(prises.begin());
    }
    envoye.append(reinterpret_cast<const char*>(s), static_cast<size_t>(k));
    return k;
  }
};

TEST(BufferDynamique, ReceivesFromSocket) {
  auto b = Nouveau();
  SocketFactice s;
  EXPECT_FALSE(b->RecevoirDeSocket(s));  // nothing waiting
  s.entrant = "hello world";
  s.recuMax = 5;
  EXPECT_TRUE(b->RecevoirDeSocket(s));  // shrunk to what came
  EXPECT_EQ(b->DonnerTailleDisponible(), 5u);
  s.erreurReception = true;
  EXPECT_TRUE(b->RecevoirDeSocket(s));
  EXPECT_EQ(b->DonnerTailleDisponible(), 5u);
  EXPECT_EQ(Lire(*b, 5), "hello");
}

TEST(BufferDynamique, SocketTakingPartOfABlockKeepsTheRest) {
  auto b = Nouveau();
  std::string donnees;
  for (int i = 0; i < 3000; ++i) donnees += static_cast<char>('a' + i % 26);
  Ajouter(*b, donnees.substr(0, 700));
  Ajouter(*b, donnees.substr(700));
  SocketFactice s;
  s.prises = {-1, 300};  // first block of 1024 taken whole, then 300 of 1024
  EXPECT_TRUE(b->EnvoyerVersSocket(s));
  EXPECT_EQ(s.envoye, donnees.substr(0, 1324));
  EXPECT_EQ(b->DonnerTailleDisponible(), 3000u - 1324u);
  EXPECT_FALSE(b->EstMarque());
  // The next write event sends exactly the 724 left of that block, then the rest.
  EXPECT_TRUE(b->EnvoyerVersSocket(s));
  EXPECT_EQ(s.envoye, donnees);
  EXPECT_TRUE(b->EstVide());

  // A socket that takes nothing leaves everything.
  Ajouter(*b, "abc");
  s.prises = {0};
  s.envoye.clear();
  b->EnvoyerVersSocket(s);
  EXPECT_EQ(b->DonnerTailleDisponible(), 3u);
}

}  // namespace
}  // namespace korvale
