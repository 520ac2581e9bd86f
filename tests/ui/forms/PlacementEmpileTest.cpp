#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "toolkit/ui/ComCtrls.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/ScrollBox.h"
#include "toolkit/ui/SessionHeadless.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/lists/LumSortedStringList.h"
#include "ui/lists/LumStringList.h"

namespace korvale {
namespace {

// A grid over a row of aligned cells (a label as wide as the grid's first column, then a list of
// averages whose first column stands under the grid's column "B"), then a row of a label and two
// boxes: the shape of the grade screens.
const TDescriptionFiche DescriptionPile = {
    {"FichePile", "TForm", "", Bornes(0, 0, 400, 300), {}, {}, clNone, 0, {{"BorderStyle", "bsNone"}}},
    {"Panneau", "TPanel", "", Aligner(alClient), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"Grille", "TLumSortedStringList", "Panneau", Empiler(3, 3), {}, {}, clNone, 0,
     {{"NombreTris", "1"}, {"DefaultRowHeight", "18"}}},
    {"LigneMoyennes", "TPanel", "Panneau", Empiler(2), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"Titre", "TPanel", "LigneMoyennes", EmpilerLigne().SousColonne("Grille", "").LargeurColonnes("Grille", "A").Taille(0, 25),
     {"", "Moyenne"}},
    {"Moyennes", "TLumStringList", "LigneMoyennes", EmpilerLigne().SousColonne("Grille", "B").EcartApres(3), {}, {}, clNone, 0,
     {{"FixedRows", "0"}, {"RowCount", "1"}, {"DefaultRowHeight", "18"}, {"ScrollBars", "ssHorizontal"}}},
    {"Cellules", "TPanel", "Panneau", Empiler(3, 3).EcartApres(4), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"Libelle", "TLabel", "Cellules", EmpilerLigne(8, 2), {"", "Arrondir :"}},
    {"Case1", "TCheckBox", "Cellules", EmpilerLigne(3, 2).Taille(54, 20), {"", "1/2"}},
    {"Case2", "TCheckBox", "Cellules", EmpilerLigne(3, 2).Taille(54, 20).EcartApres(5), {"", "1/10"}},
};

class PlacementEmpile : public ::testing::Test {
 protected:
  void SetUp() override {
    f = std::make_unique<TForm>(nullptr);
    ConstruireFiche(*f, DescriptionPile);
    grille = &ControleFiche<TLumSortedStringList>(*f, "Grille");
    l = grille->Liste();
    moyennes = &ControleFiche<TLumStringList>(*f, "Moyennes");
    l->SetFixedRows(1);
    Colonnes(3);
    Lignes(3);
  }
  // Columns "A" (100 wide), then "B", "C" ... (50 wide), the same in the averages list from "B".
  void Colonnes(int32_t n) {
    l->SupprimerColonnes();
    moyennes->SupprimerColonnes();
    for (int32_t i = 0; i < n; ++i) {
      const std::string nom(1, char('A' + i));
      l->AjouterColonne(nom, i == 0 ? 100 : 50, {}, {}, {}, {}, nom);
      if (i > 0) moyennes->AjouterColonne(nom, 50, {}, {}, {}, {}, nom);
    }
  }
  void Lignes(int32_t n) {
    l->SetRowCount(1 + n);
    ReplacerControles(*f);
  }
  void Taille(int32_t w, int32_t h) {
    f->SetBounds(0, 0, w, h);
    s.processMessages();
  }
  int32_t LargeurColonnes() const {
    int32_t total = 1;
    for (int32_t c = 0; c < l->ColCount(); ++c) total += l->DonnerLargeurColonneGrille(c) + l->CalculerInfosDessin().LigneH;
    return total;
  }
  int32_t Pas() const { return l->DefaultRowHeight() + l->CalculerInfosDessin().LigneV; }
  template <class T>
  T& C(const char* nom) { return ControleFiche<T>(*f, nom); }

  TSessionHeadless s;
  std::unique_ptr<TForm> f;
  TLumSortedStringList* grille = nullptr;
  TLumStringList* l = nullptr;
  TLumStringList* moyennes = nullptr;
};

// The grid at its content's size, or cut by what its parent leaves once the rows under it have
// theirs: whole rows and a vertical bar, or the parent's width and a horizontal bar.
TEST_F(PlacementEmpile, AListTakesItsContentBoundByWhatItsParentLeaves) {
  struct TCas {
    const char* quoi;
    int32_t largeur, hauteur, colonnes, lignes;
    bool coupeEnHauteur, coupeEnLargeur;
  };
  const TCas cas[] = {
      {"fits", 400, 300, 3, 3, false, false},
      {"cut to whole rows", 400, 300, 3, 20, true, false},
      {"bound by the parent's width", 400, 300, 12, 3, false, true},
      {"cut both ways", 300, 200, 12, 20, true, true},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.quoi);
    Taille(c.largeur, c.hauteur);
    Colonnes(c.colonnes);
    Lignes(c.lignes);
    s.processMessages();
    const int32_t panneau = C<TPanel>("Panneau").ClientHeight(), tri = 20, cadre = 4;
    EXPECT_EQ(grille->Left(), 3);
    EXPECT_EQ(grille->Top(), 3);
    // The rows and the cells under the grid keep their content's height and stay inside.
    const auto& cellules = C<TPanel>("Cellules");
    EXPECT_LE(cellules.Top() + cellules.Height() + 4, panneau);
    EXPECT_EQ(C<TPanel>("LigneMoyennes").Top(), grille->Top() + grille->Height() + 2);
    const int32_t titresEtCadre = tri + cadre + Pas();
    if (c.coupeEnLargeur) {
      EXPECT_EQ(grille->Width(), C<TPanel>("Panneau").ClientWidth() - 6);
      EXPECT_TRUE(l->BarresVisibles() == ssHorizontal || l->BarresVisibles() == ssBoth);
    } else {
      EXPECT_EQ(grille->Width(), LargeurColonnes() + cadre + (c.coupeEnHauteur ? LargeurBarreDefilement : 0));
    }
    const int32_t barreH = c.coupeEnLargeur ? LargeurBarreDefilement : 0;
    if (c.coupeEnHauteur) {
      const int32_t lignes = grille->Height() - titresEtCadre - barreH;
      EXPECT_EQ(lignes % Pas(), 0) << lignes;
      EXPECT_LT(lignes / Pas(), c.lignes);
      EXPECT_GT(lignes / Pas(), 0);
      EXPECT_TRUE(l->BarresVisibles() == ssVertical || l->BarresVisibles() == ssBoth);
    } else {
      EXPECT_EQ(grille->Height(), titresEtCadre + c.lignes * Pas() + barreH);
      EXPECT_TRUE(l->BarresVisibles() == ssNone || l->BarresVisibles() == ssHorizontal);
    }
  }
}

// The row under the grid: the label as wide as the grid's first column, the averages' first
// column under the grid's column "B" on screen; the averages list shows its bar when cut.
TEST_F(PlacementEmpile, ColumnBindingsLineCellsUpWithTheGrid) {
  const auto xEcran = [](TLumStringList* liste, const std::string& nom) {
    return liste->ClientToScreen({liste->DonnerXColonne(nom), 0}).X;
  };
  for (int32_t colonnes : {3, 14}) {
    SCOPED_TRACE(colonnes);
    Colonnes(colonnes);
    Lignes(3);
    s.processMessages();
    const auto& titre = C<TPanel>("Titre");
    EXPECT_EQ(titre.ClientToScreen({0, 0}).X, grille->ClientToScreen({0, 0}).X);
    EXPECT_EQ(titre.Width(), 100 + l->CalculerInfosDessin().LigneH);
    EXPECT_EQ(titre.Height(), 25);
    EXPECT_EQ(xEcran(moyennes, "B"), xEcran(l, "B"));
    EXPECT_EQ(xEcran(moyennes, "C"), xEcran(l, "C"));
    const bool coupe = colonnes == 14;
    EXPECT_EQ(moyennes->BarresVisibles() == ssHorizontal, coupe);
    EXPECT_EQ(moyennes->Height(), 18 + 1 + 4 + (coupe ? LargeurBarreDefilement : 0));
    // Its right edge stays 3 pixels inside the panel (the grid's margin) or at its content.
    const int32_t droite = moyennes->ClientToScreen({0, 0}).X - moyennes->ClientOffset().X + moyennes->Width();
    const auto& panneau = C<TPanel>("Panneau");
    if (coupe) EXPECT_EQ(droite, panneau.ClientToScreen({panneau.ClientWidth() - 3, 0}).X);
    else EXPECT_EQ(moyennes->Width(), moyennes->TailleContenu(1000, 1000).X);
  }
}

// A row form: cells left to right with their gaps, the label at its text's width, the panel as
// large as its cells with its margins; a hidden row gives its place to the next one.
TEST_F(PlacementEmpile, ARowStacksItsCellsLeftToRight) {
  auto& libelle = C<TLabel>("Libelle");
  const auto& case1 = C<TCheckBox>("Case1");
  const auto& case2 = C<TCheckBox>("Case2");
  auto& cellules = C<TPanel>("Cellules");
  EXPECT_EQ(libelle.Left(), 8);
  EXPECT_EQ(libelle.Top(), 2);
  EXPECT_GT(libelle.Width(), 20);
  EXPECT_EQ(libelle.Width(), libelle.Canvas().TextWidth("Arrondir :"));
  EXPECT_EQ(case1.Left(), libelle.Left() + libelle.Width() + 3);
  EXPECT_EQ(case2.Left(), case1.Left() + 54 + 3);
  EXPECT_EQ(std::vector<int32_t>({case2.Top(), case2.Width(), case2.Height()}), std::vector<int32_t>({2, 54, 20}));
  EXPECT_EQ(cellules.Width(), case2.Left() + 54 + 5);
  EXPECT_EQ(cellules.Height(), 2 + 20 + 2);
  EXPECT_EQ(cellules.Left(), 3);
  const auto& ligne = C<TPanel>("LigneMoyennes");
  EXPECT_EQ(cellules.Top(), ligne.Top() + ligne.Height() + 3);
  C<TPanel>("LigneMoyennes").SetVisible(false);
  ReplacerControles(*f);
  EXPECT_EQ(cellules.Top(), grille->Top() + grille->Height() + 3);
}

// A size chosen at run time replaces the row's fixed size: the cells after it and the row's
// panel follow; back to 0 the label takes its text's width; only a stacked control has one.
TEST_F(PlacementEmpile, ARunTimeSizeMovesTheCellsAfterIt) {
  auto& libelle = C<TLabel>("Libelle");
  const auto& case1 = C<TCheckBox>("Case1");
  const auto& case2 = C<TCheckBox>("Case2");
  DefinirTailleEmpilee(*f, case1, 90, 18);
  ReplacerControles(*f);
  EXPECT_EQ(std::vector<int32_t>({case1.Width(), case1.Height()}), std::vector<int32_t>({90, 18}));
  EXPECT_EQ(case2.Left(), case1.Left() + 90 + 3);
  EXPECT_EQ(C<TPanel>("Cellules").Width(), case2.Left() + 54 + 5);
  DefinirTailleEmpilee(*f, libelle, 150, 16);
  ReplacerControles(*f);
  EXPECT_EQ(case1.Left(), libelle.Left() + 150 + 3);
  DefinirTailleEmpilee(*f, libelle, 0, 0);
  ReplacerControles(*f);
  EXPECT_EQ(libelle.Width(), libelle.Canvas().TextWidth("Arrondir :"));
  EXPECT_THROW(DefinirTailleEmpilee(*f, C<TPanel>("Panneau"), 10, 10), EDescriptionFiche);
}

// A row turned into a column at run time: its cells stand under each other with their gaps and
// margins (now across the column), the panel as high as they are; turned back, a row again; only
// a parent of stacked controls has a stack to turn, along alTop or alLeft.
TEST_F(PlacementEmpile, ARowTurnedAtRunTimeStacksItsCellsTopToBottom) {
  const auto& libelle = C<TLabel>("Libelle");
  const auto& case1 = C<TCheckBox>("Case1");
  const auto& case2 = C<TCheckBox>("Case2");
  auto& cellules = C<TPanel>("Cellules");
  const int32_t largeurLigne = cellules.Width();
  DefinirSensPile(*f, cellules, alTop);
  ReplacerControles(*f);
  EXPECT_EQ(std::vector<int32_t>({libelle.Left(), libelle.Top()}), std::vector<int32_t>({2, 8}));
  EXPECT_EQ(std::vector<int32_t>({case1.Left(), case1.Top()}), std::vector<int32_t>({2, libelle.Top() + libelle.Height() + 3}));
  EXPECT_EQ(std::vector<int32_t>({case2.Left(), case2.Top()}), std::vector<int32_t>({2, case1.Top() + 20 + 3}));
  EXPECT_EQ(cellules.Height(), case2.Top() + 20 + 5);
  EXPECT_EQ(cellules.Width(), 2 + std::max(libelle.Width(), 54) + 2);
  DefinirSensPile(*f, cellules, alLeft);
  ReplacerControles(*f);
  EXPECT_EQ(case1.Left(), libelle.Left() + libelle.Width() + 3);
  EXPECT_EQ(cellules.Width(), largeurLigne);
  EXPECT_EQ(cellules.Height(), 2 + 20 + 2);
  EXPECT_THROW(DefinirSensPile(*f, *f, alTop), EDescriptionFiche);
  EXPECT_THROW(DefinirSensPile(*f, cellules, alClient), EDescriptionFiche);
}

// A label's new text: its own row is laid out again, and nothing outside that row moves.
TEST_F(PlacementEmpile, OneStackIsLaidOutAlone) {
  auto& libelle = C<TLabel>("Libelle");
  auto& cellules = C<TPanel>("Cellules");
  const auto& case1 = C<TCheckBox>("Case1");
  const TRect rangee = cellules.BoundsRect(), grilleAvant = grille->BoundsRect();
  libelle.SetCaption("Arr. :");
  ReplacerPile(*f, cellules);
  EXPECT_EQ(libelle.Width(), libelle.Canvas().TextWidth("Arr. :"));
  EXPECT_EQ(case1.Left(), libelle.Left() + libelle.Width() + 3);
  EXPECT_EQ(cellules.BoundsRect(), rangee);  // the row's own place waits for the next full layout
  EXPECT_EQ(grille->BoundsRect(), grilleAvant);
  EXPECT_THROW(ReplacerPile(*f, *grille), EDescriptionFiche);
}

// New rows or columns: one call places everything again; a resize of the outer parent does too.
TEST_F(PlacementEmpile, PlacesFollowTheRowsAndTheParentsSize) {
  const int32_t avant = grille->Height();
  const auto& ligne = C<TPanel>("LigneMoyennes");
  Lignes(6);
  EXPECT_EQ(grille->Height(), avant + 3 * Pas());
  EXPECT_EQ(ligne.Top(), grille->Top() + grille->Height() + 2);
  Colonnes(5);
  ReplacerControles(*f);
  EXPECT_EQ(grille->Width(), LargeurColonnes() + 4);
  // A smaller form: the builder cuts the grid without the screen asking.
  Taille(400, 150);
  EXPECT_LT(grille->Height(), avant + 3 * Pas());
  EXPECT_LE(C<TPanel>("Cellules").Top() + C<TPanel>("Cellules").Height(), C<TPanel>("Panneau").ClientHeight());
}

TEST(PlacementEmpileFautes, BindingsNameAControlDescribedBefore) {
  TSessionHeadless s;
  const struct {
    TDescriptionFiche d;
    const char* attendu;
  } cas[] = {
      {{{"FicheFautive", "TForm", ""}, {"Panneau", "TPanel", "", Empiler().SousColonne("ListeAbsente", "A")}},
       "form FicheFautive, control Panneau: unknown control bound ListeAbsente"},
      {{{"FicheFautive", "TForm", ""}, {"Etiquette", "TLabel", "", SurTitreColonne(nullptr, "A")}},
       "form FicheFautive, control Etiquette: a place on a title names its list"},
      {{{"FicheFautive", "TForm", ""}, {"Haut", "TPanel", "", Empiler()}, {"Gauche", "TPanel", "", EmpilerLigne()}},
       "form FicheFautive, control Gauche: a parent stacks its controls one way only"},
  };
  for (const auto& c : cas) {
    try {
      VerifierDescriptionFiche(c.d, {});
      ADD_FAILURE() << c.attendu << ": no error";
    } catch (const EDescriptionFiche& e) {
      EXPECT_EQ(std::string(e.what()), c.attendu);
    }
  }
}

// A band as wide as the grid under it and a column as high as the grid beside it follow the
// grid's new size in the same call.
TEST(PlacementEmpileTaille, SizesBoundToAnotherControl) {
  TSessionHeadless s;
  TForm f(nullptr);
  ConstruireFiche(f, {{"FicheTaille", "TForm", "", Bornes(0, 0, 500, 400)},
                      {"Panneau", "TPanel", "", Aligner(alClient), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
                      {"Haut", "TPanel", "Panneau", Empiler(), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
                      {"Grille", "TLumStringList", "Haut", EmpilerLigne(3, 3), {}, {}, clNone, 0, {{"DefaultRowHeight", "18"}}},
                      {"Cote", "TPanel", "Haut", EmpilerLigne(5, 3).Taille(40, 0).HauteurDe("Grille")},
                      {"Bande", "TPanel", "Panneau", Empiler(2, 3).LargeurDe("Grille").Taille(0, 12)}});
  auto& grille = ControleFiche<TLumStringList>(f, "Grille");
  const auto& cote = ControleFiche<TPanel>(f, "Cote");
  const auto& bande = ControleFiche<TPanel>(f, "Bande");
  for (int32_t colonnes : {2, 6}) {
    SCOPED_TRACE(colonnes);
    grille.SupprimerColonnes();
    for (int32_t i = 0; i < colonnes; ++i) grille.AjouterColonne("C" + std::to_string(i), 40, {}, {}, {}, {}, "");
    grille.SetRowCount(2 + colonnes);
    ReplacerControles(f);
    EXPECT_EQ(grille.Width(), grille.TailleContenu(1000, 1000).X);
    EXPECT_EQ(std::vector<int32_t>({bande.Left(), bande.Width(), bande.Height()}), std::vector<int32_t>({3, grille.Width(), 12}));
    EXPECT_EQ(std::vector<int32_t>({cote.Left(), cote.Top(), cote.Height()}),
              std::vector<int32_t>({grille.Left() + grille.Width() + 5, 3, grille.Height()}));
  }
}

// Two cells taking what is left of a row share it: two halves, the second one taking the odd
// pixel, each as high as its content; a hidden one leaves the whole to the other.
TEST(PlacementEmpileTaille, CellsTakingWhatIsLeftShareIt) {
  TSessionHeadless s;
  TForm f(nullptr);
  const TLigneFiche::TPaires plat = {{"BevelOuter", "bvNone"}};
  ConstruireFiche(f, {{"FichePartage", "TForm", "", Bornes(0, 0, 500, 400), {}, {}, clNone, 0, {{"BorderStyle", "bsNone"}}},
                      {"Panneau", "TPanel", "", Aligner(alClient), {}, {}, clNone, 0, plat},
                      {"Rangee", "TPanel", "Panneau", Empiler().Taille(TPlacement::Reste, 0), {}, {}, clNone, 0, plat},
                      {"Gauche", "TPanel", "Rangee", EmpilerLigne().Taille(TPlacement::Reste, 0), {}, {}, clNone, 0, plat},
                      {"Droite", "TPanel", "Rangee", EmpilerLigne().Taille(TPlacement::Reste, 0), {}, {}, clNone, 0, plat},
                      {"A", "TPanel", "Gauche", Empiler(4).Taille(30, 40), {}, {}, clNone, 0, plat},
                      {"B", "TPanel", "Droite", Empiler(2).Taille(30, 20), {}, {}, clNone, 0, plat}});
  auto& panneau = ControleFiche<TPanel>(f, "Panneau");
  auto& gauche = ControleFiche<TPanel>(f, "Gauche");
  const auto& droite = ControleFiche<TPanel>(f, "Droite");
  for (int32_t largeur : {500, 301}) {
    SCOPED_TRACE(largeur);
    f.SetBounds(0, 0, largeur, 400);
    s.processMessages();
    ReplacerControles(f);
    const int32_t w = panneau.ClientWidth();
    EXPECT_EQ(std::vector<int32_t>({gauche.Left(), gauche.Width(), gauche.Height()}), std::vector<int32_t>({0, w / 2, 44}));
    EXPECT_EQ(std::vector<int32_t>({droite.Left(), droite.Width(), droite.Height()}), std::vector<int32_t>({w / 2, w - w / 2, 22}));
    EXPECT_EQ(ControleFiche<TPanel>(f, "Rangee").Height(), 44);
  }
  gauche.SetVisible(false);
  ReplacerControles(f);
  EXPECT_EQ(std::vector<int32_t>({droite.Left(), droite.Width()}), std::vector<int32_t>({0, panneau.ClientWidth()}));
}

// A field taking what its row leaves keeps its button's room after it, in a row as wide as a
// list described before it; the row follows the list's width, also in a hidden parent.
TEST(PlacementEmpileReste, WhatIsLeftKeepsRoomForTheControlsAfterIt) {
  TSessionHeadless s;
  TForm f(nullptr);
  ConstruireFiche(f, {{"FicheReste", "TForm", "", Bornes(0, 0, 500, 400)},
                      {"Panneau", "TPanel", "", Aligner(alClient), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
                      {"Grille", "TLumStringList", "Panneau", Empiler(3, 3), {}, {}, clNone, 0, {{"DefaultRowHeight", "18"}}},
                      {"Ligne", "TPanel", "Panneau", Empiler(2, 3).LargeurDe("Grille"), {}, {}, clNone, 0,
                       {{"BevelOuter", "bvNone"}}},
                      {"Champ", "TComboBox", "Ligne", EmpilerLigne().Taille(TPlacement::Reste, 21)},
                      {"Bouton", "TPanel", "Ligne", EmpilerLigne(2).Taille(22, 21)}});
  auto& grille = ControleFiche<TLumStringList>(f, "Grille");
  const auto& ligne = ControleFiche<TPanel>(f, "Ligne");
  const auto& champ = ControleFiche<TComboBox>(f, "Champ");
  const auto& bouton = ControleFiche<TPanel>(f, "Bouton");
  // Hidden (a page not shown), the panel is laid out all the same.
  ControleFiche<TPanel>(f, "Panneau").SetVisible(false);
  for (int32_t colonnes : {3, 5}) {
    SCOPED_TRACE(colonnes);
    grille.SupprimerColonnes();
    for (int32_t i = 0; i < colonnes; ++i) grille.AjouterColonne("C" + std::to_string(i), 40, {}, {}, {}, {}, "");
    ReplacerControles(f);
    EXPECT_EQ(ligne.Width(), grille.Width());
    EXPECT_EQ(ligne.Height(), 21);
    EXPECT_EQ(std::vector<int32_t>({champ.Left(), champ.Width()}), std::vector<int32_t>({0, grille.Width() - 24}));
    EXPECT_EQ(std::vector<int32_t>({bouton.Left(), bouton.Width()}), std::vector<int32_t>({grille.Width() - 22, 22}));
  }
}

// A control standing in a list's title cell: inside the cell's sides, just above its bottom.
TEST(PlacementEmpileTitre, AControlStandsInATitleCell) {
  TSessionHeadless s;
  TForm f(nullptr);
  ConstruireFiche(f, {{"FicheTitre", "TForm", "", Bornes(0, 0, 400, 300)},
                      {"Grille", "TLumSortedStringList", "", Empiler(3, 3), {}, {}, clNone, 0, {{"NombreTris", "1"}}},
                      {"Choix", "TPanel", "", SurTitreColonne("Grille", "B", 2, 1)}});
  auto& grille = ControleFiche<TLumSortedStringList>(f, "Grille");
  TLumStringList& l = *grille.Liste();
  l.SetFixedRows(2);
  l.SetRowCount(4);
  l.AjouterColonne("A", 80, {}, {}, {}, {}, "A");
  l.AjouterColonne("B", 120, {}, {}, {}, {}, "B");
  auto& choix = ControleFiche<TPanel>(f, "Choix");
  choix.SetHeight(21);
  ReplacerControles(f);
  const TRect b = l.DonnerEtendueColonnes("B");
  EXPECT_EQ(choix.Left(), grille.Left() + b.Left + 2);
  EXPECT_EQ(choix.Width(), b.Width() - 4);
  EXPECT_EQ(choix.Top() + choix.Height(), grille.Top() + 20 + b.Bottom - 1);
  EXPECT_EQ(choix.Height(), 21);
}

// A panel docked into a window outside its description stacks there under the host's own
// control (or from the host's edge when that one is hidden), sized to its list, and goes back.
TEST(PlacementEmpileHote, ADockedPanelStacksUnderTheHostsControl) {
  TSessionHeadless s;
  TForm f(nullptr);
  ConstruireFiche(f, {{"FicheDockee", "TForm", "", Bornes(0, 0, 300, 300)},
                      {"Docke", "TPanel", "", Empiler(), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
                      {"Liste", "TLumStringList", "Docke", Empiler().Taille(0, TPlacement::Reste), {}, {}, clNone, 0,
                       {{"DefaultRowHeight", "18"}}}});
  auto& liste = ControleFiche<TLumStringList>(f, "Liste");
  liste.AjouterColonne("A", 70, {}, {}, {}, {}, "A");
  liste.AjouterColonne("B", 50, {}, {}, {}, {}, "B");
  liste.SetRowCount(3);
  auto& docke = ControleFiche<TPanel>(f, "Docke");
  TForm hote(nullptr);
  hote.SetBounds(0, 0, 400, 500);
  auto* cadre = new TPanel(&hote);
  cadre->SetParent(&hote);
  cadre->SetBounds(10, 20, 150, 100);
  auto* laterale = new TPanel(cadre);
  laterale->SetParent(cadre);
  laterale->SetBounds(0, 30, 150, 70);   // its bottom at 120 in the host
  hote.Show();
  const auto place = Empiler(15, 5).Taille(0, TPlacement::Reste).EcartApres(1);
  DockerEmpile(f, docke, hote, place, laterale);
  ReplacerControles(f);
  EXPECT_EQ(docke.Parent(), &hote);
  EXPECT_EQ(std::vector<int32_t>({docke.Left(), docke.Top(), docke.Height()}),
            std::vector<int32_t>({5, 135, hote.ClientHeight() - 135 - 1}));
  EXPECT_EQ(docke.Width(), liste.TailleContenu(1000, 1000).X);
  EXPECT_EQ(liste.Height(), docke.Height());
  // Hidden, the host's control takes no room; docking again replaces the place.
  laterale->Hide();
  ReplacerControles(f);
  EXPECT_EQ(docke.Top(), 15);
  DockerEmpile(f, docke, hote, Empiler().Taille(TPlacement::Reste, TPlacement::Reste), laterale);
  ReplacerControles(f);
  EXPECT_EQ(std::vector<int32_t>({docke.Left(), docke.Top(), docke.Width(), docke.Height()}),
            std::vector<int32_t>({0, 0, hote.ClientWidth(), hote.ClientHeight()}));
  // Back in its form, the host no longer lays it out.
  DockerEmpile(f, docke, f, Empiler());
  EXPECT_EQ(docke.Parent(), &f);
  laterale->Show();
  ReplacerControles(f);
  EXPECT_EQ(docke.Parent(), &f);
}

// Cells that take what is left share it equally; a hidden one leaves its share to the others.
TEST(PlacementEmpileTaille, CellsTakingWhatIsLeftShareItInHalves) {
  TSessionHeadless s;
  TForm f(nullptr);
  ConstruireFiche(f, {{"FichePartage", "TForm", "", Bornes(0, 0, 400, 100)},
                      {"Ligne", "TPanel", "", Aligner(alClient), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
                      {"Fixe", "TPanel", "Ligne", EmpilerLigne(4).Taille(50, 20)},
                      {"A", "TPanel", "Ligne", EmpilerLigne().Taille(TPlacement::Reste, 20).EcartApres(2)},
                      {"B", "TPanel", "Ligne", EmpilerLigne().Taille(TPlacement::Reste, 20).EcartApres(2)},
                      {"C", "TPanel", "Ligne", EmpilerLigne().Taille(TPlacement::Reste, 20).EcartApres(2)}});
  const auto& ligne = ControleFiche<TPanel>(f, "Ligne");
  auto& b = ControleFiche<TPanel>(f, "B");
  const auto gauchesEtLargeurs = [&f](std::vector<const char*> noms) {
    std::vector<int32_t> v;
    for (const char* nom : noms) {
      v.push_back(ControleFiche<TPanel>(f, nom).Left());
      v.push_back(ControleFiche<TPanel>(f, nom).Width());
    }
    return v;
  };
  ReplacerControles(f);
  // The last one takes what division leaves, so the row is filled to its end.
  const int32_t libre = ligne.ClientWidth() - 54 - 3 * 2, part = libre / 3;
  EXPECT_EQ(gauchesEtLargeurs({"A", "B", "C"}),
            std::vector<int32_t>({54, part, 56 + part, part, 58 + 2 * part, libre - 2 * part}));
  b.SetVisible(false);
  ReplacerControles(f);
  const int32_t libreDeux = ligne.ClientWidth() - 54 - 2 * 2, deux = libreDeux / 2;
  EXPECT_EQ(gauchesEtLargeurs({"A", "C"}), std::vector<int32_t>({54, deux, 56 + deux, libreDeux - deux}));
}

// A window placed by its owner within bounds the owner answers (an allowance), as wide as its
// list; a title over it as wide as the window.
class FichePlaceeAuContenu : public TForm {
 public:
  explicit FichePlaceeAuContenu(TComponent* owner) : TForm(owner) {
    ConstruireFiche(*this,
                    {{"FicheAuContenu", "TForm", "", Bornes(0, 0, 500, 400)},
                     {"Fenetre", "TPanel", "", Calculer("PlacerFenetre").ReduireAuContenu(), {}, {}, clNone, 0,
                      {{"BevelOuter", "bvLowered"}, {"BorderWidth", "1"}}},
                     {"Grille", "TLumStringList", "Fenetre", Empiler().Taille(0, TPlacement::Reste), {}, {}, clNone, 0,
                      {{"DefaultRowHeight", "18"}, {"ScrollBars", "ssBoth"}}},
                     {"Barre", "TPanel", "Fenetre", Empiler(2).Taille(TPlacement::Reste, 24)},
                     {"Titre", "TPanel", "", Calculer("PlacerTitre").LargeurDe("Fenetre")}},
                    {{"PlacerFenetre", &FichePlaceeAuContenu::PlacerFenetre}, {"PlacerTitre", &FichePlaceeAuContenu::PlacerTitre}});
  }
  TRect PlacerFenetre() { return Rect(5, 30, 5 + Permis, 330); }
  TRect PlacerTitre() { return Rect(5, 5, 6, 25); }
  int32_t Permis = 300;
};

TEST(PlacementEmpileCalcule, AComputedPlaceKeepsItsStackedContentWithinItsBounds) {
  TSessionHeadless s;
  FichePlaceeAuContenu f(nullptr);
  auto& grille = ControleFiche<TLumStringList>(f, "Grille");
  const auto& fenetre = ControleFiche<TPanel>(f, "Fenetre");
  const auto& barre = ControleFiche<TPanel>(f, "Barre");
  const auto& titre = ControleFiche<TPanel>(f, "Titre");
  const int32_t cadre = fenetre.Width() - fenetre.ClientWidth();
  for (int32_t colonnes : {2, 9}) {
    SCOPED_TRACE(colonnes);
    grille.SupprimerColonnes();
    for (int32_t i = 0; i < colonnes; ++i) grille.AjouterColonne("C" + std::to_string(i), 50, {}, {}, {}, {}, "");
    grille.SetRowCount(3);
    ReplacerControles(f);
    const bool coupe = colonnes == 9;
    EXPECT_EQ(std::vector<int32_t>({fenetre.Left(), fenetre.Top(), fenetre.Height()}), std::vector<int32_t>({5, 30, 300}));
    if (coupe) {
      EXPECT_EQ(fenetre.Width(), f.Permis);
      EXPECT_EQ(grille.BarresVisibles(), ssHorizontal);
    } else {
      EXPECT_EQ(fenetre.Width(), grille.TailleContenu(1000, 1000).X + cadre);
      EXPECT_EQ(grille.BarresVisibles(), ssNone);
    }
    EXPECT_EQ(grille.Width(), fenetre.ClientWidth());
    // The bar keeps its height under the list, across the window.
    EXPECT_EQ(std::vector<int32_t>({barre.Top(), barre.Width(), barre.Height()}),
              std::vector<int32_t>({grille.Height() + 2, fenetre.ClientWidth(), 24}));
    EXPECT_EQ(barre.Top() + barre.Height(), fenetre.ClientHeight());
    EXPECT_EQ(std::vector<int32_t>({titre.Left(), titre.Top(), titre.Width(), titre.Height()}),
              std::vector<int32_t>({5, 5, fenetre.Width(), 20}));
  }
}

// A sheet whose height follows its stacked groups: a hidden group takes no room, a group's
// content (its label's text) sets its height, and the width stays the form's.
TEST(PlacementEmpileFiche, AFormFollowingItsContentTakesItsStacksExtent) {
  TSessionHeadless s;
  TForm f(nullptr);
  const TLigneFiche::TPaires plat = {{"BevelOuter", "bvNone"}};
  ConstruireFiche(f, {{"FicheAuContenu", "TForm", "", Bornes(0, 0, 330, 500).ReduireAuContenu(), {}, {}, clNone, 0,
                       {{"BorderStyle", "bsNone"}}},
                      {"Titre", "TPanel", "", Empiler().Taille(TPlacement::Reste, 18), {}, {}, clNone, 0, plat},
                      {"A", "TPanel", "", Empiler().Taille(TPlacement::Reste, 76), {}, {}, clNone, 0, plat},
                      {"B", "TPanel", "", Empiler(2).Taille(TPlacement::Reste, 0).EcartApres(8), {}, {}, clNone, 0, plat},
                      {"Texte", "TLabel", "B", Empiler(4, 10), {"", "Voisin"}}});
  auto& b = ControleFiche<TPanel>(f, "B");
  const int32_t texte = ControleFiche<TLabel>(f, "Texte").Height();
  ASSERT_GT(texte, 0);
  ReplacerControles(f);
  EXPECT_EQ(f.ClientHeight(), 18 + 76 + 2 + 4 + texte + 8);
  EXPECT_EQ(b.Top(), 18 + 76 + 2);
  EXPECT_EQ(b.Width(), f.ClientWidth());
  EXPECT_EQ(f.Width(), 330);
  b.SetVisible(false);
  ReplacerControles(f);
  EXPECT_EQ(f.ClientHeight(), 18 + 76);
  b.SetVisible(true);
  ReplacerControles(f);
  EXPECT_EQ(f.ClientHeight(), 18 + 76 + 2 + 4 + texte + 8);
}

// A window opened at a point and as high as its content: its placer answers only where it stands;
// it keeps the width across its stack and takes its stack's height, wherever it is moved and
// whichever groups show.
class FicheAuPointAuContenu : public TForm {
 public:
  explicit FicheAuPointAuContenu(TComponent* owner) : TForm(owner) {
    const TLigneFiche::TPaires plat = {{"BevelOuter", "bvNone"}};
    ConstruireFiche(*this,
                    {{"FicheAuPoint", "TForm", "", Calculer("PlacerAuPoint", 0, 0, 330, 500).ReduireAuContenu(), {}, {},
                      clNone, 0, {{"BorderStyle", "bsNone"}}},
                     {"Titre", "TPanel", "", Empiler().Taille(TPlacement::Reste, 18), {}, {}, clNone, 0, plat},
                     {"A", "TPanel", "", Empiler().Taille(TPlacement::Reste, 76), {}, {}, clNone, 0, plat},
                     {"B", "TPanel", "", Empiler(2).Taille(TPlacement::Reste, 40).EcartApres(8), {}, {}, clNone, 0, plat}},
                    {PlaceurFenetre<FicheAuPointAuContenu>(
                        "PlacerAuPoint", [](FicheAuPointAuContenu& f) { return Bounds(f.Point.X, f.Point.Y, f.Width(), f.Height()); })});
  }
  TPoint Point{0, 0};
};

TEST(PlacementEmpileFiche, AFormPlacedAtAPointKeepsItsWidthAndTakesItsContentsHeight) {
  TSessionHeadless s;
  FicheAuPointAuContenu f(nullptr);
  auto& b = ControleFiche<TPanel>(f, "B");
  f.Show();
  const struct {
    TPoint Point;
    bool AvecB;
    int32_t Hauteur;
  } cas[] = {{{40, 60}, true, 18 + 76 + 2 + 40 + 8},
             {{200, 10}, false, 18 + 76},
             {{0, 0}, true, 18 + 76 + 2 + 40 + 8},
             {{500, 300}, true, 18 + 76 + 2 + 40 + 8}};
  for (const auto& c : cas) {
    SCOPED_TRACE(::testing::Message() << c.Point.X << "," << c.Point.Y << (c.AvecB ? " with B" : " without B"));
    f.Point = c.Point;
    b.SetVisible(c.AvecB);
    ReplacerControle(f, f);
    EXPECT_EQ(std::vector<int32_t>({f.Left(), f.Top(), f.Width(), f.ClientHeight()}),
              std::vector<int32_t>({c.Point.X, c.Point.Y, 330, c.Hauteur}));
    ReplacerControles(f);
    EXPECT_EQ(std::vector<int32_t>({f.Left(), f.Top(), f.Width(), f.ClientHeight()}),
              std::vector<int32_t>({c.Point.X, c.Point.Y, 330, c.Hauteur}));
    EXPECT_EQ(ControleFiche<TPanel>(f, "A").Width(), f.ClientWidth());
  }
}

// A stack in a scroll box takes its content's own height, whatever the box's: the list keeps all
// its rows, the box scrolls to the last panel, and laying out again while scrolled moves nothing.
TEST(PlacementEmpileDefilement, AStackInAScrollBoxScrollsOverItsWholeContent) {
  TSessionHeadless s;
  TForm f(nullptr);
  ConstruireFiche(f, {{"FicheDefilee", "TForm", "", Bornes(0, 0, 300, 200), {}, {}, clNone, 0, {{"BorderStyle", "bsNone"}}},
                      {"Boite", "TScrollBox", "", Aligner(alClient), {}, {}, clNone, 0, {{"BorderStyle", "bsNone"}}},
                      {"Haut", "TPanel", "Boite", Empiler(5, 5).Taille(TPlacement::Reste, 60)},
                      {"Liste", "TLumStringList", "Boite", Empiler(5, 5).Taille(TPlacement::Reste, 0), {}, {}, clNone, 0,
                       {{"DefaultRowHeight", "18"}}},
                      {"Bas", "TPanel", "Boite", Empiler(5, 5).Taille(TPlacement::Reste, 40).EcartApres(7)}});
  auto& boite = ControleFiche<TScrollBox>(f, "Boite");
  auto& liste = ControleFiche<TLumStringList>(f, "Liste");
  const auto& haut = ControleFiche<TPanel>(f, "Haut");
  const auto& bas = ControleFiche<TPanel>(f, "Bas");
  liste.AjouterColonne("A", 70, {}, {}, {}, {}, "A");
  liste.SetRowCount(12);
  f.Show();
  ReplacerControles(f);
  TControlScrollBar& barre = boite.VertScrollBar();
  ASSERT_GT(bas.Top() + bas.Height(), boite.ClientHeight());
  EXPECT_EQ(liste.Height(), liste.TailleContenu(liste.Width(), 10000).Y);
  EXPECT_EQ(liste.BarresVisibles(), ssNone);
  // The list took the focus and was scrolled into view: the places are the content's, less the
  // scrolled amount.
  const int32_t defile = barre.Position();
  EXPECT_EQ(std::vector<int32_t>({haut.Top() + defile, haut.Height(), bas.Top(), bas.Height()}),
            std::vector<int32_t>({5, 60, liste.Top() + liste.Height() + 5, 40}));
  EXPECT_EQ(barre.Range(), bas.Top() + defile + bas.Height() + 7);
  EXPECT_TRUE(barre.IsScrollBarVisible());
  // The bar narrows the box: the panels follow, and no horizontal bar shows.
  EXPECT_EQ(bas.Width(), boite.ClientWidth() - 10);
  EXPECT_FALSE(boite.HorzScrollBar().IsScrollBarVisible());

  // The bar's end brings the last panel in, whole.
  boite.Perform(WM_VSCROLL, SB_BOTTOM);
  EXPECT_EQ(barre.Position(), barre.Range() - boite.ClientHeight());
  EXPECT_EQ(bas.Top() + bas.Height() + 7, boite.ClientHeight());
  EXPECT_EQ(bas.Height(), 40);
  const std::vector<int32_t> places = {haut.Top(), liste.Top(), bas.Top()};
  ReplacerControles(f);
  EXPECT_EQ(std::vector<int32_t>({haut.Top(), liste.Top(), bas.Top()}), places);
  // A longer list pushes the panel under it down; what stands above stays where it is.
  const int32_t avant = liste.Height();
  liste.SetRowCount(14);
  ReplacerControles(f);
  const int32_t pousse = liste.Height() - avant;
  ASSERT_GT(pousse, 0);
  EXPECT_EQ(std::vector<int32_t>({haut.Top(), liste.Top(), bas.Top()}), std::vector<int32_t>({places[0], places[1], places[2] + pousse}));
  EXPECT_EQ(barre.Range(), bas.Top() + barre.Position() + bas.Height() + 7);

  // Short content: no bar, back at the top, the panels across the whole box.
  liste.SetRowCount(1);
  ReplacerControles(f);
  EXPECT_FALSE(barre.IsScrollBarVisible());
  EXPECT_EQ(barre.Position(), 0);
  EXPECT_EQ(haut.Top(), 5);
  EXPECT_EQ(bas.Width(), boite.ClientWidth() - 10);
  EXPECT_EQ(boite.ClientWidth(), 300);
}

// `AuPlus` bounds a content's size and what is left below what the parent leaves.
TEST(PlacementEmpileTaille, AnUpperBoundLimitsTheContentAndWhatIsLeft) {
  TSessionHeadless s;
  TForm f(nullptr);
  ConstruireFiche(f, {{"FicheBornee", "TForm", "", Bornes(0, 0, 400, 300), {}, {}, clNone, 0, {{"BorderStyle", "bsNone"}}},
                      {"Liste", "TLumStringList", "", Empiler(5, 5).AuPlus(120, -1), {}, {}, clNone, 0, {{"DefaultRowHeight", "18"}}},
                      {"Bas", "TPanel", "", Empiler(5, 5).Taille(TPlacement::Reste, TPlacement::Reste).AuPlus(-1, 50)}});
  auto& liste = ControleFiche<TLumStringList>(f, "Liste");
  const auto& bas = ControleFiche<TPanel>(f, "Bas");
  for (int32_t colonnes : {1, 4}) {
    SCOPED_TRACE(colonnes);
    liste.SupprimerColonnes();
    for (int32_t i = 0; i < colonnes; ++i) liste.AjouterColonne("C" + std::to_string(i), 60, {}, {}, {}, {}, "");
    liste.SetRowCount(3);
    ReplacerControles(f);
    EXPECT_EQ(liste.Width(), std::min(120, liste.TailleContenu(1000, 1000).X));
    EXPECT_EQ(std::vector<int32_t>({bas.Width(), bas.Height()}), std::vector<int32_t>({390, 50}));
  }
}


// A form whose handlers use what its constructor sets after building: a resize handler and a
// placer that count the calls made before that state exists.
class TFicheEtatTardif : public TForm {
 public:
  struct TEtat {
    int32_t Redimensionnements = 0;
  };
  explicit TFicheEtatTardif(TComponent* owner) : TForm(owner) {
    ConstruireFiche(*this,
                    {{"FicheEtatTardif", "TForm", "", Bornes(0, 0, 300, 200), {}, {}, clNone, 0, {{"BorderStyle", "bsNone"}}},
                     {"Corps", "TPanel", "", Empiler().Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clNone, 0,
                      {{"BevelOuter", "bvNone"}}, {{"OnResize", "CorpsResize"}}},
                     {"Titre", "TLabel", "Corps", Empiler(4, 4), {"", "Une explication"}},
                     {"Liste", "TPanel", "Corps", Empiler(6, 4).Taille(TPlacement::Reste, TPlacement::Reste)},
                     {"Cadre", "TPanel", "", Calculer("PlacerCadre", 5, 6, 70, 80)}},
                    {{"CorpsResize", &TFicheEtatTardif::CorpsResize}, {"PlacerCadre", &TFicheEtatTardif::PlacerCadre}});
    Etat = std::make_unique<TEtat>();
  }
  void CorpsResize(TComponent*) {
    if (!Etat) ++AppelsAvantEtat;
    else ++Etat->Redimensionnements;
  }
  TRect PlacerCadre() {
    if (!Etat) ++AppelsAvantEtat;
    return Rect(10, 10, 20, 20);
  }
  std::unique_ptr<TEtat> Etat;
  int32_t AppelsAvantEtat = 0;
};

// A window opened at its designed size is never resized: the builder lays its stacks out once
// built, before any handler bound by name can run on a form whose constructor has not finished.
// Its computed places wait for the form's own first layout; later resizes reach its handlers.
TEST(PlacementEmpileFiche, AFormIsLaidOutOnceBuiltBeforeItsHandlersRun) {
  TSessionHeadless s;
  TFicheEtatTardif f(nullptr);
  const auto& corps = ControleFiche<TPanel>(f, "Corps");
  const auto& titre = ControleFiche<TLabel>(f, "Titre");
  const auto& liste = ControleFiche<TPanel>(f, "Liste");
  const auto& cadre = ControleFiche<TPanel>(f, "Cadre");
  EXPECT_EQ(f.AppelsAvantEtat, 0);
  EXPECT_EQ(std::vector<int32_t>({corps.Width(), corps.Height()}), std::vector<int32_t>({300, 200}));
  EXPECT_EQ(std::vector<int32_t>({titre.Left(), titre.Top()}), std::vector<int32_t>({4, 4}));
  EXPECT_EQ(liste.Top(), titre.Top() + titre.Height() + 6);
  EXPECT_EQ(std::vector<int32_t>({liste.Width(), liste.Top() + liste.Height()}), std::vector<int32_t>({292, 200}));
  EXPECT_EQ(std::vector<int32_t>({cadre.Left(), cadre.Top(), cadre.Width()}), std::vector<int32_t>({5, 6, 70}));
  f.SetBounds(0, 0, 360, 260);
  s.processMessages();
  EXPECT_GT(f.Etat->Redimensionnements, 0);
  EXPECT_EQ(f.AppelsAvantEtat, 0);
  EXPECT_EQ(std::vector<int32_t>({liste.Width(), liste.Top() + liste.Height()}), std::vector<int32_t>({352, 260}));
  EXPECT_EQ(std::vector<int32_t>({cadre.Left(), cadre.Width()}), std::vector<int32_t>({10, 10}));
}

// Freeing a form removes its controls, which realigns its aligned panels (the bars before and after
// the tools' column, whichever goes first): a panel holding a stack is resized then, and neither
// its layout nor the form's placers may run on a form being freed.
TEST(PlacementEmpileFiche, AFormBeingFreedIsNotLaidOutAgain) {
  TSessionHeadless s;
  int32_t appels = 0;
  bool liberation = false, appelDansLiberation = false;
  const TGestionnaireFiche placeur("PlacerCadre", [&](TComponent*) {
    return std::any(std::function<TRect()>([&] {
      ++appels;
      if (liberation) appelDansLiberation = true;
      return Rect(0, 0, 10, 10);
    }));
  });
  auto f = std::make_unique<TForm>(nullptr);
  ConstruireFiche(*f,
                  {{"FicheLiberee", "TForm", "", Bornes(0, 0, 300, 200), {}, {}, clNone, 0, {{"BorderStyle", "bsNone"}}},
                   {"Bas", "TPanel", "", Aligner(alBottom, 40)},
                   {"Outils", "TPanel", "", Aligner(alRight, 100)},
                   {"Titre", "TLabel", "Outils", Empiler(4, 4), {"", "Outils"}},
                   {"Haut", "TPanel", "", Aligner(alTop, 30)},
                   {"Cadre", "TPanel", "", Calculer("PlacerCadre", 5, 6, 70, 80)}},
                  {placeur});
  ReplacerControles(*f);
  ASSERT_GT(appels, 0);
  liberation = true;
  f.reset();
  EXPECT_FALSE(appelDansLiberation);
}

// A page control sized by its content is as high as its tallest page with a tab asks (hidden
// pages included, pages without a tab left out), the tabs and frame added; a page's control that
// takes what is left counts at its content's size, a list at its rows' heights; the form's room
// bounds it, a list cut there to whole rows.
TEST(PlacementEmpileContenu, APageControlTakesItsTallestPagesContent) {
  TSessionHeadless s;
  TForm f(nullptr);
  const TLigneFiche::TPaires plat = {{"BevelOuter", "bvNone"}};
  const TLigneFiche::TPaires liste = {{"FixedRows", "0"}, {"RowCount", "1"}, {"DefaultRowHeight", "18"}};
  ConstruireFiche(f, {{"FichePages", "TForm", "", Bornes(0, 0, 400, 500), {}, {}, clNone, 0, {{"BorderStyle", "bsNone"}}},
                      {"Haut", "TPanel", "", Empiler().Taille(TPlacement::Reste, 30), {}, {}, clNone, 0, plat},
                      {"Pages", "TPageControl", "", Empiler(2).Taille(TPlacement::Reste, 0)},
                      {"P1", "TTabSheet", "Pages", {}, {"", "Un"}},
                      {"P2", "TTabSheet", "Pages", {}, {"", "Deux"}},
                      {"P3", "TTabSheet", "Pages", {}, {"", "Trois"}},
                      {"L1", "TLumStringList", "P1", Empiler(2).Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clNone, 0, liste},
                      {"Bloc", "TPanel", "P2", Empiler(3).Taille(TPlacement::Reste, 0), {}, {}, clNone, 0, plat},
                      {"Texte", "TLabel", "Bloc", Empiler(4), {"", "Texte"}},
                      {"L3", "TLumStringList", "P3", Empiler().EcartApres(5), {}, {}, clNone, 0, liste},
                      {"Bas", "TPanel", "", Empiler().Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clNone, 0, plat}});
  auto& pages = ControleFiche<TPageControl>(f, "Pages");
  auto& l1 = ControleFiche<TLumStringList>(f, "L1");
  auto& l3 = ControleFiche<TLumStringList>(f, "L3");
  const int32_t texte = ControleFiche<TLabel>(f, "Texte").Height();
  const int32_t cadre = pages.CadrePages().Y + pages.Height() - pages.ClientHeight();
  // A list's frame and the line under each row, from one row and two.
  const auto mesurer = [&l1](int32_t lignes) {
    l1.SetRowCount(lignes);
    for (int32_t i = 0; i < lignes; ++i) l1.DefinirHauteurLigne(i, 18);
    return l1.TailleContenu(1000, 1000).Y;
  };
  const int32_t un = mesurer(1), ligne = mesurer(2) - un - 18, bord = un - 18 - ligne;
  ASSERT_GT(bord, 0);
  ASSERT_GT(texte, 0);
  const auto hauteurListe = [&](const std::vector<int32_t>& lignes) {
    int32_t h = bord;
    for (int32_t l : lignes) h += l + ligne;
    return h;
  };
  struct Cas {
    const char* nom;
    std::vector<int32_t> lignes1, lignes3;
    bool onglet1, onglet3;
    int32_t active;
    int32_t page;   // the pages' height
  };
  const Cas cas[] = {
      {"rows of their blocks' heights", {40, 25, 60}, {18}, true, true, 0, 2 + hauteurListe({40, 25, 60})},
      {"the tallest page though another shows", {40, 25, 60}, {18}, true, true, 1, 2 + hauteurListe({40, 25, 60})},
      {"a page without a tab does not count", {40, 25, 60}, {30}, false, true, 2, hauteurListe({30}) + 5},
      {"a label's panel", {10}, {10}, true, true, 1, 3 + 4 + texte},
      {"the last page the tallest", {10}, {30, 30, 30, 30}, true, true, 0, hauteurListe({30, 30, 30, 30}) + 5},
      {"only the label's page", {10}, {10}, false, false, 1, 3 + 4 + texte},
      // 500 - 30 - 2 - the frame: room for 10 rows of 40 under the list's gap and frame.
      {"bound by the form, cut to whole rows", std::vector<int32_t>(20, 40), {18}, true, true, 0,
       2 + hauteurListe(std::vector<int32_t>(10, 40))},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    for (auto [l, lignes] : {std::pair{&l1, k.lignes1}, std::pair{&l3, k.lignes3}}) {
      l->SetRowCount(int32_t(lignes.size()));
      for (size_t i = 0; i < lignes.size(); ++i) l->DefinirHauteurLigne(int32_t(i), lignes[i]);
    }
    pages.Pages(0)->SetTabVisible(k.onglet1);
    pages.Pages(2)->SetTabVisible(k.onglet3);
    pages.SetActivePageIndex(k.active);
    ReplacerControles(f);
    EXPECT_EQ(pages.Top(), 32);
    EXPECT_EQ(pages.Height(), cadre + k.page);
    EXPECT_EQ(pages.ActivePage()->Height(), k.page) << "the display area holds the page";
    EXPECT_EQ(ControleFiche<TPanel>(f, "Bas").Top(), 32 + cadre + k.page);
    if (k.active == 0) {
      EXPECT_EQ(l1.Top(), 2);
      EXPECT_EQ(l1.Height(), k.page - 2) << "the list fills its page";
    }
  }
}

// A control placed in the middle when alone stands there only while the others of its stack are
// hidden; with them it keeps its place; longer than its parent it stays at its gap.
TEST(PlacementEmpileContenu, AControlAloneStandsInTheMiddleOfItsStack) {
  TSessionHeadless s;
  TForm f(nullptr);
  const TLigneFiche::TPaires plat = {{"BevelOuter", "bvNone"}};
  ConstruireFiche(f, {{"FicheMilieu", "TForm", "", Bornes(0, 0, 300, 200), {}, {}, clNone, 0, {{"BorderStyle", "bsNone"}}},
                      {"Page", "TPanel", "", Empiler().Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clNone, 0, plat},
                      {"A", "TPanel", "Page", Empiler(1).Taille(TPlacement::Reste, 50).AuMilieuSeul(), {}, {}, clNone, 0, plat},
                      {"B", "TPanel", "Page", Empiler(4).Taille(TPlacement::Reste, 40).AuMilieuSeul(), {}, {}, clNone, 0, plat}});
  auto& page = ControleFiche<TPanel>(f, "Page");
  auto& a = ControleFiche<TPanel>(f, "A");
  auto& b = ControleFiche<TPanel>(f, "B");
  struct Cas {
    const char* nom;
    bool a, b;
    int32_t hauteurA;
    int32_t hautA, hautB;
  };
  const Cas cas[] = {
      {"both: at their gaps", true, true, 50, 1, 55},
      {"A alone, in the middle", true, false, 50, 75, 0},
      {"B alone, in the middle", false, true, 50, 0, 80},
      {"A alone, longer than the page", true, false, 260, 1, 0},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    a.SetVisible(k.a);
    b.SetVisible(k.b);
    DefinirTailleEmpilee(f, a, TPlacement::Reste, k.hauteurA);
    ReplacerControles(f);
    ASSERT_EQ(page.ClientHeight(), 200);
    if (k.a) {
      EXPECT_EQ(a.Top(), k.hautA);
    }
    if (k.b) {
      EXPECT_EQ(b.Top(), k.hautB);
    }
  }
}

// A side panel as wide as the list it holds (its columns, its frame, its bar when its height cuts
// its rows) and a bounded list as wide as its columns, set again when the rows or columns change
// and when the window is resized; what stands beside the panel takes the rest.
TEST(PlacementSelonContenu, AControlIsAsWideAsItsContentAsks) {
  TSessionHeadless s;
  TForm f(nullptr);
  const TLigneFiche::TPaires plat = {{"BevelOuter", "bvNone"}};
  const TLigneFiche::TPaires liste = {{"FixedCols", "0"}, {"FixedRows", "1"}, {"RowCount", "2"},
                                      {"DefaultRowHeight", "18"}, {"ScrollBars", "ssVertical"}};
  ConstruireFiche(f, {{"FicheSelonContenu", "TForm", "", Bornes(0, 0, 600, 300), {}, {}, clNone, 0, {{"BorderStyle", "bsNone"}}},
                      {"Haut", "TPanel", "", Aligner(alTop, 150), {}, {}, clNone, 0, plat},
                      {"Cote", "TPanel", "Haut", Aligner(alLeft, 200).LargeurSelonContenu(), {}, {}, clNone, 0, plat},
                      {"ListeCote", "TLumStringList", "Cote", Empiler().Taille(0, TPlacement::Reste), {}, {}, clNone, 0, liste},
                      {"Droite", "TPanel", "Haut", Aligner(alClient), {}, {}, clNone, 0, plat},
                      {"Bas", "TPanel", "", Aligner(alClient), {}, {}, clNone, 0, plat},
                      {"ListeBornee", "TLumStringList", "Bas", Bornes(8, 8, 280, 100).LargeurSelonContenu(), {}, {}, clNone,
                       0, liste}});
  auto& cote = ControleFiche<TPanel>(f, "Cote");
  auto& listeCote = ControleFiche<TLumStringList>(f, "ListeCote");
  auto& droite = ControleFiche<TPanel>(f, "Droite");
  auto& bornee = ControleFiche<TLumStringList>(f, "ListeBornee");
  const auto remplir = [](TLumStringList& l, int32_t colonnes, int32_t lignes) {
    l.SupprimerColonnes();
    for (int32_t i = 0; i < colonnes; ++i) l.AjouterColonne(std::string(1, char('A' + i)), 60, {}, {}, {}, {}, "");
    l.DefinirNombreLignes(lignes, 1, 0);
  };
  const auto colonnes = [](const TLumStringList& l) {
    int32_t total = 1;
    for (int32_t c = 0; c < l.ColCount(); ++c) total += l.DonnerLargeurColonneGrille(c) + l.CalculerInfosDessin().LigneH;
    return total;
  };
  constexpr int32_t cadre = 4;
  struct TCas {
    const char* quoi;
    int32_t colonnes, lignes, hauteurFenetre;
    bool barre;   // the side list's height cuts its rows
  };
  const TCas cas[] = {
      {"two columns, few rows", 2, 3, 300, false},
      {"four columns, few rows", 4, 3, 300, false},
      {"rows cut by the height: the bar is added", 3, 30, 300, true},
      {"a taller window shows them all", 3, 6, 400, false},
      {"a shorter window cuts them again", 3, 6, 200, true},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.quoi);
    f.SetBounds(0, 0, 600, c.hauteurFenetre);
    ControleFiche<TPanel>(f, "Haut").SetHeight(c.hauteurFenetre / 2);
    remplir(listeCote, c.colonnes, c.lignes);
    remplir(bornee, c.colonnes, c.lignes);
    ReplacerControles(f);
    s.processMessages();
    const int32_t attendue = colonnes(listeCote) + cadre + (c.barre ? LargeurBarreDefilement : 0);
    EXPECT_EQ(cote.Width(), attendue);
    EXPECT_EQ(listeCote.Width(), attendue);
    EXPECT_EQ(listeCote.Height(), cote.ClientHeight());
    EXPECT_EQ(droite.Left(), cote.Width());
    EXPECT_EQ(droite.Width(), 600 - cote.Width());
    // The bounded list keeps its corner and height; its 100 pixels show 4 rows under its title.
    EXPECT_EQ(bornee.Left(), 8);
    EXPECT_EQ(bornee.Top(), 8);
    EXPECT_EQ(bornee.Height(), 100);
    EXPECT_EQ(bornee.Width(), colonnes(bornee) + cadre + (c.lignes > 4 ? LargeurBarreDefilement : 0));
  }
  // The window resized alone: the side panel follows its list's new bar.
  remplir(listeCote, 2, 6);
  f.SetBounds(0, 0, 600, 400);
  ControleFiche<TPanel>(f, "Haut").SetHeight(200);
  ReplacerControles(f);
  const int32_t sansBarre = cote.Width();
  ControleFiche<TPanel>(f, "Haut").SetHeight(80);
  s.processMessages();
  EXPECT_EQ(cote.Width(), sansBarre + LargeurBarreDefilement);
}

// A row of criteria (a label, its count, its button) whose labels may start a new line: each
// criterion goes whole to the next line where the row is too short, the row's panel grows with
// its lines, and a wide row stands as a row marked nowhere would.
TEST(PlacementEmpileLigne, ARowTooShortGoesOnMoreLinesEachCriterionWhole) {
  TSessionHeadless s;
  TForm f(nullptr);
  const TLigneFiche::TPaires plat = {{"BevelOuter", "bvNone"}};
  const auto critere = [](const char* nom, int32_t ecart, bool aLaLigne) {
    const TPlacement p = EmpilerLigne(ecart, 3).Taille(60, 16);
    return TLigneFiche{nom, "TLabel", "Criteres", aLaLigne ? p.ALaLigneSiEtroit() : p, {"", nom}};
  };
  const auto compte = [](const char* nom) {
    return TLigneFiche{nom, "TPanel", "Criteres", EmpilerLigne(0, 1).Taille(40, 20).EcartApres(6), {}, {}, clNone, 0,
                       {{"BevelOuter", "bvNone"}}};
  };
  ConstruireFiche(f, {{"FicheCriteres", "TForm", "", Bornes(0, 0, 400, 200), {}, {}, clNone, 0, {{"BorderStyle", "bsNone"}}},
                      {"Criteres", "TPanel", "", Aligner(alTop, 22).HauteurSelonContenu(), {}, {}, clNone, 0, plat},
                      critere("A", 8, false), compte("CompteA"),
                      critere("B", 0, true), compte("CompteB"),
                      critere("C", 0, true), compte("CompteC"),
                      {"Corps", "TPanel", "", Aligner(alClient), {}, {}, clNone, 0, plat}});
  auto& criteres = ControleFiche<TPanel>(f, "Criteres");
  struct TCas {
    const char* quoi;
    int32_t largeur;
    int32_t lignes[3];   // the line of A, B, C
  };
  // A criterion takes 106 pixels, the first 8 more: 326 for the three.
  const TCas cas[] = {
      {"all on one line", 400, {0, 0, 0}},
      {"just enough room", 326, {0, 0, 0}},
      {"one pixel short: the last criterion goes down", 325, {0, 0, 1}},
      {"two a line", 220, {0, 0, 1}},
      {"one a line", 150, {0, 1, 2}},
      {"wider again: back on one line", 400, {0, 0, 0}},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.quoi);
    f.SetBounds(0, 0, c.largeur, 200);
    ReplacerControles(f);
    s.processMessages();
    const int32_t lignes = c.lignes[2] + 1;
    EXPECT_EQ(criteres.Height(), 22 * lignes);
    EXPECT_EQ(ControleFiche<TPanel>(f, "Corps").Top(), 22 * lignes);
    int32_t x = 0, ligne = -1;
    for (int32_t i = 0; i < 3; ++i) {
      const std::string nom(1, char('A' + i));
      auto& etiquette = ControleFiche<TLabel>(f, nom);
      auto& nombre = ControleFiche<TPanel>(f, "Compte" + nom);
      if (c.lignes[i] != ligne) x = 8;   // a line starts where the row does
      ligne = c.lignes[i];
      EXPECT_EQ(etiquette.Left(), x) << nom;
      EXPECT_EQ(etiquette.Top(), 22 * ligne + 3) << nom;
      // The count stays beside its label, on its line.
      EXPECT_EQ(nombre.Left(), x + 60) << nom;
      EXPECT_EQ(nombre.Top(), 22 * ligne + 1) << nom;
      x += 60 + 40 + 6;
    }
  }
}

// A content wider than the room its parent leaves is cut to that room: a bounded list from its
// corner, a side panel aligned after another, each ending at the parent's right side.
TEST(PlacementSelonContenu, AContentTooWideStaysInItsParent) {
  TSessionHeadless s;
  TForm f(nullptr);
  const TLigneFiche::TPaires plat = {{"BevelOuter", "bvNone"}};
  const TLigneFiche::TPaires liste = {{"FixedCols", "0"}, {"FixedRows", "1"}, {"RowCount", "2"}, {"ScrollBars", "ssVertical"}};
  ConstruireFiche(f, {{"FicheTropLarge", "TForm", "", Bornes(0, 0, 600, 300), {}, {}, clNone, 0, {{"BorderStyle", "bsNone"}}},
                      {"Haut", "TPanel", "", Aligner(alTop, 150), {}, {}, clNone, 0, plat},
                      {"Avant", "TPanel", "Haut", Aligner(alLeft, 100), {}, {}, clNone, 0, plat},
                      {"Cote", "TPanel", "Haut", Aligner(alLeft, 200).LargeurSelonContenu(), {}, {}, clNone, 0, plat},
                      {"ListeCote", "TLumStringList", "Cote", Empiler().Taille(0, TPlacement::Reste), {}, {}, clNone, 0, liste},
                      {"Bas", "TPanel", "", Aligner(alClient), {}, {}, clNone, 0, plat},
                      {"ListeBornee", "TLumStringList", "Bas", Bornes(8, 8, 280, 100).LargeurSelonContenu(), {}, {}, clNone,
                       0, liste}});
  for (const char* nom : {"ListeCote", "ListeBornee"}) {
    auto& l = ControleFiche<TLumStringList>(f, nom);
    for (int32_t i = 0; i < 12; ++i) l.AjouterColonne(std::string(1, char('A' + i)), 60, {}, {}, {}, {}, "");
    l.DefinirNombreLignes(3, 1, 0);
  }
  ReplacerControles(f);
  s.processMessages();
  for (const char* nom : {"Cote", "ListeBornee"}) {
    SCOPED_TRACE(nom);
    const TControl& c = ControleFiche<TControl>(f, nom);
    EXPECT_GT(c.Width(), 400) << "as wide as the room allows";
    EXPECT_LE(c.Left() + c.Width(), c.Parent()->ClientWidth());
  }
  EXPECT_EQ(ControleFiche<TControl>(f, "Cote").Left(), 100);
}

// A row of buttons that wraps at its panel's right edge, the panel as high as its rows and the
// area under it taking the rest, followed as the window is resized; a hidden button takes no room.
TEST(PlacementSelonContenu, ARowThatWrapsStartsANewRowAtTheFarEdge) {
  TSessionHeadless s;
  TForm f(nullptr);
  const TLigneFiche::TPaires plat = {{"BevelOuter", "bvNone"}};
  ConstruireFiche(f, {{"FicheRangees", "TForm", "", Bornes(0, 0, 400, 300), {}, {}, clNone, 0, {{"BorderStyle", "bsNone"}}},
                      {"Bandeau", "TPanel", "", Aligner(alTop, 28).HauteurSelonContenu(), {}, {}, clNone, 0, plat},
                      {"Un", "TButton", "Bandeau", EmpilerLigne(4, 3).Taille(80, 22).ALaLigneSiEtroit(), {"", "Un"}},
                      {"Deux", "TButton", "Bandeau", EmpilerLigne(4, 3).Taille(100, 22).ALaLigneSiEtroit(), {"", "Deux"}},
                      {"Trois", "TButton", "Bandeau", EmpilerLigne(4, 3).Taille(60, 26).ALaLigneSiEtroit(), {"", "Trois"}},
                      {"Dessous", "TPanel", "", Aligner(alClient), {}, {}, clNone, 0, plat}});
  const auto place = [&](const char* nom) {
    const TControl& c = ControleFiche<TControl>(f, nom);
    return TRect{c.Left(), c.Top(), c.Left() + c.Width(), c.Top() + c.Height()};
  };
  struct TCas {
    const char* quoi;
    int32_t largeur;
    bool deuxVisible;
    TRect un, deux, trois;
    int32_t hauteur;   // the strip's
  };
  const TCas cas[] = {
      {"one row, the strip as designed with the tallest button", 400, true, {4, 3, 84, 25}, {88, 3, 188, 25}, {192, 3, 252, 29}, 32},
      {"the last button past the edge starts a row", 200, true, {4, 3, 84, 25}, {88, 3, 188, 25}, {4, 31, 64, 57}, 60},
      {"a button ending at the edge stays", 252, true, {4, 3, 84, 25}, {88, 3, 188, 25}, {192, 3, 252, 29}, 32},
      {"one button a row", 150, true, {4, 3, 84, 25}, {4, 31, 104, 53}, {4, 59, 64, 85}, 88},
      {"a button wider than the strip keeps its row and width", 60, true, {4, 3, 84, 25}, {4, 31, 104, 53}, {4, 59, 64, 85}, 88},
      {"a hidden button leaves its place to the next", 200, false, {4, 3, 84, 25}, {}, {88, 3, 148, 29}, 32},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.quoi);
    ControleFiche<TControl>(f, "Deux").SetVisible(c.deuxVisible);
    ReplacerControles(f);
    // The window resized alone lays the strip out again.
    f.SetBounds(0, 0, c.largeur + 1, 300);
    f.SetBounds(0, 0, c.largeur, 300);
    s.processMessages();
    EXPECT_EQ(place("Un"), c.un);
    if (c.deuxVisible) {
      EXPECT_EQ(place("Deux"), c.deux);
    }
    EXPECT_EQ(place("Trois"), c.trois);
    EXPECT_EQ(ControleFiche<TControl>(f, "Bandeau").Height(), c.hauteur);
    EXPECT_EQ(ControleFiche<TControl>(f, "Dessous").Top(), c.hauteur);
  }
}

TEST(PlacementSelonContenu, OnlyAnAlignedOrBoundedControlIsSizedByItsContent) {
  TSessionHeadless s;
  try {
    VerifierDescriptionFiche({{"FicheFautive", "TForm", ""}, {"Liste", "TPanel", "", Empiler().LargeurSelonContenu()}}, {});
    ADD_FAILURE() << "no error";
  } catch (const EDescriptionFiche& e) {
    EXPECT_EQ(std::string(e.what()), "form FicheFautive, control Liste: only an aligned or bounded control is sized by its content");
  }
}

// A field laid over a list cell chosen at run time: the list stands in a panel of the form, the
// field on the form itself, so each place goes through both parents' corners.
class PlacementCellule : public ::testing::Test {
 public:
  void SetUp() override {
    f = std::make_unique<TForm>(nullptr);
    ConstruireFiche(*f, {{"FicheCellule", "TForm", "", Bornes(0, 0, 420, 320)},
                         {"Cadre", "TPanel", "", Bornes(7, 9, 380, 280), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
                         {"Liste", "TLumStringList", "Cadre", Bornes(10, 20, 300, 150), {}, {}, clNone, 0,
                          {{"DefaultRowHeight", "20"}, {"FixedRows", "1"}}},
                         {"Champ", "TMemo", "", SurCellule()},
                         {"Bouton", "TButton", "", Bornes(0, 0, 50, 20)}});
    l = &ControleFiche<TLumStringList>(*f, "Liste");
    for (const auto& [nom, largeur] : {std::pair{"A", 80}, std::pair{"B", 100}, std::pair{"C", 90}, std::pair{"D", 90}})
      l->AjouterColonne(nom, largeur, {}, {}, {}, {}, nom);
    l->SetRowCount(20);
    champ = &ControleFiche<TMemo>(*f, "Champ");
  }
  // Grid cell (col, row) as the list draws it, in the form's client area.
  TRect CelluleDansFiche(int32_t col, int32_t row) const {
    const TRect r = l->DonnerRectCellule(col, row);
    const TPoint o = f->ScreenToClient(l->ClientToScreen({r.Left, r.Top}));
    return Bounds(o.X, o.Y, r.Width(), r.Height());
  }
  TRect Place() const { return Bounds(champ->Left(), champ->Top(), champ->Width(), champ->Height()); }
  TSessionHeadless s;
  std::unique_ptr<TForm> f;
  TLumStringList* l = nullptr;
  TMemo* champ = nullptr;
};

// Where the field goes for the cell it follows, as the list stands: in view, scrolled, its column
// moved or resized, out of view.
TEST_F(PlacementCellule, TheFieldFollowsItsCellOrHides) {
  struct TCas {
    const char* Nom;
    std::function<void(TLumStringList&)> Preparer;
    TCelluleSuivie Cellule;
    // The expected bounds from the grid's own cell rectangles; none: hidden.
    std::function<std::optional<TRect>(const PlacementCellule&)> Attendu;
  };
  const auto cellule = [](int32_t col, int32_t row, TPoint retrait, int32_t w, int32_t h) {
    return [=](const PlacementCellule& t) -> std::optional<TRect> {
      const TRect c = t.CelluleDansFiche(col, row);
      return Bounds(c.Left + retrait.X, c.Top + retrait.Y, std::max(c.Width(), w), std::max(c.Height(), h));
    };
  };
  const auto cachee = [](const PlacementCellule&) -> std::optional<TRect> { return std::nullopt; };
  const auto rien = [](TLumStringList&) {};
  const std::vector<TCas> cas = {
      {"in view, its own size", rien, {nullptr, 3, "B"}, cellule(1, 3, {0, 0}, 0, 0)},
      {"in view, taller and wider than the cell", rien, {nullptr, 3, "B", {2, 2}, 140, 60}, cellule(1, 3, {2, 2}, 140, 60)},
      {"scrolled down", [](TLumStringList& x) { x.DeplacerHautGauche(x.LeftCol(), 6); }, {nullptr, 8, "C", {1, 0}},
       cellule(2, 8, {1, 0}, 0, 0)},
      {"a fixed column stays while scrolled across",
       [](TLumStringList& x) {
         x.SetFixedCols(1);
         x.DeplacerHautGauche(3, x.TopRow());
       },
       {nullptr, 2, "A"}, cellule(0, 2, {0, 0}, 0, 0)},
      {"column moved", [](TLumStringList& x) { x.DeplacerColonneParNom("B", 3); }, {nullptr, 4, "B"},
       cellule(2, 4, {0, 0}, 0, 0)},
      {"column resized", [](TLumStringList& x) { x.DefinirLargeurColonneParNom("B", 150); }, {nullptr, 4, "B"},
       [](const PlacementCellule& t) -> std::optional<TRect> {
         const TRect c = t.CelluleDansFiche(1, 4);
         EXPECT_EQ(c.Width(), 150);
         return c;
       }},
      {"the row across the list", rien, {nullptr, 5, ""},
       [](const PlacementCellule& t) -> std::optional<TRect> {
         const TRect c = t.CelluleDansFiche(0, 5);
         const TPoint o = t.f->ScreenToClient(t.l->ClientToScreen({0, 0}));
         return Bounds(o.X, c.Top, t.l->ClientWidth(), c.Height());
       }},
      {"down to the list's bottom, never above its top", [](TLumStringList& x) { x.DeplacerHautGauche(x.LeftCol(), 2); },
       {nullptr, 2, "B", {0, -30}, 0, TPlacement::Reste},
       [](const PlacementCellule& t) -> std::optional<TRect> {
         const TRect c = t.CelluleDansFiche(1, 2);
         const TPoint o = t.f->ScreenToClient(t.l->ClientToScreen({0, 0}));
         return Bounds(c.Left, o.Y, c.Width(), t.l->ClientHeight());
       }},
      {"scrolled above the view", [](TLumStringList& x) { x.DeplacerHautGauche(x.LeftCol(), 6); }, {nullptr, 3, "B"}, cachee},
      {"below the view", rien, {nullptr, 19, "B"}, cachee},
      {"column scrolled out of view", [](TLumStringList& x) { x.DeplacerHautGauche(3, x.TopRow()); }, {nullptr, 2, "B"},
       cachee},
      {"column hidden", [](TLumStringList& x) { x.DefinirColonneVisibleParNom("C", false); }, {nullptr, 2, "C"}, cachee},
      {"unknown column", rien, {nullptr, 2, "Z"}, cachee},
      {"list hidden", [](TLumStringList& x) { x.Hide(); }, {nullptr, 2, "B"}, cachee},
      {"no cell", rien, {}, cachee},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    SetUp();
    TCelluleSuivie suivie = c.Cellule;
    if (c.Nom != std::string("no cell")) suivie.Liste = l;
    c.Preparer(*l);
    SuivreCellule(*f, *champ, suivie);
    const std::optional<TRect> attendu = c.Attendu(*this);
    EXPECT_EQ(champ->Visible(), attendu.has_value());
    if (attendu) {
      EXPECT_EQ(Place(), *attendu);
    }
    // A later layout of the whole form keeps it there.
    ReplacerControles(*f);
    EXPECT_EQ(champ->Visible(), attendu.has_value());
    if (attendu) {
      EXPECT_EQ(Place(), *attendu);
    }
  }
}

// The field moves with the list's own scrolling without the form asking, hides when its cell leaves
// the view and comes back with it; a program's change of the columns is followed at the form's
// next layout; letting the cell go hides it for good.
TEST_F(PlacementCellule, TheFieldMovesWithTheListAndLetsGo) {
  ASSERT_FALSE(champ->Visible()) << "hidden before it follows a cell";
  SuivreCellule(*f, *champ, {l, 4, "C", {1, 1}, 0, 60});
  const auto attendu = [&](int32_t col) {
    const TRect c = CelluleDansFiche(col, 4);
    return Bounds(c.Left + 1, c.Top + 1, c.Width(), 60);
  };
  EXPECT_TRUE(champ->Visible());
  EXPECT_EQ(Place(), attendu(2));
  l->DeplacerHautGauche(l->LeftCol(), 3);
  EXPECT_EQ(Place(), attendu(2)) << "scrolled one row";
  l->DeplacerHautGauche(l->LeftCol(), 5);
  EXPECT_FALSE(champ->Visible()) << "its row scrolled out";
  l->DeplacerHautGauche(l->LeftCol(), 1);
  EXPECT_TRUE(champ->Visible());
  l->DefinirLargeurColonneParNom("B", 40);
  ReplacerControles(*f);
  EXPECT_EQ(Place(), attendu(2)) << "a column before it narrowed";
  SuivreCellule(*f, *champ, {});
  EXPECT_FALSE(champ->Visible());
  ReplacerControles(*f);
  l->DeplacerHautGauche(l->LeftCol(), 2);
  EXPECT_FALSE(champ->Visible()) << "a field let go stays hidden";
}

// A control not placed over a cell, or a list out of the description, is refused by name, and the
// field keeps the cell it followed.
TEST_F(PlacementCellule, FaultsNameTheControl) {
  TLumStringList etrangere(nullptr);
  etrangere.SetName("Etrangere");
  const struct {
    TControl* Controle;
    TControl* Liste;
    const char* Attendu;
  } cas[] = {
      {&ControleFiche<TButton>(*f, "Bouton"), l, "Bouton is not placed over a cell"},
      {champ, &etrangere, "Champ: Etrangere is no control of its description"},
      {champ, &ControleFiche<TPanel>(*f, "Cadre"), "Champ: Cadre has no cells"},
  };
  // The field follows a cell first: a refused one leaves it there, at every later layout.
  SuivreCellule(*f, *champ, {l, 2, "B"});
  const TRect avant = Place();
  for (const auto& c : cas) {
    try {
      SuivreCellule(*f, *c.Controle, {c.Liste, 1, "A"});
      ADD_FAILURE() << c.Attendu << ": no error";
    } catch (const EDescriptionFiche& e) {
      EXPECT_EQ(std::string(e.what()), c.Attendu);
    }
    ReplacerControles(*f);
    EXPECT_TRUE(champ->Visible()) << c.Attendu;
    EXPECT_EQ(Place(), avant) << c.Attendu;
  }
}

}  // namespace
}  // namespace korvale
