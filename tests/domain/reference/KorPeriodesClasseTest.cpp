/*
 * Checks what a class holds for each period of the school year: report card kind, coefficient,
 * rounding, council dates and closures, and how these follow changes to the class, to the base and
 * to official dates. Tests create classes, change the class row through TableClasse().SurReference
 * or one class and period record through SurRPC, then read back with LireRPC or the query
 * functions. The changing functions take no class or period: they act on the record that is
 * current, which is why they run inside callbacks. A callback returns a bool, so calls with
 * another result end in a comma and true. Record 0 of a class stands for no period.
 */
#include "domain/reference/KorPeriodesClasse.h"

#include <gtest/gtest.h>

#include <utility>

#include "netbase/NetBase.h"
#include "netbase/domain/OperationsBase.h"
#include "tests/domain/reference/PeriodesServiceDeTest.h"

namespace korvale {
namespace {

using essai::JourScolaire;

class PeriodesClasse : public essai::PeriodesServiceDeTest {
 protected:
  // A new class is taken to have notation 1 already, so only 2 and 3 need a change. The tests use
  // 1 for trimesters, 2 for semesters and 3 for continuous grading.
  static uint32_t ClasseDeNotation(const std::string& nom, uint8_t notation) {
    const uint32_t c = CreerC(nom);
    if (notation != 1) TableClasse().SurReference(c, [notation] { return ModifierNotationClasse(notation); });
    return c;
  }
};

// Slots 1 to 3 go with trimesters, 4 and 5 with semesters, 6 with continuous grading. Slot 0 and
// custom slot 7 fit the trimester class too, while a slot of another division gives 0 even though
// the class has a record for it.
TEST_F(PeriodesClasse, TheReportCardKindOfASlotIsReadOnlyWhereItFitsTheDivision) {
  const uint32_t trimestres = ClasseDeNotation("6A", 1), semestres = ClasseDeNotation("6B", 2),
                 continu = ClasseDeNotation("6C", 3);
  struct Cas {
    uint32_t classe, periode, bulletin;
  };
  for (const Cas& c : {Cas{trimestres, 0, 1}, Cas{trimestres, 1, 1}, Cas{trimestres, 3, 1}, Cas{trimestres, 4, 0},
                       Cas{trimestres, 6, 0}, Cas{trimestres, 7, 1}, Cas{semestres, 2, 0}, Cas{semestres, 5, 1},
                       Cas{continu, 6, 1}, Cas{continu, 1, 0}, Cas{continu, 12, 0}}) {
    // Neither expected answer is 99, so a callback that did not run fails the comparison instead
    // of passing as a 0.
    uint32_t bulletin = 99;
    TableClasse().SurReference(c.classe, [&] { return bulletin = DonnerBulletinPeriodeDeClasseCourante(c.periode), true; });
    EXPECT_EQ(bulletin, c.bulletin) << c.classe << " " << c.periode;
  }

  // Ranks to slots by division.
  struct Rang {
    uint32_t classe;
    int32_t rang;
    uint32_t periode;
  };
  // A rank counts inside the class's division: rank 2 of a semester class is slot 5, rank 1 of a
  // continuous one is slot 6. A rank past the last period of the division gives 0.
  for (const Rang& r : {Rang{trimestres, 1, 1}, Rang{trimestres, 3, 3}, Rang{trimestres, 4, 0}, Rang{semestres, 2, 5},
                        Rang{semestres, 3, 0}, Rang{continu, 1, 6}, Rang{continu, 2, 0}})
    EXPECT_EQ(DonnerNumeroPeriodeDeRang(r.classe, r.rang), r.periode) << r.classe << " " << r.rang;
}

// An end date of the class needs two things to count: the date itself and its indicator. The end
// also moves the start of the next period to the day after.
TEST_F(PeriodesClasse, AClassesOwnPeriodEndsBoundItsPeriods) {
  const auto lue = [](uint32_t periode) {
    TDescriptionPeriode d;
    LirePeriode(periode, d);
    return d;
  };
  const auto dates = [](uint32_t classe, const TDescriptionPeriode& d) {
    TDateTime debut = 0, fin = 0;
    DonnerDatesPeriodePourClasse(classe, d, debut, fin);
    return std::make_pair(debut, fin);
  };
  const uint32_t trimestres = ClasseDeNotation("6A", 1), semestres = ClasseDeNotation("6B", 2);
  // One end lies before the base's and the other after it, so neither can be mistaken for the
  // base's own date.
  const TDateTime finT1 = lue(1).Fin - 10, finS1 = lue(4).Fin + 3;
  ASSERT_TRUE(TableClasse().SurReference(trimestres, [&] { return ModifierDatesFinPeriodesClasse(0x02, finT1); }));
  // The mask is not built from the slot number: 0x02 sets the end of slot 1 for the trimester
  // class, but 0x04 sets the end of slot 4 for the semester class.
  ASSERT_TRUE(TableClasse().SurReference(semestres, [&] { return ModifierDatesFinPeriodesClasse(0x04, finS1); }));
  ASSERT_TRUE(TableClasse().SurReference(trimestres, [] { return ModifierIndicateursFinPeriodesClasse(0x0E, 1); }));
  ASSERT_TRUE(TableClasse().SurReference(semestres, [] { return ModifierIndicateursFinPeriodesClasse(0x0C, 1); }));
  EXPECT_EQ(dates(trimestres, lue(1)), std::make_pair(lue(1).Debut, finT1));
  EXPECT_EQ(dates(trimestres, lue(2)).first, finT1 + 1);
  EXPECT_EQ(dates(semestres, lue(4)), std::make_pair(lue(4).Debut, finS1));
  EXPECT_EQ(dates(semestres, lue(5)).first, finS1 + 1);
  // A slot the class leaves empty follows the base's periods.
  ASSERT_TRUE(TableClasse().SurReference(trimestres, [] { return ModifierIndicateursFinPeriodesClasse(0x02, 0); }));
  EXPECT_EQ(dates(trimestres, lue(1)), std::make_pair(lue(1).Debut, lue(1).Fin));
  // With the end of period 1 given back to the base, period 2 starts on its own base date again
  // instead of finT1 + 1.
  EXPECT_EQ(dates(trimestres, lue(2)).first, lue(2).Debut);
}

TEST_F(PeriodesClasse, QueriesGiveTheirDefaultsWithoutRecordAndACustomPeriodsOwnEndDate) {
  const uint32_t c = CreerC("6A");
  // Both values differ from the answers given without a record (256 and 0), so the checks after
  // the deletion show that the record was really what was read.
  ASSERT_TRUE(SurRPC(c, 2, [] { return ModifierCoefficientRelationPeriodeClasse(512) && ModifierArrondiRelationPeriodeClasse(3); }));
  EXPECT_EQ(DonnerValeurPeriodeDeClasse(c, 2), 512);
  EXPECT_EQ(DonnerIndicateurPeriodeDeClasse(c, 2), 3);
  ASSERT_TRUE(SurRPC(c, 2, [] { return SupprimerRelationPeriodeClasse(), true; }));
  EXPECT_EQ(DonnerValeurPeriodeDeClasse(c, 2), 256);
  EXPECT_EQ(DonnerIndicateurPeriodeDeClasse(c, 2), 0);
  // The period comes first here and the class second, the reverse of the queries above. Both are
  // plain integers, so swapped arguments would still compile.
  EXPECT_EQ(DonnerIndicateur2PeriodeDeClasse(2, c), 0);
  EXPECT_EQ(DonnerDatePeriodeDeClasse(c, 2), 0);
  // The record of period 1 was not deleted, so its council date of 29 November is still there
  // while period 2 answers 0.
  EXPECT_EQ(DonnerDatePeriodeDeClasse(c, 1), JourScolaire(11, 29));

  // Period 9 answers its own end date, record or not.
  ASSERT_TRUE(PositionnerPeriodeSurIdent(DonnerIdentPeriode(9)));
  ASSERT_TRUE(ModifierFinPeriodeCourante(JourScolaire(5, 15)));
  // The council date is set to 2 February, away from the period's end of 15 May, to prove that the
  // record's date is not used for a custom period.
  ASSERT_TRUE(SurRPC(c, 9, [] { return ModifierDateConseilRelationPeriodeClasse(JourScolaire(2, 2)); }));
  EXPECT_EQ(DonnerDatePeriodeDeClasse(c, 9), JourScolaire(5, 15));

  // Kinds and closures over the class's records.
  EXPECT_TRUE(EstMemeBulletinPourPeriodesDeClasse(c));
  EXPECT_FALSE(ClasseAUnePeriodeCloturee(c));
  ASSERT_TRUE(SurRPC(c, 3, [] { return ModifierClotureAppreciationsRelationPeriodeClasse(1); }));
  EXPECT_TRUE(ClasseAUnePeriodeCloturee(c));
  // Closing one record makes both queries true: period 3 is closed, the class's other periods are
  // still open.
  EXPECT_TRUE(ClasseAUnePeriodeNonCloturee(c));
  EXPECT_EQ(DonnerClotureAppreciationsPeriodeDeClasse(3, c), 1);
  // Even the record without period takes part in the comparison: giving it kind 0 is enough to
  // make the kinds differ.
  ASSERT_TRUE(SurRPC(c, 0, [] { return ModifierBulletinRelationPeriodeClasse(0); }));
  EXPECT_FALSE(EstMemeBulletinPourPeriodesDeClasse(c));
}

// Kind 5 is written first because a reset writes 1, so a kept kind and a reset one can be told
// apart. The class then goes from trimesters to semesters and on to continuous grading, each step
// being checked before the next.
TEST_F(PeriodesClasse, ANewDivisionResetsTheKindsOutsideItAndContinuousClearsTheRoundings) {
  const uint32_t c = CreerC("6A"), s = Service(CreerM("MATHS"), CreerP("P"), c, 0);
  for (uint32_t periode : {0u, 1u, 4u, 6u, 7u})
    ASSERT_TRUE(SurRPC(c, periode, [] { return ModifierBulletinRelationPeriodeClasse(5); })) << periode;
  ASSERT_TRUE(SurRPC(c, 1, [] { return ModifierArrondiRelationPeriodeClasse(2); }));
  ASSERT_TRUE(ModifierArrondiEleveAnnuel(s, 4));
  // Under semesters slots 1 and 6 fall outside the division and are reset, as is record 0, while
  // slot 4 is kept. Roundings are left alone by this change, both in the record and on the
  // service.
  ASSERT_TRUE(TableClasse().SurReference(c, [] { return ModifierNotationClasse(2); }));
  EXPECT_EQ(LireRPC(c, 0).Bulletin, 1u);
  EXPECT_EQ(LireRPC(c, 1).Bulletin, 1u);
  EXPECT_EQ(LireRPC(c, 4).Bulletin, 5u);
  EXPECT_EQ(LireRPC(c, 6).Bulletin, 1u);
  EXPECT_EQ(LireRPC(c, 7).Bulletin, 5u);  // a custom period keeps its kind
  EXPECT_EQ(LireRPC(c, 1).Arrondi, 2);
  EXPECT_EQ(DonnerArrondiEleveAnnuel(s), 4);
  // Slot 4 now falls outside as well and loses its kind. This change also clears the rounding of
  // the period record and the annual student rounding of the class's service.
  ASSERT_TRUE(TableClasse().SurReference(c, [] { return ModifierNotationClasse(3); }));
  EXPECT_EQ(LireRPC(c, 4).Bulletin, 1u);
  EXPECT_EQ(LireRPC(c, 1).Arrondi, 0);
  EXPECT_EQ(DonnerArrondiEleveAnnuel(s), 0);
}

// The group service has no class of its own, so its closures come from the classes of the group's
// students. One student from each of two classes gives it two class parts.
TEST_F(PeriodesClasse, AGroupServicesPeriodIsClosedThroughItsClassParts) {
  const uint32_t a = CreerC("6A"), b = CreerC("6B"), g = CreerG("LATIN");
  for (uint32_t classe : {a, b}) {
    const uint32_t e = CreerE("E" + std::to_string(classe));
    ASSERT_TRUE(AffecterEleveAClasse(e, classe, JourScolaire(9, 2), FIN_DES_TEMPS));
    AffecterEleveAGroupe(e, g, JourScolaire(9, 2), JourScolaire(6, 30));
  }
  const uint32_t gs = Service(CreerM("LATIN"), CreerP("P"), 0, g);
  ASSERT_EQ(ListerServicesRegroupes(gs).size(), 2u);
  EXPECT_FALSE(EstNotesOuAppreciationsClotureesPourService(1, gs));
  // Only class 6B is closed, which is enough to close the period for the whole group service.
  // Closing the notes leaves the appreciations open.
  ASSERT_TRUE(SurRPC(b, 1, [] { return ModifierClotureNotesRelationPeriodeClasse(1); }));
  EXPECT_TRUE(EstClotureNotesPourService(1, gs));
  EXPECT_FALSE(EstClotureAppreciationsPourService(1, gs));
  EXPECT_TRUE(EstPeriodeClotureePourService(1, gs));
  // Grade entry is closed only where the service is graded.
  ASSERT_EQ(Basculer(1, gs), 1);
  EXPECT_FALSE(EstClotureNotesPourService(1, gs));
  // The combined query does not depend on the service being graded: it still finds 6B's closed
  // notes when the notes query above answers false.
  EXPECT_TRUE(EstNotesOuAppreciationsClotureesPourService(1, gs));
}

TEST_F(PeriodesClasse, AnOfficialEndDateMovesTheCouncilDatesThatFollowedIt) {
  const uint32_t a = CreerC("6A"), b = CreerC("6B");
  const double t1 = JourScolaire(11, 29), nouvelle = JourScolaire(12, 6);
  ASSERT_TRUE(SurRPC(b, 1, [] { return ModifierDateConseilRelationPeriodeClasse(JourScolaire(12, 2)); }));
  // Half a day is added so that the stored date has a time of noon. It must still be matched by
  // its day, and it is replaced by the new date without that time.
  ASSERT_TRUE(SurRPC(a, 1, [t1] { return ModifierDateConseilRelationPeriodeClasse(t1 + 0.5); }));
  ReporterDateFinOfficielle(5, t1, nouvelle);  // not a trimester nor a semester: nothing
  ReporterDateFinOfficielle(0x80 | 3, t1, nouvelle);  // semester 1: no record held the date
  EXPECT_EQ(LireRPC(a, 1).DateConseil, t1 + 0.5);
  // Through the base parameters' change of trimester 1's end.
  CrochetsParametresBase().BorneDecoupageModifiee.Executer(0, nouvelle, t1);
  EXPECT_EQ(LireRPC(a, 1).DateConseil, nouvelle);
  EXPECT_EQ(LireRPC(b, 1).DateConseil, JourScolaire(12, 2));
}

// Two passes are run over the same records. The first corrects only dates, the second runs with
// repairs asked for and also resets record 0 and fills in the empty date of slot 6.
TEST_F(PeriodesClasse, LoadTimeCorrectionsRecomputeDatesOutsideTheYearAndRepairOnRequest) {
  const uint32_t c = CreerC("6A");
  const double debut = JourScolaire(9, 2), fin = debut + 364;
  // The day before the school year: recomputed from the label; a custom period's gets 0.
  ASSERT_TRUE(SurRPC(c, 2, [debut] { return ModifierDateConseilRelationPeriodeClasse(debut - 1); }));
  ASSERT_TRUE(SurRPC(c, 7, [debut] { return ModifierDateConseilRelationPeriodeClasse(debut - 1); }));
  ASSERT_TRUE(SurRPC(c, 3, [fin] { return ModifierDateConseilRelationPeriodeClasse(fin); }));
  // Dates B and C are recomputed when they fall on the last day of the year, although a council
  // date on that same day is kept.
  ASSERT_TRUE(SurRPC(c, 4, [fin] { return ModifierDateBRelationPeriodeClasse(fin) && ModifierDateCRelationPeriodeClasse(fin); }));
  ASSERT_TRUE(SurRPC(c, 0, [] { return ModifierClotureNotesRelationPeriodeClasse(1) && ModifierBulletinRelationPeriodeClasse(3); }));
  ASSERT_TRUE(SurRPC(c, 6, [] { return ModifierDateConseilRelationPeriodeClasse(0); }));
  VerifierRelationsPeriodeClasseApresChargement();
  EXPECT_EQ(LireRPC(c, 2).DateConseil, JourScolaire(3, 7));
  EXPECT_EQ(LireRPC(c, 7).DateConseil, 0);
  EXPECT_EQ(LireRPC(c, 3).DateConseil, fin);  // the last day of the year is inside it
  EXPECT_EQ(LireRPC(c, 4).DateB, JourScolaire(1, 24));
  EXPECT_EQ(LireRPC(c, 4).DateC, JourScolaire(1, 24));
  // Without the base's repairs the record without period and the year's date stay.
  EXPECT_EQ(LireRPC(c, 0).ClotureNotes, 1);
  EXPECT_EQ(LireRPC(c, 6).DateConseil, 0);
  // The same records now pass through the check with a hook that answers true, so the differences
  // that follow come from the repairs alone.
  CrochetsPeriodesClasse().ReparationsDemandees.Installer("essai", [] { return true; });
  VerifierRelationsPeriodeClasseApresChargement();
  EXPECT_EQ(LireRPC(c, 0).ClotureNotes, 0);
  EXPECT_EQ(LireRPC(c, 0).Bulletin, 1u);
  EXPECT_EQ(LireRPC(c, 6).DateConseil, fin);
}

TEST_F(PeriodesClasse, ABaseBeingConvertedAsksForTheLoadTimeRepairs) {
  const uint32_t c = CreerC("6A");
  ASSERT_TRUE(SurRPC(c, 0, [] { return ModifierClotureNotesRelationPeriodeClasse(1); }));
  VerifierRelationsPeriodeClasseApresChargement();
  EXPECT_EQ(LireRPC(c, 0).ClotureNotes, 1);
  {
    // The operation lasts as long as this object, so the check has to run inside the block. No
    // repair hook is installed here: the first pass left the closure in place, and the running
    // conversion alone makes the second clear it.
    TNetBase::TOperation conversion(*base, OP_Conversion);
    VerifierRelationsPeriodeClasseApresChargement();
  }
  EXPECT_EQ(LireRPC(c, 0).ClotureNotes, 0);
}

TEST_F(PeriodesClasse, AfterABaseFileWasReadEveryClassHasItsRecordWithoutPeriod) {
  const uint32_t a = CreerC("6A"), b = CreerC("6B");
  ASSERT_TRUE(SurRPC(a, 0, [] { return SupprimerRelationPeriodeClasse(), true; }));
  const TRPC autre = LireRPC(b, 0);
  // An ident of 0 is how LireRPC shows that there is no record, which confirms the deletion before
  // the base is read.
  ASSERT_EQ(LireRPC(a, 0).Ident, 0u);
  ApresLectureBase({"", 10, 0, 1, 0}, false, false);
  const TRPC nouveau = LireRPC(a, 0);
  EXPECT_NE(nouveau.Ident, 0u);
  EXPECT_EQ(nouveau.Bulletin, 1u);
  // An unchanged ident shows that 6B's existing record was kept, not deleted and made again.
  EXPECT_EQ(LireRPC(b, 0).Ident, autre.Ident);
}

}  // namespace
}  // namespace korvale
