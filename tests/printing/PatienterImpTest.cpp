/*
 * Checks the waiting window shown while a print task runs. Each test passes a task to
 * ExecuterAvecPatienceImpression, and the task reaches the window through PatienterImpCourant,
 * which gives null again once the call has returned or thrown. A headless session plays the user:
 * it clicks the controls and answers the questions from scripts queued beforehand.
 */
#include "printing/PatienterImp.h"

#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace korvale {
namespace {

class PatienterImpTest : public ::testing::Test {
 protected:
  void SetUp() override { InitialiserComposantsUI(); }
  void TearDown() override { FinaliserComposantsUI(); }
  TSessionHeadless session;
};

TEST_F(PatienterImpTest, InterrompreDemandeUneFoisEtNonContinue) {
  int interruptions = 0;
  int pas = 0;
  ExecuterAvecPatienceImpression(
      "",
      [&] {
        TPatienterImp* f = PatienterImpCourant();
        // Inside the lambda a failed ASSERT leaves only the task, not the test.
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->Interrompre->Visible());
        EXPECT_TRUE(f->Jauge->Visible());
        EXPECT_FALSE(f->Texte->Visible());
        // The "no" at step 2 lets the loop go on. The "yes" at step 5 sets the flag, the step
        // still ends, and the loop stops with pas at 6.
        for (; pas < 10 && !f->EstInterrompu(); ++pas) {
          f->Jauge->SetProgress(f->Jauge->Progress() + 1);
          if (pas == 2) {
            // The answer is queued before the click, because the click itself opens the question.
            session.script("non", [](TSessionHeadless& s) { s.click("BoutonMDBNo"); });
            session.click("Interrompre");
            EXPECT_FALSE(f->EstInterrompu());
          }
          if (pas == 5) {
            session.script("oui", [](TSessionHeadless& s) { s.click("BoutonMDBYes"); });
            session.click("Interrompre");
            EXPECT_TRUE(f->EstInterrompu());
            // Asks nothing more: no script is waiting for a second question.
            session.click("Interrompre");
          }
        }
      },
      true, true, [&](TComponent*) { ++interruptions; });
  EXPECT_EQ(pas, 6);
  // The callback runs for the confirmed interruption only, not for the refused one or the later
  // click.
  EXPECT_EQ(interruptions, 1);
  EXPECT_EQ(session.pendingScripts(), 0u);
  EXPECT_EQ(PatienterImpCourant(), nullptr);
}

TEST_F(PatienterImpTest, LesAutresFenetresSontReactiveesMemeSiLaTacheEchoue) {
  // The other window is shown before the task starts, so that there is one to disable and enable
  // again.
  auto* autre = new TForm(&Application());
  autre->SetName("AutreFiche");
  autre->Show();
  // The task's exception must reach the caller unchanged, after the windows have been restored.
  EXPECT_THROW(ExecuterAvecPatienceImpression(
                   "",
                   [&] {
                     EXPECT_FALSE(autre->WindowEnabled());
                     // Without the gauge the text panel shows the window's caption.
                     EXPECT_TRUE(PatienterImpCourant()->Texte->Visible());
                     EXPECT_EQ(PatienterImpCourant()->Texte->Caption(), "Patientez");
                     EXPECT_FALSE(PatienterImpCourant()->PanelJauge->Visible());
                     throw std::runtime_error("panne");
                   },
                   false, false),
               std::runtime_error);
  EXPECT_TRUE(autre->WindowEnabled());
  EXPECT_EQ(PatienterImpCourant(), nullptr);
  delete autre;
}

TEST_F(PatienterImpTest, ImageDeLaFenetreAvecSaJaugeAMoitie) {
  ExecuterAvecPatienceImpression(
      "",
      [&] {
        TPatienterImp* f = PatienterImpCourant();
        f->Jauge->SetProgress(5);
        VerifierImageReference(session, *f, "patienter_impression");
      },
      true, true);
}

TEST_F(PatienterImpTest, UnRapportSuitSaProgressionSurLaFenetre) {
  TProgressionPatienterImp progression;
  progression.Avancer(1);  // no window: nothing
  EXPECT_FALSE(progression.EstInterrompu());
  ExecuterAvecPatienceImpression(
      "",
      [&] {
        TPatienterImp* f = PatienterImpCourant();
        progression.Reinitialiser(40);
        EXPECT_EQ(f->Jauge->Arrive(), 40u);
        progression.Avancer(3);
        // This step goes past the maximum of 40 set by Reinitialiser; the gauge stops at 40.
        progression.Avancer(50);
        EXPECT_EQ(f->Jauge->Progress(), 40u);
        progression.AfficherTexte("G\xE9n\xE9ration");
        // The text is given in Latin-1 (\xE9) and the caption holds it in UTF-8 (\xC3\xA9), after
        // a leading space.
        EXPECT_EQ(f->LabelGeneration->Caption(), " G\xC3\xA9n\xC3\xA9ration");
      },
      true, false);
}

}  // namespace
}  // namespace korvale
