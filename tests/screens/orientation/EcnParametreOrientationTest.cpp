// The orientation parameters page and its editors (orientations by level, receiving
// establishments), through the program's installers and real input.
#include "screens/orientation/EcnParametreOrientation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/orientation/KorEtablissementAccueil.h"
#include "screens/general/EcnLstEdition.h"
#include "screens/orientation/EcnSpecialiteOrientation.h"
#include "domain/orientation/KorLV1.h"
#include "domain/orientation/KorNature.h"
#include "domain/orientation/KorOption.h"
#include "domain/orientation/KorRelationEtablissementAccueilLV1.h"
#include "domain/orientation/KorRelationOrientationNiveau.h"
#include "domain/orientation/KorRelationSpecialiteOption.h"
#include "domain/orientation/KorSpecialite.h"
#include "screens/InitialisationEcrans.h"
#include "screens/general/EcnParamGeneraux.h"
#include "screens/general/EcnSelection.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/KorAffPreference.h"
#include "screens/general/RegistresFiches.h"
#include "screens/orientation/EcnAffOrientation.h"
#include "screens/orientation/EcnEtablissementAccueil.h"
#include "screens/orientation/EcnFamilleDOrientation.h"
#include "tests/screens/general/HoteEcransDeTest.h"
#include "tests/screens/orientation/StatOrientationDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/entry/ChampsSaisie.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

// The orientation base (3EME with the classes 3A and 3B, the orientations 2GT and CAP), the
// screens' installers started, a user with the orientation rights.
class ParametresOrientation : public essai::StatOrientationDeTest {
 protected:
  // The base comes first, then the interface components, then the screens' installers, which fill
  // the hooks the tests call. The tab and the confirmation setting are globals, so both are set
  // here rather than inherited from an earlier test.
  void SetUp() override {
    StatOrientationDeTest::SetUp();
    InitialiserComposantsUI();
    InitialiserEcrans();
    Droits(true);
    OngletOrientation = 0;
    confirmationsAvant = ReglagesPreferences().AfficherConfirmations;
    ReglagesPreferences().AfficherConfirmations = true;
    hote = new TForm(&Application());
    hote->SetBounds(0, 0, 1000, 600);
  }
  // The page is closed before the host is deleted, because its panel is docked there and closing
  // hands it back to its own form. The forms waiting to be freed go next, while the screens and
  // components are still initialised; those are shut down last, in the reverse order of SetUp.
  void TearDown() override {
    MasquerParametresOrientation();
    delete hote;
    LibererFichesALiberer();
    DetruireFichesEnAttente();
    ReglagesPreferences().AfficherConfirmations = confirmationsAvant;
    OngletOrientation = 0;
    TerminerEcrans();
    SuivreDroitsUtilisateurConnecte();
    FinaliserComposantsUI();
    StatOrientationDeTest::TearDown();
  }
  // Replaces all the session's administration rights: the fields not named here stay zero, so a
  // test gets orientation access and, if asked, orientation entry, but nothing else.
  static void Droits(bool parametrer) {
    TDroitsAdministration droits{};
    droits.AccesOrientation = 1;
    droits.SaisieOrientation = parametrer ? 1 : 0;
    ModifierDroitsSession(droits);
  }
  // The page docked in the host on `onglet`, shown and laid out.
  TFicheParametreOrientation& Ouvrir(int32_t onglet) {
    // The host is shown and the messages are processed before returning, so cell rectangles and
    // widths can be used at once. The returned reference holds only until the form is freed.
    AfficherParametresOrientation(hote, onglet);
    hote->Show();
    session.processMessages();
    return *FicheParametreOrientation;
  }
  // Clicks the centre of a cell and lets the resulting messages run, so the effect can be checked
  // on return. `row` counts the fixed rows too: the item of rank 2 in a list with one fixed row is
  // row 3.
  void Cliquer(TLumStringList& l, int32_t col, int32_t row, bool double_ = false) {
    // Lets time pass since the last click, so that two calls on the same cell are not joined into
    // a double click.
    session.advance(600);
    const TRect r = l.DonnerRectCellule(col, row);
    const TPoint p{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    if (double_) session.doubleClick(&l, p);
    else session.click(&l, p);
    session.processMessages();
  }
  // Returns the new level's number, or 0 when a creation fails. With `avecClasse` the level also
  // gets a class, which is what makes it a level in use.
  uint32_t Niveau(const std::string& nom, bool avecClasse) {
    if (!CreerNiveau(nom, 1)) return 0;
    const uint32_t niveau = TableNiveau().NumeroCourant();
    if (avecClasse) {
      if (!CreerClasse(nom + "A")) return 0;
      // ModifierNiveauClasse takes no class number and works on the current class, so it runs with
      // the new class set as the reference.
      TableClasse().SurReference(TableClasse().NumeroCourant(), [niveau] { return ModifierNiveauClasse(niveau); });
    }
    return niveau;
  }
  // A successful search leaves the relation current, which is why its number can be read right
  // after; 0 means that the pair is not attached.
  uint32_t Relation(uint32_t orientation, uint32_t niveau) {
    return RechercherRelationOrientationNiveau(orientation, niveau) ? TableRelationOrientationNiveau().NumeroCourant() : 0;
  }
  // Calls Relation for its side effect too, as the record read next is the one it made current. A
  // 0 means either no relation or a relation without a nature.
  uint32_t NatureDe(uint32_t orientation, uint32_t niveau) {
    return Relation(orientation, niveau) ? RelationOrientationNiveauCourante().Nature : 0;
  }

  // Declared before the screens' host, so it is built first and destroyed after it.
  TSessionHeadless session;
  THoteEcransEssai hoteEcrans;
  TForm* hote = nullptr;
  bool confirmationsAvant = true;
};

// The general parameters' hooks are the page's: the page opens on the tab asked (the
// establishments' one, as the establishment choice asks), only that tab's editor made; the
// right follows the session.
TEST_F(ParametresOrientation, TheProgramsInstallersFillTheHooksAndThePageOpensOnTheTabAsked) {
  ASSERT_TRUE(CrochetsParamGeneraux().AfficherParametresOrientation);
  ASSERT_TRUE(CrochetsParamGeneraux().AvecDroitParametresOrientation);
  ASSERT_TRUE(CrochetsEcrans().FermerParametresOrientation);
  EXPECT_TRUE(CrochetsParamGeneraux().AvecDroitParametresOrientation());
  // With no rights at all the same hook must now answer no, which shows that it reads the session
  // at each call and not once at installation.
  ModifierDroitsSession(TDroitsAdministration{});
  EXPECT_FALSE(CrochetsParamGeneraux().AvecDroitParametresOrientation());
  Droits(true);

  // Tabs count from 0, so 2 is the establishments' tab.
  CrochetsParamGeneraux().AfficherParametresOrientation(hote, 2);
  ASSERT_NE(FicheParametreOrientation, nullptr);
  TFicheParametreOrientation& f = *FicheParametreOrientation;
  EXPECT_EQ(f.PageOrientation->ActivePage(), f.TabEtablissementAccueil);
  EXPECT_NE(FicheEtablissementAccueil, nullptr);
  EXPECT_EQ(FicheFamilleOrientation, nullptr);
  // Only the panel moves into the host; the form that owns it stays apart and gets it back on
  // closing.
  EXPECT_EQ(f.PanelOrientations->Parent(), hote);
  // A click on the first tab changes the editor; the tab is kept for the next opening.
  hote->Show();
  session.processMessages();
  const TRect onglet = f.PageOrientation->TabRect(0);
  // Clicks the tab itself rather than setting the active page, so that the change goes through the
  // page's own events.
  session.click(f.PageOrientation, {(onglet.Left + onglet.Right) / 2, (onglet.Top + onglet.Bottom) / 2});
  session.processMessages();
  EXPECT_EQ(f.PageOrientation->ActivePage(), f.TabFamilleOrientation);
  EXPECT_NE(FicheFamilleOrientation, nullptr);
  EXPECT_EQ(OngletOrientation, 0);
  CrochetsEcrans().FermerParametresOrientation();
  // Closing only undocks the panel: the form still exists here. The next call frees it and clears
  // the global pointer, after which `f` must not be used.
  EXPECT_EQ(f.PanelOrientations->Parent(), &f);
  LibererFichesALiberer();
  EXPECT_EQ(FicheParametreOrientation, nullptr);
  // A negative tab asks for none in particular, so the remembered one opens, here 0 from the click
  // above.
  AfficherParametresOrientation(hote, -1);
  EXPECT_EQ(FicheParametreOrientation->PageOrientation->ActivePage(), FicheParametreOrientation->TabFamilleOrientation);
}

// Plugged in as the test for an entry under way, it makes the page believe one is open without
// opening any.
bool SaisieOuverte() { return true; }

TEST_F(ParametresOrientation, ATabChangeDuringAnEntryIsRefused) {
  TFicheParametreOrientation& f = Ouvrir(0);
  // Starts true, so that the refusal has to be written by the handler.
  bool permis = true;
  const TFonctionSaisieEnCours avant = DefinirFonctionSaisieEnCours(SaisieOuverte);
  f.PageOrientationChanging(f.PageOrientation, permis);
  // Put back at once: the function is global, and the second call must be judged without an entry.
  DefinirFonctionSaisieEnCours(avant);
  EXPECT_FALSE(permis);
  // `permis` is still false from the refusal, so this also checks that the handler sets it to true
  // and does not merely leave it alone.
  f.PageOrientationChanging(f.PageOrientation, permis);
  EXPECT_TRUE(permis);
}

// ---------------------------------------------------------------- levels

TEST_F(ParametresOrientation, LevelDeletionRules) {
  // One level without a class and one with its own class, so that only use tells them apart.
  const uint32_t libre = Niveau("3PREPA", false), utilise = Niveau("3PRO", true);
  ASSERT_TRUE(libre && utilise);
  // The expected texts come from the translation keys, with the French text as a default, so the
  // checks hold whichever of the two is found. The accents are written as single-byte escapes.
  const std::string impossible = TraduireCleOuDefaut("EcnParametreOrientationSupprImpossible", "Suppression impossible.");
  const std::string utiliseTexte = TraduireCleOuDefaut("EcnFamilleDOrientationNiveauUtilise", "Ce niveau est utilis\xE9.");
  EXPECT_EQ(RefusSuppressionNiveau(libre), "");
  // A refusal is a text to show, empty when deletion is allowed; here it has two parts joined by a
  // carriage return.
  EXPECT_EQ(RefusSuppressionNiveau(utilise), impossible + "\r" + utiliseTexte);
  // 3EME has classes as well, yet the fixed-level message is expected: that rule wins over the one
  // about use.
  EXPECT_EQ(RefusSuppressionNiveau(troisieme),
            TraduireCleOuDefaut("EcnFamilleDOrientationuNonSupprimable", "Ce niveau ne peut pas \xEAtre supprim\xE9."));
}

// A fixed level shows its message and keeps its name; a name held by another level is refused
// and creates nothing.
TEST_F(ParametresOrientation, AFixedLevelIsNotRenamedAndADuplicateNameIsRefused) {
  Ouvrir(0);
  TFicheFamilleOrientation& f = *FicheFamilleOrientation;
  // The list shows the levels in the order of `Niveaux`, so a rank plus the fixed rows gives the
  // row to click. A level that is not found gives the size of the vector, which the next check
  // stops before a click on a wrong row.
  const auto rang = std::find(f.Niveaux.begin(), f.Niveaux.end(), troisieme) - f.Niveaux.begin();
  ASSERT_LT(size_t(rang), f.Niveaux.size());
  // Scripts are queued before the click and answer, in order, the windows and entries it opens. A
  // count of 0 pending afterwards proves that each expected one did open.
  session.script("non modifiable", [](TSessionHeadless& x) { x.key(VK_RETURN); });
  Cliquer(*f.ListeFamille, 0, int32_t(rang) + f.ListeFamille->FixedRows(), true);
  EXPECT_EQ(session.pendingScripts(), 0u);
  EXPECT_EQ(DonnerNomNiveauDeReference(troisieme, false), "3EME");

  const uint32_t niveaux = TableNiveau().Nombre();
  // Typed in lower case on purpose: the name still counts as a duplicate, so the comparison
  // ignores case.
  session.script("nom", [](TSessionHeadless& x) {
    x.typeText("4eme");
    x.key(VK_RETURN);
  });
  session.script("refus", [](TSessionHeadless& x) { x.key(VK_RETURN); });
  // Row 0 of this list is its creation row.
  Cliquer(*f.ListeFamille, 0, 0);
  EXPECT_EQ(session.pendingScripts(), 0u);
  EXPECT_EQ(TableNiveau().Nombre(), niveaux);
  // The spaces around the name must be dropped, as the level is looked up afterwards without them.
  session.script("nouveau", [](TSessionHeadless& x) {
    x.typeText(" 3PREPA ");
    x.key(VK_RETURN);
  });
  Cliquer(*f.ListeFamille, 0, 0);
  EXPECT_EQ(TableNiveau().Nombre(), niveaux + 1);
  EXPECT_NE(DonnerNumeroNiveauDeNom("3PREPA"), 0u);
}

// ---------------------------------------------------------------- orientations

TEST_F(ParametresOrientation, AttachingAlreadyAttachedOrientations) {
  // Which nature it is does not matter, only that it is not 0, so that its loss can be seen.
  const uint32_t nature = TableNature().Numeros(0).front();
  ASSERT_TRUE(AffecterRelationOrientationNiveau(seconde, troisieme, nature));
  AttacherOrientationsNiveau({seconde}, troisieme);
  EXPECT_EQ(NatureDe(seconde, troisieme), nature) << "passed alone: nothing";
  // A second orientation in the same call changes the outcome for the first: the relation already
  // there loses its nature, while the new one is attached as usual.
  AttacherOrientationsNiveau({seconde, cap}, troisieme);
  EXPECT_EQ(NatureDe(seconde, troisieme), 0u) << "passed with another: its nature goes";
  EXPECT_NE(Relation(cap, troisieme), 0u);
}

// An orientation that a student of a class of the level has is neither detached from it nor
// deleted; the other one may be both.
TEST_F(ParametresOrientation, AUsedOrientationIsNeitherDetachedNorDeleted) {
  // Both are attached to the same level, so the student's request below is the only difference
  // between them.
  ASSERT_TRUE(AffecterRelationOrientationNiveau(seconde, troisieme, 0));
  ASSERT_TRUE(AffecterRelationOrientationNiveau(cap, troisieme, 0));
  // The student's first-phase family request names 2GT, which is enough to make that orientation
  // used.
  ASSERT_NE(Eleve("MARTIN", 0, 1, {{GOE_DemandeFamillePhase1, 1}}, seconde), 0u);
  EXPECT_NE(RefusDetachementOrientation(seconde, troisieme), "");
  EXPECT_NE(RefusSuppressionOrientation(seconde), "");
  EXPECT_EQ(RefusDetachementOrientation(cap, troisieme), "");
  EXPECT_EQ(RefusSuppressionOrientation(cap), "");
}

// The level 3EME selected, CAP selected among all the orientations, ">>" attaches it.
TEST_F(ParametresOrientation, ALevelAndAnOrientationSelectedThenPassAttachesIt) {
  Ouvrir(0);
  TFicheFamilleOrientation& f = *FicheFamilleOrientation;
  const auto rang = std::find(f.Niveaux.begin(), f.Niveaux.end(), troisieme) - f.Niveaux.begin();
  Cliquer(*f.ListeFamille, 0, int32_t(rang) + f.ListeFamille->FixedRows());
  // The attachment goes to the selected level, so nothing after this makes sense unless the click
  // selected it.
  ASSERT_EQ(f.Niveau, troisieme);
  // The origin list holds all the orientations in the order of `Orientations`, and the destination
  // list those attached to the level.
  TLumStringList& toutes = *f.SelectionOrientation->ListeOrigine();
  const auto rangCap = std::find(f.Orientations.begin(), f.Orientations.end(), cap) - f.Orientations.begin();
  Cliquer(toutes, 0, int32_t(rangCap) + toutes.FixedRows());
  session.click(f.SelectionOrientation->BtnAjouter);
  session.processMessages();
  EXPECT_NE(Relation(cap, troisieme), 0u);
  // Only the selected row may pass: the other orientation must stay unattached.
  EXPECT_EQ(Relation(seconde, troisieme), 0u);
  EXPECT_EQ(f.SelectionOrientation->ElementsDestination().nombre, 1u);
  // Both lists' ghost texts name the row's orientation.
  EXPECT_EQ(f.SelectionOrientationSurAccederInfoFantomeOrigine(nullptr, 0, int32_t(rangCap) + toutes.FixedRows()), "CAP");
  TLumStringList& attachees = *f.SelectionOrientation->ListeDestination();
  EXPECT_EQ(f.SelectionOrientationSurAccederInfoFantomeDestination(nullptr, 0, attachees.FixedRows()), "CAP");
  // One row past the single attached orientation: the answer is an empty text, not a read beyond
  // the list.
  EXPECT_EQ(f.SelectionOrientationSurAccederInfoFantomeDestination(nullptr, 0, attachees.FixedRows() + 1), "");
  // The level list as wide as its column and its title with it.
  EXPECT_EQ(f.ListeFamille->Width(), 120 + 2 + 4);
  EXPECT_EQ(f.PanelNiveaux->Width(), f.ListeFamille->Width());
  // Compares the host's rendering with the stored image of that name, so a change of layout on
  // this tab shows up here.
  VerifierImageReference(session, *hote, "parametres_orientation_niveaux");
}

// A label typed on the creation row whose cycle choice is cancelled creates nothing.
TEST_F(ParametresOrientation, ALabelWithoutACycleCreatesNothing) {
  Ouvrir(0);
  TFicheFamilleOrientation& f = *FicheFamilleOrientation;
  const uint32_t avant = TableOrientation().Nombre();
  session.script("libelle", [](TSessionHeadless& x) {
    x.typeText("BAC PRO");
    x.key(VK_RETURN);
  });
  // While the cycle window is open the label waits on the creation row.
  session.script("cycle annule", [&f](TSessionHeadless& x) {
    // Checked from inside the cycle window, the only moment when the label is held without an
    // orientation to carry it. Escape then gives up the choice.
    EXPECT_EQ(f.LibelleEnAttente, "BAC PRO");
    x.key(VK_ESCAPE);
  });
  // The creation row is row 1 in this list, not row 0 as in the list of levels.
  Cliquer(*f.SelectionOrientation->ListeOrigine(), 0, 1);
  EXPECT_EQ(session.pendingScripts(), 0u);
  EXPECT_EQ(TableOrientation().Nombre(), avant);
  // The waiting label must be cleared too, or it would outlive the creation that was given up.
  EXPECT_EQ(f.LibelleEnAttente, "");
}

// Beside a student's orientation page, the level of the current class is selected, and the
// current orientation among all when the level offers it.
TEST_F(ParametresOrientation, TheCurrentClasssLevelAndOrientationArePreselected) {
  // Only CAP is attached, so in the second case the level is found but 2GT is not among what it
  // offers.
  ASSERT_TRUE(AffecterRelationOrientationNiveau(cap, troisieme, 0));
  // The filter reads the current class while the table is walked, and the first class of the level
  // is enough.
  const uint32_t classe = TableClasse().Numeros(0, [this] { return ClasseCourante().Niveau == troisieme; }).front();
  // In the first case both are preselected, in the second the level alone. The third has the same
  // records as the first but no student's page, and nothing is selected.
  const struct {
    uint32_t orientation;
    bool page;
    uint32_t niveauAttendu;
    bool orientationChoisie;
  } cas[] = {{cap, true, troisieme, true}, {seconde, true, troisieme, false}, {cap, false, 0, false}};
  for (const auto& c : cas) {
    // The global pointer to the student's page is what the parameters page can see of it, so
    // creating the form is enough to be beside it.
    if (c.page) FicheAffichageSaisieOrientation = new TFicheAffichageSaisieOrientation(&Application());
    // The two records are made current before the page opens, as the preselection is taken from
    // them at opening.
    ASSERT_TRUE(LireArticleXi(TableClasse().Xi(), classe));
    ASSERT_TRUE(LireArticleXi(TableOrientation().Xi(), c.orientation));
    Ouvrir(0);
    TFicheFamilleOrientation& f = *FicheFamilleOrientation;
    EXPECT_EQ(f.Niveau, c.niveauAttendu) << c.orientation << c.page;
    const auto rang = std::find(f.Niveaux.begin(), f.Niveaux.end(), troisieme) - f.Niveaux.begin();
    EXPECT_EQ(f.ListeFamille->DonnerNombreLignesSelectionnees(), c.page ? 1 : 0);
    if (c.page) {
      // The first selected row is asked for by index 1, and the added 1 skips the title row.
      EXPECT_EQ(f.ListeFamille->DonnerLigneSelectionnee(1), int32_t(rang) + 1);
    }
    TLumStringList& toutes = *f.SelectionOrientation->ListeOrigine();
    ASSERT_EQ(toutes.DonnerNombreLignesSelectionnees(), c.orientationChoisie ? 1 : 0) << c.orientation;
    if (c.orientationChoisie) {
      const auto rangCap = std::find(f.Orientations.begin(), f.Orientations.end(), cap) - f.Orientations.begin();
      EXPECT_EQ(toutes.DonnerLigneSelectionnee(1), int32_t(rangCap) + 1);
      EXPECT_EQ(f.LabelOrientation->Caption(), "Orientations de 3EME (4)");
    }
    // Each case needs a page built afresh, since the preselection happens at opening. The
    // student's page is deleted by hand and its pointer cleared, otherwise the third case would
    // still find it.
    MasquerParametresOrientation();
    LibererFichesALiberer();
    delete FicheAffichageSaisieOrientation;
    FicheAffichageSaisieOrientation = nullptr;
  }
}

// In teacher mode a panel covers the academy's list and the pass buttons, the attached
// orientations still show.
TEST_F(ParametresOrientation, InTeacherModeTheAcademysListIsCovered) {
  // The connected teacher is a global, saved here and put back at the end of the test.
  const uint32_t avant = DonnerProfesseurConnecte();
  ModifierProfesseurConnecte(1);  // a teacher without a record
  Ouvrir(0);
  TFicheFamilleOrientation& f = *FicheFamilleOrientation;
  ASSERT_TRUE(f.PanelCache->Visible());
  EXPECT_FALSE(f.PanelToutesLesOrientations->Visible());
  // The panel and the lists have different parents, so their positions are converted to screen
  // coordinates before being compared.
  const auto ecran = [](const TControl& c) {
    const TPoint p = c.Parent()->ClientToScreen({c.Left(), c.Top()});
    return TRect{p.X, p.Y, p.X + c.Width(), p.Y + c.Height()};
  };
  const TRect cache = ecran(*f.PanelCache), toutes = ecran(*f.SelectionOrientation->ListeOrigine()),
              ajouter = ecran(*f.SelectionOrientation->BtnAjouter), attachees = ecran(*f.SelectionOrientation->ListeDestination());
  // The cover must contain both rectangles entirely, not merely overlap them.
  for (const TRect& r : {toutes, ajouter}) {
    EXPECT_LE(cache.Left, r.Left);
    EXPECT_GE(cache.Right, r.Right);
    EXPECT_LE(cache.Top, r.Top);
    EXPECT_GE(cache.Bottom, r.Bottom);
  }
  // It must also stop before the attached orientations, which a teacher may still see.
  EXPECT_LE(cache.Right, attachees.Left);
  VerifierImageReference(session, *hote, "parametres_orientation_niveaux_professeur");
  ModifierProfesseurConnecte(avant);
}

TEST(LargeursListesOrientation, FromTheirColumnsWithTheScrollBarWhenTheRowsPassTheHeight) {
  // The width is the sum of the columns, 2 for each column and 4 more: 60 + 40 + 4 + 4 = 108. At a
  // height of 300, 13 rows still fit, and the 14th adds 16 for the scroll bar, from 126 to 142.
  const struct {
    std::vector<int32_t> colonnes;
    int32_t lignes, hauteur, attendue;
  } niveaux[] = {{{120}, 8, 300, 126}, {{120}, 13, 300, 126}, {{120}, 14, 300, 142}, {{60, 40}, 2, 100, 108}};
  for (const auto& c : niveaux)
    EXPECT_EQ(LargeurListeNiveaux(c.colonnes, c.lignes, 19, c.hauteur), c.attendue) << c.lignes;
  // Here each column adds 1 and the supplement is given: 20 + 160 + 2 + 4 = 186. With 13 rows the
  // bar's 16 come on top, making 202, although 13 times 19 is only 247 out of 250: a row takes a
  // little more than its bare height.
  const struct {
    std::vector<int32_t> colonnes;
    int32_t supplement, lignes, hauteur, attendue;
  } offres[] = {{{200}, 3, 2, 250, 204}, {{20, 160}, 4, 12, 250, 186}, {{20, 160}, 4, 13, 250, 202}, {{20, 90, 67}, 3, 0, 250, 183}};
  for (const auto& c : offres)
    EXPECT_EQ(LargeurListeOffres(c.colonnes, c.supplement, c.lignes, 19, c.hauteur), c.attendue) << c.lignes;
  // The widths are the same at 3 and at 19 rows; the 20th row takes 7 from each column, from 131
  // to 124 and from 66 to 59.
  EXPECT_EQ(LargeursColonnesOrientations(3, 19, 400), std::make_pair(131, 66));
  EXPECT_EQ(LargeursColonnesOrientations(19, 19, 400), std::make_pair(131, 66));
  EXPECT_EQ(LargeursColonnesOrientations(20, 19, 400), std::make_pair(124, 59));
}

// ---------------------------------------------------------------- receiving establishments

TEST_F(ParametresOrientation, OfferedItemsComeFirstWhateverTheirCount) {
  std::vector<uint32_t> numeros;
  for (uint32_t n = 1; n <= 1100; ++n) numeros.push_back(n);
  // Picks 7, 107 and so on up to 1007, eleven numbers spread over the whole list.
  const auto offert = [](uint32_t n) { return n % 100 == 7; };
  const std::vector<uint32_t> ordre = OrdonnerOffresDAbord(numeros, offert);
  ASSERT_EQ(ordre.size(), 1100u);
  for (size_t i = 0; i < 11; ++i) EXPECT_EQ(ordre[i], uint32_t(100 * i + 7));
  // Behind the eleven offered ones the rest starts again at 1: both groups keep the order they
  // came in.
  EXPECT_EQ(ordre[11], 1u);
  EXPECT_EQ(ordre.back(), 1100u);
  // With nothing offered the order must come back unchanged.
  EXPECT_EQ(OrdonnerOffresDAbord(numeros, [](uint32_t) { return false; }), numeros);
}

// Two establishments, a speciality of CAP with two options.
class EtablissementsAccueil : public ParametresOrientation {
 protected:
  void SetUp() override {
    ParametresOrientation::SetUp();
    ASSERT_TRUE(CreerEtablissementDAccueil("0590001", "LYCEE NORD", "59", "LILLE"));
    // Each creation leaves its record current, so the number has to be read before the next
    // creation.
    lycee = TableEtablissementDAccueil().NumeroCourant();
    ASSERT_TRUE(CreerEtablissementDAccueil("0620002", "LYCEE SUD", "62", ""));
    autre = TableEtablissementDAccueil().NumeroCourant();
    ASSERT_TRUE(CreerSpecialite("CUISINE", cap));
    cuisine = TableSpecialite().NumeroCourant();
    for (const char* o : {"PATISSERIE", "SERVICE"}) {
      ASSERT_TRUE(CreerOptionOrientation(o, "", ""));
      ASSERT_TRUE(CreerRelationSpecialiteOption(TableOptionOrientation().NumeroCourant(), cuisine));
      // These are the numbers of the links between a speciality and an option, not of the options:
      // the offer functions for options take such a link.
      paires.push_back(TableRelationSpecialiteOption().NumeroCourant());
    }
    ASSERT_TRUE(CreerLV1("ANGLAIS"));
    ASSERT_TRUE(CreerLV1("ESPAGNOL"));
    // Only the second language's number is kept. ANGLAIS comes before it by label, which lets a
    // test see ESPAGNOL move to the front once it is offered.
    espagnol = TableLV1().NumeroCourant();
  }
  struct TOffres {
    bool orientation, specialite, option;
    // Lets one check compare the three marks together.
    bool operator==(const TOffres&) const = default;
  };
  // Reads the state of one chain: the first establishment with CAP, its speciality and the second
  // of the two options.
  TOffres Offres() {
    return {EstOrientationOfferteParEtablissement(lycee, cap), EstSpecialiteOfferteParEtablissement(lycee, cuisine),
            EstOptionOfferteParEtablissement(lycee, paires[1])};
  }
  uint32_t lycee = 0, autre = 0, cuisine = 0, espagnol = 0;
  std::vector<uint32_t> paires;
};

// Marking an option links it with its speciality and orientation; unmarking it keeps the other
// two; unmarking the orientation takes all three; the other establishment is untouched.
TEST_F(EtablissementsAccueil, MarksLinkUpwardAndUnlinkDownward) {
  // The cases run in order on the same base, each starting from what the one before left. After
  // the orientation is unmarked nothing remains, so marking the speciality brings the orientation
  // back but not the option; unmarking the speciality then leaves the orientation alone.
  const struct {
    const char* quoi;
    std::function<bool()> clic;
    TOffres attendu;
  } cas[] = {
      {"option", [&] { return BasculerOffreOption(lycee, paires[1]); }, {true, true, true}},
      {"option again", [&] { return BasculerOffreOption(lycee, paires[1]); }, {true, true, false}},
      {"option", [&] { return BasculerOffreOption(lycee, paires[1]); }, {true, true, true}},
      {"orientation", [&] { return BasculerOffreOrientation(lycee, cap); }, {false, false, false}},
      {"speciality", [&] { return BasculerOffreSpecialite(lycee, cuisine); }, {true, true, false}},
      {"speciality again", [&] { return BasculerOffreSpecialite(lycee, cuisine); }, {true, false, false}},
  };
  for (const auto& c : cas) {
    EXPECT_TRUE(c.clic()) << c.quoi;
    EXPECT_EQ(Offres(), c.attendu) << c.quoi;
  }
  EXPECT_FALSE(EstOrientationOfferteParEtablissement(autre, cap));
  EXPECT_FALSE(BasculerOffreOption(0, paires[1])) << "no establishment: nothing";
}

TEST_F(EtablissementsAccueil, AnEstablishmentNamedByAStudentsRowIsNotDeleted) {
  const uint32_t eleve = Eleve("MARTIN", 0, 1, {{GOE_DemandeFamillePhase1, 1}}, cap);
  ASSERT_NE(eleve, 0u);
  // Relies on the student's new orientation row being the current one: it is copied, given the
  // establishment and written back.
  TArticleOrientationEleve o = OrientationEleveCourante();
  o.Etablissement = lycee;
  ASSERT_TRUE(ModifierOrientationEleveCourante(o));
  // A refusal returns false and must leave the record in place; the second establishment, which no
  // row names, does go.
  EXPECT_FALSE(SupprimerEtablissementAccueilSiLibre(lycee));
  EXPECT_TRUE(TableEtablissementDAccueil().Existe(lycee));
  EXPECT_TRUE(SupprimerEtablissementAccueilSiLibre(autre));
  EXPECT_FALSE(TableEtablissementDAccueil().Existe(autre));
}

// Without an establishment a click on a mark does nothing and the lists keep the label order;
// once one is selected, what it offers comes first; a click on an option's mark makes the
// three links.
TEST_F(EtablissementsAccueil, AClickOnAnOptionsMarkMakesTheThreeLinks) {
  // Made before the page opens, so that there is already something offered when the establishment
  // gets selected.
  ASSERT_TRUE(CreerRelationEtablissementAccueilLV1(lycee, espagnol));
  Ouvrir(2);
  TFicheEtablissementAccueil& f = *FicheEtablissementAccueil;
  EXPECT_EQ(f.TriLV1, TableLV1().Numeros(2));
  // Column 0 holds the marks in this list, so this click would toggle the first language if an
  // establishment were selected.
  Cliquer(*f.ListeLV1, 0, f.ListeLV1->FixedRows());
  EXPECT_FALSE(EstLV1OffertParEtablissement(lycee, TableLV1().Numeros(2).front()));

  // LYCEE NORD (departement 59) is the first row.
  Cliquer(*f.ListeEtablissementAccueil, 0, f.ListeEtablissementAccueil->FixedRows());
  ASSERT_EQ(f.Etablissement, lycee);
  EXPECT_EQ(f.TriLV1.front(), espagnol);
  // The rank is looked up again at each click, because selecting an establishment reorders the
  // lists and an earlier row number would no longer hold.
  const auto ligne = [](const std::vector<uint32_t>& tri, uint32_t n) {
    return int32_t(std::find(tri.begin(), tri.end(), n) - tri.begin());
  };
  // Column 1 selects the orientation without touching its mark in column 0, so the link checked at
  // the end can only come from the option.
  Cliquer(*f.ListeOrientation, 1, ligne(f.TriOrientations, cap) + f.ListeOrientation->FixedRows());
  ASSERT_EQ(f.Orientation, cap);
  // CAP has a single speciality, on row 0: this list is clicked without adding any fixed rows.
  Cliquer(*f.ListeSpecialite, 1, 0);
  ASSERT_EQ(f.Specialite, cuisine);
  ASSERT_EQ(f.TriOptions.size(), 2u);
  // The only click on a mark since the establishment was selected; the links of the orientation
  // and of the speciality must follow from it.
  Cliquer(*f.ListeOptions, 0, ligne(f.TriOptions, paires[1]));
  EXPECT_EQ(Offres(), (TOffres{true, true, true}));
  // The establishments, languages and orientations lists as wide as their columns, their titles
  // with them.
  EXPECT_EQ(f.ListeEtablissementAccueil->Width(), 200 + 1 + 3);
  // The same sum as in LargeurListeOffres: 20 and 160, 1 for each column and a supplement of 4,
  // which makes 186 without a scroll bar.
  EXPECT_EQ(f.ListeLV1->Width(), 20 + 1 + 160 + 1 + 4);
  EXPECT_EQ(f.ListeOrientation->Width(), 20 + 1 + 90 + 1 + 67 + 1 + 3);
  EXPECT_EQ(ControleFiche<TPanel>(f, "TitreLV1").Width(), f.ListeLV1->Width());
  VerifierImageReference(session, *hote, "parametres_orientation_etablissements");
}

// A language label already used is refused after a beep and its message, and the entry stays open
// on it: a free label typed there creates the language.
TEST_F(EtablissementsAccueil, ARefusedLanguageLabelKeepsItsEntryOpen) {
  Ouvrir(2);
  TFicheEtablissementAccueil& f = *FicheEtablissementAccueil;
  const uint32_t avant = TableLV1().Nombre();
  session.script("doublon", [](TSessionHeadless& x) {
    // The label exists in capitals, so this also checks that case does not make it a different
    // one.
    x.typeText("anglais");
    x.key(VK_RETURN);
  });
  session.script("refus", [](TSessionHeadless& x) { x.key(VK_RETURN); });
  // No click comes between the refusal and this script: it can only run if the entry stayed open.
  // One Backspace has to clear the refused label, since the language created is exactly ALLEMAND.
  session.script("encore ouverte", [](TSessionHeadless& x) {
    EXPECT_TRUE(SaisieEnCoursSelonTest());
    x.key(VK_BACK);
    x.typeText("ALLEMAND");
    x.key(VK_RETURN);
  });
  Cliquer(*f.ListeLV1, 1, 0);
  EXPECT_EQ(session.pendingScripts(), 0u);
  // One more language and not two: the refused attempt must have created nothing.
  EXPECT_EQ(TableLV1().Nombre(), avant + 1);
  EXPECT_EQ(DonnerLibelleLV1(TableLV1().NumeroCourant()), "ALLEMAND");
}

TEST_F(EtablissementsAccueil, ATeacherSeesNoTitleRows) {
  const uint32_t avant = DonnerProfesseurConnecte();
  ModifierProfesseurConnecte(1);  // a teacher without a record
  Ouvrir(2);
  TFicheEtablissementAccueil& f = *FicheEtablissementAccueil;
  // The other tests create from row 0 of these two lists; with no fixed rows that row is no longer
  // a title, and the items start there.
  EXPECT_EQ(f.ListeEtablissementAccueil->FixedRows(), 0);
  EXPECT_EQ(f.ListeLV1->FixedRows(), 0);
  ModifierProfesseurConnecte(avant);
}

// The specialities tab docks the specialities screen; leaving the page gives it back.
TEST_F(EtablissementsAccueil, TheSpecialitiesTabDocksTheSpecialitiesScreen) {
  Ouvrir(1);
  EXPECT_EQ(FicheParametreOrientation->PageOrientation->ActivePage(), FicheParametreOrientation->TabSpecialites);
  // As with the other tabs, only the editor of the opened one is made.
  EXPECT_EQ(FicheFamilleOrientation, nullptr);
  EXPECT_EQ(FicheEtablissementAccueil, nullptr);
  ASSERT_NE(FicheSpecialiteOrientation, nullptr);
  // The specialities screen is a form of its own, and only its panel is docked in the tab.
  EXPECT_EQ(FicheSpecialiteOrientation->PanelSpecialites->Parent(), FicheParametreOrientation->TabSpecialites);
  // Laid out in the sheet as the page finally sizes it, its buttons inside.
  EXPECT_EQ(FicheSpecialiteOrientation->PanelSpecialites->Height(), FicheParametreOrientation->TabSpecialites->ClientHeight());
  VerifierImageReference(session, *hote, "parametres_orientation_specialites");
  CrochetsEcrans().FermerParametresOrientation();
  // The form outlives the closing of the page, with its panel back in place and ready to be docked
  // again.
  EXPECT_EQ(FicheSpecialiteOrientation->PanelSpecialites->Parent(), FicheSpecialiteOrientation);
}

// The establishments list's creation row opens the establishments' editor: three cells typed there
// make an establishment, which the list shows on its return.
TEST_F(EtablissementsAccueil, TheCreationRowOpensTheEstablishmentsEditor) {
  Ouvrir(2);
  TFicheEtablissementAccueil& f = *FicheEtablissementAccueil;
  const uint32_t avant = TableEtablissementDAccueil().Nombre();
  // Runs inside the editor's window. The click on row 1 opens the creation entries, which the
  // three texts queued below answer before the button closes the window.
  session.script("editeur", [](TSessionHeadless& s) {
    ASSERT_NE(FicheListeEdition, nullptr);
    EXPECT_EQ(FicheListeEdition->Caption(), "Etablissements d'accueil");
    s.advance(600);
    const TRect r = FicheListeEdition->ListeEdition->DonnerRectCellule(0, 1);
    s.click(FicheListeEdition->ListeEdition, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    s.click(FicheListeEdition->BtnQuitter);
  });
  // The order of the texts is that of the cells: department, name, town. Each script holds its own
  // copy of the pointer, as the loop has ended by the time it runs.
  for (const char* texte : {"44", "LYCEE COLBERT", "NANTES"})
    session.script(texte, [texte](TSessionHeadless& s) {
      s.typeText(texte);
      s.key(VK_RETURN);
    });
  // Calls the list's handler directly. It returns false although an establishment gets created,
  // because the entry took place in the editor and not in a cell of this list.
  EXPECT_FALSE(f.ListeEtablissementAccueilSurRequeteCreation(f.ListeEtablissementAccueil, {0, 0}));
  EXPECT_EQ(session.pendingScripts(), 0u);
  EXPECT_EQ(TableEtablissementDAccueil().Nombre(), avant + 1);
}

}  // namespace
}  // namespace korvale
