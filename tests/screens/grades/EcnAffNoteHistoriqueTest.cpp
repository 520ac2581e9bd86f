#include "screens/grades/EcnAffNoteHistorique.h"

#include <gtest/gtest.h>

#include "domain/grades/KorSuiviHistorique.h"
#include "users/DroitsSession.h"
#include "tests/screens/grades/HistoriqueDeTest.h"
#include "ui/ReferencesImages.h"

namespace korvale {
namespace {

using essai::N;

// The history page docked in a host window, the student mode following a chosen selection.
class PageHistorique : public essai::HistoriqueNotesBase {
 protected:
  void SetUp() override {
    HistoriqueNotesBase::SetUp();
    source = SourceSelectionHistorique();
    mode = ModeHistorique();
    parametres = ParametresSuiviHistorique();
    ModeHistorique() = {};
    SourceSelectionHistorique().Eleves = [this] { return eleves; };
    hote = new TForm(&Application());
    hote->SetBounds(0, 0, 720, 300);
    hote->SetColor(clWhite);
    hote->Show();
  }
  void TearDown() override {
    MasquerHistoriqueNotes();
    delete hote;
    SourceSelectionHistorique() = source;
    ModeHistorique() = mode;
    ParametresSuiviHistorique() = parametres;
    HistoriqueNotesBase::TearDown();
  }
  void Afficher() {
    AfficherHistoriqueNotes(hote);
    session->processMessages();
  }
  TFicheAffichageNoteHistorique& Page() { return *FicheAffichageNoteHistorique; }

  TSourceSelectionHistorique source;
  TModeHistorique mode;
  TParametresSuiviHistorique parametres{};
  std::vector<uint32_t> eleves;
  TForm* hote = nullptr;
};

TEST_F(PageHistorique, WithoutArchivedYearOnlyTheMessageShows) {
  eleves = {eleve};
  ASSERT_EQ(GenreSelectionPeriode(), 2);
  const uint32_t periode = PeriodeSelectionnee();
  Afficher();
  EXPECT_EQ(GenreSelectionPeriode(), 1) << "the whole school year while the page shows";
  EXPECT_FALSE(Page().PanelNoteHistorique->Visible());
  EXPECT_FALSE(Page().PanelGraphes->Visible());
  EXPECT_FALSE(Page().BtnParam->Enabled());
  EXPECT_EQ(Page().PanelTitre->Caption(), "");
  EXPECT_EQ(Page().LabelPanelAffichageNoteHistorique->Caption(), "Il n'y a pas de moyennes archivées.");
  MasquerHistoriqueNotes();
  EXPECT_EQ(GenreSelectionPeriode(), 2);
  EXPECT_EQ(PeriodeSelectionnee(), periode);
}

TEST_F(PageHistorique, StudentModeShowsThreeArchivedYears) {
  const int32_t courante = AnneeCouranteHistorique();
  const uint32_t c = CreerC("6Z", niveau);
  ASSERT_TRUE(Archiver(c, courante - 3, N(11, 50)));
  ASSERT_TRUE(Archiver(c, courante - 2, N(14)));
  ASSERT_TRUE(Archiver(c, courante - 1, N(8, 25)));
  ParametresSuiviHistorique().NombreAnneesEleve = 4;
  eleves = {eleve};
  Afficher();
  TFicheAffichageNoteHistorique& p = Page();
  ASSERT_TRUE(TravailHistorique());
  EXPECT_EQ(TravailHistorique()->Annees,
            (std::vector<int32_t>{courante - 3, courante - 2, courante - 1}));
  EXPECT_TRUE(p.PanelNoteHistorique->Visible());
  EXPECT_TRUE(p.PanelGraphes->Visible());
  EXPECT_TRUE(p.BtnParam->Enabled());
  EXPECT_EQ(p.ListeHistorique->FixedRows(), 2);
  EXPECT_EQ(p.ListeHistorique->RowCount(), 2 + 2 * int32_t(TravailHistorique()->Lignes.size()));
  EXPECT_EQ(p.ListeHistorique->DonnerNombreColonnes(), 4);
  EXPECT_NE(p.PanelTitre->Caption().find("DURAND"), std::string::npos);
  VerifierImageReference(*session, *hote, "historique_notes_eleve");
}

TEST_F(PageHistorique, TwoStudentsHideTheListsAndTitleTheCount) {
  const int32_t courante = AnneeCouranteHistorique();
  const uint32_t c = CreerC("6Z", niveau);
  ASSERT_TRUE(Archiver(c, courante - 1));
  eleves = {eleve, CreerE("MARTIN")};
  Afficher();
  EXPECT_FALSE(Page().PanelNoteHistorique->Visible());
  EXPECT_FALSE(Page().BtnParam->Enabled());
  EXPECT_EQ(Page().PanelTitre->Caption(), "   2 élèves sélectionnés");
}

TEST_F(PageHistorique, ATeacherSessionOffersOnlyTheStudentMode) {
  eleves = {eleve};
  ModeHistorique().Mode = MH_Professeur;
  for (const auto& [professeur, items] : {std::pair{0u, 5}, std::pair{2u, 1}}) {
    const uint32_t avant = DonnerProfesseurConnecte();
    ModifierProfesseurConnecte(professeur);
    Afficher();
    EXPECT_EQ(Page().ComboRessources->Items().Count(), items) << professeur;
    if (professeur != 0) {
      EXPECT_EQ(ModeHistorique().Mode, MH_Eleve);
    }
    MasquerHistoriqueNotes();
    DetruireFichesEnAttente();
    ModifierProfesseurConnecte(avant);
  }
}

}  // namespace
}  // namespace korvale
