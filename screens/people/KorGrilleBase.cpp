/*
 * Copies the base's time grid, worked days, year dates and place labels into plain values, and
 * passes week questions on to the domain functions.
 */
#include "screens/people/KorGrilleBase.h"

#include "domain/reference/KorDureesSemaines.h"
#include "domain/reference/KorParametresBase.h"

namespace korvale {

TValeursGrilleBase LireGrilleBase() {
  const TParametresBase& p = ParametresBase();
  const auto& g = p.GrilleHoraire;
  TValeursGrilleBase v;
  v.PlacesParHeure = g.PlacesParHeure;
  v.PlacesParJour = g.PlacesParJour;
  v.NombreJours = 0;
  for (int32_t j = 0; j < 7; ++j) {
    v.JoursOuvres[size_t(j)] = p.JoursOuvres[j] != 0;
    if (v.JoursOuvres[size_t(j)]) ++v.NombreJours;
    // The half days lie in one row, two per day: Wednesday afternoon (j 2, d 1) is entry 5.
    for (int32_t d = 0; d < 2; ++d) v.DemiJourneesOuvrees[size_t(j)][size_t(d)] = p.DemiJourneesOuvrees[2 * j + d] != 0;
  }
  v.PremierePlaceApresMidi = g.PremierePlaceApresMidi;
  v.DebutPremiereSemaine = DebutPremiereSemaine();
  v.DebutAnnee = p.DebutAnneeScolaire;
  v.FinAnnee = p.FinAnneeScolaire;
  for (int32_t i = 0; i < g.PlacesParJour; ++i) {
    const TEntreeHeurePlace* debut = EntreeHeurePlace(i, false);
    const TEntreeHeurePlace* fin = EntreeHeurePlace(i, true);
    // The first place without a start label ends the list, so Places may be shorter than
    // PlacesParJour. A missing end label only leaves an empty text.
    if (!debut) break;
    v.Places.push_back({debut->Libelle.Lire(), fin ? fin->Libelle.Lire() : std::string(), debut->AfficherEcran != 0});
  }
  return v;
}

void DonnerDatesSemaineBase(int32_t semaine, double& debut, double& fin) {
  TypeDomaineHebdomadaire domaine{};
  // A week outside 0 to 55 leaves the domain empty, and the dates are then those given for an
  // empty domain.
  if (semaine >= 0 && semaine <= 55) domaine.Ajouter(semaine);
  TDateTime d = 0, f = 0;
  DonnerDatesDuDomaine(-1, domaine, d, f);
  debut = d;
  fin = f;
}

uint8_t DonnerTypeSemainesBase(const TypeDomaineHebdomadaire& domaine) { return DonnerTypeSemainesDuDomaine(domaine); }

TypeDomaineHebdomadaire DonnerDomaineSemaineCouranteBase() { return DonnerDomaineSemaineCourante(); }

}  // namespace korvale
