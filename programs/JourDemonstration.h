#pragma once
// The day the demonstration program runs as: a calendar clock showing a chosen date, its time of
// day running with the system's, installed as the calendar's "today" (`MaintenantCalendrier`), so
// that the demonstration school, its screens and the journeys over it show the same thing on
// any day. Installed before the base is made or loaded; a child process inherits it.
// Main thread only (the calendar's clock is one global).
#include <optional>
#include <string>

#include "foundation/system/DateHeure.h"
#include "network/transport/HorlogeTransport.h"

namespace korvale {

// A wall clock on `jour` (its date only): the date given, the system's time of day.
class THorlogeJourFixe final : public IHorlogeMurale {
 public:
  explicit THorlogeJourFixe(TDateTime jour);
  TDateTime Maintenant() const override;
  TDateTime Jour() const { return jour_; }

 private:
  TDateTime jour_;
};

// "JJ/MM/AAAA" (one or two digits for the day and the month, four for the year) of a date that
// exists; nothing otherwise.
std::optional<TDateTime> LireJourDemonstration(const std::string& texte);

// The calendar shows `jour` from now on (0: the system's date again). Answers the day installed
// before (0 when none).
TDateTime FixerJourDemonstration(TDateTime jour);
TDateTime JourDemonstration();

}  // namespace korvale
