/*
 * Checks that a value of the older enumeration becomes a record of the newer table for its kind,
 * on demand through `TraduireEnumeration` and while a mono-file is read. The fixture adds the
 * enumeration to the guardians' set-up, and a second fixture starts the same base without
 * declaring it. The tests put values in with `Ajouter`, or as raw bytes handed to the ".ENU"
 * reader, then look at the newer tables rather than at the enumeration.
 */
#include "domain/structure/KorEnumeration.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "database/xi/Xi.h"
#include "domain/orders/KorOrdreReseau.h"
#include "domain/reference/KorLienParente.h"
#include "domain/reference/KorProfession.h"
#include "domain/reference/KorRegimeEleve.h"
#include "domain/reference/KorRelationProfessionSituation.h"
#include "domain/reference/KorSituation.h"
#include "domain/reference/KorStatutEleve.h"
#include "foundation/objects/Flux.h"
#include "foundation/system/MethodesChaine.h"
#include "foundation/text/Traduction.h"
#include "netbase/domain/DeclarationTablesKor.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "netbase/files/MonoFichier.h"
#include "network/orders/OrdreReseau.h"
#include "tests/domain/structure/EnumerationDeTest.h"
#include "tests/domain/structure/ResponsableDeTest.h"

namespace korvale {
namespace {

// The guardians' fixture with the enumeration and the newer tables its values become.
class Enumeration : public essai::Responsable {
 protected:
  // The guardians' set-up runs first, then the enumeration is started with the flag's value at
  // that moment.
  void AvantBase() override {
    essai::Responsable::AvantBase();
    essai::DemarrerEnumerationDeTest(declarerToujours);
  }
  static void Ajouter(uint32_t ident, const std::string& libelle, uint8_t genre) {
    essai::AjouterEnumerationDeTest(ident, libelle, genre);
  }
  // Read once by `AvantBase`, so a derived fixture must change it before calling this class's
  // version; a later change has no effect.
  bool declarerToujours = true;
};

TEST_F(Enumeration, AValueConvertsToOneRecordOfItsNewerTable) {
  Ajouter(5, "Employ\xE9", ENUMERATION_PROFESSION);
  Ajouter(6, "Interne", ENUMERATION_REGIME);
  Ajouter(7, "Tuteur", ENUMERATION_LIEN_PARENTE);
  Ajouter(8, "Scolaire", ENUMERATION_STATUT);
  // Converting value 5 a second time must give the same reference and leave one profession in the
  // table, so the conversion finds its earlier record again.
  const uint32_t profession = TraduireEnumeration(5);
  ASSERT_NE(profession, 0u);
  EXPECT_EQ(TraduireEnumeration(5), profession);
  EXPECT_EQ(TableProfession().Nombre(), 1u);
  EXPECT_EQ(DonnerLibelleLongProfession(profession), "Employ\xE9");
  EXPECT_EQ(TraduireEnumeration(6), 0u);  // regimes: no record of their own here
  EXPECT_EQ(TraduireEnumeration(99), 0u);
  EXPECT_EQ(DonnerLibelleLongLienParente(TraduireEnumeration(7)), "Tuteur");
  EXPECT_EQ(DonnerLibelleLongStatutEleve(TraduireEnumeration(8)), "Scolaire");
  // The students' and guardians' older records convert through it.
  EXPECT_EQ(ServicesEleve().TraduireEnumeration(5), profession);
}

TEST_F(Enumeration, MonoFileValuesBecomeRecordsOfTheirTables) {
  const std::string interne = Traduire("KorRegimeEleveInterne");
  std::string octets;
  const auto valeur = [&](uint32_t ident, const std::string& libelle, uint8_t genre) {
    // One file record takes 44 bytes: the ident at 0, the label as a short text of at most 35
    // characters at 4, the kind at 40. The other bytes stay zero.
    std::vector<uint8_t> f(44, 0);
    octets_le::EcrireU32(f.data(), ident);
    EcrireTexteCourt(f.data() + 4, 35, libelle);
    f[40] = genre;
    octets.append(reinterpret_cast<const char*>(f.data()), f.size());
  };
  valeur(1, "Cadre", ENUMERATION_PROFESSION);
  valeur(2, interne, ENUMERATION_REGIME);
  valeur(3, TMethodesChaine::EnMajuscules(interne) + "x", ENUMERATION_REGIME);
  valeur(4, "Autre", 9);
  TFluxMemoire flux(octets);
  const TTableMonoFichier* forme = DonnerTableMonoFichier(".ENU");
  ASSERT_NE(forme, nullptr);
  // The count must match the records appended above: four of 44 bytes, 176 in all.
  forme->Lire(flux, 4, TypeVersion{"", 9, 0, 0, 0});
  EXPECT_EQ(TableProfession().Nombre(), 1u);
  EXPECT_EQ(TableEnumeration().Nombre(), 0u);  // the values are not kept
  // The boarders' text exactly makes a boarding regime; the same text in another case does not.
  const size_t regimes = TableRegimeEleve().Nombre();
  // The search leaves the regime it finds current, which is what `RegimeEleveCourant` reads next.
  ASSERT_TRUE(RechercherRegimeEleveParLibelle(interne));
  EXPECT_EQ(RegimeEleveCourant().Internat, 1);
  ASSERT_TRUE(RechercherRegimeEleveParLibelle(TMethodesChaine::EnMajuscules(interne) + "x"));
  EXPECT_EQ(RegimeEleveCourant().Internat, 0);
  EXPECT_EQ(RegimeEleveCourant().Prestations, 0);
  EXPECT_GE(regimes, 2u);
}

class EnumerationBaseRecente : public Enumeration {
 protected:
  void AvantBase() override {
    declarerToujours = false;
    Enumeration::AvantBase();
  }
};

TEST_F(EnumerationBaseRecente, ABaseOfVersionTenHasNoEnumeration) {
  // Without the declaration the table has no Xi behind it, and a conversion must answer 0 instead
  // of reaching for one.
  EXPECT_EQ(TableEnumeration().Xi(), nullptr);
  EXPECT_EQ(TraduireEnumeration(1), 0u);
}

}  // namespace
}  // namespace korvale
