#pragma once
// A domain base served on loopback (DomaineServiDeTest.h) with the students and the teaching
// services registered, with their periods, classes, teachers, subjects and period settings,
// then the grade tables a test adds in `InitialiserTablesNotes()`; every hook these units fill
// is put back after each test. `CreerServiceMaths()` makes a class 6A, a teacher MARTIN and
// his maths service in it.
#include <gtest/gtest.h>

#include <string>

#include "domain/grades/KorDevoir.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorRelationMatiereEleve.h"
#include "domain/reference/KorRelationPeriodeClasse.h"
#include "domain/reference/KorRelationPeriodeService.h"
#include "domain/reference/KorService.h"
#include "domain/reference/KorServiceOperations.h"
#include "domain/reference/KorTablesTravailNotes.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorProfesseur.h"
#include "tests/domain/structure/DomaineServiDeTest.h"

namespace korvale::essai {

class ServicesServisDeTest : public DomaineServi {
 protected:
  explicit ServicesServisDeTest(const std::string& nomDossier) : DomaineServi(nomDossier) {}
  virtual void InitialiserTablesNotes() {}
  void SetUp() override {
    PreparerDomaineDeTest();
    crochetsService_ = CrochetsService();
    crochetsPeriode_ = CrochetsPeriode();
    crochetsClasse_ = CrochetsClasse();
    crochetsDevoir_ = CrochetsDevoir();
    crochetsGrille_ = CrochetsAppreciationsEleve();
    services_ = ServicesEleve();
    InitialiserEleve();
    InitialiserPeriode();
    InitialiserProfesseur();
    InitialiserClasse();
    InitialiserRelationMatiereEleve();
    InitialiserService();
    InitialiserRelationPeriodeClasse();
    InitialiserRelationPeriodeService();
    InitialiserTablesNotes();
    ASSERT_NO_FATAL_FAILURE(Servir());
  }
  void TearDown() override {
    DomaineServi::TearDown();
    CrochetsService() = crochetsService_;
    CrochetsPeriode() = crochetsPeriode_;
    CrochetsClasse() = crochetsClasse_;
    CrochetsDevoir() = crochetsDevoir_;
    CrochetsAppreciationsEleve() = crochetsGrille_;
    ServicesEleve() = services_;
  }

  // Class 6A, teacher MARTIN and his maths service there (record numbers kept below).
  void CreerServiceMaths() {
    ASSERT_TRUE(CreerClasse("6A"));
    classe = TableClasse().NumeroCourant();
    ASSERT_TRUE(CreerProfesseur("MARTIN", "Claire"));
    prof = TableProfesseur().NumeroCourant();
    ASSERT_TRUE(CreerMatiere("MATHS", "MATHS", 0, false, 0));
    TArticleService a;
    InitialiserArticleService(a);
    a.Matiere = TableMatiere().NumeroCourant();
    a.Professeur = prof;
    a.Classe = classe;
    ASSERT_TRUE(CreerService(a, {}, false));
    service = TableService().NumeroCourant();
  }

  uint32_t classe = 0, prof = 0, service = 0;

 private:
  TCrochetsService crochetsService_;
  TCrochetsPeriode crochetsPeriode_;
  TCrochetsClasse crochetsClasse_;
  TCrochetsDevoir crochetsDevoir_;
  TCrochetsAppreciationsEleve crochetsGrille_;
  TServicesEleve services_;
};

}  // namespace korvale::essai
