#include <gtest/gtest.h>

#include <vector>

#include "domain/reference/KorPerimetreProfesseur.h"
#include "domain/reference/KorSuiviFichierProfesseur.h"
#include "domain/structure/KorProfesseur.h"
#include "tests/domain/structure/ProfesseurDeTest.h"
#include "users/ServicesUtilisateurs.h"

namespace korvale {
namespace {

class SuiviFichierProfesseur : public essai::ProfesseurDeTest {
 protected:
  void InitialiserTables() override {
    ProfesseurDeTest::InitialiserTables();
    InitialiserSuiviFichierProfesseur();
  }
  void TearDown() override {
    ProfesseurDeTest::TearDown();
    EnregistrerFamilleRequetes(0x5D0000, 0, nullptr);
    for (uint32_t code : {0x805D0100u, 0x805D0301u}) EnregistrerRequete(code, 0, nullptr);
  }
  TArticleSuiviFichierProfesseur Suivi(uint32_t numero) {
    TArticleSuiviFichierProfesseur a{};
    CopierArticleXi(TableSuiviFichierProfesseur().Xi(), numero, &a);
    return a;
  }
};

TEST_F(SuiviFichierProfesseur, AGenerationFillsTheSecondBlockAndRepeatsAreRefused) {
  // The counts are the teacher-file unit's (tested over the whole domain in
  // tests/domain/CrochetsDomaineTest.cpp): a base of teachers alone counts nothing.
  const uint32_t p = Creer("TAVI");
  // The teacher-file unit's own answers: the counts, and the login of the connected user.
  InitialiserPerimetreProfesseur();
  TServicesUtilisateursRadirir().DefinirCodeUtilisateurCourant("SPR");
  EnregistrerGenerationFichierProfesseur(p, 4, 1, 45000.5);
  const uint32_t premier = TableSuiviFichierProfesseur().NumeroCourant();
  const TArticleSuiviFichierProfesseur a = Suivi(premier);
  EXPECT_EQ(a.Professeur, p);
  EXPECT_EQ(a.Numero, 4u);
  EXPECT_EQ(a.EnvoyeParEMail, 1);
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(a.Blocs[1].Comptes[i], 0u) << i;
  EXPECT_EQ(a.Blocs[1].Date, 45000.5);
  EXPECT_EQ(a.Blocs[1].Utilisateur.Lire(), "SPR");
  const TBlocSuiviFichierProfesseur vide{};
  EXPECT_EQ(std::memcmp(&a.Blocs[0], &vide, sizeof(vide)), 0);
  // The same teacher, number and date: refused, the counter given back; another date: stored.
  const uint32_t n = TableSuiviFichierProfesseur().Nombre();
  const int32_t compteur = DonnerInfosBase(0).Compteurs[93];
  const uint32_t comptes[4] = {};
  EXPECT_FALSE(CreerSuiviFichierProfesseur(p, 4, 0, 1, comptes, 45000.5, ""));
  EXPECT_EQ(DonnerInfosBase(0).Compteurs[93], compteur);
  EXPECT_TRUE(CreerSuiviFichierProfesseur(p, 4, 0, 1, comptes, 45001.0, ""));
  EXPECT_EQ(TableSuiviFichierProfesseur().Nombre(), n + 1);
  // A client creation with block 0 fills the first block.
  ASSERT_TRUE(CreerSuiviFichierProfesseur(p, 5, 0, 0, comptes, 45002.0, "Client"));
  EXPECT_EQ(SuiviFichierProfesseurCourant().Blocs[0].Utilisateur.Lire(), "Client");
  EXPECT_EQ(SuiviFichierProfesseurCourant().Blocs[1].Date, 0);
  // Archiving the teacher takes its records away.
  LireArticleXi(TableProfesseur().Xi(), p);
  ASSERT_TRUE(ArchiverProfesseur());
  EXPECT_EQ(TableSuiviFichierProfesseur().Nombre(), 0u);
}

// The new year's cleaning: every record goes and the counter starts again; the teachers stay.
TEST_F(SuiviFichierProfesseur, TheNewYearsCleaningRemovesEveryRecord) {
  const uint32_t comptes[4] = {};
  for (const char* nom : {"UN", "DEUX"}) {
    const uint32_t p = Creer(nom);
    for (double date : {1.0, 2.0}) ASSERT_TRUE(CreerSuiviFichierProfesseur(p, 1, 0, 1, comptes, date, ""));
  }
  ASSERT_GT(DonnerInfosBase(0).Compteurs[93], 0);
  const uint32_t professeurs = TableProfesseur().Nombre();
  essai::NettoyerBaseDeTest();
  EXPECT_EQ(TableSuiviFichierProfesseur().Nombre(), 0u);
  EXPECT_EQ(DonnerInfosBase(0).Compteurs[93], 0);
  EXPECT_EQ(TableProfesseur().Nombre(), professeurs);
}

TEST_F(SuiviFichierProfesseur, TheListDeletionKeepsTheRecordsNotFound) {
  const uint32_t p = Creer("LISTE");
  const uint32_t comptes[4] = {};
  TListeNumerosLocale liste;
  for (double date : {1.0, 2.0, 3.0}) {
    ASSERT_TRUE(CreerSuiviFichierProfesseur(p, 1, 0, 1, comptes, date, ""));
    AjouterDansListeNumeros(TableSuiviFichierProfesseur().NumeroCourant(), liste.liste);
  }
  const uint32_t deja = DonnerElementListeNumeros(liste.liste, 3);
  ASSERT_TRUE(SupprimerSuiviFichierProfesseurDeReference(deja));
  SupprimerListeSuivisFichierProfesseur(liste.liste);
  ASSERT_EQ(liste.liste.nombre, 1u);
  EXPECT_EQ(DonnerElementListeNumeros(liste.liste, 1), deja);
  EXPECT_EQ(TableSuiviFichierProfesseur().Nombre(), 0u);
}

}  // namespace
}  // namespace korvale
