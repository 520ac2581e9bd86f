#include "network/transport/BlackListageLimitationDemandeDePresence.h"


namespace korvale {

TClassLimitationDemandeDePresence::TClassLimitationDemandeDePresence(IHorloge& horloge,
                                                                     IHorlogeMurale& murale)
    : horloge_(horloge), murale_(murale), debutSaturation_(horloge.MaintenantMs()) {}

namespace {

// Whole seconds, rounded down, of a span or an instant in milliseconds.
int64_t SecondesEntieres(int64_t ms) { return ms >= 0 ? ms / 1000 : -((999 - ms) / 1000); }

}  // namespace

bool TClassLimitationDemandeDePresence::AccepterDemande() {
  const TInstantMs maintenant = horloge_.MaintenantMs();
  if (sature_) {
    if (SecondesEntieres(maintenant - debutSaturation_) <= static_cast<int64_t>(periodeCalme_))
      return false;
    // End of the quiet period: this datagram passes uncounted, the counting
    // starts again at the next one.
    sature_ = false;
    compte_ = 0;
    secondeCourante_ = INT64_MIN;
    return true;
  }
  const int64_t seconde = SecondesEntieres(maintenant);
  if (seconde == secondeCourante_) {
    if (++compte_ > limite_) {
      sature_ = true;
      debutSaturation_ = maintenant;
      const TDateTime date = murale_.Maintenant();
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
  for (TDateTime d : historique_) {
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
  for (TDateTime d : historique_) {
    html += "<TR><TD class=contenubordgauche >";
    html += DateCourteVersTexte(d);
    html += "</TD><TD class=contenuborddroit>";
    html += TexteHeureLongue(d);
    html += "</TD></TR>";
  }
  html += "</TABLE><BR>";
  return html;
}

}  // namespace korvale
