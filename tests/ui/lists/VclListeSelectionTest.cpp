/*
 * Drives a string list with simulated mouse, keys and clock, and checks its selection, deletion,
 * drags, title bubbles, cursor and cell edits. One fixture logs each request and counts the
 * notifications that follow; the other gives both columns an editor that logs what was typed. A
 * session must exist before either fixture, since it supplies the clock and input that the tests
 * rely on. Cell edits run inside the click that opens them, so their scripts are queued beforehand
 * and the results read once the click returns.
 */
#include <gtest/gtest.h>

#include "toolkit/ui/Menus.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/controls/Fantome.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/lists/LumStringList.h"

namespace korvale {
namespace {

// A shown window holding a list of rows 20 pixels high, every row in view, no fixed column.
TLumStringList* NouvelleListe(TForm*& f, TLumOptions options) {
  // The form goes back through f and the list as the result. Each is given an owner, the
  // application and then the form, and the fixtures delete neither.
  f = new TForm(&Application());
  f->SetBounds(20, 20, 320, 360);
  auto* l = new TLumStringList(f);
  l->SetParent(f);
  l->SetBounds(0, 0, 300, 300);
  l->SetScrollBars(ssNone);
  l->SetFixedCols(0);
  l->SetDefaultRowHeight(20);
  l->SetLumOptions(options);
  return l;
}

// A list of 12 data rows under one title row, every row in view.
struct FicheSelection {
  TSessionHeadless& s;
  TForm* f;
  TLumStringList* l;
  // Requests in the order they were asked, as "sel n" or "sup n" where n is the grid row; with a
  // single title row this is also the data row.
  std::vector<std::string> requetes;
  int selections = 0, suppressions = 0;
  explicit FicheSelection(TSessionHeadless& session, TLumOptions options = AvecMultiSelec) : s(session) {
    l = NouvelleListe(f, options);
    l->AjouterColonne("Nom", 120, {}, {}, {}, {}, "Nom");
    // One title row and 12 data rows: 13 rows of 20 pixels take 260 of the 300, so no test needs
    // to scroll to reach a row.
    l->SetRowCount(13);
    // Both request handlers record and accept. They capture this, so the fixture must stay where
    // it was built and not be copied or moved.
    l->SurRequeteSelection = [this](TLumCustomAbstractList*, TListCoord c) {
      requetes.push_back("sel " + std::to_string(c.Y));
      return true;
    };
    l->SurRequeteSuppression = [this](TLumCustomAbstractList*, TListCoord c) {
      requetes.push_back("sup " + std::to_string(c.Y));
      return true;
    };
    l->SurSelection = [this](TLumCustomAbstractList*) { ++selections; };
    l->SurSuppression = [this](TLumCustomAbstractList*) { ++suppressions; };
    f->Show();
  }
  // A click on data row n, well after the last one (never a double click).
  void Cliquer(int32_t n, TShiftState shift = 0) {
    s.advance(600);
    TRect r = l->DonnerRectCellule(0, n);
    s.click(l, {r.Left + 5, r.Top + 5}, mbLeft, shift);
  }
  // Positions in the selection run from 1 up to and including the count: with rows 3 and 7
  // selected, positions 1 and 2 give {3, 7}.
  std::vector<int32_t> Selection() const {
    std::vector<int32_t> v;
    for (int32_t n = 1; n <= l->DonnerNombreLignesSelectionnees(); ++n) v.push_back(l->DonnerLigneSelectionnee(n));
    return v;
  }
  // Sets the starting selection without any click; clearing first makes the given rows the whole
  // selection.
  void Selectionner(std::initializer_list<int32_t> lignes) {
    l->ViderSelection();
    for (int32_t n : lignes) l->AjouterLigneSelectionnee(n);
  }
};

// Both ends are included, so De(3, 10) holds eight rows; it is empty when a is greater than b.
std::vector<int32_t> De(int32_t a, int32_t b) {
  std::vector<int32_t> v;
  for (int32_t i = a; i <= b; ++i) v.push_back(i);
  return v;
}

TEST(SelectionListe, ShiftClicksExtendTheSelectionFromItsEnds) {
  TSessionHeadless s;
  FicheSelection d(s);
  struct Cas {
    int32_t clic;
    std::vector<int32_t> attendu;
  };
  // All start from {3, 7}. Row 5 lies between the ends: the range runs from it to the last row and
  // 3 is dropped. Row 10 extends from the first row, row 1 back from the last. Row 7 is already an
  // end, so nothing changes and the gap is not filled.
  const Cas cas[] = {{5, {5, 6, 7}}, {10, De(3, 10)}, {1, De(1, 7)}, {7, {3, 7}}};
  for (const Cas& c : cas) {
    // Reset for each case, otherwise a click would extend the result of the one before.
    d.Selectionner({3, 7});
    d.Cliquer(c.clic, ssShift);
    EXPECT_EQ(d.Selection(), c.attendu) << c.clic;
  }
  // A plain click selects one row, asked and notified again on a row already alone.
  d.Cliquer(4);
  EXPECT_EQ(d.Selection(), (std::vector<int32_t>{4}));
  // Forget the first click on row 4, so that only the repeated one is counted below.
  d.requetes.clear();
  d.selections = 0;
  d.Cliquer(4);
  EXPECT_EQ(d.requetes, (std::vector<std::string>{"sel 4"}));
  EXPECT_EQ(d.selections, 1);
  EXPECT_EQ(d.l->Courant().Y, 4);
  // Ctrl toggles rows in and out.
  d.Cliquer(6, ssCtrl);
  d.Cliquer(8, ssCtrl);
  d.Cliquer(4, ssCtrl);
  // From {4}, the clicks add 6, add 8, then take 4 out.
  EXPECT_EQ(d.Selection(), (std::vector<int32_t>{6, 8}));
}

TEST(SelectionListe, WithoutMultipleSelectionCtrlOnlyRemovesAndSansSelectionSelectsNothing) {
  TSessionHeadless s;
  // Options 0 leave out AvecMultiSelec, so at most one row can be selected.
  FicheSelection d(s, 0);
  d.Cliquer(5);
  // Ctrl on the selected row itself removes it and leaves the selection empty.
  d.Cliquer(5, ssCtrl);
  EXPECT_TRUE(d.Selection().empty());
  d.Cliquer(5);
  d.Cliquer(9, ssCtrl);   // another row: the single selection
  EXPECT_EQ(d.Selection(), (std::vector<int32_t>{9}));
  d.Cliquer(2, ssShift);   // no range without multiple selection
  EXPECT_EQ(d.Selection(), (std::vector<int32_t>{2}));

  FicheSelection sans(s, SansSelection);
  sans.Cliquer(3);
  s.key(VK_DOWN);
  EXPECT_TRUE(sans.Selection().empty());
  // The list does not even ask: the request handler would have accepted.
  EXPECT_TRUE(sans.requetes.empty());
}

TEST(SelectionListe, KeysMoveTheSelectionAndDeleteAsksAboutTheFirstRow) {
  TSessionHeadless s;
  FicheSelection d(s);
  // Keys go to the focused control, so this has to come before the first one.
  d.l->SetFocus();
  // Makes row 4 current without selecting it, which is the state the next two keys depend on.
  d.l->DeplacerCourant(0, 4, true);
  s.key(VK_DELETE);   // nothing selected: nothing asked
  EXPECT_TRUE(d.requetes.empty());
  s.key(VK_DOWN);     // nothing selected: the current row, without moving
  EXPECT_EQ(d.Selection(), (std::vector<int32_t>{4}));
  s.key(VK_DOWN);
  EXPECT_EQ(d.Selection(), (std::vector<int32_t>{5}));
  s.key(VK_HOME);
  // Home stops at row 1, the first data row, because row 0 is the title.
  EXPECT_EQ(d.Selection(), (std::vector<int32_t>{1}));
  s.key(VK_END);
  EXPECT_EQ(d.Selection(), (std::vector<int32_t>{12}));
  s.key(VK_DOWN);     // the last row stays
  EXPECT_EQ(d.Selection(), (std::vector<int32_t>{12}));
  d.Selectionner({3, 7});
  // The moves above have logged their own "sel" requests; drop them so the log shows only what
  // Delete asks.
  d.requetes.clear();
  s.key(VK_DELETE);   // without AvecSuppression: refused without asking
  EXPECT_TRUE(d.requetes.empty());
  // This replaces the whole set of options, so AvecMultiSelec has to be given again.
  d.l->SetLumOptions(AvecMultiSelec | AvecSuppression);
  s.key(VK_DELETE);
  // Two rows are selected, yet there is one question, about the first of them, and one
  // notification.
  EXPECT_EQ(d.requetes, (std::vector<std::string>{"sup 3"}));
  EXPECT_EQ(d.suppressions, 1);
}

TEST(SelectionListe, IncrementalSearchOnTheLoopsClock) {
  TSessionHeadless s;
  FicheSelection d(s);
  std::vector<std::string> cherches;
  d.l->SurParseur = [&](TLumCustomAbstractList*, const std::string& t) {
    cherches.push_back(t);
    // The result is the row to select, so here the length of the text picks it: "du" selects row
    // 2.
    return static_cast<int32_t>(t.size());
  };
  d.l->SetFocus();
  s.typeText("du");
  EXPECT_EQ(cherches, (std::vector<std::string>{"d", "du"}));
  EXPECT_EQ(d.Selection(), (std::vector<int32_t>{2}));
  // After this pause the search starts afresh: the next letter gives "m", not "dum".
  s.advance(1100);
  s.typeText("m");
  EXPECT_EQ(cherches.back(), "m");
  // Typed without a pause, these letters follow the "m", but the search text stops growing at 20
  // characters. The handler then answers 20, beyond the last row.
  s.typeText(std::string(25, 'a'));
  EXPECT_EQ(d.l->TexteRecherche().size(), 20u);
  EXPECT_EQ(d.Selection(), (std::vector<int32_t>{12}));   // clamped to the data rows
  // Backspace takes one character off the kept text, from 20 to 19, rather than clearing it.
  s.key(VK_BACK);
  EXPECT_EQ(d.l->TexteRecherche().size(), 19u);
}

TEST(SelectionListe, ADeleteDragDeletesWhenReleasedOutside) {
  TSessionHeadless s;
  FicheSelection d(s, AvecMultiSelec | AvecSuppression);
  std::string fantome;
  // One full drag of row 3, from press to release. The release point is in list coordinates, and
  // the list is 300 pixels high, so a y of 400 is outside it.
  auto glisser = [&](TPoint relache) {
    s.advance(600);
    TRect r = d.l->DonnerRectCellule(0, 3);
    TPoint p = d.l->ClientToScreen({r.Left + 5, r.Top + 5});
    s.mouseMove(p);
    s.mouseDown(p);
    // Holding the button this long starts the drag; the 100 ms used at the end of the test are too
    // short.
    s.advance(400);
    // Copied while the button is down, because the ghost no longer exists after the release.
    fantome = FantomeCourant ? FantomeCourant->Caption() : "";
    EXPECT_TRUE(d.l->FantomeActif());
    EXPECT_EQ(d.l->ModeAction(), ModeSuppression);
    s.mouseUp(d.l->ClientToScreen(relache));
    EXPECT_EQ(FantomeCourant, nullptr);
    EXPECT_FALSE(d.l->FantomeActif());
  };
  glisser({50, 50});
  EXPECT_EQ(d.suppressions, 0);
  // With no SurAccederInfoFantome handler the ghost's caption is twelve spaces.
  EXPECT_EQ(fantome, std::string(12, ' '));
  glisser({50, 400});
  EXPECT_EQ(d.suppressions, 1);
  // With this set, a release inside the list deletes too, so the same {50, 50} that did nothing
  // before now counts.
  d.l->SuppressionDirecte = true;
  d.l->SurAccederInfoFantome = [](TLumCustomAbstractList*, int32_t, int32_t row) { return "Ligne " + std::to_string(row); };
  glisser({50, 50});
  EXPECT_EQ(d.suppressions, 2);
  EXPECT_EQ(fantome, "Ligne 3");
  // Released before the timer: nothing.
  s.advance(600);
  TRect r = d.l->DonnerRectCellule(0, 3);
  s.mouseDown(d.l->ClientToScreen({r.Left + 5, r.Top + 5}));
  s.advance(100);
  s.mouseUp(d.l->ClientToScreen({50, 400}));
  // Lets the delay run out after the release, to show that the drag does not start late.
  s.advance(500);
  EXPECT_EQ(d.suppressions, 2);
  EXPECT_EQ(FantomeCourant, nullptr);
}

TEST(SelectionListe, AMoveDragShowsTheRowUnderThePointer) {
  TSessionHeadless s;
  FicheSelection d(s, AvecMultiSelec | AvecDeplacement | AvecSuppression);
  d.l->ShowLumLigne = true;
  d.l->SurAccederInfoFantome = [](TLumCustomAbstractList*, int32_t, int32_t row) { return "Ligne " + std::to_string(row); };
  int deplacements = 0;
  d.l->SurDeplacement = [&](TLumCustomAbstractList*, TMouseButton, TShiftState, int32_t, int32_t) { ++deplacements; };
  auto point = [&](int32_t row) {
    TRect r = d.l->DonnerRectCellule(0, row);
    return d.l->ClientToScreen({r.Left + 5, r.Top + 5});
  };
  s.advance(600);
  s.mouseMove(point(3));
  // With Ctrl and Alt held the move drag starts at once: 10 ms are enough, where a plain press
  // needs the longer wait.
  s.mouseDown(point(3), mbLeft, ssCtrl | ssAlt);
  s.advance(10);
  ASSERT_NE(FantomeCourant, nullptr);
  // The order matters: the last case expects the text left by the one before it, since outside the
  // list the ghost keeps the last row and only its colours change.
  struct Cas {
    TPoint ecran;
    const char* texte;
    TColor fond, encre;
  } cas[] = {
      {point(3), "Ligne 3", clYellow, clBlack},
      {point(6), "Ligne 6", clYellow, clBlack},                                 // the row under the pointer
      {d.l->ClientToScreen({50, 400}), "Ligne 6", clRed, clWhite},              // outside the list
  };
  for (const Cas& c : cas) {
    s.mouseMove(c.ecran, ssCtrl | ssAlt);
    ASSERT_NE(FantomeCourant, nullptr);
    EXPECT_EQ(FantomeCourant->Caption(), c.texte);
    EXPECT_EQ(FantomeCourant->Color(), c.fond) << c.texte;
    EXPECT_EQ(FantomeCourant->Font().Color, c.encre) << c.texte;
  }
  s.mouseUp(point(6));
  EXPECT_EQ(deplacements, 1);
  EXPECT_EQ(FantomeCourant, nullptr);
  EXPECT_TRUE(d.Selection().empty());   // the drag never changes the selection
  // A delete drag carried out of the list before the release deletes.
  s.advance(600);
  s.mouseMove(point(4));
  // No modifiers this time, so the press has to be held to become a delete drag, even though
  // AvecDeplacement is set.
  s.mouseDown(point(4));
  s.advance(400);
  s.mouseMove(d.l->ClientToScreen({50, 330}));
  s.mouseMove(d.l->ClientToScreen({50, 400}));
  ASSERT_NE(FantomeCourant, nullptr);
  EXPECT_EQ(FantomeCourant->Color(), clRed);
  s.mouseUp(d.l->ClientToScreen({50, 400}));
  // The total for the whole test, so the move drag above, although it went outside for a while,
  // deleted nothing.
  EXPECT_EQ(d.suppressions, 1);
  EXPECT_EQ(FantomeCourant, nullptr);
}

TEST(SelectionListe, TitleBubblesAndTheContextMenu) {
  TSessionHeadless s;
  FicheSelection d(s);
  d.l->AjouterColonne("Vide", 80, {}, {}, {}, {}, " ");
  d.l->ShowLumHint = true;
  // Leaves the right button down so that the bubble can be checked while it shows; each caller
  // must release it before going on.
  auto droit = [&](int32_t col, int32_t row) {
    s.advance(600);
    TRect r = d.l->DonnerRectCellule(col, row);
    TPoint p = d.l->ClientToScreen({r.Left + 5, r.Top + 5});
    s.mouseMove(p);
    s.mouseDown(p, mbRight);
  };
  // A blank title without OnLumHint: no bubble.
  droit(1, 0);
  EXPECT_FALSE(d.l->BulleAffichee());
  EXPECT_EQ(FantomeCourant, nullptr);
  s.mouseUp(Screen().CursorPos(), mbRight);
  // A title: its bubble until the release; the selection never changes.
  droit(0, 0);
  ASSERT_TRUE(d.l->BulleAffichee());
  ASSERT_NE(FantomeCourant, nullptr);
  EXPECT_EQ(FantomeCourant->Caption(), "Nom");
  EXPECT_EQ(FantomeCourant->Top(), d.l->ClientToScreen({0, d.l->DonnerRectCellule(0, 1).Top}).Y + 3);   // below the title
  s.mouseUp(Screen().CursorPos(), mbRight);
  EXPECT_FALSE(d.l->BulleAffichee());
  EXPECT_EQ(FantomeCourant, nullptr);
  // OnLumHint speaks for the blank title.
  d.l->OnLumHint = [](TLumCustomAbstractList*, int32_t col, int32_t) { return col == 1 ? "Remarques" : ""; };
  droit(1, 0);
  ASSERT_NE(FantomeCourant, nullptr);
  EXPECT_EQ(FantomeCourant->Caption(), "Remarques");
  s.mouseUp(Screen().CursorPos(), mbRight);
  EXPECT_TRUE(d.Selection().empty());

  // The context menu opens on a selected row only.
  auto* menu = new TPopupMenu(d.f);
  auto* item = new TMenuItem(menu);
  item->Caption = "Supprimer";
  menu->Items()->Add(item);
  d.l->SetPopupMenu(menu);
  d.l->ShowLumHint = false;
  d.Cliquer(4);
  droit(0, 6);
  s.mouseUp(Screen().CursorPos(), mbRight);
  // Row 6 is not selected, and the right click neither opens the menu nor selects the row, as the
  // final check on {4} confirms.
  EXPECT_EQ(OpenPopup(), nullptr);
  droit(0, 4);
  s.mouseUp(Screen().CursorPos(), mbRight);
  EXPECT_EQ(OpenPopup(), menu);
  EXPECT_EQ(d.Selection(), (std::vector<int32_t>{4}));
}

TEST(SelectionListe, TheHintCursorShowsOverTitlesThatHaveABubbleText) {
  TSessionHeadless s;
  FicheSelection d(s);
  d.l->AjouterColonne("Note", 60, {}, {}, {}, {}, "Note");
  d.l->AjouterColonne("Vide", 80, {}, {}, {}, {}, " ");
  d.l->ShowLumHint = true;
  d.l->HintCursor = 5;
  // The list's own cursor, set before any hover, which must come back once the pointer leaves the
  // titles.
  d.l->SetCursor(crHandPoint);
  auto survoler = [&](int32_t col, int32_t row) {
    TRect r = d.l->DonnerRectCellule(col, row);
    s.mouseMove(d.l->ClientToScreen({r.Left + 5, r.Top + 5}));
    return d.l->Cursor;
  };
  struct Cas {
    int32_t col, row;
    TCursor attendu;
  } cas[] = {
      {0, 0, 5},             // a title
      {1, 0, 5},             // another title: the cursor saved first stays the one to restore
      {2, 0, crHandPoint},   // a blank title without OnLumHint
      {0, 0, 5},
      {0, 3, crHandPoint},   // a data row
  };
  // The cases form one path of the pointer. Going straight from title 0 to title 1 must not save
  // the hint cursor as the one to restore, or the third case would give 5 instead of crHandPoint.
  for (const Cas& c : cas) EXPECT_EQ(survoler(c.col, c.row), c.attendu) << c.col << "," << c.row;
  d.l->ShowLumHint = false;
  EXPECT_EQ(survoler(0, 0), crHandPoint);
}

// Two editable columns whose editors are in-place entries; each edit is recorded.
struct FicheEdition {
  TForm* f;
  TLumStringList* l;
  std::vector<std::string> edits;
  explicit FicheEdition(TLumOptions options) {
    l = NouvelleListe(f, options);
    // Row 0 holds the titles and row 1 is the creation row, so data row n is grid row n + 1.
    l->SetFixedRows(2);
    auto editeur = [this](TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation& touche,
                          bool& continuer) {
      std::string texte;
      // Returns once the entry is over, with the key that ended it in touche and the text in
      // texte; continuer carries its result back to the list.
      continuer = SaisirTexteDansCellule(liste, 0, col, row, 20, false, false, ValiderParToucheDeDeplacement, touche,
                                         texte);
      // Logged even when the entry is cancelled, with an empty text. Column and row are those of
      // the grid, counted from 0.
      edits.push_back(std::to_string(col) + "," + std::to_string(row) + "=" + texte);
    };
    l->AjouterColonne("Nom", 120, {}, {}, {}, editeur, "Nom");
    l->AjouterColonne("Note", 80, {}, {}, {}, editeur, "Note");
    l->SetRowCount(8);
    f->Show();
  }
};

TEST(SelectionListe, TheCreationRowEntersTheColumnsInCreationOrder) {
  TSessionHeadless s;
  FicheEdition d(AvecCreation);
  int fins = 0;
  d.l->SurTerminerCreation = [&](TLumStringList*) {
    ++fins;
    return fins < 2;   // a second row, then the creation stops
  };
  // Each cell edit takes the next script in the queue. Two rows of two columns need four: these
  // three and "fin".
  for (const char* t : {"Durand", "12", "Petit"})
    s.script(t, [t](TSessionHeadless& x) {
      EXPECT_TRUE(EditionListeEnCours);
      x.typeText(t);
      x.key(VK_RETURN);
    });
  s.script("fin", [](TSessionHeadless& x) { x.typeText("15"); x.key(VK_RETURN); });
  TRect r = d.l->DonnerRectCellule(0, 1);
  s.click(d.l, {r.Left + 5, r.Top + 5});
  // Both columns of one row are entered before the next begins, and the second row is again
  // entered in grid row 1.
  EXPECT_EQ(d.edits, (std::vector<std::string>{"0,1=Durand", "1,1=12", "0,1=Petit", "1,1=15"}));
  EXPECT_EQ(fins, 2);
  EXPECT_EQ(d.l->ModeAction(), ModeAucun);
  EXPECT_FALSE(EditionListeEnCours);
  EXPECT_FALSE(d.l->EditionListeCellule);
  EXPECT_EQ(d.l->Options() & goEditing, 0);
  // The creation order decides: Note first.
  d.edits.clear();
  // Columns are numbered from 1 here but from 0 in the edit log, so the column Note is 2 in one
  // and 1 in the other.
  d.l->DefinirOrdreEdition(2, 1);
  d.l->DefinirOrdreEdition(1, 2);
  d.l->SurTerminerCreation = [](TLumStringList*) { return false; };
  s.script("note", [](TSessionHeadless& x) { x.typeText("9"); x.key(VK_RETURN); });
  s.script("nom", [](TSessionHeadless& x) { x.typeText("Jade"); x.key(VK_RETURN); });
  s.advance(600);
  s.click(d.l, {r.Left + 5, r.Top + 5});
  EXPECT_EQ(d.edits, (std::vector<std::string>{"1,1=9", "0,1=Jade"}));
}

TEST(SelectionListe, ADoubleClickModifiesTheRowTabMovingRightAndDownToTheNextRow) {
  TSessionHeadless s;
  FicheEdition d(AvecModification | AvecMultiSelec);
  int modifications = 0;
  d.l->SurModification = [&](TLumCustomAbstractList*) { ++modifications; };
  s.script("tab", [](TSessionHeadless& x) { x.typeText("a"); x.key(VK_TAB); });
  s.script("bas", [](TSessionHeadless& x) { x.typeText("b"); x.key(VK_DOWN); });
  s.script("echap", [](TSessionHeadless& x) { x.key(VK_ESCAPE); });
  TRect r = d.l->DonnerRectCellule(0, 3);
  s.doubleClick(d.l, {r.Left + 5, r.Top + 5});
  // Tab goes from column 0 to column 1 of row 3, Down to the same column of row 4, and Escape ends
  // there with no text.
  EXPECT_EQ(d.edits, (std::vector<std::string>{"0,3=a", "1,3=b", "1,4="}));
  // Two cells took a text but they belong to one row, and the cancelled entry in row 4 adds no
  // notification.
  EXPECT_EQ(modifications, 1);
  EXPECT_EQ(d.l->DonnerLigneSelectionnee(1), 3);   // data row 3 is grid row 4
  EXPECT_EQ(d.l->DonnerNombreLignesSelectionnees(), 1);
  EXPECT_EQ(d.l->ModeAction(), ModeAucun);
  // Nothing left in the queue proves that all three edits really opened.
  EXPECT_EQ(s.pendingScripts(), 0u);
}

TEST(SelectionListe, TheListDoesNotScrollDuringACellEdit) {
  TSessionHeadless s;
  FicheEdition d(AvecModification);
  // 40 rows of 20 pixels are far more than the 300 in view, so the list has somewhere to scroll.
  d.l->SetRowCount(40);
  // Starts at a value the check refuses, so the test fails if the script never runs.
  int32_t deplacement = -1;
  s.script("defiler", [&](TSessionHeadless& x) {
    const int32_t haut = d.l->TopRow();
    d.l->Perform(WM_VSCROLL, SB_LINEDOWN);
    x.wheel(d.l, -120);
    deplacement = d.l->TopRow() - haut;
    // Ends the edit, without which the double click would not come back.
    x.key(VK_ESCAPE);
  });
  TRect r = d.l->DonnerRectCellule(0, 3);
  s.doubleClick(d.l, {r.Left + 5, r.Top + 5});
  EXPECT_EQ(deplacement, 0);
  EXPECT_EQ(s.pendingScripts(), 0u);
  // Once the edit is over, the same messages scroll.
  const int32_t haut = d.l->TopRow();
  d.l->Perform(WM_VSCROLL, SB_LINEDOWN);
  s.wheel(d.l, -120);
  // One row for the scroll bar message and one for the wheel notch.
  EXPECT_EQ(d.l->TopRow(), haut + 2);
}

TEST(SelectionListe, AnExceptionOfACellEditRestoresTheListsFlags) {
  TSessionHeadless s;
  FicheEdition d(AvecModification);
  d.l->Colonne(1)->Editable = true;
  // The cast checks nothing at run time: it relies on AjouterColonne having made a column of this
  // type. Colonne counts from 1, so this is the column clicked at index 0.
  static_cast<TInfoColonneCallbacks*>(d.l->Colonne(1))->Editeur = [](TLumStringList*, int32_t, int32_t,
                                                                     TypeToucheDeValidation&, bool&) {
    throw std::runtime_error("panne de l'editeur");
  };
  // Turned on beforehand, so that the last check can tell whether the edit gave it back.
  d.l->ShowHint = true;
  TRect r = d.l->DonnerRectCellule(0, 3);
  s.doubleClick(d.l, {r.Left + 5, r.Top + 5});
  // The exception ends up in the application's list instead of leaving the double click, so the
  // flags can be checked afterwards.
  ASSERT_EQ(Application().ShownExceptions.size(), 1u);
  EXPECT_FALSE(EditionListeEnCours);
  EXPECT_FALSE(d.l->EditionListeCellule);
  EXPECT_TRUE(d.l->ShowHint);
}

}  // namespace
}  // namespace korvale
