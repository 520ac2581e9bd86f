// The attendance row table: which items enter (periods by dates or by weeks, the teacher's open
// weeks), what a row holds per kind, the unique keys, the walks over one kind and the cell texts.
#include "screens/attendance/EcnAffRecapAbsRet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/screens/attendance/LignesAbsRetDeTest.h"

namespace korvale {
namespace {

using LignesAbsRetTest = essai::LignesAbsRetDeTest;

// The three absences separate the two ways of choosing a period. With dates an absence enters when
// it overlaps the days, bounds included; with weeks it enters when it meets the span from the
// first selected week to the last. An open absence has no stored end day, so by dates it reaches
// every later period tried here.
TEST_F(LignesAbsRetTest, AbsencesEnterByDatesOrByTheRangeOfSelectedWeeks) {
  const uint32_t m = NouveauMotif("Maladie");
  // Week 3 (days 14 to 20), weeks 3 to 4, and an open absence from week 10 (day 63).
  const uint32_t semaine3 = NouvelleAbsence(durand, Y(15, 0), Y(15, 9), m);
  const uint32_t semaines34 = NouvelleAbsence(durand, Y(18, 0), Y(22, 9), m);
  const uint32_t ouverte = NouvelleAbsence(durand, Y(63, 0), PLACE_ABSENCE_OUVERTE, m);
  struct Cas {
    const char* nom;
    bool surDates;
    int32_t premierJour, dernierJour;
    std::vector<int32_t> semaines;
    std::vector<uint32_t> attendues;
  };
  // The week case {1, 9} shows that gaps are filled: neither week holds an absence, yet the span 1
  // to 9 takes in weeks 3 and 4. The open absence begins in week 10 and stays out.
  const std::vector<Cas> cas = {
      {"the period's bounds are included", true, 15, 18, {}, {semaine3, semaines34}},
      {"a period ending before the open absence's start", true, 21, 62, {}, {semaines34}},
      {"the open absence enters once the period reaches its start", true, 63, 63, {}, {ouverte}},
      {"an open absence reaches every later period", true, 200, 210, {}, {ouverte}},
      {"one selected week", false, 0, 0, {4}, {semaines34}},
      {"the span meets the range from the first week to the last", false, 0, 0, {1, 9}, {semaine3, semaines34}},
      {"the open absence reaches today's week", false, 0, 0, {14}, {ouverte}},
      {"no week selected", false, 0, 0, {}, {}},
  };
  for (const Cas& c : cas) {
    Periode(c.premierJour, c.dernierJour);
    // The selection is emptied first, as weeks are only added afterwards and those of the previous
    // case would widen the span.
    essai::AfficherSemaines({});
    for (int32_t s : c.semaines) EtatAbsRet().SemainesAffichees.Ajouter(s);
    RemplirLignesAbsRet(carAbsences, c.surDates, {durand});
    std::vector<uint32_t> entrees;
    // Key 2 is read because it gives the rows by start place, the order in which the expected
    // records are listed.
    for (const TLigneAbsRet& l : Lignes(2)) entrees.push_back(+l.NumeroArticle);
    EXPECT_EQ(entrees, c.attendues) << c.nom;
  }
  // The open absence's row keeps the stored end; its end date is the last place up to today.
  Periode(63, 63);
  RemplirLignesAbsRet(carAbsences, true, {durand});
  ASSERT_EQ(Lignes().size(), 1u);
  // The row is copied, since the vector returned by Lignes() is gone at the end of this statement.
  const TLigneAbsRet l = Lignes()[0];
  // The end place keeps its open marker while DateFin gets a real day, so the two must not be
  // derived from each other. Day 91 is 13 full weeks after day 0, and the clock's time of day is
  // not carried into it.
  EXPECT_EQ(+l.PlaceFin, PLACE_LIGNE_OUVERTE);
  EXPECT_EQ(+l.DateDebut, Jour(63));
  EXPECT_EQ(+l.DateFin, Jour(91));  // Monday 01/12/2008, today
  EXPECT_EQ(+l.Motif, m);
  EXPECT_EQ(l.Genre, glaAbsence);
  EXPECT_EQ(+l.PositionEleve, DonnerPositionArticleXi(TableEleve().Xi(), durand, 1));
}

TEST_F(LignesAbsRetTest, SingleDayItemsEnterByTheirOwnWeekUpTo55) {
  const uint32_t r = NouveauRetard(durand, Y(15, 2));
  ASSERT_NE(r, 0u);
  ASSERT_TRUE(PositionnerRetard(r));
  essai::AfficherSemaines({});
  for (int32_t s = 1; s <= 55; ++s) EtatAbsRet().SemainesAffichees.Ajouter(s);
  struct Cas {
    uint32_t place;
    bool attendu;
  };
  // Weeks 3, 55 (its last place) and 56 (its first): a week past 55 is never selected.
  for (const Cas& c : {Cas{Y(15, 2), true}, Cas{uint32_t(55 * 70 - 1), true}, Cas{uint32_t(55 * 70), false}}) {
    // Only the current record in memory is changed, which tries a place without creating another
    // lateness.
    RetardCourant().Place = c.place;
    EXPECT_EQ(EstRetardDansPeriode(false), c.attendu) << c.place;
  }
  // Reading the lateness again brings back its stored place 152, which the checks below rely on in
  // place of the 3850 left by the loop.
  ASSERT_TRUE(PositionnerRetard(r));
  // Weeks 2 and 4 surround week 3 without selecting it; an absence of that week would enter here,
  // a lateness must not.
  essai::AfficherSemaines({2, 4});
  EXPECT_FALSE(EstRetardDansPeriode(false)) << "a lateness enters by its own week, not by a range";
  Periode(15, 15);
  EXPECT_TRUE(EstRetardDansPeriode(true));
  Periode(16, 20);
  EXPECT_FALSE(EstRetardDansPeriode(true));
}

TEST_F(LignesAbsRetTest, AStudentHasOneRowOfAKindPerStartPlace) {
  // The lateness and the absence start at the same place, 152, so only their kind can keep their
  // rows apart.
  const uint32_t r = NouveauRetard(durand, Y(15, 2));
  const uint32_t a = NouvelleAbsence(durand, Y(15, 2), Y(15, 4));
  ASSERT_NE(r, 0u);
  ASSERT_NE(a, 0u);
  Periode(15, 15);
  CreerLignesAbsRet(LignesAbsRet);
  // The row makers below are passed no student and no record, so the student, the lateness and the
  // absence must be made current beforehand.
  Courant(durand);
  // The same lateness met twice (as two records at one place would be) gives one row.
  ASSERT_TRUE(PositionnerRetard(r));
  AjouterLigneRetardPeriode(true);
  // The second row would have the same student, kind and start place, so the unique key turns it
  // away and the count stays at 1.
  AjouterLigneRetardPeriode(true);
  ASSERT_TRUE(PositionnerAbsence(a));
  AjouterLigneAbsencePeriode(true);
  EXPECT_EQ(CompterLignesDuGenre(glaRetard), 1);
  EXPECT_EQ(CompterLignesDuGenre(glaAbsence), 1);
  EXPECT_EQ(DonnerNombreArticlesXi(LignesAbsRet), 2u);
}

TEST_F(LignesAbsRetTest, MealAbsencesCountTheirMissedMeals) {
  // Validated (4) marks a missed meal; planned and actual marks alone do not.
  NouvelleAbsenceRepas(durand, 15, REPAS_PREVU | REPAS_EFFECTIF, REPAS_PREVU);
  NouvelleAbsenceRepas(durand, 16, REPAS_PREVU | REPAS_EFFECTIF | REPAS_VALIDE, REPAS_VALIDE);
  NouvelleAbsenceRepas(durand, 17, 0, REPAS_PREVU | REPAS_VALIDE);
  Periode(14, 20);
  RemplirLignesAbsRet(carAbsencesRepas, true, {durand});
  const std::vector<TLigneAbsRet> lignes = Lignes(2);
  ASSERT_EQ(lignes.size(), 2u);
  // Repas is a mask with 1 for midday and 2 for evening, while Nombre counts the meals: both on
  // day 16 give 3 and 2, the evening alone on day 17 gives 2 and 1.
  EXPECT_EQ(lignes[0].Repas, 3);
  EXPECT_EQ(+lignes[0].Nombre, 2u);
  // A meal has no slot of its own, so the row starts at the first place of its day, 160.
  EXPECT_EQ(+lignes[0].PlaceDebut, Y(16, 0));
  EXPECT_EQ(+lignes[0].DateFin, Jour(16));
  EXPECT_EQ(lignes[1].Repas, 2);
  EXPECT_EQ(+lignes[1].Nombre, 1u);
  // The sum adds Nombre over the rows, 2 + 1, and not the number of rows.
  EXPECT_EQ(SommerNombreDuGenre(glaAbsenceRepas), 3);
}

TEST_F(LignesAbsRetTest, TheKindChoiceDecidesWhichTablesAreRead) {
  const uint32_t m = NouveauMotif("Maladie");
  NouvelleAbsence(durand, Y(15, 0), Y(15, 4), m);
  NouveauRetard(durand, Y(16, 1));
  NouvelleAbsenceRepas(durand, 16, REPAS_VALIDE, 0);
  ASSERT_NE(NouvelleAbsenceInternat(durand, 15, 17), 0u);
  ASSERT_TRUE(CreerPassageInfirmerie(durand, Jour(16) + 10.0 / 24));
  Periode(14, 20);
  struct Cas {
    uint8_t choix;
    std::vector<int32_t> parGenre;  // rows of kinds 0 to 5
  };
  // The combined choice reads absences, latenesses, meals and boarding but leaves infirmary visits
  // out. The high bit 0x80 does not change the choice, and 6 selects no kind and gives an empty
  // table.
  const std::vector<Cas> cas = {
      {carAbsencesEtRetards, {1, 1, 1, 0, 0, 1}}, {carAbsences, {1, 0, 0, 0, 0, 0}},
      {carRetards, {0, 1, 0, 0, 0, 0}},           {carAbsencesRepas, {0, 0, 1, 0, 0, 0}},
      {carPassagesInfirmerie, {0, 0, 0, 0, 1, 0}}, {carAbsencesInternat, {0, 0, 0, 0, 0, 1}},
      {0x80 | carRetards, {0, 1, 0, 0, 0, 0}},    {6, {0, 0, 0, 0, 0, 0}},
  };
  for (const Cas& c : cas) {
    // Martin has no record, so he must add nothing to the counts.
    RemplirLignesAbsRet(c.choix, true, {durand, martin});
    std::vector<int32_t> parGenre;
    for (uint8_t g = 0; g <= 5; ++g) parGenre.push_back(CompterLignesDuGenre(g));
    EXPECT_EQ(parGenre, c.parGenre) << int(c.choix);
  }
  RemplirLignesAbsRet(carAbsencesInternat, true, {durand});
  ASSERT_EQ(Lignes().size(), 1u);
  // Both ends count: days 15, 16 and 17 make 3. The row's end place is the first place of the last
  // day, 170, not its last one.
  EXPECT_EQ(+Lignes()[0].Nombre, 3u);  // Monday to Wednesday
  EXPECT_EQ(+Lignes()[0].PlaceFin, Y(17, 0));
  // A student with nothing in the period has no row.
  RemplirLignesAbsRet(carAbsencesEtRetards, true, {martin});
  EXPECT_EQ(DonnerNombreArticlesXi(LignesAbsRet), 0u);
}

TEST_F(LignesAbsRetTest, AnInfirmaryRowCarriesItsTextsAndSortsByCompanion) {
  const uint32_t albert = NouvelEleve("albert");
  ASSERT_TRUE(CreerPassageInfirmerie(durand, Jour(15) + 10.0 / 24));
  // The companion and the comment are written to the current visit, so they must follow its
  // creation directly.
  ASSERT_TRUE(ModifierAccompagnateurPassageInfirmerie(martin));
  // The line break must come out as a single space, because the text is shown in one cell. The
  // escape \xEA is one byte and ends at the t, which is no hexadecimal digit.
  ASSERT_TRUE(ModifierCommentairePassageInfirmerie(0, "Mal de t\xEAte\r\nRepos"));
  ASSERT_TRUE(CreerPassageInfirmerie(durand, Jour(16) + 9.0 / 24));
  ASSERT_TRUE(ModifierAccompagnateurPassageInfirmerie(albert));
  essai::AfficherSemaines({3});
  RemplirLignesAbsRet(carPassagesInfirmerie, false, {durand});
  // Key 4 orders by the companion's name. A comparison of bytes would put the capital M before the
  // small a; without case albert comes first, although that visit was created second.
  const std::vector<TLigneAbsRet> lignes = Lignes(4);
  ASSERT_EQ(lignes.size(), 2u);
  EXPECT_EQ(lignes[0].TexteAccompagnateur.Lire(), "albert Paul") << "the names compare without case";
  EXPECT_EQ(lignes[1].TexteAccompagnateur.Lire(), "MARTIN Paul");
  EXPECT_EQ(lignes[1].TexteCommentaire.Lire(), "Mal de t\xEAte Repos");
  EXPECT_EQ(lignes[1].PlaceDebut, uint32_t(DonnerPlaceDeDateHeure(Jour(15) + 10.0 / 24)));
  EXPECT_FALSE(lignes[1].TexteDate.EstVide());
  // Both visits lie in week 3, so choosing week 4 must leave no row from the previous fill.
  essai::AfficherSemaines({4});
  RemplirLignesAbsRet(carPassagesInfirmerie, false, {durand});
  EXPECT_EQ(DonnerNombreArticlesXi(LignesAbsRet), 0u);
}

TEST_F(LignesAbsRetTest, FullBuildersMarkThePeriodAndKeepToTheTeachersOpenWeeks) {
  // Week 3 and week 14 (today's).
  const uint32_t ancienne = NouvelleAbsence(durand, Y(15, 0), Y(15, 4));
  const uint32_t recente = NouvelleAbsence(durand, Y(91, 0), Y(91, 4));
  NouveauRetard(martin, Y(15, 6));
  essai::AfficherSemaines({3});
  // This builder also keeps rows outside week 3 and only marks them with DansPeriode 0, where the
  // period builders would leave them out.
  RemplirLignesElevesListe(0, {martin, durand});
  // Key 1 puts the marked rows first, so the indexes below depend on it.
  std::vector<TLigneAbsRet> lignes = Lignes(1);
  ASSERT_EQ(lignes.size(), 2u);
  EXPECT_EQ(+lignes[0].NumeroArticle, ancienne) << "the rows in the period come first";
  EXPECT_EQ(lignes[0].DansPeriode, 1);
  EXPECT_EQ(lignes[1].NumeroArticle, recente);
  EXPECT_EQ(lignes[1].DansPeriode, 0);
  EXPECT_EQ(+lignes[1].PlacesCours, 0u) << "details only for the rows in the period";
  // Slots 0 to 4 are a morning, one raw half-day.
  EXPECT_EQ(+lignes[0].DemiJourneesBrutes, 1u);
  EXPECT_EQ(CompterLignesDansPeriode(), 1);
  RemplirLignesElevesListe(1, {martin, durand});
  EXPECT_EQ(CompterLignesDuGenre(glaRetard), 1);

  // A teacher without the period right sees only what meets today's week.
  ModifierProfesseurConnecte(7);
  RemplirLignesElevesListe(0, {durand});
  lignes = Lignes();
  ASSERT_EQ(lignes.size(), 1u);
  EXPECT_EQ(+lignes[0].NumeroArticle, recente);
  // The period builders do not apply that restriction.
  essai::AfficherSemaines({3});
  // The teacher is still connected, yet the absence of week 3 enters.
  RemplirLignesAbsRet(carAbsences, false, {durand});
  EXPECT_EQ(CompterLignesDuGenre(glaAbsence), 1);
}

TEST_F(LignesAbsRetTest, AWalkOverAKindFollowsTheSortValueAndSurvivesItsSteps) {
  for (int32_t jour : {14, 15, 16, 17}) NouveauRetard(durand, Y(jour, 1));
  // The absence is there to show that a walk over the latenesses neither visits nor deletes a row
  // of another kind.
  NouvelleAbsence(durand, Y(18, 0), Y(18, 2));
  essai::AfficherSemaines({3});
  RemplirLignesAbsRet(carAbsencesEtRetards, false, {durand});
  // Sort values in reverse of the places.
  ParcourirLignesDuGenre(
      [] {
        TLigneAbsRet& l = LigneAbsRetCourante();
        // The sort value is part of the order being walked, so each write moves the current row.
        // Places 141, 151, 161 and 171 get 859, 849, 839 and 829, and the next walk must therefore
        // begin with 171.
        l.ValeurTri = 1000 - l.PlaceDebut;
        ModifierXi(LignesAbsRet);
        return false;
      },
      glaRetard);
  std::vector<uint32_t> places;
  ParcourirLignesDuGenre([&] { return places.push_back(+LigneAbsRetCourante().PlaceDebut), false; }, glaRetard);
  EXPECT_EQ(places, (std::vector<uint32_t>{Y(17, 1), Y(16, 1), Y(15, 1), Y(14, 1)}));
  // A step that deletes its row: the walk goes on with the next one.
  places.clear();
  ParcourirLignesDuGenre(
      [&] {
        places.push_back(+LigneAbsRetCourante().PlaceDebut);
        SupprimerXi(LignesAbsRet);
        return false;
      },
      glaRetard);
  // Four visits prove that deleting the current row makes the walk skip none.
  EXPECT_EQ(places.size(), 4u);
  EXPECT_EQ(CompterLignesDuGenre(glaRetard), 0);
  EXPECT_EQ(CompterLignesDuGenre(glaAbsence), 1);
  // A step answering true stops the walk with that answer.
  int32_t appels = 0;
  EXPECT_TRUE(ParcourirLignesDuGenre([&] { return ++appels, true; }, glaAbsence));
  EXPECT_EQ(appels, 1);
}

TEST_F(LignesAbsRetTest, CellTextsOfARow) {
  CreerLignesAbsRet(LignesAbsRet);
  // No row is added: the cell texts read the current row, so writing its fields through this
  // reference is enough.
  TLigneAbsRet& l = LigneAbsRetCourante();
  struct Cas {
    uint32_t brutes, centiemes;
    const char *texteBrutes, *texteCentiemes;
  };
  // A zero shows as a dash. Raw half-days are whole numbers and the other two are hundredths, so
  // 150 gives "1,50" and 5 needs a padding zero, "0,05".
  for (const Cas& c : {Cas{0, 0, "-", "-"}, Cas{3, 150, "3", "1,50"}, Cas{1, 5, "1", "0,05"}}) {
    l.DemiJourneesBrutes = c.brutes;
    l.DemiJourneesCalculees = l.DemiJourneesBulletin = c.centiemes;
    EXPECT_EQ(DonnerTexteDemiJourneesBrutes(), c.texteBrutes);
    EXPECT_EQ(DonnerTexteDemiJourneesCalculees(), c.texteCentiemes);
    EXPECT_EQ(DonnerTexteDemiJourneesBulletin(), c.texteCentiemes);
  }
  l.PlacesCours = 0;
  EXPECT_EQ(DonnerTexteHeuresCours(), "-");
  // The exact text depends on the length of a place, so only the absence of the dash is checked.
  l.PlacesCours = 3;
  EXPECT_NE(DonnerTexteHeuresCours(), "-");
  l.DateDebut = Jour(0);
  EXPECT_EQ(DonnerTexteDateLigne(), "lun. 01/09");
  l.PlaceDebut = Y(15, 3);
  // With no places in a day, place 153 cannot be split into a day and a slot, so the text must
  // come back empty instead of dividing by zero.
  ParametresBase().GrilleHoraire.PlacesParJour = 0;
  EXPECT_EQ(DonnerTexteHeureLigne(), "") << "a grid without places names no slot";
}

}  // namespace
}  // namespace korvale
