#include "server/ApplicationNetlib.h"

#include <gtest/gtest.h>

#include "foundation/objects/Fondation.h"
#include "foundation/objects/ObjetTemporaire.h"
#include "netbase/NetBase.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "server/KorNetBaseRadirir.h"

namespace korvale {
namespace {

class ApplicationNetlib : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserFondation();
    InitialiserBaseReseau();
  }
  void TearDown() override { ExecuterRamasseMiettes(); }
};

// The slots fill on demand with the server's rule: index 0 the base served, the others
// auxiliary bases (read only, no work session); nothing else is made.
TEST_F(ApplicationNetlib, ABaseIsMadeOnlyForTheIndexAskedFor) {
  TApplicationNetlib application;
  TNetBase* auxiliaire = application.DonnerNetBase(3);
  ASSERT_NE(auxiliaire, nullptr);
  EXPECT_EQ(application.DonnerNombreEmplacements(), 4);
  for (int32_t i : {0, 1, 2}) EXPECT_FALSE(application.ExisteNetBase(i)) << i;
  EXPECT_TRUE(application.ExisteNetBase(3));
  EXPECT_NE(dynamic_cast<TKorNetBaseAuxiliaire*>(auxiliaire), nullptr);
  EXPECT_EQ(auxiliaire->DonnerIndex(), 3);
  EXPECT_EQ(application.DonnerNetBase(3), auxiliaire);  // the same base while it lives

  TNetBase* servie = application.DonnerNetBase(0);
  EXPECT_NE(dynamic_cast<TKorNetBaseRadirir*>(servie), nullptr);
  EXPECT_EQ(servie->DonnerIndex(), 0);
  EXPECT_EQ(application.DonnerNombreEmplacements(), 4);
  EXPECT_EQ(application.DonnerNetBase(-1), nullptr);
  EXPECT_FALSE(application.ExisteNetBase(-1));
  EXPECT_FALSE(application.ExisteNetBase(9));
}

// Freeing empties the slot; a second free of the same index, or of one never filled, answers
// the error.
TEST_F(ApplicationNetlib, FreeingTwiceAnswersTheError) {
  int32_t faites = 0;
  TApplicationNetlib application([&](int32_t indice) -> TNetBase* {
    ++faites;
    return CreerNetBaseAuxiliaire(indice);
  });
  application.DonnerNetBase(1);
  EXPECT_EQ(application.LibererNetBase(1), nullptr);
  EXPECT_FALSE(application.ExisteNetBase(1));
  for (int32_t indice : {1, 2, -1}) {
    TErreur* erreur = application.LibererNetBase(indice);
    ASSERT_NE(erreur, nullptr) << indice;
    EXPECT_EQ(erreur->DonnerMessage(), "NetBase d\xE9j\xE0 lib\xE9r\xE9" "e");
  }
  application.DonnerNetBase(1);  // made again
  EXPECT_EQ(faites, 2);
  application.LibererNetBases();
  EXPECT_EQ(application.DonnerNombreEmplacements(), 0);
}

}  // namespace
}  // namespace korvale
