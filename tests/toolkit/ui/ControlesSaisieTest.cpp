/*
 * Exercises masked, numeric and time fields, a spinner, a page control, the message and input
 * dialogs and the clipboard through a headless session. The control tests build a form with Fiche,
 * place named controls on it with Sur, then type or click and compare the text, the value or the
 * count of refused keys; RenduPresent also draws the form and looks for the control in the image.
 * Dialog calls return only once answered, so their scripts are queued on the session beforehand.
 * In the clipboard test the steps share one clipboard and depend on their order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "ImagesDeTest.h"
#include "toolkit/ui/ChampsNumeriques.h"
#include "toolkit/ui/Clipbrd.h"
#include "toolkit/ui/ComCtrls.h"
#include "toolkit/ui/Dialogs.h"
#include "toolkit/ui/Mask.h"
#include "toolkit/ui/SessionHeadless.h"

namespace korvale {
namespace {

// The form belongs to Application(), so tests do not delete it. Its name is fixed, and an owner
// refuses two components of the same name, so a test makes one at a time.
TForm* Fiche(int32_t w = 320, int32_t h = 200) {
  TForm* f = new TForm(&Application());
  f->SetName("Fiche");
  f->SetBounds(10, 10, w, h);
  return f;
}

// Makes the form both owner and parent. Callers build r with Bounds, which takes a width and a
// height: Bounds(10, 10, 160, 21) ends at 170, 31. The name must be unique within the form.
template <class T>
T* Sur(TForm* f, const std::string& nom, TRect r) {
  T* c = new T(f);
  c->SetName(nom);
  c->SetParent(f);
  c->SetBoundsRect(r);
  return c;
}

// The window image is drawn and differs from an empty form where the control stands.
void RenduPresent(TSessionHeadless& s, TForm* f, TControl* c, const std::string& fichier) {
  std::string chemin = test::CheminTemporaire(fichier);
  s.snapshot(*f, chemin);
  EXPECT_GT(std::filesystem::file_size(chemin), 0u);
  TBitmap img = s.render(*f);
  TPoint o = c->ClientToScreen({0, 0});
  // The image starts at the form's outer corner, so the form's position is taken off the control's
  // screen position.
  TPoint base = {o.X - f->Left(), o.Y - f->Top()};
  bool different = false;
  // The colour at the control's centre is the reference: the loop passes as soon as another pixel
  // of the control differs from it, so a control of one flat colour fails.
  TColor fond = img.Canvas().GetPixel(base.X + c->Width() / 2, base.Y + c->Height() / 2);
  for (int32_t y = 0; y < c->Height() && !different; ++y)
    for (int32_t x = 0; x < c->Width() && !different; ++x)
      different = img.Canvas().GetPixel(base.X + x, base.Y + y) != fond;
  EXPECT_TRUE(different) << fichier << ": the control drew nothing";
}

TEST(MaskEdit, PhoneMaskKeepsOnlyDigitsAndShowsTheSeparators) {
  TSessionHeadless s;
  TForm* f = Fiche();
  auto* e = Sur<TMaskEdit>(f, "Telephone", Bounds(10, 10, 160, 21));
  // The part after the first semicolon, 0, keeps the separators out of Text; the last part is the
  // character shown for a blank position.
  e->SetEditMask("!99 99 99 99 99 99;0;-");
  f->Show();
  EXPECT_EQ(e->EditText(), "-- -- -- -- -- --");
  EXPECT_EQ(e->Text(), "");
  s.click(e);
  s.key(VK_HOME);
  // Ten digits fill five of the six pairs, and the a, the dot and the x are the three refusals
  // counted below.
  s.typeText("06a1.2x345678");
  EXPECT_EQ(e->EditText(), "06 12 34 56 78 --");
  EXPECT_EQ(e->Text(), "0612345678");
  EXPECT_EQ(e->Refus(), 3);
  // Backspace blanks the last digit; the separators stay.
  s.key(VK_END);
  s.typeText("\b");
  // The last pair was already blank, so backspacing from the end leaves the shown text as it was.
  EXPECT_EQ(e->EditText(), "06 12 34 56 78 --");
  s.key(VK_HOME);
  s.key(VK_RIGHT);
  // Deleting blanks the second position and does not pull the following digits to the left, which
  // would shift every pair.
  s.key(VK_DELETE);
  EXPECT_EQ(e->EditText(), "0- 12 34 56 78 --");
  // A blank between digits comes out as a space, while the blanks at the end are dropped.
  EXPECT_EQ(e->Text(), "0 12345678");
  // A value written with other separators keeps its digits.
  e->SetText("01.45.67.89.00");
  EXPECT_EQ(e->EditText(), "01 45 67 89 00 --");
  EXPECT_EQ(e->Text(), "0145678900");
  RenduPresent(s, f, e, "korvale_ui_maskedit.png");
}

TEST(MaskEdit, RequiredPositionsCaseAndKeptLiterals) {
  TSessionHeadless s;
  TForm* f = Fiche();
  auto* e = Sur<TMaskEdit>(f, "Code", Bounds(10, 10, 160, 21));
  // The > raises letters to capitals, L and 0 are positions that must be filled, and the 1 keeps
  // the hyphen in Text.
  e->SetEditMask(">LL-000;1;_");
  f->Show();
  EXPECT_EQ(e->EditText(), "__-___");
  EXPECT_FALSE(e->ValidateEdit());
  s.click(e);
  s.key(VK_HOME);
  // The typed hyphen falls on the mask's own hyphen and is not doubled. One required digit is
  // still missing, so validation fails until the 3 is typed.
  s.typeText("ab-12");
  EXPECT_EQ(e->EditText(), "AB-12_");
  EXPECT_FALSE(e->ValidateEdit());
  s.typeText("3");
  EXPECT_TRUE(e->ValidateEdit());
  EXPECT_EQ(e->Text(), "AB-123");
}

TEST(EditNumerique, RefusesALetterAndKeepsToItsMask) {
  TSessionHeadless s;
  TForm* f = Fiche();
  auto* e = Sur<TEditNumerique>(f, "Nombre", Bounds(10, 10, 120, 21));
  auto* b = Sur<TEditNumerique>(f, "Autre", Bounds(10, 40, 120, 21));
  f->Show();
  s.click(e);
  s.typeText("12a3");
  EXPECT_EQ(e->Text(), "123");
  EXPECT_EQ(e->Refus(), 1);
  // The dot is turned into the comma, the 5 follows, the second separator is dropped and the 7 is
  // added: 123,57.
  s.typeText(".5,7");   // one decimal separator only
  EXPECT_EQ(e->Text(), "123,57");
  EXPECT_DOUBLE_EQ(e->AsFloat(), 123.57);
  // The sign goes to the front although the caret is at the end.
  s.typeText("-");
  EXPECT_EQ(e->Text(), "-123,57");
  // The integer is rounded, not cut: -123.57 gives -124.
  EXPECT_EQ(e->AsInteger(), -124);
  // Three digit positions and no decimals, so the 7 and the comma of the next entry are refused.
  e->SetPictureMask("999");
  e->SetText("");
  s.typeText("4567,");
  EXPECT_EQ(e->Text(), "456");
  EXPECT_EQ(e->AsInteger(), 456);
  // Out of range: leaving the field shows the error colours, a valid value clears them.
  e->MinValue = 0;
  // The limits are set after 456 was typed, so the value is already out of range when the click on
  // the other field makes this one lose the focus.
  e->MaxValue = 100;
  s.click(b);
  EXPECT_TRUE(e->EnErreur());
  RenduPresent(s, f, e, "korvale_ui_numerique.png");
  TBitmap img = s.render(*f);
  // Three pixels inside the corner, away from the text, the pixel shows the field's background.
  // clRed goes through ColorToRGB to compare like with like.
  TPoint o = e->ClientToScreen({3, 3});
  EXPECT_EQ(img.Canvas().GetPixel(o.X - f->Left(), o.Y - f->Top()), static_cast<TColor>(ColorToRGB(clRed)));
  e->SetAsInteger(42);
  EXPECT_FALSE(e->EnErreur());
}

TEST(EditNumerique, SpinnerStepsWithinTheRange) {
  TSessionHeadless s;
  TForm* f = Fiche();
  auto* e = Sur<TEditNumerique>(f, "Nombre", Bounds(10, 10, 100, 21));
  auto* sp = Sur<TSpinner>(f, "Spin", Bounds(110, 10, 16, 22));
  // The spinner changes the value of the field it is tied to, so the range set on the field limits
  // the steps.
  sp->SetAssociate(e);
  e->MinValue = 0;
  e->MaxValue = 2;
  f->Show();
  s.click(sp, {8, 3});
  s.click(sp, {8, 3});
  // The third step up meets the maximum and leaves 2.
  s.click(sp, {8, 3});
  EXPECT_EQ(e->AsInteger(), 2);
  // The spinner is 22 high: y = 3 is in its upper half and steps up, y = 18 in the lower half and
  // steps down.
  s.click(sp, {8, 18});
  EXPECT_EQ(e->AsInteger(), 1);
  RenduPresent(s, f, sp, "korvale_ui_spinner.png");
  // The field goes first on purpose: the spinner must forget it and not keep a pointer to a freed
  // control.
  delete e;
  EXPECT_EQ(sp->Associate(), nullptr);
  sp->Step(1);   // nothing to step, no crash
}

TEST(EditHeure, TimeOfDay) {
  TSessionHeadless s;
  TForm* f = Fiche();
  auto* e = Sur<TEditHeure>(f, "Heure", Bounds(10, 10, 60, 21));
  f->Show();
  s.click(e);
  s.key(VK_HOME);
  // The four digits fill the places around the colon, which the user does not type.
  s.typeText("0830");
  EXPECT_EQ(e->Text(), "08:30");
  // A time is a fraction of a day: 8 x 60 + 30 = 510 minutes out of 1440.
  EXPECT_DOUBLE_EQ(e->AsTime(), 510 / 1440.0);
  e->SetText("25:00");
  // -1 marks a text that is not a time of day; it cannot be confused with midnight, which is 0.
  EXPECT_EQ(e->AsTime(), -1);
  // Only the fraction counts: 0.75 of a day is 18 hours, and the 45000 whole days are left aside.
  e->SetAsTime(45000.75);
  EXPECT_EQ(e->Text(), "18:00");
}

TEST(PageControl, ChangingThatRefusesKeepsTheCurrentPage) {
  TSessionHeadless s;
  TForm* f = Fiche(360, 240);
  auto* pc = Sur<TPageControl>(f, "Pages", Bounds(8, 8, 320, 180));
  TTabSheet* p[3];
  const char* titres[] = {"Élève", "Notes", "Absences"};
  for (int i = 0; i < 3; ++i) {
    p[i] = new TTabSheet(f);
    p[i]->SetName("Page" + std::to_string(i));
    p[i]->SetCaption(titres[i]);
    p[i]->SetPageControl(pc);
  }
  // The handler captures this by reference, so the test can change the answer between two clicks.
  bool permis = false;
  int changements = 0, demandes = 0;
  pc->OnChanging = [&](TComponent*, bool& ok) { ++demandes; ok = permis; };
  pc->OnChange = [&](TComponent*) { ++changements; };
  f->Show();
  // The first page added becomes the active one without being chosen.
  EXPECT_EQ(pc->ActivePage(), p[0]);
  EXPECT_TRUE(p[0]->Visible());
  TRect t = pc->TabRect(1);
  s.click(pc, {(t.Left + t.Right) / 2, (t.Top + t.Bottom) / 2});
  // The refused click still asks once, but OnChange stays silent and the second page stays hidden.
  EXPECT_EQ(demandes, 1);
  EXPECT_EQ(pc->ActivePage(), p[0]);
  EXPECT_EQ(changements, 0);
  EXPECT_FALSE(p[1]->Visible());
  permis = true;
  s.click(pc, {(t.Left + t.Right) / 2, (t.Top + t.Bottom) / 2});
  EXPECT_EQ(pc->ActivePage(), p[1]);
  EXPECT_EQ(changements, 1);
  EXPECT_TRUE(p[1]->Visible());
  EXPECT_FALSE(p[0]->Visible());
  // Keyboard: right arrow goes on; a hidden tab is skipped.
  p[2]->SetTabVisible(false);
  s.key(VK_RIGHT);
  // From page 1 the next tab is hidden, so the move wraps round to page 0.
  EXPECT_EQ(pc->ActivePage(), p[0]);
  // Code sets the page without asking.
  permis = false;
  // Page 2 still has its tab hidden at this point, which does not stop code from choosing it.
  pc->SetActivePageIndex(2);
  EXPECT_EQ(pc->ActivePage(), p[2]);
  p[2]->SetTabVisible(true);
  RenduPresent(s, f, pc, "korvale_ui_pages.png");
  // Freeing the active page takes it out of the control, which then falls back on the first page.
  delete p[2];
  EXPECT_EQ(pc->PageCount(), 2);
  EXPECT_EQ(pc->ActivePage(), p[0]);
}

// Tabs wider than the control scroll behind a pair of arrows: only whole tabs are shown, inside
// the row and left of the arrows, the active page's always among them, whichever way it was chosen.
TEST(PageControl, TabsThatDoNotFitScrollAndTheActiveTabStaysShown) {
  TSessionHeadless s;
  TForm* f = Fiche(360, 240);
  auto* pc = Sur<TPageControl>(f, "Pages", Bounds(8, 8, 300, 180));
  std::vector<TTabSheet*> p;
  for (int i = 0; i < 12; ++i) {
    p.push_back(new TTabSheet(f));
    p.back()->SetCaption("Onglet " + std::to_string(i + 1));
    p.back()->SetPageControl(pc);
  }
  f->Show();
  ASSERT_TRUE(pc->TabsScroll());
  const TRect fleches = pc->ScrollArrowsRect();
  ASSERT_FALSE(fleches.Empty());
  EXPECT_LE(fleches.Right, pc->ClientWidth());
  // Returns the indexes of the tabs now shown, an empty rectangle meaning a tab scrolled out of
  // view, and checks on the way that each lies within the row. Without arrows the row extends to
  // the client width.
  auto montres = [&] {
    const TRect f = pc->ScrollArrowsRect();
    const int32_t fin = f.Empty() ? pc->ClientWidth() : f.Left;
    std::vector<int> v;
    for (int i = 0; i < pc->PageCount(); ++i) {
      const TRect t = pc->TabRect(i);
      if (t.Empty()) continue;
      EXPECT_GE(t.Left, 0) << i;
      EXPECT_LE(t.Right, fin) << i;
      v.push_back(i);
    }
    return v;
  };
  auto contient = [](const std::vector<int>& v, int i) { return std::find(v.begin(), v.end(), i) != v.end(); };
  std::vector<int> v = montres();
  ASSERT_FALSE(v.empty());
  EXPECT_EQ(v.front(), 0);
  EXPECT_LT(v.back(), 11);
  // The right arrow shows the next tab, the left one the previous; neither goes past an end.
  const TPoint droite{fleches.Right - 4, (fleches.Top + fleches.Bottom) / 2}, gauche{fleches.Left + 4, droite.Y};
  s.click(pc, droite);
  EXPECT_EQ(montres().front(), 1);
  EXPECT_EQ(pc->ActivePage(), p[0]) << "scrolling does not change the page";
  // Twenty clicks are more than the twelve tabs need, so the row is surely at its end.
  for (int i = 0; i < 20; ++i) s.click(pc, droite);
  EXPECT_EQ(montres().back(), 11);
  const int premier = pc->FirstShownTab();
  s.click(pc, droite);
  EXPECT_EQ(pc->FirstShownTab(), premier);
  for (int i = 0; i < 20; ++i) s.click(pc, gauche);
  EXPECT_EQ(pc->FirstShownTab(), 0);
  // Chosen by code, by the keyboard or by a click on a shown tab, the active tab is shown whole.
  for (int i : {11, 3, 0, 7}) {
    pc->SetActivePageIndex(i);
    EXPECT_TRUE(contient(montres(), i)) << i;
  }
  pc->SetFocus();
  // Twelve steps from page 7 go once round the pages, including the wrap from the last to the
  // first.
  for (int i = 0; i < 12; ++i) {
    s.key(VK_RIGHT);
    EXPECT_TRUE(contient(montres(), pc->ActivePageIndex())) << pc->ActivePageIndex();
  }
  v = montres();
  const TRect t = pc->TabRect(v.back());
  s.click(pc, {(t.Left + t.Right) / 2, (t.Top + t.Bottom) / 2});
  EXPECT_EQ(pc->ActivePageIndex(), v.back());
  // Wide enough, the row shows every tab and no arrows, wherever it was scrolled.
  pc->SetBounds(8, 8, 340, 180);
  // Cuts the seven characters of "Onglet ", leaving just the number; the narrow tabs then fit in
  // the widened control.
  for (TTabSheet* page : p) page->SetCaption(page->Caption().substr(7));
  EXPECT_FALSE(pc->TabsScroll());
  EXPECT_TRUE(pc->ScrollArrowsRect().Empty());
  EXPECT_EQ(montres().size(), 12u);
  RenduPresent(s, f, pc, "korvale_ui_pages_defilantes.png");
}
TEST(Dialogs, MessageDialogIsAnsweredByAScript) {
  TSessionHeadless s;
  // Queued before the call because MessageDlg does not return until the dialog is answered; the
  // script runs while it is open.
  s.script("check", [](TSessionHeadless& x) {
    TCustomForm* f = x.topModalForm();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Caption(), "Confirmation");
    EXPECT_EQ(x.find("Yes").Caption(), "&Oui");
    EXPECT_TRUE(x.find<TButton>("Yes").Default());
    x.snapshot(*f, test::CheminTemporaire("korvale_ui_messagedlg.png"));
    x.click("No");
  });
  EXPECT_EQ(MessageDlg("Supprimer l'élève ?", mtConfirmation, mbYesNoCancel), mrNo);
  s.scriptKey(VK_ESCAPE);
  EXPECT_EQ(MessageDlg("Supprimer ?", mtConfirmation, mbYesNoCancel), mrCancel);
  // Enter presses the default button, which the last argument sets to Cancel here.
  s.scriptKey(VK_RETURN);
  EXPECT_EQ(MessageDlg("Rien", mtWarning, mbOK | mbCancel, 0, mbCancel), mrCancel);
  // With OK as the sole button, Escape gives mrOk and not mrCancel.
  s.scriptKey(VK_ESCAPE);
  EXPECT_EQ(MessageDlg("Fait", mtInformation, mbOK), mrOk);
  EXPECT_TRUE(s.failures().empty());
  // With no script left, the call throws instead of waiting for an answer that cannot come.
  EXPECT_THROW(MessageDlg("Sans script", mtError, mbOK), EAttenteSansScript);
}

TEST(Dialogs, InputBoxIsAnsweredByAScript) {
  TSessionHeadless s;
  s.script("type", [](TSessionHeadless& x) {
    EXPECT_EQ(x.find<TEdit>("Saisie").Text(), "Dupont");
    x.typeText("Martin");   // the text is selected on entry: typing replaces it
    x.key(VK_RETURN);
  });
  EXPECT_EQ(InputBox("Nom", "Nom de l'élève :", "Dupont"), "Martin");
  s.script("cancel", [](TSessionHeadless& x) {
    x.typeText("Autre");
    x.click("Cancel");
  });
  // Cancelling gives back the initial value, not the text typed meanwhile.
  EXPECT_EQ(InputBox("Nom", "Nom :", "Dupont"), "Dupont");
  std::string v = "x";
  s.scriptKey(VK_ESCAPE);
  EXPECT_FALSE(InputQuery("Nom", "Nom :", v));
  // A cancelled query leaves the caller's variable untouched.
  EXPECT_EQ(v, "x");
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

TEST(Clipboard, EditCopiesCutsAndPastesAndMaskedFieldsFilterThePaste) {
  TSessionHeadless s;
  TForm* f = Fiche();
  auto* e = Sur<TEdit>(f, "Nom", Bounds(10, 10, 150, 21));
  auto* m = Sur<TMaskEdit>(f, "Telephone", Bounds(10, 40, 150, 21));
  m->SetEditMask("!99 99 99 99 99 99;0;-");
  auto* n = Sur<TEditNumerique>(f, "Nombre", Bounds(10, 70, 150, 21));
  auto* p = Sur<TEdit>(f, "MotDePasse", Bounds(10, 100, 150, 21));
  p->PasswordChar = '*';
  f->Show();
  e->SetText("Élodie Martin");
  s.click(e);
  e->SelectAll();
  s.key('C', ssCtrl);
  EXPECT_EQ(Clipboard().AsText(), "Élodie Martin");
  e->SetSelStart(0);
  // The length counts characters, not bytes: É takes two bytes in UTF-8, yet 7 covers "Élodie "
  // with its space.
  e->SetSelLength(7);
  s.key('X', ssCtrl);
  EXPECT_EQ(e->Text(), "Martin");
  EXPECT_EQ(Clipboard().AsText(), "Élodie ");
  s.key(VK_END);
  s.key('V', ssCtrl);
  EXPECT_EQ(e->Text(), "MartinÉlodie ");
  // A password is never copied.
  p->SetText("secret");
  s.click(p);
  p->SelectAll();
  s.key('C', ssCtrl);
  // The clipboard still holds what was cut from the first field.
  EXPECT_EQ(Clipboard().AsText(), "Élodie ");
  // Dots, line break and word are all filtered out, leaving the ten digits for the mask.
  Clipboard().SetAsText("06.12.34.56.78\r\nsuite");
  s.click(m);
  s.key(VK_HOME);
  s.key('V', ssCtrl);
  EXPECT_EQ(m->Text(), "0612345678");
  Clipboard().SetAsText("12a3,5");
  s.click(n);
  s.key('V', ssCtrl);
  // The letter is dropped as it would be if typed, and the comma is kept as the decimal separator.
  EXPECT_EQ(n->Text(), "123,5");
}

}  // namespace
}  // namespace korvale
