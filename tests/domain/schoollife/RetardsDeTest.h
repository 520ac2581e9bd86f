#pragma once
// The set-up of the lateness tests: the absence tests' base with the absence operations, the
// lateness reasons and the lateness registered, their hooks put back after each test, and helpers
// that make reasons and lateness. Process-wide state: one test at a time.
#include <gtest/gtest.h>

#include <string>

#include "domain/reference/KorParametresBase.h"
#include "domain/schoollife/KorMotifRetard.h"
#include "domain/schoollife/KorRetard.h"
#include "netbase/domain/OperationsBase.h"
#include "tests/domain/schoollife/AbsencesDeTest.h"

namespace korvale::essai {

class RetardsDeTest : public AbsencesDeTest {
 protected:
  void AvantBase() override {
    AbsencesDeTest::AvantBase();
    InitialiserOperationsAbsence();
    InitialiserRetard();
  }
  void TearDown() override {
    OublierEtapesBase();
    AbsencesDeTest::TearDown();
    EnregistrerFamilleRequetes(0x430000, 0, nullptr);
    EnregistrerFamilleRequetes(0x450000, 0, nullptr);
  }
  uint32_t NouveauMotifRetard(const std::string& libelle) {
    return CreerMotifRetard(libelle) ? TableMotifRetard().NumeroCourant() : 0;
  }
  TArticleRetard Retard(uint32_t numero) { return CopieArticle<TArticleRetard>(TableRetard(), numero); }
  uint32_t NouveauRetard(uint32_t eleve, uint32_t place, uint32_t motif = 0) {
    return CreerRetard(eleve, place, motif, 0, "", 5) ? TableRetard().NumeroCourant() : 0;
  }

  TRestaurationCrochets<TCrochetsRetard> crochetsRetard{CrochetsRetard()};
  TRestaurationCrochets<TCrochetsMotifRetard> crochetsMotifsRetard{CrochetsMotifRetard()};
  TRestaurationCrochets<TCrochetsCalendrier> crochetsCalendrier{CrochetsCalendrier()};
};

}  // namespace korvale::essai
