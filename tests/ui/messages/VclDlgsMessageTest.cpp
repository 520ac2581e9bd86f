/*
 * Checks the standard message dialogue and the input box: which button is the default, the
 * captions, the layout and the value returned. Some tests build the dialogue without showing it
 * and look up its controls by name; others register a script or a key first and then open it
 * modally. Sizes are stated in dialog units, converted with the average character size of the
 * message font, so the layout checks do not depend on one font.
 */
#include <gtest/gtest.h>

#include <memory>

#include "toolkit/ui/SessionHeadless.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/ReferencesImages.h"
#include "ui/messages/VclDlgsMessage.h"

namespace korvale {
namespace {

class DialogueMessageTest : public ::testing::Test {
 protected:
  TSessionHeadless s;
  // Measures the average character on a bare form carrying the message font, the same basis the
  // dialogues use. A different font here would throw off each size computed from it.
  TSize moyenne() {
    TForm f(nullptr);
    f.SetFont(Screen().MessageFont());
    f.Canvas().Font = f.Font();
    return DonnerTailleMoyenneCaractere(f.Canvas());
  }
  // Gives null both for a name that is absent and for a component that is not a button.
  static TButton* Bouton(TForm& f, const char* nom) { return dynamic_cast<TButton*>(f.FindComponent(nom)); }
};

// The default is OK if present, then Yes, then Retry. Escape goes to Cancel if present, then No,
// then OK. So Yes, No and OK together give OK as default and No for Escape, while Abort, Retry and
// Ignore leave Escape without a button.
TEST_F(DialogueMessageTest, DefaultAndCancelButtonsFollowTheButtonsPresent) {
  struct Cas {
    TMsgDlgButtons boutons;
    const char* defaut;
    const char* annulation;   // "" when none
  } cas[] = {
      {mbYes | mbNo, "Yes", "No"},
      {mbOK | mbCancel, "OK", "Cancel"},
      {mbYesNoCancel, "Yes", "Cancel"},
      {mbAbortRetryIgnore, "Retry", ""},
      {mbOK, "OK", "OK"},
      {mbYes | mbNo | mbOK, "OK", "No"},
  };
  for (const Cas& c : cas) {
    std::unique_ptr<TMessageForm> f(CreerDialogueMessage("Continuer ?", mtConfirmation, c.boutons));
    for (int i = 0; i < f->ComponentCount(); ++i) {
      auto* b = dynamic_cast<TButton*>(f->Components(i));
      // The form also owns its label and picture, which are passed over.
      if (!b) continue;
      EXPECT_EQ(b->Default(), b->Name() == c.defaut) << b->Name() << " of " << c.boutons;
      EXPECT_EQ(b->Cancel, b->Name() == c.annulation) << b->Name() << " of " << c.boutons;
    }
  }
}

TEST_F(DialogueMessageTest, CaptionsTitlesAndDialogUnits) {
  const TSize m = moyenne();
  ASSERT_GT(m.cx, 0);
  std::unique_ptr<TMessageForm> f(CreerDialogueMessage("Court.", mtWarning, mbYes | mbNoToAll));
  EXPECT_EQ(f->Caption(), "Avertissement");
  EXPECT_EQ(Bouton(*f, "Yes")->Caption(), "&Oui");
  EXPECT_EQ(Bouton(*f, "NoToAll")->Caption(), "Non &pour tout");
  TButton* oui = Bouton(*f, "Yes");
  TButton* tous = Bouton(*f, "NoToAll");
  // Buttons share one width, at least 50 units, so the longer caption widens both.
  EXPECT_EQ(oui->Width(), tous->Width());
  EXPECT_GE(oui->Width(), UnitesHorizontales(50, m));
  EXPECT_EQ(oui->Height(), UnitesVerticales(14, m));
  EXPECT_EQ(tous->Left() - oui->Left() - oui->Width(), UnitesHorizontales(4, m));
  // A one-line message with a picture: the content is the picture's 32 pixels high.
  TControl* image = dynamic_cast<TControl*>(f->FindComponent("Image"));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->Left(), UnitesHorizontales(8, m));
  // From the top: a margin of 8 units, the 32 pixels of the picture, which are not converted, then
  // a gap of 10 units.
  EXPECT_EQ(oui->Top(), UnitesVerticales(8, m) + 32 + UnitesVerticales(10, m));
  EXPECT_EQ(f->ClientHeight(), oui->Top() + oui->Height() + UnitesVerticales(8, m));
  std::unique_ptr<TMessageForm> g(CreerDialogueMessage("Sans image.", mtCustom, mbOK));
  EXPECT_EQ(g->FindComponent("Image"), nullptr);
  EXPECT_EQ(g->Caption(), Application().Title);
}

TEST_F(DialogueMessageTest, ALongMessageWrapsAtHalfTheScreen) {
  std::string texte;
  // One long line without any break, so more than one line of height can only come from wrapping.
  for (int i = 0; i < 40; ++i) texte += "mot" + std::to_string(i) + " ";
  std::unique_ptr<TMessageForm> f(CreerDialogueMessage(texte, mtInformation, mbOK));
  auto* l = dynamic_cast<TLabel*>(f->FindComponent("Message"));
  ASSERT_NE(l, nullptr);
  EXPECT_TRUE(l->WordWrap());
  EXPECT_LE(l->Width(), Screen().Width / 2);
  EXPECT_GT(l->Height(), 32);
}

TEST_F(DialogueMessageTest, ShownAtAPositionAndAnsweredByItsButtons) {
  s.script("placer", [](TSessionHeadless& x) {
    EXPECT_EQ(x.topModalForm()->Left(), 10);
    EXPECT_EQ(x.topModalForm()->Top(), 20);
    x.click("No");
  });
  EXPECT_EQ(AfficherDialogueMessagePosition("Supprimer ?", mtConfirmation, mbYes | mbNo, 0, 10, 20, ""), mrNo);
  // Without a Cancel button, Escape answers No.
  s.scriptKey(VK_ESCAPE);
  EXPECT_EQ(AfficherDialogueMessage("Supprimer ?", mtConfirmation, mbYes | mbNo, 0), mrNo);
  s.scriptKey(VK_RETURN);
  EXPECT_EQ(AfficherDialogueMessage("Supprimer ?", mtConfirmation, mbYes | mbNo, 0), mrYes);
}

TEST_F(DialogueMessageTest, TheInputBoxKeepsTheDefaultWhenCancelled) {
  const TSize m = moyenne();
  s.script("annuler", [&](TSessionHeadless& x) {
    EXPECT_EQ(x.topModalForm()->ClientWidth(), UnitesHorizontales(180, m));
    EXPECT_EQ(x.topModalForm()->ClientHeight(), UnitesVerticales(63, m));
    EXPECT_EQ(x.find("Saisie").Caption(), "Nouveau dossier");
    // The typed text must be dropped on Cancel; the call then returns the default it was given.
    x.typeText("Copies");
    x.click("Cancel");
  });
  EXPECT_EQ(DemanderValeurDialogue("Dossier", "Nom :", "Nouveau dossier"), "Nouveau dossier");
  s.script("valider", [](TSessionHeadless& x) {
    x.typeText("Copies");   // replaces the selected default
    x.key(VK_RETURN);
  });
  // Passed by reference: it supplies the initial text and receives the new one when the box is
  // confirmed.
  std::string valeur = "Nouveau dossier";
  EXPECT_TRUE(SaisirValeurDialogue("Dossier", "Nom :", valeur));
  EXPECT_EQ(valeur, "Copies");
}

// The input box as designed: the prompt above the edit, OK and Cancel below it, centred.
TEST_F(DialogueMessageTest, TheInputBoxShowsItsPromptEditAndButtons) {
  s.script("vue", [](TSessionHeadless& x) {
    // Compares the drawing before Escape closes the box, as the form must still be open to be
    // rendered.
    VerifierImageReference(x, *x.topModalForm(), "boite_saisie");
    x.key(VK_ESCAPE);
  });
  EXPECT_EQ(DemanderValeurDialogue("Dossier", "Nom du dossier :", "Nouveau dossier"), "Nouveau dossier");
  // A leftover script would mean that the box never opened and nothing was compared.
  EXPECT_EQ(s.pendingScripts(), 0u);
}

}  // namespace
}  // namespace korvale
