#pragma once
// The units a student's grade stands on (the periods and period-service relations, the
// assignments and their services, the grades), registered by a fixture that has the services'
// set-up (ServiceDeTest.h); the hooks they fill and the request families they serve are put back
// after each test. A grade is given as the program gives it: an assignment of a service on a date,
// the student's grade in it.
#include <gtest/gtest.h>

#include <cstdint>

#include "domain/grades/KorDevoir.h"
#include "domain/grades/KorNote.h"
#include "domain/grades/KorNoteDEleve.h"
#include "domain/grades/KorRelationDevoirService.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorRelationEleveService.h"
#include "domain/reference/KorRelationPeriodeService.h"
#include "network/orders/KorTraitementsRadirir.h"

namespace korvale::essai {

class NotesDeTest {
 public:
  // In the fixture's AvantBase, after the services' set-up.
  void EnregistrerUnitesNotes() {
    crochetsDevoir_ = CrochetsDevoir();
    crochetsPeriode_ = CrochetsPeriode();
    crochetsBonus_ = CrochetsRelationEleveService();
    InitialiserRelationPeriodeService();
    InitialiserDevoir();
    InitialiserRelationDevoirService();
    InitialiserNoteDEleve();
  }
  // In the fixture's TearDown, after the services' set-up is undone.
  void OublierUnitesNotes() {
    for (uint32_t famille : {0x1B0000u, 0x2E0000u, 0x340000u, 0x350000u, 0x380000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
    CrochetsDevoir() = crochetsDevoir_;
    CrochetsPeriode() = crochetsPeriode_;
    CrochetsRelationEleveService() = crochetsBonus_;
  }
  // An assignment of `service` (record number) on `date` in the first period, with the
  // student's grade `note`; whether both were made.
  static bool Noter(uint32_t service, uint32_t eleve, double date, TNote note = ComposerNote(12, 0)) {
    TDescriptionDevoir d;
    d.Service = service;
    d.Date = date;
    return CreerDevoirAvecServices(d, {{service, 1, 0}}) &&
           CreerNoteDEleve(note, eleve, TableDevoir().NumeroCourant(), false);
  }

 private:
  TCrochetsDevoir crochetsDevoir_;
  TCrochetsPeriode crochetsPeriode_;
  TCrochetsRelationEleveService crochetsBonus_;
};

}  // namespace korvale::essai
