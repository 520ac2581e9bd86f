#include "network/transport/BlackListageLimitationDemandeDePresence.h"

#include <cmath>

namespace korvale {

TClassLimitationDemandeDePresence::TClassLimitationDemandeDePresence(IHorlogeTransport& horloge)
    : horloge_(horloge), debutSaturation_(horloge.SecondesMonotones()) {}

bool TClassLimitationDemandeDePresence::AccepterDemande() {
  const double maintenant = horloge_.SecondesMonotones();
  if (sature_) {
    if (std::floor(maintenant - debutSaturation_) <= periodeCalme_) return false;
    // End of the quiet period: this datagram passes uncounted, the counting
    // starts again at the next one.
    sature_ = false;
    compte_ = 0;
    secondeCourante_ = INT64_MIN;
    return true;
  }
  const int64_t seconde = static_cast<int64_t>(std::floor(maintenant));
  if (seconde == secondeCourante_) {
    if (++compte_ > limite_) {
      sature_ = true;
      debutSaturation_ = maintenant;
      const double date = horloge_.Maintenant();
      // Newest first; a date already recorded is not recorded twice.
      if (historique_.empty() || historique_.front() != date) {
        historique_.insert(historique_.begin(), date);
        if (historique_.size() > TailleHistorique) historique_.pop_back();
      }
    }
  } else {
    compte_ = 0;
    secondeCourante_ = seconde;
  }
  return true;  // the datagram that saturates is still accepted
}

std::string TClassLimitationDemandeDePresence::ExporterSaturations() const {
  std::string texte;
  for (double d : historique_) {
    texte += TexteDateHeure(d);
    texte += ';';
  }
  return texte;
}

std::string TClassLimitationDemandeDePresence::RapportSaturationsHtml() const {
  if (historique_.empty()) return {};
  std::string html =
      "<BR><TABLE cellspacing=\"0\" cellpadding=\"0\" width=300px>"
      "<TR><TD COLSPAN=2 class=titreborddroit>Saturation du serveur sur le r\xE9seau local</TD></TR>";
  for (double d : historique_) {
    html += "<TR><TD class=contenubordgauche >";
    html += TexteDateCourte(d);
    html += "</TD><TD class=contenuborddroit>";
    html += TexteHeureLongue(d);
    html += "</TD></TR>";
  }
  html += "</TABLE><BR>";
  return html;
}

}  // namespace korvale
