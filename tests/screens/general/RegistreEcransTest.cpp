#include "screens/general/RegistreEcrans.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvale {
namespace {

// The registry emptied for each test and given back after it.
class RegistreEcrans : public ::testing::Test {
 protected:
  void SetUp() override {
    avant_ = EcransEnregistres();
    ViderEcransEnregistres();
  }
  void TearDown() override {
    ViderEcransEnregistres();
    for (const TEcranEnregistre& e : avant_) EnregistrerEcran(e);
  }
  static TEcranEnregistre Ecran(const std::string& nom, uint8_t onglet) {
    return {nom, nom, onglet, 3, false, [](TWinControl*) {}, [] {}, [] {}};
  }

 private:
  std::vector<TEcranEnregistre> avant_;
};

// A tab's screens are its modes in the order of registration; other tabs do not count.
TEST_F(RegistreEcrans, ATabsScreensAreItsModesInOrder) {
  ASSERT_TRUE(EnregistrerEcran(Ecran("Notes", 3)));
  ASSERT_TRUE(EnregistrerEcran(Ecran("Eleve", 1)));
  ASSERT_TRUE(EnregistrerEcran(Ecran("Services", 3)));
  EXPECT_EQ(NombreEcransOnglet(3), 2);
  EXPECT_EQ(NombreEcransOnglet(2), 0);
  ASSERT_NE(EcranOnglet(3, 1), nullptr);
  EXPECT_EQ(EcranOnglet(3, 1)->Nom, "Services");
  EXPECT_EQ(EcranOnglet(3, 2), nullptr);
  EXPECT_EQ(EcranOnglet(3, -1), nullptr);
  EXPECT_EQ(ModeEcran(*EcranEnregistre("Services")), 1);
  EXPECT_EQ(ModeEcran(*EcranEnregistre("Eleve")), 0);
  const TEcranEnregistre etranger = Ecran("Notes", 3);
  EXPECT_EQ(ModeEcran(etranger), -1);  // not the registered entry
}

// What the host could not show is refused and leaves the registry as it was.
TEST_F(RegistreEcrans, AnEntryTheHostCouldNotShowIsRefused) {
  ASSERT_TRUE(EnregistrerEcran(Ecran("Notes", 3)));
  struct TCas {
    const char* cas;
    TEcranEnregistre ecran;
  };
  std::vector<TCas> cas = {{"same name", Ecran("Notes", 4)}, {"no name", Ecran("", 4)},
                           {"tab 0", Ecran("A", 0)},         {"tab 14", Ecran("B", 14)},
                           {"side list 10", Ecran("C", 4)},  {"no show", Ecran("D", 4)},
                           {"no close", Ecran("E", 4)},      {"no refresh", Ecran("F", 4)}};
  cas[4].ecran.ListeAnnexe = 10;
  cas[5].ecran.Afficher = nullptr;
  cas[6].ecran.Fermer = nullptr;
  cas[7].ecran.Actualiser = nullptr;
  for (TCas& c : cas) EXPECT_FALSE(EnregistrerEcran(c.ecran)) << c.cas;
  ASSERT_EQ(EcransEnregistres().size(), 1u);
  EXPECT_EQ(EcransEnregistres()[0].Onglet, 3);
}

}  // namespace
}  // namespace korvale
