// The GEP sequence correspondence's test base: a day of 20 places of 30 minutes from 08h00 (the
// last ending at 18h00), the import's table of sequences without correspondence, and the
// sequence reader handing it what it cannot map. Shared by the controller's and the screen's
// tests.
#pragma once

#include <gtest/gtest.h>

#include "domain/reference/KorSequence.h"
#include "exchange/bases/CorrespondanceSequences.h"
#include "netbase/FormatterEssai.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "tests/domain/reference/JourneeDeTest.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "tests/platform/AfficheurMessagesDeTest.h"

namespace korvale::essai {

class TSequencesGEPDeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PreparerDomaineDeTest();
    InitialiserSequence();
    base = CreerBaseDomaineDeTest(dossier / "Base.KOR");
    DefinirJourneeDeVingtPlaces();
    sauves = DonnerServicesCorrespondanceSequences();
    InstallerCorrespondanceSequences();
    CreerTableSequencesGEPNonComprises();
  }
  void TearDown() override {
    DefinirAfficheurMessages(nullptr);
    DetruireTableSequencesGEPNonComprises();
    DonnerServicesCorrespondanceSequences() = sauves;
    base.reset();
    OublierDomaineDeTest();
    EnregistrerFamilleRequetes(0x4A0000, 0, nullptr);
    EnregistrerRequete(0x804A0100, 0, nullptr);
  }

  TDossierEssai dossier{"correspondance-sequences"};
  PBaseDomaineDeTest base;
  TServicesCorrespondanceSequences sauves;
};

}  // namespace korvale::essai
