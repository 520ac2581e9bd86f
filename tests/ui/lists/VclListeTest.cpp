#include <gtest/gtest.h>

#include <algorithm>

#include "toolkit/ui/SessionHeadless.h"
#include "ui/ReferencesImages.h"
#include "ui/lists/VclListe.h"

namespace korvale {
namespace {

// A list of 6 columns of 64 pixels (1 fixed at the left, 1 pinned at the right) and 20 rows of
// 24 pixels, in a 320 x 200 window without scroll bars: client 316 x 196 inside the border.
struct FicheListe {
  TForm* f;
  TLumDrawAbstractList* l;
  std::vector<std::string> journal;
  explicit FicheListe(TScrollStyle barres = ssNone) {
    f = new TForm(&Application());
    f->SetName("FicheListe");
    f->SetBounds(10, 10, 400, 300);
    l = new TLumDrawAbstractList(f);
    l->SetName("Liste");
    l->SetParent(f);
    l->SetBounds(0, 0, 320, 200);
    l->SetScrollBars(barres);
    l->SetColCount(6);
    l->SetRowCount(20);
    l->SetRightFixedCols(1);
  }
  void Journaliser() {
    l->SurSauverPointeurs = [this](TLumCustomAbstractList*) { journal.push_back("sauver"); };
    l->SurRestaurerPointeurs = [this](TLumCustomAbstractList*) { journal.push_back("restaurer"); };
    l->SurAccederAuPremier = [this](TLumCustomAbstractList*, TListCoord c) {
      journal.push_back("premier " + std::to_string(c.X) + "," + std::to_string(c.Y));
      return true;
    };
    l->SurAvancer = [this](TLumCustomAbstractList*, TListCoord c) {
      journal.push_back("avancer " + std::to_string(c.X) + "," + std::to_string(c.Y));
      return true;
    };
  }
};

TEST(VclListe, GeometryPinsOnlyTheColumnsThatFit) {
  TSessionHeadless s;
  FicheListe d;
  ASSERT_EQ(d.l->ClientWidth(), 316);
  TInfosDessinListe i = d.l->CalculerInfosDessin();
  EXPECT_EQ(i.LimiteFixeX, 65);
  EXPECT_EQ(i.LimiteFixeY, 25);
  EXPECT_EQ(i.LimiteDroite, 316 - 65);
  EXPECT_EQ(i.DerniereColonne, 2);   // column 3 would end at 260, past the right limit 251
  // A pinned column wider than what is left is not pinned.
  d.l->DefinirLargeurColonneGrille(5, 400);
  i = d.l->CalculerInfosDessin();
  EXPECT_EQ(i.LimiteDroite, 316);
  // Hit tests: fixed, scrolled, pinned, outside.
  d.l->DefinirLargeurColonneGrille(5, 40);
  i = d.l->CalculerInfosDessin();
  struct Cas {
    int32_t x, y;
    TListCoord attendu;
  } cas[] = {
      {10, 10, {0, 0}},  {64, 10, {0, 0}},   {65, 10, {1, 0}},     {70, 30, {1, 1}},
      {300, 30, {5, 1}}, {i.LimiteDroite + 1, 50, {5, 2}}, {-1, 10, {-1, -1}}, {10, 400, {-1, -1}},
  };
  for (const Cas& c : cas) EXPECT_EQ(d.l->CalculerCelluleDePoint(c.x, c.y, i), c.attendu) << c.x << "," << c.y;
  EXPECT_EQ(d.l->DonnerRectCellule(1, 1), Rect(65, 25, 129, 49));
  EXPECT_EQ(d.l->DonnerRectCellule(5, 1), Rect(i.LimiteDroite, 25, i.LimiteDroite + 40, 49));
  // Scrolled by two columns and three rows.
  d.l->DeplacerHautGauche(3, 4);
  EXPECT_EQ(d.l->CalculerCelluleDePoint(70, 30, d.l->CalculerInfosDessin()), (TListCoord{3, 4}));
  EXPECT_TRUE(d.l->DonnerRectCellule(1, 1).Empty());
}

TEST(VclListe, SettersKeepTheirRules) {
  TSessionHeadless s;
  FicheListe d;
  // Fixed columns: FixedCols may not reach ColCount with the pinned ones; RightFixedCols may.
  try {
    d.l->SetFixedCols(5);
    FAIL() << "no exception";
  } catch (const EInvalidListOperation& e) {
    EXPECT_EQ(e.Message(), "Le nombre de colonnes fixes doit \xEAtre inf\xE9rieur au nombre de colonnes");
  }
  EXPECT_NO_THROW(d.l->SetRightFixedCols(5));
  EXPECT_THROW(d.l->SetRightFixedCols(6), EInvalidListOperation);
  EXPECT_THROW(d.l->SetFixedCols(-1), EInvalidListOperation);
  EXPECT_THROW(d.l->SetFixedRows(21), EInvalidListOperation);
  EXPECT_THROW(d.l->DeplacerCourant(6, 1, true), EInvalidListOperation);
  EXPECT_THROW(d.l->DefinirLargeurColonneGrille(6, 10), EInvalidListOperation);
  // Widths: the minimum widens narrower columns; a default below the minimum is the minimum.
  d.l->SetRightFixedCols(0);
  d.l->DefinirLargeurColonneGrille(2, 10);
  EXPECT_EQ(d.l->DonnerLargeurColonneGrille(2), 10);
  d.l->SetDefaultMinColWidth(30);
  EXPECT_EQ(d.l->DonnerLargeurColonneGrille(2), 30);
  EXPECT_EQ(d.l->DonnerLargeurColonneGrille(3), 64);
  d.l->SetDefaultColWidth(12);
  EXPECT_EQ(d.l->DefaultColWidth(), 30);
  EXPECT_FALSE(d.l->AvecTableLargeurs());
  // Counts: ColCount lowers the fixed columns; RowCount the fixed rows; tables follow.
  d.l->DefinirHauteurLigne(3, 40);
  d.l->SetRowCount(3);
  EXPECT_EQ(d.l->DonnerHauteurLigne(2), 24);
  d.l->SetRowCount(5);
  EXPECT_EQ(d.l->DonnerHauteurLigne(3), 24);   // entries dropped then appended at the default
  d.l->SetColCount(1);
  EXPECT_EQ(d.l->FixedCols(), 0);
  // The creation row needs a fixed row.
  d.l->SetFixedRows(0);
  d.l->SetLumOptions(AvecCreation | AvecMultiSelec);
  EXPECT_EQ(d.l->FixedRows(), 1);
  d.l->SetLumOptions(SansSelection | AvecMultiSelec);
  EXPECT_EQ(d.l->LumOptions(), SansSelection);
}

// A cell merged over rows of different heights, seen from each of its rows as it is painted:
// the same rectangle, exactly over its rows; once its first row is scrolled out, it starts under
// the title row.
TEST(VclListe, AMergedCellCoversItsRowsAtTheirOwnHeights) {
  TSessionHeadless s;
  FicheListe d;
  d.l->SetScrollBars(ssNone);
  d.l->DefinirHauteurLigne(2, 40);
  d.l->DefinirHauteurLigne(3, 12);
  d.l->DefinirHauteurLigne(4, 30);
  // Rows 2 to 4 of column 1: tops 50, 91, 104, bottom 134 (one-pixel lines between rows).
  const TRect attendu = d.l->DonnerRectZone(Rect(1, 2, 1, 4), false);
  ASSERT_EQ(attendu, Rect(65, 50, 129, 134));
  for (int32_t row = 2; row <= 4; ++row)
    EXPECT_EQ(RectangleFusionne(*d.l, d.l->DonnerRectCellule(1, row), row, 2, 3), attendu) << row;
  // A cell of one row is its own rectangle.
  EXPECT_EQ(RectangleFusionne(*d.l, d.l->DonnerRectCellule(1, 5), 5, 5, 1), d.l->DonnerRectCellule(1, 5));
  d.l->DeplacerHautGauche(1, 3);
  const TRect defile = RectangleFusionne(*d.l, d.l->DonnerRectCellule(1, 4), 4, 2, 3);
  EXPECT_EQ(defile.Top, d.l->CalculerInfosDessin().LimiteFixeY);
  EXPECT_EQ(defile.Bottom, d.l->DonnerRectCellule(1, 4).Bottom);
}

TEST(VclListe, PaintingWalksTheOwnersCursorRegionByRegion) {
  TSessionHeadless s;
  FicheListe d;
  d.l->SetRowCount(4);   // 1 title row, 3 data rows
  d.Journaliser();
  std::vector<std::pair<int32_t, int32_t>> cellules;
  d.l->OnDrawCell = [&](TLumCustomAbstractList*, int32_t c, int32_t r, TRect&, TListLumDrawState) {
    cellules.push_back({c, r});
  };
  d.f->Show();
  s.render(*d.f);
  // Data regions: the fixed column, the data area, the pinned column; the title regions
  // visit no data row.
  std::vector<std::string> attendu;
  for (int col : {0, 1, 5}) {
    attendu.push_back("sauver");
    attendu.push_back("premier " + std::to_string(col) + ",1");
    attendu.push_back("avancer " + std::to_string(col) + ",2");
    attendu.push_back("avancer " + std::to_string(col) + ",3");
    attendu.push_back("restaurer");
  }
  EXPECT_EQ(d.journal, attendu);
  // Every cell drawn once, column 4 (starting at 260, past the right limit) under the pinned
  // column left out: 5 columns x 4 rows.
  EXPECT_EQ(cellules.size(), 20u);
  EXPECT_EQ(std::count_if(cellules.begin(), cellules.end(), [](auto& c) { return c.first == 4; }), 0);
}

TEST(VclListe, AListWithoutDataRowsDrawsItsTitleRowOnce) {
  TSessionHeadless s;
  FicheListe d;
  d.l->SetFixedRows(1);
  d.l->SetRowCount(1);  // emptied: the title row alone
  std::vector<std::pair<int32_t, int32_t>> cellules;
  d.l->OnDrawCell = [&](TLumCustomAbstractList*, int32_t c, int32_t r, TRect&, TListLumDrawState) {
    cellules.push_back({c, r});
  };
  d.f->Show();
  s.render(*d.f);
  EXPECT_EQ(cellules.size(), 5u);  // 5 visible columns, row 0 once each
  for (auto& c : cellules) EXPECT_EQ(c.second, 0);
  // Filled again, the data starts right under the titles.
  d.l->SetRowCount(3);
  EXPECT_EQ(d.l->TopRow(), 1);
}

// A list whose bars are turned off shows no vertical bar and says so, though it showed both
// before; its columns, wider than it, keep the horizontal one.
TEST(VclListe, NoBarShowsOnceTheyAreTurnedOff) {
  TSessionHeadless s;
  FicheListe d(ssBoth);
  d.f->Show();
  ASSERT_EQ(d.l->BarresVisibles(), ssBoth);
  d.l->SetScrollBars(ssNone);
  EXPECT_EQ(d.l->BarresVisibles(), ssHorizontal);
  EXPECT_TRUE(d.l->ScrollInfo(SB_HORZ).Visible);
  EXPECT_FALSE(d.l->ScrollInfo(SB_VERT).Visible);
}

// Columns wider than the list bring the horizontal bar under every style, a list declared with a
// vertical bar only or with none included, and it goes once they fit; the style decides the
// vertical bar alone.
TEST(VclListe, ColumnsWiderThanTheListScrollSidewaysWhateverTheStyle) {
  TSessionHeadless s;
  struct Cas {
    TScrollStyle style;
    int32_t largeurColonnes;
    TScrollStyle attendu, resserre;   // the bars shown; once the columns are narrowed to fit
  };
  for (const Cas& c : std::vector<Cas>{{ssVertical, 64, ssBoth, ssVertical},
                                       {ssVertical, 20, ssVertical, ssVertical},
                                       {ssHorizontal, 64, ssHorizontal, ssNone},
                                       {ssNone, 64, ssHorizontal, ssNone},
                                       {ssNone, 20, ssNone, ssNone}}) {
    FicheListe d(c.style);
    for (int32_t col = 0; col < 6; ++col) d.l->DefinirLargeurColonneGrille(col, c.largeurColonnes);
    d.f->Show();
    s.processMessages();
    const std::string cas = std::to_string(static_cast<int>(c.style)) + "/" + std::to_string(c.largeurColonnes);
    EXPECT_EQ(d.l->BarresVisibles(), c.attendu) << cas;
    if (c.attendu == ssBoth || c.attendu == ssHorizontal) {
      // The fourth column stands past the right limit; scrolled to the end, it shows whole.
      EXPECT_TRUE(d.l->DonnerRectCellule(4, 1).Empty()) << cas;
      d.l->Perform(WM_HSCROLL, SB_BOTTOM);
      const TRect r = d.l->DonnerRectCellule(4, 1);
      EXPECT_EQ(r.Right - r.Left, c.largeurColonnes) << cas;
    }
    for (int32_t col = 0; col < 6; ++col) d.l->DefinirLargeurColonneGrille(col, 20);
    s.processMessages();
    EXPECT_EQ(d.l->BarresVisibles(), c.resserre) << cas;
    delete d.f;
  }
}

TEST(VclListe, ScrollBarsRangesAndMessages) {
  TSessionHeadless s;
  FicheListe d(ssBoth);
  d.f->Show();
  // 20 rows do not fit: a vertical range; 6 columns do not fit either.
  EXPECT_EQ(d.l->ScrollInfo(SB_VERT).Max, 32767);
  EXPECT_EQ(d.l->BarresVisibles(), ssBoth);
  int32_t visibles = d.l->CalculerInfosDessin().DerniereLigne - d.l->TopRow();
  d.l->Perform(WM_VSCROLL, SB_PAGEDOWN);
  EXPECT_EQ(d.l->TopRow(), 1 + visibles);
  d.l->Perform(WM_VSCROLL, SB_LINEUP);
  EXPECT_EQ(d.l->TopRow(), visibles);
  d.l->Perform(WM_VSCROLL, SB_TOP);
  EXPECT_EQ(d.l->TopRow(), 1);
  EXPECT_EQ(d.l->ScrollInfo(SB_VERT).Pos, 0);
  d.l->Perform(WM_VSCROLL, SB_BOTTOM);
  EXPECT_EQ(d.l->ScrollInfo(SB_VERT).Pos, 32767);
  // Thumb tracking only with goThumbTracking.
  d.l->Perform(WM_VSCROLL, SB_TOP);
  d.l->SetOptions(d.l->Options() & ~goThumbTracking);
  d.l->Perform(WM_VSCROLL, SB_THUMBTRACK | (32767 << 16));
  EXPECT_EQ(d.l->TopRow(), 1);
  d.l->Perform(WM_VSCROLL, SB_THUMBPOSITION | (32767 << 16));
  EXPECT_GT(d.l->TopRow(), 1);
  // Nothing while a cell is edited.
  d.l->Perform(WM_VSCROLL, SB_TOP);
  d.l->EditionListeCellule = true;
  d.l->Perform(WM_VSCROLL, SB_LINEDOWN);
  EXPECT_EQ(d.l->TopRow(), 1);
  d.l->EditionListeCellule = false;
  // Rows that all fit: no range, position 0.
  d.l->SetRowCount(3);
  EXPECT_EQ(d.l->ScrollInfo(SB_VERT).Max, 0);
  EXPECT_EQ(d.l->ScrollInfo(SB_VERT).Pos, 0);
  EXPECT_EQ(d.l->TopRow(), 1);
  // The wheel moves the top row, never the current cell.
  d.l->SetRowCount(20);
  TListCoord courant = d.l->Courant();
  s.wheel(d.l, -120);
  EXPECT_EQ(d.l->TopRow(), 2);
  s.wheel(d.l, 120);
  s.wheel(d.l, 120);
  EXPECT_EQ(d.l->TopRow(), 1);
  EXPECT_EQ(d.l->Courant(), courant);
}

TEST(VclListe, ASingleColumnScrollsByPixels) {
  TSessionHeadless s;
  FicheListe d(ssBoth);
  d.l->SetRightFixedCols(0);
  d.l->SetColCount(1);
  d.l->DefinirLargeurColonneGrille(0, 500);
  d.f->Show();
  int32_t largeurZero = d.l->Canvas().TextWidth("0");
  int32_t maximum = 500 - d.l->ClientWidth();
  EXPECT_EQ(d.l->ScrollInfo(SB_HORZ).Max, maximum);
  int decalages = 0;
  d.l->SurDecalageHorizontal = [&](TLumCustomAbstractList*, int32_t) { ++decalages; };
  d.l->Perform(WM_HSCROLL, SB_LINERIGHT);
  d.l->Perform(WM_HSCROLL, SB_LINERIGHT);
  EXPECT_EQ(d.l->DecalageHorizontal(), 2 * largeurZero);
  EXPECT_EQ(d.l->ScrollInfo(SB_HORZ).Pos, 2 * largeurZero);
  d.l->Perform(WM_HSCROLL, SB_BOTTOM);
  EXPECT_EQ(d.l->DecalageHorizontal(), maximum);
  d.l->Perform(WM_HSCROLL, SB_PAGERIGHT);   // clamped: no change
  d.l->Perform(WM_HSCROLL, SB_TOP);
  EXPECT_EQ(d.l->DecalageHorizontal(), 0);
  EXPECT_EQ(decalages, 4);
  // Hit tests follow the offset.
  d.l->Perform(WM_HSCROLL, SB_THUMBPOSITION | (100 << 16));
  EXPECT_EQ(d.l->CelluleSouris(5, 30).X, 0);
}

TEST(VclListe, DraggingATitleEdgeResizesTheColumn) {
  TSessionHeadless s;
  FicheListe d;
  d.l->SetOptions(d.l->Options() | goColSizing);
  int clics = 0;
  d.l->OnClick = [&](TComponent*) { ++clics; };
  int changes = 0;
  d.l->OnColWidthsChanged = [&](TLumCustomAbstractList*) { ++changes; };
  d.f->Show();
  // The right edge of column 1 is at 65 + 64 = 129.
  s.drag(d.l, {128, 10}, {150, 10});
  EXPECT_EQ(d.l->DonnerLargeurColonneGrille(1), 64 + 22);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(clics, 0);
  EXPECT_EQ(d.l->EtatGrille(), etatNormal);
  // Dragged back onto the column's left edge: a width of 0 or 1 changes nothing.
  s.drag(d.l, {150, 10}, {65, 10});
  EXPECT_EQ(d.l->DonnerLargeurColonneGrille(1), 86);
  EXPECT_EQ(changes, 1);
  // Without goColSizing a press there is an ordinary click.
  d.l->SetOptions(d.l->Options() & ~goColSizing);
  s.click(d.l, {150, 10});
  EXPECT_EQ(clics, 1);
}

TEST(VclListe, MovingARowRenumbersTheCurrentRow) {
  TSessionHeadless s;
  FicheListe d;
  d.l->SetOptions(d.l->Options() | goRowMoving);
  std::pair<int32_t, int32_t> deplace{-1, -1};
  d.l->OnRowMoved = [&](TLumCustomAbstractList*, int32_t de, int32_t vers) { deplace = {de, vers}; };
  d.f->Show();
  d.l->DeplacerCourant(2, 3, true);
  // Row 3 (y 75..99) dragged in the fixed column onto row 1.
  s.drag(d.l, {10, 80}, {10, 30});
  EXPECT_EQ(deplace, (std::pair<int32_t, int32_t>{3, 1}));
  EXPECT_EQ(d.l->Courant(), (TListCoord{2, 1}));
}

TEST(VclListe, ReferenceImage) {
  TSessionHeadless s;
  FicheListe d;
  d.f->SetBorderStyle(bsNone);
  d.l->SetLumOptions(AvecCreation | AvecMultiSelec);
  d.l->SetRowCount(8);
  d.l->SetFixedRows(2);
  AjouterDansListeNumeros(2, d.l->Selection());
  d.l->OnDrawCell = [](TLumCustomAbstractList* l, int32_t c, int32_t r, TRect& rect, TListLumDrawState) {
    std::string t = r == 0 ? "Titre " + std::to_string(c) : std::to_string(c) + "," + std::to_string(r);
    l->Canvas().Brush.Style = bsClear;
    TRect z = rect;
    l->Canvas().DrawText(t, z, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  };
  d.f->Show();
  VerifierImageReference(s, *d.f, "liste");
}

}  // namespace
}  // namespace korvale
