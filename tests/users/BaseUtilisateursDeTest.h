#pragma once
// The users-base set-up the users and server tests start from. The users base is process-wide
// state: call these from the test's own thread only, one test at a time. The helpers that check
// something use gtest's fatal assertions: call them through ASSERT_NO_FATAL_FAILURE so that a
// failed set-up stops the test.
#include <gtest/gtest.h>

#include <string>

#include "users/BaseUtilisateurs.h"
#include "users/FichierUtilisateurs.h"
#include "users/ModuleUtilisateurs.h"
#include "users/MotDePasse.h"
#include "users/UtilisateursParDefaut.h"

namespace korvale::essai {

// Drops any earlier base and starts an empty one, the module's globals initialised.
inline void RepartirBaseUtilisateursVide() {
  InitialiserUtilisateurs();
  FinaliserBaseUtilisateurs();
  InitialiserBaseUtilisateursModule();
}

// A fresh base holding the default users (each with its default password), loaded as from an
// empty users file.
inline void ChargerBaseUtilisateursParDefaut() {
  RepartirBaseUtilisateursVide();
  InstallerUtilisateursParDefaut();
  std::string erreur;
  ASSERT_TRUE(ChargerBaseUtilisateurs(std::string(), nullptr, erreur)) << erreur;
}

// Gives the user of code `code` the password `motDePasse`, whatever it held before.
inline void DonnerMotDePasseDeTest(const std::string& code, const std::string& motDePasse) {
  ASSERT_TRUE(RechercherUtilisateurParCodeBase(code)) << code;
  ASSERT_TRUE(ModifierMotDePasseUtilisateurCourant(TMotDePasse(motDePasse).DonnerValeurCodee(), true)) << code;
}

// Drops the base and the hooks a test installed on it.
inline void FermerBaseUtilisateursDeTest() {
  FinaliserBaseUtilisateurs();
  DonnerCrochetsBaseUtilisateurs() = {};
}

// A fixture over the default base, closed after each test.
class BaseUtilisateursDeTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(ChargerBaseUtilisateursParDefaut()); }
  void TearDown() override { FermerBaseUtilisateursDeTest(); }
};

}  // namespace korvale::essai
