/*
 * Exercises the links between medical records and medical infos: creation, refusal, cascading
 * deletion, repair of orphans and the texts read from a student's record. The helpers return
 * record numbers, which tie the tables together, and many calls act on whichever record is
 * current, so tests reposition a table before such a call. Most cases run directly on the local
 * tables. The last one sends an order through a loopback connection and then reads the resulting
 * relations.
 */
#include "domain/schoollife/KorRelationDossierInfoMedical.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/orders/KorOrdreReseau.h"
#include "domain/orders/OrdresKor_RelationDossierInfoMedical.h"
#include "domain/reference/KorTexteLong.h"
#include "domain/schoollife/KorDossierMedical.h"
#include "domain/schoollife/KorInfoMedicale.h"
#include "domain/structure/KorEleveCreation.h"
#include "foundation/text/Traduction.h"
#include "network/orders/OrdreReseau.h"
#include "network/orders/VclClientRadirir.h"
#include "tests/domain/structure/DomaineServiDeTest.h"
#include "tests/domain/structure/EleveDeTest.h"

namespace korvale {
namespace {

// Gives 0 on success or when no result was set, otherwise the secondary code. Since r is taken by
// reference, it is read after the call that fills it, even though both appear in the same argument
// list.
uint32_t Code(bool ok, const IPtr<IResultatParCode>& r) {
  return ok || !r ? 0 : dynamic_cast<TResultatParCode*>(r.get())->DonnerCodeSecondaire();
}
// Returns 0 when the label is not found. Relation creation refuses that number, so a failed lookup
// shows up there.
uint32_t Info(const std::string& libelle, uint8_t type) {
  return RechercherInfoMedicaleParLibelle(libelle, type) ? TableInfoMedicale().NumeroCourant() : 0;
}
uint32_t Dossier() { return CreerDossierMedical("", 0) ? TableDossierMedical().NumeroCourant() : 0; }

class RelationsMedicales : public essai::Eleve {
 protected:
  void AvantBase() override {
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    InitialiserTexteLong();
    InitialiserRelationDossierInfoMedical();
  }
  // Links one info of each type (1, 2 and 0). EXPECT is used because ASSERT cannot return from a
  // function that yields a value.
  std::vector<uint32_t> Trois(uint32_t dossier) {
    const std::vector<uint32_t> infos = {Info("lait", 1), Info("halal", 2), Info("BCG", 0)};
    EXPECT_TRUE(CreerRelationsDossierInfoMedical(dossier, infos, 0));
    return infos;
  }
  // A student pointing to `dossier`, current.
  void EleveAvecDossier(uint32_t dossier, const std::string& nom = "Durand") {
    TArticleEleve a = Modele(nom, "Paul");
    a.DossierMedical = dossier;
    ASSERT_NE(Creer(a), 0u);
  }
};

TEST_F(RelationsMedicales, DeletingARecordDeletesItsRelationsAndGenreOneChangesNothing) {
  const uint32_t dossier = Dossier(), autre = Dossier();
  Trois(dossier);
  // The second record shares "lait" with the first, so the table holds 3 + 1 = 4 relations and a
  // deletion by info instead of by record would be noticed.
  ASSERT_TRUE(CreerRelationDossierInfoMedical(autre, Info("lait", 1), 0));
  EXPECT_EQ(DonnerRelationsDeDossierMedical(dossier).size(), 3u);
  // The comment is written to the current record, and autre was created after dossier, so dossier
  // must be made current again.
  ASSERT_TRUE(LireArticleXi(TableDossierMedical().Xi(), dossier));
  ASSERT_TRUE(ModifierCommentaireDossierMedical(0, "asthme", 0));
  // The text's number is kept now because the record that holds it is about to go.
  const uint32_t commentaire = DossierMedicalCourant().Commentaire;
  // With genre 1 the call reports success yet all 4 relations stay; the same call with genre 0
  // removes 3 of them, the record and its comment text.
  EXPECT_TRUE(SupprimerDossierMedicalDeReference(dossier, false, 1));
  EXPECT_EQ(TableRelationDossierInfoMedical().Nombre(), 4u);
  EXPECT_TRUE(SupprimerDossierMedicalDeReference(dossier, false, 0));
  EXPECT_FALSE(ExisteDossierMedical(dossier));
  EXPECT_FALSE(ExisteTexteLong(commentaire));
  EXPECT_EQ(TableRelationDossierInfoMedical().Nombre(), 1u);
  EXPECT_TRUE(ExisteRelationDossierInfoMedical(autre, Info("lait", 1)));
}

TEST_F(RelationsMedicales, APairIsCarriedOnceAndAnAllergyTakesItsRelationsAlong) {
  IPtr<IResultatParCode> r;
  const uint32_t lait = Info("lait", 1);
  std::vector<uint32_t> dossiers;
  for (int i = 0; i < 3; ++i) {
    dossiers.push_back(Dossier());
    ASSERT_TRUE(CreerRelationDossierInfoMedical(dossiers.back(), lait, 0));
  }
  // Each refusal has its own secondary code: 37 for a pair already linked, 106 for a record number
  // that does not exist, 107 for info 0.
  EXPECT_EQ(Code(CreerRelationDossierInfoMedical(dossiers[0], lait, 0, &r), r), 37u);
  EXPECT_EQ(Code(CreerRelationDossierInfoMedical(dossiers[0] + 10, lait, 0, &r), r), 106u);
  EXPECT_EQ(Code(CreerRelationDossierInfoMedical(dossiers[0], 0, 0, &r), r), 107u);
  // The search makes the relation current, which the date change relies on as it takes no pair.
  ASSERT_TRUE(RechercherRelationDossierInfoMedicalParCouple(dossiers[1], lait));
  EXPECT_TRUE(ModifierDateRappelRelationDossierInfoMedical(46000, 0));
  EXPECT_EQ(DonnerDateRappelRelationDossierInfoMedical(dossiers[1], lait), 46000);
  // Relations of an info deleted with genre 1: nothing changes.
  EXPECT_TRUE(SupprimerRelationsDossierInfoMedical(DonnerRelationsDeInfoMedicale(lait), 1));
  EXPECT_EQ(TableRelationDossierInfoMedical().Nombre(), 3u);
  ASSERT_TRUE(LireArticleXi(TableInfoMedicale().Xi(), lait));
  EXPECT_TRUE(EstInfoMedicaleUtilisee());
  // Being in use does not block this deletion: the info goes together with its 3 relations.
  EXPECT_TRUE(SupprimerInfoMedicale(true, 0));
  EXPECT_EQ(TableRelationDossierInfoMedical().Nombre(), 0u);
  EXPECT_FALSE(ExisteInfoMedicale(lait));
}

TEST_F(RelationsMedicales, TheRestrictionsTextListsLabelsInOrderFirstLetterUpperCased) {
  const uint32_t dossier = Dossier();
  const uint32_t vegetarien = Info(TraduireCleOuDefaut("KorInfoMedicaleVegetarien", "v\xE9g\xE9tarien"), 2);
  const uint32_t halal = Info(TraduireCleOuDefaut("KorInfoMedicaleHalal", "halal"), 2);
  // Linked with vegetarien first, yet the text starts with halal, so creation order does not
  // decide. The type 1 info counts as an allergy and stays out of the restrictions.
  ASSERT_TRUE(CreerRelationsDossierInfoMedical(dossier, {vegetarien, halal, Info("gluten", 1)}, 0));
  EleveAvecDossier(dossier);
  EXPECT_EQ(DonnerTexteRestrictionsEleve(), "Halal v\xE9g\xE9tarien");
  EXPECT_EQ(DonnerPositionsRestrictionsEleve().size(), 2u);
  EXPECT_EQ(DonnerPositionsAllergiesEleve().size(), 1u);
  EXPECT_TRUE(DonnerPositionsVaccinationsEleve().empty());
  // A student without a record: empty lists and text.
  EleveAvecDossier(0, "Martin");
  EXPECT_TRUE(DonnerPositionsRestrictionsEleve().empty());
  EXPECT_EQ(DonnerTexteRestrictionsEleve(), "");
}

TEST_F(RelationsMedicales, DeletingAStudentDeletesItsRecordWithItsRelations) {
  const uint32_t dossier = Dossier();
  Trois(dossier);
  EleveAvecDossier(dossier);
  // EleveAvecDossier left the student current, and the deletion takes its ident, not its record
  // number.
  ASSERT_TRUE(SupprimerEleveDeNumero(table->IdentCourant()));
  EXPECT_FALSE(ExisteDossierMedical(dossier));
  EXPECT_EQ(TableRelationDossierInfoMedical().Nombre(), 0u);
}

TEST_F(RelationsMedicales, TheVerificationDeletesARelationThatLostItsRecord) {
  const uint32_t dossier = Dossier();
  Trois(dossier);
  // The record removed under the relations, as a damaged base would have it.
  ASSERT_TRUE(LireArticleXi(TableDossierMedical().Xi(), dossier));
  // Deleting straight through the table skips the cascade of SupprimerDossierMedicalDeReference,
  // which leaves 3 relations without a record.
  TableDossierMedical().Supprimer();
  ASSERT_FALSE(ExisteDossierMedical(dossier));
  ASSERT_EQ(TableRelationDossierInfoMedical().Nombre(), 3u);
  TOptionsVerification options(OV_Globale, OptionVerification(OV_AvecCorrection), false);
  TableRelationDossierInfoMedical().Table()->VerifierArticles(&options);
  EXPECT_EQ(TableRelationDossierInfoMedical().Nombre(), 0u);
}

// The array creation over loopback: four infos of which the record carries two.
class RelationsMedicalesServies : public essai::DomaineServi {
 protected:
  RelationsMedicalesServies() : DomaineServi("relations-medicales-boucle") {}
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    InitialiserRelationDossierInfoMedical();
    ASSERT_NO_FATAL_FAILURE(Servir());
  }
};

TEST_F(RelationsMedicalesServies, TheArrayCreationSkipsTheInfosAlreadyCarried) {
  ASSERT_NO_FATAL_FAILURE(Connecter());
  const uint32_t dossier = Dossier();
  const std::vector<uint32_t> infos = {Info("lait", 1), Info("soja", 1), Info("halal", 2), Info("ROR", 0)};
  // Links infos 0 and 2 beforehand, so the order below has 2 to skip and 2 to add.
  ASSERT_TRUE(CreerRelationsDossierInfoMedical(dossier, {infos[0], infos[2]}, 0));
  TBcClientRadirir composant;
  composant.AttacherTcp(&premier.tcp);
  TPossede<TArrayOfNumero> tableau(new TArrayOfNumero(true, false));
  for (uint32_t i : infos) tableau->Ajouter(i);
  auto* ordre = Creer<TOrdreCreerTableauRelationDossierInfoMedical>(tableau.get(), uint8_t{0});
  ordre->EcrireParametreCardinal(2, dossier);
  TResultat* r = nullptr;
  // The synchronous send runs inside ExecuterBorne with the loop, and its result comes back
  // through the captured r.
  ASSERT_TRUE(ExecuterBorne(boucle, [&] { r = composant.EnvoyerOrdreReseauSynchrone({premier.cnx, DestConnexion}, ordre); }));
  // The message is evaluated only when the check fails, which requires r to be non-null.
  EXPECT_FALSE(r && r->EstErreur()) << r->DonnerMessage();
  ordre->Free();
  // The connection belongs to the fixture, so the component is detached from it before going out
  // of scope.
  composant.AttacherTcp(nullptr);
  EXPECT_EQ(DonnerRelationsDeDossierMedical(dossier).size(), 4u);
  for (uint32_t i : infos) EXPECT_TRUE(ExisteRelationDossierInfoMedical(dossier, i));
}

}  // namespace
}  // namespace korvale
