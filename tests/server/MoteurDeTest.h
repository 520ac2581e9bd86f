#pragma once
// The engine set-up the server tests start from: a served base whose only domain table is the
// pupils table ".ELE" (the small test table of TableKorEssai.h, code 38), the bases under a
// test folder. The engine's state is process-wide: call these from the test's own thread only,
// one test at a time, and undo with OublierMoteurDeTest() in the tear-down.
#include <cstdint>
#include <string>

#include "foundation/objects/Fondation.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/values/Octets.h"
#include "netbase/NetXiKor.h"
#include "netbase/NotificationsModification.h"
#include "netbase/domain/DeclarationTablesKor.h"
#include "netbase/domain/GestionnaireFichier.h"
#include "server/MoteurRadirir.h"
#include "tests/netbase/domain/TableKorEssai.h"

namespace korvale::essai {

constexpr uint8_t CODE_TABLE_ELEVES = 38;

// The foundation and the engine ready.
inline void InitialiserMoteurDeTest() {
  InitialiserFondation();
  InitialiserMoteurRadirir();
}

// Notices sent at once, base 0 current, ".ELE" declared as the only domain table (its Xi for
// base n kept in tables[n]), the bases under `racine`.
inline void DeclarerBaseElevesDeTest(const std::string& racine, PXi (&tables)[NOMBRE_BASES]) {
  DefinirNiveauNotification(0, true);
  ModifierIndiceBaseCourante(0);
  OublierDeclarationsTablesDomaine();
  PXi* t = tables;
  EnregistrerDeclarationTableDomaine(".ELE", [t](TKorCustomNetBase& b) {
    DeclarerTableKorEssai(b, CODE_TABLE_ELEVES, ".ELE", &t[b.DonnerIndex()]);
  });
  DefinirRepertoireRacineBases(racine);
}

// Both of the above, in that order.
inline void PreparerMoteurDeTest(const std::string& racine, PXi (&tables)[NOMBRE_BASES]) {
  InitialiserMoteurDeTest();
  DeclarerBaseElevesDeTest(racine, tables);
}

// The pupils table of base `b` (null when the base lacks it).
inline TNetXi* TableElevesDeTest(TNetBase& b) {
  return dynamic_cast<TNetXi*>(b.DonnerTableNetXi(DonnerNumerosTablesDeBase(b.DonnerIndex())[CODE_TABLE_ELEVES]));
}

// Creates the pupil `ident` of load `charge` in `t`; its record number in `numero`. The error is
// the table's (null on success), owned by the caller.
inline TErreur* CreerEleveDeTest(TNetXi* t, uint32_t ident, uint32_t charge, uint32_t& numero) {
  uint8_t r[TAILLE_TABLE_KOR_ESSAI] = {};
  octets_le::EcrireU32(r + 4, ident);
  octets_le::EcrireU32(r + 8, charge);
  return t->Creer(r, numero);
}

// Forgets the domain tables and the bases' folder.
inline void OublierMoteurDeTest() {
  OublierDeclarationsTablesDomaine();
  DefinirRepertoireRacineBases({});
}

}  // namespace korvale::essai
