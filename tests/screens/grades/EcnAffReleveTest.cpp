#include "screens/grades/EcnAffReleve.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "domain/grades/KorAppreciation.h"
#include "domain/grades/KorMaquetteReleve.h"
#include "domain/orders/KorOrdreReseau.h"
#include "domain/orders/KorOrdresClasse.h"
#include "domain/reference/KorServiceOperations.h"
#include "foundation/text/Traduction.h"
#include "network/orders/OrdreReseau.h"
#include "screens/InitialisationEcrans.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/grades/EcnDefinitionOrdreMatiere.h"
#include "screens/grades/EcnOptionReleve.h"
#include "screens/grades/KorAffListeServicesSelection.h"
#include "screens/grades/KorOrdreMatieresReleve.h"
#include "tests/screens/general/HoteEcransDeTest.h"
#include "tests/screens/general/PageEcranDeTest.h"
#include "tests/screens/grades/BulletinDeTest.h"
#include "tests/screens/grades/PageBulletinDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/SessionHeadless.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/InitialisationUI.h"
#include "ui/controls/LumPanel.h"
#include "ui/controls/LumSpeedButton.h"
#include "ui/lists/LumStringList.h"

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
  Selectionner(3, {classe});
  Selectionner(5, {zoe});
  ActiverReleve(zone);
  fenetre->Show();
  s.processMessages();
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
  Selectionner(3, {classe});
  Selectionner(5, {elevesA[0]});
  ActiverReleve(zone);
  fenetre->Show();
  s.processMessages();
  const std::vector<std::string> colonnes = ColonnesReleve(*ReleveCourant());
  ASSERT_GE(colonnes.size(), 7u);
  EXPECT_EQ(std::vector<std::string>(colonnes.begin() + 2, colonnes.begin() + 7),
            (std::vector<std::string>{"ColMoyenne", "ColMoyenne1", "ColMoyenne2", "ColMoyenne3", "1"}));
  VerifierImageReference(s, *fenetre, "releve_eleve_annee");
}

// The subject-order window from the page: the second row goes up, the class is marked
// personalised; a click on a row's tick hides its subject.
TEST_F(PageReleve, TheSubjectOrderWindowMovesAndHidesSubjects) {
  Selectionner(3, {classe});
  Selectionner(5, {elevesA[0]});
  ActiverReleve(zone);
  fenetre->Show();
  s.processMessages();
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

}  // namespace
}  // namespace korvale
