/*
 * Drives the toolkit from a test, with its own clock in place of real time. Input methods act on
 * Screen() through Injecter, which hands handler exceptions to the application and then runs the
 * posted messages. When a modal loop has to wait, Attente runs the next queued script, which uses
 * these same input methods from inside the call that opened the loop; scripts must therefore be
 * queued before that call. Controls are found by name through Chercher, while chooseMenuPath and
 * clickTab work out rectangles and click them like a user.
 */
#include "toolkit/ui/SessionHeadless.h"

#include "toolkit/ui/ComCtrls.h"
#include "toolkit/ui/Menus.h"

namespace korvale {

namespace {
// The comparison ignores case one byte at a time. The casts matter: toupper is undefined for a
// negative char.
bool MemeNomControle(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Depth-first through the owner tree and the parent tree.
TComponent* Chercher(TComponent* racine, const std::string& nom, std::vector<TComponent*>& vus) {
  if (!racine) return nullptr;
  // A control can be reached through both its owner and its parent; the visited list keeps it from
  // being walked twice and ends any cycle.
  for (TComponent* v : vus)
    if (v == racine) return nullptr;
  vus.push_back(racine);
  if (MemeNomControle(racine->Name(), nom)) return racine;
  for (int i = 0; i < racine->ComponentCount(); ++i)
    if (TComponent* t = Chercher(racine->Components(i), nom, vus)) return t;
  if (auto* w = dynamic_cast<TWinControl*>(racine))
    for (int i = 0; i < w->ControlCount(); ++i)
      if (TComponent* t = Chercher(w->Controls(i), nom, vus)) return t;
  return nullptr;
}
}  // namespace

// The loop in place before the session is remembered here, ahead of InstallerBoucleUI, so that the
// destructor can put it back.
TSessionHeadless::TSessionHeadless() : boucle_(&horloge_), ui_(boucle_), boucleAvant_(BoucleUI()) {
  ReinitialiserUI();
  InstallerBoucleUI(&ui_);
  ui_.DefinirAttente([this] { Attente(); });
  Screen().Width = 1280;
  Screen().Height = 1024;
  Application().Loop();
}

TSessionHeadless::~TSessionHeadless() {
  // Forms are freed while this session's loop is still installed. Exceptions are dropped because
  // one leaving a destructor would end the program.
  try {
    ReinitialiserUI();
  } catch (...) {
  }
  InstallerBoucleUI(boucleAvant_);
}

void TSessionHeadless::Attente() {
  if (scripts_.empty()) {
    std::string loops;
    for (const std::string& l : Application().OpenLoops()) loops += (loops.empty() ? "" : " > ") + l;
    std::string msg = "A modal wait has no script to answer it; open loops: " + (loops.empty() ? "none" : loops);
    // The message is kept as well as thrown, so failures() still shows it if code on the way up
    // catches the exception.
    echecs_.push_back(msg);
    throw EAttenteSansScript(msg);
  }
  // The script leaves the queue before it runs: its action may open another modal loop, which
  // comes back here and must get the next script, not this one.
  Script s = std::move(scripts_.front());
  scripts_.pop_front();
  s.action(*this);
}

void TSessionHeadless::Injecter(const std::function<void()>& f) {
  try {
    f();
  } catch (const EAttenteSansScript&) {
    // This one goes up to the test instead of the application's handler, and the posted messages
    // are left unprocessed.
    throw;
  } catch (...) {
    Application().HandleException(std::current_exception());
  }
  ui_.TraiterEnAttente();
}

void TSessionHeadless::advance(int64_t ms) {
  horloge_.Avancer(ms);
  ui_.RelancerArret();
  ui_.TraiterEnAttente();
}
void TSessionHeadless::processMessages() { ui_.TraiterEnAttente(); }

TPoint TSessionHeadless::PointEcran(TControl* c, TPoint p) const {
  // Only two negative coordinates mean the centre, (40, 10) in an 80 by 20 client area; a single
  // negative one is kept as a point outside the control.
  if (p.X < 0 && p.Y < 0) {
    TRect r = c->ClientRect();
    p = {r.Width() / 2, r.Height() / 2};
  }
  return c->ClientToScreen(p);
}

void TSessionHeadless::mouseMove(TPoint e, TShiftState s) { Injecter([&] { Screen().MouseMove(e, s); }); }
void TSessionHeadless::mouseDown(TPoint e, TMouseButton b, TShiftState s) { Injecter([&] { Screen().MouseDown(e, b, s); }); }
void TSessionHeadless::mouseUp(TPoint e, TMouseButton b, TShiftState s) { Injecter([&] { Screen().MouseUp(e, b, s); }); }

void TSessionHeadless::click(TControl* c, TPoint p, TMouseButton b, TShiftState s) {
  if (!c) throw std::invalid_argument("click on no control");
  // The screen point is worked out once, so the release lands where the press did even if a
  // handler moves the control, and the control is not touched again after its handlers run.
  TPoint e = PointEcran(c, p);
  mouseMove(e, s);
  mouseDown(e, b, s);
  mouseUp(e, b, s);
}

// The clock is not advanced between the two presses, so they fall at the same test time unless a
// handler moves it.
void TSessionHeadless::doubleClick(TControl* c, TPoint p) {
  TPoint e = PointEcran(c, p);
  mouseMove(e);
  mouseDown(e);
  mouseUp(e);
  mouseDown(e);
  mouseUp(e);
}

void TSessionHeadless::drag(TControl* c, TPoint from, TPoint to, int steps, TShiftState s) {
  // Both ends are fixed in screen coordinates before the press, so a control that follows the
  // pointer does not bend the path.
  TPoint a = c->ClientToScreen(from), b = c->ClientToScreen(to);
  mouseMove(a, s);
  mouseDown(a, mbLeft, s);
  // At least one step is needed to reach the end point. Multiplying before dividing makes the last
  // step exact: 0 to 10 in four steps gives 2, 5, 7, 10.
  steps = std::max(1, steps);
  for (int i = 1; i <= steps; ++i)
    mouseMove({a.X + (b.X - a.X) * i / steps, a.Y + (b.Y - a.Y) * i / steps}, s | ssLeft);
  mouseUp(b, mbLeft, s);
}

void TSessionHeadless::wheel(TControl* c, int32_t delta, TShiftState s) {
  TPoint e = PointEcran(c, {-1, -1});
  mouseMove(e, s);
  Injecter([&] { Screen().MouseWheel(e, delta, s); });
}

void TSessionHeadless::key(uint16_t vk, TShiftState s) {
  Injecter([&] {
    Screen().KeyDown(vk, s);
    // A key the dialog handling took, or one that yields no character, sends no Char.
    if (!Screen().LastKeyWasDialogKey())
      if (char32_t c = CaractereDeTouche(vk, s)) Screen().Char(c);
    Screen().KeyUp(vk, s);
    Screen().ReleaseKeys();
  });
}

void TSessionHeadless::typeText(const std::string& utf8) {
  for (char32_t c : VersCodePoints(utf8)) {
    TShiftState s = 0;
    uint16_t vk = ToucheVirtuelleDe(c, &s);
    // Each character is injected separately, so messages posted by one are handled before the
    // next. A character with no virtual key is sent as Char alone, and a newline as a carriage
    // return.
    Injecter([&] {
      if (vk) Screen().KeyDown(vk, s);
      if (!vk || !Screen().LastKeyWasDialogKey()) Screen().Char(c == '\n' ? U'\r' : c);
      if (vk) Screen().KeyUp(vk, s);
      Screen().ReleaseKeys();
    });
  }
}

void TSessionHeadless::chooseMenuItem(const std::string& caption) {
  TPopupMenu* m = OpenPopup();
  if (!m) throw std::out_of_range("No popup menu is open");
  TMenuItem* i = m->Items()->Find(caption);
  if (!i) throw std::out_of_range("The open menu has no item \"" + caption + "\"");
  // The item is activated directly, without a mouse click in the menu window.
  Injecter([&] { m->ClickItem(i); });
}

void TSessionHeadless::chooseMenuPath(const std::vector<std::string>& captions) {
  if (captions.empty()) throw std::out_of_range("An empty menu path");
  TPopupMenu* m = OpenPopup();
  size_t premier = 0;
  TMenuItem* parent = nullptr;
  std::string chemin;
  if (!m) {
    // The menu bar of the active form: its title is pressed on the bar.
    TCustomForm* f = Screen().ActiveForm();
    TMainMenu* barre = f ? f->Menu() : nullptr;
    if (!barre || !barre->Barre()) throw std::out_of_range("No popup menu is open and the active form has no menu bar");
    chemin = captions[0];
    TMenuItem* titre = barre->Items()->Find(captions[0]);
    if (!titre) throw std::out_of_range("The menu bar has no title \"" + chemin + "\"");
    if (!titre->Visible || !titre->Enabled)
      throw std::out_of_range("The menu title \"" + chemin + "\" is hidden or disabled");
    TRect r = barre->RectTitre(titre);
    click(barre->Barre(), {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    if (captions.size() == 1) return;
    m = OpenPopup();
    if (m != barre) throw std::out_of_range("The menu title \"" + chemin + "\" opened nothing");
    parent = titre;
    premier = 1;
  } else {
    parent = m->Items();
  }
  for (size_t k = premier; k < captions.size(); ++k) {
    // The level counts menu windows, not captions: after a title pressed on the bar, captions[1]
    // is in the window of level 0; in a popup already open, captions[0] is.
    size_t niveau = k - premier;
    chemin += (k ? " > " : "") + captions[k];
    bool dernier = k + 1 == captions.size();
    TMenuItem* item = parent->Find(captions[k]);
    if (!item) throw std::out_of_range("The open menu has no item \"" + chemin + "\"");
    if (!item->Visible || !item->Enabled || item->IsLine())
      throw std::out_of_range("The menu item \"" + chemin + "\" is hidden, disabled or a separator");
    // The last caption must be a leaf and each earlier one must have children; either mismatch
    // throws.
    if (dernier != (item->Count() == 0))
      throw std::out_of_range("The menu item \"" + chemin + (dernier ? "\" opens a sub-menu" : "\" has no sub-menu"));
    // The previous click should have opened this level; checking first avoids asking for the
    // window of a level that is not there.
    if (!m->IsOpen() || m->NiveauxOuverts() <= static_cast<int>(niveau))
      throw std::out_of_range("The menu closed before \"" + chemin + "\"");
    TControl* fenetre = m->FenetreNiveau(static_cast<int>(niveau));
    TRect r = m->RectItem(item);
    if (!fenetre || r.Width() <= 0 || r.Height() <= 0)
      throw std::out_of_range("The menu item \"" + chemin + "\" is not shown");
    click(fenetre, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    parent = item;
  }
}

void TSessionHeadless::clickTab(TPageControl& pages, int index) {
  if (index < 0 || index >= pages.PageCount() || !pages.Pages(index)->TabVisible())
    throw std::out_of_range("The page control " + pages.Name() + " has no tab " + std::to_string(index));
  // The number of tries is bounded, so a tab that never comes into view ends in the exception
  // below instead of an endless loop.
  for (int essai = 0; essai <= pages.PageCount() && pages.TabRect(index).Empty() && pages.TabsScroll(); ++essai) {
    const TRect fleches = pages.ScrollArrowsRect();
    const int32_t milieu = (fleches.Left + fleches.Right) / 2, y = (fleches.Top + fleches.Bottom) / 2;
    // Each arrow takes half of the rectangle and is clicked in its middle: for arrows from 100 to
    // 140, x is 110 to go back and 130 to go forward.
    const int32_t x = index < pages.FirstShownTab() ? (fleches.Left + milieu) / 2 : (milieu + fleches.Right) / 2;
    advance(600);
    click(&pages, {x, y});
  }
  const TRect r = pages.TabRect(index);
  if (r.Empty()) throw std::out_of_range("The tab \"" + pages.Pages(index)->Caption() + "\" cannot be brought into view");
  advance(600);
  click(&pages, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
}

TComponent* TSessionHeadless::tryFind(const std::string& name) const {
  std::string reste = name;
  std::vector<TComponent*> racines;
  for (int i = 0; i < Screen().FormCount(); ++i) racines.push_back(Screen().Forms(i));
  racines.push_back(&Application());
  // A dotted path names a form, then a component found below it.
  auto point = name.find('.');
  // Only the first dot splits the name. The base is looked up by a recursive call, and the rest is
  // searched below it alone, with no fallback to other forms.
  if (point != std::string::npos) {
    TComponent* base = tryFind(name.substr(0, point));
    if (!base) return nullptr;
    racines = {base};
    reste = name.substr(point + 1);
    std::vector<TComponent*> vus;
    // The base itself is not a candidate for the rest of the path.
    vus.push_back(base);
    for (int i = 0; i < base->ComponentCount(); ++i)
      if (TComponent* t = Chercher(base->Components(i), reste, vus)) return t;
    if (auto* w = dynamic_cast<TWinControl*>(base))
      for (int i = 0; i < w->ControlCount(); ++i)
        if (TComponent* t = Chercher(w->Controls(i), reste, vus)) return t;
    return nullptr;
  }
  // One visited list serves all the roots, so a form already searched is not walked again from the
  // application, which comes last.
  std::vector<TComponent*> vus;
  for (TComponent* r : racines)
    if (TComponent* t = Chercher(r, reste, vus)) return t;
  return nullptr;
}

TControl& TSessionHeadless::find(const std::string& name) const {
  // A component that is not a control, though found by name, is reported as missing too.
  auto* c = dynamic_cast<TControl*>(tryFind(name));
  if (!c) {
    std::string formes;
    for (int i = 0; i < Screen().FormCount(); ++i)
      formes += (formes.empty() ? "" : ", ") + Screen().Forms(i)->ClassName() + " " + Screen().Forms(i)->Name();
    throw std::out_of_range("No control named \"" + name + "\" (forms: " + formes + ")");
  }
  return *c;
}

TCustomForm* TSessionHeadless::topModalForm() const {
  for (int i = 0; i < Screen().FormCount(); ++i)
    if (Screen().Forms(i)->Modal() && Screen().Forms(i)->Visible()) return Screen().Forms(i);
  return nullptr;
}

void TSessionHeadless::script(const std::string& description, TScript s) {
  scripts_.push_back({description, std::move(s)});
}

void TSessionHeadless::scriptClick(const std::string& name) {
  // The name is resolved when the script runs, since the dialog holding the control usually does
  // not exist when the script is queued.
  script("click " + name, [name](TSessionHeadless& s) { s.click(name); });
}

void TSessionHeadless::scriptKey(uint16_t vk, TShiftState sh) {
  script("key " + std::to_string(vk), [vk, sh](TSessionHeadless& s) { s.key(vk, sh); });
}

void TSessionHeadless::scriptResult(TModalResult r) {
  script("modal result " + std::to_string(r), [r](TSessionHeadless& s) {
    TCustomForm* f = s.topModalForm();
    if (!f) throw std::logic_error("No modal form to answer");
    f->ModalResult = r;
  });
}

TBitmap TSessionHeadless::render(TCustomForm& f) {
  f.PaintAll();
  return f.WindowImage();
}

void TSessionHeadless::snapshot(TCustomForm& f, const std::string& path) {
  TPngImage png;
  // Only the bitmap part is assigned, so the object remains a TPngImage and saves as one.
  static_cast<TBitmap&>(png) = render(f);
  png.SaveToFile(path);
}

}  // namespace korvale
