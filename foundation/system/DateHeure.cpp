#include "foundation/system/DateHeure.h"

#include <cmath>
#include <cstdio>

#include "foundation/objects/ExceptionsExecution.h"

namespace korvale {

namespace {

// Days from 1970-01-01 to the civil date (proleptic Gregorian).
int64_t JoursDepuisCivil(int64_t a, int64_t m, int64_t j) {
    a -= m <= 2;
    const int64_t ere = (a >= 0 ? a : a - 399) / 400;
    const int64_t ade = a - ere * 400;
    const int64_t jda = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + j - 1;
    const int64_t jde = ade * 365 + ade / 4 - ade / 100 + jda;
    return ere * 146097 + jde - 719468;
}

void CivilDepuisJours(int64_t z, int32_t& a, int32_t& m, int32_t& j) {
    z += 719468;
    const int64_t ere = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t jde = z - ere * 146097;
    const int64_t ade = (jde - jde / 1460 + jde / 36524 - jde / 146096) / 365;
    const int64_t jda = jde - (365 * ade + ade / 4 - ade / 100);
    const int64_t mp = (5 * jda + 2) / 153;
    j = static_cast<int32_t>(jda - (153 * mp + 2) / 5 + 1);
    m = static_cast<int32_t>(mp < 10 ? mp + 3 : mp - 9);
    a = static_cast<int32_t>(ade + ere * 400 + (m <= 2));
}

// 30/12/1899 is day 0 of TDateTime; it is day -25569 counted from 1970-01-01.
constexpr int64_t kDecalage1970 = 25569;

}  // namespace

bool EstAnneeBissextile(int32_t annee) {
    return (annee % 4 == 0) && (annee % 100 != 0 || annee % 400 == 0);
}

int32_t NombreJoursDuMois(int32_t annee, int32_t mois) {
    static const int32_t jours[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mois < 1 || mois > 12) return 0;
    return (mois == 2 && EstAnneeBissextile(annee)) ? 29 : jours[mois - 1];
}

bool EssayerEncoderDate(int32_t annee, int32_t mois, int32_t jour, TDateTime& date) {
    if (annee < 1 || annee > 9999 || mois < 1 || mois > 12 || jour < 1 ||
        jour > NombreJoursDuMois(annee, mois))
        return false;
    date = static_cast<double>(JoursDepuisCivil(annee, mois, jour) + kDecalage1970);
    return true;
}

TDateTime EncoderDate(int32_t annee, int32_t mois, int32_t jour) {
    TDateTime d = 0;
    if (!EssayerEncoderDate(annee, mois, jour, d))
        throw EConvertError("Date incorrecte " + std::to_string(jour) + "/" +
                            std::to_string(mois) + "/" + std::to_string(annee));
    return d;
}

bool EssayerEncoderHeure(int32_t heure, int32_t minute, int32_t seconde,
                         int32_t milliseconde, TDateTime& heureDuJour) {
    if (heure < 0 || heure > 23 || minute < 0 || minute > 59 || seconde < 0 ||
        seconde > 59 || milliseconde < 0 || milliseconde > 999)
        return false;
    heureDuJour =
        ((heure * 3600.0 + minute * 60.0 + seconde) * 1000.0 + milliseconde) / 86400000.0;
    return true;
}

TDateTime EncoderHeure(int32_t heure, int32_t minute, int32_t seconde,
                       int32_t milliseconde) {
    TDateTime h = 0;
    if (!EssayerEncoderHeure(heure, minute, seconde, milliseconde, h))
        throw EConvertError("Heure incorrecte");
    return h;
}

int32_t JourEntier(TDateTime date) {
    if (std::isnan(date)) return 0;
    double j = std::floor(date);
    if (j > 2958465.0) j = 2958465.0;  // 31/12/9999
    if (j < -693593.0) j = -693593.0;  // 01/01/0001
    return static_cast<int32_t>(j);
}

TDateDecodee DecoderDate(TDateTime date) {
    TDateDecodee d;
    CivilDepuisJours(JourEntier(date) - kDecalage1970, d.Annee, d.Mois, d.Jour);
    return d;
}

THeureDecodee DecoderHeure(TDateTime date) {
    THeureDecodee h;
    if (!std::isfinite(date)) return h;
    double fraction = date - std::floor(date);
    auto ms = static_cast<int64_t>(std::llround(fraction * 86400000.0));
    if (ms >= 86400000) ms = 86399999;
    h.Heure = static_cast<int32_t>(ms / 3600000);
    h.Minute = static_cast<int32_t>(ms / 60000 % 60);
    h.Seconde = static_cast<int32_t>(ms / 1000 % 60);
    h.Milliseconde = static_cast<int32_t>(ms % 1000);
    return h;
}

int32_t JourDeSemaineIso(TDateTime date) {
    // 30/12/1899 (day 0) was a Saturday.
    int64_t j = JourEntier(date);
    int64_t r = ((j + 5) % 7 + 7) % 7;  // 0 Monday
    return static_cast<int32_t>(r + 1);
}

int32_t SemaineIso(TDateTime date) {
    // The week belongs to the year of its Thursday.
    int32_t jour = JourEntier(date);
    int32_t jeudi = jour - JourDeSemaineIso(jour) + 4;
    int32_t annee = DecoderDate(jeudi).Annee;
    TDateTime premierJanvier = 0;
    EssayerEncoderDate(annee, 1, 1, premierJanvier);
    return (jeudi - static_cast<int32_t>(premierJanvier)) / 7 + 1;
}

std::string DateCourteVersTexte(TDateTime date) {
    TDateDecodee d = DecoderDate(date);
    char tampon[32];
    std::snprintf(tampon, sizeof tampon, "%02d/%02d/%04d", d.Jour, d.Mois, d.Annee);
    return tampon;
}

TDateTime Paques(int32_t annee) {
    const int32_t a = annee % 19, b = annee / 100, c = annee % 100, d = b / 4, e = b % 4;
    const int32_t f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
    const int32_t i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int32_t m = (a + 11 * h + 22 * l) / 451;
    const int32_t n = h + l - 7 * m + 114;
    return EncoderDate(annee, n / 31, n % 31 + 1);
}

}  // namespace korvale
