/*
 * Checks three steps of admitting a client: the access decision, the identification and the
 * authentication. The decision turns a requested state, the user and a group kind into a granted
 * state and a reason. Identification tries candidate keys on an enciphered 16-byte block and
 * succeeds when exactly one fits. Authentication checks a challenge sent back at positions drawn
 * from the client's block. The blocks are enciphered here under keys from
 * ConstruireCleIdentification, so the cases run without a connection.
 */
#include "network/orders/VclRadirir.h"

#include <gtest/gtest.h>

namespace korvale {
namespace {

TEST(ModeAcces, LoginCases) {
  struct Cas {
    uint8_t demande;
    const char* code;
    uint8_t genreClient;
    bool trouve;
    uint32_t profil;
    int groupe;  // -1: no group for the profile
    uint8_t etat, raison;
    bool listeNoire;
  } cas[] = {
      {2, "ABC", 3, true, 5, 0, 6, 1, false},    // below 3: invalid
      {3, "INV", 3, true, 5, 0, 6, 3, true},     // guest asking by group
      {3, "ABC", 3, false, 5, 0, 6, 4, false},   // unknown user
      {3, "ABC", 3, true, 0, -1, 0, 0, false},   // no profile asked
      {3, "ABC", 3, true, 5, -1, 6, 5, false},   // no group for the profile
      {3, "ABC", 3, true, 5, 0, 0, 0, false},
      {3, "ABC", 3, true, 5, 2, 1, 0, false},    // group kind 2: restricted mode 4
      {3, "ABC", 3, true, 5, 3, 6, 3, false},    // group kind 3 not allowed by group
      {3, "ABC", 6, true, 5, 3, 6, 3, false},    // the client's own kind does not lift it
      {9, "ABC", 3, true, 5, 3, 2, 0, false},
      {9, "ABC", 3, true, 5, 0, 0, 0, false},
      {4, "ABC", 3, true, 5, 1, 6, 8, false},
      {4, "ABC", 3, true, 5, 2, 1, 0, false},
      {5, "ABC", 3, true, 5, 1, 2, 0, false},
      {5, "ABC", 3, true, 5, 4, 6, 6, false},
      {8, "ABC", 3, true, 5, 0, 8, 0, false},
  };
  for (const Cas& c : cas) {
    TDemandeAcces d;
    d.EtatDemande = c.demande;
    d.CodeUtilisateur = c.code;
    d.GenreClient = c.genreClient;
    d.UtilisateurTrouve = c.trouve;
    d.AccesServeur = true;
    d.IdentProfil = c.profil;
    // With -1 the field stays unset, which differs from group kind 0: for request 3 with profile
    // 5, kind 0 gives state 0, while no group gives state 6 with reason 5.
    if (c.groupe >= 0) d.GenreGroupe = static_cast<uint8_t>(c.groupe);
    TDecisionAcces r = DeciderModeAcces(d);
    // The row is named in failures by this trace. The cast to int matters because a uint8_t would
    // be streamed as a character.
    SCOPED_TRACE(testing::Message() << int(c.demande) << " " << c.code << " groupe " << c.groupe);
    EXPECT_EQ(r.Etat, c.etat);
    EXPECT_EQ(r.Raison, c.raison);
    EXPECT_EQ(r.SignalerListeNoire, c.listeNoire);
  }
}

TEST(ModeAcces, GuestApplicationsNeedTheirHandler) {
  TDemandeAcces d;
  d.EtatDemande = 7;
  d.CodeUtilisateur = "INV";
  d.GenreClient = 4;
  d.UtilisateurTrouve = true;
  d.AccesServeur = true;
  EXPECT_EQ(DeciderModeAcces(d).Etat, 6);  // no handler: refused
  d.VerifierAcces = [](uint8_t& raison) {
    raison = 0;
    return true;
  };
  EXPECT_EQ(DeciderModeAcces(d).Etat, 0);
  d.VerifierAcces = [](uint8_t& raison) {
    raison = 42;
    return false;
  };
  TDecisionAcces r = DeciderModeAcces(d);
  EXPECT_EQ(r.Etat, 6);
  EXPECT_EQ(r.Raison, 42);
  // The handler that refuses with 42 is still installed, yet the reason becomes 5: lacking server
  // access takes precedence over the handler's answer.
  d.AccesServeur = false;
  EXPECT_EQ(DeciderModeAcces(d).Raison, 5);
}

}  // namespace
}  // namespace korvale

#include <cstring>

#include "network/transport/Cryptageclientserveur.h"

namespace korvale {
namespace {

// Makes the block a client would send. EXPECT_TRUE is used because the ASSERT macros of gtest need
// a function returning void.
std::vector<uint8_t> Chiffrer(const std::string& cle, const uint8_t* clair, uint32_t n) {
  TClassCryptageClientRadirir c;
  c.AffecterGenre(Genre_Cryptage_AES);
  c.AffecterCle(cle);
  std::vector<uint8_t> bloc;
  EXPECT_TRUE(c.Chiffrer(clair, n, bloc));
  return bloc;
}

TEST(Identification, OneCandidateMustDecryptTheBlock) {
  const uint8_t seize[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  std::vector<TCandidatIdentification> base = {{1, "INV", "", false}, {2, "ABC", "secret", true}, {3, "XYZ", "", true}};
  TIdentiteClient id;
  uint32_t essais = 0;
  // Kind 3: the user's own code.
  auto bloc = Chiffrer(ConstruireCleIdentification("ABC", ""), seize, 16);
  ASSERT_EQ(IdentifierClient(3, bloc.data(), bloc.size(), 0, base, "", id, &essais), 0);
  EXPECT_EQ(id.CodeUtilisateur, "ABC");
  EXPECT_EQ(id.PremierTexte, "secret");
  EXPECT_EQ(id.SecondTexte, MotDePasseParDefautIdentification);
  EXPECT_EQ(id.IdentUtilisateur, 2u);
  // The deciphered bytes are handed back in id.Bloc, so a caller can go on with them.
  EXPECT_EQ(std::memcmp(id.Bloc.data(), seize, 16), 0);
  // Kind 2: under the guest code; an empty password becomes the default one.
  bloc = Chiffrer(ConstruireCleIdentification("INV", "XYZ"), seize, 16);
  ASSERT_EQ(IdentifierClient(2, bloc.data(), bloc.size(), 0, base, "", id), 0);
  EXPECT_EQ(id.CodeUtilisateur, "INV");
  EXPECT_EQ(id.CodeActeur, "XYZ");
  EXPECT_EQ(id.SecondTexte, "%pelinaxe84&");
  // Not 16 bytes, unknown key, two matches, unknown kind: refused.
  auto quinze = Chiffrer(ConstruireCleIdentification("ABC", ""), seize, 15);
  EXPECT_EQ(IdentifierClient(3, quinze.data(), quinze.size(), 0, base, "", id), 4);
  auto inconnu = Chiffrer(ConstruireCleIdentification("QQQ", ""), seize, 16);
  EXPECT_EQ(IdentifierClient(3, inconnu.data(), inconnu.size(), 0, base, "", id), 4);
  // Both "ABC" entries lead to the same key, so the block deciphers for two candidates and neither
  // is chosen.
  auto doublon = base;
  doublon.push_back({4, "ABC", "autre", true});
  bloc = Chiffrer(ConstruireCleIdentification("ABC", ""), seize, 16);
  EXPECT_EQ(IdentifierClient(3, bloc.data(), bloc.size(), 0, doublon, "", id), 4);
  EXPECT_EQ(IdentifierClient(9, bloc.data(), bloc.size(), 0, base, "", id), 4);
  // The 11th attempt: refused without any decryption.
  EXPECT_EQ(IdentifierClient(3, bloc.data(), bloc.size(), 10, base, "", id, &essais), 4);
  EXPECT_EQ(essais, 0u);
}

TEST(Authentification, TheChallengeMustComeBackScattered) {
  std::array<uint8_t, 16> blocClient, defi;
  for (int i = 0; i < 16; ++i) {
    // The low five bits come from 2 * i, since 0x20 * i leaves them at zero. For i = 5 the byte is
    // 0xAA, and 0xAA & 0x1F gives position 10. The differing high bits show that the mask is
    // applied.
    blocClient[i] = static_cast<uint8_t>(0x20 * i + 2 * i);  // positions 0, 2, 4 ... 30 once each
    defi[i] = static_cast<uint8_t>(0xA0 + i);
  }
  // The first 32 bytes hold the scattered challenge and the last 16 hold the client's own bytes,
  // which the reply must scatter back at the same positions.
  std::vector<uint8_t> clair(48, 0);
  for (int i = 0; i < 16; ++i) {
    clair[blocClient[i] & 0x1F] = defi[i];
    clair[32 + i] = static_cast<uint8_t>(i);
  }
  uint8_t reponse[32];
  ASSERT_TRUE(VerifierAuthentification(clair, blocClient, defi, reponse));
  for (int i = 0; i < 16; ++i) EXPECT_EQ(reponse[blocClient[i] & 0x1F], i);
  std::vector<uint8_t> faux = clair;
  // Position 2 belongs to i = 1, so this flips one bit of a challenge byte and not of the filler
  // between them.
  faux[2] ^= 1;
  EXPECT_FALSE(VerifierAuthentification(faux, blocClient, defi, reponse));
  clair.pop_back();
  EXPECT_FALSE(VerifierAuthentification(clair, blocClient, defi, reponse));
}

}  // namespace
}  // namespace korvale
