#pragma once
// The class memberships as the program keeps them, for the tests whose students need a class:
// the membership unit started (with the students, classes and group relations it stands on) and
// every hook holder it fills put back as it was when this set-up goes. A student is put in a
// class the way the program puts him, over the school year of the base parameters. Held as a
// member of a fixture; process-wide state: one test at a time.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "domain/competences/KorRelationElevePilierDeCompetence.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorGroupe.h"
#include "network/orders/KorTraitementsRadirir.h"

namespace korvale::essai {

class AppartenancesDeTest {
 public:
  AppartenancesDeTest() = default;
  AppartenancesDeTest(const AppartenancesDeTest&) = delete;
  AppartenancesDeTest& operator=(const AppartenancesDeTest&) = delete;
  // The requests of the units it started go with the set-up.
  ~AppartenancesDeTest() {
    OublierRequetesEleve();
    for (uint32_t famille : {0x0E0000u, 0x130000u, 0x140000u, 0x2A0000u, 0x2D0000u, 0x360000u, 0x370000u})
      EnregistrerFamilleRequetes(famille, 0, nullptr);
  }
  // Registers the membership unit: with the fixture's tables, before its base is made.
  static void Demarrer() { InitialiserRelationClasseEleve(); }
  // A class's record number, 0 when refused.
  static uint32_t Classe(const std::string& nom) { return CreerClasse(nom) ? TableClasse().NumeroCourant() : 0; }
  // `eleve` (record number) in `classe` over the school year, through the program's assignment.
  static bool Inscrire(uint32_t eleve, uint32_t classe) {
    return AffecterEleveAClasse(eleve, classe, DonnerDebutAnneeScolaireClasses(), DonnerFinAnneeScolaireClasses());
  }

 private:
  TRestaurationCrochets<TServicesEleve> services_{ServicesEleve(), false};
  TRestaurationCrochets<TCrochetsClasse> classe_{CrochetsClasse(), false};
  TRestaurationCrochets<TCrochetsGroupe> groupe_{CrochetsGroupe(), false};
  TRestaurationCrochets<TCrochetsPiliers> piliers_{CrochetsPiliers(), false};
  TRestaurationCrochets<TCrochetsRelationClasseEleve> relationClasse_{CrochetsRelationClasseEleve(), false};
  TRestaurationCrochets<TCrochetsRelationGroupeEleve> relationGroupe_{CrochetsRelationGroupeEleve(), false};
};

}  // namespace korvale::essai
