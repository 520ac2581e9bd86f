// The fixed-point operations checked against exact rational arithmetic with their rounding
// rules, over tens of thousands of drawn values (fixed seeds, so a failure repeats).
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "domain/grades/KorListeNotesMoyenne.h"
#include "domain/grades/KorNote.h"

namespace korvale {
namespace {

using Entier = __int128;

// Euclid's algorithm on absolute values, so the result is never negative. With a zero numerator it
// returns the denominator, which is how Q turns 0/100 into 0/1.
Entier Pgcd(Entier a, Entier b) {
    if (a < 0) a = -a;
    if (b < 0) b = -b;
    while (b != 0) {
        const Entier t = a % b;
        a = b;
        b = t;
    }
    return a;
}

// An exact fraction, always reduced, with a positive denominator.
struct Q {
    // The constructor moves the sign to the numerator and reduces, and the operators rely on both.
    // Dividing by a negative fraction first gives a negative denominator, which is flipped here.
    // No operator rejects a zero denominator, so a caller must rule out a zero divisor before
    // dividing.
    Entier num = 0, den = 1;
    Q(Entier n = 0, Entier d = 1) : num(n), den(d) {
        if (den < 0) {
            num = -num;
            den = -den;
        }
        const Entier g = Pgcd(num, den);
        if (g > 1) {
            num /= g;
            den /= g;
        }
    }
    friend Q operator+(Q a, Q b) { return Q(a.num * b.den + b.num * a.den, a.den * b.den); }
    friend Q operator-(Q a, Q b) { return Q(a.num * b.den - b.num * a.den, a.den * b.den); }
    friend Q operator*(Q a, Q b) { return Q(a.num * b.num, a.den * b.den); }
    friend Q operator/(Q a, Q b) { return Q(a.num * b.den, a.den * b.num); }
    // Comparing the fields is enough because reduced fractions have one form: 1250/100 and 25/2
    // are both stored as 25/2.
    friend bool operator==(Q a, Q b) { return a.num == b.num && a.den == b.den; }
    // Cross-multiplying keeps the direction of the comparison because both denominators are
    // positive.
    friend bool operator<(Q a, Q b) { return a.num * b.den < b.num * a.den; }
};

Entier Plancher(Q q) {
    Entier f = q.num / q.den;
    // Integer division truncates toward zero, so a negative value with a remainder needs one less:
    // -3/2 gives -1, then -2.
    if (q.num % q.den != 0 && q.num < 0) --f;
    return f;
}
Entier Plafond(Q q) {
    // The ceiling is the negated floor of the opposite: for 3/2, the floor of -3/2 is -2, hence 2.
    return -Plancher(Q(-q.num, q.den));
}

const Q CENT(100);
const Q DEMI(1, 2);

// The value of an unsigned word (grade, coefficient, scale or sum).
Q Valeur(TCumulNotes mot) {
    // The low byte holds the hundredths and the bits above it the integer part: 0x0C32 is 12 x 100
    // + 50 over 100, or 12.50.
    return Q(Entier(mot >> 8) * 100 + (mot & 0xFF), 100);
}
// The value of a signed grade.
Q ValeurSignee(TNote n) {
    // Bit 15 is the sign and the other fifteen bits the magnitude, not two's complement: 0x8200 is
    // -2.00.
    const Q v = Valeur(n & 0x7FFF);
    return (n & 0x8000) ? Q(0) - v : v;
}
// A value to the hundredth truncated (floor) and rounded half up.
Q TronqueAuCentieme(Q q) {
    // 1.239 becomes 123.9, then 123, hence 1.23.
    return Q(Plancher(q * CENT), 100);
}
Q ArrondiAuCentieme(Q q) {
    // Adding a half before the floor sends an exact half up: 12.665 becomes 1266.5 + 0.5 = 1267,
    // hence 12.67.
    return Q(Plancher(q * CENT + DEMI), 100);
}
// The valid hundredths of a word are 0..99.
bool CentiemesValides(TCumulNotes mot) {
    // Valeur accepts a low byte of 100 or more: 0x0B64 (11 and 100 hundredths) has the same value
    // as 12.00. Comparing values alone would therefore miss a forgotten carry, so the tests check
    // the word's form as well.
    return (mot & 0xFF) < 100;
}

std::string Texte(Q q) {
    char tampon[64];
    // The printf family has no conversion for a 128-bit integer, hence the narrowing to long long.
    // The text serves failure messages and no comparison.
    std::snprintf(tampon, sizeof tampon, "%lld/%lld", static_cast<long long>(q.num),
                  static_cast<long long>(q.den));
    return tampon;
}

// A test makes its own generator with its own seed, so adding draws to one test does not shift the
// values of another.
class Tirage {
public:
    explicit Tirage(uint64_t graine) : generateur_(graine) {}
    uint32_t Entre(uint32_t bas, uint32_t haut) {
        // Both bounds are included. The standard leaves the distribution's algorithm to the
        // library, so a seed repeats its draws with the same standard library.
        return std::uniform_int_distribution<uint32_t>(bas, haut)(generateur_);
    }
    // A non-negative grade 0.00 to 127.99.
    TNote Note() { return ComposerNote(Entre(0, 127), Entre(0, 99)); }
    // An unsigned word 0.00 to 255.99 (coefficient, scale, factor).
    TNote Mot() { return ComposerNote(Entre(0, 255), Entre(0, 99)); }
    TCumulNotes Cumul(uint32_t entierMax) {
        return ComposerCumulNotes(Entre(0, entierMax), Entre(0, 99));
    }

private:
    std::mt19937_64 generateur_;
};

constexpr int TIRAGES = 50000;

TEST(KorNoteAleatoire, SumsAndDifferences) {
    Tirage t(0x5EED0001);
    for (int i = 0; i < TIRAGES; ++i) {
        const TNote a = t.Note(), b = t.Note();
        // The largest sum is 127.99 + 127.99 = 255.98, and it must be exact, with no rounding
        // allowed.
        const TCumulNotes somme = AjouterNotes(a, b);
        ASSERT_TRUE(CentiemesValides(somme));
        ASSERT_EQ(Valeur(somme), Valeur(a) + Valeur(b)) << a << " + " << b;
        const TNote ecart = DonnerEcartNotes(a, b);
        ASSERT_EQ(Valeur(ecart),
                  Valeur(a) < Valeur(b) ? Valeur(b) - Valeur(a) : Valeur(a) - Valeur(b));

        // Two integer parts of at most 0x7FFFFF plus a carry from the hundredths reach 0xFFFFFF at
        // most, which still fits in 24 bits above the low byte.
        const TCumulNotes x = t.Cumul(0x7FFFFF), y = t.Cumul(0x7FFFFF);
        ASSERT_EQ(Valeur(AjouterCumuls(x, y)), Valeur(x) + Valeur(y)) << x << " + " << y;
        const TCumulNotes e = DonnerEcartCumuls(x, y);
        ASSERT_TRUE(CentiemesValides(e));
        ASSERT_EQ(Valeur(e), Valeur(x) < Valeur(y) ? Valeur(y) - Valeur(x) : Valeur(x) - Valeur(y));
    }
}

TEST(KorNoteAleatoire, Adjustments) {
    Tirage t(0x5EED0002);
    const Q vingt(20);
    for (int i = 0; i < TIRAGES; ++i) {
        // Grades reach 20.99 and adjustments 25.99 either way, so both limits are met: 3.00 with
        // -5.50 gives 0.00, and 18.00 with 4.00 gives 20.00.
        const TNote n = ComposerNote(t.Entre(0, 20), t.Entre(0, 99));
        TNote d = ComposerNote(t.Entre(0, 25), t.Entre(0, 99));
        if (t.Entre(0, 1)) d = RendreNoteNegative(d);
        Q attendu = Valeur(n) + ValeurSignee(d);
        if (attendu < Q(0)) attendu = Q(0);
        if (vingt < attendu) attendu = vingt;
        ASSERT_EQ(Valeur(AppliquerAjustementNote(n, d)), attendu) << n << " adjusted by " << d;
    }
}

TEST(KorNoteAleatoire, Products) {
    Tirage t(0x5EED0003);
    for (int i = 0; i < TIRAGES; ++i) {
        // The bound of 60000 keeps the products below in range: 60000.99 x 255.99 is about 15.36
        // million, under 0xFFFFFF (16,777,215).
        const TCumulNotes v = t.Cumul(60000);
        const uint32_t k = t.Entre(0, 250);
        const TCumulNotes exact = MultiplierCumulParEntier(v, k);
        ASSERT_TRUE(CentiemesValides(exact));
        ASSERT_EQ(Valeur(exact), Valeur(v) * Q(k)) << v << " x " << k;

        const TNote c = t.Mot();
        const TCumulNotes tronque = MultiplierCumulParNote(v, c);
        ASSERT_TRUE(CentiemesValides(tronque));
        // Multiplying by a grade word can leave four decimals, and the extra ones are dropped:
        // 0.33 x 0.50 = 0.165 gives 0.16.
        ASSERT_EQ(Valeur(tronque), TronqueAuCentieme(Valeur(v) * Valeur(c))) << v << " x " << c;

        // The product on reals: the conversion from a real truncates P x 100 + 0.01.
        const TNote a = t.Mot();
        const Q p = Valeur(a) * Valeur(c);
        const TCumulNotes reel = MultiplierNotes(a, c);
        ASSERT_TRUE(CentiemesValides(reel));
        // The added 0.01 matters when the product ends in 99 ten-thousandths: 0.77 x 0.87 = 0.6699
        // gives 66.99 + 0.01 = 67, hence 0.67, where plain truncation gives 0.66.
        ASSERT_EQ(Valeur(reel), Q(Plancher(p * CENT + Q(1, 100)), 100)) << a << " x " << c;
    }
}

TEST(KorNoteAleatoire, Divisions) {
    Tirage t(0x5EED0004);
    for (int i = 0; i < TIRAGES; ++i) {
        // Half the draws are small and half span the whole range, so rounding is tried on short
        // quotients and on very large ones.
        const TCumulNotes v = t.Cumul(t.Entre(0, 1) ? 500 : 0xFFFFFF);
        // One draw in four takes a divisor from 0 to 3, so that zero, 1 and the exact halves of a
        // division by 2 come up often.
        const uint16_t k =
            static_cast<uint16_t>(t.Entre(0, 3) == 0 ? t.Entre(0, 3) : t.Entre(0, 65535));
        const TCumulNotes quotient = DiviserCumulParEntier(v, k);
        if (k == 0) {
            ASSERT_EQ(quotient, CUMUL_AUCUN);
        } else {
            ASSERT_TRUE(CentiemesValides(quotient));
            ASSERT_EQ(Valeur(quotient), ArrondiAuCentieme(Valeur(v) / Q(k))) << v << " / " << k;
        }

        const TCumulNotes a = t.Cumul(t.Entre(0, 1) ? 300 : 0xFFFFFF);
        // About one divisor in fifty is forced to zero, which a draw over the wide range would
        // almost never give.
        const TCumulNotes b = t.Entre(0, 50) == 0 ? 0 : t.Cumul(t.Entre(0, 1) ? 40 : 300000);
        const TCumulNotes ratio = DiviserCumuls(a, b);
        if (Valeur(b) == Q(0)) {
            ASSERT_EQ(ratio, CUMUL_AUCUN);
        } else if (Valeur(a) / Valeur(b) < Q(0xFFFFFF)) {
            // Ratios of 0xFFFFFF and above are left unchecked, as their integer part would pass 24
            // bits: 16,000,000.00 / 0.25 is 64 million.
            ASSERT_TRUE(CentiemesValides(ratio));
            ASSERT_EQ(Valeur(ratio), ArrondiAuCentieme(Valeur(a) / Valeur(b)))
                << a << " / " << b << " gave " << Texte(Valeur(ratio));
        }

        const TNote bareme = t.Mot();
        const TNote moitie = DonnerMoitieBareme(bareme);
        ASSERT_TRUE(CentiemesValides(moitie));
        // An odd number of hundredths rounds up: half of 12.35 is 6.175, hence 6.18.
        ASSERT_EQ(Valeur(moitie), ArrondiAuCentieme(Valeur(bareme) / Q(2))) << bareme;
    }
}

// Every word of every value, exhaustively: conversions from reals and the text round trip.
TEST(KorNoteAleatoire, ConversionsOfEveryValue) {
    for (uint32_t entier = 0; entier <= 255; ++entier) {
        for (uint32_t centiemes = 0; centiemes <= 99; ++centiemes) {
            const TNote n = ComposerNote(entier, centiemes);
            const double x = entier + centiemes / 100.0;
            // Many hundredths have no exact binary form: 0.29 x 100 comes out just under 29, so a
            // bare truncation would give 0.28.
            ASSERT_EQ(ReelVersNote(x), n) << x;
            ASSERT_EQ(ReelVersCumul(x), TCumulNotes(n)) << x;
            ASSERT_EQ(ReelVersNote(NoteVersReel(n)), n);
            // From 128.00 the integer part occupies bit 15, the sign bit, so the signed
            // conversions and the text checks below stop at 127.99.
            if (entier > 127) continue;
            ASSERT_EQ(ReelVersNoteSignee(x), n) << x;
            // Zero keeps its plain form, so converting -0.0 must give the word 0 and not a lone
            // sign bit.
            const TNote negative = n == 0 ? TNote(0) : RendreNoteNegative(n);
            ASSERT_EQ(ReelVersNoteSignee(-x), negative) << -x;
            ASSERT_EQ(ReelVersNoteSignee(NoteSigneeVersReel(negative)), negative);
            for (char separateur : {',', '.'}) {
                // Negative grades keep two decimals whatever their size: -100.00 is written
                // "-100,00" with a comma.
                const std::string texte = NoteVersChaine(negative, false, false, separateur);
                char attendu[32];
                std::snprintf(attendu, sizeof attendu, "%s%u%c%02u", negative != n ? "-" : "",
                              entier, separateur, centiemes);
                if (n < 0x6400 || negative != n) {
                    ASSERT_EQ(texte, attendu);
                    ASSERT_EQ(ChaineVersNote(texte, separateur), negative) << texte;
                }
            }
            if (n >= 0x6400) {
                // 100.00 and above: one decimal, an exact half going up.
                const Q dixiemes = Q(Plancher(Valeur(n) * Q(10) + DEMI), 10);
                // 100.05 is 1000.5 tenths, rounded to 1001 and read back as 100.1. From 127.95 the
                // rounding reaches 128.0, the case that must throw.
                const std::string texte = NoteVersChaine(n, false, false);
                if (dixiemes < Q(128))
                    ASSERT_EQ(ChaineVersNote(texte),
                              ReelVersNoteSignee(static_cast<double>(dixiemes.num) /
                                                 static_cast<double>(dixiemes.den)));
                else  // "128,0" is beyond the signed word: refused, not wrapped into the sign bit
                    ASSERT_THROW(ChaineVersNote(texte), EConvertError) << texte;
            }
        }
    }
}

// The rounding modes over every non-negative grade, against their definitions on exact
// values: ceilings to the step for 1 to 3, nearest with an exact half going up for 4 to 6,
// then the cap at the scale.
TEST(KorNoteAleatoire, RoundingModesOfEveryGrade) {
    const struct {
        uint8_t mode;
        Q pas;
        bool plafond;
    } modes[] = {{1, Q(1, 2), true},  {2, Q(1), true},  {3, Q(1, 10), true},
                 {4, Q(1, 2), false}, {5, Q(1), false}, {6, Q(1, 10), false}};
    for (TNote bareme : {NOTE_VINGT, ComposerNote(40, 0), ComposerNote(100, 0)}) {
        for (uint32_t entier = 0; entier <= 127; ++entier) {
            for (uint32_t centiemes = 0; centiemes <= 99; ++centiemes) {
                const TNote n = ComposerNote(entier, centiemes);
                TNote inchange = n;
                ArrondirNote(inchange, 0, bareme);
                // Mode 0 does not round but still caps: 25.00 on a scale of 20 becomes 20.00.
                ASSERT_EQ(Valeur(inchange),
                          Valeur(bareme) < Valeur(n) ? Valeur(bareme) : Valeur(n));
                for (const auto& m : modes) {
                    const Q pas = Valeur(n) / m.pas;
                    // The grade is counted in steps, rounded to a whole count, then scaled back.
                    // 12.20 is 24.4 half-points: mode 1 takes 25, hence 12.50, and mode 4 takes
                    // 24, hence 12.00.
                    Q attendu = Q(m.plafond ? Plafond(pas) : Plancher(pas + DEMI)) * m.pas;
                    // The cap comes after the rounding, which can itself pass the scale: 39.60 in
                    // mode 2 on 39.50 would give 40.00.
                    if (Valeur(bareme) < attendu) attendu = Valeur(bareme);
                    // ArrondirNote changes its argument in place, so a mode starts from a fresh
                    // copy.
                    TNote r = n;
                    ArrondirNote(r, m.mode, bareme);
                    ASSERT_EQ(Valeur(r), attendu)
                        << n << " mode " << int(m.mode) << " gave " << Texte(Valeur(r));
                }
            }
        }
    }
}

// The plain mean of grades on 20, against the exact mean rounded half up.
TEST(KorNoteAleatoire, PlainMeans) {
    Tirage t(0x5EED0005);
    for (int i = 0; i < TIRAGES / 10; ++i) {
        TListeNotesMoyenne l;
        InitialiserListeNotesMoyenne(l);
        Q somme(0);
        const uint32_t nombre = t.Entre(2, 40);
        for (uint32_t j = 0; j < nombre; ++j) {
            const TNote n = ComposerNote(t.Entre(0, 19), t.Entre(0, 99));
            somme = somme + Valeur(n);
            // The coefficients vary from 0.00 to 9.00 while the expected mean ignores them: a
            // plain mean must not weigh the grades, nor drop one whose coefficient is 0.
            AjouterNoteListeNotesMoyenne(n, ComposerNote(t.Entre(0, 9), 0), false, false, false,
                                         NOTE_VINGT, false, l);
        }
        ASSERT_EQ(Valeur(CalculerMoyenne(l, false, NOTE_UN, NOTE_UN, 0)),
                  ArrondiAuCentieme(somme / Q(nombre)));
    }
}

}  // namespace
}  // namespace korvale
