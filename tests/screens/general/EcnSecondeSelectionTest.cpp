#include "screens/general/EcnSecondeSelection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/orders/KorOrdreReseau.h"
#include "domain/orientation/KorNature.h"
#include "domain/orientation/KorZone.h"
#include "domain/reference/KorAgent.h"
#include "domain/reference/KorFonction.h"
#include "domain/reference/KorPays.h"
#include "netbase/FormatterEssai.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/orders/OrdreReseau.h"
#include "screens/InitialisationEcrans.h"
#include "screens/general/RegistresFiches.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "tests/domain/structure/ResponsableDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

// The window's size from its facts: 8 to 12 rows, a scroll bar past 12, the height cut near the
// bottom of the screen to two thirds of it, or to 330, or to the room left when over 150.
TEST(TailleSecondeSelection, RowsBarAndHeightNearTheBottom) {
  struct Cas {
    const char* quoi;
    int32_t lignes, nouveau, haut, ecran;
    int32_t visibles, hauteur;
    bool barre;
  };
  // Height: 2 x 3 (frame) + rows x 20 + 34 (buttons) + the edit panel + 19 (caption) + 8.
  const Cas cas[] = {
      {"5 natures", 5, 17, 0, 1024, 8, 6 + 160 + 34 + 17 + 19 + 8, false},
      {"30 countries", 30, 17, 0, 1024, 12, 6 + 240 + 34 + 17 + 19 + 8, true},
      {"12 rows, no panel", 12, 0, 0, 1024, 12, 6 + 240 + 34 + 19 + 8, false},
      {"two thirds fit below its top", 30, 17, 100, 420, 12, 280, true},
      {"no room: 330", 30, 17, 300, 420, 12, 330, true},
      {"the room left over 150", 30, 17, 200, 480, 12, 480 - 200 - 10, true},
      {"high but above the bottom: kept", 30, 17, 0, 420, 12, 324, true},
  };
  for (const Cas& c : cas) {
    TFaitsTailleSecondeSelection f;
    f.Lignes = c.lignes;
    f.LargeurColonnes = 151;
    f.HauteurNouveau = c.nouveau;
    f.Haut = c.haut;
    f.HauteurEcran = c.ecran;
    const TTailleSecondeSelection t = CalculerTailleSecondeSelection(f);
    EXPECT_EQ(t.LignesVisibles, c.visibles) << c.quoi;
    EXPECT_EQ(t.Hauteur, c.hauteur) << c.quoi;
    EXPECT_EQ(t.Barre, c.barre) << c.quoi;
    EXPECT_EQ(t.LargeurListe, 151 + (c.barre ? 16 : 0) + 4) << c.quoi;
    EXPECT_EQ(t.HauteurListe, c.hauteur - 34 - c.nouveau - 19 - 10) << c.quoi;
  }
}

// The window opens on the control's right when it fits, else on its left, else it is centred (-1).
TEST(PlaceSecondeSelection, RightThenLeftThenCentred) {
  EXPECT_EQ(PlacerSecondeSelection({100, 50, 300, 70}, 200, 1280), 300);
  EXPECT_EQ(PlacerSecondeSelection({1000, 50, 1200, 70}, 200, 1280), 800);
  EXPECT_EQ(PlacerSecondeSelection({150, 50, 1200, 70}, 200, 1280), -1);
}

class SecondeSelection : public ::testing::Test {
 protected:
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    InitialiserNature();
    InitialiserZone();
    InitialiserPays();
    InitialiserFonction();
    InitialiserAgent();
    base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
    InitialiserComposantsUI();
    InitialiserEcrans();
  }
  void TearDown() override {
    LibererTableSecondeSelection();
    LibererFichesALiberer();
    TerminerEcrans();
    FinaliserComposantsUI();
    base.reset();
    essai::OublierDomaineDeTest();
    for (uint32_t famille : {0x200000u, uint32_t(TableNature().Description().Famille) << 16,
                             uint32_t(TableZone().Description().Famille) << 16})
      EnregistrerFamilleRequetes(famille, 0, nullptr);
  }
  static TFicheSecondeSelection& Fiche() { return *FicheSecondeSelection; }
  // The texts of column `col` (from 1) of every data row.
  static std::vector<std::string> Textes(int32_t col = 1) {
    std::vector<std::string> v;
    for (int32_t r = 1; r <= Fiche().ListeSecondeSelection->RowCount(); ++r) v.push_back(DonnerTexteSecondeSelection(col, r));
    return v;
  }

  TSessionHeadless session;
  essai::TDossierEssai dossier{"seconde_selection"};
  essai::PBaseDomaineDeTest base;
};

// Natures by rank: 5 rows in an 8-row window with the edit panel outside teacher mode; cycles never
// show it; the chosen row's record is answered after "Valider"; Escape answers false.
TEST_F(SecondeSelection, NaturesAndCyclesRowsEditPanelAndTheChoice) {
  CreerNaturesParDefaut();
  ASSERT_EQ(TableNature().Nombre(), 5u);
  std::vector<uint32_t> parRang;
  for (bool encore = LirePremierXi(TableNature().Xi(), 3); encore; encore = LireSuivantXi(TableNature().Xi(), 3))
    parRang.push_back(TableNature().NumeroCourant());
  session.script("natures", [&](TSessionHeadless& x) {
    TFicheSecondeSelection& f = Fiche();
    EXPECT_EQ(f.Caption(), "Nature de l'orientation");
    EXPECT_EQ(f.ListeSecondeSelection->RowCount(), 5);
    EXPECT_EQ(DonnerNombreLignesVisiblesSecondeSelection(), 5);
    EXPECT_EQ(f.Taille.LignesVisibles, 8);
    EXPECT_FALSE(f.Taille.Barre);
    EXPECT_TRUE(f.PanelNouveau->Visible());
    EXPECT_EQ(f.PanelNouveau->Caption(), "Modifier");
    EXPECT_EQ(f.DonnerLigneChoisie(), 1);
    x.advance(600);
    const TRect r = f.ListeSecondeSelection->DonnerRectCellule(0, 2);
    x.click(f.ListeSecondeSelection, {r.Left + 5, r.Top + 5});
    x.click(f.BoutonValider);
  });
  EXPECT_TRUE(ChoisirNatureOrientation(nullptr));
  EXPECT_EQ(DonnerNumeroSecondeSelection(), parRang[2]);
  LibererTableSecondeSelection();
  EXPECT_EQ(DonnerNumeroSecondeSelection(), 0u);

  session.script("cycles", [&](TSessionHeadless& x) {
    EXPECT_FALSE(Fiche().PanelNouveau->Visible());
    EXPECT_EQ(Textes(), (std::vector<std::string>{"Aucun", "Court (CC)", "Long (CL)"}));
    x.key(VK_ESCAPE);
  });
  EXPECT_FALSE(ChoisirCycle(nullptr));
  EXPECT_EQ(session.pendingScripts(), 0u);
}

// In teacher mode no list shows the edit panel.
TEST_F(SecondeSelection, TeacherModeShowsNoEditPanel) {
  ModifierProfesseurConnecte(2);
  session.script("zones", [](TSessionHeadless& x) {
    EXPECT_FALSE(Fiche().PanelNouveau->Visible());
    x.key(VK_ESCAPE);
  });
  EXPECT_FALSE(ChoisirZone(nullptr));
  ModifierProfesseurConnecte(0);
}

// Thirty countries by code in a 12-row window with a scroll bar, three columns.
TEST_F(SecondeSelection, ThirtyCountriesScroll) {
  for (int i = 0; i < 30; ++i) {
    const std::string n = std::to_string(900 + i);
    ASSERT_TRUE(CreerPays(n, "Pays " + n, "Nat " + n));
  }
  session.script("pays", [](TSessionHeadless& x) {
    TFicheSecondeSelection& f = Fiche();
    // Every country of the table (the base's own among them), by code.
    EXPECT_EQ(f.ListeSecondeSelection->RowCount(), int32_t(TablePays().Nombre()));
    EXPECT_EQ(f.Taille.LignesVisibles, 12);
    EXPECT_TRUE(f.Taille.Barre);
    EXPECT_EQ(f.ListeSecondeSelection->DonnerNombreColonnes(), 3);
    const std::vector<std::string> codes = Textes(1), nationalites = Textes(3);
    std::vector<std::string> essai;
    for (size_t i = 0; i < codes.size(); ++i)
      if (codes[i].size() == 3 && codes[i][0] == '9') essai.push_back(codes[i] + " " + nationalites[i]);
    ASSERT_EQ(essai.size(), 30u);
    EXPECT_EQ(essai.front(), "900 Nat 900");
    EXPECT_EQ(essai.back(), "929 Nat 929");
    x.key(VK_ESCAPE);
  });
  EXPECT_FALSE(ChoisirPaysSecondeSelection(nullptr));
}

// Zones opened from a control: a double click on a zone validates it; the designed state.
TEST_F(SecondeSelection, ADoubleClickOnAZoneValidatesIt) {
  CreerZonesParDefaut();
  ASSERT_GE(TableZone().Nombre(), 2u);
  TForm hote(nullptr);
  hote.SetBounds(100, 100, 400, 300);
  TButton* bouton = new TButton(&hote);
  bouton->SetParent(&hote);
  bouton->SetBounds(10, 10, 120, 200);
  hote.Show();
  uint32_t deuxieme = 0;
  session.script("zones", [&](TSessionHeadless& x) {
    TFicheSecondeSelection& f = Fiche();
    EXPECT_EQ(f.Caption(), "zones");
    VerifierImageReference(x, f, "seconde_selection_zones");
    x.advance(600);
    const TRect r = f.ListeSecondeSelection->DonnerRectCellule(0, 1);
    x.doubleClick(f.ListeSecondeSelection, {r.Left + 5, r.Top + 5});
    deuxieme = DonnerNumeroSecondeSelection();
  });
  EXPECT_TRUE(ChoisirZone(bouton));
  EXPECT_NE(deuxieme, 0u);
  EXPECT_EQ(DonnerNumeroSecondeSelection(), deuxieme);
  EXPECT_EQ(DonnerLigneChoisieSecondeSelection(), 2);
}

// The administrative responsibles leave out the staff holding the regional inspector's function.
TEST_F(SecondeSelection, NoRegionalInspectorAmongTheResponsibles) {
  CreerFonctionsParDefaut();
  ASSERT_NE(DonnerFonctionIPR(), 0u);
  for (const char* nom : {"ARNAUD", "BERTIN", "CAILLE"}) {
    TArticleAgent a;
    InitialiserArticleAgent(a);
    a.Nom.Ecrire(nom);
    a.Prenom.Ecrire("Luc");
    if (std::string(nom) == "BERTIN") a.Fonction = DonnerFonctionIPR();
    ASSERT_TRUE(TableAgent().Creer(OctetsArticle(a)));
  }
  session.script("responsables", [](TSessionHeadless& x) {
    // Every staff member but the inspector (the base holds others than these three).
    const std::vector<std::string> noms = Textes();
    EXPECT_EQ(noms.size(), TableAgent().Nombre() - 1);
    int32_t trouves = 0;
    for (const std::string& n : noms) {
      EXPECT_EQ(n.find("BERTIN"), std::string::npos) << n;
      trouves += n.find("ARNAUD") != std::string::npos || n.find("CAILLE") != std::string::npos;
    }
    EXPECT_EQ(trouves, 2);
    EXPECT_FALSE(Fiche().PanelNouveau->Visible());
    x.key(VK_ESCAPE);
  });
  EXPECT_FALSE(ChoisirResponsableAdministratif(nullptr));
}

// The current student's guardians: "Autre" then person 1, and person 2 only when the record has one;
// never a "Modifier" panel.
class ResponsablesEleveSeconde : public essai::Responsable {
 protected:
  void SetUp() override {
    essai::Responsable::SetUp();
    InitialiserComposantsUI();
    InitialiserEcrans();
  }
  void TearDown() override {
    LibererTableSecondeSelection();
    LibererFichesALiberer();
    TerminerEcrans();
    FinaliserComposantsUI();
    essai::Responsable::TearDown();
  }
  // A student whose guardian record is `a`, made current.
  void EleveDe(const TArticleResponsable& a, const std::string& nom) {
    ASSERT_NE(CreerResponsableEssai(a), 0u);
    TArticleEleve e = Modele(nom, "Paul");
    e.Responsables = responsables->NumeroCourant();
    const uint32_t eleve = Creer(e);
    ASSERT_NE(eleve, 0u);
    ASSERT_TRUE(RechercherEleve(eleve));
  }
  TSessionHeadless session;
};

TEST_F(ResponsablesEleveSeconde, TwoRowsWithoutASecondPersonThreeWithOne) {
  struct Cas {
    TArticleResponsable responsable;
    size_t lignes;
  };
  const Cas cas[] = {{ModeleResponsable("MARTIN", "Anne"), 2}, {ModeleResponsable("MARTIN", "Anne", "DURAND", "Marc"), 3}};
  for (const Cas& c : cas) {
    EleveDe(c.responsable, "LEROY" + std::to_string(c.lignes));
    session.script("responsables", [&](TSessionHeadless& x) {
      TFicheSecondeSelection& f = *FicheSecondeSelection;
      // The accented title is converted to the screen's encoding once.
      EXPECT_EQ(f.Caption(), "Responsable de l'\xC3\xA9l\xC3\xA8ve");
      EXPECT_FALSE(f.PanelNouveau->Visible());
      ASSERT_EQ(f.ListeSecondeSelection->RowCount(), int32_t(c.lignes));
      EXPECT_EQ(DonnerTexteSecondeSelection(1, 1), "Autre");
      EXPECT_NE(DonnerTexteSecondeSelection(1, 2).find("MARTIN"), std::string::npos);
      if (c.lignes == 3) {
        EXPECT_NE(DonnerTexteSecondeSelection(1, 3).find("DURAND"), std::string::npos);
      }
      x.advance(600);
      const TRect r = f.ListeSecondeSelection->DonnerRectCellule(0, 1);
      x.click(f.ListeSecondeSelection, {r.Left + 5, r.Top + 5});
      x.click(f.BoutonValider);
    });
    EXPECT_TRUE(ChoisirResponsableEleve(nullptr));
    // Row 2 chosen: guardian person 1.
    EXPECT_EQ(DonnerLigneChoisieSecondeSelection() - 1, 1);
  }
}

}  // namespace
}  // namespace korvale
