#pragma once
// The older bases' enumeration for a test: the newer tables its values become (statuses, kinship
// links, professions, situations, regimes) and the enumeration itself, declared in the test's
// base whatever its version (the older bases it exists in are not written by this program), so
// the older student and guardian records convert through the program's own translation. Called
// from a fixture's `AvantBase`, before the base is created.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "database/xi/Xi.h"
#include "domain/reference/KorRegimeEleve.h"
#include "domain/structure/KorEnumeration.h"
#include "foundation/objects/Version.h"
#include "netbase/domain/DeclarationTablesKor.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "tests/domain/structure/ResponsableDeTest.h"

namespace korvale::essai {

// `declarerToujours` false: the enumeration is declared only where the program declares it
// (bases older than 10).
inline void DemarrerEnumerationDeTest(bool declarerToujours = true) {
  InitialiserTablesLibellesSconet();
  InitialiserRegimeEleve();  // the regime values become regimes through its unit
  InitialiserEnumeration();
  // The program's declaration empties the conversion maps of the base before (and declares
  // nothing in a base of version 10); the table is declared after it.
  if (declarerToujours)
    EnregistrerDeclarationTableDomaine(".ENU", [](TKorCustomNetBase& b) {
      DeclarerTableEnumeration(b);
      if (!EstVersionAnterieure(b.DonnerVersion(), {10, 0, 0, 0})) TableEnumeration().Declarer(b);
    });
}

// A value of the enumeration, written as an older base holds it.
inline void AjouterEnumerationDeTest(uint32_t ident, const std::string& libelle, uint8_t genre) {
  PXi xi = TableEnumeration().Xi();
  ASSERT_NE(xi, nullptr);
  TArticleEnumeration& a = ArticleDe<TArticleEnumeration>(TableEnumeration());
  std::memset(&a, 0, sizeof a);
  a.Ident = ident;
  a.Libelle.Ecrire(libelle);
  a.Genre = genre;
  ASSERT_TRUE(AjouterXi(xi));
}

}  // namespace korvale::essai
