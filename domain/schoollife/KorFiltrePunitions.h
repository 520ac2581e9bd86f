#pragma once
// The punishment-list filters: the two process-wide filters of the punishment lists, one on the
// request date, one on the execution date, each with a selection by the schedules' state and lists
// of natures, dossier subjects, requesters and classes. They start from the current school week
// and from every nature, kind-0 dossier subject and requester, and are rebuilt when those lists
// change (natures, dossier subjects, teachers, staff) and after a load.
//
// Invariants:
//   1. In teacher mode the only requester list is "professeur", holding the connected teacher: a
//      punishment without requester never passes.
//   2. State selections: 0 all; 1 a nature of another kind than 0 with an undated schedule; 2 a
//      dated schedule not carried out; 3 a schedule carried out; 5 a schedule executed or
//      postponed on the filter's date; any other value lets nothing through.
//   3. The classes take no part in `EstPunitionDansFiltre` (the screens use them).
// Main thread only.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/system/DateHeure.h"

namespace korvale {

struct TFiltrePunitions {
  TDateTime DebutDemande = 0, FinDemande = 0;
  TDateTime DebutExecution = 0, FinExecution = 0;
  uint8_t ParDateDemande = 0;
  uint8_t SelectionEtat = 0;
  std::vector<uint32_t> Classes, ObjetsDossier, Natures;  // sorted record numbers
  // "aucun" (0 when a punishment without requester passes), "professeur", "personnel".
  std::map<std::string, std::vector<uint32_t>> Demandeurs;
  TDateTime Date = 0;  // the day of selection 5
};

inline constexpr const char* DEMANDEURS_AUCUN = "aucun";
inline constexpr const char* DEMANDEURS_PROFESSEUR = "professeur";
inline constexpr const char* DEMANDEURS_PERSONNEL = "personnel";

// The filter of the sanction lists: the decision dates [Debut, Fin], the staff members (0: a
// sanction without author), the classes and the natures (0: without nature) that pass. It starts
// on a week of the year (the second when today lies outside the year's first 365 days).
struct TFiltreSanctions {
  TDateTime Debut = 0, Fin = 0;
  std::vector<uint32_t> Agents, Classes, Natures;  // sorted record numbers
};
TFiltreSanctions& FiltreSanctions();
void RafraichirFiltresSanctions();
void RafraichirAgentsFiltreSanctions();
void ViderFiltreSanctions(TFiltreSanctions& filtre);
// The current sanction passes the filter (its date, author and nature).
bool EstSanctionDansFiltre(const TFiltreSanctions& filtre);

// Installs the filters' upkeep in the punishment, teacher and staff hooks (start-up).
void InitialiserFiltrePunitionsUnite();
TFiltrePunitions& FiltrePunitionsDateDemande();
TFiltrePunitions& FiltrePunitionsDateExecution();

void InitialiserFiltrePunitions(TFiltrePunitions& filtre, bool parDateDemande);
// The requester lists again, when the filter holds all three.
void MettreAJourDemandeursFiltrePunitions(TFiltrePunitions& filtre);
void RafraichirFiltresPunitions();
void RafraichirDemandeursFiltresPunitions();
void LibererFiltrePunitions(TFiltrePunitions& filtre);
// The current punishment passes the filter.
bool EstPunitionDansFiltre(const TFiltrePunitions& filtre);

}  // namespace korvale
