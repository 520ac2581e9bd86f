/*
 * Plays both sides of the client login against a real test base, then checks the release of a
 * profile. The base supplies the candidates, identification picks one from the client's first
 * block, and both sides build a key from the same texts. The client hides the server's challenge
 * in a random block, and authentication succeeds only if the server finds it again after
 * decryption.
 */
#include "users/ServicesUtilisateurs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "network/transport/Cryptageclientserveur.h"
#include "users/FichierUtilisateurs.h"
#include "users/ModuleUtilisateurs.h"
#include "users/MotDePasse.h"
#include "users/UtilisateursParDefaut.h"
#include "tests/users/BaseUtilisateursDeTest.h"

namespace korvale {
namespace {

// Stands in for the client side. A failed encryption is recorded as a test failure, but the block
// is still returned.
std::vector<uint8_t> Chiffrer(const std::string& cle, const uint8_t* clair, uint32_t n) {
  TClassCryptageClientRadirir c;
  c.AffecterGenre(Genre_Cryptage_AES);
  c.AffecterCle(cle);
  std::vector<uint8_t> bloc;
  EXPECT_TRUE(c.Chiffrer(clair, n, bloc));
  return bloc;
}

class ServicesUtilisateurs : public essai::BaseUtilisateursDeTest {
 protected:
  void SetUp() override {
    essai::BaseUtilisateursDeTest::SetUp();
    // A fatal assertion in the base class only leaves that SetUp, so the failure has to be tested
    // before the base is used.
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(essai::DonnerMotDePasseDeTest("CE", "Bonjour1"));
  }
};

// The two phases as the server runs them, with the candidates and decoded texts of this base.
TEST_F(ServicesUtilisateurs, AUserOfThisBaseAuthenticatesWithItsPassword) {
  const auto candidats = DonnerCandidatsIdentification();
  ASSERT_EQ(candidats.size(), 1u);  // every other account still has the default password
  EXPECT_EQ(candidats[0].Code, "CE");

  // These 16 values are all different and below 32, because they also serve as the positions of
  // the challenge bytes.
  const uint8_t blocClient[16] = {3, 7, 1, 9, 12, 30, 4, 5, 17, 22, 25, 0, 14, 19, 28, 31};
  auto bloc = Chiffrer(ConstruireCleIdentification("CE", ""), blocClient, 16);
  TIdentiteClient id;
  ASSERT_EQ(IdentifierClient(3, bloc.data(), static_cast<uint32_t>(bloc.size()), 0, candidats,
                             DonnerMotDePasseInvite(), id),
            0);
  // The connection keeps the texts coded; the transport decodes them for the key.
  const std::string premierCode = TMotDePasse(id.PremierTexte).DonnerValeurCodee();
  const std::string secondCode = TMotDePasse(id.SecondTexte).DonnerValeurCodee();
  TServicesUtilisateursRadirir services;
  // The server makes its key from the identification result, while the client below makes its own
  // from the typed password. The two agree only when the password is the stored one.
  const std::string cleServeur = ConstruireCleAuthentification(id.CodeUtilisateur, services.DonnerTexte(premierCode),
                                                               id.CodeActeur, services.DonnerTexte(secondCode));

  std::array<uint8_t, 16> defi{};
  TirerOctetsAleatoires(defi.data(), 16);
  auto authentifier = [&](const std::string& motDePasse) {
    uint8_t clair[48];
    TirerOctetsAleatoires(clair, 48);
    // Challenge byte 0 goes to position 3, byte 5 to position 30. The mask keeps positions within
    // 0 to 31, and the remaining bytes stay random.
    for (int i = 0; i < 16; ++i) clair[blocClient[i] & 0x1F] = defi[i];
    const auto b = Chiffrer(ConstruireCleAuthentification("CE", motDePasse, "", "%pelinaxe84&"), clair, 48);
    TClassCryptageClientRadirir c;
    c.AffecterGenre(Genre_Cryptage_AES);
    c.AffecterCle(cleServeur);
    std::vector<uint8_t> dechiffre;
    // With a wrong password the keys differ: either decryption fails here or the challenge is not
    // found below. Both give false.
    if (!c.Dechiffrer(b.data(), static_cast<uint32_t>(b.size()), dechiffre)) return false;
    uint8_t reponse[32];
    std::array<uint8_t, 16> bc;
    std::copy(blocClient, blocClient + 16, bc.begin());
    return VerifierAuthentification(dechiffre, bc, defi, reponse);
  };
  EXPECT_TRUE(authentifier("Bonjour1"));
  EXPECT_FALSE(authentifier("Bonjour2"));

  // An account that still has the default password is no candidate.
  bloc = Chiffrer(ConstruireCleIdentification("SU", ""), blocClient, 16);
  EXPECT_EQ(IdentifierClient(3, bloc.data(), static_cast<uint32_t>(bloc.size()), 0, candidats, "", id), 4);
}

TEST_F(ServicesUtilisateurs, ARemovedServerConnectionFreesItsProfile) {
  const uint32_t bidon = DonnerIdentProfilRadirir("Bidon");
  ASSERT_TRUE(RechercherProfilRadirirParIdent(bidon));
  TypeProfilRadirir p = DonnerProfilCourant();
  // Nonzero statuses are saved first, so that the zeros read later can only come from the release.
  p.Statuts[0] = 1;
  p.Statuts[1] = 1;
  ASSERT_TRUE(ModifierProfilRadirir(p));
  TServicesUtilisateursRadirir services;
  EXPECT_TRUE(services.LibererProfilRadirir(bidon));
  // The profile is selected again so that the record read is the stored one, not the copy edited
  // above.
  ASSERT_TRUE(RechercherProfilRadirirParIdent(bidon));
  EXPECT_EQ(DonnerProfilCourant().Statuts[0], 0);
  EXPECT_EQ(DonnerProfilCourant().Statuts[1], 0);
  EXPECT_FALSE(services.LibererProfilRadirir(999));
  EXPECT_EQ(services.DonnerTexte(""), "");
}

}  // namespace
}  // namespace korvale
