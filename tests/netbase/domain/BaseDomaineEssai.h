/*
 * Gives derived fixtures a new base at index 0, holding the tables they pass to the constructor.
 * SetUp puts the global state in a known condition, registers one declaration for each table, and
 * only then builds the base, since the declarations are what supply its tables. Tests add records
 * with Ajouter and reach them through the table's record buffer, which searches overwrite.
 */
#pragma once
// A small domain base for the tests of the base-wide operations: tables of 16-byte memory
// records (position, ident, 8 bytes of payload), 12 bytes on file, key 1 by ident (unique).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/objects/Fondation.h"
#include "foundation/system/ComparateursCles.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "netbase/FormatterEssai.h"
#include "netbase/NetXiKor.h"
#include "netbase/NotificationsModification.h"
#include "netbase/domain/DeclarationTablesKor.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "netbase/files/FormattersFichierKor.h"

namespace korvale::essai {

constexpr int32_t TAILLE_MEMOIRE_DOMAINE = 16;

// The base is released through Free, so the smart pointer needs its own deleter instead of the
// default delete.
struct TLibererBase {
  void operator()(TObject* o) const { Free(o); }
};
using PBaseDomaine = std::unique_ptr<TKorCustomNetBase, TLibererBase>;

class BaseDomaine : public ::testing::Test {
 protected:
  // The tables of the test base: (code, extension), any order.
  explicit BaseDomaine(std::vector<std::pair<uint8_t, std::string>> tables) : tables_(std::move(tables)) {}

  void SetUp() override {
    InitialiserFondation();
    InitialiserBaseReseau();
    InitialiserTablesKor();
    EnregistrerFormattersFichierKor();
    DefinirNiveauNotification(0, true);
    ModifierIndiceBaseCourante(0);
    TNetBase::DefinirVersionProgramme({"", 10, 0, 1, 0});
    // Declarations are global; those of an earlier fixture must go before this one's are
    // registered.
    OublierDeclarationsTablesDomaine();
    for (auto& [code, extension] : tables_) {
      // Plain copies, because C++17 does not let a lambda capture a structured binding, and the
      // declaration runs later than this loop.
      const uint8_t c = code;
      const std::string e = extension;
      EnregistrerDeclarationTableDomaine(e, [c, e](TKorCustomNetBase& b) { Declarer(b, c, e); });
    }
    base_.reset(new TKorCustomNetBase(0));
    base_->DefinirVersion({"", 10, 0, 1, 0}, true);
    base_->CreerBase(dossier_ / "Base.KOR", {}, nullptr);
  }
  void TearDown() override {
    base_.reset();
    OublierDeclarationsTablesDomaine();
    ModifierIndiceBaseCourante(0);
  }

  // Goes from table code to table number, then to the table object; the code should be one given
  // to the constructor.
  TNetXi* Table(uint8_t code) {
    return dynamic_cast<TNetXi*>(base_->DonnerTableNetXi(DonnerNumerosTablesDeBase(0)[code]));
  }
  PXi Xi(uint8_t code) { return Table(code)->DonnerXi(); }
  // The charge fills the first 4 payload bytes and the other 4 stay zero. The number returned is
  // the one Creer assigns.
  uint32_t Ajouter(uint8_t code, int32_t ident, int32_t charge = 0) {
    uint8_t r[TAILLE_MEMOIRE_DOMAINE] = {};
    std::memcpy(r + 4, &ident, 4);
    std::memcpy(r + 8, &charge, 4);
    uint32_t numero = 0;
    TErreur* e = Table(code)->Creer(r, numero);
    EXPECT_EQ(e, nullptr) << (e ? e->DonnerMessage() : "");
    return numero;
  }
  static int32_t Ident(PXi xi) {
    int32_t v;
    std::memcpy(&v, xi + 4, 4);
    return v;
  }

  TDossierEssai dossier_{"basedomaine"};
  PBaseDomaine base_;

 private:
  static void Declarer(TKorCustomNetBase& base, uint8_t code, const std::string& extension) {
    // The declaration keeps the address of its handle, so the handles are static; one per base
    // index and code keeps tables from sharing a buffer.
    static PXi handles[NOMBRE_BASES][NOMBRE_CODES_TABLES];
    PXi* h = &handles[base.DonnerIndex()][code];
    TDeclarationTableKor d;
    d.Code = code;
    d.Handle = h;
    d.TailleArticleFichier = 12;
    d.Extension = extension;
    // The position exists only in memory, so both conversions skip its 4 bytes and copy the 12
    // that follow.
    d.NetXiVersXi = [](const uint8_t* f, uint8_t* m, uint8_t) {
      std::memcpy(m + 4, f, 12);
      return true;
    };
    d.XiVersNetXi = [](const uint8_t* m, uint8_t* f, uint8_t) {
      std::memcpy(f, m + 4, 12);
      return true;
    };
    // Searches by example: the buffer is cleared, the value is put where its key reads it, and the
    // key is chosen by offset, 0 for key 2 (position) and 4 for key 1 (ident). Whatever the buffer
    // held before is lost.
    auto chercher = [h](int decalage, uint32_t valeur) {
      std::memset(*h, 0, TAILLE_MEMOIRE_DOMAINE);
      std::memcpy(*h + decalage, &valeur, 4);
      RechercherXi(*h, decalage == 0 ? 2 : 1);
      return StatutXi == 1;
    };
    d.ChercherParPosition = [chercher](uint32_t p) { return chercher(0, p); };
    // A record's file form is its own bytes: a save may keep an unchanged table's file.
    d.Procedures.dependances = [] { return std::optional<uint64_t>(0); };
    d.ChercherParIdent = [chercher](uint32_t i) { return chercher(4, i); };
    // Key segments are given as addresses inside the record buffer, so CreerXi must have set xi
    // before they are defined.
    d.Procedures.creation = [](TNetXi& t) {
      PXi& xi = *t.DonnerReferenceXi();
      CreerXi(xi, 0, TAILLE_MEMOIRE_DOMAINE, 2);
      DefinirCleXi(xi, 1, 1, true);
      DefinirSegmentCleXi(xi, 1, 1, xi + 4, 4, ComparerEntiers);
      DefinirCleXi(xi, 2, 1, false);
      DefinirSegmentCleXi(xi, 2, 1, xi, 4, ComparerCardinaux);
    };
    DeclarerTableNetXiKor(base, d);
  }
  std::vector<std::pair<uint8_t, std::string>> tables_;
};

}  // namespace korvale::essai
