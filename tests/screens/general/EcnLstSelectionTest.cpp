#include "screens/general/EcnLstSelection.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "domain/grades/KorCoefficient.h"
#include "domain/grades/KorRelationNiveauPeriode.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorNiveau.h"
#include "screens/InitialisationEcrans.h"
#include "screens/general/RegistresFiches.h"
#include "screens/general/SelectionDeTest.h"
#include "ui/ReferencesImages.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"

namespace korvale {
namespace {

std::vector<uint32_t> Numeros(const TListeNumeros& liste) {
  std::vector<uint32_t> v;
  for (uint32_t i = 1; i <= liste.nombre; ++i) v.push_back(DonnerElementListeNumeros(liste, i));
  return v;
}

TEST(DimensionsListeSelection, RowsWidthsAndPanelsFollowTheCounts) {
  struct Cas {
    int32_t lignes;
    bool creation;
    int32_t colonnes;
    uint8_t mode;
    int32_t affichees, fixes, grille, largeur;
    bool coches;
  };
  for (const Cas& c : {Cas{0, false, 100, 0, 5, 1, 1, 160, false}, Cas{3, false, 154, 1, 5, 1, 4, 160, true},
                       Cas{7, false, 155, 2, 7, 1, 8, 161, true}, Cas{25, false, 300, 0, 10, 1, 26, 306, false},
                       Cas{0, true, 200, 0, 5, 2, 2, 206, false}, Cas{4, true, 200, 1, 5, 2, 6, 206, true}}) {
    TMesuresListeSelection m;
    m.NombreLignes = c.lignes;
    m.AvecCreation = c.creation;
    m.LargeurColonnes = c.colonnes;
    m.Mode = c.mode;
    m.HauteurNonClient = 26;
    m.HauteurCommentaire = 20;
    const TDimensionsListeSelection d = DimensionnerListeSelection(m);
    const std::string cas = std::to_string(c.lignes) + " rows, mode " + std::to_string(c.mode);
    EXPECT_EQ(d.LignesAffichees, c.affichees) << cas;
    EXPECT_EQ(d.LignesFixes, c.fixes) << cas;
    EXPECT_EQ(d.LignesGrille, c.grille) << cas;
    EXPECT_EQ(d.Largeur, c.largeur) << cas;
    EXPECT_EQ(d.CochesVisibles, c.coches) << cas;
    const int32_t liste = (c.fixes + c.affichees) * 20 + 4;
    EXPECT_EQ(d.HauteurListe, liste) << cas;
    EXPECT_EQ(d.Hauteur, 26 + liste + 31 + (c.coches ? 33 : 0) + 20) << cas;
    EXPECT_EQ(d.LargeurBouton, c.largeur / 2 - 3) << cas;
  }
}

// A title row of its own height makes the list taller by the difference only.
TEST(DimensionsListeSelection, ATallerTitleRowAddsItsDifference) {
  TMesuresListeSelection m;
  m.NombreLignes = 3;
  m.AvecCreation = true;
  const TDimensionsListeSelection simple = DimensionnerListeSelection(m);
  m.HauteurTitre = 2 * m.HauteurLigne;
  const TDimensionsListeSelection double_ = DimensionnerListeSelection(m);
  EXPECT_EQ(double_.HauteurListe, simple.HauteurListe + m.HauteurLigne);
  EXPECT_EQ(double_.Hauteur, simple.Hauteur + m.HauteurLigne);
  EXPECT_EQ(double_.LignesAffichees, simple.LignesAffichees);
}

TEST(DimensionsListeSelection, ValidationFollowsTheMode) {
  struct Cas {
    uint8_t mode;
    bool coche, selection, permis;
  };
  for (const Cas& c : {Cas{0, true, false, false}, Cas{0, false, true, true}, Cas{1, false, true, false},
                       Cas{1, true, false, true}, Cas{2, false, false, true}})
    EXPECT_EQ(ValidationPermise(c.mode, c.coche, c.selection), c.permis)
        << int(c.mode) << " " << c.coche << " " << c.selection;
  // The tick buttons share a narrow panel without a negative gap.
  const TPlaceBoutonsCoches etroit = PlacerBoutonsCoches(150, 33);
  EXPECT_EQ(etroit.Largeur, 75);
  EXPECT_EQ(etroit.GaucheCocher, 0);
  EXPECT_EQ(etroit.GaucheDecocher, 75);
  const TPlaceBoutonsCoches large = PlacerBoutonsCoches(260, 33);
  EXPECT_EQ(large.Haut, 4);
  EXPECT_EQ(large.GaucheCocher, 20);
  EXPECT_EQ(large.GaucheDecocher, 140);
}

TEST(TableCoches, DuplicatesAreSkippedAndTheTableIsFreedOnEveryWayOut) {
  TListeNumeros choisis;
  InitialiserListeNumeros(choisis);
  AjouterDansListeNumeros(7, choisis);
  AjouterDansListeNumeros(0, choisis);
  {
    TGardeTableCoches garde;
    EXPECT_TRUE(AjouterCoche(choisis, true, 2, 7, "Sept"));
    EXPECT_TRUE(AjouterCoche(choisis, true, 1, 3, "Trois"));
    EXPECT_FALSE(AjouterCoche(choisis, true, 3, 7, "Sept encore"));
    EXPECT_EQ(DonnerNombreArticlesXi(XiCoches), 2u);
    EXPECT_EQ(CompterCoches(), 1u);
    TListeNumeros lus;
    InitialiserListeNumeros(lus);
    AjouterDansListeNumeros(99, lus);
    LireTableCoches(lus);
    EXPECT_EQ(Numeros(lus), std::vector<uint32_t>{7});
    LibererListeNumeros(lus);
  }
  EXPECT_EQ(XiCoches, nullptr);
  EXPECT_THROW(
      {
        TGardeTableCoches garde;
        throw std::runtime_error("caller failed");
      },
      std::runtime_error);
  EXPECT_EQ(XiCoches, nullptr);
  // The sanction natures' "none" row comes first and carries 0 (ticked when 0 was chosen).
  {
    TGardeTableCoches garde;
    RemplirCochesNaturesSanctions(choisis);
    ASSERT_TRUE(LirePremierXi(XiCoches, 2));
    EXPECT_EQ(+ArticleCoche().Numero, 0u);  // by value: the record is packed
    EXPECT_EQ(ArticleCoche().Coche, 1);
  }
  LibererListeNumeros(choisis);
}

class ListeCoches : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserComposantsUI();
    EnregistrerFicheListeSelection();
    InitialiserListeNumeros(liste);
  }
  void TearDown() override {
    LibererListeNumeros(liste);
    LibererFichesALiberer();
    FinaliserComposantsUI();
  }
  // Five rows; row 3 ("Latin") is ticked and locked, row 5 ("Grec") ticked.
  static void Remplir() {
    TListeNumeros avant;
    InitialiserListeNumeros(avant);
    AjouterDansListeNumeros(30, avant);
    AjouterDansListeNumeros(50, avant);
    const char* const noms[] = {"Anglais", "Allemand", "Latin", "Espagnol", "Grec"};
    for (int32_t i = 0; i < 5; ++i) AjouterCoche(avant, i != 2, i + 1, uint32_t(10 * (i + 1)), noms[i]);
    LibererListeNumeros(avant);
  }
  static TFicheListeSelection& Fiche(TSessionHeadless& x) {
    return x.find<TFicheListeSelection>("FicheListeSelection");
  }
  TSessionHeadless s;
  TListeNumeros liste;
};

// In restricted mode "Tout décocher" keeps the locked row: validating gives it alone.
TEST_F(ListeCoches, UntickAllKeepsTheLockedRow) {
  s.script("vue", [](TSessionHeadless& x) {
    TFicheListeSelection& f = Fiche(x);
    EXPECT_TRUE(f.PanelBtnCoche->Visible());
    EXPECT_FALSE(f.MemoCommentaire->Visible());
    EXPECT_EQ(f.Width(), f.Liste().CalculerLargeurTotale() + 6);
    EXPECT_EQ(f.Liste().RowCount(), 6);
    VerifierImageReference(x, f, "liste_coches_restreinte");
    x.click("BtnDecocher");
  });
  s.script("valider", [](TSessionHeadless& x) {
    EXPECT_TRUE(Fiche(x).BtnValider->Enabled());
    x.click("BtnValider");
  });
  EXPECT_EQ(ChoisirCoches({100, 100}, "Langues", "", Remplir, 1, true, liste), 1);
  EXPECT_EQ(Numeros(liste), std::vector<uint32_t>{30});
  EXPECT_EQ(XiCoches, nullptr);
  EXPECT_FALSE(ModeRestreint);
  EXPECT_EQ(s.pendingScripts(), 0u);
}

// Mode 1 waits for a tick; "Tout cocher" ticks locked rows too; a click on a locked row's tick
// changes nothing; cancelling leaves the caller's list as it was.
TEST_F(ListeCoches, ValidationWaitsForATickAndLockedRowsStay) {
  s.script("tout decocher", [](TSessionHeadless& x) {
    x.click("BtnDecocher");
    EXPECT_TRUE(Fiche(x).BtnValider->Enabled());   // the locked row is still ticked
  });
  s.script("tout cocher", [](TSessionHeadless& x) {
    TFicheListeSelection& f = Fiche(x);
    x.click("BtnCocher");
    EXPECT_EQ(CompterCoches(), 5u);
    // Row 3's tick: locked in restricted mode.
    const TRect r = f.Liste().DonnerRectCellule(0, 3);
    x.doubleClick(&f.Liste(), {r.Left + 5, r.Top + 5});
    EXPECT_EQ(CompterCoches(), 5u);
    x.click("BtnAnnuler");
  });
  AjouterDansListeNumeros(99, liste);
  EXPECT_EQ(ChoisirCoches({0, 0}, "Langues", "Les langues du niveau", Remplir, 1, true, liste), 2);
  EXPECT_EQ(Numeros(liste), std::vector<uint32_t>{99});
  EXPECT_EQ(s.pendingScripts(), 0u);

  // Without the restricted mode, every row may be unticked: mode 1 then refuses "Valider".
  s.script("sans verrou", [](TSessionHeadless& x) {
    TFicheListeSelection& f = Fiche(x);
    EXPECT_TRUE(f.MemoCommentaire->Visible());
    x.click("BtnDecocher");
    EXPECT_FALSE(f.BtnValider->Enabled());
    const TRect r = f.Liste().DonnerRectCellule(0, 2);
    x.doubleClick(&f.Liste(), {r.Left + 5, r.Top + 5});
    EXPECT_TRUE(f.BtnValider->Enabled());
    x.click("BtnValider");
  });
  EXPECT_EQ(ChoisirCoches({0, 0}, "Langues", "Les langues du niveau", Remplir, 1, false, liste), 1);
  EXPECT_EQ(Numeros(liste), std::vector<uint32_t>{20});
  EXPECT_EQ(s.pendingScripts(), 0u);
}

// A plain list (mode 0): "Valider" follows the selection; Down with nothing selected takes the
// last row, Down on the last row and Up on row 1 change nothing. No fill routine: cancel at once.
TEST_F(ListeCoches, PlainListKeysAndSelection) {
  EXPECT_EQ(ChoisirDansListeSelection({0, 0}, "Rien", "", nullptr), 2);
  TGardeTableCoches garde;
  Remplir();
  auto remplir = [] {
    TFicheListeSelection& f = *FicheListeSelection;
    f.Liste().SetLumOptions(0);
    f.Liste().AjouterColonne("Libelle", 100, nullptr, nullptr, nullptr, nullptr, "");
    f.NombreLignes = 4;
  };
  std::vector<int32_t> lignes;
  s.script("touches", [&lignes](TSessionHeadless& x) {
    TFicheListeSelection& f = Fiche(x);
    TLumStringList& l = f.Liste();
    EXPECT_FALSE(f.PanelBtnCoche->Visible());
    EXPECT_FALSE(f.BtnValider->Enabled());
    EXPECT_EQ(f.FocusedControl(), &l);
    auto ligne = [&l] { return l.DonnerNombreLignesSelectionnees() ? l.DonnerLigneSelectionnee(1) : 0; };
    // A selection gives "Valider" the focus: the keys go back to the list each time.
    auto touche = [&](uint16_t vk) {
      l.SetFocus();
      x.key(vk);
    };
    touche(VK_DOWN);
    lignes.push_back(ligne());
    EXPECT_TRUE(f.BtnValider->Enabled());
    EXPECT_TRUE(f.BtnValider->Focused());
    touche(VK_DOWN);
    lignes.push_back(ligne());
    for (int i = 0; i < 3; ++i) touche(VK_UP);
    lignes.push_back(ligne());
    touche(VK_UP);
    lignes.push_back(ligne());
    x.click("BtnValider");
  });
  EXPECT_EQ(ChoisirDansListeSelection({0, 0}, "Choix", "", remplir), 1);
  EXPECT_EQ(lignes, (std::vector<int32_t>{4, 4, 1, 1}));
  EXPECT_EQ(s.pendingScripts(), 0u);
}

// The window with a comment, as the screens' start-up registers it.
class ListeSelectionCommentee : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserComposantsUI();
    InitialiserEcrans();
  }
  void TearDown() override {
    LibererFichesALiberer();
    TerminerEcrans();
    FinaliserComposantsUI();
  }
  struct TDisposition {
    int32_t largeur = 0, hauteur = 0, hautMemo = 0, hauteurMemo = 0, lignesMemo = 0, hautListe = 0, hauteurListe = 0;
  };
  // Opens the window over one column `largeur` wide with the comment; `changer` runs in it
  // before its layout is read and its picture taken (`image`).
  TDisposition Ouvrir(int32_t largeur, const std::function<void(TFicheListeSelection&)>& changer, const std::string& image) {
    TDisposition d;
    s.script("disposition", [&](TSessionHeadless& x) {
      TFicheListeSelection& f = x.find<TFicheListeSelection>("FicheListeSelection");
      if (changer) changer(f);
      x.processMessages();
      d = {f.Width(), f.Height(), f.MemoCommentaire->Top(), f.MemoCommentaire->Height(),
           static_cast<int32_t>(f.MemoCommentaire->LignesAffichees().size()), f.ListeSelection->Top(),
           f.ListeSelection->Height()};
      x.snapshot(f, essai::CheminEssai(image + ".png"));
      x.click("BtnAnnuler");
    });
    auto remplir = [largeur] {
      TFicheListeSelection& f = *FicheListeSelection;
      f.Liste().SetLumOptions(0);
      f.Liste().AjouterColonne("Libelle", largeur, nullptr, nullptr, nullptr, nullptr, "");
      f.NombreLignes = 6;
    };
    EXPECT_EQ(ChoisirDansListeSelection({100, 100}, "Acteurs", Commentaire, remplir, {}, {}, poDesigned), 2);
    EXPECT_EQ(s.pendingScripts(), 0u);
    return d;
  }
  const std::string Commentaire =
      "Choisissez la personne qui a signal\xC3\xA9 l'incident, puis validez : elle sera reprise dans chaque "
      "dossier cr\xC3\xA9\xC3\xA9 ensuite.";
  TSessionHeadless s;
};

// A window whose columns change while it shows takes their width and the height its comment
// then needs, as a window opened at that width: widened, the comment takes fewer rows and leaves
// no gap; narrowed, it takes more and none is cut. The list keeps its height in both.
TEST_F(ListeSelectionCommentee, TheHeightFollowsTheCommentAtTheNewWidth) {
  const struct {
    int32_t avant, apres;
    const char* nom;
  } cas[] = {{170, 420, "elargie"}, {420, 170, "retrecie"}};
  for (const auto& c : cas) {
    const TDisposition attendue = Ouvrir(c.apres, nullptr, std::string("liste_commentee_") + c.nom + "_ouverte");
    const TDisposition vue = Ouvrir(
        c.avant,
        [&c](TFicheListeSelection& f) {
          f.Liste().DefinirLargeurColonneParNom("Libelle", c.apres);
          f.ElargirAuxColonnes();
        },
        std::string("liste_commentee_") + c.nom);
    EXPECT_NE(attendue.lignesMemo, Ouvrir(c.avant, nullptr, "liste_commentee_avant").lignesMemo) << c.nom;
    EXPECT_EQ(vue.largeur, attendue.largeur) << c.nom;
    EXPECT_EQ(vue.lignesMemo, attendue.lignesMemo) << c.nom;
    EXPECT_EQ(vue.hauteurMemo, attendue.hauteurMemo) << c.nom;
    EXPECT_EQ(vue.hautListe, attendue.hautListe) << c.nom;
    EXPECT_EQ(vue.hauteurListe, attendue.hauteurListe) << c.nom;
    EXPECT_EQ(vue.hauteur, attendue.hauteur) << c.nom;
  }
}

}  // namespace
}  // namespace korvale


namespace korvale {
namespace {

class CochesDeBase : public essai::SelectionDeTest {
 protected:
  void AvantBase() override {
    SelectionDeTest::AvantBase();
    InitialiserRelationNiveauPeriode();
  }
  // The rows in display order: number, tick, modifiable.
  static std::vector<std::tuple<uint32_t, bool, bool>> Lignes() {
    std::vector<std::tuple<uint32_t, bool, bool>> v;
    if (LirePremierXi(XiCoches, 2))
      do v.emplace_back(uint32_t{ArticleCoche().Numero}, ArticleCoche().Coche != 0, ArticleCoche().Modifiable != 0);
      while (LireSuivantXi(XiCoches, 2));
    return v;
  }
};

// Classes: named ones only, ticked from the list, in the classes' display order; levels locked
// for the period of their mock exam.
TEST_F(CochesDeBase, ClassesAndLevelsFromTheirTables) {
  const uint32_t c5 = CreerC("5B"), c6 = CreerC("6A");
  TListeNumeros liste;
  InitialiserListeNumeros(liste);
  AjouterDansListeNumeros(c6, liste);
  {
    TGardeTableCoches garde;
    RemplirCochesClasses(liste, false);
    const auto lignes = Lignes();
    ASSERT_EQ(lignes.size(), 2u);
    EXPECT_EQ(lignes[0], std::make_tuple(c5, false, true));
    EXPECT_EQ(lignes[1], std::make_tuple(c6, true, true));
  }
  const uint32_t troisieme = CreerN("ZNIV");
  ASSERT_NE(troisieme, 0u);
  // The level takes its mock exam in the first period.
  const uint32_t examen = 1;
  ASSERT_TRUE(CreerRelationNiveauPeriode(examen, troisieme));
  for (bool verrou : {false, true}) {
    TGardeTableCoches garde;
    RemplirCochesNiveaux(liste, verrou, examen);
    bool vu = false;
    for (const auto& [numero, coche, modifiable] : Lignes())
      if (numero == troisieme) {
        vu = true;
        EXPECT_EQ(modifiable, !verrou);
      } else {
        EXPECT_TRUE(modifiable);
      }
    EXPECT_TRUE(vu);
  }
  LibererListeNumeros(liste);
}

}  // namespace
}  // namespace korvale
