/*
 * Fixed-point grade and sum words are added, scaled, divided, rounded, sorted and converted to and
 * from reals and texts here. Most products and quotients leave the packed form for a plain 64-bit
 * count of hundredths, work on integers, and are packed again, so carries need no special care.
 * Conversions from reals share one truncating, saturating routine, and number texts share one
 * formatter. Special codes lie at the top of the 16-bit range, with the sign bit set, so routines
 * that compare or read signs must set them aside first.
 */
#include "domain/grades/KorNote.h"

#include <cmath>
#include <utility>

#include "foundation/values/TexteNombre.h"

namespace korvale {

namespace {

// The texts of the codes -3..-7. The keys route them through the translation dictionary;
// the texts beside them are those of the French product.
constexpr TTexteCodeNote TEXTES_CODES[NOMBRE_TEXTES_CODES_NOTE] = {
    {NOTE_ABSENT, "KorNoteAbsent", "Abs", "KorNoteAbsentCourt", "AB"},
    {NOTE_DISPENSE, "KorNoteDispense", "Disp", "KorNoteDispenseCourt", "DI"},
    {NOTE_NON_NOTE, "KorNoteNonNote", "N.Not", "KorNoteNonNoteCourt", "NN"},
    {NOTE_INAPTE, "KorNoteInapte", "Inap", "KorNoteInapteCourt", "IN"},
    {NOTE_NON_RENDU, "KorNoteNonRendu", "N.Rdu", "KorNoteNonRenduCourt", "NR"},
};

constexpr TCumulNotes CUMUL_MAXIMUM = 0xFFFFFF63;  // 16777215.99

// Value of a word in hundredths (integer part x 100 + hundredths).
uint64_t EnCentiemes(TCumulNotes c) {
    // 12.25 is 0x0C19 and gives 12 x 100 + 25 = 1225. The 64-bit result leaves room to multiply
    // two such counts.
    return uint64_t(c >> 8) * 100 + (c & 0xFF);
}

// The word of a number of hundredths, wrapping to 32 bits like the word arithmetic.
TCumulNotes DepuisCentiemes(uint64_t v) {
    // The inverse: 1225 gives 12 x 256 + 25 = 0x0C19. A count such as 100 becomes 1.00, so callers
    // may pass hundredths that have not been carried.
    return static_cast<TCumulNotes>((v / 100) * 256 + v % 100);
}

// Bytes outside a-z, accented letters included, come back unchanged.
char MajusculeAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

bool EgalSansCasse(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (MajusculeAscii(a[i]) != MajusculeAscii(b[i])) return false;
    return true;
}

// Narrows the view without copying, so the result lives no longer than the caller's text.
std::string_view SansBlancs(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Reads a decimal number written with `separateur`; false for anything else, and for
// infinities and not-a-number.
bool LireNombre(std::string_view s, char separateur, double& resultat) {
    double valeur = 0;
    // `resultat` is written only once the text has been read as a finite number; on failure the
    // caller's value stays.
    if (!LireReel(std::string(s), valeur, separateur) || !std::isfinite(valeur)) return false;
    resultat = valeur;
    return true;
}

// Writes a magnitude in hundredths with at least `chiffres` integer digits and `decimales`
// decimals (2, 1 or 0), rounding an exact half up as number formatting does.
std::string FormaterCentiemes(uint64_t centiemes, bool negatif, int chiffres, int decimales,
                              char separateur) {
    uint64_t unites = 1;
    if (decimales == 1) {
        // Half up to the tenth: 1225 hundredths become 123 tenths, written 12.3.
        centiemes = (centiemes + 5) / 10;
        unites = 10;
    } else if (decimales == 0) {
        // Half up to the unit: 1250 becomes 13 and 1249 becomes 12.
        centiemes = (centiemes + 50) / 100;
        unites = 1;
    } else {
        unites = 100;
    }
    const uint64_t entier = decimales == 0 ? centiemes : centiemes / unites;
    std::string texte = std::to_string(entier);
    // Pads on the left and never shortens: with two digits asked, 5 gives "05" and 120 stays
    // "120".
    if (static_cast<int>(texte.size()) < chiffres)
        texte.insert(0, static_cast<size_t>(chiffres) - texte.size(), '0');
    if (decimales > 0) {
        // The remainder loses its leading zero as an integer: 1205 leaves 5, which must be written
        // "05" and not "5".
        std::string fraction = std::to_string(centiemes % unites);
        while (static_cast<int>(fraction.size()) < decimales) fraction.insert(fraction.begin(), '0');
        texte += separateur;
        texte += fraction;
    }
    // The sign is decided after rounding, so a magnitude that rounds to zero has no minus.
    if (negatif && centiemes != 0) texte.insert(0, 1, '-');
    return texte;
}

// Magnitude and integer-part limit shared by the conversions from reals: trunc of the
// value, then trunc of the fraction x 100 + 0.01, carrying 100 hundredths.
uint64_t ReelVersCentiemes(double a, uint64_t entierMaximum) {
    if (!(a > 0)) return 0;  // also not-a-number
    // Saturating before the casts matters: converting a real too large for the integer type is
    // undefined behaviour. Infinity stops here too.
    if (a >= double(entierMaximum) + 1) return entierMaximum * 100 + 99;
    const double entier = std::trunc(a);
    // 0.29 x 100 is slightly below 29 in binary; adding 0.01 brings the truncation to 29 instead
    // of 28.
    uint64_t centiemes = static_cast<uint64_t>(std::trunc((a - entier) * 100 + 0.01));
    // The fraction can reach 100 hundredths: 12.99995 gives 1200 + 100 = 1300, which is 13.00.
    uint64_t valeur = static_cast<uint64_t>(entier) * 100 + centiemes;
    // That carry can pass the limit: with 127 as the maximum, 127.99995 gives 12800 and is brought
    // back to 12799.
    if (valeur > entierMaximum * 100 + 99) valeur = entierMaximum * 100 + 99;
    return valeur;
}

}  // namespace

// ---- Texts of the codes ---------------------------------------------------------------

const TTexteCodeNote* DonnerTextesCodesNote() {
    return TEXTES_CODES;
}

std::string DonnerTexteCodeNote(TNote n, bool court) {
    // The codes -1 and -2 have no row, so they fall through to the empty text like a real grade.
    for (const TTexteCodeNote& t : TEXTES_CODES)
        if (t.code == n) return court ? t.texteCourt : t.texteLong;
    return {};
}

// ---- Classification -------------------------------------------------------------------

int8_t DonnerSigneNote(TNote n) {
    // The codes have bit 15 set, so without this test they would answer -1. A grade of 0.00
    // answers +1.
    if (!EstNoteReelle(n)) return 0;
    return (n & BIT_SIGNE_NOTE) ? -1 : 1;
}

// ---- Arithmetic -----------------------------------------------------------------------

TCumulNotes AjouterCumuls(TCumulNotes a, TCumulNotes b) {
    // Both words must hold hundredths of 0..99, so the sum is at most 198 and one carry is enough.
    // 12.75 + 3.50: 75 + 50 = 125, plus 156 is 281, or 256 + 25; with 12 + 3 units the result is
    // 16.25.
    uint32_t h = (a & 0xFF) + (b & 0xFF);
    if (h >= 100) h += 156;  // 256 - 100: one unit into the integer part
    return h + (a & ~0xFFu) + (b & ~0xFFu);
}

TCumulNotes AjouterNotes(TNote a, TNote b) {
    return AjouterCumuls(a, b);
}

TCumulNotes DonnerEcartCumuls(TCumulNotes a, TCumulNotes b) {
    // Words of this form order like the numbers they hold, so the swap makes the subtraction
    // non-negative.
    if (a < b) std::swap(a, b);
    uint32_t entier = (a & ~0xFFu) - (b & ~0xFFu);
    uint32_t ha = a & 0xFF;
    const uint32_t hb = b & 0xFF;
    // Borrows one unit: for 12.25 - 3.50, 25 becomes 125 and 9 units become 8, giving 8.75. As a
    // is at least b, smaller hundredths mean a larger integer part, so the borrow cannot go below
    // zero.
    if (hb > ha) {
        ha += 100;
        entier -= 256;
    }
    return entier + ha - hb;
}

TNote DonnerEcartNotes(TNote a, TNote b) {
    return static_cast<TNote>(DonnerEcartCumuls(a, b));
}

TNote AppliquerAjustementNote(TNote note, TNote ajustement) {
    if (!EstNoteReelle(note) || !EstNoteReelle(ajustement)) return note;
    TCumulNotes resultat;
    if (ajustement & BIT_SIGNE_NOTE) {
        const TNote m = DonnerValeurAbsolueNote(ajustement);
        // An adjustment larger than the grade stops at zero: -2.00 on 1.50 gives 0.00. The
        // comparison is needed because the difference below is absolute and would give 0.50.
        resultat = m > note ? 0 : DonnerEcartNotes(note, m);
    } else {
        resultat = AjouterNotes(note, ajustement);
    }
    // The cap is tested on the wide sum word, before it is narrowed to 16 bits. It is 20.00
    // whatever scale the grade is on.
    if (resultat > NOTE_VINGT) resultat = NOTE_VINGT;
    return static_cast<TNote>(resultat);
}

TCumulNotes MultiplierCumulParEntier(TCumulNotes v, uint32_t k) {
    // Hundredths are multiplied apart and their hundreds carried: 2.75 x 3 gives 225, so 6 + 2
    // units and 25 hundredths, 8.25.
    const uint64_t h = uint64_t(v & 0xFF) * k;
    const uint64_t entier = uint64_t(v >> 8) * k + h / 100;
    return static_cast<TCumulNotes>(entier * 256 + h % 100);
}

TCumulNotes MultiplierCumulParNote(TCumulNotes v, TNote c) {
    // Two counts of hundredths multiply into ten-thousandths; dividing by 100 drops the rest.
    // 12.25 x 1.50 is 1225 x 150 = 183750, hence 1837, or 18.37.
    return DepuisCentiemes(EnCentiemes(v) * EnCentiemes(c) / 100);
}

TCumulNotes MultiplierNotes(TNote a, TNote c) {
    // The added 1 is the 0.01 hundredth of the real conversion. 0.33 x 0.03 is 99 ten-thousandths:
    // with the 1 it gives 0.01, where plain truncation gives 0.00.
    return DepuisCentiemes((EnCentiemes(a) * EnCentiemes(c) + 1) / 100);
}

TCumulNotes DiviserCumulParEntier(TCumulNotes v, uint16_t k) {
    if (k == 0) return CUMUL_AUCUN;
    if (k == 1) return v;
    const uint32_t entierV = v >> 8;
    const uint64_t entier = entierV / k;
    // The remainder of the units joins the hundredths, and k / 2 rounds half up. 13.25 / 2: 6
    // units, then (25 + 100 + 1) / 2 = 63, so 6.63. The quotient may round up to 100 hundredths,
    // which the packing carries into the units.
    const uint64_t centiemes = ((v & 0xFF) + uint64_t(entierV % k) * 100 + k / 2) / k;
    return DepuisCentiemes(entier * 100 + centiemes);
}

TCumulNotes DiviserCumuls(TCumulNotes a, TCumulNotes b) {
    const uint64_t va = EnCentiemes(a);
    const uint64_t vb = EnCentiemes(b);
    if (vb == 0) return CUMUL_AUCUN;
    const uint64_t entier = va / vb;
    // Same rounding on the remainder: 2.00 / 3.00 gives (200 x 100 + 150) / 300 = 67, or 0.67.
    const uint64_t centiemes = ((va % vb) * 100 + vb / 2) / vb;
    return DepuisCentiemes(entier * 100 + centiemes);
}

TNote DonnerMoitieBareme(TNote bareme) {
    // The division below would give the same 10.00; this answers the usual scale directly.
    if (bareme == NOTE_VINGT) return 0x0A00;
    return static_cast<TNote>(DiviserCumulParEntier(bareme, 2));
}

// ---- Reals ----------------------------------------------------------------------------

double ArrondirAuPair(double x) {
    const double bas = std::floor(x);
    const double reste = x - bas;  // exact
    if (reste > 0.5) return bas + 1;
    if (reste < 0.5) return bas;
    // Reached only on an exact half: 2.5 has the even floor 2 and gives 2, 3.5 gives 4, and -2.5
    // has the odd floor -3 and gives -2.
    return std::fmod(bas, 2.0) == 0 ? bas : bas + 1;
}

double NoteSigneeVersReel(TNote n) {
    if (!EstNoteReelle(n)) return 0.0;
    // The sign bit is masked out of the integer part, then applied to the whole: 0x8C32 is 12
    // units and 50 hundredths, read as -12.5.
    const double v = ((n >> 8) & 0x7F) + (n & 0xFF) / 100.0;
    return (n & BIT_SIGNE_NOTE) ? -v : v;
}

double NoteVersReel(TNote n) {
    // Bit 15 counts as 128 units here and codes are not tested: 0xFFFE would read as 255 + 2.54.
    // Callers must set codes aside first.
    return (n >> 8) + (n & 0xFF) / 100.0;
}

double CumulVersReel(TCumulNotes c) {
    return double(c >> 8) + (c & 0xFF) / 100.0;
}

TNote ReelVersNoteSignee(double x) {
    const bool negatif = x < 0;
    const TNote n = static_cast<TNote>(DepuisCentiemes(ReelVersCentiemes(std::fabs(x), 127)));
    // A tiny negative such as -0.004 truncates to zero and must stay 0x0000, not 0x8000.
    return (negatif && n != 0) ? RendreNoteNegative(n) : n;
}

TNote ReelVersNote(double x) {
    return static_cast<TNote>(DepuisCentiemes(ReelVersCentiemes(x, 255)));
}

TCumulNotes ReelVersCumul(double x) {
    return DepuisCentiemes(ReelVersCentiemes(x, 0xFFFFFF));
}

TCumulNotes ReelVersCumulSigne(double x) {
    const TCumulNotes c = DepuisCentiemes(ReelVersCentiemes(std::fabs(x), 0xFFFFFF));
    return (x < 0 && c != 0) ? (c | BIT_SIGNE_NOTE) : c;
}

// ---- Texts ----------------------------------------------------------------------------

std::string NoteVersChaine(TNote n, bool deuxChiffres, bool codesCourts, char separateur) {
    if (!EstNoteReelle(n)) return DonnerTexteCodeNote(n, codesCourts);
    const uint64_t magnitude = uint64_t((n >> 8) & 0x7F) * 100 + (n & 0xFF);
    const bool negatif = (n & BIT_SIGNE_NOTE) != 0;
    // Rounded to the tenth, half up: 123.45 becomes 1235 tenths. A negative word has bit 15 set
    // and lies above this range, so it keeps two decimals.
    if (n >= 0x6400 && n <= 0x7FFF) return FormaterCentiemes(magnitude, false, 3, 1, separateur);
    return FormaterCentiemes(magnitude, negatif, deuxChiffres ? 2 : 1, 2, separateur);
}

bool EssayerChaineVersNote(std::string_view s, TNote& note, char separateur) {
    s = SansBlancs(s);
    if (s.empty()) {
        note = NOTE_AUCUNE;
        return true;
    }
    // Whole texts are tried before first letters: the short text "NN" ends like neither long text
    // in N, so the letter rule alone would reject it.
    for (const TTexteCodeNote& t : TEXTES_CODES) {
        if (EgalSansCasse(s, t.texteCourt) || EgalSansCasse(s, t.texteLong)) {
            note = t.code;
            return true;
        }
    }
    // The first letter of a long text stands for its code; where two long texts share their
    // first letter, their last letters tell them apart.
    const char premiere = MajusculeAscii(s.front());
    const char derniere = MajusculeAscii(s.back());
    for (const TTexteCodeNote& t : TEXTES_CODES) {
        const std::string_view texte = t.texteLong;
        if (texte.empty() || MajusculeAscii(texte.front()) != premiere) continue;
        bool partagee = false;
        for (const TTexteCodeNote& autre : TEXTES_CODES)
            if (&autre != &t && MajusculeAscii(autre.texteLong[0]) == premiere) partagee = true;
        if (!partagee || MajusculeAscii(texte.back()) == derniere) {
            note = t.code;
            return true;
        }
    }
    double valeur = 0;
    // A magnitude of 128 or more is refused here, although the conversion would saturate it at
    // 127.99; a mistyped grade is not silently changed.
    if (!LireNombre(s, separateur, valeur) || std::fabs(valeur) >= 128) return false;
    note = ReelVersNoteSignee(valeur);
    return true;
}

TNote TexteVersNote(std::string_view s) {
  const char separateur = SeparateurDecimalParDefaut();
  std::string texte(s);
  // With "." as separator, "12,5" becomes "12.5". A second comma is left in place.
  if (const size_t virgule = texte.find(','); virgule != std::string::npos) texte[virgule] = separateur;
  return ChaineVersNote(texte, separateur);
}

TNote ChaineVersNote(std::string_view s, char separateur) {
    TNote note = NOTE_AUCUNE;
    if (!EssayerChaineVersNote(s, note, separateur))
        throw EConvertError("'" + std::string(s) + "' is not a valid floating point value");
    return note;
}

std::string CoefficientVersChaine(TNote c, bool deuxChiffres, char separateur) {
    if (!EstNoteRenseignee(c)) return {};
    return FormaterCentiemes(EnCentiemes(c), false, deuxChiffres ? 2 : 1, 2, separateur);
}

TNote ChaineVersCoefficient(std::string_view s, char separateur) {
    double valeur = 0;
    // An unsigned word has eight bits of integer part, so 256 cannot be held.
    if (!LireNombre(s, separateur, valeur) || valeur < 0 || valeur >= 256) return NOTE_AUCUNE;
    return ReelVersNote(valeur);
}

std::string BaremeVersChaine(TNote bareme, bool decimales, char separateur) {
    if (!EstNoteRenseignee(bareme)) return {};
    // Without decimals the scale is rounded half up, so 12.50 is written "13".
    return FormaterCentiemes(EnCentiemes(bareme), false, 1, decimales ? 2 : 0, separateur);
}

TNote ChaineVersBareme(std::string_view s, char separateur) {
    double valeur = 0;
    if (!LireNombre(s, separateur, valeur) || valeur > 100 || valeur <= 0) return NOTE_VINGT;
    const TNote bareme = ReelVersNote(valeur);
    // A positive value under a hundredth, such as 0.004, passes the test above but truncates to
    // 0.00, which cannot serve as a scale.
    return bareme == 0 ? NOTE_VINGT : bareme;
}

// ---- Rounding and order ---------------------------------------------------------------

void ArrondirNoteSansPlafond(TNote& n, uint8_t mode) {
    // The codes lie above this threshold and must leave here: the conversion to a real reads them
    // as 0.0, so they would turn into a grade of 0.00.
    if (n >= 0xFFE1) return;
    const double x = NoteSigneeVersReel(n);
    switch (mode) {
        case 1: {
            // Adding 49.9 rather than 50 leaves an exact half point alone. 12.10: 1259 / 50 = 25,
            // or 12.50; 12.50: 1299 / 50 = 25, unchanged.
            const int64_t v = static_cast<int64_t>(std::trunc(x * 100 + 49.9)) / 50;
            n = ReelVersNoteSignee(v / 2.0);
            break;
        }
        case 2: {
            // 12.01 gives 1300 / 100 = 13, while 12.00 gives 1299 / 100 = 12.
            const int64_t v = static_cast<int64_t>(std::trunc(x * 100 + 99.9)) / 100;
            n = ReelVersNoteSignee(double(v));
            break;
        }
        case 3: {
            // 12.31 gives 1240 / 10 = 124, or 12.40, while 12.30 gives 1239 / 10 = 123 and stays.
            const int64_t v = static_cast<int64_t>(std::trunc(x * 100 + 9.9)) / 10;
            n = ReelVersNoteSignee(v / 10.0);
            break;
        }
        case 4:
            // The 0.0001 lifts an exact half over the round-to-even rule: 12.25 x 2 = 24.5 becomes
            // 24.5001, then 25, so 12.50. Without it the result would be 12.00.
            n = ReelVersNoteSignee(ArrondirAuPair(x * 2 + 0.0001) / 2);
            break;
        case 5:
            n = ReelVersNoteSignee(ArrondirAuPair(x + 0.0001));
            break;
        case 6:
            n = ReelVersNoteSignee(ArrondirAuPair(x * 10 + 0.0001) / 10);
            break;
        default:
            break;
    }
}

void ArrondirNote(TNote& n, uint8_t mode, TNote bareme) {
    if (n >= 0xFFE1) return;
    ArrondirNoteSansPlafond(n, mode);
    const TNote plafond = (bareme == 0 || !EstNoteReelle(bareme)) ? NOTE_VINGT : bareme;
    // A negative grade has bit 15 set and would compare above the cap, so the sign is tested
    // first.
    if (!(n & BIT_SIGNE_NOTE) && n > plafond) n = plafond;
}

void ArrondirCumulAuDemiPoint(TCumulNotes& c) {
    // The word is read as unsigned, then follows mode 4: 30.25 gives 30.50.
    c = ReelVersCumulSigne(ArrondirAuPair(CumulVersReel(c) * 2 + 0.0001) / 2);
}

uint16_t DonnerCleTriNote(TNote n) {
    switch (n) {
        case NOTE_NON_RENDU:
            return 0xFFF9;
        case NOTE_ABSENT:
            return 0xFFFA;
        case NOTE_INAPTE:
            return 0xFFFB;
        case NOTE_DISPENSE:
            return 0xFFFC;
        case NOTE_NON_NOTE:
            return 0xFFFD;
        case NOTE_AUCUNE:
            return 0xFFFE;
        case NOTE_NON_DEFINIE:
            return 0xFFFF;
        default:
            // A higher grade gives a lower key: 20.00 is 5120, so 65535 - 5220 = 60315. The offset
            // of 100 keeps 0.00 at 65435, below the first code key 0xFFF9 (65529).
            return static_cast<uint16_t>(0xFFFF - (n + 100));
    }
}

}  // namespace korvale
