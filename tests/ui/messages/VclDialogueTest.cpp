/*
 * Drives the application's message boxes through a headless session: a script is registered first,
 * then the message is asked for, and the script inspects and answers the box while the call waits.
 * The tests cover the buttons chosen by flags, the titles and colours chosen by kind, the layout,
 * and the queue that holds messages not yet shown. The fixture sets the program name before
 * initialising the UI components and undoes both in reverse. Scripts are used up in the order they
 * were registered, so that order must match the order in which the boxes open.
 */
#include <gtest/gtest.h>

#include "toolkit/ui/SessionHeadless.h"
#include "ui/ReferencesImages.h"
#include "ui/InitialisationUI.h"
#include "ui/messages/VclDialogue.h"

namespace korvale {
namespace {

class MessagesTest : public ::testing::Test {
 protected:
  // The messages of the server program.
  void SetUp() override {
    // Titles start with the program's name, so a fixed one is put in place to make the captions
    // predictable; the real one is kept for TearDown.
    programme_ = Application().ExeName;
    Application().ExeName = "/usr/bin/korvale-server";
    InitialiserComposantsUI();
  }
  void TearDown() override {
    FinaliserComposantsUI();
    Application().ExeName = programme_;
  }
  std::string programme_;
  // Asks as the screens do: shown, no control, displayed now.
  static int32_t Demander(const std::string& texte, uint8_t genre, uint8_t drapeaux, const std::string& titre = "") {
    return AfficherMessage(true, texte, titre, genre, drapeaux, nullptr, 0, 0, 0, true);
  }
  TSessionHeadless s;
};

// The visible buttons of the open message, left to right.
std::vector<std::string> Boutons(TSessionHeadless& x) {
  std::vector<std::pair<int32_t, std::string>> vus;
  for (const char* nom : {"BoutonMDBYes", "BoutonMDBNo", "BoutonMDBCancel", "BoutonMDBOk", "BoutonMDBYesToAll",
                          "BoutonMDBNoToAll"}) {
    TControl& b = x.find(nom);
    // While a message is open its button panel sits directly on the modal form, so the grandparent
    // test drops buttons that belong to some other form.
    if (b.Visible() && b.Parent()->Parent() == x.topModalForm()) vus.push_back({b.Left(), nom});
  }
  // Pairs sort by Left first, which gives the order on screen whatever the order of the names
  // above.
  std::sort(vus.begin(), vus.end());
  std::vector<std::string> noms;
  for (auto& v : vus) noms.push_back(v.second);
  return noms;
}

TEST(MessagesTitre, TheTitleNamesTheRunningProgram) {
  TSessionHeadless s;
  InitialiserComposantsUI();
  // No fixture here, so the name is that of the test executable itself and the caption below
  // follows it.
  EXPECT_EQ(NomProgramme(), "test_ui_messages");
  s.script("voir", [](TSessionHeadless& x) {
    EXPECT_EQ(x.topModalForm()->Caption(), "test_ui_messages - Information");
    x.topModalForm()->ModalResult = mrOk;
  });
  AfficherMessage(true, "Bonjour", "", 0, 8, nullptr, 0, 0, 0, true);
  FinaliserComposantsUI();
}

TEST_F(MessagesTest, AConfirmationAsksYesOrNo) {
  s.script("voir et refuser", [](TSessionHeadless& x) {
    TCustomForm* f = x.topModalForm();
    EXPECT_EQ(f->Caption(), "korvale-server - Confirmation");
    // A TColor holds blue, green and red from high to low, so this is red CC with green and blue
    // 99.
    EXPECT_EQ(f->Color(), 0x009999CC);
    EXPECT_EQ(f->ClientWidth(), 500);
    EXPECT_EQ(f->ClientHeight(), 155);
    EXPECT_EQ(Boutons(x), (std::vector<std::string>{"BoutonMDBYes", "BoutonMDBNo"}));
    EXPECT_EQ(x.find("BoutonMDBYes").Caption(), " &Oui ");
    TControl& non = x.find("BoutonMDBNo");
    // The last button ends 4 pixels from the right edge of the 500-pixel client area.
    EXPECT_EQ(non.Left() + non.Width(), 500 - 4);
    EXPECT_EQ(non.Top(), 4);
    EXPECT_EQ(non.Height(), 25);
    EXPECT_TRUE(x.find("ImageConfirmationND").Visible());
    EXPECT_FALSE(x.find("ImageInformationND").Visible());
    VerifierImageReference(x, *f, "message_confirmation");
    x.click("BoutonMDBNo");
  });
  // The accents are single Latin-1 bytes. The literal is cut after \xE9 because a hexadecimal
  // escape would otherwise swallow the f that follows.
  EXPECT_EQ(Demander("Voulez-vous supprimer l'\xE9l\xE8ve ?\\crlf\\Cette op\xE9ration est d\xE9" "finitive.", 1, 3,
                     "Suppression"),
            mrNo);
  // Escape takes the No button when there is no Cancel, and Enter takes Yes.
  s.scriptKey(VK_ESCAPE);
  EXPECT_EQ(Demander("Continuer ?", 1, 3), mrNo);
  s.scriptKey(VK_RETURN);
  EXPECT_EQ(Demander("Continuer ?", 1, 3), mrYes);
  EXPECT_EQ(NombreMessagesEnAttente(), 0u);
}

// The flags add up: 1 is Yes, 2 No, 4 Cancel and 8 OK, so 7 shows the first three and 12 shows
// Cancel and OK. 195 is 1 + 2 + 64 + 128, the last two bringing the "to all" buttons. Enter
// answers Yes or OK; Escape answers Cancel if present, otherwise No, otherwise OK.
TEST_F(MessagesTest, FlagsChooseTheButtonsAndTheirRoles) {
  struct Cas {
    uint8_t drapeaux;
    std::vector<std::string> boutons;
    TModalResult entree, echap;
  } cas[] = {
      {3, {"BoutonMDBYes", "BoutonMDBNo"}, mrYes, mrNo},
      {5, {"BoutonMDBYes", "BoutonMDBCancel"}, mrYes, mrCancel},
      {7, {"BoutonMDBYes", "BoutonMDBNo", "BoutonMDBCancel"}, mrYes, mrCancel},
      {8, {"BoutonMDBOk"}, mrOk, mrOk},
      {12, {"BoutonMDBCancel", "BoutonMDBOk"}, mrOk, mrCancel},
      {195, {"BoutonMDBYes", "BoutonMDBYesToAll", "BoutonMDBNo", "BoutonMDBNoToAll"}, mrYes, mrNo},
  };
  for (const Cas& c : cas) {
    for (uint16_t touche : {VK_RETURN, VK_ESCAPE}) {
      s.script("boutons", [&](TSessionHeadless& x) {
        EXPECT_EQ(Boutons(x), c.boutons) << int(c.drapeaux);
        // The OK button confirms when Cancel stands beside it and merely closes when it is alone,
        // and its caption says which.
        if (c.drapeaux == 12) {
          EXPECT_EQ(x.find("BoutonMDBOk").Caption(), " Valider ");
        }
        if (c.drapeaux == 8) {
          EXPECT_EQ(x.find("BoutonMDBOk").Caption(), " Fermer ");
        }
        x.key(touche);
      });
      EXPECT_EQ(Demander("Question", 0, c.drapeaux), touche == VK_RETURN ? c.entree : c.echap) << int(c.drapeaux);
    }
  }
  // Other flags: no button; the close box answers 2.
  s.script("fermer", [](TSessionHeadless& x) {
    EXPECT_TRUE(Boutons(x).empty());
    x.topModalForm()->Close();
  });
  EXPECT_EQ(Demander("Sans bouton", 3, 0), mrCancel);
}

// Kind 0 appears twice because its title also depends on the flags: with Yes and No it reads
// Confirmation, yet the colour and the picture stay those of kind 0. Kind 5 shows none of the
// three pictures.
TEST_F(MessagesTest, KindsGiveTitlesAndColours) {
  struct Cas {
    uint8_t genre, drapeaux;
    const char* titre;
    TColor couleur;
    const char* image;
  } cas[] = {
      {0, 8, "Information", 0x0099CC99, "ImageInformationND"}, {0, 3, "Confirmation", 0x0099CC99, "ImageInformationND"},
      {2, 8, "Conseil", 0x0099CC99, "ImageInformationND"},     {3, 8, "Information", 0x0099CC99, "ImageInformationND"},
      {4, 8, "Aide", 0x00CCCC99, "ImageAideND"},               {5, 8, "Alerte", clRed, nullptr},
  };
  for (const Cas& c : cas) {
    s.script("voir", [&](TSessionHeadless& x) {
      EXPECT_EQ(x.topModalForm()->Caption(), std::string("korvale-server - ") + c.titre);
      EXPECT_EQ(x.topModalForm()->Color(), c.couleur);
      EXPECT_EQ(x.find("PanelPourLesBoutons").Color(), c.couleur);
      EXPECT_EQ(x.find("PanelTitreTexteScrollbar").Color(), clWhite);
      for (const char* i : {"ImageInformationND", "ImageConfirmationND", "ImageAideND"})
        EXPECT_EQ(x.find(i).Visible(), c.image && std::string(i) == c.image) << i;
      // Ends the modal loop directly, so the same script serves cases with different buttons.
      x.topModalForm()->ModalResult = mrOk;
    });
    Demander("Texte", c.genre, c.drapeaux);
  }
}

TEST_F(MessagesTest, RequestsNotShownOrNotDisplayedNowAnswerAtOnce) {
  // A message that is not to be shown gets the affirmative answer of its buttons, OK or Yes, and
  // never enters the queue.
  EXPECT_EQ(AfficherMessage(false, "x", "", 0, 8, nullptr, 0, 0, 0, true), mrOk);
  EXPECT_EQ(AfficherMessage(false, "x", "", 1, 3, nullptr, 0, 0, 0, true), mrYes);
  EXPECT_EQ(NombreMessagesEnAttente(), 0u);
  // Deferred: the caller gets mrCancel at once, which is not the user's answer, and the message
  // waits in the queue.
  EXPECT_EQ(AfficherMessage(true, "plus tard", "", 3, 8, nullptr, 0, 0, 0, false), mrCancel);
  EXPECT_EQ(NombreMessagesEnAttente(), 1u);
  s.script("plus tard", [](TSessionHeadless& x) {
    EXPECT_EQ(x.find("LabelTexte").Caption(), "plus tard");
    x.click("BoutonMDBOk");
  });
  EXPECT_EQ(AfficherMessagesEnAttente(), mrOk);
  EXPECT_EQ(AfficherMessagesEnAttente(), mrCancel);   // nothing left to show
}

TEST_F(MessagesTest, ATimedMessageClosesItself) {
  s.script("attendre", [](TSessionHeadless& x) {
    // The session's clock moves only when told to, so the limit is checked to the millisecond:
    // still open at 4999, closed at 5000.
    x.advance(4999);
    EXPECT_NE(x.topModalForm(), nullptr);
    x.advance(1);
  });
  EXPECT_EQ(AfficherMessageTemporise("Sauvegarde termin\xE9" "e", "", 5000, 0, 8, 0, true), mrOk);
}

// Two requests arrive while a first box is open. The question opens on top and is answered yes,
// then the first box is answered no, and the notice comes last. Each caller must receive its own
// result although the modal loops are nested.
TEST_F(MessagesTest, EachRequestGetsItsOwnAnswer) {
  int32_t notice = -1, question = -1;
  s.script("pendant la premiere", [&](TSessionHeadless& x) {
    notice = Demander("Une notice", 3, 8);          // queued: shown after this one
    question = Demander("Une question ?", 1, 3);    // over this one at once
    // The question has already been answered and removed by now, which is why it is not counted.
    EXPECT_EQ(NombreMessagesEnAttente(), 2u);      // this one and the notice
    x.click("BoutonMDBNo");
  });
  s.script("la question", [](TSessionHeadless& x) {
    EXPECT_EQ(x.find("LabelTexte").Caption(), "Une question ?");
    x.click("BoutonMDBYes");
  });
  s.script("la notice", [](TSessionHeadless& x) {
    EXPECT_EQ(x.find("LabelTexte").Caption(), "Une notice");
    x.click("BoutonMDBOk");
  });
  EXPECT_EQ(Demander("La premi\xE8re ?", 1, 3), mrNo);
  // The queued notice returned mrCancel straight away, long before its OK button was clicked.
  EXPECT_EQ(notice, mrCancel);
  EXPECT_EQ(question, mrYes);
  EXPECT_EQ(NombreMessagesEnAttente(), 0u);
  EXPECT_EQ(s.pendingScripts(), 0u);
}

TEST_F(MessagesTest, LongTextsScrollShortOnesKeepTheLeastHeight) {
  std::string texte;
  // The marker is the literal text \crlf\, which the message box turns into a line break.
  for (int i = 0; i < 60; ++i) texte += "Ligne " + std::to_string(i) + "\\crlf\\";
  s.script("long", [](TSessionHeadless& x) {
    auto* m = FicheModeleMessage();
    // The form stops growing at 455, of which 418 are left for the text.
    EXPECT_EQ(x.topModalForm()->ClientHeight(), 455);
    EXPECT_TRUE(m->ScrollBarTitreEtTexte->Visible());
    int32_t h = m->PanelTitreEtTexte->Height();
    EXPECT_GT(h, 418);
    EXPECT_EQ(m->ScrollBarTitreEtTexte->Max(), h - 418);
    EXPECT_EQ(m->ScrollBarTitreEtTexte->Height(), 418);
    EXPECT_GE(h, m->LabelTexte->Top() + m->LabelTexte->Height());   // the whole text can be reached
    m->ScrollBarTitreEtTexte->SetPosition(m->ScrollBarTitreEtTexte->Max());
    // Scrolled to the end, the bottom of the text meets the bottom of the visible area. With a
    // height of 1000, Max is 582 and Top is -582.
    EXPECT_EQ(m->PanelTitreEtTexte->Top(), 418 - h);
    x.click("BoutonMDBOk");
  });
  Demander(texte, 3, 8, "Beaucoup de lignes");
  s.script("court", [](TSessionHeadless& x) {
    auto* m = FicheModeleMessage();
    // Two short lines would need less, but the form never goes under 155 with texts.
    EXPECT_EQ(x.topModalForm()->ClientHeight(), 155);
    EXPECT_FALSE(m->ScrollBarTitreEtTexte->Visible());
    EXPECT_EQ(m->LabelTexte->Caption(), "a\r\nb \\n c");   // only the marker breaks the line
    EXPECT_EQ(m->LabelTexte->Top(), 4 + m->LabelTitre->Height() + 15);
    x.click("BoutonMDBOk");
  });
  Demander("a\\crlf\\b \\n c", 3, 8, "Titre");
}

TEST_F(MessagesTest, AnEmbeddedControlTakesThePlaceOfTheTexts) {
  TForm* ecran = new TForm(&Application());
  auto* controle = new TLumPanel(ecran);
  controle->SetParent(ecran);
  controle->SetBounds(7, 8, 200, 100);
  s.script("controle", [&](TSessionHeadless& x) {
    TCustomForm* f = x.topModalForm();
    EXPECT_EQ(controle->Parent(), f);
    // The control keeps its size and the form fits around it: 58 + 200 + 4 = 262 wide, and 4 + 100
    // + 33 = 137 high, which is below the least height used for texts.
    EXPECT_EQ(f->ClientWidth(), 262);
    EXPECT_EQ(f->ClientHeight(), 137);
    EXPECT_EQ(controle->Left(), 58);
    EXPECT_EQ(controle->Top(), 4);
    x.click("BoutonMDBOk");
  });
  EXPECT_EQ(AfficherMessage(true, "", "", 3, 8, controle, 0, 0, 0, true), mrOk);
  // The control returns to its first parent, and the borrowed button panel returns to the model
  // form, ready for the next message.
  EXPECT_EQ(controle->Parent(), ecran);
  EXPECT_EQ(FicheModeleMessage()->PanelPourLesBoutons->Parent(), FicheModeleMessage());
}

TEST_F(MessagesTest, ADisplayThatThrowsLeavesTheQueueUsable) {
  // No script: the wait throws.
  EXPECT_THROW(Demander("Sans r\xE9ponse", 3, 8), EAttenteSansScript);
  // The failed message must leave the queue and the "displaying" state must be cleared, or later
  // messages would wait behind it. The borrowed panels must be back as well, as the second message
  // proves by using them.
  EXPECT_EQ(NombreMessagesEnAttente(), 0u);
  EXPECT_FALSE(AffichageMessagesEnCours());
  EXPECT_EQ(FicheModeleMessage()->PanelPourLesImages->Parent(), FicheModeleMessage());
  s.scriptClick("BoutonMDBOk");
  EXPECT_EQ(Demander("Ensuite", 3, 8), mrOk);
}

TEST_F(MessagesTest, TheEngineMessagesComeHere) {
  s.script("moteur", [](TSessionHeadless& x) {
    EXPECT_EQ(x.topModalForm()->Caption(), "korvale-server - Information");
    x.click("BoutonMDBOk");
  });
  EXPECT_EQ(korvale::AfficherMessage(true, "Base ouverte", "", kmInformation, bmOk), mrOk);
  // A deferred notice never blocks its caller: it shows on a later turn.
  AfficherMessageDiffere("Archivage termin\xE9", "Archivage", 5000, 8);
  // The call has returned with the notice still waiting; processMessages is the later turn that
  // shows it.
  EXPECT_EQ(NombreMessagesEnAttente(), 1u);
  s.scriptClick("BoutonMDBOk");
  s.processMessages();
  EXPECT_EQ(NombreMessagesEnAttente(), 0u);
  EXPECT_EQ(s.pendingScripts(), 0u);
}

TEST_F(MessagesTest, WithoutTheQueueTheSystemBoxAnswers) {
  // With the queue gone, requests fall back to the standard dialogue, whose buttons are named Yes
  // and OK instead of BoutonMDBYes and BoutonMDBOk.
  FinaliserVclDialogue();
  s.scriptClick("Yes");
  EXPECT_EQ(Demander("Sans file", 1, 3), mrYes);
  s.scriptClick("OK");
  EXPECT_EQ(Demander("Sans file", 3, 8), mrOk);
  // Put back because TearDown finalises all the UI components and expects the queue among them.
  InitialiserVclDialogue();
}

}  // namespace
}  // namespace korvale
