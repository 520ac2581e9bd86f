#include "screens/grades/EcnVerificationBulletin.h"

#include <gtest/gtest.h>

#include "screens/grades/KorAffService.h"

#include <memory>

#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "printing/PatienterImp.h"
#include "tests/screens/grades/VerificationBulletinDeTest.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"

namespace korvale {
namespace {

// Four classes of two students, each missing an appreciation of slot A and one grade of two.
class FicheVerification : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserComposantsUI();
    source.UsageClasses.Service = {true, true, false};
    source.DevoirsParDefaut = {1, 2};
    for (int32_t c = 1; c <= 4; ++c) source.ServicesManquants.insert({essai::SourceEssai::Eleve(c, 1), 1});
    fiche = std::make_unique<TFicheVerificationBulletin>(nullptr, source);
    fiche->Show();
    fiche->VerificationAffichee = true;
  }
  void TearDown() override {
    fiche.reset();
    FinaliserComposantsUI();
  }
  TSessionHeadless session;
  essai::SourceEssai source;
  std::unique_ptr<TFicheVerificationBulletin> fiche;
};

// "Interrompre" and "Oui" during the third class: the rows of three classes in a red title and
// the continue button; continuing redoes the second class on and adds no row twice.
TEST_F(FicheVerification, InterruptedDuringTheThirdClassThenContinued) {
  bool interrompre = true;
  source.AvantClasse = [&](int32_t classe) {
    if (classe != 3 || !interrompre) return;
    interrompre = false;
    session.script("oui", [](TSessionHeadless& s) { s.click("BoutonMDBYes"); });
    session.click("Interrompre");
  };
  fiche->ActualiserVerificationBulletins(true);
  EXPECT_EQ(session.pendingScripts(), 0u);
  EXPECT_EQ(fiche->Verification.Table().Nombre(), 6u);
  EXPECT_EQ(fiche->Verification.RepriseClasse, 2);
  EXPECT_EQ(fiche->PanelTitreInf->Font().Color, clRed);
  EXPECT_EQ(fiche->PanelTitreInf->Caption(),
            std::string("Appréciations et notes manquantes :") + " 6     " +
                std::string("(vérification interrompue)"));
  EXPECT_TRUE(fiche->BtnRelancerVerification->Visible());
  EXPECT_TRUE(fiche->PanelFenetreVerification->Visible());

  session.click("BtnRelancerVerification");
  EXPECT_EQ(fiche->Verification.Table().Nombre(), 8u);
  EXPECT_EQ(fiche->PanelTitreInf->Font().Color, clBlack);
  EXPECT_FALSE(fiche->BtnRelancerVerification->Visible());
  EXPECT_EQ(fiche->ListeVerification->Liste()->RowCount(), 1 + 8);
}

// A first-term period hides the four orientation columns; a third-term one shows its two.
TEST_F(FicheVerification, OrientationColumnsFollowThePeriodAndTheListIsDrawn) {
  fiche->ActualiserVerificationBulletins(true);
  TLumStringList* l = fiche->ListeVerification->Liste();
  for (const char* c : {"ColVerifOrientationDemandeT2", "ColVerifOrientationAvisT2", "ColVerifOrientationDemandeT3",
                        "ColVerifOrientationDecisionT3"})
    EXPECT_FALSE(l->EstColonneVisibleParNom(c)) << c;
  VerifierImageReference(session, *fiche, "verification_bulletins");

  source.Orientations = {false, true, false, true};
  fiche->ActualiserListe();
  EXPECT_FALSE(l->EstColonneVisibleParNom("ColVerifOrientationDemandeT2"));
  EXPECT_TRUE(l->EstColonneVisibleParNom("ColVerifOrientationDemandeT3"));
  EXPECT_TRUE(l->EstColonneVisibleParNom("ColVerifOrientationDecisionT3"));
}

}  // namespace
}  // namespace korvale
