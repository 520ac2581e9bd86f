#include "domain/schoollife/KorDossierMedical.h"

#include <gtest/gtest.h>

#include <string>

#include "domain/orders/KorOrdreReseau.h"
#include "domain/schoollife/KorRelationDossierInfoMedical.h"
#include "domain/orders/KorOrdresEleve.h"
#include "domain/reference/KorTexteLong.h"
#include "domain/structure/KorEleveCreation.h"
#include "network/orders/OrdreReseau.h"
#include "tests/domain/structure/EleveDeTest.h"

namespace korvale {
namespace {

class DossiersMedicaux : public essai::Eleve {
 protected:
  void AvantBase() override {
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    InitialiserTexteLong();
    InitialiserOrdresEleve();
    InitialiserRelationDossierInfoMedical();
  }
  static uint32_t Code(bool ok, const IPtr<IResultatParCode>& r) {
    return ok || !r ? 0 : dynamic_cast<TResultatParCode*>(r.get())->DonnerCodeSecondaire();
  }
  uint32_t Dossier(const std::string& medecin = "") {
    return CreerDossierMedical(medecin, 0) ? TableDossierMedical().NumeroCourant() : 0;
  }
};

TEST_F(DossiersMedicaux, NamesAndTelephonesAreCutOnCreationAndOnChange) {
  const uint32_t dossier = Dossier(std::string(60, 'n'));
  ASSERT_NE(dossier, 0u);
  EXPECT_EQ(DonnerNomMedecinDossierMedical(), std::string(50, 'n'));
  EXPECT_TRUE(ModifierNoTelephoneMedecinDossierMedical(std::string(25, '1'), 0));
  EXPECT_EQ(DonnerNoTelephoneMedecinDossierMedical(), std::string(20, '1'));
  EXPECT_TRUE(ModifierNomMedecinDossierMedicalDeReference(dossier, std::string(60, 'm'), 0));
  EXPECT_TRUE(ModifierHospitalisationAutoriseDossierMedical(true, 0));
  ASSERT_TRUE(LireArticleXi(TableDossierMedical().Xi(), dossier));
  EXPECT_EQ(DonnerNomMedecinDossierMedical(), std::string(50, 'm'));
  EXPECT_EQ(DonnerHospitalisationAutoriseDossierMedical(), 1);
  IPtr<IResultatParCode> r;
  EXPECT_EQ(Code(ModifierNomMedecinDossierMedicalDeReference(dossier + 5, "x", 0, &r), r), 3u);
  // The second record numbers itself after the first.
  Dossier();
  EXPECT_EQ(DossierMedicalCourant().Ident, DonnerNumeroDossierMedical(dossier) + 1);
}

TEST_F(DossiersMedicaux, AnEmptyCommentDeletesItsChainAndDeletionTakesBothChains) {
  const uint32_t dossier = Dossier("Dr Martin");
  ASSERT_TRUE(ModifierCommentaireDossierMedical(0, "asthme\r\nl\xE9ger", 0));
  const uint32_t commentaire = DossierMedicalCourant().Commentaire;
  ASSERT_NE(commentaire, 0u);
  EXPECT_EQ(DonnerCommentaireDossierMedical(), "asthme\r\nl\xE9ger");
  ASSERT_TRUE(ModifierCommentaireParentDossierMedicalDeReference(dossier, 0, "appeler\r\nle soir", 0));
  ASSERT_TRUE(LireArticleXi(TableDossierMedical().Xi(), dossier));
  EXPECT_EQ(DonnerCommentaireParentDossierMedical(true), "appeler le soir");
  const uint32_t parent = DonnerReferenceCommentaireParentDossierMedicalDe(dossier);
  ASSERT_NE(parent, 0u);
  // Another record's text is refused.
  IPtr<IResultatParCode> r;
  EXPECT_EQ(Code(ModifierCommentaireDossierMedical(parent, "x", 0, &r), r), 11u);
  EXPECT_TRUE(ModifierCommentaireDossierMedical(commentaire, "", 0));
  ASSERT_TRUE(LireArticleXi(TableDossierMedical().Xi(), dossier));
  EXPECT_EQ(DossierMedicalCourant().Commentaire, 0u);
  EXPECT_FALSE(ExisteTexteLong(commentaire));
  ASSERT_TRUE(ModifierCommentaireDossierMedical(0, "vaccins \xE0 jour", 0));
  const uint32_t nouveau = DossierMedicalCourant().Commentaire;
  // Genre 1 checks and changes nothing.
  EXPECT_TRUE(SupprimerDossierMedicalDeReference(dossier, false, 1));
  EXPECT_TRUE(ExisteDossierMedical(dossier));
  EXPECT_TRUE(ExisteTexteLong(nouveau));
  EXPECT_TRUE(SupprimerDossierMedicalDeReference(dossier, false, 0));
  EXPECT_FALSE(ExisteDossierMedical(dossier));
  EXPECT_FALSE(ExisteTexteLong(nouveau));
  EXPECT_FALSE(ExisteTexteLong(parent));
}

TEST_F(DossiersMedicaux, AStudentLinkedByItsOrderTakesItsRecordAlongWhenDeleted) {
  const uint32_t eleve = Creer("Durand", "Paul");
  const uint32_t dossier = Dossier("Dr Petit");
  TValeursOrdreEleve v;
  v.Eleve = eleve;
  v.Valeur = DonnerNumeroDossierMedical(dossier);
  auto* ordre = korvale::Creer<TOrdreModifierNumeroDossierMedicalEleve>(v);
  ordre->Executer();
  EXPECT_EQ(ordre->ResultatTraiter(), nullptr);
  ordre->Free();
  ASSERT_TRUE(RechercherEleve(eleve));
  ASSERT_TRUE(LireDossierMedicalEleve());
  EXPECT_EQ(TableDossierMedical().NumeroCourant(), dossier);
  EXPECT_EQ(DonnerNomMedecinDossierMedical(), "Dr Petit");
  ASSERT_TRUE(SupprimerEleveDeNumero(eleve));
  EXPECT_FALSE(ExisteDossierMedical(dossier));
  EXPECT_EQ(TableDossierMedical().Nombre(), 0u);
}

}  // namespace
}  // namespace korvale
