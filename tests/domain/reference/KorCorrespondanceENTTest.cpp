/*
 * Tests the table that pairs an identifier used here with one of the ENT, for a given kind of
 * resource. Records are created directly through the table, which refuses a pair it already holds
 * and numbers the others itself. One test checks what makes two records equal, the other that a
 * record survives a save and a reload into a new base.
 */
#include "domain/reference/KorCorrespondanceENT.h"

#include <gtest/gtest.h>

#include <string>

#include "netbase/FormatterEssai.h"
#include "tests/domain/structure/DomaineDeTest.h"

namespace korvale {
namespace {

class CorrespondanceENT : public ::testing::Test {
 protected:
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    InitialiserCorrespondanceENT();
    base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
  }
  void TearDown() override {
    base.reset();
    essai::OublierDomaineDeTest();
  }
  // The record starts zeroed and its number is left for the table to give. Returns false when the
  // key is already taken.
  bool Creer(uint8_t genre, const std::string& ici, const std::string& ent) {
    TArticleCorrespondanceENT a{};
    a.GenreRessource = genre;
    a.IdentifiantKorvale.Ecrire(ici);
    a.IdentifiantENT.Ecrire(ent);
    return TableCorrespondanceENT().Creer(reinterpret_cast<const uint8_t*>(&a));
  }

  essai::TDossierEssai dossier{"correspondanceent"};
  essai::PBaseDomaineDeTest base;
};

TEST_F(CorrespondanceENT, KeyThreeIgnoresTheCaseOfTheWorkspaceIdentifierOnlyAndReadsTheWholeIdentifierHere) {
  TTableDomaine& t = TableCorrespondanceENT();
  EXPECT_EQ(t.Table()->DonnerTailleArticleFichier(), 300);
  EXPECT_EQ(t.DonnerClassePourVersion({"", 10, 0, 1, 0}), "TNetCorrespondanceENT");
  ASSERT_TRUE(Creer(1, "ELE123", "jean.dupont"));
  EXPECT_FALSE(Creer(1, "ELE123", "JEAN.Dupont"));  // the same person in other case
  EXPECT_TRUE(Creer(2, "ELE123", "JEAN.Dupont"));   // another kind
  EXPECT_TRUE(Creer(1, "ELE124", "JEAN.Dupont"));   // differs past the first four bytes
  EXPECT_TRUE(Creer(1, "ele123", "JEAN.Dupont"));   // the identifier here keeps its case
  // Five creations were tried and only the second was refused, which also took no number: the last
  // record is 4.
  EXPECT_EQ(t.Nombre(), 4u);
  // The table numbers its records itself.
  EXPECT_EQ(t.IdentCourant(), 4u);
}

TEST_F(CorrespondanceENT, ARecordComesBackWholeFromTheBaseFileAndANewBaseHoldsNone) {
  EXPECT_EQ(TableCorrespondanceENT().Nombre(), 0u);
  // Long identifiers, 255 and 36 characters, show that neither is shortened on its way through the
  // file.
  const std::string ent(255, 'e');
  ASSERT_TRUE(Creer(3, std::string(36, 'k'), ent));
  ASSERT_EQ(base->Enregistrer(nullptr, nullptr), nullptr);
  base.reset(new TKorCustomNetBase(0));
  ASSERT_TRUE(base->LireDepuisFichier(dossier / "Base.KOR", {}, nullptr));
  TTableDomaine& t = TableCorrespondanceENT();
  ASSERT_EQ(t.Nombre(), 1u);
  // The only record of a new base was numbered 1, and it keeps that number after the reload.
  ASSERT_TRUE(t.RechercherParIdent(1));
  const auto& a = ArticleDe<TArticleCorrespondanceENT>(t);
  EXPECT_EQ(a.GenreRessource, 3);
  EXPECT_EQ(a.IdentifiantKorvale.Lire(), std::string(36, 'k'));
  EXPECT_EQ(a.IdentifiantENT.Lire(), ent);
}

}  // namespace
}  // namespace korvale
