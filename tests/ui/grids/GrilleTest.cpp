/*
 * Drives a cell grid on a headless form and checks its layout, separators, cell walk, scrolling,
 * selection, mouse and Escape handling, then a reference image. Each test opens a TSessionHeadless
 * before building the FicheGrille, sets the grid, shows the form where painting or input needs it,
 * and reads back getters, pixels or a journal filled by event handlers. Many expected numbers rest
 * on the default cells of 40 x 20 pixels, so other default sizes would move them. Journals are
 * compared whole, so an extra, lost or reordered notice fails.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GrilleDeTest.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/ReferencesImages.h"
#include "ui/grids/Grille.h"

namespace korvale {
namespace {

using essai::FicheGrille;
using essai::ImageFiche;

// Gives the value a painted pixel has: a system colour such as clBtnFace is only an index until
// ColorToRGB resolves it, and would not match what GetPixel returns.
TColor Rvb(TColor c) { return static_cast<TColor>(ColorToRGB(c)); }

TEST(Grille, LayoutGivesTheCellsTheRoomOfTheScrollBox) {
  TSessionHeadless s;
  FicheGrille d;
  EXPECT_EQ(d.g->ColWidth(), 40);
  EXPECT_EQ(d.g->RowHeight(), 20);
  TGrilleScrollBox* sb = d.g->DonnerScrollBox();
  // 31 is the bevel of 1 plus the row frame of 30, and 42 the bevel plus the column frame of 41;
  // 17 is the vertical bar, and the 2 beyond the cells returns in the surface's size.
  EXPECT_EQ(sb->BoundsRect(), Bounds(31, 42, 40 * 6 + 2 + 17, 20 * 6 + 2));
  EXPECT_EQ(d.g->Surface()->Width(), 6 * 40 + 2);
  EXPECT_EQ(d.g->Surface()->Height(), 20 * 20 + 2);
  EXPECT_EQ(d.g->DonnerIncrementBarre(false), 20);
  EXPECT_EQ(d.g->CadreColonnes()->BoundsRect(), Bounds(1, 1, 291, 41));
  EXPECT_EQ(d.g->CadreLignes()->BoundsRect(), Bounds(1, 42, 30, 167 - 41 - 2));
  // The row titles take the corner instead.
  d.g->SetCadrePrioritaire(ssVertical);
  EXPECT_EQ(d.g->CadreLignes()->BoundsRect(), Bounds(1, 1, 30, 165));
  EXPECT_EQ(d.g->CadreColonnes()->BoundsRect(), Bounds(31, 1, 293 - 30 - 2, 41));
}

TEST(Grille, CountsAndSizesRefuseWhatTheLayoutCannotUse) {
  TSessionHeadless s;
  FicheGrille d;
  int avant = d.layouts;
  d.g->SetColCount(6);    // its value
  d.g->SetColCount(-1);   // negative
  d.g->SetVisibleCol(0);
  EXPECT_EQ(d.layouts, avant);
  EXPECT_EQ(d.g->ColCount(), 6);
  d.g->SetColCount(12);
  EXPECT_GT(d.layouts, avant);
  EXPECT_TRUE(d.g->EstBarreVisible(true));
  // Groups of cells below 1 would divide the separator rule by 0.
  d.g->SetCellulesParLigne(0);
  d.g->SetCellulesParColonne(-2);
  EXPECT_EQ(d.g->CellulesParLigne(), 2);
  EXPECT_EQ(d.g->CellulesParColonne(), 1);
  // Direction: from the groups when they differ, by hand only when they are equal.
  EXPECT_EQ(d.g->Sens(), ssVertical);
  // CellulesParLigne 2 against CellulesParColonne 1 gives ssVertical, 2 against 4 gives
  // ssHorizontal; at 2 against 2 the groups no longer decide, and the value set by hand holds.
  d.g->DefinirSens(ssHorizontal);
  EXPECT_EQ(d.g->Sens(), ssVertical);
  d.g->SetCellulesParColonne(4);
  EXPECT_EQ(d.g->Sens(), ssHorizontal);
  d.g->SetCellulesParColonne(2);
  d.g->DefinirSens(ssVertical);
  EXPECT_EQ(d.g->Sens(), ssVertical);
}

TEST(Grille, AMinimumWiderThanTheRoomShowsNoCell) {
  TSessionHeadless s;
  FicheGrille d;
  d.f->Show();
  // 257 / 1000 leaves no whole column, so the count in view drops to 0 and the scroll box is
  // hidden rather than filled with cells narrower than the minimum.
  d.g->SetMinColWidth(1000);
  EXPECT_EQ(d.g->VisibleCol(), 0);
  EXPECT_FALSE(d.g->DonnerScrollBox()->Visible());
  d.g->SetMinColWidth(60);
  EXPECT_EQ(d.g->VisibleCol(), 4);   // 257 - 17 = 240 pixels
  EXPECT_EQ(d.g->ColWidth(), 60);
  EXPECT_TRUE(d.g->DonnerScrollBox()->Visible());
  // Too small for a pixel per cell: hidden, and every point is the first cell.
  d.g->SetMinColWidth(0);
  d.g->SetBounds(0, 0, 40, 50);
  EXPECT_FALSE(d.g->DonnerScrollBox()->Visible());
  // Starts at {3, 3} so that a DonnerCellule returning without writing its result would show.
  TCoordonneeGrille c{3, 3};
  d.g->DonnerCellule(100, 100, c);
  EXPECT_EQ(c, (TCoordonneeGrille{0, 0}));
  s.render(*d.f);   // paints without dividing by 0
}

TEST(Grille, CellsAndZones) {
  TSessionHeadless s;
  FicheGrille d;
  struct Cas {
    int32_t x, y;
    TCoordonneeGrille attendue;
  } cas[] = {{0, 0, {0, 0}}, {39, 19, {0, 0}}, {40, 20, {1, 1}}, {-5, -30, {0, 0}}, {5000, 5000, {5, 19}}};
  // 39 / 40 and 19 / 20 still fall in cell 0, while 40 and 20 open cell 1; points outside are
  // clamped, negative ones to 0 and 5000 to the last column 5 and row 19.
  for (const Cas& c : cas) {
    TCoordonneeGrille obtenue;
    d.g->DonnerCellule(c.x, c.y, obtenue);
    EXPECT_EQ(obtenue, c.attendue) << c.x << "," << c.y;
  }
  TRect r;
  // Left is 2 * 40 + 1, top 3 * 20 + 1 and right 3 * 40 + 1, but the bottom is 4 * 20 + 3: 2
  // pixels lower than in the rectangle OnDrawCell gets for a cell.
  d.g->DonnerRectCellule({2, 3}, r);
  EXPECT_EQ(r, Rect(81, 61, 121, 83));
  // The corners come reversed, (2, 3) before (1, 1); the result is in order and takes in both end
  // cells, from 1 * 40 + 1 to 3 * 40 + 1 across.
  d.g->DonnerRectZone(Rect(2, 3, 1, 1), r);
  EXPECT_EQ(r, Rect(41, 21, 121, 83));
}

// Pixels of the separators on the surface (cells of 40 x 20, lines white, shadows black).
TEST(Grille, SeparatorsFollowTheGroupsOfCells) {
  TSessionHeadless s;
  const TColor blanc = Rvb(clWhite), noir = Rvb(clBlack), fond = Rvb(clBtnFace), jaune = Rvb(clYellow);
  struct Point {
    int32_t x, y;
    TColor attendu;
    const char* quoi;
  };
  // A line's kind follows its place in the group. With CellulesParLigne 4, row 4 is plain, row 2
  // half-dashed, rows 1 and 3 quarter-dashed; with the default 2, row 2 is plain and row 1
  // half-dashed. Columns follow CellulesParColonne in the same way, so at its default of 1 columns
  // 1 and 2 are both plain.
  struct Cas {
    const char* nom;
    std::function<void(TCustomGrille*)> regler;
    std::vector<Point> points;
  } cas[] = {
      {"defaults (2, 1)",
       [](TCustomGrille*) {},
       {{5, 40, blanc, "row 2 plain"},
        {5, 41, noir, "row 2 shadow"},
        {5, 20, fond, "row 1 not plain"},
        {15, 20, blanc, "row 1 half dash"},
        {15, 21, noir, "row 1 dash shadow"},
        {30, 20, blanc, "dash end"},
        {31, 20, fond, "past the dash"},
        {10, 20, fond, "before the dash"},
        {40, 5, blanc, "column 1 plain"},
        {41, 5, noir, "column 1 shadow"},
        {80, 5, blanc, "column 2 plain"},
        {5, 1, fond, "no plain line at the top"}}},
      {"CellulesParLigne 4",
       [](TCustomGrille* g) { g->SetCellulesParLigne(4); },
       {{5, 80, blanc, "row 4 plain"},
        {15, 40, blanc, "row 2 half dash"},
        {20, 20, fond, "row 1: nothing on the line"},
        {16, 21, noir, "row 1 quarter dash, a pixel low"},
        {25, 21, noir, "quarter dash end"},
        {26, 21, fond, "past the quarter dash"},
        {15, 21, fond, "before the quarter dash"},
        {16, 61, noir, "row 3 quarter dash"}}},
      {"CellulesParColonne 2",
       [](TCustomGrille* g) { g->SetCellulesParColonne(2); },
       {{40, 3, fond, "column 1 not plain"},
        {40, 6, blanc, "column 1 half dash"},
        {41, 6, noir, "its shadow"},
        {40, 16, fond, "past the dash"},
        {80, 3, blanc, "column 2 plain"},
        {120, 6, blanc, "column 3 half dash"}}},
      {"without 3D",
       [](TCustomGrille* g) { g->SetCell3D(false); },
       {{5, 40, blanc, "row 2 plain"}, {5, 41, fond, "no shadow"}, {15, 21, fond, "no dash shadow"}}},
      {"answers for the top row and a separator",
       [](TCustomGrille* g) {
         g->SetColor(clYellow);
         // ssDefaut hands the choice back to the grid. Row 2 would be a plain white line by the
         // default rule, so yellow there shows that the answer was used.
         g->SurRequeteSeparateurGrille = [](TComponent*, TDirectionStyle sens, TCoordonneeGrille c) {
           if (sens != ssHorizontal) return ssDefaut;
           if (c.Y == 0) return ssDemi;
           return c.Y == 2 ? ssSeparateur : ssDefaut;
         };
       },
       {{15, 1, noir, "a half dash answered for row 0 is drawn"},
        {5, 1, fond, "only the dash"},
        {5, 40, jaune, "separator in the grid's colour"},
        {5, 39, jaune, "three pixels wide"},
        {5, 41, jaune, "three pixels wide"}}},
      {"a plain line answered for row 0",
       [](TCustomGrille* g) {
         // The half dash answered for row 0 in the case above is painted, but a plain line for the
         // same row is not: the limit is on the plain line, not on the row.
         g->SurRequeteSeparateurGrille = [](TComponent*, TDirectionStyle, TCoordonneeGrille c) {
           return c.Y == 0 ? ssPlein : ssDefaut;
         };
       },
       {{5, 1, fond, "not drawn at Y = 0"}}},
  };
  for (const Cas& c : cas) {
    FicheGrille d;
    c.regler(d.g);
    d.f->Show();
    ImageFiche image(s, *d.f);
    for (const Point& p : c.points)
      EXPECT_EQ(image(d.g->Surface(), p.x, p.y), p.attendu) << c.nom << ": " << p.quoi << " (" << p.x << ", " << p.y << ")";
    // The form belongs to Application, not to d, so without this the forms of earlier cases would
    // pile up in the session; the grid, owned by the form, goes with it.
    delete d.f;
  }
}

TEST(Grille, TheCellWalkCoversEveryCellInTheOrderAsked) {
  TSessionHeadless s;
  FicheGrille d;
  d.g->SetColCount(2);
  d.g->SetRowCount(2);
  std::vector<std::string> journal;
  auto note = [&](const char* quoi) {
    return [&journal, quoi](TComponent*, TCoordonneeGrille c) {
      journal.push_back(std::string(quoi) + " " + std::to_string(c.X) + "," + std::to_string(c.Y));
    };
  };
  auto simple = [&](const char* quoi) { return [&journal, quoi](TComponent*) { journal.push_back(quoi); }; };
  d.g->SurSauverPointeursLigne = simple("sauver L");
  d.g->SurSauverPointeursColonne = simple("sauver C");
  d.g->SurRestaurerPointeursLigne = simple("restaurer L");
  d.g->SurRestaurerPointeursColonne = simple("restaurer C");
  d.g->SurAccederAuPremierLigne = note("premier L");
  d.g->SurAccederAuPremierColonne = note("premier C");
  d.g->SurAvancerLigne = note("avancer L");
  d.g->SurAvancerColonne = note("avancer C");
  const int32_t cw = d.g->ColWidth(), rh = d.g->RowHeight();   // no bar left: wider cells
  // Neighbouring cells meet without overlapping: column 0 ends at cw + 1, exactly where column 1
  // begins.
  d.g->OnDrawCell = [&](TComponent* surface, int32_t col, int32_t row, const TRect& r) {
    EXPECT_EQ(surface, d.g->Surface());
    EXPECT_EQ(r, Rect(col * cw + 1, row * rh + 1, (col + 1) * cw + 1, (row + 1) * rh + 1));
    journal.push_back("cellule " + std::to_string(col) + "," + std::to_string(row));
  };
  d.f->Show();
  s.render(*d.f);
  // Rows lead here. The first row enters column 0 through "premier C", but the second does so
  // through "avancer C 0,1", so a handler must accept an advance that goes back to column 0. The
  // leading direction is both saved and restored first.
  EXPECT_EQ(journal, (std::vector<std::string>{"sauver L", "premier L 0,0", "sauver C", "premier C 0,0", "cellule 0,0",
                                               "avancer C 1,0", "cellule 1,0", "avancer L 0,1", "avancer C 0,1",
                                               "cellule 0,1", "avancer C 1,1", "cellule 1,1", "restaurer L",
                                               "restaurer C"}));
  journal.clear();
  d.g->PrioriteAffichage = paColonnes;
  // Runs the walk before it returns, since the journal is compared next with no render in between;
  // with columns leading, the two directions trade places throughout.
  d.g->Rafraichir();
  EXPECT_EQ(journal, (std::vector<std::string>{"sauver C", "premier C 0,0", "sauver L", "premier L 0,0", "cellule 0,0",
                                               "avancer L 0,1", "cellule 0,1", "avancer C 1,0", "avancer L 1,0",
                                               "cellule 1,0", "avancer L 1,1", "cellule 1,1", "restaurer C",
                                               "restaurer L"}));
}

TEST(Grille, ScrollingByCellsAndByTheThumb) {
  TSessionHeadless s;
  FicheGrille d(293, 167 + 17);   // room for the horizontal bar: rows stay 20 pixels high
  d.g->SetColCount(12);
  d.g->SetVisibleCol(3);
  d.f->Show();
  const int32_t cw = d.g->ColWidth(), rh = d.g->RowHeight();
  d.g->DefinirCoinHautGauche(2, 5);
  EXPECT_EQ(d.g->DonnerPositionBarre(true), 2 * cw);
  EXPECT_EQ(d.g->DonnerPositionBarre(false), 5 * rh);
  EXPECT_EQ(d.g->DonnerLigneHaut(), 5);
  // Scrolling moves the surface itself to a negative Left, so a cell keeps the same surface
  // coordinates at any position.
  EXPECT_EQ(d.g->Surface()->Left(), -2 * cw);
  // The least scroll that shows a cell.
  d.g->RendreCelluleVisible({10, 1});
  // Three columns are in view, so column 10 shows as the last one once 8 is the first; row 1 lies
  // above the top row 5 and so becomes the top.
  EXPECT_EQ(d.g->DonnerPositionBarre(true), 8 * cw);
  EXPECT_EQ(d.g->DonnerPositionBarre(false), 1 * rh);
  d.g->RendreCelluleVisible({-1, 0});   // the columns are left alone
  EXPECT_EQ(d.g->DonnerPositionBarre(true), 8 * cw);
  d.g->DefinirCoinHautGauche(0, 0);

  std::vector<std::string> journal;
  d.g->OnTopLeftMoved = [&](TComponent*, TCoordonneeGrille a, TCoordonneeGrille n) {
    journal.push_back("moved " + std::to_string(a.Y) + ">" + std::to_string(n.Y));
  };
  d.g->OnTopLeftChanged = [&](TComponent*) { journal.push_back("changed"); };
  TGrilleScrollBox* sb = d.g->DonnerScrollBox();
  // As in the Win32 message, the low word carries the scroll code and the high word the thumb's
  // position, so p must fit in 16 bits.
  auto pouce = [&](int32_t p) { sb->Perform(WM_VSCROLL, SB_THUMBTRACK | (p << 16)); };
  ASSERT_EQ(rh, 20);
  // The thumb is cut down to a whole row of 20: 15 gives row 0 and 35 gives row 1, where rounding
  // to the nearest would give 1 and 2.
  d.g->ScrollingOption = so_Increments;
  pouce(15);
  EXPECT_EQ(d.g->DonnerPositionBarre(false), 0);
  pouce(35);
  EXPECT_EQ(d.g->DonnerPositionBarre(false), 20);
  sb->Perform(WM_VSCROLL, SB_LINEDOWN);
  EXPECT_EQ(d.g->DonnerPositionBarre(false), 40);
  sb->Perform(WM_VSCROLL, SB_ENDSCROLL);   // ignored: no notice
  // OnTopLeftMoved is called even when the thumb at 15 stays on row 0, hence 0>0; OnTopLeftChanged
  // follows only when the top row differs.
  EXPECT_EQ(journal, (std::vector<std::string>{"moved 0>0", "moved 0>1", "changed", "moved 1>2", "changed"}));
  // The 47 is now kept as it is, so the view may start 7 pixels into row 2.
  d.g->ScrollingOption = so_Continu;
  pouce(47);
  EXPECT_EQ(d.g->DonnerPositionBarre(false), 47);
}

// A block-creation tool that writes down what the grid asks of it.
struct TCreationEssai : TObjetInterfacable, ICreationBlocManuelle {
  std::vector<std::string> appels;
  bool enCours = false, active = true;
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override {
    return OffrirInterface<ICreationBlocManuelle>(this, iid, sortie) || TObjetInterfacable::DonnerInterface(iid, sortie);
  }
  static std::string Cellule(int32_t l, int32_t c) { return " " + std::to_string(c) + "," + std::to_string(l); }
  void SourisEnfoncee(TShiftState, TMouseButton, int32_t, int32_t, int32_t l, int32_t c) override {
    appels.push_back("enfoncee" + Cellule(l, c));
  }
  void SourisDeplacee(TShiftState, int32_t, int32_t, int32_t l, int32_t c) override {
    appels.push_back("deplacee" + Cellule(l, c));
  }
  void SourisRelachee(TShiftState, TMouseButton, int32_t, int32_t, int32_t l, int32_t c) override {
    appels.push_back("relachee" + Cellule(l, c));
  }
  void AnnulerCreation() override { appels.push_back("annuler"); }
  bool CreationEnCours() override { return enCours; }
  bool EstActive() override { return active; }
  void ReinitialiserCreation() override { appels.push_back("reinitialiser"); }
};

TEST(Grille, APressSelectsWhatTheOptionAllows) {
  TSessionHeadless s;
  FicheGrille d;
  d.f->Show();
  std::vector<std::string> journal;
  d.g->SurRowSelectionChange = [&](TComponent*, TCoordonneeGrille c) {
    journal.push_back("ligne " + std::to_string(c.X) + "," + std::to_string(c.Y));
  };
  d.g->SurColSelectionChange = [&](TComponent*, TCoordonneeGrille c) {
    journal.push_back("colonne " + std::to_string(c.X) + "," + std::to_string(c.Y));
  };
  d.g->SetGrilleOption(go_RowSelection);
  s.click(d.g->Surface(), {85, 65});   // cell (2, 3)
  // The getters count from 1 and keep 0 for no selection, so row 3 reads as 4. The event counts
  // from 0, with -1 for the direction that has nothing selected.
  EXPECT_EQ(d.g->LigneSelectionnee(), 4);
  EXPECT_EQ(d.g->ColonneSelectionnee(), 0);
  EXPECT_EQ(journal, (std::vector<std::string>{"ligne -1,3"}));
  journal.clear();
  // Both, then a click on a column title selects that column.
  d.g->SetGrilleOption(go_Selection);
  // x = 170 falls in column 4. Row 4 has stayed selected through the change of option, which is
  // why the notice reads 4,3.
  s.click(d.g->CadreColonnes()->ZoneLibelles(), {4 * 40 + 10, 10});
  EXPECT_EQ(d.g->ColonneSelectionnee(), 5);
  EXPECT_EQ(d.g->LigneSelectionnee(), 4);
  s.click(d.g->CadreLignes()->ZoneLibelles(), {10, 1 * 20 + 5});
  EXPECT_EQ(d.g->LigneSelectionnee(), 2);
  EXPECT_EQ(journal, (std::vector<std::string>{"colonne 4,3", "ligne 4,1"}));
  // Changing the option clears what it no longer selects.
  d.g->SetGrilleOption(go_ColSelection);
  EXPECT_EQ(d.g->LigneSelectionnee(), 0);
  EXPECT_EQ(d.g->ColonneSelectionnee(), 5);
  d.g->SetGrilleOption(go_NoSelection);
  EXPECT_EQ(d.g->ColonneSelectionnee(), 0);
  s.click(d.g->Surface(), {85, 65});
  EXPECT_EQ(d.g->LigneSelectionnee(), 0);
}

TEST(Grille, MouseOnTheSurfaceReachesTheEventsAndTheHook) {
  TSessionHeadless s;
  FicheGrille d;
  d.f->Show();
  std::vector<std::string> journal;
  auto cellule = [](TCoordonneeGrille c) { return " " + std::to_string(c.X) + "," + std::to_string(c.Y); };
  d.g->SurGrilleMouseDown = [&](TComponent*, TMouseButton, TShiftState, int32_t, int32_t, TCoordonneeGrille c) {
    journal.push_back("down" + cellule(c));
  };
  d.g->SurGrilleMouseUp = [&](TComponent*, TMouseButton, TShiftState, int32_t, int32_t, TCoordonneeGrille c) {
    journal.push_back("up" + cellule(c));
  };
  d.g->SurGrilleRightClick = [&](TComponent*, TMouseButton, TShiftState, int32_t, int32_t, TCoordonneeGrille c) {
    journal.push_back("right" + cellule(c));
  };
  TCreationEssai outil;
  d.g->SetCreationBlocManuelle(IPtr<ICreationBlocManuelle>(&outil));
  TGrille* surface = d.g->Surface();
  // A right press and release gives one right-click notice, with no down or up event and no call
  // to the tool.
  s.mouseDown(d.Ecran(surface, 45, 25), mbRight);
  s.mouseUp(d.Ecran(surface, 45, 25), mbRight);
  EXPECT_EQ(journal, (std::vector<std::string>{"right 1,1"}));
  EXPECT_TRUE(outil.appels.empty());
  journal.clear();
  s.drag(surface, {5, 5}, {85, 45}, 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"down 0,0", "up 2,2"}));
  EXPECT_EQ(outil.appels, (std::vector<std::string>{"enfoncee 0,0", "deplacee 2,2", "relachee 2,2"}));
  // The tool is a local and dies before the form, which Application owns, so the grid must let go
  // of it first.
  d.g->SetCreationBlocManuelle(nullptr);
}

TEST(Grille, EscapeByKeyAndByAClickElsewhere) {
  TSessionHeadless s;
  FicheGrille d;
  d.f->Show();
  std::vector<TEscapeOption> echappements;
  d.g->SurEscape = [&](TComponent* g, TEscapeOption a) {
    EXPECT_EQ(g, d.g);
    echappements.push_back(a);
  };
  TCreationEssai outil;
  d.g->SetCreationBlocManuelle(IPtr<ICreationBlocManuelle>(&outil));
  d.g->SetFocus();
  s.key(VK_ESCAPE);
  EXPECT_TRUE(echappements.empty());   // not asked for
  d.g->EscapeOptions = es_Clavier | es_ClickAilleurs;
  s.key(VK_ESCAPE);
  EXPECT_EQ(echappements, (std::vector<TEscapeOption>{es_Clavier}));
  // Escape was pressed twice, yet the tool holds one call; with no block under way it is reset,
  // not cancelled.
  EXPECT_EQ(outil.appels, (std::vector<std::string>{"reinitialiser"}));
  // A click on the client panel, right of the scroll box.
  echappements.clear();
  s.click(d.g->PanneauClient(), {291, 100});
  EXPECT_EQ(echappements, (std::vector<TEscapeOption>{es_ClickAilleurs}));
  EXPECT_TRUE(d.g->Focused());
  // Not while a block is being created; Escape then cancels it.
  outil.enCours = true;
  outil.appels.clear();
  s.click(d.g->PanneauClient(), {291, 100});
  EXPECT_EQ(echappements.size(), 1u);
  s.key(VK_ESCAPE);
  EXPECT_EQ(outil.appels, (std::vector<std::string>{"annuler"}));
  // A click on a control standing on the surface (a block) is not elsewhere.
  outil.enCours = false;
  echappements.clear();
  auto* bloc = new TPanel(d.f);
  bloc->SetParent(d.g->Surface());
  bloc->SetBounds(1, 1, 30, 15);
  // Passes the panel as the clicked part, which lets ClickPartie tell it from the bare surface; a
  // click on the latter does send an escape, as checked below.
  bloc->OnClick = [&](TComponent* c) { d.g->ClickPartie(c); };
  s.click(bloc);
  EXPECT_TRUE(echappements.empty());
  s.click(d.g->Surface(), {100, 50});
  EXPECT_EQ(echappements, (std::vector<TEscapeOption>{es_ClickAilleurs}));
  d.g->SetCreationBlocManuelle(nullptr);
}

TEST(Grille, SnapshotOfAWeekWithItsTitles) {
  TSessionHeadless s;
  FicheGrille d(360, 260);
  d.g->SetName("GrilleSemaine");
  d.g->SetTitreColonnes({"Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi"});
  std::vector<std::string> heures;
  // Two rows to the hour from 8: h = 3 gives 9h30 and h = 19 gives 17h30, which makes 20 titles
  // for the 20 rows.
  for (int h = 0; h < 20; ++h) heures.push_back(std::to_string(8 + h / 2) + (h % 2 ? "h30" : "h00"));
  d.g->SetTitreLignes(heures);
  d.g->SetEpaisseurTitreLignes(40);
  d.g->SetGrilleOption(go_Selection);
  d.g->OnDrawCell = [&](TComponent* surface, int32_t col, int32_t row, const TRect& r) {
    // Fills the cells on every fifth diagonal, such as (0, 0), (0, 5) and (2, 3), the last being
    // the one clicked below.
    if ((col + row) % 5 != 0) return;
    TCanvas& c = static_cast<TGrille*>(surface)->Canvas();
    // A TColor holds blue, green and red from the high byte down, so 0xC0E0FF is a light orange
    // and 0xFFE0C0 a light blue.
    c.Brush.Color = col % 2 ? TColor(0xC0E0FF) : TColor(0xFFE0C0);
    c.Brush.Style = bsSolid;
    c.FillRect(r);
  };
  d.f->Show();
  // This form's cells are not 40 x 20, so the point is worked out from the real sizes. The click
  // comes before the image, so the reference also holds the selection of column 3 and row 4.
  s.click(d.g->Surface(), {d.g->ColWidth() * 2 + 5, d.g->RowHeight() * 3 + 2});
  VerifierImageReference(s, *d.f, "grille");
}

}  // namespace
}  // namespace korvale
