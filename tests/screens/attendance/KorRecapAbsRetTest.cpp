// The attendance recap's rules without a window: each list column sorts its rows by what it shows,
// the absence totals in the three counting modes, the boarding and meal date texts and the reason
// hint of a row, and the per-subject detail of the lessons the absences miss.
#include "screens/attendance/KorRecapAbsRet.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "domain/reference/KorDureesSemaines.h"
#include "domain/schoollife/KorDispense.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "screens/attendance/EcnAffRecapAbsRet.h"
#include "tests/domain/reference/AppartenancesDeTest.h"
#include "tests/screens/attendance/LignesAbsRetDeTest.h"

namespace korvale {
namespace {

// Records are created in their tables, a period or a set of weeks is chosen, and
// RemplirLignesAbsRet turns the matching records into rows, which a test then sorts, totals or
// reads as text. The row table and its current row are global state, so a fill must come before a
// sort, a total or a row edit, and a new fill replaces the earlier rows. ModifierLigne writes
// values the fill would not give, and Ordre reads the resulting order back. The derived fixture
// adds a timetable and checks a second table, DetailParMatiere, built for the period and one
// selected row.
class RecapAbsRetTest : public essai::LignesAbsRetDeTest {
 protected:
  void TearDown() override {
    // The detail table goes first, while the row table still exists; the base tear-down then
    // destroys the rows.
    DetruireDetailParMatiere();
    LignesAbsRetDeTest::TearDown();
  }
  // Changes the row of record `numero` of kind `genre` in the row table.
  static void ModifierLigne(uint8_t genre, uint32_t numero, const std::function<void(TLigneAbsRet&)>& changer) {
    // Kind and number are compared together because the numbers come from separate tables, so an
    // absence and a lateness may carry the same one.
    for (bool ok = LirePremierXi(LignesAbsRet, 0); ok; ok = LireSuivantXi(LignesAbsRet, 0))
      if (LigneAbsRetCourante().Genre == genre && LigneAbsRetCourante().NumeroArticle == numero) {
        changer(LigneAbsRetCourante());
        ModifierXi(LignesAbsRet);
        // Leaving right after the write means the walk never continues from a row whose keys may
        // just have changed.
        return;
      }
    ADD_FAILURE() << "no row of record " << numero;
  }
  // The records of the kind's rows in the list's order (key 3).
  static std::vector<uint32_t> Ordre(uint8_t genre) {
    std::vector<uint32_t> numeros;
    // The step answers false to go on to the next row, since true would stop the walk. The unary
    // plus makes a temporary, so push_back gets no reference to the row's own field.
    ParcourirLignesDuGenre([&] { return numeros.push_back(+LigneAbsRetCourante().NumeroArticle), false; }, genre);
    return numeros;
  }
};

TEST_F(RecapAbsRetTest, EachAbsenceColumnSortsByWhatItShows) {
  // Three absences: one day, three days, half a day; their marks and lessons set on the rows.
  const uint32_t un = NouvelleAbsence(durand, Y(15, 0), Y(15, 9), NouveauMotif("Maladie"));
  const uint32_t trois = NouvelleAbsence(durand, Y(16, 0), Y(18, 9), NouveauMotif("Famille"));
  const uint32_t demi = NouvelleAbsence(durand, Y(21, 0), Y(21, 4));
  // Days 14 to 30 take in the three absences, the last of which lies on day 21, in week 4.
  Periode(14, 30);
  RemplirLignesAbsRet(carAbsences, true, {durand});
  // The values are written over what the fill computed, so that the columns give different orders.
  // With 4, 9 and 1 lessons column 3_A must give trois, un, demi, while the report-card values
  // 200, 100 and 900 make 4_A in mode 3 give demi, un, trois.
  ModifierLigne(glaAbsence, un, [](TLigneAbsRet& l) {
    l.PlacesCours = 4, l.Reglee = 0, l.Recevable = 1, l.DemiJourneesBulletin = 200;
  });
  // Sante is set on this row alone, and 8_A accordingly puts it last, behind the two rows without
  // the mark.
  ModifierLigne(glaAbsence, trois, [](TLigneAbsRet& l) {
    l.PlacesCours = 9, l.Reglee = 1, l.Sante = 1, l.DemiJourneesBulletin = 100;
  });
  ModifierLigne(glaAbsence, demi, [](TLigneAbsRet& l) {
    l.PlacesCours = 1, l.Reglee = 1, l.HorsEtablissement = 1, l.DemiJourneesBulletin = 900;
  });
  struct Cas {
    const char* colonne;
    uint8_t mode;
    std::vector<uint32_t> attendu;
  };
  const std::vector<Cas> cas = {
      {"1_A", 1, {un, trois, demi}},
      {"3_A", 1, {trois, un, demi}},   // the most lessons missed first
      {"4_A", 1, {trois, un, demi}},   // the most raw half-days first
      {"4_A", 3, {demi, un, trois}},   // the report-card half-days when counted so
      {"5_A", 1, {trois, demi, un}},   // settled first
      {"6_A", 1, {trois, demi, un}},   // admissible last
      {"7_A", 1, {un, trois, demi}},
      {"8_A", 1, {un, demi, trois}},
      {"2_A", 1, {demi, trois, un}},   // no reason first, then by the reasons' key
      {"inconnue", 1, {un, trois, demi}},
  };
  // The cases sort the same rows one after another without a new fill, so an order must not depend
  // on the previous one. Column 5_A shows it: trois and demi are both settled and the tie goes to
  // trois, which starts earlier, although the case before left demi in front. The unknown column
  // at the end likewise returns to the order of the start places.
  for (const Cas& c : cas) {
    TrierLignesRecap(lraAbsences, c.colonne, c.mode);
    EXPECT_EQ(Ordre(glaAbsence), c.attendu) << c.colonne << " mode " << int(c.mode);
  }
}

TEST_F(RecapAbsRetTest, LatenessAndInfirmaryColumnsSortByTheirOwnValues) {
  // The earlier lateness has the later slot (3 against 1) and the larger last argument (20 against
  // 5). A sort by day therefore gives tot, tard, and one by slot or by that value gives the
  // reverse.
  const uint32_t tot = CreerRetard(durand, Y(15, 3), 0, 0, "", 20) ? TableRetard().NumeroCourant() : 0;
  const uint32_t tard = CreerRetard(durand, Y(16, 1), 0, 0, "", 5) ? TableRetard().NumeroCourant() : 0;
  ASSERT_NE(tot, 0u);
  ASSERT_NE(tard, 0u);
  // Visits: 30 minutes, not back yet, 10 minutes.
  ASSERT_TRUE(CreerPassageInfirmerie(durand, Jour(15) + 10.0 / 24));
  const uint32_t long_ = TablePassageInfirmerie().NumeroCourant();
  // The return time goes to the current record, the visit just created, so it must be set before
  // the next visit is made. Times are fractions of a day: 10.0 / 24 to 10.5 / 24 is half an hour.
  ASSERT_TRUE(ModifierHeureRetourPassageInfirmerie(Jour(15) + 10.5 / 24));
  ASSERT_TRUE(CreerPassageInfirmerie(durand, Jour(16) + 9.0 / 24));
  // This visit gets no return time, which leaves it without a duration for column 3_INF.
  const uint32_t ouvert = TablePassageInfirmerie().NumeroCourant();
  ASSERT_TRUE(CreerPassageInfirmerie(durand, Jour(17) + 9.0 / 24));
  const uint32_t court = TablePassageInfirmerie().NumeroCourant();
  ASSERT_TRUE(ModifierHeureRetourPassageInfirmerie(Jour(17) + (9.0 + 1.0 / 6) / 24));
  essai::AfficherSemaines({3});
  RemplirLignesAbsRet(carRetards, false, {durand});
  struct Cas {
    TListeRecapAbsRet liste;
    const char* colonne;
    std::vector<uint32_t> attendu;
  };
  for (const Cas& c : {Cas{lraRetards, "1_R", {tot, tard}}, Cas{lraRetards, "2_R", {tard, tot}},
                       Cas{lraRetards, "3_R", {tard, tot}}}) {
    TrierLignesRecap(c.liste, c.colonne, 1);
    EXPECT_EQ(Ordre(glaRetard), c.attendu) << c.colonne;
  }
  RemplirLignesAbsRet(carPassagesInfirmerie, false, {durand});
  // The subject texts differ in case on purpose. A byte comparison would put "MATHS" before
  // "maths"; without case they are equal, and long_ stays ahead of court as in the sort before.
  ModifierLigne(glaPassageInfirmerie, long_, [](TLigneAbsRet& l) { l.TexteMatiere.Ecrire("maths"); });
  ModifierLigne(glaPassageInfirmerie, ouvert, [](TLigneAbsRet& l) { l.TexteMatiere.Ecrire("Anglais"); });
  ModifierLigne(glaPassageInfirmerie, court, [](TLigneAbsRet& l) { l.TexteMatiere.Ecrire("MATHS"); });
  for (const Cas& c : {Cas{lraInfirmerie, "1_INF", {long_, ouvert, court}},
                       Cas{lraInfirmerie, "2_INF", {ouvert, long_, court}},  // without case, equal texts kept in order
                       Cas{lraInfirmerie, "3_INF", {court, long_, ouvert}}}) {  // a visit not back yet last
    TrierLignesRecap(c.liste, c.colonne, 1);
    EXPECT_EQ(Ordre(glaPassageInfirmerie), c.attendu) << c.colonne;
  }
}

TEST_F(RecapAbsRetTest, MealAndBoardingListsSortByDayAndPutSettledRowsFirst) {
  // In both lists the record created first has the later day, so creation order cannot pass for a
  // sort by day.
  const uint32_t repas1 = NouvelleAbsenceRepas(durand, 16, REPAS_VALIDE, 0);
  const uint32_t repas2 = NouvelleAbsenceRepas(durand, 15, REPAS_VALIDE, REPAS_VALIDE);
  const uint32_t internat1 = NouvelleAbsenceInternat(durand, 17, 18), internat2 = NouvelleAbsenceInternat(durand, 15, 15);
  essai::AfficherSemaines({3});
  // This choice brings meal and boarding rows into one table, which lets the last check see
  // whether sorting one list disturbs the other.
  RemplirLignesAbsRet(carAbsencesEtRetards, false, {durand});
  // The settled mark goes on the later row of each list, so the sort by mark must reverse the sort
  // by day.
  ModifierLigne(glaAbsenceRepas, repas1, [](TLigneAbsRet& l) { l.Reglee = 1; });
  ModifierLigne(glaAbsenceInternat, internat1, [](TLigneAbsRet& l) { l.Reglee = 1; });
  TrierLignesRecap(lraAbsencesRepas, "1_AR", 1);
  EXPECT_EQ(Ordre(glaAbsenceRepas), (std::vector<uint32_t>{repas2, repas1}));
  TrierLignesRecap(lraAbsencesRepas, "2_AR", 1);
  EXPECT_EQ(Ordre(glaAbsenceRepas), (std::vector<uint32_t>{repas1, repas2}));
  TrierLignesRecap(lraAbsencesInternat, "1_INT", 1);
  EXPECT_EQ(Ordre(glaAbsenceInternat), (std::vector<uint32_t>{internat2, internat1}));
  TrierLignesRecap(lraAbsencesInternat, "3_INT", 1);
  EXPECT_EQ(Ordre(glaAbsenceInternat), (std::vector<uint32_t>{internat1, internat2})) << "the tick column sorts too";
  // Sorting one list leaves the others' rows where they were.
  EXPECT_EQ(Ordre(glaAbsenceRepas), (std::vector<uint32_t>{repas1, repas2}));
}

TEST_F(RecapAbsRetTest, TotalHalfDaysFollowTheCountingModeWithinThePeriod) {
  // Tuesday to Thursday of week 3 (Wednesday afternoon not worked): 5 raw half-days.
  NouvelleAbsence(durand, Y(15, 0), Y(17, 9), 0, 0);
  struct Cas {
    const char* nom;
    int32_t premier, dernier;
    uint8_t mode;
    const char* attendu;
  };
  const std::vector<Cas> cas = {
      {"raw, the whole absence", 14, 20, 1, "5"},
      {"raw, the period cuts it to Wednesday", 16, 16, 1, "1"},
      {"raw, nothing in the period", 30, 40, 1, "-"},
      {"any other mode counts raw", 14, 20, 0, "5"},
  };
  // The period is given twice and both must agree: Periode decides which rows the fill makes, and
  // the same days are passed again to the total. Over days 15 to 17 the raw count is 2 + 1 + 2 =
  // 5, and cut to day 16 alone it is the 1 worked half of Wednesday.
  for (const Cas& c : cas) {
    Periode(c.premier, c.dernier);
    RemplirLignesAbsRet(carAbsences, true, {durand});
    EXPECT_EQ(DonnerTexteTotalDemiJourneesRecap(c.mode, durand, Jour(c.premier), Jour(c.dernier)), c.attendu) << c.nom;
  }
  // Computed half-days: the sum over the rows, in hundredths.
  Periode(14, 20);
  RemplirLignesAbsRet(carAbsences, true, {durand});
  // With exactly one row, the total below can only come from the 250 written on it.
  ASSERT_EQ(CompterLignesDuGenre(glaAbsence), 1);
  ParcourirLignesDuGenre(
      [] {
        // 250 hundredths are two and a half half-days, shown as "2,50".
        LigneAbsRetCourante().DemiJourneesCalculees = 250;
        return ModifierXi(LignesAbsRet), false;
      },
      glaAbsence);
  EXPECT_EQ(DonnerTexteTotalDemiJourneesRecap(2, durand, Jour(14), Jour(20)), "2,50") << "two decimals after the regional separator";
  EXPECT_EQ(DonnerTexteTotalHeuresCoursRecap(), "-") << "no lesson in the base";
  // The new fill drops Durand's row with its 250, and with no row for Martin the total is a dash
  // rather than a zero.
  RemplirLignesAbsRet(carAbsences, true, {martin});
  EXPECT_EQ(DonnerTexteTotalDemiJourneesRecap(2, martin, Jour(14), Jour(20)), "-");
}

TEST_F(RecapAbsRetTest, DateAndReasonTexts) {
  // Days 15 to 17: Tuesday 16/09 to Thursday 18/09/2008.
  EXPECT_EQ(DonnerTexteDateAbsenceInternat(Jour(15), Jour(17)), "du mardi 16/09 au jeu. 18/09");
  // The end half a day later still falls on day 15, so the time of day does not make a range.
  EXPECT_EQ(DonnerTexteDateAbsenceInternat(Jour(15), Jour(15) + 0.5), "mar. 16/09");
  // The second argument is a bit mask, 1 for midday and 2 for evening, so 3 names both. Each meal
  // word brings its own trailing space, which is part of the expected text; with 0 nothing follows
  // the date.
  EXPECT_EQ(DonnerTexteDateAbsenceRepas(Jour(15), 3), "mardi 16/09 midi soir ");
  EXPECT_EQ(DonnerTexteDateAbsenceRepas(Jour(15), 0), "mardi 16/09");
  const uint32_t maladie = NouveauMotif("Maladie");
  const uint32_t bus = NouveauMotifRetard("Bus en retard");
  NouvelleAbsence(durand, Y(15, 0), Y(15, 9), maladie);
  NouvelleAbsence(durand, Y(16, 0), Y(16, 9));
  NouveauRetard(durand, Y(17, 1), bus);
  essai::AfficherSemaines({3});
  RemplirLignesAbsRet(carAbsencesEtRetards, false, {durand});
  std::vector<std::string> absences, retards;
  // The rows come in order of their start, so index 0 is the absence of day 15 with a reason and
  // index 1 the one of day 16 without.
  ParcourirLignesDuGenre([&] { return absences.push_back(DonnerTexteMotifLigne(true)), false; }, glaAbsence);
  ParcourirLignesDuGenre([&] { return retards.push_back(DonnerTexteMotifLigne(false)), false; }, glaRetard);
  ASSERT_EQ(absences.size(), 2u);
  // This makes the reason the current record, from which the next line reads the code. The
  // expected text is built from the stored code, as the test does not choose it.
  ASSERT_TRUE(TableMotifAbsence().SurReference(maladie, [] { return true; }));
  EXPECT_EQ(absences[0], MotifAbsenceCourant().Code.Lire() + " Maladie");
  EXPECT_EQ(absences[1], "Motif non encore connu") << "an absence without reason";
  ASSERT_EQ(retards.size(), 1u);
  ASSERT_TRUE(TableMotifRetard().SurReference(bus, [] { return true; }));
  EXPECT_EQ(retards[0], MotifRetardCourant().Code.Lire() + " Bus en retard");
}

// With a timetable: Durand belongs to class 6A, which has mathematics on Tuesdays (slots 2 and 3)
// and sport on Thursdays (slot 0) of week 3 only.
class DetailMatiereTest : public RecapAbsRetTest {
 protected:
  void AvantBase() override {
    // The subject hooks are global, so they are saved before the set-up below and put back in
    // TearDown for the tests that follow.
    crochetsMatiere = CrochetsMatiere();
    InitialiserClasse();
    InitialiserGroupe();
    InitialiserCours();
    InitialiserDispense();
    essai::AppartenancesDeTest::Demarrer();
    RecapAbsRetTest::AvantBase();
  }
  void SetUp() override {
    // The base comes first because it creates Durand, who is enrolled in the class below.
    RecapAbsRetTest::SetUp();
    ASSERT_TRUE(CreerClasse("6A"));
    const uint32_t classe = TableClasse().NumeroCourant();
    ASSERT_TRUE(essai::AppartenancesDeTest::Inscrire(durand, classe));
    maths = Matiere("MATHS");
    eps = Matiere("EPS");
    // A lesson's place counts from the start of the week: P + 2 = 12 is day 1, slot 2, and a
    // duration of 2 covers places 12 and 13. In week 3, which starts at year place 140, these are
    // places 152 and 153.
    Cours(classe, maths, P + 2, 2);
    Cours(classe, eps, 3 * P, 1);
  }
  void TearDown() override {
    RecapAbsRetTest::TearDown();
    // Each listed family is registered again with a null handler once the base has been torn down,
    // so no handler set for this fixture stays behind.
    for (uint32_t famille : {0x0E0000u, 0x130000u, 0x140000u, 0x150000u, 0x170000u, 0x460000u, 0x470000u, 0x710000u})
      EnregistrerFamilleRequetes(famille, 0, nullptr);
    CrochetsMatiere() = crochetsMatiere;
  }
  static uint32_t Matiere(const std::string& code) {
    return CreerMatiere(code, code, 0, false, 0) ? TableMatiere().NumeroCourant() : 0;
  }
  static void Cours(uint32_t classe, uint32_t matiere, uint32_t place, uint32_t duree) {
    TArticleCours a{};
    a.Classe = classe;
    a.Matiere = matiere;
    a.Place = place;
    a.Duree = duree;
    a.Domaine.Ajouter(3);
    ASSERT_TRUE(CreerCours(a));
  }
  // The row of the absence `absence` in the row table.
  static uint32_t Ligne(uint32_t absence) {
    for (bool ok = LirePremierXi(LignesAbsRet, 0); ok; ok = LireSuivantXi(LignesAbsRet, 0))
      if (LigneAbsRetCourante().Genre == glaAbsence && LigneAbsRetCourante().NumeroArticle == absence)
        return DonnerNumeroCourantXi(LignesAbsRet);
    return 0;
  }
  struct TDetail {
    std::string libelle;
    bool concerne;
    uint32_t selection, total;
    // The defaulted comparison lets EXPECT_EQ compare whole vectors, order included.
    bool operator==(const TDetail&) const = default;
  };
  static std::vector<TDetail> Detail() {
    std::vector<TDetail> d;
    // Key 1 gives the subjects by label, which is why EPS is expected before MATHS.
    for (bool ok = LirePremierXi(DetailParMatiere, 1); ok; ok = LireSuivantXi(DetailParMatiere, 1)) {
      const TDetailMatiere& m = DetailMatiereCourant();
      d.push_back({m.Libelle.Lire(), m.ConcerneSelection != 0, m.TempsSelection, m.TempsTotal});
    }
    return d;
  }
  // Expected times go through the same conversion as the grid, so the tests do not fix the length
  // of a place.
  static uint32_t Minutes(int32_t places) { return uint32_t(NombrePlacesVersMinutes(places)); }
  TCrochetsMatiere crochetsMatiere;
  essai::AppartenancesDeTest appartenances;
  uint32_t maths = 0, eps = 0;
};

TEST_F(DetailMatiereTest, TheDetailCountsEachSubjectsLessonsAndMarksTheSelectedAbsences) {
  // Tuesday of week 3 whole (mathematics), and an absence open from Thursday (sport).
  const uint32_t mardi = NouvelleAbsence(durand, Y(15, 0), Y(15, 9));
  // The open absence starts at place 170, exactly where the sport lesson of week 3 lies.
  const uint32_t ouverte = NouvelleAbsence(durand, Y(17, 0), PLACE_ABSENCE_OUVERTE);
  ASSERT_TRUE(mardi && ouverte);
  Periode(14, 20);
  RemplirLignesAbsRet(carAbsences, true, {durand});
  // A total covers the lessons missed through both absences, so it stays the same whichever is
  // selected: 2 places of mathematics and 1 of sport. Only the mark and the selected time change.
  const TDetail epsRien{"EPS", false, 0, Minutes(1)}, mathsRien{"MATHS", false, 0, Minutes(2)};
  RemplirDetailParMatiere(Jour(14), Jour(20), 0);
  EXPECT_EQ(Detail(), (std::vector<TDetail>{epsRien, mathsRien})) << "no absence selected";
  RemplirDetailParMatiere(Jour(14), Jour(20), Ligne(mardi));
  EXPECT_EQ(Detail(), (std::vector<TDetail>{epsRien, {"MATHS", true, Minutes(2), Minutes(2)}}));
  RemplirDetailParMatiere(Jour(14), Jour(20), Ligne(ouverte));
  EXPECT_EQ(Detail(), (std::vector<TDetail>{{"EPS", true, Minutes(1), Minutes(1)}, mathsRien}))
      << "the open absence counts up to the period's end";
  // A period of Tuesday alone: sport is out of it.
  Periode(15, 15);
  RemplirLignesAbsRet(carAbsences, true, {durand});
  // The detail follows the refilled rows and the shorter period, so a subject with no missed
  // lesson left disappears instead of staying with a zero.
  RemplirDetailParMatiere(Jour(15), Jour(15), 0);
  EXPECT_EQ(Detail(), (std::vector<TDetail>{mathsRien}));
  // An absence covering no lesson leaves the detail empty.
  NouvelleAbsence(martin, Y(16, 0), Y(16, 9));
  Periode(14, 20);
  RemplirLignesAbsRet(carAbsences, true, {martin});
  RemplirDetailParMatiere(Jour(14), Jour(20), 0);
  EXPECT_TRUE(Detail().empty());
  EXPECT_EQ(DonnerTexteTotalHeuresCoursRecap(), "-");
}

}  // namespace
}  // namespace korvale
