#pragma once
// The orientation tests' set-up: the whole domain started once per suite, a new base per test
// (its default rows made: levels, natures, sectors ...), the orientation hooks put back as they
// were after each test. Helpers send a request of a family and read the record numbers of the tables.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "database/NoyauBase.h"
#include "domain/DemarrageDomaine.h"
#include "domain/orientation/KorOrientation.h"
#include "foundation/values/Octets.h"
#include "netbase/FormatterEssai.h"
#include "network/Reseau.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/orders/NetTraitement.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "tests/domain/structure/DomaineEntierDeTest.h"
#include "tests/network/orders/ServeurFactice.h"
#include "users/ModuleUtilisateurs.h"

namespace korvale::essai {

class OrientationDeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitialiserDomaineEntierDeTest(); }
  static void TearDownTestSuite() { FinaliserDomaine(); }
  void SetUp() override { base = CreerBaseDomaineDeTest(dossier / "Base.KOR"); }
  void TearDown() override { base.reset(); }
  // The request's result byte, sent as a client's request of `code`.
  uint8_t Requete(uint32_t code, uint32_t parametre, const std::string& donnees) {
    DefinirRequeteCourante(code);
    const uint8_t resultat = TraiterRequeteRadirir(code, parametre, uint32_t(donnees.size()), donnees.data());
    ViderPileTraitement();
    return resultat;
  }
  static int32_t Compteur(int32_t mot) { return DonnerInfosBase(0).Compteurs[size_t(mot)]; }
  // The hooks the units installed, put back as they were after each test.
  TRestaurationCrochets<TCrochetsOrientation> crochets{CrochetsOrientation(), false};
  TDossierEssai dossier{"orientation"};
  PBaseDomaineDeTest base;
  EtatEnvoiDeTest envoi;
};

// Request data written field by field.
struct TDonnees {
  std::string octets;
  TEcrivainOctets e{octets};
  TDonnees& U32(uint32_t v) { return e.U32(v), *this; }
  TDonnees& U8(uint8_t v) { return e.U8(v), *this; }
  TDonnees& Texte(const std::string& t, uint16_t capacite) { return e.TexteCourt(t, capacite), *this; }
  TDonnees& Zeros(size_t n) { return e.Zeros(n), *this; }
};

}  // namespace korvale::essai
