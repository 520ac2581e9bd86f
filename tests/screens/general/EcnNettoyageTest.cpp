/*
 * Drives the base clean-up window through a headless session: clicks and keys go to the form
 * itself, and the outcome is read back from the option record that DonnerOptionsNettoyage shares
 * with it. The fixture empties that record before and after a test, so choices do not leak into
 * the next one. Modal runs are driven by scripts queued before the call that opens the window.
 */
#include "screens/general/EcnNettoyage.h"

#include <gtest/gtest.h>

#include "domain/reference/KorParametresBase.h"
#include "netbase/domain/NettoyageBase.h"
#include "screens/general/RegistresFiches.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "tests/netbase/FormatterEssai.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"

namespace korvale {
namespace {

// The window over a base whose school year starts on Monday 4 September 2023.
class Nettoyage : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserComposantsUI();
    essai::PreparerDomaineDeTest();
    base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
    ParametresBase().DebutAnneeScolaire = EncoderDate(2023, 9, 4);
    ParametresBase().NomBase.Ecrire("COLLEGE");
    ParametresBase().LibelleAnneeScolaire.Ecrire("2023-2024");
    DonnerOptionsNettoyage() = {};
  }
  void TearDown() override {
    DonnerOptionsNettoyage() = {};
    // Forms waiting to be freed go first, while the base they were opened on still exists.
    LibererFichesALiberer();
    base.reset();
    essai::OublierDomaineDeTest();
    FinaliserComposantsUI();
  }
  essai::TDossierEssai dossier{"nettoyage"};
  essai::PBaseDomaineDeTest base;
  TSessionHeadless s;
};

TEST_F(Nettoyage, DeletingForcesAndLocksTheDependentBoxUncheckingUnlocksItStillChecked) {
  TFicheNettoyage f(&Application());
  f.Show();
  s.processMessages();
  const TOptionsNettoyage& o = DonnerOptionsNettoyage();
  struct Cas {
    TCheckBox* maitre;
    TCheckBox* force;
    // A pointer into the shared options, so the value is read afresh after the click.
    const uint8_t* option;
  } const cas[] = {{f.CBSuppressionEleve, f.CBSuppressionOptionEleve, &o.SupprimerOptionsEleves},
                   {f.CBSuppressionService, f.CBSuppressionSousService, &o.NettoyerSousServices}};
  for (const Cas& c : cas) {
    s.click(c.maitre->Name());
    EXPECT_TRUE(c.force->Checked()) << c.maitre->Name();
    EXPECT_FALSE(c.force->Enabled()) << c.maitre->Name();
    EXPECT_EQ(*c.option, 1) << c.maitre->Name();
    s.click(c.maitre->Name());
    EXPECT_TRUE(c.force->Checked()) << c.maitre->Name();
    EXPECT_TRUE(c.force->Enabled()) << c.maitre->Name();
  }
  EXPECT_EQ(o.SupprimerTousEleves, 0);
  EXPECT_EQ(o.NettoyerServices, 0);
}

TEST_F(Nettoyage, TheFirstDayIsProposedAYearLaterAndChangesOnlyWhenTheCalendarCloses) {
  TFicheNettoyage f(&Application());
  f.Show();
  s.processMessages();
  const TDateTime propose = EncoderDate(2024, 9, 3);  // a Tuesday, 365 days after Monday 4 September
  EXPECT_EQ(DonnerOptionsNettoyage().DebutAnneeScolaire, propose);
  EXPECT_EQ(f.DT1erJour->Date(), propose);
  f.DT1erJour->SetDate(EncoderDate(2024, 9, 2));  // typed, the calendar never opened
  EXPECT_EQ(DonnerOptionsNettoyage().DebutAnneeScolaire, propose);
  // Calling the handler directly stands for the calendar closing; the option then moves from 3 to
  // 2 September 2024.
  f.DT1erJour->OnCloseUp(f.DT1erJour);
  EXPECT_EQ(DonnerOptionsNettoyage().DebutAnneeScolaire, EncoderDate(2024, 9, 2));
}

TEST_F(Nettoyage, OnlyValiderConfirms) {
  for (const char* bouton : {"BoutonValider", "BoutonAnnuler"}) {
    s.script("clic", [bouton](TSessionHeadless& x) { x.click(bouton); });
    EXPECT_EQ(DemanderOptionsNettoyage(), std::string(bouton) == "BoutonValider") << bouton;
  }
  s.script("echap", [](TSessionHeadless& x) { x.key(VK_ESCAPE); });
  EXPECT_FALSE(DemanderOptionsNettoyage());
  // A script still queued would mean a window never ran it, and the answers above would prove
  // nothing.
  EXPECT_EQ(s.pendingScripts(), 0u);
}

TEST_F(Nettoyage, Snapshot) {
  TFicheNettoyage f(&Application());
  f.Show();
  s.processMessages();
  // The literal is split after \xA9 because a hexadecimal escape would otherwise take the
  // following "e" as another digit.
  EXPECT_EQ(f.L2->Caption(), "COLLEGE de l'ann\xC3\xA9" "e 2023-2024");
  VerifierImageReference(s, f, "nettoyage");
}

}  // namespace
}  // namespace korvale
