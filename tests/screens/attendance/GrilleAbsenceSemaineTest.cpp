// The week grid of absence entry laid out on the test base: rows, titles and the student of
// each day column.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/reference/KorJourFerie.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorSequenceGrille.h"
#include "exchange/bases/lum/ConstantesLum.h"
#include "screens/InitialisationEcrans.h"
#include "screens/attendance/KorGrilleAbsence.h"
#include "tests/domain/schoollife/AbsencesDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/grids/GrilleZoom.h"
#include "ui/grids/JourneeCours.h"

namespace korvale {
namespace {

// The absence tests' calendar (Monday 01/09/2008 to 05/07/2009, Monday to Friday worked), the
// school year starting on Wednesday 03/09 instead, and a holiday on Thursday 11/09 (week 2).
class GrilleAbsenceSemaine : public essai::AbsencesDeTest {
 protected:
  void AvantBase() override {
    AbsencesDeTest::AvantBase();
    InitialiserJourFerie();
    InitialiserSequenceGrille();
  }
  void SetUp() override {
    AbsencesDeTest::SetUp();
    CalendrierDeTest();
    InitialiserEcrans();
    MettreEnService();
    ASSERT_TRUE(CreerJourFerie(EncoderDate(2008, 9, 11), EncoderDate(2008, 9, 11)));
    ParametresBase().DebutAnneeScolaire = EncoderDate(2008, 9, 3);
    fiche = new TForm(&Application());
    fiche->SetBounds(0, 0, 600, 500);
  }
  void TearDown() override {
    LibererGrilleAbsences(grille);
    delete fiche;
    DefinirElevesGrilleAbsences({});
    AffichageSequencesGrille() = false;
    AbsencesDeTest::TearDown();
  }
  std::vector<uint32_t> ElevesColonnes() const {
    std::vector<uint32_t> eleves;
    for (int32_t i = 0; i < grille->NombreJours(); ++i) eleves.push_back(grille->Jour(i)->Eleve());
    return eleves;
  }
  static TypeDomaineHebdomadaire Semaines(std::initializer_list<int32_t> semaines) {
    TypeDomaineHebdomadaire d;
    for (int32_t s : semaines) d.Ajouter(s);
    return d;
  }
  TSessionHeadless session;
  TForm* fiche = nullptr;
  TGrilleZoom* grille = nullptr;
};

TEST_F(GrilleAbsenceSemaine, SixtyPlacesADayGiveSixtyRowsOfWhichFortyEightShow) {
  TParametresBase& p = ParametresBase();
  p.GrilleHoraire.PlacesParHeure = 6;
  p.GrilleHoraire.PlacesParJour = 60;
  p.GrilleHoraire.PasHoraire = 10;
  p.GrilleHoraire.PremierePlaceApresMidi = 30;
  InitialiserLibellesHeures(0, 8.0 / 24);
  CreerGrilleAbsences(grille, fiche, fiche, 5, 3, 0);
  ASSERT_NE(grille, nullptr);
  EXPECT_EQ(grille->RowCount(), 60);
  EXPECT_EQ(grille->VisibleRow(), 48);
  EXPECT_EQ(grille->ColCount(), 5);
  EXPECT_EQ(grille->NombreJours(), 5);
}

TEST_F(GrilleAbsenceSemaine, HolidaysAndDaysBeforeTheYearHaveNoStudent) {
  const uint32_t eleve = NouvelEleve("DURAND");
  CreerGrilleAbsences(grille, fiche, fiche, 5, 1, eleve);
  // Week 1: Monday and Tuesday lie before the year's first day.
  EXPECT_EQ(ElevesColonnes(), (std::vector<uint32_t>{0, 0, eleve, eleve, eleve}));
  EXPECT_EQ(grille->TitreColonnes(), (std::vector<std::string>{"01/09", "02/09", "03/09", "04/09", "05/09"}));
  PositionnerGrilleAbsences(*grille, 2);
  DefinirEleveGrilleAbsences(*grille, eleve);
  EXPECT_EQ(ElevesColonnes(), (std::vector<uint32_t>{eleve, eleve, eleve, 0, eleve}));
  EXPECT_EQ(grille->TitreColonnes()[3], "F\xC3\xA9ri\xC3\xA9");
  // The attendance page's refresh: one week, then several (day names, every column kept).
  DefinirElevesGrilleAbsences({eleve});
  ActualiserGrilleAbsences(*grille, Semaines({2}));
  EXPECT_EQ(ElevesColonnes(), (std::vector<uint32_t>{eleve, eleve, eleve, 0, eleve}));
  EXPECT_EQ(grille->TitreColonnes()[3], "F\xC3\xA9ri\xC3\xA9");
  ActualiserGrilleAbsences(*grille, Semaines({2, 3}));
  EXPECT_EQ(ElevesColonnes(), std::vector<uint32_t>(5, eleve));
  EXPECT_EQ(grille->TitreColonnes(), (std::vector<std::string>{"lun.", "mar.", "mer.", "jeu.", "ven."}));
  // Two students selected: no column has one.
  DefinirElevesGrilleAbsences({eleve, NouvelEleve("MARTIN")});
  ActualiserGrilleAbsences(*grille, Semaines({2}));
  EXPECT_EQ(ElevesColonnes(), std::vector<uint32_t>(5, 0));
}

// Week 2 for one student: Thursday a holiday (no student, "Férié" as its title), Wednesday
// afternoon not worked.
TEST_F(GrilleAbsenceSemaine, TheWeekWithAHolidayAndAnAfternoonOff) {
  const uint32_t eleve = NouvelEleve("DURAND");
  DefinirElevesGrilleAbsences({eleve});
  CreerGrilleAbsences(grille, fiche, fiche, 5, 2, eleve);
  ActualiserGrilleAbsences(*grille, Semaines({2}));
  fiche->Show();
  session.processMessages();
  VerifierImageReference(session, *fiche, "grille_absences_semaine");
}

TEST_F(GrilleAbsenceSemaine, SequenceNamesSitOnTheMiddleRowOfTheirSequence) {
  ParametresBase().GrilleHoraire.PlacesParHeure = 4;  // 20 places a day: 5 sequences
  for (const char* nom : {"M1", "M2", "M3"}) ASSERT_TRUE(CreerSequenceGrille(nom, 1, 1));
  ServicesConstantesLum().DefinirAffichageSequences(true);
  CreerGrilleAbsences(grille, fiche, fiche, 5, 2, 0);
  const std::vector<std::string>& titres = grille->TitreLignes();
  ASSERT_EQ(titres.size(), 21u);
  for (size_t i = 0; i < titres.size(); ++i) {
    const std::string attendu = i == 2 ? "M1" : i == 6 ? "M2" : i == 10 ? "M3" : "";
    EXPECT_EQ(titres[i], attendu) << i;
  }
}

}  // namespace
}  // namespace korvale
