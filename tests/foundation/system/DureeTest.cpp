/*
 * Checks durations held as a floating-point number of days, and the two formatters that turn them
 * into text and back. Comparisons go through a small tolerance, and undefined (NaN) and infinite
 * values have their own expected results. Parsing returns null on success or an error object
 * carrying a detail and a full message, and a failed parse leaves the duration undefined.
 */
#include "foundation/system/Duree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace korvale {
namespace {

// A day has 1440 minutes, so 90 minutes is 0.0625.
TypeDuree Minutes(double m) { return m / 1440.0; }

TEST(Duree, UnitesEtComparaisons) {
    EXPECT_EQ(DonnerNombreUnitesDuree(Minutes(89.5), kMinutesParJour), 90);
    // Counting rounds to the nearest unit; truncation would turn this value, a hair under an hour,
    // into 59.
    EXPECT_EQ(DonnerNombreUnitesDuree(Minutes(59.99999999999999), kMinutesParJour), 60);
    // A count too large for 32 bits stops at the largest int32_t instead of overflowing.
    EXPECT_EQ(DonnerNombreUnitesDuree(1e12, kMinutesParJour), 2147483647);
    EXPECT_EQ(DonnerNombreUnitesDuree(DureeIndefinie(), kMinutesParJour), 0);
    EXPECT_TRUE(EstDureeEgaleA(1e-13, 0));
    EXPECT_FALSE(EstDureeEgaleA(2e-12, 0));
    // A gap of 5e-13 day counts as equal, whereas 2e-12 above does not.
    EXPECT_EQ(ComparerDurees(1.0, 1.0 + 5e-13), 0);
    EXPECT_EQ(ComparerDurees(1.0, 2.0), -1);
    // Infinity minus infinity is NaN, so comparing by the difference alone would not find these
    // two equal.
    EXPECT_EQ(ComparerDurees(std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::infinity()),
              0);
    EXPECT_TRUE(EstDureeIndefinie(DureeIndefinie()));
    EXPECT_TRUE(EstDureeInfinie(-std::numeric_limits<double>::infinity()));
    TypeDuree d = 0;
    // 36 hours at 24 per day make 1.5 days.
    AffecterNombreUnitesDuree(d, kHeuresParJour, 36);
    EXPECT_DOUBLE_EQ(d, 1.5);
    TypeDureeStockee s;
    DureeVersDureeStockee(d, s);
    EXPECT_EQ(ComparerDureeEtDureeStockee(1.5, s), 0);
}

TEST(Duree, HeuresEtMinutesVersTexte) {
    // The arguments are the hour separator, the minute unit, empty here, and the thousands
    // separator used in "1 234h05".
    TFormateurDureeEnHeuresEtMinutes f("h", "", " ");
    struct Cas {
        TypeDuree d;
        const char* texte;
    } cas[] = {
        {Minutes(90), "1h30"},
        {Minutes(5), "0h05"},
        {Minutes(1234 * 60 + 5), "1 234h05"},
        {Minutes(1234567 * 60.0), "1 234 567h00"},
        {Minutes(-90), "- 1h30"},
        {0, "0h00"},
        {DureeIndefinie(), ""},
        {std::numeric_limits<double>::infinity(), ""},
    };
    for (const Cas& c : cas) {
        // The preset "x" shows that undefined and infinite durations really clear the text.
        std::string t = "x";
        f.DureeEnChaine(c.d, t);
        EXPECT_EQ(t, c.texte);
    }
}

TEST(Duree, TexteVersHeuresEtMinutes) {
    TFormateurDureeEnHeuresEtMinutes f("h", "", " ");
    struct Cas {
        const char* texte;
        double minutes;  // NaN: error
        const char* detail;
    };
    // NaN in the minutes column marks a row that must fail; it is tested with isnan because NaN
    // never equals itself.
    const double erreur = std::numeric_limits<double>::quiet_NaN();
    const Cas cas[] = {
        {"1h30", 90, ""},
        {"(1h30)", 90, ""},
        {"1 h 30", 90, ""},
        {"1H30", 90, ""},
        {"- 1h", -60, ""},
        {"--1h", 60, ""},
        {"45", 45, ""},
        {"1 234h", 1234 * 60, ""},
        {"90", erreur, "Nombre de minutes incorrect \"90\"."},
        {"60", erreur, "Nombre de minutes incorrect \"60\"."},
        {"1h30h", erreur, ""},
        {"", erreur, ""},
        {"1h)x", erreur, "Caract\xE8re inattendu \"x\" apr\xE8s \"1h)\"."},
        {"1 2", erreur, "Caract\xE8re inattendu \" \" apr\xE8s \"1\"."},
        {"1m30", erreur, "S\xE9parateur horaire inconnu \"m\" au lieu de \"h\"."},
        {"1hh30", erreur, "S\xE9parateur horaire inconnu \"hh\" au lieu de \"h\"."},
        {"30 30", erreur, "Caract\xE8re inattendu \" \" apr\xE8s \"30\"."},
        {"99999999999999999999h", erreur, ""},
    };
    // A bare number is read as minutes and must stay below 60: "45" passes, "60" and "90" do not.
    // Two minus signs cancel out, and spaces are accepted around the separator but not between "1"
    // and "2" with no separator.
    for (const Cas& c : cas) {
        TypeDuree d = 0;
        auto e = f.ChaineEnDuree(c.texte, d);
        if (std::isnan(c.minutes)) {
            // The assertion stops the test here because the error object is dereferenced just
            // below.
            ASSERT_NE(e, nullptr) << c.texte;
            EXPECT_TRUE(EstDureeIndefinie(d));
            EXPECT_EQ(e->DonnerDetail(), c.detail) << c.texte;
            // The literal is cut after \xE9 because the next letter, "e", is itself a hex digit
            // and would extend the escape.
            std::string message = std::string("Impossible de convertir en dur\xE9") +
                                  "e la cha\xEE" + "ne \"" + c.texte + "\".";
            // The detail is added to the message only when there is one.
            if (*c.detail) message += std::string(" ") + c.detail;
            EXPECT_EQ(e->DonnerMessage(), message);
        } else {
            // The streamed operands are evaluated only if the check fails, so a null error is not
            // dereferenced.
            EXPECT_EQ(e, nullptr) << c.texte << " " << e->DonnerMessage();
            EXPECT_EQ(DonnerNombreUnitesDuree(d, kMinutesParJour), c.minutes) << c.texte;
        }
    }
}

TEST(Duree, UniteDeMinutes) {
    // With a minute unit given, it is written after the minutes and recognised when read, and an
    // unknown unit is reported with the list of known ones.
    TFormateurDureeEnHeuresEtMinutes f("h", "mn", " ");
    TypeDuree d = 0;
    EXPECT_EQ(f.ChaineEnDuree("1h30mn", d), nullptr);
    EXPECT_EQ(DonnerNombreUnitesDuree(d, kMinutesParJour), 90);
    auto e = f.ChaineEnDuree("1h30s", d);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->DonnerDetail(),
              "Unit\xE9 inconnue \"s\", les unit\xE9s connues sont \"h\" et \"mn\".");
    std::string t;
    f.DureeEnChaine(Minutes(90), t);
    EXPECT_EQ(t, "1h30mn");
}

TEST(Duree, TexteDeDebogage) {
    TFormateurDureePourDebogage f;
    struct Cas {
        TypeDuree d;
        const char* texte;
    } cas[] = {
        {1.5, "1.5 soit 1 jour 12 heures"},
        {-0.25, "-0.25 soit-  6 heures"},
        {DureeIndefinie(), "NAN"},
        {std::numeric_limits<double>::infinity(), "+ infini"},
        {-std::numeric_limits<double>::infinity(), "- infini"},
        {1e-13, "0"},
        {2.0, "2 soit 2 jours"},
    };
    // The raw number comes first, then its breakdown: 0.25 day is 6 hours. A value within the
    // tolerance, such as 1e-13, is written as plain "0".
    for (const Cas& c : cas) {
        std::string t;
        f.DureeEnChaine(c.d, t);
        EXPECT_EQ(t, c.texte);
    }
    TypeDuree d = 0;
    // The debugging text can be read back, including the sign of an infinite duration.
    EXPECT_EQ(f.ChaineEnDuree("1.5 soit 1 jour 12 heures", d), nullptr);
    EXPECT_DOUBLE_EQ(d, 1.5);
    EXPECT_EQ(f.ChaineEnDuree("- infini", d), nullptr);
    EXPECT_TRUE(std::isinf(d) && d < 0);
    EXPECT_NE(f.ChaineEnDuree("abc", d), nullptr);
    // The failed read replaces the infinite value left by the previous one.
    EXPECT_TRUE(EstDureeIndefinie(d));
}

}  // namespace
}  // namespace korvale
