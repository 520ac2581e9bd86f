#pragma once
// The set-up of the punishment tests: the course tests' base (teachers, classes, subjects,
// courses) with the students, the staff, the punishment natures, punishments and schedules
// registered, the class memberships unit started (a student given a class is put in it for the
// whole school year, as the program does), a yes-answering message box and a wall clock the test
// sets. Hooks are put back after each test. Process-wide state: one test at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/reference/KorAgent.h"
#include "domain/reference/KorRelationCoursProfesseur.h"
#include "domain/schoollife/KorNaturePunition.h"
#include "domain/schoollife/KorProgrammationPunition.h"
#include "domain/schoollife/KorPunition.h"
#include "domain/structure/KorEleve.h"
#include "network/transport/HorlogeTransport.h"
#include "platform/AffichageMessage.h"
#include "tests/domain/reference/AppartenancesDeTest.h"
#include "tests/domain/structure/CoursDeTest.h"

namespace korvale::essai {

// The message box: answers `reponse`, keeps the messages.
struct TAfficheurEssai : IAfficheurMessages {
  int32_t reponse = reponseOui;
  std::vector<std::string> messages;
  int32_t Afficher(const std::string& message, const std::string&, int32_t, uint32_t) override {
    messages.push_back(message);
    return reponse;
  }
  void AfficherDiffere(const std::string&, const std::string&, int32_t, uint8_t) override {}
};
struct THorlogeEssai : IHorlogeMurale {
  TDateTime maintenant = 0;
  TDateTime Maintenant() const override { return maintenant; }
};

class PunitionsDeTest : public CoursDeTest {
 protected:
  void InitialiserTables() override {
    services_ = ServicesEleve();
    crochetsPunition_ = CrochetsPunition();
    CoursDeTest::InitialiserTables();
    InitialiserEleve();
    InitialiserAgent();
    InitialiserPunition();
    AppartenancesDeTest::Demarrer();
    DefinirAfficheurMessages(&afficheur);
    DefinirHorlogeCalendrier(&horloge);
  }
  void TearDown() override {
    DefinirAfficheurMessages(nullptr);
    DefinirHorlogeCalendrier(nullptr);
    CoursDeTest::TearDown();
    for (uint32_t famille : {0x2A0000u, 0x610000u, 0x8C0000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
    OublierRequetesEleve();
    ServicesEleve() = services_;
    CrochetsPunition() = crochetsPunition_;
  }
  // A student's record number (in `classe` over the school year when given).
  uint32_t Eleve(const std::string& nom, uint32_t classe = 0) {
    TArticleEleve a;
    InitialiserArticleEleve(a);
    a.Nom.Ecrire(nom);
    a.Prenom.Ecrire("Paul");
    a.DateNaissance = 40000;
    const uint32_t eleve = TableEleve().Creer(reinterpret_cast<const uint8_t*>(&a)) ? TableEleve().NumeroCourant() : 0;
    if (classe != 0) {
      EXPECT_TRUE(AppartenancesDeTest::Inscrire(eleve, classe));
    }
    return eleve;
  }
  static uint32_t Agent(const std::string& nom) { return CreerAgent(nom, "Jean") ? TableAgent().NumeroCourant() : 0; }
  static uint32_t Nature(uint8_t genre) {
    CreerArticlesParDefautNaturePunition();
    return DonnerNaturePunitionDuGenre(genre);
  }
  static TArticlePunition Modele(uint32_t eleve, uint32_t nature, TDateTime date = 46000) {
    TArticlePunition p{};
    p.NumeroEleve = eleve;
    p.NumeroNaturePunition = nature;
    p.DateDemande = date;
    return p;
  }
  // The new punishment's record number, 0 when refused.
  static uint32_t Punition(const TArticlePunition& p, bool selonCours = false) {
    return CreerPunition(p, selonCours, 0) ? TablePunition().NumeroCourant() : 0;
  }
  static TArticlePunition Lire(uint32_t punition) { return CopiePunition(punition); }
  static TArticleProgrammationPunition Programmation(uint32_t programmation) {
    return CopieArticle<TArticleProgrammationPunition>(TableProgrammationPunition(), programmation);
  }

  TAfficheurEssai afficheur;
  THorlogeEssai horloge;

 private:
  TServicesEleve services_;
  TCrochetsPunition crochetsPunition_;
  AppartenancesDeTest appartenances_;
};

}  // namespace korvale::essai
