/*
 * Keeps the facts about the export being imported in two function-local statics: its version, and
 * the import date with the import weeks. Initialiser clears the version and the weeks, so whatever
 * is set through the Definir methods must come after it. The remaining methods answer from that
 * state, the product tests by name and the release tests by number on top of them.
 */
#include "exchange/bases/lum/VersionImportLum.h"

#include <cmath>

#include "domain/reference/KorParametresBase.h"

namespace korvale {
namespace {

TVersionExport& VersionImportLumCourante() {
  static TVersionExport version;
  return version;
}

struct TEtatDateImportLum {
  TDateTime Date = 0;
  TypeDomaineHebdomadaire Domaine{};
};
TEtatDateImportLum& DateImportLumCourante() {
  static TEtatDateImportLum etat;
  return etat;
}

}  // namespace

void TGestionVersionImportDonneesExternes::Initialiser(bool avecDate, bool estLum) {
  VersionImportLumCourante() = TVersionExport{};
  VersionImportLumCourante().Produit = estLum ? "LUM" : "Quorvantis";
  // Without avecDate the date of the previous import stays in place.
  if (avecDate) DateImportLumCourante().Date = std::floor(ParametresBase().DebutAnneeScolaire);
  DateImportLumCourante().Domaine = TypeDomaineHebdomadaire{};
}

void TGestionVersionImportDonneesExternes::DefinirDateImport(TDateTime date) {
  DateImportLumCourante().Date = std::floor(date);
}
TDateTime TGestionVersionImportDonneesExternes::DonnerDateImport() { return DateImportLumCourante().Date; }
std::string TGestionVersionImportDonneesExternes::DonnerDateImportEnTexte() {
  return DateCourteVersTexte(DateImportLumCourante().Date);
}

void TGestionVersionImportDonneesExternes::AjusterDateImport() {
  TDateTime& date = DateImportLumCourante().Date;
  date = std::floor(date);
  const TParametresBase& p = ParametresBase();
  // Both limits are cut to whole days, so the last day of the school year still counts as inside.
  if (date < std::floor(p.DebutAnneeScolaire) || date > std::floor(p.FinAnneeScolaire))
    date = std::floor(p.DebutAnneeScolaire);
}

void TGestionVersionImportDonneesExternes::DefinirDomaineImport(const TypeDomaineHebdomadaire& domaine) {
  DateImportLumCourante().Domaine = domaine;
}
// The reference is to the live state and changes with the next DefinirDomaineImport or
// Initialiser.
const TypeDomaineHebdomadaire& TGestionVersionImportDonneesExternes::DonnerDomaineImport() {
  return DateImportLumCourante().Domaine;
}

void TGestionVersionImportDonneesExternes::DefinirVersion(const TVersionExport& version) {
  // The whole version is replaced, Produit included, so a version passed without a product makes
  // both product tests false.
  VersionImportLumCourante() = version;
}

const TVersionExport& TGestionVersionImportDonneesExternes::DonnerVersion() { return VersionImportLumCourante(); }

bool TGestionVersionImportDonneesExternes::EstExportLum() {
  // The name need only contain the text, in this exact case.
  return VersionImportLumCourante().Produit.find("LUM") != std::string::npos;
}

bool TGestionVersionImportDonneesExternes::EstExportQuorvantis() {
  return VersionImportLumCourante().Produit.find("Quorvantis") != std::string::npos;
}

bool TGestionVersionImportDonneesExternes::EstVersionLumAuMoins(int32_t annee) {
  // 2007 - 1994 gives 13, so version 12 fails for 2007 yet passes for 2010, where no release is
  // tested.
  if (annee >= 2006 && annee <= 2008) return EstExportLum() && VersionImportLumCourante().Version >= annee - 1994;
  return EstExportLum();
}

bool TGestionVersionImportDonneesExternes::AvecAnnulationsCours() {
  return EstExportLum() && VersionImportLumCourante().Version > 12;
}

bool TGestionVersionImportDonneesExternes::AvecDateImportQuorvantis() {
  const TVersionExport& v = VersionImportLumCourante();
  // 5.4 fails; 5.5 and 6.0 pass.
  return EstExportQuorvantis() && (v.Version > 5 || (v.Version == 5 && v.SousVersion > 4));
}

}  // namespace korvale
