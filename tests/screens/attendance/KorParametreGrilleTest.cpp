// The attendance parameters' rules: the time grid's size, midday and first weekday, and what the
// records stored by place or by time become when the start of the day moves or the grid changes.
#include "screens/attendance/KorParametreGrille.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/reference/KorLibellesHeures.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorTexteLong.h"
#include "domain/schoollife/KorAbsenceCalculs.h"
#include "domain/schoollife/KorPassageInfirmerie.h"
#include "domain/schoollife/KorProgrammationPunition.h"
#include "domain/schoollife/KorPunition.h"
#include "domain/structure/KorCours.h"
#include "network/transport/HorlogeTransport.h"
#include "platform/AffichageMessage.h"
#include "tests/domain/schoollife/PunitionsDeTest.h"
#include "tests/domain/schoollife/RetardsDeTest.h"
#include "tests/screens/attendance/GrilleAbsenceDeTest.h"

namespace korvale {
namespace {

// Times are fractions of a day, so 7 * HEURE is 07:00 and 8 * HEURE + 30 * MINUTE_GRILLE is 08:30.
constexpr double HEURE = 1.0 / 24, MINUTE_GRILLE = 1.0 / 1440;

// A grid of ten 1-hour places a day from 08:00 (afternoon from place 5) over the absence tests'
// calendar: day d of the year holds the places 10 d to 10 d + 9.
void GrilleDixHeures() { essai::DefinirGrilleHoraireDeTest(60, 10, 5, 5); }

// Stores records for one student on the ten-hour grid, moves the start of the day or changes the
// grid, then reads the places back. Questions to the user go to a recording display whose answer a
// test can choose.
class DecalageHoraire : public essai::RetardsDeTest {
 protected:
  // The long texts and infirmary visits are initialised in addition to the parent's tables; the
  // visit test creates records in the latter.
  void AvantBase() override {
    RetardsDeTest::AvantBase();
    InitialiserTexteLong();
    InitialiserPassageInfirmerie();
  }
  void SetUp() override {
    RetardsDeTest::SetUp();
    CalendrierDeTest();
    GrilleDixHeures();
    essai::ViderGrilleAbsenceDeTest();
    // From here on a confirmation is recorded in afficheur.messages and answered by
    // afficheur.reponse, so no test waits for a user.
    DefinirAfficheurMessages(&afficheur);
    eleve = NouvelEleve("DURAND");
  }
  void TearDown() override {
    // The display is a member of this fixture and must be unhooked before it is destroyed.
    DefinirAfficheurMessages(nullptr);
    essai::ViderGrilleAbsenceDeTest();
    RetardsDeTest::TearDown();
  }
  // Unsigned, as the places in the stored records are; Y(3, 4) is 34, Thursday at 12:00.
  static uint32_t Y(int32_t jour, int32_t creneau) { return uint32_t(10 * jour + creneau); }
  // Day 0 is Monday 1 September 2008, so Jour(1) is the Tuesday, at midnight.
  static TDateTime Jour(int32_t jour) { return EncoderDate(2008, 9, 1) + jour; }
  // Both ends are included: places 10 to 12 cover 08:00 to 10:59. The comparison lets whole
  // vectors of ranges be checked at once.
  struct TPlage {
    uint32_t Debut, Fin;
    bool operator==(const TPlage&) const = default;
  };
  // Reads the table afresh at each call, so it shows deletions as well as moves. The expected
  // lists rely on the order in which AbsencesDeEleve returns the student's absences.
  std::vector<TPlage> Absences() {
    std::vector<TPlage> plages;
    for (uint32_t a : AbsencesDeEleve(eleve)) plages.push_back({Absence(a).PlaceDebut, Absence(a).PlaceFin});
    return plages;
  }
  std::vector<uint32_t> Retards() {
    std::vector<uint32_t> places;
    for (uint32_t r : RetardsDeEleve(eleve)) places.push_back(Retard(r).Place);
    return places;
  }
  essai::TAfficheurEssai afficheur;
  uint32_t eleve = 0;
};

// A start and an end follow different rules at the day's edge. Place 10 moved by -1 stays at 10 as
// a start, but falls to 9 as an end, which puts it before its start and shows that nothing of the
// range is left in that day.
TEST_F(DecalageHoraire, APlaceMovesInsideItsDay) {
  struct Cas {
    int64_t place;
    int32_t delta;
    bool fin;
    int64_t attendu;
  };
  const std::vector<Cas> cas = {
      {12, 1, false, 13},  {12, -2, false, 10}, {10, -1, false, 10},  // a start stays in its day
      {10, -1, true, 9},                                            // an end falls before its day
      {19, 1, false, 20},                                           // past the last place: the next day's
      {15, 0, true, 15},
  };
  for (const Cas& c : cas) EXPECT_EQ(DecalerPlaceDansJour(c.place, c.delta, c.fin), c.attendu) << c.place << c.delta;
  // The shift is the old start minus the new one, in whole places of 60 minutes, with the fraction
  // dropped toward zero: 06:30 for 08:00 is 1.5 places and gives 1, 08:30 is -0.5 and gives 0.
  struct Heures {
    double nouveau, ancien;
    int32_t delta;
  };
  for (Heures h : {Heures{7 * HEURE, 8 * HEURE, 1}, Heures{9 * HEURE, 8 * HEURE, -1},
                   Heures{8 * HEURE + 30 * MINUTE_GRILLE, 8 * HEURE, 0}, Heures{6 * HEURE + 30 * MINUTE_GRILLE, 8 * HEURE, 1}})
    EXPECT_EQ(DonnerDecalagePlaces(h.nouveau, h.ancien), h.delta) << h.nouveau;
}

// Starting at 07:00 instead of 08:00 adds one place to each record: what was place 0 at 08:00 is
// now place 1. The ten places then end at 17:00.
TEST_F(DecalageHoraire, AnEarlierStartMovesRecordsToKeepTheirClockTime) {
  ASSERT_NE(NouvelleAbsence(eleve, Y(1, 0), Y(1, 2)), 0u);
  ASSERT_NE(NouvelleAbsence(eleve, Y(2, 8), Y(3, 9)), 0u);
  ASSERT_NE(NouveauRetard(eleve, Y(4, 3)), 0u);
  ASSERT_NE(NouveauRetard(eleve, Y(4, 9)), 0u);  // 17:00, no place from 07:00
  // The evaluation counts the records that would be lost, not those that move. Both absences
  // survive, so only the lateness at 17:00 is counted, and the question names that kind alone.
  const TBilanDecalage bilan = EvaluerDecalageHoraire(7 * HEURE, 8 * HEURE);
  EXPECT_EQ(bilan.Absences, 0);
  EXPECT_EQ(bilan.Retards, 1);
  EXPECT_TRUE(ConfirmerDecalageHoraire(7 * HEURE, 8 * HEURE));
  ASSERT_EQ(afficheur.messages.size(), 1u);
  EXPECT_NE(afficheur.messages[0].find("retards"), std::string::npos);
  EXPECT_EQ(afficheur.messages[0].find("absences"), std::string::npos);
  // Evaluating and confirming change no record; this call does the shift.
  DecalerDonneesHoraires(7 * HEURE, 8 * HEURE);
  // A place pushed past its day's end is not moved to the next day: the absence keeps its last
  // place of day 3, the lateness goes.
  EXPECT_EQ(Absences(), (std::vector<TPlage>{{Y(1, 1), Y(1, 3)}, {Y(2, 9), Y(3, 9)}}));
  EXPECT_EQ(Retards(), std::vector<uint32_t>{Y(4, 4)});
}

// Starting at 09:00 takes one place off. The absence on place 0 alone is lost, the one on places 0
// to 2 keeps its start and ends at 1, and the lateness on place 4 goes to 3.
TEST_F(DecalageHoraire, ALaterStartDeletesWhatNoLongerHasAPlaceAfterConfirmation) {
  ASSERT_NE(NouvelleAbsence(eleve, Y(1, 0), Y(1, 0)), 0u);
  ASSERT_NE(NouvelleAbsence(eleve, Y(2, 0), Y(2, 2)), 0u);
  ASSERT_NE(NouvelleAbsence(eleve, Y(5, 0), PLACE_ABSENCE_OUVERTE), 0u);
  ASSERT_NE(NouveauRetard(eleve, Y(3, 0)), 0u);
  ASSERT_NE(NouveauRetard(eleve, Y(3, 4)), 0u);
  // Refused: nothing is shifted by the caller, and nothing changed by the question.
  afficheur.reponse = 7;  // no
  EXPECT_FALSE(ConfirmerDecalageHoraire(9 * HEURE, 8 * HEURE));
  ASSERT_EQ(afficheur.messages.size(), 1u);
  EXPECT_NE(afficheur.messages[0].find("absences/retards"), std::string::npos);
  EXPECT_EQ(Absences().size(), 3u);
  EXPECT_EQ(Retards().size(), 2u);
  // Called in spite of the refusal, since the shift itself asks nothing: honouring the answer is
  // up to the caller.
  DecalerDonneesHoraires(9 * HEURE, 8 * HEURE);
  // The open absence keeps its end marker, which is not a place and must not be shifted; its
  // start, already first of the day, stays too.
  EXPECT_EQ(Absences(), (std::vector<TPlage>{{Y(2, 0), Y(2, 1)}, {Y(5, 0), PLACE_ABSENCE_OUVERTE}}));
  EXPECT_EQ(Retards(), std::vector<uint32_t>{Y(3, 3)});
  // Nothing left to lose: no question.
  afficheur.messages.clear();
  // The prepared answer is still no, so a true result shows that equal starts are accepted without
  // asking.
  EXPECT_TRUE(ConfirmerDecalageHoraire(8 * HEURE, 8 * HEURE));
  EXPECT_TRUE(afficheur.messages.empty());
}

// Visits are stored by clock time, so a new start never moves them; it can only cut off what lies
// before 09:00. A visit from 08:30 to 09:00 would be left with no length and goes, one from 08:30
// to 09:30 now begins at 09:00.
TEST_F(DecalageHoraire, VisitsBeforeTheNewStartGoTheOthersStartWithTheDay) {
  struct Cas {
    const char* nom;
    // Decimal hours: 8.2 is 08:12 and 9.5 is 09:30.
    double depart, retour;  // hours of day 1; 0: not back
    bool reste;
    double departApres, retourApres;
  };
  const std::vector<Cas> cas = {
      {"back before the new start", 8.2, 8.8, false, 0, 0},
      {"back at the new start", 8.5, 9, false, 0, 0},
      {"not back, gone before the new start", 8.5, 0, false, 0, 0},
      {"crossing the new start", 8.5, 9.5, true, 9, 9.5},
      {"not back, gone after the new start", 10, 0, true, 10, 0},
      {"inside the new day", 10, 11, true, 10, 11},
  };
  std::vector<uint32_t> passages;
  for (const Cas& c : cas) {
    // One student each: a student's visits may not overlap.
    const uint32_t visiteur = NouvelEleve(std::string("ELEVE") + char('A' + passages.size()));
    ASSERT_TRUE(CreerPassageInfirmerie(visiteur, Jour(1) + c.depart * HEURE)) << c.nom;
    if (c.retour != 0) {
      // Acts on the current visit, the one just created, so it must come before the next creation.
      ASSERT_TRUE(ModifierHeureRetourPassageInfirmerie(Jour(1) + c.retour * HEURE)) << c.nom;
    }
    passages.push_back(TablePassageInfirmerie().NumeroCourant());
  }
  // The three rows marked as not kept; counting comes first, because the shift deletes them.
  EXPECT_EQ(EvaluerDecalageHoraire(9 * HEURE, 8 * HEURE).Passages, 3);
  DecalerDonneesHoraires(9 * HEURE, 8 * HEURE);
  for (size_t i = 0; i < cas.size(); ++i) {
    const Cas& c = cas[i];
    // An assertion, because the record is read just below and a deleted one would give nothing to
    // compare.
    ASSERT_EQ(TablePassageInfirmerie().Existe(passages[i]), c.reste) << c.nom;
    if (!c.reste) continue;
    const auto v = CopieArticle<TArticlePassageInfirmerie>(TablePassageInfirmerie(), passages[i]);
    // Dates are floating-point days; 1e-9 of a day is under a tenth of a millisecond.
    EXPECT_NEAR(v.HeureDepart, Jour(1) + c.departApres * HEURE, 1e-9) << c.nom;
    // A visit without return keeps 0 there and must not receive a date.
    EXPECT_NEAR(v.HeureRetour, c.retourApres == 0 ? 0 : Jour(1) + c.retourApres * HEURE, 1e-9) << c.nom;
    if (v.HeureRetour != 0) {
      EXPECT_LT(v.HeureDepart, v.HeureRetour) << c.nom;
    }
  }
}

// Ready-made answers, written as plain functions because the table below stores them as function
// pointers.
bool Oui() { return true; }
bool Non() { return false; }

// The new start either moves every label or only stretches place 0. Moving every label to 07:00
// puts midday, still 13:00, at place 6 and the absence at 1 to 3. From 10:00 midday is at place 3,
// and the absence shrinks to place 0: its end goes from 2 to 0 and its start cannot go lower.
TEST_F(DecalageHoraire, TheStartOfTheDayMovesEveryLabelOrPlaceZeroAlone) {
  ASSERT_NE(NouvelleAbsence(eleve, Y(1, 0), Y(1, 2)), 0u);
  struct Cas {
    const char* texte;
    bool (*repercuter)();
    TResultatDebutJournee attendu;
    const char *debut0, *debut1;
    int32_t miJournee;
    std::vector<TPlage> absences;  // after the close
  };
  const std::vector<Cas> cas = {
      {"07:00", Oui, rdjModifie, "07h00", "08h00", 6, {{Y(1, 1), Y(1, 3)}}},
      // Place 0 alone grows: every other place keeps its time, so the records keep their places.
      {"07:00", Non, rdjModifie, "07h00", "09h00", 5, {{Y(1, 0), Y(1, 2)}}},
      // Not before place 1: every label follows, without a question.
      {"10:00", Non, rdjModifie, "10h00", "11h00", 3, {{Y(1, 0), Y(1, 0)}}},
      {"08:00", Oui, rdjInchange, "08h00", "09h00", 5, {{Y(1, 0), Y(1, 2)}}},
      {"25:00", Oui, rdjNonValide, "08h00", "09h00", 5, {{Y(1, 0), Y(1, 2)}}},
  };
  for (const Cas& c : cas) {
    // Each row starts from the same grid and the same absence, since the row before may have
    // changed both.
    GrilleDixHeures();
    const uint32_t a = AbsencesDeEleve(eleve)[0];
    // ModifierAbsence writes to the current absence, so the table is placed on it first.
    ASSERT_TRUE(PositionnerAbsence(a));
    TArticleAbsence remise = AbsenceCourante();
    remise.PlaceDebut = Y(1, 0);
    remise.PlaceFin = Y(1, 2);
    ASSERT_TRUE(ModifierAbsence(remise));
    // Holds the grid as it was before the edit. It must be taken after the reset and before the
    // change, because the close compares the two to decide how records move.
    const TCopieParametreGrille copie = CopierParametreGrille();
    EXPECT_EQ(ModifierDebutJourneeGrille(c.texte, copie.PremierDebut, c.repercuter), c.attendu) << c.texte;
    EXPECT_EQ(DonnerLibelleHeurePlace(0), c.debut0) << c.texte;
    EXPECT_EQ(DonnerLibelleHeurePlace(1), c.debut1) << c.texte;
    EXPECT_EQ(ParametresBase().GrilleHoraire.PremierePlaceApresMidi, c.miJournee) << c.texte;
    // Until this call only the labels and midday have changed; the records follow now.
    AppliquerFermetureParametreGrille(copie);
    EXPECT_EQ(Absences(), c.absences) << c.texte;
  }
}

// A start time typed over a row title: between the starts of its neighbours; the last title is
// the end of the day, which may not go before the start of the last place.
TEST_F(DecalageHoraire, AStartTimeStaysBetweenItsNeighbours) {
  // Place 4 starts at 12:00 between 11:00 and 13:00, and both limits are refused, as are texts
  // that give no time. Title 10 is the end of the day: 17:30 is accepted as an earlier end, 17:00
  // is refused because the last place starts then. Place 0 is refused here, its start being
  // changed by ModifierDebutJourneeGrille, and place 11 has no title.
  const struct {
    int32_t place;
    const char* texte;
    TResultatDebutJournee resultat;
    const char* debut;  // the place's start label afterwards
    bool finAvancee;
  } cas[] = {
      {4, "12:10", rdjModifie, "12h10", false},   {4, "11:00", rdjNonValide, "12h00", false},
      {4, "13:00", rdjNonValide, "12h00", false}, {4, "12:00", rdjInchange, "12h00", false},
      {4, "25:00", rdjNonValide, "12h00", false}, {4, "midi", rdjNonValide, "12h00", false},
      {10, "17:30", rdjModifie, "17h30", true},   {10, "18:30", rdjModifie, "18h30", false},
      {10, "17:00", rdjNonValide, "18h00", false}, {0, "07:00", rdjNonValide, "08h00", false},
      {11, "19:00", rdjNonValide, "", false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(std::to_string(c.place) + " " + c.texte);
    GrilleDixHeures();
    // Set to true only when the end of the day moves earlier, as the row at 17:30 expects.
    bool finAvancee = false;
    EXPECT_EQ(ModifierHeurePlaceGrille(c.place, c.texte, finAvancee), c.resultat);
    EXPECT_EQ(finAvancee, c.finAvancee);
    // Place 11 is beyond the last label, so there is nothing to read back.
    if (c.place <= 10) {
      EXPECT_EQ(DonnerLibelleHeurePlace(c.place), c.debut);
      // Place 0 has no place before it whose end could be checked.
      if (c.place > 0) {
        EXPECT_EQ(DonnerLibelleFinPlace(c.place - 1), c.debut) << "the place before ends there";
      }
    }
    EXPECT_EQ(DonnerLibelleHeurePlace(3), "11h00") << "the neighbours stay";
  }
}

// The two arguments are the sequences in a day and the places in each: 10 * 4 = 40 places of 60 /
// 4 = 15 minutes. Midday keeps its clock time, not its number: five hours after 08:00 are 20
// places.
TEST_F(DecalageHoraire, TheGridsSizeKeepsTheMiddayClockTime) {
  // 1 hour to 15 minutes over 10 sequences: 40 places a day, 280 a week, midday 13:00 at 20.
  ASSERT_TRUE(ChangerTailleGrilleHoraire(10, 4));
  // A reference, so the checks after the second change and after the refusals see the grid as it
  // then is.
  const TGrilleHoraire& g = ParametresBase().GrilleHoraire;
  EXPECT_EQ(g.PlacesParJour, 40);
  EXPECT_EQ(g.PlacesParSemaine, 280);
  // 40 places on each of the five worked days; the 280 above count all seven.
  EXPECT_EQ(g.PlacesParSemaineOuvree, 200);
  EXPECT_EQ(g.PasHoraire, 15);
  EXPECT_EQ(g.PremierePlaceApresMidi, 20);
  EXPECT_EQ(DonnerLibelleHeurePlace(20), "13h00");
  EXPECT_EQ(DonnerPasHoraireGrille(), 2);
  // 24 sequences of 10 minutes: 144 places, 145 labels (the last the day's end).
  ASSERT_TRUE(ChangerTailleGrilleHoraire(24, 6));
  EXPECT_EQ(g.PlacesParJour, 144);
  EXPECT_EQ(DonnerLibelleHeurePlace(0), "08h00");
  // Labels wrap at midnight: 143 places of 10 minutes are 23 h 50 after 08:00, which reads 07:50.
  EXPECT_EQ(DonnerLibelleHeurePlace(143), "07h50");
  EXPECT_EQ(DonnerLibelleHeurePlace(144), "08h00");
  // A day has one label more than it has places, so entry 144 exists and 145 gives a null pointer.
  EXPECT_NE(EntreeHeurePlace(144, false), nullptr);
  EXPECT_EQ(EntreeHeurePlace(145, false), nullptr);
  // Each pair breaks one limit: 1 and 25 sequences, then 0 and 7 places in a sequence. A refusal
  // leaves the grid as it was.
  for (auto taille : {std::pair{1, 2}, std::pair{25, 1}, std::pair{10, 0}, std::pair{10, 7}})
    EXPECT_FALSE(ChangerTailleGrilleHoraire(taille.first, taille.second));
  EXPECT_EQ(g.PlacesParJour, 144);
}

// Halving the step doubles the places of a day to 20. The lateness at 11:00, three hours after the
// start, becomes slot 6 of day 2. The absence starts at slot 1 * 2 = 2 and ends at 5, the last
// half-hour of its former slot 2.
TEST_F(DecalageHoraire, ResizingTheGridBringsRecordsToTheirClockTime) {
  ASSERT_NE(NouveauRetard(eleve, Y(2, 3)), 0u);  // 11:00
  ASSERT_NE(NouvelleAbsence(eleve, Y(3, 1), Y(3, 2)), 0u);  // 09:00 to 10:59
  const TCopieParametreGrille copie = CopierParametreGrille();
  ASSERT_TRUE(ChangerTailleGrilleHoraire(10, 2));
  AppliquerFermetureParametreGrille(copie);
  EXPECT_EQ(Retards(), std::vector<uint32_t>{uint32_t(20 * 2 + 6)});
  EXPECT_EQ(Absences(), (std::vector<TPlage>{{20 * 3 + 2, 20 * 3 + 5}}));
}

// The same grid with another midday: an absence counted by the former split is counted again on
// the new one; a count typed by hand stays.
TEST_F(DecalageHoraire, ANewMiddayCountsTheAbsencesHalfDaysAgain) {
  // Slots 3 and 4 are morning, 5 and 6 afternoon while midday is at place 5; each half-day counts
  // for 100, hence the 200 below.
  const uint32_t compte = NouvelleAbsence(eleve, Y(1, 3), Y(1, 6));  // Tuesday 11:00 to 14:59
  const uint32_t saisie = NouvelleAbsence(eleve, Y(3, 3), Y(3, 6));  // Thursday, the same hours
  ASSERT_NE(compte, 0u);
  ASSERT_NE(saisie, 0u);
  // The calculation and the change that follows both work on the current absence, so the table is
  // placed on it first.
  ASSERT_TRUE(PositionnerAbsence(compte));
  ASSERT_EQ(CalculerDemiJourneesBulletin(), 200) << "a morning and an afternoon";
  ASSERT_TRUE(ModifierDemiJourneesBulletinAbsence(200));
  ASSERT_TRUE(PositionnerAbsence(saisie));
  // Differs from the 200 that the grid gives for these hours, which makes it a count typed by
  // hand.
  ASSERT_TRUE(ModifierDemiJourneesBulletinAbsence(700));
  const TCopieParametreGrille copie = CopierParametreGrille();
  // With the afternoon from slot 8, slots 3 to 6 are all morning, so one half-day is left.
  ASSERT_TRUE(ModifierMiJourneeGrille(8));  // the afternoon from 16:00
  AppliquerFermetureParametreGrille(copie);
  EXPECT_EQ(Absence(compte).DemiJournees, 100) << "a morning only";
  EXPECT_EQ(Absence(saisie).DemiJournees, 700);
  EXPECT_EQ(Absences(), (std::vector<TPlage>{{Y(1, 3), Y(1, 6)}, {Y(3, 3), Y(3, 6)}})) << "no place moves";
}

// Choosing a weekday that is not worked as the first of the week also makes it worked: Sunday is
// day 6, its half-days are entries 12 and 13, and the count goes from 5 to 6.
TEST_F(DecalageHoraire, TheFirstWeekdayBecomesWorkedAndHalfDaysToggle) {
  ChoisirPremierJourSemaineGrille(1);  // Sunday, not worked
  const TParametresBase& b = ParametresBase();
  EXPECT_EQ(b.PremierJourSemaine, 1);
  EXPECT_EQ(b.JoursOuvres[6], 1);
  EXPECT_EQ(b.DemiJourneesOuvrees[12], 1);
  EXPECT_EQ(b.DemiJourneesOuvrees[13], 1);
  EXPECT_EQ(b.GrilleHoraire.NombreJoursOuvres, 6);
  // Columns start at the chosen first day and show worked days only: Sunday is column 0, Monday
  // column 1, Friday column 5. Saturday has no column, so column 6 gives -1.
  EXPECT_EQ(JourDeColonneGrille(0), 6);
  EXPECT_EQ(JourDeColonneGrille(1), 0);
  EXPECT_EQ(JourDeColonneGrille(6), -1);
  // Wednesday's afternoon (column 3 from Sunday), not worked, becomes worked and back.
  ASSERT_TRUE(BasculerDemiJourneeGrille(3, false));
  // Column 3 is Wednesday, day 2, and its afternoon is entry 2 * 2 + 1 = 5. The second argument is
  // false for the afternoon.
  EXPECT_EQ(b.DemiJourneesOuvrees[5], 1);
  ASSERT_TRUE(BasculerDemiJourneeGrille(3, false));
  EXPECT_EQ(b.DemiJourneesOuvrees[5], 0);
  EXPECT_FALSE(BasculerDemiJourneeGrille(6, true));
}

// A value from 0 to 65535 is stored, both limits included; another is refused and the former one
// stays. The refused values come first, while the 5 set below is still there to be found.
TEST_F(DecalageHoraire, TheDefaultLatenessStaysWithinSixteenBits) {
  struct Cas {
    // Wider than the stored value, so -1 and 65536 reach the check without being cut.
    int64_t minutes;
    bool accepte;
    int32_t stocke;
  };
  ParametresBase().DureeRetardParDefaut = 5;
  for (Cas c : {Cas{-1, false, 5}, Cas{65536, false, 5}, Cas{0, true, 0}, Cas{65535, true, 65535}, Cas{12, true, 12}}) {
    EXPECT_EQ(ModifierDureeRetardDefaut(c.minutes), c.accepte) << c.minutes;
    EXPECT_EQ(ParametresBase().DureeRetardParDefaut, c.stocke) << c.minutes;
  }
}

// Exclusions from class move or go as lateness do; a schedule without place of execution stays.
class DecalagePunitions : public essai::PunitionsDeTest {
 protected:
  void SetUp() override {
    PunitionsDeTest::SetUp();
    // Laid after the parent's preparation, so the punishments are placed on the same ten-hour grid
    // as in the tests above.
    GrilleDixHeures();
    DefinirAfficheurMessages(&afficheur);
  }
  void TearDown() override {
    // The display goes away with the fixture, so the pointer to it is cleared first.
    DefinirAfficheurMessages(nullptr);
    PunitionsDeTest::TearDown();
  }
};

// The start moves from 08:00 to 09:00, one place less. The exclusion on 12, day 1 at 10:00, goes
// to 11; the one on 20, first place of day 2, has no place left and is deleted.
TEST_F(DecalagePunitions, ExclusionsMoveInTheirDaySchedulesWithoutPlaceStay) {
  const uint32_t eleve = Eleve("DURAND");
  const uint32_t exclusion = Nature(0);
  TArticlePunition p = Modele(eleve, exclusion);
  p.PlaceExclusion = 12;
  p.DureePunition = 1;
  const uint32_t deplacee = Punition(p);
  // The same model serves twice; only the place differs, so the place alone decides which
  // exclusion is kept.
  p.PlaceExclusion = 20;
  const uint32_t perdue = Punition(p);
  ASSERT_NE(deplacee, 0u);
  ASSERT_NE(perdue, 0u);
  const uint32_t retenue = Punition(Modele(eleve, Nature(1)));
  ASSERT_NE(retenue, 0u);
  ASSERT_TRUE(CreerProgrammationPunition(retenue, nullptr, 0));
  const uint32_t sansPlace = TableProgrammationPunition().NumeroCourant();
  ASSERT_TRUE(CreerProgrammationPunition(retenue, nullptr, 0));
  const uint32_t avecPlace = TableProgrammationPunition().NumeroCourant();
  // Sets the place on the current schedule, the second one created; the first keeps 0.
  ASSERT_TRUE(ModifierPlaceExecutionProgrammationPunition(3, nullptr, 0));
  EXPECT_EQ(EvaluerDecalageHoraire(9 * HEURE, 8 * HEURE).Punitions, 1);
  DecalerDonneesHoraires(9 * HEURE, 8 * HEURE);
  EXPECT_TRUE(TablePunition().Existe(deplacee));
  EXPECT_EQ(Lire(deplacee).PlaceExclusion, 11);
  EXPECT_FALSE(TablePunition().Existe(perdue));
  // 0 means no place here: it is neither shifted nor a reason to delete the schedule, while place
  // 3 becomes 2.
  EXPECT_EQ(Programmation(sansPlace).Place, 0);
  EXPECT_EQ(Programmation(avecPlace).Place, 2);
}

// A course is stored as a week place and a length in places, and both must be converted. With the
// day still starting at 08:00 and places half as long, place 13 becomes 26 and length 2 becomes 4.
TEST_F(DecalagePunitions, AResizedGridBringsTheCoursesToTheirClockTime) {
  const uint32_t classe = Classe("6A");
  // Returns the new course's number, or 0 when the creation is refused, which the assertion below
  // catches.
  const auto cours = [&](uint32_t place, uint32_t duree) {
    TArticleCours a{};
    a.Classe = classe;
    a.Place = place;
    a.Duree = duree;
    return CreerCours(a) ? TableCours().NumeroCourant() : 0;
  };
  const uint32_t matin = cours(13, 2);  // Tuesday 11:00 to 12:59
  // The course that touches the day's end: on the new grid it takes places 18 and 19, the last two
  // of Monday's 20, and must not run into Tuesday.
  const uint32_t soir = cours(9, 1);    // Monday 17:00, the day's last hour
  ASSERT_TRUE(matin && soir);
  // Taken before the resize: the close needs the old step to work out the clock time of each
  // stored place.
  const TCopieParametreGrille copie = CopierParametreGrille();
  ASSERT_TRUE(ChangerTailleGrilleHoraire(10, 2));  // places of 30 minutes
  EXPECT_EQ(CopieArticle<TArticleCours>(TableCours(), matin).Place, 13u) << "courses follow at close only";
  AppliquerFermetureParametreGrille(copie);
  const TArticleCours m = CopieArticle<TArticleCours>(TableCours(), matin);
  const TArticleCours s = CopieArticle<TArticleCours>(TableCours(), soir);
  EXPECT_EQ(m.Place, 26u);
  EXPECT_EQ(m.Duree, 4u);
  EXPECT_EQ(s.Place, 18u);
  EXPECT_EQ(s.Duree, 2u);
}

}  // namespace
}  // namespace korvale
