/*
 * Checks the assignment of a profile to a user in a context against a real Xi table, with local
 * functions in place of the users base. The fixture builds the table and installs those functions
 * in the shared services object, through which the calls under test reach the table and its
 * writers. Each writer logs its request in `base` before acting, so a test can tell a creation, a
 * change and a call that wrote nothing apart. `base` must be set before a service runs.
 */
#include "database/xi/AffectationsProfils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "foundation/system/ComparateursCles.h"

namespace korvale {
namespace {

// A stand-in for the users base: its assignment table and the calls it received.
struct TBaseEssai {
  PXi table = nullptr;
  uint32_t compteur = 0;
  std::vector<TypeAffectationProfil> creees, modifiees;
  bool refuser = false;
};
TBaseEssai* base = nullptr;

// The handle addresses the record buffer itself, so fields written here are what the next search,
// insertion or modification works from.
TypeAffectationProfil* Tampon() { return reinterpret_cast<TypeAffectationProfil*>(base->table); }

bool CreerAffectation(TypeAffectationProfil a) {
  base->creees.push_back(a);
  // The request is already logged and the counter has not moved, so a refusal uses up no ident.
  if (base->refuser) return false;
  a.Ident = ++base->compteur;
  a.Valide = 1;
  std::memcpy(base->table, &a, sizeof a);
  return AjouterXi(base->table);
}

bool Modifier(TypeAffectationProfil a) {
  base->modifiees.push_back(a);
  // The search below moves the current record. Pushing the position here and popping it on the
  // single way out puts the caller back where it stood.
  EmpilerPositionXi(base->table);
  Tampon()->Ident = a.Ident;
  RechercherXi(base->table, kCleAffectationIdent);
  bool fait = false;
  // 1 means an exact match. The new record is copied in only now because the search takes its key
  // from the same buffer.
  if (StatutXi == 1) {
    std::memcpy(base->table, &a, sizeof a);
    fait = ModifierXi(base->table);
  }
  DepilerPositionXi(base->table);
  return fait;
}

class AffectationsProfils : public ::testing::Test {
 protected:
  void SetUp() override {
    base = &base_;
    CreerXi(base_.table, 0, sizeof(TypeAffectationProfil), 4);
    TypeAffectationProfil* t = Tampon();
    DefinirCleXi(base_.table, 1, 1, true);
    DefinirSegmentCleXi(base_.table, 1, 1, &t->Ident, 4, ComparerCardinaux);
    // Unique on context then user: a user holds one profile per context, while key 3 lets many
    // users share a profile.
    DefinirCleXi(base_.table, 2, 2, true);
    DefinirSegmentCleXi(base_.table, 2, 1, &t->Contexte, 4, ComparerCardinaux);
    DefinirSegmentCleXi(base_.table, 2, 2, &t->Utilisateur, 4, ComparerCardinaux);
    DefinirCleXi(base_.table, 3, 1, false);
    DefinirSegmentCleXi(base_.table, 3, 1, &t->Profil, 4, ComparerCardinaux);
    DefinirCleXi(base_.table, 4, 1, false);
    DefinirSegmentCleXi(base_.table, 4, 1, &t->Utilisateur, 4, ComparerCardinaux);
    TServicesAffectationsProfils& services = DonnerServicesAffectationsProfils();
    services.Table.Installer("essai", [] { return base->table; });
    services.CreerAffectationProfilUtilisateur.Installer("essai", &CreerAffectation);
    services.ModifierAffectationProfilUtilisateur.Installer("essai", &Modifier);
    services.UtilisateurAUnProfilDansContexte.Installer("essai", [](uint32_t u, uint32_t c) { return u == 7 && c == 1; });
  }
  void TearDown() override {
    // The services go first, since they reach the table through `base`.
    DonnerServicesAffectationsProfils() = {};
    DetruireXi(base_.table);
    base = nullptr;
  }
  TBaseEssai base_;
};

TEST_F(AffectationsProfils, CreeChangeOuLaisseEtRestaureLaPosition) {
  ASSERT_TRUE(AffecterProfilUtilisateur(7, 30, 1));   // created
  ASSERT_TRUE(AffecterProfilUtilisateur(8, 30, 1));   // created
  ASSERT_EQ(base_.creees.size(), 2u);
  EXPECT_EQ(base_.creees[0].Utilisateur, 7u);
  EXPECT_EQ(base_.creees[0].Profil, 30u);
  EXPECT_EQ(base_.creees[0].Contexte, 1u);
  // The caller stands on the first record: it stands there again after each call.
  ASSERT_TRUE(LirePremierXi(base_.table, kCleAffectationIdent));
  const uint32_t courant = DonnerNumeroCourantXi(base_.table);
  EXPECT_TRUE(AffecterProfilUtilisateur(7, 30, 1));  // already so: nothing written
  EXPECT_TRUE(base_.modifiees.empty());
  EXPECT_EQ(DonnerNumeroCourantXi(base_.table), courant);
  // User 7 in context 1 goes from profile 30 to 31: the record keeps ident 1 and the count stays
  // 2.
  EXPECT_TRUE(AffecterProfilUtilisateur(7, 31, 1));  // changed, same ident
  ASSERT_EQ(base_.modifiees.size(), 1u);
  EXPECT_EQ(base_.modifiees[0].Ident, 1u);
  EXPECT_EQ(base_.modifiees[0].Profil, 31u);
  EXPECT_EQ(base_.modifiees[0].Valide, 1);
  EXPECT_EQ(DonnerNumeroCourantXi(base_.table), courant);
  EXPECT_EQ(DonnerNombreArticlesXi(base_.table), 2u);
  // A refusal of the users base is False.
  base_.refuser = true;
  EXPECT_FALSE(AffecterProfilUtilisateur(9, 30, 2));
  EXPECT_TRUE(UtilisateurAProfilDansContexte(7, 1));
  EXPECT_FALSE(UtilisateurAProfilDansContexte(7, 2));
}

TEST(AffectationsProfilsSansBase, RienNEstFait) {
  DonnerServicesAffectationsProfils() = {};
  EXPECT_FALSE(AffecterProfilUtilisateur(1, 2, 3));
  EXPECT_FALSE(UtilisateurAProfilDansContexte(1, 3));
}

}  // namespace
}  // namespace korvale
