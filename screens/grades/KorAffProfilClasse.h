#pragma once
// KorAffProfilClasse: the class profile of a level, computed without a window. For each class
// of the level, how many of its counted students fall in each category (girls and boys, birth
// year, repeating or not, band of general average, previous school) and the mean general
// average of those students, with totals per category, per class and for the level.
//
// - A student counts when one of his main services without link over the school year (start to
//   364 days later) teaches a subject of one of the selected families; a class with at least one
//   counted student becomes a column, in name order, when its division is the selected period's
//   (every class of the level when the selection is not a trimester or a semester).
// - At most `kMaxClassesProfil` columns: a level with more qualifying classes keeps the first
//   ones and says how many were left out (`ClassesNonAffichees`).
// - A class whose students have no average at all is removed once the sex rows are computed.
// - A student's average: for a period, his general average over the selected families; for the
//   year, the same over the year when not every family is selected, else his annual general
//   average. Bands take it when lower <= average < upper, bounds in whole points; bands may
//   overlap, and an average equal to the last upper bound falls in no band.
// - Means are "none" (`NOTE_AUCUNE`) when nothing was averaged; a percentage is given only over
//   a total that is not 0.
// - The band bounds and the saved family selection live for the run (`BornesProfil`,
//   `FamillesProfilMemorisees`); the profile itself is rebuilt at each computation.
// Positions of the tables read are given back. Main thread only.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "domain/grades/KorNote.h"

namespace korvale {

inline constexpr size_t kMaxClassesProfil = 50;

enum TCategorieProfil : uint8_t {
  cpSexe = 1,
  cpAnneeNaissance = 2,
  cpRedoublement = 3,
  cpBandeMoyenne = 4,
  cpEtablissement = 5,
};

// One row: a category's item (from 1), per class its count and mean, the total count and the
// mean of the per-class means. `Valeur` is what the item stands for: the birth year, the school
// record (0: not recorded), the band number.
struct TRubriqueProfil {
  uint8_t Categorie = 0;
  int32_t Element = 0;
  int32_t Valeur = 0;
  std::vector<int32_t> Nombres;
  std::vector<TNote> Moyennes;
  int32_t Total = 0;
  TNote Moyenne = NOTE_AUCUNE;
};

struct TProfilClasses {
  std::vector<uint32_t> FamillesSelectionnees;  // subject families (records)
  uint32_t FamillesDuNiveau = 0;
  int32_t TotalNiveau = 0;
  std::vector<uint32_t> Classes;                // class records, one per column
  std::vector<std::vector<uint32_t>> ElevesClasses;
  std::vector<int32_t> TotauxClasses;           // counted students per class
  std::vector<int32_t> AnneesNaissance;         // sorted, no repeats
  std::vector<uint32_t> EtablissementsPrecedents;  // school records in name order, 0 first
  std::vector<TNote> MoyennesClasses;           // the class general averages
  std::vector<int32_t> EffectifsClasses;        // class sizes over the school year
  std::vector<TRubriqueProfil> Rubriques;       // by category, then item
  int32_t ClassesNonAffichees = 0;              // qualifying classes past the last column
};

// Lower and upper bounds of the five average bands, in whole points.
struct TBornesProfil {
  std::array<int32_t, 5> Inf{0, 5, 8, 10, 15};
  std::array<int32_t, 5> Sup{5, 10, 12, 15, 20};
};

extern TProfilClasses ProfilCourant;
TBornesProfil& BornesProfil();
// The family selection kept for the run (empty: none saved).
std::vector<uint32_t>& FamillesProfilMemorisees();

// Empties every list and the rows; the selected families only with `AvecSelection`.
void InitialiserProfilClasses(TProfilClasses& Profil, bool AvecSelection);
void LibererProfilClasses(TProfilClasses& Profil, bool AvecSelection);

// Recomputes `ProfilCourant` behind the wait window. The level is the class's with `SurClasse`
// (nothing computed without a class), else `Niveau`. With `AvecSelection` the selection becomes
// every family of the level when `SurClasse` or none is saved, else the saved one.
void ActualiserProfilClasses(bool AvecSelection, bool SurClasse, uint32_t Classe, uint32_t Niveau);
// The computation alone, over the profile's selected families, for level `Niveau`.
void CalculerProfilClasses(TProfilClasses& Profil, uint32_t Niveau);

// The categories walked in row order by the lists: the current one (from 1; 0 none), moved to a
// row's category or to the next one (false past the last), and saved and restored on a stack
// around a walk (restoring from an empty stack keeps the current one).
uint32_t& RubriqueCourante();
bool PositionnerRubriqueProfil(uint32_t position);
bool AvancerRubriqueProfil();
void SauverPositionRubrique();
void RestaurerPositionRubrique();

// Whether band `bande` (1 to 5) holds `moyenne` with bounds `bornes`.
bool EstDansBandeProfil(const TBornesProfil& bornes, int32_t bande, TNote moyenne);
// A new bound typed for band `bande` (`superieure`: its upper bound): from 0 to 20 and above the
// band's lower bound (upper) or below its upper bound (lower). False: nothing changes.
bool ModifierBorneProfil(TBornesProfil& bornes, int32_t bande, bool superieure, int32_t valeur);

// The text of a count cell: "n (p)" with p the percentage of `total` ("##.#"), "0" for none;
// `total` 0 gives the count alone.
std::string TexteNombreProfil(int32_t nombre, int32_t total, bool totalNiveau);

}  // namespace korvale
