#pragma once
// The version of the timetable (LUM) or planning (Quorvantis) export being imported: which
// product wrote it and which release, so that the import plan and the record routines know which
// files and fields the export has; the import date and the weeks of the base's school year the
// import may change. Class operations over unit-wide state; main thread only.
#include <cstdint>
#include <string>

#include "foundation/system/DateHeure.h"
#include "foundation/system/DomaineHebdomadaire.h"

namespace korvale {

struct TVersionExport {
  std::string Produit;
  int32_t Version = 0;
  int32_t SousVersion = 0;
  int32_t Realisation = 0;
  int32_t SousRealisation = 0;
};

class TGestionVersionImportDonneesExternes {
 public:
  TGestionVersionImportDonneesExternes() = delete;
  // A new import: an empty version of "LUM" (estLum) or "Quorvantis", no import weeks; with
  // `avecDate` the import date becomes the school-year start of the current base.
  static void Initialiser(bool avecDate, bool estLum);
  static void DefinirVersion(const TVersionExport& version);
  static const TVersionExport& DonnerVersion();
  // The date is kept in whole days.
  static void DefinirDateImport(TDateTime date);
  static TDateTime DonnerDateImport();
  static std::string DonnerDateImportEnTexte();
  // Whole days; a date outside the current base's school year becomes its start.
  static void AjusterDateImport();
  static void DefinirDomaineImport(const TypeDomaineHebdomadaire& domaine);
  static const TypeDomaineHebdomadaire& DonnerDomaineImport();
  static bool EstExportLum();
  static bool EstExportQuorvantis();
  // 2006, 2007, 2008: a LUM export of version 12, 13, 14 or later; any other year: a LUM export.
  static bool EstVersionLumAuMoins(int32_t annee);
  // A LUM export of version 13 or later: it has course cancellations and substitutions.
  static bool AvecAnnulationsCours();
  // A Quorvantis export above 5.4: it carries its import date.
  static bool AvecDateImportQuorvantis();
};

}  // namespace korvale
