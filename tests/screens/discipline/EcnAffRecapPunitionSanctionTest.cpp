#include "screens/discipline/EcnAffRecapPunitionSanction.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "domain/reference/KorAgent.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPeriode.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/system/DateHeure.h"
#include "foundation/system/ListeNumeros.h"
#include "screens/InitialisationEcrans.h"
#include "screens/attendance/KorAffRecapitulatifElevesClasse.h"
#include "screens/discipline/KorAffRecapPunitionSanction.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/people/EcnAffInfosEleve.h"
#include "screens/people/EcnLstEleve.h"
#include "tests/screens/discipline/RecapPunitionsDeTest.h"
#include "tests/screens/general/HoteEcransDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/ComCtrls.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/controls/BCDecoration.h"
#include "ui/controls/LumPanel.h"
#include "ui/forms/LiaisonsFiches.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

std::string EnUtf8(const std::string& texte) { return TexteBaseVersEcran(texte); }

class PageRecapPunitions : public essai::RecapPunitionsDeTest {
 protected:
  void SetUp() override {
    RecapPunitionsDeTest::SetUp();
    session = std::make_unique<TSessionHeadless>();
    hoteEcrans = std::make_unique<THoteEcransEssai>();
    InitialiserComposantsUI();
    InitialiserEcrans();
    DefinirAfficheurMessages(&afficheur);
    horloge.maintenant = Jour(40) + 0.5;
    ongletAvant = OngletCourant;
    genreAvant = GenreListeAnnexe;
    PageInfosEleve = 0;
    classeLargeurAvant = ClasseLargeurFenetre;
    ClasseLargeurFenetre = 4;
    // The school year, which the period panel's whole-year choice reads.
    anneeAvant = {ParametresBase().DebutAnneeScolaire, ParametresBase().FinAnneeScolaire};
    ParametresBase().DebutAnneeScolaire = Jour(0);
    ParametresBase().FinAnneeScolaire = Jour(300);
    classeA = Classe("5A");
    classeB = Classe("5B");
    dupont = Eleve("DUPONT", classeA);
    durand = Eleve("DURAND", classeB);
    ASSERT_TRUE(CreerProfesseur("MARTIN", "Anne"));
    martin = TableProfesseur().NumeroCourant();
    brun = Agent("BRUN");
    Droits(true, true);
    // The criteria's dates and the period panel's both cover the test's days.
    FiltrePunitionsDateDemande().DebutDemande = Jour(0);
    FiltrePunitionsDateDemande().FinDemande = Jour(60);
    FiltrePunitionsDateDemande().Classes = {classeA};
  }
  void TearDown() override {
    FermerFicheInfosEleve();
    LibererFichesALiberer();
    PageInfosEleve = 0;
    OngletCourant = ongletAvant;
    GenreListeAnnexe = genreAvant;
    ChoixPunitionSanction = 0;
    ClasseLargeurFenetre = classeLargeurAvant;
    for (uint8_t genre : {uint8_t(3), uint8_t(5)}) ReinitialiserListeNumeros(ListesAnnexes[genre].Selection);
    for (const std::string& m : afficheur.messages) ADD_FAILURE() << "message: " << m;
    TerminerEcrans();
    SuivreDroitsUtilisateurConnecte();
    FinaliserComposantsUI();
    hoteEcrans.reset();
    session.reset();
    ParametresBase().DebutAnneeScolaire = anneeAvant.first;
    ParametresBase().FinAnneeScolaire = anneeAvant.second;
    RecapPunitionsDeTest::TearDown();
  }
  static void Droits(bool punitions, bool sanctions) {
    TDroitsAdministration droits{};
    droits.AccesDossierEleveSanction = 1;
    droits.AccesPunition = punitions ? 1 : 0;
    droits.AccesSanction = sanctions ? 1 : 0;
    ModifierDroitsSession(droits);
  }
  static void Selectionner(uint8_t genre, const std::vector<uint32_t>& elements) {
    ReinitialiserListeNumeros(ListesAnnexes[genre].Selection);
    for (uint32_t e : elements) AjouterEnFinDeListeNumeros(e, ListesAnnexes[genre].Selection);
  }
  static std::vector<uint32_t> Selection(uint8_t genre) { return DonnerSelectionListeAnnexe(genre); }
  uint32_t Retenue(uint32_t eleve, int32_t jour, uint32_t professeur, uint32_t agent, const char* travail) {
    TArticlePunition p = Modele(eleve, Nature(GNP_Retenue), Jour(jour));
    p.DureePunition = 60;
    p.NumeroProfesseurDemandeur = professeur;
    p.NumeroAgentDemandeur = agent;
    p.CommentaireDemande.Ecrire(travail);
    return Punition(p);
  }
  // Opens the student file on display tab `onglet` and clicks its sanctions tab.
  TFicheAffichageInfosEleve& Ouvrir(uint8_t onglet) {
    OngletCourant = onglet;
    TFicheAffichageInfosEleve& f = OuvrirFicheInfosEleve(&Application());
    f.SetBounds(0, 0, 980, 600);
    f.Show();
    session->processMessages();
    const TRect onglet_ = f.OngletInfosEleve->TabRect(PageFicheSanctions);
    EXPECT_GT(onglet_.Width(), 0);
    session->click(f.OngletInfosEleve, {(onglet_.Left + onglet_.Right) / 2, (onglet_.Top + onglet_.Bottom) / 2});
    session->processMessages();
    EXPECT_TRUE(RecapAffichee);
    return f;
  }
  void CliquerOnglet(TFicheAffichageInfosEleve& f, int32_t page) {
    const TRect r = f.OngletInfosEleve->TabRect(page);
    session->click(f.OngletInfosEleve, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    session->processMessages();
  }
  TFicheAffichageRecapPunitionSanction& Page() { return *FicheAffichageRecapPunitionSanction; }
  static bool Montre(TControl* c) {
    for (; c != nullptr; c = c->Parent())
      if (!c->Visible()) return false;
    return true;
  }
  static int32_t Lignes(TLumSortedStringList* l) { return l->Liste()->RowCount() - l->Liste()->FixedRows(); }
  // The punishment rows' record numbers in the list's order.
  static std::vector<uint32_t> OrdrePunitions() {
    std::vector<uint32_t> v;
    for (int32_t r = 1; r <= NombrePunitionsRecap(); ++r)
      if (PositionnerRecap(uint32_t(r))) v.push_back(LigneRecapCourante().Numero);
    return v;
  }

  std::unique_ptr<TSessionHeadless> session;
  std::unique_ptr<THoteEcransEssai> hoteEcrans;
  uint8_t ongletAvant = 0, genreAvant = 0;
  std::pair<double, double> anneeAvant;
  int32_t classeLargeurAvant = 1;
  uint32_t classeA = 0, classeB = 0, dupont = 0, durand = 0, martin = 0, brun = 0;
};

// The student file's sanctions tab (student-record mode) docks the recap through the program's own
// hooks: the student's punishments and sanctions of the period, both lists, the title with the
// student's name; a sanction's date cell hints its date; two students give the multi-selection
// text; another tab hides the page and frees its table.
TEST_F(PageRecapPunitions, TheStudentRecordShowsBothListsThroughTheHooks) {
  TCrochetsEcrans& c = CrochetsEcrans();
  ASSERT_TRUE(c.PageRecapPunitionSanction.Afficher);
  ASSERT_TRUE(c.PageRecapPunitionSanction.Masquer);
  ASSERT_TRUE(c.PageRecapPunitionSanction.Actualiser);
  ASSERT_TRUE(c.ActualiserRecapPunitionSanctionSurSelection);
  TDescriptionPeriode periode;
  DonnerDatesPeriodeSelectionnee(periode);
  const int32_t jour = int32_t(periode.Debut - Jour(0)) + 3;
  Retenue(dupont, jour, martin, 0, "Copier le r\xE8glement");
  Retenue(dupont, jour + 1, 0, brun, "");
  const uint32_t blame = Sanction(dupont, NatureSanction(GNS_Blame), Jour(jour + 2), "Insolence");
  ASSERT_NE(blame, 0u);
  GenreListeAnnexe = 5;
  Selectionner(5, {dupont});
  TFicheAffichageInfosEleve& f = Ouvrir(1);
  ASSERT_NE(FicheAffichageRecapPunitionSanction, nullptr);
  EXPECT_TRUE(Page().FModeFicheEleve);
  EXPECT_EQ(Page().PanelAffichageRecapPunitionSanction->Parent(), f.Panneaux[PageFicheSanctions]);
  EXPECT_FALSE(Montre(Page().PanelCBPunitionSanction));
  EXPECT_FALSE(Montre(Page().PanelComboClasse));
  ASSERT_TRUE(Montre(Page().ListeRecapPunition));
  ASSERT_TRUE(Montre(Page().ListeRecapSanction));
  EXPECT_EQ(Lignes(Page().ListeRecapPunition), 2);
  EXPECT_EQ(Lignes(Page().ListeRecapSanction), 1);
  EXPECT_EQ(Page().PanelTotalitePunition->Caption(), "Nombre de punitions : 2");
  EXPECT_EQ(Page().PanelDetailTitreFicheEleve->Caption(),
            "  Punitions et sanctions de " + EnUtf8(DonnerNomEleveDeReference(dupont, 3)));
  EXPECT_EQ(Page().PuceListePunition->Caption(), "Liste des punitions");
  EXPECT_EQ(Page().PuceListeSanction->Caption(), "Liste des sanctions");
  EXPECT_EQ(Page().TexteCellule(false, 1, 1), DateCourteVersTexte(Jour(jour + 2)));
  VerifierImageReference(*session, f, "recap_punitions_sanctions_eleve");

  Selectionner(5, {dupont, durand});
  c.ActualiserRecapPunitionSanctionSurSelection();
  EXPECT_FALSE(Page().PanelAffichageDesListes->Visible());
  EXPECT_EQ(Page().LabelTitrePanelAffichageRecapPunitionSanction->Caption(),
            "Le r\xC3\xA9" "capitulatif ne s'affiche que pour un seul \xC3\xA9l\xC3\xA8ve.");

  CliquerOnglet(f, PageFicheIdentite);
  EXPECT_FALSE(RecapAffichee);
  EXPECT_EQ(TableRecap, nullptr);
}

// A temporary exclusion over several days with a long comment: each column of the sanctions'
// list is as wide as its texts (the nature, the period, the comment), so that none is cut.
TEST_F(PageRecapPunitions, TheSanctionsColumnsAreAsWideAsTheirTexts) {
  TDescriptionPeriode periode;
  DonnerDatesPeriodeSelectionnee(periode);
  const int32_t jour = int32_t(periode.Debut - Jour(0)) + 3;
  TArticleSanction a;
  InitialiserArticleSanction(a);
  a.NumeroEleve = dupont;
  a.NumeroNatureSanction = NatureSanction(GNS_ExclusionTemporaire);
  a.DateSanction = Jour(jour);
  a.DateDebut = Jour(jour + 1);
  a.DateFin = Jour(jour + 4);
  a.Commentaire.Ecrire("Violences r\xE9p\xE9t\xE9" "es envers un camarade dans la cour de r\xE9" "cr\xE9" "ation");
  ASSERT_NE(Sanction(a), 0u);
  GenreListeAnnexe = 5;
  Selectionner(5, {dupont});
  Ouvrir(1);
  ASSERT_TRUE(Montre(Page().ListeRecapSanction));
  TLumStringList& l = *Page().ListeRecapSanction->Liste();
  ASSERT_EQ(Lignes(Page().ListeRecapSanction), 1);
  TBitmap mesure(1, 1);
  mesure.Canvas().Font = l.Font();
  for (int32_t position = 1; position <= l.DonnerNombreColonnes(); ++position) {
    const std::string texte = TexteBaseVersEcran(Page().TexteCellule(false, position, 1));
    EXPECT_GE(l.DonnerLargeurColonne(l.DonnerColonneAPosition(position)), mesure.Canvas().TextWidth(texte) + 4)
        << texte;
  }
}

// With the classes list and no student, the class recap: without a class the red invitation; with
// one, a recap panel of the punishments over one of the sanctions, titled by the class.
TEST_F(PageRecapPunitions, TheClassRecapHasOnePanelPerKind) {
  TDescriptionPeriode periode;
  DonnerDatesPeriodeSelectionnee(periode);
  const int32_t jour = int32_t(periode.Debut - Jour(0)) + 3;
  Retenue(dupont, jour, martin, 0, "");
  ASSERT_NE(Sanction(dupont, NatureSanction(GNS_Avertissement), Jour(jour + 1)), 0u);
  GenreListeAnnexe = 3;
  Selectionner(3, {});
  TFicheAffichageInfosEleve& f = Ouvrir(1);
  EXPECT_TRUE(Page().FRecapClasse);
  EXPECT_TRUE(Montre(Page().PanelDetailTitreFicheEleve));
  EXPECT_EQ(Page().PanelDetailTitreFicheEleve->Caption(), "   S\xC3\xA9lectionnez une classe");
  EXPECT_EQ(Page().PanelDetailTitreFicheEleve->Font().Color, clRed);
  EXPECT_FALSE(Page().PanelRecapitulatifClasse->Visible());

  Selectionner(3, {classeA});
  CrochetsEcrans().ActualiserRecapPunitionSanctionSurSelection();
  ASSERT_TRUE(Montre(Page().PanelRecapitulatifClasse));
  EXPECT_FALSE(Page().PanelTitreFicheEleve->Visible());
  ASSERT_NE(Page().FRecapPunitions, nullptr);
  ASSERT_NE(Page().FRecapSanctions, nullptr);
  EXPECT_GT(Page().FRecapPunitions->NombreLignes(), 0);
  EXPECT_GT(Page().FRecapSanctions->NombreLignes(), 0);
  EXPECT_LT(Page().PanelPunition->Top(), Page().PanelSanction->Top());
  EXPECT_NE(Page().FRecapPunitions->Titre->Caption().find("5A"), std::string::npos);
  VerifierImageReference(*session, f, "recap_punitions_sanctions_classe");
}

// List mode with the punishments right alone: no choice combo, the punishment list only and no
// sanction criterion; a student without punishment: no list, no total, the "none for" title; the
// side list shows the criteria's classes while the page shows and gets the user's back after.
TEST_F(PageRecapPunitions, ListModeWithThePunishmentsRightOnly) {
  Droits(true, false);
  GenreListeAnnexe = 5;
  FiltrePunitionsDateDemande().Classes = {classeB};
  Selectionner(3, {classeA});
  Selectionner(5, {durand});
  TFicheAffichageInfosEleve& f = Ouvrir(13);
  EXPECT_FALSE(Page().FModeFicheEleve);
  EXPECT_EQ(GenreListeAnnexe, 3);
  EXPECT_EQ(Selection(3), std::vector<uint32_t>{classeB});
  EXPECT_EQ(Selection(5), std::vector<uint32_t>{durand}) << "the student stays picked in the docked list";
  EXPECT_FALSE(Page().PanelCBPunitionSanction->Visible());
  EXPECT_FALSE(f.PanelBandeauInfosEleve->Visible()) << "no choice, no strip";
  EXPECT_TRUE(Montre(Page().PanelComboClasse));
  EXPECT_EQ(Page().PanelComboClasse->Parent(), f.PanelCoteInfosEleve);
  EXPECT_EQ(ChoixPunitionSanction, 1);
  EXPECT_TRUE(Montre(Page().PanelListePunition));
  EXPECT_FALSE(Montre(Page().PanelListeSanction));
  EXPECT_FALSE(Montre(Page().PanelChoixSanction));
  EXPECT_FALSE(Page().ListeRecapPunition->Visible());
  EXPECT_FALSE(Page().PanelTotalitePunition->Visible());
  EXPECT_EQ(Page().PuceListePunition->Caption(), "Pas de punition pour " + EnUtf8(DonnerNomEleveDeReference(durand, 3)));
  // One class of two in the criteria.
  EXPECT_EQ(Page().LabelClassesChoisies->Caption(), "(1/2 : 5B...)");

  CliquerOnglet(f, PageFicheIdentite);
  EXPECT_FALSE(RecapAffichee);
  EXPECT_EQ(GenreListeAnnexe, 5);
  EXPECT_EQ(Selection(3), std::vector<uint32_t>{classeA});
}

// List mode docks beside the pages: the criteria's classes at the top of the student file's side
// area with the students of those classes under them, the choice of punishments or sanctions in
// the strip above the pages. A student clicked in the docked list is the one the recap shows.
// Another page gives every panel back, hides both areas and the docked list, and the side list's
// kind and classes are the user's again.
TEST_F(PageRecapPunitions, ListModeDocksTheCriteriaAndTheStudentsBesideThePages) {
  ASSERT_NE(Retenue(durand, 3, martin, 0, ""), 0u);
  FiltrePunitionsDateDemande().Classes = {classeA, classeB};
  GenreListeAnnexe = 5;
  Selectionner(3, {classeB});
  Selectionner(5, {dupont});
  TFicheAffichageInfosEleve& f = Ouvrir(13);
  ASSERT_TRUE(Montre(f.PanelCoteInfosEleve));
  ASSERT_TRUE(Montre(f.PanelBandeauInfosEleve));
  EXPECT_EQ(Page().PanelComboClasse->Parent(), f.PanelCoteInfosEleve);
  EXPECT_EQ(Page().PanelCBPunitionSanction->Parent(), f.PanelBandeauInfosEleve);
  EXPECT_TRUE(Montre(Page().PanelCBPunitionSanction));
  ASSERT_TRUE(EtatListeElevesSelection().Affichee);
  ASSERT_NE(FicheListeElevesSelection, nullptr);
  TControl& liste = *FicheListeElevesSelection->PanelElevesSelection;
  EXPECT_EQ(liste.Parent(), f.PanelCoteInfosEleve);
  EXPECT_TRUE(Montre(&liste));
  EXPECT_GE(liste.Top(), Page().PanelComboClasse->Top() + Page().PanelComboClasse->Height()) << "under the criteria";
  EXPECT_LE(liste.Left() + liste.Width(), f.PanelCoteInfosEleve->ClientWidth()) << "within the side area";
  EXPECT_LE(liste.Top() + liste.Height(), f.PanelCoteInfosEleve->ClientHeight());
  TLumStringList& l = *FicheListeElevesSelection->ListeElevesSelection->Liste();
  ASSERT_EQ(l.RowCount() - l.FixedRows(), 2) << "the students of both classes";
  EXPECT_EQ(Page().PuceListePunition->Caption(), "Pas de punition pour " + EnUtf8(DonnerNomEleveDeReference(dupont, 3)));

  // DURAND's row (the second by name).
  session->advance(600);
  const TRect r = l.DonnerRectCellule(1, l.FixedRows() + 1);
  session->click(&l, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  session->processMessages();
  EXPECT_EQ(Selection(5), std::vector<uint32_t>{durand});
  EXPECT_EQ(Page().PuceListePunition->Caption(), "Liste des punitions de " + EnUtf8(DonnerNomEleveDeReference(durand, 3)));
  EXPECT_EQ(Lignes(Page().ListeRecapPunition), 1);
  VerifierImageReference(*session, f, "recap_punitions_sanctions_liste_cote");

  CliquerOnglet(f, PageFicheIdentite);
  EXPECT_FALSE(RecapAffichee);
  EXPECT_FALSE(f.PanelCoteInfosEleve->Visible());
  EXPECT_FALSE(f.PanelBandeauInfosEleve->Visible());
  EXPECT_FALSE(EtatListeElevesSelection().Affichee);
  EXPECT_EQ(GenreListeAnnexe, 5);
  EXPECT_EQ(Selection(3), std::vector<uint32_t>{classeB});
  ASSERT_NE(FicheAffichageRecapPunitionSanction, nullptr);
  EXPECT_EQ(Page().PanelComboClasse->Parent(), Page().PanelAffichageRecapPunitionSanction);
  EXPECT_EQ(Page().PanelCBPunitionSanction->Parent(), Page().PanelAffichageRecapPunitionSanction);
}

// A refresh reads the main window's size classes again in list mode, not in the student file's
// own mode.
TEST_F(PageRecapPunitions, ListModeReadsTheWindowsSizeClassesAgain) {
  ASSERT_NE(Retenue(dupont, 3, martin, 0, ""), 0u);
  Selectionner(5, {dupont});
  const struct {
    uint8_t onglet;
    bool relue;
  } cas[] = {{1, false}, {13, true}};
  for (const auto& c : cas) {
    hoteEcrans->Largeur = 720;
    hoteEcrans->Hauteur = 640;
    TFicheAffichageInfosEleve& f = Ouvrir(c.onglet);
    const int32_t avant = ClasseLargeurFenetre;
    hoteEcrans->Largeur = 1400;
    ActualiserRecapPunitionSanction();
    EXPECT_EQ(ClasseLargeurFenetre, c.relue ? 6 : avant) << int(c.onglet);
    CliquerOnglet(f, PageFicheIdentite);
    FermerFicheInfosEleve();
  }
}

// List mode with both rights: every class chosen says so; sort cursor 1 dragged onto the requester
// column sorts the punishments by requester; the combo set to the sanctions by keyboard hides the
// punishments and offers the sanction natures in their place.
TEST_F(PageRecapPunitions, ListModeSortCursorAndChoiceByKeyboard) {
  ASSERT_TRUE(CreerProfesseur("ARNAUD", "Luc"));
  const uint32_t arnaud = TableProfesseur().NumeroCourant();
  const uint32_t parMartin = Retenue(dupont, 3, martin, 0, "");
  const uint32_t parArnaud = Retenue(dupont, 4, arnaud, 0, "");
  ASSERT_NE(Sanction(dupont, NatureSanction(GNS_Blame), Jour(5)), 0u);
  FiltrePunitionsDateDemande().Classes = {classeA, classeB};
  Selectionner(5, {dupont});
  TFicheAffichageInfosEleve& f = Ouvrir(13);
  EXPECT_TRUE(Page().PanelCBPunitionSanction->Visible());
  EXPECT_EQ(Page().ComboChoixPunitionSanction->ItemIndex(), 0);
  EXPECT_EQ(Page().LabelClassesChoisies->Caption(), "(Toutes)");
  EXPECT_EQ(Page().LabelPunitionChoisi->Caption(), "(Toutes)");
  EXPECT_EQ(Page().PuceListePunition->Caption(), "Liste des punitions de " + EnUtf8(DonnerNomEleveDeReference(dupont, 3)));
  ASSERT_EQ(OrdrePunitions(), (std::vector<uint32_t>{parMartin, parArnaud}));

  TLumSortedStringList& l = *Page().ListeRecapPunition;
  TImage* image = l.Curseur(1)->Image;
  const TPoint depart = image->ClientToScreen({image->Width() / 2, image->Height() / 2});
  const TPoint arrivee = l.Liste()->ClientToScreen({l.Liste()->DonnerXColonne("4_P") + 10, 5});
  session->advance(600);
  session->mouseMove(depart);
  session->mouseDown(depart);
  session->mouseMove({arrivee.X, depart.Y}, ssLeft);
  session->mouseUp({arrivee.X, depart.Y});
  session->processMessages();
  EXPECT_EQ(ColonneTriPunitions, "4_P");
  EXPECT_EQ(OrdrePunitions(), (std::vector<uint32_t>{parArnaud, parMartin}));
  VerifierImageReference(*session, f, "recap_punitions_sanctions_liste");

  Page().ComboChoixPunitionSanction->SetFocus();
  session->key(VK_DOWN);
  session->key(VK_DOWN);
  session->processMessages();
  EXPECT_EQ(ChoixPunitionSanction, 2);
  EXPECT_FALSE(Montre(Page().PanelListePunition));
  EXPECT_TRUE(Montre(Page().ListeRecapSanction));
  EXPECT_EQ(NombrePunitionsRecap(), 0);
  EXPECT_EQ(Page().LabelPunition->Caption(), "Sanction");
  EXPECT_EQ(Page().LabelPunitionChoisi->Caption(), Page().LabelSanctionChoisi->Caption());
  EXPECT_EQ(Page().PuceListePunition->Caption(), "Liste des sanctions de " + EnUtf8(DonnerNomEleveDeReference(dupont, 3)));
}

}  // namespace
}  // namespace korvale
