#pragma once
// The internship tests' set-up: the student base of EleveDeTest.h with the orders started and
// the internship tables registered (types, subjects, sessions and their classes, professional
// domains, companies, offers, internships, with the classes, civilities, countries and staff functions they name).
// Helpers read an order's result code and make classes.
#include <gtest/gtest.h>

#include <string>

#include "domain/orders/KorOrdreReseau.h"
#include "domain/orientation/internships/CrochetsStages.h"
#include "domain/orientation/internships/KorDomaineProfessionnel.h"
#include "domain/orientation/internships/KorEntreprise.h"
#include "domain/orientation/internships/KorMaitreDeStage.h"
#include "domain/orientation/internships/KorOffreDeStage.h"
#include "domain/orientation/internships/KorRelationSessionDeStageClasse.h"
#include "domain/orientation/internships/KorRelationStageMaitreDeStage.h"
#include "domain/orientation/internships/KorSessionDeStage.h"
#include "domain/orientation/internships/KorStage.h"
#include "domain/orientation/internships/KorSujetDeStage.h"
#include "domain/orientation/internships/KorTypeDeStage.h"
#include "domain/reference/KorCivilite.h"
#include "domain/reference/KorFonction.h"
#include "domain/reference/KorPays.h"
#include "domain/reference/KorTexteLong.h"
#include "domain/structure/KorClasse.h"
#include "netbase/VerificationArticle.h"
#include "network/orders/OrdreReseau.h"
#include "tests/domain/structure/EleveDeTest.h"

namespace korvale::essai {

class Stages : public Eleve {
 protected:
  void AvantBase() override {
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    InitialiserClasse();
    InitialiserCivilite();
    InitialiserPays();
    InitialiserFonction();
    InitialiserSujetDeStage();
    InitialiserRelationSessionDeStageClasse();
    InitialiserEntreprise();
    InitialiserOffreDeStage();
    InitialiserStage();
  }
  void TearDown() override {
    CrochetsStages() = {};
    Eleve::TearDown();
  }
  // The result's code, 0 on success.
  static uint32_t Code(bool ok, const IPtr<IResultatParCode>& r) {
    return ok || !r ? 0 : dynamic_cast<TResultatParCode*>(r.get())->DonnerCodeSecondaire();
  }
  static uint32_t Numero(const IPtr<IResultatParCode>& r) {
    return r ? dynamic_cast<TResultatParCode*>(r.get())->DonnerNumero() : 0;
  }
  // The messages of a result and of its sub-results, depth first.
  static std::string Messages(IResultat* r) {
    std::string texte = r->DonnerMessage() + "\n";
    if (auto* t = dynamic_cast<TResultat*>(r))
      for (int32_t i = 0; i < t->NombreSousResultats(); ++i) texte += Messages(t->SousResultat(i).get());
    return texte;
  }
  // The table's verification with messages (`corriger`: with its repairs).
  static IPtr<IResultat> Verifier(TTableDomaine& table, bool corriger) {
    TOptionsVerification options(OV_Globale, OptionVerification(corriger ? OV_AvecCorrection : OV_AvecMessage), false);
    return IPtr<IResultat>(table.Table()->VerifierArticles(&options));
  }
  static uint32_t Classe(const std::string& nom) { return CreerClasse(nom) ? TableClasse().NumeroCourant() : 0; }
};

// The masters' tests: the masters and their internship links registered, one company made.
class MaitresDeStage : public Stages {
 protected:
  void AvantBase() override {
    Stages::AvantBase();
    InitialiserTexteLong();
    InitialiserMaitreDeStage();
    InitialiserRelationStageMaitreDeStage();
  }
  void SetUp() override {
    Stages::SetUp();
    ASSERT_TRUE(CreerEntreprise("Garage Petit"));
    entreprise = TableEntreprise().NumeroCourant();
  }
  static TArticleMaitreDeStage Lire(uint32_t maitre) {
    return CopieArticle<TArticleMaitreDeStage>(TableMaitreDeStage(), maitre);
  }
  uint32_t entreprise = 0;
};

}  // namespace korvale::essai
