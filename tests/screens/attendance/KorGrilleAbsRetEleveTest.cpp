// The rules of the student attendance page without a window: the period texts of the list's rows,
// the title over its weeks, the report-card entry's starting text, the grid's visible rows and
// when the student's open absence may be closed.
#include "screens/attendance/KorGrilleAbsRetEleve.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "foundation/system/ReglagesRegionaux.h"
#include "screens/attendance/EcnAffRecapAbsRet.h"
#include "screens/attendance/KorGrilleAbsence.h"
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
    // Hour-long places, ten a day: place p falls on day p / 10 of the year and starts at 8 + p %
    // 10 hours.
    essai::DefinirGrilleHoraireDeTest(60, 10, 5, 5);
    CreerLignesAbsRet(LignesAbsRet);
  }
  void TearDown() override {
    // The row table goes before the base fixture is torn down, the reverse of the order in SetUp.
    DetruireLignesAbsRet(LignesAbsRet);
    AbsencesDeTest::TearDown();
  }
  // Fills the current row directly, since the text functions take only the prefix flag and read
  // the rest from that row. The reset keeps a field of the previous case from showing through.
  static void Ligne(uint32_t debut, uint32_t fin) {
    TLigneAbsRet& l = LigneAbsRetCourante();
    l = {};
    l.PlaceDebut = debut;
    l.PlaceFin = fin;
  }
  // The same for rows known by their dates rather than by places; it clears the places that Ligne
  // may have left.
  static void Dates(TDateTime debut, TDateTime fin, uint8_t repas = 0) {
    TLigneAbsRet& l = LigneAbsRetCourante();
    l = {};
    l.DateDebut = debut;
    l.DateFin = fin;
    l.Repas = repas;
  }
};

TEST_F(GrilleAbsRetEleve, PeriodTextsOfTheRows) {
  // The end shown is the end of the last place, not its start: place 21 runs from 09:00 to 10:00
  // and reads 10h00. Place 43 is day 4, Friday 05/09, from 11:00 to 12:00. A period within one day
  // gives the hours after a single date, a longer one repeats the date.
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
  // An end later on the same day still gives the single-date form, so the days are compared and
  // not the exact times.
  Dates(EncoderDate(2009, 2, 3), EncoderDate(2009, 2, 3) + 0.5);
  EXPECT_EQ(DonnerTexteLigneAbsenceInternat(true), "le 03/02");
  // The end date stays 0 here, as a meal absence has one day. The value 3 names both meals and 2
  // the evening alone.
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
  // Week 3 is left out on purpose: the title runs from the first week's Monday to the last week's
  // Sunday and does not show the gap.
  semaines.Ajouter(4);
  EXPECT_EQ(DonnerTexteSemaines(semaines), "Semaine du 08/09/2008 au 28/09/2008");
  // The starting text uses the machine's decimal separator, so the expected string is built with
  // it instead of a fixed comma.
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

// With the second argument true, the result is the checked week if it is among those shown, and
// otherwise nothing. With false, the checked week has no effect.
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
  // Week 2 starts at place 70, after seven days of ten places; now is 70 + 2 * 10 + 2 = 92,
  // Wednesday at 10:00.
  base.PlaceDebut = 70;
  // A negative end marks the absence as still open; the closed cases below put a real place here.
  base.PlaceFin = -1;
  base.PlaceMaintenant = 92;
  base.PlacesParSemaine = 70;
  base.Semaines.Ajouter(2);
  base.AbsencesOuvertesAutorisees = true;
  base.DroitSaisieAbsences = true;
  EXPECT_TRUE(EstFermetureAbsencePossible(base));
  // Each case alters a copy of the state accepted above, so a refusal can only come from what that
  // case changes.
  struct Cas {
    const char* nom;
    void (*changer)(TEtatFermetureAbsence&);
    bool attendu;
  } const cas[] = {
      {"two students", [](TEtatFermetureAbsence& e) { e.NombreEleves = 2; }, false},
      {"no absence", [](TEtatFermetureAbsence& e) { e.AvecDerniereAbsence = false; }, false},
      {"current week not shown",
       [](TEtatFermetureAbsence& e) {
         // The domain is emptied first, because adding week 1 alone would leave the current week
         // in it.
         e.Semaines = {};
         e.Semaines.Ajouter(1);
       },
       false},
      {"closed in week 1, weeks 1 and 2 shown",
       [](TEtatFermetureAbsence& e) {
         // Places 2 to 5 lie in week 1, which covers places 0 to 69. A last absence already closed
         // is accepted while its own week is shown; the next case has the same places without week
         // 1 and is refused.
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
         // The entry right is removed to show that the profile's right decides for a teacher. The
         // previous case is the mirror image: entry right present, profile's right absent,
         // refused.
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

TEST(GrilleAbsRetEleveRegles, ADayIsFullWhenEveryWorkedPlaceHoldsAnAbsenceStartingOnTheReason) {
  constexpr int32_t M = VALEUR_ABSENCE_MIXTE;
  // Only the first place is compared with the reason; the others just need an absence, whatever
  // its reason. So {4, 7, 7} is full for reason 4 but {7, 4, 4} is not. The value -1 means no
  // absence and M means mixed, and either one breaks the day. An empty list is not full, although
  // no place in it fails.
  struct Cas {
    const char* nom;
    std::vector<int32_t> valeurs;
    int32_t motif;
    bool plein;
  } const cas[] = {
      {"every place, the reason", {4, 4, 4}, 4, true},
      {"the rest of another reason", {4, 7, 7}, 4, true},
      {"a place without absence", {4, -1, 4}, 4, false},
      {"students or weeks that differ", {4, M, 4}, 4, false},
      {"the first place of another reason", {7, 4, 4}, 4, false},
      {"reason not yet known", {0, 0}, 0, true},
      {"no worked place", {}, 4, false},
  };
  for (const Cas& c : cas) EXPECT_EQ(EstJourCompletGrille(c.valeurs, c.motif), c.plein) << c.nom;
}

TEST(GrilleAbsRetEleveRegles, TheWeekChoiceStaysInTheYear) {
  const auto domaine = [](std::initializer_list<int32_t> l) {
    TypeDomaineHebdomadaire d;
    for (int32_t s : l) d.Ajouter(s);
    return d;
  };
  // The weeks move together or not at all: for {40, 44} moved by 1, week 44 would become 45, past
  // the last week, so 40 stays too.
  struct Cas {
    const char* nom;
    TypeDomaineHebdomadaire avant;
    int32_t decalage;
    bool bouge;
    TypeDomaineHebdomadaire apres;
  } const cas[] = {
      {"next", domaine({3}), 1, true, domaine({4})},
      {"previous, two weeks", domaine({3, 4}), -1, true, domaine({2, 3})},
      {"before week 1", domaine({1}), -1, false, domaine({1})},
      {"past the year's last week", domaine({40, 44}), 1, false, domaine({40, 44})},
      {"no week", domaine({}), 1, false, domaine({})},
  };
  for (const Cas& c : cas) {
    // The shift changes its argument in place, hence the copy; when it returns false the domain
    // must come back unchanged.
    TypeDomaineHebdomadaire d = c.avant;
    EXPECT_EQ(DecalerSemainesAffichees(d, c.decalage, 44), c.bouge) << c.nom;
    EXPECT_EQ(d, c.apres) << c.nom;
  }
  // Today's week outside the base's year: the page opens on the year's first week.
  EXPECT_EQ(SemainesOuverture(domaine({12}), 44), domaine({12}));
  EXPECT_EQ(SemainesOuverture(domaine({}), 44), domaine({})) << "no week chosen stays so";
  // Week 50 is beyond the 44 weeks of the year, so week 1 takes its place; an empty choice is not
  // treated as out of range.
  EXPECT_EQ(SemainesOuverture(domaine({50}), 44), domaine({1}));
}

TEST(GrilleAbsRetEleveRegles, TheReportCardHalfDaysTyped) {
  // The result is in hundredths, with comma and point both accepted. Further decimals are cut, not
  // rounded: 1,239 gives 123. An empty text or a dash is a valid zero, whereas -1 signals a
  // refused entry, such as a negative number, trailing letters or anything above 99.
  struct Cas {
    const char* texte;
    int32_t centiemes;
  } const cas[] = {
      {"1,5", 150}, {"2.25", 225}, {"0,00", 0}, {"-", 0}, {"", 0}, {"99", 9900},
      {"1,239", 123}, {"99,01", -1}, {"-1", -1}, {"abc", -1}, {"1,5x", -1},
  };
  for (const Cas& c : cas) EXPECT_EQ(LireDemiJourneesBulletinSaisies(c.texte), c.centiemes) << c.texte;
}

TEST(GrilleAbsRetEleveRegles, TheTeachersWindowByKindOfRow) {
  // Today Wednesday 10/09/2008, the last school day before it Tuesday 09/09.
  const TDateTime j = EncoderDate(2008, 9, 10), v = EncoderDate(2008, 9, 9);
  using F = TFenetreProfesseur;
  // For a dated kind, the row's period has to touch the days from v to j, 9 to 10 September here.
  // An absence from v - 3 to v touches it, one ending on v - 1 does not, and one starting on j + 1
  // is too late. SansFenetre is accepted even a month back.
  struct Cas {
    const char* nom;
    F genre;
    TDateTime debut, fin;
    bool dedans;
  } const cas[] = {
      {"absence today", F::Absence, j, j, true},
      {"absence ended on the day before", F::Absence, v - 3, v, true},
      {"absence ended before that", F::Absence, v - 3, v - 1, false},
      {"absence starting tomorrow", F::Absence, j + 1, j + 2, false},
      {"meal absence the day before", F::AbsenceRepas, v, v, true},
      {"meal absence before that", F::AbsenceRepas, v - 1, v - 1, false},
      {"meal absence tomorrow", F::AbsenceRepas, j + 1, j + 1, false},
      {"boarding absence across today", F::AbsenceInternat, v - 5, j + 3, true},
      {"boarding absence ended before", F::AbsenceInternat, v - 5, v - 2, false},
      {"lateness today", F::Retard, j, j, true},
      {"lateness on the day before", F::Retard, v, v, true},
      {"lateness a week ago", F::Retard, j - 7, j - 7, false},
      {"exclusion a month ago", F::SansFenetre, j - 30, j - 30, true},
  };
  for (const Cas& c : cas) EXPECT_EQ(EstDansFenetreProfesseur(c.genre, c.debut, c.fin, j, v), c.dedans) << c.nom;
}

TEST(GrilleAbsRetEleveRegles, AnInfirmaryVisitKeepsWithinTheDaysWorkedHours) {
  const TDateTime jour = EncoderDate(2008, 9, 10);
  // Hours are fractions of a day, so they can be added directly to a date.
  const double h8 = 8 / 24.0, h13 = 13 / 24.0, h17 = 17 / 24.0;
  // A half-day not worked moves one bound to the start of the afternoon: the lower bound when the
  // morning is off, the upper one when the afternoon is off.
  struct Cas {
    const char* nom;
    bool matin, apresMidi;
    double inf, sup;
  } const cas[] = {
      {"whole day", true, true, h8, h17},
      {"morning not worked", false, true, h13, h17},
      {"afternoon not worked", true, false, h8, h13},
  };
  for (const Cas& c : cas) {
    THorairesJournee h;
    h.DebutJournee = h8, h.FinJournee = h17, h.DebutApresMidi = h13;
    h.MatinOuvre = c.matin, h.ApresMidiOuvre = c.apresMidi;
    TDateTime inf = 0, sup = 0;
    // The visit's own time, 0.4 of a day or 09:36, must drop out: the bounds are built on its date
    // alone, even when the visit falls outside them.
    DonnerBornesPassageInfirmerie(jour + 0.4, h, inf, sup);
    EXPECT_DOUBLE_EQ(inf, jour + c.inf) << c.nom;
    EXPECT_DOUBLE_EQ(sup, jour + c.sup) << c.nom;
  }
}

TEST(GrilleAbsRetEleveRegles, TheLatenessDurationTyped) {
  struct Cas {
    const char* texte;
    // Anything unreadable or negative becomes 0, so the caller cannot tell it from a typed 0.
    // Large values stop at 65535, the highest 16-bit number, instead of wrapping round.
    uint32_t minutes;
  } const cas[] = {{"10", 10}, {"0", 0}, {"-3", 0}, {"", 0}, {"abc", 0}, {"99999", 65535}};
  for (const Cas& c : cas) EXPECT_EQ(LireDureeRetardSaisie(c.texte), c.minutes) << c.texte;
}

}  // namespace
}  // namespace korvale
