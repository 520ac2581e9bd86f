/*
 * Checks the option objects of the report, the printed list and the printer target: their
 * defaults, the rule that decides whether a header is printed, and their storage in a property
 * tree. The storage tests write an object into a tree, read it into a fresh one and compare the
 * two. Trees filled by hand show what a partial or mistyped tree does to the values already there.
 */
#include "printing/OptionsImpression.h"

#include "foundation/system/Proprietes.h"

#include <gtest/gtest.h>

namespace korvale {
namespace {

TEST(OptionsImpression, ValeursParDefaut) {
  TOptionsRapport r;
  EXPECT_EQ(r.Orientation, 1);
  EXPECT_TRUE(r.AvecDate && r.AvecNumPage && r.AvecNomEtablissement && r.AvecPied && r.AvecLigneEditeur);
  EXPECT_FALSE(r.AvecNomBase || r.Debug);
  // The margins are compared as double because values such as 0.3 or 0.05 have no exact binary
  // form, and a wider type would differ from the literal.
  EXPECT_EQ(double(r.MargesPage.Gauche()), 1.0);
  EXPECT_EQ(double(r.EspacesEnteteEtPied.Haut()), 0.5);
  EXPECT_EQ(double(r.EcartPied.Vertical()), 0.3);
  EXPECT_EQ(r.PolicePied.Nom, "Arial");
  EXPECT_EQ(r.PolicePied.TailleMin, 5);
  EXPECT_EQ(r.CopiesParFeuille, 1);

  TOptionsImprimableListe l;
  // The literal is split after \xE9 because a hex escape takes every hex digit that follows, and
  // the c of the next part is one.
  EXPECT_EQ(l.Titre, "Titre non pr\xE9" "cis\xE9");
  EXPECT_EQ(l.RenduTitre.Police.TailleSouhaitee, 12);
  EXPECT_EQ(l.RenduTitre.StylePolice, fsBold);
  EXPECT_EQ(double(l.RenduTitre.MargeTitre.Vertical()), 0.5);
  EXPECT_EQ(double(l.MargesCellule.Haut()), 0.05);
  EXPECT_EQ(l.Police.TailleMin, 3);
  // The line height is in pixels, so a current converter has to be installed before it is asked
  // for.
  TGardeConvertisseurCourant garde(std::make_unique<TConvertisseurUnitesImp>(600, 600));
  // 8 points (67 px) and two cell margins of 0.05 cm (12 px each).
  EXPECT_EQ(l.DonnerHauteurLigne(), 67 + 12 + 12);
  // The argument adds to the font size: 9 points at 600 dpi are 9 * 600 / 72 = 75 px, against 66.7
  // rounded to 67 for 8 points.
  EXPECT_EQ(l.DonnerHauteurLigne(1), 75 + 12 + 12);
}

TEST(OptionsImpression, AvecEnteteSeulementQuandQuelqueChoseSeVoit) {
  // A date or a page number is enough for a header. A name counts only when its flag is set and
  // its text is more than blanks: "  \t " gives none, and two filled names with both flags off
  // give none either.
  struct Cas {
    bool date, page, base, etab;
    const char* nomBase;
    const char* nomEtab;
    bool entete;
  } cas[] = {
      {true, false, false, false, "", "", true},
      {false, true, false, false, "", "", true},
      {false, false, false, true, "", "  \t ", false},
      {false, false, false, true, "", "Lyc\xE9" "e", true},
      {false, false, true, false, "  ", "", false},
      {false, false, true, false, "Base", "", true},
      {false, false, false, false, "Base", "Lyc\xE9" "e", false},
  };
  for (const Cas& c : cas) {
    TOptionsRapport o;
    o.AvecDate = c.date;
    o.AvecNumPage = c.page;
    o.AvecNomBase = c.base;
    o.AvecNomEtablissement = c.etab;
    o.NomBase = c.nomBase;
    o.NomEtablissement = c.nomEtab;
    EXPECT_EQ(o.AvecEntete(), c.entete) << c.nomBase << "|" << c.nomEtab;
  }
}

TEST(OptionsImpression, AllerRetourParUnArbre) {
  TOptionsRapport r;
  // The orientation and the flags are set to the opposite of their defaults, so a read that did
  // nothing would fail the checks below.
  r.Orientation = 0;
  r.AvecPied = false;
  r.LignesPied = {"Premi\xE8re ligne", "", "Troisi\xE8me"};
  r.AvecNomBase = true;
  r.AvecNomEtablissement = false;
  r.AvecNumPage = false;
  r.AvecDate = false;
  // Four different margins, so that two sides swapped in writing or reading would show.
  r.MargesPage.DefinirHaut(2.5L);
  r.MargesPage.DefinirBas(0.25L);
  r.MargesPage.DefinirGauche(1.75L);
  r.MargesPage.DefinirDroite(3.0L);
  r.PolicePied = TPoliceImpression("Times", 11, 6);
  TProprietes arbre;
  r.EcrireProprietes(arbre);
  EXPECT_TRUE(arbre.Existe("Page.Entete.Date"));
  EXPECT_TRUE(arbre.Existe("PolicePied.Nom"));

  TOptionsRapport relu;
  relu.LireProprietes(arbre);
  EXPECT_EQ(relu.Orientation, 0);
  EXPECT_FALSE(relu.AvecPied);
  EXPECT_EQ(relu.LignesPied, r.LignesPied);
  EXPECT_TRUE(relu.AvecNomBase);
  EXPECT_FALSE(relu.AvecNomEtablissement || relu.AvecNumPage || relu.AvecDate);
  // The margins are compared by index and exactly: storing them in the tree must not round them.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(relu.MargesPage.DonnerValeur(i), r.MargesPage.DonnerValeur(i)) << i;
  EXPECT_EQ(relu.PolicePied.Nom, "Times");
  EXPECT_EQ(relu.PolicePied.TailleSouhaitee, 11);
  EXPECT_EQ(relu.PolicePied.TailleMin, 6);

  TOptionsImprimableListe l;
  l.GestionRenvois = 3;
  l.EstRenvoisParBloc = true;
  l.Police = TPoliceImpression("Courier", 9, 4);
  l.RenduTitre.Police = TPoliceImpression("Arial", 14, 7);
  l.PoliceCommentaire = TPoliceImpression("Verdana", 7, 2);
  l.Titre = "Liste des \xE9l\xE8ves";
  l.AvecTitre = false;
  l.AutoriserSautPageAnticipe = true;
  TProprietes arbreListe;
  l.EcrireProprietes(arbreListe);
  TOptionsImprimableListe lue;
  lue.LireProprietes(arbreListe);
  EXPECT_EQ(lue.GestionRenvois, 3);
  EXPECT_TRUE(lue.EstRenvoisParBloc);
  EXPECT_EQ(lue.Police.Nom, "Courier");
  EXPECT_EQ(lue.RenduTitre.Police.TailleSouhaitee, 14);
  EXPECT_EQ(lue.PoliceCommentaire.TailleMin, 2);
  EXPECT_EQ(lue.Titre, l.Titre);
  EXPECT_FALSE(lue.AvecTitre);
  EXPECT_TRUE(lue.AutoriserSautPageAnticipe);

  TOptionsCibleImprimante c;
  c.CopiesTriees = true;
  c.FormatPapier = 9;
  c.NoirEtBlanc = true;
  TProprietes arbreCible;
  c.EcrireProprietes(arbreCible);
  TOptionsCibleImprimante cl;
  cl.LireProprietes(arbreCible);
  EXPECT_TRUE(cl.CopiesTriees && cl.NoirEtBlanc);
  EXPECT_EQ(cl.FormatPapier, 9);
}

TEST(OptionsImpression, CheminsAbsentsGardentLesValeursEtMauvaisGenreLeve) {
  TProprietes arbre;
  // Only one path exists in this tree; the fields without a path must keep their defaults.
  arbre.Ajouter("Page.Entete.Date", CreerValeurPropBooleen(false));
  TOptionsRapport o;
  o.LireProprietes(arbre);
  EXPECT_FALSE(o.AvecDate);
  EXPECT_TRUE(o.AvecNumPage);
  EXPECT_EQ(double(o.MargesPage.Haut()), 1.0);
  EXPECT_EQ(o.PolicePied.Nom, "Arial");

  // A value of another kind raises; what was read before it stays.
  TProprietes faux;
  // Orientation is read before the mistyped Page.AvecPied. Its default is 1, so the 0 found after
  // the exception shows that the read is not rolled back.
  faux.Ajouter("Orientation", CreerValeurPropEntier(0));
  faux.Ajouter("Page.AvecPied", CreerValeurPropChaine("oui"));
  TOptionsRapport p;
  EXPECT_THROW(p.LireProprietes(faux), EExceptionProprieteTypeMismatch);
  EXPECT_EQ(p.Orientation, 0);
}

}  // namespace
}  // namespace korvale
