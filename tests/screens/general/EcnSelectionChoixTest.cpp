/*
 * Runs the ready-made choices of the selection window (subjects, teachers, classes, levels,
 * groups, students, periods) in a headless session. A test creates its records, queues a script
 * for the window it expects, then calls a Choisir function, which does not return before its
 * window closes; the queued script runs meanwhile and plays the user. Scripts are taken in the
 * order queued, so they must be queued before the call and in the order the windows open. After
 * the call the answer is read from the return value and from the shared window, item table,
 * context and options.
 */
#include "screens/general/EcnSelectionChoix.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/reference/KorRelationPeriodeService.h"
#include "domain/structure/KorNiveau.h"
#include "screens/general/EcnParamGeneraux.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/RegistresFiches.h"
#include "screens/general/SelectionDeTest.h"
#include "ui/ReferencesImages.h"

namespace korvale {
namespace {

using essai::JourScolaire;

class ChoixSelection : public essai::SelectionDeTest {
 protected:
  static TLumStringList& Liste() { return *FicheSelection->ListeSelection->Liste(); }
  static void DoubleCliquer(TSessionHeadless& s, int32_t ligne) {
    TLumStringList& l = Liste();
    s.advance(600);
    // Choice rows count from 1, grid rows from 0 with the fixed title rows first: row 2 is grid
    // row 1 in a list without a title and grid row 2 under one title row.
    const TRect r = l.DonnerRectCellule(0, ligne - 1 + l.FixedRows());
    s.doubleClick(&l, {r.Left + 5, r.Top + 5});
  }
  // The texts of a shown row's cells, in column order.
  static std::vector<std::string> Cellules(int32_t ligne) {
    std::vector<std::string> textes;
    TLumStringList& l = Liste();
    for (int32_t c = 1; c <= l.DonnerNombreColonnes(); ++c) {
      std::string nom;
      l.DonnerNomColonne(c, nom);
      textes.push_back(DonnerTexteCelluleChoix(nom, ligne));
    }
    return textes;
  }
};

TEST_F(ChoixSelection, ASubjectChoiceWithNoneOffersTheBlankSubjectFirst) {
  const uint32_t maths = CreerM("MATHS");
  CreerM("ANGLAIS");
  OptionsGenresSelection[5].Options[0].Coche = 0;
  // Set inside the script, so that a window that stayed closed cannot pass for a success.
  bool vu = false;
  session->script("look at the rows, then choose the first", [&](TSessionHeadless& s) {
    vu = true;
    EXPECT_EQ(Cellules(1), (std::vector<std::string>{"", "", "Aucune"}));
    // MATHS was created first yet stands third, after the blank record and ANGLAIS: the rows
    // follow the names.
    EXPECT_EQ(Cellules(3), (std::vector<std::string>{"", "MATHS", "MATHS"}));
    VerifierImageReference(s, *FicheSelection, "selection_matieres_avec_aucune");
    DoubleCliquer(s, 1);
  });
  EXPECT_TRUE(ChoisirMatiere(nullptr, true));
  EXPECT_TRUE(vu);
  // True means that a row was validated, even the blank one; the caller recognises none by record
  // number 1.
  EXPECT_EQ(DonnerNumeroChoisi(), 1u);
  // Without none, the blank subject is not offered; Escape answers False.
  session->script("the first row, then Escape", [&](TSessionHeadless& s) {
    EXPECT_EQ(Cellules(1)[2], "ANGLAIS");
    EXPECT_EQ(DonnerNombreLignesAffichees(), 2);
    s.key(VK_ESCAPE);
  });
  EXPECT_FALSE(ChoisirMatiere(nullptr, false));
  (void)maths;
}

TEST_F(ChoixSelection, TheTeachingTeamAnswersNoTeacherForTheBlankOne) {
  const uint32_t c6a = CreerC("6A"), maths = CreerM("MATHS"), zola = CreerP("ZOLA");
  ASSERT_NE(CreerS(1, maths, zola, c6a, 0), 0u);
  // The class whose teachers are offered travels through the shared context, as the call has no
  // argument for it.
  ContexteSelection().ClasseAffichee = c6a;
  struct TCas {
    int32_t ligne;
    uint32_t professeur;
  } cas[] = {{1, 0}, {2, zola}};
  for (const TCas& c : cas) {
    // 99 is neither expected answer, so a function that left the variable alone would fail the
    // comparison.
    uint32_t professeur = 99;
    session->script("double click", [&](TSessionHeadless& s) {
      EXPECT_EQ(Cellules(1), (std::vector<std::string>{"Aucun"}));
      DoubleCliquer(s, c.ligne);
    });
    EXPECT_TRUE(ChoisirProfesseurEquipePedagogique(nullptr, professeur, true)) << c.ligne;
    EXPECT_EQ(professeur, c.professeur) << c.ligne;
  }
  uint32_t professeur = 99;
  session->scriptKey(VK_ESCAPE);
  EXPECT_FALSE(ChoisirProfesseurEquipePedagogique(nullptr, professeur, true));
  // Escape also writes 0, the same value as the blank teacher; the return value alone tells a
  // refusal from a choice of none.
  EXPECT_EQ(professeur, 0u);
}

// A class with its own transcript order says so; the window closes with "Fermer".
TEST_F(ChoixSelection, TheClassesChoiceMarksAPersonalisedTranscriptAndClosesWithFermer) {
  const uint32_t c6a = CreerC("6A"), c5b = CreerC("5B");
  EnMemoire<TArticleClasse>(TableClasse(), c5b, [](TArticleClasse& a) { a.RelevePersonnalise = 1; });
  session->script("the names", [&](TSessionHeadless& s) {
    EXPECT_EQ(FicheSelection->BoutonAnnuler->Caption(), "Fermer");
    // LigneDeNumeroSelection finds the row from the record number, which spares the test an
    // assumption on the order of the classes.
    EXPECT_EQ(DonnerTexteCelluleChoix("1", LigneDeNumeroSelection(c6a)), "6A");
    EXPECT_EQ(DonnerTexteCelluleChoix("1", LigneDeNumeroSelection(c5b)), "5B (personnalis\xE9)");
    DoubleCliquer(s, LigneDeNumeroSelection(c5b));
  });
  EXPECT_TRUE(ChoisirClasse(nullptr));
  EXPECT_EQ(DonnerNumeroChoisi(), c5b);
  // A script still waiting would mean that no window opened and that its checks were skipped.
  EXPECT_EQ(session->pendingScripts(), 0u);
}

// Levels without any class show in red; the creation panel opens the general parameters on the
// levels' orientations page, and the choice, which closes when that window takes the focus, has
// its list refilled with the changes made there.
TEST_F(ChoixSelection, LevelsWithoutClassAreRedAndTheCreationPanelRefillsTheList) {
  ASSERT_NE(CreerC("6A"), 0u);  // its level comes from its name
  const uint32_t seconde = CreerN("BTS1");
  ASSERT_NE(seconde, 0u);
  // The general parameters window's own unit opens on the page of the levels' orientations.
  EnregistrerFicheParamGeneraux();
  std::vector<std::string> ouvertures;
  session->script("a look, then the creation panel", [&](TSessionHeadless& s) {
    VerifierImageReference(s, *FicheSelection, "selection_niveaux");
    // The click opens a second window from inside this script; the next queued script is the one
    // that runs there.
    s.click(FicheSelection->PanelNouveau);
  });
  session->script("the general parameters, where the level is renamed", [&](TSessionHeadless&) {
    ASSERT_NE(FicheParamGeneraux, nullptr);
    // Page number and page name go into one text, so a single comparison checks both and also that
    // the window opened exactly once.
    ouvertures.push_back(std::to_string(PageParamGenerauxMemorisee()) + " " +
                         FicheParamGeneraux->PagesGenerales->ActivePage()->Name());
    EXPECT_TRUE(TableNiveau().SurReference(seconde, [] { return ModifierNomNiveau("BTS2"); }));
    FicheParamGeneraux->ModalResult = mrOk;
  });
  // The parameters window takes the focus: the choice closes, its list refilled meanwhile.
  EXPECT_FALSE(ChoisirNiveau());
  EXPECT_EQ(ouvertures, std::vector<std::string>{"5 PageOrientation"});
  EXPECT_EQ(session->pendingScripts(), 0u);
  EXPECT_EQ(DonnerTexteCelluleChoix("1", LigneDeNumeroSelection(seconde)), DonnerNomNiveauDeReference(seconde, true));
  // The equality above would also hold if both texts still read BTS1, hence the search for the new
  // name.
  EXPECT_NE(DonnerTexteCelluleChoix("1", LigneDeNumeroSelection(seconde)).find("BTS2"), std::string::npos);
  LibererFichesALiberer();
}

// Classes in bold, a class without any student over the screens' period in red; with option 2,
// the groups alike.
TEST_F(ChoixSelection, ClassesOrGroupsWithoutStudentsShowInRed) {
  const uint32_t c6a = CreerC("6A");
  CreerC("5B");
  const uint32_t latin = CreerG("LATIN");
  CreerG("GREC");
  const uint32_t zoe = CreerE("ZOE");
  ASSERT_TRUE(AffecterEleveAClasse(zoe, c6a, JourScolaire(9, 2), JourScolaire(6, 30)));
  AffecterEleveAGroupe(zoe, latin, JourScolaire(9, 2), JourScolaire(6, 30));
  OptionsGenresSelection[15].Options[0].Coche = 0;
  session->script("the classes, then the groups", [](TSessionHeadless& s) {
    VerifierImageReference(s, *FicheSelection, "selection_classes_rouges");
    s.click(FicheSelection->RBGroupes);
  });
  session->script("the groups", [](TSessionHeadless& s) {
    VerifierImageReference(s, *FicheSelection, "selection_groupes_rouges");
    s.key(VK_ESCAPE);
  });
  EXPECT_FALSE(ChoisirGroupeOuClasse(nullptr));
  // The switch to the groups is kept in the shared options although the choice ended with Escape.
  EXPECT_EQ(OptionsGenresSelection[15].Options[1].Coche, 1);
  EXPECT_EQ(session->pendingScripts(), 0u);
}

TEST_F(ChoixSelection, StudentsOfAMissingClassAnswerFalseWithoutAWindow) {
  const uint32_t c6a = CreerC("6A");
  const uint32_t zoe = CreerE("ZOE"), alain = CreerE("ALAIN");
  for (uint32_t e : {zoe, alain}) ASSERT_TRUE(AffecterEleveAClasse(e, c6a, JourScolaire(9, 2), JourScolaire(6, 30)));
  // 0 stands for no class and 999 for a number that was not created here; no script is queued, as
  // no window may open.
  for (uint32_t classe : {0u, 999u}) {
    EXPECT_FALSE(ChoisirElevesDeClasse(nullptr, classe, "", true)) << classe;
    EXPECT_FALSE(FicheSelection->Visible()) << classe;
  }
  // An existing class: the linked student comes chosen; the class table's position is kept.
  ContexteSelection().EleveLieSaisieMedicale = zoe;
  // Noted because the choice has to look up the class and must leave the caller's current record
  // as it was.
  const uint32_t avant = TableClasse().NumeroCourant();
  session->script("the kept choice, then a double click on it", [&](TSessionHeadless& s) {
    EXPECT_EQ(FicheSelection->Caption(), "Santé");
    EXPECT_EQ(Cellules(1), (std::vector<std::string>{"Aucun", ""}));
    EXPECT_EQ(Cellules(3), (std::vector<std::string>{"ZOE", "P"}));
    EXPECT_EQ(DonnerNumeroChoisi(), zoe);
    DoubleCliquer(s, 3);
  });
  EXPECT_TRUE(ChoisirElevesDeClasse(nullptr, c6a, "Santé", true));
  EXPECT_EQ(DonnerNumeroChoisi(), zoe);
  EXPECT_EQ(TableClasse().NumeroCourant(), avant);
}

TEST_F(ChoixSelection, SortedStudentsUnfoldAClassChooseARangeAndKeepTheirSortAndChoice) {
  const uint32_t c6a = CreerC("6A"), c6b = CreerC("6B");
  // Creer leaves the table on the new student, so its number is read at once, before the
  // assignment to the class.
  const auto eleve = [&](const char* nom, const char* prenom, uint32_t classe) {
    Creer(nom, prenom);
    const uint32_t e = table->NumeroCourant();
    EXPECT_TRUE(AffecterEleveAClasse(e, classe, JourScolaire(9, 2), JourScolaire(6, 30)));
    return e;
  };
  // First names run against last names: Zoé, Yves, Xavier. A sort on the first name therefore
  // reverses these three, which a kept order could not imitate.
  const uint32_t alain = eleve("ALAIN", "Zo\xE9", c6a), berthe = eleve("BERTHE", "Yves", c6a), claude = eleve("CLAUDE", "Xavier", c6a);
  eleve("DENIS", "Paul", c6b);
  ContexteSelection().Affichage = 1;
  // The sort columns are global and outlast a choice, so they are cleared here and again at the
  // end of the test.
  ColonnesTriEleves[0] = ColonnesTriEleves[1] = "";
  std::vector<uint32_t> choisis;
  session->script("unfold 6A, choose Alain to Claude, look, validate", [&](TSessionHeadless& s) {
    TLumSortedStringList& ls = *FicheSelection->ListeSelection;
    EXPECT_EQ(ls.NombreTris(), 2);
    EXPECT_EQ(ls.DonnerColonneTri(1), "Nom");
    EXPECT_EQ(ls.DonnerColonneTri(2), "Prenom");
    EXPECT_EQ(DonnerNombreLignesAffichees(), 2);
    s.advance(600);
    TLumStringList& l = Liste();
    const auto clic = [&](int32_t ligne, TShiftState shift) {
      s.advance(600);
      const TRect r = l.DonnerRectCellule(0, ligne - 1 + l.FixedRows());
      s.click(&l, {r.Left + 5, r.Top + 5}, mbLeft, shift);
    };
    clic(1, 0);
    // Two class headers and the three students of 6A make five rows: 6A, ALAIN, BERTHE, CLAUDE,
    // 6B. Rows 2 and 4 are thus the ends of the range.
    EXPECT_EQ(DonnerNombreLignesAffichees(), 5);
    EXPECT_EQ(Cellules(2)[0], "ALAIN");
    clic(2, 0);
    clic(4, ssShift);
    EXPECT_EQ(DonnerNumerosChoisis(), (std::vector<uint32_t>{alain, berthe, claude}));
    VerifierImageReference(s, *FicheSelection, "selection_eleves_tries");
    s.click(FicheSelection->BoutonValider);
  });
  EXPECT_TRUE(ChoisirElevesTries(nullptr, &choisis));
  EXPECT_EQ(choisis, (std::vector<uint32_t>{alain, berthe, claude}));
  // The sorted mode ends with the choice.
  EXPECT_EQ(FicheSelection->ListeSelection->NombreTris(), 0);
  EXPECT_EQ(Liste().FixedRows(), 0);

  // The next call: the same students come chosen; a sort on the first name keeps them chosen.
  session->script("sort on the first name, then Escape", [&](TSessionHeadless& s) {
    TLumSortedStringList& ls = *FicheSelection->ListeSelection;
    EXPECT_EQ(DonnerNumerosChoisis(), (std::vector<uint32_t>{alain, berthe, claude}));
    ls.DefinirColonneTri(1, "Prenom");
    ASSERT_TRUE(static_cast<bool>(ls.SurTrierColonnes));
    // The column is set by code, so the sort handler is called by hand to reorder the rows and
    // save the columns.
    ls.SurTrierColonnes(&ls, 3);
    EXPECT_EQ(ColonnesTriEleves[0], "Prenom");
    EXPECT_EQ(ColonnesTriEleves[1], "Nom");
    EXPECT_EQ(DonnerNumerosChoisis(), (std::vector<uint32_t>{claude, berthe, alain}));
    s.key(VK_ESCAPE);
  });
  EXPECT_FALSE(ChoisirElevesTries(nullptr, &choisis));
  // Escape empties the caller's vector, which still held the three students: a caller that wants
  // its former choice must keep a copy.
  EXPECT_TRUE(choisis.empty());
  // The cursors come back where the user left them.
  session->script("the kept cursors", [&](TSessionHeadless& s) {
    EXPECT_EQ(FicheSelection->ListeSelection->DonnerColonneTri(1), "Prenom");
    s.key(VK_ESCAPE);
  });
  ChoisirElevesTries(nullptr);
  ColonnesTriEleves[0] = ColonnesTriEleves[1] = "";
}

using ChoixPeriodes = ChoixSelection;

TEST_F(ChoixPeriodes, ActivePeriodsSwitchInPlaceAndCloseOnlyThroughTheButton) {
  CreerServiceSemestriel(CreerC("6A"));
  // Gives 0xFF when the relation cannot be read, so that a failed read is not mistaken for 0 or 1.
  const auto note = [](uint32_t relation) {
    TArticleRelationPeriodeService r{};
    return LireRelationPeriodeService(relation, r) ? r.Note : 0xFF;
  };
  uint32_t relation = 0;
  uint8_t avant = 0;
  bool cochable = false;
  session->script("switch the first period twice, look, close", [&](TSessionHeadless& s) {
    ASSERT_GE(DonnerNombreLignesAffichees(), 2);
    EXPECT_FALSE(FicheSelection->BoutonAnnuler->Visible());
    EXPECT_TRUE(FicheSelection->BoutonValider->Enabled());
    ASSERT_TRUE(PositionnerLigneSelection(1));
    relation = ElementSelection().Numero;
    cochable = ElementSelection().Cochable != 0;
    avant = note(relation);
    DoubleCliquer(s, 1);
    EXPECT_TRUE(FicheSelection->Visible());
    // A double click turns 0 into 1 and anything else into 0, and leaves a period that cannot be
    // checked as it was.
    EXPECT_EQ(note(relation), cochable ? (avant ? 0 : 1) : avant);
    DoubleCliquer(s, 1);
    EXPECT_TRUE(FicheSelection->Visible());
    EXPECT_EQ(note(relation), avant);
    s.click(FicheSelection->BoutonValider);
  });
  EXPECT_TRUE(ChoisirPeriodesActives(nullptr));
  // Without this check the branch for a period that cannot be checked could satisfy the script
  // without any switch.
  EXPECT_TRUE(cochable);
  // A click outside closes it too, answering False.
  TForm autre(&Application());
  autre.SetBounds(0, 0, 100, 100);
  autre.Show();
  session->script("a click outside", [&](TSessionHeadless& s) { s.click(&autre, {50, 50}); });
  EXPECT_FALSE(ChoisirPeriodesActives(nullptr));
}

TEST_F(ChoixPeriodes, APeriodTheServiceIsNotGradedInCannotBeChosen) {
  CreerServiceSemestriel(CreerC("6A"));
  session->script("the first semester, then the second", [&](TSessionHeadless& s) {
    EXPECT_EQ(Cellules(1)[0], "Aucune");
    // Row 1 is the blank period, so row 2 is the first semester: the double click is refused and
    // the window waits for another row.
    DoubleCliquer(s, 2);
    EXPECT_TRUE(FicheSelection->Visible());
    EXPECT_FALSE(FicheSelection->BoutonValider->Enabled());
    DoubleCliquer(s, 3);
  });
  EXPECT_TRUE(ChoisirPeriode(nullptr, true));
  EXPECT_EQ(DonnerNumeroChoisi(), 5u);
}

}  // namespace
}  // namespace korvale
