/*
 * Opens a report-card page in a headless session on top of the school's data, and takes it all
 * down again in reverse.
 */
#pragma once
// The report-card school with the screens' installers started, a fixture host of 1000 x 700 and
// a host window whose panel docks the report-card page.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "screens/InitialisationEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/grades/EcnAffBulletin.h"
#include "tests/screens/general/HoteEcransDeTest.h"
#include "tests/screens/general/PageEcranDeTest.h"
#include "tests/screens/grades/BulletinDeTest.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"

namespace korvale::essai {

class PageBulletinDeTest : public BulletinDeTest {
 protected:
  void SetUp() override {
    BulletinDeTest::SetUp();
    // Components and screens are initialised before the page opens, since the page is built from
    // them.
    InitialiserComposantsUI();
    InitialiserEcrans();
    OuvrirPageEcran(hote, fenetre, zone, 980, 520);
  }
  void TearDown() override {
    // The page is deactivated and pending forms are freed while window and host still exist. Lists
    // 3 and 5 are global, so a selection left there would reach the next test.
    DesactiverBulletin();
    LibererFichesALiberer();
    for (uint8_t genre : {uint8_t(3), uint8_t(5)}) ReinitialiserListeNumeros(ListesAnnexes[genre].Selection);
    fenetre.reset();
    hote.reset();
    TerminerEcrans();
    FinaliserComposantsUI();
    BulletinDeTest::TearDown();
  }
  // Replaces the list's selection, keeping the given order; an empty vector just clears it.
  static void Selectionner(uint8_t genre, const std::vector<uint32_t>& elements) {
    ReinitialiserListeNumeros(ListesAnnexes[genre].Selection);
    for (uint32_t e : elements) AjouterEnFinDeListeNumeros(e, ListesAnnexes[genre].Selection);
  }

  TSessionHeadless s;
  std::unique_ptr<THoteEcransEssai> hote;
  std::unique_ptr<TForm> fenetre;
  TPanel* zone = nullptr;
};

}  // namespace korvale::essai
