/*
 * Checks the base of the toolkit: ownership and notification between components, colours, fonts
 * and layout passed from parent to child, mouse and keyboard input, focus, painting, image lists
 * and window regions. Apart from the component tests and the image list test, each test opens a
 * TSessionHeadless, builds forms owned by Application(), then acts through the session or the
 * shared Screen(), which keeps the focus, the capture and the cursor. Small subclasses record
 * messages or change how they are handled. Many forms are borderless and placed at 0, 0, so that
 * client, screen and image coordinates agree.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/ImgList.h"
#include "toolkit/ui/SessionHeadless.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {
namespace {

// Watches its own destruction and the notifications it receives.
class TTemoin : public TComponent {
 public:
  // The journal is shared and not owned, so it must outlive every witness. A name already taken
  // makes SetName throw here; the object is then not fully built, its destructor does not run and
  // no "free" entry is written for it.
  TTemoin(TComponent* o, std::vector<std::string>* j, std::string n) : TComponent(o), journal(j) { SetName(n); }
  ~TTemoin() override { journal->push_back("free " + Name()); }
  // Logs removals and ignores other operations; the sender's name is still readable at this point.
  void Notification(TComponent* c, TOperation op) override {
    if (op == opRemove) journal->push_back(Name() + " told of " + c->Name());
  }
  std::vector<std::string>* journal;
};

TEST(Components, OwnerFreesNewestFirstAndFindsByNameWithoutCase) {
  std::vector<std::string> j;
  auto* racine = new TTemoin(nullptr, &j, "Racine");
  // The pointer is not kept: the owner frees this component.
  new TTemoin(racine, &j, "Premier");
  auto* second = new TTemoin(racine, &j, "Second");
  EXPECT_EQ(racine->FindComponent("SECOND"), second);
  EXPECT_EQ(racine->FindComponent("absent"), nullptr);
  // Names are compared without case, so "premier" clashes with "Premier", and the count below
  // stays at 2.
  EXPECT_THROW(new TTemoin(racine, &j, "premier"), EComponentError);
  EXPECT_EQ(racine->ComponentCount(), 2);
  delete racine;
  // The refused duplicate went away when its constructor threw; the owner's own
  // destructor runs, then its components go, the newest first.
  ASSERT_GE(j.size(), 3u);
  // Just the last three entries are compared, so whatever the refused duplicate caused to be
  // logged earlier does not matter. The size check above keeps end() - 3 within the vector.
  EXPECT_EQ((std::vector<std::string>(j.end() - 3, j.end())),
            (std::vector<std::string>{"free Racine", "free Second", "free Premier"}));
}

TEST(Components, FreeNotificationTellsTheSubscriber) {
  std::vector<std::string> j;
  auto* a = new TTemoin(nullptr, &j, "A");
  auto* b = new TTemoin(nullptr, &j, "B");
  // The two have no common owner, so this link is what lets a hear about b. The message comes
  // after "free B", because b's own destructor body runs before that of its base.
  a->FreeNotification(b);
  delete b;
  EXPECT_EQ(j, (std::vector<std::string>{"free B", "A told of B"}));
  delete a;
}

TEST(Controls, DisablingAPanelDisablesInputBelowIt) {
  TSessionHeadless s;
  TForm* f = new TForm(&Application());
  f->SetBounds(0, 0, 400, 300);
  TPanel* p = new TPanel(f);
  p->SetParent(f);
  p->SetBounds(10, 10, 200, 100);
  TButton* b = new TButton(f);
  b->SetParent(p);
  b->SetBounds(10, 10, 75, 25);
  int clics = 0;
  b->OnClick = [&](TComponent*) { ++clics; };
  f->Show();
  s.click(b);
  EXPECT_EQ(clics, 1);
  p->SetEnabled(false);
  // Enabled() gives the button's own flag, which the panel does not touch; EffectivelyEnabled()
  // also takes the parents into account, and that is what focus and clicks depend on.
  EXPECT_TRUE(b->Enabled());
  EXPECT_FALSE(b->EffectivelyEnabled());
  EXPECT_FALSE(b->CanFocus());
  s.click(b);
  EXPECT_EQ(clics, 1);
}

TEST(Controls, ParentFontAndColourFollowUntilSetOnTheChild) {
  TSessionHeadless s;
  TForm* f = new TForm(&Application());
  TPanel* p = new TPanel(f);
  p->SetParent(f);
  TLabel* l = new TLabel(f);
  l->SetParent(p);
  // The label is told to follow the parent's colour, while it follows the parent's font without
  // being asked.
  l->SetParentColor(true);
  p->ChangeFont([](TFont& ft) { ft.Height = -16; ft.Style = fsBold; });
  EXPECT_EQ(l->Font().Height, -16);
  p->SetColor(clYellow);
  EXPECT_EQ(l->Color(), clYellow);
  // Changing the label's own font cuts the link to the parent, so the later -20 does not reach it.
  l->ChangeFont([](TFont& ft) { ft.Height = -10; });
  EXPECT_FALSE(l->ParentFont());
  p->ChangeFont([](TFont& ft) { ft.Height = -20; });
  EXPECT_EQ(l->Font().Height, -10);
}

TEST(Controls, AlignAndAnchorsFollowTheParent) {
  TSessionHeadless s;
  TForm* f = new TForm(&Application());
  // Without a frame the client area is the full 400 x 300, which makes the rectangles below exact.
  f->SetBorderStyle(bsNone);
  f->SetBounds(0, 0, 400, 300);
  TPanel* haut = new TPanel(f);
  haut->SetHeight(40);
  haut->SetParent(f);
  haut->SetAlign(alTop);
  TPanel* gauche = new TPanel(f);
  gauche->SetWidth(50);
  gauche->SetParent(f);
  gauche->SetAlign(alLeft);
  TPanel* centre = new TPanel(f);
  centre->SetParent(f);
  centre->SetAlign(alClient);
  // The top panel takes the full width first, the left one takes what remains below it, from 40 to
  // 300, and the client panel fills the rest.
  EXPECT_EQ(haut->BoundsRect(), Rect(0, 0, 400, 40));
  EXPECT_EQ(gauche->BoundsRect(), Rect(0, 40, 50, 300));
  EXPECT_EQ(centre->BoundsRect(), Rect(50, 40, 400, 300));
  TButton* b = new TButton(f);
  b->SetParent(centre);
  b->SetBounds(250, 200, 75, 25);  // 25 from the right, 35 from the bottom of the centre's client
  // Set once the button is in place, so the distances to keep are those of its present position.
  b->Anchors = akRight | akBottom;
  // The form grows by 100 each way and so does the centre panel; the button keeps its size and
  // moves from 250, 200 to 350, 300.
  f->SetBounds(0, 0, 500, 400);
  EXPECT_EQ(centre->BoundsRect(), Rect(50, 40, 500, 400));
  EXPECT_EQ(b->BoundsRect(), Bounds(350, 300, 75, 25));
}

TEST(Controls, DockingAPanelIntoAnotherFormKeepsItsChildren) {
  TSessionHeadless s;
  TForm* ecran = new TForm(&Application());
  TPanel* principal = new TPanel(ecran);
  principal->SetName("PanelPrincipal");
  principal->SetParent(ecran);
  TButton* b = new TButton(ecran);
  b->SetName("BoutonDansPanel");
  b->SetParent(principal);
  TForm* hote = new TForm(&Application());
  hote->SetBounds(0, 0, 600, 400);
  TPanel* accueil = new TPanel(hote);
  accueil->SetParent(hote);
  accueil->SetAlign(alClient);
  // Changing the parent moves the panel with the button inside it, so both now report hote as
  // their form.
  principal->SetParent(accueil);
  principal->SetAlign(alClient);
  EXPECT_EQ(principal->Parent(), accueil);
  EXPECT_EQ(principal->ParentForm(), hote);
  EXPECT_EQ(b->ParentForm(), hote);
  EXPECT_EQ(principal->Owner(), ecran);   // the owner does not change
  hote->Show();
  int clics = 0;
  b->OnClick = [&](TComponent*) { ++clics; };
  // The button is found by name on the shown form, although its owner, ecran, was never shown.
  s.click("BoutonDansPanel");
  EXPECT_EQ(clics, 1);
  // Freeing the screen form frees the panel it owns, wherever it is docked.
  delete ecran;
  EXPECT_EQ(accueil->ControlCount(), 0);
  // A control cannot be its own parent: the loop would leave the chain of parents without an end.
  EXPECT_THROW(accueil->SetParent(accueil), EInvalidOperation);
}

// A windowless control that lets clicks through its left half.
class TDemiTransparent : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;
  // The low word of LParam is the x position, read as signed so that a point left of the control
  // stays negative. With a width of 200, x = 50 passes through and x = 150 is taken. Other
  // messages go to the base class.
  void Dispatch(TMessage& m) override {
    if (m.Msg == WM_NCHITTEST) {
      m.Result = static_cast<int16_t>(m.LParam & 0xFFFF) < Width() / 2 ? HTTRANSPARENT : HTCLIENT;
      return;
    }
    TGraphicControl::Dispatch(m);
  }
};

TEST(Input, HitTestingFindsWindowlessControlsAndHonoursTransparency) {
  TSessionHeadless s;
  TForm* f = new TForm(&Application());
  f->SetBorderStyle(bsNone);
  f->SetBounds(0, 0, 300, 200);
  TPaintBox* dessous = new TPaintBox(f);
  dessous->SetParent(f);
  dessous->SetBounds(0, 0, 200, 100);
  // Covers the same rectangle as dessous and is created later, so it lies on top and is asked
  // first.
  auto* dessus = new TDemiTransparent(f);
  dessus->SetParent(f);
  dessus->SetBounds(0, 0, 200, 100);
  f->Show();
  EXPECT_EQ(Screen().ControlAtScreenPos({150, 50}), dessus);
  EXPECT_EQ(Screen().ControlAtScreenPos({50, 50}), dessous);
  EXPECT_EQ(Screen().ControlAtScreenPos({250, 150}), f);
  std::vector<std::string> j;
  dessous->OnMouseDown = [&](TComponent*, TMouseButton, TShiftState, int x, int y) {
    j.push_back("down " + std::to_string(x) + "," + std::to_string(y));
  };
  dessous->OnClick = [&](TComponent*) { j.push_back("click"); };
  // x = 30 lies in the left half, so the press passes through the upper control, and dessous gets
  // the point in its own coordinates.
  s.click(dessous, {30, 40});
  EXPECT_EQ(j, (std::vector<std::string>{"down 30,40", "click"}));
}

TEST(Input, CaptureEnterLeaveDoubleClickAndWheel) {
  TSessionHeadless s;
  TForm* f = new TForm(&Application());
  f->SetBorderStyle(bsNone);
  f->SetBounds(0, 0, 300, 200);
  TPaintBox* a = new TPaintBox(f);
  a->SetParent(f);
  a->SetBounds(0, 0, 100, 100);
  TPaintBox* b = new TPaintBox(f);
  b->SetParent(f);
  b->SetBounds(100, 0, 100, 100);
  TEdit* e = new TEdit(f);
  e->SetParent(f);
  e->SetBounds(0, 150, 100, 21);
  f->Show();
  std::vector<std::string> j;
  a->OnMouseEnter = [&](TComponent*) { j.push_back("enter a"); };
  a->OnMouseLeave = [&](TComponent*) { j.push_back("leave a"); };
  b->OnMouseEnter = [&](TComponent*) { j.push_back("enter b"); };
  a->OnMouseMove = [&](TComponent*, TShiftState, int x, int) { j.push_back("move a " + std::to_string(x)); };
  a->OnMouseUp = [&](TComponent*, TMouseButton, TShiftState, int x, int) { j.push_back("up a " + std::to_string(x)); };
  a->OnClick = [&](TComponent*) { j.push_back("click a"); };
  a->OnDblClick = [&](TComponent*) { j.push_back("dblclick a"); };
  // A drag that starts on a stays with a (capture), even over b; released outside, no click.
  s.drag(a, {50, 50}, {150, 50}, 1);
  // a keeps receiving moves through the capture, with x = 150 beyond its width of 100, while enter
  // and leave still follow what is under the cursor.
  EXPECT_EQ(j, (std::vector<std::string>{"enter a", "move a 50", "leave a", "enter b", "move a 150", "up a 150"}));
  EXPECT_EQ(Screen().CaptureControl(), nullptr);
  j.clear();
  s.doubleClick(a, {10, 10});
  // Searched for and not compared as a whole list, since a double click also logs moves, releases
  // and a plain click.
  EXPECT_NE(std::find(j.begin(), j.end(), "dblclick a"), j.end());
  // Two presses 600 ms apart are two clicks.
  j.clear();
  s.click(a, {10, 10});
  s.advance(600);
  s.click(a, {10, 10});
  EXPECT_EQ(std::count(j.begin(), j.end(), "click a"), 2);
  EXPECT_EQ(std::find(j.begin(), j.end(), "dblclick a"), j.end());
  // The wheel goes to the focused control, then up to its parents until one takes it.
  int roues = 0;
  // Setting h to true tells the toolkit that the wheel was used. The edit does not take it, so it
  // climbs to the form.
  f->OnMouseWheel = [&](TComponent*, TShiftState, int32_t d, TPoint, bool& h) { roues += d; h = true; };
  s.click(e);
  s.wheel(e, -120);
  EXPECT_EQ(roues, -120);
}

TEST(Input, CaptureLostIsNotified) {
  TSessionHeadless s;
  TForm* f = new TForm(&Application());
  f->Show();
  // Counts the notices of a lost capture and still hands each message to the base class.
  struct TCapte : TCustomControl {
    using TCustomControl::TCustomControl;
    int perdues = 0;
    void Dispatch(TMessage& m) override {
      if (m.Msg == WM_CAPTURECHANGED) ++perdues;
      TCustomControl::Dispatch(m);
    }
  };
  auto* c = new TCapte(f);
  c->SetParent(f);
  c->SetMouseCapture(true);
  EXPECT_TRUE(c->MouseCapture());
  // Giving the capture to another control is what sends the notice to c; taking it earlier did not
  // count.
  Screen().SetCaptureControl(f);
  EXPECT_EQ(c->perdues, 1);
}

TEST(Input, EditTakesTypedTextWithCaretAndSelection) {
  TSessionHeadless s;
  TForm* f = new TForm(&Application());
  TEdit* e = new TEdit(f);
  e->SetParent(f);
  // The limit counts characters: "élève" is five characters but seven bytes in UTF-8, and it must
  // fit.
  e->MaxLength = 5;
  std::vector<std::string> changes;
  e->OnChange = [&](TComponent*) { changes.push_back(e->Text()); };
  f->Show();
  // No focus is set by hand: the edit is the form's sole control and gets the focus when the form
  // is shown.
  s.typeText("élève");
  EXPECT_EQ(e->Text(), "élève");
  s.typeText("s");  // full: refused
  EXPECT_EQ(e->Text(), "élève");
  s.key(VK_HOME);
  s.key(VK_RIGHT, ssShift);
  s.key(VK_RIGHT, ssShift);
  EXPECT_EQ(e->SelText(), "él");
  // The typed letter replaces the two selected ones, which also brings the text back under its
  // limit.
  s.typeText("E");
  EXPECT_EQ(e->Text(), "Eève");
  s.key(VK_END);
  s.key(VK_BACK);
  EXPECT_EQ(e->Text(), "Eèv");
  EXPECT_EQ(changes.back(), "Eèv");
}

TEST(Input, LabelAcceleratorFocusesItsControl) {
  TSessionHeadless s;
  TForm* f = new TForm(&Application());
  TButton* b = new TButton(f);
  b->SetParent(f);
  TEdit* e = new TEdit(f);
  e->SetParent(f);
  e->SetTop(50);
  TLabel* l = new TLabel(f);
  l->SetParent(f);
  l->SetCaption("&Nom");
  // A label cannot take the focus itself, so its accelerator acts on the control named here.
  l->FocusControl = e;
  f->Show();
  EXPECT_EQ(Screen().FocusedWindow(), b);
  s.key('N', ssAlt);  // no character with Alt: the form looks for the accelerator
  Screen().Char('n');  // a button takes no characters: the form looks for an accelerator
  EXPECT_EQ(Screen().FocusedWindow(), e);
}

// An owner-drawn control: a red diagonal and a text.
class TDessin : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
 protected:
  // Sets each colour and font property it relies on, and fills the background first so that the
  // diagonal and the texts stay on top.
  void Paint() override {
    TCanvas& c = Canvas();
    c.Brush.Color = clWhite;
    c.FillRect(ClientRect());
    c.Pen.Color = clRed;
    c.MoveTo(0, 0);
    c.LineTo(Width(), Height());
    c.Font.Height = -13;
    c.Font.Style = fsItalic;
    // Keeps the text from painting a background box over the diagonal.
    c.TransparentText = true;
    c.TextOut(4, 4, "Moyenne : 12,5");
    TRect r = Rect(4, 30, Width() - 4, Height() - 4);
    c.DrawText("Appréciation longue qui passe à la ligne dans le cadre", r, DT_WORDBREAK | DT_CENTER);
  }
};

// Builds the same scene at each call, with fixed places and texts, since two runs are compared
// byte for byte. It mixes a bevelled panel, an enabled and a disabled label, custom drawing and a
// default button to cover several ways of painting.
TForm* FicheDeDessin() {
  TForm* f = new TForm(&Application());
  f->SetName("FicheDessin");
  f->SetCaption("Bulletin");
  f->SetBounds(10, 10, 360, 260);
  TPanel* p = new TPanel(f);
  p->SetParent(f);
  p->SetAlign(alTop);
  p->SetHeight(50);
  p->SetCaption("Trimestre 1");
  p->SetBevelInner(bvLowered);
  TLabel* l1 = new TLabel(f);
  l1->SetParent(f);
  l1->SetBounds(10, 60, 100, 20);
  l1->SetCaption("Élève : Durand");
  TLabel* l2 = new TLabel(f);
  l2->SetParent(f);
  l2->SetBounds(10, 80, 100, 20);
  l2->SetCaption("Classe : 4e B");
  l2->SetEnabled(false);
  TDessin* d = new TDessin(f);
  d->SetName("Dessin");
  d->SetParent(f);
  d->SetBounds(120, 60, 200, 120);
  // This border pushes the client area in by 2 pixels, which the position computed in the test
  // takes into account.
  d->SetWindowBorder(bsSingle);
  TButton* b = new TButton(f);
  b->SetParent(f);
  b->SetBounds(250, 190, 75, 25);
  b->SetCaption("&Fermer");
  b->SetDefault(true);
  return f;
}

TEST(Rendering, FormWithPanelLabelsAndOwnerDrawingIsIdenticalOnTwoRuns) {
  // Names of this process only: other test runs on the machine write the same pictures.
  std::string dossier = std::filesystem::temp_directory_path().string() + "/korvale_ui_" + std::to_string(::getpid());
  std::string a = dossier + "_form_a.png", b = dossier + "_form_b.png";
  {
    // Each run has its own block, so the first session has ended before the second one starts.
    TSessionHeadless s;
    TForm* f = FicheDeDessin();
    f->Show();
    s.snapshot(*f, a);
  }
  {
    TSessionHeadless s;
    TForm* f = FicheDeDessin();
    f->Show();
    s.snapshot(*f, b);
  }
  TOctets da = LireFichier(a), db = LireFichier(b);
  EXPECT_FALSE(da.empty());
  // The files are compared and not just the pixels, so the PNG encoding has to be repeatable too.
  EXPECT_EQ(da, db);
  TPngImage img;
  img.LoadFromBytes(da);
  EXPECT_EQ(img.Width(), 360);
  EXPECT_EQ(img.Height(), 260);
  // The owner drawing is where it belongs: its diagonal starts at the corner of its client area
  // (form frame of 4 and caption of 22, control at 120, 60, its 2-pixel border).
  TPoint o = {4 + 120 + 2, 4 + 22 + 60 + 2};
  EXPECT_EQ(img.Pixel(o.X, o.Y), clRed);
  // The diagonal crosses 200 x 120, so at x = 50 it has come down by 50 x 120 / 200 = 30.
  EXPECT_EQ(img.Pixel(o.X + 50, o.Y + 30), clRed);
  // One pixel up and to the left is no longer client area but the inner line of the sunken border.
  EXPECT_EQ(img.Pixel(o.X - 1, o.Y - 1), static_cast<TColor>(ColorToRGB(cl3DDkShadow)));
  // Setting this environment variable keeps the two pictures for inspection.
  if (!std::getenv("KORVALE_GARDER_IMAGES")) {
    std::filesystem::remove(a);
    std::filesystem::remove(b);
  }
}

TEST(Rendering, CanvasOutsidePaintDrawsOnTheWindowImage) {
  TSessionHeadless s;
  TForm* f = new TForm(&Application());
  f->SetBorderStyle(bsNone);
  f->SetBounds(0, 0, 100, 100);
  TPaintBox* pb = new TPaintBox(f);
  pb->SetParent(f);
  pb->SetBounds(10, 10, 50, 50);
  f->Show();
  // The window image must hold the painted background before the next lines draw on it, since they
  // invert what is already there.
  f->PaintAll();
  // The line inverts the pixels under it, so its colour depends on the background and not on the
  // pen's colour.
  pb->Canvas().Pen.Mode = pmNot;
  pb->Canvas().MoveTo(0, 5);
  pb->Canvas().LineTo(50, 5);
  TColor fond = static_cast<TColor>(ColorToRGB(clBtnFace));
  // The paint box stands at 10, 10, so its row 5 is row 15 of the image. The mask removes the top
  // byte that the inversion also sets.
  EXPECT_EQ(f->WindowImage().Pixel(20, 15), static_cast<TColor>(~fond & 0xFFFFFF));
  EXPECT_EQ(f->WindowImage().Pixel(20, 16), fond);
}

TEST(Rendering, ScrollBarsShrinkTheClientAndAreDrawn) {
  TSessionHeadless s;
  TForm* f = new TForm(&Application());
  TCustomControl* c = new TCustomControl(f);
  c->SetParent(f);
  c->SetBounds(0, 0, 200, 100);
  int tailles = 0;
  // Attached after SetBounds, so it counts the resize caused by the scroll bar and not the first
  // sizing.
  c->OnResize = [&](TComponent*) { ++tailles; };
  // Asks for position 500 in a range of 0 to 100 with a page of 10, so the highest position
  // allowed is 100 - 10 + 1 = 91.
  c->SetScrollInfo(SB_VERT, {0, 100, 10, 500, true});
  EXPECT_EQ(c->ClientWidth(), 200 - LargeurBarreDefilement);
  EXPECT_EQ(c->ScrollInfo(SB_VERT).Pos, 91);  // clamped to Max - Page + 1
  EXPECT_EQ(tailles, 1);
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

TEST(Controls, PanelPlacesItsChildrenInsideBevelsAndBorder) {
  TSessionHeadless s;
  TForm* f = new TForm(&Application());
  TPanel* p = new TPanel(f);
  p->SetParent(f);
  p->SetBounds(0, 0, 200, 100);
  p->SetBorderWidth(3);
  p->SetBevelInner(bvLowered);
  p->SetBevelWidth(2);
  TPanel* c = new TPanel(f);
  c->SetParent(p);
  c->SetAlign(alClient);
  EXPECT_EQ(c->BoundsRect(), Rect(7, 7, 193, 93));  // outer 2 + border 3 + inner 2
  // The outer bevel is on by default, so it has to be turned off as well. Each setter lays the
  // child out again, with no call to realign.
  p->SetBevelOuter(bvNone);
  p->SetBevelInner(bvNone);
  p->SetBorderWidth(0);
  EXPECT_EQ(c->BoundsRect(), Rect(0, 0, 200, 100));
}

TEST(Controls, HidingOrDisablingTheFocusedControlMovesTheFocusAway) {
  TSessionHeadless s;
  TForm* f = new TForm(&Application());
  TEdit* a = new TEdit(f);
  a->SetParent(f);
  TEdit* b = new TEdit(f);
  b->SetParent(f);
  f->Show();
  EXPECT_EQ(Screen().FocusedWindow(), a);
  a->SetVisible(false);
  EXPECT_NE(Screen().FocusedWindow(), a);
  b->SetFocus();
  b->SetEnabled(false);
  EXPECT_NE(Screen().FocusedWindow(), b);
  // Asking for the focus on a disabled control is an error, not a request silently ignored.
  EXPECT_THROW(b->SetFocus(), EInvalidOperation);
  delete a;  // freeing a control never leaves a dangling focus
  // With a gone and b disabled, no control can take the focus, so it rests on the form.
  EXPECT_EQ(Screen().FocusedWindow(), f);
}

TEST(Controls, FreeingTheActiveControlOwnedByAPanelLeavesNoDanglingActiveControl) {
  TSessionHeadless s;
  TForm* f = new TForm(&Application());
  TPanel* p = new TPanel(f);
  p->SetParent(f);
  TEdit* e = new TEdit(p);   // owned by the panel: the form is not told when it goes
  e->SetParent(p);
  f->Show();
  e->SetFocus();
  // Hiding comes first so that the focus has already left the edit when it is freed; the form's
  // ActiveControl must still not point to it.
  e->SetVisible(false);
  delete e;
  EXPECT_EQ(f->ActiveControl(), nullptr);
  TForm* autre = new TForm(&Application());
  // Showing and freeing a second form makes the first one active again. That is when a form gives
  // the focus back to its active control, so a stale pointer would be used there.
  autre->Show();
  delete autre;   // the first window becomes active again, without the freed control
  EXPECT_EQ(Screen().ActiveForm(), f);
  EXPECT_EQ(Screen().FocusedWindow(), f);
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

TEST(Controls, FreeingAPanelThatHoldsTheFocusSendsNothingToTheFreedControls) {
  TSessionHeadless s;
  TForm* f = new TForm(&Application());
  TPanel* p = new TPanel(f);
  p->SetParent(f);
  TEdit* e = new TEdit(f);
  e->SetParent(p);
  TEdit* autre = new TEdit(f);
  autre->SetParent(f);
  int sorties = 0;
  e->OnExit = [&](TComponent*) { ++sorties; };
  f->Show();
  e->SetFocus();
  ASSERT_EQ(Screen().FocusedWindow(), e);
  delete p;
  // OnExit must not be called for a control that is going away with its panel.
  EXPECT_EQ(sorties, 0);
  // Here the focus ends up nowhere, not on the form, so the Tab below starts without a focused
  // control.
  EXPECT_EQ(Screen().FocusedWindow(), nullptr);
  s.key(VK_TAB);  // the keyboard still works: the form takes the key and moves on
  EXPECT_EQ(Screen().FocusedWindow(), autre);
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

TEST(Controls, ImageListCutsStripsKeepsMasksAndDrawsDisabledInGrey) {
  TBitmap bande(32, 16);  // two 16x16 images: a red square on white, a blue one on white
  bande.Canvas().Brush.Color = clWhite;
  bande.Canvas().FillRect(Rect(0, 0, 32, 16));
  bande.Canvas().Brush.Color = clRed;
  bande.Canvas().FillRect(Rect(4, 4, 12, 12));
  bande.Canvas().Brush.Color = clBlue;
  bande.Canvas().FillRect(Rect(20, 4, 28, 12));
  TImageList il(nullptr, 16, 16);
  // The result is the index of the first image added, although the 32-pixel strip is cut into two.
  EXPECT_EQ(il.AddMasked(bande, clWhite), 0);
  EXPECT_EQ(il.Count(), 2);
  TBitmap dst(40, 20);
  dst.Canvas().Brush.Color = clGreen;
  dst.Canvas().FillRect(Rect(0, 0, 40, 20));
  // Image 1 is the right half of the strip: its pixel 8, 8 is strip pixel 24, 8, inside the blue
  // square.
  il.Draw(dst.Canvas(), 0, 0, 1);
  EXPECT_EQ(dst.Pixel(8, 8), clBlue);
  EXPECT_EQ(dst.Pixel(1, 1), clGreen);  // white was the mask colour
  // The last argument draws image 0 as disabled: the shape stays, but the red becomes the button
  // shadow colour. Masked pixels still let the green through.
  il.Draw(dst.Canvas(), 20, 0, 0, false);
  EXPECT_EQ(dst.Pixel(28, 8), static_cast<TColor>(ColorToRGB(clBtnShadow)));
  EXPECT_EQ(dst.Pixel(21, 1), clGreen);
  il.Draw(dst.Canvas(), 0, 0, 7);  // out of range: nothing
  // An index out of range is reported by the result, not by an exception.
  EXPECT_FALSE(il.Delete(7));
  EXPECT_TRUE(il.Delete(0));
  EXPECT_EQ(il.Count(), 1);
}

TEST(Input, KeyStateCursorClipAndSystemMetrics) {
  TSessionHeadless s;
  TForm* f = new TForm(&Application());
  f->SetBorderStyle(bsNone);
  f->SetBounds(0, 0, 300, 200);
  TPaintBox* pb = new TPaintBox(f);
  pb->SetParent(f);
  pb->SetBounds(0, 0, 300, 200);
  bool shiftVu = false, boutonVu = false;
  // Read inside the handler because the session releases the button before click returns. A
  // negative value means that the key or button is down.
  pb->OnMouseDown = [&](TComponent*, TMouseButton, TShiftState, int, int) { boutonVu = GetKeyState(VK_LBUTTON) < 0; };
  f->OnKeyDown = [&](TComponent*, uint16_t&, TShiftState) { shiftVu = GetKeyState(VK_SHIFT) < 0; };
  f->Show();
  s.key('A', ssShift);
  EXPECT_TRUE(shiftVu);
  // The session puts Shift back up after the key, so the modifier does not leak into the next
  // input.
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
  s.click(pb);
  EXPECT_TRUE(boutonVu);
  EXPECT_GE(GetKeyState(VK_LBUTTON), 0);
  TRect zone = Rect(10, 10, 100, 100);
  Screen().ClipCursor(&zone);
  s.mouseMove({250, 150});
  // The right and bottom edges of the zone are excluded, so a move to 250, 150 stops at 99, 99.
  EXPECT_EQ(Screen().CursorPos(), Point(99, 99));
  // Lifting the limit does not move the cursor; the same move must be made again to reach its
  // target.
  Screen().ClipCursor(nullptr);
  s.mouseMove({250, 150});
  EXPECT_EQ(Screen().CursorPos(), Point(250, 150));
  EXPECT_EQ(GetSystemMetrics(SM_CYVSCROLL), LargeurBarreDefilement);
  // The headless screen has a fixed width, whatever the machine.
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

TEST(Controls, WindowRegionShapesDrawingAndHitTesting) {
  TSessionHeadless s;
  TForm* f = new TForm(&Application());
  f->SetBorderStyle(bsNone);
  f->SetBounds(0, 0, 200, 200);
  f->SetColor(clWhite);
  TPanel* rond = new TPanel(f);
  rond->SetParent(f);
  rond->SetBounds(0, 0, 100, 100);
  rond->SetBevelOuter(bvNone);
  rond->SetColor(clRed);
  // The circle has its centre at 50, 50 and a radius of 50. The point 3, 3 is about 66 away from
  // that centre, so it belongs to the form.
  TRegion r = TRegion::Ellipse(Rect(0, 0, 100, 100));
  rond->SetWindowRegion(&r);
  f->Show();
  EXPECT_EQ(Screen().ControlAtScreenPos({50, 50}), rond);
  EXPECT_EQ(Screen().ControlAtScreenPos({3, 3}), f);  // the corner lies outside the ellipse
  const TBitmap& img = f->WindowImage();
  EXPECT_EQ(img.Pixel(50, 50), clRed);
  // Where the region cuts the panel off, the image shows the form's own white and no red.
  EXPECT_EQ(img.Pixel(3, 3), clWhite);
  // A shaped window: clicks outside its region reach the window below.
  TForm* bulle = new TForm(&Application());
  bulle->SetBorderStyle(bsNone);
  bulle->SetBounds(0, 0, 100, 100);
  TRegion rr = TRegion::RoundRect(Rect(0, 0, 100, 100), 40, 40);
  bulle->SetWindowRegion(&rr);
  // Shown after f, it lies above it: its middle hides the form, while 1, 1 falls in a rounded
  // corner and reaches f.
  bulle->Show();
  EXPECT_EQ(Screen().FormAtPos({50, 50}), bulle);
  EXPECT_EQ(Screen().FormAtPos({1, 1}), f);
}

}  // namespace
}  // namespace korvale
