/*
 * Checks the report engine from the layout of one page up to whole print runs. The block tests
 * start a page by hand and then borrow and return blocks, one at a time, to follow the cursor. The
 * run tests print text lines into a PDF and read its text back with pdftotext. Several of them
 * make a run fail and check that the report is left without pages, lock or converter, so that it
 * can print again. The last tests cover the exception dialogs and the storage of options in a
 * property tree.
 */
#include "printing/Rapport.h"

#include "toolkit/print/OutilsTest.h"
#include "foundation/system/Proprietes.h"
#include "toolkit/ui/SessionHeadless.h"
#include "printing/ImpressionEssai.h"
#include "ui/InitialisationUI.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>

namespace korvale {
namespace {

using test::TCibleRapportPdfEssai;
using test::TImprimableLignesEssai;
using test::TLigneEssai;
using test::TRapportEssai;

// From 1 to 64 copies the grid has at least as many cells as asked, sometimes more: 5 gives 2 x 3
// = 6 and 50 gives 8 x 8 = 64. Outside that range, as for 65, 0 or -3, it falls back to a single
// cell.
TEST(RepartiteurBloc, GrillesDesCopiesParFeuille) {
  struct Cas {
    int32_t nombre, premier, second;
  } cas[] = {{1, 1, 1}, {2, 1, 2}, {3, 1, 3}, {4, 2, 2},  {5, 2, 3},  {6, 2, 3},  {7, 2, 4},  {9, 3, 3},
             {10, 2, 5}, {13, 3, 5}, {17, 3, 6}, {21, 5, 5}, {26, 6, 6}, {49, 7, 7}, {50, 8, 8}, {64, 8, 8},
             {65, 1, 1}, {0, 1, 1}, {-3, 1, 1}};
  TRepartiteurBloc r;
  for (const Cas& c : cas) {
    EXPECT_EQ(r.DonnerGrille(c.nombre, false), (TGrilleCopies{c.premier, c.second})) << c.nombre;
    // The orientation transposes the grid.
    EXPECT_EQ(r.DonnerGrille(c.nombre, true), (TGrilleCopies{c.second, c.premier})) << c.nombre;
  }
  // The complete counts are those that fill their grid with no cell to spare.
  for (uint8_t n : r.DonnerNombresComplets()) {
    const TGrilleCopies g = r.DonnerGrille(n, false);
    EXPECT_EQ(g.premier * g.second, n);
  }
}

// A report on the PDF target with its first page laid out, as a run has it.
class RapportBlocsTest : public ::testing::Test {
 protected:
  // The folder is declared before the target, so its path exists when the target is built. The
  // target has to be set before Demarrer, which asks it for the converter.
  RapportBlocsTest() : cible(&rapport, dossier.Chemin() + "/blocs.pdf") {
    rapport.DefinirCible(&cible);
    rapport.Demarrer();
    g.Unite = impPixel;
    g.DefinirHorizontal(10);
    g.DefinirVertical(20);
  }
  // Ends the page begun in the constructor while the report and its target both still exist.
  ~RapportBlocsTest() override { rapport.Terminer(); }
  test::TDossierTemporaire dossier;
  TRapportEssai rapport;
  TCibleRapportPdfEssai cible;
  TGouttieres g;
};

TEST_F(RapportBlocsTest, LaGeometrieDeLaPageSuitLesMargesEtLePied) {
  const TZoneRapport& z = rapport.DonnerZoneContenu();
  // 1 cm margins (236 px) over 5 mm unprintable ones (118 px).
  EXPECT_EQ(z.gauche, 236 - 118);
  // Header space 0.5 cm (118 px) below the top margin.
  EXPECT_EQ(z.haut, 236 - 118 + 118);
  // 210 mm at 600 dpi make 4961 px. The width loses both full margins, because it does not depend
  // on where the printable area starts.
  EXPECT_EQ(z.largeur, 4961 - 2 * 236);
  // The footer: no line, the maker line's height and a 0.3 cm gap; at least the 0.5 cm footer space.
  EXPECT_GE(rapport.DonnerHauteurPied(), 118);
  // 297 mm make 7016 px, less the two margins, the header space and the footer.
  EXPECT_EQ(z.hauteur, 7016 - 2 * 236 - 118 - rapport.DonnerHauteurPied());
  // The physical size is in tenths of a millimetre, not in pixels.
  EXPECT_EQ(rapport.DonnerTaillePhysique(), (TSize{2100, 2970}));
}

TEST_F(RapportBlocsTest, GouttieresEntreBlocsSeulement) {
  TBlocImpression* b = rapport.DemanderBloc({100, 50}, &g, false);
  ASSERT_NE(b, nullptr);
  const TZoneRapport z = rapport.DonnerZoneContenu();
  // First block of the first row: no gutter at all.
  EXPECT_EQ(b->rect, Bounds(z.gauche, z.haut, 100, 50));
  rapport.RendreBloc(b, false);
  // Returning a block also sets the caller's pointer to null.
  EXPECT_EQ(b, nullptr);
  b = rapport.DemanderBloc({100, 30}, &g, false);
  EXPECT_EQ(b->rect, Bounds(z.gauche + 100 + 10, z.haut, 100, 30));
  rapport.RendreBloc(b, false);
  // A new row: the vertical gutter below the row, no horizontal one.
  b = rapport.DemanderBloc({100, 30}, &g, true);
  // The row is as high as its tallest block: 50 from the first one, not 30 from the second. The
  // vertical gutter of 20 comes after it.
  EXPECT_EQ(b->rect, Bounds(z.gauche, z.haut + 50 + 20, 100, 30));
  // Undone: the cursor goes back.
  rapport.RendreBloc(b, true);
  b = rapport.DemanderBloc({100, 30}, &g, true);
  EXPECT_EQ(b->rect, Bounds(z.gauche, z.haut + 50 + 20, 100, 30));
  // The row shrinks to what the block used.
  b->Avancer(0, false);
  rapport.ValiderHauteurBloc(*b);
  rapport.RendreBloc(b, false);
  b = rapport.DemanderBloc({100, 30}, &g, true);
  EXPECT_EQ(b->rect.Top, z.haut + 50 + 20 + 20);
  rapport.RendreBloc(b, false);
}

TEST_F(RapportBlocsTest, UnBlocTropGrandEstRefuseEtUnSecondBlocLeve) {
  const TZoneRapport z = rapport.DonnerZoneContenu();
  // One pixel too wide, then one too high, each on the current row and on a new one. A refusal
  // returns null and leaves no saved row bottom (-1).
  for (TSize t : {TSize{z.largeur + 1, 10}, TSize{10, z.hauteur + 1}}) {
    EXPECT_EQ(rapport.DemanderBloc(t, &g, false), nullptr);
    EXPECT_EQ(rapport.DonnerBasLigneSauve(), -1);
    EXPECT_EQ(rapport.DemanderBloc(t, &g, true), nullptr);
    EXPECT_EQ(rapport.DonnerBasLigneSauve(), -1);
  }
  // A block of exactly the content's size still fits, which also shows that the refusals above did
  // not move the cursor.
  TBlocImpression* b = rapport.DemanderBloc({z.largeur, z.hauteur}, &g, false);
  ASSERT_NE(b, nullptr);
  try {
    // A block is on loan until RendreBloc, and asking for another meanwhile raises, even for a
    // size of 1 x 1.
    rapport.DemanderBloc({1, 1}, nullptr, false);
    ADD_FAILURE() << "a second block was lent";
  } catch (const EExceptionImpression& e) {
    EXPECT_EQ(e.Message(), "Bloc verrouill\xE9 demand\xE9 pour impression");
  }
  rapport.RendreBloc(b, false);
  EXPECT_FALSE(rapport.EstVerrouille());
}

TEST_F(RapportBlocsTest, CellulesEtLignesDuBloc) {
  TBlocImpression* b = rapport.DemanderBloc({400, 300}, nullptr, false);
  b->DefinirHauteurLigne(20);
  b->Avancer(2, true);
  const TRect r = b->rect;
  EXPECT_EQ(b->DonnerPositionCourante(), r.Top + 40);
  EXPECT_EQ(b->DonnerRectLignes(2, 3), Rect(r.Left, r.Top + 40, r.Right, r.Top + 100));
  // Without a column layout a cell spans the block.
  EXPECT_EQ(b->DonnerRectCellules(3, 0, 1, 1), Rect(r.Left, r.Top + 60, r.Right, r.Top + 80));
  b->hauteurReservee = 30;
  // -1 takes all the height that is left: 300 less the 30 reserved and the 40 already used, so
  // 230.
  b->DefinirHauteurLigne(-1);
  EXPECT_EQ(b->hauteurLigne, 300 - 30 - 40);
  rapport.RendreBloc(b, false);
  // Two columns have one gutter of 10 between them and three rows have two of 20, hence the 10 and
  // the 40 taken off before dividing.
  EXPECT_EQ(rapport.DonnerTailleCellule(2, 3, g),
            (TSize{(rapport.DonnerZoneContenu().largeur - 10) / 2, (rapport.DonnerZoneContenu().hauteur - 40) / 3}));
}

// A report printed to a PDF through the print loop.
class RapportImpressionTest : public ::testing::Test {
 protected:
  void SetUp() override { InitialiserComposantsUI(); }
  void TearDown() override { FinaliserComposantsUI(); }
  std::string Chemin() const { return dossier.Chemin() + "/rapport.pdf"; }
  std::string Texte() const {
    int code = 0;
    // Needs pdftotext on the machine. It ends each page with a form feed, which the tests use to
    // tell the pages apart.
    const std::string t = test::Executer("pdftotext -raw '" + Chemin() + "' - 2>/dev/null", &code);
    EXPECT_EQ(code, 0);
    return t;
  }
  test::TDossierTemporaire dossier;
  TSessionHeadless session;
};

TEST_F(RapportImpressionTest, DeuxPagesAvecEntetePiedEtFiligrane) {
  TRapport rapport;
  TCibleRapportPdfEssai cible(&rapport, Chemin());
  rapport.DefinirCible(&cible);
  TOptionsRapport& o = rapport.DonnerOptions();
  o.NomEtablissement = "Lyc\xE9" "e Victor Hugo";
  o.LignesPied = {"Pied ligne une", "Pied ligne deux"};
  o.TexteFiligrane = "COPIE";
  // The first two lines follow each other on page 1; the third asks for a new page.
  new TImprimableLignesEssai(&rapport, {{"Texte de la page 1"}, {"Suite de la page 1"},
                                        {"Texte de la page 2", kBlocNouvellePage}});
  ASSERT_TRUE(rapport.Imprimer());
  EXPECT_EQ(cible.pagesImprimees, 2);
  EXPECT_EQ(cible.preparations, 1);
  EXPECT_GE(cible.restaurations, 1);

  const std::string texte = Texte();
  char date[16];
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  // The header's date is expected in local time as day/month/year.
  localtime_r(&t, &local);
  std::strftime(date, sizeof date, "%d/%m/%Y", &local);
  for (const char* attendu : {"Texte de la page 1", "Suite de la page 1", "Texte de la page 2", "Page 1", "Page 2",
                              "Pied ligne une", "Pied ligne deux", "Lyc\xC3\xA9" "e Victor Hugo"})
    EXPECT_NE(texte.find(attendu), std::string::npos) << attendu << "\n" << texte;
  EXPECT_NE(texte.find(date), std::string::npos) << texte;
  // Two pages, each with its watermark (its letters come out one a line) and footer.
  const size_t saut = texte.find('\f');
  ASSERT_NE(saut, std::string::npos);
  for (std::string page : {texte.substr(0, saut), texte.substr(saut)}) {
    // The watermark's letters are on separate lines, so the line breaks are removed before looking
    // for the word.
    std::erase(page, '\n');
    EXPECT_NE(page.find("COPIE"), std::string::npos);
    EXPECT_NE(page.find("Pied ligne deux"), std::string::npos);
  }
  // The second page's text must not show up before the first form feed.
  EXPECT_EQ(texte.substr(0, saut).find("Texte de la page 2"), std::string::npos);
  // The run left nothing behind.
  EXPECT_EQ(rapport.DonnerNombrePages(), 0);
  EXPECT_FALSE(AConvertisseurCourant());
}

TEST_F(RapportImpressionTest, CopiesParFeuilleRemplissentLaGrille) {
  TRapport rapport;
  TCibleRapportPdfEssai cible(&rapport, Chemin());
  rapport.DefinirCible(&cible);
  rapport.DonnerOptions().CopiesParFeuille = 5;
  rapport.DonnerOptions().Orientation = 0;
  new TImprimableLignesEssai(&rapport, {{"Exemplaire"}});
  ASSERT_TRUE(rapport.Imprimer());
  EXPECT_EQ(cible.pagesImprimees, 1);
  // Five asked, six drawn: every cell of the 2 x 3 grid gets its copy.
  const std::string texte = Texte();
  size_t n = 0;
  // Each search starts one character after the last match, so every copy is counted once.
  for (size_t p = texte.find("Exemplaire"); p != std::string::npos; p = texte.find("Exemplaire", p + 1)) ++n;
  EXPECT_EQ(n, 6u) << texte;
}

TEST_F(RapportImpressionTest, UnImprimableSansRienNeLaissePasDePageEtLeGestionnaireLeDit) {
  TRapportEssai rapport;
  TCibleRapportPdfEssai cible(&rapport, Chemin());
  rapport.DefinirCible(&cible);
  // With imprime at false, ImprimerBloc returns false before it draws or advances, so the run ends
  // without any data.
  auto* imprimable = new TImprimableLignesEssai(&rapport, {{"rien", 0, false}});
  // This run is started by hand: the converter and the first page come before Executer, and
  // Terminer has to follow the catch.
  DefinirConvertisseurCourant(cible.CreerConvertisseur());
  rapport.NouvellePage(true);
  try {
    rapport.Executer(false);
    ADD_FAILURE() << "nothing printed and no exception";
  } catch (const EExceptionImpressionAucuneDonnee& e) {
    // The page opened by NouvellePage has been dropped too, since nothing was printed on it.
    EXPECT_EQ(rapport.DonnerNombrePages(), 0);
    EXPECT_EQ(imprimable->blocsImprimes, 0);
    EXPECT_EQ(e.Message(), "Aucune donn\xE9" "e \xE0 imprimer");
    // The script waits for the dialog that TraiterException opens; the lambda checks the text and
    // then closes it with OK.
    session.script("aucune donnee", [&](TSessionHeadless& s) {
      EXPECT_EQ(s.find("LabelTexte").Caption(), "Aucune donn\xC3\xA9" "e \xC3\xA0 imprimer");
      s.click("BoutonMDBOk");
    });
    EXPECT_TRUE(rapport.TraiterException(e));
    EXPECT_EQ(session.pendingScripts(), 0u);
  }
  rapport.Terminer();

  // Through the target: the run ends clean and a second run prints.
  EXPECT_THROW(rapport.Imprimer(), EExceptionImpressionAucuneDonnee);
  EXPECT_FALSE(AConvertisseurCourant());
  EXPECT_FALSE(rapport.EstVerrouille());
  EXPECT_EQ(rapport.DonnerNombrePages(), 0);
  // Takes the empty printable out of the report, so that the next run has only the new one to
  // print.
  delete imprimable;
  new TImprimableLignesEssai(&rapport, {{"Enfin"}});
  EXPECT_TRUE(rapport.Imprimer());
  EXPECT_NE(Texte().find("Enfin"), std::string::npos);
}

TEST_F(RapportImpressionTest, UneDeuxiemeExecutionRepartPropreApresUneException) {
  TRapport rapport;
  TCibleRapportPdfEssai cible(&rapport, Chemin());
  rapport.DefinirCible(&cible);
  auto* imprimable = new TImprimableLignesEssai(&rapport, {{"un"}, {"deux"}});
  int appels = 0;
  imprimable->avantBloc = [&](TBlocImpression&) {
    // The first line prints and the second call throws before its text is drawn, while its block
    // is still on loan. The run must give that block back by itself.
    if (++appels == 2) throw std::runtime_error("panne");
  };
  EXPECT_THROW(rapport.Imprimer(), std::runtime_error);
  EXPECT_FALSE(rapport.EstVerrouille());
  EXPECT_FALSE(AConvertisseurCourant());
  EXPECT_EQ(rapport.DonnerNombrePages(), 0);
  EXPECT_GE(cible.restaurations, 1);
  imprimable->avantBloc = nullptr;
  // The failed run had counted one block. From zero, a count of 2 shows that the second run
  // started again at the first line.
  imprimable->blocsImprimes = 0;
  EXPECT_TRUE(rapport.Imprimer());
  EXPECT_EQ(imprimable->blocsImprimes, 2);
}

TEST_F(RapportImpressionTest, OptionNouvellePageSurPageFraicheSansSecondePage) {
  TRapport rapport;
  TCibleRapportPdfEssai cible(&rapport, Chemin());
  rapport.DefinirCible(&cible);
  // The first line asks for a new page while page 1 is still empty, so it stays there. The second
  // one does open a page, giving 2 and not 3.
  new TImprimableLignesEssai(&rapport, {{"premier", kBlocNouvellePage}, {"second", kBlocNouvellePage}});
  ASSERT_TRUE(rapport.Imprimer());
  EXPECT_EQ(cible.pagesImprimees, 2);
}

TEST_F(RapportImpressionTest, LeGestionnaireMontreLesExceptionsAnnoncees) {
  std::string titre, texte;
  // Stands in for the user: it copies the dialog's title and text into the variables above, then
  // closes it. It is queued again before each call that should open a dialog.
  auto lire = [&](TSessionHeadless& s) {
    ASSERT_NE(s.topModalForm(), nullptr);
    titre = s.find("LabelTitre").Caption();
    texte = s.find("LabelTexte").Caption();
    s.click("BoutonMDBOk");
  };
  // An empty message shows only the translated text, no line break.
  session.script("espace", lire);
  EXPECT_TRUE(TGestionnaireExceptionImpression::TraiterException(EExceptionImpressionImpossibleEspace("")));
  EXPECT_EQ(session.pendingScripts(), 0u);
  EXPECT_EQ(titre, "Impression impossible");
  EXPECT_EQ(texte, "L'espace disponible sur la page est insuffisant pour cette impression.");
  session.script("espace et detail", lire);
  TGestionnaireExceptionImpression::TraiterException(EExceptionImpressionImpossibleEspace(kMsgReduisezPolice));
  // A message given with the exception comes after the general text, on a line of its own.
  EXPECT_EQ(texte,
            "L'espace disponible sur la page est insuffisant pour cette impression.\r\n"
            "Reduisez la police ou les marges");

  session.script("annoncee", lire);
  // Here the exception's message is the whole text, with no general sentence before it.
  EXPECT_TRUE(TGestionnaireExceptionImpression::TraiterException(EExceptionImpressionAnnoncee("Trop de colonnes")));
  EXPECT_EQ(session.pendingScripts(), 0u);
  EXPECT_EQ(texte, "Trop de colonnes");

  // Silent ones and foreign ones show nothing (no script is consumed).
  EXPECT_TRUE(TGestionnaireExceptionImpression::TraiterException(
      EExceptionImpressionInterruption("Interruption impression utilisateur")));
  // The result tells whether the exception was dealt with, not whether something was shown:
  // interruption and error return true in silence.
  EXPECT_TRUE(TGestionnaireExceptionImpression::TraiterException(EExceptionImpressionErreur("")));
  EXPECT_FALSE(TGestionnaireExceptionImpression::TraiterException(Exception("autre")));
  // The base print exception is not handled, although classes derived from it are.
  EXPECT_FALSE(TGestionnaireExceptionImpression::TraiterException(EExceptionImpression(kMsgBlocVerrouille)));
}

TEST(RapportProprietes, LesOptionsEtLesImprimablesSousLeursNoeuds) {
  TRapport rapport;
  auto* i1 = new TImprimableLignesEssai(&rapport, {});
  auto* i2 = new TImprimableLignesEssai(&rapport, {});
  // The index starts at 0, whereas the node names in the tree start at 1: index 1 is written under
  // Imprimable2.
  EXPECT_EQ(rapport.DonnerImprimable(1), i2);
  EXPECT_EQ(rapport.DonnerImprimable(2), nullptr);
  rapport.DonnerOptions().Orientation = 0;
  i2->DonnerOptions()->Police.Nom = "Courier";
  TProprietes arbre;
  ASSERT_TRUE(rapport.EcrireProprietes(arbre));
  EXPECT_TRUE(arbre.Existe("OptionsRapport.Orientation"));
  EXPECT_TRUE(arbre.Existe("Imprimable1.OptionsImprimable.Police.Nom"));
  EXPECT_EQ(arbre.DonnerChaine("Imprimable2.OptionsImprimable.Police.Nom", ""), "Courier");
  // Written twice into one tree: refused, not raised.
  EXPECT_FALSE(rapport.EcrireProprietes(arbre));

  TRapport autre;
  auto* j1 = new TImprimableLignesEssai(&autre, {});
  auto* j2 = new TImprimableLignesEssai(&autre, {});
  // The reading report already has its two printables; each takes the options of the node with its
  // own number, so only the second gets Courier.
  ASSERT_TRUE(autre.LireProprietes(arbre));
  EXPECT_EQ(autre.DonnerOptions().Orientation, 0);
  EXPECT_EQ(j2->DonnerOptions()->Police.Nom, "Courier");
  EXPECT_EQ(j1->DonnerOptions()->Police.Nom, "Arial");
  // A printable freed before its report leaves it.
  delete i1;
  // The remaining printable moves up from index 1 to index 0.
  EXPECT_EQ(rapport.DonnerImprimable(0), i2);
}

}  // namespace
}  // namespace korvale
