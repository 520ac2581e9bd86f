/*
 * Tests the list of students that belong to the classes or groups selected in the side list, first
 * its sort keys and counter as plain functions, then the real list docked in a host form. The
 * fixture builds a small school, selects class 6A and opens an empty host; each docked test then
 * shows the list, drives it by calls or simulated mouse and keyboard, and reads back rows,
 * selections and positions. Much of the state is global: ListesAnnexes holds the selections (3
 * classes, 4 groups, 5 students), and GenreListeAnnexe says which side list is current. TearDown
 * therefore has to put back what a test changed, except for a few values that the layout tests
 * restore themselves.
 */
#include "screens/people/EcnLstEleve.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "domain/orientation/KorLieu.h"
#include "domain/reference/KorPays.h"
#include "domain/reference/KorRegimeEleve.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "foundation/text/ChaineUnicode.h"
#include "screens/general/EcnPeriode.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/general/SelectionDeTest.h"
#include "screens/people/EcnAffInfosEleve.h"
#include "screens/people/EcnAffInfosEleveIdentiteMultiSelection.h"
#include "screens/people/EcnEleve.h"
#include "screens/people/KorEleveListe.h"
#include "tests/domain/structure/ResponsableDeTest.h"
#include "tests/screens/general/HoteEcransDeTest.h"
#include "ui/ReferencesImages.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

using essai::JourScolaire;

// ---------------------------------------------------------------- without a window

TEST(CleTriListeElevesSelection, AveragesSortTheBestFirstAndInvertedTheLowestFirst) {
  struct Cas {
    std::string moyenne;
    bool descendant;
    std::string cle;
  };
  // Keys are compared as text, so averages become four digits with leading zeros. Best first uses
  // the complement to 9999: 12,00 gives 9999 - 1200 = 8799, before 9999 - 950 = 9049 for 9,50.
  // Letters sort after digits, which puts "Abs" behind the marks and "zzzz" behind "Abs".
  const Cas cas[] = {
      {"12,00", false, "8799"}, {"9,50", false, "9049"},   // 12,00 before 9,50
      {"12,00", true, "1200"},  {"9,50", true, "0950"},    // inverted: 9,50 first
      {"", false, "zzzz"},      {"Abs", false, "Abs"},     // none last, a code unchanged
  };
  for (const Cas& c : cas) {
    TTextesTriEleve t;
    t.Moyenne = c.moyenne;
    std::string cle;
    ASSERT_TRUE(CleTriListeElevesSelection(4, t, c.descendant, cle));
    EXPECT_EQ(cle, c.cle) << c.moyenne << " " << c.descendant;
  }
}

TEST(CleTriListeElevesSelection, ColumnsByPlaceWithEmptyTextsLastAndNoKeyForTheBirthDate) {
  TTextesTriEleve t;
  t.Nom = "DUPONT";
  t.Classe = "6A";
  std::string cle;
  // Only the surname and the class are filled in. Kinds 0 and 1 both give the surname, and the
  // kinds whose text is empty give "zzzz" so that such students end up last.
  const std::pair<int32_t, std::string> cas[] = {{1, "DUPONT"}, {0, "DUPONT"}, {2, "zzzz"}, {3, "6A"}, {5, "zzzz"}, {7, "zzzz"}};
  for (const auto& [genre, attendu] : cas) {
    ASSERT_TRUE(CleTriListeElevesSelection(genre, t, false, cle)) << genre;
    EXPECT_EQ(cle, attendu) << genre;
  }
  // False means that the column offers no key at all, which is different from the "zzzz" of an
  // empty text.
  EXPECT_FALSE(CleTriListeElevesSelection(6, t, false, cle));
}

TEST(CompteurListeElevesSelection, OnlyTheNumbersWhenTheTitleDoesNotFit) {
  // A fixed 6 pixels per character makes the limits easy to work out: the full text has 15
  // characters, 90 pixels, which fits in 200 but not in 60, while "3 / 25" needs only 36.
  const auto mesure = [](const std::string& t) { return int32_t(t.size()) * 6; };
  EXPECT_EQ(CompteurListeElevesSelection("Eleves", 3, 25, 200, mesure), "Eleves : 3 / 25");
  EXPECT_EQ(CompteurListeElevesSelection("Eleves", 3, 25, 60, mesure), "3 / 25");
}

// ---------------------------------------------------------------- docked in a window

// The school year as the displayed period.
struct EcnLstEleveSourceAnnee : TSourceListeEleves {
  // The kind of period asked for is ignored: each request gets the same start and an end 364 days
  // later, the dates the fixture also gives to the group memberships.
  void DonnerPeriode(uint8_t, double& debut, double& fin) override {
    debut = JourScolaire(9, 2);
    fin = JourScolaire(9, 2) + 364;
  }
};

// Class 6A with DURAND, BERNARD and ALBERT, class 6B with CARON; groups G1 (BERNARD, CARON) and
// G2 (BERNARD).
class ListeElevesSelectionDockee : public essai::SelectionDeTest {
 protected:
  // The label, country, place and regime tables are set up here, after the base class has done its
  // own part of this step.
  void AvantBase() override {
    SelectionDeTest::AvantBase();
    essai::InitialiserTablesLibellesSconet();
    InitialiserPays();
    InitialiserLieu();
    InitialiserRegimeEleve();
  }
  void SetUp() override {
    SelectionDeTest::SetUp();
    hoteEcrans = std::make_unique<THoteEcransEssai>();
    hoteEcrans->Hauteur = 460;
    // The previous state is kept because Source is about to point to a member of this fixture,
    // which must not stay referenced once the test object is gone.
    etatMembres = EtatListeEleves();
    EtatListeEleves().Source = &source;
    a = CreerC("6A");
    b = CreerC("6B");
    g1 = CreerG("G1");
    g2 = CreerG("G2");
    // Class memberships run to FIN_DES_TEMPS, group memberships only to the end of the year. The
    // order of creation fixes the indexes used below: eleves[0] DURAND, [1] BERNARD, [2] ALBERT,
    // [3] CARON.
    const double s = JourScolaire(9, 2), f = s + 364;
    for (const char* nom : {"DURAND", "BERNARD", "ALBERT"}) {
      eleves.push_back(CreerE(nom));
      EXPECT_TRUE(CreerRelationClasseEleve(a, eleves.back(), s, FIN_DES_TEMPS));
    }
    eleves.push_back(CreerE("CARON"));
    EXPECT_TRUE(CreerRelationClasseEleve(b, eleves.back(), s, FIN_DES_TEMPS));
    AffecterEleveAGroupe(eleves[1], g1, s, f);
    AffecterEleveAGroupe(eleves[3], g1, s, f);
    AffecterEleveAGroupe(eleves[1], g2, s, f);
    Selectionner(3, {a});
    OngletCourant = 5;
    hote = new TForm(&Application());
    hote->SetBounds(0, 0, 260, 460);
    hote->SetColor(clWhite);
    hote->Show();
  }
  void TearDown() override {
    ModifierProfesseurConnecte(0);
    // Hiding comes before the host is deleted, because it hands the docked panel back to its own
    // form; otherwise the panel would still have the deleted host as its parent.
    MasquerListeElevesSelection();
    MasquerMultiSelection();
    delete hote;
    DetruireFichesEnAttente();
    LibererTablesListeElevesSelection();
    EtatListeElevesSelection() = {};
    ElevesComparesGraphique().clear();
    // A test may have installed its own averages function, so the one copied when the fixture was
    // constructed is put back.
    MoyenneListeElevesSelection = moyenne;
    ActualiserListeElevesSelection = nullptr;
    TCrochetsEcrans& c = CrochetsEcrans();
    // The hooks installed under "essai" write to a vector local to their test, so they must not
    // outlive it. RecapAbsRetAffiche is not in this list: the tests that install it remove it
    // themselves.
    RetirerCrochets("essai", c.ActualiserBulletinSurSelection, c.ActualiserReleveSurSelection, c.ActualiserHistoriqueNotes,
                    c.ActualiserRecapitulatifElevesClasse, c.ActualiserResultatClasseGraphique,
                    c.ActualiserInfosCompetenceSurSelection, c.ActualiserDossierEleveSurSelection);
    FermerFicheInfosEleve();
    FicheInfosEleveAffichee = false;
    PageInfosEleve = 0;
    LibererFichesALiberer();
    EtatListeEleves() = etatMembres;
    ContextePeriodeEcrans() = contextePeriode;
    for (uint8_t g : {3, 4, 5}) LibererListeNumeros(ListesAnnexes[g].Selection);
    hoteEcrans.reset();
    SelectionDeTest::TearDown();
  }

  // Makes the given side list the current one and replaces its selection. The selections of the
  // other lists are left as they were, so a test can prepare several in turn; the last call
  // decides which list is current.
  static void Selectionner(uint8_t genre, const std::vector<uint32_t>& numeros) {
    GenreListeAnnexe = genre;
    ReinitialiserListeNumeros(ListesAnnexes[genre].Selection);
    for (uint32_t n : numeros) AjouterDansListeNumeros(n, ListesAnnexes[genre].Selection);
  }
  // Valid only once the list has been shown: until then FicheListeElevesSelection is null.
  static TLumStringList& Liste() { return *FicheListeElevesSelection->ListeElevesSelection->Liste(); }
  // The surname of each row, in the list's order.
  static std::vector<std::string> Noms() {
    std::vector<std::string> noms;
    TGestionAffichageListe& g = FicheListeElevesSelection->Gestion();
    // The rows are counted again first, since the loop takes its end from NombreLignes. Positions
    // start at 1.
    g.CompterLignes();
    for (int32_t p = 1; p <= g.NombreLignes; ++p) {
      std::string t;
      g.DonnerTexteCelluleAPosition("ColAffichageNomEleve", uint32_t(p), t);
      noms.push_back(t);
    }
    return noms;
  }
  static std::vector<uint32_t> Entree5() {
    std::vector<uint32_t> v;
    for (uint32_t i = 1; i <= ListesAnnexes[5].Selection.nombre; ++i)
      v.push_back(DonnerElementListeNumeros(ListesAnnexes[5].Selection, i));
    return v;
  }
  // Row 1 is the first student: with one fixed row, ligne + FixedRows() - 1 gives grid row 1. The
  // cell's rectangle is read after the waiting messages are handled, so the click lands where the
  // row is now.
  void Cliquer(int32_t ligne, TShiftState etat = 0) {
    TLumStringList& l = Liste();
    session->advance(600);
    session->processMessages();
    const TRect r = l.DonnerRectCellule(0, ligne + l.FixedRows() - 1);
    session->click(&l, {r.Left + 5, r.Top + 5}, mbLeft, etat);
  }

  EcnLstEleveSourceAnnee source;
  TEtatListeEleves etatMembres;
  // Copied when the test object is constructed, before SetUp runs, so TearDown gives back the
  // period as it was before the test.
  TContextePeriodeEcrans contextePeriode = ContextePeriodeEcrans();
  std::unique_ptr<THoteEcransEssai> hoteEcrans;
  TForm* hote = nullptr;
  std::function<int32_t(uint32_t, uint32_t)> moyenne = MoyenneListeElevesSelection;
  uint32_t a = 0, b = 0, g1 = 0, g2 = 0;
  std::vector<uint32_t> eleves;   // DURAND, BERNARD, ALBERT, CARON
};

TEST_F(ListeElevesSelectionDockee, ARefreshWhileHiddenDoesNothingAndASecondShowingKeepsTheFirst) {
  // The list has not been shown yet, so the refresh must create neither the form nor the selection
  // table.
  RafraichirListeElevesSelection(true);
  EXPECT_EQ(FicheListeElevesSelection, nullptr);
  EXPECT_EQ(EtatListeElevesSelection().Selection, nullptr);

  AfficherListeElevesSelection(hote);
  TFicheListeElevesSelection* premiere = FicheListeElevesSelection;
  AfficherListeElevesSelection(hote);
  EXPECT_EQ(FicheListeElevesSelection, premiere);
  EXPECT_EQ(premiere->PanelElevesSelection->Parent(), hote);
  EXPECT_EQ(Noms(), (std::vector<std::string>{"ALBERT", "BERNARD", "DURAND"}));

  // Hidden: the panel goes back, the tables are freed and a refresh does nothing.
  MasquerListeElevesSelection();
  EXPECT_EQ(premiere->PanelElevesSelection->Parent(), premiere);
  EXPECT_EQ(EtatListeElevesSelection().Selection, nullptr);
  EXPECT_EQ(EtatListeElevesSelection().Tri, nullptr);
  // The refresh now goes through the global function other screens can call, which is still set
  // after hiding; the table staying null shows that the call had no effect.
  ActualiserListeElevesSelection(true);
  EXPECT_EQ(EtatListeElevesSelection().Selection, nullptr);
}

TEST_F(ListeElevesSelectionDockee, NothingSelectedInTheSideListGivesNoRowAndTheTotalOfStudents) {
  Selectionner(3, {});
  AfficherListeElevesSelection(hote);
  EXPECT_EQ(Liste().RowCount() - Liste().FixedRows(), 0);
  EXPECT_TRUE(Entree5().empty());
  EXPECT_EQ(EtatListeElevesSelection().EleveCopie.Nom.Lire(), "");
  // The total counts the students of the whole base, the three of 6A and CARON, and not those of
  // the selected classes.
  const std::string titre = FicheListeElevesSelection->LabelElevesSelection->Caption();
  EXPECT_NE(titre.find("0 / 4"), std::string::npos) << titre;
}

TEST_F(ListeElevesSelectionDockee, InvertingTheSortTwiceComesBack) {
  AfficherListeElevesSelection(hote);
  TFicheListeElevesSelection& f = *FicheListeElevesSelection;
  f.ListeElevesSelectionSurInverserTri(f.ListeElevesSelection, TriChange1);
  EXPECT_EQ(Noms(), (std::vector<std::string>{"DURAND", "BERNARD", "ALBERT"}));
  f.ListeElevesSelectionSurInverserTri(f.ListeElevesSelection, TriChange1);
  EXPECT_EQ(Noms(), (std::vector<std::string>{"ALBERT", "BERNARD", "DURAND"}));
  // The second inversion also restores the sort key number, not just the order of the rows.
  EXPECT_EQ(EtatListeElevesSelection().CleTri, 1);
}

TEST_F(ListeElevesSelectionDockee, AStudentOfTwoSelectedGroupsHasOneRow) {
  // BERNARD belongs to both groups and would appear twice if the rows were simply added group by
  // group.
  Selectionner(4, {g1, g2});
  AfficherListeElevesSelection(hote);
  EXPECT_EQ(Noms(), (std::vector<std::string>{"BERNARD", "CARON"}));
}

TEST_F(ListeElevesSelectionDockee, TypeAheadPastEverySurnameGivesTheLastRow) {
  AfficherListeElevesSelection(hote);
  TFicheListeElevesSelection& f = *FicheListeElevesSelection;
  // The answer is a row counted from 1: BERNARD is row 2 of ALBERT, BERNARD, DURAND, and a text
  // after every surname falls back to row 3. With no rows at all the answer is -1.
  EXPECT_EQ(f.ListeElevesSelectionSurParseur(f.ListeElevesSelection, "ZZZ"), 3);
  EXPECT_EQ(f.ListeElevesSelectionSurParseur(f.ListeElevesSelection, "BE"), 2);
  Selectionner(3, {});
  RafraichirListeElevesSelection(true);
  EXPECT_EQ(f.ListeElevesSelectionSurParseur(f.ListeElevesSelection, "A"), -1);
}

// Two rows selected: entry 5 holds their students, their groups are selected (the classes side
// list keeps its own), and the shown screens are refreshed in their fixed order.
TEST_F(ListeElevesSelectionDockee, SelectingTwoRowsFillsEntry5AndRefreshesTheScreensInOrder) {
  std::vector<std::string> appels;
  TCrochetsEcrans& c = CrochetsEcrans();
  // Builds a hook that notes its name. The name is captured by value and the vector by reference,
  // so all the hooks write to one list in the order they are called.
  const auto noter = [&appels](const char* nom) { return [&appels, nom] { appels.push_back(nom); }; };
  c.ActualiserBulletinSurSelection.Installer("essai", noter("bulletin"));
  c.ActualiserReleveSurSelection.Installer("essai", noter("releve"));
  // This hook receives a flag; the exclamation mark would show a call made with true, and the
  // expected order below wants the call made with false.
  c.ActualiserHistoriqueNotes.Installer("essai", [&appels](bool r) { appels.push_back(r ? "historique!" : "historique"); });
  c.ActualiserDossierEleveSurSelection.Installer("essai", noter("dossier"));
  c.ActualiserRecapitulatifElevesClasse.Installer("essai", noter("recapitulatif"));
  c.ActualiserResultatClasseGraphique.Installer("essai", noter("graphique"));
  c.ActualiserInfosCompetenceSurSelection.Installer("essai", noter("competences"));
  AfficherListeElevesSelection(hote);
  // Drops whatever the first showing may have noted, so that only the effect of the clicks is
  // left.
  appels.clear();
  Selectionner(5, {});
  // Selectionner(5, ...) has just made the students list the current one. The classes list must be
  // current again, as in the situation being tested.
  GenreListeAnnexe = 3;
  // BERNARD's group memberships cover these same dates, so both groups lie within the displayed
  // year.
  ContextePeriodeEcrans().DebutAnnee = JourScolaire(9, 2);
  ContextePeriodeEcrans().FinAnnee = JourScolaire(9, 2) + 364;

  Cliquer(1);
  Cliquer(2, ssCtrl);
  // ALBERT and BERNARD: BERNARD's two groups become the groups selection.
  EXPECT_EQ(Entree5(), (std::vector<uint32_t>{eleves[2], eleves[1]}));
  EXPECT_EQ(ElevesComparesGraphique(), (std::vector<uint32_t>{eleves[2], eleves[1]}));
  ASSERT_EQ(ListesAnnexes[4].Selection.nombre, 2u);
  EXPECT_EQ(DonnerElementListeNumeros(ListesAnnexes[4].Selection, 1), g1);
  EXPECT_EQ(DonnerElementListeNumeros(ListesAnnexes[4].Selection, 2), g2);
  const std::vector<std::string> ordre = {"bulletin", "releve",        "historique", "dossier",
                                          "recapitulatif", "graphique", "competences"};
  ASSERT_GE(appels.size(), ordre.size());
  // Only the last calls are compared, because the first click can already have refreshed the same
  // screens.
  EXPECT_EQ(std::vector<std::string>(appels.end() - std::ptrdiff_t(ordre.size()), appels.end()), ordre);
  EXPECT_EQ(FicheListeElevesSelection->TitreSelectionListeElevesSelection->Caption(), "2");

  // With the student file open (its window refreshes itself) only the common screens follow.
  FicheInfosEleveAffichee = true;
  appels.clear();
  ChangerSelectionListeElevesSelection();
  // The first four screens of the fixed order are skipped, and the remaining three keep their
  // relative order.
  EXPECT_EQ(appels, (std::vector<std::string>{"recapitulatif", "graphique", "competences"}));
  FicheInfosEleveAffichee = false;
}

// The student file open on its identity page: a click and a Shift-click on the docked list select
// three students, and the file shows the multi-selection editor for them.
TEST_F(ListeElevesSelectionDockee, ClickAndShiftClickShowTheMultiSelectionEditorOfThreeStudents) {
  OngletCourant = 1;
  PageInfosEleve = 0;
  TFicheAffichageInfosEleve& fiche = OuvrirFicheInfosEleve(&Application());
  // The file is placed to the right of the host, which is 260 wide and starts at 0, so the two
  // windows do not overlap and the clicks reach the list.
  fiche.SetBounds(300, 0, 760, 520);
  fiche.Show();
  AfficherListeElevesSelection(hote);
  Cliquer(1);
  // The Shift-click extends the selection from row 1 to row 3, so BERNARD in between is taken as
  // well.
  Cliquer(3, ssShift);
  ASSERT_NE(FicheAffichageInfosEleveIdentiteMultiSelection, nullptr);
  // rfind with position 0 can only match at the start, so the caption has to begin with the number
  // 3 between spaces.
  EXPECT_EQ(FicheAffichageInfosEleveIdentiteMultiSelection->PanelTitreEleveIdent->Caption().rfind(" 3 ", 0), 0u)
      << FicheAffichageInfosEleveIdentiteMultiSelection->PanelTitreEleveIdent->Caption();
}

// Delete on a row of a group's list takes the student out of the group after the question.
TEST_F(ListeElevesSelectionDockee, DeleteTakesTheStudentOutOfTheSelectedGroup) {
  OngletCourant = 1;
  Selectionner(4, {g1});
  AfficherListeElevesSelection(hote);
  ASSERT_EQ(Noms(), (std::vector<std::string>{"BERNARD", "CARON"}));
  Cliquer(1);
  EXPECT_EQ(Entree5(), std::vector<uint32_t>{eleves[1]});
  // The answer is queued before the key is pressed, because the question is asked while the key is
  // being handled. No script left afterwards proves that the question did appear.
  session->scriptResult(mrYes);
  session->key(VK_DELETE);
  EXPECT_EQ(session->pendingScripts(), 0u);
  const double s = JourScolaire(9, 2);
  EXPECT_FALSE(EstEleveDansGroupe(eleves[1], g1, s, s + 364));
  // The list refreshed itself after the removal; no refresh is called here.
  EXPECT_EQ(Noms(), std::vector<std::string>{"CARON"});
}

// Teacher mode without a teacher record: a surname and a first name typed on the creation row make
// a student of the selected class; a surname already taken is refused.
TEST_F(ListeElevesSelectionDockee, TheCreationRowMakesAStudentInTeacherModeWithoutRecord) {
  OngletCourant = 1;
  // No teacher was created in this base, so number 1 turns on teacher mode without a record behind
  // it.
  ModifierProfesseurConnecte(1);
  AfficherListeElevesSelection(hote);
  TLumStringList& l = Liste();
  std::string nom;
  l.DonnerNomColonneAPosition(3, nom);
  EXPECT_EQ(nom, "ColAffichagedateNaissanceEleve");
  ASSERT_GE(l.FixedRows(), 1);
  // Both entries are queued before the click that starts the creation: the first script types the
  // surname, the second the first name, each ending with Return.
  session->script("nom", [](TSessionHeadless& x) {
    x.typeText("ZOLA");
    x.key(VK_RETURN);
  });
  std::string surLaLigne;
  session->script("prenom", [&surLaLigne](TSessionHeadless& x) {
    // The surname typed stays on the creation row while the first name is typed.
    surLaLigne = TexteCreationListeElevesSelection("ColAffichageNomEleve");
    x.typeText("Anna");
    x.key(VK_RETURN);
  });

  session->advance(600);
  // The creation row is the last fixed row, just above the students, which is why at least one
  // fixed row is required above.
  const TRect r = l.DonnerRectCellule(0, l.FixedRows() - 1);
  session->click(&l, {r.Left + 5, r.Top + 5});
  EXPECT_EQ(session->pendingScripts(), 0u);
  EXPECT_EQ(surLaLigne, "ZOLA");
  // Once the student exists the creation row is empty again, ready for another entry.
  EXPECT_EQ(TexteCreationListeElevesSelection("ColAffichageNomEleve"), "");
  ModifierProfesseurConnecte(0);
  EXPECT_EQ(Noms(), (std::vector<std::string>{"ALBERT", "BERNARD", "DURAND", "ZOLA"}));
}

// Docked into a host that holds the side list, the panel stands under it, its list under its
// title bar and within the host; over the absences recap screen the panel goes to the top and
// its title bar 45 pixels down.
TEST_F(ListeElevesSelectionDockee, ThePanelStandsUnderTheSideListAndItsTitleFollowsTheRecapScreen) {
  auto* laterale = new TLumSortedStringList(hote);
  laterale->SetParent(hote);
  laterale->SetBounds(5, 5, 200, 100);
  // The side list is replaced by one owned by the host, which TearDown deletes. The former pointer
  // has to be back in ListesAnnexes before that.
  TLumSortedStringList* avant = ListesAnnexes[3].Liste;
  ListesAnnexes[3].Liste = laterale;
  AfficherListeElevesSelection(hote);
  TFicheListeElevesSelection& f = *FicheListeElevesSelection;
  // Compares places in screen coordinates, since the panel, its title and its list do not share
  // the same parent.
  const auto ecran = [](const TControl& c) { return c.Parent()->ClientToScreen({c.Left(), c.Top()}); };
  const TControl& panneau = *f.PanelElevesSelection;
  const TControl& titre = *f.PanelTitreElevesSelection;
  const TControl& liste = *f.ListeElevesSelection;
  EXPECT_GT(ecran(panneau).Y, ecran(*laterale).Y + laterale->Height());
  EXPECT_EQ(ecran(titre).Y, ecran(panneau).Y);
  EXPECT_GE(ecran(liste).Y, ecran(titre).Y + titre.Height());
  EXPECT_LE(panneau.Left() + panneau.Width(), hote->ClientWidth());
  EXPECT_LE(panneau.Top() + panneau.Height(), hote->ClientHeight());
  EXPECT_EQ(titre.Width(), panneau.Width());
  EXPECT_GT(liste.Height(), 3 * Liste().DefaultRowHeight());

  CrochetsEcrans().RecapAbsRetAffiche.Installer("essai", [] { return true; });
  // The hook alone moves nothing; the layout has to be computed again for its answer to count, and
  // once more after it is removed.
  DisposerListeElevesSelection();
  EXPECT_LT(ecran(panneau).Y, ecran(*laterale).Y + laterale->Height());
  EXPECT_EQ(ecran(titre).Y, ecran(panneau).Y + 45);
  EXPECT_GE(ecran(liste).Y, ecran(titre).Y + titre.Height());
  CrochetsEcrans().RecapAbsRetAffiche.Retirer("essai");
  DisposerListeElevesSelection();
  EXPECT_EQ(ecran(titre).Y, ecran(panneau).Y);
  MasquerListeElevesSelection();
  ListesAnnexes[3].Liste = avant;
}

// The docked panel is as wide as the list's columns up to the width the host allows, not the
// host's width; over the absences recap screen it ends with the side area (its height and 5
// pixels down from the top), leaving the rest of the host to the recap.
TEST_F(ListeElevesSelectionDockee, TheDockedPanelTakesTheAllowedWidthAndEndsWithTheSideAreaOverTheRecap) {
  const TEtatHoteListeClasses etat = EtatHoteListeClasses();
  const int32_t hauteurLaterale = HauteurDisponibleFenetre;
  AfficherListeElevesSelection(hote);
  TFicheListeElevesSelection& f = *FicheListeElevesSelection;
  const TControl& panneau = *f.PanelElevesSelection;
  const TControl& liste = *f.ListeElevesSelection;
  const auto gauche = [](const TControl& c) { return c.Parent()->ClientToScreen({c.Left(), c.Top()}).X; };
  const auto haut = [](const TControl& c) { return c.Parent()->ClientToScreen({c.Left(), c.Top()}).Y; };
  const TPoint hoteEcran = hote->ClientToScreen({0, 0});
  // The natural width of the panel: the columns measured with practically no limit, plus what the
  // panel takes around its list.
  const int32_t contenu = Liste().TailleContenu(10000, 10000).X + panneau.Width() - liste.Width();
  // These two bounds make the cases below meaningful: 120 must really cut the panel, and the full
  // contents must fit in the host so that 2000 does not.
  ASSERT_GT(contenu, 120);
  ASSERT_LT(contenu, hote->ClientWidth() - 10);
  for (int32_t autorisee : {120, 2000}) {
    SCOPED_TRACE(autorisee);
    EtatHoteListeClasses().LargeurAutorisee = autorisee;
    DisposerListeElevesSelection();
    EXPECT_EQ(gauche(panneau), hoteEcran.X + 5);
    EXPECT_EQ(panneau.Width(), std::min(autorisee, contenu));
    EXPECT_LE(gauche(liste) + liste.Width(), gauche(panneau) + panneau.Width());
    // The panel reaches down to one pixel above the bottom of the host's client area, whatever its
    // width.
    EXPECT_EQ(haut(panneau) + panneau.Height(), hoteEcran.Y + hote->ClientHeight() - 1);
  }

  EtatHoteListeClasses().LargeurAutorisee = 120;
  HauteurDisponibleFenetre = 200;
  CrochetsEcrans().RecapAbsRetAffiche.Installer("essai", [] { return true; });
  DisposerListeElevesSelection();
  // The height is the side area's 200 plus 5, so a panel starting 5 pixels down ends at 210, the
  // limit the list must respect below.
  EXPECT_EQ(std::vector<int32_t>({gauche(panneau), haut(panneau), panneau.Width(), panneau.Height()}),
            std::vector<int32_t>({hoteEcran.X, hoteEcran.Y + 5, 120, 205}));
  EXPECT_LE(haut(liste) + liste.Height(), hoteEcran.Y + 210);
  EXPECT_GT(liste.Height(), 3 * Liste().DefaultRowHeight());
  session->processMessages();
  VerifierImageReference(*session, *hote, "liste_eleves_selection_recapitulatif");
  // TearDown restores neither this hook, nor the available height, nor the state of the classes
  // list host, so a value left here would change the layout in later tests.
  CrochetsEcrans().RecapAbsRetAffiche.Retirer("essai");
  HauteurDisponibleFenetre = hauteurLaterale;
  EtatHoteListeClasses() = etat;
}

// Display tab 4: the averages column; the best first, inverted the lowest first.
TEST_F(ListeElevesSelectionDockee, AveragesSortTheBestFirstOnTab4) {
  OngletCourant = 4;
  const uint32_t durand = eleves[0], bernard = eleves[1];
  // Averages come as the whole part times 256 plus a rest, so 12 * 256 is above 9 * 256 + 50. The
  // negative value stands for no average: ALBERT stays last in both directions. The numbers are
  // captured by value because the function is kept in a global until TearDown.
  MoyenneListeElevesSelection = [=](uint32_t eleve, uint32_t) -> int32_t {
    return eleve == durand ? 12 * 256 : eleve == bernard ? 9 * 256 + 50 : -2;
  };
  // Set before the list is shown, so that its very first fill is already sorted by average.
  EtatListeElevesSelection().ColonneTri = "ColAffichageMoyenneEleve";
  AfficherListeElevesSelection(hote);
  EXPECT_EQ(Noms(), (std::vector<std::string>{"DURAND", "BERNARD", "ALBERT"}));
  TFicheListeElevesSelection& f = *FicheListeElevesSelection;
  f.ListeElevesSelectionSurInverserTri(f.ListeElevesSelection, TriChange1);
  EXPECT_EQ(Noms(), (std::vector<std::string>{"BERNARD", "DURAND", "ALBERT"}));
  // Back to the best first before the picture is compared, since the reference shows that order.
  f.ListeElevesSelectionSurInverserTri(f.ListeElevesSelection, TriChange1);
  session->processMessages();
  VerifierImageReference(*session, *hote, "liste_eleves_selection_moyennes");
}

}  // namespace
}  // namespace korvale
