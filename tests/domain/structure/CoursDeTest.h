#pragma once
// The set-up of the course tests and of the tables that hang on courses: the teachers' set-up
// with classes, groups, subjects, the courses and their teachers, cancellations and
// substitutions, with their requests and orders. Process-wide state: one test at a time.
#include <gtest/gtest.h>

#include <string>

#include "domain/orders/KorOrdresCours.h"
#include "domain/reference/KorRelationCoursSubstitut.h"
#include "domain/structure/KorAnnulationCours.h"
#include "domain/structure/KorAutorisationProfesseur.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "network/orders/NetTraitement.h"
#include "network/orders/OrdreReseau.h"
#include "tests/domain/structure/ProfesseurDeTest.h"

namespace korvale::essai {

class CoursDeTest : public ProfesseurDeTest {
 protected:
  void InitialiserTables() override {
    crochetsCours_ = CrochetsCours();
    crochetsMatiere_ = CrochetsMatiere();
    crochetsGroupe_ = CrochetsGroupe();
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    ProfesseurDeTest::InitialiserTables();
    InitialiserClasse();
    InitialiserGroupe();
    InitialiserMatiere();
    InitialiserCours();
    InitialiserAnnulationCours();
    InitialiserRelationCoursSubstitut();
  }
  void TearDown() override {
    ProfesseurDeTest::TearDown();
    for (uint32_t famille : {0x0E0000u, 0x130000u, 0x140000u, 0x150000u, 0x170000u, 0x460000u, 0x470000u, 0x670000u})
      EnregistrerFamilleRequetes(famille, 0, nullptr);
    ProfesseursDeCoursAutorisation().Vider();
    CrochetsCours() = crochetsCours_;
    CrochetsMatiere() = crochetsMatiere_;
    CrochetsGroupe() = crochetsGroupe_;
  }
  static uint32_t Classe(const std::string& nom) { return CreerClasse(nom) ? TableClasse().NumeroCourant() : 0; }
  static uint32_t Groupe(const std::string& nom) { return CreerGroupe(nom) ? TableGroupe().NumeroCourant() : 0; }
  static uint32_t Matiere(const std::string& code) {
    return CreerMatiere(code, code, 0, false, 0) ? TableMatiere().NumeroCourant() : 0;
  }

 private:
  TCrochetsCours crochetsCours_;
  TCrochetsMatiere crochetsMatiere_;
  TCrochetsGroupe crochetsGroupe_;
};

}  // namespace korvale::essai
