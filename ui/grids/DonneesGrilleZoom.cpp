/*
 * Computes days, half-days, dates and marked weeks from the time grid's settings, and gives access
 * to the installed data sources. One shared TDonneesGrilleZoom holds the pointers, and the
 * accessors read it at each call, so a newly installed source takes effect at once. A null pointer
 * is answered by a static object of the base interface, so callers get a usable reference.
 */
#include "ui/grids/DonneesGrilleZoom.h"

#include <algorithm>

#include "foundation/text/ChaineUnicode.h"
#include "ui/controls/RoutinesDessin.h"

namespace korvale {

// The index falls only on worked days, and the day where it is found at 0 is the answer. With
// Monday, Tuesday, Thursday and Friday worked, index 2 gives 3 (Thursday).
int32_t TGrilleHoraireAffichage::JourCalendaire(int32_t jourOuvre) const {
  for (int32_t j = 0; j < 7; ++j)
    if (JoursOuvres[j] && jourOuvre-- == 0) return j;
  return 7;
}

bool TGrilleHoraireAffichage::EstDemiJourneeNonOuvree(int32_t place) const {
  if (PlacesParJour < 1 || place < 0) return false;
  const int32_t jours = std::max<int32_t>(1, NombreJours);
  const int32_t jour = JourCalendaire(place / PlacesParJour % jours);
  if (jour > 6) return true;
  // With 20 places a day and afternoons from slot 10, place 30 is slot 10 of the second worked
  // day, so its afternoon.
  return !DemiJourneesOuvrees[jour][place % PlacesParJour >= PremierePlaceApresMidi ? 1 : 0];
}

double TGrilleHoraireAffichage::DateDePlace(int32_t place, int32_t semaine) const {
  const int32_t jours = std::max<int32_t>(1, NombreJours);
  const int32_t jour = PlacesParJour > 0 ? JourCalendaire(place / PlacesParJour % jours) : 0;
  return PremiereDateAnnee + (semaine - 1) * 7 + jour;
}

bool TCoursGrille::EstSemaineMarquee(int32_t semaine) const {
  // Seven bytes hold 56 bits, hence the bound; week 13 is bit 5 of byte 1.
  if (semaine < 0 || semaine > 55) return false;
  return (SemainesMarquees[semaine / 8] >> (semaine % 8)) & 1;
}

// The neutral grey lightened by 20, as the attendance display paints a plain place.
TColor ISourcePresenceEleve::DonnerCouleurPlaceEleve(int32_t) {
  return static_cast<TColor>(EclaircirCouleurDe(RGB(128, 128, 128), 20));
}

namespace {
ISourceGrilleHoraire horaireVide;
ISourceCours coursVide;
ISourcePresenceEleve presenceVide;
}  // namespace

TDonneesGrilleZoom& DonneesGrilleZoom() {
  static TDonneesGrilleZoom donnees;
  return donnees;
}

ISourceGrilleHoraire& SourceGrilleHoraire() {
  return DonneesGrilleZoom().Horaire ? *DonneesGrilleZoom().Horaire : horaireVide;
}
ISourceCours& SourceCours() { return DonneesGrilleZoom().Cours ? *DonneesGrilleZoom().Cours : coursVide; }
ISourcePresenceEleve& SourcePresenceEleve() {
  return DonneesGrilleZoom().Presence ? *DonneesGrilleZoom().Presence : presenceVide;
}
bool EcranEmploiDuTempsAffiche() {
  return DonneesGrilleZoom().EcranEmploiDuTempsAffiche && DonneesGrilleZoom().EcranEmploiDuTempsAffiche();
}

std::string VersEcranGrille(const std::string& cp1252) { return PageDeCodeVersUTF8(cp1252, kPageDeCode1252); }

}  // namespace korvale
