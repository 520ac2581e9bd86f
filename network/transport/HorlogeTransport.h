// The clock of the transport units: a monotonic clock for every age, delay
// and rate (it never jumps nor wraps at midnight), and the wall clock, as a
// TDateTime of local time, for what is shown to a person (exports, reports).
// Tests give their own clock to each object that takes one.
//
// Also the date and time texts of the exports and reports, in the French
// formats: short date "dd/mm/yyyy", long time "hh:nn:ss", default date-time
// "dd/mm/yyyy hh:nn:ss" (the time left out at exactly midnight).
//
// Thread-safety: HorlogeSysteme() is stateless and may be used from any thread.
#pragma once

#include <string>

namespace korvale {

class IHorlogeTransport {
public:
  virtual ~IHorlogeTransport() = default;
  // Seconds on a monotonic clock, from an arbitrary origin.
  virtual double SecondesMonotones() const = 0;
  // Local date-time: days since 30/12/1899.
  virtual double Maintenant() const = 0;
};

// The system's clocks (steady_clock and local time).
IHorlogeTransport& HorlogeSysteme();

std::string TexteDateCourte(double dateHeure);
std::string TexteHeureLongue(double dateHeure);
std::string TexteDateHeure(double dateHeure);

}  // namespace korvale
