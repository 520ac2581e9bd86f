#include "screens/people/EcnAffEmploiDuTempsFicheEleve.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/general/RegistresFiches.h"
#include "tests/screens/people/AnneeDeTest.h"
#include "tests/screens/people/JourneesDeTest.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"
#include "ui/grids/Blocs.h"
#include "ui/grids/GrilleZoom.h"

namespace korvale {
namespace {

using essai::Classe6A;

// The timetable panel docked in a host over the grid tests' week (2026-08-31, a Monday; the
// Friday of week 1 a holiday), class 6A's lessons: a week-A and a week-B lesson on Tuesday's
// first places, a weekly one on Monday and one on Friday.
class PanneauEmploiDuTemps : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserComposantsUI();
    hoteAvant = EtatHoteEmploiDuTemps();
    TEtatHoteEmploiDuTemps& h = EtatHoteEmploiDuTemps();
    h = {};
    h.TypeSemaines = [](const TypeDomaineHebdomadaire&) -> uint8_t { return 2; };
    h.DomaineSemaineCourante = [] { return TypeDomaineHebdomadaire{}; };
    h.NomClasse = [](uint32_t c) { return c == Classe6A ? std::string("6A") : std::string(); };
    h.DebutPeriode = EncoderDate(2026, 8, 31);
    h.FinPeriode = EncoderDate(2027, 7, 4);
    DomaineEmploiDuTemps = {};
    hote = new TForm(&Application());
    hote->SetBounds(0, 0, 560, 480);
    hote->SetColor(clWhite);
    hote->Show();
  }
  void TearDown() override {
    MasquerEmploiDuTempsFicheEleve();
    delete hote;
    LibererFichesALiberer();
    DomaineEmploiDuTemps = {};
    EtatHoteEmploiDuTemps() = hoteAvant;
    FinaliserComposantsUI();
  }
  TCustomGrilleZoom& Grille() { return *FicheAffEmploiDuTpsFicheEleve->Grille; }
  // The lessons of the blocks of day i, one list per block.
  std::vector<std::vector<uint32_t>> Blocs(int32_t i) {
    std::vector<std::vector<uint32_t>> b;
    ParcourirBlocs(Grille().Jour(i)->Blocs(), [&](TBloc* x) { return b.push_back(x->Cours()), false; });
    return b;
  }

  TSessionHeadless session;
  essai::AnneeDeTest annee{EncoderDate(2026, 8, 31), EncoderDate(2027, 7, 4)};
  essai::SemaineLecons semaine{{
      {{1, 10, 3, 0}, Classe6A},   // Tuesday, week A, one place longer than week B's
      {{2, 10, 2, 1}, Classe6A},   // Tuesday, week B
      {{3, 2, 3, 2}, Classe6A},    // Monday
      {{4, 41, 2, 2}, Classe6A},   // Friday, a holiday in week 1
  }};
  TEtatHoteEmploiDuTemps hoteAvant;
  TForm* hote = nullptr;
};

TEST_F(PanneauEmploiDuTemps, AClassShowsItsWeekWithTheAAndBLessonsApart) {
  EtatHoteEmploiDuTemps().Classes = {Classe6A};
  AfficherEmploiDuTempsFicheEleve(hote);
  session.processMessages();
  ASSERT_NE(FicheAffEmploiDuTpsFicheEleve, nullptr);
  TFicheAffEmploiDuTpsFicheEleve& f = *FicheAffEmploiDuTpsFicheEleve;
  EXPECT_EQ(f.PanelFond->Parent(), hote);
  EXPECT_EQ(ModeEleve, 0);
  EXPECT_EQ(f.LabelTitreGrille->Caption(), "Emploi du temps de 6A");
  EXPECT_EQ(f.LabelTitreGrille->Font().Color, clBlack);
  EXPECT_EQ(SemaineAfficheeGrille(), 1);
  EXPECT_EQ(Grille().NombreJours(), 5);
  EXPECT_EQ(Blocs(0), (std::vector<std::vector<uint32_t>>{{3}}));
  EXPECT_EQ(Blocs(1), (std::vector<std::vector<uint32_t>>{{1}, {2}}));
  EXPECT_TRUE(Blocs(4).empty()) << "a holiday shows no lesson";
  VerifierImageReference(session, *hote, "emploi_du_temps_classe");

  // In week 2 the Friday is worked.
  DefinirSemaineGrille(Grille(), 2, 0);
  EXPECT_EQ(Blocs(4), (std::vector<std::vector<uint32_t>>{{4}}));
}

TEST_F(PanneauEmploiDuTemps, WithoutClassTheTitleAsksForOneAndClassOneIsShown) {
  AfficherEmploiDuTempsFicheEleve(hote);
  TFicheAffEmploiDuTpsFicheEleve& f = *FicheAffEmploiDuTpsFicheEleve;
  EXPECT_EQ(f.LabelTitreGrille->Caption(), "Sélectionnez une classe");
  EXPECT_EQ(f.LabelTitreGrille->Font().Color, clRed);
  EXPECT_EQ(ClasseGrilleEmploiDuTemps(), 1u);
  EXPECT_EQ(Blocs(1), (std::vector<std::vector<uint32_t>>{{1}, {2}}));
}

TEST_F(PanneauEmploiDuTemps, DaysBeforeTheSchoolYearAreEmpty) {
  // The year starts on the Wednesday of the grid's first week.
  semaine.horaireSemaine.g.DebutCalendrier = semaine.horaireSemaine.g.PremiereDateAnnee + 2;
  EtatHoteEmploiDuTemps().Classes = {Classe6A};
  AfficherEmploiDuTempsFicheEleve(hote);
  EXPECT_TRUE(Blocs(0).empty());
  EXPECT_TRUE(Blocs(1).empty());
}

TEST_F(PanneauEmploiDuTemps, AtMostFortyEightRowsAreVisible) {
  semaine.horaireSemaine.g.PlacesParJour = 60;
  semaine.horaireSemaine.g.Places.clear();
  EtatHoteEmploiDuTemps().Classes = {Classe6A};
  AfficherEmploiDuTempsFicheEleve(hote);
  EXPECT_EQ(Grille().RowCount(), 60);
  EXPECT_LE(Grille().VisibleRow(), 48);
}

TEST_F(PanneauEmploiDuTemps, HidingGivesThePanelBack) {
  AfficherEmploiDuTempsFicheEleve(hote);
  TFicheAffEmploiDuTpsFicheEleve* f = FicheAffEmploiDuTpsFicheEleve;
  MasquerEmploiDuTempsFicheEleve();
  EXPECT_EQ(EmploiDuTempsAffiche, 0);
  EXPECT_EQ(f->PanelFond->Parent(), f);
  EXPECT_EQ(f->Grille, nullptr);
  // The form waits for its release; the next showing frees it.
  AfficherEmploiDuTempsFicheEleve(hote);
  EXPECT_EQ(EmploiDuTempsAffiche, 1);
  EXPECT_EQ(FicheAffEmploiDuTpsFicheEleve->PanelFond->Parent(), hote);
}

// The grid's column of a date: worked days in order, a day off gives the next worked day's.
TEST_F(PanneauEmploiDuTemps, TheColumnOfADate) {
  EtatHoteEmploiDuTemps().Classes = {Classe6A};
  AfficherEmploiDuTempsFicheEleve(hote);
  const double lundi = EncoderDate(2026, 9, 7);
  const struct {
    double date;
    int32_t colonne;
  } cas[] = {{lundi, 0}, {lundi + 2, 2}, {lundi + 4, 4}, {lundi + 5, 0}, {lundi + 6, 0}};
  for (const auto& c : cas) {
    DefinirSemaineGrille(Grille(), 2, c.date);
    EXPECT_EQ(DonnerColonneDuJour(), c.colonne) << c.date - lundi;
  }
}

}  // namespace
}  // namespace korvale
