// KorGrilleBase: what the week grid's sources read of the current base's parameters (time grid,
// worked days, school-year dates, place labels, week dates), in plain values. It keeps the base's
// parameter record apart from the week grid's own time-grid type, which shares its name.
// Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/system/DomaineHebdomadaire.h"

namespace korvale {

struct TValeursGrilleBase {
  int32_t PlacesParHeure = 0;
  int32_t PlacesParJour = 0;
  int32_t NombreJours = 0;
  int32_t PremierePlaceApresMidi = 0;
  std::array<bool, 7> JoursOuvres{};                       // from Monday
  std::array<std::array<bool, 2>, 7> DemiJourneesOuvrees{};  // [day from Monday][afternoon]
  double DebutPremiereSemaine = 0;   // first day of the base's first week
  double DebutAnnee = 0, FinAnnee = 0;
  struct TPlace {
    std::string Debut, Fin;   // Windows-1252 labels
    bool Affichee = true;
  };
  std::vector<TPlace> Places;
};
TValeursGrilleBase LireGrilleBase();
// The first and last dates of week `semaine` (from 1) within the school year.
void DonnerDatesSemaineBase(int32_t semaine, double& debut, double& fin);
// The kind of the weeks of the domain (0 week A, 1 week B, 2 both, 3 none).
uint8_t DonnerTypeSemainesBase(const TypeDomaineHebdomadaire& domaine);
// The domain of the base's current week.
TypeDomaineHebdomadaire DonnerDomaineSemaineCouranteBase();

}  // namespace korvale
