// The lists and panels under the report card's grid: which pages show, where the orientation lists
// stand, which school-life columns show, the widths, and the page over the fixture school.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "domain/grades/KorAppreciation.h"
#include "domain/grades/KorBulletin.h"
#include "domain/grades/KorCategorieService.h"
#include "domain/reference/KorService.h"
#include "domain/orientation/KorOrientationEleve.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorRelationPeriodeClasse.h"
#include "domain/structure/DonneesDroitsDomaine.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveNoms.h"
#include "screens/general/EcnSelection.h"
#include "screens/grades/EcnAffBulletin.h"
#include "screens/grades/EcnAppreciationGenerique.h"
#include "screens/grades/KorAffBulletin.h"
#include "screens/grades/KorAffListeServicesSelection.h"
#include "tests/screens/grades/DictionnaireDeTest.h"
#include "tests/screens/grades/PageBulletinDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/BackendFenetres.h"
#include "toolkit/ui/ComCtrls.h"
#include "toolkit/ui/Orthographe.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/controls/LumPanel.h"
#include "ui/entry/ChampsSaisieNote.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/LumSortedStringList.h"
#include "ui/lists/LumStringList.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

// With orientation items, comments or a shown school-life appreciation the council's list goes
// under the tabs (a class card shows only the council's page); otherwise it stands alone with its
// label. The remembered page comes back only when it is shown.
TEST(EcnAffBulletinPanneaux, PagesSousLaGrille) {
  struct Cas {
    const char* nom;
    int32_t carte;
    bool orientation, commentaires, cpe;
    uint8_t memorisee;
    bool onglets, pageOrientation, pageVieScolaire, pageCommentaires, libelle;
    int32_t active;
  };
  const Cas cas[] = {
      {"nothing besides the council", 5, false, false, false, 3, false, false, false, false, true, 2},
      {"comments", 5, false, true, false, 3, true, false, false, true, false, 3},
      {"school life remembered", 5, false, false, true, 1, true, false, true, false, false, 1},
      {"orientation, comments remembered but absent", 5, true, false, false, 3, true, true, false, false, false, 2},
      {"everything, orientation remembered", 5, true, true, true, 0, true, true, true, true, false, 0},
      {"class card: the council's page only", 3, true, true, true, 3, true, false, false, false, false, 2},
      {"remembered page out of range", 5, false, true, false, 7, true, false, false, true, false, 2},
  };
  for (const Cas& k : cas) {
    const TOngletsAppreciations o = DeciderOngletsAppreciations(k.carte, k.orientation, k.commentaires, k.cpe, k.memorisee);
    EXPECT_EQ(o.Onglets, k.onglets) << k.nom;
    EXPECT_EQ(o.Orientation, k.pageOrientation) << k.nom;
    EXPECT_EQ(o.VieScolaire, k.pageVieScolaire) << k.nom;
    EXPECT_EQ(o.Commentaires, k.pageCommentaires) << k.nom;
    EXPECT_EQ(o.LibelleConseil, k.libelle) << k.nom;
    EXPECT_EQ(o.PageActive, k.active) << k.nom;
  }
}

// Each item of the summary follows the kind; the two precisions also need something to say; a
// teacher who is not principal teacher of the class sees none of it.
TEST(EcnAffBulletinPanneaux, ColonnesDuResumeDeVieScolaire) {
  TOptionsPresentationBulletin tout;
  tout.AbsencesRetards = tout.Punitions = tout.Sanctions = tout.DetailInjustifiees = tout.DetailPlacesManquees = true;
  TOptionsPresentationBulletin sansDetails = tout;
  sansDetails.DetailInjustifiees = sansDetails.DetailPlacesManquees = false;
  TOptionsPresentationBulletin sanctionsSeules;
  sanctionsSeules.Sanctions = true;
  struct Cas {
    const char* nom;
    TOptionsPresentationBulletin options;
    bool injustifiees, heures, restreint;
    std::array<bool, 10> colonnes;
    bool visible;
  };
  const Cas cas[] = {
      {"everything", tout, true, true, false, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, true},
      {"no unjustified half-day, no missed slot", tout, false, false, false, {1, 1, 0, 0, 1, 1, 1, 1, 1, 1}, true},
      {"the kind details nothing", sansDetails, true, true, false, {1, 1, 0, 0, 1, 1, 1, 1, 1, 1}, true},
      {"sanctions only", sanctionsSeules, true, true, false, {0, 0, 0, 0, 0, 0, 0, 0, 1, 1}, true},
      {"a teacher who is not principal teacher", tout, true, true, true, {}, false},
      {"the kind shows nothing", TOptionsPresentationBulletin{}, true, true, false, {}, false},
  };
  for (const Cas& k : cas) {
    const TColonnesVieScolaire v = DeciderColonnesVieScolaire(k.options, k.injustifiees, k.heures, k.restreint);
    EXPECT_EQ(v.Colonnes, k.colonnes) << k.nom;
    EXPECT_EQ(v.Visible, k.visible) << k.nom;
  }
}

// The text column keeps the size class's width while the page leaves it room, is cut to the page
// otherwise (the list never scrolls sideways), and grows to the page in full screen.
TEST(EcnAffBulletinPanneaux, LargeurDuTexteDesBlocs) {
  struct Cas {
    int32_t classe, titre, page;
    bool pleinEcran;
    int32_t attendu;
  };
  const Cas cas[] = {
      {600, 160, 980, false, 600}, {1200, 300, 980, false, 650}, {600, 160, 1600, true, 1410},
      {1200, 300, 1200, true, 1200}, {600, 160, 0, false, 600},  {600, 160, 150, false, 40},
  };
  for (const Cas& k : cas)
    EXPECT_EQ(LargeurTexteBlocs(k.classe, k.titre, k.page, k.pleinEcran), k.attendu) << k.classe << " " << k.page;
  // Size classes outside 1..9 take the nearest one's widths.
  EXPECT_EQ(LargeursPanneauxBulletin(0).Titre, LargeursPanneauxBulletin(1).Titre);
  EXPECT_EQ(LargeursPanneauxBulletin(12).TexteCommentaires, LargeursPanneauxBulletin(9).TexteCommentaires);
  EXPECT_EQ(LargeursPanneauxBulletin(4).TexteConseil, 600);
  EXPECT_EQ(LargeursPanneauxBulletin(4).TexteCommentaires, 625);
  EXPECT_EQ(LargeursPanneauxBulletin(3).Precision, 120);
}

// The family list has a row for each rank up to the highest request holding a wish, either
// phase, and one row when the student has none.
TEST(EcnAffBulletinPanneaux, LignesDesDemandesDeLaFamille) {
  const auto contenu = [](std::vector<std::pair<uint8_t, int32_t>> voeux) {
    TContenuBulletin c;
    for (uint8_t genre : {uint8_t(1), uint8_t(2), uint8_t(3)})
      for (int32_t rang = 1; rang <= (genre <= 2 ? 4 : 1); ++rang) {
        TBlocOrientation b;
        b.Genre = genre;
        b.Rang = rang;
        b.Hauteur = 10 * rang + genre;
        for (const auto& [g, r] : voeux) b.Voeu = g == genre && r == rang ? 100u + uint32_t(rang) : b.Voeu;
        c.BlocsOrientation.push_back(b);
      }
    return c;
  };
  EXPECT_EQ(DonnerNombreLignesDemandesFamille(contenu({})), 1) << "no request: one empty row";
  EXPECT_EQ(DonnerNombreLignesDemandesFamille(contenu({{3, 1}})), 1) << "the council's opinion is no request";
  EXPECT_EQ(DonnerNombreLignesDemandesFamille(contenu({{1, 2}})), 2);
  EXPECT_EQ(DonnerNombreLignesDemandesFamille(contenu({{1, 1}, {2, 3}})), 3) << "second phase";
  const TContenuBulletin c = contenu({});
  EXPECT_EQ(DonnerHauteurBlocOrientation(c, 2, 3), 32);
  EXPECT_EQ(DonnerHauteurBlocOrientation(c, 4, 1), 0) << "absent block";
}

// An attestation may change only when shown, with the right, in a period open to entry.
TEST(EcnAffBulletinPanneaux, AttestationsModifiables) {
  for (const bool active : {false, true})
    for (const bool droit : {false, true})
      for (const bool fermee : {false, true}) {
        TContenuBulletin c;
        c.Attestations[1].Active = active;
        DefinirAttestationsModifiables(c, droit, fermee);
        EXPECT_FALSE(c.AttestationsModifiables[0]) << "not shown";
        EXPECT_EQ(c.AttestationsModifiables[1], active && droit && !fermee) << active << droit << fermee;
      }
}

// ---------------------------------------------------------------- the page

class PanneauxBulletin : public essai::PageBulletinDeTest {
 protected:
  void SetUp() override {
    PageBulletinDeTest::SetUp();
    OngletAppreciationsMemorise = 2;
    droits = DonnerDroitsSession();
    Selectionner(3, {classe});
    Selectionner(5, {elevesA[0]});
  }
  void TearDown() override {
    ModifierProfesseurConnecte(0);
    ModifierDroitsSession(droits);
    if (FicheSelection) LibererFicheMemorisee(FicheSelection);
    PageBulletinDeTest::TearDown();
  }
  TDroitsAdministration droits{};
  // Changes the class's report-card kind.
  void Genre(const std::function<void(TArticleBulletin&)>& changer) {
    ASSERT_TRUE(LirePremierXi(TableBulletin().Xi(), 1));
    TArticleBulletin b = BulletinCourant();
    changer(b);
    ASSERT_TRUE(ModifierBulletin(b));
  }
  static void SansBlocs(TArticleBulletin& b) {
    for (size_t i = 3; i < 7; ++i) b.Blocs[i].Affiche = 0;
    for (uint8_t& phase : b.PhasesOrientation) phase = 0;
  }
  static void Commentaire1(TArticleBulletin& b) {
    b.Blocs[3].Texte.Ecrire("Commentaire");
    b.Blocs[3].Affiche = 1;
    b.Blocs[3].Valeur = 0xFFFF;
  }
  TFicheAffichageBulletin& Page() { return *FicheAffichageBulletin; }
  // The pixels of a cell of a list that are not white, as the window shows them.
  int32_t PixelsEcrits(TLumStringList& liste, const std::string& colonne, int32_t row) {
    fenetre->Show();
    s.processMessages();
    TBitmap image = s.render(*fenetre);
    const TRect e = liste.DonnerEtendueColonnes(colonne);
    int32_t haut = 0;
    for (int32_t i = 0; i < row; ++i) haut += liste.DonnerHauteurLigne(i);
    int32_t n = 0;
    // Inside the cell's lines, which the list draws.
    for (int32_t y = haut + 3; y < haut + liste.DonnerHauteurLigne(row) - 3; ++y)
      for (int32_t x = e.Left + 4; x < e.Right - 4; ++x) {
        const TPoint p = liste.ClientToScreen({x, y});
        n += image.Canvas().GetPixel(p.X - fenetre->Left(), p.Y - fenetre->Top()) != clWhite;
      }
    return n;
  }
};

// Without orientation, comments or school-life appreciation the council's list stands under the
// grid with its label and no tabs; a comment brings the tabs, the list moves into the council's
// page, and the page the user chose comes back with the next card; the class card has no tabs.
TEST_F(PanneauxBulletin, LeConseilSousLaGrilleOuDansSonOnglet) {
  Genre(SansBlocs);
  ActiverBulletin(zone);
  TFicheAffichageBulletin& f = Page();
  EXPECT_FALSE(f.OngletAppreciationsBulletin->Visible());
  EXPECT_EQ(f.PanelAppreciationsGenerales->Parent(), f.PanelBasBulletin);
  EXPECT_TRUE(f.PanelAppreciationsGenerales->Visible());
  EXPECT_TRUE(f.LabelApprGenerales->Visible());
  EXPECT_EQ(f.ListeAppreciationsGenerales->RowCount(), 1) << "the standard kind's one council appreciation";

  Genre(Commentaire1);
  ActualiserBulletin();
  EXPECT_TRUE(f.OngletAppreciationsBulletin->Visible());
  EXPECT_EQ(f.PanelAppreciationsGenerales->Parent(), f.TabConseilDeClasse);
  EXPECT_FALSE(f.LabelApprGenerales->Visible());
  EXPECT_TRUE(f.TabCommentaires->TabVisible());
  EXPECT_FALSE(f.TabVieScolaire->TabVisible());
  EXPECT_FALSE(f.TabOrientation->TabVisible());
  EXPECT_EQ(f.OngletAppreciationsBulletin->ActivePage(), f.TabConseilDeClasse);
  EXPECT_EQ(f.ListeCommentaires->RowCount(), 1);
  fenetre->Show();
  s.processMessages();
  ASSERT_TRUE(f.OngletAppreciationsBulletin->SelectPage(f.TabCommentaires));
  EXPECT_EQ(OngletAppreciationsMemorise, 3);
  Selectionner(5, {elevesA[1]});
  ActualiserBulletin();
  EXPECT_EQ(f.OngletAppreciationsBulletin->ActivePage(), f.TabCommentaires);
  // The whole bottom stands inside the page, under the grid.
  EXPECT_LE(f.OngletAppreciationsBulletin->Top() + f.OngletAppreciationsBulletin->Height(), f.PanelBasBulletin->Height());
  EXPECT_GT(f.PanelFenetreBulletin->Height(), 100);

  Selectionner(5, {});
  ActualiserBulletin();
  EXPECT_FALSE(f.OngletAppreciationsBulletin->Visible()) << "class card";
  EXPECT_EQ(f.PanelAppreciationsGenerales->Parent(), f.PanelBasBulletin);
  EXPECT_TRUE(f.LabelApprGenerales->Visible());
}

// The orientation page's lists follow their rows: the family list at the top and the council's 4
// pixels under it, the family's cut to whole rows so that the council's fits; either alone in the
// middle of the page, at the top when it is taller than the page (and within it: the list
// scrolls). Sized by its pages, the page control shows both whole.
TEST_F(PanneauxBulletin, LesListesDOrientationSuiventLeursLignes) {
  Genre(Commentaire1);
  ActiverBulletin(zone);
  TFicheAffichageBulletin& f = Page();
  f.TabOrientation->SetTabVisible(true);
  fenetre->Show();
  s.processMessages();
  ASSERT_TRUE(f.OngletAppreciationsBulletin->SelectPage(f.TabOrientation));
  const int32_t cadre = f.OngletAppreciationsBulletin->CadrePages().Y;
  // A list's frame and the line under each row, from the council's list with one row and two.
  const auto mesurer = [&f](int32_t lignes) {
    f.ListeConseil->SetRowCount(lignes);
    for (int32_t i = 0; i < lignes; ++i) f.ListeConseil->DefinirHauteurLigne(i, 40);
    return f.ListeConseil->TailleContenu(1 << 20, 1 << 20).Y;
  };
  const int32_t un = mesurer(1), deux = mesurer(2), ligne = deux - un - 40, bord = un - 40 - ligne;
  mesurer(1);
  ASSERT_GT(bord, 0);
  const int32_t conseil = bord + 40 + ligne, famille = bord + 30 + 20 + 2 * ligne;
  struct Cas {
    const char* nom;
    bool famille, conseil;
    std::vector<int32_t> lignesFamille;
    int32_t page;   // the orientation page's height (0: as its content asks)
    int32_t hautFamille, hauteurFamille, hautConseil;
  };
  const Cas cas[] = {
      {"both, the page as high as they are", true, true, {30, 20}, 0, 1, famille, 1 + famille + 4},
      {"both in a taller page: at the top", true, true, {30, 20}, 300, 1, famille, 1 + famille + 4},
      {"both, the family's cut to a row", true, true, {30, 20}, 1 + bord + 45 + 4 + conseil, 1, bord + 30 + ligne,
       1 + bord + 30 + ligne + 4},
      {"family alone, centred", true, false, {30, 20}, 300, (300 - famille) / 2, famille, 0},
      {"family alone, taller than the page: at the top, within it", true, false, {200, 200}, 150, 1, 150 - 1, 0},
      {"council alone, centred", false, true, {30, 20}, 300, 0, 0, (300 - conseil) / 2},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    f.PanelListeFamille->SetVisible(k.famille);
    f.PanelListeConseil->SetVisible(k.conseil);
    f.ListeFamille->SetRowCount(int32_t(k.lignesFamille.size()));
    for (size_t i = 0; i < k.lignesFamille.size(); ++i) f.ListeFamille->DefinirHauteurLigne(int32_t(i), k.lignesFamille[i]);
    // A page taller or shorter than the lists, as another page's content or the window makes it.
    DefinirTailleEmpilee(f, *f.OngletAppreciationsBulletin, TPlacement::Reste, k.page ? cadre + k.page : 0);
    ReplacerControles(f);
    s.processMessages();
    const int32_t page = f.PanelOrientation->ClientHeight();
    EXPECT_EQ(page, k.page ? k.page : 1 + famille + 4 + conseil) << "0: the page control as high as the orientation page asks";
    const int32_t largeur = f.PanelOrientation->ClientWidth();
    if (k.famille) {
      EXPECT_EQ(f.PanelListeFamille->BoundsRect(), Bounds(0, k.hautFamille, largeur, k.hauteurFamille));
      EXPECT_EQ(f.ListeFamille->Height(), k.hauteurFamille) << "the list fills its panel";
    }
    if (k.conseil) {
      EXPECT_EQ(f.PanelListeConseil->BoundsRect(), Bounds(0, k.hautConseil, largeur, conseil));
      EXPECT_EQ(f.ListeConseil->Height(), conseil);
    }
  }
  DefinirTailleEmpilee(f, *f.OngletAppreciationsBulletin, TPlacement::Reste, 0);
}

// A comment without its record stays blank though its block has a title; once written it shows.
TEST_F(PanneauxBulletin, UnCommentaireSansEnregistrementResteBlanc) {
  Genre([](TArticleBulletin& b) {
    SansBlocs(b);
    Commentaire1(b);
  });
  OngletAppreciationsMemorise = 3;
  ActiverBulletin(zone);
  TFicheAffichageBulletin& f = Page();
  ASSERT_EQ(f.OngletAppreciationsBulletin->ActivePage(), f.TabCommentaires);
  ASSERT_FALSE(ContenuBulletinAffiche()->EntreesGenerales[3].Titre.empty());
  EXPECT_GT(PixelsEcrits(*f.ListeCommentaires, "1", 0), 0) << "the title";
  EXPECT_EQ(PixelsEcrits(*f.ListeCommentaires, "2", 0), 0);
  ASSERT_TRUE(CreerAppreciation(elevesA[0], classe, 0, "Un trimestre encourageant.", PeriodeSelectionnee(), 4));
  ActualiserBulletin();
  EXPECT_GT(PixelsEcrits(*f.ListeCommentaires, "2", 0), 0);
}

// The attestations the kind prints: a double click on a level that may change opens the levels'
// choice and writes the chosen one; a disabled level ignores it; the first-aid box writes its state.
TEST_F(PanneauxBulletin, Attestations) {
  TDroitsAdministration modifier = droits;
  modifier.ModifFicheEleve = 1;
  ModifierDroitsSession(modifier);
  CreerFicheSelection();  // as the menus window does
  Genre([](TArticleBulletin& b) {
    b.Attestation1.Drapeau = 1;
    b.Attestation1.Valeur = 0xFFFF;
    b.Attestation3.Drapeau = 1;
    b.Attestation3.Valeur = 0xFFFF;
  });
  ActiverBulletin(zone);
  fenetre->Show();
  s.processMessages();
  TFicheAffichageBulletin& f = Page();
  EXPECT_TRUE(f.PanelASSR->Visible());
  EXPECT_FALSE(f.PanelB2I->Visible()) << "not printed by the kind";
  EXPECT_TRUE(f.PanelAFPS->Visible());
  ASSERT_TRUE(f.PanelNiveauASSR->Enabled());
  EXPECT_FALSE(f.PanelNiveauB2I->Enabled()) << "not shown, not to be changed";
  const auto niveau = [&] { return CopieArticle<TArticleEleve>(TableEleve(), elevesA[0]).NiveauASSR; };
  ASSERT_EQ(niveau(), 0);
  s.script("level 2", [](TSessionHeadless& x) {
    TLumStringList& l = *FicheSelection->ListeSelection->Liste();
    const TRect r = l.DonnerRectCellule(0, 2 + l.FixedRows());
    x.advance(600);
    x.doubleClick(&l, {r.Left + 5, r.Top + 5});
  });
  s.advance(600);
  s.doubleClick(f.PanelNiveauASSR);
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(niveau(), 2);
  EXPECT_EQ(f.PanelNiveauASSR->Caption(), TexteBaseVersEcran(DonnerLibelleNiveauASSR(2)));
  // Not allowed to change: the double click does nothing (no choice opens).
  ContenuBulletinAffiche()->AttestationsModifiables[0] = false;
  f.AfficherAttestations();
  EXPECT_FALSE(f.PanelNiveauASSR->Enabled());
  s.advance(600);
  s.doubleClick(f.PanelNiveauASSR);
  EXPECT_EQ(s.topModalForm(), nullptr);
  EXPECT_EQ(niveau(), 2);
  // The first-aid unit.
  ASSERT_TRUE(f.CBAFPS->Enabled());
  EXPECT_FALSE(f.CBAFPS->Checked());
  s.click(f.CBAFPS);
  EXPECT_EQ(CopieArticle<TArticleEleve>(TableEleve(), elevesA[0]).TitulaireAFPS, 1);
  EXPECT_TRUE(f.CBAFPS->Checked());
}

// The school-life summary shows for the administration and the class's principal teacher, not
// for another teacher.
TEST_F(PanneauxBulletin, ResumeDeVieScolaireSelonLeProfesseur) {
  Genre([](TArticleBulletin& b) { b.Options7a35[23 - 7] = 1; });
  ActiverBulletin(zone);
  TFicheAffichageBulletin& f = Page();
  EXPECT_TRUE(f.ListeAbsenceRetard->Visible());
  ModifierProfesseurConnecte(prof);
  ActualiserBulletin();
  EXPECT_FALSE(f.ListeAbsenceRetard->Visible());
  ASSERT_TRUE(TableClasse().SurReference(classe, [this] { return ModifierPremierProfesseurPrincipalClasse(prof); }));
  ActualiserBulletin();
  EXPECT_TRUE(f.ListeAbsenceRetard->Visible());
}

// The student card with its council appreciation, a comment and the school-life appreciation,
// the comments' page open, as the user sees it.
TEST_F(PanneauxBulletin, ImageDesPanneaux) {
  Genre([](TArticleBulletin& b) {
    SansBlocs(b);
    b.Blocs[6].Affiche = 1;
    Commentaire1(b);
    b.Attestation1.Drapeau = 1;
    b.Attestation1.Valeur = 0xFFFF;
  });
  const uint32_t periode = PeriodeSelectionnee();
  ASSERT_TRUE(CreerAppreciation(elevesA[0], classe, 0, "Bon trimestre dans l'ensemble.", periode, 3));
  ASSERT_TRUE(CreerAppreciation(elevesA[0], classe, 0, "Un trimestre encourageant.", periode, 4));
  ASSERT_TRUE(CreerAppreciation(elevesA[0], classe, 0, "\xC9l\xE8ve ponctuel et assidu.", periode, 7));
  OngletAppreciationsMemorise = 3;
  ActiverBulletin(zone);
  fenetre->Show();
  ASSERT_NE(ContenuBulletinAffiche(), nullptr);
  VerifierImageReference(s, *fenetre, "bulletin_panneaux");
}

// ---------------------------------------------------------------- appreciation entry

class SaisieBulletin : public PanneauxBulletin {
 protected:
  void SetUp() override {
    PanneauxBulletin::SetUp();
    TDroitsAdministration saisie = droits;
    saisie.SaisieAppBull = 1;  // the report-card appreciations
    ModifierDroitsSession(saisie);
    ActiverBulletin(zone);
    fenetre->Show();
    s.processMessages();
  }
  // The line of a service in the grid (grid row), and the text of its stored appreciation.
  int32_t Rangee(uint32_t s) const {
    const TContenuBulletin& c = *ContenuBulletinAffiche();
    for (size_t i = 0; i < c.Lignes.size(); ++i)
      if (c.Lignes[i].Service == s) return int32_t(i) + 1;
    return -1;
  }
  std::optional<std::string> Stockee(uint32_t s, int32_t genre) const {
    if (!RechercherAppreciationService(s, elevesA[0], genre, PeriodeSelectionnee(), classe)) return std::nullopt;
    return AppreciationCourante().Texte.Lire();
  }
  // Double-clicks a cell of the grid's column `colonne` on grid row `rangee`.
  void Ouvrir(const std::string& colonne, int32_t rangee) {
    TLumStringList& g = *Page().BulletinEleve;
    const TRect e = g.DonnerEtendueColonnes(colonne);
    int32_t haut = 0;
    for (int32_t i = 0; i < rangee; ++i) haut += g.DonnerHauteurLigne(i);
    s.advance(600);
    s.doubleClick(&g, {e.Left + 8, haut + 6});
    s.processMessages();
  }
};

// Typing into a cell of the first appreciation column creates the student's appreciation of kind
// 1 for the line's service and the row grows with the text; emptying it deletes the record.
TEST_F(SaisieBulletin, UneCelluleCreeModifiePuisSupprime) {
  const int32_t rangee = Rangee(francais);
  ASSERT_GT(rangee, 0);
  const int32_t avant = Page().BulletinEleve->DonnerHauteurLigne(rangee);
  const std::string texte = "Bon travail, des progr\xC3\xA8s r\xC3\xA9guliers tout au long du trimestre, continuez ainsi "
                            "et gardez cette belle \xC3\xA9nergie en classe comme \xC3\xA0 la maison.";
  s.script("typed", [&texte](TSessionHeadless& x) {
    ASSERT_NE(ChampSaisieTexteRicheCourant(), nullptr) << "the in-place entry is open";
    x.typeText(texte);
    x.key(VK_RETURN);
  });
  // Enter goes on to the next line's cell, if any, where Escape ends the entry.
  const bool suite = rangee + 1 < Page().BulletinEleve->RowCount();
  const auto finir = [this, suite] {
    if (suite) s.script("next line", [](TSessionHeadless& x) { x.key(VK_ESCAPE); });
  };
  finir();
  Ouvrir("ColAffichageAppreciation1", rangee);
  ASSERT_EQ(s.pendingScripts(), 0u);
  ASSERT_EQ(Stockee(francais, 1), TexteEcranVersBase(texte));
  EXPECT_GT(Page().BulletinEleve->DonnerHauteurLigne(Rangee(francais)), avant) << "the row grows";
  // Emptied: the record goes.
  s.script("emptied", [](TSessionHeadless& x) {
    x.key('A', ssCtrl);
    x.key(VK_DELETE);
    x.key(VK_RETURN);
  });
  finir();
  Ouvrir("ColAffichageAppreciation1", Rangee(francais));
  ASSERT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(Stockee(francais, 1), std::nullopt);
}

// After Enter the entry goes on to the same column of the next line, where Escape ends it and
// writes nothing; an entry left by Escape does not go on.
TEST_F(SaisieBulletin, ApresEntreeLaSaisieVaSurLaLigneSuivante) {
  const TContenuBulletin& c = *ContenuBulletinAffiche();
  ASSERT_GE(c.Lignes.size(), 2u);
  ASSERT_TRUE(c.Lignes[0].SaisieAutorisee);
  ASSERT_TRUE(c.Lignes[1].SaisieAutorisee);
  const uint32_t premier = c.Lignes[0].Service, second = c.Lignes[1].Service;
  int32_t suivante = -1;
  bool ouverte = false;
  s.script("typed", [](TSessionHeadless& x) {
    x.typeText("Bon travail");
    x.key(VK_RETURN);
  });
  s.script("next line", [&](TSessionHeadless& x) {
    suivante = Page().BulletinEleve->Courant().Y;
    ouverte = ChampSaisieTexteRicheCourant() != nullptr;
    x.key(VK_ESCAPE);
  });
  Ouvrir("ColAffichageAppreciation1", 1);
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(Stockee(premier, 1), "Bon travail");
  EXPECT_EQ(suivante, 2);
  EXPECT_TRUE(ouverte) << "the next line's cell is entered";
  EXPECT_EQ(Stockee(second, 1), std::nullopt);
  EXPECT_EQ(ChampSaisieTexteRicheCourant(), nullptr);
  // The council's list has one block: Enter there ends the entry.
  TLumStringList& l = *Page().ListeAppreciationsGenerales;
  ASSERT_EQ(l.RowCount(), 1);
  s.script("council", [](TSessionHeadless& x) {
    x.typeText("Bon trimestre.");
    x.key(VK_RETURN);
  });
  s.advance(600);
  s.doubleClick(&l, {l.DonnerEtendueColonnes("2").Left + 8, 6});
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(ChampSaisieTexteRicheCourant(), nullptr);
}

// While the assistant enters a cell of the grid or of the council's list, that cell is painted
// yellow, and only that one; once it is closed the cell is white again.
TEST_F(SaisieBulletin, LaCelluleDeLAssistantEstJaune) {
  TFicheAffichageBulletin& f = Page();
  const auto couleur = [&](TLumStringList& l, const std::string& colonne, int32_t row, bool droite) {
    const TRect e = l.DonnerEtendueColonnes(colonne);
    int32_t haut = 0;
    for (int32_t i = 0; i < row; ++i) haut += l.DonnerHauteurLigne(i);
    fenetre->Show();
    s.processMessages();
    TBitmap image = s.render(*fenetre);
    const TPoint p = l.ClientToScreen({droite ? e.Right - 12 : e.Left + 12, haut + 4});
    return image.Canvas().GetPixel(p.X - fenetre->Left(), p.Y - fenetre->Top());
  };
  const auto cellule = [](TLumStringList& l, const std::string& colonne, int32_t row) {
    const TRect e = l.DonnerEtendueColonnes(colonne);
    int32_t haut = 0;
    for (int32_t i = 0; i < row; ++i) haut += l.DonnerHauteurLigne(i);
    return TRect{e.Left, haut, e.Right, haut + l.DonnerHauteurLigne(row)};
  };
  const int32_t rangee = Rangee(francais);
  for (TLumStringList* l : {f.BulletinEleve, f.ListeAppreciationsGenerales}) {
    const std::string colonne = l == f.BulletinEleve ? "ColAffichageAppreciation1" : "2";
    const int32_t row = l == f.BulletinEleve ? rangee : 0;
    f.ListeSaisie = l;
    f.RectangleSaisie = cellule(*l, colonne, row);
    l->InvaliderListe();
    EXPECT_EQ(couleur(*l, colonne, row, true), clYellow) << l->Name();
    if (l == f.BulletinEleve) VerifierImageReference(s, *fenetre, "bulletin_saisie_assistant");
    if (l == f.BulletinEleve) {
      EXPECT_EQ(couleur(*l, colonne, row + 1, true), clWhite) << "the next line";
      EXPECT_EQ(couleur(*l, "ColAffichageMatiere", row, true), clWhite) << "the subject";
    }
    f.ListeSaisie = nullptr;
    f.RectangleSaisie = TRect{};
    l->InvaliderListe();
    EXPECT_EQ(couleur(*l, colonne, row, true), clWhite) << l->Name();
  }
}

// The general evolution of a student card, chosen in the evolution list: created, changed, then
// deleted by the empty row, the averages' picture following; where the report-card kind
// computes it nothing opens, and in a closed period the message says so.
TEST_F(SaisieBulletin, EvolutionGenerale) {
  CreerFicheSelection();  // as the menus window does
  Genre([](TArticleBulletin& b) { b.Options7a35[21 - 7] = 0; });
  ActualiserBulletin();
  const uint32_t periode = PeriodeSelectionnee();
  const auto stockee = [&]() -> int32_t {
    return RechercherAppreciationGenerale(elevesA[0], 8, classe, periode) ? AppreciationCourante().Texte.Octets[0] : -1;
  };
  // Row 1 of the list is the empty mark, then "+", "=", "-".
  const auto choisir = [&](int32_t ligne) {
    s.script("choice", [ligne](TSessionHeadless& x) {
      TLumStringList& l = *FicheSelection->ListeSelection->Liste();
      x.advance(600);
      const TRect r = l.DonnerRectCellule(0, ligne - 1 + l.FixedRows());
      x.doubleClick(&l, {r.Left + 5, r.Top + 5});
    });
    Page().PanelEvolutionDblClick();
    EXPECT_EQ(s.pendingScripts(), 0u);
  };
  struct Cas {
    int32_t ligne, code;
  };
  for (const Cas& k : {Cas{2, 1}, Cas{4, 3}, Cas{3, 2}, Cas{1, -1}}) {
    choisir(k.ligne);
    EXPECT_EQ(stockee(), k.code) << "row " << k.ligne;
    EXPECT_EQ(ContenuBulletinAffiche()->EvolutionGenerale, std::max(k.code, 0)) << "row " << k.ligne;
  }
  // An empty choice where there is none creates nothing.
  choisir(1);
  EXPECT_EQ(stockee(), -1);
  // Computed by the kind: no list opens (no script is waiting).
  Genre([](TArticleBulletin& b) { b.Options7a35[21 - 7] = 1; });
  ActualiserBulletin();
  Page().PanelEvolutionDblClick();
  EXPECT_EQ(stockee(), -1);
  // Closed: a beep and the message, nothing chosen.
  Genre([](TArticleBulletin& b) { b.Options7a35[21 - 7] = 0; });
  ActualiserBulletin();
  ASSERT_FALSE(ParcourirPeriodesDeClasse(classe, [] { return ModifierClotureAppreciationsRelationPeriodeClasse(1), false; }));
  const uint32_t bips = NombreBips();
  s.scriptResult(mrOk);
  Page().PanelEvolutionDblClick();
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(NombreBips(), bips + 1);
  EXPECT_EQ(stockee(), -1);
}

// In a period closed to entry the same double click beeps and says so; nothing opens or is stored.
TEST_F(SaisieBulletin, PeriodeFermeeRefusee) {
  ASSERT_FALSE(ParcourirPeriodesDeClasse(classe, [] { return ModifierClotureAppreciationsRelationPeriodeClasse(1), false; }));
  const uint32_t bips = NombreBips();
  s.scriptResult(mrOk);  // the closure message
  Ouvrir("ColAffichageAppreciation1", Rangee(francais));
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(NombreBips(), bips + 1);
  EXPECT_EQ(ChampSaisieTexteRicheCourant(), nullptr);
  EXPECT_EQ(Stockee(francais, 1), std::nullopt);
}

// The title bar's assistant box is the base's option: ticked it turns the option on (and the
// assistant serves the student card), unticked off; the box follows the option on the next card.
TEST_F(SaisieBulletin, LaCaseDeLAssistantEstLOptionDeLaBase) {
  // The domain's answers, as the domain's start-up installs them.
  const IDonneesDroitsSession* avant = &DonnerDonneesDroitsSession();
  InstallerDonneesDroitsDomaine();
  TCheckBox& boite = s.find<TCheckBox>("CheckBoxInfosAssistant");
  ASSERT_TRUE(boite.Visible());
  ParametresBase().OptionParametre2A = 0;
  ActualiserBulletin();
  EXPECT_FALSE(boite.Checked());
  s.click(&boite);
  EXPECT_EQ(ParametresBase().OptionParametre2A, 1);
  EXPECT_TRUE(AvecAssistantSaisieBulletin());
  ActualiserBulletin();
  EXPECT_TRUE(boite.Checked());
  s.click(&boite);
  EXPECT_EQ(ParametresBase().OptionParametre2A, 0);
  EXPECT_FALSE(AvecAssistantSaisieBulletin());
  ActualiserBulletin();
  EXPECT_FALSE(boite.Checked());
  AssistantAppreciationsDesactive() = false;  // the running program's choice, as other tests find it
  DefinirDonneesDroitsSession(avant);
}

// With the base's assistant option on, a cell of the student card opens the assistant; on the
// class card the same cell opens the in-place entry at once and stores the class's appreciation.
TEST_F(SaisieBulletin, LAssistantNeSertPasLaCarteDeClasse) {
  const IDonneesDroitsSession* avant = &DonnerDonneesDroitsSession();
  InstallerDonneesDroitsDomaine();
  ParametresBase().OptionParametre2A = 1;
  AssistantAppreciationsDesactive() = false;
  ASSERT_TRUE(AvecAssistantSaisieBulletin());
  bool assistant = false, enPlace = false;
  s.script("assistant", [&](TSessionHeadless&) {
    assistant = FicheAppreciation != nullptr && FicheAppreciation->Visible() && ChampSaisieTexteRicheCourant() == nullptr;
    FicheAppreciation->ModalResult = mrCancel;
  });
  Ouvrir("ColAffichageAppreciation1", Rangee(francais));
  EXPECT_TRUE(assistant) << "the student card";
  Selectionner(5, {});
  ActualiserBulletin();
  ASSERT_EQ(ContenuBulletinAffiche()->Eleve, 0u);
  s.script("typed", [&](TSessionHeadless& x) {
    enPlace = ChampSaisieTexteRicheCourant() != nullptr;
    x.typeText("Classe attentive");
    x.key(VK_RETURN);
  });
  if (Rangee(francais) + 1 < Page().BulletinEleve->RowCount())
    s.script("next line", [](TSessionHeadless& x) { x.key(VK_ESCAPE); });
  Ouvrir("ColAffichageAppreciation1", Rangee(francais));
  ParametresBase().OptionParametre2A = 0;
  DefinirDonneesDroitsSession(avant);
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_TRUE(enPlace) << "the class card";
  ASSERT_TRUE(RechercherAppreciationService(francais, 0, GENRE_APPRECIATION_CLASSE, PeriodeSelectionnee(), classe));
  EXPECT_EQ(AppreciationCourante().Texte.Lire(), "Classe attentive");
}

// A line whose service does not detail its sub-services (its option 2 off) shows its service row
// alone: the oral row of maths goes, and the grid's row is one row unit lower.
TEST_F(SaisieBulletin, UneLigneSansDetailNeMontreQueSonService) {
  const int32_t rangee = Rangee(service);
  ASSERT_GT(rangee, 0);
  TLumStringList& g = *Page().BulletinEleve;
  const auto detailler = [this](uint8_t option2) {
    ASSERT_TRUE(TableService().SurReference(service, [option2] {
      TArticleService a = ServiceCourant();
      a.Reglage11 = option2;
      return ModifierArticleService(a);
    }));
    ActualiserBulletin();
  };
  detailler(1);
  const int32_t detaillee = g.DonnerHauteurLigne(Rangee(service));
  const int32_t ecrits = PixelsEcrits(g, "ColAffichageMatiere", Rangee(service));
  detailler(0);
  EXPECT_EQ(g.DonnerHauteurLigne(Rangee(service)), detaillee - 16);
  EXPECT_LT(PixelsEcrits(g, "ColAffichageMatiere", Rangee(service)), ecrits) << "no oral label";
}

// Maths in the grouping "SCIENCES" with its average row, one appreciation per sub-service row.
class SaisieBulletinRegroupee : public SaisieBulletin {
 protected:
  void AvantBase() override {
    SaisieBulletin::AvantBase();
    InitialiserCategorieService();
  }
  void SetUp() override {
    SaisieBulletin::SetUp();
    ASSERT_TRUE(CreerCategorieService("SCIENCES"));
    const uint32_t sciences = TableCategorieService().NumeroCourant();
    // Maths then latin in group 1 of the report card, french after them.
    for (const auto& [s, rang] : {std::pair{service, 1u}, std::pair{latin, 2u}})
      ASSERT_TRUE(TableService().SurReference(s, [&, rang = rang] {
        TArticleService a = ServiceCourant();
        a.SRM = sciences;
        a.Valeur1 = 1;
        a.Valeur2 = rang;
        if (rang == 1) a.Reglage10 = a.Reglage11 = a.Reglage19 = a.Reglage20 = 1;
        return ModifierArticleService(a);
      }));
    ActualiserBulletin();
    s.processMessages();
  }
};

// A double click on the oral row's band of a maths cell enters the oral sub-service's own
// appreciation, under the grouping's band; the service row's band enters the maths one. Enter
// goes on to latin's cell, where Escape ends the entry.
TEST_F(SaisieBulletinRegroupee, LaBandeDUnSousServiceSaisitSonAppreciation) {
  const int32_t rangee = Rangee(service);
  ASSERT_GT(rangee, 0);
  const TContenuBulletin& c = *ContenuBulletinAffiche();
  const size_t ligne = size_t(rangee - 1);
  ASSERT_TRUE(ExisteMoyenneRegroupement(c, ligne));
  ASSERT_TRUE(EstLigneDetailleeParSousService(c.Lignes[ligne]));
  TLumStringList& g = *Page().BulletinEleve;
  const auto ouvrirRang = [&](int32_t indice) {
    const TRect e = g.DonnerEtendueColonnes("ColAffichageAppreciation1");
    int32_t haut = 0;
    for (int32_t i = 0; i < rangee; ++i) haut += g.DonnerHauteurLigne(i);
    s.advance(600);
    s.doubleClick(&g, {e.Left + 8, haut + 2 + DonnerRangeeDetail(*ContenuBulletinAffiche(), ligne, indice) * 16 + 6});
    s.processMessages();
  };
  const auto saisir = [&](const std::string& texte) {
    s.script("typed", [texte](TSessionHeadless& x) {
      ASSERT_NE(ChampSaisieTexteRicheCourant(), nullptr);
      x.typeText(texte);
      x.key(VK_RETURN);
    });
    s.script("next", [](TSessionHeadless& x) { x.key(VK_ESCAPE); });
  };
  saisir("Oral soigne");
  ouvrirRang(1);
  EXPECT_EQ(Stockee(oral, 1), "Oral soigne");
  EXPECT_EQ(Stockee(service, 1), std::nullopt);
  saisir("Bon ensemble");
  ouvrirRang(0);
  EXPECT_EQ(Stockee(service, 1), "Bon ensemble");
  EXPECT_EQ(Stockee(oral, 1), "Oral soigne");
  EXPECT_EQ(s.pendingScripts(), 0u);
  VerifierImageReference(s, *fenetre, "bulletin_regroupement_sous_services");
}

// The grouping's band at the left of the subject column: one grey cell over exactly the grid
// rows of maths and latin (no row line between them), none on french; "SCIENCES" in it written
// upward, its ink taller than wide.
TEST_F(SaisieBulletinRegroupee, LaBandeDuRegroupementCouvreLesLignesDuGroupe) {
  TLumStringList& g = *Page().BulletinEleve;
  const int32_t maths = Rangee(service);
  ASSERT_EQ(Rangee(latin), maths + 1);
  const int32_t col = g.DonnerPositionAffichageColonne(g.DonnerNumeroColonne("ColAffichageMatiere")) - 1;
  const TRect groupe = g.DonnerRectZone(Rect(col, maths, col, maths + 1), false);
  const TRect apres = g.DonnerRectCellule(col, Rangee(francais));
  ASSERT_FALSE(groupe.Empty());
  ASSERT_GT(apres.Top, groupe.Bottom);
  TBitmap image = s.render(*fenetre);
  const auto pixel = [&](int32_t x, int32_t y) {
    const TPoint p = g.ClientToScreen({x, y});
    return image.Canvas().GetPixel(p.X - fenetre->Left(), p.Y - fenetre->Top());
  };
  const TColor gris = TColor(0xE2E2E2);
  const int32_t largeur = std::max((groupe.Right - groupe.Left) / 8, 14);
  // Its edge column: grey from the group's top to its bottom, white past it on french.
  for (int32_t y = groupe.Top; y < groupe.Bottom; ++y) ASSERT_EQ(pixel(groupe.Left + 1, y), gris) << y;
  EXPECT_NE(pixel(groupe.Left + 1, groupe.Top - 2), gris);
  EXPECT_EQ(pixel(groupe.Left + 1, apres.Top + 4), clWhite);
  EXPECT_EQ(pixel(groupe.Left + largeur + 2, groupe.Bottom - 3), clWhite) << "the band is the left eighth";
  // The name's ink.
  int32_t gauche = groupe.Right, droite = 0, haut = groupe.Bottom, bas = 0;
  for (int32_t y = groupe.Top; y < groupe.Bottom; ++y)
    for (int32_t x = groupe.Left + 1; x < groupe.Left + largeur - 1; ++x) {
      const TColor c = pixel(x, y);
      if (c == gris || c == clWhite) continue;
      gauche = std::min(gauche, x), droite = std::max(droite, x), haut = std::min(haut, y), bas = std::max(bas, y);
    }
  ASSERT_GT(bas, haut) << "no name in the band";
  EXPECT_GT(bas - haut, 3 * (droite - gauche));
  // Centred vertically over the group, within a few pixels.
  EXPECT_NEAR((haut + bas) / 2, (groupe.Top + groupe.Bottom) / 2, 4);
}

// A line whose entry is not allowed is refused silently; the council's list refuses a teacher who
// is not principal teacher, silently too.
TEST_F(SaisieBulletin, RefusSilencieux) {
  const uint32_t bips = NombreBips();
  ContenuBulletinAffiche()->Lignes[size_t(Rangee(francais) - 1)].SaisieAutorisee = false;
  bool continuer = true;
  TypeToucheDeValidation touche = tvRetour;
  Page().SaisirAppreciationService("ColAffichageAppreciation1", 0, Rangee(francais), touche, continuer);
  EXPECT_FALSE(continuer);
  EXPECT_EQ(ChampSaisieTexteRicheCourant(), nullptr);
  ModifierProfesseurConnecte(prof);
  ActualiserBulletin();
  Page().SaisirAppreciationGenerale(Page().ListeAppreciationsGenerales, 1, 0, touche, continuer);
  EXPECT_EQ(ChampSaisieTexteRicheCourant(), nullptr);
  EXPECT_EQ(NombreBips(), bips);
}

// The delete key on a line asks first; Yes removes the appreciations of the line's service in the
// columns the kind shows (here one: the second column's record, not shown, stays).
TEST_F(SaisieBulletin, ToucheSupprimerDemandeDAbord) {
  const uint32_t periode = PeriodeSelectionnee();
  ASSERT_TRUE(CreerAppreciation(elevesA[0], classe, latin, "Latin un", periode, 1));
  ASSERT_TRUE(CreerAppreciation(elevesA[0], classe, latin, "Latin deux", periode, 2));
  ActualiserBulletin();
  TFicheAffichageBulletin& f = Page();
  f.LigneCourante = Rangee(latin) - 1;
  f.BulletinEleve->SetFocus();
  s.scriptResult(mrNo);
  s.key(VK_DELETE);
  EXPECT_EQ(Stockee(latin, 1), "Latin un") << "No keeps them";
  s.scriptResult(mrYes);
  f.LigneCourante = Rangee(latin) - 1;
  s.key(VK_DELETE);
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(Stockee(latin, 1), std::nullopt);
  ASSERT_EQ(ContenuBulletinAffiche()->ColonnesAppreciation, 1);
  EXPECT_EQ(Stockee(latin, 2), "Latin deux");
}

// The printing tab's refresh, installed by the screens' start-up, reads the card again.
TEST_F(SaisieBulletin, ActualisationDepuisLImpression) {
  ASSERT_TRUE(CrochetsImpressionBulletins().ActualiserAppreciationsBulletin);
  ASSERT_TRUE(CreerAppreciation(elevesA[0], classe, latin, "Nouvelle", PeriodeSelectionnee(), 1));
  const TDetailLigneBulletin* d = DetailLigne(*ContenuBulletinAffiche(), size_t(Rangee(latin) - 1), 0);
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->Textes[0].empty() || d->Textes[0][0].empty());
  CrochetsImpressionBulletins().ActualiserAppreciationsBulletin();
  d = DetailLigne(*ContenuBulletinAffiche(), size_t(Rangee(latin) - 1), 0);
  ASSERT_NE(d, nullptr);
  ASSERT_FALSE(d->Textes[0].empty());
  EXPECT_EQ(d->Textes[0][0], "Nouvelle");
}

// A council appreciation typed into its list is stored with the block's kind.
TEST_F(SaisieBulletin, AppreciationDuConseil) {
  TLumStringList& l = *Page().ListeAppreciationsGenerales;
  ASSERT_EQ(l.RowCount(), 1);
  const TRect e = l.DonnerEtendueColonnes("2");
  s.script("typed", [](TSessionHeadless& x) {
    x.typeText("Bon trimestre.");
    x.key(VK_RETURN);
  });
  s.advance(600);
  s.doubleClick(&l, {e.Left + 8, 6});
  ASSERT_EQ(s.pendingScripts(), 0u);
  ASSERT_TRUE(RechercherAppreciationGenerale(elevesA[0], 3, classe, PeriodeSelectionnee()));
  EXPECT_EQ(AppreciationCourante().Texte.Lire(), "Bon trimestre.");
}

// ---------------------------------------------------------------- spelling pass

// The pass over a card with a small dictionary the test writes: the words below are right, any
// other is misspelt.
class CorrectionBulletin : public SaisieBulletin {
 protected:
  void SetUp() override {
    SaisieBulletin::SetUp();
    ASSERT_TRUE(dictionnaire.Charger(*Page().Correcteur));
  }
  essai::DictionnaireDeTest dictionnaire{
      "correction", {"Bon", "travail", "trimestre", "Des", "efforts", "oral", "Un", "encourageant", "a", "l"}};
};

// Without a misspelt word only the grid's last cell and each list's last row are opened, nothing
// asks but the end message (once), and no missing appreciation is created.
TEST_F(CorrectionBulletin, SansFauteRienNEstCreeNiDemande) {
  const uint32_t periode = PeriodeSelectionnee();
  ASSERT_TRUE(CreerAppreciation(elevesA[0], classe, latin, "Bon travail", periode, 1));
  const uint32_t avant = TableAppreciation().Nombre();
  essai::FinirVerification(s);
  Page().LancerLeCorrecteur();
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(TableAppreciation().Nombre(), avant);
  EXPECT_FALSE(Page().Correcteur->EnSequence());
}

// The title bar's spelling button starts the pass over the card shown; a user without the
// checker's right does not see it.
TEST_F(CorrectionBulletin, LeBoutonDuBandeauLanceLaVerification) {
  ASSERT_TRUE(CreerAppreciation(elevesA[0], classe, latin, "Bon travial", PeriodeSelectionnee(), 1));
  ActualiserBulletin();
  TControl& bouton = s.find("BtnOrthographe");
  ASSERT_TRUE(bouton.Visible());
  ASSERT_TRUE(bouton.Enabled());
  essai::RemplacerMot(s, "service", "travail");
  essai::FinirVerification(s);
  s.click(&bouton);
  s.processMessages();
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(Stockee(latin, 1), "Bon travail");
  // A teacher whose profile leaves the checker out.
  struct SansCorrecteur : TDonneesDroitsDomaine {
    bool AvecDroitProfil(uint32_t professeur, int32_t octet) const override {
      return octet != 71 && TDonneesDroitsDomaine::AvecDroitProfil(professeur, octet);
    }
  } donnees;
  const IDonneesDroitsSession* avant = &DonnerDonneesDroitsSession();
  DefinirDonneesDroitsSession(&donnees);
  ModifierProfesseurConnecte(prof);
  ActualiserBulletin();
  EXPECT_FALSE(bouton.Visible());
  ModifierProfesseurConnecte(0);
  DefinirDonneesDroitsSession(avant);
}

// A misspelt word of a service appreciation is shown in the checker over its cell; the
// replacement is stored. The council's 250 characters keep their length on a kind with three
// columns (the service's limit is 180).
TEST_F(CorrectionBulletin, CorrectionEnregistree) {
  Genre([](TArticleBulletin& b) {
    b.ValeurA = 3;
    for (auto& section : b.Sections) section.Affichee = 1;
  });
  const uint32_t periode = PeriodeSelectionnee();
  ASSERT_TRUE(CreerAppreciation(elevesA[0], classe, latin, "Bon travial", periode, 1));
  std::string conseil = "Bon trimestre";
  for (int i = 0; i < 25; ++i) conseil += " travail";
  for (int i = 0; i < 5; ++i) conseil += " oral";
  conseil += " Des effrots";
  ASSERT_EQ(conseil.size(), 250u);
  ASSERT_TRUE(CreerAppreciation(elevesA[0], classe, 0, conseil, periode, 3));
  ActualiserBulletin();
  ASSERT_EQ(ContenuBulletinAffiche()->ColonnesAppreciation, 3);
  s.script("service", [](TSessionHeadless& x) {
    VerifierImageReference(x, *x.topModalForm(), "bulletin_orthographe");
    x.find<TEdit>("Remplacement").SetText("travail");
    x.click("Remplacer");
  });
  essai::RemplacerMot(s, "council", "efforts");
  essai::FinirVerification(s);
  Page().LancerLeCorrecteur();
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(Stockee(latin, 1), "Bon travail");
  ASSERT_TRUE(RechercherAppreciationGenerale(elevesA[0], 3, classe, periode));
  const std::string corrige = AppreciationCourante().Texte.Lire();
  EXPECT_EQ(corrige.size(), 250u) << "nothing cut to the service's 180";
  EXPECT_NE(corrige.find("Des efforts"), std::string::npos);
}

// The grid scrolls down until the checked cell's field fits in it, the cell staying shown.
TEST_F(CorrectionBulletin, LaGrilleDefileJusquAuChampVerifie) {
  const uint32_t periode = PeriodeSelectionnee();
  std::vector<uint32_t> services;
  for (const TLigneBulletin& l : ContenuBulletinAffiche()->Lignes) services.push_back(l.Service);
  ASSERT_GE(services.size(), 2u);
  // Tall rows above (right words only), a misspelt word on the last line.
  std::string long_;
  for (int i = 0; i < 20; ++i) long_ += "Bon travail ";
  for (size_t i = 0; i + 1 < services.size(); ++i)
    ASSERT_TRUE(CreerAppreciation(elevesA[0], classe, services[i], long_, periode, 1));
  ASSERT_TRUE(CreerAppreciation(elevesA[0], classe, services.back(), "Bon travial", periode, 1));
  ActualiserBulletin();
  s.processMessages();
  TLumStringList& g = *Page().BulletinEleve;
  const int32_t row = int32_t(services.size());
  int32_t haut = 0;
  for (int32_t i = 0; i < row; ++i) haut += g.DonnerHauteurLigne(i);
  ASSERT_GT(haut + 200, g.ClientHeight()) << "the field would not fit without scrolling";
  int32_t premiere = -1, champHaut = -1, champBas = -1;
  s.script("checked", [&](TSessionHeadless& x) {
    TMemoOrthographe& champ = ControleFiche<TMemoOrthographe>(Page(), "AddictRichEditCorrecteur");
    premiere = g.TopRow();
    champHaut = g.ScreenToClient(champ.ClientToScreen({0, 0})).Y;
    champBas = champHaut + champ.Height();
    x.click("Ignorer");
  });
  essai::FinirVerification(s);
  Page().LancerLeCorrecteur();
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_GT(premiere, 1) << "scrolled";
  EXPECT_LE(premiere, row) << "the cell is shown";
  EXPECT_GE(champHaut, 0);
  EXPECT_TRUE(premiere == row || champBas <= g.ClientHeight()) << champBas << " / " << g.ClientHeight();
  EXPECT_EQ(Stockee(services.back(), 1), "Bon travial") << "ignored";
}

// In a period closed to entry the pass is refused with the closure message.
TEST_F(CorrectionBulletin, PeriodeFermeeRefusee) {
  ASSERT_FALSE(ParcourirPeriodesDeClasse(classe, [] { return ModifierClotureAppreciationsRelationPeriodeClasse(1), false; }));
  const uint32_t bips = NombreBips();
  s.scriptResult(mrOk);
  Page().LancerLeCorrecteur();
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(NombreBips(), bips + 1);
  EXPECT_FALSE(Page().Correcteur->EnSequence());
}

// Whether the card shows an orientation phase follows the period it shows, wherever the period
// table's cursor was left.
TEST_F(PanneauxBulletin, LaPhaseDOrientationSuitLaPeriodeAffichee) {
  ASSERT_TRUE(LirePremierXi(TableBulletin().Xi(), 1));
  TArticleBulletin b = BulletinCourant();
  for (uint8_t& phase : b.PhasesOrientation) phase = 1;
  const uint32_t affichee = PeriodeSelectionnee();
  ASSERT_TRUE(TablePeriode().Existe(affichee));
  const auto phases = [](uint32_t periode) {
    int32_t n = 0;
    for (uint8_t k = 1; k <= 6; ++k) n += EstPeriodeDeLaPhaseOrientation(periode, k);
    return n;
  };
  const int32_t attendu = phases(affichee);
  bool autrePhase = false;
  for (uint32_t curseur : TablePeriode().Numeros()) {
    autrePhase |= phases(curseur) != attendu;
    ASSERT_TRUE(LireArticleXi(TablePeriode().Xi(), curseur));
    EXPECT_EQ(DonnerNombreRubriquesOrientation(b), attendu) << "cursor on period " << curseur;
    EXPECT_EQ(TablePeriode().NumeroCourant(), curseur) << "the cursor is given back";
  }
  EXPECT_TRUE(autrePhase) << "the fixture has a period of another phase";
}

}  // namespace
}  // namespace korvale
