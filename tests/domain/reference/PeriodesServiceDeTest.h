#pragma once
// The set-up of the graded-periods tests: the services' set-up (ServiceDeTest.h) with the
// period-class and period-service relations and the bonus points registered, the nine default
// periods of a new base, and the official dates of a school year starting on 2 September 2024.
// Helpers create services through the service operations (so their period records follow) and
// read records back; every hook these units fill is put back after each test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/reference/KorModificationParametresBase.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorPeriodesClasse.h"
#include "domain/reference/KorPeriodesNotees.h"
#include "domain/reference/KorRelationEleveService.h"
#include "domain/reference/KorRelationPeriodeClasse.h"
#include "domain/reference/KorRelationPeriodeService.h"
#include "domain/reference/KorServiceOperations.h"
#include "tests/domain/reference/ModeleServiceDeTest.h"
#include "tests/domain/reference/ServiceDeTest.h"

namespace korvale::essai {

class PeriodesServiceDeTest : public ScolariteDeTest {
 protected:
  using TRPS = TArticleRelationPeriodeService;
  using TRPC = TArticleRelationPeriodeClasse;

  void AvantBase() override {
    ScolariteDeTest::AvantBase();
    crochetsBonus_ = CrochetsRelationEleveService();
    crochetsPeriode_ = CrochetsPeriode();
    crochetsPeriodesClasse_ = CrochetsPeriodesClasse();
    crochetsParametres_ = CrochetsParametresBase();
    InitialiserRelationPeriodeClasse();
    InitialiserRelationPeriodeService();
    DonnerAnneeScolaireDeTest({JourScolaire(9, 2),
                               {JourScolaire(11, 29), JourScolaire(3, 7), JourScolaire(7, 4), JourScolaire(1, 24),
                                JourScolaire(7, 5)}});
  }
  void TearDown() override {
    ScolariteDeTest::TearDown();
    for (uint32_t famille : {0x2E0000u, 0x320000u, 0x330000u, 0x420000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
    for (uint32_t code = 0x802E0000; code <= 0x802E0301; ++code) EnregistrerRequete(code, 0, nullptr);
    CrochetsRelationEleveService() = crochetsBonus_;
    CrochetsPeriode() = crochetsPeriode_;
    CrochetsPeriodesClasse() = crochetsPeriodesClasse_;
    CrochetsParametresBase() = crochetsParametres_;
  }

  // A main service of `matiere` taught by `professeur` to a class or a group, made by the
  // service operations; its record number.
  static uint32_t Service(uint32_t matiere, uint32_t professeur, uint32_t classe, uint32_t groupe) {
    return NouveauServicePrincipal(matiere, professeur, classe, groupe);
  }
  static uint32_t SousService(uint32_t principal, uint32_t sousMatiere, uint16_t coefficient = 256) {
    return CreerSousService(principal, sousMatiere, coefficient, false, 0, false, false) ? TableService().NumeroCourant()
                                                                                         : 0;
  }
  // The (period, service) record, read; its ident 0 when there is none.
  static TRPS LireRPS(uint32_t periode, uint32_t service) {
    TTableDomaine::TPosition position(TableRelationPeriodeService());
    return RechercherRelationPeriodeService(periode, service) ? RelationPeriodeServiceCourante() : TRPS{};
  }
  static uint8_t Note(uint32_t periode, uint32_t service) { return LireRPS(periode, service).Note; }
  // The graded flags of slots 1 to 6.
  static std::string Notes(uint32_t service) {
    std::string s;
    for (uint32_t p = 1; p <= 6; ++p) s += char('0' + Note(p, service));
    return s;
  }
  // The toggle request on the (period, service) record.
  static uint8_t Basculer(uint32_t periode, uint32_t service) {
    return Requete(0x8032020B, LireRPS(periode, service).Ident, {});
  }
  static TRPC LireRPC(uint32_t classe, uint32_t periode) {
    TTableDomaine::TPosition position(TableRelationPeriodeClasse());
    return RechercherRelationPeriodeClasse(classe, periode) ? RelationPeriodeClasseCourante() : TRPC{};
  }
  // One field of the (class, slot) record through `modifier`.
  template <class F>
  static bool SurRPC(uint32_t classe, uint32_t periode, F&& modifier) {
    TTableDomaine::TPosition position(TableRelationPeriodeClasse());
    return RechercherRelationPeriodeClasse(classe, periode) && modifier();
  }
  static bool SupprimerRPS(uint32_t periode, uint32_t service) {
    return SurRPS(periode, service, [] { return SupprimerRelationPeriodeService(), true; });
  }
  template <class F>
  static bool SurRPS(uint32_t periode, uint32_t service, F&& modifier) {
    TTableDomaine::TPosition position(TableRelationPeriodeService());
    return RechercherRelationPeriodeService(periode, service) && modifier();
  }

 private:
  TCrochetsRelationEleveService crochetsBonus_;
  TCrochetsPeriode crochetsPeriode_;
  TCrochetsPeriodesClasse crochetsPeriodesClasse_;
  TCrochetsParametresBase crochetsParametres_;
};

}  // namespace korvale::essai
