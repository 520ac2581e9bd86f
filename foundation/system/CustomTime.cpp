/*
 * Converts durations, held as whole minutes or as hundredths of an hour, to and from text, and
 * checks times typed in fixed columns. Two process-wide characters, the hour mark and the decimal
 * separator, steer both writing and reading, so changing one affects the conversions that follow.
 * Writing works on the absolute value and puts the sign back last. Reading goes through Decouper,
 * which takes off the sign and splits the text, before the callers combine the two numbers.
 */
#include "foundation/system/CustomTime.h"

#include <cstdlib>

#include "foundation/system/ReglagesRegionaux.h"
#include "foundation/values/TexteNombre.h"
#include "foundation/objects/ExceptionsExecution.h"

namespace korvale {

namespace {

char gCaractereHeure = 'h';
// Copied once at start-up: a later change of the regional settings does not reach it, only
// AffecterSeparateurDecimal does.
char gSeparateurDecimal = ReglagesRegionaux().SeparateurDecimal;

std::string DeuxChiffres(int32_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

int32_t LireNombre(const std::string& texte) {
    int32_t n = 0;
    if (!LireEntier32(texte, n))
        throw EConvertError("'" + texte + "' n'est pas une valeur enti\xE8re correcte");
    return n;
}

// A factor for putting the sign back, so 0 gives 1; it is only applied to a product that is then 0
// as well.
int32_t Signe(int32_t n) { return n < 0 ? -1 : 1; }

// Hours before the separator and the number after it, as both texts conversions read them.
void Decouper(const std::string& texte, char separateur, char alternatif, bool& negatif,
              int32_t& avant, int32_t& apres, bool& aAvant) {
    std::string t = texte;
    negatif = false;
    // The sign is looked for anywhere, and all text up to it is dropped with it, leading blanks
    // included.
    size_t tiret = t.find('-');
    if (tiret != std::string::npos) {
        t = t.substr(tiret + 1);
        negatif = true;
    }
    size_t c = t.find(separateur);
    if (c == std::string::npos) c = t.find(alternatif);
    // With no separator, or nothing before it, only the second number is read: "45" gives 45 and
    // "h30" gives 30, with `aAvant` false.
    if (c == std::string::npos || c == 0) {
        aAvant = false;
        avant = 0;
        apres = LireNombre(c == std::string::npos ? t : t.substr(c + 1));
    } else {
        aAvant = true;
        avant = LireNombre(t.substr(0, c));
        apres = LireNombre(t.substr(c + 1));
    }
}

}  // namespace

char TCustomTime::DonnerCaractereHeure() { return gCaractereHeure; }
void TCustomTime::AffecterCaractereHeure(char c) { gCaractereHeure = c; }
char TCustomTime::DonnerSeparateurDecimal() { return gSeparateurDecimal; }
void TCustomTime::AffecterSeparateurDecimal(char c) { gSeparateurDecimal = c; }

char TCustomTime::DonnerCaractereHeureAlternatif() {
    // With "h" as the hour mark, "1.30" reads like "1h30"; with another mark, "h" is still
    // understood.
    return gCaractereHeure == 'h' ? '.' : 'h';
}

std::string TCustomTime::CentiemesVersTexte(int32_t h, bool decimal, bool avecSeparateur,
                                            const std::string& separateur) {
    std::string sep;
    if (avecSeparateur) {
        if (decimal) sep = std::string(1, gSeparateurDecimal);
        else sep = separateur.empty() ? std::string(1, gCaractereHeure) : separateur;
    }
    // Widened to 64 bits first, because the absolute value of the lowest 32-bit integer does not
    // fit in 32.
    int64_t a = std::llabs(static_cast<int64_t>(h));
    int64_t reste = a % 100;
    // Adding 50 rounds to the nearest minute: 25 hundredths give 1550 / 100 = 15, so 125 is
    // written "1h15". The highest remainder, 99, gives 59, so a carry into the hours is never
    // needed.
    int64_t deux = decimal ? reste : (reste * 60 + 50) / 100;
    std::string texte = std::to_string(a / 100) + sep + DeuxChiffres(static_cast<int32_t>(deux));
    // The sign comes from `h`, not from the hours, which are 0 for -25: the text is "-0h15".
    return h < 0 ? "-" + texte : texte;
}

std::string TCustomTime::CentiemesVersTexteDecimal(int32_t h, bool compact) {
    int64_t a = std::llabs(static_cast<int64_t>(h));
    int64_t r = a % 100;
    std::string texte = std::to_string(a / 100);
    if (!compact || r > 0) {
        texte += gSeparateurDecimal;
        // The compact form drops a final zero: 150 ends in "5" instead of "50", while 105 keeps
        // "05". A whole number of hours has no decimals at all.
        if (compact && r % 10 == 0) texte += std::to_string(r / 10);
        else texte += DeuxChiffres(static_cast<int32_t>(r));
    }
    return h < 0 ? "-" + texte : texte;
}

std::string TCustomTime::MinutesVersTexte(int32_t m) {
    int64_t a = std::llabs(static_cast<int64_t>(m));
    std::string texte =
        std::to_string(a / 60) + gCaractereHeure + DeuxChiffres(static_cast<int32_t>(a % 60));
    return m < 0 ? "-" + texte : texte;
}

int32_t TCustomTime::CentiemesVersMinutes(int32_t h) {
    int64_t a = std::llabs(static_cast<int64_t>(h));
    // Rounds the part under an hour on its absolute value, so both signs round alike: 133 gives 60
    // + 2030 / 100 = 80, and -133 gives -80.
    return static_cast<int32_t>(Signe(h) * (a / 100 * 60 + (a % 100 * 60 + 50) / 100));
}

int32_t TCustomTime::MinutesVersCentiemes(int32_t m) {
    int64_t a = std::llabs(static_cast<int64_t>(m));
    // The 30 is half the divisor, for rounding: 80 minutes give 100 + 2030 / 60 = 133. Minutes
    // survive a trip through hundredths, but not the reverse: 1 hundredth becomes 1 minute, then 2
    // hundredths.
    return static_cast<int32_t>(Signe(m) * (a / 60 * 100 + (a % 60 * 100 + 30) / 60));
}

int32_t TCustomTime::TexteVersMinutes(const std::string& texte) {
    bool negatif = false, aHeures = false;
    int32_t heures = 0, minutes = 0;
    Decouper(texte, gCaractereHeure, DonnerCaractereHeureAlternatif(), negatif, heures,
             minutes, aHeures);
    int64_t total = minutes;
    if (aHeures) {
        // Minutes above 59 are accepted after an hour: "1h75" becomes 2 hours 15, a total of 135.
        // Without an hour part the number is already the total.
        if (minutes >= 60) {
            ++heures;
            minutes -= 60;
        }
        total = static_cast<int64_t>(heures) * 60 + minutes;
    }
    if (negatif) total = -total;
    // The total is held on 64 bits so that this test sees its true value before the narrowing.
    if (total > INT32_MAX || total < INT32_MIN)
        throw EConvertError("'" + texte + "' est hors limites");
    return static_cast<int32_t>(total);
}

int32_t TCustomTime::TexteVersCentiemes(const std::string& texte) {
    bool negatif = false, aUnites = false;
    int32_t unites = 0, centiemes = 0;
    // The same separator is passed twice, as decimals have no alternative one.
    Decouper(texte, gSeparateurDecimal, gSeparateurDecimal, negatif, unites, centiemes,
             aUnites);
    // The number after the separator counts as hundredths, so "1,25" with a comma as separator
    // gives 125.
    int64_t total = aUnites ? static_cast<int64_t>(unites) * 100 + centiemes : centiemes;
    if (negatif) total = -total;
    if (total > INT32_MAX || total < INT32_MIN)
        throw EConvertError("'" + texte + "' est hors limites");
    return static_cast<int32_t>(total);
}

bool TCustomTime::VerifierSaisieHeure(std::string& saisie, char separateur) {
    if (saisie.size() < 5) return false;
    auto majuscule = [](char c) {
        return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    };
    auto chiffre = [](char c) { return c >= '0' && c <= '9'; };
    // Corrections are made on a copy, so a refused entry stays as typed. The columns are fixed:
    // hours in 0 and 1, separator in 2, minutes in 3 and 4. "8 :3 " becomes " 8:30".
    std::string s = saisie;
    if (majuscule(s[2]) != majuscule(separateur)) return false;
    if (s[0] == ' ' && s[1] == ' ' && s[3] == ' ' && s[4] == ' ') return false;
    // A lone digit typed in the tens column moves to the units; otherwise the 8 of "8 :30" would
    // fail the next test, which allows tens up to 2.
    if (chiffre(s[0]) && s[1] == ' ') {
        s[1] = s[0];
        s[0] = ' ';
    }
    if (!(s[0] == ' ' || (s[0] >= '0' && s[0] <= '2'))) return false;
    if (s[1] == ' ') s[1] = '0';
    else if (!chiffre(s[1]) || (s[0] == '2' && s[1] > '3')) return false;
    if (s[3] == ' ') s[3] = '0';
    else if (!(s[3] >= '0' && s[3] <= '5')) return false;
    if (s[4] == ' ') s[4] = '0';
    else if (!chiffre(s[4])) return false;
    saisie = s;
    return true;
}

bool TCustomTime::VerifierSaisie(std::string& saisie) {
    return VerifierSaisieHeure(saisie, gCaractereHeure);
}

bool TCustomTime::EstSaisieHeureVide(std::string& saisie) {
    // A position past the end counts as blank, and column 2 is not looked at, so both an empty
    // text and a lone separator between blanks are empty entries.
    auto blanc = [&](size_t i) { return i >= saisie.size() || saisie[i] == ' '; };
    if (blanc(0) && blanc(1) && blanc(3) && blanc(4)) {
        saisie.clear();
        return true;
    }
    return false;
}

TDateTime TCustomTime::DonnerHeure(uint16_t heure, uint16_t minute) {
    // An hour of 24 or more gives one whole day, whatever the minutes. Otherwise the result is a
    // fraction of a day: 18:30 gives 1110 / 1440, about 0.7708.
    if (heure > 23) return 1.0;
    return (heure * 60.0 + minute) / 1440.0;
}

}  // namespace korvale
