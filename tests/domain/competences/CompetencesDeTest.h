#pragma once
// The competence tests' set-up: the student set-up (EleveDeTest.h) with the long texts, the
// periods (nine default periods in the new base), the referential and the evaluations
// registered. Helpers build the referential through its orders and check coded results.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "domain/competences/KorCompetence.h"
#include "domain/competences/KorElementPilierDeCompetence.h"
#include "domain/competences/KorPilierDeCompetence.h"
#include "domain/competences/KorRelationEleveCompetence.h"
#include "domain/competences/OrdresKor_Competences.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorTexteLong.h"
#include "tests/domain/structure/EleveDeTest.h"

namespace korvale::essai {

class Competences : public Eleve {
 protected:
  void AvantBase() override {
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    InitialiserTexteLong();
    InitialiserPeriode();
    InitialiserReferentielCompetences();
    InitialiserRelationEleveCompetence();
    AvantBaseCompetences();
  }
  virtual void AvantBaseCompetences() {}

  // The record number of a new pillar, 0 when refused.
  uint32_t Pilier(const std::string& nom, const std::string& libelle = "Libell\xE9") {
    return CreerPilierDeCompetence(libelle, nom) ? TablePilierDeCompetence().NumeroCourant() : 0;
  }
  uint32_t Element(uint32_t pilier, int32_t ordre, const std::string& code = "", IPtr<IResultatParCode>* r = nullptr) {
    TArticleElementPilierDeCompetence a{};
    a.Parent = pilier;
    a.Ordre = ordre;
    a.Code.Ecrire(code);
    return CreerElementPilierDeCompetenceSurModele(a, 0, r) ? TableElementPilierDeCompetence().NumeroCourant() : 0;
  }
  uint32_t Competence(uint32_t element, int32_t ordre, const std::string& code = "") {
    TArticleCompetence a{};
    a.Parent = element;
    a.Ordre = ordre;
    a.Code.Ecrire(code);
    return CreerCompetenceSurModele(a) ? TableCompetence().NumeroCourant() : 0;
  }
  static void VerifierCode(const IPtr<IResultatParCode>& r, uint32_t module, uint32_t code, uint32_t numero) {
    ASSERT_TRUE(r);
    EXPECT_EQ(r->DonnerCode(), module);
    EXPECT_EQ(r->DonnerCodeSecondaire(), code);
    EXPECT_EQ(r->DonnerNumero(), numero);
  }
  static void VerifierCode(TResultat* r, uint32_t module, uint32_t code, uint32_t numero) {
    auto* rc = dynamic_cast<TResultatParCode*>(r);
    ASSERT_NE(rc, nullptr);
    EXPECT_EQ(rc->DonnerCode(), module);
    EXPECT_EQ(rc->DonnerCodeSecondaire(), code);
    EXPECT_EQ(rc->DonnerNumero(), numero);
  }
  void EcrireFichier(const std::string& chemin, const std::string& texte) {
    std::ofstream(chemin, std::ios::binary) << texte;
  }
};

}  // namespace korvale::essai
