/*
 * Exercises the tables of meals, dishes and the links between them, mostly through coded requests
 * that name records by ident. It checks that dates and names stay unique on creation and on
 * change, that links follow the deletion of either side, and that notices leave in order. Two
 * tests call the code directly: one for the cleaning done after an older base is loaded, one for
 * importing dishes from another base, where a translator keeps the match between source and local
 * numbers.
 */
#include "web/tables/KorCantine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/xi/Xi.h"
#include "domain/structure/ImportAutreBase.h"
#include "foundation/text/TranslateurCle.h"
#include "netbase/domain/OperationsBase.h"
#include "tests/web/tables/TablesWebDeTest.h"

namespace korvale {
namespace {

constexpr int32_t COMPTEUR_REPAS = 132;

class Cantine : public essai::TablesWebDeTest {
 protected:
  // The leading zero is the ident, which a creation leaves empty.
  static std::string Repas(double date, const std::string& texte) {
    return essai::TDonnees().U32(0).Zeros(4).Reel(date).Texte(texte, 151).U8(0).octets;
  }
  static std::string Aliment(const std::string& nom) { return essai::TDonnees().U32(0).Texte(nom, 101).U8(0).Zeros(2).octets; }
  // Gives the new meal's record number, or 0 when the request is refused, which the tests use to
  // detect a duplicate date.
  uint32_t CreerRepas(double date) {
    return Requete(0x807D0100, 0, Repas(date, "Menu")) == 1 ? TableRepas().NumeroCourant() : 0;
  }
  uint32_t CreerAliment(const std::string& nom) {
    return Requete(0x807C0100, 0, Aliment(nom)) == 1 ? TableAliment().NumeroCourant() : 0;
  }
  static uint32_t Ident(TTableDomaine& t, uint32_t n) { return t.DonnerIdent(n); }
  static std::string Nom(uint32_t n) { return CopieArticle<TArticleAliment>(TableAliment(), n).Nom.Lire(); }
};

TEST_F(Cantine, OneMealPerDateAndOneDishPerName) {
  ASSERT_NE(CreerRepas(46000), 0u);
  // Compared after the refused duplicate: the attempt must leave the ident counter where it was.
  const int32_t compteur = Compteur(COMPTEUR_REPAS);
  EXPECT_EQ(CreerRepas(46000), 0u);
  EXPECT_EQ(Compteur(COMPTEUR_REPAS), compteur);
  const uint32_t lundi = CreerRepas(46001);
  ASSERT_NE(lundi, 0u);
  // Moving a meal onto a date that has one is refused.
  EXPECT_EQ(Requete(0x807D0201, Ident(TableRepas(), lundi), essai::TDonnees().Reel(46000).octets), 0);
  EXPECT_EQ(CopieArticle<TArticleRepas>(TableRepas(), lundi).Date, 46001);

  const uint32_t frites = CreerAliment("Frites"), salade = CreerAliment("Salade");
  ASSERT_NE(frites, 0u);
  EXPECT_EQ(CreerAliment("Frites"), 0u);
  EXPECT_NE(CreerAliment("frites"), 0u);  // the name is compared byte for byte
  // Renaming obeys the same rule as creating: a name held by another dish is refused and the old
  // one stays. The leading byte is the text's length, 6 for "Frites".
  EXPECT_EQ(Requete(0x807C0201, Ident(TableAliment(), salade), essai::TDonnees().U8(6).octets + "Frites"), 0);
  EXPECT_EQ(Nom(salade), "Salade");
  EXPECT_EQ(Requete(0x807C0201, Ident(TableAliment(), salade), essai::TDonnees().U8(4).octets + "Riz!"), 1);
  EXPECT_EQ(Nom(salade), "Riz!");
}

TEST_F(Cantine, BulkLinksAddOnlyTheMissingDishes) {
  const uint32_t repas = CreerRepas(46000), a = CreerAliment("A"), b = CreerAliment("B");
  ASSERT_TRUE(CreerLienRepasAliment(repas, a));
  EXPECT_EQ(Requete(0x807E0101, Ident(TableRepas(), repas),
                    essai::TDonnees().U32(2).U32(Ident(TableAliment(), a)).U32(Ident(TableAliment(), b)).octets),
            1);
  // The answer lists only what was added: A was linked already, so B comes back alone.
  EXPECT_EQ(IdentsRepondus(0x807E0101), std::vector<uint32_t>{Ident(TableAliment(), b)});
  EXPECT_EQ(LiensDuRepas(repas).size(), 2u);
}

// A deleted meal or dish takes its links with it: its record number goes to the next record.
TEST_F(Cantine, DeletingAMealOrADishDeletesItsLinks) {
  const uint32_t repas = CreerRepas(46000), autre = CreerRepas(46001), a = CreerAliment("A"), b = CreerAliment("B");
  ASSERT_TRUE(CreerLienRepasAliment(repas, a) && CreerLienRepasAliment(repas, b) && CreerLienRepasAliment(autre, a));
  envoi.serveur.notifications.clear();
  EXPECT_EQ(Requete(0x807C0300, Ident(TableAliment(), a)), 1);
  const std::pair<uint8_t, uint32_t> lien(CM_Suppression, TableLienRepasAliment().NumeroTable()),
      aliment(CM_Suppression, TableAliment().NumeroTable());
  // Dish A is in both meals, so two link notices precede the dish's own.
  const std::vector<std::pair<uint8_t, uint32_t>> attendues = {lien, lien, aliment};
  EXPECT_EQ(Notices(), attendues);
  EXPECT_EQ(LiensDuRepas(repas).size(), 1u);
  EXPECT_EQ(Requete(0x807D0300, Ident(TableRepas(), repas)), 1);
  // The first meal's link to B goes with the meal; the second meal lost its only link when dish A
  // was deleted, so none is left.
  EXPECT_EQ(TableLienRepasAliment().Nombre(), 0u);
  EXPECT_EQ(TableRepas().Nombre(), 1u);
}

TEST_F(Cantine, LinksThatLostTheirDishGoAfterLoadingABaseOlderThan10008) {
  // The two versions sit on either side of the limit: build 7 is cleaned and keeps no link, build
  // 8 is left alone and keeps its broken one.
  struct {
    TypeVersion version;
    uint32_t reste;
  } const cas[] = {{{"", 10, 0, 0, 7}, 0}, {{"", 10, 0, 0, 8}, 1}};
  for (const auto& c : cas) {
    // Released first, because a plain assignment would build the new base while the old one still
    // existed, and both rounds use the same file name.
    base.reset();
    base = essai::CreerBaseDomaineDeTest(dossier / "Ancienne.KOR", c.version);
    ASSERT_TRUE(CreerLienRepasAliment(CreerRepas(46000), CreerAliment("A")));
    // As a file read with a dish ident that named nothing leaves it.
    ArticleDe<TArticleLienRepasAliment>(TableLienRepasAliment()).Aliment = 0;
    ASSERT_TRUE(ModifierXi(TableLienRepasAliment().Xi()));
    // Called by hand, since the base was created here and not loaded from a file.
    TraiterApresChargementTables();
    EXPECT_EQ(TableLienRepasAliment().Nombre(), c.reste) << c.version.Construction;
  }
}

TEST_F(Cantine, ImportingADishOfAKnownNameCreatesNothingAndRecordsTheTranslation) {
  const uint32_t frites = CreerAliment("Frites");
  TTranslateurCle translateur;
  // The importer works on this same translator, which is why the translations can be read from it
  // afterwards.
  TImportateurAutreBase importateur{.Translateur = translateur};
  TArticleAliment a{};
  a.Nom.Ecrire("Frites");
  ImporterAliment(reinterpret_cast<const uint8_t*>(&a), 77, importateur);
  EXPECT_EQ(TableAliment().Nombre(), 1u);
  // Source number 77 leads to the existing Frites, so imported links to that dish can still be
  // placed although no record was created.
  EXPECT_EQ(TraduireReferenceImport(translateur, ".IAL", 77), frites);
  a.Nom.Ecrire("Riz");
  ImporterAliment(reinterpret_cast<const uint8_t*>(&a), 78, importateur);
  EXPECT_EQ(TableAliment().Nombre(), 2u);
  EXPECT_EQ(TraduireReferenceImport(translateur, ".IAL", 78), TableAliment().NumeroCourant());
}

}  // namespace
}  // namespace korvale
