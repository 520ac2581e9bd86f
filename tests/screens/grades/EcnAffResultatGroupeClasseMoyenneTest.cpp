#include "screens/grades/EcnAffResultatGroupeClasseMoyenne.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "screens/InitialisationEcrans.h"
#include "screens/general/EcnPeriode.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistreEcrans.h"
#include "screens/general/RegistresFiches.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "screens/grades/KorAffNote.h"
#include "tests/domain/grades/MoyennesDeTest.h"
#include "tests/screens/general/PageEcranDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/controls/LumSpeedButton.h"
#include "ui/entry/ChampsSaisieNote.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorPeriodesClasse.h"
#include "domain/reference/KorRelationPeriodeClasse.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorMetaMatiere.h"
#include "users/DroitsSession.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/Menus.h"
#include "ui/lists/LumSortedStringList.h"
#include "ui/lists/LumStringList.h"

namespace korvale {
namespace {

using essai::N;

// The 6A maths service of MARTIN with three students graded in the first trimester, the UI
// started; the results hooks given back after each test.
class GrilleResultats : public essai::MoyennesDeTest {
 protected:
  void SetUp() override {
    MoyennesDeTest::SetUp();
    InitialiserComposantsUI();
    InstallerConversionsNotesEcrans();
    crochets_ = CrochetsResultats();
    for (const char* nom : {"ALAIN", "BRUNO", "CLAIRE"}) eleves.push_back(Eleve(nom, classe));
    ASSERT_NE(Devoir(service, {{eleves[0], N(12)}, {eleves[1], N(9, 50)}, {eleves[2], N(15)}}), 0u);
  }
  void TearDown() override {
    CrochetsResultats() = crochets_;
    LibererFichesALiberer();
    DonnerConversionsNotes() = {};
    FinaliserComposantsUI();
    MoyennesDeTest::TearDown();
  }
  TSessionHeadless s;
  std::vector<uint32_t> eleves;

 private:
  TCrochetsResultats crochets_;
};

// No class selected: only the title; the lists are hidden and the sub-services button disabled.
TEST_F(GrilleResultats, NoClassShowsOnlyTheTitle) {
  TFicheAffichageResultatGroupeClasseMoyenne f(&Application());
  f.ActualiserResultats(GENRE_RESULTAT_CLASSES, {}, false);
  EXPECT_EQ(f.PanelTitre->Caption(), "S\xC3\xA9lectionnez une classe");
  EXPECT_FALSE(f.PanelGrilleNote->Visible());
  EXPECT_FALSE(f.PanelAffichageMoyenne->Visible());
  EXPECT_FALSE(f.CmdOptionSousService->Enabled());
}

// One class: a line per student, the name and average columns and one per service; several
// classes: class lines and one column per subject family.
TEST_F(GrilleResultats, OneClassThenSeveralClasses) {
  TFicheAffichageResultatGroupeClasseMoyenne f(&Application());
  f.ActualiserResultats(GENRE_RESULTAT_CLASSES, {classe}, false);
  EXPECT_TRUE(f.PanelGrilleNote->Visible());
  EXPECT_EQ(f.ListeEleves->Liste()->RowCount() - f.ListeEleves->Liste()->FixedRows(), 3);
  EXPECT_EQ(f.ListeEleves->Liste()->DonnerNombreColonnes(), 3);
  EXPECT_EQ(f.PanelTitre->Caption(), "\xC3\x89l\xC3\xA8ves de la classe 6A");
  const uint32_t b = CreerC("6B");
  Eleve("DENIS", b);
  f.ActualiserResultats(GENRE_RESULTAT_CLASSES, {classe, b}, false);
  EXPECT_EQ(f.ListeEleves->Liste()->RowCount() - f.ListeEleves->Liste()->FixedRows(), 2);
  EXPECT_TRUE(f.Donnees.Services.ParFamille);
  EXPECT_EQ(f.Donnees.ModeEleves, 0);
}

// The optional columns of one class: the rank (empty without an average) and the lateness count
// (empty when 0) come before the general average; several classes show none of them.
TEST_F(GrilleResultats, OptionalColumnsOfOneClass) {
  Eleve("DENIS", classe);
  TFicheAffichageResultatGroupeClasseMoyenne f(&Application());
  f.AvecRang = f.AvecRetards = true;
  f.ActualiserResultats(GENRE_RESULTAT_CLASSES, {classe}, false);
  ASSERT_EQ(f.Donnees.ColonnesFixes,
            (std::vector<EColonneResultat>{EColonneResultat::Nom, EColonneResultat::Retards, EColonneResultat::Rang,
                                           EColonneResultat::MoyenneGenerale}));
  EXPECT_EQ(f.ListeEleves->Liste()->DonnerNombreColonnes(), 5);
  std::vector<std::string> rangs, retards;
  for (uint32_t ligne = 1; ligne <= 4; ++ligne) {
    rangs.push_back(f.TexteEleve("3", ligne));
    retards.push_back(f.TexteEleve("2", ligne));
  }
  EXPECT_EQ(rangs, (std::vector<std::string>{"2", "3", "1", ""}));  // 12, 9.50, 15, none
  EXPECT_EQ(retards, (std::vector<std::string>{"", "", "", ""}));
  EXPECT_EQ(f.TexteEleve("4", 3), NoteVersChaine(N(15), false, true));
  EXPECT_EQ(f.TexteEleve("5", 3), NoteVersChaine(N(15), false, true));
  f.ActualiserResultats(GENRE_RESULTAT_CLASSES, {classe, CreerC("6B")}, false);
  EXPECT_EQ(f.Donnees.ColonnesFixes.size(), 2u);
}

// A group service of students of two classes: the group-average line shows, under the profile
// panel, the whole group's average beside the class's own.
TEST_F(GrilleResultats, GroupAverageOfAGroupSpanningTwoClasses) {
  const uint32_t b = CreerC("6B"), groupe = CreerG("Latin");
  const uint32_t deA = eleves[0], deB = Eleve("DENIS", b);
  for (uint32_t e : {deA, deB}) AffecterEleveAGroupe(e, groupe, essai::JourScolaire(9, 2), FIN_DES_TEMPS);
  const uint32_t latin = Service(CreerM("LATIN"), prof, 0, groupe);
  ASSERT_NE(latin, 0u);
  TDescriptionDevoir devoir;
  devoir.Service = latin;
  devoir.Date = essai::JourScolaire(10, 1);
  std::vector<TElementServiceDevoir> parties;
  for (uint32_t partie : ListerServicesRegroupes(latin)) parties.push_back({partie, 1, 0});
  ASSERT_EQ(parties.size(), 2u);
  ASSERT_TRUE(CreerDevoirAvecServices(devoir, parties));
  const uint32_t d = TableDevoir().NumeroCourant();
  ASSERT_TRUE(CreerNoteDEleve(N(10), deA, d, false));
  ASSERT_TRUE(CreerNoteDEleve(N(16), deB, d, false));
  TFicheAffichageResultatGroupeClasseMoyenne f(&Application());
  f.ActualiserResultats(GENRE_RESULTAT_CLASSES, {classe}, false);
  EXPECT_FALSE(f.ListeMoyennesDesGroupes->Visible());  // no profile panel
  CrochetsResultats().ProfilClasseActif = [] { return true; };
  f.ActualiserResultats(GENRE_RESULTAT_CLASSES, {classe}, false);
  EXPECT_TRUE(f.ListeMoyennesDesGroupes->Visible());
  // It stands under the averages list, which then has no bar of its own.
  EXPECT_EQ(f.ListeMoyennesDesGroupes->Top(), f.ListeMoyennes->Top() + f.ListeMoyennes->Height());
  EXPECT_EQ(f.ListeMoyennes->ScrollBars(), ssNone);
  EXPECT_EQ(f.ListeMoyennesDesGroupes->Top() + f.ListeMoyennesDesGroupes->Height(), f.PanelAffichageMoyenne->ClientHeight());
  const std::vector<std::size_t> ordre = DonnerOrdreServicesResultat();
  std::size_t place = ordre.size();
  for (std::size_t i = 0; i < ordre.size(); ++i)
    if (f.Donnees.Services.Lignes[ordre[i]].GroupeMultiClasses) place = i;
  ASSERT_LT(place, ordre.size());
  const std::string colonne = std::to_string(f.Donnees.ColonnesFixes.size() + place + 1);
  EXPECT_EQ(f.TexteMoyenneGroupe(colonne), NoteVersChaine(N(13), false, true));
  EXPECT_EQ(f.TexteMoyenne(colonne, 1), NoteVersChaine(N(10), false, true));
}

// The results screen as the program installs it, docked in a display area of the results tab.
class EcranResultats : public GrilleResultats {
 protected:
  void SetUp() override {
    GrilleResultats::SetUp();
    InitialiserEcrans();
    essai::OuvrirPageEcran(hote, fenetre, zone, 900, 560);
    ongletAvant = OngletCourant;
    OngletCourant = 5;
  }
  void TearDown() override {
    if (FicheAffichageResultatGroupeClasseMoyenne) EcranEnregistre("Resultats")->Fermer();
    ReinitialiserListeNumeros(ListesAnnexes[3].Selection);
    OngletCourant = ongletAvant;
    LibererFichesALiberer();
    fenetre.reset();
    hote.reset();
    TerminerEcrans();
    GrilleResultats::TearDown();
  }
  std::unique_ptr<THoteEcransEssai> hote;
  std::unique_ptr<TForm> fenetre;
  TPanel* zone = nullptr;
  uint8_t ongletAvant = 0;
};

// A class and a group with no service show their students' lines with the fixed columns alone
// (every column of the grid is then one of its fixed columns), and a class with a service shown
// after them has its service column back, in either order.
TEST_F(EcranResultats, AClassOrAGroupWithoutServiceShowsItsStudentsWithoutSubjectColumns) {
  const uint32_t sansService = CreerC("6C"), groupe = CreerG("Chorale");
  const uint32_t zoe = Eleve("ZOE", sansService);
  AffecterEleveAGroupe(zoe, groupe, essai::JourScolaire(9, 2), FIN_DES_TEMPS);
  AjouterEnFinDeListeNumeros(sansService, ListesAnnexes[3].Selection);
  const TEcranEnregistre* ecran = EcranEnregistre("Resultats");
  ASSERT_NE(ecran, nullptr);
  ASSERT_NO_THROW(ecran->Afficher(zone));
  ASSERT_NE(FicheAffichageResultatGroupeClasseMoyenne, nullptr);
  TFicheAffichageResultatGroupeClasseMoyenne& f = *FicheAffichageResultatGroupeClasseMoyenne;
  const struct {
    uint8_t genre;
    uint32_t choix;
    std::size_t lignes, services;
    const char* titre;
  } cas[] = {{GENRE_RESULTAT_CLASSES, sansService, 1, 0, "\xC3\x89l\xC3\xA8ves de la classe 6C"},
             {GENRE_RESULTAT_CLASSES, classe, 3, 1, "\xC3\x89l\xC3\xA8ves de la classe 6A"},
             {GENRE_RESULTAT_GROUPES, groupe, 1, 0, nullptr},
             {GENRE_RESULTAT_CLASSES, sansService, 1, 0, "\xC3\x89l\xC3\xA8ves de la classe 6C"}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.titre ? c.titre : "groupe");
    ASSERT_NO_THROW(f.ActualiserResultats(c.genre, {c.choix}, false));
    EXPECT_TRUE(f.PanelGrilleNote->Visible());
    EXPECT_EQ(f.Donnees.Lignes.size(), c.lignes);
    EXPECT_EQ(f.Donnees.Services.Lignes.size(), c.services);
    EXPECT_EQ(f.ListeEleves->Liste()->DonnerNombreColonnes(), int32_t(f.Donnees.ColonnesFixes.size() + c.services));
    EXPECT_LT(f.ListeEleves->Liste()->FixedCols(), f.ListeEleves->Liste()->ColCount());
    if (c.titre) {
      EXPECT_EQ(f.PanelTitre->Caption(), c.titre);
    }
  }
  EXPECT_NE(f.TexteEleve("1", 1).find("ZOE"), std::string::npos) << f.TexteEleve("1", 1);
}

// One class or one group selected: the docked period selector takes its division (a group's,
// that of its students' classes) before the results are read; several leave it as it stands.
TEST_F(GrilleResultats, ThePeriodSelectorTakesTheDivisionOfItsOneClassOrGroup) {
  EnregistrerFicheAffichagePeriode();
  const TEtatSelectionPeriode avant = SelectionPeriodeEcrans();
  TForm fenetre(&Application());
  TPanel hote(&fenetre);
  hote.SetParent(&fenetre);
  TableClasse().SurReference(classe, [] { return ModifierNotationClasse(DecoupageTrimestre); });
  const uint32_t semestres = CreerC("6S");
  TableClasse().SurReference(semestres, [] { return ModifierNotationClasse(DecoupageSemestre); });
  const uint32_t groupe = CreerG("LATIN S");
  AffecterEleveAGroupe(Eleve("DENIS", semestres), groupe, essai::JourScolaire(9, 2), FIN_DES_TEMPS);
  ASSERT_NE(Service(CreerM("HISTOIRE"), prof, semestres, 0), 0u);
  ASSERT_NE(Service(CreerM("LATIN"), prof, 0, groupe), 0u);
  SelectionPeriodeEcrans().Decoupage = DecoupageTrimestre;
  AfficherPanneauPeriode(&hote, 0, false);
  TFicheAffichageResultatGroupeClasseMoyenne f(&Application());
  const struct {
    uint8_t genre;
    std::vector<uint32_t> selection;
    uint8_t decoupage;
  } cas[] = {{GENRE_RESULTAT_CLASSES, {semestres}, DecoupageSemestre},
             {GENRE_RESULTAT_CLASSES, {classe}, DecoupageTrimestre},
             {GENRE_RESULTAT_CLASSES, {semestres, classe}, DecoupageTrimestre},
             {GENRE_RESULTAT_GROUPES, {groupe}, DecoupageSemestre}};
  for (const auto& c : cas) {
    f.ActualiserResultats(c.genre, c.selection, false);
    EXPECT_EQ(SelectionPeriodeEcrans().Decoupage, c.decoupage) << c.selection.size() << " " << int(c.genre);
    ASSERT_NE(FicheAffichagePeriode, nullptr);
    EXPECT_EQ(FicheAffichagePeriode->Decoupage, c.decoupage) << c.selection.size() << " " << int(c.genre);
  }
  MasquerPanneauPeriode();
  LibererFichesALiberer();
  SelectionPeriodeEcrans() = avant;
}

// An optional subject's average of exactly 10.00 is shown between parentheses, 10.01 not.
TEST_F(GrilleResultats, OptionalSubjectUpToTenInParentheses) {
  Facultatif(service);
  const uint32_t d = Eleve("DENIS", classe), e = Eleve("EMILE", classe);
  ASSERT_NE(Devoir(service, {{d, N(10)}, {e, N(10, 1)}}, 1, essai::JourScolaire(10, 2)), 0u);
  TFicheAffichageResultatGroupeClasseMoyenne f(&Application());
  f.ActualiserResultats(GENRE_RESULTAT_CLASSES, {classe}, false);
  ASSERT_TRUE(f.Donnees.Services.Lignes.front().OptionDuService);
  std::vector<std::string> textes;
  for (uint32_t ligne = 1; ligne <= 5; ++ligne) textes.push_back(f.TexteEleve("3", ligne));
  EXPECT_NE(std::find(textes.begin(), textes.end(), "(" + NoteVersChaine(N(10), false, true) + ")"), textes.end()) << ::testing::PrintToString(textes);
  EXPECT_NE(std::find(textes.begin(), textes.end(), NoteVersChaine(N(10, 1), false, true)), textes.end()) << ::testing::PrintToString(textes);
}

// In simulation an edit request (a double click) on a service cell whose Zelmark value is a real grade toggles its choice
// (the cell's value becomes the Zelmark one) and refreshes the averages list; no editor opens.
TEST_F(GrilleResultats, SimulationEditRequestTogglesTheChoice) {
  TFicheAffichageResultatGroupeClasseMoyenne f(&Application());
  f.SetBounds(0, 0, 500, 300);
  f.Show();
  f.ActualiserResultats(GENRE_RESULTAT_CLASSES, {classe}, true);
  s.processMessages();
  // The Zelmark values as a harmonisation would give them.
  for (TListesLigneResultat& l : f.Donnees.Listes) {
    ASSERT_EQ(l.MoyennesSimulees.entrees.size(), 1u);
    l.MoyennesSimulees.entrees[0].note = N(11);
    l.MoyennesSimulees.entrees[0].coefficient = NOTE_UN;
  }
  TLumStringList& l = *f.ListeEleves->Liste();
  const int32_t row = l.FixedRows();
  // The service column follows the leading ones (name, general, simulated and Zelmark averages).
  const int32_t colonne = static_cast<int32_t>(f.Donnees.ColonnesFixes.size());
  const std::string nomColonne = std::to_string(colonne + 1);
  const TRect r = l.DonnerRectCellule(colonne, row);
  s.advance(600);
  s.doubleClick(&l, {r.Left + 5, r.Top + 5});
  s.processMessages();
  EXPECT_TRUE(EstChoixSimule(0, 0));
  EXPECT_EQ(DonnerValeurResultat(0, 0), N(11));
  EXPECT_EQ(f.Donnees.Lignes[0].MoyenneSimulee, N(11));
  EXPECT_EQ(f.TexteEleve(nomColonne, 1), NoteVersChaine(N(11), false, true));
  EXPECT_EQ(f.TexteMoyenne(nomColonne, 1), NoteVersChaine(f.Donnees.Services.Lignes.front().MoyenneDeClasse, false, true));
  EXPECT_FALSE(EditionListeEnCours);
  // A double click on the name column changes nothing.
  const TRect nom = l.DonnerRectCellule(0, row);
  s.advance(600);
  s.doubleClick(&l, {nom.Left + 5, nom.Top + 5});
  s.processMessages();
  EXPECT_TRUE(EstChoixSimule(0, 0));
}

// The designed state: one class with a grouping of two services and the statistics lines.
TEST_F(GrilleResultats, Snapshot) {
  const uint32_t physique = Service(CreerM("PHYSIQUE"), prof, classe, 0);
  const uint32_t dessin = Service(CreerM("DESSIN"), prof, classe, 0);
  ASSERT_NE(Devoir(physique, {{eleves[0], N(14)}, {eleves[1], N(7)}, {eleves[2], N(16, 50)}}), 0u);
  ASSERT_NE(Devoir(dessin, {{eleves[0], N(13)}, {eleves[2], N(18)}}), 0u);
  CrochetsResultats().ControleBulletinActif = [] { return true; };
  CrochetsResultats().OrdreBulletin = [=, this](uint32_t s) {
    if (s == service) return TOrdreBulletinService{1, 1, 1, true};
    if (s == physique) return TOrdreBulletinService{1, 2, 1, true};
    return TOrdreBulletinService{2, 0, 0, false};
  };
  CrochetsResultats().NomRegroupement = [](uint32_t) { return std::string("Sciences"); };
  TFicheAffichageResultatGroupeClasseMoyenne f(&Application());
  f.SetBounds(0, 0, 440, 320);
  f.ActualiserResultats(GENRE_RESULTAT_CLASSES, {classe}, false);
  ASSERT_TRUE(f.Donnees.Services.AvecEntetes);
  EXPECT_EQ(f.ListeEleves->Liste()->DonnerNombreColonnes(), 6);
  // The grouping header comes first; its value is the average of its block (12 and 14).
  EXPECT_EQ(f.TexteEleve("3", 1), NoteVersChaine(N(13), false, true));
  f.Show();
  s.processMessages();
  VerifierImageReference(s, f, "resultats_classe");
}


// The sort cursor dropped on the general-average column orders the students by their average;
// a refresh keeps that column.
TEST_F(GrilleResultats, TheSortCursorOrdersTheStudentsByItsColumn) {
  TFicheAffichageResultatGroupeClasseMoyenne f(&Application());
  f.SetBounds(0, 0, 500, 360);
  f.Show();
  f.ActualiserResultats(GENRE_RESULTAT_CLASSES, {classe}, false);
  s.processMessages();
  const auto noms = [&] {
    std::vector<std::string> n;
    for (uint32_t ligne = 1; ligne <= 3; ++ligne) n.push_back(f.TexteEleve("1", ligne));
    return n;
  };
  ASSERT_EQ(noms(), (std::vector<std::string>{"ALAIN P", "BRUNO P", "CLAIRE P"}));
  TImage* image = f.ListeEleves->Curseur(1)->Image;
  const TPoint depart = image->ClientToScreen({image->Width() / 2, image->Height() / 2});
  const TPoint arrivee = f.ListeEleves->Liste()->ClientToScreen({f.ListeEleves->Liste()->DonnerXColonne("2") + 20, 5});
  s.advance(600);
  s.mouseMove(depart);
  s.mouseDown(depart);
  s.mouseMove({arrivee.X, depart.Y}, ssLeft);
  s.mouseUp({arrivee.X, depart.Y});
  EXPECT_EQ(f.ColonneDeTri, "2");
  EXPECT_EQ(noms(), (std::vector<std::string>{"CLAIRE P", "ALAIN P", "BRUNO P"}));  // 15, 12, 9.50
  f.ActualiserResultats(GENRE_RESULTAT_CLASSES, {classe}, false);
  EXPECT_EQ(noms(), (std::vector<std::string>{"CLAIRE P", "ALAIN P", "BRUNO P"}));
  // A sort column that no longer exists falls back to the name.
  f.ColonneDeTri = "9";
  f.ActualiserResultats(GENRE_RESULTAT_CLASSES, {classe}, false);
  EXPECT_EQ(f.ColonneDeTri, "1");
  EXPECT_EQ(noms().front(), "ALAIN P");
}

// Places: the students list as wide as its columns (never wider than its panel), cut to whole
// lines so that the averages stay under it, inside the panel; the lists scroll across together.
TEST_F(GrilleResultats, ComputedPlacesAndScrollingTogether) {
  for (const char* nom : {"DENIS", "EMILE", "FANNY", "GEORGES", "HELENE", "IRENE", "JULES", "KARIM", "LEA", "MARC"})
    Eleve(nom, classe);
  for (const char* matiere : {"FRANCAIS", "ANGLAIS", "HISTOIRE", "SVT", "MUSIQUE", "EPS", "TECHNO", "ESPAGNOL"})
    ASSERT_NE(Devoir(Service(CreerM(matiere), prof, classe, 0), {{eleves[0], N(11)}}), 0u);
  TFicheAffichageResultatGroupeClasseMoyenne f(&Application());
  f.SetBounds(0, 0, 360, 400);
  f.Show();
  f.ActualiserResultats(GENRE_RESULTAT_CLASSES, {classe}, false);
  s.processMessages();
  TLumStringList& l = *f.ListeEleves->Liste();
  const int32_t largeurPanneau = f.PanelGrilleNote->ClientWidth(), hauteurPanneau = f.PanelGrilleNote->ClientHeight();
  EXPECT_EQ(f.ListeEleves->Left(), 3);
  EXPECT_EQ(f.ListeEleves->Width(), largeurPanneau - 6);  // 9 service columns do not fit
  EXPECT_EQ(f.PanelAffichageMoyenne->Top(), f.ListeEleves->Top() + f.ListeEleves->Height());
  EXPECT_LE(f.PanelAffichageMoyenne->Top() + f.PanelAffichageMoyenne->Height(), hauteurPanneau);
  // Whole lines under the titles.
  const int32_t trait = l.CalculerInfosDessin().LigneV;
  const int32_t lignes = l.ClientHeight() - l.FixedRows() * (l.DefaultRowHeight() + trait);
  EXPECT_GT(lignes, 0);
  EXPECT_EQ(lignes % (l.DonnerHauteurLigne(l.FixedRows()) + trait), 0) << lignes;
  EXPECT_LT(l.VisibleRowCount(), 13);
  // Wider: the list takes its columns' width.
  f.SetBounds(0, 0, 1000, 700);
  s.processMessages();
  int32_t colonnes = 1;
  for (int32_t c = 0; c < l.ColCount(); ++c) colonnes += l.DonnerLargeurColonneGrille(c) + l.CalculerInfosDessin().LigneH;
  EXPECT_EQ(f.ListeEleves->Width(), colonnes + 4);
  // The averages list's bar moves the students list's columns with it.
  f.SetBounds(0, 0, 360, 400);
  s.processMessages();
  const int32_t gauche = f.ListeMoyennes->LeftCol();
  f.ListeMoyennes->Perform(WM_HSCROLL, SB_LINERIGHT, 0);
  f.ListeMoyennes->Perform(WM_HSCROLL, SB_LINERIGHT, 0);
  EXPECT_EQ(f.ListeMoyennes->LeftCol(), gauche + 2);
  EXPECT_EQ(l.LeftCol(), gauche + 2);
  l.Perform(WM_HSCROLL, SB_LINELEFT, 0);
  EXPECT_EQ(f.ListeMoyennes->LeftCol(), gauche + 1);
}

// The year of a class in semesters under the profile panel: two general-average columns; the
// deploy button shows the semesters, three lines to a student with their labels, three lines
// of class averages; the title combo then shows each student's place in average order.
class GrilleResultatsAnnee : public GrilleResultats {
 protected:
  void SetUp() override {
    GrilleResultats::SetUp();
    ASSERT_TRUE(TableClasse().SurReference(classe, [] { return ModifierNotationClasse(2); }));
    CrochetsResultats().ProfilClasseActif = [] { return true; };
    CrochetsResultats().PeriodesDeployees = [this] { return deployees; };
    CrochetsResultats().DeployerPeriodes = [this](bool d) { deployees = d; };
    SelectionnerPeriode(1, 0);
  }
  bool deployees = false;
};

TEST_F(GrilleResultatsAnnee, DeployedPeriodsAndTheTitleCombo) {
  TFicheAffichageResultatGroupeClasseMoyenne f(&Application());
  f.SetBounds(0, 0, 520, 420);
  f.Show();
  f.ActualiserResultats(GENRE_RESULTAT_CLASSES, {classe}, false);
  s.processMessages();
  EXPECT_EQ(f.Donnees.ColonnesFixes, (std::vector<EColonneResultat>{EColonneResultat::Nom, EColonneResultat::MoyenneGenerale,
                                                                    EColonneResultat::MoyenneGeneraleServices}));
  ASSERT_TRUE(f.BtnDeploiement->Visible());
  EXPECT_EQ(f.TexteEleve("1", 1), "ALAIN P");
  s.click(f.BtnDeploiement);
  s.processMessages();
  EXPECT_TRUE(deployees);
  // The student's line, then his two semesters with their values.
  const std::string nom = f.TexteEleve("1", 1);
  EXPECT_EQ(std::count(nom.begin(), nom.end(), '\n'), 2) << nom;
  EXPECT_EQ(nom.substr(0, 8), "ALAIN P\n");
  EXPECT_EQ(f.TexteEleve("4", 1), NoteVersChaine(N(12), false, true) + "\n" + NoteVersChaine(N(12), false, true) + "\n" +
                                      NoteVersChaine(NOTE_AUCUNE, false, true));
  EXPECT_EQ(f.ListeEleves->Liste()->DonnerHauteurLigne(f.ListeEleves->Liste()->FixedRows()),
            3 * f.ListeEleves->Liste()->DefaultRowHeight());
  EXPECT_EQ(f.ListeMoyennes->RowCount(), 1);
  EXPECT_EQ(f.TexteMoyenne("1", 1), "Moyenne de la classe\nSemestre 1\nSemestre 2");
  // The title combo (with the profile panel): the place in average order.
  ASSERT_TRUE(f.CBTitreEleve->Visible());
  f.CBTitreEleve->SetFocus();
  s.key(VK_DOWN);
  s.key(VK_DOWN);
  EXPECT_EQ(f.ChoixDuTitre, 2);
  std::vector<std::string> places;
  for (uint32_t ligne = 1; ligne <= 3; ++ligne) {
    const std::string t = f.TexteEleve("1", ligne);
    places.push_back(t.substr(0, t.find('\n')));
  }
  EXPECT_EQ(places, (std::vector<std::string>{"2", "3", "1"}));  // 12, 9.50, 15
  EXPECT_EQ(nom.substr(nom.rfind('\n') + 1), DonnerLibelleSemestre(1));
  f.CBTitreEleve->SetItemIndex(0);
  f.ChoixDuTitre = 0;
  // BRUNO repeats his year: the repeater column shows its picture.
  ASSERT_TRUE(TableEleve().SurReference(eleves[1], [] {
    TArticleEleve a = CopieArticle<TArticleEleve>(TableEleve(), TableEleve().NumeroCourant());
    a.RedoublementCourant = 1;
    return TableEleve().ModifierArticle(reinterpret_cast<const uint8_t*>(&a));
  }));
  f.AvecRedoublant = true;
  f.SetBounds(0, 0, 760, 420);
  f.ActualiserResultats(GENRE_RESULTAT_CLASSES, {classe}, false);
  s.processMessages();
  VerifierImageReference(s, f, "resultats_classe_annee");
}

// The rounding boxes show the general average's rounding of the selected classes for the period:
// checked when all use the mode, grey when some do; a click stores the mode for every class.
TEST_F(GrilleResultats, RoundingBoxesOfTheSelectedClasses) {
  CrochetsResultats().ProfilClasseActif = [] { return true; };
  const uint32_t b = CreerC("6B");
  Eleve("DENIS", b);
  TFicheAffichageResultatGroupeClasseMoyenne f(&Application());
  f.SetBounds(0, 0, 700, 420);
  f.Show();
  f.ActualiserResultats(GENRE_RESULTAT_CLASSES, {classe, b}, false);
  s.processMessages();
  ASSERT_TRUE(f.GroupBoxArrondi->Visible());
  const uint32_t periode = PeriodeSelectionnee();
  s.click(f.CaseArrondi(1));
  s.processMessages();
  EXPECT_EQ(DonnerIndicateurPeriodeDeClasse(classe, periode), 1);
  EXPECT_EQ(DonnerIndicateurPeriodeDeClasse(b, periode), 1);
  EXPECT_EQ(f.CaseArrondi(1)->State(), cbChecked);
  EXPECT_EQ(f.CaseArrondi(4)->State(), cbUnchecked);
  // Class 6B rounds to the nearest half: both boxes grey.
  ASSERT_TRUE(RechercherRelationPeriodeClasse(b, periode));
  ASSERT_TRUE(ModifierArrondiRelationPeriodeClasse(4));
  f.ActualiserResultats(GENRE_RESULTAT_CLASSES, {classe, b}, false);
  EXPECT_EQ(f.CaseArrondi(1)->State(), cbGrayed);
  EXPECT_EQ(f.CaseArrondi(4)->State(), cbGrayed);
  // Unchecking a mode takes it from the classes that had it only.
  f.CaseArrondi(4)->SetState(cbChecked);
  s.processMessages();
  EXPECT_EQ(f.CaseArrondi(4)->State(), cbChecked);
  EXPECT_EQ(DonnerIndicateurPeriodeDeClasse(classe, periode), 4);
  s.click(f.CaseArrondi(4));
  s.processMessages();
  EXPECT_EQ(DonnerIndicateurPeriodeDeClasse(classe, periode), 0);
  EXPECT_EQ(DonnerIndicateurPeriodeDeClasse(b, periode), 0);
  // Without the profile panel there is no box.
  CrochetsResultats().ProfilClasseActif = {};
  f.ActualiserResultats(GENRE_RESULTAT_CLASSES, {classe, b}, false);
  EXPECT_FALSE(f.GroupBoxArrondi->Visible());
}

// The parameters button opens the menu of the screen's options; an item adds its column.
TEST_F(GrilleResultats, TheParametersMenuSwitchesAnOption) {
  TFicheAffichageResultatGroupeClasseMoyenne f(&Application());
  f.SetBounds(0, 0, 500, 360);
  f.Show();
  f.ActualiserResultats(GENRE_RESULTAT_CLASSES, {classe}, false);
  s.processMessages();
  s.click(f.BtnParam);
  ASSERT_EQ(OpenPopup(), f.MenuParametres);
  for (int i = 0; i < 5; ++i) s.key(VK_DOWN);  // date of birth, repeater, absences, lateness, rank
  s.key(VK_RETURN);
  s.processMessages();
  EXPECT_EQ(OpenPopup(), nullptr);
  EXPECT_TRUE(f.AvecRang);
  EXPECT_EQ(f.Donnees.ColonnesFixes,
            (std::vector<EColonneResultat>{EColonneResultat::Nom, EColonneResultat::Rang, EColonneResultat::MoyenneGenerale}));
  // The statistics lines follow their options.
  f.OptionsStatistiques = StatMoyenne | StatBasse;
  f.ActualiserResultats(GENRE_RESULTAT_CLASSES, {classe}, false);
  EXPECT_EQ(f.ListeMoyennes->RowCount(), 2);
  EXPECT_EQ(f.TexteMoyenne("1", 2), "Note la plus basse :");
  EXPECT_EQ(f.TexteMoyenne("3", 2), NoteVersChaine(N(9, 50), false, true));
}

// The hints: a service column names its subject and coefficient; a leading column its meaning.
TEST_F(GrilleResultats, ColumnHints) {
  TFicheAffichageResultatGroupeClasseMoyenne f(&Application());
  f.ActualiserResultats(GENRE_RESULTAT_CLASSES, {classe}, false);
  const std::string service = f.BulleColonne("3");
  EXPECT_NE(service.find("MATHS"), std::string::npos) << service;
  EXPECT_NE(service.find("Coeff. " + CoefficientVersChaine(NOTE_UN, false)), std::string::npos) << service;
  EXPECT_EQ(f.ListeEleves->Liste()->DonnerTexteBulle(2, 0), service);
  EXPECT_EQ(f.BulleColonne("2"), "Moyenne g\xC3\xA9n\xC3\xA9rale de la p\xC3\xA9riode");
  EXPECT_EQ(f.BulleColonne("1"), "");
  // Several classes: no service hint.
  f.ActualiserResultats(GENRE_RESULTAT_CLASSES, {classe, CreerC("6B")}, false);
  EXPECT_EQ(f.BulleColonne("3"), "");
}


// A teacher sees the general average of a class only as its principal teacher.
TEST_F(GrilleResultats, TheGeneralAverageOfATeacherOnlyForHisClass) {
  TFicheAffichageResultatGroupeClasseMoyenne f(&Application());
  ModifierProfesseurConnecte(prof);
  f.ActualiserResultats(GENRE_RESULTAT_CLASSES, {classe}, false);
  const std::vector<EColonneResultat> sansMoyenne{EColonneResultat::Nom};
  EXPECT_EQ(f.Donnees.ColonnesFixes, sansMoyenne);
  ASSERT_TRUE(TableClasse().SurReference(classe, [this] { return ModifierProfesseursPrincipauxClasse(prof, 0); }));
  f.ActualiserResultats(GENRE_RESULTAT_CLASSES, {classe}, false);
  EXPECT_EQ(f.Donnees.ColonnesFixes.back(), EColonneResultat::MoyenneGenerale);
  ModifierProfesseurConnecte(1);  // teacher mode without a teacher record
  f.ActualiserResultats(GENRE_RESULTAT_CLASSES, {classe}, false);
  EXPECT_EQ(f.Donnees.ColonnesFixes, sansMoyenne);
  ModifierProfesseurConnecte(0);
}

// Two classes: class rows and one column per subject family, titled on the family's colour.
TEST_F(GrilleResultats, SnapshotOfTheFamilyColumns) {
  const auto famille = [](const char* code, uint32_t couleur) {
    if (!CreerMetaMatiere(code, code, 1)) return 0u;
    const uint32_t f = TableMetaMatiere().NumeroCourant();
    ModifierCouleurMetaMatiere(couleur);
    return f;
  };
  const uint32_t sciences = famille("SCIENCES", 0x40A000), langues = famille("LANGUES", 0x2060C0);
  ASSERT_TRUE(CreerMatiere("PHYSIQUE", "PHYSIQUE", sciences, false, 0));
  const uint32_t physique = TableMatiere().NumeroCourant();
  ASSERT_TRUE(CreerMatiere("ANGLAIS", "ANGLAIS", langues, false, 0));
  const uint32_t anglais = TableMatiere().NumeroCourant();
  const uint32_t b = CreerC("6B");
  const uint32_t denis = Eleve("DENIS", b);
  ASSERT_NE(Devoir(Service(physique, prof, classe, 0), {{eleves[0], N(14)}, {eleves[1], N(11)}}), 0u);
  ASSERT_NE(Devoir(Service(physique, prof, b, 0), {{denis, N(8)}}), 0u);
  ASSERT_NE(Devoir(Service(anglais, prof, b, 0), {{denis, N(16)}}), 0u);
  TFicheAffichageResultatGroupeClasseMoyenne f(&Application());
  f.SetBounds(0, 0, 440, 300);
  f.ActualiserResultats(GENRE_RESULTAT_CLASSES, {classe, b}, false);
  ASSERT_TRUE(f.Donnees.Services.ParFamille);
  EXPECT_EQ(f.ListeEleves->Liste()->FixedRows(), 2);
  f.Show();
  s.processMessages();
  VerifierImageReference(s, f, "resultats_classes_familles");
}

}  // namespace
}  // namespace korvale
