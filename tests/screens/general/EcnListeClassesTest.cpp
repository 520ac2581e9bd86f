#include "screens/general/EcnListeClasses.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/structure/KorClasse.h"
#include "screens/general/EcnPeriode.h"
#include "screens/general/HoteEcransDeTest.h"
#include "screens/general/KorColon.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/general/SelectionDeTest.h"
#include "ui/ReferencesImages.h"
#include "ui/forms/AjustementFiches.h"

namespace korvale {
namespace {

std::vector<uint32_t> ListeVers(const TListeNumeros& liste) {
  return std::vector<uint32_t>(liste.valeurs, liste.valeurs + liste.nombre);
}

class ListeClassesLaterale : public essai::SelectionDeTest {
 protected:
  void SetUp() override {
    SelectionDeTest::SetUp();
    hote = std::make_unique<THoteEcransEssai>();
    OngletsAffichage[2].Actualiser = [this](uint8_t p) { actualisations.push_back(p); };
    OngletCourant = 2;
    GenreListeAnnexe = 3;
    c4A = CreerC("4A");
    c4B = CreerC("4B");
    c3A = CreerC("3A");
    CreerFicheListeClasses();
    FicheListeClasses->SetBounds(0, 0, 220, 400);   // the window at its designed size
    FicheListeClasses->Show();
    session->processMessages();
  }
  void TearDown() override {
    LibererFicheListeClasses();
    LibererListeNumeros(ListesAnnexes[3].Selection);
    hote.reset();
    SelectionDeTest::TearDown();
  }
  // A click on data row `ligne` (from 1), with `etat` (Ctrl ...).
  void Cliquer(int32_t ligne, TShiftState etat = 0) {
    TLumStringList& l = FicheListeClasses->Liste();
    session->advance(600);
    const TRect r = l.DonnerRectCellule(1, ligne + l.FixedRows() - 1);
    session->click(&l, {r.Left + 5, r.Top + 5}, mbLeft, etat);
  }
  // The class shown on data row `ligne`.
  static uint32_t ClasseLigne(int32_t ligne) {
    return PositionnerXi(TableTriClasses, 1, uint32_t(ligne)) ? uint32_t(LigneDeTri(TableTriClasses).Numero) : 0;
  }

  std::unique_ptr<THoteEcransEssai> hote;
  std::vector<uint8_t> actualisations;
  uint32_t c4A = 0, c4B = 0, c3A = 0;
};

// Clicks and Ctrl-clicks keep the order of selection, the counter and the title; the rows are
// the classes in name order.
TEST_F(ListeClassesLaterale, ClicksKeepTheOrderOfSelection) {
  RemplirListeClasses();
  TFicheListeClasses& f = *FicheListeClasses;
  ASSERT_EQ(f.Liste().RowCount() - f.Liste().FixedRows(), 3);
  EXPECT_EQ(ClasseLigne(1), c3A);
  EXPECT_EQ(ClasseLigne(2), c4A);
  EXPECT_EQ(ClasseLigne(3), c4B);
  Cliquer(2);
  EXPECT_EQ(ListeVers(OrdreSelectionClasses), std::vector<uint32_t>{c4A});
  Cliquer(3, ssCtrl);
  Cliquer(1, ssCtrl);
  EXPECT_EQ(ListeVers(OrdreSelectionClasses), (std::vector<uint32_t>{c4A, c4B, c3A}));
  EXPECT_EQ(f.TitreSelectionListeClasses->Caption(), "3");
  Cliquer(3, ssCtrl);
  EXPECT_EQ(ListeVers(OrdreSelectionClasses), (std::vector<uint32_t>{c4A, 0, c3A}));
  EXPECT_EQ(f.TitreSelectionListeClasses->Caption(), "2");
  EXPECT_NE(f.LabelClasses->Caption().find("3 / 3"), std::string::npos) << f.LabelClasses->Caption();
  EXPECT_FALSE(actualisations.empty());
  for (uint8_t p : actualisations) EXPECT_EQ(p, 1);
  // Every title and cell whole: each column as wide as its texts, the list inside its window.
  EXPECT_EQ(ControlerAjustementFiche(f), std::vector<std::string>{});
  VerifierImageReference(*session, f, "liste_classes_laterale");

  // A refill keeps the selection.
  RemplirListeClasses();
  std::vector<uint32_t> selection = ListeVers(ListesAnnexes[3].Selection);
  EXPECT_EQ(selection, (std::vector<uint32_t>{std::min(c4A, c3A), std::max(c4A, c3A)}));
  EXPECT_EQ(f.Liste().DonnerNombreLignesSelectionnees(), 2);
}

// The navigation panel's class combo shows the side list's rows and a pick there makes that
// class the only selected row.
TEST_F(ListeClassesLaterale, NavigationComboFollowsTheSideList) {
  DefinirSourceNavigationEleve(&SourceNavigationEcrans());
  RemplirListeClasses();
  Cliquer(1);
  Cliquer(3, ssCtrl);
  TComboBox combo(&Application());
  TUtilitaireModePleinEcran::RemplirClasses(&combo);
  ASSERT_EQ(combo.Items().Count(), 4);   // the multiple-classes entry first
  EXPECT_EQ(combo.Items()[0], TexteEntreeMultiple());
  EXPECT_EQ(combo.Items()[2], "4A");
  EXPECT_EQ(combo.ItemIndex(), 0);
  combo.SetItemIndex(2);
  TUtilitaireModePleinEcran::ChoisirClasse(&combo);
  EXPECT_EQ(ListeVers(ListesAnnexes[3].Selection), std::vector<uint32_t>{c4A});
  EXPECT_EQ(ListeVers(OrdreSelectionClasses), std::vector<uint32_t>{c4A});
  EXPECT_EQ(FicheListeClasses->Liste().DonnerNombreLignesSelectionnees(), 1);
  EXPECT_EQ(TUtilitaireModePleinEcran::DonnerPositionClasse(), 1);
  DefinirSourceNavigationEleve(nullptr);
}

// The classes of the selected students over the school year become the classes selection;
// nothing moves while the classes list is the current side list.
TEST_F(ListeClassesLaterale, ClassesOfTheSelectedStudents) {
  const uint32_t eleve = Creer("MARTIN", "Paul");
  ASSERT_NE(eleve, 0u);
  ASSERT_TRUE(CreerRelationClasseEleve(c4A, eleve, essai::JourScolaire(9, 2), essai::JourScolaire(1, 31)));
  ASSERT_TRUE(CreerRelationClasseEleve(c3A, eleve, essai::JourScolaire(2, 1), essai::JourScolaire(6, 30)));
  AjouterDansListeNumeros(eleve, ListesAnnexes[5].Selection);
  AjouterDansListeNumeros(c4B, ListesAnnexes[3].Selection);
  ReporterClassesDesElevesSelectionnes();
  EXPECT_EQ(ListeVers(ListesAnnexes[3].Selection), std::vector<uint32_t>{c4B});
  GenreListeAnnexe = 5;
  ReporterClassesDesElevesSelectionnes();
  EXPECT_EQ(ListeVers(ListesAnnexes[3].Selection), (std::vector<uint32_t>{std::min(c4A, c3A), std::max(c4A, c3A)}));
  LibererListeNumeros(ListesAnnexes[5].Selection);
}

// A refill whose walk throws leaves the classes selection as it was; the next refill selects
// those classes again.
TEST_F(ListeClassesLaterale, SelectionSurvivesAWalkThatThrows) {
  RemplirListeClasses();
  Cliquer(1);
  Cliquer(3, ssCtrl);
  const std::vector<uint32_t> avant = ListeVers(ListesAnnexes[3].Selection);
  ASSERT_EQ(avant.size(), 2u);
  SelectionPeriodeEcrans().Genre = 2;
  SelectionPeriodeEcrans().Numero = 1;
  ContextePeriodeEcrans().DatesPeriode = [](uint32_t) -> std::pair<double, double> { throw std::runtime_error("dates"); };
  EXPECT_THROW(RemplirListeClasses(), std::runtime_error);
  EXPECT_EQ(ListeVers(ListesAnnexes[3].Selection), avant);
  ContextePeriodeEcrans().DatesPeriode = nullptr;
  RemplirListeClasses();
  EXPECT_EQ(ListeVers(ListesAnnexes[3].Selection), avant);
  EXPECT_EQ(FicheListeClasses->Liste().DonnerNombreLignesSelectionnees(), 2);
  SelectionPeriodeEcrans() = {};
  ContextePeriodeEcrans() = {};
}

// With the column table, the list shows list kind 6's columns; their cells read the rows.
TEST_F(ListeClassesLaterale, ColumnsOfListKindSix) {
  CreerColonnesListes();
  InitialiserColonnesAffichees();
  CreerFicheListeClasses();
  RemplirListeClasses();
  TGestionAffichageListe& g = FicheListeClasses->Gestion();
  std::string texte;
  g.DonnerTexteCelluleAPosition("ColClasseNom", 2, texte);
  EXPECT_EQ(texte, "4A");
  EXPECT_GE(FicheListeClasses->Liste().DonnerLargeurColonneParNom("ColClasseNom"), 0);
  EXPECT_GE(FicheListeClasses->Liste().DonnerLargeurColonneParNom("ColClasseTauxAbs"), 0);
  LibererFicheListeClasses();
  LibererColonnesListes();
}

// The period panel of the title follows the label's text on tab 1 while the period panel shows
// (5 pixels after it, whatever the title says), and keeps its fixed place elsewhere; the window
// stands in the side area's allowance (under the title, 20 pixels shorter than the room left), as
// wide as the list's columns.
TEST_F(ListeClassesLaterale, ThePeriodPanelFollowsTheTitleOnTabOne) {
  RemplirListeClasses();
  TFicheListeClasses& f = *FicheListeClasses;
  const auto ecranX = [](const TControl& c) { return c.Parent()->ClientToScreen({c.Left(), 0}).X; };
  LargeurClientFenetre = 240;
  HauteurDisponibleFenetre = 180;
  EtatHoteListeClasses().LargeurAutorisee = 1000;
  PanneauPeriodeAffiche = true;
  for (uint8_t onglet : {uint8_t(1), uint8_t(2)}) {
    SCOPED_TRACE(int(onglet));
    OngletCourant = onglet;
    DisposerListeClasses();
    session->processMessages();
    const int32_t droiteLibelle = ecranX(*f.Libelle) + f.Libelle->Canvas().TextWidth(f.Libelle->Caption());
    if (onglet == 1) {
      EXPECT_EQ(ecranX(*f.PanelPeriode), droiteLibelle + 5) << f.Libelle->Caption();
    } else {
      EXPECT_EQ(ecranX(*f.PanelPeriode), f.TitreListe->ClientToScreen({110, 0}).X);
    }
    EXPECT_EQ(f.PanelPeriode->Top(), 0);
    // A longer title moves the following period panel with it, and nothing else.
    const int32_t avant = ecranX(*f.PanelPeriode);
    const TRect fenetre = f.PanelFenetre->BoundsRect();
    AfficherTitreListeLaterale(f, "Divisions", false, 3, 3, " / ");
    ASSERT_NE(f.Libelle->Caption().find("Divisions"), std::string::npos);
    const int32_t plusLong = ecranX(*f.Libelle) + f.Libelle->Canvas().TextWidth(f.Libelle->Caption());
    EXPECT_EQ(ecranX(*f.PanelPeriode), onglet == 1 ? plusLong + 5 : avant);
    EXPECT_EQ(f.PanelFenetre->BoundsRect(), fenetre);
    EXPECT_EQ(f.PanelFenetre->Width(), f.Liste().TailleContenu(1000, 1000).X);
    EXPECT_EQ(f.PanelFenetre->Top(), 30);
    EXPECT_EQ(f.PanelFenetre->Height(), 180 - 20);
  }
  PanneauPeriodeAffiche = false;
  EtatHoteListeClasses() = {};
  LargeurClientFenetre = HauteurDisponibleFenetre = 0;
}

// On tab 1 the period panel that follows the title's text holds nothing (the menus window docks
// the selector over the side area): it takes no room past its gap, so a title that the band
// holds shows whole rather than as its counts alone (the empty panel once kept 40 pixels).
TEST_F(ListeClassesLaterale, TheEmptyPeriodPanelLeavesTheBandToTheTitle) {
  RemplirListeClasses();
  TFicheListeClasses& f = *FicheListeClasses;
  EtatHoteListeClasses().LargeurAutorisee = 1000;
  HauteurDisponibleFenetre = 180;
  PanneauPeriodeAffiche = true;
  OngletCourant = 1;
  const std::string titre = "Divisions : 3 / 3";
  LargeurClientFenetre = 400;
  DisposerListeClasses();
  f.Libelle->Canvas().Font = f.Libelle->Font();
  const int32_t texte = f.Libelle->Canvas().TextWidth(titre);
  // The band: the window's width less the title strip's margins, the columns button, the count
  // box, the label's 2 pixels in and the gap before the period panel.
  const int32_t horsBande = LargeurClientFenetre - (f.TitreListe->ClientWidth() - 2) + 5;
  for (const int32_t marge : {0, 4}) {
    SCOPED_TRACE(marge);
    LargeurClientFenetre = horsBande + texte + marge;
    f.SetBounds(0, 0, LargeurClientFenetre, 400);   // the window as wide as the band it stands for
    EtatHoteListeClasses().LargeurAutorisee = LargeurClientFenetre - 10;
    DisposerListeClasses();
    AfficherTitreListeLaterale(f, "Divisions", false, 3, 3, " / ");
    session->processMessages();
    EXPECT_EQ(f.Libelle->Caption(), titre);
    EXPECT_EQ(f.PanelPeriode->Width(), 0);
    EXPECT_EQ(ControlerAjustementFiche(f), std::vector<std::string>{});
    session->snapshot(f, essai::CheminEssai("liste_classes_onglet1_" + std::to_string(marge) + ".png"));
  }
  // One pixel short, the counts alone.
  LargeurClientFenetre = horsBande + texte - 1;
  DisposerListeClasses();
  AfficherTitreListeLaterale(f, "Divisions", false, 3, 3, " / ");
  EXPECT_EQ(f.Libelle->Caption(), "3 / 3");
  PanneauPeriodeAffiche = false;
  EtatHoteListeClasses() = {};
  LargeurClientFenetre = HauteurDisponibleFenetre = 0;
}

// With no selected row the selection is empty, the class table stands on the first class of key
// 2 and the display is still refreshed.
TEST_F(ListeClassesLaterale, NoSelectedRowLeavesTheFirstClassCurrent) {
  RemplirListeClasses();
  actualisations.clear();
  RechercherClasse(TableClasse().DonnerIdent(c4B));
  LireSelectionListeClasses();
  EXPECT_EQ(ListesAnnexes[3].Selection.nombre, 0u);
  EXPECT_EQ(TableClasse().NumeroCourant(), c3A);
  EXPECT_EQ(actualisations, std::vector<uint8_t>{1});
  EXPECT_EQ(OrdreSelectionClasses.nombre, 0u);
}

// The combo lists every class but the first of key 2 (the blank one), and a class is shown at
// its key-2 position less 2.
TEST_F(ListeClassesLaterale, ComboOfClassNames) {
  TComboBox combo(&Application());
  RemplirComboClasses(combo);
  ASSERT_EQ(combo.Items().Count(), 3);
  EXPECT_EQ(combo.Items()[0], "3A");
  SelectionnerClasseDansCombo(c3A, combo);
  EXPECT_EQ(combo.ItemIndex(), 0);
  SelectionnerClasseDansCombo(c4B, combo);
  EXPECT_EQ(combo.ItemIndex(), 2);
  SelectionnerClasseDansCombo(0, combo);
  EXPECT_EQ(combo.Text(), "");
}

// On tab 6 in administration mode with the value 2 the rows keep empty sort texts; elsewhere the
// name column's sort text is the class name.
TEST_F(ListeClassesLaterale, SortTextsFollowTheContext) {
  OngletsAffichage[6].Valeur = 2;
  OngletCourant = 6;
  RemplirListeClasses();
  ASSERT_TRUE(PositionnerXi(TableTriClasses, 1, 1));
  EXPECT_EQ(LigneDeTri(TableTriClasses).Cle1.Lire(), "");
  OngletCourant = 2;
  RemplirListeClasses();
  ASSERT_TRUE(PositionnerXi(TableTriClasses, 1, 1));
  EXPECT_EQ(LigneDeTri(TableTriClasses).Cle1.Lire(), "3A");
  EXPECT_EQ(LigneDeTri(TableTriClasses).Cle2.Lire(), "3A");

  // On the principal teacher's column a class without one comes last; the row keeps its class.
  const uint32_t professeur = CreerP("ZOLA");
  ASSERT_TRUE(TableClasse().SurReference(c4B, [professeur] { return ModifierProfesseursPrincipauxClasse(professeur, 0); }));
  ColonneTriClasses = "ColClasseProfPrincipal";
  RemplirClesDeTriClasses(TableTriClasses);
  std::vector<std::pair<uint32_t, std::string>> lignes;
  for (uint32_t p = 1; PositionnerXi(TableTriClasses, 1, p); ++p)
    lignes.emplace_back(uint32_t(LigneDeTri(TableTriClasses).Numero), LigneDeTri(TableTriClasses).Cle1.Lire());
  ASSERT_EQ(lignes.size(), 3u);
  EXPECT_EQ(lignes[0].first, c4B);
  EXPECT_NE(lignes[0].second.find("ZOLA"), std::string::npos);
  EXPECT_EQ(lignes[1].second, "zzzz");
  EXPECT_EQ(lignes[2].second, "zzzz");
}

}  // namespace
}  // namespace korvale
