#pragma once
// The dossier tests served on loopback: students, punishments, the dossier subjects, places and
// actors, the dossiers and their elements registered (and what a test adds in
// `InitialiserTables`), the base served, the hooks those units install put back after the test.
#include <gtest/gtest.h>

#include <string>

#include "domain/orders/KorOrdreReseau.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorActeurDossier.h"
#include "domain/schoollife/KorDispense.h"
#include "domain/schoollife/KorDossier.h"
#include "domain/schoollife/KorElementDossier.h"
#include "domain/schoollife/KorLieuDossier.h"
#include "domain/schoollife/KorObjetDossier.h"
#include "domain/schoollife/KorPunition.h"
#include "domain/schoollife/KorRetard.h"
#include "domain/structure/KorEleve.h"
#include "network/orders/OrdreReseau.h"
#include "network/orders/VclClientRadirir.h"
#include "tests/domain/structure/DomaineServiDeTest.h"

namespace korvale::essai {

class DossiersServisDeTest : public DomaineServi {
 protected:
  explicit DossiersServisDeTest(const std::string& nomDossier = "dossiers-boucle") : DomaineServi(nomDossier) {}
  void SetUp() override {
    services_ = ServicesEleve();
    punition_ = CrochetsPunition();
    dossier_ = CrochetsDossier();
    absence_ = CrochetsAbsence();
    retard_ = CrochetsRetard();
    dispense_ = CrochetsDispense();
    PreparerDomaineDeTest();
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    InitialiserEleve();
    InitialiserPunition();
    InitialiserObjetDossier();
    InitialiserLieuDossier();
    InitialiserActeurDossier();
    InitialiserDossier();
    InitialiserElementDossier();
    InitialiserTables();
    ASSERT_NO_FATAL_FAILURE(Servir());
  }
  void TearDown() override {
    DomaineServi::TearDown();
    for (uint32_t famille : {0x2A0000u, 0x8C0000u, 0x840000u, 0x850000u, 0x890000u})
      EnregistrerFamilleRequetes(famille, 0, nullptr);
    OublierRequetesEleve();
    ServicesEleve() = services_;
    CrochetsPunition() = punition_;
    CrochetsDossier() = dossier_;
    CrochetsAbsence() = absence_;
    CrochetsRetard() = retard_;
    CrochetsDispense() = dispense_;
  }
  // The tables a test registers besides the dossiers'.
  virtual void InitialiserTables() {}
  // The order sent by the first client and run by the server; its result (none: success).
  TResultat* Envoyer(TOrdreReseau* ordre) {
    TBcClientRadirir composant;
    composant.AttacherTcp(&premier.tcp);
    TResultat* r = nullptr;
    EXPECT_TRUE(ExecuterBorne(boucle, [&] { r = composant.EnvoyerOrdreReseauSynchrone({premier.cnx, DestConnexion}, ordre); }));
    composant.AttacherTcp(nullptr);
    return r;
  }
  // A student's record number (0 when refused).
  static uint32_t Eleve(const std::string& nom) {
    TArticleEleve e;
    InitialiserArticleEleve(e);
    e.Nom.Ecrire(nom);
    return TableEleve().Creer(reinterpret_cast<const uint8_t*>(&e)) ? TableEleve().NumeroCourant() : 0;
  }

 private:
  TServicesEleve services_;
  TCrochetsPunition punition_;
  TCrochetsDossier dossier_;
  TCrochetsAbsence absence_;
  TCrochetsRetard retard_;
  TCrochetsDispense dispense_;
};

}  // namespace korvale::essai
