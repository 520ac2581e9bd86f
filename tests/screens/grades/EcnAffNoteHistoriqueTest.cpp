/*
 * Checks the grade history page inside a host form: which panels show, what title and colour it
 * carries, and which mode it settles on for a given selection, archive and session. Each test
 * fills `eleves`, calls Afficher, then reads the page through its global pointer. The selection
 * source, the mode and the parameters are globals too, so the fixture saves them before a test and
 * puts them back afterwards. Tests that show the page several times hide it and destroy the
 * waiting forms between two showings.
 */
#include "screens/grades/EcnAffNoteHistorique.h"

#include <gtest/gtest.h>

#include "domain/grades/KorSuiviHistorique.h"
#include "screens/general/OngletsAffichage.h"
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
    // The three globals are copied before anything below changes them; TearDown writes these
    // copies back.
    source = SourceSelectionHistorique();
    mode = ModeHistorique();
    parametres = ParametresSuiviHistorique();
    ModeHistorique() = {};
    // The lambda reads the member when it is called, so a test can assign `eleves` after SetUp. It
    // captures this fixture, which is why TearDown must put the former source back.
    SourceSelectionHistorique().Eleves = [this] { return eleves; };
    hote = new TForm(&Application());
    // The size is fixed because the reference images are taken of this form and the scrolling test
    // needs more years than fit its width.
    hote->SetBounds(0, 0, 720, 300);
    hote->SetColor(clWhite);
    hote->Show();
  }
  void TearDown() override {
    // The page is docked in the host, so it is hidden before the host is deleted.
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
  // Dereferences the global pointer without a check: call it only after Afficher.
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
  // The period number is kept as well as its kind, since the kind alone would not show that the
  // same period came back.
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
  // The second argument of N counts hundredths: N(11, 50) is 11.50 and N(8, 25) is 8.25.
  ASSERT_TRUE(Archiver(c, courante - 3, N(11, 50)));
  ASSERT_TRUE(Archiver(c, courante - 2, N(14)));
  ASSERT_TRUE(Archiver(c, courante - 1, N(8, 25)));
  // Four years are allowed but three are archived, and the list of years is expected to hold just
  // those three.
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
  // Two fixed rows, then two rows for each line of the computed history: 3 lines would give 2 + 2
  // * 3 = 8.
  EXPECT_EQ(p.ListeHistorique->RowCount(), 2 + 2 * int32_t(TravailHistorique()->Lignes.size()));
  EXPECT_EQ(p.ListeHistorique->DonnerNombreColonnes(), 4);
  EXPECT_NE(p.PanelTitre->Caption().find("DURAND"), std::string::npos);
  VerifierImageReference(*session, *hote, "historique_notes_eleve");
}

// A year without a value for a family leaves that family's cell blank and draws no bar for it;
// the other family of that year keeps its value and its bar.
TEST_F(PageHistorique, AYearWithoutValueIsBlankWithoutBar) {
  const int32_t courante = AnneeCouranteHistorique();
  const uint32_t c = CreerC("6Z", niveau);
  ASSERT_TRUE(CreerMetaMatiere("ZHISTOIRE", "ZHISTOIRE", 1));
  // Reads the number of the current record, so it must directly follow the creation above.
  const uint32_t histoire = TableMetaMatiere().NumeroCourant();
  ASSERT_TRUE(Archiver(c, courante - 3, N(11, 50)));
  ASSERT_TRUE(Archiver(c, courante - 2, NOTE_AUCUNE));
  // This 15 is the only value archived for courante - 2, and it keeps that year in the list of
  // years.
  ASSERT_TRUE(Archiver(c, courante - 2, N(15), histoire));
  ASSERT_TRUE(Archiver(c, courante - 1, N(8, 25)));
  ParametresSuiviHistorique().NombreAnneesEleve = 4;
  eleves = {eleve};
  Afficher();
  ASSERT_TRUE(TravailHistorique());
  EXPECT_EQ(TravailHistorique()->Annees, (std::vector<int32_t>{courante - 3, courante - 2, courante - 1}));
  ASSERT_TRUE(Page().PanelNoteHistorique->Visible());
  // The blank cell and the missing bar are checked by this image alone.
  VerifierImageReference(*session, *hote, "historique_notes_annee_sans_valeur");
}

// With more years than the page holds, the general row's scroll bar scrolls the value list too.
TEST_F(PageHistorique, TheGeneralRowsScrollBarScrollsTheValues) {
  const int32_t courante = AnneeCouranteHistorique();
  const uint32_t c = CreerC("6Z", niveau);
  // Nine years, oldest first, with averages from 19 down to 11; the limit of 10 below cuts none of
  // them.
  for (int32_t k = 9; k >= 1; --k) ASSERT_TRUE(Archiver(c, courante - k, N(10 + k)));
  ParametresSuiviHistorique().NombreAnneesEleve = 10;
  eleves = {eleve};
  Afficher();
  TLumStringList& generale = *Page().ListeHistoriqueGenerale;
  ASSERT_TRUE(Page().PanelNoteHistorique->Visible());
  ASSERT_EQ(Page().ListeHistorique->LeftCol(), 1);
  // What the horizontal bar's right arrow sends.
  generale.Perform(WM_HSCROLL, SB_LINERIGHT);
  generale.Perform(WM_HSCROLL, SB_LINERIGHT);
  session->processMessages();
  // Needed beside the next check, which would also hold if neither list had moved.
  EXPECT_GT(generale.LeftCol(), 1);
  EXPECT_EQ(Page().ListeHistorique->LeftCol(), generale.LeftCol());
}

TEST_F(PageHistorique, TwoStudentsHideTheListsAndTitleTheCount) {
  const int32_t courante = AnneeCouranteHistorique();
  const uint32_t c = CreerC("6Z", niveau);
  // With a year archived, the hidden lists come from the number of students and not from an empty
  // archive.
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
  // Each pair is a teacher number and the number of modes the combo must offer: 0 stands for no
  // teacher and gives 5, teacher 2 gives 1.
  for (const auto& [professeur, items] : {std::pair{0u, 5}, std::pair{2u, 1}}) {
    const uint32_t avant = DonnerProfesseurConnecte();
    ModifierProfesseurConnecte(professeur);
    Afficher();
    EXPECT_EQ(Page().ComboRessources->Items().Count(), items) << professeur;
    // Only the teacher's pass must drop the teacher mode set above and fall back to the student
    // mode.
    if (professeur != 0) {
      EXPECT_EQ(ModeHistorique().Mode, MH_Eleve);
    }
    MasquerHistoriqueNotes();
    DetruireFichesEnAttente();
    ModifierProfesseurConnecte(avant);
  }
}

// Opened in a display tab, the page takes its mode and its title from that tab's side list.
TEST_F(PageHistorique, ADisplayTabChoosesTheModeFromItsSideList) {
  const int32_t courante = AnneeCouranteHistorique();
  const uint32_t c = CreerC("6Z", niveau);
  ASSERT_TRUE(Archiver(c, courante - 1));
  const uint32_t martin = CreerE("MARTIN");
  // The first four fields set the scene and the last four are expected. `lignes` is the visibility
  // of the value panel, and an empty `titre` means the student's name is looked for in the title
  // instead of an exact text.
  struct Cas {
    uint8_t onglet, genre;
    std::vector<uint32_t> selectionListe, eleves;
    uint8_t mode;
    bool lignes;
    std::string titre;
    TColor couleur;
  };
  const std::vector<Cas> cas = {
      {1, 3, {}, {}, MH_ClasseOuNiveau, false, "   Sélectionnez une classe", clRed},
      {1, 3, {c}, {eleve}, MH_Eleve, true, "", clBlack},
      {12, 3, {c}, {eleve, martin}, MH_Eleve, false, "   2 élèves sélectionnés", clBlack},
      {12, 3, {c}, {}, MH_Eleve, false, "   Sélectionnez une classe", clRed},
      {13, 4, {}, {}, MH_Eleve, false, "   Sélectionnez un groupe", clRed},
      {1, 5, {}, {}, MH_Eleve, false, "   Sélectionnez un élève", clRed},
      {13, 2, {}, {}, MH_ClasseOuNiveau, false, "   Sélectionnez une classe", clRed},
  };
  const uint8_t ongletAvant = OngletCourant, genreAvant = GenreListeAnnexe;
  for (const Cas& k : cas) {
    SCOPED_TRACE("tab " + std::to_string(k.onglet) + ", side list " + std::to_string(k.genre));
    // No case expects this mode, so a page that left the mode untouched would fail every case.
    ModeHistorique().Mode = MH_Professeur;
    OngletCourant = k.onglet;
    GenreListeAnnexe = k.genre;
    // The side list's selection may hold what an earlier test left: emptied, never overwritten.
    TListeNumeros& selection = ListesAnnexes[k.genre].Selection;
    ReinitialiserListeNumeros(selection);
    for (uint32_t n : k.selectionListe) AjouterDansListeNumeros(n, selection);
    eleves = k.eleves;
    Afficher();
    EXPECT_EQ(ModeHistorique().Mode, k.mode);
    EXPECT_FALSE(Page().ComboRessources->Visible());
    EXPECT_EQ(Page().PanelNoteHistorique->Visible(), k.lignes);
    if (k.titre.empty()) {
      EXPECT_NE(Page().PanelTitre->Caption().find("DURAND"), std::string::npos);
    } else {
      EXPECT_EQ(Page().PanelTitre->Caption(), k.titre);
    }
    EXPECT_EQ(Page().PanelTitre->Font().Color, k.couleur);
    MasquerHistoriqueNotes();
    DetruireFichesEnAttente();
    LibererListeNumeros(selection);
  }
  // The fixture does not save these two globals, so the test restores them itself; an ASSERT
  // failing inside the loop would return before this point.
  OngletCourant = ongletAvant;
  GenreListeAnnexe = genreAvant;
}

}  // namespace
}  // namespace korvale
