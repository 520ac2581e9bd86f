/*
 * Pins down byte-level text helpers: padding, splitting, accent folding, conversions between text
 * and numbers, colours, dates or week sets, and a sorted set of strings. Most tests walk a table
 * of cases and stream the input text into the failure message, so a failing row names itself.
 * Output variables are often preset to a marker such as "x" or 99, which shows whether a call
 * wrote them or left them alone. Accented letters are single bytes given as hex escapes, so one
 * character is one byte throughout.
 */
#include <gtest/gtest.h>

#include "foundation/system/ConversionsTexte.h"
#include "foundation/system/MethodesChaine.h"
#include "foundation/objects/ExceptionsExecution.h"

namespace korvale {
namespace {

TEST(MethodesChaine, Operations) {
    EXPECT_EQ(TMethodesChaine::CompleterADroite("ab", 4), "ab  ");
    EXPECT_EQ(TMethodesChaine::CompleterADroite("abcde", 4), "abcde");
    std::bitset<256> voyelles;
    // The loop variable is unsigned because \xE9 would be negative where plain char is signed, and
    // could not index the 256 bits.
    for (unsigned char c : std::string("aeiou\xE9")) voyelles[c] = true;
    std::string t = "r\xE9" "seau local";
    TMethodesChaine::SupprimerCaracteres(t, voyelles);
    EXPECT_EQ(t, "rs lcl");
    EXPECT_EQ(TMethodesChaine::CouperAvant("nom.KOR", ".", ".TMP"), "nom.TMP");
    EXPECT_EQ(TMethodesChaine::CouperAvant("nom", ".", "!"), "nom!");
    // Filling keeps the length: the six characters of "rs lcl" become six stars.
    TMethodesChaine::RemplirAvec(t, '*');
    EXPECT_EQ(t, "******");
}

TEST(MethodesChaine, PlainAsciiDropsAccentsAndKeepsCase) {
    // A ligature becomes two letters, so the result can be longer than the input, and \x80, which
    // has no plain equivalent, becomes "?". The literal is split after \xE9 because the following
    // "a" would otherwise be read as part of the hex escape.
    const std::pair<const char*, const char*> cas[] = {
        {"Zo\xEB", "Zoe"}, {"\xC9LODIE", "ELODIE"}, {"Fran\xE7ois", "Francois"}, {"\xC6sa", "AEsa"},
        {"C\x9C" "ur", "Coeur"}, {"L\xE9" "a-\xCEl\xF4", "Lea-Ilo"}, {"x\x80y", "x?y"}, {"plain", "plain"}};
    for (const auto& [texte, ascii] : cas) EXPECT_EQ(TMethodesChaine::EnAscii(texte), ascii) << texte;
}

TEST(MethodesChaine, DecoupageEnJetons) {
    struct Cas {
        const char* texte;
        const char* separateur;
        const char* jeton;
        const char* reste;
    } cas[] = {
        {"a;b;c", ";", "a", "b;c"}, {"abc", ";", "abc", ""}, {"", ";", "", ""},
        {";b", ";", "", "b"},       {"a::b", "::", "a", "b"},
    };
    // Without a separator the whole text is the token and the rest is empty; a leading separator
    // gives an empty token. Presetting the token to "x" proves that empty results are really
    // written.
    for (const Cas& c : cas) {
        std::string texte = c.texte, jeton = "x";
        TMethodesChaine::ExtraireJeton(texte, c.separateur, jeton);
        EXPECT_EQ(jeton, c.jeton) << c.texte;
        EXPECT_EQ(texte, c.reste) << c.texte;
    }
    // The explicit length 6 keeps the zero byte inside the string. The rest comes back as "b", so
    // what follows the zero byte is dropped.
    std::string avecZero("a;b\0;c", 6), jeton;
    ExtraireJusqua(avecZero, ";", jeton);
    EXPECT_EQ(jeton, "a");
    EXPECT_EQ(avecZero, "b");

    struct CasEntier {
        const char* texte;
        bool lu;
        int32_t valeur;
    } entiers[] = {{"12;x", true, 12}, {"-3;x", false, 99}, {"abc", false, 99},
                   {"", false, 99},    {"0", true, 0},      {"99999999999", false, 99}};
    for (const CasEntier& c : entiers) {
        std::string texte = c.texte;
        // The value 99 must survive a refused read. Here a leading minus is refused, as is
        // 99999999999, which does not fit 32 bits.
        int32_t n = 99;
        EXPECT_EQ(ExtraireEntier(texte, ";", n), c.lu) << c.texte;
        EXPECT_EQ(n, c.valeur) << c.texte;
    }
}

TEST(ConversionsTexte, Valeurs) {
    struct CasBooleen {
        const char* texte;
        bool valeur;
    } booleens[] = {{"true", true}, {"True", true}, {"TRUE", true}, {"1", true},
                    {"yes", false}, {"0", false},   {"", false},    {"truex", false}};
    for (const CasBooleen& c : booleens) EXPECT_EQ(TexteVersBooleen(c.texte), c.valeur) << c.texte;
    EXPECT_EQ(BooleenVersTexte(true), "true");
    EXPECT_EQ(BooleenVersTexte(false), "false");

    struct CasEntier {
        const char* texte;
        int32_t entier;
        uint32_t cardinal;
    } entiers[] = {
        {"42", 42, 42},
        {"-1", -1, 0xFFFFFFFFu},
        {"4294967295", 0, 0xFFFFFFFFu},
        {"2147483648", 0, 2147483648u},
        {"abc", 0, 0},
        {"", 0, 0},
        {"4294967296", 0, 0},
    };
    // Text outside the target type's range gives 0: 4294967295 fits the unsigned type but not the
    // signed one, and 4294967296 fits neither. "-1" read as unsigned wraps to 0xFFFFFFFF instead
    // of giving 0.
    for (const CasEntier& c : entiers) {
        EXPECT_EQ(TexteVersEntierDef(c.texte), c.entier) << c.texte;
        EXPECT_EQ(TexteVersCardinalDef(c.texte), c.cardinal) << c.texte;
    }
    EXPECT_EQ(EntierVersTexteZeros(7, 3), "007");
    EXPECT_EQ(EntierVersTexteZeros(1234, 3), "1234");
    // The sign counts in the width, so -5 over three places gets one zero; a number wider than
    // asked, like 1234, is not cut.
    EXPECT_EQ(EntierVersTexteZeros(-5, 3), "-05");

    EXPECT_EQ(CouleurVersTexteHTML(0x0000FF), "#FF0000");
    // The low byte is red, so the bytes come out reversed: 0x123456 is written 56, 34, 12.
    EXPECT_EQ(CouleurVersTexteHTML(0x123456), "#563412");
    EXPECT_EQ(AlignementVersTexte(0), "taLeftJustify");
    EXPECT_EQ(AlignementVersTexte(1), "taRightJustify");
    EXPECT_EQ(AlignementVersTexte(2), "taCenter");
    // An unknown alignment falls back to the left one.
    EXPECT_EQ(AlignementVersTexte(9), "taLeftJustify");
    // Styles are bits, 1 bold, 2 italic, 4 underline and 8 strike-out, and their names are joined
    // in that order with no separator.
    EXPECT_EQ(StyleVersTexte(1 | 4), "fsBoldfsUnderline");
    EXPECT_EQ(StyleVersTexte(15), "fsBoldfsItalicfsUnderlinefsStrikeOut");
    EXPECT_EQ(StyleVersTexte(0), "");
}

TEST(ConversionsTexte, Dates) {
    const TDateTime rentree = EncoderDate(2008, 9, 1);
    // Even when the time is asked for, a date at exactly midnight is written without it.
    EXPECT_EQ(DateVersTexte(true, rentree), "01/09/2008");
    EXPECT_EQ(DateVersTexte(true, rentree + EncoderHeure(8, 5, 0, 0)), "01/09/2008 08:05:00");
    EXPECT_EQ(DateVersTexte(false, rentree + EncoderHeure(8, 5, 0, 0)), "01/09/2008");

    struct Cas {
        const char* texte;
        bool avecHeure;
        TDateTime attendu;
    } cas[] = {
        {"5.9.2008", false, EncoderDate(2008, 9, 5)},
        {"05/09/2008", false, EncoderDate(2008, 9, 5)},
        {"05/09/2008 8:30", true, EncoderDate(2008, 9, 5) + EncoderHeure(8, 30, 0, 0)},
        {"05/09/2008 8:30", false, EncoderDate(2008, 9, 5)},
    };
    // The day comes first, and with avecHeure false a time present in the text is accepted but
    // dropped.
    for (const Cas& c : cas) EXPECT_DOUBLE_EQ(TexteVersDate(c.texte, c.avecHeure), c.attendu) << c.texte;
    EXPECT_THROW(TexteVersDate("05/13/2008", false), EConvertError);
    EXPECT_THROW(TexteVersDate("05/09", false), EConvertError);
    EXPECT_THROW(TexteVersDate("05/09/2008 25:00", true), EConvertError);
}

TEST(ConversionsTexte, DomainesBinaires) {
    TypeDomaineHebdomadaire d;
    d.Ajouter(1);
    d.Ajouter(3);
    d.Ajouter(52);
    std::string texte = DomaineVersTexteBinaire(d);
    // Character i, counted from 1, stands for week i: weeks 1, 3 and 52 give 52 characters with
    // ones at those places.
    EXPECT_EQ(texte, "101" + std::string(48, '0') + "1");
    TypeDomaineHebdomadaire relu;
    // Week 10 is set beforehand to show that reading replaces the former content rather than
    // adding to it.
    relu.Ajouter(10);
    TexteBinaireVersDomaine(texte, relu);
    EXPECT_EQ(relu, d);
    // A text shorter than 52 characters is accepted, and the weeks it does not reach end up
    // absent.
    TexteBinaireVersDomaine("011", relu);
    EXPECT_EQ(TMethodesDomaine::DonnerTexteEnsemble(relu, 52), "[2..3]");
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

TEST(MethodesChaine, CaracteresSansCasse) {
    struct Cas {
        char a, b;
        bool egaux;
    } cas[] = {{'a', 'A', true}, {'\xE9', '\xC9', true}, {'e', '\xE9', false}, {'\x9C', '\x8C', true},
               {'\xFF', '\x9F', true}, {'\xF7', '\xD7', false}, {'1', '1', true}, {'z', 'y', false}};
    // Case pairs are not always 0x20 apart: \xFF pairs with \x9F. Conversely \xF7 and \xD7 are
    // 0x20 apart but are signs, not letters, so they must stay different.
    for (const Cas& c : cas)
        EXPECT_EQ(TMethodesChaine::SontCaracteresEgauxSansCasse(c.a, c.b), c.egaux) << c.a << c.b;
}

TEST(EnsembleString, OperationsDEnsemble) {
    TEnsembleString e;
    EXPECT_FALSE(EstDansEnsembleString(e, "a"));
    for (const char* s : {"pomme", "abricot", "Poire", "pomme"}) AjouterDansEnsembleString(e, s);
    ASSERT_EQ(e.Count(), 3);
    EXPECT_EQ(e.Items(0), "Poire");  // byte order: upper case first
    EXPECT_EQ(e.Items(1), "abricot");
    int32_t indice = -1;
    // A failed search still sets the index, to the place where the text would keep the order:
    // "banane" goes between "abricot" (1) and "pomme" (2), hence 2.
    EXPECT_FALSE(ChercherDansEnsembleString(e, "banane", indice, 0));
    EXPECT_EQ(indice, 2);
    InsererDansEnsembleString(e, indice, "banane");
    EXPECT_TRUE(EstDansEnsembleString(e, "banane"));
    EXPECT_THROW(InsererDansEnsembleString(e, 0, "zzz"), ERangeError);  // out of order
    EXPECT_THROW(InsererDansEnsembleString(e, 9, "zzz"), ERangeError);
    // The two refused insertions left the set as it was.
    EXPECT_EQ(e.Count(), 4);

    TEnsembleString b, u;
    AjouterDansEnsembleString(b, "banane");
    AjouterDansEnsembleString(b, "cerise");
    TEnsembleString copie = e;  // shared until written
    UnionEnsemblesString(e, b, u);
    // Four and two items share "banane", so the union holds five.
    ASSERT_EQ(u.Count(), 5);
    EXPECT_EQ(u.Items(4), "pomme");
    EXPECT_EQ(u.Items(3), "cerise");
    // The result may be the same object as both operands, so the union must not clear it before
    // reading them.
    UnionEnsemblesString(u, u, u);
    EXPECT_EQ(u.Count(), 5);
    ViderEnsembleString(e);
    EXPECT_EQ(e.Count(), 0);
    // Emptying e must not reach the copy taken earlier.
    EXPECT_EQ(copie.Count(), 4);
}

}  // namespace
}  // namespace korvale
