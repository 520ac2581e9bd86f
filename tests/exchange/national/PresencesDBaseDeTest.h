#pragma once
// The set-up of the attendance exchange tests: the lateness tests' base with subjects,
// exemptions and holidays registered, the test calendar (20 places a day, 2 an hour, 10 hours,
// the afternoon from place 10), a folder for the files and a message box that keeps what it
// shows. Process-wide state: one test at a time.
#include <gtest/gtest.h>

#include <string>

#include "domain/reference/KorAgent.h"
#include "domain/reference/KorFonction.h"
#include "domain/reference/KorJourFerie.h"
#include "domain/schoollife/KorActionDeSuivi.h"
#include "domain/schoollife/KorCategorieSuivi.h"
#include "domain/schoollife/KorEvenementEleve.h"
#include "domain/schoollife/KorEvenementSuivi.h"
#include "domain/schoollife/KorSuivi.h"
#include "domain/schoollife/KorDispense.h"
#include "domain/structure/KorMatiere.h"
#include "exchange/EchangesDeTest.h"
#include "messaging/letters/KorLettreType.h"
#include "messaging/sms/KorSMSType.h"
#include "tests/domain/schoollife/RetardsDeTest.h"

namespace korvale::essai {

class PresencesDBaseDeTest : public RetardsDeTest {
 protected:
  void AvantBase() override {
    crochetsMatiere = CrochetsMatiere();
    InitialiserMatiere();
    InitialiserDispense();
    InitialiserJourFerie();
    InitialiserLettreType();
    InitialiserSMSType();
    RetardsDeTest::AvantBase();
  }
  void SetUp() override {
    RetardsDeTest::SetUp();
    CalendrierDeTest();
    TGrilleHoraire& g = ParametresBase().GrilleHoraire;
    g.PlacesParJour = 20;
    g.PlacesParSemaine = 140;
    g.PlacesParHeure = 2;
    g.HeuresParJour = 10;
    g.PremierePlaceApresMidi = 10;
    ParametresBase().DureeRetardParDefaut = 5;
  }
  void TearDown() override {
    RetardsDeTest::TearDown();
    for (uint32_t famille : {0x0E0000u, 0x130000u, 0x170000u, 0x710000u, 0x3E0000u})
      EnregistrerFamilleRequetes(famille, 0, nullptr);
    CrochetsMatiere() = crochetsMatiere;
  }

  TCrochetsMatiere crochetsMatiere;
  test::TDossierEchanges sortie;
  test::TMessagesEchanges messages;
};

// The same with the follow-ups, their actions and the staff members registered.
class SuivisDBaseDeTest : public PresencesDBaseDeTest {
 protected:
  void AvantBase() override {
    crochetsAgent = CrochetsAgent();
    PresencesDBaseDeTest::AvantBase();
    InitialiserFonction();
    InitialiserAgent();
    InitialiserEvenementEleve();
    InitialiserCategorieSuivi();
    InitialiserEvenementSuivi();
    InitialiserActionDeSuivi();
    InitialiserSuivi();
  }
  void TearDown() override {
    PresencesDBaseDeTest::TearDown();
    for (uint32_t famille : {0x5F0000u, 0x610000u, 0x620000u, 0x630000u, 0x640000u, 0x650000u, 0x660000u})
      EnregistrerFamilleRequetes(famille, 0, nullptr);
    CrochetsAgent() = crochetsAgent;
  }
  static bool NouveauSuivi(uint8_t genre, uint32_t source, uint32_t envoi, uint32_t reponse, const std::string& comm) {
    TArticleSuivi s{};
    s.GenreSource = genre;
    s.Source = source;
    s.ActionEnvoi = envoi;
    s.ActionReponse = reponse;
    s.Commentaire.Ecrire(comm);
    return CreerSuivi(s);
  }
  TCrochetsAgent crochetsAgent;
  TRestaurationCrochets<TCrochetsEvenementEleve> crochetsEvenements{CrochetsEvenementEleve()};
  TRestaurationCrochets<TCrochetsSuivi> crochetsSuivi{CrochetsSuivi()};
};

}  // namespace korvale::essai
