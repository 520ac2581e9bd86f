// The clocks of the transport units. Every age, delay and rate is measured on
// the loop's monotonic clock (`IHorloge` of the event loop: it never jumps and
// never wraps at midnight). What is shown to a person (exports, reports) is
// dated with the wall clock, a TDateTime of local time, through
// `IHorlogeMurale` so that tests can set it.
//
// Also the texts of the exports and reports in the French formats: long time
// "hh:nn:ss" and default date-time "dd/mm/yyyy hh:nn:ss" (the time left out
// at exactly midnight); the short date is `DateCourteVersTexte`.
//
// Thread-safety: the system clocks are stateless and may be used from any thread.
#pragma once

#include <string>

#include "foundation/system/DateHeure.h"
#include "platform/BoucleEvenements.h"

namespace korvale {

class IHorlogeMurale {
public:
  virtual ~IHorlogeMurale() = default;
  // Local date-time: days since 30/12/1899.
  virtual TDateTime Maintenant() const = 0;
};

// The system's monotonic clock and local wall clock (shared instances).
IHorloge& HorlogeMonotoneSysteme();
IHorlogeMurale& HorlogeMuraleSysteme();

std::string TexteHeureLongue(TDateTime dateHeure);
std::string TexteDateHeure(TDateTime dateHeure);

}  // namespace korvale
