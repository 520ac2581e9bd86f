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
    if (c.groupe >= 0) d.GenreGroupe = static_cast<uint8_t>(c.groupe);
    TDecisionAcces r = DeciderModeAcces(d);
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
  d.AccesServeur = false;
  EXPECT_EQ(DeciderModeAcces(d).Raison, 5);
}

}  // namespace
}  // namespace korvale
