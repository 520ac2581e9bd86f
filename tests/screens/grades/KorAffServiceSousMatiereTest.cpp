#include <gtest/gtest.h>

#include "screens/general/EcnLstSelection.h"
#include "screens/general/RegistresFiches.h"
#include "screens/grades/KorAffService.h"
#include "tests/domain/grades/MoyennesDeTest.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"

namespace korvale {
namespace {

// The 6A maths service with sub-subjects "Oral" and "Ecrit", and a sub-service of "Oral"
// current.
class ChoixSousMatiere : public essai::MoyennesDeTest {
 protected:
  void SetUp() override {
    MoyennesDeTest::SetUp();
    InitialiserComposantsUI();
    EnregistrerFicheListeSelection();
    oral = CreerSM(maths, "Oral");
    ecrit = CreerSM(maths, "Ecrit");
    sous = CreerS(0, oral, prof, classe, 0, service);
    ASSERT_NE(sous, 0u);
  }
  void TearDown() override {
    LibererFichesALiberer();
    FinaliserComposantsUI();
    MoyennesDeTest::TearDown();
  }
  bool Choisir() {
    bool ok = false;
    TableService().SurReference(sous, [&] { return ok = ChoisirSousMatiere(), true; });
    return ok;
  }
  static void Cliquer(TSessionHeadless& x, int32_t row, bool double_ = false) {
    TLumStringList& l = FicheListeSelection->Liste();
    x.advance(600);
    const TRect r = l.DonnerRectCellule(0, row);
    if (double_) {
      x.doubleClick(&l, {r.Left + 5, r.Top + 5});
    } else {
      x.click(&l, {r.Left + 5, r.Top + 5});
    }
  }
  static uint32_t NombreSousMatieres(uint32_t matiere) {
    uint32_t n = 0;
    ParcourirSousMatieresDeLaMatiere(matiere, [&] { return ++n, false; });
    return n;
  }
  uint32_t Matiere(uint32_t s) {
    uint32_t m = 0;
    TableService().SurReference(s, [&] { return m = ServiceCourant().Matiere, true; });
    return m;
  }
  TSessionHeadless s;
  uint32_t oral = 0, ecrit = 0, sous = 0;
};

// A new name typed on the creation row and Enter is created and listed; an existing one gives
// the message and creates nothing; Escape during the entry keeps the window.
TEST_F(ChoixSousMatiere, TheCreationRowCreatesNewNamesOnly) {
  s.script("creation", [](TSessionHeadless& x) {
    EXPECT_EQ(FicheListeSelection->NombreLignes, 2);
    Cliquer(x, 1);
  });
  s.script("nom", [](TSessionHeadless& x) {
    x.typeText("Calcul");
    x.key(VK_RETURN);
  });
  s.script("existante", [](TSessionHeadless& x) {
    EXPECT_EQ(FicheListeSelection->NombreLignes, 3);
    Cliquer(x, 1);
  });
  s.script("nom existant", [](TSessionHeadless& x) {
    x.typeText("oral");
    x.key(VK_RETURN);
  });
  s.scriptResult(mrOk);  // the message
  s.script("echap", [](TSessionHeadless& x) {
    EXPECT_EQ(FicheListeSelection->NombreLignes, 3);
    Cliquer(x, 1);
  });
  s.script("entree annulee", [](TSessionHeadless& x) {
    x.typeText("Bidon");
    x.key(VK_ESCAPE);
  });
  s.script("toujours la", [](TSessionHeadless& x) {
    EXPECT_TRUE(FicheListeSelection->Visible());
    EXPECT_TRUE(FicheListeSelection->BtnAnnuler->Cancel);
    x.click("BtnAnnuler");
  });
  EXPECT_FALSE(Choisir());
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(NombreSousMatieres(maths), 3u);
  EXPECT_TRUE(RechercherSousMatiere(maths, "Calcul"));
  EXPECT_EQ(Matiere(sous), oral);
}

// A double click on a sub-subject makes it the service's and closes the window with OK.
TEST_F(ChoixSousMatiere, ADoubleClickChoosesTheSubSubject) {
  s.script("double clic", [](TSessionHeadless& x) {
    Cliquer(x, FicheListeSelection->Liste().FixedRows(), true);  // "Ecrit", first in name order
  });
  EXPECT_TRUE(Choisir());
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(Matiere(sous), ecrit);
}

}  // namespace
}  // namespace korvale
