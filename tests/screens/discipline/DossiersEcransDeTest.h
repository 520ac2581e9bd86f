#pragma once
// The dossier windows' tests: the school-life test base, the UI components and the screens'
// installers started, a headless session, the follow-up rights chosen per test, and a message box
// that keeps the messages and answers yes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "database/xi/Xi.h"
#include "domain/schoollife/KorObjetDossier.h"
#include "platform/AffichageMessage.h"
#include "screens/InitialisationEcrans.h"
#include "screens/general/RegistresFiches.h"
#include "tests/screens/discipline/VieScolaireDeTest.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/lists/LumStringList.h"
#include "users/DroitsSession.h"

namespace korvale::essai {

class DossiersEcransDeTest : public DossiersDeTest, public IAfficheurMessages {
 protected:
  void SetUp() override {
    DossiersDeTest::SetUp();
    session = std::make_unique<TSessionHeadless>();
    InitialiserComposantsUI();
    InitialiserEcrans();
    DefinirAfficheurMessages(this);
    Droits(false);
    // The base's default reasons out of the way: each test makes those it shows.
    for (uint32_t n = TableObjetDossier().Nombre(); n > 0 && LirePremierXi(TableObjetDossier().Xi(), 2); --n)
      SupprimerObjetDossier();
    ASSERT_EQ(TableObjetDossier().Nombre(), 0u);
  }
  void TearDown() override {
    DefinirAfficheurMessages(nullptr);
    LibererFichesALiberer();
    TerminerEcrans();
    SuivreDroitsUtilisateurConnecte();
    FinaliserComposantsUI();
    session.reset();
    DossiersDeTest::TearDown();
  }
  // The follow-up right, with or without the right to change dossiers.
  static void Droits(bool modification) {
    TDroitsAdministration droits{};
    droits.AccesSuiviAdministratif = 1;
    droits.ModifSuiviAdministratif = modification ? 1 : 0;
    ModifierDroitsSession(droits);
  }
  int32_t Afficher(const std::string& message, const std::string&, int32_t, uint32_t) override {
    messages.push_back(message);
    return reponseOui;
  }
  void AfficherDiffere(const std::string&, const std::string&, int32_t, uint8_t) override {}

  // A click in the middle of cell (`col`, `row`) of `liste`, after the double-click delay.
  static void CliquerCellule(TSessionHeadless& x, TLumStringList& liste, int32_t col, int32_t row) {
    x.advance(600);
    const TRect r = liste.DonnerRectCellule(col, row);
    x.click(&liste, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  }

  std::unique_ptr<TSessionHeadless> session;
  std::vector<std::string> messages;
};

}  // namespace korvale::essai
