#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "toolkit/ui/SessionHeadless.h"
#include "GrilleDeTest.h"
#include "ui/ReferencesImages.h"
#include "ui/grids/VclGrapheBarre.h"

namespace korvale {
namespace {

using essai::ImageFiche;

constexpr TNoteMot Mot(int entier, int centiemes = 0) { return static_cast<TNoteMot>(entier * 256 + centiemes); }

// A column of the fixture: its grades (one bar each), its histograms (counts per slice, from
// slice `bas`), its averages and its background average.
struct ColonneFixture {
  struct Repartition;
  ColonneFixture(std::string t, std::vector<TNoteMot> n = {}, std::vector<Repartition> r = {},
                 TNoteMot fond = 0xFFFF)
      : titre(std::move(t)), notes(std::move(n)), repartitions(std::move(r)), moyenneFond(fond) {}
  std::string titre;
  std::vector<TNoteMot> notes;
  struct Repartition {
    int32_t bas = 0;
    std::vector<int32_t> effectifs;
    TNoteMot moyenne = 0xFFFF;
  };
  std::vector<Repartition> repartitions;
  TNoteMot moyenneFond = 0xFFFF;
};

// A form holding one graph of 20 rows of 10 pixels (the drawing area is 200 pixels high), whose
// callbacks answer from the fixture columns and record which columns they were asked about.
struct FicheGraphe {
  TForm* f;
  TLumGrapheBarre* g;
  std::vector<ColonneFixture> colonnes;
  std::set<int32_t> demandees;
  std::vector<std::string> evenements;

  explicit FicheGraphe(int32_t largeur = 400, int32_t hauteur = 240) {
    f = new TForm(&Application());
    f->SetName("FicheGraphe");
    f->SetBorderStyle(bsNone);
    f->SetBounds(20, 20, largeur, hauteur);
    f->SetColor(clWhite);
    g = new TLumGrapheBarre(f);
    g->SetName("Graphe");
    g->SetParent(f);
    g->SetBounds(0, 0, largeur, hauteur);
    g->SurAccederNombreObjets = [this](TLumGrapheBarre*, int32_t c, int32_t& notes, int32_t& repartitions) {
      notes = static_cast<int32_t>(colonnes.at(c).notes.size());
      repartitions = static_cast<int32_t>(colonnes.at(c).repartitions.size());
    };
    g->SurAccederNote = [this](TLumGrapheBarre*, int32_t c, int32_t i) {
      demandees.insert(c);
      return colonnes.at(c).notes.at(i);
    };
    g->SurAccederLibelleNote = [](TLumGrapheBarre*, int32_t, int32_t) { return std::string(); };
    g->SurAccederCouleurNote = [](TLumGrapheBarre*, int32_t, int32_t) { return clRed; };
    g->SurAccederTitreColonne = [this](TLumGrapheBarre*, int32_t c, int32_t) { return colonnes.at(c).titre; };
    g->SurChangementNombreColonnes = [this](TLumGrapheBarre*, int32_t n) {
      evenements.push_back("colonnes " + std::to_string(n));
    };
    g->SurPostDisposition = [this](TLumGrapheBarre*) { evenements.push_back("disposition"); };
    f->Show();
  }
  void Remplir(std::vector<ColonneFixture> c) {
    colonnes = std::move(c);
    g->DefinirNombreColonnes(static_cast<int32_t>(colonnes.size()));
    g->ReconstruireObjets();
  }
  // The histogram callbacks over the fixture.
  void AvecRepartitions() {
    auto rep = [this](int32_t c, int32_t i) -> const ColonneFixture::Repartition& {
      demandees.insert(c);
      return colonnes.at(c).repartitions.at(i);
    };
    g->SurAccederTrancheMinimale = [rep](TLumGrapheBarre*, int32_t c, int32_t i) { return rep(c, i).bas; };
    g->SurAccederTrancheMaximale = [rep](TLumGrapheBarre*, int32_t c, int32_t i) {
      return rep(c, i).bas + static_cast<int32_t>(rep(c, i).effectifs.size());
    };
    g->SurAccederEffectifTranche = [rep](TLumGrapheBarre*, int32_t c, int32_t tranche, int32_t i) {
      return rep(c, i).effectifs.at(tranche - rep(c, i).bas);
    };
    g->SurAccederEffectifMaximal = [](TLumGrapheBarre*, int32_t, int32_t) { return 4; };
    g->SurAccederMoyenneObjet = [rep](TLumGrapheBarre*, int32_t c, int32_t i) { return rep(c, i).moyenne; };
    g->SurAccederLibelleRepartition = [](TLumGrapheBarre*, int32_t, int32_t) { return std::string("Classe"); };
  }
};

// Dark grey or black (text), not a coloured bar.
bool Sombre(TColor c) { return (c & 0xFF) < 110 && ((c >> 8) & 0xFF) < 110 && ((c >> 16) & 0xFF) < 110; }

// Through the whole height of a bar: its first row that is not white at x = 1 (the bar's top,
// left of the right-aligned grade), and its first row holding a dark pixel (the grade's text).
struct ProfilBarre {
  int32_t haut = -1, texte = -1;
};
ProfilBarre Profil(TSessionHeadless& s, FicheGraphe& d, TControl* barre) {
  ImageFiche image(s, *d.f);
  ProfilBarre p;
  for (int32_t y = 0; y < barre->Height(); ++y) {
    if (p.haut < 0 && image(barre, 1, y) != clWhite) p.haut = y;
    for (int32_t x = 0; x < barre->Width() && p.texte < 0; ++x)
      if (Sombre(image(barre, x, y))) p.texte = y;
  }
  return p;
}

TEST(GrapheBarre, BarsStandOnTheScaleWithTheirGradeAboveOrInside) {
  TSessionHeadless s;
  FicheGraphe d;
  d.Remplir({{"Maths", {Mot(12, 50), Mot(0), Mot(1, 5), Mot(1, 50)}, {}, 0xFFFF}});
  ASSERT_EQ(d.g->HauteurLigne(), 10);
  const int32_t T = d.g->HauteurEchelle();
  ASSERT_EQ(T, 200);
  TBitmap mesure(1, 1);
  const int32_t hauteurTexte = mesure.Canvas().TextHeight("0,00");
  struct Cas {
    int32_t barre, hauteur;
  } cas[] = {{0, 125}, {1, 2}, {2, 10}, {3, 15}};
  for (const Cas& c : cas) {
    TControl* barre = d.g->ObjetsColonne(0).Notes.at(c.barre);
    const ProfilBarre p = Profil(s, d, barre);
    EXPECT_EQ(T - p.haut, c.hauteur) << c.barre;
    if (c.hauteur > 17) {
      // Inside the top 18 pixels of the bar.
      EXPECT_GE(p.texte, T - c.hauteur) << c.barre;
      EXPECT_LT(p.texte, T - c.hauteur + 18) << c.barre;
    } else {
      // Just above the scale's bottom.
      EXPECT_GE(p.texte, T - hauteurTexte) << c.barre;
    }
  }
  EXPECT_EQ(HauteurBarreNote(Mot(12, 50), 10), 125);
  EXPECT_EQ(HauteurBarreNote(Mot(0), 10), 2);
  EXPECT_EQ(TexteNoteGraphe(Mot(12, 5)), "12,05");
}

TEST(GrapheBarre, ASpecialMarkShowsItsTextUpwardsAndNoBar) {
  TSessionHeadless s;
  FicheGraphe d;
  d.Remplir({{"Maths", {0xFFF9, Mot(15)}, {}, 0xFFFF}});
  d.g->SurAccederLibelleNote = [](TLumGrapheBarre*, int32_t, int32_t i) {
    return std::string(i == 0 ? "" : "Devoir 1");
  };
  s.processMessages();
  ImageFiche image(s, *d.f);
  for (int32_t n : {0, 1}) {
    TControl* barre = d.g->ObjetsColonne(0).Notes.at(n);
    int32_t rouges = 0, gauche = barre->Width(), droite = -1, haut = barre->Height(), bas = -1;
    for (int32_t y = 0; y < barre->Height(); ++y)
      for (int32_t x = 0; x < barre->Width(); ++x) {
        const TColor c = image(barre, x, y);
        if (c == clRed) ++rouges;
        // The dark pixels of the caption, below the grade's place.
        if (Sombre(c) && y >= 200 - 150 + 18) {
          gauche = std::min(gauche, x), droite = std::max(droite, x);
          haut = std::min(haut, y), bas = std::max(bas, y);
        }
      }
    if (n == 0) EXPECT_EQ(rouges, 0);
    else EXPECT_GT(rouges, 0);
    // "Pas de note" and "Devoir 1" run upwards: taller than wide, ending one pixel above the bottom.
    ASSERT_GE(droite, 0) << n;
    EXPECT_GT(bas - haut, 2 * (droite - gauche)) << n;
    EXPECT_LE(bas, barre->Height() - 2) << n;
  }
}

TEST(GrapheBarre, ColumnsThatDoNotFitNeedTheHorizontalBar) {
  TSessionHeadless s;
  FicheGraphe d(350, 240);
  d.g->LargeurEchelle = 50;
  d.g->LargeurColonne = 100;
  d.Remplir({{"A", {}}, {"B", {}}, {"C", {}}});
  EXPECT_FALSE(d.g->BarreHorizontale()->Visible());
  d.Remplir({{"A", {}}, {"B", {}}, {"C", {}}, {"D", {}}});
  ASSERT_TRUE(d.g->BarreHorizontale()->Visible());
  EXPECT_EQ(d.g->BarreHorizontale()->Max(), 1);
  EXPECT_EQ(d.g->BarreHorizontale()->Top(), 240 - 13);
  EXPECT_EQ(d.g->ZoneDessin()->Height(), 240 - 40 - 13);
  EXPECT_EQ(d.g->BandeTitres()->Left(), 50);
  // At the end of the bar the last column ends at the right edge.
  d.g->BarreHorizontale()->SetPosition(1);
  EXPECT_EQ(d.g->PremiereColonne(), 0);
  EXPECT_EQ(d.g->Surface()->Left(), -(401 + 50 - 350));
  EXPECT_EQ(d.g->BandeTitres()->Left(), 50 - 101);
  // A layout scrolls back to the first column.
  d.g->Disposer();
  EXPECT_EQ(d.g->BarreHorizontale()->Position(), 0);
  EXPECT_EQ(d.g->Surface()->Left(), 0);
}

TEST(GrapheBarre, AGroupSharesOneTitle) {
  TSessionHeadless s;
  FicheGraphe d(500, 240);
  d.g->LargeurColonne = 100;
  d.g->SurAccederGroupeColonne = [](TLumGrapheBarre*, int32_t c) { return c < 3 ? 0 : c; };
  d.Remplir({{"Trimestre 1", {}}, {"", {}}, {"", {}}, {"Trimestre 2", {}}});
  struct Cas {
    int32_t colonne, largeur;
  } cas[] = {{0, 299}, {1, 0}, {2, 0}, {3, 99}};
  for (const Cas& c : cas) {
    const TLabel* titre = d.g->Colonne(c.colonne).Titre;
    EXPECT_EQ(titre->Width(), c.largeur) << c.colonne;
    EXPECT_EQ(titre->Left(), 100 * c.colonne + 1) << c.colonne;
    EXPECT_EQ(titre->Top(), 19);
    EXPECT_EQ(titre->Color(), clSilver);
  }
  EXPECT_EQ(d.g->Colonne(0).Titre->Caption(), "Trimestre 1");
  // The object labels take the top half, one per column without the callback.
  ASSERT_EQ(d.g->Colonne(2).Libelles.size(), 1u);
  EXPECT_EQ(d.g->Colonne(2).Libelles[0]->Height(), 40 / 2 - 1);
  EXPECT_EQ(d.g->Colonne(2).Libelles[0]->Width(), 99);
}

TEST(GrapheBarre, RowCountsAndVisibleRows) {
  TSessionHeadless s;
  FicheGraphe d;
  d.Remplir({{"A", {Mot(5)}}});
  const int32_t lignes = d.g->NombreLignes(), hauteur = d.g->HauteurLigne();
  const size_t libelles = 21;
  d.g->DefinirNombreLignes(0);
  d.g->DefinirNombreLignesVisibles(-1);
  EXPECT_EQ(d.g->NombreLignes(), lignes);
  EXPECT_EQ(d.g->NombreLignesVisibles(), 20);
  EXPECT_EQ(d.g->HauteurLigne(), hauteur);
  ASSERT_NO_THROW(d.g->LibelleLigne(libelles - 1));
  // Ten rows meant to be visible out of twenty: rows of 20 pixels and the vertical bar.
  d.g->DefinirNombreLignesVisibles(10);
  EXPECT_EQ(d.g->HauteurLigne(), 20);
  EXPECT_EQ(d.g->HauteurLigneMinimale(), 10);
  ASSERT_TRUE(d.g->BarreVerticale()->Visible());
  EXPECT_EQ(d.g->BarreVerticale()->Max(), 10);
  d.g->BarreVerticale()->SetPosition(4);
  EXPECT_EQ(d.g->PremiereLigne(), 4);
  EXPECT_EQ(d.g->Surface()->Top(), -80);
  EXPECT_EQ(d.g->BandeEchelle()->Top(), -80);
  // Forty rows: 41 labels, the third 10 pixels above its row's line.
  d.g->DefinirNombreLignes(40);
  EXPECT_EQ(d.g->LibelleLigne(40)->Parent(), d.g->BandeEchelle());
  EXPECT_EQ(d.g->LibelleLigne(2)->Top(), 2 * d.g->HauteurLigne() - d.g->HauteurLigne() / 2);
  EXPECT_EQ(d.g->BarreVerticale()->Max(), 30);
}

TEST(GrapheBarre, HistogramsAveragesAndTheBackgroundBand) {
  TSessionHeadless s;
  FicheGraphe d;
  d.AvecRepartitions();
  d.g->AvecMoyenneFond = true;
  d.g->SurAccederMoyenneFond = [](TLumGrapheBarre*, int32_t) { return Mot(11); };
  d.g->SurAccederLibelleMoyenneFond = [](TLumGrapheBarre*, int32_t) { return std::string("Moyenne"); };
  // Slices 8 to 11 (four rows), counts from the highest: 1, 4, 2, 0.
  d.Remplir({{"A", {}, {{8, {0, 2, 4, 1}, Mot(9, 50)}}}});
  const TColonneGraphe& o = d.g->ObjetsColonne(0);
  ASSERT_EQ(o.Repartitions.size(), 1u);
  ASSERT_EQ(o.Moyennes.size(), 1u);
  ASSERT_NE(o.MoyenneFond, nullptr);
  TControl* r = o.Repartitions[0];
  EXPECT_EQ(r->Top(), 200 - 12 * 10);
  EXPECT_EQ(r->Height(), 40);
  // The average's line at its value, the band behind everything.
  EXPECT_EQ(o.Moyennes[0]->Top() + o.Moyennes[0]->Height() / 2, 200 - 95);
  EXPECT_EQ(o.MoyenneFond->Top() + o.MoyenneFond->Height() / 2, 200 - 110);
  EXPECT_EQ(d.g->Surface()->Controls(0), o.MoyenneFond);
  ImageFiche image(s, *d.f);
  const int32_t unite = r->Width() / 4;
  struct Cas {
    int32_t rangee, effectif;
  } cas[] = {{0, 1}, {1, 4}, {2, 2}, {3, 0}};
  for (const Cas& c : cas) {
    const int32_t y = c.rangee * 10 + 2;   // above the average's line, which crosses the third row
    if (c.effectif > 0) {
      EXPECT_EQ(image(r, c.effectif * unite - 1, y), d.g->CouleurBarresRepartition) << c.rangee;
    }
    if (c.effectif < 4) {
      EXPECT_EQ(image(r, c.effectif * unite + 12, y), d.g->CouleurFondRepartition) << c.rangee;
    }
  }
  // Removing the band.
  d.g->AvecMoyenneFond = false;
  d.g->ReconstruireObjets();
  EXPECT_EQ(d.g->ObjetsColonne(0).MoyenneFond, nullptr);
}

TEST(GrapheBarre, ColumnsComeAndGoWithTheirObjects) {
  TSessionHeadless s;
  FicheGraphe d;
  int32_t colonne = -1, barre = -1;
  d.g->OnDblClickObjet = [&](TLumGrapheBarre*, int32_t c, int32_t b) { colonne = c, barre = b; };
  d.Remplir({{"A", {Mot(10)}}, {"B", {Mot(12), Mot(14)}}, {"C", {Mot(8)}}});
  EXPECT_EQ(d.evenements.front(), "colonnes 3");
  EXPECT_EQ(d.evenements.back(), "disposition");
  EXPECT_EQ(d.g->Colonne(2).Gauche, 160);
  // A double click on the second bar of column 1, under the bars' cursor.
  TControl* b = d.g->ObjetsColonne(1).Notes.at(1);
  EXPECT_EQ(b->Cursor, crHandPoint);
  d.g->CurseurNote = crCross;
  d.g->Disposer();
  EXPECT_EQ(b->Cursor, crCross);
  s.doubleClick(b, {b->Width() / 2, b->Height() - 5});
  EXPECT_EQ(colonne, 1);
  EXPECT_EQ(barre, 1);
  // Down to one column: the objects of the others go, nothing asks about them any more.
  d.evenements.clear();
  d.g->DefinirNombreColonnes(1);
  EXPECT_EQ(d.evenements.front(), "colonnes 1");
  d.demandees.clear();
  d.g->Surface()->Invalidate();
  s.render(*d.f);
  EXPECT_EQ(d.demandees, (std::set<int32_t>{0}));
  d.g->DefinirNombreColonnes(0);
  EXPECT_EQ(d.g->NombreColonnes(), 0);
  // With no column the drawing area says so.
  d.g->SurAccederTexteVide = [](TLumGrapheBarre*) { return std::string("Aucune note"); };
  d.g->Disposer();
  EXPECT_EQ(d.g->ZoneDessin()->Caption(), "Aucune note");
}

TEST(GrapheBarre, LabelsStayClearOfBarsHistogramsAndEachOther) {
  TSessionHeadless s;
  FicheGraphe d(420, 260);
  d.AvecRepartitions();
  d.g->AvecMoyenneFond = true;
  d.g->SurAccederMoyenneFond = [](TLumGrapheBarre*, int32_t c) { return Mot(10 + c, 25); };
  d.g->SurAccederLibelleMoyenneFond = [](TLumGrapheBarre*, int32_t) { return std::string("Classe"); };
  d.g->SurAccederLibelleLigne = [](TLumGrapheBarre* g, int32_t i) { return std::to_string(g->NombreLignes() - i); };
  d.g->LargeurColonne = 120;
  // Bars up to the band and the histogram's average inside it: the worst places for labels.
  d.Remplir({{"A", {Mot(14, 50), Mot(10)}, {{6, {1, 3, 4, 2, 1, 0, 0, 0, 0, 0}, Mot(10, 50)}}},
             {"B", {Mot(19, 50), Mot(11)}, {}}});
  std::vector<TRect> libelles, pleins;
  for (int32_t k = 0; k < 2; ++k) {
    const TColonneGraphe& o = d.g->ObjetsColonne(k);
    for (TObjetNote* n : o.Notes) {
      const TNoteMot note = d.colonnes[k].notes[static_cast<size_t>(n->Indice)];
      pleins.push_back(Rect(n->Left(), n->Height() - HauteurBarreNote(note, d.g->HauteurLigne()), n->Left() + n->Width(),
                            n->Height()));
    }
    for (TObjetMultiNote* r : o.Repartitions) {
      pleins.push_back(r->BoundsRect());
      libelles.push_back(r->Libelle->BoundsRect());
    }
    for (TObjetMoyenneObjet* m : o.Moyennes) libelles.push_back(m->Libelle->BoundsRect());
    ASSERT_TRUE(o.MoyenneFond && o.MoyenneFond->Libelle->Visible());
    libelles.push_back(o.MoyenneFond->Libelle->BoundsRect());
    libelles.push_back(o.MoyenneFond->Valeur->BoundsRect());
  }
  auto recouvre = [](const TRect& a, const TRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
  };
  for (size_t i = 0; i < libelles.size(); ++i) {
    EXPECT_GE(libelles[i].Top, 0) << i;
    for (const TRect& p : pleins) EXPECT_FALSE(recouvre(libelles[i], p)) << "label " << i;
    for (size_t j = i + 1; j < libelles.size(); ++j) EXPECT_FALSE(recouvre(libelles[i], libelles[j])) << i << " " << j;
  }
  // Every label in front of the drawn objects.
  TWinControl* surface = d.g->Surface();
  EXPECT_EQ(surface->Controls(surface->ControlCount() - 1)->ClassName(), "TLabel");
  // The scale's first label inside its strip.
  EXPECT_EQ(d.g->LibelleLigne(0)->Top(), 0);
}

TEST(GrapheBarre, SnapshotOfThreeColumns) {
  TSessionHeadless s;
  FicheGraphe d(420, 260);
  d.AvecRepartitions();
  d.g->AvecMoyenneFond = true;
  d.g->SurAccederMoyenneFond = [](TLumGrapheBarre*, int32_t c) { return Mot(10 + c, 25); };
  d.g->SurAccederLibelleMoyenneFond = [](TLumGrapheBarre*, int32_t) { return std::string("Classe"); };
  d.g->SurAccederLibelleLigne = [](TLumGrapheBarre* g, int32_t i) {
    return i % 5 == 0 ? std::to_string(g->NombreLignes() - i) : std::string();
  };
  d.g->SurAccederLibelleNote = [](TLumGrapheBarre*, int32_t, int32_t i) { return "Devoir " + std::to_string(i + 1); };
  d.g->SurAccederCouleurNote = [](TLumGrapheBarre*, int32_t c, int32_t) {
    const TColor couleurs[] = {0x3050D0, 0x30A040, 0xC07030};
    return couleurs[c];
  };
  d.g->SurAccederLibelleObjet = [](TLumGrapheBarre*, int32_t c, int32_t) { return "Coef. " + std::to_string(c + 1); };
  d.g->LargeurColonne = 120;
  d.Remplir({{"Math\xC3\xA9matiques", {Mot(14, 50), Mot(9)}, {{6, {1, 3, 4, 2, 1, 0, 0, 0, 0, 0}, Mot(10, 50)}}},
             {"Fran\xC3\xA7" "ais", {Mot(12), 0xFFF9}, {}},
             {"Anglais", {Mot(17, 25), Mot(3, 50), Mot(11)}, {}}});
  s.processMessages();
  VerifierImageReference(s, *d.f, "graphe_barres", 4);
}

}  // namespace
}  // namespace korvale
