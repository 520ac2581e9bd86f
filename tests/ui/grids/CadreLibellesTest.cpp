#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "GrilleDeTest.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/grids/CadreLibelles.h"

namespace korvale {
namespace {

using essai::FicheGrille;
using essai::ImageFiche;

// Where each column title was drawn, in the grid's client coordinates (owner drawing).
struct BoitesTitres {
  std::map<int32_t, TRect> boites;
  void Suivre(TCustomGrille* g) {
    g->OnDrawLabelTitreColonne = [this, g](TComponent* zone, TRect& r, int32_t i, bool, bool& dessine) {
      auto* z = static_cast<TControl*>(zone);
      TPoint a = g->ScreenToClient(z->ClientToScreen({r.Left, r.Top}));
      TPoint b = g->ScreenToClient(z->ClientToScreen({r.Right, r.Bottom}));
      boites[i] = Rect(a.X, a.Y, b.X, b.Y);
      dessine = true;
    };
  }
};

int32_t LigneVerticale(TCustomGrille* g, int32_t k) {
  return g->ScreenToClient(g->Surface()->ClientToScreen({k * g->ColWidth(), 0})).X;
}

TEST(CadreLibelles, OnTheLinesThereIsOneLabelMoreThanColumns) {
  TSessionHeadless s;
  FicheGrille d;
  d.g->SetColCount(5);
  d.g->SetHorzCadreAdjust(caBarre);
  d.g->SetTitreColonnes({"a", "b", "c", "d", "e", "f", "g"});
  BoitesTitres t;
  t.Suivre(d.g);
  d.f->Show();
  s.render(*d.f);
  ASSERT_EQ(t.boites.size(), 6u);   // 5 columns + 1, though 7 titles
  for (int32_t i = 1; i <= 6; ++i) {
    const TRect& r = t.boites[i];
    // Centred on the line before column i, to a pixel.
    EXPECT_NEAR((r.Left + r.Right) / 2, LigneVerticale(d.g, i - 1), 1) << i;
  }
  // The first stands on the grid's left edge, inside the frame's clipping panel.
  TPanel* decoupe = d.g->CadreColonnes()->PanneauDecoupe();
  EXPECT_EQ(d.g->ScreenToClient(decoupe->ClientToScreen({0, 0})).X, 1 + 30 + 1 - 20);
  EXPECT_EQ(decoupe->Width(), (6 + 1) * 40);
}

TEST(CadreLibelles, LabelsFollowTheScrolledSurface) {
  TSessionHeadless s;
  FicheGrille d;
  d.g->SetColCount(12);
  d.g->SetVisibleCol(4);
  d.g->SetRowCount(30);
  std::vector<std::string> titres(12, "x");
  d.g->SetTitreColonnes(titres);
  BoitesTitres t;
  t.Suivre(d.g);
  d.f->Show();
  s.render(*d.f);
  // Only the labels of the visible columns are drawn.
  EXPECT_EQ(t.boites.size(), 4u);
  const TRect avant = t.boites[3];
  const int32_t cw = d.g->ColWidth();
  d.g->DefinirCoinHautGauche(2, 0);
  t.boites.clear();
  s.render(*d.f);
  ASSERT_EQ(t.boites.count(3), 1u);
  EXPECT_EQ(t.boites[3].Left, avant.Left - 2 * cw);
  EXPECT_EQ(t.boites[3].Top, avant.Top);
  // The row titles follow the vertical scroll the same way.
  TShapeLibelles* lignes = d.g->CadreLignes()->ZoneLibelles();
  const int32_t haut = lignes->Top();
  d.g->DefinirCoinHautGauche(2, 3);
  EXPECT_EQ(lignes->Top(), haut - 3 * d.g->RowHeight());
}

TEST(CadreLibelles, RectanglesAreRememberedOnlyForADoubleClickEvent) {
  TSessionHeadless s;
  FicheGrille d;
  d.g->SetTitreColonnes({"Lundi", "Mardi", "", "Jeudi"});
  TCadreLibelles* cadre = d.g->CadreColonnes();
  d.f->Show();
  s.render(*d.f);
  EXPECT_EQ(cadre->DonnerInfosLibelle(0), nullptr);
  EXPECT_EQ(cadre->TrouverLibelle(20, 20), -1);

  std::vector<std::string> journal;
  d.g->SurTitreColonneDblClickOnLibelle = [&](TComponent* g, const TRect& r, TInfosLibelle* infos, bool& invalider) {
    EXPECT_EQ(g, d.g);
    journal.push_back("libelle " + std::to_string(infos->Indice));
    // In the grid's coordinates: over the second column's title.
    EXPECT_GE(r.Left, 31 + 40);
    EXPECT_LE(r.Right, 31 + 2 * 40 + 2);
    invalider = true;
  };
  s.render(*d.f);
  ASSERT_NE(cadre->DonnerInfosLibelle(1), nullptr);
  EXPECT_EQ(cadre->DonnerInfosLibelle(2), nullptr);   // empty title: nothing drawn
  EXPECT_NE(cadre->DonnerInfosLibelle(3), nullptr);
  TRect r = cadre->DonnerRectLibelle(1);
  // Vertically centred text: the text height and 2 pixels above and below.
  EXPECT_EQ(r.Left, 41);
  EXPECT_EQ(r.Right, 80);
  TShapeLibelles* zone = cadre->ZoneLibelles();
  TPoint centre{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  s.mouseMove(zone->ClientToScreen(centre));
  EXPECT_EQ(zone->Cursor, 1);   // the library's double-click cursor
  s.mouseMove(zone->ClientToScreen({centre.X, r.Bottom + 1}));
  EXPECT_EQ(zone->Cursor, crDefault);
  s.doubleClick(zone, centre);
  EXPECT_EQ(journal, (std::vector<std::string>{"libelle 1"}));
  // New titles drop the rectangles.
  d.g->SetTitreColonnes({"Lundi"});
  EXPECT_EQ(cadre->DonnerInfosLibelle(0), nullptr);
}

// A single-click event: a plain click on a row label reports it, shows the hand over it; a click
// beside the labels or a double click reports nothing more.
TEST(CadreLibelles, ASingleClickEventReportsTheLabelUnderAPlainClick) {
  TSessionHeadless s;
  FicheGrille d;
  d.g->SetRowCount(3);
  d.g->SetGrilleOption(go_RowSelection);
  d.g->SetTitreLignes({"08h00", "", "09h00"});
  std::vector<int32_t> journal;
  d.g->SurTitreLigneClickOnLibelle = [&](TComponent* g, const TRect& r, TInfosLibelle* infos, bool&) {
    EXPECT_EQ(g, d.g);
    EXPECT_GT(r.Bottom, r.Top);
    journal.push_back(infos->Indice);
  };
  d.f->Show();
  s.render(*d.f);
  TCadreLibelles* cadre = d.g->CadreLignes();
  TShapeLibelles* zone = cadre->ZoneLibelles();
  ASSERT_EQ(cadre->DonnerInfosLibelle(1), nullptr);  // empty title: no label
  const TRect r = cadre->DonnerRectLibelle(2);
  ASSERT_GT(r.Right, r.Left);
  const TPoint centre{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  s.mouseMove(zone->ClientToScreen(centre));
  EXPECT_EQ(zone->Cursor, crHandPoint);
  s.click(zone, centre);
  EXPECT_EQ(journal, (std::vector<int32_t>{2}));
  // The empty row's place holds no label.
  const TRect vide = cadre->DonnerRectLibelle(0);
  s.click(zone, {centre.X, (vide.Bottom + r.Top) / 2});
  EXPECT_EQ(journal, (std::vector<int32_t>{2}));
  EXPECT_EQ(d.g->LigneSelectionnee(), 2) << "the click still selects its row";
}

TEST(CadreLibelles, TheSelectedTitleIsUnderlined) {
  TSessionHeadless s;
  FicheGrille d;
  d.g->SetTitreColonnes({"Lundi", "Mardi", "Mercredi"});
  d.g->SetGrilleOption(go_ColSelection);
  d.f->Show();
  TShapeLibelles* zone = d.g->CadreColonnes()->ZoneLibelles();
  auto boite = [&](ImageFiche& img, int32_t col) {
    std::vector<TColor> pixels;
    for (int32_t y = 0; y < zone->Height(); ++y)
      for (int32_t x = col * 40 + 1; x < col * 40 + 40; ++x) pixels.push_back(img(zone, x, y));
    return pixels;
  };
  ImageFiche avant(s, *d.f);
  d.g->SelectionnerColonne(2);
  ImageFiche apres(s, *d.f);
  EXPECT_NE(boite(avant, 1), boite(apres, 1));
  EXPECT_EQ(boite(avant, 0), boite(apres, 0));
  EXPECT_EQ(boite(avant, 2), boite(apres, 2));
}

TEST(CadreLibelles, ATransparentTitleWiderThanItsColumnOverlapsItsNeighbours) {
  TSessionHeadless s;
  const TColor fond = static_cast<TColor>(ColorToRGB(clBtnFace));
  for (bool transparent : {false, true}) {
    FicheGrille d;
    d.g->SetHorzCadreAdjust(caCenter);
    d.g->SetTitreColonnes({"", "Un titre bien plus long", ""});
    d.g->SetTitreColonnesTransparent(transparent);
    d.f->Show();
    ImageFiche img(s, *d.f);
    TShapeLibelles* zone = d.g->CadreColonnes()->ZoneLibelles();
    int encre = 0;   // text pixels in the first column's box
    for (int32_t y = 0; y < zone->Height(); ++y)
      for (int32_t x = 1; x < 40; ++x)
        if (img(zone, x, y) != fond) ++encre;
    if (transparent) EXPECT_GT(encre, 10);
    else EXPECT_EQ(encre, 0);
    delete d.f;
  }
}

TEST(CadreLibelles, SeparatorsAndRotatedRowTitlesPaint) {
  TSessionHeadless s;
  const TColor noir = static_cast<TColor>(ColorToRGB(clBlack));
  FicheGrille d;
  d.g->SetTitreColonnes({"a", "b", "c", "d", "e", "f"});
  d.g->SetSeparateurTitreColonne(sp_SimpleTrait);
  d.g->SetTitreLignes({"Un", "Deux"});
  d.g->SetVertCadreOrientation(90);
  d.g->SetEpaisseurTitreLignes(30);
  d.g->SetVisibleRow(2);   // rows of 60 pixels: room for upright text
  d.f->Show();
  ImageFiche img(s, *d.f);
  TShapeLibelles* zone = d.g->CadreColonnes()->ZoneLibelles();
  // A line between the first labels, at one column from the start.
  EXPECT_EQ(img(zone, 40, zone->Height() / 2), noir);
  EXPECT_NE(img(zone, 60, zone->Height() / 2), noir);
  // "Deux" written upwards: taller than wide in its row.
  TShapeLibelles* lignes = d.g->CadreLignes()->ZoneLibelles();
  const int32_t rh = d.g->RowHeight();
  TRect encre{1000, 1000, -1, -1};
  const TColor fond = static_cast<TColor>(ColorToRGB(clBtnFace));
  for (int32_t y = rh + 1; y < 2 * rh; ++y)
    for (int32_t x = 0; x < lignes->Width(); ++x)
      if (img(lignes, x, y) != fond)
        encre = Rect(std::min(encre.Left, x), std::min(encre.Top, y), std::max(encre.Right, x + 1),
                     std::max(encre.Bottom, y + 1));
  ASSERT_FALSE(encre.Empty());
  EXPECT_GT(encre.Height(), 2 * encre.Width());
  EXPECT_NEAR((encre.Top + encre.Bottom) / 2, rh + rh / 2, 3);
}

}  // namespace
}  // namespace korvale
