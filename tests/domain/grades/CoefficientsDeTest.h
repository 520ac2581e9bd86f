#pragma once
// The set-up of the coefficient tests: the graded-periods set-up (classes, subjects, teachers,
// students, services, the nine default periods) with the simulations, the coefficients, the
// coefficient sets and the students' sets registered, a class 6A with a maths service, and every
// hook these units fill put back after each test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/grades/KorCoefficient.h"
#include "domain/grades/KorJeuCoefficient.h"
#include "domain/grades/KorRelationEleveJeuCoefficient.h"
#include "domain/grades/KorSimulation.h"
#include "foundation/values/Octets.h"
#include "tests/domain/reference/PeriodesServiceDeTest.h"
#include "users/DroitsSession.h"

namespace korvale::essai {

class CoefficientsDeTest : public PeriodesServiceDeTest {
 protected:
  void AvantBase() override {
    PeriodesServiceDeTest::AvantBase();
    crochetsCoefficient_ = CrochetsCoefficient();
    InitialiserSimulation();
    InitialiserCoefficient();
  }
  void SetUp() override {
    PeriodesServiceDeTest::SetUp();
    classe = CreerC("6A");
    prof = CreerP("MARTIN");
    maths = CreerM("MATHS");
    service = Service(maths, prof, classe, 0);
    ASSERT_NE(service, 0u);
  }
  void TearDown() override {
    PeriodesServiceDeTest::TearDown();
    for (uint32_t famille : {0x290000u, 0x300000u, 0x3B0000u, 0x3C0000u, 0x3D0000u})
      EnregistrerFamilleRequetes(famille, 0, nullptr);
    CrochetsCoefficient() = crochetsCoefficient_;
    ModifierProfesseurConnecte(0);
  }

  // The new record's number, 0 when refused.
  static uint32_t Coe(uint32_t matiere, uint32_t simulation, uint32_t jeu, uint32_t periode, uint16_t valeur,
                      uint32_t classeCoe) {
    return CreerCoefficient(matiere, simulation, jeu, periode, valeur, classeCoe) ? TableCoefficient().NumeroCourant()
                                                                                    : 0;
  }
  static uint32_t Jeu(uint32_t classeJeu, const std::string& libelle, uint32_t periode) {
    return CreerJeuCoefficient(classeJeu, libelle, periode) ? TableJeuCoefficient().NumeroCourant() : 0;
  }
  static TArticleCoefficient LireCoe(uint32_t numero) { return CopieArticle<TArticleCoefficient>(TableCoefficient(), numero); }
  static TArticleJeuCoefficient LireJeu(uint32_t numero) {
    return CopieArticle<TArticleJeuCoefficient>(TableJeuCoefficient(), numero);
  }
  static uint32_t IdentDe(const TTableDomaine& t, uint32_t numero) { return t.DonnerIdent(numero); }
  // A free period of the base (its record number).
  static uint32_t PeriodeLibre(const std::string& libelle) {
    return CreerPeriode(libelle, 0, 1) ? TablePeriode().NumeroCourant() : 0;
  }
  // The set of student `eleve` (record number) for `periode`.
  static uint32_t JeuEleve(uint32_t eleve, uint32_t periode) {
    uint32_t jeu = 0;
    TableEleve().SurReference(eleve, [&] { return jeu = DonnerJeuCoefficientEleve(periode), true; });
    return jeu;
  }
  static bool Affecter(uint32_t eleve, uint32_t jeu, uint32_t periode) {
    bool ok = false;
    TableEleve().SurReference(eleve, [&] { return ok = AffecterJeuCoefficientEleve(jeu, periode), true; });
    return ok;
  }
  static std::vector<uint8_t> U32s(const std::vector<uint32_t>& valeurs) {
    std::vector<uint8_t> o(4 * valeurs.size());
    for (size_t i = 0; i < valeurs.size(); ++i) octets_le::EcrireU32(o.data() + 4 * i, valeurs[i]);
    return o;
  }
  // The idents of an answer [success][count][ident x count].
  static std::vector<uint32_t> IdentsReponse(const std::string& d) {
    std::vector<uint32_t> idents;
    if (d.size() < 5) return idents;
    const auto* p = reinterpret_cast<const uint8_t*>(d.data());
    const uint32_t n = octets_le::LireU32(p + 1);
    for (uint32_t i = 0; i < n && 5 + 4 * (i + 1) <= d.size(); ++i) idents.push_back(octets_le::LireU32(p + 5 + 4 * i));
    return idents;
  }

  uint32_t classe = 0, prof = 0, maths = 0, service = 0;

 private:
  TCrochetsCoefficient crochetsCoefficient_;
};

}  // namespace korvale::essai
