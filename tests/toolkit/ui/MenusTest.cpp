#include <gtest/gtest.h>

#include <filesystem>

#include "ImagesDeTest.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Menus.h"
#include "toolkit/ui/SessionHeadless.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {
namespace {

TMenuItem* Item(TMenuItem* parent, const std::string& caption, std::vector<std::string>* journal = nullptr) {
  auto* i = new TMenuItem(nullptr);
  i->Caption = caption;
  if (journal) i->OnClick = [journal, caption](TComponent*) { journal->push_back(caption); };
  parent->Add(i);
  return i;
}

struct Menu {
  TForm* f;
  TEdit* e;
  TPopupMenu* m;
  TMenuItem *ouvrir, *sep, *grise, *rouvrir, *base1, *base2, *quitter;
  std::vector<std::string> journal;
  Menu() {
    f = new TForm(&Application());
    f->SetBounds(100, 100, 320, 240);
    e = new TEdit(f);
    e->SetParent(f);
    e->SetBounds(10, 10, 120, 21);
    m = new TPopupMenu(f);
    ouvrir = Item(m->Items(), "&Ouvrir", &journal);
    sep = Item(m->Items(), "-");
    grise = Item(m->Items(), "Imprimer", &journal);
    grise->Enabled = false;
    rouvrir = Item(m->Items(), "&Rouvrir");
    base1 = Item(rouvrir, "Lycee.KOR", &journal);
    base2 = Item(rouvrir, "College.KOR", &journal);
    quitter = Item(m->Items(), "&Quitter", &journal);
    quitter->Checked = true;
    e->SetPopupMenu(m);
    f->Show();
    f->FocusControl(e);
  }
};

TEST(PopupMenu, KeysMoveOpenSubMenusAndChoose) {
  TSessionHeadless s;
  Menu d;
  s.click(d.e, {-1, -1}, mbRight);
  ASSERT_EQ(OpenPopup(), d.m);
  ASSERT_EQ(d.m->NiveauxOuverts(), 1);
  EXPECT_EQ(Screen().FocusedWindow(), d.e);   // the menu never takes the focus
  s.snapshot(*static_cast<TCustomForm*>(d.m->FenetreNiveau(0)->Parent()), test::CheminPng("menu"));
  s.key(VK_DOWN);
  EXPECT_EQ(d.m->Surligne(0), 0);
  s.key(VK_DOWN);   // over the line, onto the disabled item (shown, not choosable)
  EXPECT_EQ(d.m->Surligne(0), 2);
  s.key(VK_RETURN);
  EXPECT_TRUE(d.m->IsOpen());
  EXPECT_TRUE(d.journal.empty());
  s.key(VK_DOWN);
  s.key(VK_RIGHT);   // opens the sub-menu on its first row
  ASSERT_EQ(d.m->NiveauxOuverts(), 2);
  EXPECT_EQ(d.m->Surligne(1), 0);
  s.key(VK_LEFT);
  EXPECT_EQ(d.m->NiveauxOuverts(), 1);
  s.key(VK_RETURN);
  s.key(VK_DOWN);
  s.key(VK_RETURN);
  EXPECT_FALSE(d.m->IsOpen());
  EXPECT_EQ(d.journal, (std::vector<std::string>{"College.KOR"}));
  EXPECT_EQ(d.e->Text(), "");   // the keys went to the menu, not the edit

  // The accelerator letter chooses at once; Escape closes level by level.
  s.click(d.e, {-1, -1}, mbRight);
  s.typeText("q");
  EXPECT_EQ(d.journal.back(), "&Quitter");
  s.click(d.e, {-1, -1}, mbRight);
  s.typeText("r");
  EXPECT_EQ(d.m->NiveauxOuverts(), 2);
  s.key(VK_ESCAPE);
  EXPECT_TRUE(d.m->IsOpen());
  s.key(VK_ESCAPE);
  EXPECT_FALSE(d.m->IsOpen());
  EXPECT_EQ(d.e->Text(), "");
}

TEST(PopupMenu, PointerHighlightsOpensAndChooses) {
  TSessionHeadless s;
  Menu d;
  d.m->Popup(400, 300);
  TControl* n0 = d.m->FenetreNiveau(0);
  ASSERT_NE(n0, nullptr);
  TRect r = d.m->RectItem(d.rouvrir);
  s.mouseMove(n0->ClientToScreen({r.Left + 5, r.Top + 3}));
  ASSERT_EQ(d.m->NiveauxOuverts(), 2);   // hovering a parent row opens its sub-menu
  TControl* n1 = d.m->FenetreNiveau(1);
  TRect r1 = d.m->RectItem(d.base1);
  s.click(n1, {r1.Left + 5, r1.Top + 3});
  EXPECT_EQ(d.journal, (std::vector<std::string>{"Lycee.KOR"}));
  EXPECT_FALSE(d.m->IsOpen());

  // A click on a disabled row or the line keeps the menu open; a press elsewhere closes it.
  d.m->Popup(400, 300);
  n0 = d.m->FenetreNiveau(0);
  TRect rg = d.m->RectItem(d.grise);
  s.click(n0, {rg.Left + 5, rg.Top + 3});
  TRect rs = d.m->RectItem(d.sep);
  s.click(n0, {rs.Left + 5, rs.Top + 3});
  EXPECT_TRUE(d.m->IsOpen());
  s.click(d.e);
  EXPECT_FALSE(d.m->IsOpen());
  EXPECT_EQ(d.journal.size(), 1u);
}

TEST(PopupMenu, ScriptsChooseASubMenuItemByItsCaptionPath) {
  TSessionHeadless s;
  Menu d;
  auto* cache = Item(d.rouvrir, "Cachee.KOR", &d.journal);
  cache->Visible = false;   // as the reopen menu keeps its unused rows
  d.m->Popup(400, 300);
  s.chooseMenuPath({"&rouvrir", "college.kor"});
  EXPECT_EQ(d.journal, (std::vector<std::string>{"College.KOR"}));
  EXPECT_FALSE(d.m->IsOpen());

  // Each refused path names its step and chooses nothing.
  for (const std::vector<std::string>& chemin :
       std::vector<std::vector<std::string>>{{"Rouvrir", "Absente.KOR"}, {"Rouvrir", "Cachee.KOR"},
                                             {"Imprimer"}, {"Rouvrir"}, {"Ouvrir", "Lycee.KOR"}, {}}) {
    d.m->Popup(400, 300);
    EXPECT_THROW(s.chooseMenuPath(chemin), std::out_of_range);
    d.m->CloseMenu();
  }
  EXPECT_THROW(s.chooseMenuPath({"Ouvrir"}), std::out_of_range);   // no menu open
  try {
    d.m->Popup(400, 300);
    s.chooseMenuPath({"Rouvrir", "Absente.KOR"});
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("Rouvrir > Absente.KOR"), std::string::npos) << e.what();
  }
  d.m->CloseMenu();
  EXPECT_EQ(d.journal.size(), 1u);
  d.m->Popup(400, 300);
  s.chooseMenuPath({"Quitter"});   // a first-level item too
  EXPECT_EQ(d.journal.back(), "&Quitter");
}

TEST(PopupMenu, OwnerDrawnItemsAreMeasuredAndDrawnByTheirOwner) {
  TSessionHeadless s;
  Menu d;
  d.m->OwnerDraw = true;
  d.ouvrir->OnMeasureItem = [](TComponent*, TCanvas&, int32_t& w, int32_t& h) {
    w = 150;
    h = 30;
  };
  std::vector<bool> dessins;
  d.ouvrir->OnDrawItem = [&](TComponent*, TCanvas& c, TRect r, bool selected) {
    dessins.push_back(selected);
    c.Brush.Color = selected ? clRed : clLime;
    c.FillRect(r);
  };
  d.m->Popup(400, 300);
  TRect r = d.m->RectItem(d.ouvrir);
  EXPECT_EQ(r.Height(), 30);
  EXPECT_EQ(r.Width(), 150);
  auto* fenetre = static_cast<TCustomForm*>(d.m->FenetreNiveau(0)->Parent());
  TBitmap img = s.render(*fenetre);
  EXPECT_EQ(img.Canvas().GetPixel(r.Left + 10, r.Top + 10), static_cast<TColor>(clLime));
  s.key(VK_DOWN);
  img = s.render(*fenetre);
  EXPECT_EQ(img.Canvas().GetPixel(r.Left + 10, r.Top + 10), static_cast<TColor>(clRed));
  EXPECT_EQ(dessins.back(), true);
  s.snapshot(*fenetre, test::CheminPng("menu_ownerdraw"));
  s.key(VK_RETURN);
  EXPECT_EQ(d.journal, (std::vector<std::string>{"&Ouvrir"}));
}

TEST(PopupMenu, FreedWhileOpen) {
  TSessionHeadless s;
  Menu d;
  d.m->Popup(400, 300);
  s.key(VK_END);
  s.key(VK_UP);
  s.key(VK_RIGHT);   // the sub-menu of "Rouvrir"
  ASSERT_EQ(d.m->NiveauxOuverts(), 2);
  delete d.m;
  EXPECT_EQ(OpenPopup(), nullptr);
  s.key(VK_DOWN);   // keys go to the focused control again
  s.typeText("x");
  EXPECT_EQ(d.e->Text(), "x");
}


// A form with two menu bars, the way a window swaps its menu when a document opens.
struct BarresMenu {
  TForm* f;
  TPanel* haut;
  TMainMenu *debut, *charge;
  TMenuItem *fichier, *enregistrer, *rouvrir, *quitter, *outils, *cache;
  std::vector<std::string> journal;
  BarresMenu() {
    f = new TForm(&Application());
    f->SetBounds(50, 50, 400, 300);
    haut = new TPanel(f);
    haut->SetParent(f);
    haut->SetHeight(30);
    haut->SetAlign(alTop);
    debut = new TMainMenu(f);
    TMenuItem* t = Item(debut->Items(), "&Fichier");
    Item(t, "&Ouvrir une base ...", &journal)->ShortCut = ShortCut('O', ssCtrl);
    charge = new TMainMenu(f);
    fichier = Item(charge->Items(), "&Fichier");
    enregistrer = Item(fichier, "&Enregistrer", &journal);
    enregistrer->ShortCut = ShortCut('E', ssCtrl);
    rouvrir = Item(fichier, "Rouvrir une base");
    Item(rouvrir, "Lycee.KOR", &journal);
    quitter = Item(fichier, "&Quitter", &journal);
    quitter->ShortCut = ShortCut('Q', ssCtrl);
    outils = Item(charge->Items(), "&Utilitaires");
    cache = Item(outils, "Compteurs", &journal);
    cache->Visible = false;
    f->SetMenu(debut);
    f->Show();
  }
};

TEST(MainMenu, TheBarStandsAboveTheAlignedControlsAndFollowsTheSwap) {
  TSessionHeadless s;
  BarresMenu d;
  ASSERT_NE(d.debut->Barre(), nullptr);
  EXPECT_EQ(d.debut->Barre()->Top(), 0);
  EXPECT_EQ(d.haut->Top(), d.debut->Barre()->Height());   // the panel goes below the bar
  d.f->SetMenu(d.charge);
  EXPECT_EQ(d.debut->Barre(), nullptr);
  ASSERT_NE(d.charge->Barre(), nullptr);
  EXPECT_FALSE(d.charge->RectTitre(d.outils).Empty());
  d.f->SetMenu(nullptr);
  EXPECT_EQ(d.haut->Top(), 0);   // no bar, no room taken
}

TEST(MainMenu, ShortcutsClickTheItemsOfTheMenuShown) {
  struct Cas {
    uint16_t vk;
    TShiftState s;
    bool charge;
    std::vector<std::string> attendu;
  };
  const std::vector<Cas> cas = {
      {'O', ssCtrl, false, {"&Ouvrir une base ..."}},
      {'E', ssCtrl, false, {}},                  // the other menu's item is not reached
      {'E', ssCtrl, true, {"&Enregistrer"}},
      {'O', ssCtrl, true, {}},                   // swapped away
      {'E', ssCtrl | ssShift, true, {}},         // another code
      {'E', 0, true, {}},                        // a plain letter is typed, not a shortcut
  };
  for (const Cas& c : cas) {
    TSessionHeadless s;
    BarresMenu d;
    if (c.charge) d.f->SetMenu(d.charge);
    s.key(c.vk, c.s);
    EXPECT_EQ(d.journal, c.attendu) << c.vk << " " << c.s << " " << c.charge;
  }
  TSessionHeadless s;
  BarresMenu d;
  d.f->SetMenu(d.charge);
  d.fichier->Enabled = false;   // a disabled title disables its items' shortcuts
  s.key('E', ssCtrl);
  EXPECT_TRUE(d.journal.empty());
}

TEST(MainMenu, PathsStartOnTheBarAndRefuseHiddenItems) {
  TSessionHeadless s;
  BarresMenu d;
  d.f->SetMenu(d.charge);
  s.chooseMenuPath({"Fichier", "Rouvrir une base", "Lycee.KOR"});
  EXPECT_EQ(d.journal, std::vector<std::string>{"Lycee.KOR"});
  EXPECT_EQ(OpenPopup(), nullptr);
  s.chooseMenuPath({"Fichier", "Enregistrer"});
  EXPECT_EQ(d.journal.back(), "&Enregistrer");
  EXPECT_THROW(s.chooseMenuPath({"Utilitaires", "Compteurs"}), std::out_of_range);
  if (OpenPopup()) OpenPopup()->CloseMenu();
  EXPECT_THROW(s.chooseMenuPath({"Aide"}), std::out_of_range);
  // The title of the open level is shown pressed on the bar until the menu closes.
  s.click(d.charge->Barre(), {d.charge->RectTitre(d.fichier).Left + 3, 5});
  EXPECT_EQ(d.charge->TitreOuvert(), d.fichier);
  s.snapshot(*d.f, test::CheminPng("barre_menu"));
  s.key(VK_ESCAPE);
  EXPECT_EQ(d.charge->TitreOuvert(), nullptr);
  d.outils->Visible = false;   // a freed menu leaves the form without a bar
  delete d.charge;
  EXPECT_EQ(d.f->Menu(), nullptr);
}

// A form and its menu may end in either order, the menu owned by the form or by something
// that outlives it: whichever goes first, the other never reaches it again.
TEST(MainMenu, AFormAndItsMenuEndInEitherOrder) {
  struct Cas {
    const char* nom;
    bool menuAlaForme;    // the form owns the menu (else the application does)
    bool formeDabord;     // the form is freed first
    bool ouvert;          // a title of the menu is open at the time
  };
  const std::vector<Cas> cas = {
      {"menu freed, form kept", true, false, false},
      {"menu freed while open", true, false, true},
      {"form frees the menu it owns", true, true, false},
      {"form frees its open menu", true, true, true},
      {"form freed, menu kept", false, true, false},
      {"form freed, open menu kept", false, true, true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    TSessionHeadless s;
    auto* f = new TForm(&Application());
    f->SetBounds(50, 50, 400, 300);
    auto* m = new TMainMenu(c.menuAlaForme ? static_cast<TComponent*>(f) : &Application());
    TMenuItem* t = Item(m->Items(), "&Fichier");
    Item(t, "&Quitter");
    f->SetMenu(m);
    f->Show();
    if (c.ouvert) {
      m->OuvrirTitre(t);
      ASSERT_EQ(m->TitreOuvert(), t);
    }
    if (c.formeDabord) {
      delete f;
      EXPECT_EQ(OpenPopup(), nullptr);
      if (!c.menuAlaForme) {
        EXPECT_EQ(m->Barre(), nullptr);   // the bar went with the form
        m->OuvrirTitre(t);                // no form shows it: nothing opens
        EXPECT_EQ(m->TitreOuvert(), nullptr);
        delete m;
      }
    } else {
      delete m;
      EXPECT_EQ(OpenPopup(), nullptr);
      EXPECT_EQ(f->Menu(), nullptr);
      EXPECT_FALSE(f->BarreMenu() && f->BarreMenu()->Visible());
      f->SetMenu(nullptr);
      delete f;
    }
  }
}

}  // namespace
}  // namespace korvale
