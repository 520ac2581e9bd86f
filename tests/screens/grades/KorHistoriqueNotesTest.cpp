/*
 * Covers the archived averages of past years: the small calculations behind the display, the purge
 * list, the ranks of subject families and the sorted history list. Database tests create records
 * and read their number from the table's current record straight after creation, before another
 * creation moves it. The history list is a single shared object, so the tests that use it put it
 * back to its defaults when they finish.
 */
#include "screens/grades/KorHistoriqueNotes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/grades/KorHistorique.h"
#include "domain/structure/KorMetaMatiere.h"
#include "screens/grades/KorListeHistorique.h"
#include <algorithm>
#include "domain/structure/KorProfesseur.h"
#include "tests/screens/grades/HistoriqueDeTest.h"
#include "ui/lists/LumStringList.h"

namespace korvale {
namespace {

using essai::HistoriqueNotesBase;

TEST(HistoriqueNotesCalculs, YearColoursWrapRoundAndLaterYearsTakeTheFirst) {
  struct Cas {
    int32_t annee;
    uint32_t couleur;
  };
  // The colour depends on the age, current year minus given year. Equal colours do not imply a
  // cycle of ten: 2000 (age 10) looks like 2010 (age 0), but 1989 (age 21) differs from 2009 (age
  // 1). The cycle is 25 long, as 2010 - 1985 = 25 returns to the first colour.
  for (const Cas c : {Cas{2010, RGB(51, 153, 255)}, Cas{2009, RGB(204, 255, 255)}, Cas{2001, RGB(153, 0, 51)},
                      Cas{2000, RGB(51, 153, 255)}, Cas{1989, RGB(204, 153, 255)}, Cas{1986, RGB(102, 0, 153)},
                      // 25 and 26 years old wrap round to ages 0 and 1.
                      Cas{1985, RGB(51, 153, 255)}, Cas{1984, RGB(204, 255, 255)},
                      // A year after the current one takes the colour of age 0.
                      Cas{2011, RGB(51, 153, 255)}, Cas{2030, RGB(51, 153, 255)}})
    EXPECT_EQ(uint32_t(CouleurAnnee(2010, c.annee)), c.couleur) << c.annee;
}

TEST(HistoriqueNotesCalculs, RowsPairsBarsAndTheYearsCombo) {
  // List row 3: the second entity with one fixed row, the first with two.
  EXPECT_EQ(EntiteDeLigneHistorique(3, 1), 2);
  EXPECT_EQ(EntiteDeLigneHistorique(3, 2), 1);
  // On a fixed row the subtraction would give 0 (1 - 1, or 2 - 2 below); the result stays at 1,
  // the first entity.
  EXPECT_EQ(EntiteDeLigneHistorique(1, 1), 1);
  EXPECT_EQ(EntiteDeLigneHistorique(2, 2), 1);
  // The expected widths fit 140 shared between the years, rounded down and capped at 20: 140 / 8
  // gives 17, 140 / 12 gives 11, and up to 7 years the cap applies.
  for (auto [annees, largeur] : {std::pair{1, 20}, {6, 20}, {7, 20}, {8, 17}, {12, 11}}) EXPECT_EQ(LargeurBarreHistorique(annees), largeur) << annees;
  // Three archived years offer 4, 3, 2; item 2 stores 2 and a stored 2 selects item 2.
  EXPECT_EQ(ItemsComboAnnees(3), (std::vector<std::string>{"4", "3", "2"}));
  // Items count down from the archived years plus one, so item 2 is 3 + 1 - 2 = 2 and item 0 is 4.
  // ItemComboAnnees goes the other way and has to stay its inverse.
  EXPECT_EQ(CompteItemComboAnnees(3, 2), 2);
  EXPECT_EQ(CompteItemComboAnnees(3, 0), 4);
  EXPECT_EQ(ItemComboAnnees(3, 2), 2);
  EXPECT_TRUE(ItemsComboAnnees(0).empty());
  // Five years with a count of 2 keep the two latest; 0 keeps them all.
  EXPECT_EQ(GarderDernieresAnnees({2009, 2005, 2007, 2006, 2008}, 2), (std::vector<int32_t>{2008, 2009}));
  // The result is in ascending order even when no year is dropped.
  EXPECT_EQ(GarderDernieresAnnees({2006, 2005}, 0), (std::vector<int32_t>{2005, 2006}));
}

TEST_F(HistoriqueNotesBase, PurgeListFollowsNameOrderWithEachClassOwnYears) {
  // The classes are created in the reverse of their name order, so a list in creation order would
  // fail.
  const uint32_t c6 = CreerC("6Z", niveau);
  const uint32_t c5 = CreerC("5Z", niveau);
  const uint32_t c3 = CreerC("3Z", niveau);
  CreerC("4Z", niveau);  // nothing archived: not listed
  ASSERT_TRUE(Archiver(c6, 2005));
  ASSERT_TRUE(Archiver(c5, 2006));
  ASSERT_TRUE(Archiver(c3, 2004));
  // The blank class (empty name) is never listed, even with archived averages.
  uint32_t blanche = 0;
  // The comma expression stores the record number and still returns true for the class with an
  // empty name. The assertion after it makes sure that such a class was found.
  ParcourirClasses([&] { return ClasseCourante().Nom.Lire().empty() ? (blanche = TableClasse().NumeroCourant(), true) : false; });
  ASSERT_NE(blanche, 0u);
  ASSERT_TRUE(Archiver(blanche, 2003));

  TListePurge l = ConstruireListePurge();
  // 2003 appears although only the unlisted blank class has averages for it: the years are
  // gathered from the whole archive, not from the classes shown.
  EXPECT_EQ(l.AnneesArchivees, (std::vector<int32_t>{2003, 2004, 2005, 2006}));
  EXPECT_EQ(Noms(l), (std::vector<std::string>{"3Z", "5Z", "6Z"}));
  // ContientAnnee takes the key under which the class is held in the list, not the class number,
  // so the key is looked up first.
  const uint32_t p6 = [&] {
    for (const auto& [p, c] : l.Classes)
      if (c.Classe == c6) return p;
    return 0u;
  }();
  EXPECT_TRUE(l.ContientAnnee(p6, 2005));
  EXPECT_FALSE(l.ContientAnnee(p6, 2006));

  // Purging the cell of 5Z in 2006 removes its row and that year.
  EXPECT_EQ(PurgerCellulesHistorique({{c5, 2006}}), 1);
  // The list is a copy taken before the purge and has to be built again to show its effect.
  l = ConstruireListePurge();
  EXPECT_EQ(Noms(l), (std::vector<std::string>{"3Z", "6Z"}));
  EXPECT_EQ(l.AnneesArchivees, (std::vector<int32_t>{2003, 2004, 2005}));
}

TEST_F(HistoriqueNotesBase, MovingAFamilyShiftsTheOnesItPasses) {
  std::vector<uint32_t> familles;
  for (const char* code : {"F1", "F2", "F3", "F4", "F5", "F6"}) {
    ASSERT_TRUE(CreerMetaMatiere(code, code, 1));
    familles.push_back(TableMetaMatiere().NumeroCourant());
  }
  // Ranks are read in creation order, so each place in the result follows one family through the
  // moves.
  const auto rangs = [&] {
    std::vector<uint32_t> r;
    for (uint32_t f : familles) r.push_back(CopieArticle<TArticleMetaMatiere>(TableMetaMatiere(), f).Rang);
    return r;
  };
  // The rank is assigned to the table's current record, which is why each write goes through
  // SurReference.
  const auto ranger = [&](std::vector<uint32_t> r) {
    for (size_t i = 0; i < familles.size(); ++i)
      TableMetaMatiere().SurReference(familles[i], [&] { return AffecterRangMetaMatiere(r[i]), true; });
  };
  // The sixth family holds the highest 32-bit value as its rank and must keep it through both
  // moves.
  ranger({1, 2, 3, 4, 5, 0xFFFFFFFFu});
  // Order 2 down to 5: 3, 4, 5 become 2, 3, 4.
  DescendreRangMetaMatiere(familles[4], familles[1]);
  // The moved family is the second argument here: F2 takes rank 5 from F5, and the three it passes
  // each go down by one.
  EXPECT_EQ(rangs(), (std::vector<uint32_t>{1, 5, 2, 3, 4, 0xFFFFFFFFu}));
  // Back up from 5 to 2: 2, 3, 4 become 3, 4, 5.
  MonterRangMetaMatiere(familles[1], familles[2]);
  // Here the moved family comes first: F2 takes rank 2 from F3, and the earlier ranks are
  // restored.
  EXPECT_EQ(rangs(), (std::vector<uint32_t>{1, 2, 3, 4, 5, 0xFFFFFFFFu}));
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

// The sort values: by default year then subject family (in name order); the average higher first;
// a record without teacher sorts on the teacher column by the first teacher of its details.
TEST_F(HistoriqueNotesBase, TheHistoryListSortsByItsCursorsColumns) {
  const uint32_t c6 = CreerC("6Z", niveau);
  ASSERT_TRUE(CreerMetaMatiere("ALLEMAND", "ALL", 1));
  const uint32_t allemand = TableMetaMatiere().NumeroCourant();
  // Archived out of order on purpose: neither the years nor the averages follow the order of
  // creation.
  ASSERT_TRUE(Archiver(c6, 2005, N(8), meta));
  ASSERT_TRUE(Archiver(c6, 2004, N(15), meta));
  ASSERT_TRUE(Archiver(c6, 2005, N(12), allemand));
  TListeHistorique& liste = ListeHistoriqueArchive();
  // The defaults must be back before the first build, since the expected order relies on the
  // default sort columns.
  liste = {};
  LibererTableHistorique();  // nothing to free
  EXPECT_TRUE(liste.Lignes.empty());
  ConstruireTableListeHistorique(TOUTES_ANNEES);
  const auto ordre = [&] {
    std::vector<std::pair<int32_t, uint32_t>> v;
    for (const TLigneListeHistorique& l : liste.Lignes) v.push_back({l.Annee, l.MetaMatiere});
    return v;
  };
  EXPECT_EQ(ordre(), (std::vector<std::pair<int32_t, uint32_t>>{{2004, meta}, {2005, allemand}, {2005, meta}}));
  liste.ColonneTri1 = "ColListeMoyEleve";
  liste.ColonneTri2 = "";
  // Changing the column names is not enough: this call works out the keys again and reorders the
  // rows already loaded, with no new build.
  CalculerClesTriListeHistorique();
  EXPECT_EQ(ordre(), (std::vector<std::pair<int32_t, uint32_t>>{{2004, meta}, {2005, allemand}, {2005, meta}}))
      << "15, 12, then 8";
  EXPECT_EQ(DonnerIndiceColonneHistorique("ColListeEtab"), 5);
  // Column names are compared with regard to case, and an unknown one gives -1. That index has the
  // sort value 0, so it does not separate rows.
  EXPECT_EQ(DonnerIndiceColonneHistorique("collisteetab"), -1);
  EXPECT_EQ(DonnerValeurTriHistorique(-1, liste.Lignes[0]), 0);

  // A father without teacher whose details name two teachers: ZOLA before ABEL in numbers, so the
  // first (lowest number) decides, ahead of a record of MARTIN's.
  ASSERT_TRUE(CreerProfesseur("ZOLA", "Emile"));
  const uint32_t zola = TableProfesseur().NumeroCourant();
  ASSERT_TRUE(CreerProfesseur("ABEL", "Jean"));
  const uint32_t abel = TableProfesseur().NumeroCourant();
  ASSERT_TRUE(CreerProfesseur("MARTIN", "Claire"));
  const uint32_t martin = TableProfesseur().NumeroCourant();
  // The lambda returns false after each deletion so that the walk goes on through the remaining
  // records.
  TableHistorique().Parcourir([] { return TableHistorique().Supprimer(), false; });
  const auto creer = [&](uint8_t pere, uint32_t identPere, uint32_t professeur) {
    TArticleHistorique h{};
    h.Annee = 2006;
    h.NumeroEleve = eleve;
    h.NumeroMetaMatiere = meta;
    h.NumeroNiveau = niveau;
    h.NumeroClasse = c6;
    h.NumeroProfesseur = professeur;
    h.EstPere = pere;
    h.IdentHistoriquePere = identPere;
    // EXPECT and not ASSERT: a fatal assertion needs a function returning void, and this lambda
    // returns the record number.
    EXPECT_TRUE(TableHistorique().Creer(OctetsArticle(h)));
    return TableHistorique().NumeroCourant();
  };
  // A parent record refers to itself, but its Ident is known only once it exists. It is therefore
  // created with 0, read back and modified.
  const uint32_t pere = creer(1, 0, 0);
  TArticleHistorique p = CopieArticle<TArticleHistorique>(TableHistorique(), pere);
  p.IdentHistoriquePere = p.Ident;
  // The record is read first so that the modification applies to the parent.
  ASSERT_TRUE(LireArticleXi(TableHistorique().Xi(), pere));
  ASSERT_TRUE(TableHistorique().ModifierArticle(OctetsArticle(p)));
  // ABEL's detail is created before ZOLA's, yet ZOLA is expected first: the teacher number
  // decides, not the order of the details.
  creer(0, p.Ident, abel);
  creer(0, p.Ident, zola);
  const uint32_t seul = creer(1, 0, martin);
  liste.ColonneTri1 = "ColListeProfesseur";
  ConstruireTableListeHistorique(2006);
  std::vector<uint32_t> historiques;
  for (const TLigneListeHistorique& l : liste.Lignes)
    if (l.Historique == pere || l.Historique == seul) historiques.push_back(l.Historique);
  const auto ligne = std::find_if(liste.Lignes.begin(), liste.Lignes.end(),
                                  [&](const TLigneListeHistorique& l) { return l.Historique == pere; });
  ASSERT_NE(ligne, liste.Lignes.end());
  EXPECT_EQ(ligne->Professeurs, (std::vector<uint32_t>{zola, abel}));
  // Index 4 is the teacher column, so the stored key must equal the value computed directly from
  // the row.
  EXPECT_EQ(ligne->Tri1, DonnerValeurTriHistorique(4, *ligne));
  EXPECT_EQ(historiques, (std::vector<uint32_t>{seul, pere})) << "MARTIN before ZOLA";
  LibererTableHistorique();
  EXPECT_TRUE(liste.Lignes.empty());
  liste = {};
}

TEST_F(HistoriqueNotesBase, SortingTheHistoryListAgainKeepsTheSelectedRecords) {
  // Years rise from 6Z to 3Z while names rise from 3Z to 6Z, so changing the sort column reverses
  // the list and every row but the middle one moves.
  const uint32_t c6 = CreerC("6Z", niveau), c5 = CreerC("5Z", niveau), c3 = CreerC("3Z", niveau);
  ASSERT_TRUE(Archiver(c6, 2004));
  ASSERT_TRUE(Archiver(c5, 2005));
  ASSERT_TRUE(Archiver(c3, 2006));
  TForm hote(&Application());
  // The form owns the list and frees it, so there is no delete.
  TLumStringList& liste = *new TLumStringList(&hote);
  liste.SetParent(&hote);
  liste.SetLumOptions(AvecMultiSelec);
  liste.SetFixedRows(1);
  ListeHistoriqueArchive().ColonneTri1 = "ColListeAnnee";
  ConstruireTableListeHistorique(TOUTES_ANNEES);
  const auto classes = [] {
    std::vector<uint32_t> c;
    for (const TLigneListeHistorique& l : ListeHistoriqueArchive().Lignes) c.push_back(l.Classe);
    return c;
  };
  ASSERT_EQ(classes(), (std::vector<uint32_t>{c6, c5, c3}));
  // One fixed row plus three records, so record n is on grid row n.
  liste.SetRowCount(4);
  liste.AjouterLigneSelectionnee(1);  // 6Z, 2004
  // Rows are selected by number, so without carrying the selection over, row 1 would now designate
  // 3Z.
  RetrierListeHistoriqueEnGardantSelection(liste, "ColListeClasse", "");
  EXPECT_EQ(classes(), (std::vector<uint32_t>{c3, c5, c6}));
  ASSERT_EQ(liste.DonnerNombreLignesSelectionnees(), 1);
  // The argument is the rank in the selection, counted from 1, and the result is a grid row: 6Z
  // has gone from row 1 to row 3.
  EXPECT_EQ(liste.DonnerLigneSelectionnee(1), 3);
  // The list outlives the test, so its rows and sort columns are cleared for the next one.
  ListeHistoriqueArchive() = {};
}

}  // namespace
}  // namespace korvale
