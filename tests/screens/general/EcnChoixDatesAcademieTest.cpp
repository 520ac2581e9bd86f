#include "screens/general/EcnChoixDatesAcademie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <vector>
#include <string>

#include "domain/reference/KorJourFerie.h"
#include "domain/reference/KorParametresBase.h"
#include "foundation/text/ModulesRessources.h"
#include "screens/general/KorAcademie.h"
#include "screens/general/RegistresFiches.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "tests/netbase/FormatterEssai.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"

namespace korvale {
namespace {

// The window over a test base of the school year 2008-2009, with "vacances.xml" holding zone A
// (Caen, the fifth academy) for that year, or no file at all.
class ChoixDatesAcademie : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserComposantsUI();
    essai::PreparerDomaineDeTest();
    InitialiserJourFerie();
    base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
    ParametresBase().DebutAnneeScolaire = D(2008, 9, 1);
    ParametresBase().FinAnneeScolaire = D(2009, 7, 4);
    DefinirRepertoireProgramme(dossier.chemin.string() + "/");
  }
  void TearDown() override {
    LibererFichesALiberer();
    DefinirRepertoireProgramme("");
    base.reset();
    essai::OublierDomaineDeTest();
    EnregistrerFamilleRequetes(0x3E0000, 0, nullptr);
    EnregistrerRequete(0x803E0100, 0, nullptr);
    FinaliserComposantsUI();
  }
  void EcrireVacances() {
    std::ofstream(dossier / "vacances.xml", std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><calendrier><zone libelle=\"A\">"
           "<vacances debut=\"2008-10-25\" fin=\"2008-11-06\"/><vacances debut=\"2008-12-20\" fin=\"2009-01-05\"/>"
           "<vacances debut=\"2009-02-14\" fin=\"2009-03-02\"/><vacances debut=\"2009-04-11\" fin=\"2009-04-27\"/>"
           "</zone></calendrier>";
  }
  static TDateTime D(int32_t a, int32_t m, int32_t j) { return EncoderDate(a, m, j); }
  static TFicheChoixDatesAcademie& Fiche(TSessionHeadless& x) {
    return x.find<TFicheChoixDatesAcademie>("FicheChoixDatesAcademie");
  }

  essai::TDossierEssai dossier{"choixdatesacademie"};
  essai::PBaseDomaineDeTest base;
  TSessionHeadless s;
};

TEST_F(ChoixDatesAcademie, Snapshot) {
  EcrireVacances();
  TFicheChoixDatesAcademie f(&Application());
  f.Show();
  s.processMessages();
  EXPECT_EQ(f.ComboBoxAcademie->Items().Count(), 35);
  EXPECT_FALSE(f.CheckBoxVacancesZone->Checked());  // Aix-Marseille is zone B: absent from the file
  f.ComboBoxAcademie->SetItemIndex(4);                // Caen, zone A
  f.CheckBoxVacancesZone->SetChecked(true);
  f.MettreAJourFiche();
  EXPECT_TRUE(f.CheckBoxVacancesZone->Checked());
  s.processMessages();
  VerifierImageReference(s, f, "choix_dates_academie");
}

// Without the file the academy box cannot stay ticked, and ticking it says why; the national
// holidays alone still validate.
TEST_F(ChoixDatesAcademie, WithoutTheFileOnlyTheNationalHolidaysAreFilled) {
  s.script("fiche", [](TSessionHeadless& x) {
    auto& f = Fiche(x);
    EXPECT_FALSE(f.CheckBoxVacancesZone->Checked());
    EXPECT_TRUE(f.BtnValider->Enabled());
    x.script("message", [](TSessionHeadless& y) {
      EXPECT_NE(y.topModalForm(), nullptr);
      y.click("BoutonMDBOk");
    });
    x.click("CheckBoxVacancesZone");
    EXPECT_FALSE(f.CheckBoxVacancesZone->Checked());
    x.click("CheckBoxFeriesNationaux");
    EXPECT_FALSE(f.BtnValider->Enabled());
    x.click("CheckBoxFeriesNationaux");
    EXPECT_TRUE(f.BtnValider->Enabled());
    x.click("BtnValider");
  });
  ChoisirDatesAcademie();
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(TableJourFerie().Nombre(), 11u);
  EXPECT_EQ(NombreFichesALiberer(), 1);
}

// With the file, Caen's holidays join the national ones; a second run asks whether to delete the
// holidays already there.
TEST_F(ChoixDatesAcademie, TheAcademyHolidaysOfTheFileAreFilled) {
  EcrireVacances();
  s.script("fiche", [](TSessionHeadless& x) {
    auto& f = Fiche(x);
    f.ComboBoxAcademie->SetItemIndex(4);
    f.ComboBoxAcademieChange();
    f.CheckBoxVacancesZone->SetChecked(true);
    f.MettreAJourFiche();
    EXPECT_TRUE(f.CheckBoxVacancesZone->Checked());
    x.click("BtnValider");
  });
  ChoisirDatesAcademie();
  EXPECT_TRUE(EstJourFerie(D(2008, 10, 26)));
  EXPECT_TRUE(EstJourFerie(D(2009, 4, 13)));
  EXPECT_FALSE(EstJourFerie(D(2008, 10, 25)));
  const uint32_t nombre = TableJourFerie().Nombre();

  s.script("fiche", [](TSessionHeadless& x) {
    auto& f = Fiche(x);
    f.ComboBoxAcademie->SetItemIndex(4);
    f.CheckBoxVacancesZone->SetChecked(true);
    f.MettreAJourFiche();
    x.script("supprimer", [](TSessionHeadless& y) { y.click("BoutonMDBCancel"); });
    x.click("BtnValider");
  });
  ChoisirDatesAcademie();
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(TableJourFerie().Nombre(), nombre);
}

// The radio buttons of a window, in the order of their Tag (the message panel's choices, from 1).
void Radios(TWinControl* w, std::vector<TRadioButton*>& radios) {
  for (int i = 0; i < w->ControlCount(); ++i) {
    if (auto* r = dynamic_cast<TRadioButton*>(w->Controls(i))) radios.push_back(r);
    if (auto* sous = dynamic_cast<TWinControl*>(w->Controls(i))) Radios(sous, radios);
  }
  std::sort(radios.begin(), radios.end(), [](TRadioButton* a, TRadioButton* b) { return a->Tag < b->Tag; });
}

// The question before the national holidays: yes hands back the radio chosen, no leaves it.
TEST_F(ChoixDatesAcademie, TheQuestionKeepsTheChoiceOfItsRadioButtons) {
  const struct {
    size_t radio;  // 0 delete, 1 keep
    const char* bouton;
    int32_t reponse;
    bool supprimer;
  } cas[] = {{1, "BoutonMDBYes", 6, false}, {0, "BoutonMDBYes", 6, true}, {1, "BoutonMDBNo", 7, true}};
  for (const auto& c : cas) {
    s.script("question", [&c](TSessionHeadless& x) {
      std::vector<TRadioButton*> radios;
      Radios(x.topModalForm(), radios);
      ASSERT_EQ(radios.size(), 2u);
      EXPECT_TRUE(radios[0]->Checked());
      x.click(radios[c.radio]);
      x.click(c.bouton);
    });
    bool supprimer = true;
    EXPECT_EQ(ConfirmerCalculJoursFeries("Calculer :", "Supprimer.", "Garder.", supprimer), c.reponse) << c.radio;
    EXPECT_EQ(supprimer, c.supprimer) << c.radio << c.bouton;
  }
  EXPECT_EQ(s.pendingScripts(), 0u);
}

}  // namespace
}  // namespace korvale
