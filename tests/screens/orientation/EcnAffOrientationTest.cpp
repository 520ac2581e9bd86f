// The student file's orientation page, through the program's installers and real input.
#include "screens/orientation/EcnAffOrientation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/grades/KorCommentaire.h"
#include "domain/orientation/KorEtablissementAccueil.h"
#include "domain/orientation/KorNature.h"
#include "domain/orientation/KorZone.h"
#include "domain/orientation/KorRelationOrientationNiveau.h"
#include "domain/reference/KorParametresBase.h"
#include "foundation/system/ListeNumeros.h"
#include "screens/InitialisationEcrans.h"
#include "screens/general/EcnSecondeSelection.h"
#include "screens/general/EcnSelection.h"
#include "screens/people/EcnLstEleve.h"
#include "ui/lists/LumSortedStringList.h"
#include "screens/general/RegistreEcrans.h"
#include "screens/orientation/EcnChoixOrientation.h"
#include "domain/reference/KorService.h"
#include "domain/structure/KorProfesseur.h"
#include "domain/orientation/KorModeleOrientation.h"
#include "screens/general/KorRemplissageSelection.h"
#include "screens/grades/EcnAffPhoto.h"
#include "domain/orientation/KorLV1.h"
#include "domain/reference/KorRelationMatiereEleve.h"
#include "domain/structure/KorMatiere.h"
#include "ui/controls/LumSpeedButton.h"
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
#include "tests/screens/general/ListeSelectionDeTest.h"
#include "tests/screens/orientation/StatOrientationDeTest.h"
#include "tests/ui/ChoixCombo.h"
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
    // The student file is the students tab's.
    ongletFichier = OngletCourant;
    OngletCourant = 1;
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
    OngletCourant = ongletFichier;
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
  uint8_t genreAvant = 0, ongletFichier = 0;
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

// The title's photo button shows the student in the floating window; the ranks "1" to "4" stand
// beside the request rows; the lists take the font, row height and widths of the window's size
// class; the establishment choice reads the student's first language from the page.
TEST_F(PageOrientation, ThePhotoRanksAndSizeClassFollowTheStudentAndTheWindow) {
  TDroitsAdministration droits{};
  droits.AccesDossierEleveOrientation = droits.SaisieOrientation = droits.AccesPhotoEleve = 1;
  ModifierDroitsSession(droits);
  const uint32_t eleve = Eleve("MARTIN", 0, 1, {{GOE_DemandeFamillePhase1, 1}}, seconde);
  ASSERT_NE(eleve, 0u);
  ASSERT_TRUE(CreerLV1("ANGLAIS"));
  const uint32_t anglais = TableLV1().NumeroCourant();
  ASSERT_TRUE(CreerMatiere("ANGLAIS LV1", "ANGLAIS", 0, false, 0));
  ASSERT_TRUE(CreerRelationMatiereEleve(TableMatiere().NumeroCourant(), eleve, 1, false, 1));
  ASSERT_TRUE(CreerMatiere("HISTOIRE", "HG", 0, false, 0));
  ASSERT_TRUE(CreerRelationMatiereEleve(TableMatiere().NumeroCourant(), eleve, 2, false, 1));
  const int32_t classeAvant = ClasseLargeurFenetre;
  ClasseLargeurFenetre = 5;
  Selectionner(5, {eleve});
  OuvrirOrientation();
  ASSERT_TRUE(SaisieOrientationAffichee);
  EXPECT_EQ(Caption("LabelOptions"), "ANGLAIS LV1, HISTOIRE");
  ASSERT_TRUE(DonnerLV1EleveOrientation());
  EXPECT_EQ(DonnerLV1EleveOrientation()(), anglais);

  TLumSpeedButton& photo = *Page().BtnPhoto;
  EXPECT_TRUE(photo.Visible());
  EXPECT_TRUE(photo.Enabled());
  EXPECT_FALSE(EtatsFichePhoto()[9].Affichee);
  session.click(&photo);
  session.processMessages();
  EXPECT_TRUE(EtatsFichePhoto()[9].Affichee);
  ASSERT_TRUE(FichePhotoCreee());
  EXPECT_TRUE(FicheAffichagePhoto->Visible());
  session.click(&photo);
  session.processMessages();
  EXPECT_FALSE(EtatsFichePhoto()[9].Affichee);

  // Each rank's panel beside its row, in the list's row height; then a smaller window.
  struct Cas {
    int32_t classe, hauteur, orientation, commentaire;
  };
  for (const Cas& k : {Cas{5, 20, 90, 320}, Cas{1, 16, 61, 217}}) {
    SCOPED_TRACE(k.classe);
    ClasseLargeurFenetre = k.classe;
    CrochetsEcrans().ActualiserSaisieOrientationSurSelection();
    for (const char* nom : {"ListeDemandeFamilleT2", "ListeDemandeFamilleT3", "ListeDecisionConseil"})
      EXPECT_EQ(Page().Liste(nom).DefaultRowHeight(), k.hauteur) << nom;
    TLumStringList& demandes = Page().Liste("ListeDemandeFamilleT2");
    EXPECT_EQ(demandes.DonnerLargeurColonneParNom("DF1Libelle"), k.orientation);
    EXPECT_EQ(demandes.DonnerLargeurColonneParNom("DF1Commentaire"), k.commentaire);
    EXPECT_EQ(Page().Liste("ListeDemandeFamilleT3").DonnerLargeurColonneParNom("DF2Commentaire"), k.commentaire);
    EXPECT_EQ(Page().Liste("ListeDecisionConseil").DonnerLargeurColonneParNom("DC0"), k.orientation);
    for (int32_t rang = 1; rang <= 4; ++rang) {
      const TPanel& p = ControleFiche<TPanel>(Page(), "PanelRangsLigneDemandesT2_" + std::to_string(rang));
      EXPECT_EQ(p.Caption(), std::to_string(rang));
      EXPECT_EQ(p.Height(), k.hauteur);
      const TRect r = demandes.DonnerRectCellule(0, rang);
      EXPECT_EQ(p.ClientToScreen({0, 0}).Y, demandes.ClientToScreen({0, r.Top}).Y) << rang;
    }
    // The ranks stand between the requests and their answers.
    const TPanel& rangs = ControleFiche<TPanel>(Page(), "PanelRangsLigneDemandesT2");
    EXPECT_EQ(rangs.Left(), demandes.Left() + demandes.Width());
    EXPECT_LE(rangs.Left() + rangs.Width(), Page().Liste("ListeReponseT2").Left());
  }
  ClasseLargeurFenetre = classeAvant;
}

// With the classes in the side list, the page lists the selected class's students beside it:
// picking one there shows his rows; another tab takes the list away.
TEST_F(PageOrientation, TheClassesListDocksTheStudentsOfTheClassToPickFrom) {
  const uint32_t martin = Eleve("MARTIN", 0, 1, {{GOE_DemandeFamillePhase1, 1}}, seconde);
  const uint32_t dupont = Eleve("DUPONT", 0, 0, {{GOE_DemandeFamillePhase1, 1}}, cap);
  ASSERT_NE(Eleve("ROBERT", 1, 0, {}, cap), 0u);
  // The main window's side area, with its classes list.
  TForm cote(&Application());
  cote.SetBounds(1010, 0, 260, 600);  // beside the student file
  cote.Show();
  TLumSortedStringList classesListe(&cote);
  classesListe.SetParent(&cote);
  classesListe.SetBounds(0, 0, 250, 120);
  ListesAnnexes[3].Liste = &classesListe;
  GenreListeAnnexe = 3;
  Selectionner(3, {classes[0]});
  TFicheAffichageInfosEleve& f = OuvrirOrientation();
  ASSERT_TRUE(SaisieOrientationAffichee);
  ASSERT_TRUE(EtatListeElevesSelection().Affichee);
  ASSERT_NE(FicheListeElevesSelection, nullptr);
  EXPECT_EQ(FicheListeElevesSelection->PanelElevesSelection->Parent(), &cote);
  EXPECT_GE(FicheListeElevesSelection->PanelElevesSelection->Top(), classesListe.Top() + classesListe.Height());
  TLumStringList& eleves = *FicheListeElevesSelection->ListeElevesSelection->Liste();
  EXPECT_EQ(eleves.RowCount() - eleves.FixedRows(), 2);  // the students of 3A
  EXPECT_TRUE(Page().ModeRecapitulatif);

  const TRect r = eleves.DonnerRectCellule(0, eleves.FixedRows());
  session.advance(600);
  session.click(&eleves, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  session.processMessages();
  ASSERT_EQ(ListesAnnexes[5].Selection.nombre, 1u);
  const uint32_t choisi = DonnerElementListeNumeros(ListesAnnexes[5].Selection, 1);
  // The click alone refreshes the page.
  EXPECT_FALSE(Page().ModeRecapitulatif);
  EXPECT_EQ(ContexteSaisieOrientation->Eleve, choisi);
  EXPECT_EQ(Page().PanelTitreOrientation->Caption(), "  " + DonnerTitreEleveOrientation(choisi));
  EXPECT_TRUE(choisi == martin || choisi == dupont);

  const TRect onglet = f.OngletInfosEleve->TabRect(PageFicheIdentite);
  session.click(f.OngletInfosEleve, {(onglet.Left + onglet.Right) / 2, (onglet.Top + onglet.Bottom) / 2});
  session.processMessages();
  EXPECT_FALSE(EtatListeElevesSelection().Affichee);
  ListesAnnexes[3].Liste = nullptr;
  LibererFichesALiberer();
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
  EXPECT_EQ(uint32_t{ligne.Orientation}, seconde);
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
  EXPECT_EQ(uint32_t{Ligne(eleve, GOE_AvisConseil, 1).Orientation}, seconde);
}

// The zone cell of the council's decision opens the zones' selection window: the zone chosen
// there becomes the row's and its host establishment's, whatever the first selection window holds
// (here the orientation chosen before).
TEST_F(PageOrientation, TheZoneChosenInTheZonesWindowIsTheDecisionsAndItsEstablishments) {
  ASSERT_TRUE(CreerZone("SUD"));
  const uint32_t sud = TableZone().NumeroCourant();
  ASSERT_TRUE(CreerEtablissementDAccueil("04", "LYCEE POTHIER", "45", "Orl\xE9" "ans"));
  const uint32_t lycee = TableEtablissementDAccueil().NumeroCourant();
  const uint32_t eleve = Eleve("MARTIN", 0, 1, {{GOE_DecisionConseil, 1}}, seconde);
  Selectionner(5, {eleve});
  OuvrirOrientation();
  ASSERT_TRUE(SaisieOrientationAffichee);
  // The decision's orientation chosen again leaves its row selected in the first selection window;
  // then the row gets its host establishment.
  essai::ChoisirDansSelection(session, seconde);
  DoubleCliquer("ListeDecisionConseil", "DC0", 1);
  ASSERT_EQ(session.pendingScripts(), 0u);
  TableOrientationEleve().SurReference(DonnerLigneOrientationEleve(eleve, GOE_DecisionConseil, 1), [lycee] {
    TArticleOrientationEleve a = OrientationEleveCourante();
    a.Etablissement = lycee;
    return ModifierOrientationEleveCourante(a);
  });
  // The zone's column scrolled into view, as the list's scroll bar does.
  TLumStringList& decision = Page().Liste("ListeDecisionConseil");
  decision.DeplacerHautGauche(decision.DonnerPositionAffichageColonne(decision.DonnerNumeroColonne("DC5")) - 1,
                              decision.TopRow());
  session.processMessages();
  session.script("zones", [&](TSessionHeadless& x) {
    TFicheSecondeSelection& f = *FicheSecondeSelection;
    int32_t ligne = 0;
    for (int32_t r = 1; r <= f.ListeSecondeSelection->RowCount(); ++r)
      if (DonnerTexteSecondeSelection(1, r) == "SUD") ligne = r;
    ASSERT_GT(ligne, 0);
    x.advance(600);
    const TRect r = f.ListeSecondeSelection->DonnerRectCellule(0, ligne - 1);
    x.click(f.ListeSecondeSelection, {r.Left + 5, r.Top + 5});
    x.click(f.BoutonValider);
  });
  DoubleCliquer("ListeDecisionConseil", "DC6", 1);
  EXPECT_EQ(session.pendingScripts(), 0u);
  const TArticleOrientationEleve decisionEleve = Ligne(eleve, GOE_DecisionConseil, 1);
  EXPECT_EQ(uint32_t{decisionEleve.Etablissement}, lycee);
  EXPECT_EQ(uint32_t{decisionEleve.Zone}, sud);
  EXPECT_EQ(CopieArticle<TArticleEtablissementDAccueil>(TableEtablissementDAccueil(), lycee).Zone, sud);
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
  EXPECT_EQ(uint32_t{Ligne(eleve, GOE_DemandeFamillePhase1, 1).Orientation}, seconde);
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
  EXPECT_EQ(ServicesPersonnalisationStatOrientation().ListesStatistiques(),
            (std::vector<TLumStringList*>{&l, Stat().ListeStatOrientationClasse2}));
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

// The results tab's "Statistiques d'orientation" screen: the statistics form, its left panel
// choosing classes or teachers above the steps list, one or two steps compared, the model combo,
// the columns widened into the model.
class EcranStatistiquesOrientation : public PageOrientation {
 protected:
  void SetUp() override {
    PageOrientation::SetUp();
    ongletAvant = OngletCourant;
    OngletCourant = 5;
    GenreListeAnnexe = 3;
    classeLargeurAvant = ClasseLargeurFenetre;
    ClasseLargeurFenetre = 4;
  }
  void TearDown() override {
    if (const TEcranEnregistre* e = EcranEnregistre("StatistiquesOrientation"); e && ouvert) e->Fermer();
    hote.reset();
    ReinitialiserListeNumeros(ListesAnnexes[2].Selection);
    ClasseLargeurFenetre = classeLargeurAvant;
    OngletCourant = ongletAvant;
    PageOrientation::TearDown();
  }
  TFicheAffichageStatOrientationClasse& Ouvrir() {
    const TEcranEnregistre* e = EcranEnregistre("StatistiquesOrientation");
    EXPECT_NE(e, nullptr);
    EXPECT_EQ(e->Onglet, 5);
    EXPECT_EQ(e->ListeAnnexe, 3);
    hote = std::make_unique<TForm>(&Application());
    hote->SetBounds(0, 0, 1000, 620);
    hote->Show();
    e->Afficher(hote.get());
    e->Actualiser();
    ouvert = true;
    session.processMessages();
    return *FicheAffichageStatOrientationClasse;
  }
  // A click on a row of the steps list (from 1), with the control key to add it.
  void CliquerEtape(int32_t ligne, TShiftState shift = 0) {
    TLumStringList& l = *FicheListeChoixOrientation->ListeChoixOrientation;
    const TRect r = l.DonnerRectCellule(0, ligne - 1 + l.FixedRows());
    session.advance(600);
    session.click(&l, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}, mbLeft, shift);
    session.processMessages();
  }
  void Choisir(TComboBox* combo, int32_t item) { essai::ChoisirDansCombo(session, *combo, item); }
  // The text of the first step's first shown row in a column (0 to 14).
  std::string PremiereLigne(int32_t colonne) {
    TContexteStatOrientation& c = FicheAffichageStatOrientationClasse->Contexte;
    if (!PositionnerLigneEtape(c, 1, 0)) return {};
    return DonnerCelluleStat(LigneStatCourante(c), colonne).Texte;
  }
  std::unique_ptr<TForm> hote;
  bool ouvert = false;
  uint8_t ongletAvant = 0;
  int32_t classeLargeurAvant = 1;
};

// Two steps chosen in the steps list: the first-phase requests over the council's decisions, one
// list each with its step's title; a third row chosen drops out; the year mode shows four rows.
TEST_F(EcranStatistiquesOrientation, TwoStepsChosenInTheStepsListShowTwoLists) {
  Modele({3, 5});
  ASSERT_NE(Eleve("MARTIN", 0, 1, {{GOE_DemandeFamillePhase1, 1}, {GOE_DecisionConseil, 1}}, seconde), 0u);
  ASSERT_NE(Eleve("DUPONT", 0, 1, {{GOE_DemandeFamillePhase1, 1}, {GOE_DecisionConseil, 1}}, seconde), 0u);
  ASSERT_NE(Eleve("ROBERT", 1, 0, {{GOE_DemandeFamillePhase1, 1}, {GOE_DecisionConseil, 1}}, cap), 0u);
  ASSERT_NE(Eleve("BERNARD", 1, 0, {{GOE_DemandeFamillePhase1, 1}}, cap), 0u);
  Selectionner(3, {classes[0], classes[1]});
  TFicheAffichageStatOrientationClasse& f = Ouvrir();
  EXPECT_FALSE(f.ModeFicheEleve);
  EXPECT_TRUE(f.PanelTitreOrientationClasse->Visible());
  EXPECT_TRUE(f.PanelGauche->Visible());
  EXPECT_FALSE(f.CBChoixOrientation->Visible());
  EXPECT_EQ(f.CBChoixListe->Items().Count(), 2);
  EXPECT_EQ(f.CBChoixListe->ItemIndex(), 0);
  ASSERT_TRUE(ListeEtapesAffichee);
  ASSERT_NE(FicheListeChoixOrientation, nullptr);
  TLumStringList& etapes = *FicheListeChoixOrientation->ListeChoixOrientation;
  EXPECT_EQ(etapes.RowCount(), 6);
  EXPECT_EQ(FicheListeChoixOrientation->PanelChoixOrientation->Parent(), f.PanelEtapes);
  // No step yet: no list.
  EXPECT_FALSE(f.PanelFenetreStatOrientationClasse->Visible());

  CliquerEtape(1);
  EXPECT_EQ(PremiereEtapeChoisie, GOE_DemandeFamillePhase1);
  EXPECT_EQ(SecondeEtapeChoisie, 0);
  EXPECT_TRUE(f.PanelFenetreStatOrientationClasse->Visible());
  EXPECT_FALSE(f.PanelFenetreStatOrientationClasse2->Visible());
  EXPECT_EQ(f.ListeStatOrientationClasse->RowCount(), 1 + 2);

  CliquerEtape(4, ssCtrl);  // the council's decision
  EXPECT_EQ(PremiereEtapeChoisie, GOE_DemandeFamillePhase1);
  EXPECT_EQ(SecondeEtapeChoisie, GOE_DecisionConseil);
  ASSERT_TRUE(f.PanelFenetreStatOrientationClasse2->Visible());
  EXPECT_EQ(f.LabelTitreListeHaut->Caption(), "Demandes des familles T2");
  EXPECT_EQ(f.LabelTitreListeBas->Caption(), "D\xC3\xA9" "cision du conseil T3");
  EXPECT_EQ(f.ListeStatOrientationClasse2->RowCount(), 1 + 2);  // 2GT and CAP: a student without decision is not counted
  EXPECT_EQ(f.ListeStatistiquesClasse2->RowCount(), 1 + 2);
  // Both panels share the right side, one under the other.
  EXPECT_GE(f.PanelFenetreStatOrientationClasse2->Top(),
            f.PanelFenetreStatOrientationClasse->Top() + f.PanelFenetreStatOrientationClasse->Height());
  EXPECT_EQ(ServicesPersonnalisationStatOrientation().ListesStatistiques(),
            (std::vector<TLumStringList*>{f.ListeStatOrientationClasse, f.ListeStatOrientationClasse2}));
  VerifierImageReference(session, *hote, "statistiques_orientation_deux_etapes");

  // A third row: the first two stay.
  CliquerEtape(6, ssCtrl);
  EXPECT_EQ(etapes.DonnerNombreLignesSelectionnees(), 2);
  EXPECT_EQ(SecondeEtapeChoisie, GOE_DecisionConseil);
  // Classes in year mode: four rows, the final request on row 1 when remembered.
  for (uint32_t c : classes)
    ASSERT_TRUE(TableClasse().SurReference(c, [] { return ModifierNotationClasse(MODE_PERIODES_ANNEE); }));
  EcranEnregistre("StatistiquesOrientation")->Actualiser();
  EXPECT_EQ(etapes.RowCount(), 4);
  EXPECT_EQ(etapes.DonnerNombreLignesSelectionnees(), 1);
  EXPECT_EQ(etapes.DonnerLigneSelectionnee(1), 2);  // the council's decision
}

// The model combo chooses the model the columns follow; a widened column goes into that model
// for the window's size class only, and the second list follows it.
TEST_F(EcranStatistiquesOrientation, TheModelComboAndAWidenedColumnShapeBothLists) {
  Modele({3, 5});
  const uint32_t essai = ModeleStatCourant;
  ASSERT_TRUE(CreerModeleOrientation("AUTRE"));
  const uint32_t autre = TableModeleOrientation().NumeroCourant();
  TArticleModeleOrientation m = ModeleOrientationCourant();
  for (int32_t c = 0; c < COLONNES_MODELE_ORIENTATION; ++c) m.Visibles[c] = c == 3 || c == 12;
  ASSERT_TRUE(ModifierModeleOrientationCourant(m));
  ASSERT_NE(Eleve("MARTIN", 0, 1, {{GOE_DemandeFamillePhase1, 1}, {GOE_AvisConseil, 1}}, seconde), 0u);
  Selectionner(3, {classes[0]});
  PremiereEtapeChoisie = GOE_DemandeFamillePhase1;
  SecondeEtapeChoisie = GOE_AvisConseil;
  TFicheAffichageStatOrientationClasse& f = Ouvrir();
  ASSERT_EQ(f.CBModeleOrientation->Items().IndexOf("ESSAI") >= 0, true);
  EXPECT_EQ(f.CBModeleOrientation->Text(), "ESSAI");
  TLumStringList& l = *f.ListeStatOrientationClasse;
  EXPECT_FALSE(l.EstColonneVisibleParNom("Cycle"));

  Choisir(f.CBModeleOrientation, f.CBModeleOrientation->Items().IndexOf("AUTRE"));
  EXPECT_EQ(ModeleStatCourant, autre);
  EXPECT_TRUE(l.EstColonneVisibleParNom("Cycle"));
  EXPECT_TRUE(f.ListeStatOrientationClasse2->EstColonneVisibleParNom("Cycle"));
  EXPECT_FALSE(l.EstColonneVisibleParNom("Elève"));
  ModeleStatCourant = essai;
  EcranEnregistre("StatistiquesOrientation")->Actualiser();

  // The mouse widens the first shown column ("Orientation") by 30 pixels.
  const int32_t avant = l.DonnerLargeurColonneParNom("Orientation");
  const TRect r = l.DonnerRectCellule(0, 0);
  session.drag(&l, {r.Right - 1, (r.Top + r.Bottom) / 2}, {r.Right + 29, (r.Top + r.Bottom) / 2});
  session.processMessages();
  EXPECT_EQ(l.DonnerLargeurColonneParNom("Orientation"), avant + 30);
  EXPECT_EQ(f.ListeStatOrientationClasse2->DonnerLargeurColonneParNom("Orientation"), avant + 30);
  const TArticleModeleOrientation enBase = CopieArticle<TArticleModeleOrientation>(TableModeleOrientation(), essai);
  EXPECT_EQ(int32_t{enBase.Largeurs[3][ClasseLargeurFenetre - 1]}, avant + 30);
  EXPECT_NE(int32_t{enBase.Largeurs[3][ClasseLargeurFenetre]}, avant + 30);
  EXPECT_NE(int32_t{enBase.Largeurs[3][ClasseLargeurFenetre - 2]}, avant + 30);

  // The models' editor, left on another model, makes it the one in use.
  session.script("modeles", [autre](TSessionHeadless& x) {
    TLumStringList& liste = essai::FicheListeSelectionScript(x).Liste();
    for (int32_t row = liste.FixedRows(); row < liste.RowCount() && TableModeleOrientation().NumeroCourant() != autre;
         ++row)
      essai::CliquerListeSelection(x, 0, row);
    x.click("BtnValider");
  });
  session.click(f.BtnLieuNaissance);
  session.processMessages();
  EXPECT_EQ(session.pendingScripts(), 0u);
  EXPECT_EQ(ModeleStatCourant, autre);
  EXPECT_EQ(f.CBModeleOrientation->Text(), "AUTRE");
  EXPECT_TRUE(l.EstColonneVisibleParNom("Cycle"));
}

// The teachers' choice counts the students of their services over the year.
TEST_F(EcranStatistiquesOrientation, TheTeachersChoiceCountsTheStudentsOfTheirServices) {
  Modele({3, 5});
  const uint32_t martin = Eleve("MARTIN", 0, 1, {{GOE_DemandeFamillePhase1, 1}}, seconde);
  const uint32_t robert = Eleve("ROBERT", 1, 0, {{GOE_DemandeFamillePhase1, 1}}, cap);
  ASSERT_TRUE(CreerProfesseur("LEBLANC", "Anne"));
  const uint32_t professeur = TableProfesseur().NumeroCourant();
  ASSERT_TRUE(CreerMatiere("MATHS", "MATHS", 0, false, 0));
  const uint32_t maths = TableMatiere().NumeroCourant();
  TArticleService a;
  InitialiserArticleService(a);
  a.ServiceMatiere = 1;
  a.Matiere = maths;
  a.Professeur = professeur;
  a.Classe = classes[1];
  a.Pere = TableService().ProchainIdent();
  ASSERT_TRUE(TableService().Creer(reinterpret_cast<const uint8_t*>(&a)));
  EXPECT_EQ(DonnerElevesProfesseursStat({professeur}), std::vector<uint32_t>{robert});
  EXPECT_EQ(DonnerElevesClassesStat({classes[0]}), std::vector<uint32_t>{martin});

  Selectionner(3, {classes[0]});
  Selectionner(2, {professeur});
  PremiereEtapeChoisie = GOE_DemandeFamillePhase1;
  TFicheAffichageStatOrientationClasse& f = Ouvrir();
  TLumStringList& l = *f.ListeStatOrientationClasse;
  EXPECT_EQ(l.RowCount(), 1 + 1);
  EXPECT_EQ(PremiereLigne(3), "2GT");
  Choisir(f.CBChoixListe, 1);
  EXPECT_EQ(ChoixListeStat, 1);
  EXPECT_EQ(l.RowCount(), 1 + 1);
  EXPECT_EQ(PremiereLigne(3), "CAP");
}

// Many rows: a page down in the attributes scrolls their percentages along; a model that shows
// no column says so in place of the lists.
TEST_F(EcranStatistiquesOrientation, ThePercentagesScrollWithTheRowsAndAModelWithoutColumnsSaysSo) {
  Modele({3, 5});
  for (int32_t n = 0; n < 30; ++n)
    ASSERT_NE(Eleve("ELEVE" + std::to_string(n), 0, 1, {{GOE_DemandeFamillePhase1, 1}}, n % 3 ? seconde : cap), 0u);
  Selectionner(3, {classes[0]});
  PremiereEtapeChoisie = GOE_DemandeFamillePhase1;
  ProfondeurStat = 4;
  TFicheAffichageStatOrientationClasse& f = Ouvrir();
  TLumStringList& l = *f.ListeStatOrientationClasse;
  ASSERT_EQ(l.RowCount(), 1 + 2 + 30);
  EXPECT_EQ(l.TopRow(), 1);
  l.SetFocus();
  session.processMessages();
  session.key(VK_NEXT);
  session.processMessages();
  EXPECT_GT(l.TopRow(), 1);
  EXPECT_EQ(f.ListeStatistiquesClasse->TopRow(), l.TopRow());

  TArticleModeleOrientation m = CopieArticle<TArticleModeleOrientation>(TableModeleOrientation(), ModeleStatCourant);
  for (uint8_t& v : m.Visibles) v = 0;
  ASSERT_TRUE(TableModeleOrientation().SurReference(ModeleStatCourant, [&m] { return ModifierModeleOrientationCourant(m); }));
  EcranEnregistre("StatistiquesOrientation")->Actualiser();
  EXPECT_FALSE(l.Visible());
  EXPECT_FALSE(f.ListeStatistiquesClasse->Visible());
  EXPECT_EQ(f.PanelDroite->Caption(), "Aucune rubrique \xC3\xA0 afficher");
}

}  // namespace
}  // namespace korvale
