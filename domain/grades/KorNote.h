// KorNote: the grade word, the sum word and the routines on them.
//
// What a reader must know:
//  1. A `TNote` is a 16-bit fixed-point word: bits 0-7 hundredths (0..99), bits 8-14 the
//     integer part, bit 15 the sign of a signed grade (sign and magnitude). Coefficients,
//     scales and best/worst factors use the same word unsigned (bits 8-15 integer part).
//     1.00 is 0x0100, 20.00 is 0x1400.
//  2. The words 0xFFF9..0xFFFF are the seven special codes (-7..-1 read as signed):
//     -1 unset, -2 none (no value, no result), -3 absent, -4 exempted, -5 not graded,
//     -6 unfit, -7 not handed in. Computations answer -2 for "no result" (empty list,
//     division by zero).
//  3. A `TCumulNotes` is the 32-bit unsigned word of the same form (bits 8-31 integer part)
//     that holds sums and products. Every operation yields hundredths 0..99, carrying a
//     100th hundredth into the integer part.
//  4. Arithmetic does not check for special codes unless its comment says so, and wraps
//     on overflow of its word (no undefined behaviour). A ratio or quotient whose divisor
//     is zero is the code 0xFFFE: test for it before using the value as a number.
//  5. Texts are Windows-1252 `std::string`s; the decimal separator is always a parameter,
//     never the process locale; left out, it is the system's regional setting (",").
//  6. Stateless: every routine is a pure function, safe from any thread (the default
//     separator reads the regional settings, which are set once at start-up).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/system/ReglagesRegionaux.h"
#include "foundation/objects/ExceptionsExecution.h"  // EConvertError, thrown by ChaineVersNote

namespace korvale {

using TNote = uint16_t;
using TCumulNotes = uint32_t;

// The special codes.
inline constexpr TNote NOTE_NON_DEFINIE = 0xFFFF;  // -1 unset
inline constexpr TNote NOTE_AUCUNE = 0xFFFE;       // -2 none
inline constexpr TNote NOTE_ABSENT = 0xFFFD;       // -3 "Abs"
inline constexpr TNote NOTE_DISPENSE = 0xFFFC;     // -4 "Disp"
inline constexpr TNote NOTE_NON_NOTE = 0xFFFB;     // -5 "N.Not"
inline constexpr TNote NOTE_INAPTE = 0xFFFA;       // -6 "Inap"
inline constexpr TNote NOTE_NON_RENDU = 0xFFF9;    // -7 "N.Rdu"
// A ratio or quotient with a zero divisor, as a sum word.
inline constexpr TCumulNotes CUMUL_AUCUN = 0xFFFE;

inline constexpr TNote NOTE_UN = 0x0100;     // 1.00: a neutral coefficient or factor
inline constexpr TNote NOTE_VINGT = 0x1400;  // 20.00: the default scale and the usual cap
inline constexpr TNote BIT_SIGNE_NOTE = 0x8000;

// ---- Texts of the special codes -------------------------------------------------------
// One row per code -3..-7: its translation keys and the texts used until the translation
// dictionary answers for them. Short texts are distinct, so that every text reads back as
// the code it was written for.
struct TTexteCodeNote {
    TNote code;
    const char* cleLong;
    const char* texteLong;
    const char* cleCourt;
    const char* texteCourt;
};
// The five rows, in code order -3, -4, -5, -6, -7.
const TTexteCodeNote* DonnerTextesCodesNote();
inline constexpr int NOMBRE_TEXTES_CODES_NOTE = 5;
// The long or short text of a code -3..-7; empty for any other word.
std::string DonnerTexteCodeNote(TNote n, bool court);

// ---- Classification and parts ---------------------------------------------------------
// False for the seven special codes.
constexpr bool EstNoteReelle(TNote n) {
    return n < NOTE_NON_RENDU;
}
// False for -1 and -2 only.
constexpr bool EstNoteRenseignee(TNote n) {
    return n != NOTE_NON_DEFINIE && n != NOTE_AUCUNE;
}
// 0 for a special code, -1 when bit 15 is set, +1 otherwise.
int8_t DonnerSigneNote(TNote n);
constexpr TNote RendreNoteNegative(TNote n) {
    return static_cast<TNote>(n | BIT_SIGNE_NOTE);
}
constexpr TNote DonnerValeurAbsolueNote(TNote n) {
    return static_cast<TNote>(n & 0x7FFF);
}
// integer part x 256 + hundredths, kept to 16 bits.
constexpr TNote ComposerNote(uint32_t entier, uint32_t centiemes) {
    return static_cast<TNote>(entier * 256u + centiemes);
}
constexpr TCumulNotes ComposerCumulNotes(uint32_t entier, uint32_t centiemes) {
    return entier * 256u + centiemes;
}
constexpr uint16_t DonnerPartieEntiereNote(TNote n) {
    return n >> 8;
}
constexpr uint16_t DonnerCentiemesNote(TNote n) {
    return n & 0xFF;
}
constexpr uint32_t DonnerPartieEntiereCumul(TCumulNotes c) {
    return c >> 8;
}
constexpr uint32_t DonnerCentiemesCumul(TCumulNotes c) {
    return c & 0xFF;
}

// ---- Arithmetic -----------------------------------------------------------------------
// Sum with carry of the hundredths; no cap.
TCumulNotes AjouterNotes(TNote a, TNote b);
TCumulNotes AjouterCumuls(TCumulNotes a, TCumulNotes b);
// Absolute difference.
TNote DonnerEcartNotes(TNote a, TNote b);
TCumulNotes DonnerEcartCumuls(TCumulNotes a, TCumulNotes b);
// Adds a signed adjustment to a grade: floor 0.00, cap 20.00; a code on either side
// leaves the grade unchanged.
TNote AppliquerAjustementNote(TNote note, TNote ajustement);
// Exact product by an integer.
TCumulNotes MultiplierCumulParEntier(TCumulNotes v, uint32_t k);
// Exact product truncated to the hundredth.
TCumulNotes MultiplierCumulParNote(TCumulNotes v, TNote c);
// Product of two unsigned words with the rule of the conversion from a real: the exact
// product P gives floor(P x 100 + 0.01) hundredths. Computed on integers, so it does not
// depend on the precision of floating point.
TCumulNotes MultiplierNotes(TNote a, TNote c);
// Quotient rounded to the hundredth, an exact half going up; 0xFFFE for k = 0.
TCumulNotes DiviserCumulParEntier(TCumulNotes v, uint16_t k);
// Ratio a / b as a plain number rounded to the hundredth, half up (15.00 / 20.00 = 0.75);
// 0xFFFE when b is 0.
TCumulNotes DiviserCumuls(TCumulNotes a, TCumulNotes b);
// Half of a scale (12.25 gives 6.13).
TNote DonnerMoitieBareme(TNote bareme);

// ---- Conversions with reals -----------------------------------------------------------
// Delphi's Round: to the nearest integer, an exact half going to the even integer,
// whatever the floating-point rounding mode in force.
double ArrondirAuPair(double x);
// Signed value; 0.0 for a special code.
double NoteSigneeVersReel(TNote n);
double NoteVersReel(TNote n);
double CumulVersReel(TCumulNotes c);
// Integer part and truncated hundredths (+0.01 absorbs the error of the real: 12.999 gives
// 12.99). The magnitude saturates at 127.99 so that it never reaches the sign bit or the
// codes; a zero magnitude never carries the sign; not-a-number gives 0.00.
TNote ReelVersNoteSignee(double x);
// Unsigned form: negative values give 0.00, the magnitude saturates at 255.99.
TNote ReelVersNote(double x);
// Without the 16-bit limit (saturating at the largest sum word).
TCumulNotes ReelVersCumul(double x);
// Signed form: bit 15 set for a negative value.
TCumulNotes ReelVersCumulSigne(double x);

// ---- Texts ----------------------------------------------------------------------------
inline char SeparateurDecimalParDefaut() {
    return ReglagesRegionaux().SeparateurDecimal;
}
// -3..-7: the long text, or the short one with `codesCourts`; -1, -2: empty; 100.00 to
// 127.99: "000.0"; otherwise "00.00" with `deuxChiffres`, else "0.00". Negative grades
// get a leading minus sign.
std::string NoteVersChaine(TNote n, bool deuxChiffres, bool codesCourts,
                           char separateur = SeparateurDecimalParDefaut());
// Empty (or blank) text: -2. A short or long text of a code, ignoring ASCII case: that
// code. Otherwise the first letter decides as the long texts begin: A -3, D -4, N...t -5,
// I -6, N...u -7. Otherwise a number written with `separateur`, magnitude below 128.
// Throws EConvertError for anything else.
TNote ChaineVersNote(std::string_view s, char separateur = SeparateurDecimalParDefaut());
// A grade typed with a comma whatever the locale: the first "," becomes the locale's
// decimal separator, then ChaineVersNote.
TNote TexteVersNote(std::string_view s);
// The same without an exception: false (and `note` untouched) where ChaineVersNote throws.
bool EssayerChaineVersNote(std::string_view s, TNote& note,
                           char separateur = SeparateurDecimalParDefaut());
// -1, -2: empty; otherwise "00.00" with `deuxChiffres`, else "0.00".
std::string CoefficientVersChaine(TNote c, bool deuxChiffres,
                                  char separateur = SeparateurDecimalParDefaut());
// Empty text, no number, negative or 256 and above: -2.
TNote ChaineVersCoefficient(std::string_view s, char separateur = SeparateurDecimalParDefaut());
// -1, -2: empty; otherwise "0.00" with `decimales`, else "0" (rounded to a whole number).
std::string BaremeVersChaine(TNote bareme, bool decimales,
                             char separateur = SeparateurDecimalParDefaut());
// Empty text, no number, a scale that is not above 0.00 or above 100: the default 20.00.
TNote ChaineVersBareme(std::string_view s, char separateur = SeparateurDecimalParDefaut());

// ---- Rounding and order ---------------------------------------------------------------
// Applies rounding mode 0..6 in place (1 up to the half point, 2 up to the point, 3 up to
// the tenth, 4 nearest half point, 5 nearest point, 6 nearest tenth; an exact half goes
// up; any other mode is 0). Every special code is left unchanged. A positive result above
// `bareme`, the scale the value is on, becomes `bareme` (20.00 when `bareme` is 0 or a
// code).
void ArrondirNote(TNote& n, uint8_t mode, TNote bareme = NOTE_VINGT);
// The rule of a mode without any cap (mean deviations).
void ArrondirNoteSansPlafond(TNote& n, uint8_t mode);
// Mode 4 on a sum word, without a cap.
void ArrondirCumulAuDemiPoint(TCumulNotes& c);
// Sort key: ascending keys give real grades from the highest to the lowest, then
// not handed in, absent, unfit, exempted, not graded, none, unset. Defined for
// non-negative grades.
uint16_t DonnerCleTriNote(TNote n);

}  // namespace korvale
