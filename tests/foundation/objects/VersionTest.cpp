#include "foundation/objects/Version.h"

#include <gtest/gtest.h>

namespace korvale {
namespace {

TypeVersion V(uint32_t a, uint32_t b, uint32_t c, uint32_t d, std::string nom = {}) {
  return TypeVersion{std::move(nom), a, b, c, d};
}

TEST(Version, ComparisonsOnTheFirstParts) {
  struct Cas {
    TypeVersion a, b;
    int32_t n;
    bool anterieure, anterieureOuEgale, egales;
  };
  const Cas cas[] = {
      {V(7, 9, 9, 9), V(8, 0, 0, 0), 4, true, true, false},
      {V(8, 0, 0, 0), V(8, 0, 0, 0), 4, false, true, true},
      {V(8, 1, 0, 0), V(8, 0, 0, 0), 2, false, false, false},
      {V(8, 0, 5, 0), V(8, 0, 0, 0), 2, false, true, true},  // equal on the two parts compared
      {V(9, 0, 0, 5), V(9, 0, 1, 0), 4, true, true, false},  // a base threshold
      {V(9, 0, 0, 5), V(9, 0, 1, 0), 2, false, true, true},
      {V(9, 0, 1, 0), V(9, 0, 0, 5), 3, false, false, false},
      {V(0x80000000u, 0, 0, 0), V(1, 0, 0, 0), 1, false, false, false},  // unsigned parts
      {V(1, 0, 0, 0), V(0x80000000u, 0, 0, 0), 1, true, true, false},
      {V(1, 2, 3, 4), V(1, 2, 3, 4), 0, false, false, false},  // n = 0 answers False
      {V(1, 2, 3, 4), V(1, 2, 3, 5), 9, true, true, false},    // n above 4 is 4
  };
  for (const Cas& c : cas) {
    const std::string nom = FormaterVersion(c.a, false, 4, "") + " / " + FormaterVersion(c.b, false, 4, "") +
                            " n=" + std::to_string(c.n);
    EXPECT_EQ(EstVersionAnterieureAVersion(c.a, c.b, c.n), c.anterieure) << nom;
    EXPECT_EQ(EstVersionAnterieureANumeros(c.a, c.b.Majeur, c.b.Mineur, c.b.Revision, c.b.Construction, c.n),
              c.anterieure)
        << nom;
    EXPECT_EQ(EstVersionAnterieureOuEgale(c.a, c.b, c.n), c.anterieureOuEgale) << nom;
    EXPECT_EQ(VersionsEgales(c.a, c.b, c.n), c.egales) << nom;
  }
  for (int32_t n = 1; n <= 4; ++n) EXPECT_TRUE(EstVersionAnterieureOuEgale(V(3, 1, 4, 1), V(3, 1, 4, 1), n));

  EXPECT_TRUE(EstVersionAnterieure(V(7, 9, 9, 9), {8, 0, 0, 0}));
  EXPECT_FALSE(EstVersionAnterieure(V(8, 0, 0, 0), {8, 0, 0, 0}));
  EXPECT_FALSE(EstVersionAnterieure(V(8, 1, 0, 0), {8, 0}));
  EXPECT_FALSE(EstVersionAnterieure(V(8, 0, 5, 0), {8, 0}));
  EXPECT_FALSE(EstVersionAnterieure(V(8, 0, 5, 0), {}));
  EXPECT_TRUE(EstVersionAnterieureOuEgaleANumeros(V(8, 0, 5, 0), {8, 0}));
  EXPECT_FALSE(EstVersionAnterieureOuEgaleANumeros(V(8, 1, 0, 0), {8, 0}));
  EXPECT_TRUE(EstVersionPosterieure(V(9, 0, 1, 0), 9, 0, 0, 5));
  EXPECT_FALSE(EstVersionPosterieure(V(9, 0, 0, 5), 9, 0, 0, 5));
}

TEST(Version, Texts) {
  const TypeVersion base = V(8, 0, 1, 12, "Base");
  EXPECT_EQ(FormaterVersion(base, true, 4, "Version"), "Base Version 8.0.1.12");
  EXPECT_EQ(FormaterVersion(base, false, 2, "Version"), "8.0");
  EXPECT_EQ(FormaterVersion(V(1, 2, 3, 4), true, 0, "Version"), "");
  EXPECT_EQ(FormaterVersion(base, true, 0, "Version"), "Base Version ");
}

}  // namespace
}  // namespace korvale
