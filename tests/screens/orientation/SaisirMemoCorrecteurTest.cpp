// The memo window, driven through real input.
#include "screens/orientation/SaisirMemoCorrecteur.h"

#include <gtest/gtest.h>

#include <string>

#include "screens/InitialisationEcrans.h"
#include "tests/screens/orientation/StatOrientationDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/Orthographe.h"
#include "toolkit/ui/SessionHeadless.h"

namespace korvale {
namespace {

class SaisieMemo : public essai::StatOrientationDeTest {
 protected:
  void SetUp() override {
    StatOrientationDeTest::SetUp();
    InitialiserEcrans();
    LargeurMemo = 539;
    HauteurMemo = 155;
  }
  TFicheSaisirMemoCorrecteur& Fiche() {
    TFicheSaisirMemoCorrecteur* f = FicheSaisirMemoOuverte();
    if (f == nullptr) throw std::runtime_error("memo window not open");
    return *f;
  }
  TSessionHeadless session;
};

// Enter validates, Shift+Enter breaks the line; the text comes back with its line break.
TEST_F(SaisieMemo, EnterValidatesAndShiftEnterBreaksTheLine) {
  std::string texte = "Projet : ";
  session.script("memo", [this](TSessionHeadless& x) {
    EXPECT_EQ(Fiche().LabelMemo->Caption(), "Commentaire");
    EXPECT_TRUE(Fiche().MemoTexte->Focused());
    x.key(VK_END);
    x.typeText("bac pro");
    x.key(VK_RETURN, ssShift);
    x.typeText("internat");
    x.processMessages();
    VerifierImageReference(x, Fiche(), "saisir_memo");
    x.key(VK_RETURN);
  });
  EXPECT_TRUE(SaisirMemo("Commentaire", 0, 0, 400, texte, 255));
  EXPECT_EQ(texte, "Projet : bac pro\r\ninternat");
  // Escape gives the text back unchanged.
  session.script("escape", [](TSessionHeadless& x) {
    x.typeText("oubli");
    x.key(VK_ESCAPE);
  });
  EXPECT_FALSE(SaisirMemo("Commentaire", 0, 0, 400, texte, 255));
  EXPECT_EQ(texte, "Projet : bac pro\r\ninternat");
}

// The first use opens at 539 x 155 whatever width is asked, in the middle of the screen for
// (0, 0); an enlarged window opens enlarged next time, at the point asked.
TEST_F(SaisieMemo, TheWindowKeepsItsSizeAndStandsWhereAsked) {
  std::string texte;
  session.script("premier", [this](TSessionHeadless& x) {
    TFicheSaisirMemoCorrecteur& f = Fiche();
    EXPECT_EQ(f.Width(), 539);
    EXPECT_EQ(f.Height(), 155);
    EXPECT_EQ(f.Left(), (1280 - 539) / 2);
    EXPECT_EQ(f.Top(), (1024 - 155) / 2);
    f.SetBounds(f.Left(), f.Top(), 700, 300);  // as the user's drag of its border
    x.click("BtnAnnule");
  });
  EXPECT_FALSE(SaisirMemo("Commentaire", 0, 0, 250, texte, 255));
  EXPECT_EQ(LargeurMemo, 700);
  EXPECT_EQ(HauteurMemo, 300);
  session.script("second", [this](TSessionHeadless& x) {
    TFicheSaisirMemoCorrecteur& f = Fiche();
    EXPECT_EQ(f.Width(), 700);
    EXPECT_EQ(f.Height(), 300);
    EXPECT_EQ(f.Left(), 120);
    EXPECT_EQ(f.Top(), 80);
    x.click("BtnValider");
  });
  EXPECT_TRUE(SaisirMemo("Commentaire", 120, 80, 400, texte, 255));
}

// Typing stops at the length asked.
TEST_F(SaisieMemo, TypingStopsAtTheLimit) {
  std::string texte;
  session.script("limite", [](TSessionHeadless& x) {
    x.typeText("abcdefghijklmnop");
    x.key(VK_RETURN);
  });
  EXPECT_TRUE(SaisirMemo("Commentaire", 0, 0, 400, texte, 10));
  EXPECT_EQ(texte, "abcdefghij");
}

}  // namespace
}  // namespace korvale
