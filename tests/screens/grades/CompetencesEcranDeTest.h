#pragma once
// The competence screens' tests: the whole domain started once per suite through its production
// installer, a new base per test, and a small school: class 3A in trimesters with students
// ALLAIN, BRUN and CARON, class 3B in semesters with DUPONT, teachers MARTIN and PETIT, MARTIN's
// English service in each class, and the three special pillars (created when the base lacks
// them), each with two elements of two competences. The connected teacher is put back to none
// after each test.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "domain/competences/KorCompetence.h"
#include "domain/competences/KorElementPilierDeCompetence.h"
#include "domain/competences/KorPilierDeCompetence.h"
#include "domain/competences/KorRelationEleveCompetence.h"
#include "domain/competences/KorRelationElevePilierDeCompetence.h"
#include "domain/competences/OrdresKor_Competences.h"
#include "domain/competences/TraitementsKor_RelationsPiliers.h"
#include "domain/reference/KorService.h"
#include "domain/reference/KorServiceOperations.h"
#include "domain/reference/KorTexteLong.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveCreation.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorProfesseur.h"
#include "tests/domain/structure/DomaineEntierDeTest.h"
#include "tests/netbase/FormatterEssai.h"
#include "users/DroitsSession.h"

namespace korvale::essai {

class CompetencesEcranDeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitialiserDomaineEntierDeTest(); }
  static void TearDownTestSuite() { FinaliserDomaine(); }
  void SetUp() override {
    base = CreerBaseDomaineDeTest(dossier / "Base.KOR");
    ASSERT_EQ(base->Enregistrer(nullptr, nullptr), nullptr);
    ASSERT_TRUE(base->OuvrirFichiers({GOF_LectureEcriture}));
    ModifierProfesseurConnecte(0);
    ASSERT_TRUE(CreerClasse("3A"));
    classeA = TableClasse().NumeroCourant();
    ASSERT_TRUE(CreerClasse("3B"));
    classeB = TableClasse().NumeroCourant();
    ASSERT_TRUE(ModifierNotationClasse(2));
    for (const char* nom : {"ALLAIN", "BRUN", "CARON"}) {
      ASSERT_TRUE(CreerEleve(nom, "Lea", classeA, 40000));
      eleves.push_back(TableEleve().NumeroCourant());
    }
    ASSERT_TRUE(CreerEleve("DUPONT", "Max", classeB, 40000));
    eleveB = TableEleve().NumeroCourant();
    ASSERT_TRUE(CreerProfesseur("MARTIN", "Claire"));
    martin = TableProfesseur().NumeroCourant();
    ASSERT_TRUE(CreerProfesseur("PETIT", "Jean"));
    petit = TableProfesseur().NumeroCourant();
    ASSERT_TRUE(CreerMatiere("ANGLAIS", "Anglais LV1", 0, false, 0));
    for (auto [classe, service] : {std::pair{classeA, &serviceA}, std::pair{classeB, &serviceB}}) {
      TArticleService a;
      InitialiserArticleService(a);
      a.Matiere = TableMatiere().NumeroCourant();
      a.Professeur = martin;
      a.Classe = classe;
      ASSERT_TRUE(CreerService(a, {}, false));
      *service = TableService().NumeroCourant();
    }
    using P = TParametragePilierDeCompetence;
    for (auto [pilier, nom] : {std::pair{&b2iCollege, P::NomPilierB2ICollege()},
                               std::pair{&b2iLycee, P::NomPilierB2ILycee()}, std::pair{&a2, P::NomPilierLVEA2()}}) {
      *pilier = TPilierDeCompetence::RechercherParNom(nom);
      if (*pilier == 0) {
        ASSERT_TRUE(CreerPilierDeCompetence("Pilier " + nom, nom));
        *pilier = TablePilierDeCompetence().NumeroCourant();
      }
      for (int32_t e = 1; e <= 2; ++e) {
        const uint32_t element = Element(*pilier, e, "Domaine " + std::to_string(e));
        ASSERT_NE(element, 0u);
        for (int32_t c = 1; c <= 2; ++c) {
          const uint32_t competence = Competence(element, c, "Item " + std::to_string(e) + "." + std::to_string(c));
          ASSERT_NE(competence, 0u);
          competences[*pilier].push_back(competence);
        }
      }
    }
  }
  void TearDown() override {
    ModifierProfesseurConnecte(0);
    base.reset();
  }
  static uint32_t Element(uint32_t pilier, int32_t ordre, const std::string& libelle) {
    TArticleElementPilierDeCompetence a{};
    a.Parent = pilier;
    a.Ordre = ordre;
    a.Libelle = NouveauTexte(libelle);
    return CreerElementPilierDeCompetenceSurModele(a) ? TableElementPilierDeCompetence().NumeroCourant() : 0;
  }
  static uint32_t Competence(uint32_t element, int32_t ordre, const std::string& libelle) {
    TArticleCompetence a{};
    a.Parent = element;
    a.Ordre = ordre;
    a.Libelle = NouveauTexte(libelle);
    return CreerCompetenceSurModele(a) ? TableCompetence().NumeroCourant() : 0;
  }
  static uint32_t NouveauTexte(const std::string& texte) { return CreerChaineTexteLong(texte); }
  // The student's relation with the pillar (created when missing).
  uint32_t RelationPilier(uint32_t eleve, uint32_t pilier, uint32_t service = 0) {
    if (const uint32_t r = TRelationElevePilierDeCompetence::Rechercher(eleve, pilier)) return r;
    EXPECT_TRUE(CreerRelationElevePilierDeCompetence(eleve, pilier, service));
    return TRelationElevePilierDeCompetence::Rechercher(eleve, pilier);
  }
  // Competence `i` of the pillar, in (element, competence) order.
  uint32_t C(uint32_t pilier, size_t i) { return competences[pilier].at(i); }

  TDossierEssai dossier{"competencesecran"};
  PBaseDomaineDeTest base;
  uint32_t classeA = 0, classeB = 0, eleveB = 0, martin = 0, petit = 0;
  uint32_t serviceA = 0, serviceB = 0;  // MARTIN's English of each class
  std::vector<uint32_t> eleves;
  uint32_t b2iCollege = 0, b2iLycee = 0, a2 = 0;
  std::map<uint32_t, std::vector<uint32_t>> competences;
};

}  // namespace korvale::essai
