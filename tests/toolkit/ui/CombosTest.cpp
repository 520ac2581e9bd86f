/*
 * Drives combo boxes, including a font combo and a colour combo, through a headless session and
 * checks the chosen item, text, events, list geometry and lifetime. Each test opens a
 * TSessionHeadless, then builds a FicheCombos whose form owns the combos that Ajouter places on
 * it, and sends them keys, clicks or wheel turns. The dropped list is reached through ListeOuverte
 * and sits on a form of its own, so its rows are clicked and pictured apart from the main form.
 * The PNG snapshots are written out but not compared here.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ImagesDeTest.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/SessionHeadless.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {
namespace {

// Holds plain pointers and has no destructor: the form belongs to Application() and the controls
// belong to the form.
struct FicheCombos {
  TForm* f;
  TEdit* autre;
  // autre stands low on the form, clear of the combos placed near the top, and serves as the place
  // to click or tab to when a combo must lose the focus.
  FicheCombos() {
    f = new TForm(&Application());
    f->SetBounds(100, 100, 320, 240);
    autre = new TEdit(f);
    autre->SetParent(f);
    autre->SetBounds(10, 180, 100, 21);
  }
  // T must be constructible from its owner. The form becomes both owner and parent, and the height
  // is fixed at 21.
  template <class T>
  T* Ajouter(int32_t x, int32_t y, int32_t w = 145) {
    T* c = new T(f);
    c->SetParent(f);
    c->SetBounds(x, y, w, 21);
    return c;
  }
};

// The blocks below share one combo and run in sequence: each starts from the item the previous one
// left, first Lundi, then Mardi, Jeudi and Vacances.
TEST(ComboBox, DropDownListChoosesByKeysMouseAndLetters) {
  TSessionHeadless s;
  FicheCombos d;
  auto* c = d.Ajouter<TComboBox>(10, 10);
  c->SetStyle(csDropDownList);
  // Ten items are two more than the list shows at once, which the wheel step needs; Vendredi (4)
  // and Vacances (9) share the initial used for the letter search.
  for (const char* t : {"Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi", "Dimanche",
                        "Férié", "Pont", "Vacances"})
    c->Items().Add(t);
  // One vector for the three events keeps their relative order, and the logged text shows that the
  // combo already holds the new value when a handler runs.
  std::vector<std::string> evenements;
  c->OnSelect = [&](TComponent*) { evenements.push_back("select " + c->Text()); };
  c->OnChange = [&](TComponent*) { evenements.push_back("change " + c->Text()); };
  c->OnCloseUp = [&](TComponent*) { evenements.push_back("closeup"); };
  c->SetItemIndex(1);   // by code: no event
  d.f->Show();
  d.f->FocusControl(c);
  EXPECT_TRUE(evenements.empty());

  s.key(VK_DOWN);
  EXPECT_EQ(c->ItemIndex(), 2);
  s.key(VK_UP);
  s.key(VK_UP);
  s.key(VK_UP);   // stays on the first item, no event
  EXPECT_EQ(c->ItemIndex(), 0);
  s.typeText("v");
  EXPECT_EQ(c->Text(), "Vendredi");
  s.typeText("v");   // the next one starting with the same letter
  EXPECT_EQ(c->Text(), "Vacances");
  s.key(VK_HOME);
  // Seven inputs give six select and change pairs, because the third VK_UP met the first item.
  EXPECT_EQ(evenements, (std::vector<std::string>{"select Mercredi", "change Mercredi", "select Mardi",
                                                  "change Mardi", "select Lundi", "change Lundi",
                                                  "select Vendredi", "change Vendredi", "select Vacances",
                                                  "change Vacances", "select Lundi", "change Lundi"}));
  evenements.clear();

  // Dropped down: the keys only move the highlight; Escape closes with nothing chosen.
  s.key(VK_DOWN, ssAlt);
  ASSERT_TRUE(c->DroppedDown());
  ASSERT_NE(c->ListeOuverte(), nullptr);
  EXPECT_EQ(Screen().ActiveForm(), d.f);   // the list never takes the focus
  s.key(VK_DOWN);
  s.key(VK_DOWN);
  EXPECT_EQ(c->ItemIndex(), 0);
  s.key(VK_ESCAPE);
  EXPECT_FALSE(c->DroppedDown());
  EXPECT_EQ(c->ItemIndex(), 0);
  EXPECT_EQ(evenements, (std::vector<std::string>{"closeup"}));
  evenements.clear();

  // A click drops it; Enter chooses the highlighted row.
  s.click(c);
  ASSERT_TRUE(c->DroppedDown());
  // The highlight starts on the chosen row, 0, so one step down reaches Mardi.
  s.key(VK_DOWN);
  s.key(VK_RETURN);
  EXPECT_FALSE(c->DroppedDown());
  EXPECT_EQ(c->Text(), "Mardi");
  // The list closes before the choice is announced, so a handler of OnSelect or OnChange finds it
  // already shut.
  EXPECT_EQ(evenements, (std::vector<std::string>{"closeup", "select Mardi", "change Mardi"}));

  // A click on a row chooses it; 8 rows show, the rest scroll.
  s.click(c);
  TControl* liste = c->ListeOuverte();
  ASSERT_NE(liste, nullptr);
  EXPECT_EQ(liste->ClientHeight(), 8 * c->ItemHeight());
  s.snapshot(*d.f, test::CheminPng("combo_ferme_focus"));
  s.snapshot(*static_cast<TCustomForm*>(liste->Parent()), test::CheminPng("combo_liste"));
  int32_t h = c->ItemHeight();
  // The middle of the fourth row: with no scrolling, y = 3.5 rows falls on index 3, Jeudi.
  s.click(liste, {20, 3 * h + h / 2});
  EXPECT_EQ(c->Text(), "Jeudi");
  EXPECT_FALSE(c->DroppedDown());

  // The wheel on the open list scrolls it; the last rows become reachable by click.
  s.click(c);
  // Fetched again, because the earlier pointer belongs to a list that has since closed.
  liste = c->ListeOuverte();
  // Ten items less eight rows leave two to scroll, so the bottom row, 7, then shows item 7 + 2 =
  // 9, Vacances.
  s.wheel(c, -120);
  s.click(liste, {20, 7 * h + h / 2});
  EXPECT_EQ(c->Text(), "Vacances");

  // A press outside closes the list and chooses nothing; so does a press on the combo.
  s.click(c);
  ASSERT_TRUE(c->DroppedDown());
  s.click(d.autre);
  EXPECT_FALSE(c->DroppedDown());
  EXPECT_EQ(c->Text(), "Vacances");
  // The click outside went to autre, so the combo gets the focus back before the check that a
  // second click on it closes the list.
  d.f->FocusControl(c);
  s.click(c);
  ASSERT_TRUE(c->DroppedDown());
  s.click(c);
  EXPECT_FALSE(c->DroppedDown());
  EXPECT_EQ(c->Text(), "Vacances");

  // Focus leaving closes it too.
  s.key(VK_F4);
  ASSERT_TRUE(c->DroppedDown());
  s.key(VK_TAB);
  EXPECT_FALSE(c->DroppedDown());
}

// The dropped list shows its longest item whole: wider than the combo when an item needs it (its
// bar counted when the rows scroll), the combo's width otherwise.
TEST(ComboBox, TheDroppedListIsAsWideAsItsLongestItem) {
  TSessionHeadless s;
  FicheCombos d;
  auto* c = d.Ajouter<TComboBox>(10, 10, 90);
  c->SetStyle(csDropDownList);
  d.f->Show();
  // Opens the list by code, measures the form around it and closes it again. Without a list it
  // returns -1, which fails both comparisons below. EXPECT is used because ASSERT cannot return
  // from a lambda that gives a value.
  const auto largeurOuverte = [&] {
    c->SetDroppedDown(true);
    EXPECT_TRUE(c->DroppedDown());
    const int32_t w = c->ListeOuverte() ? c->ListeOuverte()->Parent()->Width() : -1;
    c->SetDroppedDown(false);
    return w;
  };
  // The bitmap's size does not matter: it only lends a canvas with the combo's font to measure
  // text.
  TBitmap mesure(1, 1);
  mesure.Canvas().Font = c->Font();
  // The literals are split after each accented letter because a hex escape swallows every hex
  // digit that follows, and the next letter, e, is one.
  const std::string long_ = "Demi-journ\xC3\xA9" "es calcul\xC3\xA9" "es";
  struct Cas {
    std::vector<std::string> items;
    bool plusLarge;
  };
  // Two short items fit in 90 pixels; a long one in the middle does not; in the last case the long
  // item is the tenth, so the width must count rows that are not in view at first.
  for (const Cas& cas : {Cas{{"Lun", "Mar"}, false}, Cas{{"Brutes", long_, "Bulletin"}, true},
                         Cas{{"1", "2", "3", "4", "5", "6", "7", "8", "9", long_}, true}}) {
    c->Items().Clear();
    for (const std::string& t : cas.items) c->Items().Add(t);
    const int32_t w = largeurOuverte();
    if (!cas.plusLarge) {
      EXPECT_EQ(w, c->Width()) << cas.items.size();
      continue;
    }
    const int32_t barre = cas.items.size() > size_t(c->DropDownCount) ? LargeurBarreDefilement : 0;
    // A lower bound and not an exact width, so extra margin in the list does not break the test.
    EXPECT_GE(w, mesure.Canvas().TextWidth(long_) + 2 + barre) << cas.items.size();
  }
}

// The index follows the chosen item, not its position.
TEST(ComboBox, ItemsChangesKeepAValidIndex) {
  TSessionHeadless s;
  FicheCombos d;
  auto* c = d.Ajouter<TComboBox>(10, 10);
  c->SetStyle(csDropDownList);
  c->Items().Assign({"a", "b", "c"});
  c->SetItemIndex(2);
  // Removing the row above moves "c" from 2 to 1, and it stays chosen.
  c->Items().Delete(0);
  EXPECT_EQ(c->ItemIndex(), 1);
  EXPECT_EQ(c->Text(), "c");
  c->Items().Insert(0, "z");
  EXPECT_EQ(c->Text(), "c");
  // The insertion put "c" back at 2, so this removes the chosen item itself; the choice becomes -1
  // and does not slide to a neighbour.
  c->Items().Delete(2);
  EXPECT_EQ(c->ItemIndex(), -1);
  // Only "z" and "b" remain, so 7 is out of range and chooses nothing.
  c->SetItemIndex(7);
  EXPECT_EQ(c->ItemIndex(), -1);
  c->SetText("B");   // case-blind
  EXPECT_EQ(c->ItemIndex(), 1);
  c->Items().Clear();
  EXPECT_EQ(c->ItemIndex(), -1);
  d.f->Show();
  d.f->FocusControl(c);
  s.key(VK_DOWN);    // an empty list: nothing happens
  s.key(VK_F4);
  EXPECT_TRUE(c->DroppedDown());
  s.key(VK_RETURN);
  EXPECT_EQ(c->ItemIndex(), -1);
}

TEST(ComboBox, SortedItemsFollowTheSystemTextOrder) {
  TSessionHeadless s;
  FicheCombos d;
  auto* c = d.Ajouter<TComboBox>(10, 10);
  c->SetStyle(csDropDownList);
  c->Items().Assign({"Été", "zèbre", "Eté", "abricot", "Élève"});
  c->SetItemIndex(1);
  c->SetSorted(true);   // the chosen item stays chosen
  EXPECT_EQ(c->Text(), "zèbre");
  std::vector<std::string> ordre;
  for (int i = 0; i < c->Items().Count(); ++i) ordre.push_back(c->Items()[i]);
  // Letters are compared first and accents break ties: Élève comes before Eté because l precedes
  // t, and Eté before Été. A plain byte order would put the accented capitals after zèbre.
  EXPECT_EQ(ordre, (std::vector<std::string>{"abricot", "Élève", "Eté", "Été", "zèbre"}));
  // Once sorted, Add inserts in order and not at the end, and the chosen item keeps its choice
  // although its index moves.
  c->Items().Add("balle");
  EXPECT_EQ(c->Items()[1], "balle");
  EXPECT_EQ(c->Text(), "zèbre");
  // With balle added, Eté is at 3 and Été at 4; an answer of 3 would mean that accents were
  // ignored.
  EXPECT_EQ(c->Items().IndexOf("ÉTÉ"), 4);   // case ignored, accents kept
  d.f->Show();
  d.f->FocusControl(c);
  // The search starts from zèbre, the last item, so it has to wrap to the top to find Élève.
  s.typeText("é");
  EXPECT_EQ(c->Text(), "Élève");
}

TEST(ComboBox, DropDownStyleEditsFreeText) {
  TSessionHeadless s;
  FicheCombos d;
  auto* c = d.Ajouter<TComboBox>(10, 10);
  c->Items().Assign({"Paris", "Lyon", "Lille"});
  int changes = 0;
  c->OnChange = [&](TComponent*) { ++changes; };
  d.f->Show();
  s.click(d.autre);
  s.key(VK_TAB, ssShift);   // the combo's edit takes the focus in tab order
  // The focus is on the edit inside the combo, not on the combo itself, hence the containment
  // test.
  ASSERT_TRUE(c->ContainsControl(Screen().FocusedWindow()));
  s.typeText("Lyon");
  EXPECT_EQ(c->Text(), "Lyon");
  // Typing the full text of an item selects it; one more letter breaks the match and the index
  // returns to -1.
  EXPECT_EQ(c->ItemIndex(), 1);
  s.typeText("s");
  EXPECT_EQ(c->Text(), "Lyons");
  EXPECT_EQ(c->ItemIndex(), -1);
  // One change for each of the five characters typed.
  EXPECT_EQ(changes, 5);
  s.key(VK_DOWN, ssAlt);
  ASSERT_TRUE(c->DroppedDown());
  // Nothing was chosen, so the first step down highlights row 0, Paris.
  s.key(VK_DOWN);
  s.key(VK_RETURN);
  EXPECT_EQ(c->Text(), "Paris");
  EXPECT_EQ(c->ItemIndex(), 0);
  s.snapshot(*d.f, test::CheminPng("combo_edition"));
}

TEST(ComboBox, OwnerDrawnRowsAreDrawnByTheirOwner) {
  TSessionHeadless s;
  FicheCombos d;
  auto* c = d.Ajouter<TComboBox>(10, 10);
  c->SetStyle(csOwnerDrawVariable);
  c->Items().Assign({"1", "2", "3", "4"});
  std::vector<int> mesures, dessins;
  // Heights of 10, 15, 20 and 25 put the row tops at 0, 10, 25 and 45, and make a total of 70.
  c->OnMeasureItem = [&](TComponent*, int i, int32_t& h) {
    mesures.push_back(i);
    h = 10 + 5 * i;
  };
  c->OnDrawItem = [&](TComponent*, int i, TRect r, TOwnerDrawState etat) {
    dessins.push_back(i);
    TCanvas& cv = c->Canvas();
    // Two plain colours let a single pixel tell whether the row was drawn as highlighted.
    cv.Brush.Color = (etat & odSelected) ? clRed : clLime;
    cv.FillRect(r);
  };
  c->SetItemIndex(0);
  d.f->Show();
  s.click(c);
  TControl* liste = c->ListeOuverte();
  ASSERT_NE(liste, nullptr);
  EXPECT_EQ(liste->ClientHeight(), 10 + 15 + 20 + 25);
  TBitmap img = s.render(*static_cast<TCustomForm*>(liste->Parent()));
  TPoint o = liste->ClientOrigin();
  TPoint fo = liste->Parent()->ClientOrigin();
  // Takes a point in the list's client area and shifts it by the list's offset inside its form,
  // because the image covers the whole form.
  auto pixel = [&](int32_t x, int32_t y) { return img.Canvas().GetPixel(o.X - fo.X + x, o.Y - fo.Y + y); };
  EXPECT_EQ(pixel(5, 5), static_cast<TColor>(clRed));     // row 0, highlighted
  EXPECT_EQ(pixel(5, 15), static_cast<TColor>(clLime));   // row 1 starts at 10
  EXPECT_FALSE(mesures.empty());
  s.click(liste, {5, 10 + 15 + 5});   // row 2: 25..45
  EXPECT_EQ(c->ItemIndex(), 2);
  s.snapshot(*d.f, test::CheminPng("combo_ownerdraw"));
}

TEST(ComboBox, FontAndColourCombos) {
  TSessionHeadless s;
  FicheCombos d;
  auto* p = d.Ajouter<TFontComboBox>(10, 10);
  auto* cb = d.Ajouter<TColorBox>(10, 50);
  // The name is matched without regard to case, and FontName gives back the listed spelling.
  p->SetFontName("times new roman");
  EXPECT_EQ(p->FontName(), "Times New Roman");
  p->SetFontName("Wingdings");   // not drawable here: nothing chosen
  EXPECT_EQ(p->ItemIndex(), -1);
  cb->SetSelected(clRed);
  EXPECT_EQ(cb->Text(), "Rouge");
  EXPECT_EQ(cb->Selected(), clRed);
  // Changing the style refills the list, so the colour has to be found again among the 16 entries.
  cb->SetColorStyle(cbStandardColors);   // keeps the choice
  EXPECT_EQ(cb->Items().Count(), 16);
  EXPECT_EQ(cb->Selected(), clRed);
  cb->SetSelected(clSkyBlue);            // not listed now
  EXPECT_EQ(cb->ItemIndex(), -1);
  // The "none" entry comes first and pushes the others down by one.
  cb->SetColorStyle(cbStandardColors | cbIncludeNone);
  EXPECT_EQ(cb->Colors(0), clNone);
  cb->SetSelected(clBlue);
  d.f->Show();
  d.f->FocusControl(cb);
  s.key(VK_DOWN);
  EXPECT_EQ(cb->Selected(), clFuchsia);
  TBitmap img = s.render(*d.f);
  // A point near the left edge at mid height, where the closed combo shows its colour; screen
  // coordinates less the form's corner give image coordinates.
  TPoint o = cb->ClientToScreen({6, cb->ClientHeight() / 2});
  EXPECT_EQ(img.Canvas().GetPixel(o.X - d.f->Left(), o.Y - d.f->Top()), static_cast<TColor>(clFuchsia));
  s.click(p);
  ASSERT_TRUE(p->DroppedDown());
  s.snapshot(*static_cast<TCustomForm*>(p->ListeOuverte()->Parent()), test::CheminPng("combo_polices"));
  s.key(VK_ESCAPE);
  s.click(cb);
  s.snapshot(*d.f, test::CheminPng("combo_couleurs"));
  s.snapshot(*static_cast<TCustomForm*>(cb->ListeOuverte()->Parent()), test::CheminPng("combo_couleurs_liste"));
}

TEST(ComboBox, FreedWhileDroppedDown) {
  TSessionHeadless s;
  FicheCombos d;
  auto* c = d.Ajouter<TComboBox>(10, 10);
  c->SetStyle(csDropDownList);
  c->Items().Assign({"a", "b"});
  int fermetures = 0;
  c->OnCloseUp = [&](TComponent*) { ++fermetures; };
  d.f->Show();
  s.click(c);
  ASSERT_TRUE(c->DroppedDown());
  // Counted while the list is open, since its form is one of the screen's forms.
  int formes = Screen().FormCount();
  delete c;   // its list goes with it, without calling back
  EXPECT_EQ(Screen().FormCount(), formes - 1);
  EXPECT_EQ(Screen().CaptureControl(), nullptr);
  EXPECT_EQ(fermetures, 0);
  s.click(d.autre);   // input goes on as usual
  EXPECT_EQ(Screen().FocusedWindow(), d.autre);
}

}  // namespace
}  // namespace korvale
