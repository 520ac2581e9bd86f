#include "screens/general/EcnPeriode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPeriode.h"
#include "foundation/system/DateHeure.h"
#include "screens/general/SelectionDeTest.h"
#include "screens/general/HoteEcransDeTest.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"
#include "ui/forms/ConstructeurFiches.h"

namespace korvale {
namespace {

class PanneauPeriode : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserComposantsUI();
    EnregistrerFicheAffichagePeriode();
    SelectionPeriodeEcrans() = {};
    ContextePeriodeEcrans() = {};
    ContextePeriodeEcrans().DatesPeriode = [](uint32_t p) {
      return std::pair{EncoderDate(2026, 9, 1) + 90.0 * (p - 1), EncoderDate(2026, 9, 1) + 90.0 * p - 1};
    };
    OngletsAffichage[2].Actualiser = [this](uint8_t p) { actualisations.push_back(p); };
    OngletsAffichage[2].Retailler = [this] { ++retailles; };
    OngletCourant = 2;
    fenetre = new TForm(&Application());
    fenetre->SetBounds(0, 0, 560, 60);
    fenetre->SetCaption("Notes");
    hote = new TPanel(fenetre);
    hote->SetParent(fenetre);
    hote->SetAlign(alTop);
    hote->SetHeight(24);
  }
  void TearDown() override {
    MasquerPanneauPeriode();
    delete fenetre;
    LibererFichesALiberer();
    SelectionPeriodeEcrans() = {};
    ContextePeriodeEcrans() = {};
    FinaliserComposantsUI();
  }
  THoteEcransEssai hoteEcrans;
  TSessionHeadless s;
  TForm* fenetre = nullptr;
  TPanel* hote = nullptr;
  std::vector<uint8_t> actualisations;
  int retailles = 0;
};

// Picking an item refreshes the current tab once, with parameter 1, and lays it out again.
TEST_F(PanneauPeriode, PickingAPeriodRefreshesTheCurrentTabOnce) {
  SelectionPeriodeEcrans().Decoupage = DecoupageTrimestre;
  AfficherPanneauPeriode(hote, 0, true);
  ASSERT_TRUE(PanneauPeriodeAffiche);
  TFicheAffichagePeriode& f = *FicheAffichagePeriode;
  f.DefinirDecoupage(DecoupageTrimestre);
  EXPECT_EQ(f.PanelPeriode->Parent(), hote);
  EXPECT_EQ(f.CBPeriode->Items().Count(), 6);
  EXPECT_EQ(f.CBPeriode->ItemIndex(), 0);
  fenetre->Show();
  s.processMessages();
  f.CBPeriode->SetFocus();
  for (int i = 0; i < 3; ++i) s.key(VK_DOWN);   // the second trimester
  EXPECT_EQ(SelectionPeriodeEcrans().Genre, 2);
  EXPECT_EQ(SelectionPeriodeEcrans().Numero, 2u);
  EXPECT_EQ(f.CBPeriode->ItemIndex(), 3);
  EXPECT_EQ(actualisations, (std::vector<uint8_t>{1, 1, 1}));   // one refresh for each pick
  EXPECT_EQ(retailles, 3);
  EXPECT_EQ(f.LabelDatesPeriode->Caption(), " du 30 novembre 2026 au 27 f\xC3\xA9vrier 2027");
  std::string texte;
  DonnerLibellePeriodeSelectionnee(texte);
  EXPECT_EQ(texte, "Trimestre 2");
  MasquerPanneauPeriode();
  EXPECT_FALSE(PanneauPeriodeAffiche);
  EXPECT_EQ(NombreFichesALiberer(), 1);
}

// The dates chosen freely show their fields; a start after the end exchanges the two.
TEST_F(PanneauPeriode, FreeDatesShowAndStayInOrder) {
  TContextePeriodeEcrans& e = ContextePeriodeEcrans();
  e.DebutAnnee = EncoderDate(2026, 9, 1);
  e.FinAnnee = EncoderDate(2027, 7, 4);
  e.DebutPeriodeAuChoix = EncoderDate(2026, 10, 5);
  e.FinPeriodeAuChoix = EncoderDate(2026, 10, 16);
  SelectionPeriodeEcrans().Genre = 3;
  AfficherPanneauPeriode(hote, 0, false);
  TFicheAffichagePeriode& f = *FicheAffichagePeriode;
  fenetre->Show();
  s.processMessages();
  EXPECT_TRUE(f.PanelDates->Visible());
  EXPECT_EQ(f.CBPeriode->ItemIndex(), f.ItemAuChoix);
  VerifierImageReference(s, *fenetre, "panneau_periode_dates");
  f.SaisieDateDebutPeriode->SetDate(EncoderDate(2026, 11, 2));
  f.SaisieDateDebutPeriodeChange(f.SaisieDateDebutPeriode);
  EXPECT_EQ(e.DebutPeriodeAuChoix, EncoderDate(2026, 10, 16));
  EXPECT_EQ(e.FinPeriodeAuChoix, EncoderDate(2026, 11, 2));
  EXPECT_EQ(f.SaisieDateFinPeriode->Date(), EncoderDate(2026, 11, 2));
  EXPECT_EQ(actualisations, (std::vector<uint8_t>{0}));
}

// A host narrower than the selector's row, as the side area of the main screen window: a cell
// as high as its content over a list taking the rest. In a column the free dates stand under the
// combo, whole, and the cell grows with them; the combo alone, the cell keeps a title bar's height.
const TDescriptionFiche DescriptionHoteEtroit = {
    {"FicheHoteEtroit", "TForm", "", Bornes(0, 0, 270, 140), {"", "Classes"}, {}, clNone, 0,
     {{"ClientWidth", "270"}, {"ClientHeight", "110"}}},
    {"Cellule", "TPanel", "", Aligner(alTop, 26).HauteurSelonContenu(), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"Liste", "TPanel", "", Aligner(alClient), {"", "liste"}, {}, clWhite, 0, {}},
};

TEST_F(PanneauPeriode, InANarrowHostTheFreeDatesStandUnderTheCombo) {
  TForm etroite(&Application());
  ConstruireFiche(etroite, DescriptionHoteEtroit);
  auto& cellule = ControleFiche<TPanel>(etroite, "Cellule");
  const auto& liste = ControleFiche<TPanel>(etroite, "Liste");
  TContextePeriodeEcrans& e = ContextePeriodeEcrans();
  e.DebutAnnee = EncoderDate(2026, 9, 1);
  e.FinAnnee = EncoderDate(2027, 7, 4);
  e.DebutPeriodeAuChoix = EncoderDate(2026, 10, 5);
  e.FinPeriodeAuChoix = EncoderDate(2026, 10, 16);
  // The selector goes home before its host does, whatever the test finds.
  struct TRendre {
    ~TRendre() { MasquerPanneauPeriode(); }
  } rendre;
  AfficherPanneauPeriode(&cellule, 0, false);
  PositionnerPanneauPeriodeEnColonne();
  TFicheAffichagePeriode& f = *FicheAffichagePeriode;
  etroite.Show();
  s.processMessages();
  EXPECT_FALSE(f.PanelDates->Visible());
  EXPECT_EQ(cellule.Height(), 26);
  f.CBPeriode->SetItemIndex(f.ItemAuChoix);
  f.CBPeriodeChange(f.CBPeriode);
  s.processMessages();
  ASSERT_TRUE(f.PanelDates->Visible());
  EXPECT_EQ(f.PanelDates->Left(), f.PanelCBPeriode->Left());
  EXPECT_EQ(f.PanelDates->Top(), f.PanelCBPeriode->Top() + f.PanelCBPeriode->Height());
  EXPECT_LE(f.PanelDates->Left() + f.PanelDates->Width(), cellule.ClientWidth());
  EXPECT_EQ(cellule.Height(), f.PanelDates->Top() + f.PanelDates->Height());
  EXPECT_EQ(liste.Top(), cellule.Height());
  VerifierImageReference(s, etroite, "panneau_periode_dates_colonne");
  // Compact, the combo fills a narrower cell; the dates stay under it.
  PositionnerPanneauPeriode(true);
  EXPECT_EQ(f.PanelCBPeriode->Width(), 100);
  EXPECT_EQ(f.PanelDates->Top(), f.PanelCBPeriode->Top() + f.PanelCBPeriode->Height());
  f.CBPeriode->SetItemIndex(0);
  f.CBPeriodeChange(f.CBPeriode);
  s.processMessages();
  EXPECT_FALSE(f.PanelDates->Visible());
  EXPECT_EQ(cellule.Height(), 26);
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

// With a base open the selector starts from the base's selection and writes a pick back.
class PanneauPeriodeBase : public essai::SelectionDeTest {
 protected:
  void SetUp() override {
    SelectionDeTest::SetUp();
    EnregistrerFicheAffichagePeriode();
    SelectionPeriodeEcrans() = {};
    ContextePeriodeEcrans() = {};
    OngletCourant = 2;
  }
  void TearDown() override {
    MasquerPanneauPeriode();
    LibererFichesALiberer();
    SelectionPeriodeEcrans() = {};
    ContextePeriodeEcrans() = {};
    SelectionDeTest::TearDown();
  }
};

TEST_F(PanneauPeriodeBase, ThePickGoesToTheBasesSelection) {
  SelectionnerPeriode(2, 2);
  TForm fenetre(&Application());
  fenetre.SetBounds(0, 0, 560, 60);
  TPanel* hote = new TPanel(&fenetre);
  hote->SetParent(&fenetre);
  hote->SetAlign(alTop);
  AfficherPanneauPeriode(hote, 0, true);
  TFicheAffichagePeriode& f = *FicheAffichagePeriode;
  EXPECT_EQ(f.Decoupage, DecoupageTrimestre);
  EXPECT_EQ(f.CBPeriode->ItemIndex(), 3);   // the second trimester
  fenetre.Show();
  session->processMessages();
  f.CBPeriode->SetFocus();
  session->key(VK_DOWN);
  EXPECT_EQ(GenreSelectionPeriode(), 2);
  EXPECT_EQ(PeriodeSelectionnee(), 3u);
  EXPECT_EQ(ParametresBase().PeriodeCouranteParDecoupage[DecoupageTrimestre], 4);
  MasquerPanneauPeriode();
}

}  // namespace
}  // namespace korvale
