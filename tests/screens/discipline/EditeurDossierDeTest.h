#pragma once
// The dossier place and subject editors' tests: the school-life test base with the components,
// the selection-list window registered, a headless session whose scripts drive the modal window,
// and a message box that keeps the messages and answers yes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/AffichageMessage.h"
#include "screens/general/EcnLstSelection.h"
#include "screens/general/RegistresFiches.h"
#include "tests/screens/discipline/VieScolaireDeTest.h"
#include "tests/screens/general/ListeSelectionDeTest.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"

namespace korvale::essai {

// A combo's items as (text, object).
inline std::vector<std::pair<std::string, intptr_t>> ItemsCombo(TComboBox& c) {
  std::vector<std::pair<std::string, intptr_t>> v;
  for (int i = 0; i < c.Items().Count(); ++i) v.push_back({c.Items()[i], c.Items().Objects(i)});
  return v;
}

class EditeurDossierDeTest : public DossiersDeTest, public SessionListeSelectionDeTest {
 protected:
  void SetUp() override {
    DossiersDeTest::SetUp();
    OuvrirSessionListeSelection();
  }
  void TearDown() override {
    FermerSessionListeSelection();
    DossiersDeTest::TearDown();
  }
  static TFicheListeSelection& Fiche(TSessionHeadless& x) { return FicheListeSelectionScript(x); }
  static void Cliquer(TSessionHeadless& x, int32_t col, int32_t row) { CliquerListeSelection(x, col, row); }
  // Types `texte` in the creation row's cell of column `col` (the row under the title).
  void SaisirCreation(const char* nom, int32_t col, const std::string& texte) {
    SaisirListeSelection(*session, nom, col, 1, texte);
  }
  // Clicks "Valider" with one row selected.
  void Valider() {
    session->script("valider", [](TSessionHeadless& x) {
      TFicheListeSelection& f = Fiche(x);
      ASSERT_EQ(f.Liste().DonnerNombreLignesSelectionnees(), 1);
      EXPECT_TRUE(f.BtnValider->Enabled());
      x.click("BtnValider");
    });
  }

};

}  // namespace korvale::essai
