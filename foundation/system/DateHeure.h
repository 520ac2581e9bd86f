#pragma once
// Date-time values: a TDateTime is a double counting days since 30/12/1899, its fraction
// the time of day. These helpers encode and decode calendar dates (proleptic Gregorian,
// years 1 to 9999) and times, give the day of the week and the ISO 8601 week number.
// Encoding an impossible date or time throws EConvertError; decoding is total.
// Thread-safety: pure functions.
#include <cstdint>
#include <string>

namespace korvale {

using TDateTime = double;

struct TDateDecodee {
    int32_t Annee = 0;
    int32_t Mois = 0;
    int32_t Jour = 0;
};

struct THeureDecodee {
    int32_t Heure = 0;
    int32_t Minute = 0;
    int32_t Seconde = 0;
    int32_t Milliseconde = 0;
};

bool EstAnneeBissextile(int32_t annee);
int32_t NombreJoursDuMois(int32_t annee, int32_t mois);

// False when the date does not exist; then the output is left unchanged.
bool EssayerEncoderDate(int32_t annee, int32_t mois, int32_t jour, TDateTime& date);
TDateTime EncoderDate(int32_t annee, int32_t mois, int32_t jour);  // EConvertError
bool EssayerEncoderHeure(int32_t heure, int32_t minute, int32_t seconde,
                         int32_t milliseconde, TDateTime& heureDuJour);
TDateTime EncoderHeure(int32_t heure, int32_t minute, int32_t seconde,
                       int32_t milliseconde);  // EConvertError

// The whole part of the date (floor) is decoded.
TDateDecodee DecoderDate(TDateTime date);
// The fraction of the day, rounded to the millisecond.
THeureDecodee DecoderHeure(TDateTime date);

// Day number of the date: whole days since 30/12/1899 (floor).
int32_t JourEntier(TDateTime date);
// 1 Monday ... 7 Sunday.
int32_t JourDeSemaineIso(TDateTime date);
// ISO 8601 week number (1..53) of the date.
int32_t SemaineIso(TDateTime date);

// Easter Sunday of the year in the Gregorian calendar (the anonymous Gregorian computus).
TDateTime Paques(int32_t annee);

// "dd/mm/yyyy", the short date format of the system's French settings.
std::string DateCourteVersTexte(TDateTime date);

}  // namespace korvale
