#pragma once
// The import plan of the timetable (LUM) and planning (Quorvantis) exports: which of the export's
// dBase files are read, in which order and under which conditions, for the import kind
// (`TypeImportBase`: 2 and 3 full builds, 5 and 6 updates, 11 and 12 scheduled updates) and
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
// Why the plan or the last run was refused (a path too long, an export a routine refused, naming
// file and field); empty when it was not.
const std::string& DonnerRefusPlanImportLum();

// Builds (kinds 2, 3) or updates (5, 6, and the scheduled 11, 12) the open base from the export;
// the execution runs the plan and then writes the import tables into the base. A build's refusal
// passes as its exception (the caller closes the half-built base); an update is put back whole
// and `echec` tells its failure.
void ExecuterImportLum(bool& echec);

// The import assistant's services of the timetable and planning sources: the export's version
// and import date, the plan of its folder (a refused plan is said and finds no file), the working
// tables and the run (a failed update raises `EImportLumRefuse` with its reason).
void InstallerAssistantImportLum();

}  // namespace korvale
