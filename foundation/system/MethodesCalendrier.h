#pragma once
// The school calendar: week 1 begins on the Monday that opens the school year (its
// "start"), weeks are counted from it, and months by their rank in the school year
// (rank 1 is the month of the start, rank 13 the same calendar month a year later).
// Only the whole part of a date-time is used. Thread-safety: pure functions.
#include <cstdint>
#include <string>

#include "foundation/system/DateHeure.h"

namespace korvale {

class TMethodesCalendrier {
public:
    TMethodesCalendrier() = delete;

    static int32_t DonnerNombreJoursMois(int32_t annee, int32_t mois);
    // iso: the ISO 8601 week of the date. Else the week counted from start (the 7 days
    // before start are week 0).
    static int32_t DonnerNumeroSemaine(bool iso, TDateTime date, TDateTime debut);
    // The Monday that opens the school year holding the date: 1 September when it is a
    // Monday, the Monday before when that is at most 2 days back, else the Monday after.
    static TDateTime DonnerDebutAnneeScolaire(TDateTime date);
    // "2008-2009" for a date of 2008.
    static std::string DonnerTexteAnneeScolaire(TDateTime date);
    static std::string DonnerTexteSemaine(int32_t numero, bool iso, TDateTime debut);
    // debut + 7 x numero as dd/mm/yyyy.
    static std::string DonnerTexteDateSemaine(int32_t numero, TDateTime debut);
    // The weeks holding days of the month of the given rank (first at least 1; last at
    // most 52 when limiter).
    static void DonnerSemainesMois(int32_t rang, int32_t& premiere, TDateTime debut,
                                   int32_t& derniere, bool limiter);
    // The month a week belongs to (the one holding at least 4 of its days), its rank and
    // that month's weeks.
    static void DonnerMoisSemaine(int32_t semaine, int32_t& premiere, TDateTime debut,
                                  int32_t& derniere, int32_t& mois, int32_t& rang);
};

}  // namespace korvale
