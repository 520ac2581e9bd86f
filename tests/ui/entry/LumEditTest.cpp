/*
 * Drives a numeric edit field and the modal duration entry as a user would, with typed text, keys
 * and clicks sent through a headless session, then checks the resulting text, caret and value. The
 * field tests act directly on a focused field of a shown form. The duration tests queue a script
 * first and then call Saisir, which returns only once the entry has ended; the script runs in
 * between, while the field is open.
 */
#include <gtest/gtest.h>

#include "toolkit/ui/Clipbrd.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/entry/LumEdit.h"

namespace korvale {
namespace {

// A focused numeric field on a shown window, caret at the start, nothing selected.
struct FicheNombre {
  TForm* f;
  TLumEdit* e;
  FicheNombre() {
    f = new TForm(&Application());
    f->SetBounds(20, 20, 300, 120);
    e = new TLumEdit(f);
    e->SetParent(f);
    e->SetBounds(10, 10, 120, 22);
    e->AutoSelect = false;
    f->Show();
    e->SetFocus();
    e->SetSelStart(0);
  }
};

TEST(LumEdit, TypingKeepsTheFormat) {
  TSessionHeadless s;
  FicheNombre d;
  struct Pas {
    const char* quoi;
    std::function<void()> faire;
    const char* texte;
    int32_t caret;
  };
  // The steps share one field and each starts from the text and caret the one before left, so
  // their order matters. Carets count the characters to their left: in 5,70 position 1 is before
  // the comma and 2 after it. Backspace at 3 removes the 7, the 0 moves up and a new 0 fills the
  // end.
  const Pas pas[] = {
      {"5 replaces the leading zero", [&] { s.typeText("5"); }, "5,00", 1},
      {"the comma jumps after the separator", [&] { s.typeText(","); }, "5,00", 2},
      {"7 overwrites the first decimal", [&] { s.typeText("7"); }, "5,70", 3},
      {"a digit at the end is dropped", [&] { s.typeText("0"); s.typeText("9"); }, "5,70", 4},
      {"Backspace on a decimal appends a zero", [&] { d.e->SetSelStart(3); s.key(VK_BACK); }, "5,00", 2},
      {"Backspace on the separator only moves", [&] { s.key(VK_BACK); }, "5,00", 1},
      {"a digit before the separator is inserted", [&] { s.typeText("2"); }, "52,00", 2},
      {"Delete on the separator only moves", [&] { s.key(VK_DELETE); }, "52,00", 3},
      {"Delete on a decimal appends a zero", [&] { s.typeText("3"); d.e->SetSelStart(3); s.key(VK_DELETE); },
       "52,00", 3},
      {"deleting a whole digit", [&] { d.e->SetSelStart(1); s.key(VK_BACK); }, "2,00", 0},
      {"the only whole digit becomes 0", [&] { s.key(VK_DELETE); }, "0,00", 1},
      {"letters are dropped", [&] { s.typeText("a-+"); }, "0,00", 1},
      {"a selection is deleted from its end", [&] { d.e->SetValue(12.34); d.e->SelectAll(); s.typeText("8"); },
       "8,00", 1},
      {"Backspace deletes the selection only", [&] { d.e->SetValue(45.67); d.e->SetSelStart(1); d.e->SetSelLength(3);
                                                     s.key(VK_BACK); },
       "4,70", 1},
  };
  for (const Pas& p : pas) {
    p.faire();
    EXPECT_EQ(d.e->Text(), p.texte) << p.quoi;
    EXPECT_EQ(d.e->SelStart(), p.caret) << p.quoi;
  }
  // Three characters selected from position 1 of 45,67 are 5,6; the 4 and the 7 stay around the
  // separator.
  EXPECT_DOUBLE_EQ(d.e->Value(), 4.7);
}

TEST(LumEdit, DecimalsAreClampedAndPastingTypesEachCharacter) {
  TSessionHeadless s;
  FicheNombre d;
  struct Cas {
    int32_t demande, obtenu;
    const char* format;
    const char* texte;
  };
  // The request is held to 0..9. Each turn sets 3.25 with the decimals the turn before left: in
  // the last one the field has none, so the text is already down to 3 and one decimal gives 3,0.
  const Cas cas[] = {{12, 9, "0.000000000", "3,250000000"}, {-3, 0, "0", "3"}, {1, 1, "0.0", "3,0"}};
  for (const Cas& c : cas) {
    d.e->SetValue(3.25);
    d.e->SetDecimals(c.demande);
    EXPECT_EQ(d.e->Decimals(), c.obtenu);
    EXPECT_EQ(d.e->FormatValeur(), c.format);
    EXPECT_EQ(d.e->Text(), c.texte);
  }
  // Without decimals digits are inserted and separators dropped.
  d.e->SetDecimals(0);
  d.e->SetValue(0);
  d.e->SetSelStart(0);
  s.typeText("4,2");
  EXPECT_EQ(d.e->Text(), "42");

  d.e->SetDecimals(2);
  d.e->SetValue(0);
  d.e->SetSelStart(0);
  // Character by character: 1 replaces the leading zero, 2 is inserted, a is dropped, the comma
  // moves past the separator and 5 overwrites a decimal.
  Clipboard().SetAsText("12a,5");
  s.key('V', ssCtrl);
  EXPECT_EQ(d.e->Text(), "12,50");
  // Cut copies the selection and deletes it as the format allows.
  d.e->SetSelStart(3);
  d.e->SetSelLength(2);
  s.key('X', ssCtrl);
  EXPECT_EQ(Clipboard().AsText(), "50");
  EXPECT_EQ(d.e->Text(), "12,00");
  d.e->ReadOnly = true;
  s.typeText("9");
  EXPECT_EQ(d.e->Text(), "12,00");
}

TEST(LumEdit, TheRangeIsCheckedWhenTheFieldIsLeft) {
  TSessionHeadless s;
  FicheNombre d;
  auto* autre = new TEdit(d.f);
  autre->SetParent(d.f);
  autre->SetBounds(10, 50, 120, 22);
  int invalides = 0;
  d.e->OnInvalidEntry = [&](TComponent*) { ++invalides; };
  struct Cas {
    double min, max, valeur;
    int invalide;
  };
  // Both bounds belong to the range: 20 passes, 20.01 does not. Equal bounds turn the check off,
  // as 5..5 with 7 shows.
  const Cas cas[] = {{0, 0, 1e9, 0}, {1, 20, 0.5, 1}, {1, 20, 20, 0}, {1, 20, 20.01, 1}, {5, 5, 7, 0}};
  for (const Cas& c : cas) {
    invalides = 0;
    d.e->MinValue = c.min;
    d.e->MaxValue = c.max;
    d.e->SetValue(c.valeur);
    // The turn before left the focus on the other field; without it back here there would be
    // nothing to leave.
    d.e->SetFocus();
    autre->SetFocus();
    EXPECT_EQ(invalides, c.invalide) << c.min << ".." << c.max << " " << c.valeur;
  }
}

// A duration entry over a panel of a shown window; the message boxes are the library's.
class SaisieDureeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserComposantsUI();
    f = new TForm(&Application());
    f->SetBounds(20, 20, 300, 160);
    panel = new TPanel(f);
    panel->SetParent(f);
    panel->SetBounds(10, 10, 200, 60);
    ailleurs = new TButton(f);
    ailleurs->SetName("Ailleurs");
    ailleurs->SetParent(f);
    ailleurs->SetBounds(10, 100, 80, 24);
    f->Show();
  }
  void TearDown() override { FinaliserComposantsUI(); }
  // Returns true with the new duration in valeur, or false with valeur unchanged after a cancel or
  // a refusal. The maximum is in the unit of valeur, minutes by default: 1440 is 24 hours.
  bool Saisir(int32_t& valeur, int32_t maximum = 1440, bool decimal = false) {
    return SaisirDuree(panel, Rect(10, 10, 90, 32), false, decimal, 2, 0, maximum, valeur);
  }
  // The entry creates its own field, so scripts reach it through the focus; anything else focused
  // throws instead of giving a null reference.
  static TChampsSaisieDuree& Champ() {
    auto* c = dynamic_cast<TChampsSaisieDuree*>(Screen().FocusedWindow());
    if (!c) throw std::logic_error("no duration field has the focus");
    return *c;
  }
  TSessionHeadless s;
  TForm* f;
  TPanel* panel;
  TButton* ailleurs;
};

TEST_F(SaisieDureeTest, HoursAndMinutesRefuseSixToNineAsTheFirstMinuteDigit) {
  s.script("taper", [](TSessionHeadless& x) {
    TChampsSaisieDuree& c = Champ();
    EXPECT_EQ(c.Text(), "0h00");
    EXPECT_EQ(c.LargeurEntiereMax, 2);
    EXPECT_EQ(c.MaxLength, 5);
    EXPECT_TRUE(EstSaisieDureeEnCours());
    EXPECT_TRUE(EstSaisieEnCours());
    struct Pas {
      const char* touches;
      const char* texte;
      int32_t caret;
    } pas[] = {{"1", "1h00", 1}, {"h", "1h00", 2}, {"7", "1h00", 2}, {"3", "1h30", 3}, {"9", "1h39", 4}};
    // The 7 is refused with the caret at 2 and changes nothing, while 9 is accepted as the second
    // minute digit. The end is 1h39, or 60 + 39 = 99 minutes.
    for (const Pas& p : pas) {
      x.typeText(p.touches);
      EXPECT_EQ(c.Text(), p.texte) << p.touches;
      EXPECT_EQ(c.SelStart(), p.caret) << p.touches;
    }
    x.key(VK_RETURN);
  });
  int32_t valeur = 0;
  EXPECT_TRUE(Saisir(valeur));
  EXPECT_EQ(valeur, 99);
  EXPECT_FALSE(EstSaisieDureeEnCours());

  // Two whole digits fill the hours: the caret goes on to the minutes.
  valeur = 0;
  s.script("heures pleines", [](TSessionHeadless& x) {
    // The result is 12 * 60 + 45 = 765 minutes; Tab validates as Enter does.
    x.typeText("1245");
    EXPECT_EQ(Champ().Text(), "12h45");
    x.key(VK_TAB);
  });
  EXPECT_TRUE(Saisir(valeur));
  EXPECT_EQ(valeur, 765);
}

TEST_F(SaisieDureeTest, DecimalHoursComeBackInHundredths) {
  s.script("taper", [](TSessionHeadless& x) {
    TChampsSaisieDuree& c = Champ();
    EXPECT_EQ(c.Text(), "0,00");
    EXPECT_EQ(c.LargeurEntiereMax, 2);
    x.typeText("2.7");
    EXPECT_EQ(c.Text(), "2,70");
    x.key(VK_RETURN);
  });
  int32_t valeur = 0;
  EXPECT_TRUE(Saisir(valeur, 2400, true));
  EXPECT_EQ(valeur, 270);
}

TEST_F(SaisieDureeTest, OneEntryAtATimeAndLeavingWithTheMouseCancels) {
  s.script("seconde", [this](TSessionHeadless& x) {
    int32_t autre = 5;
    // The outer entry is still open here, so this second one is refused and its argument keeps the
    // 5.
    EXPECT_FALSE(Saisir(autre));
    EXPECT_EQ(autre, 5);
    x.typeText("2");
    x.click("Ailleurs");
  });
  int32_t valeur = 30;
  EXPECT_FALSE(Saisir(valeur));
  EXPECT_EQ(valeur, 30);
  EXPECT_NE(EtatSaisie & esAnnule, 0);
  s.script("echap", [](TSessionHeadless& x) { x.key(VK_ESCAPE); });
  EXPECT_FALSE(Saisir(valeur));
  // Ended from outside with validation: the text is taken.
  s.script("terminer", [](TSessionHeadless& x) {
    x.typeText("3");
    EXPECT_TRUE(TerminerSaisieEnCours(false));
  });
  valeur = 0;
  EXPECT_TRUE(Saisir(valeur));
  EXPECT_EQ(valeur, 180);
}

TEST_F(SaisieDureeTest, OutOfRangeShowsItsMessageOnceAndFails) {
  s.script("trop", [](TSessionHeadless& x) {
    // 3 makes 3h00, or 180 minutes against a maximum of 120; Enter then brings up the message box
    // that the next script closes.
    x.typeText("3");
    x.key(VK_RETURN);
  });
  int vus = 0;
  std::string texte;
  s.script("message", [&](TSessionHeadless& x) {
    ++vus;
    texte = x.find("LabelTexte").Caption();
    x.click("BoutonMDBOk");
  });
  int32_t valeur = 0;
  EXPECT_FALSE(Saisir(valeur, 120));
  EXPECT_EQ(valeur, 0);
  EXPECT_EQ(vus, 1);
  // The literal is split because a hex escape takes in every hex digit that follows it, and the e
  // of the word is one.
  EXPECT_EQ(texte, "La dur\xC3\xA9" "e doit \xC3\xAAtre comprise entre  0h00 et 2h00.");
  EXPECT_EQ(EtatSaisie, esValide | esValideParTouche | esErreur);
  EXPECT_EQ(s.pendingScripts(), 0u);
}

}  // namespace
}  // namespace korvale
