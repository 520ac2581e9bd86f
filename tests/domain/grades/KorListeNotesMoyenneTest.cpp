/*
 * Checks the list of grades behind an average: how it is filled, cut, filtered and sorted, and the
 * averages, extremes, medians, ranks and harmonised grades computed from it. Lists are built by
 * `Liste`, which goes through the real append function so that counters and stored coefficients
 * are those the calculations will meet. Values are compared exactly, in hundredths written with
 * `C`. Special codes such as `NOTE_ABSENT` share the type of real grades, so many cases check that
 * they stay out of the arithmetic.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "domain/grades/KorListeNotesMoyenne.h"

namespace korvale {
namespace {

// Splits hundredths into a whole part and a remainder: C(1543) becomes ComposerNote(15, 43), that
// is 15.43. Coefficients and factors use the same unit, so C(50) is a factor of 0.5.
constexpr TNote C(uint32_t centiemes) {
    return ComposerNote(centiemes / 100, centiemes % 100);
}
constexpr TNote UN = NOTE_UN;

// One entry of a test list; grades, coefficients and scales in hundredths through C().
struct E {
    // The helpers below fill these fields by position, so their order cannot change without
    // changing the helpers. An entry given by its grade alone has coefficient 1, is on 20 and is a
    // normal grade.
    TNote note;
    TNote coefficient = UN;
    TNote bareme = NOTE_VINGT;
    bool facultatif = false;
    bool bonus = false;
    bool serviceFacultatif = false;
    bool rameneSur20 = false;
};

E Fac(TNote n, TNote c = UN) {
    return E{n, c, NOTE_VINGT, true};
}
E Bonus(TNote n, TNote c = UN) {
    return E{n, c, NOTE_VINGT, false, true};
}
E ServFac(TNote n) {
    return E{n, UN, NOTE_VINGT, false, false, true};
}
// The coefficient comes last here, unlike in the struct, because the scale is what these entries
// vary most.
E Sur(TNote n, TNote bareme, bool rameneSur20 = false, TNote c = UN) {
    return E{n, c, bareme, false, false, false, rameneSur20};
}

// The append takes the flags before the scale, not in the order of the struct's fields. The list
// must be initialised first, as the append works on its counters and capacity.
TListeNotesMoyenne Liste(std::initializer_list<E> entrees) {
    TListeNotesMoyenne l;
    InitialiserListeNotesMoyenne(l);
    for (const E& e : entrees)
        AjouterNoteListeNotesMoyenne(e.note, e.coefficient, e.facultatif, e.bonus,
                                     e.serviceFacultatif, e.bareme, e.rameneSur20, l);
    return l;
}

// Keeps the raw grades in list order, without their scales, so a test can compare the order and
// content of a list in one line.
std::vector<TNote> Notes(const TListeNotesMoyenne& l) {
    std::vector<TNote> notes;
    for (const auto& e : l.entrees) notes.push_back(e.note);
    return notes;
}

// Capacity starts at 5 and grows by 5, so the sixth append brings it to 10. The fourth entry is
// both optional and bonus and counts in both counters; the absent entry counts in none of the
// three kinds. The normal ones are therefore 12 and 9 on 10.
TEST(KorListeNotesMoyenne, AppendKeepsCountersAndCapacity) {
    TListeNotesMoyenne l;
    InitialiserListeNotesMoyenne(l);
    EXPECT_EQ(l.capacite, 5);
    AjouterNoteListeNotesMoyenne(C(1200), C(200), false, false, false, NOTE_VINGT, false, l);
    AjouterNoteListeNotesMoyenne(C(1400), UN, true, false, false, NOTE_VINGT, false, l);
    AjouterNoteListeNotesMoyenne(C(1600), UN, false, true, false, NOTE_VINGT, false, l);
    AjouterNoteListeNotesMoyenne(C(1600), UN, true, true, false, NOTE_VINGT, false, l);
    AjouterNoteListeNotesMoyenne(NOTE_ABSENT, C(300), false, false, false, C(4000), false, l);
    AjouterNoteListeNotesMoyenne(C(900), UN, false, false, false, C(1000), false, l);
    EXPECT_EQ(l.nombre, 6);
    EXPECT_EQ(l.capacite, 10);
    EXPECT_EQ(l.nombreNormales, 2);
    EXPECT_EQ(l.nombreFacultatives, 2);
    EXPECT_EQ(l.nombreBonus, 2);
    EXPECT_EQ(l.nombreAutresBaremes, 2);     // counted whatever the grade
    EXPECT_EQ(l.entrees[4].coefficient, 0);  // a code weighs nothing
    EXPECT_EQ(l.entrees[0].coefficient, C(200));

    TListeNotesMoyenne copie;
    CopierListeNotesMoyenne(l, copie);
    // Changing the source after the copy is what would reveal shared storage.
    l.entrees[0].note = C(100);
    EXPECT_EQ(copie.entrees[0].note, C(1200));  // arrays of its own
    EXPECT_EQ(copie.nombreAutresBaremes, 2);

    // Releasing leaves a list with no capacity, while resetting leaves an empty one with the
    // initial capacity of 5.
    LibererListeNotesMoyenne(l);
    EXPECT_EQ(l.nombre, 0);
    EXPECT_EQ(l.capacite, 0);
    ReinitialiserListeNotesMoyenne(copie);
    EXPECT_EQ(copie.nombre, 0);
    EXPECT_EQ(copie.capacite, 5);
}

TEST(KorListeNotesMoyenne, RemoveAcceptsEveryPositionUpToTheLast) {
    TListeNotesMoyenne l = Liste(
        {E{C(1000)}, E{NOTE_AUCUNE}, Sur(C(900), C(1000)), E{C(1200)}, E{C(1300)}, E{C(1400)}});
    EXPECT_EQ(l.capacite, 10);
    // Positions count from 1, so with six entries both 0 and 7 are refused and the list keeps its
    // content.
    EXPECT_FALSE(SupprimerNoteListeNotesMoyenne(0, l));
    EXPECT_FALSE(SupprimerNoteListeNotesMoyenne(7, l));
    EXPECT_TRUE(SupprimerNoteListeNotesMoyenne(6, l));  // the last entry
    EXPECT_EQ(Notes(l), (std::vector<TNote>{C(1000), NOTE_AUCUNE, C(900), C(1200), C(1300)}));
    EXPECT_EQ(l.capacite, 5);  // count 5 = capacity 10 - 5
    // Takes out the code at position 2, which moves 9 on 10 into its place; the next removal at
    // position 2 therefore takes that grade and brings the count of other scales to 0.
    EXPECT_TRUE(SupprimerNoteListeNotesMoyenne(2, l));
    EXPECT_EQ(Notes(l), (std::vector<TNote>{C(1000), C(900), C(1200), C(1300)}));
    // The counters follow the removed entries, so the averages see the list as it is.
    EXPECT_TRUE(SupprimerNoteListeNotesMoyenne(2, l));
    EXPECT_EQ(l.nombreAutresBaremes, 0);
    EXPECT_EQ(l.nombreNormales, 3);
    // 10, 12 and 13 remain: 35 / 3 = 11.666..., given as 11.67.
    EXPECT_EQ(CalculerMoyenne(l, false, UN, UN, 0), C(1167));
    // Goes from the last position down, so that each position still exists when its turn comes;
    // `l.nombre` shrinks meanwhile but is read once, at the start.
    for (int p = l.nombre; p >= 1; --p) EXPECT_TRUE(SupprimerNoteListeNotesMoyenne(p, l));
    EXPECT_EQ(l.nombre, 0);
    EXPECT_EQ(l.nombreNormales, 0);
    EXPECT_EQ(CalculerMoyenne(l, true, UN, UN, 0), NOTE_AUCUNE);
}

// The source mixes the kinds so that each filter has something to keep and something to leave out.
// A normal selection includes optional-service grades and codes; with `filtre` the
// optional-service 8 goes and the 12 stays, 10 being half the scale.
TEST(KorListeNotesMoyenne, FilteredAppend) {
    const TListeNotesMoyenne source =
        Liste({E{C(1000)}, Fac(C(1400)), Bonus(C(900)), Bonus(C(1500)), ServFac(C(800)),
               ServFac(C(1200)), E{NOTE_ABSENT}});
    struct Cas {
        // The flags are passed on in this order. In these cases `toutes` keeps the whole source
        // although the other flags are false.
        bool toutes, normales, facultatives, bonus, filtre;
        std::vector<TNote> attendues;
    };
    const std::vector<Cas> cas = {
        {true,
         false,
         false,
         false,
         false,
         {C(1000), C(1400), C(900), C(1500), C(800), C(1200), NOTE_ABSENT}},
        {false, true, false, false, false, {C(1000), C(800), C(1200), NOTE_ABSENT}},
        {false, true, false, false, true, {C(1000), C(1200), NOTE_ABSENT}},
        {false, false, true, false, false, {C(1400)}},
        {false, false, false, true, false, {C(1500)}},  // bonus above half the scale only
    };
    for (const Cas& c : cas) {
        TListeNotesMoyenne d;  // no arrays: initialised, or a copy with `toutes`
        AjouterNotesFiltreesListeNotesMoyenne(source, d, c.toutes, c.normales, c.facultatives,
                                              c.bonus, c.filtre);
        EXPECT_EQ(Notes(d), c.attendues);
    }
    // Into itself: the appended entries are not walked again.
    TListeNotesMoyenne l = Liste({E{C(1000)}, E{C(1100)}});
    AjouterNotesFiltreesListeNotesMoyenne(l, l, true, false, false, false, false);
    // Four entries, not more: the walk must stop at the count the list had before the first
    // append.
    EXPECT_EQ(Notes(l), (std::vector<TNote>{C(1000), C(1100), C(1000), C(1100)}));
}

// One row of the three average tests: the list and settings given to `CalculerMoyenne`, and the
// exact result expected. `nom` is printed on failure, as the loops would not otherwise tell which
// row failed.
struct CasMoyenne {
    const char* nom;
    TListeNotesMoyenne liste;
    // Weighting also decides whether "brought to 20" counts. 15/30 with that option and 12/20 give
    // 10.80 unweighted, from 27 points out of 50, but 11.00 weighted, from 10 and 12 on 20.
    bool pondere;
    // Applied to the coefficients of the best and worst grades. With 12 at 1 and 16 at 3, a best
    // factor of 2 gives (12 + 96) / 7 = 15.43, and a worst factor of 0.5 gives (6 + 48) / 3.5,
    // also 15.43.
    TNote facteurMeilleure, facteurPire;
    // Rounding of the result. In the rows, 0 keeps the hundredth, 1 goes up to the half point
    // (12.01 gives 12.50), 2 goes up to the point (10.505 gives 11.00) and 4 goes to the nearest
    // half point (10.755 gives 11.00).
    uint8_t mode;
    // The scale the average is expressed on. It also sets the cap and the half that bonus or
    // optional-service grades are measured against.
    TNote bareme;
    TNote attendue;
};

// Optional grades count when they beat the average of the normal ones: 14 against 11 gives (10 +
// 12 + 14) / 3 = 12, while 9 is ignored. A bonus adds what it has above half the scale: 10 and a
// bonus of 16 give 10 + 6 = 16, and a bonus of 8 adds nothing. Bonus grades alone are averaged
// like ordinary ones: (8 + 3 x 16) / 4 = 14.
TEST(KorListeNotesMoyenne, Averages) {
    const TNote V = NOTE_VINGT;
    // Without a usable grade the result is a code. `NOTE_NON_DEFINIE` and `NOTE_AUCUNE` give way
    // to a more telling one, so absent with either undefined or none can still be absent, but two
    // different telling codes, absent and exempt, cancel out to `NOTE_AUCUNE`. Beside real grades
    // a code has no weight: 10, absent with coefficient 5, and 14 give 12.
    const std::vector<CasMoyenne> cas = {
        {"12 c1 and 16 c3", Liste({E{C(1200)}, E{C(1600), C(300)}}), true, UN, UN, 0, V, C(1500)},
        {"best factor 2", Liste({E{C(1200)}, E{C(1600), C(300)}}), true, C(200), UN, 0, V, C(1543)},
        {"worst factor 0.5", Liste({E{C(1200)}, E{C(1600), C(300)}}), true, UN, C(50), 0, V,
         C(1543)},
        {"optional 14 raises", Liste({E{C(1000)}, E{C(1200)}, Fac(C(1400))}), true, UN, UN, 0, V,
         C(1200)},
        {"optional 9 ignored", Liste({E{C(1000)}, E{C(1200)}, Fac(C(900))}), true, UN, UN, 0, V,
         C(1100)},
        {"two optionals above 11", Liste({E{C(1000)}, E{C(1200)}, Fac(C(1150)), Fac(C(1400))}),
         true, UN, UN, 0, V, C(1188)},
        {"bonus 16", Liste({E{C(1000)}, Bonus(C(1600))}), true, UN, UN, 0, V, C(1600)},
        {"bonus 8", Liste({E{C(1000)}, Bonus(C(800))}), true, UN, UN, 0, V, C(1000)},
        {"bonus only", Liste({Bonus(C(800)), Bonus(C(1600), C(300))}), true, UN, UN, 0, V, C(1400)},
        {"bonus over 20 capped", Liste({E{C(1900)}, Bonus(C(2000), C(300))}), true, UN, UN, 0, V,
         C(2000)},
        {"optional only, with bonus", Liste({Fac(C(1200)), Fac(C(1400)), Bonus(C(1600))}), true, UN,
         UN, 0, V, C(1600)},  // (12 + 14 + 6) / 2
        {"15/30 + 12/20 unweighted", Liste({Sur(C(1500), C(3000), true), E{C(1200)}}), false, UN,
         UN, 0, V, C(1080)},
        {"15/30 + 12/20 weighted", Liste({Sur(C(1500), C(3000)), E{C(1200)}}), true, UN, UN, 0, V,
         C(1080)},
        {"15/30 brought to 20 + 12/20", Liste({Sur(C(1500), C(3000), true), E{C(1200)}}), true, UN,
         UN, 0, V, C(1100)},
        {"single optional service 9", Liste({ServFac(C(900))}), true, UN, UN, 0, V, NOTE_AUCUNE},
        {"single optional service 11", Liste({ServFac(C(1100))}), true, UN, UN, 0, V, C(1100)},
        {"[Abs, Abs]", Liste({E{NOTE_ABSENT}, E{NOTE_ABSENT}}), true, UN, UN, 0, V, NOTE_ABSENT},
        {"[Abs, -1]", Liste({E{NOTE_ABSENT}, E{NOTE_NON_DEFINIE}}), true, UN, UN, 0, V,
         NOTE_ABSENT},
        {"[-1, -2]", Liste({E{NOTE_NON_DEFINIE}, E{NOTE_AUCUNE}}), true, UN, UN, 0, V,
         NOTE_NON_DEFINIE},
        {"[-2, -2]", Liste({E{NOTE_AUCUNE}, E{NOTE_AUCUNE}}), true, UN, UN, 0, V, NOTE_AUCUNE},
        {"[Abs, Disp]", Liste({E{NOTE_ABSENT}, E{NOTE_DISPENSE}}), true, UN, UN, 0, V, NOTE_AUCUNE},
        {"[-2, Inap, -1, Inap]",
         Liste({E{NOTE_AUCUNE}, E{NOTE_INAPTE}, E{NOTE_NON_DEFINIE}, E{NOTE_INAPTE}}), false, UN,
         UN, 0, V, NOTE_INAPTE},
        {"single Abs", Liste({E{NOTE_ABSENT}}), true, UN, UN, 0, V, NOTE_ABSENT},
        {"empty", Liste({}), true, UN, UN, 0, V, NOTE_AUCUNE},
        {"[10, 11] unweighted", Liste({E{C(1000)}, E{C(1100)}}), false, UN, UN, 0, V, C(1050)},
        {"[10, 10.01, 10.01]", Liste({E{C(1000)}, E{C(1001)}, E{C(1001)}}), false, UN, UN, 0, V,
         C(1001)},
        {"codes left out", Liste({E{C(1000)}, E{NOTE_ABSENT, C(500)}, E{C(1400)}}), true, UN, UN, 0,
         V, C(1200)},
        {"rounded up to the point", Liste({E{C(1000)}, E{C(1101)}}), true, UN, UN, 2, V, C(1100)},
        {"rounded to the half point", Liste({E{C(1000)}, E{C(1151)}}), true, UN, UN, 4, V, C(1100)},
        {"single grade rounded", Liste({E{C(1201)}}), true, UN, UN, 1, V, C(1250)},
        {"single grade on 30 on 20", Liste({Sur(C(1500), C(3000))}), false, UN, UN, 0, V, C(1000)},
    };
    for (const CasMoyenne& c : cas)
        EXPECT_EQ(CalculerMoyenne(c.liste, c.pondere, c.facteurMeilleure, c.facteurPire, c.mode,
                                  c.bareme),
                  c.attendue)
            << c.nom;
}

TEST(KorListeNotesMoyenne, AveragesOnAnAssignmentsOwnScale) {
    const TNote Q = C(4000);
    const std::vector<CasMoyenne> cas = {
        // Grades on 40 averaged on 40 are not capped at 20.00.
        {"30 and 35 on 40", Liste({Sur(C(3000), Q), Sur(C(3500), Q)}), true, UN, UN, 0, Q, C(3250)},
        {"30 and 35.50 on 40, up to the point", Liste({Sur(C(3000), Q), Sur(C(3550), Q)}), true, UN,
         UN, 2, Q, C(3300)},
        {"unweighted on 40", Liste({Sur(C(3000), Q), Sur(C(3600), Q)}), false, UN, UN, 0, Q,
         C(3300)},
        {"single 38 on 40", Liste({Sur(C(3800), Q)}), true, UN, UN, 2, Q, C(3800)},
        // The option "brought to 20" does not turn an average on 40 into one on 20.
        {"brought to 20, averaged on 40", Liste({Sur(C(3000), Q, true), Sur(C(3600), Q, true)}),
         true, UN, UN, 0, Q, C(3300)},
        // Half of 40 is 20: an optional-service grade of 15 on 40 does not count.
        {"optional service 15 on 40", Liste({E{C(1500), UN, Q, false, false, true}}), true, UN, UN,
         0, Q, NOTE_AUCUNE},
        {"optional service 25 on 40", Liste({E{C(2500), UN, Q, false, false, true}}), true, UN, UN,
         0, Q, C(2500)},
    };
    for (const CasMoyenne& c : cas)
        EXPECT_EQ(CalculerMoyenne(c.liste, c.pondere, c.facteurMeilleure, c.facteurPire, c.mode,
                                  c.bareme),
                  c.attendue)
            << c.nom;
}

// Guards the divisions: a scale of 0, a code used as a scale, or coefficients that add up to 0
// must end in another result or in `NOTE_AUCUNE`, not in a division by zero.
TEST(KorListeNotesMoyenne, UnusableScalesAndMissingWeightsGiveNoNumber) {
    const TNote V = NOTE_VINGT;
    const std::vector<CasMoyenne> cas = {
        // A grade on a scale of 0 (or on a code) holds no usable grade and never counts.
        {"12/20 with 5/0", Liste({E{C(1200)}, Sur(C(500), 0)}), true, UN, UN, 0, V, C(1200)},
        {"12/20 with 5/0 unweighted", Liste({E{C(1200)}, Sur(C(500), 0)}), false, UN, UN, 0, V,
         C(1200)},
        {"12/20 with 5 on -2", Liste({E{C(1200)}, Sur(C(500), NOTE_AUCUNE)}), true, UN, UN, 0, V,
         C(1200)},
        {"single 5/0", Liste({Sur(C(500), 0)}), true, UN, UN, 0, V, NOTE_AUCUNE},
        {"only grades on 0", Liste({Sur(C(500), 0), Sur(C(700), 0)}), true, UN, UN, 0, V,
         NOTE_AUCUNE},
        // Normal grades that weigh nothing give no average to beat: the optional grade counts.
        {"normal with coefficient 0 and an optional", Liste({E{C(1000), 0}, Fac(C(1400))}), true,
         UN, UN, 0, V, C(1400)},
        {"all coefficients 0", Liste({E{C(1000), 0}, E{C(1200), 0}}), true, UN, UN, 0, V,
         NOTE_AUCUNE},
    };
    for (const CasMoyenne& c : cas)
        EXPECT_EQ(CalculerMoyenne(c.liste, c.pondere, c.facteurMeilleure, c.facteurPire, c.mode,
                                  c.bareme),
                  c.attendue)
            << c.nom;
    // The same rule outside the averages: 5 on 0 is stored in the list but is not counted as
    // normal, is no extreme, has rank 0 and falls in no range. 10 ranks second because 12 alone is
    // above it.
    const TListeNotesMoyenne l = Liste({E{C(1200)}, Sur(C(500), 0), E{C(800)}});
    EXPECT_EQ(l.nombreNormales, 2);
    EXPECT_EQ(DonnerNoteMaximale(l), C(1200));
    EXPECT_EQ(DonnerNoteMinimale(l), C(800));
    EXPECT_EQ(DonnerRangNote(C(500), 0, l), 0);
    EXPECT_EQ(DonnerRangNote(C(1000), V, l), 2);
    EXPECT_EQ(CompterNotesDansIntervalle(l, 0, C(2000)), 2);
}

// The factors multiply coefficients inside the list, so the change stays after the call. The best
// grade, 16, goes from 3 x 2 to 6 and the worst, 8, from 2 x 0.5 to 1.
TEST(KorListeNotesMoyenne, Factors) {
    TListeNotesMoyenne l = Liste({E{C(1200)}, E{C(1600), C(300)}, E{C(800), C(200)}});
    AppliquerFacteursMeilleurePireNote(l, C(200), C(50));
    EXPECT_EQ(l.entrees[1].coefficient, C(600));
    EXPECT_EQ(l.entrees[2].coefficient, C(100));
    // A single candidate takes both factors.
    TListeNotesMoyenne seule = Liste({E{C(1200), C(200)}});
    AppliquerFacteursMeilleurePireNote(seule, C(300), C(50));
    // The one grade is both best and worst: 2 x 3 x 0.5 = 3.
    EXPECT_EQ(seule.entrees[0].coefficient, C(300));
    // No normal entry: nothing.
    TListeNotesMoyenne facultatives = Liste({Fac(C(1200)), Fac(C(1400))});
    AppliquerFacteursMeilleurePireNote(facultatives, C(200), C(50));
    EXPECT_EQ(facultatives.entrees[1].coefficient, UN);
}

// Each side is averaged over its own grades. Around 12, the grades 14 and 16 lie 2 and 4 above,
// and 8 and 10 lie 4 and 2 below: 3 on both sides. A grade equal to the reference belongs to
// neither side: around 10 the upper mean is (4 + 6) / 2 = 5 and the lower one is 2.
TEST(KorListeNotesMoyenne, MeanDeviations) {
    struct Cas {
        TNote reference;
        uint8_t mode;
        TNote haut, bas;
    };
    const TListeNotesMoyenne l = Liste({E{C(800)}, E{C(1000)}, E{C(1400)}, E{C(1600)}});
    const std::vector<Cas> cas = {{C(1200), 0, C(300), C(300)},
                                  {C(1000), 0, C(500), C(200)},
                                  {C(1100), 0, C(400), C(200)},
                                  {C(1050), 2, C(500), C(200)},  // 4.50 and 1.50 rounded up
                                  {NOTE_ABSENT, 0, 0, 0}};
    for (const Cas& c : cas) {
        // Starting from 1 shows that a result of 0 was really written by the call, as for a
        // reference that is a code.
        TNote haut = 1, bas = 1;
        CalculerEcartsMoyens(l, c.reference, c.mode, haut, bas);
        EXPECT_EQ(haut, c.haut) << c.reference;
        EXPECT_EQ(bas, c.bas) << c.reference;
    }
    TNote haut = 1, bas = 1;
    CalculerEcartsMoyens(Liste({Fac(C(800)), Fac(C(1600))}), C(1200), 0, haut, bas);
    EXPECT_EQ(haut, 0);  // no normal entry
    EXPECT_EQ(bas, 0);
}

TEST(KorListeNotesMoyenne, Extremes) {
    // Entries on different scales are compared by ratio, but the grade is returned as entered. The
    // maximum, 9 on 10, is therefore a smaller number than the minimum, 12 on 20.
    const TListeNotesMoyenne melange = Liste({E{C(1200)}, Sur(C(900), C(1000))});
    EXPECT_EQ(DonnerNoteMaximale(melange), C(900));  // 0.90 > 0.60
    EXPECT_EQ(DonnerNoteMinimale(melange), C(1200));
    EXPECT_EQ(DonnerIndiceMeilleureNote(melange), 2);
    EXPECT_EQ(DonnerIndicePireNote(melange), 1);

    // Positions count from 1 over the whole list, including entries that cannot be chosen: 9 is at
    // position 5, after the bonus and the absence.
    const TListeNotesMoyenne l =
        Liste({E{C(1200)}, E{C(1600)}, Bonus(C(1900)), E{NOTE_ABSENT}, E{C(900)}});
    EXPECT_EQ(DonnerNoteMaximale(l), C(1600));  // the bonus entry is no candidate
    EXPECT_EQ(DonnerNoteMinimale(l), C(900));
    EXPECT_EQ(DonnerIndiceMeilleureNote(l), 2);
    EXPECT_EQ(DonnerIndicePireNote(l), 5);
    // With nothing but bonus grades, these become the candidates.
    EXPECT_EQ(DonnerNoteMaximale(Liste({Bonus(C(1900)), Bonus(C(1300))})), C(1900));

    // The answers for no candidate differ and callers must tell them apart: the maximum is
    // `NOTE_AUCUNE` for an empty list but 0 for a list of codes, the minimum is `NOTE_NON_DEFINIE`
    // in both cases, and an index is -1.
    EXPECT_EQ(DonnerNoteMaximale(Liste({})), NOTE_AUCUNE);
    EXPECT_EQ(DonnerNoteMaximale(Liste({E{NOTE_ABSENT}})), 0);
    EXPECT_EQ(DonnerNoteMinimale(Liste({})), NOTE_NON_DEFINIE);
    EXPECT_EQ(DonnerNoteMinimale(Liste({E{NOTE_ABSENT}})), NOTE_NON_DEFINIE);
    EXPECT_EQ(DonnerIndiceMeilleureNote(Liste({E{NOTE_ABSENT}})), -1);
    EXPECT_EQ(DonnerIndicePireNote(Liste({})), -1);

    // Ties: the best goes to the last entry with the highest coefficient, the worst to the first.
    const TListeNotesMoyenne egales =
        Liste({E{C(1400)}, E{C(1400), C(200)}, E{C(1400), C(200)}, E{C(1400)}});
    // Entries 2 and 3 share the highest coefficient, 2, so the best is 3 and the worst is 2: two
    // different entries even though all the grades are equal.
    EXPECT_EQ(DonnerIndiceMeilleureNote(egales), 3);
    EXPECT_EQ(DonnerIndicePireNote(egales), 2);
}

// With an even count the two middle grades are averaged and rounded to the hundredth: 8, 10, 12
// and 15 give 11, and 8.01 with 8.02 gives 8.02. Bonus grades alone have no median, but beside
// another kind they take part: 8, 12 and 18 give 12.
TEST(KorListeNotesMoyenne, Medians) {
    struct Cas {
        const char* nom;
        TListeNotesMoyenne liste;
        TNote mediane;
    };
    const std::vector<Cas> cas = {
        {"[8, 12, 10]", Liste({E{C(800)}, E{C(1200)}, E{C(1000)}}), C(1000)},
        {"[8, 12, 10, 15]", Liste({E{C(800)}, E{C(1200)}, E{C(1000)}, E{C(1500)}}), C(1100)},
        {"[8.01, 8.02]", Liste({E{C(801)}, E{C(802)}}), C(802)},
        {"bonus only", Liste({Bonus(C(1200)), Bonus(C(1400))}), NOTE_NON_DEFINIE},
        {"single", Liste({E{C(1300)}}), C(1300)},
        {"all kinds, codes left out",
         Liste({E{C(800)}, Bonus(C(1800)), Fac(C(1200)), E{NOTE_ABSENT}}), C(1200)},
    };
    for (const Cas& c : cas) EXPECT_EQ(DonnerNoteMediane(c.liste), c.mediane) << c.nom;
}

// Both bounds are included, and a grade on another scale is brought to 20 before it is compared.
// The bonus 11 lies within the first range and is still left out, as is the absence.
TEST(KorListeNotesMoyenne, CountInRange) {
    const TListeNotesMoyenne l = Liste(
        {E{C(800)}, E{C(1000)}, Sur(C(1500), C(3000)), E{C(1200)}, Bonus(C(1100)), E{NOTE_ABSENT}});
    EXPECT_EQ(CompterNotesDansIntervalle(l, C(1000), C(1200)), 3);  // 10, 15/30 = 10 on 20, 12
    EXPECT_EQ(CompterNotesDansIntervalle(l, 0, C(2000)), 4);
    // 12.00 is just below the lower bound of 12.01, so no grade is found.
    EXPECT_EQ(CompterNotesDansIntervalle(l, C(1201), C(2000)), 0);
}

TEST(KorListeNotesMoyenne, Sort) {
    TListeNotesMoyenne l =
        Liste({E{C(1200)}, E{NOTE_ABSENT}, E{C(800)}, Fac(C(1400)), E{NOTE_AUCUNE}, E{C(1000)}});
    TrierListeNotesMoyenne(l);
    EXPECT_EQ(Notes(l),
              (std::vector<TNote>{C(800), C(1000), C(1200), C(1400), NOTE_ABSENT, NOTE_AUCUNE}));
    // Sorting moves whole entries: the counters do not change and the optional flag follows the 14
    // to its new place, index 3 of the array.
    EXPECT_EQ(l.nombreNormales, 3);
    EXPECT_EQ(l.nombreFacultatives, 1);
    EXPECT_TRUE(l.entrees[3].facultatif);

    // Among equal keys the later entry comes first.
    TListeNotesMoyenne egales = Liste({E{C(1000), C(100)}, E{C(1000), C(200)}, E{C(1000), C(300)}});
    TrierListeNotesMoyenne(egales);
    // The coefficients serve here to tell apart three entries with the same grade: they come out
    // in the reverse of their input order.
    EXPECT_EQ(egales.entrees[0].coefficient, C(300));
    EXPECT_EQ(egales.entrees[2].coefficient, C(100));

    // By ratio when scales differ; codes still come after every real grade.
    TListeNotesMoyenne melange = Liste(
        {E{NOTE_ABSENT}, Sur(C(900), C(1000)), E{C(1200)}, Sur(C(500), 0), Sur(C(3000), C(4000))});
    // The ratios are 0.60, 0.75 and 0.90 for 12/20, 30/40 and 9/10. 5 on 0 has no ratio, so it
    // goes behind the real grades with the codes.
    TrierListeNotesMoyenne(melange);
    EXPECT_EQ(Notes(melange), (std::vector<TNote>{C(1200), C(3000), C(900), C(500), NOTE_ABSENT}));
}

// A rank is one more than the number of grades strictly better, so both 14s are second and 12 is
// fourth; counted from the bottom it is one more than the number strictly lower. The grade need
// not be in the list: 20 ranks first from the top and fifth from the bottom of four. A code has
// rank 0.
TEST(KorListeNotesMoyenne, Ranks) {
    const TListeNotesMoyenne l = Liste({E{C(1600)}, E{C(1400)}, E{C(1400)}, E{C(1200)}});
    struct Cas {
        TNote note;
        int rang, rangDepuisLeBas;
    };
    const std::vector<Cas> cas = {
        {C(1400), 2, 2}, {C(1200), 4, 1}, {C(1600), 1, 4}, {C(2000), 1, 5}, {NOTE_ABSENT, 0, 0}};
    for (const Cas& c : cas) {
        EXPECT_EQ(DonnerRangNote(c.note, NOTE_VINGT, l), c.rang) << c.note;
        EXPECT_EQ(DonnerRangNoteDepuisLeBas(c.note, NOTE_VINGT, l), c.rangDepuisLeBas) << c.note;
    }
    // Bonus grades are ranked too.
    EXPECT_EQ(DonnerRangNote(C(1400), NOTE_VINGT, Liste({E{C(1000)}, Bonus(C(1800))})), 2);
    // By ratio when scales differ, compared exactly: 12.05 is above 12.00 although both are
    // 0.60 of their scale to the hundredth.
    const TListeNotesMoyenne melange = Liste({E{C(1205)}, E{C(1200)}, Sur(C(3000), C(4000))});
    // 12.05 and 30 on 40 are both above 12.00, hence rank 3. Ratios cut to the hundredth would
    // make 12.05 and 12.00 equal and give 2.
    EXPECT_EQ(DonnerRangNote(C(1200), NOTE_VINGT, melange), 3);
    EXPECT_EQ(DonnerRangNote(C(1205), NOTE_VINGT, melange), 2);
    EXPECT_EQ(DonnerRangNote(C(1500), NOTE_VINGT, melange), 1);  // 0.75 = 30/40: shared
    EXPECT_EQ(DonnerRangNoteDepuisLeBas(C(3000), C(4000), melange), 3);
    // 1 on 40 is there to make the scales differ, so that the maximum too is found by exact ratio.
    EXPECT_EQ(DonnerNoteMaximale(Liste({E{C(1200)}, E{C(1205)}, Sur(C(100), C(4000))})), C(1205));
}

// Moves a grade from one distribution to another, scaling its distance from the mean by the
// spreads on its own side. For 9 with mean 12 and lower spread 3, towards mean 10 and lower spread
// 2: 10 - 3 x 2 / 3 = 8.
TEST(KorListeNotesMoyenne, Harmonisation) {
    struct Cas {
        TNote n, c, d, b, C_, D, B, resultat;
    };
    // Above the mean, 14 gives 10 + 2 x 4 / 2 = 14, and 19 would give 24 and stops at 20; below
    // it, the 1 of the sixth row would give 5 - 11 x 2 / 1 = -17 and stops at 0. A code as one of
    // the means returns the grade unchanged, while a spread that is 0 or a code returns the target
    // mean.
    const std::vector<Cas> cas = {
        {C(1400), C(1200), C(200), C(300), C(1000), C(400), C(200), C(1400)},
        {C(900), C(1200), C(200), C(300), C(1000), C(400), C(200), C(800)},
        {C(1900), C(1200), C(200), C(300), C(1000), C(400), C(200), C(2000)},  // capped
        {C(1200), C(1200), C(200), C(300), C(1000), C(400), C(200), C(1000)},  // on the mean
        {C(1400), C(1200), 0, C(300), C(1000), C(400), C(200), C(1000)},       // no spread above
        {C(100), C(1200), C(200), C(100), C(500), C(400), C(200), 0},          // floored
        {NOTE_ABSENT, C(1200), C(200), C(300), C(1000), C(400), C(200), NOTE_ABSENT},
        // Statistics that are codes (no distribution) harmonise nothing.
        {C(1400), NOTE_AUCUNE, C(200), C(300), C(1000), C(400), C(200), C(1400)},
        {C(1400), C(1200), C(200), C(300), NOTE_AUCUNE, C(400), C(200), C(1400)},
        {C(1400), C(1200), NOTE_AUCUNE, C(300), C(1000), C(400), C(200), C(1000)},
        {C(1400), C(1200), C(200), C(300), C(1000), NOTE_AUCUNE, C(200), C(1000)},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(HarmoniserNote(c.n, c.c, c.d, c.b, c.C_, c.D, c.B), c.resultat)
            << c.n << " " << c.c;

    TNote note = 0, haut = 0, bas = 0;
    // The deviations are scaled by the same ratios as the grade, without the means: 3 x 4 / 2 = 6
    // above and 1.5 x 2 / 3 = 1 below.
    HarmoniserNoteEtEcarts(C(1400), C(300), C(150), C(1200), C(200), C(300), C(1000), C(400),
                           C(200), note, haut, bas);
    EXPECT_EQ(note, C(1400));
    EXPECT_EQ(haut, C(600));
    EXPECT_EQ(bas, C(100));
    // With a source spread of 0 above and a code below there is no ratio to apply, so both
    // deviations become `NOTE_AUCUNE`, replacing the values of the previous call.
    HarmoniserNoteEtEcarts(C(1400), C(300), C(150), C(1200), 0, NOTE_AUCUNE, C(1000), C(400),
                           C(200), note, haut, bas);
    EXPECT_EQ(haut, NOTE_AUCUNE);
    EXPECT_EQ(bas, NOTE_AUCUNE);
}

}  // namespace
}  // namespace korvale
