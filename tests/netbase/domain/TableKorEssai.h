#pragma once
// A domain table for tests: 16-byte records in memory (position, ident, 8 bytes of load), the
// ident and the load on file (8 bytes before version 10.0.0.4, 12 from then on); key 1 on the
// ident (unique), key 2 on the position.
#include <cstring>
#include <map>
#include <optional>

#include "database/xi/Xi.h"
#include "foundation/objects/Version.h"
#include "foundation/system/ComparateursCles.h"
#include "netbase/NetXiKor.h"
#include "netbase/domain/KorCustomNetBase.h"

namespace korvale::essai {

constexpr int32_t TAILLE_TABLE_KOR_ESSAI = 16;

inline bool ChercherTableKorEssai(PXi xi, int32_t cle, int decalage, uint32_t valeur) {
  std::memset(xi, 0, TAILLE_TABLE_KOR_ESSAI);
  std::memcpy(xi + decalage, &valeur, 4);
  RechercherXi(xi, cle);
  return StatutXi == 1;
}

// ident -> the first 4 bytes of load of every record of a table of this layout (16-byte records,
// ident at 4, load at 8), in ident order; the table's current record is kept.
inline std::map<int32_t, int32_t> ContenuTableKorEssai(PXi xi) {
  std::map<int32_t, int32_t> m;
  EmpilerPositionXi(xi);
  for (bool ok = LirePremierXi(xi, 1); ok; ok = LireSuivantXi(xi, 1)) {
    int32_t ident, charge;
    std::memcpy(&ident, xi + 4, 4);
    std::memcpy(&charge, xi + 8, 4);
    m[ident] = charge;
  }
  DepilerPositionXi(xi);
  return m;
}

// Declares the table `code` with `extension` in `base`, its Xi kept in `*h`.
inline void DeclarerTableKorEssai(TKorCustomNetBase& base, uint8_t code, const char* extension, PXi* h) {
  const bool ancien = EstVersionAnterieureANumeros(base.DonnerVersion(), 10, 0, 0, 0, 4);
  const int32_t s = ancien ? 8 : 12;
  TDeclarationTableKor d;
  d.Code = code;
  d.Handle = h;
  d.TailleArticleFichier = s;
  d.Extension = extension;
  d.NetXiVersXi = [s](const uint8_t* f, uint8_t* m, uint8_t) {
    std::memset(m + 4, 0, TAILLE_TABLE_KOR_ESSAI - 4);
    std::memcpy(m + 4, f, static_cast<size_t>(s));
    return true;
  };
  d.XiVersNetXi = [s](const uint8_t* m, uint8_t* f, uint8_t) {
    std::memcpy(f, m + 4, static_cast<size_t>(s));
    return true;
  };
  d.ChercherParPosition = [h](uint32_t p) { return ChercherTableKorEssai(*h, 2, 0, p); };
  // A record's file form is its own bytes: a save may keep an unchanged table's file.
  d.Procedures.dependances = [] { return std::optional<uint64_t>(0); };
  d.ChercherParIdent = [h](uint32_t i) { return ChercherTableKorEssai(*h, 1, 4, i); };
  d.Procedures.creation = [](TNetXi& t) {
    PXi& xi = *t.DonnerReferenceXi();
    CreerXi(xi, 0, TAILLE_TABLE_KOR_ESSAI, 2);
    DefinirCleXi(xi, 1, 1, true);
    DefinirSegmentCleXi(xi, 1, 1, xi + 4, 4, ComparerCardinaux);
    DefinirCleXi(xi, 2, 1, false);
    DefinirSegmentCleXi(xi, 2, 1, xi, 4, ComparerCardinaux);
  };
  DeclarerTableNetXiKor(base, d);
}

}  // namespace korvale::essai
