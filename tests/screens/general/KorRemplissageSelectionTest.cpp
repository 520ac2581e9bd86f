/*
 * Checks which rows the selection list offers for each kind of record, in what order and with what
 * marks. A test creates records, sets the screen context or the current record, calls Preparer
 * with a genre number, the wish for a blank row and the options, then reads the rows through
 * Numeros or Elements. The window, the option table, the context and the current records are
 * shared state that a fill reads, so their values must be in place before Preparer is called.
 * Options are numbered from 1 there but from 0 in OptionsGenresSelection.
 */
#include "screens/general/KorRemplissageSelection.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorRelationPeriodeService.h"
#include "screens/general/EcnSelectionChoix.h"
#include "screens/general/SelectionDeTest.h"

namespace korvale {
namespace {

using essai::JourScolaire;

using RemplissageSelection = essai::SelectionDeTest;

TEST_F(RemplissageSelection, TableWalksKeepTheirRecordsInKeyOrderAndOfferTheBlankOneOnlyWithNone) {
  // Names are created out of alphabetical order, so creation order cannot pass for key order.
  const uint32_t maths = CreerM("MATHS"), anglais = CreerM("ANGLAIS");
  const uint32_t zola = CreerP("ZOLA"), balzac = CreerP("BALZAC"), hugo = CreerP("HUGO");
  const uint32_t latin = CreerG("LATIN"), grec = CreerG("GREC");
  const uint32_t c6b = CreerC("6B"), c6a = CreerC("6A"), c5a = CreerC("5A");
  // These are the numbers of the blank records, expected at the head of the list when "none" is
  // asked for and absent otherwise.
  const uint32_t matiereVide = Blanc(TableMatiere(), 2), profVide = Blanc(TableProfesseur(), 2),
                 groupeVide = Blanc(TableGroupe(), 2), classeVide = Blanc(TableClasse(), 2);
  // Hugo is archived; 5A is a history class; 6B is outside the user's perimeter.
  EnMemoire<TArticleProfesseur>(TableProfesseur(), hugo, [](TArticleProfesseur& p) { p.Historique = 1; });
  EnMemoire<TArticleClasse>(TableClasse(), c5a, [](TArticleClasse& c) { c.Historique = 1; });
  EnMemoire<TArticleClasse>(TableClasse(), c6b, [](TArticleClasse& c) { c.Visible = 0; });
  // Only Zola, Latin and Anglais are extracted.
  EnMemoire<TArticleProfesseur>(TableProfesseur(), balzac, [](TArticleProfesseur& p) { p.Marque = 0; });
  // Groups carry the extraction mark in Active, where teachers and subjects use Marque. Hugo keeps
  // his mark, so his absence from the extracted teachers is due to the archive flag.
  EnMemoire<TArticleGroupe>(TableGroupe(), grec, [](TArticleGroupe& g) { g.Active = 0; });
  EnMemoire<TArticleMatiere>(TableMatiere(), maths, [](TArticleMatiere& m) { m.Marque = 0; });

  // `aucun` asks for the blank record and `extraits` sets option 1. The two combine: "groups with
  // none" filters out Grec but still offers the blank group, which the filter does not touch.
  struct TCas {
    const char* nom;
    uint8_t genre;
    bool aucun, extraits;
    std::vector<uint32_t> numeros;
  } cas[] = {
      {"subjects, in key-2 order", 5, false, false, {anglais, maths}},
      {"extracted subjects", 5, false, true, {anglais}},
      {"subjects with none", 5, true, false, {matiereVide, anglais, maths}},
      {"teachers by name, archived ones out", 8, false, false, {balzac, zola}},
      {"teachers with none", 8, true, false, {profVide, balzac, zola}},
      {"extracted teachers", 8, false, true, {zola}},
      {"groups", 12, false, false, {grec, latin}},
      {"groups with none", 12, true, true, {groupeVide, latin}},
      {"classes: history and invisible ones out", 13, false, false, {c6a}},
      {"classes with none", 13, true, false, {classeVide, c6a}},
  };
  // A fill walks these tables, and the caller's current record must survive it. The numbers are
  // taken before the first fill and compared after the last.
  const uint32_t tables[] = {TableClasse().NumeroCourant(), TableProfesseur().NumeroCourant()};
  for (const TCas& c : cas) {
    Preparer(c.genre, c.aucun, {{1, c.extraits}});
    EXPECT_EQ(Numeros(), c.numeros) << c.nom;
    for (const TElementSelection& e : Elements()) {
      EXPECT_EQ(e.GenreElement, c.genre) << c.nom;
      // Subjects are the one genre of this table whose rows have EstElement at 0.
      EXPECT_EQ(e.EstElement, c.genre == 5 ? 0 : 1) << c.nom;
    }
  }
  EXPECT_EQ(TableClasse().NumeroCourant(), tables[0]);
  EXPECT_EQ(TableProfesseur().NumeroCourant(), tables[1]);
}

// The checks come from the service that is current when the list is filled, so it is positioned
// just before each fill.
TEST_F(RemplissageSelection, TheTeachersOfTheCurrentServiceAreCheckedAsTheyTeachIt) {
  const uint32_t zola = CreerP("ZOLA"), balzac = CreerP("BALZAC");
  const uint32_t service = CreerS(1, CreerM("MATHS"), zola, CreerC("6A"), 0);
  ASSERT_NE(service, 0u);
  // The checked and checkable teachers, by record.
  const auto marques = [] {
    std::vector<std::tuple<uint32_t, int, int>> m;
    // Rows numbered 0 or 1 are skipped, which leaves the teachers' records. The unary plus hands
    // emplace_back a value instead of a reference to the field.
    for (const TElementSelection& e : Elements())
      if (e.Numero > 1) m.emplace_back(+e.Numero, e.Coche, e.Cochable);
    return m;
  };
  ASSERT_TRUE(LireArticleXi(TableService().Xi(), service));
  Preparer(11, false, {{1, false}});
  // Each tuple reads number, checked, checkable. Balzac does not teach the service, so he is
  // offered unchecked, while Zola comes already checked.
  EXPECT_EQ(marques(), (std::vector<std::tuple<uint32_t, int, int>>{{balzac, 0, 1}, {zola, 1, 1}}));
  // All checkable: nothing checked.
  FicheSelection->ToutCochable = 1;
  ASSERT_TRUE(LireArticleXi(TableService().Xi(), service));
  Preparer(11, false, {{1, false}});
  EXPECT_EQ(marques(), (std::vector<std::tuple<uint32_t, int, int>>{{balzac, 0, 1}, {zola, 0, 1}}));
  // The flag stays on the shared window, so it is lowered before the entry routine is tried.
  FicheSelection->ToutCochable = 0;
  // The entry routine: its title row, the extracted teachers first (option 1 set at each call).
  session->script("voir", [](TSessionHeadless& x) {
    EXPECT_EQ(FicheSelection->ListeSelection->Liste()->FixedRows(), 1);
    EXPECT_EQ(OptionsGenresSelection[11].Options[0].Coche, 1);
    x.key(VK_ESCAPE);
  });
  ASSERT_TRUE(LireArticleXi(TableService().Xi(), service));
  // The script had to be queued first, because the call returns once the window is closed. Escape
  // closes it without a choice, hence false.
  EXPECT_FALSE(ChoisirProfesseurs(nullptr, false, true));
  EXPECT_EQ(FicheSelection->CochageMultiple, 1);
  // No script left pending proves that "voir" ran; otherwise its own expectations would have been
  // skipped silently.
  EXPECT_EQ(session->pendingScripts(), 0u);
}

TEST_F(RemplissageSelection, WithoutExtractedSubjectsTheListIsEmptyButTheWindowStillOpens) {
  const uint32_t maths = CreerM("MATHS");
  EnMemoire<TArticleMatiere>(TableMatiere(), maths, [](TArticleMatiere& m) { m.Marque = 0; });
  Preparer(5, false, {{1, true}});
  // An empty list has two meanings: no record at all, or records that the option filters out. This
  // is the second, and EstSelectionVide tells them apart.
  EXPECT_TRUE(Elements().empty());
  // Records were walked: the window opens empty, so that the option can be cleared.
  EXPECT_FALSE(FicheSelection->EstSelectionVide());
  EXPECT_TRUE(FicheSelection->CheckBoxExtrait->Visible());
  Preparer(5, false, {{1, false}});
  EXPECT_EQ(Numeros(), (std::vector<uint32_t>{maths}));
}

// Genre 15 serves two lists. With option 2 off it gives classes under genre 15; with it on it
// gives groups, whose rows carry genre 12.
TEST_F(RemplissageSelection, ClassesOrGroupsFollowOption2) {
  const uint32_t latin = CreerG("LATIN"), c6a = CreerC("6A");
  Preparer(15, false, {{1, false}, {2, false}});
  ASSERT_EQ(Numeros(), (std::vector<uint32_t>{c6a}));
  EXPECT_EQ(Elements()[0].GenreElement, 15);
  Preparer(15, false, {{2, true}});
  ASSERT_EQ(Numeros(), (std::vector<uint32_t>{latin}));
  EXPECT_EQ(Elements()[0].GenreElement, 12);
  // Options[1] is option 2. It stays set in the shared table after the fill, so it is cleared for
  // the tests that follow.
  OptionsGenresSelection[15].Options[1].Coche = 0;
}

TEST_F(RemplissageSelection, StudentsByClassInClassMode) {
  const uint32_t c6a = CreerC("6A"), c6b = CreerC("6B"), c6c = CreerC("6C");
  const uint32_t alain = CreerE("ALAIN"), berthe = CreerE("BERTHE"), claude = CreerE("CLAUDE"), denis = CreerE("DENIS");
  // JourScolaire takes the month, then the day: the assignment runs from 2 September to 30 June.
  ASSERT_TRUE(AffecterEleveAClasse(alain, c6a, JourScolaire(9, 2), JourScolaire(6, 30)));
  ASSERT_TRUE(AffecterEleveAClasse(berthe, c6b, JourScolaire(9, 2), JourScolaire(6, 30)));
  ASSERT_TRUE(AffecterEleveAClasse(claude, c6c, JourScolaire(9, 2), JourScolaire(6, 30)));
  // Affichage 1 means that the screen shows a class, named by ClasseAffichee. Its students are
  // already there, so neither 6C nor Claude is offered.
  ContexteSelection().Affichage = 1;
  ContexteSelection().ClasseAffichee = c6c;
  Preparer(18, false);
  EXPECT_FALSE(FicheSelection->ModeGroupe);
  // Denis has no class: first and shown; 6A and 6B folded; 6C (shown by the screen) absent.
  EXPECT_EQ(Numeros(), (std::vector<uint32_t>{denis, c6a, c6b}));
  // Elements also returns the folded rows, which Numeros leaves out. The five rows are Denis, 6A,
  // 6B, then Alain and Berthe, placed after the visible ones.
  const std::vector<TElementSelection> tout = Elements();
  ASSERT_EQ(tout.size(), 5u);
  EXPECT_EQ(tout[1].GenreElement, 13);
  // A class row is a heading here, not a choice: EstElement is 0, whereas the plain class list has
  // 1.
  EXPECT_EQ(tout[1].EstElement, 0);
  EXPECT_EQ(tout[3].Numero, alain);
  // Students do not sit under their class in the list, so the rank ties them to it: Alain's is
  // that of 6A plus one, Berthe's that of 6B plus one.
  EXPECT_EQ(+tout[3].Rang, tout[1].Rang + 1);
  EXPECT_EQ(+tout[4].Numero, berthe);
  EXPECT_EQ(tout[4].Rang, tout[2].Rang + 1);
  // Nothing shown by the screen: nothing to offer.
  ContexteSelection().Affichage = 0;
  Preparer(18, false);
  EXPECT_TRUE(Elements().empty());
}

TEST_F(RemplissageSelection, StudentsByClassInGroupMode) {
  const uint32_t c6a = CreerC("6A"), c6b = CreerC("6B"), c6c = CreerC("6C");
  const uint32_t latin = CreerG("LATIN");
  const uint32_t alain = CreerE("ALAIN"), berthe = CreerE("BERTHE"), claude = CreerE("CLAUDE");
  ASSERT_TRUE(AffecterEleveAClasse(alain, c6b, JourScolaire(9, 2), JourScolaire(6, 30)));
  ASSERT_TRUE(AffecterEleveAClasse(berthe, c6b, JourScolaire(9, 2), JourScolaire(6, 30)));
  ASSERT_TRUE(AffecterEleveAClasse(claude, c6a, JourScolaire(9, 2), JourScolaire(6, 30)));
  // Alain belongs both to 6B and to the group on screen. That is what brings 6B to the front and
  // keeps him out of the rows.
  AffecterEleveAGroupe(alain, latin, JourScolaire(9, 2), JourScolaire(6, 30));
  ContexteSelection().Affichage = 2;
  ContexteSelection().GroupeAffiche = latin;
  Preparer(18, false);
  EXPECT_TRUE(FicheSelection->ModeGroupe);
  // The fill raised this flag on the shared window. Lowering it does not disturb the rows, which
  // are already built.
  FicheSelection->ModeGroupe = false;
  const std::vector<TElementSelection> tout = Elements();
  // 6B (Alain's class) first and highlighted, then 6A and 6C; Alain himself never listed.
  ASSERT_EQ(Numeros(), (std::vector<uint32_t>{c6b, c6a, c6c}));
  EXPECT_EQ(tout[0].EnEvidence, 1);
  EXPECT_EQ(tout[1].EnEvidence, 0);
  // Class headings carry genre 12 in group mode, against 13 in class mode.
  EXPECT_EQ(tout[0].GenreElement, 12);
  // False adds the folded students: Berthe of 6B before Claude of 6A, in the order of their
  // classes. 6C is listed although it has no student.
  EXPECT_EQ(Numeros(false), (std::vector<uint32_t>{c6b, c6a, c6c, berthe, claude}));
}

TEST_F(RemplissageSelection, GuardiansInAlphabeticalOrderNamelessOnesAbsent) {
  const uint32_t martin = CreerR("MARTIN", "Paul"), durand = CreerR("Durand", "Zo\xE9"), durand2 = CreerR("DURAND", "Anne");
  // Neither person has a name here, so this record must not appear.
  CreerR("", "");
  const uint32_t second = CreerR("", "", "LEROY");  // only the second person is named
  Preparer(43, false);
  // Row 0 leads the list although no blank was asked for. Leroy comes before the Durands because
  // the first person's name, which is empty, decides the order. Between the two Durands, Anne
  // precedes Zoé.
  EXPECT_EQ(Numeros(), (std::vector<uint32_t>{0, second, durand2, durand, martin}));
}

TEST_F(RemplissageSelection, StudentsOfAClassLeaveOutTheMedicalEntrysStudent) {
  const uint32_t c6a = CreerC("6A");
  // `hors` never joins a class, so his absence shows that the list is limited to the current
  // class.
  const uint32_t zoe = CreerE("ZOE"), alain = CreerE("ALAIN"), hors = CreerE("HORS");
  for (uint32_t e : {zoe, alain}) ASSERT_TRUE(AffecterEleveAClasse(e, c6a, JourScolaire(9, 2), JourScolaire(6, 30)));
  // Zoé is the student of the medical entry under way, so she is left out, and Alain alone follows
  // the blank row. Once this is back to 0 she returns, after Alain, although she was assigned
  // first.
  ContexteSelection().EleveSaisieMedicale = zoe;
  ASSERT_TRUE(LireArticleXi(TableClasse().Xi(), c6a));
  Preparer(59, true);
  EXPECT_EQ(Numeros(), (std::vector<uint32_t>{0, alain}));
  ContexteSelection().EleveSaisieMedicale = 0;
  Preparer(59, false);
  EXPECT_EQ(Numeros(), (std::vector<uint32_t>{alain, zoe}));
  (void)hors;
}

using PeriodesSelection = essai::SelectionDeTest;

TEST_F(PeriodesSelection, PeriodsOfTheCurrentServiceFollowItsOwnClassDivision) {
  const uint32_t semestres = CreerC("6A"), trimestres = CreerC("6B");
  ASSERT_NE(CreerServiceSemestriel(semestres), 0u);
  // Period 6 must exist, or its absence from the list below would prove nothing.
  ASSERT_TRUE(TablePeriode().Existe(6));
  // Another class is current: the service's own class still decides.
  ASSERT_TRUE(LireArticleXi(TableClasse().Xi(), trimestres));
  Preparer(20, true);
  const std::vector<TElementSelection> tout = Elements();
  ASSERT_GE(tout.size(), 3u);
  EXPECT_EQ(+tout[0].Numero, 0u);
  // Periods 4 and 5 are the two semesters. Had the current class 6B decided, they would not
  // directly follow the blank row.
  EXPECT_EQ(+tout[1].Numero, 4u);
  EXPECT_EQ(+tout[2].Numero, 5u);
  EXPECT_EQ(tout[1].EstElement, 0);
  EXPECT_EQ(tout[2].EstElement, 1);
  // Further rows may follow, but their numbers must exceed 6, which rules out both the trimesters
  // (1 to 3) and period 6.
  for (size_t i = 3; i < tout.size(); ++i) EXPECT_GT(+tout[i].Numero, 6u);
  // The fill looked up the service's class, yet the caller's current class is still 6B.
  EXPECT_EQ(TableClasse().NumeroCourant(), trimestres);
  // A service without a class offers nothing.
  ASSERT_TRUE(LireArticleXi(TableService().Xi(), CreerS(1, CreerM("LATIN"), 0, 0, CreerG("G"))));
  // The blank row is requested here too, but without a class there is no division to follow, and
  // even that row is dropped.
  Preparer(20, true);
  EXPECT_TRUE(Elements().empty());
}

}  // namespace
}  // namespace korvale
