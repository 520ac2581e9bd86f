/*
 * Checks that the counters of a file are read into the current array whatever layout the file's
 * version used, and that they are written back unchanged. The first test numbers the words of an
 * old record so that each one can be followed to its new place; the second covers writing, reading
 * the second copy and a record cut short.
 */
#include "netbase/domain/CompteursBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvale {
namespace {

// A file record whose old word i holds 1000 + i.
std::string Ancien(int32_t octets) {
  std::string s;
  for (int32_t i = 0; i < octets / 4; ++i) {
    const uint32_t v = 1000u + static_cast<uint32_t>(i);
    // Low byte first: 1005, which is 0x3ED, becomes ED 03 00 00.
    for (int o = 0; o < 4; ++o) s.push_back(static_cast<char>(v >> (8 * o)));
  }
  // The extra characters let the position check prove that the reader stops exactly at the
  // record's end.
  return s + "reste";
}

TEST(CompteursBase, LayoutsByVersionMoveEachWordToItsPlace) {
  struct Cas {
    TypeVersion version;
    bool auxiliaire;
    int32_t octets, compte;
    std::vector<std::pair<int, int>> nouveauAncien;  // new word -> old word (-1: stays 0)
  };
  // The reported count is not the number of words: 584 bytes hold 146 words but give 137, and 616
  // bytes hold 154 but give 153.
  const std::vector<Cas> cas = {
      {{"", 8, 0, 0, 15}, false, 584, 137, {{4, 1004}, {5, -1}, {8, 1005}, {36, 1033}, {63, 1060}, {64, -1}, {94, 1091}, {119, 1117}, {148, 1145}, {71, -1}}},
      {{"", 8, 5, 0, 0}, false, 592, 139, {{35, 1032}, {36, -1}, {37, 1034}, {71, 1146}, {141, 1147}}},
      {{"", 9, 0, 0, 5}, false, 600, 141, {{5, 1005}, {6, -1}, {7, 1006}, {36, -1}, {37, 1036}, {150, 1149}, {153, -1}}},
      {{"", 9, 5, 0, 0}, false, 604, 142, {{150, 1149}, {153, 1150}}},
      {{"", 9, 5, 0, 0}, true, 600, 141, {{150, 1149}, {153, -1}}},
      {{"", 10, 0, 1, 0}, false, 616, 153, {{0, 1000}, {153, 1153}}},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(TailleCompteursVersion(c.version, c.auxiliaire), c.octets);
    TFluxMemoire flux(Ancien(c.octets));
    TCompteursBase compteurs;
    // A value no record contains, so a word absent from the old layout must be set to 0 by the
    // reader.
    compteurs.fill(-7);
    int32_t compte = 0;
    ASSERT_TRUE(LireCompteurs(flux, compteurs, compte, c.version, c.auxiliaire)) << c.octets;
    EXPECT_EQ(flux.Position(), c.octets);
    EXPECT_EQ(compte, c.compte);
    for (auto [n, a] : c.nouveauAncien) EXPECT_EQ(compteurs[size_t(n)], a < 0 ? 0 : a) << c.octets << " word " << n;
  }
}

TEST(CompteursBase, WrittenAsTheyAreAndACutRecordChangesNothing) {
  TCompteursBase compteurs;
  // The first values are -5 and -2, so negative counters are covered too.
  for (int i = 0; i < NOMBRE_COMPTEURS; ++i) compteurs[size_t(i)] = i * 3 - 5;
  TFluxMemoire flux;
  ASSERT_TRUE(EcrireCompteurs(flux, compteurs));
  ASSERT_TRUE(EcrireCompteurs(flux, compteurs));  // written twice in the main file
  EXPECT_EQ(flux.Taille(), 2 * 616);
  // Skips the first copy, so the second one is what gets compared.
  flux.DefinirPosition(616);
  TCompteursBase lu;
  int32_t n = 0;
  ASSERT_TRUE(LireCompteurs(flux, lu, n, {"", 10, 0, 0, 0}));
  EXPECT_EQ(lu, compteurs);
  TFluxMemoire court(flux.Texte().substr(0, 615));
  TCompteursBase intact = compteurs;
  EXPECT_FALSE(LireCompteurs(court, intact, n, {"", 10, 0, 0, 0}));
  EXPECT_EQ(intact, compteurs);
}

}  // namespace
}  // namespace korvale
