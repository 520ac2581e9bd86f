#include "screens/grades/EcnVerificationBulletin.h"

#include <gtest/gtest.h>

#include "screens/grades/KorAffService.h"

#include <memory>
#include <string>
#include <vector>

#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "printing/PatienterImp.h"
#include "screens/general/RegistresFiches.h"
#include "tests/ui/ChoixCombo.h"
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
  void Choisir(TComboBox* combo, int32_t item) { essai::ChoisirDansCombo(session, *combo, item); }
  // The inner list's point in the middle of the title, or of data row `ligne`, of a column.
  TPoint Cellule(const std::string& colonne, int32_t ligne) {
    TLumStringList* l = fiche->ListeVerification->Liste();
    const int32_t h = l->DonnerHauteurLigne(0);
    return {l->DonnerXColonne(colonne) + 8, ligne == 0 ? h / 2 : h + (ligne - 1) * l->DonnerHauteurLigne(ligne) + 6};
  }
  // The record of the row shown at place `place` (from 1).
  size_t Ligne(size_t place) const { return fiche->Verification.Table().Ordre().at(place - 1); }
  static std::vector<std::string> Items(const TComboBox& c) {
    std::vector<std::string> items;
    for (int32_t i = 0; i < c.Items().Count(); ++i) items.push_back(c.Items()[i]);
    return items;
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

// The level combo offers its classes and restricts the run; then a class, then a teacher (whose
// services are checked instead of the classes).
TEST_F(FicheVerification, CombosChooseLevelThenClassThenTeacher) {
  EXPECT_EQ(fiche->Verification.Table().Nombre(), 8u) << "shown, the screen ran the verification";
  EXPECT_EQ(Items(*fiche->ComboNiveau), (std::vector<std::string>{"Tous les niveaux", "6EME", "5EME"}));
  Choisir(fiche->ComboNiveau, 1);
  EXPECT_EQ(fiche->NiveauVerifie, 2);
  EXPECT_EQ(source.NiveauDemande, 2);
  EXPECT_EQ(Items(*fiche->ComboClasse), (std::vector<std::string>{"Toutes les classes", "Classe 1", "Classe 3"}));
  EXPECT_EQ(fiche->Verification.Table().Nombre(), 4u);

  Choisir(fiche->ComboClasse, 2);
  EXPECT_EQ(fiche->ClasseVerifiee, 3u);
  EXPECT_EQ(source.ClasseDemandee, 3u);
  EXPECT_EQ(fiche->Verification.Table().Nombre(), 2u);

  Choisir(fiche->ComboProf, 1);
  EXPECT_EQ(fiche->ProfesseurVerifie, 11);
  EXPECT_EQ(source.ProfesseurDemande, 11);
  EXPECT_EQ(fiche->ListeVerification->Liste()->RowCount(), 1 + 2);

  // Another level drops the class chosen.
  Choisir(fiche->ComboNiveau, 2);
  EXPECT_EQ(fiche->ClasseVerifiee, 0u);
  EXPECT_EQ(fiche->ComboClasse->ItemIndex(), 0);

  // Hidden, a refresh does nothing.
  fiche->Hide();
  EXPECT_FALSE(fiche->VerificationAffichee);
  source.NiveauDemande = -1;
  fiche->ActualiserVerificationBulletins(true);
  EXPECT_EQ(source.NiveauDemande, -1);
}

// A click on a title sorts on its column, the selected row still selected; the cursor shows the
// titles that sort and the items that do not apply.
TEST_F(FicheVerification, TitleClickSortsKeepingTheSelectionAndTheCursorMarksItemsThatDoNotApply) {
  source.DevoirsParEleve[essai::SourceEssai::Eleve(1, 1)] = {2, 2};  // no grade missing: last on "Notes"
  source.DevoirsParEleve[essai::SourceEssai::Eleve(3, 1)] = {0, 2};
  fiche->ActualiserVerificationBulletins(true);
  TLumStringList* l = fiche->ListeVerification->Liste();
  ASSERT_EQ(l->RowCount(), 1 + 8);
  session.click(l, Cellule("ColVerifEleve", 3));
  ASSERT_EQ(l->DonnerNombreLignesSelectionnees(), 1);
  const size_t choisie = Ligne(size_t(l->DonnerLigneSelectionnee(1)));

  session.click(l, Cellule("ColVerifNoteManquante", 0));
  EXPECT_EQ(fiche->ColonneTriVerification, "ColVerifNoteManquante");
  EXPECT_EQ(fiche->ListeVerification->DonnerColonneTri(1), "ColVerifNoteManquante");
  const TTableVerification& t = fiche->Verification.Table();
  EXPECT_EQ(TexteCelluleVerification(t.Ligne(Ligne(1)), 16), "1/2");
  EXPECT_EQ(TexteCelluleVerification(t.Ligne(Ligne(7)), 16), "2/2");
  EXPECT_EQ(TexteCelluleVerification(t.Ligne(Ligne(8)), 16), "") << "the row without missing grades comes last";
  ASSERT_EQ(l->DonnerNombreLignesSelectionnees(), 1);
  EXPECT_EQ(Ligne(size_t(l->DonnerLigneSelectionnee(1))), choisie);

  // A press on one title released on another sorts nothing.
  const TPoint depart = l->ClientToScreen(Cellule("ColVerifClasse", 0));
  const TPoint arrivee = l->ClientToScreen(Cellule("ColVerifEleve", 0));
  session.mouseDown(depart);
  session.mouseUp(arrivee);
  EXPECT_EQ(fiche->ColonneTriVerification, "ColVerifNoteManquante");

  session.mouseMove(l->ClientToScreen(Cellule("ColVerifAppreciationGeneraleA", 2)));
  EXPECT_EQ(l->Cursor, crNoDrop);
  session.mouseMove(l->ClientToScreen(Cellule("ColVerifAppreciationProfA", 2)));
  EXPECT_EQ(l->Cursor, crDefault);
  session.mouseMove(l->ClientToScreen(Cellule("ColVerifClasse", 0)));
  EXPECT_EQ(l->Cursor, crHandPoint);
}

// A wider window gives the widths of its size class when the list's panel is resized.
TEST_F(FicheVerification, ResizeLaysTheListOutByTheWindowsSizeClass) {
  const int32_t largeur = ClasseLargeurFenetre;
  ClasseLargeurFenetre = 9;
  fiche->SetBounds(0, 0, 1400, 500);
  TLumStringList* l = fiche->ListeVerification->Liste();
  EXPECT_EQ(l->DonnerLargeurColonneParNom("ColVerifProfesseur"), 350);
  EXPECT_EQ(l->DonnerLargeurColonneParNom("ColVerifNoteManquante"), 130);
  ClasseLargeurFenetre = 1;
  fiche->SetBounds(0, 0, 900, 420);
  EXPECT_EQ(l->DonnerLargeurColonneParNom("ColVerifProfesseur"), 80);
  ClasseLargeurFenetre = largeur;
}

}  // namespace
}  // namespace korvale
