/*
 * Tests the assistant that helps a user choose how to build a base, first as plain state and
 * texts, then as a window driven by scripted clicks. MontrerChoix and BasculerDetails each take a
 * presentation and return the next one, so the details rule can be checked without a window. The
 * window tests then verify that the same rule moves the controls, that only the build button leads
 * to a command in the test host, and that a second run replaces the first form. Each window test
 * opens its headless session before it prepares the interface and creates a form.
 */
#include "screens/general/EcnAssistantConstructionBase.h"

#include <gtest/gtest.h>

#include "screens/general/HoteEcransDeTest.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"

namespace korvale {
namespace {

// ---------------------------------------------------------------- presentation, without a window

TEST(AssistantConstruction, TheDetailsSettingOutlivesTheEmptyBase) {
  // Each case starts from LUM with the details hidden. In the third, the 0 shows them, the empty
  // base hides both panel and button, and GEP brings both back: the state must remember the user's
  // setting apart from what is visible.
  struct TCas {
    const char* nom;
    std::vector<int> etapes;   // a choice 1..6, or 0 for a click on the details button
    bool boutonVisible, detailsVisibles;
  };
  const TCas cas[] = {
      {"at first, LUM without details", {}, true, false},
      {"details shown, empty base: both go", {0, ConstructionBaseVide}, false, false},
      {"details shown, empty base, then GEP: they come back", {0, ConstructionBaseVide, ConstructionGEP}, true, true},
      {"details hidden before the empty base stay hidden", {0, 0, ConstructionBaseVide, ConstructionGEP}, true, false},
      {"the setting follows from choice to choice", {ConstructionQV, 0, ConstructionStsWeb}, true, true},
  };
  for (const TCas& c : cas) {
    TPresentationAssistant e = MontrerChoix({}, ConstructionLUM);
    for (int etape : c.etapes) e = etape == 0 ? BasculerDetails(e) : MontrerChoix(e, static_cast<uint8_t>(etape));
    EXPECT_EQ(e.BoutonDetailsVisible, c.boutonVisible) << c.nom;
    EXPECT_EQ(e.DetailsVisibles, c.detailsVisibles) << c.nom;
  }
}

TEST(AssistantConstruction, EachChoiceHasItsTexts) {
  ASSERT_EQ(TextesConstruction().size(), 6u);
  EXPECT_EQ(TextesDeChoix(ConstructionBaseVide).Details, "");
  EXPECT_EQ(TextesDeChoix(ConstructionBaseVide).Recuperez,
            "<b>- Si vous avez des données dans d'autres logiciels, vous pourrez :</b><br>"
            "&nbsp Fichier > <b>Importer en ASCII</b><br>");
  // Previous year: LUM, SCONET, then GEP with its plain line; an empty line between blocks.
  const std::string& r = TextesDeChoix(ConstructionAnneePrecedente).Recuperez;
  EXPECT_LT(r.find("avez LUM"), r.find("SCONET"));
  EXPECT_LT(r.find("SCONET"), r.find("encore GEP"));
  // The end of one block's bold text, two breaks that make the empty line, then the next block's
  // heading.
  EXPECT_NE(r.find("</b><br><br><b>- Si vous avez SCONET"), std::string::npos);
  EXPECT_NE(r.find("&nbsp Attention, seules les données élèves"), std::string::npos);
  // STS-Web's advice keeps "et dans GEP" and names STSWEB elsewhere.
  const std::string& conseils = TextesDeChoix(ConstructionStsWeb).Conseils;
  EXPECT_NE(conseils.find("dans STSWEB et dans GEP"), std::string::npos);
  EXPECT_EQ(conseils.find("dans GEP  (module"), std::string::npos);
  EXPECT_NE(TextesDeChoix(ConstructionGEP).Details.find("&#8226; Les MEF<br>"), std::string::npos);
  EXPECT_NE(TextesDeChoix(ConstructionAnneePrecedente).Details.find("responsables<br><br>Vous pouvez conserver :<br>"),
            std::string::npos);
}

// ---------------------------------------------------------------- the window

struct Assistant {
  THoteEcransEssai hote;
  Assistant() { InitialiserComposantsUI(); }
};

// The data panel's parts follow one another whatever shows: the later import text stands right
// under the details button, a details height lower when the details show, right under the summary
// for the empty base; the panels keep the window's places.
TEST(AssistantConstruction, TheLaterImportTextStandsUnderWhatShowsAboveIt) {
  TSessionHeadless s;
  Assistant d;
  TFicheAssistantConstructionBase f(&Application());
  f.Show();
  // Goes through screen coordinates to express a control's corner in the form's own, so the
  // expected places hold however deeply the control is nested in panels.
  const auto dans = [&](const TControl& c) { return f.ScreenToClient(c.ClientToScreen({0, 0})); };
  EXPECT_EQ(dans(*f.Panel1), (TPoint{336, 95}));
  EXPECT_EQ(f.Panel1->Width(), 452);
  EXPECT_EQ(f.Panel1->Height(), 466);
  EXPECT_EQ(dans(*f.BtnConseilsConstruction), (TPoint{10, 300}));
  EXPECT_EQ(dans(s.find("RBConstructionAnneePrec")), (TPoint{10, 128}));
  EXPECT_EQ(dans(s.find("ImageFlecheAnneePrec")), (TPoint{286, 135}));
  // The cases share one window and their clicks add up: the last expects the details without
  // clicking for them, because the second case switched them on and the empty base only hid them.
  struct TCas {
    const char* nom;
    std::vector<const char*> clics;
    bool bouton, details;
  } cas[] = {
      {"LUM: right under the details button", {}, true, false},
      {"details shown: a details height lower", {"BtnDetailsDonnees"}, true, true},
      {"the empty base: right under the summary", {"RBConstructionBaseVide"}, false, false},
      {"GEP's summary on two lines: the rest moves down with it", {"RBConstructionGEP"}, true, true},
  };
  for (const TCas& c : cas) {
    for (const char* clic : c.clics) s.click(clic);
    const int32_t basLabel = f.LabelVousRecuperez->Top() + f.LabelVousRecuperez->Height();
    EXPECT_EQ(f.LabelVousRecuperez->Top(), 8) << c.nom;
    ASSERT_EQ(f.BtnDetailsDonnees->Visible(), c.bouton) << c.nom;
    ASSERT_EQ(f.PanelDetails->Visible(), c.details) << c.nom;
    // The button stands 9 px under the summary and is 22 px high. With a summary 20 px high at top
    // 8, basLabel is 28, the button is at 37 and basBouton is 59.
    const int32_t basBouton = basLabel + 9 + 22;
    if (c.bouton) {
      EXPECT_EQ(f.BtnDetailsDonnees->Top(), basLabel + 9) << c.nom;
    }
    if (c.details) {
      EXPECT_EQ(f.PanelDetails->Top(), basBouton + 6) << c.nom;
    }
    // Following that example, the import text stands at 28 for the empty base, at 59 with the
    // button alone, and at 59 + 217 = 276 with the details shown.
    EXPECT_EQ(f.BChtmlLiteRecuperez->Top(), !c.bouton ? basLabel : basBouton + (c.details ? 217 : 0)) << c.nom;
  }
  f.Hide();
}

TEST(AssistantConstruction, OnlyConstruireLaunchesTheChosenCommand) {
  // A choice of 0 stands for a window left without building, whether by the cancel button or by
  // closing it, and goes with an empty command list.
  struct TCas {
    const char* nom;
    std::vector<const char*> clics;   // before the closing click
    const char* fermeture;            // a button, or null: the window closed otherwise
    int32_t choix;
    std::vector<std::string> commandes;
  };
  const TCas cas[] = {
      {"untouched", {}, "BtnConstruire", ConstructionLUM, {"LUM"}},
      {"empty base", {"RBConstructionBaseVide"}, "BtnConstruire", ConstructionBaseVide, {"BaseVide"}},
      {"STS-Web", {"RbConstructionStsWeb"}, "BtnConstruire", ConstructionStsWeb, {"StsWeb"}},
      {"cancelled", {"RBConstructionGEP"}, "BtnAnnuler", 0, {}},
      {"closed otherwise", {"RBConstructionQV"}, nullptr, 0, {}},
  };
  for (const TCas& c : cas) {
    TSessionHeadless s;
    Assistant d;
    // Registered before the window opens, because the click handler below returns only once its
    // modal window has closed; the script runs during that wait.
    s.script(c.nom, [&c](TSessionHeadless& s) {
      for (const char* clic : c.clics) s.click(clic);
      if (c.fermeture) s.click(c.fermeture);
      else s.topModalForm()->Close();
    });
    ButtonCreerUneBaseClick(d.hote);
    EXPECT_EQ(d.hote.Commandes, c.commandes) << c.nom;
    // Cleared so that the second check sees only what the direct launch adds: the same command for
    // the same choice, and nothing for 0.
    d.hote.Commandes.clear();
    LancerConstructionBase(c.choix, d.hote);
    EXPECT_EQ(d.hote.Commandes, c.commandes) << c.nom;
  }
}

TEST(AssistantConstruction, TheWindowFollowsTheChoiceAndPlacesItsDataPanel) {
  TSessionHeadless s;
  Assistant d;
  TFicheAssistantConstructionBase f(&Application());
  f.Show();
  EXPECT_EQ(f.ChoixCoche(), ConstructionLUM);
  EXPECT_TRUE(s.find("ImageFlecheLUM").Visible());
  EXPECT_FALSE(f.PanelDetails->Visible());
  // Measured while LUM is chosen and kept for the next step: showing the details must move the
  // import text but not the button above it.
  const int32_t basLabel = f.LabelVousRecuperez->Top() + f.LabelVousRecuperez->Height();
  const int32_t basBouton = f.BtnDetailsDonnees->Top() + f.BtnDetailsDonnees->Height();
  EXPECT_EQ(f.BtnDetailsDonnees->Top(), basLabel + 9);
  EXPECT_EQ(f.BChtmlLiteRecuperez->Top(), basBouton);

  s.click("BtnDetailsDonnees");
  EXPECT_TRUE(f.PanelDetails->Visible());
  EXPECT_TRUE(f.FAvecDetails());
  EXPECT_EQ(f.BChtmlLiteRecuperez->Top(), basBouton + f.PanelDetails->Height());

  s.click("RBConstructionBaseVide");
  EXPECT_FALSE(f.PanelDetails->Visible());
  EXPECT_FALSE(f.BtnDetailsDonnees->Visible());
  EXPECT_FALSE(s.find("ImageFlecheLUM").Visible());
  EXPECT_TRUE(s.find("ImageFlecheBaseVide").Visible());
  EXPECT_EQ(f.BChtmlLiteRecuperez->Top(), f.LabelVousRecuperez->Top() + f.LabelVousRecuperez->Height());

  s.click("RBConstructionGEP");
  // No new click on the details button: the setting made under LUM has survived the empty base.
  EXPECT_TRUE(f.PanelDetails->Visible());
  EXPECT_TRUE(f.LabelVousRecuperez->WordWrap());
  // With the width held at 414 and word wrap on, a longer summary can only grow downwards, which
  // is what pushes the controls below it.
  EXPECT_EQ(f.LabelVousRecuperez->Width(), 414);
  // The longer summary wraps: everything under it moves down with it.
  EXPECT_GT(f.LabelVousRecuperez->Height(), 20);
  EXPECT_EQ(f.BtnDetailsDonnees->Top(), f.LabelVousRecuperez->Top() + f.LabelVousRecuperez->Height() + 9);

  // The advice panel stays open across choices; its text follows them.
  s.click("BtnConseilsConstruction");
  // The advice panel and its button take each other's place: opening hides the button, and
  // BtnFermer brings it back.
  EXPECT_TRUE(f.PanelDesConseils->Visible());
  EXPECT_FALSE(f.BtnConseilsConstruction->Visible());
  s.click("RBConstructionLUM");
  EXPECT_TRUE(f.PanelDesConseils->Visible());
  // The text is read with the panel left open, so the change of choice alone must have replaced
  // it.
  EXPECT_NE(f.BChtmlLiteConseils->DocumentText().find("version de LUM"), std::string::npos);
  s.click("BtnFermer");
  EXPECT_FALSE(f.PanelDesConseils->Visible());
  EXPECT_TRUE(f.BtnConseilsConstruction->Visible());
  f.Hide();
}

// A form outlives its run, held in a list of forms to free, until the next run or an explicit
// release destroys it.
TEST(AssistantConstruction, ASecondRunFreesTheFirstForm) {
  TSessionHeadless s;
  Assistant d;
  s.scriptClick("BtnAnnuler");
  EXPECT_EQ(ExecuterAssistantConstructionBase(), 0);
  ASSERT_NE(FicheAssistantConstructionBase, nullptr);
  bool premiereLiberee = false;
  // The flag is a local captured by reference, set when the first form is destroyed; it lives to
  // the end of the test, past both runs.
  FicheAssistantConstructionBase->OnDestroy = [&](TComponent*) { premiereLiberee = true; };
  EXPECT_EQ(NombreFichesALiberer(), 1);
  // Runs inside the second modal wait, so it proves that the first form was destroyed before the
  // second was shown, not after it closed.
  s.script("the first form is gone while the second shows", [&](TSessionHeadless& s) {
    EXPECT_TRUE(premiereLiberee);
    s.click("BtnConstruire");
  });
  EXPECT_EQ(ExecuterAssistantConstructionBase(), ConstructionLUM);
  // Still one: the second form took the first one's place in the list.
  EXPECT_EQ(NombreFichesALiberer(), 1);
  LibererFichesALiberer();
  // Freeing the list also resets the global pointer, so no dangling form is left behind it.
  EXPECT_EQ(FicheAssistantConstructionBase, nullptr);
}

// GEP is picked for its wrapped summary, then details and advice are opened, so one image covers
// the window at its fullest.
TEST(AssistantConstruction, SnapshotOnGEPWithDetailsAndAdvice) {
  TSessionHeadless s;
  Assistant d;
  TFicheAssistantConstructionBase f(&Application());
  f.Show();
  s.click("RBConstructionGEP");
  s.click("BtnDetailsDonnees");
  s.click("BtnConseilsConstruction");
  VerifierImageReference(s, f, "assistant_construction_base");
  f.Hide();
}

}  // namespace
}  // namespace korvale
