/*
 * Checks the arithmetic, conversions and ordering of grades held as packed words, with the whole
 * part above a low byte of hundredths. The small helpers below build grade, sum and negative words
 * from plain hundredths, so the tables read as decimal numbers while the tests compare exact
 * words. Most tests run a table of cases through one or two functions and stream the input into
 * the failure message. The highest 16-bit words are codes such as absent or exempt, and many tests
 * pin down that they are neither counted, rounded nor adjusted. The only shared state touched is
 * the regional settings, which one test changes and puts back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/grades/KorNote.h"

namespace korvale {
namespace {

// A grade word from a number of hundredths: Centiemes(1275) is 12.75.
constexpr TNote Centiemes(uint32_t centiemes) {
    // The split keeps the low byte at 99 or less: 1275 gives 12 and 75, the word 0x0C4B.
    return ComposerNote(centiemes / 100, centiemes % 100);
}
// A sum word uses the same split with more room for the whole part: 123456 gives 1234 and 56, the
// word 0x4D238.
constexpr TCumulNotes CC(uint32_t centiemes) {
    return ComposerCumulNotes(centiemes / 100, centiemes % 100);
}
// Keep the argument at 12799 or below: from 128.00 the whole part itself reaches bit 15, which
// marks a negative grade.
constexpr TNote Negative(uint32_t centiemes) {
    return RendreNoteNegative(Centiemes(centiemes));
}

TEST(KorNote, WordLayout) {
    struct Cas {
        TNote mot;
        uint32_t centiemes;
    };
    const std::vector<Cas> cas = {
        {0x1400, 2000}, {0x0A00, 1000}, {0x0100, 100}, {0x0C32, 1250}, {0x004B, 75}};
    for (const Cas& c : cas) {
        EXPECT_EQ(Centiemes(c.centiemes), c.mot) << c.centiemes;
        EXPECT_DOUBLE_EQ(NoteVersReel(c.mot), c.centiemes / 100.0);
    }
    // 0x0C32 has 0x0C = 12 in the high byte and 0x32 = 50 in the low one.
    EXPECT_EQ(DonnerPartieEntiereNote(0x0C32), 12);
    EXPECT_EQ(DonnerCentiemesNote(0x0C32), 50);
    EXPECT_EQ(DonnerPartieEntiereCumul(CC(123456)), 1234u);
    EXPECT_EQ(DonnerCentiemesCumul(CC(123456)), 56u);
    // 300 * 256 is 76800, and 76800 - 65536 leaves 11264, or 0x2C00, which reads as 44.00.
    EXPECT_EQ(ComposerNote(300, 0), static_cast<TNote>(300 * 256));  // kept to 16 bits
}

TEST(KorNote, Classification) {
    // The codes run up to 0xFFFF, so the loop ends when the 16-bit counter wraps to 0; a test such
    // as code <= 0xFFFF would never end.
    for (TNote code = NOTE_NON_RENDU; code != 0; ++code) {
        EXPECT_FALSE(EstNoteReelle(code)) << code;
        EXPECT_EQ(DonnerSigneNote(code), 0);
        EXPECT_DOUBLE_EQ(NoteSigneeVersReel(code), 0.0);
    }
    // 0 is a real grade of 0.00, not an empty one, and 0xFFF8 is the last word before the codes.
    EXPECT_TRUE(EstNoteReelle(0));
    EXPECT_TRUE(EstNoteReelle(0xFFF8));
    // Being filled in is a wider test than being a real grade: an absence counts as an entry,
    // while the undefined and empty codes do not.
    EXPECT_FALSE(EstNoteRenseignee(NOTE_NON_DEFINIE));
    EXPECT_FALSE(EstNoteRenseignee(NOTE_AUCUNE));
    EXPECT_TRUE(EstNoteRenseignee(NOTE_ABSENT));
    EXPECT_EQ(DonnerSigneNote(Centiemes(1200)), 1);
    EXPECT_EQ(DonnerSigneNote(Negative(1200)), -1);
    EXPECT_DOUBLE_EQ(NoteSigneeVersReel(Negative(325)), -3.25);
    EXPECT_EQ(DonnerValeurAbsolueNote(Negative(325)), Centiemes(325));
}

TEST(KorNote, Sums) {
    struct Cas {
        uint32_t a, b, somme;
    };
    const std::vector<Cas> cas = {
        {1275, 850, 2125}, {999, 1, 1000}, {50, 50, 100}, {12799, 12799, 25598}, {0, 0, 0}};
    for (const Cas& c : cas) {
        EXPECT_EQ(AjouterNotes(Centiemes(c.a), Centiemes(c.b)), CC(c.somme)) << c.a << "+" << c.b;
        // Multiplying a by 1000 takes most whole parts past 255, beyond a grade word: 12750.00 +
        // 8.50 gives 12758.50.
        EXPECT_EQ(AjouterCumuls(CC(c.a * 1000), CC(c.b)), CC(c.a * 1000 + c.b));
    }
    // Worked on the word itself: 75 + 50 = 125 hundredths leaves 25 (0x19) and carries 1, and 12 +
    // 8 + 1 = 21 (0x15).
    EXPECT_EQ(AjouterNotes(Centiemes(1275), Centiemes(850)), 0x1519u);
}

TEST(KorNote, Differences) {
    struct Cas {
        uint32_t a, b, ecart;
    };
    const std::vector<Cas> cas = {
        {1005, 1210, 205}, {1210, 1005, 205}, {1000, 1000, 0}, {2000, 1, 1999}};
    // The difference has no sign: 10.05 and 12.10 give 2.05 in either order. 20.00 - 0.01 = 19.99
    // needs a borrow from the whole part.
    for (const Cas& c : cas) {
        EXPECT_EQ(DonnerEcartNotes(Centiemes(c.a), Centiemes(c.b)), Centiemes(c.ecart)) << c.a << "-" << c.b;
        // Adding 5000.00 to both sides cancels out, so the expected gap stays the same with large
        // sum words.
        EXPECT_EQ(DonnerEcartCumuls(CC(c.a + 500000), CC(c.b + 500000)), CC(c.ecart));
    }
}

TEST(KorNote, Adjustments) {
    struct Cas {
        TNote note, ajustement, resultat;
    };
    // The adjustment is a signed grade: 12.00 with -2.50 gives 9.50. The result stays within 0.00
    // and 20.00.
    const std::vector<Cas> cas = {
        {Centiemes(1800), Centiemes(300), Centiemes(2000)},     // capped at 20.00
        {Centiemes(200), Negative(300), Centiemes(0)},  // floored at 0.00
        {Centiemes(1200), Negative(250), Centiemes(950)},
        {Centiemes(1200), Centiemes(150), Centiemes(1350)},
        {NOTE_ABSENT, Centiemes(100), NOTE_ABSENT},  // a code is left alone
        {Centiemes(1200), NOTE_NON_NOTE, Centiemes(1200)},   // a code adjusts nothing
        {NOTE_AUCUNE, Negative(100), NOTE_AUCUNE},
    };
    for (const Cas& c : cas) EXPECT_EQ(AppliquerAjustementNote(c.note, c.ajustement), c.resultat);
}

TEST(KorNote, Products) {
    // Both operands are in hundredths, so the raw product must be scaled down once: 12.34 * 0.50 =
    // 6.17.
    EXPECT_EQ(MultiplierCumulParNote(CC(1234), Centiemes(50)), CC(617));
    EXPECT_EQ(MultiplierCumulParNote(CC(99), Centiemes(99)), CC(98));  // 0.9801 truncated
    EXPECT_EQ(MultiplierCumulParNote(CC(1000), Centiemes(2000)), CC(20000));
    EXPECT_EQ(MultiplierCumulParEntier(CC(1275), 3), CC(3825));
    // 99 * 7 = 693 hundredths, which must be carried into 6 whole points and 93, since the low
    // byte may not keep more than 99.
    EXPECT_EQ(MultiplierCumulParEntier(CC(99), 7), CC(693));
    EXPECT_EQ(MultiplierNotes(Centiemes(1600), Centiemes(300)), CC(4800));
    EXPECT_EQ(MultiplierNotes(Centiemes(1234), Centiemes(50)), CC(617));
    // The real product 0.0099 plus the conversion's 0.01 of a hundredth reaches 0.01.
    EXPECT_EQ(MultiplierNotes(Centiemes(99), Centiemes(1)), CC(1));
    // 0.98 of a hundredth plus the same 0.01 makes 0.99, still short of one, so the product
    // truncates to 0.00.
    EXPECT_EQ(MultiplierNotes(Centiemes(98), Centiemes(1)), CC(0));
}

TEST(KorNote, Divisions) {
    struct Cas {
        TCumulNotes v;
        uint16_t k;
        TCumulNotes resultat;
    };
    // Division rounds to the nearest hundredth with halves going up, unlike the products, which
    // truncate. A zero divisor gives the empty sum instead of failing. In 0x12FF the low byte
    // holds 255 hundredths, so splitting and recomposing the word would change it; dividing by 1
    // must skip that.
    const std::vector<Cas> parEntier = {
        {CC(199), 2, CC(100)},  // 0.995 rounded up, hundredths carried
        {CC(1234), 0, CUMUL_AUCUN}, {CC(1234), 1, CC(1234)},
        {0x12FF, 1, 0x12FF},                                 // k = 1 gives the word unchanged
        {CC(3002), 3, CC(1001)},    {CC(1001), 2, CC(501)},  // 5.005 goes up
    };
    for (const Cas& c : parEntier)
        EXPECT_EQ(DiviserCumulParEntier(c.v, c.k), c.resultat) << c.v << "/" << c.k;

    struct Ratio {
        uint32_t a, b;
        TCumulNotes resultat;
    };
    // The quotient is itself in hundredths: 3.99 / 2.00 = 1.995 becomes 2.00, 1.00 / 3.00 becomes
    // 0.33 and 2.00 / 3.00 becomes 0.67.
    const std::vector<Ratio> ratios = {{399, 200, CC(200)},     {100, 300, CC(33)},
                                       {200, 300, CC(67)},      {1500, 2000, CC(75)},
                                       {30000, 2000, CC(1500)}, {1234, 0, CUMUL_AUCUN}};
    for (const Ratio& r : ratios)
        EXPECT_EQ(DiviserCumuls(CC(r.a), CC(r.b)), r.resultat) << r.a << "/" << r.b;
}

TEST(KorNote, HalfScale) {
    struct Cas {
        uint32_t bareme, moitie;
    };
    // Half of an odd number of hundredths goes up: 12.25 / 2 = 6.125 gives 6.13.
    const std::vector<Cas> cas = {{2000, 1000}, {1500, 750}, {1225, 613}, {4000, 2000}, {0, 0}};
    for (const Cas& c : cas) EXPECT_EQ(DonnerMoitieBareme(Centiemes(c.bareme)), Centiemes(c.moitie)) << c.bareme;
}

TEST(KorNote, DelphiRoundGoesToEven) {
    struct Cas {
        double x, arrondi;
    };
    // An exact half goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. The values just
    // beside 2.5 show that nothing else is treated as a tie. The grade rounding modes further down
    // send halves up instead.
    const std::vector<Cas> cas = {{0.5, 0},       {1.5, 2},   {2.5, 2},   {3.5, 4},
                                  {-0.5, 0},      {-1.5, -2}, {-2.5, -2}, {2.4999999, 2},
                                  {2.5000001, 3}, {-2.6, -3}, {7, 7}};
    for (const Cas& c : cas) EXPECT_EQ(ArrondirAuPair(c.x), c.arrondi) << c.x;
}

TEST(KorNote, RealsToWords) {
    struct Cas {
        double x;
        TNote note;
    };
    // Extra decimals are cut, so 12.999 gives 12.99. Yet 0.29 * 100 is slightly under 29 in a
    // double, and a bare truncation would give 0.28; the conversion has to absorb that error.
    const std::vector<Cas> signees = {{12.5, Centiemes(1250)},          {12.999, Centiemes(1299)}, {0.29, Centiemes(29)},
                                      {-3.25, Negative(325)},   {-0.001, 0},  // no negative zero
                                      {200.0, Centiemes(12799)},  // saturates below the sign bit
                                      {-500.0, Negative(12799)}};
    for (const Cas& c : signees) EXPECT_EQ(ReelVersNoteSignee(c.x), c.note) << c.x;
    EXPECT_EQ(ReelVersNote(12.5), Centiemes(1250));
    // The unsigned conversion uses the whole high byte, so it saturates at 255.99 rather than
    // 127.99, and a negative real becomes 0.
    EXPECT_EQ(ReelVersNote(255.5), Centiemes(25550));
    EXPECT_EQ(ReelVersNote(300.0), Centiemes(25599));
    EXPECT_EQ(ReelVersNote(-2.0), 0);
    EXPECT_EQ(ReelVersCumul(1234.567), CC(123456));
    // The sign of a sum sits in bit 15 here, the same place as in a grade: 1.50 is 0x0132, so
    // -1.50 is 0x8132.
    EXPECT_EQ(ReelVersCumulSigne(-1.5), CC(150) | 0x8000u);
    EXPECT_DOUBLE_EQ(CumulVersReel(CC(123456)), 1234.56);
}

TEST(KorNote, GradesToTexts) {
    struct Cas {
        TNote note;
        bool deuxChiffres, courts;
        char separateur;
        const char* texte;
    };
    // The first flag pads the whole part to two digits, after the minus sign if there is one. The
    // second picks the short form of a code and is off for the numeric cases. 105.26 is shown with
    // one decimal only, and 0x8000, a zero with the sign bit set, prints without a minus.
    const std::vector<Cas> cas = {
        {NOTE_ABSENT, false, false, ',', "Abs"},
        {NOTE_ABSENT, false, true, ',', "AB"},
        {NOTE_DISPENSE, false, false, ',', "Disp"},
        {NOTE_DISPENSE, false, true, ',', "DI"},
        {NOTE_NON_NOTE, false, false, ',', "N.Not"},
        {NOTE_NON_NOTE, false, true, ',', "NN"},
        {NOTE_INAPTE, false, false, ',', "Inap"},
        {NOTE_INAPTE, false, true, ',', "IN"},
        {NOTE_NON_RENDU, false, false, ',', "N.Rdu"},
        {NOTE_NON_RENDU, false, true, ',', "NR"},
        {NOTE_NON_DEFINIE, false, false, ',', ""},
        {NOTE_AUCUNE, true, true, ',', ""},
        {Centiemes(10526), false, false, '.', "105.3"},
        {Centiemes(10526), true, false, ',', "105,3"},
        {Centiemes(10525), false, false, ',', "105,3"},  // an exact half goes up
        {Centiemes(750), false, false, ',', "7,50"},
        {Centiemes(750), true, false, ',', "07,50"},
        {Centiemes(750), false, false, '.', "7.50"},
        {Centiemes(1250), true, false, ',', "12,50"},
        {Centiemes(0), false, false, ',', "0,00"},
        {Negative(325), false, false, ',', "-3,25"},
        {Negative(325), true, false, ',', "-03,25"},
        {0x8000, false, false, ',', "0,00"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(NoteVersChaine(c.note, c.deuxChiffres, c.courts, c.separateur), c.texte)
            << c.note;
}

TEST(KorNote, TextsToGrades) {
    struct Cas {
        const char* texte;
        char separateur;
        TNote note;
    };
    // Codes are accepted in long, short and one-letter forms whatever their case, and blanks
    // around a grade are ignored. Decimals past the second are cut, and 127.99 is the largest
    // grade accepted.
    const std::vector<Cas> cas = {
        {"", ',', NOTE_AUCUNE},
        {"   ", ',', NOTE_AUCUNE},
        {"abs", ',', NOTE_ABSENT},
        {"A", ',', NOTE_ABSENT},
        {"AB", ',', NOTE_ABSENT},
        {"Dispense", ',', NOTE_DISPENSE},
        {"d", ',', NOTE_DISPENSE},
        {"DI", ',', NOTE_DISPENSE},
        {"N.Not", ',', NOTE_NON_NOTE},
        {"nt", ',', NOTE_NON_NOTE},
        {"NN", ',', NOTE_NON_NOTE},
        {"Inap", ',', NOTE_INAPTE},
        {"i", ',', NOTE_INAPTE},
        {"IN", ',', NOTE_INAPTE},
        {"N.Rdu", ',', NOTE_NON_RENDU},
        {"nu", ',', NOTE_NON_RENDU},
        {"NR", ',', NOTE_NON_RENDU},
        {"12,5", ',', Centiemes(1250)},
        {"12.5", '.', Centiemes(1250)},
        {" 12,5 ", ',', Centiemes(1250)},
        {"12,999", ',', Centiemes(1299)},
        {"-3,25", ',', Negative(325)},
        {"+7", ',', Centiemes(700)},
        {"0", ',', 0},
        {"127,99", ',', Centiemes(12799)},
        {",5", ',', Centiemes(50)},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(ChaineVersNote(c.texte, c.separateur), c.note) << '"' << c.texte << '"';
    }
    // Neither a code nor a grade: the conversion error reaches the caller.
    for (const char* faux :
         {"N", "12.5", "12,5,0", "1 2", "x", "128", "-200", "1e999", "nan", "0x10", "--1"}) {
        EXPECT_THROW(ChaineVersNote(faux, ','), EConvertError) << faux;
        // The starting value 12.34 would reveal a write: on failure the non-throwing form returns
        // false and leaves the caller's grade as it was.
        TNote n = Centiemes(1234);
        EXPECT_FALSE(EssayerChaineVersNote(faux, n, ','));
        EXPECT_EQ(n, Centiemes(1234));
    }
}

// A grade typed with a comma reads the same under a point locale.
TEST(KorNote, TypedCommaFollowsTheLocale) {
    // This is a copy, not a reference, so it keeps the original settings while the loop changes
    // the shared ones.
    TReglagesRegionaux sauves = ReglagesRegionaux();
    for (char separateur : {',', '.'}) {
        ReglagesRegionaux().SeparateurDecimal = separateur;
        // Unlike ChaineVersNote, which is strict about the separator it is given, this reader
        // accepts the comma under both settings.
        EXPECT_EQ(TexteVersNote("12,5"), Centiemes(1250)) << separateur;
        EXPECT_EQ(TexteVersNote("abs"), NOTE_ABSENT);
        EXPECT_THROW(TexteVersNote("1,2,3"), EConvertError);
    }
    // The settings are global to the process; without this, later tests would run with the point
    // left by the last pass.
    ReglagesRegionaux() = sauves;
}

TEST(KorNote, EveryCodeTextReadsBackAsItsCode) {
    // The range stops at the absence code because the two codes above it both print as empty text,
    // and empty text reads back as NOTE_AUCUNE only.
    for (TNote code = NOTE_NON_RENDU; code <= NOTE_ABSENT; ++code) {
        EXPECT_EQ(ChaineVersNote(NoteVersChaine(code, false, true)), code) << code;
        EXPECT_EQ(ChaineVersNote(NoteVersChaine(code, false, false)), code) << code;
    }
    // The texts live in one table with their translation keys.
    const TTexteCodeNote* textes = DonnerTextesCodesNote();
    for (int i = 0; i < NOMBRE_TEXTES_CODES_NOTE; ++i) {
        // Starting rfind at position 0 makes it a prefix test: the result is 0 only if the key
        // begins with "KorNote".
        EXPECT_EQ(std::string(textes[i].cleLong).rfind("KorNote", 0), 0u);
        EXPECT_EQ(std::string(textes[i].cleCourt).rfind("KorNote", 0), 0u);
    }
}

TEST(KorNote, CoefficientsAndScales) {
    EXPECT_EQ(CoefficientVersChaine(Centiemes(150), false), "1,50");
    EXPECT_EQ(CoefficientVersChaine(Centiemes(150), true, '.'), "01.50");
    // 200.00 is 0xC800, with bit 15 set; read as a signed grade it would print as -72,00.
    EXPECT_EQ(CoefficientVersChaine(Centiemes(20000), false), "200,00");  // unsigned word
    EXPECT_EQ(CoefficientVersChaine(NOTE_AUCUNE, false), "");
    EXPECT_EQ(CoefficientVersChaine(NOTE_NON_DEFINIE, true), "");

    // Both tables below use this type, so in the second one the coefficient field holds a scale.
    struct Cas {
        const char* texte;
        TNote coefficient;
    };
    // Bad input gives the empty code instead of an exception. A coefficient may go up to 255.99,
    // so 150 is valid here but 256 is not.
    const std::vector<Cas> coefficients = {
        {"2", Centiemes(200)},     {"0,5", Centiemes(50)},      {"150", Centiemes(15000)},   {"abc", NOTE_AUCUNE},
        {"", NOTE_AUCUNE}, {"-1", NOTE_AUCUNE}, {"256", NOTE_AUCUNE}};
    for (const Cas& c : coefficients)
        EXPECT_EQ(ChaineVersCoefficient(c.texte), c.coefficient) << c.texte;

    EXPECT_EQ(BaremeVersChaine(Centiemes(2000), false), "20");
    // Without decimals the scale is rounded, not cut: 12.50 shows as 13.
    EXPECT_EQ(BaremeVersChaine(Centiemes(1250), false), "13");
    EXPECT_EQ(BaremeVersChaine(Centiemes(1250), true), "12,50");
    EXPECT_EQ(BaremeVersChaine(NOTE_AUCUNE, true), "");

    // Anything unusable falls back to 20.00, including 150, which is too large for a scale
    // although it is a valid coefficient. "0,001" holds no full hundredth and so counts as 0.
    const std::vector<Cas> baremes = {
        {"40", Centiemes(4000)},
        {"100", Centiemes(10000)},
        {"12,5", Centiemes(1250)},
        {"150", Centiemes(2000)},
        {"abc", Centiemes(2000)},
        {"", Centiemes(2000)},
        // A scale must be above 0: a scale of 0 would divide by zero in every ratio.
        {"0", Centiemes(2000)},
        {"-5", Centiemes(2000)},
        {"0,001", Centiemes(2000)}};
    for (const Cas& c : baremes) EXPECT_EQ(ChaineVersBareme(c.texte), c.coefficient) << c.texte;
}

TEST(KorNote, RoundingModes) {
    struct Cas {
        uint32_t note;
        uint8_t mode;
        uint32_t resultat;
    };
    // Modes 1, 2 and 3 go up to the next half point, whole point and tenth: 12.01 gives 12.50,
    // 12.51 gives 13.00, 12.31 gives 12.40. Modes 4, 5 and 6 go to the nearest of the same steps,
    // with ties going up: 12.25 gives 12.50, 12.50 gives 13.00, 12.45 gives 12.50. A value already
    // on a step stays there.
    const std::vector<Cas> cas = {
        {1201, 1, 1250}, {1200, 1, 1200}, {1250, 1, 1250}, {1251, 1, 1300}, {1251, 2, 1300},
        {1980, 2, 2000}, {1200, 2, 1200}, {1231, 3, 1240}, {1230, 3, 1230}, {1275, 4, 1300},
        {1224, 4, 1200}, {1225, 4, 1250}, {1250, 5, 1300}, {1249, 5, 1200}, {1245, 6, 1250},
        {1244, 6, 1240}, {1234, 0, 1234}, {1234, 7, 1234},  // any other mode leaves the grade
        {2150, 0, 2000}, {2150, 2, 2000},  // above 20.00: capped on the default scale
    };
    for (const Cas& c : cas) {
        TNote n = Centiemes(c.note);
        ArrondirNote(n, c.mode);
        EXPECT_EQ(n, Centiemes(c.resultat)) << c.note << " mode " << int(c.mode);
    }
    // Codes are large words, so rounding or capping them as numbers would turn an absence into
    // 20.00.
    for (TNote code : {NOTE_NON_DEFINIE, NOTE_ABSENT, NOTE_AUCUNE})
        for (uint8_t mode = 0; mode <= 6; ++mode) {
            TNote n = code;
            ArrondirNote(n, mode);
            EXPECT_EQ(n, code);
        }
}

TEST(KorNote, RoundingCapsAtTheScaleOfTheResult) {
    struct Cas {
        uint32_t note;
        uint8_t mode;
        uint32_t bareme, resultat;
    };
    // The cap applies to the rounded value: 35.20 rises to 36.00 and stays under 40.00, while
    // 19.80 rises to 20.00 and is cut to 10.00.
    const std::vector<Cas> cas = {
        {3520, 2, 4000, 3600}, {2501, 1, 3000, 2550}, {3990, 2, 4000, 4000},
        {4150, 0, 4000, 4000}, {1980, 2, 1000, 1000}, {2150, 0, 0, 2000},  // no usable scale: 20.00
    };
    for (const Cas& c : cas) {
        TNote n = Centiemes(c.note);
        ArrondirNote(n, c.mode, Centiemes(c.bareme));
        EXPECT_EQ(n, Centiemes(c.resultat)) << c.note << " on " << c.bareme;
    }
    // A negative value is not "above" a scale.
    TNote negative = Negative(150);
    // As a plain unsigned word -1.50 is 0x8132, above the 0x1400 of 20.00, so the cap has to look
    // at the sign first.
    ArrondirNote(negative, 0);
    EXPECT_EQ(negative, Negative(150));
    // The mode's rule without a cap, and on a sum word.
    TNote ecart = Centiemes(2130);
    ArrondirNoteSansPlafond(ecart, 2);
    EXPECT_EQ(ecart, Centiemes(2200));
    // The sum version goes to the nearest half point with ties up, and has no cap: 41.25 gives
    // 41.50.
    TCumulNotes cumul = CC(4125);
    ArrondirCumulAuDemiPoint(cumul);
    EXPECT_EQ(cumul, CC(4150));
}

TEST(KorNote, SortKeys) {
    EXPECT_LT(DonnerCleTriNote(Centiemes(1500)), DonnerCleTriNote(Centiemes(1200)));
    // Expected order from smallest key to largest: grades from best to worst, then the codes.
    // Comparing strictly between neighbours also proves that no two entries share a key.
    const std::vector<TNote> ordre = {Centiemes(2000),        Centiemes(1500),     Centiemes(1200),         Centiemes(0),
                                      NOTE_NON_RENDU, NOTE_ABSENT, NOTE_INAPTE,     NOTE_DISPENSE,
                                      NOTE_NON_NOTE,  NOTE_AUCUNE, NOTE_NON_DEFINIE};
    for (size_t i = 1; i < ordre.size(); ++i)
        EXPECT_LT(DonnerCleTriNote(ordre[i - 1]), DonnerCleTriNote(ordre[i])) << i;
    EXPECT_EQ(DonnerCleTriNote(NOTE_NON_RENDU), 0xFFF9);
    EXPECT_EQ(DonnerCleTriNote(NOTE_NON_NOTE), 0xFFFD);
    // The key of 0.00, the worst grade, stays below 0xFFF9, the first code's key, so a zero is
    // listed before any code.
    EXPECT_EQ(DonnerCleTriNote(0), 0xFF9B);
}

}  // namespace
}  // namespace korvale
