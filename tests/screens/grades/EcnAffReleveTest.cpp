#include "screens/grades/EcnAffReleve.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "domain/grades/KorAppreciation.h"
#include "domain/grades/KorCategorieService.h"
#include "domain/grades/KorMaquetteReleve.h"
#include "domain/orders/KorOrdreReseau.h"
#include "domain/orders/KorOrdresClasse.h"
#include "domain/reference/KorRelationPeriodeClasse.h"
#include "domain/reference/KorService.h"
#include "domain/reference/KorServiceOperations.h"
#include "domain/structure/KorEleve.h"
#include "foundation/text/Traduction.h"
#include "network/orders/OrdreReseau.h"
#include "screens/InitialisationEcrans.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/EcnPeriode.h"
#include "screens/general/RegistresFiches.h"
#include "screens/grades/EcnAffPhoto.h"
#include "screens/grades/EcnDefinitionOrdreMatiere.h"
#include "screens/grades/EcnOptionReleve.h"
#include "screens/grades/KorAffListeServicesSelection.h"
#include "screens/grades/KorOrdreMatieresReleve.h"
#include "tests/screens/general/HoteEcransDeTest.h"
#include "tests/screens/general/PageEcranDeTest.h"
#include "tests/screens/grades/BulletinDeTest.h"
#include "tests/screens/grades/DictionnaireDeTest.h"
#include "tests/screens/grades/PageBulletinDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/BackendFenetres.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Orthographe.h"
#include "toolkit/ui/SessionHeadless.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/InitialisationUI.h"
#include "ui/controls/LumPanel.h"
#include "ui/controls/LumSpeedButton.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/lists/LumStringList.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

using essai::N;

// ---------------------------------------------------------------- rules without a window

TEST(ReleveEcranRegles, TitleAndWhatTheSelectionShows) {
  struct Cas {
    TFaitsTitreReleve faits;
    std::string debut;
    bool rouge, grille, btnParam;
  };
  TFaitsTitreReleve rien, classe, groupesSansGroupe, un, ordreBulletin, deux, eleves;
  classe.Classes = 1;
  groupesSansGroupe.GenreListe = 4;
  groupesSansGroupe.Classes = 2;  // classes selected elsewhere: a group is still asked for
  un = classe;
  un.Eleves = 1;
  un.NomEleve = "ALBERT P";
  ordreBulletin = un;
  ordreBulletin.OrdreBulletin = true;
  deux = classe;
  deux.Eleves = 2;
  eleves.GenreListe = 5;
  const Cas cas[] = {
      {rien, "S\xC3\xA9lectionnez une classe", true, false, false},
      {classe, "S\xC3\xA9lectionnez un \xC3\xA9l\xC3\xA8ve", true, false, false},
      {groupesSansGroupe, "S\xC3\xA9lectionnez un groupe", true, false, false},
      {un, "Notes de ALBERT P", false, true, true},
      {ordreBulletin, "Notes de ALBERT P", false, true, false},
      {deux, "2 relev\xC3\xA9s s\xC3\xA9lectionn\xC3\xA9s pour l'impression", false, false, false},
      {eleves, "S\xC3\xA9lectionnez un \xC3\xA9l\xC3\xA8ve", true, false, false},
  };
  for (const Cas& k : cas) {
    const TTitreReleve t = DeciderTitreReleve(k.faits);
    EXPECT_EQ(t.Texte, k.debut);
    EXPECT_EQ(t.Rouge, k.rouge) << k.debut;
    EXPECT_EQ(t.Grille, k.grille) << k.debut;
    EXPECT_EQ(t.BtnParam, k.btnParam) << k.debut;
  }
}

TEST(ReleveEcranRegles, ColumnsAndAverageTitlesFollowTheContent) {
  TContenuReleve c;
  c.NombreNotes = 2;
  c.NombreColonnesMoyennes = 4;
  EXPECT_EQ(ColonnesReleve(c), (std::vector<std::string>{"ColServices", "ColMoyenne", "ColMoyenne1", "ColMoyenne2",
                                                         "ColMoyenne3", "1", "2"}));
  EXPECT_EQ(ColonnesFixesReleve(c), 5);
  std::vector<std::string> titres;
  for (const char* col : {"ColMoyenne", "ColMoyenne1", "ColMoyenne2", "ColMoyenne3"}) titres.push_back(TitreColonneReleve(c, col).Titre);
  EXPECT_EQ(titres, (std::vector<std::string>{"Moy.", "T1", "T2", "T3"}));
  EXPECT_EQ(TitreColonneReleve(c, "ColMoyenne2").Rang, 2);
  EXPECT_EQ(TitreColonneReleve(c, "1").Titre, "");
  c.LettrePeriode = "S";
  c.NombreColonnesMoyennes = 3;
  c.AvecSousServices = true;
  c.AvecMoyennesExtremes = true;
  EXPECT_EQ(ColonnesReleve(c), (std::vector<std::string>{"ColServices", "ColSousServices", "ColMoyenne", "ColMoyenne1",
                                                         "ColMoyenne2", "ColMoyenneInf", "ColMoyenneSup", "1", "2"}));
  EXPECT_EQ(TitreColonneReleve(c, "ColMoyenne2").Titre, "S2");
  // Without grades nothing stays fixed.
  c.NombreNotes = 0;
  EXPECT_EQ(ColonnesFixesReleve(c), 0);
  // The cells under the columns: averages first (the extremes apart), then grades in date order;
  // the semesters' averages take the first two periods' colours.
  TContenuReleve d;
  d.Lignes.resize(1);
  TCaseReleve annee, s1, inf, sup, note1, note2;
  s1.Periode = 4;
  inf.Periode = PERIODE_MOYENNE_INF_RELEVE;
  sup.Periode = PERIODE_MOYENNE_SUP_RELEVE;
  note1.EstNote = note2.EstNote = true;
  note1.Date = 10;
  note2.Date = 20;
  d.Lignes[0].Cases = {annee, s1, inf, sup, note1, note2};
  EXPECT_EQ(CaseColonneReleve(d, 0, "ColMoyenne"), &d.Lignes[0].Cases[0]);
  EXPECT_EQ(CaseColonneReleve(d, 0, "ColMoyenne1"), &d.Lignes[0].Cases[1]);
  EXPECT_EQ(CaseColonneReleve(d, 0, "ColMoyenne2"), nullptr);
  EXPECT_EQ(CaseColonneReleve(d, 0, "ColMoyenneSup"), &d.Lignes[0].Cases[3]);
  EXPECT_EQ(CaseColonneReleve(d, 0, "2"), &d.Lignes[0].Cases[5]);
  EXPECT_EQ(CaseColonneReleve(d, 0, "3"), nullptr);
  EXPECT_EQ(RangCouleurCaseReleve(s1), 1);
  EXPECT_EQ(RangCouleurCaseReleve(annee), 0);
  EXPECT_EQ(RangCouleurCaseReleve(sup), 0);
}

// Grid rows by their main service's display row: A, then three rows of service B, then C.
TEST(ReleveEcranRegles, MergedCellsAndWhereTheEntryGoesNext) {
  const std::vector<uint32_t> peres = {1, 2, 2, 2, 5};
  struct CasBloc {
    size_t ligne;
    bool fusion;
    size_t premiere, nombre;
  };
  const CasBloc blocs[] = {{0, true, 0, 1}, {1, true, 1, 3}, {3, true, 1, 3}, {4, true, 4, 1}, {2, false, 2, 1}};
  for (const CasBloc& k : blocs) {
    const TBlocLignesReleve b = BlocLignesReleve(peres, k.ligne, k.fusion);
    EXPECT_EQ(b.Premiere, k.premiere) << k.ligne << " " << k.fusion;
    EXPECT_EQ(b.Nombre, k.nombre) << k.ligne << " " << k.fusion;
  }
  struct CasPas {
    size_t ligne;
    TypeToucheDeValidation touche;
    bool fusion;
    int32_t pas;
  };
  const CasPas pas[] = {
      {0, tvRetour, true, 1},        // a single row: the next one
      {1, tvRetour, true, 3},        // the merged cell's first row: past its three rows
      {1, tvFlecheBas, true, 3},
      {2, tvFlecheHaut, true, -1},   // a click on the second row: up to the first
      {3, tvFlecheHaut, true, -2},
      {1, tvFlecheHaut, true, -1},   // from the merged cell's first row: the cell above
      {4, tvFlecheHaut, true, -3},   // from below: the merged cell's first row
      {4, tvRetour, true, 0},        // the last row
      {0, tvFlecheHaut, true, 0},    // the first row
      {2, tvFlecheGauche, true, 0},  // sideways: nowhere
      {1, tvTabulationAvant, true, 0},
      {1, tvRetour, false, 1},       // per sub-service every row is its own cell
      {3, tvFlecheHaut, false, -1},
  };
  for (const CasPas& k : pas)
    EXPECT_EQ(PasSaisieAppreciationReleve(peres, k.ligne, k.touche, k.fusion), k.pas)
        << k.ligne << " " << int(k.touche) << " " << k.fusion;
  // A merged cell at the end: nothing after it.
  EXPECT_EQ(PasSaisieAppreciationReleve({1, 2, 2}, 1, tvRetour, true), 0);
  EXPECT_EQ(PasSaisieAppreciationReleve({}, 0, tvRetour, true), 0);
}

TEST(ReleveEcranRegles, ThePeriodSelectorDocksFromTheTranscriptsOwnTab) {
  struct Cas {
    uint8_t onglet, liste;
    bool dock;
  };
  const Cas cas[] = {{1, 5, true}, {12, 5, true}, {1, 3, false}, {12, 4, false}, {13, 5, false}, {5, 5, false}};
  for (const Cas& k : cas) EXPECT_EQ(DockerSelecteurPeriodeReleve(k.onglet, k.liste), k.dock) << int(k.onglet) << " " << int(k.liste);
  EXPECT_EQ(ModeSelecteurPeriodeReleve(1), 1);
  EXPECT_EQ(ModeSelecteurPeriodeReleve(12), 1);
  EXPECT_EQ(ModeSelecteurPeriodeReleve(3), 3);
  EXPECT_EQ(ModeSelecteurPeriodeReleve(13), 0);
}

// ---------------------------------------------------------------- the page

// The report-card page's school and host (PageBulletinDeTest.h) with a transcript template showing
// the appreciations, the year's and periods' averages and the absences, and the network orders
// the subject-order editor's personalised mark goes through.
class PageReleve : public essai::PageBulletinDeTest {
 protected:
  void AvantBase() override {
    PageBulletinDeTest::AvantBase();
    InitialiserMaquetteReleve();
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    InitialiserOrdresClasse();
    InitialiserCategorieService();  // the report card's subject groups
  }
  void SetUp() override {
    PageBulletinDeTest::SetUp();
    TArticleMaquetteReleve m;
    InitialiserArticleMaquetteReleve(m);
    m.Libelle.Ecrire("Releve");
    for (TOptionMaquetteReleve o : {OptionAfficherAppreciations, OptionAfficherAppreciationPiedDeReleve,
                                    OptionAfficherAbsences, OptionAfficherRetards, OptionAfficheMoyennesAnneeEtPeriode})
      m.Options[o] = 1;
    ASSERT_TRUE(TableMaquetteReleve().Creer(reinterpret_cast<const uint8_t*>(&m)));
    maquette = TableMaquetteReleve().NumeroCourant();
    ASSERT_TRUE(TableClasse().SurReference(classe, [&] {
      TArticleClasse a = ClasseCourante();
      a.Maquette = maquette;
      return ModifierArticleClasse(a, false);
    }));
    ASSERT_TRUE(CreerAppreciation(elevesA[0], classe, latin, "Bon travail en latin.", PeriodeSelectionnee(), 0));
  }
  void TearDown() override {
    DesactiverReleve();
    PageBulletinDeTest::TearDown();
  }
  TFicheAffichageReleve& Page() { return *FicheAffichageReleve; }
  // The page opened on one student of the fixture's class, shown.
  void OuvrirSur(uint32_t eleve) {
    Selectionner(3, {classe});
    Selectionner(5, {eleve});
    ActiverReleve(zone);
    fenetre->Show();
    s.processMessages();
  }

  uint32_t maquette = 0;
};

// The program's installers fill the page's hooks; the student file's page hook docks the page and
// shows the selected student's transcript; the printing tab's refresh reaches it.
TEST_F(PageReleve, TheInstalledHooksShowTheSelectedStudentsTranscript) {
  TCrochetsEcrans& c = CrochetsEcrans();
  ASSERT_TRUE(c.PageReleve.Afficher && c.PageReleve.Masquer && c.PageReleve.Actualiser);
  ASSERT_TRUE(c.AfficherPanneauReleve && c.MasquerPanneauReleve && c.ActualiserReleveSurSelection);
  ASSERT_TRUE(static_cast<bool>(CrochetsImpressionBulletins().ActualiserAppreciationsReleve));
  Selectionner(3, {classe});
  Selectionner(5, {elevesA[0], elevesA[1]});
  c.PageReleve.Afficher(zone);
  fenetre->Show();
  s.processMessages();
  ASSERT_TRUE(ReleveActif);
  ASSERT_NE(ReleveCourant(), nullptr);
  // The students list asks the same question of the report card and of the transcript.
  EXPECT_TRUE(c.BulletinOuReleveAffiche());
  EXPECT_FALSE(Page().PanelFenetreListeReleve->Visible()) << "two students: a count, no grid";
  EXPECT_EQ(Page().PanelTitre->Caption().substr(0, 2), "2 ");
  Selectionner(5, {elevesA[0]});
  c.ActualiserReleveSurSelection();
  EXPECT_TRUE(Page().PanelFenetreListeReleve->Visible());
  EXPECT_TRUE(Page().BtnParam->Visible());
  EXPECT_EQ(Page().ListeReleve->RowCount(), 1 + DonnerNombreLignesReleve(*ReleveCourant()));
  // A hidden service leaves the grid at the printing tab's refresh.
  const int32_t avant = Page().ListeReleve->RowCount();
  ModifierVisibiliteServices({francais}, false);
  CrochetsImpressionBulletins().ActualiserAppreciationsReleve();
  EXPECT_EQ(Page().ListeReleve->RowCount(), avant - 1);
  c.PageReleve.Masquer();
  EXPECT_FALSE(ReleveActif);
  EXPECT_FALSE(c.BulletinOuReleveAffiche());
  EXPECT_EQ(ReleveCourant(), nullptr);
}

TEST_F(PageReleve, AStudentWithoutGradesShowsTheMessageAndNoGrid) {
  const uint32_t zoe = Eleve("ZOE", classe);
  OuvrirSur(zoe);
  EXPECT_FALSE(Page().PanelFenetreListeReleve->Visible());
  EXPECT_EQ(Page().ListeReleve->FixedCols(), 0);
  EXPECT_TRUE(Page().LabelMessage->Visible());
  EXPECT_EQ(Page().LabelMessage->Caption(), TraduireCleOuDefaut("KorAffReleveAucuneNoteSaisie", "Aucune note saisie"));
}

// The whole year over a trimester class: the year's and periods' averages in their colours, then
// the grades; the student's latin appreciation beside them.
TEST_F(PageReleve, ImageOfTheFixtureTranscriptOverTheWholeYear) {
  SelectionnerPeriode(1, 0);
  ASSERT_TRUE(CreerAppreciation(elevesA[0], classe, latin, "Bonne ann\xE9" "e en latin.", PeriodeSelectionnee(), 0));
  ASSERT_TRUE(CreerAppreciation(elevesA[0], classe, 0, "Ann\xE9" "e s\xE9rieuse, r\xE9sultats en progr\xE8s.", PeriodeSelectionnee(), 0));
  OuvrirSur(elevesA[0]);
  const std::vector<std::string> colonnes = ColonnesReleve(*ReleveCourant());
  ASSERT_GE(colonnes.size(), 7u);
  EXPECT_EQ(std::vector<std::string>(colonnes.begin() + 2, colonnes.begin() + 7),
            (std::vector<std::string>{"ColMoyenne", "ColMoyenne1", "ColMoyenne2", "ColMoyenne3", "1"}));
  VerifierImageReference(s, *fenetre, "releve_eleve_annee");
}

// The average titles stand in a row above the grid, each over its column and as wide: the year's
// in white, the periods' in their colours; a second line gives the period coefficients once the
// periods weigh differently; a single period shows only its average's title; no grid, no title.
TEST_F(PageReleve, TheAverageTitlesStandAboveTheirColumns) {
  SelectionnerPeriode(1, 0);
  OuvrirSur(elevesA[0]);
  TFicheAffichageReleve& p = Page();
  const auto titre = [&p](const std::string& nom) -> TControl& { return ControleFiche<TControl>(p, nom); };
  struct Cas {
    const char *panel, *colonne;
    TColor couleur;
  };
  const auto verifier = [&](const std::vector<Cas>& montres, int32_t hauteur) {
    for (const Cas& k : montres) {
      SCOPED_TRACE(k.panel);
      TLumPanel& t = ControleFiche<TLumPanel>(p, k.panel);
      ASSERT_TRUE(t.Visible());
      const TRect colonne = p.ListeReleve->DonnerEtendueColonnes(k.colonne);
      ASSERT_GT(colonne.Width(), 0);
      const TPoint haut = t.ClientToScreen({0, 0});
      // Over the column as a frameless list's column would stand: within the grid's frame.
      EXPECT_NEAR(haut.X, p.ListeReleve->Parent()->ClientToScreen({p.ListeReleve->Left() + colonne.Left, 0}).X, 2);
      EXPECT_EQ(t.Width(), colonne.Width());
      EXPECT_EQ(t.Height(), hauteur);
      EXPECT_LE(haut.Y + t.Height(), p.ListeReleve->ClientToScreen({0, 0}).Y) << "above the grid";
      EXPECT_EQ(t.Color(), k.couleur);
    }
  };
  verifier({{"TitreM0", "ColMoyenne", clWhite},
            {"TitreM1", "ColMoyenne1", DonnerCouleurPeriode(1)},
            {"TitreM2", "ColMoyenne2", DonnerCouleurPeriode(2)},
            {"TitreM3", "ColMoyenne3", DonnerCouleurPeriode(3)}},
           17);
  EXPECT_EQ(ControleFiche<TLumPanel>(p, "TitreM0").Caption(), "Moy.");
  EXPECT_EQ(ControleFiche<TLabel>(p, "LabelT2Haut").Caption(), "T2");
  EXPECT_FALSE(titre("LabelT2Bas").Visible());
  EXPECT_FALSE(titre("TitreMinf").Visible()) << "no extremes over the whole year";
  EXPECT_FALSE(titre("TitreMSup").Visible());
  // The second trimester weighs twice: every title takes a second line, the periods' show their
  // coefficient.
  ASSERT_TRUE(SurRPC(classe, 2, [] { return ModifierCoefficientRelationPeriodeClasse(512); }));
  ActualiserReleve();
  verifier({{"TitreM0", "ColMoyenne", clWhite}, {"TitreM2", "ColMoyenne2", DonnerCouleurPeriode(2)}}, 34);
  ASSERT_TRUE(titre("LabelT2Bas").Visible());
  EXPECT_EQ(ControleFiche<TLabel>(p, "LabelT2Bas").Caption(), "2,00");
  EXPECT_EQ(ControleFiche<TLabel>(p, "LabelT1Bas").Caption(), "1,00");
  // The first trimester alone shows no average column: no title, and the grid comes up.
  SelectionnerPeriode(2, 1);
  ActualiserReleve();
  ASSERT_TRUE(p.PanelFenetreListeReleve->Visible());
  EXPECT_FALSE(p.PanelTitresMoyennes->Visible());
  // Two students: no grid, no title.
  Selectionner(5, {elevesA[0], elevesA[1]});
  ActualiserReleve();
  EXPECT_FALSE(p.PanelTitresMoyennes->Visible());
  EXPECT_FALSE(titre("TitreM0").Visible());
}

// The subject-order window from the page: the second row goes up, the class is marked
// personalised; a click on a row's tick hides its subject.
TEST_F(PageReleve, TheSubjectOrderWindowMovesAndHidesSubjects) {
  OuvrirSur(elevesA[0]);
  std::vector<std::string> avant, apres;
  s.script("ordre des matieres", [&](TSessionHeadless& x) {
    TFicheDefinitionOrdreMatiere& e = *FicheDefinitionOrdreMatiere;
    ASSERT_EQ(e.Lignes.size(), 3u);
    for (const TLigneOrdreMatiere& l : e.Lignes) avant.push_back(DonnerLibelleMatiereOrdre(l));
    VerifierImageReference(x, *FicheOptionReleve, "definition_ordre_matiere");
    EXPECT_FALSE(e.BtnFlecheHaut->Enabled());
    const TRect r = e.ListePerso->DonnerRectCellule(1, 2);
    x.click(e.ListePerso, {r.Left + 30, r.Top + 5});
    EXPECT_EQ(e.LigneSelectionnee(), 1);
    EXPECT_TRUE(e.BtnFlecheHaut->Enabled());
    x.click(e.BtnFlecheHaut);
    for (const TLigneOrdreMatiere& l : e.Lignes) apres.push_back(DonnerLibelleMatiereOrdre(l));
    EXPECT_TRUE(EstRelevePersonnalise(classe));
    EXPECT_EQ(e.LigneSelectionnee(), 0);
    // Column "1" of the third row: the subject is hidden (painted grey).
    const TRect coche = e.ListePerso->DonnerRectCellule(0, 3);
    x.doubleClick(e.ListePerso, {coche.Left + 5, coche.Top + 5});
    EXPECT_FALSE(e.Lignes[2].Visible);
    x.click(&x.find("BtnFermer"));
  });
  const TRect b = Page().BtnParam->BoundsRect();
  ASSERT_GT(b.Right - b.Left, 0) << "the button has room in the title bar";
  s.click(Page().BtnParam);
  EXPECT_EQ(s.pendingScripts(), 0u);
  ASSERT_EQ(avant.size(), 3u);
  ASSERT_EQ(apres.size(), 3u);
  EXPECT_EQ(apres[0], avant[1]);
  EXPECT_EQ(apres[1], avant[0]);
  // The page follows the editor: the hidden subject left the grid.
  EXPECT_EQ(DonnerNombreLignesReleve(*ReleveCourant()), int32_t(ReleveCourant()->Lignes.size()) - 1);
}

// A repeating student's transcript says so; the photo button shows the floating photo in the
// transcript's own slot and hides it again.
TEST_F(PageReleve, TheRepeatingLabelAndThePhotoButton) {
  ASSERT_TRUE(TableEleve().SurReference(elevesA[0], [] {
    TArticleEleve a = EleveCourant();
    a.RedoublementCourant = 1;
    return TableEleve().ModifierArticle(reinterpret_cast<const uint8_t*>(&a));
  }));
  const TDroitsAdministration droits = DonnerDroitsSession();
  TDroitsAdministration photo = droits;
  photo.AccesPhotoEleve = 1;
  ModifierDroitsSession(photo);
  // The transcript's slot starts hidden, before the page opens: the page puts its button down or
  // up from the slots when it opens.
  *EtatFichePhoto(1) = {};
  OuvrirSur(elevesA[0]);
  EXPECT_TRUE(Page().PanelComplements->Visible());
  EXPECT_TRUE(Page().LabelRedoublant->Visible());
  ASSERT_TRUE(Page().BtnPhoto->Visible());
  ASSERT_TRUE(Page().BtnPhoto->Enabled());
  ASSERT_FALSE(Page().BtnPhoto->Down());
  const TEtatFichePhoto bulletin = *EtatFichePhoto(2);
  s.click(Page().BtnPhoto);
  EXPECT_TRUE(EtatFichePhoto(1)->Affichee);
  EXPECT_EQ(EtatFichePhoto(2)->Affichee, bulletin.Affichee) << "the report card keeps its own slot";
  ASSERT_NE(FicheAffichagePhoto, nullptr);
  EXPECT_TRUE(FicheAffichagePhoto->Visible());
  Selectionner(5, {elevesA[1]});
  ActualiserReleve();
  EXPECT_FALSE(Page().LabelRedoublant->Visible());
  EXPECT_TRUE(FicheAffichagePhoto->Visible()) << "the photo follows the student";
  // Without the photo right there is no button.
  ModifierDroitsSession(droits);
  ActualiserReleve();
  EXPECT_FALSE(Page().BtnPhoto->Visible());
  *EtatFichePhoto(1) = {};
}

// Opened from its own display tab with the students list, the page carries the period selector in
// its title bar and gives it back when it goes; with the classes list it carries none.
TEST_F(PageReleve, FromItsOwnTabThePageCarriesThePeriodSelector) {
  const uint8_t onglet = OngletCourant, liste = GenreListeAnnexe;
  OngletCourant = 1;
  GenreListeAnnexe = 5;
  Selectionner(5, {elevesA[0]});
  ActiverReleve(zone);
  fenetre->Show();
  s.processMessages();
  EXPECT_TRUE(PanneauPeriodeAffiche);
  ASSERT_NE(FicheAffichagePeriode, nullptr);
  EXPECT_EQ(FicheAffichagePeriode->PanelPeriode->Parent(), Page().PanelPeriode);
  EXPECT_TRUE(Page().PanelPeriode->Visible());
  DesactiverReleve();
  EXPECT_FALSE(PanneauPeriodeAffiche);
  GenreListeAnnexe = 3;
  ActiverReleve(zone);
  EXPECT_FALSE(PanneauPeriodeAffiche);
  EXPECT_FALSE(Page().PanelPeriode->Visible());
  DesactiverReleve();
  OngletCourant = onglet;
  GenreListeAnnexe = liste;
}

// ---------------------------------------------------------------- appreciation entry

// The fixture student's transcript with a physics service over three sub-service rows (Ecrit, Oral,
// TP) and a biology service after it, entered by an administration user with the report-card
// appreciations' right.
class SaisieReleve : public PageReleve {
 protected:
  void SetUp() override {
    PageReleve::SetUp();
    droits = DonnerDroitsSession();
    TDroitsAdministration saisie = droits;
    saisie.SaisieAppBull = 1;
    ModifierDroitsSession(saisie);
    const uint32_t matiere = CreerM("PHYSIQUE");
    physique = Service(matiere, prof, classe, 0);
    ecrit = SousService(physique, CreerSM(matiere, "Ecrit"));
    for (const char* nom : {"Oral", "TP"}) ASSERT_NE(SousService(physique, CreerSM(matiere, nom)), 0u);
    svt = Service(CreerM("SVT"), prof, classe, 0);
    ASSERT_NE(physique, 0u);
    ASSERT_NE(ecrit, 0u);
    ASSERT_NE(svt, 0u);
    OuvrirSur(elevesA[0]);
  }
  void TearDown() override {
    ModifierDroitsSession(droits);
    PageReleve::TearDown();
  }
  // The grid row of the first row showing service `service` (its own or as reference); -1 for none.
  int32_t Rangee(uint32_t service) {
    const TContenuReleve& c = *ReleveCourant();
    for (size_t i = 0; i < Page().Ordre.size(); ++i) {
      const TLigneContenuReleve& l = c.Lignes[Page().Ordre[i]];
      if (l.Service == service || l.ServiceReference == service) return int32_t(i) + 1;
    }
    return -1;
  }
  std::optional<std::string> Stockee(uint32_t service) {
    TTableDomaine::TPosition garde(TableAppreciation());
    if (!RechercherAppreciationService(service, elevesA[0], 0, PeriodeSelectionnee(), classe)) return std::nullopt;
    return AppreciationCourante().Texte.Lire();
  }
  // Double-clicks the cell of grid row `rangee` in `liste`'s first column.
  void Ouvrir(TLumStringList& liste, int32_t rangee) {
    const TRect r = liste.DonnerRectCellule(0, rangee);
    ASSERT_GT(r.Bottom - r.Top, 0) << "row " << rangee << " is shown";
    s.advance(600);  // no earlier click makes this one a third
    s.doubleClick(&liste, {r.Left + 8, r.Top + 6});
    s.processMessages();
  }
  // The ghost gesture on the general appreciation: pressed on its text, held, released under the frame.
  void GlisserHorsDuCadre() {
    TLumStringList& cadre = *Page().CadreAppreciation;
    const TRect r = cadre.DonnerRectCellule(0, 1);
    const TPoint p = cadre.ClientToScreen({r.Left + 20, r.Top + 10});
    s.advance(600);
    s.mouseMove(p);
    s.mouseDown(p);
    s.advance(400);
    s.mouseUp(cadre.ClientToScreen({r.Left + 20, cadre.Height() + 60}));
    s.processMessages();
  }

  TDroitsAdministration droits{};
  uint32_t physique = 0, ecrit = 0, svt = 0;
};

// A double click on a row's appreciation cell, typing and Enter create the appreciation; the entry
// then goes on to the next row, where Escape ends it.
TEST_F(SaisieReleve, ADoubleClickThenTypingCreatesTheRowsAppreciation) {
  const int32_t rangee = Rangee(francais);
  ASSERT_GT(rangee, 0);
  int32_t suivante = -1;
  s.script("typed", [](TSessionHeadless& x) {
    ASSERT_TRUE(EditionListeEnCours) << "the in-place entry is open";
    x.typeText("Bon travail");
    x.key(VK_RETURN);
  });
  s.script("next row", [&](TSessionHeadless& x) {
    suivante = Page().ListeAppreciation->Courant().Y;
    x.key(VK_ESCAPE);
  });
  Ouvrir(*Page().ListeAppreciation, rangee);
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(Stockee(francais), "Bon travail");
  EXPECT_EQ(suivante, rangee + 1);
  EXPECT_EQ(ReleveCourant()->Lignes[Page().Ordre[size_t(rangee - 1)]].LignesAppreciation,
            std::vector<std::string>{"Bon travail"});
  EXPECT_FALSE(EditionListeEnCours);
}

// The three sub-service rows of physics share one appreciation cell: a click on its second row
// enters it on the first; after Enter the entry goes on below the third, on biology.
TEST_F(SaisieReleve, AMergedCellIsEnteredOnItsFirstRowAndLeftBelowItsLast) {
  const int32_t premiere = Rangee(physique);
  ASSERT_GT(premiere, 0);
  ASSERT_EQ(BlocLignesReleve(Page().PeresLignesGrille(), size_t(premiere - 1), true).Nombre, 3u);
  const int32_t apres = Rangee(svt);
  ASSERT_EQ(apres, premiere + 3);
  int32_t ouverte = -1, suivante = -1;
  s.script("first row", [&](TSessionHeadless& x) {
    ouverte = Page().ListeAppreciation->Courant().Y;
    x.typeText("Calcul solide");
    x.key(VK_RETURN);
  });
  s.script("after the cell", [&](TSessionHeadless& x) {
    suivante = Page().ListeAppreciation->Courant().Y;
    x.key(VK_ESCAPE);
  });
  Ouvrir(*Page().ListeAppreciation, premiere + 1);
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(ouverte, premiere);
  EXPECT_EQ(suivante, apres);
  EXPECT_EQ(Stockee(physique), "Calcul solide");
  EXPECT_EQ(Stockee(ecrit), std::nullopt) << "per service: one appreciation for the three rows";
}

// In a period closed to entry each attempt beeps and shows the message once; nothing opens.
TEST_F(SaisieReleve, AClosedPeriodRefusesBothEntriesOnce) {
  ASSERT_FALSE(ParcourirPeriodesDeClasse(classe, [] { return ModifierClotureAppreciationsRelationPeriodeClasse(1), false; }));
  for (TLumStringList* liste : {Page().ListeAppreciation, Page().CadreAppreciation}) {
    const uint32_t bips = NombreBips();
    s.scriptResult(mrOk);  // the closure message, once
    Ouvrir(*liste, liste == Page().ListeAppreciation ? Rangee(physique) + 1 : 1);
    EXPECT_EQ(s.pendingScripts(), 0u);
    EXPECT_EQ(NombreBips(), bips + 1);
    EXPECT_FALSE(EditionListeEnCours);
  }
  EXPECT_EQ(Stockee(physique), std::nullopt);
  EXPECT_EQ(Stockee(0), std::nullopt);
}

// The general appreciation: typed in its frame (created, then emptied: deleted); the ghost gesture
// deletes it for a user with the class appreciations' right, and for nobody else.
TEST_F(SaisieReleve, TheGeneralAppreciationIsTypedAndDeletedUnderItsRight) {
  s.script("typed", [](TSessionHeadless& x) {
    x.typeText("Ensemble satisfaisant");
    x.key(VK_RETURN);
  });
  Ouvrir(*Page().CadreAppreciation, 1);
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(Stockee(0), "Ensemble satisfaisant");
  EXPECT_EQ(ReleveCourant()->LignesAppreciationGenerale, std::vector<std::string>{"Ensemble satisfaisant"});
  EXPECT_FALSE(EditionListeEnCours) << "the general appreciation never goes on to another cell";
  // Without the right: neither the entry nor the gesture.
  TDroitsAdministration sans = droits;
  sans.SaisieAppBull = 0;
  ModifierDroitsSession(sans);
  Ouvrir(*Page().CadreAppreciation, 1);
  EXPECT_FALSE(EditionListeEnCours);
  GlisserHorsDuCadre();
  EXPECT_EQ(Stockee(0), "Ensemble satisfaisant");
  // With it, in a closed period: refused with the message.
  TDroitsAdministration avec = droits;
  avec.SaisieAppBull = 1;
  ModifierDroitsSession(avec);
  ASSERT_FALSE(ParcourirPeriodesDeClasse(classe, [] { return ModifierClotureAppreciationsRelationPeriodeClasse(1), false; }));
  s.scriptResult(mrOk);
  GlisserHorsDuCadre();
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(Stockee(0), "Ensemble satisfaisant");
  // Open again: the gesture deletes it and the frame shows nothing.
  ASSERT_FALSE(ParcourirPeriodesDeClasse(classe, [] { return ModifierClotureAppreciationsRelationPeriodeClasse(0), false; }));
  GlisserHorsDuCadre();
  EXPECT_EQ(Stockee(0), std::nullopt);
  EXPECT_TRUE(ReleveCourant()->LignesAppreciationGenerale.empty());
  // Emptying a typed one deletes it as well; emptying where there is none creates nothing.
  ASSERT_TRUE(EnregistrerAppreciationReleve(elevesA[0], classe, 0, "A effacer"));
  for (int i = 0; i < 2; ++i) {
    s.script("emptied", [](TSessionHeadless& x) {
      x.key('A', ssCtrl);
      x.key(VK_DELETE);
      x.key(VK_RETURN);
    });
    Ouvrir(*Page().CadreAppreciation, 1);
    EXPECT_EQ(s.pendingScripts(), 0u);
    EXPECT_EQ(Stockee(0), std::nullopt);
  }
}

// The general appreciation's frame shows the no-drop cursor to a user who may not enter it.
TEST_F(SaisieReleve, TheFramesCursorSaysWhetherTheGeneralAppreciationMayBeEntered) {
  TLumStringList& cadre = *Page().CadreAppreciation;
  const TRect r = cadre.DonnerRectCellule(0, 1);
  for (const uint8_t droit : {uint8_t(1), uint8_t(0), uint8_t(1)}) {
    TDroitsAdministration d = droits;
    d.SaisieAppBull = droit;
    ModifierDroitsSession(d);
    s.mouseMove(cadre.ClientToScreen({r.Left + 20 + droit, r.Top + 10}));
    s.processMessages();
    EXPECT_EQ(cadre.Cursor, droit != 0 ? crDefault : crNoDrop) << int(droit);
  }
}

// A co-taught service names its other teachers under its teacher in the subject cell; another
// service has none.
TEST_F(SaisieReleve, ACoTaughtServiceNamesItsCoTeachers) {
  const uint32_t autre = CreerP("DURAND");
  ASSERT_NE(autre, 0u);
  ASSERT_TRUE(TableService().SurReference(francais, [&] { return PasserEnCoEnseignement({autre}); }));
  ActualiserReleve();
  s.processMessages();
  const TContenuReleve& c = *ReleveCourant();
  const int32_t rangee = Rangee(francais), autreRangee = Rangee(latin);
  ASSERT_GT(rangee, 0);
  ASSERT_GT(autreRangee, 0);
  EXPECT_EQ(DonnerCoEnseignantsLigneReleve(c, Page().Ordre[size_t(rangee - 1)]), std::vector<uint32_t>{autre});
  EXPECT_TRUE(DonnerCoEnseignantsLigneReleve(c, Page().Ordre[size_t(autreRangee - 1)]).empty());
  VerifierImageReference(s, *fenetre, "releve_coenseignants");
}

// The physics sub-service rows make one subject cell and one appreciation cell.
TEST_F(SaisieReleve, ImageOfTheMergedCells) {
  ASSERT_TRUE(EnregistrerAppreciationReleve(elevesA[0], classe, physique,
                                            "Bonne compr\xE9hension des exp\xE9riences et comptes rendus soign\xE9s."));
  ActualiserReleve();
  s.processMessages();
  ASSERT_EQ(BlocLignesReleve(Page().PeresLignesGrille(), size_t(Rangee(physique) - 1), true).Nombre, 3u);
  VerifierImageReference(s, *fenetre, "releve_lignes_fusionnees");
}

// With the report card's order: each group's band at the left of its subjects, its label turned
// upward and centred (a sub-service shows only its service's row there).
TEST_F(SaisieReleve, ImageOfTheGroupBands) {
  ASSERT_TRUE(CreerCategorieService("LETTRES"));
  const uint32_t lettres = TableCategorieService().NumeroCourant();
  ASSERT_TRUE(CreerCategorieService("SCIENCES"));
  const uint32_t sciences = TableCategorieService().NumeroCourant();
  struct Rang {
    uint32_t service, groupe, rang, categorie;
  };
  for (const Rang& r : {Rang{francais, 1, 1, lettres}, Rang{latin, 1, 2, lettres}, Rang{service, 2, 1, sciences},
                        Rang{physique, 2, 2, sciences}, Rang{svt, 2, 3, sciences}})
    ASSERT_TRUE(TableService().SurReference(r.service, [&] {
      TArticleService a = ServiceCourant();
      a.Valeur1 = r.groupe;
      a.Valeur2 = r.rang;
      a.SRM = r.categorie;
      return TableService().ModifierArticle(reinterpret_cast<const uint8_t*>(&a));
    }));
  ASSERT_TRUE(TableMaquetteReleve().SurReference(maquette, [] {
    TArticleMaquetteReleve m = MaquetteReleveCourante();
    m.Options[OptionAppliquerOrdreMatiereBulletin] = 1;
    return TableMaquetteReleve().ModifierArticle(reinterpret_cast<const uint8_t*>(&m));
  }));
  ActualiserReleve();
  s.processMessages();
  std::vector<std::string> groupes;
  for (size_t i : Page().Ordre) groupes.push_back(DonnerLibelleGroupeReleve(*ReleveCourant(), i));
  EXPECT_EQ(groupes, (std::vector<std::string>{"LETTRES", "LETTRES", "SCIENCES", "SCIENCES", "SCIENCES"}));
  VerifierImageReference(s, *fenetre, "releve_groupes_bulletin");
}

// ---------------------------------------------------------------- spelling walk

// The walk over the transcript with a small dictionary the test writes: the words below are
// right, any other is misspelt.
class CorrectionReleve : public SaisieReleve {
 protected:
  void SetUp() override {
    SaisieReleve::SetUp();
    ASSERT_TRUE(dictionnaire.Charger(*Page().Correcteur));
  }
  // The fixture's latin appreciation ("Bon travail en latin.") is right.
  essai::DictionnaireDeTest dictionnaire{
      "correction-releve", {"Bon", "travail", "en", "latin", "Calcul", "solide", "Ensemble", "satisfaisant"}};
};

// A misspelt row appreciation is checked in the field over its merged cell and the replacement
// stored; rows without an appreciation are never created; the general appreciation is checked
// last and its replacement stored.
TEST_F(CorrectionReleve, ReplacementsAreStoredAndNothingIsCreated) {
  ASSERT_TRUE(EnregistrerAppreciationReleve(elevesA[0], classe, physique, "Calcul solidde"));
  ASSERT_TRUE(EnregistrerAppreciationReleve(elevesA[0], classe, 0, "Ensemble satisfaisnt"));
  ActualiserReleve();
  s.processMessages();
  const uint32_t avant = TableAppreciation().Nombre();
  bool surLaCellule = false;
  std::vector<std::string> vus;
  s.script("row", [&](TSessionHeadless& x) {
    TMemoOrthographe& champ = ControleFiche<TMemoOrthographe>(Page(), "AddictRichEditCorrecteur");
    TLumStringList& l = *Page().ListeAppreciation;
    const TPoint coin = l.ScreenToClient(champ.ClientToScreen({0, 0}));
    const TRect e = l.DonnerEtendueColonnes("ColAppreciation");
    surLaCellule = champ.Visible() && coin.X >= e.Left && coin.X < e.Right && coin.Y >= 0 && coin.Y < l.ClientHeight();
    vus.push_back(champ.Text());
    x.find<TEdit>("Remplacement").SetText("solide");
    x.click("Remplacer");
  });
  s.script("general", [&](TSessionHeadless& x) {
    vus.push_back(ControleFiche<TMemoOrthographe>(Page(), "AddictRichEditCorrecteur").Text());
    x.find<TEdit>("Remplacement").SetText("satisfaisant");
    x.click("Remplacer");
  });
  s.script("end", [&](TSessionHeadless& x) {
    ASSERT_NE(x.topModalForm(), nullptr);
    ASSERT_NE(x.topModalForm()->Name(), "Orthographe")
        << ControleFiche<TMemoOrthographe>(Page(), "AddictRichEditCorrecteur").Text() << " after " << vus.size();
    x.click("OK");
  });
  Page().LancerLeCorrecteur();
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(vus, (std::vector<std::string>{"Calcul solidde", "Ensemble satisfaisnt"}));
  EXPECT_TRUE(surLaCellule);
  EXPECT_EQ(Stockee(physique), "Calcul solide");
  EXPECT_EQ(Stockee(0), "Ensemble satisfaisant");
  EXPECT_EQ(Stockee(svt), std::nullopt);
  EXPECT_EQ(TableAppreciation().Nombre(), avant);
  EXPECT_FALSE(Page().Correcteur->EnSequence());
  EXPECT_EQ(ReleveCourant()->LignesAppreciationGenerale, std::vector<std::string>{"Ensemble satisfaisant"});
}

// Without the class appreciations' right the general appreciation is not walked; in a closed
// period the walk is refused with the message and stores nothing.
TEST_F(CorrectionReleve, TheGeneralAppreciationNeedsItsRightAndAClosedPeriodNothing) {
  ASSERT_TRUE(EnregistrerAppreciationReleve(elevesA[0], classe, physique, "Calcul solidde"));
  ASSERT_TRUE(EnregistrerAppreciationReleve(elevesA[0], classe, 0, "Ensemble satisfaisnt"));
  TDroitsAdministration sans = droits;
  sans.SaisieAppBull = 0;
  ModifierDroitsSession(sans);
  ActualiserReleve();
  essai::RemplacerMot(s, "row", "solide");
  essai::FinirVerification(s);
  Page().LancerLeCorrecteur();
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(Stockee(physique), "Calcul solide");
  EXPECT_EQ(Stockee(0), "Ensemble satisfaisnt");
  TDroitsAdministration avec = droits;
  avec.SaisieAppBull = 1;
  ModifierDroitsSession(avec);
  ASSERT_TRUE(EnregistrerAppreciationReleve(elevesA[0], classe, physique, "Calcul solidde"));
  ASSERT_FALSE(ParcourirPeriodesDeClasse(classe, [] { return ModifierClotureAppreciationsRelationPeriodeClasse(1), false; }));
  const uint32_t bips = NombreBips();
  s.scriptResult(mrOk);
  Page().LancerLeCorrecteur();
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(NombreBips(), bips + 1);
  EXPECT_EQ(Stockee(physique), "Calcul solidde");
  EXPECT_FALSE(Page().Correcteur->EnSequence());
}

}  // namespace
}  // namespace korvale
