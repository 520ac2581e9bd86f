#pragma once
// The constants of a timetable or planning export: its version and import date, its time grid
// (which a full build makes the new base's), the hour labels of the day's places and the week-A
// flags, and how the export's weeks line up with the weeks of the base's school year.
#include <cstdint>

#include "exchange/bases/DBase.h"
#include "foundation/objects/Crochets.h"
#include "foundation/objects/Exception.h"
#include "foundation/system/DateHeure.h"
#include "foundation/system/DomaineHebdomadaire.h"

namespace korvale {

// An export the import refuses before changing anything; the message names file and field.
KORVALE_EXCEPTION(EImportLumRefuse, Exception);

// What the export's first date and the base's first week start give: base week i is export
// week i - `Decalage`; the export is read for the base weeks `Premiere` to `Derniere` (both 0:
// none). The offset is a whole number of weeks of any size.
struct TSemainesExportLum {
  int32_t Decalage = 0;
  int32_t Premiere = 1;
  int32_t Derniere = 52;
};
TSemainesExportLum CalculerSemainesExportLum(TDateTime premiereDateExport, TDateTime debutPremiereSemaine);
// The week-A flag of export week `semaine` (1 to 52) set in the base's weeks (index 0 week 1),
// with the weeks the export does not cover taking the flags that continue it.
void AppliquerPeriodeExportLum(int32_t decalage, int32_t semaine, bool semaineA, uint8_t (&semaines)[52]);
// The weeks the import may change: from the week of the import date to the week of the earlier
// of (first week start + 364) and the school-year end, weeks counted from the first week start.
TypeDomaineHebdomadaire CalculerSemainesImportLum(TDateTime debutPremiereSemaine, TDateTime dateImport,
                                                  TDateTime finAnnee);

// The dates the routines share: the export's first and last dates, the base's first week start.
struct TCalendrierExportLum {
  TDateTime PremiereDateExport = 0;
  int32_t PremierJourExport = 0;  // weekday of the first date, 1 Sunday to 7 Saturday
  TDateTime DerniereDateExport = 0;
  TDateTime DebutPremiereSemaineBase = 0;
  int32_t Decalage = 0;
};
TCalendrierExportLum& CalendrierExportLum();
// The export's first date and the base's first week start more than 360 days apart: the
// week-dependent records are ignored.
bool EstExportHorsAnneeLum();

// What the constants change beyond the base parameters, owned by the attendance screens: the
// absence grid's cached rows (freed for base `mode` when the courses are imported, rebuilt for
// `semaines` weeks by an update) and the option that titles the grid's rows by sequences.
// Absent, nothing is done.
struct TServicesConstantesLum {
  TCrochetUnique<void(int32_t mode)> LibererCacheGrilleAbsences{"TServicesConstantesLum::LibererCacheGrilleAbsences"};
  TCrochetUnique<void(int32_t semaines)> ReconstruireCacheGrilleAbsences{
      "TServicesConstantesLum::ReconstruireCacheGrilleAbsences"};
  TCrochetUnique<void(bool parSequences)> DefinirAffichageSequences{"TServicesConstantesLum::DefinirAffichageSequences"};
};
TServicesConstantesLum& ServicesConstantesLum();

// Record routines of "LUM_CONSTANTE.DBF", "LUM_LIBELLEHEURE.DBF" and "LUM_PERIODE.DBF".
void LireVersionConstantes(TFichierDBase& f);
void LireDateImportConstantes(TFichierDBase& f);
void LireVersionEtDateLum(TFichierDBase& f);
void LireVersionEtDateQuorvantis(TFichierDBase& f);
// Refuses (`EImportLumRefuse`) a grid that cannot be: places per hour or per day not positive,
// minutes per place below 1, a day longer than 24 hours, an end of half-board outside the day.
void LireConstantesLum(TFichierDBase& f);
// The start and end labels of place K (the running number) of the day; with "AFFICHSEQ", the
// place also names a sequence of the grid ("NOMSEQ", shown "ECRANSEQ", printed "IMPRSEQ"): the
// grid's sequences are those of the file, made again from its first record.
void LireLibelleHeure(TFichierDBase& f);
// Refuses an "IDENT" outside 1 to 52.
void LirePeriodeExport(TFichierDBase& f);

// Reads the export's constants file, in the plan's folder, for its version and date only.
void LireVersionExportLum(bool estLum);

// Installs the three routines as the plan's readers.
void InitialiserLecteursConstantesLum();

}  // namespace korvale
