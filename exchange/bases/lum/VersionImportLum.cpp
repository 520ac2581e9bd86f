#include "exchange/bases/lum/VersionImportLum.h"

namespace korvale {
namespace {

TVersionExport& VersionImportLumCourante() {
  static TVersionExport version;
  return version;
}

}  // namespace

void TGestionVersionImportDonneesExternes::Initialiser(bool estLum) {
  VersionImportLumCourante() = TVersionExport{};
  VersionImportLumCourante().Produit = estLum ? "LUM" : "Quorvantis";
}

void TGestionVersionImportDonneesExternes::DefinirVersion(const TVersionExport& version) {
  VersionImportLumCourante() = version;
}

const TVersionExport& TGestionVersionImportDonneesExternes::DonnerVersion() { return VersionImportLumCourante(); }

bool TGestionVersionImportDonneesExternes::EstExportLum() {
  return VersionImportLumCourante().Produit.find("LUM") != std::string::npos;
}

bool TGestionVersionImportDonneesExternes::EstExportQuorvantis() {
  return VersionImportLumCourante().Produit.find("Quorvantis") != std::string::npos;
}

bool TGestionVersionImportDonneesExternes::EstVersionLumAuMoins(int32_t annee) {
  if (annee >= 2006 && annee <= 2008) return EstExportLum() && VersionImportLumCourante().Version >= annee - 1994;
  return EstExportLum();
}

bool TGestionVersionImportDonneesExternes::AvecAnnulationsCours() {
  return EstExportLum() && VersionImportLumCourante().Version > 12;
}

bool TGestionVersionImportDonneesExternes::AvecDateImportQuorvantis() {
  const TVersionExport& v = VersionImportLumCourante();
  return EstExportQuorvantis() && (v.Version > 5 || (v.Version == 5 && v.SousVersion > 4));
}

}  // namespace korvale
