#include "screens/grades/EcnAffBulletin.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "domain/grades/KorAppreciation.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "screens/InitialisationEcrans.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/grades/KorAffBulletin.h"
#include "tests/screens/general/HoteEcransDeTest.h"
#include "tests/screens/grades/BulletinDeTest.h"
#include "tests/screens/grades/PageBulletinDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/controls/LumPanel.h"
#include "ui/controls/LumSpeedButton.h"
#include "ui/dialogs/UtilitaireNavigationEtModePleinEcran.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/lists/LumStringList.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

using essai::JourScolaire;
using essai::N;

size_t IndiceColonne(const std::string& nom) {
  for (size_t i = 0; i < ColonnesBulletin().size(); ++i)
    if (nom == ColonnesBulletin()[i].Nom) return i;
  return 99;
}

// Widths by size class: hidden columns give theirs to the appreciation columns, which share the
// budget; with no appreciation column shown the widths stay as they were.
TEST(EcnAffBulletinGrille, LargeursParClasseDeTaille) {
  const TLargeursBulletin petite = LargeursBulletin(1), moyenne = LargeursBulletin(4), grande = LargeursBulletin(9);
  EXPECT_EQ(petite.Matiere, 100);
  EXPECT_EQ(moyenne.Repartition, 40);
  EXPECT_EQ(grande.Rang, 80);
  EXPECT_EQ(LargeursBulletin(0).Matiere, 100) << "below the first class: the first";
  EXPECT_EQ(LargeursBulletin(12).Appreciations, 235) << "beyond the last: the last";

  std::array<int32_t, 20> avant{};
  avant.fill(77);
  const size_t a1 = IndiceColonne("ColAffichageAppreciation1"), a2 = IndiceColonne("ColAffichageAppreciation2");
  const size_t a3 = IndiceColonne("ColAffichageAppreciation3");
  // Everything shown but the appreciations: their widths are left as they stood.
  const uint32_t tout = 0x1FFFF;  // every column but the appreciations
  std::array<int32_t, 20> l = CalculerLargeursBulletin(4, tout, true, 0, avant);
  EXPECT_EQ(l[a1], 77);
  EXPECT_EQ(l[a3], 77);
  EXPECT_EQ(l[IndiceColonne("ColAffichageMatiere")], 110);
  EXPECT_EQ(l[IndiceColonne("ColAffichageClassementEleve")], 35);
  EXPECT_EQ(l[IndiceColonne("ColAffichageInferieuresA8")], 40);
  // One appreciation column and every other column shown: the budget less three distributions.
  l = CalculerLargeursBulletin(4, tout | COL_APPRECIATION_1, true, 0, avant);
  EXPECT_EQ(l[a1], 155 - 3 * 40);
  // The annual average's column gives its width outside the division's last period.
  l = CalculerLargeursBulletin(4, tout | COL_APPRECIATION_1, false, 0, avant);
  EXPECT_EQ(l[a1], 155 - 3 * 40 + 40);
  // Two shown: each half; the lowest average stands for the pair (twice the numeric width).
  const uint32_t sansInf = (tout | COL_APPRECIATION_1 | COL_APPRECIATION_2) & ~(COL_MOYENNE_INF | COL_MOYENNE_SUP);
  l = CalculerLargeursBulletin(4, sansInf, true, 0, avant);
  EXPECT_EQ(l[a1], (155 - 3 * 40 + 2 * 40 + 1) / 2);
  EXPECT_EQ(l[a2], l[a1]);
  // Full screen: the room left on the page when it is larger.
  l = CalculerLargeursBulletin(4, tout | COL_APPRECIATION_1, true, 1400, avant);
  EXPECT_EQ(l[a1], 1400 - (110 + 35 + 12 * 40 + 3 * 40 + 30));
}

// Docked, the grid keeps within its page: the shown appreciation columns give back what it would
// take past the room, equally, down to their least width; a grid that fits, or that shows no
// appreciation, keeps its widths.
TEST(EcnAffBulletinGrille, LesAppreciationsRendentCeQuiDepasseLaPage) {
  std::array<int32_t, 20> l{};
  l.fill(50);
  const size_t a1 = IndiceColonne("ColAffichageAppreciation1"), a2 = IndiceColonne("ColAffichageAppreciation2");
  l[a1] = l[a2] = 200;
  std::array<bool, 20> visibles{};
  for (size_t i = 0; i < 5; ++i) visibles[i] = true;   // 5 x 50 besides the appreciations
  visibles[a1] = visibles[a2] = true;                   // 650 in all
  struct TCas {
    int32_t Place, A1;
    bool SansAppreciation;
  };
  for (const TCas c : {TCas{700, 200, false},   // fits: unchanged
                       TCas{590, 170, false},   // 60 too wide: 30 each
                       TCas{589, 169, false},   // rounded up, so the grid fits
                       TCas{300, kLargeurMinAppreciationBulletin, false},
                       TCas{0, 200, false},     // no room known
                       TCas{300, 200, true}}) {
    SCOPED_TRACE(c.Place);
    std::array<bool, 20> v = visibles;
    if (c.SansAppreciation) v[a1] = v[a2] = false;
    const std::array<int32_t, 20> r = AjusterLargeursBulletinALaPage(l, v, c.Place);
    EXPECT_EQ(r[a1], c.A1);
    EXPECT_EQ(r[a2], c.A1);
    EXPECT_EQ(r[0], 50);
  }
}

// The list scrolls until the field over a row fits under that row's real top (its grid lines
// counted): a row whose top falls at or past the client bottom would give its field an empty cell,
// and the field would be hidden while it is checked. Without a field height the row itself fits.
TEST(EcnAffBulletinGrille, LeDefilementLaisseLeChampDansLaListe) {
  TSessionHeadless s;
  struct TCas {
    int32_t Hauteur, Row;
  };
  for (const TCas cas : {TCas{0, 5}, TCas{0, 9}, TCas{42, 8}, TCas{100, 11}}) {
    SCOPED_TRACE(testing::Message() << cas.Hauteur << " " << cas.Row);
    std::unique_ptr<TForm> f(new TForm(&Application()));
    f->SetBounds(0, 0, 300, 300);
    auto* l = new TLumStringList(f.get());
    l->SetParent(f.get());
    l->SetScrollBars(ssNone);
    l->AjouterColonne("1", 100, {}, {}, {}, {}, "1");
    l->SetDefaultRowHeight(19);
    l->SetRowCount(20);
    l->SetFixedRows(1);
    // The title and 4 rows whole (20 pixels each with their line); the 5th row's top at the bottom.
    l->SetBounds(0, 0, 120, 100 + l->Height() - l->ClientHeight());
    ASSERT_EQ(l->ClientHeight(), 100);
    const int32_t haut = DefilerPourChamp(*l, cas.Row, cas.Hauteur);
    const TRect r = l->DonnerRectCelluleParNom("1", cas.Row);
    ASSERT_EQ(r.Height(), 19) << "the row shown whole";
    EXPECT_EQ(haut, r.Top);
    // A field higher than the room under the title leaves the row at the top.
    EXPECT_TRUE(r.Top + std::max(cas.Hauteur, r.Height()) <= l->ClientHeight() || l->TopRow() == cas.Row)
        << r.Top << " + " << cas.Hauteur << " / " << l->ClientHeight();
  }
}

// The title of every selection case: a red title asks for something and hides the card; counts
// are black; never an exception.
TEST(EcnAffBulletinPage, TitreSelonLaSelection) {
  struct Cas {
    TFaitsTitreBulletin faits;
    std::string debut;
    bool rouge;
    int32_t carte;
  };
  TFaitsTitreBulletin aucune, trois, classe, interdite, eleve, client, plusieurs;
  trois.Classes = 3;
  classe.Classes = 1;
  classe.NomClasse = "6A";
  interdite = classe;
  interdite.ClasseInterdite = true;
  eleve = classe;
  eleve.Eleves = 1;
  eleve.NomEleve = "ALBERT Li";
  client = eleve;
  client.TitreClient = true;
  plusieurs = classe;
  plusieurs.Eleves = 2;
  plusieurs.BulletinsAImprimer = 3;
  const Cas cas[] = {
      {aucune, "S\xC3\xA9lectionnez une classe", true, 0},
      {trois, "3 classes s\xC3\xA9lectionn\xC3\xA9" "es", false, 0},
      {classe, "Bulletin g\xC3\xA9n\xC3\xA9ral de la classe 6A", false, 3},
      {interdite, "S\xC3\xA9lectionnez un \xC3\xA9l\xC3\xA8ve", true, 0},
      {eleve, "Bulletin de ALBERT Li", false, 5},
      {client, "Bulletin (consultation) de ALBERT Li", false, 5},
      {plusieurs, "3 bulletins", false, 0},
  };
  for (const Cas& k : cas) {
    const TTitreBulletin t = DeciderTitreBulletin(k.faits);
    EXPECT_EQ(t.Texte.substr(0, k.debut.size()), k.debut);
    EXPECT_EQ(t.Rouge, k.rouge) << k.debut;
    EXPECT_EQ(t.Carte, k.carte) << k.debut;
  }
}

// The report-card page's school and host, ALBERT with a maths appreciation.
class PageBulletin : public essai::PageBulletinDeTest {
 protected:
  void SetUp() override {
    PageBulletinDeTest::SetUp();
    ASSERT_TRUE(CreerAppreciation(elevesA[0], classe, service, "Bon trimestre, des efforts \xE0 l'oral.",
                                  PeriodeSelectionnee(), 1));
  }
  TFicheAffichageBulletin& Page() { return *FicheAffichageBulletin; }
  const std::string& Titre() { return Page().PanelTitre->Caption(); }
};

// The program's installers fill the page's hooks: the student file's page docks it and shows
// the selected student's card, the selection's refresh follows, "a report card is shown"
// answers, and hiding the page frees its content.
TEST_F(PageBulletin, LesCrochetsDesEcransMontrentLaPage) {
  TCrochetsEcrans& c = CrochetsEcrans();
  ASSERT_TRUE(c.PageBulletin.Afficher && c.PageBulletin.Masquer && c.PageBulletin.Actualiser);
  ASSERT_TRUE(c.ActualiserBulletinSurSelection && c.BulletinOuReleveAffiche && c.AfficherPanneauBulletin &&
              c.MasquerPanneauBulletin);
  EXPECT_FALSE(c.BulletinOuReleveAffiche());
  Selectionner(3, {classe});
  Selectionner(5, {elevesA[0]});
  c.PageBulletin.Afficher(zone);
  ASSERT_NE(FicheAffichageBulletin, nullptr);
  EXPECT_TRUE(c.BulletinOuReleveAffiche());
  EXPECT_EQ(Page().PanelBulletin->Parent(), zone);
  ASSERT_NE(ContenuBulletinAffiche(), nullptr);
  EXPECT_EQ(ContenuBulletinAffiche()->Eleve, elevesA[0]);
  EXPECT_EQ(Titre().substr(0, 12), "Bulletin de ");
  EXPECT_EQ(Page().PanelTitre->Font().Color, clBlack);
  EXPECT_EQ(Page().BulletinEleve->RowCount(), 1 + 3) << "a header and the three lines of 6A";
  EXPECT_TRUE(Page().PanelFenetreBulletin->Visible());
  // The class card when no student is picked.
  Selectionner(5, {});
  c.ActualiserBulletinSurSelection();
  EXPECT_EQ(ContenuBulletinAffiche()->Eleve, 0u);
  EXPECT_EQ(Titre().substr(0, 8), "Bulletin");
  EXPECT_TRUE(Page().BulletinEleve->EstColonneVisibleParNom("ColAffichageSuperieuresA12"));
  EXPECT_FALSE(Page().BulletinEleve->EstColonneVisibleParNom("ColAffichageClassementEleve"));
  // No class: a red title and no card.
  Selectionner(3, {});
  c.PageBulletin.Actualiser(false);
  EXPECT_EQ(Page().PanelTitre->Font().Color, clRed);
  EXPECT_FALSE(Page().PanelFenetreBulletin->Visible());
  c.PageBulletin.Masquer();
  EXPECT_FALSE(c.BulletinOuReleveAffiche());
  EXPECT_EQ(ContenuBulletinAffiche(), nullptr);
}

// The services printed follow the base's inclusion parameters: all set (a new base's), french
// without assignment is in the card; without the no-assignment switch it is greyed out.
TEST_F(PageBulletin, ParametresDInclusionDeLaBase) {
  Selectionner(3, {classe});
  Selectionner(5, {elevesA[0]});
  InitialiserOptionsContenuBulletin(ParametresBase().OptionsContenuBulletin);
  ActiverBulletin(zone);
  const auto couleurFrancais = [this] {
    const TContenuBulletin& c = *ContenuBulletinAffiche();
    for (size_t i = 0; i < c.Lignes.size(); ++i)
      if (c.Lignes[i].Service == francais) return DonnerCouleurDetailLigne(c, i, 0);
    return 0xFFFFFFFFu;
  };
  EXPECT_EQ(couleurFrancais(), 0u) << "printed: black";
  ParametresBase().OptionsContenuBulletin[12] = 0;
  ActualiserBulletin();
  EXPECT_EQ(couleurFrancais(), 0x808080u) << "not printed: grey";
  ParametresBase().OptionsContenuBulletin[12] = 1;
}

// Beside the students list (the student file's page), the card is the student's in his class of
// the period, whatever class the classes list last held.
TEST_F(PageBulletin, PageDeLaFicheEleve) {
  const uint8_t avant = GenreListeAnnexe;
  GenreListeAnnexe = 5;
  Selectionner(3, {sixiemeB});
  Selectionner(5, {elevesA[1]});
  CrochetsEcrans().PageBulletin.Afficher(zone);
  GenreListeAnnexe = avant;
  ASSERT_NE(ContenuBulletinAffiche(), nullptr);
  EXPECT_EQ(ContenuBulletinAffiche()->Classe, classe);
  EXPECT_EQ(ContenuBulletinAffiche()->Eleve, elevesA[1]);
  EXPECT_EQ(Page().Titre.Carte, 5);
}

// Two students, one of whom changed class during the period: three report cards to print.
TEST_F(PageBulletin, NombreDeBulletinsAImprimer) {
  const uint32_t change = Eleve("GASTON", classe, JourScolaire(10, 15));
  ASSERT_NE(change, 0u);
  ASSERT_TRUE(AffecterEleveAClasse(change, sixiemeB, JourScolaire(10, 16), FIN_DES_TEMPS));
  Selectionner(3, {classe});
  Selectionner(5, {elevesA[0], change});
  EXPECT_EQ(DonnerNombreBulletinsAImprimer(), 3);
  ActiverBulletin(zone);
  EXPECT_EQ(Titre().substr(0, 2), "3 ");
  EXPECT_EQ(Page().PanelTitre->Font().Color, clBlack);
  EXPECT_FALSE(Page().PanelFenetreBulletin->Visible()) << "several students: no card shown";
}

// Deactivating queues the form; activating again frees it and makes a new one; the remembered
// appreciations page is kept.
TEST_F(PageBulletin, DesactiverPuisActiver) {
  Selectionner(3, {classe});
  ActiverBulletin(zone);
  ActiverBulletin(zone);
  EXPECT_EQ(NombreFichesAffichageBulletin(), 1) << "a second activation does nothing";
  OngletAppreciationsMemorise = 3;
  DesactiverBulletin();
  EXPECT_FALSE(BulletinActif);
  EXPECT_EQ(NombreFichesAffichageBulletin(), 1) << "queued, not yet freed";
  ActiverBulletin(zone);
  EXPECT_TRUE(BulletinActif);
  EXPECT_EQ(NombreFichesAffichageBulletin(), 1) << "the queued form freed, a new one made";
  EXPECT_EQ(OngletAppreciationsMemorise, 3);
  DesactiverBulletin();
  DesactiverBulletin();
  EXPECT_FALSE(BulletinActif);
}

// Docked with one student: a click on the full-screen button fills the monitor and shows the
// navigation panel; the button stays enabled when several students get selected; Escape docks
// it again. Outside full screen Escape does nothing.
TEST_F(PageBulletin, PleinEcranEtEchap) {
  Selectionner(3, {classe});
  Selectionner(5, {elevesA[0]});
  ActiverBulletin(zone);
  fenetre->Show();
  TFicheAffichageBulletin& f = Page();
  f.Show();
  s.key(27);
  EXPECT_FALSE(f.PleinEcran);
  f.Hide();
  ASSERT_TRUE(f.BtnPleinEcran->Enabled());
  s.click(f.BtnPleinEcran);
  EXPECT_TRUE(f.PleinEcran);
  EXPECT_EQ(f.Width(), Screen().Width);
  EXPECT_EQ(f.Height(), Screen().Height);
  EXPECT_EQ(f.PanelBulletin->Parent(), &f);
  ASSERT_NE(f.PanneauNavigation, nullptr);
  EXPECT_TRUE(f.PanneauNavigation->Visible());
  EXPECT_FALSE(f.PanelTitre->Visible());
  Selectionner(5, {elevesA[0], elevesA[1]});
  ActualiserBulletin();
  EXPECT_TRUE(f.BtnPleinEcran->Enabled()) << "the user can always leave";
  s.key(27);
  EXPECT_FALSE(f.PleinEcran);
  EXPECT_EQ(f.PanelBulletin->Parent(), zone);
  EXPECT_TRUE(f.PanelTitre->Visible());
  EXPECT_FALSE(f.PanneauNavigation->Visible());
  Selectionner(5, {elevesA[0], elevesA[1]});
  ActualiserBulletin();
  EXPECT_FALSE(f.BtnPleinEcran->Enabled()) << "docked, several students: no full screen";
}

// Docked past a strip of its host, the page fills the rest and follows the host's new size; the
// general averages stand each under its column, as wide as it; the button bar fits its buttons
// inside the title bar.
TEST_F(PageBulletin, AccrocheeSousLeBandeauDeLHote) {
  TPanel* bandeau = new TPanel(fenetre.get());
  bandeau->SetParent(zone);
  bandeau->SetAlign(alTop);
  bandeau->SetHeight(30);
  Selectionner(3, {classe});
  Selectionner(5, {elevesA[0]});
  ActiverBulletin(zone, bandeau);
  fenetre->Show();
  s.processMessages();
  TFicheAffichageBulletin& f = Page();
  const auto verifier = [&](const std::string& quand) {
    EXPECT_EQ(f.PanelBulletin->Parent(), zone) << quand;
    EXPECT_GE(f.PanelBulletin->Top(), bandeau->Top() + bandeau->Height()) << quand;
    EXPECT_LE(f.PanelBulletin->Top(), bandeau->Top() + bandeau->Height() + 1) << quand;
    EXPECT_EQ(f.PanelBulletin->Left(), 0) << quand;
    EXPECT_EQ(f.PanelBulletin->Width(), zone->ClientWidth()) << quand;
    EXPECT_EQ(f.PanelBulletin->Top() + f.PanelBulletin->Height(), zone->ClientHeight()) << quand;
    TLumStringList& grille = *f.BulletinEleve;
    const TPoint origine = f.PanelMoyenne->ScreenToClient(grille.Parent()->ClientToScreen({grille.Left(), grille.Top()}));
    const struct {
      const char* panneau;
      const char* colonne;
    } paires[] = {{"Panel1", "ColAffichageMoyenneEleve"}, {"PanelClassementGeneral", "ColAffichageClassementEleve"},
                  {"PanelNbPoints", "ColAffichageNbPointsEleve"}, {"Panel2", "ColAffichageMoyenneClasse"}};
    for (const auto& p : paires) {
      const TControl& panneau = ControleFiche<TControl>(f, p.panneau);
      ASSERT_TRUE(grille.EstColonneVisibleParNom(p.colonne)) << p.colonne;
      const TRect colonne = grille.DonnerEtendueColonnes(p.colonne), premiere = grille.DonnerEtendueColonnes("");
      EXPECT_TRUE(panneau.Visible()) << quand << " " << p.panneau;
      EXPECT_EQ(panneau.Left(), origine.X + colonne.Left - premiere.Left) << quand << " " << p.panneau;
      EXPECT_EQ(panneau.Width(), colonne.Right - colonne.Left) << quand << " " << p.panneau;
      EXPECT_LE(panneau.Left() + panneau.Width(), f.PanelMoyenne->ClientWidth()) << quand << " " << p.panneau;
    }
    EXPECT_FALSE(ControleFiche<TControl>(f, "PanelMoyAnnuelle").Visible()) << "no annual column in the first term";
    for (TControl* bouton : {static_cast<TControl*>(f.BtnPhoto), static_cast<TControl*>(f.BtnPleinEcran)}) {
      EXPECT_GE(bouton->Left(), 0) << quand;
      EXPECT_LE(bouton->Left() + bouton->Width(), f.PanelBtn->ClientWidth()) << quand;
      EXPECT_LE(bouton->Top() + bouton->Height(), f.PanelBtn->ClientHeight()) << quand;
    }
    EXPECT_LE(f.PanelBtn->Left() + f.PanelBtn->Width(), f.PanelTitreBulletin->ClientWidth()) << quand;
  };
  verifier("as docked");
  fenetre->SetBounds(0, 0, 1100, 600);
  s.processMessages();
  DisposerBulletin();
  verifier("wider and taller");
  fenetre->SetBounds(0, 0, 900, 480);
  s.processMessages();
  DisposerBulletin();
  verifier("narrower and lower");
  // Full screen and back: docked again past the strip.
  s.click(f.BtnPleinEcran);
  s.key(27);
  verifier("back from full screen");
}

// Over a line the user may not enter the cursor says so, but not over the subject's cell; the
// line under the mouse becomes the current one.
TEST_F(PageBulletin, CurseurSurUneLigneFermeeALaSaisie) {
  Selectionner(3, {classe});
  Selectionner(5, {elevesA[0]});
  ActiverBulletin(zone);
  fenetre->Show();
  s.processMessages();
  TFicheAffichageBulletin& f = Page();
  TLumStringList& grille = *f.BulletinEleve;
  ASSERT_GE(ContenuBulletinAffiche()->Lignes.size(), 2u);
  ContenuBulletinAffiche()->Lignes[0].SaisieAutorisee = true;
  ContenuBulletinAffiche()->Lignes[1].SaisieAutorisee = false;
  const int32_t y = grille.DonnerHauteurLigne(0) + grille.DonnerHauteurLigne(1) + 6;  // inside the second line
  const TRect matiere = grille.DonnerEtendueColonnes("ColAffichageMatiere");
  const TRect moyenne = grille.DonnerEtendueColonnes("ColAffichageMoyenneEleve");
  const auto survoler = [&](int32_t x, int32_t yy) {
    s.mouseMove(grille.ClientToScreen({x, yy}));
    s.processMessages();
    return grille.Cursor;
  };
  EXPECT_EQ(survoler(moyenne.Left + 5, y), crNoDrop);
  EXPECT_EQ(f.LigneCourante, 1);
  EXPECT_EQ(survoler(matiere.Left + 5, y), crDefault) << "the subject's cell";
  EXPECT_EQ(survoler(moyenne.Left + 5, grille.DonnerHauteurLigne(0) + 6), crDefault) << "a line open to entry";
  EXPECT_EQ(f.LigneCourante, 0);
}

// The fixture student's report card docked in its host, as the user sees it.
TEST_F(PageBulletin, ImageDuBulletinDeLEleve) {
  Selectionner(3, {classe});
  Selectionner(5, {elevesA[0]});
  ActiverBulletin(zone);
  fenetre->Show();
  ASSERT_NE(ContenuBulletinAffiche(), nullptr);
  VerifierImageReference(s, *fenetre, "bulletin_eleve");
  Selectionner(5, {});
  ActualiserBulletin();
  VerifierImageReference(s, *fenetre, "bulletin_classe");
}

}  // namespace
}  // namespace korvale
