#pragma once
// A base with teachers, classes, groups, subjects and the correspondence table, as the imports'
// correspondence steps need it; the hooks the tables install are put back at the end, and the
// correspondence window's and the import's shared state emptied.
#include "domain/reference/KorCorrespondance.h"
#include "domain/reference/KorDiscipline.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "exchange/bases/EntitesARapprocher.h"
#include "exchange/bases/FicheCorrespondanceLum.h"
#include "network/orders/NetTraitement.h"
#include "tests/domain/structure/ProfesseurDeTest.h"

namespace korvale::essai {

class CorrespondancesDeTest : public ProfesseurDeTest {
 protected:
  void InitialiserTables() override {
    crochetsClasse_ = CrochetsClasse();
    crochetsGroupe_ = CrochetsGroupe();
    crochetsMatiere_ = CrochetsMatiere();
    ProfesseurDeTest::InitialiserTables();
    InitialiserClasse();
    InitialiserGroupe();
    InitialiserMatiere();
    InitialiserCorrespondance();
  }
  void TearDown() override {
    DetruireTablesImportation();
    LibererListeCorrespondancesEnAttente();
    ServicesImportEntites().Usage.Vider();
    ServicesFicheCorrespondance().Executer.Vider();
    EtatImportEntites() = {};
    ProfesseurDeTest::TearDown();
    for (uint32_t famille : {0x0E0000u, 0x130000u, 0x140000u, 0x150000u, 0x170000u, 0x4B0000u})
      EnregistrerFamilleRequetes(famille, 0, nullptr);
    CrochetsClasse() = crochetsClasse_;
    CrochetsGroupe() = crochetsGroupe_;
    CrochetsMatiere() = crochetsMatiere_;
  }

 private:
  TCrochetsClasse crochetsClasse_;
  TCrochetsGroupe crochetsGroupe_;
  TCrochetsMatiere crochetsMatiere_;
};

}  // namespace korvale::essai
