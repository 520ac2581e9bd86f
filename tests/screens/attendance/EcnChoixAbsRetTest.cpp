// The chooser of the kind of attendance events shown, driven through real input.
#include "screens/attendance/EcnChoixAbsRet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/InitialisationEcrans.h"
#include "screens/attendance/EcnEtatAbsRet.h"
#include "tests/domain/schoollife/AbsencesDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/SessionHeadless.h"

namespace korvale {
namespace {

// Drives the chooser form with real key presses and compares three things: the combo, the kind
// held in the shared EtatAbsRet(), and the number of change notifications. Montrer builds and
// shows the form, with or without the infirmary entry, and leaves it in fiche, which TearDown
// deletes. The shared state outlives both form and test, so it is cleared before and after each
// one. A test that wants an earlier choice sets it before calling Montrer.
class ChoixAbsRet : public essai::AbsencesDeTest {
 protected:
  void SetUp() override {
    AbsencesDeTest::SetUp();
    CalendrierDeTest();
    InitialiserEcrans();
    EtatAbsRet() = {};
  }
  void TearDown() override {
    delete fiche;
    EtatAbsRet() = {};
    AbsencesDeTest::TearDown();
  }
  TFicheChoixAbsRet& Montrer(bool avecInfirmerie) {
    fiche = new TFicheChoixAbsRet(&Application(), avecInfirmerie);
    // Connected before Show, so a notification raised while the form opens would be counted too.
    fiche->SurChangement = [this] { ++changements; };
    fiche->Show();
    session.processMessages();
    return *fiche;
  }
  static std::vector<std::string> Items(const TComboBox& combo) {
    std::vector<std::string> items;
    for (int i = 0; i < combo.Items().Count(); ++i) items.push_back(combo.Items()[i]);
    return items;
  }
  TSessionHeadless session;
  TFicheChoixAbsRet* fiche = nullptr;
  int32_t changements = 0;
};

TEST_F(ChoixAbsRet, TheLatenessChosenByKeyboardBecomesTheKindShown) {
  TFicheChoixAbsRet& f = Montrer(true);
  EXPECT_EQ(Items(*f.CBChoixAbsRet),
            (std::vector<std::string>{"Absences et retards", "Absences", "Retards", "Absences aux repas",
                                      "Passages à l'infirmerie"}));
  EXPECT_EQ(f.CBChoixAbsRet->ItemIndex(), 0);
  f.CBChoixAbsRet->SetFocus();
  session.key(VK_DOWN);
  // Index 0 goes to 1, then 2, "Retards"; each step notifies, hence two changes.
  session.key(VK_DOWN);
  EXPECT_EQ(f.CBChoixAbsRet->Text(), "Retards");
  EXPECT_EQ(EtatAbsRet().ChoixAbsRet, carRetards);
  EXPECT_EQ(changements, 2);
  VerifierImageReference(session, f, "choix_abs_ret");
  // The kind outlives the form: a new chooser shows it.
  delete fiche;
  // TearDown deletes fiche again, so it must not keep the freed address.
  fiche = nullptr;
  EXPECT_EQ(Montrer(false).CBChoixAbsRet->Text(), "Retards");
}

TEST_F(ChoixAbsRet, AKindNotOfferedShowsTheLabelBeforeItAndStays) {
  EtatAbsRet().ChoixAbsRet = carPassagesInfirmerie;
  TFicheChoixAbsRet& f = Montrer(false);
  EXPECT_EQ(f.CBChoixAbsRet->Items().Count(), 4);
  EXPECT_EQ(f.CBChoixAbsRet->Text(), "Absences aux repas");
  EXPECT_EQ(EtatAbsRet().ChoixAbsRet, carPassagesInfirmerie);
  EXPECT_EQ(changements, 0);
  // Going up from there chooses the meal absences' neighbour, the lateness.
  f.CBChoixAbsRet->SetFocus();
  // From index 3 to index 2.
  session.key(VK_UP);
  EXPECT_EQ(EtatAbsRet().ChoixAbsRet, carRetards);
}

}  // namespace
}  // namespace korvale
