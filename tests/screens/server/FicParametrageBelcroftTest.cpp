/*
 * Exercises the options editor over one or two option sets, in its two modes. Opened modeless, it
 * writes a change to the global variables at once; the example window is modal and holds its
 * changes until it is confirmed. The tests work on those globals, so the Editeur fixture
 * initialises the options before and after each test, and a test sets its own values only once the
 * fixture exists.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "screens/general/HoteEcransDeTest.h"
#include "screens/server/FicParametrageBelcroft.h"
#include "server/OptionsKORVALE.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"
#include "ui/forms/ConstructeurFiches.h"

namespace korvale {
namespace {

// Looks an option up by its exact name, case included, and gives its zero-based index or -1 when
// the set has no such option. Tests use it so that they do not depend on the order of the options.
int32_t Indice(TOptionsWrapper& jeu, const std::string& nom) {
  for (int32_t i = 0; i < jeu.DonnerNombreOptions(); ++i)
    if (jeu.DonnerNomOption(i) == nom) return i;
  return -1;
}

struct Editeur {
  THoteEcransEssai hote;
  Editeur() {
    InitialiserComposantsUI();
    InitialiserOptionsKORVALE();
  }
  // Deletes the editors still registered with the screen, since the tests keep only plain pointers
  // to them. The loop runs downwards because deleting a form shortens the list, and the indices
  // still to visit stay valid.
  ~Editeur() {
    for (int i = Screen().FormCount() - 1; i >= 0; --i)
      if (auto* f = dynamic_cast<TFicheParametrageBelcroft*>(Screen().Forms(i))) delete f;
    InitialiserOptionsKORVALE();
  }
};

// The order counts: the KORVALE set is index 0 and the printing set, when asked for, index 1.
// Ownership passes to the editor with the returned vector.
std::vector<std::unique_ptr<TOptionsWrapper>> Jeux(bool deux) {
  std::vector<std::unique_ptr<TOptionsWrapper>> j;
  j.push_back(std::make_unique<TOptionsWrapperKORVALE>());
  if (deux) j.push_back(std::make_unique<TOptionsWrapperImpressionKORVALE>());
  return j;
}

TEST(EditeurOptions, OneSetHidesTheChooserAndAStaleIndexFallsBackToTheFirst) {
  TSessionHeadless s;
  Editeur d;
  TFicheParametrageBelcroft* un = OuvrirEditeurOptions(Jeux(false), "Options dynamiques", true);
  EXPECT_FALSE(ControleFiche<TPanel>(*un, "PanelChoix").Visible());
  EXPECT_FALSE(ControleFiche<TButton>(*un, "BtnAnnuler").Visible());
  EXPECT_EQ(ControleFiche<TButton>(*un, "BtnFermer").Caption(), "Fermer");
  TFicheParametrageBelcroft* deux = OuvrirEditeurOptions(Jeux(true), "Options dynamiques", true);
  EXPECT_TRUE(ControleFiche<TPanel>(*deux, "PanelChoix").Visible());
  deux->ComboOptions->SetItemIndex(1);
  deux->ComboOptionsChange(deux->ComboOptions);
  EXPECT_EQ(deux->JeuCourant(), deux->Jeux[1]);
  // One title row plus the four options of the second set.
  EXPECT_EQ(deux->ListeParam->RowCount(), 1 + 4);
  // The second set goes: the index left names no set any more.
  deux->Hide();
  // The chooser still stands at index 1 while only index 0 remains. Showing the window again has
  // to bring it back to 0 before the current set is looked up.
  deux->Jeux.pop_back();
  deux->Show();
  EXPECT_EQ(deux->ComboOptions->ItemIndex(), 0);
  EXPECT_EQ(deux->JeuCourant(), deux->Jeux[0]);
}

TEST(EditeurOptions, ModelessChangesReachTheVariablesAtOnce) {
  TSessionHeadless s;
  Editeur d;
  // Set after the fixture, which initialises the options, and before the editor opens, so that the
  // option differs from its default.
  OptionKORVALEDebug = true;
  TFicheParametrageBelcroft* f = OuvrirEditeurOptions(Jeux(false), "Options dynamiques", true);
  TOptionsWrapper& jeu = *f->JeuCourant();
  const int32_t debug = Indice(jeu, "debug"), verif = Indice(jeu, "VerificationSynchroRequete.actif");
  ASSERT_GE(debug, 0);
  EXPECT_FALSE(jeu.EstValeurParDefaut(debug));   // drawn bold
  // A Boolean is inverted in place and written at once.
  f->ModifierOption(verif);
  EXPECT_TRUE(VerificationSynchroRequeteActif);
  // The row back to its default: not bold, the variable at once.
  f->ListeParam->SelectionnerLigne({0, f->ListeParam->FixedRows() + debug});
  f->CmdValeurParDefautClick(nullptr);
  EXPECT_TRUE(jeu.EstValeurParDefaut(debug));
  EXPECT_FALSE(OptionKORVALEDebug);
  EXPECT_TRUE(VerificationSynchroRequeteActif);
  // Deleting the saved file keeps the live values.
  jeu.AffecterDossier(::testing::TempDir());
  // The set's folder was pointed at the test's temporary directory first, so saving and deleting
  // touch only a file there.
  f->BtnSaveClick(nullptr);
  EXPECT_TRUE(std::filesystem::exists(jeu.DonnerNomFichier()));
  f->BCbsSkinButton1Click(nullptr);
  EXPECT_FALSE(std::filesystem::exists(jeu.DonnerNomFichier()));
  EXPECT_TRUE(VerificationSynchroRequeteActif);
  // Typing finds the first identifier at or after the text.
  EXPECT_EQ(f->ListeParamSurParseur(f->ListeParam, "deb"), debug + 1);
  // The result is a row, and options start at row 1 below the title, hence debug + 1 above. When
  // no name is at or after the text, the result is one past the last row: with 10 options, 11.
  EXPECT_EQ(f->ListeParamSurParseur(f->ListeParam, "zzz"), jeu.DonnerNombreOptions() + 1);
}

// Inside the example window, restoring a default changes only the edited copy; the global variable
// follows when the window is closed with its confirming button.
TEST(EditeurOptions, TheExampleIsWrittenOnlyAfterOkAndOtherKindsAskTheirValue) {
  TSessionHeadless s;
  Editeur d;
  OptionsTest.NotreBool = true;
  TFicheParametrageBelcroft* f = OuvrirEditeurOptions(Jeux(false), "Options dynamiques", true);
  std::string titre;
  s.script("exemple", [&](TSessionHeadless& x) {
    auto* e = dynamic_cast<TFicheParametrageBelcroft*>(x.topModalForm());
    ASSERT_NE(e, nullptr);
    TOptionsWrapper& jeu = *e->JeuCourant();
    e->ListeParam->SelectionnerLigne({0, e->ListeParam->FixedRows() + Indice(jeu, "NotreBool")});
    e->CmdValeurParDefautClick(nullptr);
    EXPECT_TRUE(OptionsTest.NotreBool);   // not before OK
    // Queued from within the running script, because the value dialog opens on top of the example
    // window. It has to be ready before ModifierOption is called, which opens that dialog for an
    // integer where a Boolean would simply be inverted.
    x.script("valeur", [&](TSessionHeadless& y) {
      titre = y.topModalForm()->Caption();
      y.topModalForm()->ModalResult = mrOk;
    });
    e->ModifierOption(Indice(jeu, "NotreInt"));
    x.click("BtnFermer");
  });
  f->BtnDemoClick(nullptr);
  EXPECT_FALSE(OptionsTest.NotreBool);
  EXPECT_EQ(titre, "Modification de NotreInt (Integer)");
}

TEST(EditeurOptions, Snapshot) {
  TSessionHeadless s;
  Editeur d;
  // Differs from its default, so the picture includes a bold row; the two sets make the chooser
  // visible as well.
  OptionKORVALEDebug = true;
  TFicheParametrageBelcroft* f = OuvrirEditeurOptions(Jeux(true), "Options dynamiques", true);
  s.processMessages();
  VerifierImageReference(s, *f, "editeur_options");
}

}  // namespace
}  // namespace korvale
