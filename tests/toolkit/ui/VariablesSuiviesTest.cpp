#include "toolkit/ui/VariablesSuivies.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/SessionHeadless.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {
namespace {

class TFicheEssai : public TForm {
 public:
  using TForm::TForm;
};

// A screen's globals, as the screens define them: a form at namespace scope, one as a class's own
// instance, a host window and a control inside it.
TFicheEssai* FicheSuivie = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheSuivie);
TWinControl* HoteSuivi = nullptr;
TControl* ControleSuivi = nullptr;
KORVALE_VARIABLE_SUIVIE(HoteSuivi);
KORVALE_VARIABLE_SUIVIE(ControleSuivi);
struct TEcranEssai {
  static TFicheEssai* Instance;
};
TFicheEssai* TEcranEssai::Instance = nullptr;
KORVALE_VARIABLE_SUIVIE(TEcranEssai::Instance);
TFicheEssai* FicheNonSuivie = nullptr;

class VariablesSuivies : public ::testing::Test {
 protected:
  void TearDown() override {
    // Whatever a case left, no global names a form of a finished case.
    delete FicheSuivie;
    delete TEcranEssai::Instance;
    FicheSuivie = TEcranEssai::Instance = nullptr;
    HoteSuivi = nullptr;
    ControleSuivi = nullptr;
  }
  std::optional<TSessionHeadless> session{std::in_place};
};

// Every way a component goes: freed itself, by its owner, by the parent it stands in, by the
// application's end of a session. Each followed variable that named it is null after; a variable
// that is not followed keeps the freed address, as every variable did before.
TEST_F(VariablesSuivies, AFreedComponentLeavesNoFollowedVariableOnIt) {
  // Freed itself.
  FicheSuivie = new TFicheEssai(&Application());
  TEcranEssai::Instance = FicheSuivie;
  delete FicheSuivie;
  EXPECT_EQ(FicheSuivie, nullptr);
  EXPECT_EQ(TEcranEssai::Instance, nullptr);

  // By its owner.
  auto* proprietaire = new TComponent(nullptr);
  FicheSuivie = new TFicheEssai(proprietaire);
  FicheNonSuivie = FicheSuivie;
  delete proprietaire;
  EXPECT_EQ(FicheSuivie, nullptr);
  EXPECT_NE(FicheNonSuivie, nullptr);
  FicheNonSuivie = nullptr;

  // A control freed with the window it stands in, that window owned by another form.
  auto* fiche = new TFicheEssai(&Application());
  auto* panneau = new TPanel(fiche);
  panneau->SetParent(fiche);
  auto* bouton = new TButton(fiche);
  bouton->SetParent(panneau);
  HoteSuivi = panneau;
  ControleSuivi = bouton;
  delete panneau;
  EXPECT_EQ(HoteSuivi, nullptr);
  EXPECT_EQ(ControleSuivi, nullptr);
  delete fiche;

  // The application freeing the forms it still owns when its session ends.
  FicheSuivie = new TFicheEssai(&Application());
  TEcranEssai::Instance = new TFicheEssai(&Application());
  session.reset();
  EXPECT_EQ(FicheSuivie, nullptr);
  EXPECT_EQ(TEcranEssai::Instance, nullptr);
}

// Only the freed component's variables go: another form, and a variable that names a new form
// since, keep theirs.
TEST_F(VariablesSuivies, OtherComponentsKeepTheirVariables) {
  auto* premiere = new TFicheEssai(&Application());
  FicheSuivie = premiere;
  TEcranEssai::Instance = new TFicheEssai(&Application());
  auto* panneau = new TPanel(premiere);
  HoteSuivi = panneau;
  delete TEcranEssai::Instance;
  EXPECT_EQ(TEcranEssai::Instance, nullptr);
  EXPECT_EQ(FicheSuivie, premiere);
  EXPECT_EQ(HoteSuivi, panneau);
  // The variable moved on to a new form before the old one went.
  FicheSuivie = new TFicheEssai(&Application());
  delete premiere;
  EXPECT_NE(FicheSuivie, nullptr);
  EXPECT_EQ(FicheSuivie->Owner(), &Application());
  EXPECT_EQ(HoteSuivi, nullptr);   // the panel went with its owner
}

// While a form is freed, what runs meanwhile (its own end, a subscriber told of it) still finds it
// in its variable; a new form made there then stays.
TEST_F(VariablesSuivies, TheVariableNamesTheFormUntilItsEndAndKeepsAFormMadeMeanwhile) {
  std::vector<std::string> vus;
  FicheSuivie = new TFicheEssai(&Application());
  FicheSuivie->OnDestroy = [&vus](TComponent* sender) {
    vus.push_back(FicheSuivie == sender ? "named" : "not named");
  };
  delete FicheSuivie;
  EXPECT_EQ(vus, (std::vector<std::string>{"named"}));
  EXPECT_EQ(FicheSuivie, nullptr);

  FicheSuivie = new TFicheEssai(&Application());
  TFicheEssai* remplacante = nullptr;
  FicheSuivie->OnDestroy = [&remplacante](TComponent*) { FicheSuivie = remplacante = new TFicheEssai(&Application()); };
  delete FicheSuivie;
  ASSERT_NE(remplacante, nullptr);
  EXPECT_EQ(FicheSuivie, remplacante);
}

TEST_F(VariablesSuivies, AVariableIsFollowedOnceAndCanBeLeft) {
  EXPECT_TRUE(VariableSuivie(&FicheSuivie));
  EXPECT_TRUE(VariableSuivie(&TEcranEssai::Instance));
  EXPECT_FALSE(VariableSuivie(&FicheNonSuivie));
  const int32_t n = NombreVariablesSuivies();
  EXPECT_FALSE(SuivreVariable(FicheSuivie));
  EXPECT_FALSE(SuivreVariable(TVariableSuivie{}));
  EXPECT_EQ(NombreVariablesSuivies(), n);

  TFicheEssai* locale = nullptr;
  ASSERT_TRUE(SuivreVariable(locale));
  locale = new TFicheEssai(&Application());
  delete locale;
  EXPECT_EQ(locale, nullptr);
  EXPECT_TRUE(OublierVariable(&locale));
  EXPECT_FALSE(OublierVariable(&locale));
  EXPECT_EQ(NombreVariablesSuivies(), n);
}

}  // namespace
}  // namespace korvale
