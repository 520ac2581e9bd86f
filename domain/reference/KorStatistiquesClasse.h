#pragma once
// The class attendance statistics: absence rates and lateness counts of the current class over a
// window of places of the school year, summed or accumulated per reason, and the filters of the
// school statistics lists. The window is process-wide, one at a time.
//
// Rules:
//   1. Absences are counted in the unit of the window's mode (0 to 3); their length in that
//      unit over the window, and the expected amounts, are the absences' own computations,
//      reached through `ServicesStatistiquesAbsences()` (absent: 0, so every rate is 0).
//   2. A rate is a rounded ratio: mode 0 total / the student's expected amount x 10000, mode 1
//      total / the mode's expected amount x 10000, modes 2 and 3 the same x 100; an expected
//      amount of 0 gives 0. Rounding is to the nearest integer, halves to even.
//   3. A class without a student over the school year [S, S + 364], or no window, gives 0
//      without walking anything.
//   4. With `VerifierClasseALaDate` an absence (a lateness) counts only when its student is in
//      the current class on its date; with `CumulerParMotif` amounts go to the per-reason arrays
//      (reason r at index r - 1, an absence without reason under `NumeroMotifSansMotif`).
// Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "foundation/objects/Crochets.h"

namespace korvale {

struct TFenetreStatistique {
  int32_t PremierePlace = 0;
  int32_t DernierePlace = 0;
  uint8_t Mode = 0;                    // 0 to 3: the unit absences are counted in
  std::vector<uint32_t> ElevesSuivis;  // students whose amounts also go to the followed totals
  // Counters of the per-reason accumulation by the absences' three flags (index 3 to 8 used:
  // 3/4 first flag set, 5/6 second flag clear, 7/8 third flag clear; odd: followed students).
  std::array<double, 9> Compteurs{};
};
// The window now open; none when no statistics are computed.
std::optional<TFenetreStatistique>& FenetreStatistique();

// What the statistics ask of the absences' computations (rule 1).
struct TServicesStatistiquesAbsences {
  // The current absence's length in the unit of `mode` over the places [de, a].
  TCrochetUnique<double(uint8_t mode, int32_t de, int32_t a)> DureeAbsence{"TServicesStatistiquesAbsences::DureeAbsence"};
  // The amount a student is expected over [de, a] (mode 0).
  TCrochetUnique<double(uint32_t eleve, int32_t de, int32_t a)> AttenduEleve{"TServicesStatistiquesAbsences::AttenduEleve"};
  // The amount expected over [de, a] in the unit of `mode` (modes 1 to 3).
  TCrochetUnique<double(uint8_t mode, int32_t de, int32_t a)> AttenduMode{"TServicesStatistiquesAbsences::AttenduMode"};
  // The current absence's three flags of the per-reason counters (bits 0 to 2).
  TCrochetUnique<uint8_t()> DrapeauxAbsence{"TServicesStatistiquesAbsences::DrapeauxAbsence"};
};
TServicesStatistiquesAbsences& ServicesStatistiquesAbsences();

// The accumulation state (rule 4).
struct TCumulStatistiques {
  std::vector<double> TotauxParMotif, TotauxParMotifSuivis;
  uint32_t NumeroMotifSansMotif = 0;
  bool VerifierClasseALaDate = false;
  bool CumulerParMotif = false;
  uint32_t NombreEleves = 0;  // students walked by the last rate
};
TCumulStatistiques& CumulStatistiques();

// The current absence's amount inside the window (0 outside it or, with the class check, when
// its student is not in the current class on its first day).
double CalculerDureeAbsenceFenetre();
// Walk step over one student's absences: adds the current absence's amount; always false.
bool CumulerAbsenceEleve(double& total);
// Walk step over a class's students: adds the current student's rate to `somme`; false.
bool CalculerTauxAbsenceEleve(int64_t& somme);
int32_t CalculerTauxAbsenceClasse();  // the current class's mean rate (rules 2, 3)
// 1 when the current lateness lies in the window (and, with the class check, its student is in
// the current class on its date), else 0.
int32_t EstRetardDansFenetre();
// The lateness of the current class's students on worked places (rule 3), the class checked
// (rule 4); with `CumulerParMotif` as the caller set it, each counts 1 under its reason instead.
int32_t CompterRetardsClasse();
// The current class over the base's school year [S, S + 364]: its absence rate in report-card
// half-days (mode 3, a percentage, rule 2) and its number of lateness, as the classes list sorts
// them. The window and the accumulation in use are put back after.
int32_t DonnerTauxAbsenceClasse();
int32_t DonnerNombreRetardsClasse();

// ---- The filters of the school statistics lists ----
// Fourteen arrays, one per statistic kind: kind 12 has 13 entries, kind 13 one more than the
// family table's entries of kind 3 (`nombreFamilles3`, none: 1 entry), the others 1; every
// entry true but entry 0 of kind 0.
using TFiltresStatistiques = std::array<std::vector<bool>, 14>;
TFiltresStatistiques& FiltresStatistiques();
void InitialiserFiltresStatistiques(std::optional<uint32_t> nombreFamilles3 = std::nullopt);

// The default column titles of the statistics lists.
inline constexpr const char* COLONNE_STAT_CLASSE_NOM_CHOIX = "ColStatClasseNomChoix";
inline constexpr const char* COLONNE_STAT_MOIS = "ColMois";
inline constexpr const char* COLONNE_STAT_FILIERE = "ColFiliere";
inline constexpr const char* COLONNE_STAT_CLASSE_NOM_MOTIF = "ColStatClasseNomMotif";

}  // namespace korvale
