// A whole base received as one stream (a client hands it over in exclusive mode): the main
// file with its formatter's header and the parameters block, then each table file, read into a
// domain base of two tables, all or nothing. What must hold after each input is checked (the
// target aborts otherwise): a refused stream leaves every table, record by record, and the
// base's version as they were; an accepted one, saved, reopens from its disk files with the
// same records.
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
// Per base index, as the domain tables keep them: the stream is checked in a base of its own.
PXi g_tablesFuzz[NOMBRE_BASES][2];
constexpr uint8_t CODES_FUZZ[2] = {38, 7};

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

// Every table of the base: its records in ident order, each with its record number when
// `numeros` (a refused stream must leave them where they were) and its bytes from the ident on.
struct TEtatBase {
  TypeVersion version;
  std::vector<std::vector<uint8_t>> tables;
  bool operator==(const TEtatBase& autre) const {
    return VersionsEgales(version, autre.version, 4) && tables == autre.tables;
  }
};

TEtatBase Etat(TKorCustomNetBase& base, bool numeros) {
  TEtatBase etat;
  etat.version = base.DonnerVersion();
  for (uint8_t code : CODES_FUZZ) {
    std::vector<uint8_t> octets;
    auto* t = dynamic_cast<TNetXi*>(base.DonnerTableNetXi(DonnerNumerosTablesDeBase(base.DonnerIndex())[code]));
    if (PXi xi = t ? t->DonnerXi() : nullptr) {
      for (uint32_t p = 1; p <= DonnerNombreArticlesXi(xi); ++p) {
        const uint32_t numero = DonnerArticleALaPositionXi(xi, p, 1);
        uint8_t r[16];
        if (!CopierArticleXi(xi, numero, r)) std::abort();
        if (numeros) octets.insert(octets.end(), reinterpret_cast<const uint8_t*>(&numero),
                                   reinterpret_cast<const uint8_t*>(&numero) + 4);
        octets.insert(octets.end(), r + 4, r + 16);
      }
    } else {
      octets.push_back(0xFF);  // no table at all
    }
    etat.tables.push_back(std::move(octets));
  }
  return etat;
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
  EnregistrerDeclarationTableDomaine(".ELE", [](TKorCustomNetBase& b) {
    DeclarerTableFuzz(b, CODES_FUZZ[0], ".ELE", &g_tablesFuzz[b.DonnerIndex()][0]);
  });
  EnregistrerDeclarationTableDomaine(".CLA", [](TKorCustomNetBase& b) {
    DeclarerTableFuzz(b, CODES_FUZZ[1], ".CLA", &g_tablesFuzz[b.DonnerIndex()][1]);
  });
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
  TKorCustomNetBase& base = *fuzz::g_baseFuzz;
  const fuzz::TEtatBase avant = fuzz::Etat(base, true);
  TFluxMemoire flux(std::string(reinterpret_cast<const char*>(donnees), taille));
  bool accepte = true;
  try {
    LireBaseDepuisFlux(base, flux);
  } catch (const Exception&) {
    accepte = false;
  }
  if (!accepte) {
    // Refused whole: the base is as it was.
    if (!(fuzz::Etat(base, true) == avant)) std::abort();
  } else {
    // Taken: as the server does, the base is saved; it must open again from its files with
    // the records it was given.
    const fuzz::TEtatBase recu = fuzz::Etat(base, false);
    if (base.Enregistrer(nullptr, nullptr) != nullptr) std::abort();
    base.FermerFichiers();
    const std::string nom = base.DonnerNomFichier();
    if (!base.LireDepuisFichier(nom, {}, nullptr)) std::abort();
    if (!(fuzz::Etat(base, false) == recu)) std::abort();
  }
  // Temporary objects (results, errors) go as on the server's next idle turn.
  ExecuterRamasseMiettes();
  return 0;
}
