#include "screens/people/EcnAffInfosEleve.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/grades/EcnAffNoteHistorique.h"
#include "screens/people/EcnAffInfosEleveIdentite.h"
#include "tests/screens/general/HoteEcransDeTest.h"
#include "tests/screens/grades/HistoriqueDeTest.h"
#include "ui/ReferencesImages.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

// Every right granted, a brevet and a competence condition that hold, administration mode.
TFaitsOngletsFicheEleve FaitsTousDroits() {
  TFaitsOngletsFicheEleve f;
  f.Droit = [](int32_t) { return true; };
  f.Brevet = [] { return true; };
  f.Competence = [] { return true; };
  return f;
}

std::vector<int32_t> PagesOffertes(const TOngletsOfferts& o) {
  std::vector<int32_t> pages;
  for (int32_t p = 0; p < kNombrePagesFicheEleve; ++p)
    if (o[size_t(p)]) pages.push_back(p);
  return pages;
}

TEST(OngletsFicheEleve, TheClassLayoutHidesTheStudentPagesAndOffersTheProfileOutsideTeacherMode) {
  // The classes side list without a student: the class layout.
  EXPECT_FALSE(EstDispositionEleve(3, false));
  EXPECT_TRUE(EstDispositionEleve(3, true));
  // The groups and students side lists: the student layout even when nothing is selected.
  EXPECT_TRUE(EstDispositionEleve(4, false));
  EXPECT_TRUE(EstDispositionEleve(5, false));
  TFaitsOngletsFicheEleve f = FaitsTousDroits();
  EXPECT_EQ(PagesOffertes(OngletsOfferts(false, f)),
            (std::vector<int32_t>{PageFicheEmploiDuTemps, PageFicheCompetence, PageFicheBulletin,
                                  PageFicheSuiviPluriannuel, PageFicheOrientation, PageFicheSuivis, PageFicheAbsences,
                                  PageFicheSanctions, PageFicheProfil}));
  EXPECT_EQ(PagesOffertes(OngletsOfferts(true, f)),
            (std::vector<int32_t>{PageFicheIdentite, PageFicheResponsables, PageFicheEntreprise,
                                  PageFicheEmploiDuTemps, PageFicheReleve, PageFicheCompetence, PageFicheBulletin,
                                  PageFicheSuiviPluriannuel, PageFicheBrevet, PageFicheOrientation, PageFicheSuivis,
                                  PageFicheAbsences, PageFicheSanctions, PageFicheInfirmerie}));
  // A teacher never sees the profile.
  f.ModeProfesseur = true;
  EXPECT_FALSE(OngletsOfferts(false, f)[PageFicheProfil]);
  EXPECT_FALSE(OngletsOfferts(true, f)[PageFicheProfil]);
}

// The brevet condition is asked only once its right holds.
TEST(OngletsFicheEleve, TheBrevetConditionIsAskedOnlyWithItsRight) {
  TFaitsOngletsFicheEleve f = FaitsTousDroits();
  int32_t questions = 0;
  f.Brevet = [&questions] { return ++questions, true; };
  f.Droit = [](int32_t page) { return page != PageFicheBrevet; };
  EXPECT_FALSE(OngletsOfferts(true, f)[PageFicheBrevet]);
  EXPECT_EQ(questions, 0);
  f.Droit = [](int32_t) { return true; };
  EXPECT_TRUE(OngletsOfferts(true, f)[PageFicheBrevet]);
  EXPECT_EQ(questions, 1);
}

TEST(OngletsFicheEleve, TheRememberedPageWhenOfferedElseTheFirstOfTheFixedOrder) {
  TOngletsOfferts o{};
  o[PageFicheResponsables] = o[PageFicheBulletin] = o[PageFicheProfil] = true;
  EXPECT_EQ(DonnerPageVisible(PageFicheResponsables, o), PageFicheResponsables);
  // The guardians are not in the fixed order: the report card comes first.
  EXPECT_EQ(DonnerPageVisible(PageFicheIdentite, o), PageFicheBulletin);
  // In the class layout with no right and no pillar, the administration gets the profile.
  TOngletsOfferts classe{};
  classe[PageFicheProfil] = true;
  EXPECT_EQ(DonnerPageVisible(PageFicheBulletin, classe), PageFicheProfil);
  // Nothing offered: page 0.
  EXPECT_EQ(DonnerPageVisible(PageFicheBulletin, TOngletsOfferts{}), 0);
}

TEST(OngletsFicheEleve, BrevetAndCompetenceConditionsFollowTheSelection) {
  const auto oui = [] { return true; };
  const auto non = [] { return false; };
  const struct {
    TSelectionOnglets selection;
    bool classe3eme, groupe3eme, attendu;
  } brevet[] = {
      {{5, 2, 0, 0}, false, true, false},  // students: the selected classes decide
      {{3, 0, 1, 0}, true, false, true},
      {{4, 0, 0, 1}, false, true, true},   // groups without students: the groups' students decide
      {{2, 3, 0, 0}, false, false, true},  // a teachers side list: only the right and the levels
      {{3, 0, 0, 0}, false, false, true},  // nothing selected in the kind's entry
  };
  for (const auto& c : brevet) {
    TFaitsBrevet f{true, true, c.classe3eme ? std::function<bool()>(oui) : non,
                   c.groupe3eme ? std::function<bool()>(oui) : non};
    EXPECT_EQ(AvecOngletBrevet(c.selection, f), c.attendu) << int(c.selection.Genre);
  }
  EXPECT_FALSE(AvecOngletBrevet({2, 3, 0, 0}, TFaitsBrevet{true, false, oui, oui}));
  const struct {
    TSelectionOnglets selection;
    bool attendu;
  } competence[] = {
      {{2, 1, 0, 0}, true},   // students selected, whatever the kind
      {{2, 0, 0, 0}, false},  // a teachers side list without students
      {{3, 0, 0, 0}, false},  // classes side list, nothing selected
      {{3, 0, 2, 0}, false},  // the selected classes have no pillar
      {{4, 0, 0, 1}, true},
  };
  for (const auto& c : competence) {
    TFaitsCompetence f{true, oui, non, oui};
    EXPECT_EQ(AvecOngletCompetence(c.selection, f), c.attendu) << int(c.selection.Genre);
  }
  EXPECT_FALSE(AvecOngletCompetence({5, 1, 0, 0}, TFaitsCompetence{false, oui, oui, oui}));
}

// The window over a base with one student selected on the students side list, the history right
// granted: the identity page docked first.
class FenetreInfosEleve : public essai::HistoriqueNotesBase {
 protected:
  void SetUp() override {
    HistoriqueNotesBase::SetUp();
    source = SourceSelectionHistorique();
    SourceSelectionHistorique().Eleves = [this] { return std::vector<uint32_t>{eleve}; };
    TDroitsAdministration droits{};
    droits.AccesDossierEleveSuiviPluriannuel = 1;
    ModifierDroitsSession(droits);
    PageInfosEleve = 0;
    GenreListeAnnexe = 5;
    ReinitialiserListeNumeros(ListesAnnexes[5].Selection);
    AjouterDansListeNumeros(eleve, ListesAnnexes[5].Selection);
  }
  void TearDown() override {
    FermerFicheInfosEleve();
    PageInfosEleve = 0;
    ReinitialiserOngletsAffichage();
    SourceSelectionHistorique() = source;
    SuivreDroitsUtilisateurConnecte();
    HistoriqueNotesBase::TearDown();
  }
  TFicheAffichageInfosEleve& Ouvrir() {
    TFicheAffichageInfosEleve& f = OuvrirFicheInfosEleve(&Application());
    f.SetBounds(0, 0, 760, 520);
    f.Show();
    session->processMessages();
    return f;
  }
  THoteEcransEssai hoteEcrans;
  TSourceSelectionHistorique source;
};

TEST_F(FenetreInfosEleve, AClickOnTheFollowUpTabDocksTheHistoryInPlaceOfTheIdentity) {
  TFicheAffichageInfosEleve& f = Ouvrir();
  EXPECT_TRUE(FicheInfosEleveAffichee);
  EXPECT_TRUE(f.AvecDispositionEleve);
  ASSERT_TRUE(FicheIdentiteEleveAffichee);
  EXPECT_EQ(FicheAffichageInfosEleveIdentite->PanelEleveIdentite->Parent(), f.Panneaux[PageFicheIdentite]);
  EXPECT_FALSE(HistoriqueNotesAffiche());
  VerifierImageReference(*session, f, "ecn_aff_infos_eleve");
  const TRect onglet = f.OngletInfosEleve->TabRect(PageFicheSuiviPluriannuel);
  ASSERT_GT(onglet.Width(), 0);
  session->click(f.OngletInfosEleve, {(onglet.Left + onglet.Right) / 2, (onglet.Top + onglet.Bottom) / 2});
  session->processMessages();
  EXPECT_EQ(PageInfosEleve, PageFicheSuiviPluriannuel);
  EXPECT_FALSE(FicheIdentiteEleveAffichee);
  ASSERT_TRUE(HistoriqueNotesAffiche());
  EXPECT_EQ(FicheAffichageNoteHistorique->PanelAffichageNoteHistorique->Parent(), f.Panneaux[PageFicheSuiviPluriannuel]);
  // A selection change keeps the remembered page still offered: the page is refreshed, not rebuilt.
  TFicheAffichageNoteHistorique* const page = FicheAffichageNoteHistorique;
  ActualiserFicheEleveSurSelection(false);
  EXPECT_EQ(FicheAffichageNoteHistorique, page);
  EXPECT_TRUE(HistoriqueNotesAffiche());
  EXPECT_FALSE(FicheIdentiteEleveAffichee);
}

// On the classes side list with no student the class layout hides the identity page: the first
// offered tab of the fixed order (the follow-up) becomes active, and a page whose slot is empty
// leaves its panel empty.
TEST_F(FenetreInfosEleve, TheClassLayoutMovesToTheFirstOfferedPage) {
  TFicheAffichageInfosEleve& f = Ouvrir();
  GenreListeAnnexe = 3;
  ReinitialiserListeNumeros(ListesAnnexes[5].Selection);
  ActualiserFicheEleveSurSelection(false);
  EXPECT_FALSE(f.AvecDispositionEleve);
  EXPECT_FALSE(f.Onglets[PageFicheIdentite]->TabVisible());
  EXPECT_TRUE(f.Onglets[PageFicheProfil]->TabVisible());
  EXPECT_EQ(PageInfosEleve, PageFicheSuiviPluriannuel);
  EXPECT_FALSE(FicheIdentiteEleveAffichee);
  EXPECT_TRUE(HistoriqueNotesAffiche());
  session->clickTab(*f.OngletInfosEleve, f.Onglets[PageFicheProfil]->PageIndex());
  EXPECT_FALSE(HistoriqueNotesAffiche());
  EXPECT_EQ(f.Panneaux[PageFicheProfil]->ControlCount(), 0);
}

// Without the window nothing runs, not even the page screens' refreshes.
TEST_F(FenetreInfosEleve, NothingHappensWhileTheWindowDoesNotExist) {
  int32_t appels = 0;
  CrochetsEcrans().PageProfilClasse.Actualiser.Installer("essai", [&appels](bool) { ++appels; });
  ActualiserFicheEleveSurSelection(true);
  EXPECT_EQ(appels, 0);
  EXPECT_FALSE(FicheInfosEleveAffichee);
  Ouvrir();
  ActualiserFicheEleveSurSelection(true);
  EXPECT_EQ(appels, 1);
  FermerFicheInfosEleve();
  EXPECT_FALSE(FicheInfosEleveAffichee);
  EXPECT_FALSE(FicheIdentiteEleveAffichee);
  ActualiserFicheEleveSurSelection(true);
  EXPECT_EQ(appels, 1);
  CrochetsEcrans().PageProfilClasse.Actualiser.Vider();
}

}  // namespace
}  // namespace korvale
