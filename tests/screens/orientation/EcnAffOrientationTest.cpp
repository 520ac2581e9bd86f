// The student file's orientation page, through the program's installers and real input.
#include "screens/orientation/EcnAffOrientation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/grades/KorCommentaire.h"
#include "domain/orientation/KorNature.h"
#include "domain/orientation/KorRelationOrientationNiveau.h"
#include "domain/reference/KorParametresBase.h"
#include "foundation/system/ListeNumeros.h"
#include "screens/InitialisationEcrans.h"
#include "screens/general/EcnSelection.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/KorAffPreference.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/general/EcnPeriode.h"
#include "screens/general/EcnPersonnalisationStatOrientation.h"
#include "screens/orientation/EcnAffStatOrientationClasse.h"
#include "screens/orientation/KorSaisieOrientation.h"
#include "toolkit/ui/Combos.h"
#include "screens/orientation/SaisirMemoCorrecteur.h"
#include "screens/people/EcnAffInfosEleve.h"
#include "tests/screens/general/ChoixSelectionDeTest.h"
#include "tests/screens/general/HoteEcransDeTest.h"
#include "tests/screens/orientation/StatOrientationDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/ComCtrls.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/SessionHeadless.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/InitialisationUI.h"
#include "ui/controls/LumPanel.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/LumStringList.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

// The student file over the orientation base, the screens' installers started, the rights to see
// and enter orientations, the students list as the side list; 2GT and CAP open after 3EME.
class PageOrientation : public essai::StatOrientationDeTest {
 protected:
  void SetUp() override {
    StatOrientationDeTest::SetUp();
    InitialiserComposantsUI();
    InitialiserEcrans();
    CreerFicheSelection();
    Droits(true);
    PageInfosEleve = 0;
    genreAvant = GenreListeAnnexe;
    GenreListeAnnexe = 5;
    confirmationsAvant = ReglagesPreferences().AfficherConfirmations;
    ReglagesPreferences().AfficherConfirmations = true;
    const uint32_t nature = TableNature().Nombre() > 0 ? TableNature().Numeros(0).front() : 0;
    ASSERT_NE(nature, 0u);
    ASSERT_TRUE(AffecterRelationOrientationNiveau(seconde, troisieme, nature));
    ASSERT_TRUE(AffecterRelationOrientationNiveau(cap, troisieme, nature));
  }
  void TearDown() override {
    FermerFicheInfosEleve();
    PageInfosEleve = 0;
    GenreListeAnnexe = genreAvant;
    ReglagesPreferences().AfficherConfirmations = confirmationsAvant;
    for (uint8_t genre : {uint8_t(3), uint8_t(5)}) ReinitialiserListeNumeros(ListesAnnexes[genre].Selection);
    LibererFichesALiberer();
    if (FicheSelection) LibererFicheMemorisee(FicheSelection);
    DetruireFichesEnAttente();
    DetruireTableSelection();
    TerminerEcrans();
    SuivreDroitsUtilisateurConnecte();
    FinaliserComposantsUI();
    StatOrientationDeTest::TearDown();
  }
  static void Droits(bool saisie) {
    TDroitsAdministration droits{};
    droits.AccesDossierEleveOrientation = 1;
    droits.SaisieOrientation = saisie ? 1 : 0;
    ModifierDroitsSession(droits);
  }
  static void Selectionner(uint8_t genre, const std::vector<uint32_t>& elements) {
    ReinitialiserListeNumeros(ListesAnnexes[genre].Selection);
    for (uint32_t e : elements) AjouterEnFinDeListeNumeros(e, ListesAnnexes[genre].Selection);
  }
  // Opens the student file and clicks its orientation tab.
  TFicheAffichageInfosEleve& OuvrirOrientation() {
    TFicheAffichageInfosEleve& f = OuvrirFicheInfosEleve(&Application());
    f.SetBounds(0, 0, 1000, 700);
    f.Show();
    session.processMessages();
    const TRect onglet = f.OngletInfosEleve->TabRect(PageFicheOrientation);
    EXPECT_GT(onglet.Width(), 0);
    session.click(f.OngletInfosEleve, {(onglet.Left + onglet.Right) / 2, (onglet.Top + onglet.Bottom) / 2});
    session.processMessages();
    return f;
  }
  TFicheAffichageSaisieOrientation& Page() { return *FicheAffichageSaisieOrientation; }
  // A double click on a cell of a page list (data row from 1).
  void DoubleCliquer(const std::string& liste, const std::string& colonne, int32_t ligne) {
    TLumStringList& l = Page().Liste(liste);
    const int32_t col = l.DonnerPositionAffichageColonne(l.DonnerNumeroColonne(colonne)) - 1;
    const TRect r = l.DonnerRectCellule(col, ligne - 1 + l.FixedRows());
    session.advance(600);
    session.doubleClick(&l, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    session.processMessages();
  }
  TArticleOrientationEleve Ligne(uint32_t eleve, uint8_t genre, int32_t rang) {
    const uint32_t l = DonnerLigneOrientationEleve(eleve, genre, rang);
    return l == 0 ? TArticleOrientationEleve{} : CopieArticle<TArticleOrientationEleve>(TableOrientationEleve(), l);
  }
  std::string Caption(const std::string& nom) { return ControleFiche<TLabel>(Page(), nom).Caption(); }

  TSessionHeadless session;
  THoteEcransEssai hoteEcrans;
  uint8_t genreAvant = 0;
  bool confirmationsAvant = true;
};

// The orientation tab docks the page: a girl's title, the year panels, her two first-phase
// requests (the first answered favourably), the council's opinion, a final request that differs
// from it and the council's decision; another tab frees the page's context.
TEST_F(PageOrientation, TheOrientationTabShowsTheStudentsRowsAndAnotherTabFreesThem) {
  const uint32_t eleve = Eleve("MARTIN", 0, 1, {{GOE_DemandeFamillePhase1, 1}, {GOE_AvisConseil, 1}}, seconde);
  ASSERT_NE(eleve, 0u);
  ASSERT_TRUE(CreerOrientationEleve(eleve, GOE_DemandeFamillePhase1, 2, OOE_Korvale));
  TArticleOrientationEleve a = OrientationEleveCourante();
  a.Orientation = cap;
  ASSERT_TRUE(ModifierOrientationEleveCourante(a));
  ASSERT_TRUE(CreerOrientationEleve(eleve, GOE_DemandeFamillePhase2, 1, OOE_Korvale));
  a = OrientationEleveCourante();
  a.Orientation = cap;
  ASSERT_TRUE(ModifierOrientationEleveCourante(a));
  ASSERT_TRUE(CreerOrientationEleve(eleve, GOE_DecisionConseil, 1, OOE_Korvale));
  a = OrientationEleveCourante();
  a.Orientation = cap;
  a.Zone = nord;
  ASSERT_TRUE(ModifierOrientationEleveCourante(a));
  const uint32_t premiere = DonnerLigneOrientationEleve(eleve, GOE_DemandeFamillePhase1, 1);
  TableOrientationEleve().SurReference(premiere, [] {
    TArticleOrientationEleve r = OrientationEleveCourante();
    r.Avis = 1;
    return ModifierOrientationEleveCourante(r);
  });
  AppliquerCommentaireLigne({eleve}, GOE_DemandeFamillePhase1, 1, "Projet : internat");
  Selectionner(5, {eleve});

  TFicheAffichageInfosEleve& f = OuvrirOrientation();
  ASSERT_EQ(PageInfosEleve, PageFicheOrientation);
  ASSERT_TRUE(SaisieOrientationAffichee);
  ASSERT_NE(FicheAffichageSaisieOrientation, nullptr);
  ASSERT_NE(ContexteSaisieOrientation, nullptr);
  EXPECT_EQ(Page().PanelAffichageOrientation->Parent(), f.Panneaux[PageFicheOrientation]);
  EXPECT_EQ(Page().PanelTitreOrientation->Caption(), "  " + DonnerTitreEleveOrientation(eleve));
  EXPECT_NE(Page().PanelTitreOrientation->Caption().find("n\xC3\xA9" "e le"), std::string::npos);
  EXPECT_TRUE(Page().PanelFenetreOrientation->Visible());
  EXPECT_TRUE(Page().PanelsInfosEleve->Visible());
  EXPECT_EQ(Caption("LabelClasse"), "3A");
  EXPECT_EQ(Caption("LabelAbsence"), "Aucune");
  EXPECT_EQ(Page().GroupBoxT2->Caption(), "Trimestre 2");
  EXPECT_EQ(Page().GroupBoxT3->Caption(), "Trimestre 3");
  EXPECT_TRUE(Page().Autorise);
  EXPECT_TRUE(Page().BtnReport->Visible());
  EXPECT_EQ(Page().Liste("ListeDemandeFamilleT2").RowCount(), 1 + 4);
  EXPECT_EQ(Page().Liste("ListeAvisConseil").RowCount(), 1 + 1);
  EXPECT_EQ(ContexteSaisieOrientation->Eleve, eleve);
  EXPECT_TRUE(ContexteSaisieOrientation->Ecarts.Orientation);
  // The hints: the divergence on the first final request, a comment's whole text.
  EXPECT_EQ(DonnerBulleOrientation("DF2Libelle", 1), "Diff\xC3\xA9rent de l'avis du conseil de classe");
  EXPECT_EQ(DonnerBulleOrientation("DF2Libelle", 2), "");
  EXPECT_EQ(DonnerBulleOrientation("DF2Specialite", 1), "");
  EXPECT_EQ(DonnerBulleOrientation("DF1Commentaire", 1), "Projet : internat");
  EXPECT_EQ(DonnerBulleOrientation("DF1Commentaire", 2), "");
  TLumStringList& finale = Page().Liste("ListeDemandeFamilleT3");
  const TRect r = finale.DonnerRectCellule(0, 1);
  session.mouseMove(finale.ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}));
  EXPECT_EQ(finale.Hint, "Diff\xC3\xA9rent de l'avis du conseil de classe");
  VerifierImageReference(session, f, "saisie_orientation_eleve");

  const TRect onglet = f.OngletInfosEleve->TabRect(PageFicheIdentite);
  session.click(f.OngletInfosEleve, {(onglet.Left + onglet.Right) / 2, (onglet.Top + onglet.Bottom) / 2});
  session.processMessages();
  EXPECT_FALSE(SaisieOrientationAffichee);
  EXPECT_EQ(ContexteSaisieOrientation, nullptr);
}

// The selection's refreshes: nobody selected asks for a student in red; two students of one
// class name their number and hide the year panels; classes in year mode hide the first phase
// and the report.
TEST_F(PageOrientation, TheSelectionDecidesTheTitleThePanelsAndThePhases) {
  const uint32_t un = Eleve("MARTIN", 0, 1, {{GOE_DemandeFamillePhase1, 1}}, seconde);
  const uint32_t deux = Eleve("DUPONT", 0, 2, {}, seconde);
  Selectionner(5, {un});
  OuvrirOrientation();
  ASSERT_TRUE(SaisieOrientationAffichee);
  TCrochetsEcrans& c = CrochetsEcrans();
  Selectionner(5, {});
  c.ActualiserSaisieOrientationSurSelection();
  EXPECT_EQ(Page().PanelTitreOrientation->Caption(), "  S\xC3\xA9lectionnez un \xC3\xA9l\xC3\xA8ve");
  EXPECT_EQ(Page().PanelTitreOrientation->Font().Color, clRed);
  EXPECT_FALSE(Page().PanelFenetreOrientation->Visible());

  Selectionner(5, {un, deux});
  c.ActualiserSaisieOrientationSurSelection();
  EXPECT_EQ(Page().PanelTitreOrientation->Caption(), "  Orientation des 2 \xC3\xA9l\xC3\xA8ves s\xC3\xA9lectionn\xC3\xA9s");
  EXPECT_EQ(Page().PanelTitreOrientation->Font().Color, clBlack);
  EXPECT_TRUE(Page().PanelFenetreOrientation->Visible());
  EXPECT_FALSE(Page().PanelsInfosEleve->Visible());
  EXPECT_EQ(ContexteSaisieOrientation->Eleves, (std::vector<uint32_t>{un, deux}));

  TableClasse().SurReference(classes[0], [] { return ModifierNotationClasse(MODE_PERIODES_ANNEE); });
  Selectionner(5, {un});
  c.PageSaisieOrientation.Actualiser(false);
  EXPECT_FALSE(Page().GroupBoxT2->Visible());
  EXPECT_FALSE(Page().PanelReport->Visible());
  EXPECT_TRUE(Page().GroupBoxT3->Visible());
}

// A double click on the orientation cell of the first request opens the orientations of the
// class's level; the choice makes the row with this application's origin. The answer cell then
// makes the council's opinion from the favourable request.
TEST_F(PageOrientation, ADoubleClickOnAnOrientationCellMakesTheRowAndAFavourableAnswerTheOpinion) {
  const uint32_t eleve = Eleve("MARTIN", 0, 1, {}, seconde);
  Selectionner(5, {eleve});
  OuvrirOrientation();
  ASSERT_TRUE(SaisieOrientationAffichee);
  essai::ChoisirDansSelection(session, seconde);
  DoubleCliquer("ListeDemandeFamilleT2", "DF1Libelle", 1);
  EXPECT_EQ(session.pendingScripts(), 0u);
  const TArticleOrientationEleve ligne = Ligne(eleve, GOE_DemandeFamillePhase1, 1);
  ASSERT_NE(ligne.Ident, 0u);
  EXPECT_EQ(ligne.Orientation, seconde);
  EXPECT_EQ(ligne.Origine, OOE_Korvale);
  EXPECT_EQ(DonnerLigneOrientationEleve(eleve, GOE_AvisConseil, 1), 0u);
  // Row 3 is beyond the free rank: nothing opens.
  DoubleCliquer("ListeDemandeFamilleT2", "DF1Libelle", 3);
  EXPECT_EQ(DonnerLigneOrientationEleve(eleve, GOE_DemandeFamillePhase1, 3), 0u);

  // "Favorable" is the second value of the council's answers.
  essai::ChoisirDansSelection(session, 2);
  DoubleCliquer("ListeReponseT2", "DF1AvisDuConseil", 1);
  EXPECT_EQ(session.pendingScripts(), 0u);
  EXPECT_EQ(Ligne(eleve, GOE_DemandeFamillePhase1, 1).Avis, 1);
  EXPECT_EQ(Ligne(eleve, GOE_AvisConseil, 1).Orientation, seconde);
}

// The comment cell opens the memo window at the row; Shift+Enter breaks the line, Enter
// validates and the row gets its own comment.
TEST_F(PageOrientation, TheCommentCellOpensTheMemoAndEnterWritesTheComment) {
  const uint32_t eleve = Eleve("MARTIN", 0, 1, {{GOE_DemandeFamillePhase1, 1}}, seconde);
  Selectionner(5, {eleve});
  OuvrirOrientation();
  session.script("memo", [](TSessionHeadless& x) {
    x.typeText("bac pro");
    x.key(VK_RETURN, ssShift);
    x.typeText("internat");
    x.key(VK_RETURN);
  });
  DoubleCliquer("ListeDemandeFamilleT2", "DF1Commentaire", 1);
  EXPECT_EQ(session.pendingScripts(), 0u);
  const uint32_t commentaire = Ligne(eleve, GOE_DemandeFamillePhase1, 1).Commentaire;
  ASSERT_NE(commentaire, 0u);
  EXPECT_EQ(CopieArticle<TArticleCommentaire>(TableCommentaire(), commentaire).Texte.Lire(), "bac pro\r\ninternat");
}

// The Delete key on the second of four requests asks once, then ranks 3 and 4 become 2 and 3.
TEST_F(PageOrientation, DeletingTheSecondOfFourRequestsMovesTheLaterOnesUp) {
  const uint32_t eleve = Eleve("MARTIN", 0, 1,
                               {{GOE_DemandeFamillePhase1, 1}, {GOE_DemandeFamillePhase1, 2},
                                {GOE_DemandeFamillePhase1, 3}, {GOE_DemandeFamillePhase1, 4}},
                               seconde);
  const uint32_t troisiemeDemande = DonnerLigneOrientationEleve(eleve, GOE_DemandeFamillePhase1, 3);
  Selectionner(5, {eleve});
  OuvrirOrientation();
  TLumStringList& l = Page().Liste("ListeDemandeFamilleT2");
  const TRect r = l.DonnerRectCellule(0, 2);
  session.advance(600);
  session.click(&l, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  session.processMessages();
  EXPECT_EQ(Page().GenreSelectionne, GOE_DemandeFamillePhase1);
  EXPECT_EQ(Page().RangSelectionne, 2);
  session.script("oui", [](TSessionHeadless& x) { x.key(VK_RETURN); });
  session.key(VK_DELETE);
  session.processMessages();
  EXPECT_EQ(session.pendingScripts(), 0u);
  EXPECT_EQ(DonnerLigneOrientationEleve(eleve, GOE_DemandeFamillePhase1, 4), 0u);
  EXPECT_EQ(DonnerLigneOrientationEleve(eleve, GOE_DemandeFamillePhase1, 2), troisiemeDemande);
}

// A class without level: the level list opens; its first row cancels the entry, a level given
// to the class lets it go on.
TEST_F(PageOrientation, AClassWithoutLevelAsksForOneAndItsFirstRowCancels) {
  const uint32_t sansNiveau = Classe("3C", 1);
  ASSERT_TRUE(TableClasse().SurReference(sansNiveau, [] { return ModifierNiveauClasse(0); }));
  classes.push_back(sansNiveau);
  const uint32_t eleve = Eleve("MARTIN", classes.size() - 1, 1, {}, seconde);
  Selectionner(5, {eleve});
  OuvrirOrientation();
  ASSERT_TRUE(SaisieOrientationAffichee);
  session.script("aucun", [](TSessionHeadless& x) {
    TLumStringList& choix = *FicheSelection->ListeSelection->Liste();
    const TRect c = choix.DonnerRectCellule(0, choix.FixedRows());
    x.advance(600);
    x.doubleClick(&choix, {c.Left + 5, c.Top + 5});
  });
  DoubleCliquer("ListeDemandeFamilleT2", "DF1Libelle", 1);
  EXPECT_EQ(session.pendingScripts(), 0u);
  EXPECT_EQ(DonnerLigneOrientationEleve(eleve, GOE_DemandeFamillePhase1, 1), 0u);
  EXPECT_EQ(CopieArticle<TArticleClasse>(TableClasse(), sansNiveau).Niveau, 0u);
  // The level 3EME given, the orientations of that level are offered at once.
  essai::ChoisirDansSelection(session, troisieme);
  essai::ChoisirDansSelection(session, seconde);
  DoubleCliquer("ListeDemandeFamilleT2", "DF1Libelle", 1);
  EXPECT_EQ(session.pendingScripts(), 0u);
  EXPECT_EQ(CopieArticle<TArticleClasse>(TableClasse(), sansNiveau).Niveau, troisieme);
  EXPECT_EQ(Ligne(eleve, GOE_DemandeFamillePhase1, 1).Orientation, seconde);
}

// Without the right to enter orientations the lists take no selection and the report is hidden.
TEST_F(PageOrientation, WithoutTheRightNothingCanBeEntered) {
  Droits(false);
  const uint32_t eleve = Eleve("MARTIN", 0, 1, {}, seconde);
  Selectionner(5, {eleve});
  OuvrirOrientation();
  ASSERT_TRUE(SaisieOrientationAffichee);
  EXPECT_FALSE(Page().Autorise);
  EXPECT_FALSE(Page().BtnReport->Visible());
  EXPECT_FALSE(Page().CBAppel->Enabled());
  EXPECT_EQ(Page().Liste("ListeDemandeFamilleT2").LumOptions(), 0);
  DoubleCliquer("ListeDemandeFamilleT2", "DF1Libelle", 1);
  EXPECT_EQ(DonnerLigneOrientationEleve(eleve, GOE_DemandeFamillePhase1, 1), 0u);
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

// The classes list without a student: the orientation page shows the statistics of the selected
// class for the step the display's period offers.
class StatistiquesPageOrientation : public PageOrientation {
 protected:
  void SetUp() override {
    PageOrientation::SetUp();
    GenreListeAnnexe = 3;
    periodeAvant = SelectionPeriodeEcrans();
    SelectionPeriodeEcrans().Genre = 2;
    SelectionPeriodeEcrans().Numero = 2;
    classeLargeurAvant = ClasseLargeurFenetre;
    ClasseLargeurFenetre = 4;
  }
  void TearDown() override {
    ClasseLargeurFenetre = classeLargeurAvant;
    SelectionPeriodeEcrans() = periodeAvant;
    PageOrientation::TearDown();
  }
  TFicheAffichageStatOrientationClasse& Stat() { return *FicheAffichageStatOrientationClasse; }
  TEtatSelectionPeriode periodeAvant;
  int32_t classeLargeurAvant = 1;
};

// The second trimester offers the first-phase requests: one row per orientation, opened level by
// level; a double click on a subtotal shows its students, the level buttons open every level
// under the wait window; the first trimester offers no step and says so.
TEST_F(StatistiquesPageOrientation, TheClassRecapCountsTheRequestsAndOpensTheirGroups) {
  Modele({3, 5});
  for (const char* nom : {"MARTIN", "DUPONT", "BERNARD"})
    ASSERT_NE(Eleve(nom, 0, 1, {{GOE_DemandeFamillePhase1, 1}}, seconde), 0u);
  ASSERT_NE(Eleve("ROBERT", 0, 0, {{GOE_DemandeFamillePhase1, 1}}, cap), 0u);
  Selectionner(3, {classes[0]});
  // On the classes list the orientation tab is the file's first: its page is docked as the file
  // opens, before the file takes its size; the selection's refresh lays it out in the tab.
  TFicheAffichageInfosEleve& f = OuvrirOrientation();
  ASSERT_TRUE(SaisieOrientationAffichee);
  CrochetsEcrans().ActualiserSaisieOrientationSurSelection();
  EXPECT_EQ(Page().PanelAffichageOrientation->Width(), f.Panneaux[PageFicheOrientation]->Width());
  EXPECT_TRUE(Page().ModeRecapitulatif);
  EXPECT_EQ(Page().PanelTitreOrientation->Caption(), "  Orientations des \xC3\xA9l\xC3\xA8ves de la classe 3A");
  ASSERT_TRUE(StatOrientationAffichee);
  EXPECT_EQ(Stat().PanelAffichageStatOrientationClasse->Parent(), Page().PanelRecapitulatifClasse);
  EXPECT_EQ(Stat().CBChoixOrientation->Items().Count(), 2);
  EXPECT_EQ(PremiereEtapeChoisie, GOE_DemandeFamillePhase1);
  TLumStringList& l = *Stat().ListeStatOrientationClasse;
  EXPECT_EQ(l.RowCount(), 1 + 2);
  EXPECT_EQ(Stat().ListeStatistiquesClasse->RowCount(), 1 + 2);
  // The student is the second criterion: the level-1 button and the second "2" are shown.
  EXPECT_TRUE(Stat().BoutonsNiveau[0]->Visible());
  EXPECT_TRUE(Stat().BoutonsNiveau[1]->Visible());
  EXPECT_FALSE(Stat().BoutonsNiveau[4]->Visible());
  // The column window reaches the shown list.
  ASSERT_TRUE(ServicesPersonnalisationStatOrientation().ListesStatistiques);
  EXPECT_EQ(ServicesPersonnalisationStatOrientation().ListesStatistiques(), std::vector<TLumStringList*>{&l});
  VerifierImageReference(session, f, "statistiques_orientation_classe");

  const TRect r = l.DonnerRectCellule(0, 1);
  session.advance(600);
  session.doubleClick(&l, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  session.processMessages();
  EXPECT_GT(l.RowCount(), 1 + 2);
  const int32_t ouvertes = l.RowCount();
  session.doubleClick(&l, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  session.processMessages();
  EXPECT_EQ(l.RowCount(), 1 + 2);
  session.click(Stat().BoutonsNiveau[1]);
  session.processMessages();
  EXPECT_EQ(ProfondeurStat, 4);
  EXPECT_EQ(l.RowCount(), ouvertes + 1);

  SelectionPeriodeEcrans().Numero = 1;
  CrochetsEcrans().ActualiserSaisieOrientationSurSelection();
  EXPECT_EQ(Stat().CBChoixOrientation->Items().Count(), 0);
  EXPECT_FALSE(Stat().PanelFenetreStatOrientationClasse->Visible());
  EXPECT_NE(Stat().PanelDroite->Caption(), "");
}

}  // namespace
}  // namespace korvale
