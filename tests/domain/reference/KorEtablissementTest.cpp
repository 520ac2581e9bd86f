/*
 * Tests schools: what makes two of them the same, the request that creates one, their labels, and
 * what a deletion or purge does to the students that refer to them. The fixture adds the school
 * table to the student tests' base. Schools are referred to by record number, 0 meaning none, and
 * the deletion and label routines work on the current school.
 */
#include "domain/reference/KorEtablissement.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/domain/structure/EleveDeTest.h"

namespace korvale {
namespace {

class Etablissement : public essai::Eleve {
 protected:
  void AvantBase() override { InitialiserEtablissement(); }
  void TearDown() override {
    // The parent takes its base down first. The request family and the purge setting are global
    // and would otherwise reach the next tests.
    essai::Eleve::TearDown();
    EnregistrerFamilleRequetes(0x1F0000, 0, nullptr);
    DefinirPurgeEtablissementsApresChargement(false);
  }
  uint32_t Nouveau(const char* code, const char* sigle, const char* nom, const char* ville) {
    return CreerEtablissement(code, sigle, nom, ville) ? TableEtablissement().NumeroCourant() : 0;
  }
};

TEST_F(Etablissement, AbbreviationNameAndTownAreUniqueButNotTheCode) {
  ASSERT_NE(Nouveau("0690001A", "LGT", "Lyc\xE9" "e du Parc", "Lyon"), 0u);
  ASSERT_NE(Nouveau("0690001A", "LGT", "Lyc\xE9" "e Ampere", "Lyon"), 0u);
  const int32_t compteur = TableEtablissement().Compteur();
  // Differs from the first school by its code and by case alone, accented capital included (\xC9
  // against \xE9), so it is refused and the counter does not move.
  EXPECT_EQ(Nouveau("0690002B", "lgt", "LYC\xC9" "E DU PARC", "LYON"), 0u);
  EXPECT_EQ(TableEtablissement().Compteur(), compteur);
  EXPECT_EQ(DonnerNombreEtablissements(), 2u);
  // Over the request: 78 bytes of four short strings; shorter is refused.
  std::vector<uint8_t> d(78, 0);
  // Each short string takes a length byte plus its capacity: 9 bytes for the code, 7 for the
  // abbreviation left empty, then 31 and 31, which puts name and town at 16 and 47 and makes 78.
  EcrireTexteCourt(d.data(), 8, "0380003C");
  EcrireTexteCourt(d.data() + 16, 30, "Coll\xE8ge Stendhal");
  EcrireTexteCourt(d.data() + 47, 30, "Grenoble");
  EXPECT_EQ(Requete(0x801F0100, 0, std::vector<uint8_t>(d.begin(), d.end() - 1)), 0);
  EXPECT_EQ(Requete(0x801F0100, 0, d), 1);
  ASSERT_TRUE(PositionnerEtablissementSurCode("0380003C"));
  EXPECT_EQ(EtablissementCourant().Nom.Lire(), "Coll\xE8ge Stendhal");
}

TEST_F(Etablissement, Labels) {
  Nouveau("0690001A", "", "Lyc\xE9" "e du Parc", "Lyon");
  EXPECT_EQ(DonnerLibelleEtablissementCourant(true, true), "0690001A - Lyc\xE9" "e du Parc - Lyon");
  EXPECT_EQ(DonnerLibelleEtablissementCourant(false, false), "Lyc\xE9" "e du Parc");
  // With no code the abbreviation leads, followed by a space instead of a dash.
  const uint32_t sansCode = Nouveau("", "CLG", "Jean Moulin", "Lyon");
  EXPECT_EQ(DonnerLibelleEtablissementCourant(true, true), "CLG Jean Moulin - Lyon");
  EXPECT_EQ(DonnerLibelleEtablissement(sansCode), "CLG Jean Moulin - Lyon");
  EXPECT_EQ(DonnerLibelleEtablissement(0), "");
}

TEST_F(Etablissement, DeletingASchoolClearsItInTheStudentsThatUseIt) {
  const uint32_t parc = Nouveau("0690001A", "", "Parc", "Lyon");
  const uint32_t autre = Nouveau("0690002B", "", "Ampere", "Lyon");
  TArticleEleve a = Modele("Durand", "Zoe");
  a.EtablissementCourant = parc;
  a.EtablissementPrecedent = autre;
  const uint32_t zoe = Creer(a);
  TArticleEleve b = Modele("Martin", "Luc");
  b.DernierEtablissement = parc;
  const uint32_t luc = Creer(b);
  // Reading the school makes it current for the use check and the deletion.
  ASSERT_TRUE(LireArticleXi(TableEtablissement().Xi(), parc));
  EXPECT_TRUE(EstEtablissementCourantUtilise());
  SupprimerEtablissementCourant();
  EXPECT_EQ(DonnerNombreEtablissements(), 1u);
  EXPECT_EQ(Lire(zoe).EtablissementCourant, 0u);
  // Fields are cleared one by one: this one names the other school and keeps it.
  EXPECT_EQ(Lire(zoe).EtablissementPrecedent, autre);
  EXPECT_EQ(Lire(luc).DernierEtablissement, 0u);
}

TEST_F(Etablissement, TheCorrectionsPurgeUnusedSchools) {
  const uint32_t utilise = Nouveau("A", "", "Utilis\xE9", "Lyon");
  Nouveau("B", "", "Inutile", "Lyon");
  const uint32_t historique = Nouveau("C", "", "Ancien", "Lyon");
  // Stands in for the history: the purge must spare a school this test claims, though no student
  // names it. It is installed by name in a shared list, so it is removed at the end.
  EtablissementDansHistorique().Installer("essai", [historique](uint32_t e) { return e == historique; });
  TArticleEleve a = Modele("Durand", "Zoe");
  a.DernierEtablissement = utilise;
  Creer(a);
  SupprimerEtablissementsInutilises();
  // Of three schools, one is held by a student and one by the history, so just the unused one
  // goes.
  EXPECT_EQ(DonnerNombreEtablissements(), 2u);
  EXPECT_TRUE(TableEtablissement().Existe(utilise));
  EXPECT_TRUE(TableEtablissement().Existe(historique));
  EtablissementDansHistorique().Retirer("essai");
}

}  // namespace
}  // namespace korvale
