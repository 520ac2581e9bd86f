#include "screens/grades/EcnAffProfilClasse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "screens/InitialisationEcrans.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/grades/KorAffProfilClasse.h"
#include "tests/screens/general/HoteEcransDeTest.h"
#include "tests/screens/general/PageEcranDeTest.h"
#include "tests/screens/grades/ProfilClasseDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/controls/LumPanel.h"
#include "ui/lists/LumStringList.h"

namespace korvale {
namespace {

using essai::N;

// The profile's school with the screens' installers started, the results tab current and a
// window whose panel the page docks into.
class PageProfilClasse : public essai::ProfilClasseDeTest {
 protected:
  void SetUp() override {
    ProfilClasseDeTest::SetUp();
    InitialiserComposantsUI();
    InitialiserEcrans();
    essai::OuvrirPageEcran(hote, fenetre, zone, 900, 560);
    ongletAvant = OngletCourant;
    OngletCourant = 5;
  }
  void TearDown() override {
    DesactiverProfilClasse();
    OngletCourant = ongletAvant;
    LibererFichesALiberer();
    ReinitialiserListeNumeros(ListesAnnexes[3].Selection);
    fenetre.reset();
    hote.reset();
    TerminerEcrans();
    FinaliserComposantsUI();
    LibererProfilClasses(ProfilCourant, true);
    FamillesProfilMemorisees().clear();
    BornesProfil() = TBornesProfil{};
    ProfilClasseDeTest::TearDown();
  }
  TFicheProfilClasse& Page() { return *FicheProfilClasse; }
  // The page shown through its hook, on level `n` chosen in its combo.
  void Ouvrir(uint32_t n) {
    CrochetsEcrans().PageProfilClasse.Afficher(zone);
    ASSERT_NE(FicheProfilClasse, nullptr);
    const auto& niveaux = Page().NiveauxCombo;
    const auto i = std::find(niveaux.begin(), niveaux.end(), n);
    ASSERT_NE(i, niveaux.end());
    Page().CBNiveau->SetItemIndex(int(i - niveaux.begin()));
    Page().CBNiveauChange(Page().CBNiveau);
    fenetre->Show();
    s.processMessages();
  }
  static const TRubriqueProfil& Bande(int32_t b) {
    for (const TRubriqueProfil& r : ProfilCourant.Rubriques)
      if (r.Categorie == cpBandeMoyenne && r.Element == b) return r;
    static const TRubriqueProfil aucune;
    return aucune;
  }

  TSessionHeadless s;
  std::unique_ptr<THoteEcransEssai> hote;
  std::unique_ptr<TForm> fenetre;
  TPanel* zone = nullptr;
  uint8_t ongletAvant = 0;
};

// The program's installers fill the page's hooks: shown, the level's two classes stand in
// columns with the total row and column; a click on band 3's upper bound, "13" and Enter
// recompute the profile with the new band; 25 changes nothing; hidden, the panel goes home.
TEST_F(PageProfilClasse, TheUpperBoundTypedOverItsPanelRecomputesTheProfile) {
  TCrochetsPageEcran& page = CrochetsEcrans().PageProfilClasse;
  ASSERT_TRUE(page.Afficher && page.Masquer && page.Actualiser);
  Ouvrir(niveau);
  EXPECT_EQ(Page().PanelAffichageProfilClasse->Parent(), zone);
  EXPECT_TRUE(Page().ListeProfils->Visible());
  EXPECT_EQ(Page().ListeProfils->RowCount(), 2 + 13);
  EXPECT_EQ(Page().ListeTotal->RowCount(), 2 + 13);
  EXPECT_EQ(Page().ListeTotalClasse->RowCount(), 1);
  EXPECT_EQ(Page().LabelMatieresChoisies->Caption(), "toutes");
  EXPECT_TRUE(Page().BtnSelectionMatiere->Enabled());
  EXPECT_FALSE(Page().PanelTitreOngletDonnee->Visible()) << "the class header is the students tab's";
  EXPECT_TRUE(Page().PanelBornesSup[2]->Visible());
  EXPECT_EQ(Page().PanelBornesSup[2]->Caption(), "12");
  VerifierImageReference(s, *fenetre, "profil_classe_niveau");
  EXPECT_EQ(Bande(3).Nombres, (std::vector<int32_t>{1, 0}));

  s.script("borne", [](TSessionHeadless& x) {
    x.typeText("13");
    x.key(VK_RETURN);
  });
  s.click(Page().PanelBornesSup[2]);
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(BornesProfil().Sup[2], 13);
  EXPECT_EQ(Page().PanelBornesSup[2]->Caption(), "13");
  EXPECT_EQ(Bande(3).Nombres, (std::vector<int32_t>{1, 1})) << "12.50 is now in band 3";

  // Out of range, or an upper bound not above its lower bound: nothing changes.
  for (const char* texte : {"25", "8"}) {
    s.script(texte, [texte](TSessionHeadless& x) {
      x.typeText(texte);
      x.key(VK_RETURN);
    });
    s.click(Page().PanelBornesSup[2]);
    EXPECT_EQ(BornesProfil().Sup[2], 13) << texte;
    EXPECT_EQ(Page().PanelBornesSup[2]->Caption(), "13") << texte;
  }
  page.Masquer();
  EXPECT_FALSE(ProfilClasseActif);
  EXPECT_NE(Page().PanelAffichageProfilClasse->Parent(), zone);
}

// A level without subject families: the selection button is disabled, the label says so, and no
// list shows.
TEST_F(PageProfilClasse, ALevelWithoutFamiliesDisablesTheSelection) {
  const uint32_t quatrieme = CreerN("QUATRE");
  ASSERT_NE(CreerC("4A", quatrieme), 0u);
  Ouvrir(quatrieme);
  EXPECT_FALSE(Page().BtnSelectionMatiere->Enabled());
  EXPECT_EQ(Page().LabelMatieresChoisies->Caption(), "aucune mati\xC3\xA8re pour ce niveau");
  EXPECT_FALSE(Page().ListeProfils->Visible());
  EXPECT_TRUE(Page().LabelMessageProfil->Visible());
}

// On the students tab the page follows the one class selected in the classes list: its level,
// the class named in the header; without a class the header asks for one in red.
TEST_F(PageProfilClasse, OnTheStudentsTabTheSelectedClassDecidesTheLevel) {
  OngletCourant = 1;
  AjouterEnFinDeListeNumeros(c5B, ListesAnnexes[3].Selection);
  CrochetsEcrans().PageProfilClasse.Afficher(zone);
  ASSERT_NE(FicheProfilClasse, nullptr);
  EXPECT_TRUE(Page().PanelTitreOngletDonnee->Visible());
  EXPECT_NE(Page().TitreAffichage->Caption().find("5B"), std::string::npos);
  EXPECT_EQ(Page().TitreAffichage->Font().Color, clBlack);
  EXPECT_EQ(ProfilCourant.Classes, (std::vector<uint32_t>{c5A, c5B}));
  ReinitialiserListeNumeros(ListesAnnexes[3].Selection);
  CrochetsEcrans().PageProfilClasse.Actualiser(false);
  EXPECT_EQ(Page().TitreAffichage->Font().Color, clRed);
  EXPECT_TRUE(ProfilCourant.Classes.empty());
  EXPECT_FALSE(Page().ListeProfils->Visible());
}

}  // namespace
}  // namespace korvale
