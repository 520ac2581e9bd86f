#pragma once
// The import plan of the timetable (LUM) and planning (Quorvantis) exports: which of the export's
// dBase files are read, in which order and under which conditions, for the import kind
// (`GenreImportExterne`: 2 and 3 full builds, 5 and 6 updates, 11 and 12 scheduled updates) and
// the content options (`OptionsImportLum`, TOptionImport). The plan is one table of sections,
// each a list of groups, files and relations, with the export versions they need; the record
// routines are found by name in the readers' table, which the reader units fill.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "exchange/bases/PlanImport.h"

namespace korvale {

// Plan categories: the full builds, and the update sections.
inline constexpr uint8_t kCategorieConstructionLum = 6;
inline constexpr uint8_t kCategorieCoursLum = 0;
inline constexpr uint8_t kCategorieElevesLum = 1;
inline constexpr uint8_t kCategorieProfesseursLum = 4;
inline constexpr uint8_t kCategorieAbsencesProfesseursLum = 5;

// Readers named otherwise than their file: the students file of a build and of an update.
inline constexpr const char* kLecteurCreationElevesLum = "LUM_ELEVE.DBF (creation)";
inline constexpr const char* kLecteurAiguillageElevesLum = "LUM_ELEVE.DBF (aiguillage)";

struct TLecteurLum {
  TRoutineLecturePlan Routine;
  std::function<void()> ApresLecture;  // once the whole file is read
};
// The record routines by reader name (a file's name unless said above). A file whose reader is
// not installed is declared, found and checked, but not read.
std::map<std::string, TLecteurLum>& LecteursLum();
void InstallerLecteurLum(const std::string& lecteur, TRoutineLecturePlan routine,
                         std::function<void()> apresLecture = nullptr);

// The weeks of the base the export is read for (1 and 52 when the plan is built).
int32_t& PremiereSemaineExport();
int32_t& DerniereSemaineExport();
// The running number of hour labels (0 when the plan is built).
int32_t& NumeroLibelleHeureLum();

// Builds the plan of the current kind and options in the folder of `DefinirDossierPlanImport`.
// False, with the reason in `DonnerRefusPlanImportLum`, when a file's path would exceed 255
// characters (it is refused, never cut); the plan is then empty.
bool ConstruirePlanImportLum();
const std::string& DonnerRefusPlanImportLum();

// Builds (kinds 2, 3) or updates (5, 6) the open base from the export; the execution runs the
// plan and then writes the import tables into the base. `echec` tells an update's failure.
void ExecuterImportLum(bool& echec);

}  // namespace korvale
