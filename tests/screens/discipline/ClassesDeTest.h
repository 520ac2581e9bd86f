#pragma once
// The set-up of the school-life screens' tests: the lateness tests' base (students, absences,
// reasons, lateness) with the classes, groups, class memberships and courses registered, their
// hooks put back after each test. Process-wide state: one test at a time.
#include <gtest/gtest.h>

#include <string>

#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "tests/domain/schoollife/RetardsDeTest.h"

namespace korvale::essai {

class ClassesDeTest : public RetardsDeTest {
 protected:
  void AvantBase() override {
    crochetsClasse = CrochetsClasse();
    crochetsGroupe = CrochetsGroupe();
    crochetsRelationGroupe = CrochetsRelationGroupeEleve();
    crochetsRelationClasse = CrochetsRelationClasseEleve();
    crochetsMatiere = CrochetsMatiere();
    InitialiserRelationClasseEleve();
    InitialiserGroupe();
    InitialiserCours();
    RetardsDeTest::AvantBase();
  }
  void TearDown() override {
    RetardsDeTest::TearDown();
    for (uint32_t famille : {0x0E0000u, 0x130000u, 0x140000u, 0x150000u, 0x170000u, 0x460000u, 0x470000u, 0x710000u})
      EnregistrerFamilleRequetes(famille, 0, nullptr);
    CrochetsClasse() = crochetsClasse;
    CrochetsGroupe() = crochetsGroupe;
    CrochetsRelationGroupeEleve() = crochetsRelationGroupe;
    CrochetsRelationClasseEleve() = crochetsRelationClasse;
    CrochetsMatiere() = crochetsMatiere;
  }
  static uint32_t NouvelleClasse(const std::string& nom) { return CreerClasse(nom) ? TableClasse().NumeroCourant() : 0; }
  // `eleve` in `classe` over [debut, fin].
  static void Inscrire(uint32_t classe, uint32_t eleve, double debut, double fin) {
    ASSERT_TRUE(CreerRelationClasseEleve(classe, eleve, debut, fin));
  }

 private:
  TCrochetsClasse crochetsClasse;
  TCrochetsGroupe crochetsGroupe;
  TCrochetsRelationGroupeEleve crochetsRelationGroupe;
  TCrochetsRelationClasseEleve crochetsRelationClasse;
  TCrochetsMatiere crochetsMatiere;
};

}  // namespace korvale::essai
