#pragma once
// The web tables' tests: the whole domain and the web tables started once per suite, a new base
// per test saved and in service (so that changes send their notices), requests sent as a
// client's, the notices read back as (command, table code).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "database/NoyauBase.h"
#include "domain/DemarrageDomaine.h"
#include "domain/reference/KorParametresBase.h"
#include "foundation/values/Octets.h"
#include "netbase/NotificationsModification.h"
#include "network/Reseau.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/orders/NetTraitement.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "tests/domain/structure/DomaineEntierDeTest.h"
#include "tests/netbase/FormatterEssai.h"
#include "tests/network/orders/ServeurFactice.h"
#include "users/ModuleUtilisateurs.h"
#include "web/DemarrageWeb.h"

namespace korvale::essai {

class TablesWebDeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitialiserDomaineEntierDeTest();
    InitialiserTablesWeb();
  }
  static void TearDownTestSuite() { FinaliserDomaine(); }
  void SetUp() override {
    base = CreerBaseDomaineDeTest(dossier / "Base.KOR");
    ASSERT_EQ(base->Enregistrer(nullptr, nullptr), nullptr);
    base->DonnerControle().DefinirEnService(true);
    ASSERT_TRUE(base->OuvrirFichiers({GOF_LectureEcriture}));
  }
  void TearDown() override { base.reset(); }
  // The request's result byte, sent as a client's request of `code`.
  uint8_t Requete(uint32_t code, uint32_t parametre, const std::string& donnees = {}) {
    DefinirRequeteCourante(code);
    const uint8_t resultat = TraiterRequeteRadirir(code, parametre, uint32_t(donnees.size()), donnees.data());
    ViderPileTraitement();
    return resultat;
  }
  // The notices sent so far: their command and table code.
  std::vector<std::pair<uint8_t, uint32_t>> Notices() const {
    std::vector<std::pair<uint8_t, uint32_t>> n;
    for (const auto& m : envoi.serveur.notifications)
      n.emplace_back(uint8_t(m.donnees[0]), octets_le::LireU32(reinterpret_cast<const uint8_t*>(m.donnees.data()) + 1));
    return n;
  }
  // The last answer's bytes after its success byte, read as an ident buffer (count, idents).
  std::vector<uint32_t> IdentsRepondus(uint32_t code) const {
    for (auto m = envoi.serveur.reponses.rbegin(); m != envoi.serveur.reponses.rend(); ++m) {
      if (m->code != code) continue;
      const auto* p = reinterpret_cast<const uint8_t*>(m->donnees.data());
      std::vector<uint32_t> idents;
      if (m->donnees.size() < 5) return idents;
      const uint32_t n = octets_le::LireU32(p + 1);
      for (uint32_t i = 0; i < n && 5 + 4 * (i + 1) <= m->donnees.size(); ++i) idents.push_back(octets_le::LireU32(p + 5 + 4 * i));
      return idents;
    }
    return {};
  }
  static int32_t Compteur(int32_t mot) { return DonnerInfosBase(0).Compteurs[size_t(mot)]; }
  TDossierEssai dossier{"tablesweb"};
  PBaseDomaineDeTest base;
  EtatEnvoiDeTest envoi;
};

// Request data written field by field.
struct TDonnees {
  std::string octets;
  TEcrivainOctets e{octets};
  TDonnees& U32(uint32_t v) { return e.U32(v), *this; }
  TDonnees& U8(uint8_t v) { return e.U8(v), *this; }
  TDonnees& Reel(double v) { return e.Double(v), *this; }
  // A ShortString field `largeur` bytes wide: its length byte, its characters, zeros.
  TDonnees& Texte(const std::string& t, size_t largeur) {
    e.U8(uint8_t(t.size()));
    e.Ecrire(t.data(), t.size());
    return e.Zeros(largeur - 1 - t.size()), *this;
  }
  TDonnees& Zeros(size_t n) { return e.Zeros(n), *this; }
};

}  // namespace korvale::essai
