#pragma once
// The student tests' set-up: the domain ready (DomaineDeTest.h), the coders started, the student
// table registered and a new base of index 0 holding it; the student services are put back as
// they were after each test. Helpers create students from a name, read one by ident and build
// request data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/structure/KorEleve.h"
#include "foundation/values/Octets.h"
#include "netbase/FormatterEssai.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/orders/NetTraitement.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "users/Codage.h"

namespace korvale::essai {

class Eleve : public ::testing::Test {
 protected:
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    InitialiserCodage();
    services = ServicesEleve();
    InitialiserEleve();
    table = &TableEleve();
    AvantBase();
    base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
  }
  // Registers the other tables a test needs (before its base is created).
  virtual void AvantBase() {}
  void TearDown() override {
    base.reset();
    ServicesEleve() = services;
    essai::OublierDomaineDeTest();
    OublierRequetesEleve();
    EnregistrerFamilleRequetes(0x2A0000, 0, nullptr);
  }
  void MettreEnService() {
    ASSERT_EQ(base->Enregistrer(nullptr, nullptr), nullptr);
    base->DonnerControle().DefinirEnService(true);
    ASSERT_TRUE(base->OuvrirFichiers({GOF_LectureEcriture}));
  }
  TArticleEleve Modele(const std::string& nom, const std::string& prenom, double naissance = 40000) const {
    TArticleEleve a;
    InitialiserArticleEleve(a);
    a.Nom.Ecrire(nom);
    a.Prenom.Ecrire(prenom);
    a.DateNaissance = naissance;
    return a;
  }
  // The new student's ident, 0 when refused.
  uint32_t Creer(const TArticleEleve& a) {
    return table->Creer(reinterpret_cast<const uint8_t*>(&a)) ? table->IdentCourant() : 0;
  }
  uint32_t Creer(const std::string& nom, const std::string& prenom, double naissance = 40000) {
    return Creer(Modele(nom, prenom, naissance));
  }
  TArticleEleve Lire(uint32_t ident) {
    TTableDomaine::TPosition position(*table);
    EXPECT_TRUE(RechercherEleve(ident));
    return EleveCourant();
  }
  std::vector<uint8_t> Cantine(uint32_t ident) {
    const TArticleEleve a = Lire(ident);
    return std::vector<uint8_t>(a.Cantine, a.Cantine + 7);
  }
  static std::vector<uint8_t> Liste(std::vector<uint32_t> idents) {
    std::vector<uint8_t> o(4 + 4 * idents.size());
    octets_le::EcrireU32(o.data(), uint32_t(idents.size()));
    for (size_t i = 0; i < idents.size(); ++i) octets_le::EcrireU32(o.data() + 4 + 4 * i, idents[i]);
    return o;
  }
  static uint8_t Requete(uint32_t code, uint32_t parametre, const std::vector<uint8_t>& donnees) {
    DefinirRequeteCourante(code);
    return TraiterRequeteRadirir(code, parametre, uint32_t(donnees.size()), donnees.data());
  }

  essai::TDossierEssai dossier{"koreleve"};
  essai::PBaseDomaineDeTest base;
  TTableDomaine* table = nullptr;
  TServicesEleve services;
};

}  // namespace korvale::essai
