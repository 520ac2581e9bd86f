#include "network/transport/HorlogeTransport.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace korvale {

namespace {

class HorlogeDuSysteme final : public IHorlogeTransport {
public:
  double SecondesMonotones() const override {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
  }
  double Maintenant() const override {
    using namespace std::chrono;
    const auto t = system_clock::now();
    const std::time_t s = system_clock::to_time_t(t);
    std::tm local{};
    localtime_r(&s, &local);
    const double secondes = duration<double>(t.time_since_epoch()).count() + local.tm_gmtoff;
    return secondes / 86400.0 + 25569.0;  // 25569: days from 30/12/1899 to 01/01/1970
  }
};

struct Champs {
  int annee, mois, jour, heure, minute, seconde;
};

Champs Decomposer(double dateHeure) {
  using namespace std::chrono;
  // Milliseconds, rounded, so that 0.99999 of a second does not show as 59.
  const long long ms = std::llround(dateHeure * 86400000.0);
  long long jours = ms / 86400000;
  long long reste = ms % 86400000;
  if (reste < 0) {
    reste += 86400000;
    --jours;
  }
  const year_month_day ymd{sys_days{days{jours - 25569}}};
  const long long secondes = reste / 1000;
  return {int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())),
          int(secondes / 3600), int(secondes / 60 % 60), int(secondes % 60)};
}

}  // namespace

IHorlogeTransport& HorlogeSysteme() {
  static HorlogeDuSysteme horloge;
  return horloge;
}

std::string TexteDateCourte(double dateHeure) {
  const Champs c = Decomposer(dateHeure);
  char t[32];
  std::snprintf(t, sizeof t, "%02d/%02d/%04d", c.jour, c.mois, c.annee);
  return t;
}

std::string TexteHeureLongue(double dateHeure) {
  const Champs c = Decomposer(dateHeure);
  char t[16];
  std::snprintf(t, sizeof t, "%02d:%02d:%02d", c.heure, c.minute, c.seconde);
  return t;
}

std::string TexteDateHeure(double dateHeure) {
  const Champs c = Decomposer(dateHeure);
  if (c.heure == 0 && c.minute == 0 && c.seconde == 0) return TexteDateCourte(dateHeure);
  return TexteDateCourte(dateHeure) + " " + TexteHeureLongue(dateHeure);
}

}  // namespace korvale
