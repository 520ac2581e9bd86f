/*
 * Runs work under the waiting windows and checks that the main form is blocked meanwhile and freed
 * again on return or exception. It then checks how the windows fit their texts, how an
 * interruption is confirmed, and how the larger window shows progress, traces and its final wait.
 * Dialogs are answered by scripts queued in the session before the call that opens them.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/wait/EcranPatience.h"
#include "ui/wait/Patienc2.h"
#include "ui/wait/Patience.h"
#include "ui/wait/PatienceInterruption.h"

namespace korvale {
namespace {

class FenetresPatienceTest : public ::testing::Test {
 protected:
  // The session is a member, so it exists before this body creates a form and is destroyed after
  // the destructor body has finalised the components.
  FenetresPatienceTest() {
    InitialiserComposantsUI();
    principale = new TForm(&Application());
    principale->SetBounds(0, 0, 300, 200);
    principale->Show();
  }
  ~FenetresPatienceTest() override {
    // The hook a test installs captures a local counter by reference, so it must not outlive that
    // test.
    CrochetFermerConnexionSMS = nullptr;
    FinaliserComposantsUI();
  }
  // Gives the first visible form with this caption, or null, which the tests read as the window
  // being gone.
  static TCustomForm* Visible(const std::string& legende) {
    for (int i = 0; i < Screen().FormCount(); ++i)
      if (Screen().Forms(i)->Visible() && Screen().Forms(i)->Caption() == legende) return Screen().Forms(i);
    return nullptr;
  }
  TSessionHeadless s;
  TForm* principale;
};

TEST_F(FenetresPatienceTest, TheWorkRunsUnderTheWindowWhichGoesOnEveryPath) {
  // A failed ASSERT inside the lambda returns from the lambda alone; vu then stays false and the
  // check after the call fails too.
  bool vu = false;
  ExecuterAvecPatience("Chargement des notes", [&] {
    TCustomForm* f = Visible("Patientez");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->ClientWidth(), 172);
    EXPECT_FALSE(principale->WindowEnabled());
    vu = true;
  });
  EXPECT_TRUE(vu);
  EXPECT_TRUE(principale->WindowEnabled());
  EXPECT_EQ(Visible("Patientez"), nullptr);
  EXPECT_THROW(ExecuterAvecPatience("x", [] { throw std::runtime_error("panne"); }), std::runtime_error);
  EXPECT_TRUE(principale->WindowEnabled());
  EXPECT_EQ(Visible("Patientez"), nullptr);
  // A hook put in place of the default.
  int appels = 0;
  CrochetExecuterAvecPatience = [&](const std::string&, const std::function<void()>& t) {
    ++appels;
    t();
  };
  ExecuterAvecPatience("x", [] {});
  EXPECT_EQ(appels, 1);
  // The hook holds appels by reference, so it is cleared before that local goes.
  CrochetExecuterAvecPatience = nullptr;
}

TEST_F(FenetresPatienceTest, AWideMessageWidensTheWindows) {
  const std::string message = "Calcul des moyennes de toutes les classes du lycée";
  TPatienter p(&Application(), message);
  TCanvas& c = p.Texte->Canvas();
  // The expected width is measured in the label's own font, so the canvas must take that font
  // first.
  c.Font = p.Texte->Font();
  EXPECT_EQ(p.ClientWidth(), c.TextWidth(message) + 16);
  TPatienceInterruption i(&Application(), message);
  EXPECT_EQ(i.Width(), c.TextWidth(message) + 16);
  EXPECT_EQ(i.Interrompre->Width(), i.Panel1->Width() - 8);
  i.Hide();
}

TEST_F(FenetresPatienceTest, TheBandCentresAShortTextAndTopsATallOne) {
  TPatience2 court(&Application(), "Un texte\nsur deux lignes");
  EXPECT_EQ(court.Texte->Top(), (court.Panel1->Height() - court.Texte->Height()) / 2);
  TPatience2 long_(&Application(), "Un texte\nsur\nbien\nplus de\nlignes");
  EXPECT_GE(long_.Texte->Height(), long_.Panel1->Height());
  // Centring would give a zero or negative top once the text is as tall as the panel, hence the
  // floor at 0.
  EXPECT_EQ(long_.Texte->Top(), 0);
  int valeur = 0;
  ExecuterAvecPatience2Parametre("x", [](void* p) { *static_cast<int*>(p) = 7; }, &valeur);
  EXPECT_EQ(valeur, 7);
}

TEST_F(FenetresPatienceTest, InterruptionIsConfirmedOnceAndClosesTheSmsConnection) {
  int fermetures = 0;
  CrochetFermerConnexionSMS = [&] { ++fermetures; };
  // The scripts answer the confirmations in the order they are queued, so the first click meets No
  // and the second Yes. The third opens no dialog, and no script is left pending.
  s.script("non", [](TSessionHeadless& x) { x.click("BoutonMDBNo"); });
  s.script("oui", [](TSessionHeadless& x) { x.click("BoutonMDBYes"); });
  ExecuterAvecPatienceInterruptible("Envoi des SMS", [&] {
    TPatienceInterruption* f = PatienceInterruptionCourante();
    ASSERT_NE(f, nullptr);
    s.click(f->Interrompre);   // "Non": the work goes on
    EXPECT_FALSE(f->Interrompu);
    s.click(f->Interrompre);   // "Oui"
    EXPECT_TRUE(f->Interrompu);
    s.click(f->Interrompre);   // asks nothing more
  }, false, true);
  EXPECT_EQ(fermetures, 1);
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(PatienceInterruptionCourante(), nullptr);
}

TEST_F(FenetresPatienceTest, TheLargerWindowShowsPercentagesTracesAndWaitsForFermer) {
  std::unique_ptr<TFichePatience> f(CreerFichePatience("Import", "Lecture du fichier", true, false, true, true));
  EXPECT_FALSE(f->BtnInterrompre->Enabled());
  EXPECT_EQ(f->BtnInterrompre->Caption(), "Fermer");
  f->Show();
  EXPECT_EQ(f->ClientHeight(), 51 + 44 + 300);
  // Out-of-range values are clamped before display: 150 shows 100% and -5 shows 0%.
  f->DefinirValeur(150);
  EXPECT_EQ(f->PanelPourcent->Caption(), "100%");
  f->DefinirValeur(-5);
  EXPECT_EQ(f->PanelPourcent->Caption(), "0%");
  f->ValeurMax = 0;
  f->DefinirValeur(50);   // nothing with a zero maximum
  EXPECT_EQ(f->PanelPourcent->Caption(), "0%");
  f->AjouterTrace("ancien\r\n");
  f->AjouterTrace("nouveau\r\n");
  // rfind with position 0 tests for a prefix, so this proves that the newest trace goes on top.
  EXPECT_EQ(f->Memo1->Text().rfind("nouveau", 0), 0u);
  // Queued before TerminerEtAttendre, which returns once the button is clicked; the button was
  // disabled until then.
  s.script("fermer", [](TSessionHeadless& x) {
    EXPECT_TRUE(x.find("BtnInterrompre").Enabled());
    x.click("BtnInterrompre");
  });
  f->TerminerEtAttendre();
  EXPECT_TRUE(f->Termine);
  EXPECT_EQ(f->Memo1->Text().rfind("Fin de traitement", 0), 0u);
  f->Hide();
  std::unique_ptr<TFichePatience> g(CreerFichePatience("Import", "x", false, false, false, false));
  EXPECT_FALSE(g->PanelBouton->Visible());
  EXPECT_FALSE(g->PanelTrace->Visible());
}

}  // namespace
}  // namespace korvale
