#include "server/KorVersion.h"

#include <gtest/gtest.h>

using namespace korvale;

namespace {

TypeVersion V(uint32_t majeur, uint32_t mineur, uint32_t revision, uint32_t construction) {
  TypeVersion v;
  v.Nom = "KORVALE Radirir";
  v.Majeur = majeur;
  v.Mineur = mineur;
  v.Revision = revision;
  v.Construction = construction;
  return v;
}

TEST(KorVersion, ProductRecordAndSettingsKey) {
  TypeVersion v;
  // Old values are put in first, to show that the call overwrites them.
  v.Nom = "reste";
  v.Majeur = 99;
  InitialiserVersionProduit(v);
  EXPECT_EQ(v.Nom, "KORVALE Radirir");
  EXPECT_EQ(v.Nom.size(), 15u);
  EXPECT_EQ(FormaterVersion(v, false, 4, ""), "10.0.1.10");
  TInfosProduit infos;
  DonnerInfosProduit(infos);
  EXPECT_EQ(infos.nom, "KORVALE Radirir");
  EXPECT_EQ(infos.majeur, 10);
  EXPECT_EQ(infos.mineur, 0);
  EXPECT_EQ(infos.version, 1);
  EXPECT_EQ(infos.edition, 10);
}

TEST(KorVersion, Year) {
  // The three pairs fit major plus 1998, as in 10 + 1998 = 2008.
  EXPECT_EQ(DonnerAnneeVersion(10), "2008");
  EXPECT_EQ(DonnerAnneeVersion(9), "2007");
  EXPECT_EQ(DonnerAnneeVersion(11), "2009");
}

TEST(KorVersion, Formats) {
  struct Cas {
    TypeVersion version;
    bool radirir;
    int32_t niveau;
    bool vs, annee;
    const char* attendu;
  };
  const Cas cas[] = {
      {V(10, 0, 1, 10), true, 1, false, false, " Radirir KORVALE"},
      {V(10, 0, 1, 10), true, 4, false, true, " Radirir KORVALE 2008 - 0.1.10"},
      {V(10, 0, 1, 10), false, 4, false, true, "KORVALE 2008 - 0.1.10"},
      {V(10, 0, 1, 10), false, 0, false, false, "KORVALE0.1.10"},
      {V(10, 0, 1, 10), true, 2, true, false, " Radirir KORVALE VS  - 0"},
      {V(10, 2, 3, 4), false, 3, false, false, "KORVALE - 2.3"},
      {V(9, 1, 2, 3), false, 1, false, true, "KORVALE 2007"},
      {V(8, 0, 1, 12), true, 1, true, true, "KORVALE 8"},
      {V(8, 0, 1, 12), true, 2, true, true, "KORVALE 8.0"},
      {V(8, 0, 1, 12), false, 3, false, false, "KORVALE 8.0.1"},
      {V(8, 0, 1, 12), false, 4, false, true, "KORVALE 8.0.1.12"},
      {V(8, 0, 1, 12), false, 7, false, false, "KORVALE 8.0.1.12"},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(FormaterVersionProduit(c.version, c.radirir, c.niveau, c.vs, c.annee), c.attendu) << c.attendu;
  EXPECT_EQ(DonnerTitreVersion(1, false, false), " Radirir KORVALE");
  EXPECT_EQ(DonnerTitreVersion(4, false, true), " Radirir KORVALE 2008 - 0.1.10");
}

TEST(KorVersion, AboutBoxTexts) {
  const TTextesAPropos normal = DonnerTextesAPropos(0);
  EXPECT_TRUE(normal.Titre.empty());
  EXPECT_EQ(normal.Hauteur, 0);
  // Only the start is compared; the text after the last dash is left open.
  EXPECT_EQ(normal.Numero.rfind("KORVALE 2008 - 0.1.10 - ", 0), 0u) << normal.Numero;
  const TTextesAPropos serveur = DonnerTextesAPropos(1);
  EXPECT_EQ(serveur.Hauteur, 597);
  EXPECT_EQ(serveur.Numero, normal.Numero);
}

}  // namespace
