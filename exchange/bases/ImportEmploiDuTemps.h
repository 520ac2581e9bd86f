#pragma once
// The timetable and planning import into the open base, all or nothing: the base's files are
// copied into memory and its parameters kept before anything is read; the source is read into
// the import tables; the checks (school year, first weekday, first date, working days, time grid;
// the scheduled import's slot label and count), the matching of subjects, teachers, classes and
// groups and the course import (ImportCoursEmploiDuTemps.h) follow. A refusal, a "no", a
// cancelled window or a failure puts the base back as it was, on disk and in memory, and no
// client hears of the attempt. Every run adds its entries to the base information journal, a
// failed one also an event "Echec Import Lum". Main thread only.
#include <cstdint>

#include "foundation/objects/Crochets.h"

namespace korvale {

// The scheduled import's refusal reasons (bits of one word).
enum TMotifRefusImport : uint16_t {
  MRI_AnneeDifferente = 0x0002,     // the source's first date 52 weeks or more away
  MRI_PremiereDateDifferente = 0x0004,
  MRI_JourOuvreFerme = 0x0008,      // a working day of the base is not one of the source's
  MRI_EntiteSansCorrespondance = 0x0010,
  MRI_LibelleHeureDifferent = 0x0020,
  MRI_NombrePlacesDifferent = 0x0040,  // also a grid without place length or places
  MRI_DevoirsOrphelins = 0x0800,
  MRI_PremierJourDifferent = 0x2000,
};
// The reasons gathered by the scheduled imports of this process (added, never cleared here).
uint16_t& MotifsRefusImport();
// The refusal-reasons word of the base: the automatic import's status in the base parameters
// (offset 336 of its block), which the scheduled import's settings show.
uint16_t DonnerMotifsRefusImportBase();
// Adds `bits` to that word through the parameter setter (the clients follow). A refused
// scheduled import adds its reasons once the base is put back, so they stay.
void AjouterMotifsRefusImport(uint16_t bits);

struct TServicesImportEmploiDuTemps {
  // Reads the chosen source into the import tables and into the base parameters it gives (first
  // date, first weekday, working days, time grid); false when it could not be read. Absent: the
  // import tables as they are.
  TCrochetUnique<bool()> LireSource{
      "TServicesImportEmploiDuTemps::LireSource",
      TRempliParRien{"filled by the import plan for the length of a timetable import's run (PlanImportLum); absent outside one: the import tables as they are"}};
  // After a successful import whose first place starts at another time: the attendance data
  // move by `places` places of the new grid (later when positive). Absent: nothing moves.
  TCrochetUnique<void(int32_t places)> DecalerPresences{
      "TServicesImportEmploiDuTemps::DecalerPresences",
      TRempliParRien{"absent, the attendance data do not move with a new grid's first place"}};
  // After a successful import of the time grid: the weeks and the period the attendance screens
  // show go back to the current week (filled by the attendance screens' state).
  TCrochetUnique<void()> GrilleImportee{"TServicesImportEmploiDuTemps::GrilleImportee"};
};
TServicesImportEmploiDuTemps& ServicesImportEmploiDuTemps();

// The import of `EtatImportEntites()`'s kind (5 or 6 by the user, 11 or 12 scheduled) with its
// options; `echec` tells whether it failed (the base then as it was), `raisonEchec` (when given)
// why, as the event journal says it (empty when it did not fail).
void ImporterBaseEmploiDuTemps(bool& echec, std::string* raisonEchec = nullptr);

// A new base filled from the source (kinds 2 and 3): the source read, then its holidays, subjects,
// civilities, levels, teachers, reasons of absence, classes (with their principal teachers,
// level, kind of periods and students) and groups (with their students) created, the groups
// linked to their classes, the absences and the courses imported. False when the source could
// not be read.
bool ConstruireBaseDepuisEmploiDuTemps();

}  // namespace korvale
