/*
 * Checks the history settings dialog over archived years: the counts its years combo offers, the
 * years and families it derives, and what its controls write to the shared settings. The fixture
 * archives years for one student, shows the history page in a host form, then builds the dialog.
 * Settings, mode and selection source are shared state, saved before each test and restored after
 * it. Years and settings must be in place before the dialog is built, since some tests read its
 * lists without showing it.
 */
#include "screens/grades/EcnParamHisto.h"

#include <gtest/gtest.h>

#include <set>

#include "domain/grades/KorSuiviHistorique.h"
#include "screens/grades/EcnAffNoteHistorique.h"
#include "tests/screens/grades/HistoriqueDeTest.h"
#include "ui/entry/ChampsSaisie.h"
#include "users/DroitsSession.h"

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
    // The student is read at each call, through the fixture; TearDown must therefore put the old
    // source back before the fixture goes away.
    SourceSelectionHistorique().Eleves = [this] { return std::vector<uint32_t>{eleve}; };
    hote = new TForm(&Application());
    hote->SetBounds(0, 0, 600, 300);
    hote->Show();
  }
  // Undoes the set-up in reverse: the dialog goes first, then the page, then the form that hosts
  // it. A test that opened no dialog leaves a null pointer, which delete accepts.
  void TearDown() override {
    delete fiche;
    MasquerHistoriqueNotes();
    delete hote;
    SourceSelectionHistorique() = source;
    ModeHistorique() = mode;
    ParametresSuiviHistorique() = parametres;
    HistoriqueNotesBase::TearDown();
  }
  // Archives the years just before the current one, oldest first, each with its own grade: for 3,
  // the current year minus 3 gets N(13), minus 2 gets N(12), minus 1 gets N(11).
  void Archiver(int32_t nombre) {
    const uint32_t c = CreerC("6Z", niveau);
    const int32_t courante = AnneeCouranteHistorique();
    for (int32_t k = nombre; k >= 1; --k) ASSERT_TRUE(HistoriqueNotesBase::Archiver(c, courante - k, N(10 + k)));
  }
  // The fixture tracks a single dialog, so a test that opens another must delete the previous one
  // first.
  TFicheParamHisto& Ouvrir() {
    AfficherHistoriqueNotes(hote);
    fiche = new TFicheParamHisto(&Application());
    return *fiche;
  }
  // Shows the dialog and chooses an item of its years combo as a user does: a click drops the
  // list, a click on the row chooses it.
  void ChoisirAnnees(TFicheParamHisto& f, int32_t item) {
    f.Show();
    session->processMessages();
    session->click(f.ComboAnnees);
    TControl* liste = f.ComboAnnees->ListeOuverte();
    // A failed assertion here leaves only this helper; the calling test goes on.
    ASSERT_NE(liste, nullptr);
    const int32_t h = f.ComboAnnees->ItemHeight();
    // Aims at the middle of the row: item 2 with rows 16 high gives y = 2 * 16 + 8 = 40.
    session->click(liste, {20, item * h + h / 2});
    ASSERT_FALSE(f.ComboAnnees->DroppedDown());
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
  ChoisirAnnees(f, 2);
  EXPECT_EQ(f.ComboAnnees->ItemIndex(), 2);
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
  // Five archived years and the current one offer 6, 5, 4, 3, 2, so the count of two is item 4.
  EXPECT_EQ(f.ComboAnnees->ItemIndex(), 4);
  EXPECT_EQ(f.FamillesAffichees, std::vector<uint32_t>{meta});
}

TEST_F(ParametresHistorique, ACheckBoxChangesOnlyItsOwnByte) {
  Archiver(2);
  TFicheParamHisto& f = Ouvrir();
  // A copy, not a reference: the click below changes the live settings.
  const TParametresSuiviHistorique avant = ParametresSuiviHistorique();
  f.Show();
  session->processMessages();
  session->click(f.CBAffichageGraphe);
  ASSERT_TRUE(f.CBAffichageGraphe->Checked());
  EXPECT_EQ(ParametresSuiviHistorique().SansGraphes, 1);
  EXPECT_EQ(ParametresSuiviHistorique().DerniereAnneeSeulementSiRedoublement, avant.DerniereAnneeSeulementSiRedoublement);
  EXPECT_EQ(ParametresSuiviHistorique().NombreAnneesEleve, avant.NombreAnneesEleve);
  delete fiche;
  fiche = new TFicheParamHisto(&Application());
  EXPECT_TRUE(fiche->CBAffichageGraphe->Checked());
  EXPECT_EQ(ParametresSuiviHistorique().SansGraphes, 1) << "reopening writes nothing";
}

// A teacher session lists only the families met in the classes the teacher leads or teaches
// them in: the year of a class led by another teacher brings nothing.
TEST_F(ParametresHistorique, ATeacherSessionListsOnlyTheFamiliesOfItsClasses) {
  const uint32_t professeur = CreerP("LEROY");
  const uint32_t autre = CreerP("MOREAU");
  ASSERT_TRUE(CreerMetaMatiere("ZFRANCAIS", "ZFRANCAIS", 1));
  const uint32_t francais = TableMetaMatiere().NumeroCourant();
  const int32_t courante = AnneeCouranteHistorique();
  const uint32_t menee = CreerC("6Z", niveau);
  // No class is passed, so this must directly follow the creation of the class it applies to.
  ASSERT_TRUE(ModifierPremierProfesseurPrincipalClasse(professeur));
  const uint32_t etrangere = CreerC("5Y", niveau);
  ASSERT_TRUE(ModifierPremierProfesseurPrincipalClasse(autre));
  ASSERT_TRUE(HistoriqueNotesBase::Archiver(menee, courante - 2, N(12), meta));
  ASSERT_TRUE(HistoriqueNotesBase::Archiver(etrangere, courante - 1, N(9), francais));
  ParametresSuiviHistorique().NombreAnneesEleve = 5;
  const uint32_t avant = DonnerProfesseurConnecte();
  for (const auto& [connecte, familles] :
       {std::pair{0u, std::set<uint32_t>{meta, francais}}, std::pair{professeur, std::set<uint32_t>{meta}},
        std::pair{autre, std::set<uint32_t>{francais}}}) {
    // Set before opening, because the families are read from the dialog as built.
    ModifierProfesseurConnecte(connecte);
    TFicheParamHisto& f = Ouvrir();
    EXPECT_EQ(std::set<uint32_t>(f.FamillesAffichees.begin(), f.FamillesAffichees.end()), familles) << connecte;
    delete fiche;
    // Cleared so that neither the next round nor TearDown deletes the dialog twice.
    fiche = nullptr;
    MasquerHistoriqueNotes();
    DetruireFichesEnAttente();
  }
  ModifierProfesseurConnecte(avant);
}

// Stands in for the entry check and always reports an entry in progress.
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
