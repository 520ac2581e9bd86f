// A clock the tests move by hand.
#pragma once

#include "network/transport/HorlogeTransport.h"

namespace korvale {

class HorlogeFactice : public IHorlogeTransport {
public:
  double monotone = 1000.0;    // seconds
  double dateHeure = 46000.5;  // a TDateTime
  double SecondesMonotones() const override { return monotone; }
  double Maintenant() const override { return dateHeure; }
  void Avancer(double secondes) {
    monotone += secondes;
    dateHeure += secondes / 86400.0;
  }
};

}  // namespace korvale
