#include "screens/grades/EcnParamHisto.h"

#include <gtest/gtest.h>

#include "domain/grades/KorSuiviHistorique.h"
#include "screens/grades/EcnAffNoteHistorique.h"
#include "tests/screens/grades/HistoriqueDeTest.h"
#include "ui/entry/ChampsSaisie.h"

namespace korvale {
namespace {

using essai::N;

// The settings of the student mode over a student with archived years, opened from its page.
class ParametresHistorique : public essai::HistoriqueNotesBase {
 protected:
  void SetUp() override {
    HistoriqueNotesBase::SetUp();
    source = SourceSelectionHistorique();
    mode = ModeHistorique();
    parametres = ParametresSuiviHistorique();
    ModeHistorique() = {};
    SourceSelectionHistorique().Eleves = [this] { return std::vector<uint32_t>{eleve}; };
    hote = new TForm(&Application());
    hote->SetBounds(0, 0, 600, 300);
    hote->Show();
  }
  void TearDown() override {
    delete fiche;
    MasquerHistoriqueNotes();
    delete hote;
    SourceSelectionHistorique() = source;
    ModeHistorique() = mode;
    ParametresSuiviHistorique() = parametres;
    HistoriqueNotesBase::TearDown();
  }
  void Archiver(int32_t nombre) {
    const uint32_t c = CreerC("6Z", niveau);
    const int32_t courante = AnneeCouranteHistorique();
    for (int32_t k = nombre; k >= 1; --k) ASSERT_TRUE(HistoriqueNotesBase::Archiver(c, courante - k, N(10 + k)));
  }
  TFicheParamHisto& Ouvrir() {
    AfficherHistoriqueNotes(hote);
    fiche = new TFicheParamHisto(&Application());
    return *fiche;
  }
  static std::vector<std::string> Items(TComboBox& c) {
    std::vector<std::string> items;
    for (int32_t i = 0; i < c.Items().Count(); ++i) items.push_back(c.Items()[i]);
    return items;
  }

  TSourceSelectionHistorique source;
  TModeHistorique mode;
  TParametresSuiviHistorique parametres{};
  TForm* hote = nullptr;
  TFicheParamHisto* fiche = nullptr;
};

TEST_F(ParametresHistorique, ThreeYearsOfferFourThreeTwoAndTheItemStoresItsCount) {
  Archiver(3);
  TFicheParamHisto& f = Ouvrir();
  EXPECT_EQ(Items(*f.ComboAnnees), (std::vector<std::string>{"4", "3", "2"}));
  f.ComboAnnees->SetItemIndex(2);
  f.ComboAnneesChange(nullptr);
  EXPECT_EQ(ParametresSuiviHistorique().NombreAnneesEleve, 2);
  EXPECT_EQ(ParametresBase().Historique.NombreAnneesEleve, 2) << "the block of the base parameters";
  EXPECT_EQ(f.AnneesParametres.size(), 2u);
  EXPECT_EQ(f.AnneesParametres.back(), AnneeCouranteHistorique());
}

TEST_F(ParametresHistorique, FiveYearsWithACountOfTwoKeepTheTwoLatest) {
  Archiver(5);
  ParametresSuiviHistorique().NombreAnneesEleve = 2;
  TFicheParamHisto& f = Ouvrir();
  const int32_t courante = AnneeCouranteHistorique();
  EXPECT_EQ(f.AnneesParametres, (std::vector<int32_t>{courante - 1, courante}));
  EXPECT_EQ(f.ComboAnnees->ItemIndex(), 4);
  EXPECT_EQ(f.FamillesAffichees, std::vector<uint32_t>{meta});
}

TEST_F(ParametresHistorique, ACheckBoxChangesOnlyItsOwnByte) {
  Archiver(2);
  TFicheParamHisto& f = Ouvrir();
  const TParametresSuiviHistorique avant = ParametresSuiviHistorique();
  f.CBAffichageGraphe->SetChecked(true);
  EXPECT_EQ(ParametresSuiviHistorique().SansGraphes, 1);
  EXPECT_EQ(ParametresSuiviHistorique().DerniereAnneeSeulementSiRedoublement, avant.DerniereAnneeSeulementSiRedoublement);
  EXPECT_EQ(ParametresSuiviHistorique().NombreAnneesEleve, avant.NombreAnneesEleve);
  delete fiche;
  fiche = new TFicheParamHisto(&Application());
  EXPECT_TRUE(fiche->CBAffichageGraphe->Checked());
  EXPECT_EQ(ParametresSuiviHistorique().SansGraphes, 1) << "reopening writes nothing";
}

bool KorParamHistoSaisieOuverte() { return true; }

TEST_F(ParametresHistorique, AnEntryInProgressIsValidatedAndNothingOpens) {
  Archiver(1);
  const TFonctionSaisieEnCours avant = DefinirFonctionSaisieEnCours(KorParamHistoSaisieOuverte);
  AfficherParametresHistorique();
  DefinirFonctionSaisieEnCours(avant);
  EXPECT_EQ(FicheParamHisto, nullptr);
  EXPECT_EQ(session->pendingScripts(), 0u);
}

}  // namespace
}  // namespace korvale
