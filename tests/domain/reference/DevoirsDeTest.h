#pragma once
// The assignments of the services' tests, as the program keeps them: the periods, the assignments
// and their links to services, registered by a fixture that has the services' set-up
// (ServiceDeTest.h), so that a service's assignments are counted and moved by the program's own
// steps. The period hooks they fill are put back after each test (the services' and classes' are
// the services' set-up's).
#include <cstdint>

#include "domain/grades/KorDevoir.h"
#include "domain/grades/KorRelationDevoirService.h"
#include "domain/reference/KorPeriode.h"

namespace korvale::essai {

class DevoirsDeTest {
 public:
  // In the fixture's AvantBase, after the services' set-up.
  void EnregistrerUnitesDevoirs() {
    crochetsPeriode_ = CrochetsPeriode();
    InitialiserPeriode();
    InitialiserDevoir();
    InitialiserRelationDevoirService();
  }
  // In the fixture's TearDown.
  void OublierUnitesDevoirs() { CrochetsPeriode() = crochetsPeriode_; }
  // `nombre` assignments of `service` (record number) in the base's first period, on successive
  // days from `date`; whether all were made.
  static bool DonnerDevoirs(uint32_t service, uint32_t nombre, double date) {
    for (uint32_t i = 0; i < nombre; ++i) {
      TDescriptionDevoir d;
      d.Service = service;
      d.Date = date + i;
      if (!CreerDevoirAvecServices(d, {{service, 1, 0}})) return false;
    }
    return true;
  }
  // The assignments whose main service is `service` go, with their links.
  static void SupprimerDevoirsDe(uint32_t service) {
    for (uint32_t devoir : TableDevoir().Numeros(0, [&] { return DevoirCourant().Service == service; }))
      TableDevoir().SurReference(devoir, [] { return SupprimerDevoirEtNotes(); });
  }

 private:
  TCrochetsPeriode crochetsPeriode_;
};

}  // namespace korvale::essai
