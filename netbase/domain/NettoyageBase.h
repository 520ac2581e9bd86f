#pragma once
// Cleaning of a base for a new school year: the base opened with "build from last year" loses
// the year's activity (homework, absences, punishments, grades, dossiers, messages, courses ...)
// and, optionally, its students; the web-publication tables are emptied, the ident counters of
// the emptied tables go back to 0 and the school year moves to its new start.
//
// What each module removes is the module's: modules register their cleaning routine under the
// key of its step (`EnregistrerEtapeNettoyage`, "KorNettoyageDevoirs" ...), one module per key.
// The cleaning names its steps in one table; a step of it that no module registered is a
// start-up error (`EtapesNettoyageNonEnregistrees`; korvale-server refuses to start), and an
// unregistered step met while cleaning raises (`EEtapeNettoyageInconnue`: the cleaning stops before
// the base is saved). `NettoyerBase` fixes the order, the option tests and the texts of the wait
// windows (each step runs through the wait-window runner with its key, whose text it shows).
// A step that raises stops the cleaning; the exception goes to the caller, which releases the
// half-cleaned base instead of saving it.
//
// The counters of emptied tables: each counter word is tested on its own table, which the
// module owning the entity names with `AssocierCompteurTable`; a word whose table is not named
// or not declared keeps its value.
//
// Thread-safety: main thread only; the options, steps and services are process-wide.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "foundation/objects/Crochets.h"
#include "netbase/domain/CompteursBase.h"

namespace korvale {

// Set by the cleaning options window before the cleaning runs.
struct TOptionsNettoyage {
  uint8_t ArchiverMoyennes = 0;
  uint8_t SupprimerTousEleves = 0;
  uint8_t NettoyerServices = 0;      // takes precedence over the sub-services
  uint8_t NettoyerSousServices = 0;
  double DebutAnneeScolaire = 0;     // the new school-year start
  uint8_t SupprimerOptionsEleves = 0;  // the students carried over lose their options
};
TOptionsNettoyage& DonnerOptionsNettoyage();

// What the cleaning needs from the modules that are not steps (any may be absent).
struct TServicesNettoyage {
  // Runs the routine under a wait window showing the text of key `cle` (absent: runs it directly,
  // as a process without windows does).
  TCrochetUnique<void(const std::string& cle, const std::function<void()>& routine)>
      ExecuterAvecPatience{"TServicesNettoyage::ExecuterAvecPatience"};
  // The base parameters' base number.
  TCrochetUnique<void(uint16_t numero)> ModifierNumeroBase{"TServicesNettoyage::ModifierNumeroBase"};
  // The current base's ident counters.
  TCrochetUnique<TCompteursBase&()> DonnerCompteurs{"TServicesNettoyage::DonnerCompteurs"};
  // The base-information module's cleaning.
  TCrochetUnique<void()> NettoyerInformationsBase{"TServicesNettoyage::NettoyerInformationsBase"};
  // Moves the school year's start, keeping the year's length.
  TCrochetUnique<void(double debut)>
      ModifierDebutAnneeScolaire{"TServicesNettoyage::ModifierDebutAnneeScolaire"};
  // Resets the current period from the base parameters.
  TCrochetUnique<void()> ReinitialiserPeriodeCourante{"TServicesNettoyage::ReinitialiserPeriodeCourante"};
  // The time-grid module's final pass: no module gives it a routine, so nothing runs there.
  TCrochetUnique<void()> TerminerGrilleHoraire{
      "TServicesNettoyage::TerminerGrilleHoraire",
      TRempliParRien{"the time grid's final pass is given no routine: the grid is left as the earlier steps made it"}};
  // A random base number 0..65534 (absent: the C++ engine's uniform draw, which is the answer).
  TCrochetUnique<uint16_t()> TirerNumeroBase{
      "TServicesNettoyage::TirerNumeroBase",
      TRempliParRien{"the base number receives a new random value in 0 to 65534, drawn by the cleaning itself"}};
};
// Each unit installs its members under its own name (a second unit is refused).
TServicesNettoyage& DonnerServicesNettoyage();

// A step of the cleaning's table that no unit registered, met while cleaning.
KORVALE_EXCEPTION(EEtapeNettoyageInconnue, Exception);

// The routine of step `cle`, registered by `unite`; refused (ECrochetDejaInstalle) when another
// unit holds the key. The same unit registering again replaces its routine.
void EnregistrerEtapeNettoyage(const std::string& cle, const std::string& unite, std::function<void()> routine);
// The steps the cleaning runs (under their options) that no unit registered: each is a start-up
// error, since the cleaning would leave that step's records in the new year's base.
std::vector<std::string> EtapesNettoyageNonEnregistrees();
// Names the table (its name in the base, ".DEV") on which counter word `mot` is tested.
void AssocierCompteurTable(int32_t mot, const std::string& nomTable);
// Forgets the steps, the associations, the services and resets the options (tests, shutdown).
void OublierNettoyage();

// The whole cleaning of the current base. When steps left records they could not remove, one
// message names their steps and counts once the cleaning ends.
void NettoyerBase();
// A step's records that stayed (added up per step until the next cleaning), and what the last
// cleaning reported.
void SignalerRestesNettoyage(const std::string& cle, uint32_t restes);
const std::map<std::string, uint32_t>& DonnerRestesNettoyage();
// All students ("KorNettoyageEleve") or only their year relations ("KorNettoyageRelationsEleve").
void NettoyerEleves(bool tous);
// The twelve publication tables of the current base are emptied.
void ReinitialiserTablesPublication();
// The counter words of the 40 activity tables, in the order they are tested.
extern const std::array<int16_t, 40> COMPTEURS_TABLES_NETTOYEES;
// Each of them whose table is empty becomes 0.
void RemettreAZeroCompteursTablesVides(TCompteursBase& compteurs);

}  // namespace korvale
