/*
 * Tests absences and lateness kept by start and end date-times rather than by grid places: cutting
 * and merging overlapping spans, counting half-days from the morning and afternoon ranges,
 * converting to places and back, and the creation and deletion requests. Both share one table,
 * told apart by the kind stored in each record, which also decides the table its reason belongs
 * to. The per-student calls work on the current student, so they run inside table->SurReference;
 * CreerAbsenceDatee takes the student's number instead and leaves the new record current.
 */
#include "domain/schoollife/KorAbsenceDatee.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "domain/reference/KorPlacesGrille.h"
#include "domain/reference/KorSequenceAbsence.h"
#include "domain/schoollife/KorAbsenceCalendrier.h"
#include "foundation/system/DateHeure.h"
#include "tests/domain/schoollife/RetardsDeTest.h"

namespace korvale {
namespace {

// On the test calendar, with a morning of 8:00 to 12:00 and an afternoon of 13:00 to 17:00.
class AbsencesDatees : public essai::RetardsDeTest {
 protected:
  void AvantBase() override {
    InitialiserSequenceAbsence();
    RetardsDeTest::AvantBase();
    InitialiserAbsenceDatee();
  }
  // The calendar and the ranges are written into the base, so the parent's set-up comes first.
  // Ranges already present are removed, which leaves one morning and one afternoon of four hours
  // each for the counts below.
  void SetUp() override {
    RetardsDeTest::SetUp();
    CalendrierDeTest();
    ParcourirSequencesAbsence(SupprimerSequenceAbsenceCourante);
    ASSERT_TRUE(CreerSequenceAbsence("M1", "08:00", "12:00", GENRE_SEQUENCE_MATIN));
    ASSERT_TRUE(CreerSequenceAbsence("S1", "13:00", "17:00", GENRE_SEQUENCE_APRES_MIDI));
  }
  void TearDown() override {
    RetardsDeTest::TearDown();
    // Request families are registered for the whole process: a null handler withdraws them before
    // the next test.
    for (uint32_t famille : {0x3F0000u, 0x440000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
  }
  // Dates count in days and times in fractions of a day, so Lundi(8, 30) adds 510 / 1440, and the
  // tests write + 1 for Tuesday.
  static TDateTime Lundi(int32_t heure, int32_t minute = 0) { return EncoderDate(2008, 9, 1) + (heure * 60 + minute) / 1440.0; }
  // Returns copies, which stay valid when the table moves to another record. The tests index the
  // list from the earliest span, in the order AbsencesDateesDe gives.
  std::vector<TArticleAbsenceDatee> DeEleve(uint32_t eleve) {
    std::vector<TArticleAbsenceDatee> r;
    for (uint32_t n : AbsencesDateesDe(eleve, GENRE_ABSENCE_DATEE))
      r.push_back(CopieArticle<TArticleAbsenceDatee>(TableAbsenceDatee(), n));
    return r;
  }
};

TEST_F(AbsencesDatees, ASpanInsideAnAbsenceCutsItInThreeAndOneReasonMergesThemWithTheirValuesSummed) {
  const uint32_t eleve = NouvelEleve("DURAND"), martin = NouvelEleve("MARTIN");
  const uint32_t motif = NouveauMotif("GREVE"), autre = NouveauMotif("NEIGE");
  ASSERT_TRUE(table->SurReference(martin, [&] {
    EXPECT_TRUE(CreerAbsenceDateeEleve(GENRE_ABSENCE_DATEE, motif, 0, 1.0f, Lundi(8), Lundi(12)));
    // Another reason inside 8:00 to 12:00 splits it into 8:00 to 10:00, 10:00 to 11:00 and 11:00
    // to 12:00.
    EXPECT_TRUE(CreerAbsenceDateeEleve(GENRE_ABSENCE_DATEE, autre, 0, 0.25f, Lundi(10), Lundi(11)));
    return true;
  }));
  const std::vector<TArticleAbsenceDatee> coupees = DeEleve(martin);
  ASSERT_EQ(coupees.size(), 3u);
  // Fields of packed records are compared by value (+), never bound to a reference.
  EXPECT_EQ(+coupees[0].Fin, Lundi(10));
  EXPECT_EQ(+coupees[1].Motif, autre);
  EXPECT_EQ(+coupees[2].Debut, Lundi(11));
  EXPECT_EQ(+coupees[2].Fin, Lundi(12));
  EXPECT_EQ(DemiJourneesDe(coupees[2]), 1.0f);  // the pieces keep the former value

  ASSERT_TRUE(table->SurReference(eleve, [&] {
    EXPECT_TRUE(CreerAbsenceDateeEleve(GENRE_ABSENCE_DATEE, motif, 0, 1.0f, Lundi(8), Lundi(12)));
    // With the same reason the three pieces join again. Their values add up after the cut, 1 +
    // 0.25 + 1 = 2.25, and not 1 + 0.25.
    EXPECT_TRUE(CreerAbsenceDateeEleve(GENRE_ABSENCE_DATEE, motif, 0, 0.25f, Lundi(10), Lundi(11)));
    return true;
  }));
  const std::vector<TArticleAbsenceDatee> fusionnee = DeEleve(eleve);
  ASSERT_EQ(fusionnee.size(), 1u);
  EXPECT_EQ(fusionnee[0].Debut, Lundi(8));
  EXPECT_EQ(fusionnee[0].Fin, Lundi(12));
  EXPECT_EQ(DemiJourneesDe(fusionnee[0]), 2.25f);
}

TEST_F(AbsencesDatees, HalfDaysFollowTheTimeRanges) {
  const uint32_t eleve = NouvelEleve("DURAND");
  struct Cas {
    TDateTime debut, fin;
    // Raw counting takes a half-day that is touched as a whole one; otherwise it counts in
    // proportion to its range.
    bool brutes;
    // In proportion, 8:00 to 10:00 is 2 of the 4 morning hours, 0.5, and 11:00 to 15:00 is 1/4 +
    // 2/4 = 0.75.
    float attendu;
  } cas[] = {
      {Lundi(8), Lundi(17), true, 2.0f},
      {Lundi(8), Lundi(10), false, 0.5f},
      {Lundi(8), Lundi(10), true, 1.0f},
      {Lundi(11), Lundi(15), false, 0.75f},
      {Lundi(14) + 1, Lundi(10) + 3, true, 3.0f},    // Tuesday to Thursday; Wednesday afternoon not worked
      {Lundi(8) + 5, Lundi(17) + 5, true, 0.0f},     // a Saturday
  };
  for (const Cas& c : cas) {
    ASSERT_TRUE(CreerAbsenceDatee(GENRE_ABSENCE_DATEE, eleve, 0, 0, 0, c.debut, c.fin));
    EXPECT_EQ(CalculerDemiJourneesAbsenceDatee(c.brutes), c.attendu) << c.debut << " " << c.brutes;
  }
  // A morning without ranges counts nothing rather than dividing by its length.
  ParcourirSequencesAbsence([] {
    if (ArticleDe<TArticleSequenceAbsence>(TableSequenceAbsence()).Genre == GENRE_SEQUENCE_MATIN)
      SupprimerSequenceAbsenceCourante();
    return false;
  });
  ASSERT_TRUE(CreerAbsenceDatee(GENRE_ABSENCE_DATEE, eleve, 0, 0, 0, Lundi(8), Lundi(17)));
  // The morning now adds 0 and the full afternoon 4/4.
  EXPECT_EQ(CalculerDemiJourneesAbsenceDatee(false), 1.0f);
}

TEST_F(AbsencesDatees, TheWayBackToPlacesRebuildsTheGridOnTheStartTimes) {
  const uint32_t eleve = NouvelEleve("DURAND");
  ASSERT_TRUE(CreerAbsenceDatee(GENRE_ABSENCE_DATEE, eleve, 0, 0, 1.5f, Lundi(8), Lundi(9)));
  EXPECT_EQ(DonnerPasGrilleAbsencesDatees(), 30);
  ASSERT_TRUE(CreerAbsenceDatee(GENRE_ABSENCE_DATEE, eleve, 0, 0, 1.5f, Lundi(8, 30) + 1, Lundi(9, 15) + 1));
  ASSERT_TRUE(CreerAbsenceDatee(GENRE_RETARD_DATE, eleve, 0, 7, 0, Lundi(9, 15) + 2, Lundi(9, 30) + 2));
  // A start at 9:15 does not fall on a 30-minute grid, so the step drops to 15.
  EXPECT_EQ(DonnerPasGrilleAbsencesDatees(), 15);
  ConvertirAbsencesDateesEnPlaces();
  const TGrilleHoraire& g = ParametresBase().GrilleHoraire;
  EXPECT_EQ(g.PasHoraire, 15);
  // 8:00 to 17:00 is nine hours of four places each, 36. The afternoon begins at place 16, which
  // is 12:00, where the morning range ends.
  EXPECT_EQ(g.PlacesParJour, 36);
  EXPECT_EQ(g.PremierePlaceApresMidi, 16);
  EXPECT_EQ(TableAbsenceDatee().Nombre(), 0u);
  const std::vector<uint32_t> absences = AbsencesDeEleve(eleve);
  ASSERT_EQ(absences.size(), 2u);
  const TArticleAbsence mardi = Absence(absences[1]);
  // Tuesday is day 1, so 8:30 is place 36 + 2. The last place is included: the quarter from 9:00
  // to 9:15 is 36 + 4.
  EXPECT_EQ(mardi.PlaceDebut, 36u + 2);
  EXPECT_EQ(mardi.PlaceFin, 36u + 4);
  // Records by place keep half-days in hundredths: 1.5 becomes 150.
  EXPECT_EQ(mardi.DemiJournees, 150);
  ASSERT_EQ(DonnerNombreRetards(), 1u);
  ParcourirRetards([&] {
    EXPECT_EQ(RetardCourant().Place, 72u + 5);
    // The minutes come from the 7 given at creation, not from the 15-minute span.
    EXPECT_EQ(RetardCourant().Duree, 7u);
    return true;
  });
}

TEST_F(AbsencesDatees, ABaseKeptByDateTakesItsAbsencesAndLatenessAfterALoad) {
  const uint32_t eleve = NouvelEleve("DURAND");
  ASSERT_NE(NouvelleAbsence(eleve, Place(0, 2), Place(0, 5), 0, 150), 0u);
  ASSERT_NE(NouveauRetard(eleve, Place(1, 3)), 0u);
  TraiterAbsencesApresChargement();  // kept by places: nothing moves
  EXPECT_EQ(TableAbsenceDatee().Nombre(), 0u);
  // This flag alone makes the second call move the records that the first one left in place.
  ParametresBase().AbsencesDatees = 1;
  TraiterAbsencesApresChargement();
  ParametresBase().AbsencesDatees = 0;
  EXPECT_EQ(DonnerNombreAbsences(), 0u);
  EXPECT_EQ(DonnerNombreRetards(), 0u);
  ASSERT_EQ(CompterAbsencesDatees(GENRE_ABSENCE_DATEE), 1u);
  ASSERT_EQ(CompterAbsencesDatees(GENRE_RETARD_DATE), 1u);
  const TArticleAbsenceDatee a = CopieArticle<TArticleAbsenceDatee>(TableAbsenceDatee(), AbsencesDateesDe(eleve, 0)[0]);
  EXPECT_EQ(a.Debut, DonnerDateHeureDePlace(int32_t(Place(0, 2)), false));
  // Here true asks for the end of the place: an absence up to place 5 lasts until that place is
  // over.
  EXPECT_EQ(a.Fin, DonnerDateHeureDePlace(int32_t(Place(0, 5)), true));
  EXPECT_EQ(DemiJourneesDe(a), 1.5f);
  const TArticleAbsenceDatee r = CopieArticle<TArticleAbsenceDatee>(TableAbsenceDatee(), AbsencesDateesDe(eleve, 1)[0]);
  EXPECT_EQ(+r.Mesure, 5u);  // the lateness's minutes
}

TEST_F(AbsencesDatees, ADeletedReasonLeavesTheRecordsOfItsKindWithout) {
  const uint32_t eleve = NouvelEleve("DURAND");
  // The name is the same in both tables, and the two reasons may carry the same number, so a
  // deletion has to go by the record's kind.
  const uint32_t absence = NouveauMotif("GREVE"), retard = NouveauMotifRetard("GREVE");
  ASSERT_TRUE(CreerAbsenceDatee(GENRE_ABSENCE_DATEE, eleve, absence, 0, 1, Lundi(8), Lundi(9)));
  const uint32_t parAbsence = TableAbsenceDatee().NumeroCourant();
  ASSERT_TRUE(CreerAbsenceDatee(GENRE_RETARD_DATE, eleve, retard, 5, 0, Lundi(8) + 1, Lundi(9) + 1));
  const uint32_t parRetard = TableAbsenceDatee().NumeroCourant();
  // An unknown reason of the kind is refused.
  EXPECT_FALSE(CreerAbsenceDatee(GENRE_RETARD_DATE, eleve, 999, 5, 0, Lundi(8) + 2, Lundi(9) + 2));
  ASSERT_TRUE(SupprimerMotifRetardNumero(retard));
  EXPECT_EQ(CopieArticle<TArticleAbsenceDatee>(TableAbsenceDatee(), parRetard).Motif, 0u);
  EXPECT_EQ(CopieArticle<TArticleAbsenceDatee>(TableAbsenceDatee(), parAbsence).Motif, absence);
  ASSERT_TRUE(SupprimerMotifAbsenceNumero(absence));
  EXPECT_EQ(CopieArticle<TArticleAbsenceDatee>(TableAbsenceDatee(), parAbsence).Motif, 0u);
}

// Monday 8:00 to Tuesday 9:00 (3 raw half-days) and Tuesday 10:00 to 11:00 share Tuesday's
// morning: counted once over both days, and only in the day that holds it.
TEST_F(AbsencesDatees, ASharedHalfDayIsTakenOffOnlyInThePeriodThatHoldsIt) {
  const uint32_t eleve = NouvelEleve("DURAND");
  ParametresBase().DemiJourneesBrutes = 1;
  ASSERT_TRUE(CreerAbsenceDatee(GENRE_ABSENCE_DATEE, eleve, 0, 0, 3.0f, Lundi(8), Lundi(9) + 1));
  ASSERT_TRUE(CreerAbsenceDatee(GENRE_ABSENCE_DATEE, eleve, 0, 0, 1.0f, Lundi(10) + 1, Lundi(11) + 1));
  const TDateTime lundi = EncoderDate(2008, 9, 1), mardi = lundi + 1;
  // Monday holds two half-days and Tuesday only its morning, shared by both records. Over both
  // days that gives 3, not 3 + 1; the 0.99 keeps the end of a period inside its day.
  const struct {
    TDateTime Premier, Dernier;
    float DemiJournees;
  } CAS[] = {{lundi, lundi + 0.99, 2.0f}, {mardi, mardi + 0.99, 1.0f}, {lundi, mardi + 0.99, 3.0f}};
  ASSERT_TRUE(table->SurReference(eleve, [&] {
    for (const auto& c : CAS)
      EXPECT_FLOAT_EQ(TotaliserDemiJourneesAbsencesDatees(c.Premier, c.Dernier), c.DemiJournees) << c.Premier;
    return true;
  }));
}

TEST_F(AbsencesDatees, WalksByDatesAndReasonTotalsAndTheRecomputationOfUntypedValues) {
  const uint32_t eleve = NouvelEleve("DURAND");
  const uint32_t motif = NouveauMotif("GREVE");
  ParametresBase().DemiJourneesBrutes = 0;
  // 0.5 equals the proportional count, 2 of the 4 morning hours. Counted raw, the same span gives
  // 1, which the recomputation below must write.
  ASSERT_TRUE(CreerAbsenceDatee(GENRE_ABSENCE_DATEE, eleve, motif, 0, 0.5f, Lundi(8), Lundi(10)));  // computed
  const uint32_t calculee = TableAbsenceDatee().NumeroCourant();
  ASSERT_TRUE(CreerAbsenceDatee(GENRE_ABSENCE_DATEE, eleve, 0, 0, 3.0f, Lundi(8) + 1, Lundi(17) + 2));  // typed
  const uint32_t saisie = TableAbsenceDatee().NumeroCourant();
  ASSERT_TRUE(CreerAbsenceDatee(GENRE_RETARD_DATE, eleve, 0, 12, 0, Lundi(9) + 1, Lundi(9, 10) + 1));
  ASSERT_TRUE(table->SurReference(eleve, [&] {
    // A record that began earlier and reaches into the dates is met too.
    EXPECT_EQ(DonnerAbsencesDateesEleveEntre(GENRE_ABSENCE_DATEE, EncoderDate(2008, 9, 3), EncoderDate(2008, 9, 5)),
              std::vector<uint32_t>{saisie});
    // Both bounds are the same midnight and the record starts at 8:00, so the last date counts as
    // a whole day.
    EXPECT_EQ(DonnerAbsencesDateesEleveEntre(GENRE_ABSENCE_DATEE, EncoderDate(2008, 9, 1), EncoderDate(2008, 9, 1)),
              std::vector<uint32_t>{calculee});
    EXPECT_EQ(TotaliserMinutesRetardsDates(EncoderDate(2008, 9, 2), EncoderDate(2008, 9, 2) + 1), 12);
    // Two of the typed absence's three worked half-days lie on its first day: 3 x 2 / 3.
    EXPECT_FLOAT_EQ(TotaliserDemiJourneesAbsencesDatees(EncoderDate(2008, 9, 2), EncoderDate(2008, 9, 2) + 0.99), 2.0f);
    return true;
  }));
  ASSERT_TRUE(TableMotifAbsence().SurReference(motif, [] {
    int n = 0;
    ParcourirAbsencesDateesMotif(GENRE_ABSENCE_DATEE, [&] { return ++n, false; });
    EXPECT_EQ(n, 1);
    return true;
  }));
  // The choice becomes raw: the computed value follows, the typed one stays.
  ParametresBase().DemiJourneesBrutes = 1;
  RecalculerDemiJourneesAbsencesDatees();
  EXPECT_EQ(DemiJourneesDe(CopieArticle<TArticleAbsenceDatee>(TableAbsenceDatee(), calculee)), 1.0f);
  EXPECT_EQ(DemiJourneesDe(CopieArticle<TArticleAbsenceDatee>(TableAbsenceDatee(), saisie)), 3.0f);
  // A point and a comma both pass; -1 stands for a text that is not a number, the empty one
  // included.
  for (const auto& [texte, attendu] : {std::pair{"2.5", 2.5}, {"2,5", 2.5}, {"12", 12.0}, {"", -1.0}, {"a1", -1.0}})
    EXPECT_EQ(LireReelTexte(texte), attendu) << texte;
  EXPECT_EQ(LireEntierTexte("12"), 12);
  EXPECT_EQ(LireEntierTexte("1.5"), -1);
}

TEST_F(AbsencesDatees, TheCreationRequestNamesTheReasonInTheTableOfItsKind) {
  const uint32_t eleve = NouvelEleve("DURAND");
  const uint32_t motifRetard = NouveauMotifRetard("GREVE");
  // Builds the request block: kind at 0, idents of the student and the reason at 4 and 8, start
  // and end as doubles at 16 and 24, minutes at 36; the other bytes stay zero.
  const auto creation = [&](uint8_t genre, uint32_t identEleve, uint32_t identMotif) {
    std::vector<uint8_t> o(40, 0);
    o[0] = genre;
    octets_le::EcrireU32(o.data() + 4, identEleve);
    octets_le::EcrireU32(o.data() + 8, identMotif);
    octets_le::EcrireDouble(o.data() + 16, Lundi(8));
    octets_le::EcrireDouble(o.data() + 24, Lundi(8, 20));
    octets_le::EcrireU32(o.data() + 36, 20);
    return o;
  };
  // Requests carry idents, while the stored record holds record numbers, as the comparison with
  // motifRetard shows.
  const uint32_t identEleve = table->DonnerIdent(eleve), identRetard = TableMotifRetard().DonnerIdent(motifRetard);
  ASSERT_EQ(Requete(0x80440100, 0, creation(GENRE_RETARD_DATE, identEleve, identRetard)), 1);
  EXPECT_EQ(AbsenceDateeCourante().Motif, motifRetard);
  EXPECT_EQ(+AbsenceDateeCourante().Mesure, 20u);
  const uint32_t ident = AbsenceDateeCourante().Ident;
  EXPECT_EQ(Requete(0x80440100, 0, creation(GENRE_RETARD_DATE, identEleve, 999)), 0);
  EXPECT_EQ(Requete(0x80440100, 0, creation(GENRE_RETARD_DATE, identEleve + 50, 0)), 0);
  EXPECT_EQ(Requete(0x80440000, 0, {}), 1);
  // Neither refused request left a record behind.
  EXPECT_EQ(TableAbsenceDatee().Nombre(), 1u);
  // A file record names the reason by its ident in the lateness reasons, and reads back.
  TTableDomaine& t = TableAbsenceDatee();
  // A filler other than zero lets a field that was not written show up.
  std::vector<uint8_t> f(TAILLE_FICHIER_ABSENCE_DATEE, 0xEE);
  ASSERT_TRUE(t.SurIdent(ident, [&] { return t.VersFichier(t.DispositionCourante(), t.Article(), f.data(), 1); }));
  EXPECT_EQ(octets_le::LireU32(f.data() + 8), identRetard);
  EXPECT_EQ(f[32], GENRE_RETARD_DATE);
  TArticleAbsenceDatee relu{};
  ASSERT_TRUE(t.VersMemoire(t.DispositionCourante(), f.data(), reinterpret_cast<uint8_t*>(&relu), 1));
  // Reading turns the ident back into a record number, in the reasons table that goes with the
  // kind at byte 32.
  EXPECT_EQ(relu.Motif, motifRetard);
  EXPECT_EQ(relu.Eleve, eleve);
  TDateTime premier = 0, dernier = 0;
  DonnerPlageDatesDonnees(premier, dernier);
  EXPECT_EQ(premier, Lundi(8));
  EXPECT_EQ(dernier, Lundi(8, 20));
  ASSERT_EQ(Requete(0x80440300, ident, {}), 1);
  EXPECT_EQ(t.Nombre(), 0u);
}

}  // namespace
}  // namespace korvale
