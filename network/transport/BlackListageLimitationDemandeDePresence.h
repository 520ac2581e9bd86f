// TClassLimitationDemandeDePresence: protects the UDP presence port against
// floods. AccepterDemande() is asked for every datagram from another machine.
// More than `limite` further datagrams within one second saturate the limiter,
// which then refuses everything for the quiet period; each saturation is
// dated and kept (the 20 newest) for the security screens.
//
// Seconds are whole seconds of a monotonic clock: two datagrams are in the
// same second only when they really are, whatever the minute or the day.
// The saturation dates are local date-times, for display.
//
// Thread-safety: main thread only. The clocks are not owned.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "network/transport/HorlogeTransport.h"

namespace korvale {

// The counting that the limiters share: more than `limite` further events within one window
// (windows are whole multiples of `dureeFenetreMs` of the monotonic clock) saturate it; while
// saturated everything is refused, until more than `periodeCalme` whole seconds have passed;
// the first event after that passes uncounted and the counting starts again at the next.
struct TCompteurSaturation {
  enum class TDecision { Acceptee, Refusee, Saturante };  // Saturante: accepted, and saturates
  uint32_t compte = 0;
  int64_t fenetreCourante = INT64_MIN;  // none yet
  bool sature = false;
  TInstantMs debutSaturation = 0;

  TDecision Compter(TInstantMs maintenant, int64_t dureeFenetreMs, uint32_t limite, uint32_t periodeCalme);
};

class TClassLimitationDemandeDePresence {
public:
  static constexpr size_t TailleHistorique = 20;

  explicit TClassLimitationDemandeDePresence(IHorloge& horloge = HorlogeMonotoneSysteme(),
                                             IHorlogeMurale& murale = HorlogeMuraleSysteme());

  // Datagrams allowed within one second after the first (5 at creation).
  void AffecterLimite(uint32_t limite) { limite_ = limite; }
  uint32_t DonnerLimite() const { return limite_; }
  // Seconds of refusal after a saturation (10 at creation).
  void AffecterPeriodeCalme(uint32_t secondes) { periodeCalme_ = secondes; }
  uint32_t DonnerPeriodeCalme() const { return periodeCalme_; }

  bool AccepterDemande();
  bool EstSature() const { return compteur_.sature; }

  // Saturation dates, newest first.
  const std::vector<TDateTime>& DonnerSaturations() const { return historique_; }
  // Each saturation, newest first, as "dd/mm/yyyy hh:nn:ss;".
  std::string ExporterSaturations() const;
  // The HTML table of the saturations; empty text when there is none.
  std::string RapportSaturationsHtml() const;

private:
  IHorloge& horloge_;
  IHorlogeMurale& murale_;
  uint32_t limite_ = 5;
  uint32_t periodeCalme_ = 10;
  TCompteurSaturation compteur_;
  std::vector<TDateTime> historique_;    // newest first
};

}  // namespace korvale
