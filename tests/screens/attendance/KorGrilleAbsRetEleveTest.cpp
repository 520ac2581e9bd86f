// The rules of the student attendance page without a window: the period texts of the list's rows,
// the title over its weeks, the report-card entry's starting text, the grid's visible rows and
// when the student's open absence may be closed.
#include "screens/attendance/KorGrilleAbsRetEleve.h"

#include <gtest/gtest.h>

#include <string>

#include "domain/reference/KorParametresBase.h"
#include "foundation/system/ReglagesRegionaux.h"
#include "screens/attendance/EcnAffRecapAbsRet.h"
#include "tests/domain/schoollife/AbsencesDeTest.h"
#include "tests/screens/attendance/GrilleAbsenceDeTest.h"

namespace korvale {
namespace {

// The absence tests' calendar (week 1 from Monday 01/09/2008) on a grid of 10 one-hour places a
// day from 08:00: day d of the year holds the places 10d to 10d + 9.
class GrilleAbsRetEleve : public essai::AbsencesDeTest {
 protected:
  void SetUp() override {
    AbsencesDeTest::SetUp();
    CalendrierDeTest();
    essai::DefinirGrilleHoraireDeTest(60, 10, 5, 5);
    CreerLignesAbsRet(LignesAbsRet);
  }
  void TearDown() override {
    DetruireLignesAbsRet(LignesAbsRet);
    AbsencesDeTest::TearDown();
  }
  static void Ligne(uint32_t debut, uint32_t fin) {
    TLigneAbsRet& l = LigneAbsRetCourante();
    l = {};
    l.PlaceDebut = debut;
    l.PlaceFin = fin;
  }
  static void Dates(TDateTime debut, TDateTime fin, uint8_t repas = 0) {
    TLigneAbsRet& l = LigneAbsRetCourante();
    l = {};
    l.DateDebut = debut;
    l.DateFin = fin;
    l.Repas = repas;
  }
};

TEST_F(GrilleAbsRetEleve, PeriodTextsOfTheRows) {
  struct Cas {
    uint32_t debut, fin;
    bool prefixe;
    const char* attendu;
  } const cas[] = {
      {20, 21, true, "le 03/09 de 08h00 \xE0 10h00"},                     // Wednesday, two places
      {20, 21, false, "03/09 de 08h00 \xE0 10h00"},
      {20, 43, true, "du 03/09 \xE0 08h00 au 05/09 \xE0 12h00"},         // to Friday's fourth place
      {20, PLACE_LIGNE_OUVERTE, true, "du 03/09 \xE0 08h00"},            // open: no end part
      {29, 29, true, "le 03/09 de 17h00 \xE0 18h00"},                     // the day's last place
  };
  for (const Cas& c : cas) {
    Ligne(c.debut, c.fin);
    EXPECT_EQ(DonnerTextePeriodeAbsence(c.prefixe), c.attendu) << c.debut << "-" << c.fin;
  }
  // Boarding absences and meal absences by their dates.
  Dates(EncoderDate(2009, 2, 3), EncoderDate(2009, 2, 5));
  EXPECT_EQ(DonnerTexteLigneAbsenceInternat(true), "du 03/02 au 05/02");
  EXPECT_EQ(DonnerTexteLigneAbsenceInternat(false), "03/02 au 05/02");
  Dates(EncoderDate(2009, 2, 3), EncoderDate(2009, 2, 3) + 0.5);
  EXPECT_EQ(DonnerTexteLigneAbsenceInternat(true), "le 03/02");
  Dates(EncoderDate(2009, 2, 3), 0, 3);
  EXPECT_EQ(DonnerTexteLigneAbsenceRepas(true), "le 03/02 midi soir");
  Dates(EncoderDate(2009, 2, 3), 0, 2);
  EXPECT_EQ(DonnerTexteLigneAbsenceRepas(false), "03/02 soir");
}

TEST_F(GrilleAbsRetEleve, TitleOverTheWeeksAndTheReportCardEntry) {
  TypeDomaineHebdomadaire semaines;
  EXPECT_EQ(DonnerTexteSemaines(semaines), "");
  semaines.Ajouter(2);
  EXPECT_EQ(DonnerTexteSemaines(semaines), "Semaine du 08/09/2008 au 14/09/2008");
  semaines.Ajouter(4);
  EXPECT_EQ(DonnerTexteSemaines(semaines), "Semaine du 08/09/2008 au 28/09/2008");
  const char separateur = ReglagesRegionaux().SeparateurDecimal;
  EXPECT_EQ(TexteEntreeDemiJourneesBulletin("-"), std::string("0") + separateur + "00");
  EXPECT_EQ(TexteEntreeDemiJourneesBulletin("1,50"), "1,50");
}

TEST_F(GrilleAbsRetEleve, VisibleRowsOfTheGrid) {
  struct Cas {
    int32_t places;
    bool separee;
    int32_t lignes;
  } const cas[] = {{10, false, 10}, {40, false, 30}, {40, true, 40}, {60, true, 48}, {0, false, 1}};
  for (const Cas& c : cas) EXPECT_EQ(DonnerLignesVisiblesGrilleAbsRet(c.places, c.separee), c.lignes) << c.places;
}

TEST_F(GrilleAbsRetEleve, ATeachersGestureWritesOnlyTheCheckedWeek) {
  TypeDomaineHebdomadaire deux;
  deux.Ajouter(2);
  deux.Ajouter(3);
  TypeDomaineHebdomadaire seule;
  seule.Ajouter(2);
  EXPECT_EQ(SemainesEcritesGrille(deux, false, 2), deux);  // the administration: every week shown
  EXPECT_EQ(SemainesEcritesGrille(deux, true, 2), seule);
  EXPECT_TRUE(SemainesEcritesGrille(deux, true, 5).EstVide()) << "a week not shown is never written";
}

TEST_F(GrilleAbsRetEleve, WhenTheOpenAbsenceMayBeClosed) {
  // Today Wednesday 10/09/2008 (week 2, place 90 + 2 at 10:00 on a week of 70 places); the
  // student's last absence open since Monday of week 2.
  TEtatFermetureAbsence base;
  base.NombreEleves = 1;
  base.Aujourdhui = EncoderDate(2008, 9, 10);
  base.DebutSemaine1 = EncoderDate(2008, 9, 1);
  base.FinAnnee = EncoderDate(2009, 7, 5);
  base.AvecDerniereAbsence = true;
  base.PlaceDebut = 70;
  base.PlaceFin = -1;
  base.PlaceMaintenant = 92;
  base.PlacesParSemaine = 70;
  base.Semaines.Ajouter(2);
  base.AbsencesOuvertesAutorisees = true;
  base.DroitSaisieAbsences = true;
  EXPECT_TRUE(EstFermetureAbsencePossible(base));
  struct Cas {
    const char* nom;
    void (*changer)(TEtatFermetureAbsence&);
    bool attendu;
  } const cas[] = {
      {"two students", [](TEtatFermetureAbsence& e) { e.NombreEleves = 2; }, false},
      {"no absence", [](TEtatFermetureAbsence& e) { e.AvecDerniereAbsence = false; }, false},
      {"current week not shown",
       [](TEtatFermetureAbsence& e) {
         e.Semaines = {};
         e.Semaines.Ajouter(1);
       },
       false},
      {"closed in week 1, weeks 1 and 2 shown",
       [](TEtatFermetureAbsence& e) {
         e.PlaceFin = 5;
         e.PlaceDebut = 2;
         e.Semaines.Ajouter(1);
       },
       true},
      {"closed in week 1, week 2 shown alone", [](TEtatFermetureAbsence& e) { e.PlaceFin = 5, e.PlaceDebut = 2; }, false},
      {"now before its start", [](TEtatFermetureAbsence& e) { e.PlaceMaintenant = 60; }, false},
      {"after the year", [](TEtatFermetureAbsence& e) { e.Aujourdhui = EncoderDate(2009, 7, 6); }, false},
      {"lateness mode", [](TEtatFermetureAbsence& e) { e.Mode = 1; }, false},
      {"open absences off", [](TEtatFermetureAbsence& e) { e.AbsencesOuvertesAutorisees = false; }, false},
      {"no entry right", [](TEtatFermetureAbsence& e) { e.DroitSaisieAbsences = false; }, false},
      {"teacher without the profile's right", [](TEtatFermetureAbsence& e) { e.ModeProfesseur = true; }, false},
      {"teacher whose profile allows it",
       [](TEtatFermetureAbsence& e) {
         e.ModeProfesseur = true;
         e.DroitSaisieAbsences = false;
         e.ProfesseurPeutFermer = true;
       },
       true},
  };
  for (const Cas& c : cas) {
    TEtatFermetureAbsence e = base;
    c.changer(e);
    EXPECT_EQ(EstFermetureAbsencePossible(e), c.attendu) << c.nom;
  }
}

}  // namespace
}  // namespace korvale
