#include "network/transport/Cryptageclientserveur.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstring>
#include <vector>

#include "foundation/values/Octets.h"

namespace korvale {
namespace {

std::vector<uint8_t> Octets(size_t n, uint8_t depart = 0) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(depart + i * 7);
  return v;
}

std::vector<uint8_t> Md5(const uint8_t* p, size_t n) {
  std::vector<uint8_t> d(16);
  unsigned int k = 0;
  EVP_Digest(p, n, d.data(), &k, EVP_md5(), nullptr);
  return d;
}

// Counter mode written out by hand from single AES blocks, to check the
// counter layout the class gives to OpenSSL: key = MD5(key text), first
// counter block = AES(key, 0), incremented big-endian from the last byte.
std::vector<uint8_t> CtrDeReference(const std::string& texteCle, const uint8_t* p, size_t n) {
  std::vector<uint8_t> cle = Md5(reinterpret_cast<const uint8_t*>(texteCle.data()), texteCle.size());
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  EVP_EncryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, cle.data(), nullptr);
  EVP_CIPHER_CTX_set_padding(ctx, 0);
  auto aes = [&](const uint8_t* in, uint8_t* out) {
    int k = 0;
    EVP_EncryptUpdate(ctx, out, &k, in, 16);
  };
  uint8_t compteur[16] = {}, zero[16] = {}, flot[16];
  aes(zero, compteur);
  std::vector<uint8_t> sortie(n);
  for (size_t i = 0; i < n; i += 16) {
    aes(compteur, flot);
    for (size_t j = 0; j < 16 && i + j < n; ++j) sortie[i + j] = p[i + j] ^ flot[j];
    for (int j = 15; j >= 0 && ++compteur[j] == 0; --j) {
    }
  }
  EVP_CIPHER_CTX_free(ctx);
  return sortie;
}

TEST(Cryptage, BlockSizesAndLayout) {
  struct Cas {
    uint32_t clair, bloc;
  };
  for (Cas c : {Cas{0, 40}, Cas{15, 40}, Cas{16, 56}, Cas{17, 56}, Cas{31, 56}, Cas{32, 72},
                Cas{1000, 1032}}) {
    SCOPED_TRACE(c.clair);
    TClassCryptageClientRadirir cr;
    cr.AffecterGenre(Genre_Cryptage_AES);
    cr.AffecterCle("#ABC|cle#");
    auto clair = Octets(c.clair);
    std::vector<uint8_t> bloc;
    ASSERT_TRUE(cr.Chiffrer(clair.data(), c.clair, bloc));
    ASSERT_EQ(bloc.size(), c.bloc);
    EXPECT_EQ(std::vector<uint8_t>(bloc.begin(), bloc.begin() + 16), Md5(clair.data(), c.clair));
    EXPECT_EQ(octets_le::LireU32(&bloc[16]), c.bloc);
    EXPECT_EQ(octets_le::LireU32(&bloc[20]), c.clair);

    // The cipher text is counter mode from AES(key, 0) over the padded text.
    std::vector<uint8_t> dechiffre = CtrDeReference("#ABC|cle#", bloc.data() + 24, c.bloc - 24);
    EXPECT_TRUE(std::equal(clair.begin(), clair.end(), dechiffre.begin()));
    for (size_t i = c.clair; i < dechiffre.size(); ++i) EXPECT_LE(dechiffre[i], 254);

    TClassCryptageClientRadirir autre;
    autre.AffecterGenre(Genre_Cryptage_AES);
    autre.AffecterCle("#ABC|cle#");
    std::vector<uint8_t> retour;
    EXPECT_TRUE(autre.Dechiffrer(bloc.data(), static_cast<uint32_t>(bloc.size()), retour));
    EXPECT_EQ(retour, clair);
  }
}

// Enciphers `n` bytes under `cle` with `cr`: the block is counter mode from the start with
// padding bytes below 255, and `cr` reads it back.
void ChiffrerEtVerifier(TClassCryptageClientRadirir& cr, const char* cle, uint32_t n) {
  SCOPED_TRACE(std::string(cle) + " " + std::to_string(n));
  cr.AffecterCle(cle);
  auto clair = Octets(n, static_cast<uint8_t>(n));
  std::vector<uint8_t> bloc, retour;
  ASSERT_TRUE(cr.Chiffrer(clair.data(), n, bloc));
  std::vector<uint8_t> dechiffre = CtrDeReference(cle, bloc.data() + 24, bloc.size() - 24);
  EXPECT_TRUE(std::equal(clair.begin(), clair.end(), dechiffre.begin()));
  for (size_t i = n; i < dechiffre.size(); ++i) EXPECT_LE(dechiffre[i], 254);
  ASSERT_TRUE(cr.Dechiffrer(bloc.data(), static_cast<uint32_t>(bloc.size()), retour));
  EXPECT_EQ(retour, clair);
}

// One instance through blocks of every size around its kept key stream (4 KiB) and through
// changes of key text: each block is still counter mode from the start, and reads back.
TEST(Cryptage, KeptKeyStreamGivesTheCipherOfEverySize) {
  TClassCryptageClientRadirir cr;
  cr.AffecterGenre(Genre_Cryptage_AES);
  const struct {
    const char* cle;
    uint32_t clair;
  } cas[] = {{"#A|b#", 10},   {"#A|b#", 300},  {"#A|b#", 4080}, {"#A|b#", 4079}, {"#A|b#", 4096},
             {"#A|b#", 9000}, {"#A|b#", 33},   {"autre", 33},   {"autre", 2000}, {"#A|b#", 4000}};
  for (const auto& c : cas) ASSERT_NO_FATAL_FAILURE(ChiffrerEtVerifier(cr, c.cle, c.clair));
}

// A server's instance goes from one client's key to the next: a key taken back from the kept
// states still gives counter mode from the start, whether its kept stream covers the block, must
// grow, or the block is beyond the stream; a forgotten key is prepared again.
TEST(Cryptage, KeysTakenBackGiveTheSameCipher) {
  TClassCryptageClientRadirir cr;
  cr.AffecterGenre(Genre_Cryptage_AES);
  const struct {
    const char* cle;
    uint32_t clair;
    bool oublier;  // the key is forgotten after this block
  } cas[] = {{"#A|un#", 20, false},    {"#B|deux#", 20, false}, {"#C|trois#", 300, false},
             {"#A|un#", 9000, false},  {"#B|deux#", 4000, false}, {"#C|trois#", 20, true},
             {"#A|un#", 20, false},    {"#C|trois#", 4090, false}, {"#B|deux#", 10000, false},
             {"#A|un#", 4000, false}};
  for (const auto& c : cas) {
    ASSERT_NO_FATAL_FAILURE(ChiffrerEtVerifier(cr, c.cle, c.clair));
    if (c.oublier) {
      cr.AffecterCle("#autre#");
      cr.OublierCle(c.cle);
    }
  }
}

TEST(Cryptage, SameKeyTextRestartsTheCounterEveryBlock) {
  TClassCryptageClientRadirir cr;
  cr.AffecterGenre(Genre_Cryptage_AES);
  cr.AffecterCle("k");
  auto clair = Octets(40);
  std::vector<uint8_t> a, b;
  cr.Chiffrer(clair.data(), 40, a);
  cr.Chiffrer(clair.data(), 40, b);
  ASSERT_EQ(a.size(), 72u);
  // Same digest, header and cipher text of the plain bytes; only the
  // padding's cipher text may differ.
  EXPECT_TRUE(std::equal(a.begin(), a.begin() + 24 + 40, b.begin()));
}

TEST(Cryptage, WrongKeyOrFlippedByteFailsTheCheck) {
  TClassCryptageClientRadirir cr;
  cr.AffecterGenre(Genre_Cryptage_AES);
  cr.AffecterCle("bonne");
  for (uint32_t n : {0u, 15u, 16u, 17u, 300u}) {
    SCOPED_TRACE(n);
    auto clair = Octets(n, 3);
    std::vector<uint8_t> bloc, retour;
    cr.AffecterCle("bonne");
    cr.Chiffrer(clair.data(), n, bloc);

    cr.AffecterCle("mauvaise");
    if (n > 0) {
      EXPECT_FALSE(cr.Dechiffrer(bloc.data(), static_cast<uint32_t>(bloc.size()), retour));
    }

    cr.AffecterCle("bonne");
    EXPECT_TRUE(cr.Dechiffrer(bloc.data(), static_cast<uint32_t>(bloc.size()), retour));
    EXPECT_EQ(retour, clair);
    for (size_t i : {size_t{0}, size_t{24}, bloc.size() > 24 + n ? size_t{24} + n / 2 : size_t{0}}) {
      if (n == 0 && i == 24) continue;  // only padding: not covered by the digest
      auto abime = bloc;
      abime[i] ^= 0x01;
      EXPECT_FALSE(cr.Dechiffrer(abime.data(), static_cast<uint32_t>(abime.size()), retour))
          << "byte " << i;
    }
  }
}

TEST(Cryptage, MalformedBlocksAreRefusedWithoutReadingPastThem) {
  TClassCryptageClientRadirir cr;
  cr.AffecterGenre(Genre_Cryptage_AES);
  cr.AffecterCle("k");
  auto clair = Octets(20);
  std::vector<uint8_t> bloc, retour;
  cr.Chiffrer(clair.data(), 20, bloc);
  // Shorter than the header, shorter than the announced total, plain length
  // beyond the cipher text.
  EXPECT_FALSE(cr.Dechiffrer(bloc.data(), 23, retour));
  EXPECT_FALSE(cr.Dechiffrer(bloc.data(), static_cast<uint32_t>(bloc.size()) - 1, retour));
  auto faux = bloc;
  octets_le::EcrireU32(&faux[20], 33);
  EXPECT_FALSE(cr.Dechiffrer(faux.data(), static_cast<uint32_t>(faux.size()), retour));
  octets_le::EcrireU32(&faux[16], 10);
  EXPECT_FALSE(cr.Dechiffrer(faux.data(), static_cast<uint32_t>(faux.size()), retour));
  // Extra bytes after the block are ignored.
  auto long_ = bloc;
  long_.push_back(0);
  EXPECT_TRUE(cr.Dechiffrer(long_.data(), static_cast<uint32_t>(long_.size()), retour));
  EXPECT_EQ(retour, clair);
}

TEST(Cryptage, StepByStepInterface) {
  TClassCryptageClientRadirir cr;
  EXPECT_EQ(cr.DonnerGenre(), Genre_Cryptage_Aucun);
  cr.AffecterGenre(Genre_Cryptage_AES);
  cr.AffecterCle("x");
  auto clair = Octets(16);
  cr.AffecterAction(Action_Cryptage);
  cr.AffecterDonnees(clair.data(), 16);
  std::vector<uint8_t> bloc(cr.DonnerTailleResultat());
  EXPECT_EQ(bloc.size(), 56u);
  EXPECT_TRUE(cr.Executer(bloc.data()));
  cr.AffecterAction(Action_Decryptage);
  cr.AffecterDonnees(bloc.data(), 56);
  std::vector<uint8_t> retour(cr.DonnerTailleResultat());
  EXPECT_EQ(retour.size(), 16u);
  EXPECT_TRUE(cr.Executer(retour.data()));
  EXPECT_EQ(retour, clair);
}

TEST(Cryptage, NoCipherGenreCopiesThePlainText) {
  TClassCryptageClientRadirir cr;  // genre 0
  auto clair = Octets(5);
  std::vector<uint8_t> bloc, retour;
  cr.Chiffrer(clair.data(), 5, bloc);
  EXPECT_TRUE(std::equal(clair.begin(), clair.end(), bloc.begin() + 24));
  EXPECT_TRUE(cr.Dechiffrer(bloc.data(), 40, retour));
  EXPECT_EQ(retour, clair);
}

TEST(Cryptage, KeyTexts) {
  EXPECT_EQ(ConstruireCleIdentification("ABCD", "acteur"), "#ABC|acteur#");
  EXPECT_EQ(ConstruireCleIdentification("", std::string(40, 'z')), "#|" + std::string(30, 'z') + "#");
  EXPECT_EQ(ConstruireCleAuthentification("SPR", "login", "act", "mdp"), "#SPR|login|act|mdp#");
}

TEST(Cryptage, ScatteredBlocks) {
  uint8_t octets[16], positions[16], bloc[32];
  for (int i = 0; i < 16; ++i) {
    octets[i] = static_cast<uint8_t>(0xA0 + i);
    positions[i] = static_cast<uint8_t>(i * 2 + 33);  // taken modulo 32
  }
  DisperserBloc(octets, positions, bloc);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(bloc[(i * 2 + 1) % 32], octets[i]);
  EXPECT_TRUE(VerifierBlocDisperse(octets, positions, bloc));
  bloc[positions[5] % 32] ^= 1;
  EXPECT_FALSE(VerifierBlocDisperse(octets, positions, bloc));
}

TEST(Cryptage, RandomBytesStayInRange) {
  std::vector<uint8_t> v(4096);
  TirerOctetsAleatoires(v.data(), 4096, 254);
  for (uint8_t o : v) ASSERT_LE(o, 254);
}

}  // namespace
}  // namespace korvale
