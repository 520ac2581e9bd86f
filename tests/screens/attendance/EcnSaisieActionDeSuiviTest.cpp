// The action entry dialog of the follow-ups: the family members offered, Valider with a mandatory
// action, the selection moving between the action lists, the width without the family list, and
// the dialog's image with its four lists.
#include "screens/attendance/EcnSaisieActionDeSuivi.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "domain/reference/KorAgent.h"
#include "domain/schoollife/KorActionDeSuivi.h"
#include "domain/structure/KorEleveCreation.h"
#include "domain/structure/KorResponsable.h"
#include "domain/structure/KorResponsableOperations.h"
#include "screens/InitialisationEcrans.h"
#include "screens/general/RegistresFiches.h"
#include "tests/domain/schoollife/RetardsDeTest.h"
#include "tests/screens/attendance/GrilleAbsenceDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"

namespace korvale {
namespace {

// Each test gets a headless session, one student and two staff records. The dialog is reached
// through the global FicheSaisieActionDeSuivi, which scripts read while SaisirActionDeSuivi is
// running.
class SaisieActionSuivi : public essai::RetardsDeTest {
 protected:
  void AvantBase() override {
    RetardsDeTest::AvantBase();
    essai::InitialiserTablesSaisieGrilleDeTest();
    InitialiserResponsable();
    InitialiserAgent();
  }
  void SetUp() override {
    RetardsDeTest::SetUp();
    InitialiserComposantsUI();
    InitialiserEcrans();
    eleve = NouvelEleve("DURAND");
    // The loop leaves the staff table on the last record created, so the number read next is that
    // of BERNARD, not MARTIN.
    for (const char* nom : {"MARTIN", "BERNARD"}) ASSERT_TRUE(CreerAgent(nom, "Claire"));
    agent = TableAgent().NumeroCourant();
  }
  // Undoes SetUp in reverse: the forms go first, while the UI components still exist, and the base
  // fixture last. The global pointer is cleared so that the next test cannot reach a form of this
  // one.
  void TearDown() override {
    LibererFichesALiberer();
    FicheSaisieActionDeSuivi = nullptr;
    FinaliserComposantsUI();
    RetardsDeTest::TearDown();
  }
  // A guardian record of person 1 alone.
  void DonnerResponsable() {
    TArticleResponsable r;
    InitialiserArticleResponsable(r);
    PersonneResponsable(r, 1).Nom.Ecrire("DURAND");
    PersonneResponsable(r, 1).Prenom.Ecrire("Marc");
    ASSERT_TRUE(CreerResponsable(r));
    // The number is taken right after the creation, while the new guardian is still the current
    // record, then captured by value for the update of the student.
    const uint32_t responsable = TableResponsable().NumeroCourant();
    ASSERT_TRUE(TableEleve().SurReference(eleve, [responsable] { return ModifierResponsableEleve(responsable, false); }));
  }
  // Gives the centre of a data row in the first column. Rows count from 1 without the headers:
  // with one fixed row, row 2 is cell 2 - 1 + 1 = 2.
  static TPoint Ligne(TLumStringList& l, int32_t ligne) {
    const TRect r = l.DonnerRectCellule(0, ligne - 1 + l.FixedRows());
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  // Time moves forward before each click, so two clicks on the same row stay separate.
  static void Cliquer(TSessionHeadless& x, TLumStringList& l, int32_t ligne) {
    x.advance(600);
    x.click(&l, Ligne(l, ligne));
  }
  TSessionHeadless s;
  uint32_t eleve = 0, agent = 0;
};

TEST_F(SaisieActionSuivi, AGuardianRecordWithoutPersonTwoGivesAutreAndPersonOne) {
  EXPECT_EQ(ListerResponsablesEleveSuivi(eleve), (std::vector<TElementActionSuivi>{{0, "Autre", 0}}));
  DonnerResponsable();
  // Person 2 was left blank in the record and adds no line. The last field tells the entries
  // apart: 0 for "Autre", 1 for person 1.
  EXPECT_EQ(ListerResponsablesEleveSuivi(eleve), (std::vector<TElementActionSuivi>{{0, "Autre", 0}, {0, "DURAND", 1}}));
  // The staff, the two made here among them.
  const std::vector<TElementActionSuivi> agents = ListerAgentsSuivi();
  // Only the two names are counted, so other staff in the list do not disturb the result.
  EXPECT_EQ(std::count_if(agents.begin(), agents.end(), [](const TElementActionSuivi& a) {
              return a.Texte.find("MARTIN") != std::string::npos || a.Texte.find("BERNARD") != std::string::npos;
            }),
            2);
}

TEST_F(SaisieActionSuivi, AMandatoryActionKeepsValiderOffUntilARealActionIsChosen) {
  DonnerResponsable();
  TSaisieActionSuivi saisie;
  saisie.Commentaire = "Appel du matin";
  // The script must be queued before SaisirActionDeSuivi, which returns only once the dialog is
  // closed.
  s.script("obligatoire", [](TSessionHeadless& x) {
    TFicheSaisieActionDeSuivi& f = *FicheSaisieActionDeSuivi;
    EXPECT_FALSE(f.BoutonValider->Enabled());
    // "none" (the first response) is no action.
    Cliquer(x, *f.ListeReception, 1);
    EXPECT_FALSE(f.BoutonValider->Enabled());
    Cliquer(x, *f.ListeReception, 2);
    EXPECT_TRUE(f.BoutonValider->Enabled());
    // The same again lets it go.
    Cliquer(x, *f.ListeReception, 2);
    EXPECT_FALSE(f.BoutonValider->Enabled());
    // An outgoing action: the responses' selection empties.
    Cliquer(x, *f.ListeReception, 3);
    Cliquer(x, *f.ListeEnvoi, 1);
    EXPECT_EQ(f.ListeReception->DonnerNombreLignesSelectionnees(), 0);
    EXPECT_TRUE(f.BoutonValider->Enabled());
    // Row 1 is "Autre", so row 2 is DURAND, the name expected in Interlocuteur.
    Cliquer(x, *f.ListeResponsableEleve, 2);
    x.click(f.BoutonValider);
  });
  ASSERT_TRUE(SaisirActionDeSuivi(nullptr, true, true, true, true, eleve, saisie));
  // The first row of ListeEnvoi matches index 0 of the outgoing actions.
  EXPECT_EQ(saisie.Action, ListerActionsSuivi(true, false)[0].Numero);
  EXPECT_EQ(saisie.Interlocuteur, "DURAND");
  EXPECT_EQ(saisie.Commentaire, "Appel du matin");
  // No script left pending proves that the checks inside the dialog really ran.
  EXPECT_EQ(s.pendingScripts(), 0u);
}

TEST_F(SaisieActionSuivi, WithoutTheFamilyListTheDialogIsNarrowerByItsPanel) {
  int32_t largeurs[2] = {0, 0};
  for (const bool famille : {true, false}) {
    // The widths are captured by reference to outlive the script, famille by value for this pass.
    // Index 0 holds the width with the family list.
    s.script("largeur", [&largeurs, famille](TSessionHeadless& x) {
      largeurs[famille ? 0 : 1] = FicheSaisieActionDeSuivi->Width();
      EXPECT_EQ(FicheSaisieActionDeSuivi->PanelListeResponsableEleve->Visible(), famille);
      x.key(VK_ESCAPE);
    });
    TSaisieActionSuivi saisie;
    // Escape closes the dialog without validating, hence false.
    EXPECT_FALSE(SaisirActionDeSuivi(nullptr, true, true, famille, false, eleve, saisie));
  }
  EXPECT_EQ(largeurs[0] - largeurs[1], 212);
}

TEST_F(SaisieActionSuivi, Snapshot) {
  DonnerResponsable();
  TSaisieActionSuivi saisie;
  saisie.Agent = agent;
  // The entry also carries values in: the agent and the second outgoing action are set before
  // opening.
  saisie.Action = ListerActionsSuivi(true, false)[1].Numero;
  s.script("image", [](TSessionHeadless& x) {
    // The image is compared before Escape, while the dialog is still open.
    VerifierImageReference(x, *FicheSaisieActionDeSuivi, "saisie_action_de_suivi");
    x.key(VK_ESCAPE);
  });
  EXPECT_FALSE(SaisirActionDeSuivi(nullptr, true, true, true, false, eleve, saisie));
}

}  // namespace
}  // namespace korvale
