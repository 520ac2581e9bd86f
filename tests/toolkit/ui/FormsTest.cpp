/*
 * Drives the form toolkit through a headless session that stands in for the screen, keyboard,
 * mouse and clock. Each test builds a TSessionHeadless first, then its forms, and either sends
 * input directly or queues scripts for a modal wait to consume. ShowModal and MessageBox do not
 * return until the window is answered, so their scripts must be queued before the call; a wait
 * that finds none left throws EAttenteSansScript. Handlers write to counters and journals captured
 * by reference, and the expectations compare these with the state of Application() and Screen().
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/Menus.h"
#include "toolkit/ui/SessionHeadless.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {
namespace {

// An edit that logs its focus notifications in a shared journal.
class TEditJournal : public TEdit {
 public:
  TEditJournal(TComponent* o, std::vector<std::string>* j) : TEdit(o), journal(j) {}
  // The entry is written before TEdit handles the message, so the journal keeps the order of
  // arrival even if the inherited handling sends further messages.
  void WndProc(TMessage& m) override {
    switch (m.Msg) {
      case CM_EXIT: journal->push_back("exit " + Name()); break;
      case CM_ENTER: journal->push_back("enter " + Name()); break;
      case WM_KILLFOCUS: journal->push_back("killfocus " + Name()); break;
      case WM_SETFOCUS: journal->push_back("setfocus " + Name()); break;
      default: break;
    }
    TEdit::WndProc(m);
  }
  // Borrowed from the Dialogue. Its three edits write to the same vector, which keeps the order of
  // events between controls and not just within one.
  std::vector<std::string>* journal;
};

// A dialog with two edits, OK (default) and Cancel buttons.
struct Dialogue {
  TForm* f;
  TEditJournal *e1, *e2, *e3;
  TButton *ok, *annuler;
  std::vector<std::string> journal;
  explicit Dialogue(const std::string& nom = "FicheTest") {
    // Two relations are set up here: the constructor argument gives the owner (Application() for
    // the form, the form for its controls), while SetParent places a control inside the window.
    f = new TForm(&Application());
    f->SetName(nom);
    f->SetCaption("Saisie");
    f->SetBounds(100, 100, 300, 200);
    // Creation order gives the initial tab order: Edit1, Edit2, Edit3, OK, Annuler. Tests rely on
    // Edit1 having the focus when the form opens, so a control added before it would change where
    // typed text goes.
    e1 = new TEditJournal(f, &journal);
    e1->SetName("Edit1");
    e1->SetParent(f);
    e1->SetBounds(10, 10, 100, 21);
    e2 = new TEditJournal(f, &journal);
    e2->SetName("Edit2");
    e2->SetParent(f);
    e2->SetBounds(10, 40, 100, 21);
    e3 = new TEditJournal(f, &journal);
    e3->SetName("Edit3");
    e3->SetParent(f);
    e3->SetBounds(10, 70, 100, 21);
    ok = new TButton(f);
    ok->SetName("BoutonOk");
    ok->SetCaption("OK");
    ok->SetParent(f);
    ok->SetBounds(120, 130, 75, 25);
    // Makes Enter click this button while an edit has the focus. The button's ModalResult then
    // ends the wait and becomes the value returned by ShowModal.
    ok->SetDefault(true);
    ok->ModalResult = mrOk;
    annuler = new TButton(f);
    annuler->SetName("BoutonAnnuler");
    annuler->SetCaption("Annuler");
    annuler->SetParent(f);
    annuler->SetBounds(200, 130, 75, 25);
    // Makes Escape click this button, whichever edit has the focus, so Escape gives mrCancel.
    annuler->Cancel = true;
    annuler->ModalResult = mrCancel;
  }
};

TEST(Forms, ScriptedOkEndsTheModalFormWithResultOne) {
  TSessionHeadless s;
  Dialogue d;
  // Queued ahead of ShowModal, which blocks this function: the click is played from inside the
  // wait, and the button is found by its component name.
  s.scriptClick("BoutonOk");
  EXPECT_EQ(d.f->ShowModal(), mrOk);
  EXPECT_FALSE(d.f->Visible());
  EXPECT_TRUE(Application().OpenLoops().empty());
  // The wait consumed the script; a leftover here would mean that the form closed for another
  // reason.
  EXPECT_EQ(s.pendingScripts(), 0u);
}

TEST(Forms, UnscriptedModalWaitFailsAtOnceListingTheOpenLoops) {
  TSessionHeadless s;
  Dialogue d;
  // The outer dialog's script opens a nested modal form and leaves it unanswered.
  TForm* interne = new TForm(&Application());
  interne->SetName("FicheInterne");
  // This is the only script in the queue. It runs inside the outer wait and starts a second one,
  // which finds the queue empty and throws through both ShowModal calls.
  s.script("open the inner form", [&](TSessionHeadless&) { interne->ShowModal(); });
  try {
    d.f->ShowModal();
    // Reached only if ShowModal returns normally, which would mean that the unanswered inner form
    // was closed somehow.
    FAIL() << "the wait should have failed";
  } catch (const EAttenteSansScript& e) {
    std::string m = e.what();
    // Loops are listed from the outermost to the innermost, each with the form's class and name,
    // and the caption in quotes where one was set.
    EXPECT_NE(m.find("ShowModal TForm FicheTest \"Saisie\" > ShowModal TForm FicheInterne"), std::string::npos) << m;
  }
  // One failure is recorded although the exception crosses two nested loops.
  ASSERT_EQ(s.failures().size(), 1u);
  // Everything was unwound: no loop open, both windows hidden, windows enabled again.
  EXPECT_TRUE(Application().OpenLoops().empty());
  EXPECT_FALSE(d.f->Visible());
  EXPECT_FALSE(interne->Visible());
  EXPECT_EQ(Application().ModalLevel(), 0);
}

TEST(Forms, TabMovesFocusInTabOrderWithExitBeforeEnter) {
  TSessionHeadless s;
  Dialogue d;
  d.e3->SetTabOrder(0);  // tab order: Edit3, Edit1, Edit2, OK, Annuler
  d.f->Show();
  EXPECT_EQ(Screen().FocusedWindow(), d.e3);
  // Showing the form already logged Edit3 receiving the focus. Clearing leaves just the messages
  // caused by the Tab key.
  d.journal.clear();
  s.key(VK_TAB);
  EXPECT_EQ(Screen().FocusedWindow(), d.e1);
  // The control being left gets its exit notice before the focus moves. This order is what lets an
  // exit handler refuse the move, as the next test does.
  EXPECT_EQ((std::vector<std::string>{"exit Edit3", "killfocus Edit3", "setfocus Edit1", "enter Edit1"}), d.journal);
  s.key(VK_TAB);
  EXPECT_EQ(Screen().FocusedWindow(), d.e2);
  s.key(VK_TAB, ssShift);
  EXPECT_EQ(Screen().FocusedWindow(), d.e1);
  // From Edit1 the first step back reaches Edit3, the start of the order; the second has to go
  // past it.
  s.key(VK_TAB, ssShift);
  s.key(VK_TAB, ssShift);  // wraps round to the last tab stop
  EXPECT_EQ(Screen().FocusedWindow(), d.annuler);
  // A control that is not a tab stop, or disabled, is skipped.
  d.e3->SetEnabled(false);
  d.e1->TabStop = false;
  // The focus is on Annuler, so the search wraps to the start: Edit3 is disabled, Edit1 is no tab
  // stop, and Edit2 is the first one accepted.
  s.key(VK_TAB);
  EXPECT_EQ(Screen().FocusedWindow(), d.e2);
}

TEST(Forms, AnExitHandlerThatThrowsKeepsTheFocus) {
  TSessionHeadless s;
  Dialogue d;
  d.f->Show();
  // The throw interrupts the focus change before it takes effect. The exception does not come out
  // of s.key: the application catches it and keeps its text in ShownExceptions.
  d.e1->OnExit = [](TComponent*) { throw std::runtime_error("Valeur incorrecte"); };
  s.key(VK_TAB);
  EXPECT_EQ(Screen().FocusedWindow(), d.e1);
  // An ASSERT, because the next line reads element 0 and must not run on an empty list.
  ASSERT_EQ(Application().ShownExceptions.size(), 1u);
  EXPECT_EQ(Application().ShownExceptions[0], "Valeur incorrecte");
}

TEST(Forms, EnterClicksTheDefaultButtonAndEscapeTheCancelOne) {
  TSessionHeadless s;
  {
    Dialogue d;
    // The lambda's own s parameter hides the outer session. The text goes to Edit1, which has the
    // focus on opening, and Enter is then passed on to the default button.
    s.script("type and validate", [](TSessionHeadless& s) {
      s.typeText("abc");
      s.key(VK_RETURN);
    });
    EXPECT_EQ(d.f->ShowModal(), mrOk);
    // Closing hides the form without destroying it, so the edit can still be read after ShowModal
    // returns.
    EXPECT_EQ(d.e1->Text(), "abc");
  }
  {
    Dialogue d("FicheDeux");
    s.scriptKey(VK_ESCAPE);
    EXPECT_EQ(d.f->ShowModal(), mrCancel);
  }
  {
    // Enter on a focused button clicks that button, not the default one.
    Dialogue d("FicheTrois");
    s.script("focus cancel, then Enter", [&](TSessionHeadless& s) {
      // With the focus on Annuler, mrCancel shows that Enter went to the focused button; had it
      // gone to the default one, the result would be mrOk.
      d.annuler->SetFocus();
      s.key(VK_RETURN);
    });
    EXPECT_EQ(d.f->ShowModal(), mrCancel);
  }
}

// A modal window with no button of its own for Escape (a window of pages) closes on Escape, and on
// Alt+F4 as any window does; one whose edit takes Escape itself stays open.
TEST(Forms, EscapeClosesAModalWindowWithoutDialogButtonsAndAltF4ClosesAnyWindow) {
  TSessionHeadless s;
  // Builds a form with one edit and no button, so no control in it can supply a ModalResult:
  // whatever closes it is the window's own handling.
  const auto fenetre = [](const std::string& nom) {
    TForm* f = new TForm(&Application());
    f->SetName(nom);
    f->SetBounds(100, 100, 300, 200);
    TEdit* e = new TEdit(f);
    e->SetName("Saisie");
    e->SetParent(f);
    e->SetBounds(8, 8, 100, 24);
    return f;
  };
  {
    TForm* f = fenetre("FichePages");
    s.scriptKey(VK_ESCAPE);
    // Closing the window without any button counts as a cancellation.
    EXPECT_EQ(f->ShowModal(), mrCancel);
    delete f;
  }
  {
    TForm* f = fenetre("FicheAltF4");
    s.script("Alt+F4", [](TSessionHeadless& s) { s.key(VK_F4, ssAlt); });
    EXPECT_EQ(f->ShowModal(), mrCancel);
    delete f;
  }
  {
    // The dialog's own cancel button answers Escape; the window does not close by itself first.
    Dialogue d("FicheAvecAnnuler");
    int annulations = 0;
    // The result cannot tell a click on Annuler from the window closing by itself, since both give
    // mrCancel. The count can: it must be exactly one.
    d.annuler->OnClick = [&](TComponent*) { ++annulations; };
    s.scriptKey(VK_ESCAPE);
    EXPECT_EQ(d.f->ShowModal(), mrCancel);
    EXPECT_EQ(annulations, 1);
  }
  {
    TForm* f = fenetre("FicheNonModale");
    f->Show();
    // Outside a modal wait Escape leaves the window open, while Alt+F4 still closes it, here by
    // hiding it.
    s.key(VK_ESCAPE);
    EXPECT_TRUE(f->Visible());
    s.key(VK_F4, ssAlt);
    EXPECT_FALSE(f->Visible());
    delete f;
  }
}

TEST(Forms, ModalFormDisablesTheOtherWindowsAndRestoresTheActiveOne) {
  TSessionHeadless s;
  Dialogue principal("FichePrincipale");
  principal.f->Show();
  int clics = 0;
  // Without a modal result, a click on this button does nothing but run OnClick, so the counter
  // measures whether the click got through.
  principal.ok->ModalResult = mrNone;
  principal.ok->OnClick = [&](TComponent*) { ++clics; };
  Dialogue d("FicheModale");
  // Moved clear of the main window, which covers x 100 to 400 and y 100 to 300. The click on the
  // main window's button therefore lands on that window and is refused because it is disabled, not
  // because the modal form covers it.
  d.f->SetBounds(500, 500, 300, 200);
  s.script("click the main window, then close", [&](TSessionHeadless& s) {
    EXPECT_FALSE(principal.f->WindowEnabled());
    s.click(principal.ok);  // ignored: the window is disabled
    s.click(d.annuler);
  });
  EXPECT_EQ(d.f->ShowModal(), mrCancel);
  EXPECT_EQ(clics, 0);
  EXPECT_TRUE(principal.f->WindowEnabled());
  // Ending the modal form gives activation back to the window that had it before.
  EXPECT_EQ(Screen().ActiveForm(), principal.f);
  // The same click as in the script, now counted: the disabled state was what stopped it.
  s.click(principal.ok);
  EXPECT_EQ(clics, 1);
}

TEST(Forms, CloseQueryAndOnCloseCanRefuseTheModalEnd) {
  TSessionHeadless s;
  Dialogue d;
  int demandes = 0;
  // The first request gives 1 > 1, false, and is refused; the second gives 2 > 1, true, and is
  // accepted.
  d.f->OnCloseQuery = [&](TComponent*, bool& ok) { ok = ++demandes > 1; };
  // Two clicks are needed: the refusal keeps the modal loop waiting, and with a single script that
  // wait would fail for lack of an answer.
  s.scriptClick("BoutonOk");
  s.scriptClick("BoutonOk");
  EXPECT_EQ(d.f->ShowModal(), mrOk);
  EXPECT_EQ(demandes, 2);
}

TEST(Forms, StayOnTopWindowsStayAbove) {
  TSessionHeadless s;
  TForm* dessus = new TForm(&Application());
  dessus->FormStyle = fsStayOnTop;
  dessus->SetBorderStyle(bsNone);
  dessus->SetBounds(0, 0, 100, 100);
  dessus->Show();
  TForm* autre = new TForm(&Application());
  autre->SetBounds(0, 0, 200, 200);
  autre->Show();
  // Forms(0) is the topmost window. The ordinary form was shown last and would otherwise be there.
  EXPECT_EQ(Screen().Forms(0), dessus);
  // (50, 50) lies in both windows and so tests the stacking; (150, 150) lies outside the 100 by
  // 100 one and can find only the other.
  EXPECT_EQ(Screen().FormAtPos({50, 50}), dessus);
  EXPECT_EQ(Screen().FormAtPos({150, 150}), autre);
  // With bsNone there is no frame, so the client area equals the full bounds.
  EXPECT_EQ(dessus->ClientRect(), Rect(0, 0, 100, 100));
}

// A window centred on the main one goes over the window the user works in (the screens window beside
// the server's), and over the main window when no other window is active.
TEST(Forms, MainFormCentredWindowsOpenOverTheActiveWindow) {
  TSessionHeadless s;
  TForm* principale = new TForm(&Application());
  principale->SetBounds(0, 0, 400, 300);
  Application().SetMainForm(principale);
  principale->Show();
  const auto centree = [] {
    TForm* f = new TForm(&Application());
    // The position is worked out when the form is shown, so the 0, 0 given to SetBounds is
    // replaced and only the size counts.
    f->Position = poMainFormCenter;
    f->SetBounds(0, 0, 100, 50);
    f->Show();
    return f;
  };
  TForm* surPrincipale = centree();
  // Centred on the 400 by 300 main window: (400 - 100) / 2 = 150 and (300 - 50) / 2 = 125.
  EXPECT_EQ(surPrincipale->BoundsRect(), Rect(150, 125, 250, 175));
  delete surPrincipale;
  TForm* travail = new TForm(&Application());
  travail->SetBounds(500, 100, 300, 200);
  travail->Show();
  ASSERT_EQ(Screen().ActiveForm(), travail);
  TForm* surTravail = centree();
  // Centred on the active window: 500 + (300 - 100) / 2 = 600 and 100 + (200 - 50) / 2 = 175.
  // Centring on the main window would have given 150, 125 again.
  EXPECT_EQ(surTravail->BoundsRect(), Rect(600, 175, 700, 225));
  delete surTravail;
  delete travail;
  // Cleared before the deletion, so that Application() is not left pointing at a freed form.
  Application().SetMainForm(nullptr);
  delete principale;
}

TEST(Forms, TimerFiresOnceAfterItsIntervalAndNotBefore) {
  TSessionHeadless s;
  TTimer* t = new TTimer(&Application());
  int n = 0;
  t->SetInterval(500);
  t->OnTimer = [&](TComponent*) { ++n; };
  // Time is the session's own and moves by the amount given, so the limit can be tested exactly:
  // 499 is too early, one more reaches 500.
  s.advance(499);
  EXPECT_EQ(n, 0);
  s.advance(1);
  EXPECT_EQ(n, 1);
  // The interval starts again when the timer fires: the next call is due at 1000 and the clock is
  // now at 999. Disabling the timer here cancels that call.
  s.advance(499);
  EXPECT_EQ(n, 1);
  t->SetEnabled(false);
  s.advance(2000);
  EXPECT_EQ(n, 1);
  delete t;
  s.advance(2000);
  EXPECT_EQ(n, 1);
}

TEST(Forms, TimerCanCloseAModalFormWhileItWaits) {
  TSessionHeadless s;
  Dialogue d;
  TTimer* t = new TTimer(d.f);
  t->SetInterval(5000);
  // Setting the form's ModalResult is enough to end its wait; no button is involved.
  t->OnTimer = [&](TComponent*) { d.f->ModalResult = mrOk; };
  // The script just moves the clock by the full interval. The timer's handler runs during that
  // advance, inside the modal loop.
  s.script("wait five seconds", [](TSessionHeadless& s) { s.advance(5000); });
  EXPECT_EQ(d.f->ShowModal(), mrOk);
}

TEST(Forms, ReleaseFreesTheFormOnTheNextTurnAndPostsToFreedControlsAreDropped) {
  TSessionHeadless s;
  TForm* f = new TForm(&Application());
  TPanel* p = new TPanel(f);
  p->SetParent(f);
  // The identifier is kept because f dangles once the form is freed. FromIdent can be asked about
  // it at any time and gives null when the component is gone.
  uint64_t id = f->Ident();
  int recus = 0;
  p->OnResize = [&](TComponent*) { ++recus; };
  // Queued before the release, so it is delivered while the panel still exists and counts once.
  Application().PostMessage(p, WM_SIZE);
  f->Release();
  // Release merely schedules the deletion; the form still exists until messages are processed.
  EXPECT_NE(TComponent::FromIdent(id), nullptr);
  s.processMessages();
  EXPECT_EQ(recus, 1);
  EXPECT_EQ(TComponent::FromIdent(id), nullptr);
  TForm* g = new TForm(&Application());
  TPanel* q = new TPanel(g);
  q->SetParent(g);
  q->OnResize = [&](TComponent*) { ++recus; };
  Application().PostMessage(q, WM_SIZE);
  // Deleted directly with a message still waiting for its panel. That message must be discarded:
  // the count stays at 1.
  delete g;
  s.processMessages();
  EXPECT_EQ(recus, 1);
}

TEST(Forms, ReplacedExceptionHandlerReceivesHandlerExceptions) {
  TSessionHeadless s;
  Dialogue d;
  d.f->Show();
  d.ok->ModalResult = mrNone;
  d.ok->OnClick = [](TComponent*) { throw std::runtime_error("boum"); };
  int vus = 0;
  // While a handler is installed it receives the exception instead of the default treatment, so
  // nothing is added to ShownExceptions.
  Application().OnException = [&](TComponent*, std::exception_ptr) { ++vus; };
  s.click(d.ok);
  EXPECT_EQ(vus, 1);
  Application().OnException = nullptr;
  s.click(d.ok);
  // Two clicks threw but one text is stored, from the click made after the handler was removed.
  ASSERT_EQ(Application().ShownExceptions.size(), 1u);
  EXPECT_EQ(Application().ShownExceptions[0], "boum");
}

TEST(Forms, IdleHandlersRunWhenTheLoopHasNothingToDo) {
  TSessionHeadless s;
  int tours = 0;
  int id = Application().AddIdleHandler([&] { ++tours; });
  s.processMessages();
  // A lower bound, since the test does not fix how many idle rounds one call makes.
  EXPECT_GE(tours, 1);
  Application().RemoveIdleHandler(id);
  int avant = tours;
  s.processMessages();
  EXPECT_EQ(tours, avant);
}

TEST(Forms, KeyPreviewSeesKeysFirst) {
  TSessionHeadless s;
  Dialogue d;
  d.f->KeyPreview = true;
  // With KeyPreview the form's handler runs before the focused control's. Setting the key to 0
  // consumes it, so the edit does not see F5.
  d.f->OnKeyDown = [](TComponent*, uint16_t& k, TShiftState) { if (k == VK_F5) k = 0; };
  int f5 = 0;
  d.e1->OnKeyDown = [&](TComponent*, uint16_t& k, TShiftState) { if (k == VK_F5) ++f5; };
  d.f->Show();
  s.key(VK_F5);
  EXPECT_EQ(f5, 0);
  // F6 is not consumed by the form, and the typed character after it still reaches the edit:
  // previewing does not block other keys.
  s.key(VK_F6);
  s.typeText("x");
  EXPECT_EQ(d.e1->Text(), "x");
}

TEST(Forms, PopupMenuOpensOnRightClickAndRunsTheChosenItem) {
  TSessionHeadless s;
  Dialogue d;
  d.f->Show();
  TPopupMenu* m = new TPopupMenu(d.f);
  TMenuItem* i = new TMenuItem(nullptr);
  i->Caption = "&Supprimer";
  int choix = 0;
  i->OnClick = [&](TComponent*) { ++choix; };
  m->Items()->Add(i);
  d.e2->SetPopupMenu(m);
  s.click(d.e2, {-1, -1}, mbRight);
  ASSERT_EQ(OpenPopup(), m);
  EXPECT_EQ(m->PopupComponent, d.e2);
  // The item is found by its caption without the "&" access-key mark.
  s.chooseMenuItem("Supprimer");
  EXPECT_EQ(choix, 1);
  EXPECT_EQ(OpenPopup(), nullptr);
  delete m;
  // Deleting the menu also clears the reference held by the edit, which would otherwise point to
  // freed memory.
  EXPECT_EQ(d.e2->PopupMenu(), nullptr);
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

TEST(Forms, UnansweredWaitInsideATimerStillEndsTheTest) {
  TSessionHeadless s;
  TForm* f = new TForm(&Application());
  f->SetName("FicheDuTimer");
  TTimer* t = new TTimer(&Application());
  t->SetInterval(100);
  t->OnTimer = [&](TComponent*) {
    // Disabled before the nested wait, so that the timer cannot fire again while its own handler
    // is still inside ShowModal.
    t->SetEnabled(false);
    f->ShowModal();
  };
  // An ordinary exception from a handler ends up in ShownExceptions. This one must pass through to
  // the caller of advance, or the test would carry on after an unanswered wait.
  EXPECT_THROW(s.advance(100), EAttenteSansScript);
  EXPECT_TRUE(Application().OpenLoops().empty());
  EXPECT_FALSE(f->Visible());
  EXPECT_TRUE(Application().ShownExceptions.empty());
}

TEST(Forms, PostedEscapeReachesTheFocusedControlOnItsTurn) {
  TSessionHeadless s;
  TForm* f = new TForm(&Application());
  TEdit* e = new TEdit(f);
  e->SetParent(f);
  std::vector<std::string> j;
  e->OnKeyDown = [&](TComponent*, uint16_t& k, TShiftState) { j.push_back("down " + std::to_string(k)); };
  e->OnKeyUp = [&](TComponent*, uint16_t& k, TShiftState) { j.push_back("up " + std::to_string(k)); };
  e->OnKeyPress = [&](TComponent*, char32_t& c) { j.push_back("char " + std::to_string(static_cast<int>(c))); };
  f->Show();
  Application().PostKeyMessage(WM_KEYDOWN, 'A');
  Application().PostKeyMessage(WM_KEYUP, 'A');
  // Posting only queues the keys; no handler runs until messages are processed.
  EXPECT_TRUE(j.empty());
  s.processMessages();
  // The key events carry the virtual key, 65 for A, while the press carries the character, 97 for
  // "a" as Shift is not held. The press is produced from the key-down and arrives before the
  // key-up that was already queued.
  EXPECT_EQ(j, (std::vector<std::string>{"down 65", "char 97", "up 65"}));
}

// A control with a vertical scroll bar that logs the scroll codes it receives.
class TDefilant : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  std::vector<std::pair<int, int>> codes;
  // Scroll messages are handled here in full and not passed on; everything else goes to the base
  // class.
  void Dispatch(TMessage& m) override {
    if (m.Msg == WM_VSCROLL) {
      // The low 16 bits hold the scroll code and the next 16 the position, so a thumb dropped at
      // 90 arrives as 90 << 16 combined with SB_THUMBPOSITION.
      int code = static_cast<int>(m.WParam & 0xFFFF), pos = static_cast<int>((m.WParam >> 16) & 0xFFFF);
      codes.push_back({code, pos});
      // The bar moves only when the thumb is dropped. Tracking codes are logged without changing
      // Pos.
      if (code == SB_THUMBPOSITION) {
        TScrollInfoUI i = ScrollInfo(SB_VERT);
        i.Pos = pos;
        SetScrollInfo(SB_VERT, i);
      }
      return;
    }
    TCustomControl::Dispatch(m);
  }
};

TEST(Input, ScrollBarPressesGiveTheScrollCodes) {
  TSessionHeadless s;
  TForm* f = new TForm(&Application());
  f->SetBorderStyle(bsNone);
  f->SetBounds(0, 0, 300, 300);
  auto* d = new TDefilant(f);
  d->SetParent(f);
  d->SetBounds(0, 0, 200, 217);  // no frame: client 183 x 217, track 217 - 2 x 17 = 183
  // Range 0 to 99 with a page of 10 at position 0, so the last reachable position is 99 - 10 + 1 =
  // 90.
  d->SetScrollInfo(SB_VERT, {0, 99, 10, 0, true});
  f->Show();
  TWinControl::TPartiesBarre p;
  ASSERT_TRUE(d->PartiesBarre(SB_VERT, p));
  auto clic = [&](TPoint q) {
    s.mouseDown(q);
    s.mouseUp(q);
  };
  // x = 190 falls in the bar, which takes the 17 pixels from 183 to 200.
  clic({190, 5});     // upper arrow
  clic({190, 210});   // lower arrow
  clic({190, 150});   // track below the thumb
  d->SetScrollInfo(SB_VERT, {0, 99, 10, 50, true});
  // Read again because the thumb moved with the new position; the old rectangle would place the
  // next click relative to position 0.
  d->PartiesBarre(SB_VERT, p);
  clic({190, p.pouce.Top - 2});  // track above the thumb
  using P = std::pair<int, int>;
  // A press sends its code and the release sends SB_ENDSCROLL. The control does not act on line or
  // page codes, so its position stays where the test put it.
  EXPECT_EQ(d->codes, (std::vector<P>{{SB_LINEUP, 0}, {SB_ENDSCROLL, 0}, {SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0},
                                     {SB_PAGEDOWN, 0}, {SB_ENDSCROLL, 0}, {SB_PAGEUP, 0}, {SB_ENDSCROLL, 0}}));
  // Dragging the thumb to the end of the track gives the last position.
  d->codes.clear();
  s.mouseDown({190, p.pouce.Top + 2});
  // y = 400 is well below the 217-pixel bar. The control holds the mouse capture during the drag,
  // so it still receives the move, and the position is limited to 90.
  s.mouseMove({190, 400});
  s.mouseUp({190, 400});
  ASSERT_GE(d->codes.size(), 4u);
  // Pressing on the thumb already reports a tracking code with the current position, before any
  // movement.
  EXPECT_EQ(d->codes[0], P(SB_THUMBTRACK, 50));
  EXPECT_EQ(d->codes[1], P(SB_THUMBTRACK, 90));
  EXPECT_EQ(d->codes[2], P(SB_THUMBPOSITION, 90));
  EXPECT_EQ(d->codes[3], P(SB_ENDSCROLL, 0));
  EXPECT_EQ(d->ScrollInfo(SB_VERT).Pos, 90);
  // The release must give up the capture, or later mouse input would keep going to this control.
  EXPECT_EQ(Screen().CaptureControl(), nullptr);
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

TEST(Forms, MessageBoxIsAModalFormAnsweredByScripts) {
  TSessionHeadless s;
  // Buttons are addressed by component name, here "No", not by a translated caption.
  s.scriptClick("No");
  EXPECT_EQ(Application().MessageBox("Supprimer l'élève ?", "Korvale", MB_YESNO | MB_ICONQUESTION), IDNO);
  s.scriptKey(VK_RETURN);  // the default button: the second with MB_DEFBUTTON2
  EXPECT_EQ(Application().MessageBox("Continuer ?", "Korvale", MB_YESNOCANCEL | MB_DEFBUTTON2), IDNO);
  // An MB_OK box has no Cancel button, yet Escape closes it and gives IDOK.
  s.scriptKey(VK_ESCAPE);
  EXPECT_EQ(Application().MessageBox("Fin", "Korvale", MB_OK), IDOK);
  s.script("read the text", [](TSessionHeadless& s) {
    // The path is the form's name followed by the component's name. The label can be read only
    // while the box is open, hence inside the script.
    EXPECT_EQ(s.find<TLabel>("MessageBox.Texte").Caption(), "Erreur de lecture");
    s.click("Retry");
  });
  EXPECT_EQ(Application().MessageBox("Erreur de lecture", "Korvale", MB_RETRYCANCEL), IDRETRY);
  // No box leaves its form behind after returning.
  EXPECT_EQ(Screen().FormCount(), 0);
}

TEST(Input, HintShowsAfterItsPauseAndGoesWhenThePointerLeaves) {
  TSessionHeadless s;
  TForm* f = new TForm(&Application());
  f->SetBorderStyle(bsNone);
  f->SetBounds(0, 0, 300, 200);
  // Set on the form only: the panel gets its permission to show hints from its parent.
  f->ShowHint = true;
  TPanel* p = new TPanel(f);
  p->SetParent(f);
  p->SetBounds(0, 0, 100, 100);
  // The part before the bar is for the pop-up, the part after it goes to Application().Hint.
  p->Hint = "Court|Texte long de la barre d'état";
  f->Show();
  s.mouseMove({50, 50});
  // The long text is available as soon as the pointer enters; only the pop-up waits for the 500
  // pause.
  EXPECT_EQ(Application().Hint, "Texte long de la barre d'état");
  s.advance(499);
  EXPECT_FALSE(Application().HintVisible());
  s.advance(1);
  EXPECT_TRUE(Application().HintVisible());
  EXPECT_EQ(Application().HintText(), "Court");
  // Outside the 100 by 100 panel, over the form, which has no hint of its own.
  s.mouseMove({200, 150});
  EXPECT_FALSE(Application().HintVisible());
  // Activated at once, cancelled on demand.
  Application().ActivateHint({10, 10});
  EXPECT_TRUE(Application().HintVisible());
  Application().CancelHint();
  EXPECT_FALSE(Application().HintVisible());
  // An installed hint window is told of each hint shown and hidden, once.
  std::vector<std::string> vus;
  Application().HintWindow = [&](bool visible, const std::string& texte, TPoint ecran) {
    vus.push_back(visible ? texte + "@" + std::to_string(ecran.X) + "," + std::to_string(ecran.Y) : "-");
  };
  Application().ActivateHint({10, 10});
  Application().CancelHint();
  // The second cancellation finds nothing shown and must not notify again.
  Application().CancelHint();
  // Removed because the callback refers to the local vector.
  Application().HintWindow = nullptr;
  // The hint is placed 20 pixels below the given point: y 10 becomes 30, x is unchanged.
  EXPECT_EQ(vus, (std::vector<std::string>{"Court@10,30", "-"}));
  // Without ShowHint on the control or a parent, nothing shows.
  f->ShowHint = false;
  s.mouseMove({50, 50});
  // Twice the pause, so the hint is absent because it is disabled and not because it is late.
  s.advance(1000);
  EXPECT_FALSE(Application().HintVisible());
}

}  // namespace
}  // namespace korvale
