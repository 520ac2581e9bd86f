#pragma once
// The set-up of the lateness tests: the absence tests' base with the absence operations, the
// lateness reasons and the lateness registered, their hooks put back after each test, and helpers
// that make reasons and lateness and read what an order answered. Process-wide state: one test at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/orders/KorOrdreReseau.h"
#include "foundation/objects/Resultat.h"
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

  // The message of an order's failure (empty on success); the order freed.
  static std::string Echec(TOrdreReseauKorVale* ordre) {
    const bool ok = ordre->ExecuterAvecSucces();
    std::string message = ok || ordre->ResultatTraiter() == nullptr ? "" : ordre->ResultatTraiter()->DonnerMessage();
    ordre->Free();
    return message;
  }
  // The messages under an order's result (its sub-results); the order freed.
  static std::vector<std::string> SousMessages(TOrdreReseauKorVale* ordre) {
    ordre->ExecuterAvecSucces();
    std::vector<std::string> messages;
    if (TResultat* r = ordre->ResultatTraiter())
      for (int32_t i = 0; i < r->NombreSousResultats(); ++i) messages.push_back(r->SousResultat(i)->DonnerMessage());
    ordre->Free();
    return messages;
  }
  TRestaurationCrochets<TCrochetsRetard> crochetsRetard{CrochetsRetard()};
  TRestaurationCrochets<TCrochetsMotifRetard> crochetsMotifsRetard{CrochetsMotifRetard()};
  TRestaurationCrochets<TCrochetsCalendrier> crochetsCalendrier{CrochetsCalendrier()};
};

}  // namespace korvale::essai
