/*
 * Builds message panels with radio buttons, check boxes or a row of buttons, and checks their
 * layout by arithmetic between the child controls. Each test gets a panel from a static creation
 * method, reaches the form inside it, then compares sizes and positions. Expected values come
 * mostly from the measured heights of the text, so they hold for whatever font is in use. The last
 * test passes such a panel to the message box and answers it from a script, which needs the UI
 * components initialised first.
 */
#include <gtest/gtest.h>

#include <memory>

#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/messages/PanelLUMMessage.h"
#include "ui/messages/VclDialogue.h"

namespace korvale {
namespace {

class PanelMessageTest : public ::testing::Test {
 protected:
  TSessionHeadless s;
  // Fills slots from 0 in the order given and leaves the others at their defaults. The form
  // numbers its choices from 1, so slot 0 here is CheckBoxes[1] there.
  static TypeTexteEventCheckedPourCheckBox Choix(std::initializer_list<std::string> textes) {
    TypeTexteEventCheckedPourCheckBox c;
    size_t i = 0;
    for (const std::string& t : textes) c[i++].texte = t;
    return c;
  }
  // Relies on the form being the first component the panel owns. The cast is unchecked, so owning
  // anything ahead of the form would break every test that uses it.
  static TFichePanelLUMMessage& Fiche(TPanel* p) { return *static_cast<TFichePanelLUMMessage*>(p->Components(0)); }
};

TEST_F(PanelMessageTest, RadioChoicesUnderAShortTextTakeTheMinimumHeight) {
  std::unique_ptr<TPanel> p(TFichePanelLUMMessage::CreerPanelLUMMessageAvecCheckBox(
      "Suppression", "Que faire des notes ?", 300, 200, 400, false, true, 2, Choix({"Les garder", "Les effacer"})));
  TFichePanelLUMMessage& f = Fiche(p.get());
  EXPECT_EQ(p->Width(), 300);
  EXPECT_EQ(p->Height(), 200);
  EXPECT_FALSE(f.ScrollBarPanel->Visible());
  TPanel* choix = f.PanelCheckBoxEtRadioBouton;
  EXPECT_EQ(choix->Left(), 30);
  // The choices are indented by 30 and take the rest of the width: 300 - 30 = 270.
  EXPECT_EQ(choix->Width(), 270);
  EXPECT_EQ(choix->Top(), f.PanelTexteEtScrollBar->Height());
  EXPECT_EQ(f.PanelTexte->Height(), f.TexteMessage->Top() + f.TexteMessage->Height() + 3);
  EXPECT_EQ(f.TexteMessage->Top(), 4 + f.Titre->Height() + 15);
  // Any control of the group will do as the starting point; the number picks the choice, counted
  // from 1, and a number past the last one gives null.
  auto* r2 = dynamic_cast<TRadioButton*>(TFichePanelLUMMessage::RetournerCheckBox(choix->Controls(0), 2));
  ASSERT_NE(r2, nullptr);
  EXPECT_EQ(r2->Left(), 4);
  EXPECT_EQ(f.CheckBoxes[1], nullptr);   // radio buttons are not kept as check boxes
  EXPECT_EQ(TFichePanelLUMMessage::RetournerCheckBox(choix->Controls(0), 3), nullptr);
}

TEST_F(PanelMessageTest, ATextTallerThanTheMaximumScrollsAndTheChoicesStayAtTheBottom) {
  std::string texte;
  for (int i = 0; i < 30; ++i) texte += "Ligne " + std::to_string(i) + " d'un long message.\n";
  std::unique_ptr<TPanel> p(TFichePanelLUMMessage::CreerPanelLUMMessageAvecCheckBox(
      "Titre", texte, 300, 50, 150, true, false, 1, Choix({"Ne plus afficher"})));
  TFichePanelLUMMessage& f = Fiche(p.get());
  // The height the panel would need without a limit. If it came to 500, the panel would stop at
  // 150 and the scroll range would be 350.
  const int32_t h = f.PanelCheckBoxEtRadioBouton->Height() + f.PanelTexte->Height() + 24;
  ASSERT_GT(h, 150);
  EXPECT_EQ(p->Height(), 150);
  // The scroll bar is added outside the requested width, so the text keeps its full 300 pixels.
  EXPECT_EQ(p->Width(), 300 + f.ScrollBarPanel->Width());
  EXPECT_TRUE(f.ScrollBarPanel->Visible());
  EXPECT_EQ(f.ScrollBarPanel->Max(), h - 150);
  // The text area alone gives up the overflow, which keeps the choices fully visible at the
  // bottom.
  EXPECT_EQ(f.PanelTexteEtScrollBar->Height(), f.PanelTexte->Height() + 150 - h);
  EXPECT_EQ(f.PanelCheckBoxEtRadioBouton->Left(), 5);
  EXPECT_EQ(f.PanelCheckBoxEtRadioBouton->Top() + f.PanelCheckBoxEtRadioBouton->Height(), 150);
  ASSERT_NE(f.CheckBoxes[1], nullptr);
  f.ScrollBarPanel->SetPosition(40);
  EXPECT_EQ(f.PanelTexte->Top(), -40);
}

TEST_F(PanelMessageTest, EmptyTitleAndTextAndWrappedChoices) {
  const std::string longue = "Un choix dont le texte est bien plus large que le panneau qui le montre, donc replié.";
  std::unique_ptr<TPanel> p(TFichePanelLUMMessage::CreerPanelLUMMessageAvecCheckBox("", "", 200, 0, 1000, true, false,
                                                                                    2, Choix({longue, "Court"})));
  TFichePanelLUMMessage& f = Fiche(p.get());
  EXPECT_EQ(f.PanelTexte->Height(), 0);
  EXPECT_EQ(f.Titre->Height(), 0);
  EXPECT_EQ(f.TexteMessage->Height(), 0);
  TCheckBox* b1 = f.CheckBoxes[1];
  TCheckBox* b2 = f.CheckBoxes[2];
  ASSERT_TRUE(b1 && b2);
  TLabel* l1 = nullptr;
  for (int i = 0; i < f.PanelCheckBoxEtRadioBouton->ControlCount(); ++i)
    if (auto* l = dynamic_cast<TLabel*>(f.PanelCheckBoxEtRadioBouton->Controls(i)); l && l->Caption() == longue) l1 = l;
  ASSERT_NE(l1, nullptr);
  // The label leaves 24 pixels for the box beside it and 4 more: at most 172 of the 200.
  EXPECT_LE(l1->Width(), 200 - 24 - 4);
  EXPECT_GT(l1->Height(), 2 * f.Font().Height * -1);   // at least two lines
  EXPECT_EQ(b2->Top(), l1->Top() + l1->Height() + 4);
  // With a minimum of 0 and no text, only the choices and the fixed 24 pixels make up the height.
  EXPECT_EQ(p->Height(), f.PanelCheckBoxEtRadioBouton->Height() + 24);
}

TEST_F(PanelMessageTest, AButtonRowIsSizedByItsCaptionsAndFiresItsEvents) {
  int clics = 0;
  TypeTexteEventPourBouton boutons;
  boutons[0] = {"Imprimer", [&](TComponent*) { ++clics; }};
  boutons[1] = {"Envoyer par e-mail", nullptr};
  std::unique_ptr<TPanel> p(
      TFichePanelLUMMessage::CreerPanelLUMMessageAvecBouton("Bulletin", "Que faire ?", 400, 0, 1000, 2, boutons));
  TFichePanelLUMMessage& f = Fiche(p.get());
  TPanel* rangee = f.PanelCheckBoxEtRadioBouton;
  EXPECT_EQ(rangee->Height(), 29);
  EXPECT_EQ(rangee->Top(), f.PanelTexteEtScrollBar->Height());
  EXPECT_EQ(p->Height(), 29 + f.PanelTexte->Height() + 4);
  ASSERT_EQ(rangee->ControlCount(), 2);
  TControl* b1 = rangee->Controls(0);
  TControl* b2 = rangee->Controls(1);
  EXPECT_EQ(b1->Left(), 4);
  EXPECT_EQ(b2->Left(), b1->Left() + b1->Width() + 8);
  EXPECT_GT(b2->Width(), b1->Width());
  EXPECT_EQ(b1->Height(), 25);
  static_cast<TButton*>(b1)->Click();
  // This button has no event, so its click must pass without effect and leave the count at 1.
  static_cast<TButton*>(b2)->Click();
  EXPECT_EQ(clics, 1);
}

TEST_F(PanelMessageTest, AMessageBoxOffersTheChoicesAndGivesThePanelBack) {
  InitialiserComposantsUI();
  int choisi = 0;
  TypeTexteEventCheckedPourCheckBox choix = Choix({"Cette classe", "Toutes les classes"});
  // Starting with the first choice checked makes the click on the second a real change of
  // selection.
  choix[0].coche = true;
  choix[0].clic = [&](TComponent*) { choisi = 1; };
  choix[1].clic = [&](TComponent*) { choisi = 2; };
  std::unique_ptr<TPanel> p(
      TFichePanelLUMMessage::CreerPanelLUMMessageAvecCheckBox("", "Appliquer à :", 300, 60, 300, false, true, 2, choix));
  TFichePanelLUMMessage& f = Fiche(p.get());
  // Runs while the message box is open, since AfficherMessage returns only once it is answered.
  s.script("choisir", [&](TSessionHeadless& x) {
    TControl* r2 = static_cast<TControl*>(TFichePanelLUMMessage::RetournerCheckBox(f.PanelCheckBoxEtRadioBouton->Controls(0), 2));
    x.click(r2);
    x.click("BoutonMDBYes");
  });
  EXPECT_EQ(AfficherMessage(true, "", "", 1, 3, p.get(), 0, 0, 0, true), mrYes);
  EXPECT_EQ(choisi, 2);
  // The box must let go of the panel before it closes for good: the unique_ptr still owns it and
  // deletes it at the end of the test.
  EXPECT_EQ(p->Parent(), nullptr);
  FinaliserComposantsUI();
}

}  // namespace
}  // namespace korvale
