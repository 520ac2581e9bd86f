#include "network/transport/HorlogeTransport.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace korvale {

namespace {

class HorlogeMuraleDuSysteme final : public IHorlogeMurale {
public:
  TDateTime Maintenant() const override {
    using namespace std::chrono;
    const auto t = system_clock::now();
    const std::time_t s = system_clock::to_time_t(t);
    // The offset from UTC is looked up once a second per thread (the transports date every
    // message they receive; the time zone's rules change on a whole second).
    thread_local std::time_t seconde = -1;
    thread_local long decalage = 0;
    if (s != seconde) {
      std::tm local{};
      localtime_r(&s, &local);
      decalage = local.tm_gmtoff;
      seconde = s;
    }
    const double secondes = duration<double>(t.time_since_epoch()).count() + static_cast<double>(decalage);
    return secondes / 86400.0 + 25569.0;  // 25569: days from 30/12/1899 to 01/01/1970
  }
};

}  // namespace

IHorloge& HorlogeMonotoneSysteme() {
  static THorlogeSysteme horloge;
  return horloge;
}

IHorlogeMurale& HorlogeMuraleSysteme() {
  static HorlogeMuraleDuSysteme horloge;
  return horloge;
}

std::string TexteHeureLongue(TDateTime dateHeure) {
  const THeureDecodee h = DecoderHeure(dateHeure);
  char t[16];
  std::snprintf(t, sizeof t, "%02d:%02d:%02d", h.Heure, h.Minute, h.Seconde);
  return t;
}

std::string TexteDateHeure(TDateTime dateHeure) {
  const THeureDecodee h = DecoderHeure(dateHeure);
  if (h.Heure == 0 && h.Minute == 0 && h.Seconde == 0) return DateCourteVersTexte(dateHeure);
  return DateCourteVersTexte(dateHeure) + " " + TexteHeureLongue(dateHeure);
}

}  // namespace korvale
