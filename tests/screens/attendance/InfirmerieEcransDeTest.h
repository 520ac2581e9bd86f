#pragma once
// The infirmary lists' tests: students, medical records and their informations, symptoms, acts and
// visits over a school year, with the selection-list window's session (ListeSelectionDeTest.h).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorTexteLong.h"
#include "domain/schoollife/KorActeMedical.h"
#include "domain/schoollife/KorDossierMedical.h"
#include "domain/schoollife/KorInfoMedicale.h"
#include "domain/schoollife/KorPassageInfirmerie.h"
#include "domain/schoollife/KorRelationDossierInfoMedical.h"
#include "domain/schoollife/KorSymptomeMedical.h"
#include "platform/AffichageMessage.h"
#include "screens/general/EcnLstSelection.h"
#include "screens/general/RegistresFiches.h"
#include "tests/domain/reference/ServiceDeTest.h"
#include "tests/screens/general/ListeSelectionDeTest.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"

namespace korvale::essai {

class InfirmerieEcransDeTest : public ScolariteDeTest, public SessionListeSelectionDeTest {
 protected:
  void AvantBase() override {
    ScolariteDeTest::AvantBase();
    InitialiserTexteLong();
    InitialiserDossierMedical();
    InitialiserInfoMedicale();
    InitialiserRelationDossierInfoMedical();
    InitialiserSymptomeMedical();
    InitialiserActeMedical();
    InitialiserPassageInfirmerie();
  }
  void SetUp() override {
    ScolariteDeTest::SetUp();
    TParametresBase& p = ParametresBase();
    p.DebutAnneeScolaire = JourScolaire(9, 2);
    p.FinAnneeScolaire = JourScolaire(7, 4);
    OuvrirSessionListeSelection();
  }
  void TearDown() override {
    FermerSessionListeSelection();
    ScolariteDeTest::TearDown();
  }

  // A medical record linked to nothing yet, carrying `infos`.
  static uint32_t Dossier(const std::vector<uint32_t>& infos) {
    EXPECT_TRUE(CreerDossierMedical("", 0));
    const uint32_t dossier = TableDossierMedical().NumeroCourant();
    if (!infos.empty()) {
      EXPECT_TRUE(CreerRelationsDossierInfoMedical(dossier, infos, 0));
    }
    return dossier;
  }
  // The information of that kind and label (created when the base has none).
  static uint32_t Info(uint8_t genre, const std::string& libelle, bool alimentaire = false) {
    if (RechercherInfoMedicaleParLibelle(libelle, genre)) return TableInfoMedicale().NumeroCourant();
    EXPECT_TRUE(CreerInfoMedicale(genre, libelle, alimentaire, 0)) << libelle;
    return TableInfoMedicale().NumeroCourant();
  }
  static TFicheListeSelection& Fiche(TSessionHeadless& x) { return FicheListeSelectionScript(x); }
  static void Cliquer(TSessionHeadless& x, int32_t col, int32_t row) { CliquerListeSelection(x, col, row); }
  // A double click on a data cell: the list edits it (a tick turned over, a flag, a label).
  static void DoubleCliquer(TSessionHeadless& x, int32_t col, int32_t row) {
    TLumStringList& l = Fiche(x).Liste();
    x.advance(600);
    const TRect r = l.DonnerRectCellule(col, row);
    x.doubleClick(&l, {r.Left + 5, r.Top + 5});
  }
};

}  // namespace korvale::essai
