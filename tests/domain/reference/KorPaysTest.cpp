/*
 * Checks the country table on a temporary base: the France row put back after a load, unique names
 * and nationalities, request handling, and the steps other owners hang on a deletion. The table,
 * its hooks and the request handlers outlive a test, so SetUp empties the table and TearDown
 * withdraws what was registered. Rows are reached by record number or by ident, and
 * DonnerIdentPays turns the first into the second.
 */
#include "domain/reference/KorPays.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "netbase/FormatterEssai.h"
#include "netbase/domain/OperationsBase.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "tests/domain/structure/DomaineDeTest.h"

namespace korvale {
namespace {

// The second literal is split because a hex escape takes in the hex digits that follow it, and the
// a of "aise" is one.
const std::string kFrancePays = "France", kFrancaisePays = "Fran\xE7" "aise";

class Pays : public ::testing::Test {
 protected:
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    InitialiserPays();
    base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
    TablePays().Parcourir([] { return TablePays().Supprimer(); });  // from an empty table
  }
  void TearDown() override {
    // The deletion test's steps capture its local variables by reference, so they must not outlive
    // it.
    DonnerCrochetsPays().Suppression.Retirer("Essai");
    DonnerCrochetsPays().Utilisation.Retirer("Essai");
    base.reset();
    essai::OublierDomaineDeTest();
    EnregistrerFamilleRequetes(0x200000, 0, nullptr);
  }
  int32_t& Compteur() { return DonnerInfosBase(0).Compteurs[24]; }
  essai::TDossierEssai dossier{"pays"};
  essai::PBaseDomaineDeTest base;
};

TEST_F(Pays, AReadBringsBackTheFranceRowUnlessARowDiffersOnlyInCase) {
  TraiterApresChargementTables();
  ASSERT_EQ(TablePays().Nombre(), 1u);
  const uint32_t france = TPays::RechercherParLibelle(kFrancePays);
  ASSERT_NE(france, 0u);
  EXPECT_EQ(DonnerNationalitePays(france), kFrancaisePays);
  TraiterApresChargementTables();
  EXPECT_EQ(TablePays().Nombre(), 1u);
  // The exact lookups need the same bytes; the key itself ignores the case.
  EXPECT_EQ(TPays::RechercherParLibelle("france"), 0u);
  EXPECT_TRUE(PositionnerPaysSurLibelle("france"));
  // A row that differs from both texts in case alone: the creation is tried and refused.
  ASSERT_TRUE(PositionnerPaysSurNumero(DonnerIdentPays(france)));
  ASSERT_TRUE(ModifierLibellePays("FRANCE"));
  ASSERT_TRUE(ModifierNationalitePays("FRAN\xC7" "AISE"));
  // Read after both edits, so that a change could come only from the refused creation.
  const int32_t compteur = Compteur();
  TraiterApresChargementTables();
  EXPECT_EQ(TablePays().Nombre(), 1u);
  EXPECT_EQ(Compteur(), compteur);
}

TEST_F(Pays, NamesAreCutAndCodesMayBeShared) {
  const int32_t debut = Compteur();
  // The name has 43 characters; the 30 kept end with the space after "long".
  ASSERT_TRUE(CreerPays("100", "Un nom de pays bien trop long pour la fiche", "Nationalit\xE9 A"));
  EXPECT_EQ(DonnerLibellePaysCourant(), std::string("Un nom de pays bien trop long pour la fiche").substr(0, 30));
  EXPECT_TRUE(CreerPays("100", "Autre", "Nationalit\xE9 B"));
  // Code 200 is free and the other text is new in both calls, so each refusal can come only from
  // the duplicate text.
  EXPECT_FALSE(CreerPays("200", "AUTRE", "Nationalit\xE9 C"));  // the name, whatever its case
  EXPECT_FALSE(CreerPays("200", "Troisi\xE8me", "nationalit\xE9 b"));  // the nationality
  EXPECT_EQ(TablePays().Nombre(), 2u);
  EXPECT_EQ(Compteur(), debut + 2);
  // The creation request: code, name and nationality as length-prefixed texts (66 bytes).
  std::vector<uint8_t> donnees(66, 0);
  // Each text takes a length byte plus its capacity: the code fills 0 to 3, the name 4 to 34, the
  // nationality 35 to 65.
  EcrireTexteCourt(donnees.data(), 3, "213");
  EcrireTexteCourt(donnees.data() + 4, 30, "Maroc");
  EcrireTexteCourt(donnees.data() + 35, 30, "Marocaine");
  EXPECT_EQ(TablePays().TraiterRequete(0x80200100, 0, 65, donnees.data()), 0);  // short: refused
  EXPECT_EQ(TablePays().TraiterRequete(0x80200100, 0, 66, donnees.data()), 1);
  EXPECT_EQ(DonnerNationalitePays(TPays::RechercherParLibelle("Maroc")), "Marocaine");
  const uint32_t maroc = DonnerIdentPays(TPays::RechercherParLibelle("Maroc"));
  // The rename takes the 31-byte name field alone; a row's own name is no duplicate of itself.
  EXPECT_EQ(TablePays().TraiterRequete(0x80200202, maroc, 31, donnees.data() + 4), 1);  // the same name
  EXPECT_EQ(TablePays().TraiterRequete(0x80200400, maroc, 0, nullptr), 0);            // no such operation
}

TEST_F(Pays, ADeletionClearsWhatRefersToTheCountryThroughTheOwnersSteps) {
  ASSERT_TRUE(CreerPays("100", kFrancePays, kFrancaisePays));
  const uint32_t france = TablePays().NumeroCourant();
  std::vector<uint32_t> effaces;
  DonnerCrochetsPays().Suppression.Enregistrer("Essai", [&](uint32_t numero) {
    EXPECT_TRUE(EstPays(numero));  // still there while the others clear it
    effaces.push_back(numero);
  });
  // The bit is ORed in so that it leaves the flags of other steps standing.
  DonnerCrochetsPays().Utilisation.Enregistrer("Essai", [&](uint32_t numero, uint8_t& drapeaux) {
    if (numero == france) drapeaux |= PAYS_UTILISE_ELEVE_2;
  });
  uint8_t drapeaux = 0;
  // No number is passed: the question is about the current row, still the one created above.
  EXPECT_TRUE(EstPaysUtilise(drapeaux));
  EXPECT_EQ(drapeaux, PAYS_UTILISE_ELEVE_2);
  // Being reported in use does not block the deletion.
  EXPECT_TRUE(SupprimerPaysDeNumero(DonnerIdentPays(france)));
  EXPECT_EQ(effaces, std::vector<uint32_t>{france});
  EXPECT_EQ(TablePays().Nombre(), 0u);
  EXPECT_FALSE(SupprimerPaysDeNumero(1));
}

}  // namespace
}  // namespace korvale
