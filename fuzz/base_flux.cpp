// A whole base received as one stream (a client hands it over in exclusive mode): the main
// file with its formatter's header and the parameters block, then each table file, read into a
// domain base of two tables, all or nothing.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "database/xi/Xi.h"
#include "domain/reference/KorParametresBase.h"
#include "foundation/objects/Flux.h"
#include "foundation/system/ComparateursCles.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "netbase/NetXiKor.h"
#include "netbase/NotificationsModification.h"
#include "netbase/domain/DeclarationTablesKor.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "netbase/files/FormattersFichierKor.h"
#include "web/streams/FluxBase.h"
#include "foundation/objects/ObjetTemporaire.h"
#include "fuzz/CibleFuzz.h"

namespace korvale::fuzz {

namespace {

TKorCustomNetBase* g_baseFuzz = nullptr;
PXi g_tablesFuzz[2];

// Records of 16 bytes in memory (position, ident, 8 bytes), 12 on file, key 1 by ident.
void DeclarerTableFuzz(TKorCustomNetBase& base, uint8_t code, const std::string& extension, PXi* h) {
  TDeclarationTableKor d;
  d.Code = code;
  d.Handle = h;
  d.TailleArticleFichier = 12;
  d.Extension = extension;
  d.NetXiVersXi = [](const uint8_t* f, uint8_t* m, uint8_t) { return std::memcpy(m + 4, f, 12), true; };
  d.XiVersNetXi = [](const uint8_t* m, uint8_t* f, uint8_t) { return std::memcpy(f, m + 4, 12), true; };
  d.Procedures.creation = [](TNetXi& t) {
    PXi& xi = *t.DonnerReferenceXi();
    CreerXi(xi, 0, 16, 1);
    DefinirCleXi(xi, 1, 1, true);
    DefinirSegmentCleXi(xi, 1, 1, xi + 4, 4, ComparerEntiers);
  };
  DeclarerTableNetXiKor(base, d);
}

}  // namespace

void InitialiserCible() {
  InitialiserJusquABaseReseau();
  InitialiserBaseDomaine();
  InitialiserTablesKor();
  EnregistrerFormattersFichierKor();
  InstallerParametresBaseDomaine();
  DefinirNiveauNotification(0, true);
  ModifierIndiceBaseCourante(0);
  TNetBase::DefinirVersionProgramme({"", 10, 0, 1, 10});
  OublierDeclarationsTablesDomaine();
  EnregistrerDeclarationTableDomaine(".ELE", [](TKorCustomNetBase& b) { DeclarerTableFuzz(b, 38, ".ELE", &g_tablesFuzz[0]); });
  EnregistrerDeclarationTableDomaine(".CLA", [](TKorCustomNetBase& b) { DeclarerTableFuzz(b, 7, ".CLA", &g_tablesFuzz[1]); });
  static const std::filesystem::path dossier =
      std::filesystem::temp_directory_path() / ("korvale-fuzz-base-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dossier);
  std::atexit([] {
    std::error_code e;
    std::filesystem::remove_all(dossier, e);
  });
  g_baseFuzz = new TKorCustomNetBase(0);
  g_baseFuzz->DefinirVersion({"", 10, 0, 1, 10}, true);
  g_baseFuzz->CreerBase((dossier / "Fuzz.KOR").string(), {}, nullptr);
}

std::vector<std::string> Semences() {
  std::vector<std::string> semences;
  TFluxMemoire vide;
  EcrireBaseDansFlux(*g_baseFuzz, vide, "ABC", 0);
  semences.push_back(vide.Texte());
  for (int32_t ident : {1, 2, 9}) {
    uint8_t r[16] = {};
    std::memcpy(r + 4, &ident, 4);
    std::memcpy(r + 8, &ident, 4);
    uint32_t numero = 0;
    if (auto* t = dynamic_cast<TNetXi*>(g_baseFuzz->DonnerTableNetXi(DonnerNumerosTablesDeBase(0)[ident == 9 ? 7 : 38])))
      if (TErreur* e = t->Creer(r, numero)) e->Free();
  }
  TFluxMemoire plein;
  EcrireBaseDansFlux(*g_baseFuzz, plein, "ABC", 0);
  semences.push_back(plein.Texte());
  return semences;
}

}  // namespace korvale::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  using namespace korvale;
  TFluxMemoire flux(std::string(reinterpret_cast<const char*>(donnees), taille));
  try {
    LireBaseDepuisFlux(*fuzz::g_baseFuzz, flux);
  } catch (const Exception&) {
    // Refused whole: the base is as it was.
  }
  // Temporary objects (results, errors) go as on the server's next idle turn.
  ExecuterRamasseMiettes();
  return 0;
}
