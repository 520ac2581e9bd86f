/*
 * Checks the spelling checker alone, then through the memo that underlines mistakes and walks the
 * user through them, and last the list control used for the suggestions. The checker turns a text
 * into faulty words with their place and length, and the memo relies on it for its count, its red
 * marks and its dialog. Dialogs are answered by scripts queued on the headless session before the
 * call that opens them. The tests that need the French dictionary skip themselves when it is
 * absent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ImagesDeTest.h"
#include "toolkit/ui/ListeTextes.h"
#include "toolkit/ui/Orthographe.h"
#include "toolkit/ui/SessionHeadless.h"

namespace korvale {
namespace {

// The French dictionary comes from a package; without it these tests have nothing to check.
#define EXIGER_DICTIONNAIRE(c)                                                                \
  if (!(c).Disponible())                                                                      \
    GTEST_SKIP() << "no French hunspell dictionary (install hunspell-fr): spelling not checked"

TEST(Orthographe, FlagsAMisspeltFrenchWordAndNotACorrectOne) {
  TSessionHeadless s;
  TCorrecteurOrthographique c(nullptr);
  // The macro leaves the test body through GTEST_SKIP, so it must stand in the test itself, ahead
  // of the checks that need the dictionary.
  EXIGER_DICTIONNAIRE(c);
  EXPECT_EQ(c.Langue(), "fr_FR");
  for (const char* bon : {"élève", "appréciation", "Très", "l'élève", "l’élève", "peut-être", "aujourd'hui",
                          "trimestre", "être"})
    EXPECT_TRUE(c.MotCorrect(bon)) << bon;
  for (const char* faux : {"elevve", "apréciation", "trimèstre", "travaile"}) EXPECT_FALSE(c.MotCorrect(faux)) << faux;
  std::vector<TMotFautif> f = c.MotsFautifs("Élève sérieux, bon trimèstre : 12,5 en 3e. Travaile bien");
  ASSERT_EQ(f.size(), 2u);
  // Places count characters, not bytes: É, è and é come earlier and take two bytes each in UTF-8,
  // so the byte offset would be 22, and the word's byte length 10 instead of 9.
  EXPECT_EQ(f[0], (TMotFautif{19, 9, "trimèstre"}));
  EXPECT_EQ(f[1].Mot, "Travaile");
  EXPECT_EQ(f[1].Debut, 43);
  EXPECT_EQ(c.CompterErreurs("Un très bon trimestre."), 0);
  std::vector<std::string> sug = c.Suggestions("trimèstre");
  // The order of the suggestions is left open; the right word only has to be among them.
  EXPECT_NE(std::find(sug.begin(), sug.end(), "trimestre"), sug.end());
  // Ignored and added words are accepted from then on, whatever their case.
  c.IgnorerToujours("Korvale");
  EXPECT_TRUE(c.MotCorrect("KORVALE"));
  c.AjouterAuDictionnaire("Belcroftien");
  EXPECT_TRUE(c.MotCorrect("Belcroftien"));
}

TEST(Orthographe, OddTextsGiveWordsInsideTheText) {
  TCorrecteurOrthographique c(nullptr);
  EXIGER_DICTIONNAIRE(c);
  // The bricks mix letters, both apostrophes, hyphens and line ends with \xff and a lone \xc3,
  // which are not valid UTF-8, so the word splitter also meets broken text.
  const std::string Briques[] = {"a", "é", "'", "’", "-", "--", "3", " ", "\xff", "\xc3", "Œ", "trimèstre", "l'", "\r\n"};
  uint32_t graine = 777;
  for (int essai = 0; essai < 300; ++essai) {
    std::string texte;
    for (int k = 0; k < 1 + essai % 25; ++k) {
      // Unsigned arithmetic wraps, so the sequence is the same on each run. The upper half picks
      // the brick because the low bits of such a generator repeat quickly.
      graine = graine * 1103515245u + 12345u;
      texte += Briques[(graine >> 16) % std::size(Briques)];
    }
    // Debut and Longueur count code points, so the limit comes from the decoded text; texte.size()
    // would be too loose for accented letters.
    int32_t n = static_cast<int32_t>(VersCodePoints(texte).size());
    for (const TMotFautif& m : c.MotsFautifs(texte)) {
      EXPECT_GE(m.Debut, 0);
      EXPECT_GT(m.Longueur, 0);
      EXPECT_LE(m.Debut + m.Longueur, n) << texte;
    }
  }
  // Numbers and codes are not words; a word glued to a digit is left alone.
  EXPECT_EQ(c.CompterErreurs("3e 12h30 B2i 2nde"), 0);
}

TEST(Orthographe, MissingDictionaryAcceptsEverythingAndSaysSo) {
  TSessionHeadless s;
  TCorrecteurOrthographique c(nullptr);
  EXPECT_FALSE(c.ChargerDictionnaire("xx_XX"));
  EXPECT_FALSE(c.ChargerDictionnaire("../fr_FR"));   // a bare name only
  EXPECT_FALSE(c.Disponible());
  EXPECT_TRUE(c.MotCorrect("elevve"));
  EXPECT_EQ(c.CompterErreurs("elevve trimèstre"), 0);
  EXPECT_TRUE(c.Suggestions("elevve").empty());
  TForm* f = new TForm(&Application());
  auto* m = new TMemoOrthographe(f);
  m->SetParent(f);
  m->SetCorrecteur(&c);
  m->SetText("elevve");
  // The script is queued first because the check below waits on its message box. That no script is
  // pending afterwards proves that the message did appear.
  s.script("warning", [](TSessionHeadless& x) {
    EXPECT_NE(x.find("Message").Caption().find("dictionnaire"), std::string::npos);
    x.click("OK");
  });
  // With no dictionary the check still returns true: false is kept for a cancelled check, as the
  // sequence test below shows.
  EXPECT_TRUE(m->VerifierOrthographe());
  EXPECT_EQ(m->Text(), "elevve");
  EXPECT_EQ(s.pendingScripts(), 0u);
  delete f;   // the field lets go of the checker first
}

TEST(Orthographe, LiveSpellingUnderlinesTheMisspeltWords) {
  TSessionHeadless s;
  TForm* f = new TForm(&Application());
  f->SetName("Fiche");
  f->SetBounds(10, 10, 320, 160);
  auto* c = new TCorrecteurOrthographique(f);
  EXIGER_DICTIONNAIRE(*c);
  auto* m = new TMemoOrthographe(f);
  m->SetName("Appreciation");
  m->SetParent(f);
  m->SetBounds(10, 10, 280, 80);
  f->Show();
  s.click(m);
  s.typeText("Bon travail");
  EXPECT_EQ(m->CompterErreurs(), 0);   // no checker yet
  m->SetCorrecteur(c);
  EXPECT_EQ(m->CompterErreurs(), 0);
  // Taken before the mistake is typed, this image proves that the form has no red of its own in
  // the band that gets counted.
  TBitmap propre = s.render(*f);
  s.typeText(" ce trimèstre");
  ASSERT_EQ(m->MotsFautifs().size(), 1u);
  EXPECT_EQ(m->MotsFautifs()[0].Mot, "trimèstre");
  // Red pixels under the word, none where the text is right.
  TBitmap img = s.render(*f);
  s.snapshot(*f, test::CheminTemporaire("korvale_ui_orthographe.png"));
  // Counts pure red pixels in the top 20 rows of the field, from x1 up to but not including x2.
  // The x values are relative to the field; its screen origin less the form's position turns them
  // into places in the rendered image.
  auto rouges = [&](TBitmap& b, int32_t x1, int32_t x2) {
    int n = 0;
    TPoint o = m->ClientToScreen({0, 0});
    for (int32_t y = 0; y < 20; ++y)
      for (int32_t x = x1; x < x2; ++x)
        n += b.Canvas().GetPixel(o.X - f->Left() + x, o.Y - f->Top() + y) == static_cast<TColor>(clRed);
    return n;
  };
  EXPECT_EQ(rouges(propre, 0, 270), 0);
  EXPECT_GT(rouges(img, 90, 200), 5);
  EXPECT_EQ(rouges(img, 0, 60), 0);
  m->SetLiveSpelling(false);
  TBitmap sans = s.render(*f);
  EXPECT_EQ(rouges(sans, 0, 270), 0);
  // The checker goes while the field still points to it, the reverse of the order in the test
  // above.
  delete c;   // the field forgets a freed checker
  EXPECT_EQ(m->Correcteur(), nullptr);
  EXPECT_EQ(m->CompterErreurs(), 0);
}

TEST(Orthographe, InteractiveCheckReplacesIgnoresAndCancelsThroughScripts) {
  TSessionHeadless s;
  TForm* f = new TForm(&Application());
  f->SetName("Fiche");
  f->SetBounds(10, 10, 320, 160);
  auto* c = new TCorrecteurOrthographique(f);
  EXIGER_DICTIONNAIRE(*c);
  auto* m = new TMemoOrthographe(f);
  m->SetName("Appreciation");
  m->SetParent(f);
  m->SetBounds(10, 10, 280, 80);
  m->SetCorrecteur(c);
  f->Show();
  m->SetText("Elevve sérieux.\r\nBon trimèstre, elevve motivé.");
  // Each stop of the dialog uses up one script, in the order they were queued, so the scripts must
  // follow the order of the mistakes in the text.
  s.script("first word: replace by a typed word", [&](TSessionHeadless& x) {
    EXPECT_EQ(x.find("MotInconnu").Caption(), "Elevve");
    EXPECT_EQ(m->SelText(), "Elevve");
    x.snapshot(*x.topModalForm(), test::CheminTemporaire("korvale_ui_orthographe_dialogue.png"));
    // The replacement touches this occurrence only: the later "elevve" is still met by the third
    // script and stays in the final text.
    x.find<TEdit>("Remplacement").SetText("Élève");
    x.click("Remplacer");
  });
  s.script("second word: pick the suggestion", [](TSessionHeadless& x) {
    EXPECT_EQ(x.find("MotInconnu").Caption(), "trimèstre");
    auto& l = x.find<TListeTextes>("Suggestions");
    auto it = std::find(l.Items().begin(), l.Items().end(), "trimestre");
    ASSERT_NE(it, l.Items().end());
    int32_t i = static_cast<int32_t>(it - l.Items().begin());
    // The row is selected before its rectangle is asked for, since selecting scrolls the list and
    // so moves the rows. The double click then replaces the word without the button.
    l.SetItemIndex(i);
    x.doubleClick(&l, {20, l.ItemRect(i).Top + 3});
  });
  s.script("third word: ignore it for good", [](TSessionHeadless& x) { x.click("IgnorerTout"); });
  s.script("end message", [](TSessionHeadless& x) {
    EXPECT_EQ(x.topModalForm()->Name(), "MessageDlg");
    x.click("OK");
  });
  EXPECT_TRUE(m->VerifierOrthographe());
  EXPECT_EQ(m->Text(), "Élève sérieux.\r\nBon trimestre, elevve motivé.");
  // "elevve" is still in the text, so a count of zero shows that IgnorerTout made the checker
  // accept it.
  EXPECT_EQ(m->CompterErreurs(), 0);
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_TRUE(s.failures().empty());

  // A sequence: the end message only after the last check; a cancel stops the rest.
  m->SetText("Un travaile.");
  c->OuvrirSequence();
  // Ignorer passes over the word once only: the next check stops on "travaile" again, which gives
  // the Escape below a dialog to cancel.
  s.scriptClick("Ignorer");
  EXPECT_TRUE(m->VerifierOrthographe());   // no end message: not the last check
  s.scriptKey(VK_ESCAPE);
  EXPECT_FALSE(m->VerifierOrthographe());
  EXPECT_TRUE(c->Annule());
  EXPECT_FALSE(m->VerifierOrthographe());  // cancelled: nothing asked any more
  // Closing the sequence also ends the effect of the cancel, as the check on "Très bien." runs
  // through to its message again.
  c->FermerSequence();
  EXPECT_EQ(m->Text(), "Un travaile.");
  // A field without mistakes asks nothing but still ends with the message.
  m->SetText("Très bien.");
  s.scriptClick("OK");
  EXPECT_TRUE(m->VerifierOrthographe());
  EXPECT_EQ(s.pendingScripts(), 0u);
}

TEST(ListeTextes, SelectsByClickAndKeysAndScrollsToTheSelection) {
  TSessionHeadless s;
  TForm* f = new TForm(&Application());
  f->SetName("Fiche");
  f->SetBounds(10, 10, 240, 200);
  auto* l = new TListeTextes(f);
  l->SetName("Liste");
  l->SetParent(f);
  // Thirty rows do not fit in a height of 100, so the scroll bar shows and End has to scroll.
  l->SetBounds(10, 10, 150, 100);
  std::vector<std::string> items;
  for (int i = 0; i < 30; ++i) items.push_back("Ligne " + std::to_string(i));
  l->SetItems(items);
  int clics = 0, doubles = 0;
  l->OnClick = [&](TComponent*) { ++clics; };
  l->OnDblClick = [&](TComponent*) { ++doubles; };
  f->Show();
  EXPECT_TRUE(l->ScrollInfo(SB_VERT).Visible);
  s.click(l, {20, l->ItemRect(2).Top + 3});
  EXPECT_EQ(l->ItemIndex(), 2);
  EXPECT_EQ(clics, 1);
  s.key(VK_END);
  EXPECT_EQ(l->ItemIndex(), 29);
  EXPECT_GT(l->TopIndex(), 0);
  EXPECT_LE(l->ItemRect(29).Bottom, l->ClientHeight());
  s.key(VK_RETURN);
  EXPECT_EQ(doubles, 1);
  l->SetItemIndex(0);   // by code: no click event
  // The two clicks are the mouse click on row 2 and the End key, which counts as a choice by the
  // user; Return raised OnDblClick instead.
  EXPECT_EQ(clics, 2);
  EXPECT_EQ(l->TopIndex(), 0);
  s.snapshot(*f, test::CheminTemporaire("korvale_ui_listetextes.png"));
  // Emptying the list drops the selection from row 0 to -1, the value for no selection.
  l->SetItems({});
  EXPECT_EQ(l->ItemIndex(), -1);
  s.key(VK_DOWN);   // nothing to select, no crash
  EXPECT_EQ(l->ItemIndex(), -1);
}

}  // namespace
}  // namespace korvale
