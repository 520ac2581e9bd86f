/*
 * Tests TLumSortedStringList, a list topped by a panel with up to two sort cursors, each standing
 * on a column. The control does not sort by itself: moving a cursor raises SurTrierColonnes, and
 * dropping it back on its own column raises SurInverserTri, with flags naming the cursors
 * concerned. FicheTri records these requests as short texts, which the tests compare and clear
 * between steps. Other tests cover the events relayed from the inner list, text entry, scrolling
 * and the painted result.
 */
#include <gtest/gtest.h>

#include "toolkit/ui/SessionHeadless.h"
#include "ui/ReferencesImages.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/lists/LumSortedStringList.h"

namespace korvale {
namespace {

// A sorted list of four columns A..D and five rows, its requests recorded.
struct FicheTri {
  TForm* f;
  TLumSortedStringList* t;
  std::vector<std::string> requetes;
  FicheTri() {
    f = new TForm(&Application());
    f->SetName("FicheTri");
    f->SetBounds(20, 20, 400, 240);
    t = new TLumSortedStringList(f);
    t->SetParent(f);
    t->SetBounds(0, 0, 380, 200);
    TLumStringList* l = t->Liste();
    l->SetScrollBars(ssNone);
    l->SetFixedCols(0);
    l->SetDefaultRowHeight(20);
    // The same painter serves titles and cells. The grid counts columns from 0 and the name lookup
    // from 1, hence col + 1; column A on row 2 shows "A2".
    auto peindre = [](TLumStringList* liste, int32_t col, int32_t row, TRect& r, TListLumDrawState) {
      std::string nom;
      liste->DonnerNomColonneAPosition(col + 1, nom);
      DessinerTexteCellule(liste->Canvas(), r, 3, 2, nom + std::to_string(row), DT_SINGLELINE);
    };
    for (const char* nom : {"A", "B", "C", "D"}) l->AjouterColonne(nom, 80, peindre, {}, peindre, {}, nom);
    // One title row and the five data rows.
    l->SetRowCount(6);
    // Builds a handler that logs its name and the cursors flagged: "trier" with both flags gives
    // "trier 1 2". The handlers keep this pointer, so the fixture must not be copied or moved.
    auto noter = [this](const char* quoi) {
      return [this, quoi](TLumSortedStringList*, TypeTrisChanges c) {
        requetes.push_back(std::string(quoi) + ((c & TriChange1) ? " 1" : "") + ((c & TriChange2) ? " 2" : ""));
      };
    };
    t->SurTrierColonnes = noter("trier");
    t->SurInverserTri = noter("inverser");
    f->Show();
  }
  // Presses and releases the cursor's arrow at its centre (a drop on its own column).
  void Deposer(TSessionHeadless& s, int32_t n) {
    TImage* image = t->Curseur(n)->Image;
    TPoint p = image->ClientToScreen({image->Width() / 2, image->Height() / 2});
    s.advance(600);
    s.mouseMove(p);
    s.mouseDown(p);
    s.mouseUp(p);
  }
};

TEST(LumSortedStringList, CountOfCursorsAndDefaults) {
  TSessionHeadless s;
  FicheTri d;
  EXPECT_EQ(d.t->NombreTris(), 0);
  EXPECT_FALSE(d.t->PanneauTri()->Visible());
  EXPECT_EQ(d.t->Liste()->Top(), 0);
  EXPECT_EQ(d.t->Liste()->DefaultMinColWidth(), 16);
  EXPECT_EQ(d.t->Liste()->Options() & goThumbTracking, 0);
  struct Cas {
    int32_t demande, obtenu;
  };
  // The count is clamped to 0..2. The steps go up and down so that the panel, the cursors and the
  // list's top are seen to follow both ways; the shown panel takes 20 pixels above the list.
  for (const Cas& c : {Cas{5, 2}, Cas{-1, 0}, Cas{1, 1}, Cas{2, 2}}) {
    d.t->SetNombreTris(c.demande);
    EXPECT_EQ(d.t->NombreTris(), c.obtenu) << c.demande;
    EXPECT_EQ(d.t->PanneauTri()->Visible(), c.obtenu > 0);
    EXPECT_EQ(d.t->Curseur(1)->Visible(), c.obtenu >= 1);
    EXPECT_EQ(d.t->Curseur(2)->Visible(), c.obtenu >= 2);
    EXPECT_EQ(d.t->Liste()->Top(), c.obtenu > 0 ? 20 : 0);
  }
  // With no cursor shown nothing is ever asked.
  d.t->SetNombreTris(0);
  d.t->DefinirColonneTri(1, "A");
  d.t->DefinirColonneTri(1, "B");
  EXPECT_TRUE(d.requetes.empty());
  // The column is still remembered while no cursor is shown; asking for a third cursor gives an
  // empty name.
  EXPECT_EQ(d.t->DonnerColonneTri(1), "B");
  EXPECT_EQ(d.t->DonnerColonneTri(3), "");
}

TEST(LumSortedStringList, TwoCursorsSwapInOneRequest) {
  TSessionHeadless s;
  FicheTri d;
  d.t->SetNombreTris(2);
  d.t->DefinirColonneTri(1, "A");
  // With two cursors shown, nothing is asked until the second one has a column too; then a single
  // request covers both.
  EXPECT_TRUE(d.requetes.empty());
  d.t->DefinirColonneTri(2, "C");
  EXPECT_EQ(d.requetes, (std::vector<std::string>{"trier 1 2"}));
  d.requetes.clear();
  d.t->DefinirColonneTri(2, "A");   // on cursor 1's column: they swap
  EXPECT_EQ(d.requetes, (std::vector<std::string>{"trier 1 2"}));
  EXPECT_EQ(d.t->DonnerColonneTri(1), "C");
  EXPECT_EQ(d.t->DonnerColonneTri(2), "A");
  d.requetes.clear();
  d.t->DefinirColonneTri(1, "D");
  // D is held by neither cursor, so cursor 2 stays on A and the request names cursor 1 alone.
  EXPECT_EQ(d.requetes, (std::vector<std::string>{"trier 1"}));
  // Hiding a cursor's column moves it to the nearest shown column before it.
  d.requetes.clear();
  // Cursor 1 stands on D, and C is the nearest shown column before it.
  d.t->Liste()->DefinirColonneVisibleParNom("D", false);
  d.t->Disposer();
  EXPECT_EQ(d.t->DonnerColonneTri(1), "C");
  EXPECT_EQ(d.requetes, (std::vector<std::string>{"trier 1"}));
  // One cursor: cursor 2 raises nothing.
  d.requetes.clear();
  d.t->SetNombreTris(1);
  d.t->DefinirColonneTri(2, "B");
  EXPECT_TRUE(d.requetes.empty());
}

TEST(LumSortedStringList, ADropOnItsOwnColumnReversesTheSort) {
  TSessionHeadless s;
  FicheTri d;
  d.t->SetNombreTris(2);
  d.t->DefinirColonneTri(1, "B");
  d.t->DefinirColonneTri(2, "D");
  // Placing the cursors raised a sort request of its own, which is cleared so that the drop's
  // request stands alone.
  d.requetes.clear();
  d.Deposer(s, 1);
  EXPECT_EQ(d.requetes, (std::vector<std::string>{"inverser 1"}));
  EXPECT_FALSE(d.t->Curseur(1)->Glisse());
  EXPECT_EQ(Screen().Cursor, crDefault);
  // By program the same column asks nothing.
  d.requetes.clear();
  // Only a drop by the mouse reverses the sort; setting the column a cursor already has is no
  // change.
  d.t->DefinirColonneTri(1, "B");
  EXPECT_TRUE(d.requetes.empty());
  // Dragged onto another column.
  TImage* image = d.t->Curseur(2)->Image;
  TPoint depart = image->ClientToScreen({image->Width() / 2, image->Height() / 2});
  // Columns are 80 wide, so 40 past the left edge of C is its middle.
  TPoint arrivee = d.t->Liste()->ClientToScreen({d.t->Liste()->DonnerXColonne("C") + 40, 5});
  s.advance(600);
  s.mouseMove(depart);
  s.mouseDown(depart);
  EXPECT_TRUE(d.t->Curseur(2)->Glisse());
  EXPECT_EQ(Screen().Cursor, crNone);
  // The pointer keeps its starting height and moves sideways only, so the horizontal position
  // alone picks the column.
  s.mouseMove({arrivee.X, depart.Y}, ssLeft);
  s.mouseUp({arrivee.X, depart.Y});
  EXPECT_EQ(d.t->DonnerColonneTri(2), "C");
  EXPECT_EQ(d.requetes, (std::vector<std::string>{"trier 2"}));
}

TEST(LumSortedStringList, APressOnACursorDuringAnEntryOnlyEndsTheEntry) {
  TSessionHeadless s;
  FicheTri d;
  d.t->SetNombreTris(1);
  d.t->DefinirColonneTri(1, "B");
  // SaisirTexteDansRect returns only once the entry is over, so the typing and the press are
  // scripted beforehand and run while it waits.
  s.script("presser le curseur", [&](TSessionHeadless& x) {
    x.typeText("abc");
    TImage* image = d.t->Curseur(1)->Image;
    x.mouseDown(image->ClientToScreen({2, 2}));
    EXPECT_FALSE(d.t->Curseur(1)->Glisse());
  });
  std::string texte;
  TypeToucheDeValidation t = tvAucune;
  // The press outside ends the entry as a validation: the call returns true, the typed text is
  // kept and the state carries esFinExterieure.
  EXPECT_TRUE(SaisirTexteDansRect(d.t->Liste(), 0, d.t->Liste()->DonnerRectCellule(0, 2), 20, false, false, false,
                                  nullptr, t, texte));
  EXPECT_EQ(texte, "abc");
  EXPECT_EQ(EtatSaisie, esValide | esValideParTouche | esFinExterieure);
}

// The inner list's own events hold the control's relays, which is why the test calls them on
// Liste() and sees the handlers set on d.t run. A selection names the control as sender, the end
// of a creation names the inner list.
TEST(LumSortedStringList, RelayedEventsNameTheControlExceptTheEditingOnes) {
  TSessionHeadless s;
  FicheTri d;
  TComponent* selection = nullptr;
  TLumStringList* creation = nullptr;
  d.t->SurSelection = [&](TComponent* sender) { selection = sender; };
  d.t->SurTerminerCreation = [&](TLumStringList* sender) {
    creation = sender;
    return false;
  };
  d.t->Liste()->SelectionnerLigne({0, 2});
  EXPECT_EQ(selection, d.t);
  EXPECT_FALSE(d.t->Liste()->SurTerminerCreation(d.t->Liste()));
  EXPECT_EQ(creation, d.t->Liste());
  // Unassigned: the requests grant, the search finds nothing.
  EXPECT_TRUE(d.t->Liste()->SurRequeteSuppression(d.t->Liste(), {0, 1}));
  EXPECT_EQ(d.t->Liste()->SurParseur(d.t->Liste(), "x"), -1);
}

// A sorted list with both bars, two title rows and a title group, as wide lists of the screens
// are: resized, scrolled both ways, its columns declared again (fewer, then more, some hidden),
// its rows emptied and filled, and destroyed. Every step keeps the scrolled position inside the
// grid and the bars in step with what is cut.
TEST(LumSortedStringList, BothBarsThroughResizesScrollsAndNewColumns) {
  TSessionHeadless s;
  FicheTri d;
  TLumStringList* l = d.t->Liste();
  l->SetScrollBars(ssBoth);
  l->SetFixedRows(2);
  d.t->SetNombreTris(2);
  // Removing the columns leaves the cursors without theirs, so both are placed again once the new
  // columns exist. The first three columns share title group 1 on title row 0.
  const auto declarer = [&](int32_t nombre, int32_t largeur) {
    l->ViderSelection();
    l->SupprimerColonnes();
    for (int32_t k = 0; k < nombre; ++k) {
      const std::string nom = "C" + std::to_string(k);
      l->AjouterColonne(nom, largeur, {}, {}, {}, {}, nom);
      if (k < 3) l->DefinirGroupeTitre(nom, 1, 0);
    }
    d.t->DefinirColonneTri(1, "C0");
    d.t->DefinirColonneTri(2, "C1");
  };
  const auto controler = [&](const std::string& etape) {
    // Rendering comes first, so the checks see the grid as it was last laid out and painted. The
    // lower limit of 1 keeps the column check meaningful for a grid without columns, and the
    // horizontal bar must show exactly when the columns are wider than the list.
    s.render(*d.f);
    EXPECT_GE(l->LeftCol(), l->FixedCols()) << etape;
    EXPECT_LT(l->LeftCol(), std::max(1, l->ColCount())) << etape;
    EXPECT_LT(l->TopRow(), l->RowCount() + 1) << etape;
    EXPECT_EQ(l->ScrollInfo(SB_HORZ).Visible, l->CalculerLargeurTotale() > l->Width()) << etape;
  };
  declarer(12, 60);
  l->SetRowCount(32);
  controler("declared");
  EXPECT_EQ(l->BarresVisibles(), ssBoth);
  l->Perform(WM_HSCROLL, SB_BOTTOM);
  l->Perform(WM_VSCROLL, SB_BOTTOM);
  EXPECT_GT(l->LeftCol(), 0);
  controler("scrolled to the end");
  // Twelve columns of 60 take at least 720 pixels, so even the width of 700 cuts them and the
  // horizontal bar stays.
  for (const int32_t largeur : {150, 700, 90, 380}) {
    d.t->SetBounds(0, 0, largeur, 200);
    controler("width " + std::to_string(largeur));
    l->Perform(WM_HSCROLL, SB_PAGERIGHT);
    controler("page right at " + std::to_string(largeur));
  }
  // Sizes too small to show a row: a height of 30 is less than the 20-pixel sort panel plus one
  // 20-pixel row, and 8 is less than the panel itself.
  for (const TPoint taille : {TPoint{380, 30}, TPoint{380, 8}, TPoint{12, 200}, TPoint{5, 5}, TPoint{380, 200}}) {
    d.t->SetBounds(0, 0, taille.X, taille.Y);
    l->Perform(WM_HSCROLL, SB_BOTTOM);
    l->Perform(WM_VSCROLL, SB_BOTTOM);
    controler("size " + std::to_string(taille.X) + "x" + std::to_string(taille.Y));
  }
  // The list is scrolled to its right end before it loses most of its columns. Four columns of 40
  // fit in 380, so the first shown column must come back to 0 instead of pointing past the last
  // one.
  l->Perform(WM_HSCROLL, SB_BOTTOM);
  declarer(4, 40);
  controler("fewer columns");
  EXPECT_EQ(l->LeftCol(), 0);
  declarer(16, 70);
  l->DefinirColonneVisibleParNom("C14", false);
  l->DefinirColonneVisibleParNom("C15", false);
  l->Perform(WM_HSCROLL, SB_BOTTOM);
  controler("more columns, two hidden");
  // Two rows are just the two title rows, so there is no data row left to scroll to.
  l->SetRowCount(2);
  controler("no data row");
  l->SetRowCount(40);
  l->Perform(WM_VSCROLL, SB_BOTTOM);
  controler("filled again");
  // The form is destroyed while the list is still scrolled and has hidden columns, and before the
  // session ends.
  delete d.f;
  d.f = nullptr;
}

TEST(LumSortedStringList, SnapshotWithTwoCursorsAndASelectedRow) {
  TSessionHeadless s;
  FicheTri d;
  d.t->SetNombreTris(2);
  d.t->DefinirLibelleTri(1, "Nom");
  d.t->DefinirLibelleTri(2, "Classe");
  d.t->DefinirColonneTri(1, "A");
  d.t->DefinirColonneTri(2, "C");
  d.t->Liste()->SelectionnerLigne({0, 3});
  // Pending messages are handled first, so that the picture is compared in its settled state.
  s.processMessages();
  VerifierImageReference(s, *d.f, "liste_triee");
}

}  // namespace
}  // namespace korvale
