/*
 * Limits a flow of events with a counter per time window, followed by a quiet period once it
 * saturates. AccepterDemande feeds the monotonic clock to Compter and turns its decision into yes
 * or no. The wall clock is read only on saturation, to date the history that the text export and
 * the HTML table render.
 */
#include "network/transport/BlackListageLimitationDemandeDePresence.h"


namespace korvale {

TClassLimitationDemandeDePresence::TClassLimitationDemandeDePresence(IHorloge& horloge,
                                                                     IHorlogeMurale& murale)
    : horloge_(horloge), murale_(murale) {
  compteur_.debutSaturation = horloge.MaintenantMs();
}

namespace {

// Whole windows, rounded down, of a span or an instant in milliseconds.
int64_t FenetresEntieres(int64_t ms, int64_t duree) { return ms >= 0 ? ms / duree : -((duree - 1 - ms) / duree); }

}  // namespace

// The first event of a window only opens it. With a limit of 5, the next five bring compte to 5,
// the seventh saturates yet passes, and the eighth is refused.
TCompteurSaturation::TDecision TCompteurSaturation::Compter(TInstantMs maintenant, int64_t dureeFenetreMs,
                                                            uint32_t limite, uint32_t periodeCalme) {
  if (sature) {
    // Refusals leave debutSaturation alone, so a continuing flood does not prolong the quiet
    // period. For 10 seconds, 10999 ms is still refused and 11000 ms passes.
    if (FenetresEntieres(maintenant - debutSaturation, 1000) <= static_cast<int64_t>(periodeCalme))
      return TDecision::Refusee;
    // End of the quiet period: this event passes uncounted, the counting starts again at the
    // next one.
    sature = false;
    compte = 0;
    // Matches no real window, so the next event opens one even within this same second.
    fenetreCourante = INT64_MIN;
    return TDecision::Acceptee;
  }
  const int64_t fenetre = FenetresEntieres(maintenant, dureeFenetreMs);
  if (fenetre != fenetreCourante) {
    compte = 0;
    fenetreCourante = fenetre;
    return TDecision::Acceptee;
  }
  if (++compte <= limite) return TDecision::Acceptee;
  sature = true;
  debutSaturation = maintenant;
  return TDecision::Saturante;  // the event that saturates is still accepted
}

bool TClassLimitationDemandeDePresence::AccepterDemande() {
  switch (compteur_.Compter(horloge_.MaintenantMs(), 1000, limite_, periodeCalme_)) {
    case TCompteurSaturation::TDecision::Refusee:
      return false;
    case TCompteurSaturation::TDecision::Saturante: {
      const TDateTime date = murale_.Maintenant();
      // Newest first; a date already recorded is not recorded twice.
      if (historique_.empty() || historique_.front() != date) {
        historique_.insert(historique_.begin(), date);
        // One insertion exceeds the cap by one at most, so dropping the oldest date suffices.
        if (historique_.size() > TailleHistorique) historique_.pop_back();
      }
      return true;
    }
    case TCompteurSaturation::TDecision::Acceptee:
      break;
  }
  return true;
}

std::string TClassLimitationDemandeDePresence::ExporterSaturations() const {
  std::string texte;
  for (TDateTime d : historique_) {
    texte += TexteDateHeure(d);
    // The separator also follows the last date.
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
