/*
 * Checks the docked list that shows levels with their classes beneath them: its row order, what a
 * click on a class does, and what hiding and showing it again leave behind. The fixture adds two
 * classes to level 4EME, makes tab 2 current with a callback that records refreshes, then shows
 * the list in its own form. A click therefore has two visible effects to test, the current record
 * of the class table and an entry in actualisations.
 */
#include "screens/people/EcnNiveauxEtClasses.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "domain/structure/KorClasse.h"
#include "domain/structure/KorNiveau.h"
#include "screens/general/HoteEcransDeTest.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/SelectionDeTest.h"
#include "screens/people/KorNiveauxEtClasses.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "ui/ReferencesImages.h"

namespace korvale {
namespace {

class ListeNiveauxEtClasses : public essai::SelectionDeTest {
 protected:
  void SetUp() override {
    SelectionDeTest::SetUp();
    hote = std::make_unique<THoteEcransEssai>();
    // The callback captures the fixture and is stored in a global table, so TearDown clears it
    // before the fixture goes away.
    OngletsAffichage[2].Actualiser = [this](uint8_t p) { actualisations.push_back(p); };
    OngletCourant = 2;
    const uint32_t quatrieme = DonnerReferenceNiveauDeNom("4EME");
    // 4B is created before 4A, so finding 4A first in the list proves a sort by name and not by
    // creation.
    c4B = CreerC("4B", quatrieme);
    c4A = CreerC("4A", quatrieme);
    hoteListe = new TForm(&Application());
    hoteListe->SetBounds(0, 0, 220, 420);
    hoteListe->SetColor(clWhite);
    hoteListe->Show();
    AfficherListeNiveauxEtClasses(hoteListe);
    session->processMessages();
  }
  void TearDown() override {
    MasquerListeNiveauxEtClasses();
    delete hoteListe;
    DetruireFichesEnAttente();
    OrdreSelectionne = 0;
    OngletsAffichage[2].Actualiser = nullptr;
    hote.reset();
    SelectionDeTest::TearDown();
  }
  // The texts of the data rows.
  static std::vector<std::string> Textes() {
    std::vector<std::string> textes;
    TGestionAffichageListe& g = FicheListeNiveauxEtClasses->Gestion();
    // Row positions start at 1 but the vector starts at 0, so textes[i] is the text of row i + 1.
    for (int32_t p = 1; p <= g.NombreLignes; ++p) {
      std::string t;
      g.DonnerTexteCelluleAPosition("ColNomNiveauOuClasse", uint32_t(p), t);
      textes.push_back(t);
    }
    return textes;
  }
  void Cliquer(int32_t ligne) {
    TLumStringList& l = *FicheListeNiveauxEtClasses->ListeNiveauxEtClasses->Liste();
    session->advance(600);
    l.RendreCelluleVisible({0, ligne + l.FixedRows() - 1});
    session->processMessages();
    const TRect r = l.DonnerRectCellule(0, ligne + l.FixedRows() - 1);
    session->click(&l, {r.Left + 5, r.Top + 5}, mbLeft, 0);
  }

  std::unique_ptr<THoteEcransEssai> hote;
  TForm* hoteListe = nullptr;
  std::vector<uint8_t> actualisations;
  uint32_t c4A = 0, c4B = 0;
};

TEST_F(ListeNiveauxEtClasses, ClickingAClassRowPositionsTheClassAndRefreshesTheTab) {
  const std::vector<std::string> textes = Textes();
  // The blank level is not listed; 4EME is followed by its classes in name order.
  ASSERT_FALSE(textes.empty());
  const std::string niveau = UTF8VersPageDeCode(TraduireCleOuDefaut("EcnNiveauxEtClassesNiveau", "Niveau "), kPageDeCode1252);
  // The size serves as "not found": if no row matches, the ASSERT_LT below fails before the vector
  // is read out of range.
  size_t quatrieme = textes.size();
  for (size_t i = 0; i < textes.size(); ++i)
    if (textes[i] == niveau + "4EME") quatrieme = i;
  ASSERT_LT(quatrieme + 2, textes.size());
  EXPECT_EQ(textes[quatrieme + 1], "4A");
  EXPECT_EQ(textes[quatrieme + 2], "4B");
  EXPECT_EQ(textes.size(), 7u + 2u);   // the seven standard levels and the two classes

  // Refreshes recorded while the list was being shown are dropped, so that what is found later
  // comes from the click.
  actualisations.clear();
  ASSERT_TRUE(LirePremierXi(TableClasse().Xi(), 0));
  // quatrieme is a 0-based index and 4B sits two entries after it, hence the + 3 for a 1-based
  // row: if 4EME is at index 3, 4B is at index 5, which is row 6.
  Cliquer(int32_t(quatrieme) + 3);
  EXPECT_EQ(TableClasse().NumeroCourant(), c4B);
  EXPECT_FALSE(actualisations.empty());
  // The selection survives a refill.
  RemplirListeNiveauxEtClasses();
  TLumStringList& l = *FicheListeNiveauxEtClasses->ListeNiveauxEtClasses->Liste();
  ASSERT_EQ(l.DonnerNombreLignesSelectionnees(), 1);
  EXPECT_EQ(l.DonnerLigneSelectionnee(1), int32_t(quatrieme) + 3);
  VerifierImageReference(*session, *hoteListe, "liste_niveaux_et_classes");
}

TEST_F(ListeNiveauxEtClasses, HidingGivesThePanelBackAndShowingTwiceDoesNothing) {
  TFicheListeNiveauxEtClasses* f = FicheListeNiveauxEtClasses;
  AfficherListeNiveauxEtClasses(hoteListe);
  EXPECT_EQ(FicheListeNiveauxEtClasses, f);
  MasquerListeNiveauxEtClasses();
  EXPECT_FALSE(ListeNiveauxEtClassesAffichee());
  // f is read after the list is hidden, so hiding may hand the panel back to its form but must not
  // free that form at once.
  EXPECT_EQ(f->PanelFenetreNiveauxEtClasses->Parent(), f);
  EXPECT_EQ(TableNiveauxEtClasses, nullptr);
  AfficherListeNiveauxEtClasses(hoteListe);
  EXPECT_TRUE(ListeNiveauxEtClassesAffichee());
  EXPECT_EQ(FicheListeNiveauxEtClasses->PanelFenetreNiveauxEtClasses->Parent(), hoteListe);
}

}  // namespace
}  // namespace korvale
