#include <gtest/gtest.h>

#include "toolkit/ui/SessionHeadless.h"
#include "ui/ReferencesImages.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/lists/LumStringList.h"

namespace korvale {
namespace {

struct FicheColonnes {
  TForm* f;
  TLumStringList* l;
  explicit FicheColonnes(std::initializer_list<const char*> noms) {
    f = new TForm(&Application());
    f->SetName("FicheColonnes");
    f->SetBounds(10, 10, 460, 300);
    l = new TLumStringList(f);
    l->SetName("Liste");
    l->SetParent(f);
    l->SetBounds(0, 0, 440, 200);
    l->SetScrollBars(ssNone);
    l->SetRowCount(6);
    int32_t largeur = 60;
    for (const char* n : noms) l->AjouterColonne(n, largeur += 10, {}, {}, {}, {}, std::string("Titre ") + n);
  }
  // Names in the shown order, then in the declared order.
  std::string Affichees() const { return Ordre(false); }
  std::string Declarees() const { return Ordre(true); }
  std::string Ordre(bool declare) const {
    std::string s;
    for (int32_t p = 1;; ++p) {
      int32_t n = declare ? l->DonnerColonneAPositionDeclaree(p) : l->DonnerColonneAPosition(p);
      if (n < 0) break;
      std::string nom;
      l->DonnerNomColonne(n, nom);
      s += nom;
    }
    return s;
  }
};

TEST(LumStringList, DeclaringColumnsLaysOutTheGrid) {
  TSessionHeadless s;
  FicheColonnes d({"A", "B", "C"});
  EXPECT_EQ(d.l->ColCount(), 3);
  EXPECT_EQ(d.l->DonnerLargeurColonneGrille(0), 70);
  EXPECT_EQ(d.l->DonnerLargeurColonneGrille(2), 90);
  EXPECT_EQ(d.l->DonnerNumeroColonne("B"), 2);
  EXPECT_EQ(d.l->DonnerNumeroColonne("Z"), -1);
  // A duplicate name warns and is still added; the first keeps the name.
  s.script("doublon", [](TSessionHeadless& x) {
    EXPECT_NE(x.topModalForm()->Caption().find(""), std::string::npos);
    x.click("OK");
  });
  EXPECT_EQ(d.l->AjouterColonne("B", 50, {}, {}, {}, {}, ""), 4);
  EXPECT_EQ(d.l->DonnerNumeroColonne("B"), 2);
  s.scriptClick("OK");
  d.l->AjouterColonne("", 50, {}, {}, {}, {}, "");
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(d.l->ColCount(), 5);
  // Names are cut to 30 characters: two that differ after it are the same name.
  const std::string base(30, 'x');
  s.scriptClick("OK");
  d.l->AjouterColonne(base + "1", 50, {}, {}, {}, {}, "");
  d.l->AjouterColonne(base + "2", 50, {}, {}, {}, {}, "");
  EXPECT_EQ(d.l->DonnerNumeroColonne(base + "3"), 6);
  // Adding a column unpins the right columns.
  d.l->SetRightFixedCols(1);
  d.l->AjouterColonne("D", 50, {}, {}, {}, {}, "");
  EXPECT_EQ(d.l->RightFixedCols(), 0);
}

TEST(LumStringList, ShowingHidingAndMovingColumns) {
  TSessionHeadless s;
  FicheColonnes d({"A", "B", "C", "D"});
  d.l->DefinirColonneVisible(3, false);
  d.l->DefinirColonneVisible(2, false);
  EXPECT_EQ(d.Affichees(), "AD");
  EXPECT_EQ(d.l->ColCount(), 2);
  d.l->DefinirColonneVisible(3, true);   // after the nearest earlier shown one: A
  EXPECT_EQ(d.Affichees(), "ACD");
  d.l->DefinirColonneVisible(2, true);
  EXPECT_EQ(d.Affichees(), "ABCD");
  EXPECT_EQ(d.l->DonnerPositionAffichageColonne(3), 3);
  // Not affichable: hidden and cannot show.
  d.l->DefinirColonneAffichable(4, false);
  EXPECT_FALSE(d.l->EstColonneVisible(4));
  d.l->DefinirColonneVisible(4, true);
  EXPECT_FALSE(d.l->EstColonneVisible(4));
  d.l->DefinirColonneAffichable(4, true);
  d.l->DefinirColonneVisible(4, true);
  EXPECT_EQ(d.Affichees(), "ABCD");
  // Moving in the declared order: the shown column follows the first shown one it passed.
  d.l->DeplacerColonne(1, 3);
  EXPECT_EQ(d.Declarees(), "BCAD");
  EXPECT_EQ(d.Affichees(), "BCAD");
  d.l->DefinirColonneVisible(3, false);
  d.l->DeplacerColonneParNom("A", 1);
  EXPECT_EQ(d.Declarees(), "ABCD");
  EXPECT_EQ(d.Affichees(), "ABD");
  EXPECT_EQ(d.l->DonnerPositionDeclareeParNom("D"), 4);
  EXPECT_EQ(d.l->DonnerPositionDeclareeParNom("Z"), -1);
  // Widths follow the columns.
  EXPECT_EQ(d.l->DonnerLargeurColonneGrille(2), d.l->DonnerLargeurColonne(4));
}

TEST(LumStringList, DraggingATitleMovesTheColumnInBothOrders) {
  TSessionHeadless s;
  FicheColonnes d({"A", "B", "C", "D"});
  d.l->SetFixedCols(0);
  d.l->SetOptions(d.l->Options() | goColMoving);
  d.f->Show();
  // Title of A (x 0..69) dropped on C (x 152..241).
  s.drag(d.l, {30, 10}, {200, 10});
  EXPECT_EQ(d.Affichees(), "BCAD");
  EXPECT_EQ(d.Declarees(), "BCAD");
  EXPECT_EQ(d.l->DonnerLargeurColonneGrille(2), 70);   // A's width came with it
  // Later showing uses the new declared order.
  d.l->DefinirColonneVisible(1, false);
  d.l->DefinirColonneVisible(1, true);
  EXPECT_EQ(d.Affichees(), "BCAD");
}

TEST(LumStringList, ResizingByTheMouseReportsTheColumnsNumber) {
  TSessionHeadless s;
  FicheColonnes d({"A", "B", "C"});
  d.l->SetOptions(d.l->Options() | goColSizing);
  std::vector<int32_t> rapports;
  d.l->SurTailleColonneChangee = [&](TLumCustomAbstractList*, int32_t n) { rapports.push_back(n); };
  d.f->Show();
  d.l->DefinirLargeurColonne(1, 90);   // a relayout reports nothing
  EXPECT_TRUE(rapports.empty());
  // Column B (grid column 1) ends at 91 + 80 = 171.
  s.drag(d.l, {170, 10}, {190, 10});
  EXPECT_EQ(rapports, std::vector<int32_t>{2});
  EXPECT_EQ(d.l->DonnerLargeurColonne(2), 100);
}

// With the option the last shown column takes what the others leave, through a relayout, a new
// size, another column resized by the mouse, and a column shown or hidden; it is never reported
// as resized, and a column that stops being last gets its own width back.
TEST(LumStringList, TheLastColumnFillsWhatTheOthersLeave) {
  TSessionHeadless s;
  FicheColonnes d({"A", "B", "C"});   // 70, 80 and 90 wide
  d.l->SetOptions(d.l->Options() | goColSizing);
  std::vector<int32_t> rapports;
  d.l->SurTailleColonneChangee = [&](TLumCustomAbstractList*, int32_t n) { rapports.push_back(n); };
  d.f->Show();
  const int32_t lignes = d.l->ColCount() * d.l->ListLineWidth();
  // The grid's columns and their lines cover the client width exactly.
  const auto couvre = [&] {
    int32_t total = 0;
    for (int32_t c = 0; c < d.l->ColCount(); ++c) total += d.l->DonnerLargeurColonneGrille(c) + d.l->ListLineWidth();
    return total == d.l->ClientWidth();
  };
  d.l->DefinirDerniereColonneAuReste(true);
  EXPECT_EQ(d.l->DonnerLargeurColonne(3), d.l->ClientWidth() - 150 - lignes);
  EXPECT_TRUE(couvre());
  d.l->SetBounds(0, 0, 300, 200);
  EXPECT_EQ(d.l->DonnerLargeurColonne(3), d.l->ClientWidth() - 150 - lignes);
  EXPECT_EQ(d.l->DonnerLargeurColonneGrille(2), d.l->DonnerLargeurColonne(3));
  // A width given to the last column stays its own; it still fills.
  d.l->DefinirLargeurColonne(3, 40);
  EXPECT_TRUE(couvre());
  // B (grid column 1, ending at 71 + 80 = 151) widened by 20 with the mouse: C gives them back.
  s.drag(d.l, {150, 10}, {170, 10});
  EXPECT_EQ(rapports, std::vector<int32_t>{2});
  EXPECT_EQ(d.l->DonnerLargeurColonne(3), d.l->ClientWidth() - 170 - lignes);
  EXPECT_TRUE(couvre());
  // C hidden: B fills; shown again: B has its 100 back and C fills.
  d.l->DefinirColonneVisible(3, false);
  EXPECT_EQ(d.l->DonnerLargeurColonne(2), d.l->ClientWidth() - 70 - 2 * d.l->ListLineWidth());
  d.l->DefinirColonneVisible(3, true);
  EXPECT_EQ(d.l->DonnerLargeurColonne(2), 100);
  EXPECT_TRUE(couvre());
  // Narrower than the others: the last keeps its least width.
  d.l->SetBounds(0, 0, 150, 200);
  EXPECT_EQ(d.l->DonnerLargeurColonne(3), 20);
  // The option off: C has its own width again and follows the list no more.
  d.l->DefinirDerniereColonneAuReste(false);
  EXPECT_EQ(d.l->DonnerLargeurColonne(3), 40);
  d.l->SetBounds(0, 0, 440, 200);
  EXPECT_EQ(d.l->DonnerLargeurColonneGrille(2), 40);
  EXPECT_EQ(rapports, std::vector<int32_t>{2});
}

TEST(LumStringList, EditorsAndTitles) {
  TSessionHeadless s;
  FicheColonnes d({"A"});
  int editions = 0;
  d.l->AjouterColonne("E", 50, {}, {}, {}, [&](TLumStringList*, int32_t, int32_t, TypeToucheDeValidation&, bool&) { ++editions; },
                      "  Titre  ");
  EXPECT_FALSE(d.l->EstColonneEditable(1));   // no editor
  EXPECT_TRUE(d.l->EstColonneEditable(2));
  d.l->DefinirColonneEditable(2, false);
  EXPECT_FALSE(d.l->EstColonneEditable(2));
  TypeToucheDeValidation touche = tvAucune;
  bool continuer = false;
  d.l->EditerCellule(d.l->Colonne(2), 1, 1, touche, continuer);
  EXPECT_EQ(editions, 1);
  EXPECT_TRUE(d.l->EstTitreColonneRenseigne(2));
  d.l->DefinirTitreColonneAPosition(2, "   ");
  EXPECT_FALSE(d.l->EstTitreColonneRenseigne(2));
  d.l->DefinirTitreColonneAPosition(1, "  Nom ");
  EXPECT_EQ(d.l->Colonne(1)->Titre, "Nom");
  // Creation order: a slot is given to another column.
  d.l->DefinirOrdreEdition(2, 1);
  EXPECT_EQ(d.l->OrdreCreation(), (std::vector<int32_t>{2, 2}));
}

TEST(LumStringList, AFixedCellPainterFillsWithTheFixedColour) {
  TSessionHeadless s;
  FicheColonnes d({});
  d.l->SetFixedCols(0);
  d.l->SetFixedColor(clYellow);
  d.l->AjouterColonne("F", 60, {}, {}, DessinerCelluleFixe, {}, "");
  d.f->Show();
  TBitmap img = s.render(*d.f);
  TPoint p = d.l->ClientToScreen({30, 37});   // a data cell of the column
  EXPECT_EQ(img.Canvas().GetPixel(p.X - d.f->Left(), p.Y - d.f->Top()), clYellow);
  p = d.l->ClientToScreen({30, 49});          // the row's line below, covered too
  EXPECT_EQ(img.Canvas().GetPixel(p.X - d.f->Left(), p.Y - d.f->Top()), clYellow);
}

TEST(LumStringList, TitleGroupsMergeNeighbours) {
  TSessionHeadless s;
  FicheColonnes d({"A", "B", "C"});
  d.l->SetFixedRows(2);
  d.l->DefinirGroupeTitre("A", 7, 0);
  d.l->DefinirGroupeTitre("B", 7, 0);
  TRect r = d.l->DonnerRectCellule(1, 0);
  TRect groupe = r;
  EXPECT_EQ(d.l->CalculerRectGroupeTitre("B", 2, groupe, 0), 7);
  EXPECT_EQ(groupe.Left, r.Left - 71);
  EXPECT_EQ(groupe.Right, r.Right);
  // A column in no group spans both title rows.
  TRect c = d.l->DonnerRectCellule(2, 1);
  TRect haut = c;
  EXPECT_EQ(d.l->CalculerRectGroupeTitre("C", 3, haut, 1), 0);
  EXPECT_EQ(haut.Top, c.Top - 25);
  EXPECT_EQ(haut.Bottom, c.Bottom);
}

// Columns declared anew after a removal start in no group, whatever their names were in before.
TEST(LumStringList, RemovedColumnsTakeTheirTitleGroupsAlong) {
  TSessionHeadless s;
  FicheColonnes d({"A", "B", "C"});
  d.l->SetFixedRows(2);
  d.l->DefinirGroupeTitre("A", 7, 0);
  d.l->DefinirGroupeTitre("B", 7, 0);
  d.l->DefinirGroupeTitre("C", 8, 1);
  d.l->SupprimerColonnes();
  for (const char* n : {"A", "B", "C"}) d.l->AjouterColonne(n, 60, {}, {}, {}, {}, n);
  for (int32_t ligne = 0; ligne < 2; ++ligne)
    for (int32_t position = 1; position <= 3; ++position) {
      std::string nom;
      d.l->DonnerNomColonneAPosition(position, nom);
      TRect r = d.l->DonnerRectCellule(position - 1, ligne);
      EXPECT_EQ(d.l->CalculerRectGroupeTitre(nom, position, r, ligne), 0) << nom << " on title row " << ligne;
    }
}

// Without any group, every title spans every title row.
TEST(LumStringList, TitlesSpanTheTitleRowsWithoutGroups) {
  TSessionHeadless s;
  FicheColonnes sans({"A", "B"});
  sans.l->SetFixedRows(2);
  const TRect b = sans.l->DonnerRectCellule(1, 0);
  TRect etendue = b;
  EXPECT_EQ(sans.l->CalculerRectGroupeTitre("B", 2, etendue, 0), 0);
  EXPECT_EQ(etendue.Top, b.Top);
  EXPECT_EQ(etendue.Bottom, b.Bottom + 25);
}

TEST(LumStringList, ReferenceImage) {
  TSessionHeadless s;
  TForm* f = new TForm(&Application());
  f->SetBorderStyle(bsNone);
  f->SetBounds(10, 10, 280, 150);
  auto* l = new TLumStringList(f);
  l->SetParent(f);
  l->SetBounds(0, 0, 280, 150);
  l->SetScrollBars(ssNone);
  l->SetLumOptions(AvecCreation | AvecMultiSelec);
  l->SetFixedRows(2);
  l->SetFixedCols(0);
  l->SetRowCount(5);
  const char* noms[3][4] = {{"Nom", "Martin", "Bernard", "Petit"},
                            {"Pr\xC3\xA9nom", "L\xC3\xA9" "a", "Hugo", "Jade"},
                            {"Classe", "2nde 1", "1re 3", "Tle 2"}};
  auto texte = [](TLumStringList* liste, TRect& r, const std::string& t) {
    TRect z = r;
    InflateRect(z, -3, 0);
    liste->Canvas().Brush.Style = bsClear;
    liste->Canvas().DrawText(t, z, DT_VCENTER | DT_SINGLELINE);
  };
  for (int k = 0; k < 3; ++k) {
    auto colonne = noms[k];
    l->AjouterColonne(
        colonne[0], 90, [=](TLumStringList* x, int32_t, int32_t, TRect& r, TListLumDrawState) { texte(x, r, colonne[0]); },
        {}, [=](TLumStringList* x, int32_t, int32_t row, TRect& r, TListLumDrawState) { texte(x, r, colonne[row - 1]); },
        {}, colonne[0]);
  }
  AjouterDansListeNumeros(2, l->Selection());
  f->Show();
  VerifierImageReference(s, *f, "liste_colonnes");
}

}  // namespace
}  // namespace korvale
