// Monotonic and wall clocks that the tests move by hand, together.
#pragma once

#include "network/transport/HorlogeTransport.h"

namespace korvale {

class HorlogeFactice : public IHorloge, public IHorlogeMurale {
public:
  TInstantMs monotone = 1'000'000;  // ms
  TDateTime dateHeure = 46000.5;    // 09/12/2025 12:00
  TInstantMs MaintenantMs() const override { return monotone; }
  bool EstVirtuelle() const override { return true; }
  TDateTime Maintenant() const override { return dateHeure; }
  void Avancer(double secondes) {
    monotone += static_cast<TInstantMs>(secondes * 1000.0 + (secondes >= 0 ? 0.5 : -0.5));
    dateHeure += secondes / 86400.0;
  }
  // To the start of the next whole second (monotonic), plus some seconds.
  void SecondeSuivante(int plus = 0) {
    monotone = (monotone / 1000 + 1 + plus) * 1000;
  }
};

}  // namespace korvale
