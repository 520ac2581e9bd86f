/*
 * Drives the entry window through SaisirHeure and SaisirDureeFenetre. Each test queues its scripts
 * before the call, because the call returns only once a script has closed the window; the scripts
 * then run in the order queued. The result is 1 after BtnValider and 2 after a cancel, and the
 * tests compare the caller's value with the one expected.
 */
#include "screens/general/EcnFenetreSaisie.h"

#include <gtest/gtest.h>

#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"
#include "ui/entry/LumEdit.h"

namespace korvale {
namespace {

class FenetreSaisie : public ::testing::Test {
 protected:
  void SetUp() override { InitialiserComposantsUI(); }
  void TearDown() override {
    // Closed windows wait in a registry, so they are freed before the UI components are finalised.
    LibererFichesALiberer();
    FinaliserComposantsUI();
  }
  static int32_t Fenetres() {
    int32_t n = 0;
    for (int i = 0; i < Screen().FormCount(); ++i) n += dynamic_cast<TFicheFenetreSaisie*>(Screen().Forms(i)) ? 1 : 0;
    return n;
  }
  TSessionHeadless s;
};

// The entry opens at once; its value reaches the caller only through Valider.
TEST_F(FenetreSaisie, TheTimeComesBackOnlyWhenValidated) {
  struct Cas {
    const char* bouton;
    int32_t resultat;
    TDateTime attendu;
  };
  // 8h35 is 8 * 60 + 35 = 515 minutes. The cancelled case types the same text and still expects
  // the starting 0.
  for (const Cas& c : {Cas{"BtnValider", 1, 515.0 / 1440}, Cas{"BtnAnnuler", 2, 0}}) {
    s.script("saisie", [](TSessionHeadless& x) {
      auto& f = x.find<TFicheFenetreSaisie>("FicheFenetreSaisie");
      EXPECT_TRUE(EstSaisieDureeEnCours());
      // While the entry is open, Escape must reach it rather than press BtnAnnuler; the next
      // script finds both buttons restored.
      EXPECT_FALSE(f.BtnValider->Enabled());
      EXPECT_FALSE(f.BtnAnnuler->Cancel);
      EXPECT_EQ(f.Caption(), "Saisie retard");
      // The caption reads as UTF-8 although SaisirHeure is given the single byte E9. The literal
      // is cut because a hex escape would also take the following e as a digit.
      EXPECT_EQ(f.LabelAffecter->Caption(), "Heure d'arriv\xC3\xA9" "e");
      x.typeText("8h35");
      x.key(VK_RETURN);
    });
    s.script("fin", [&c](TSessionHeadless& x) {
      auto& f = x.find<TFicheFenetreSaisie>("FicheFenetreSaisie");
      EXPECT_EQ(f.PanelApport->Caption(), "8h35");
      EXPECT_TRUE(f.BtnValider->Enabled());
      EXPECT_TRUE(f.BtnAnnuler->Cancel);
      x.click(c.bouton);
    });
    TDateTime valeur = 0;
    EXPECT_EQ(SaisirHeure(valeur, "Saisie retard", "Heure d'arriv\xE9" "e"), c.resultat) << c.bouton;
    EXPECT_EQ(valeur, c.attendu) << c.bouton;
  }
  EXPECT_EQ(s.pendingScripts(), 0u);
}

// Escape first abandons the entry (the value shown stays), then cancels the window.
TEST_F(FenetreSaisie, EscapeLeavesTheEntryThenTheWindow) {
  s.script("abandon", [](TSessionHeadless& x) {
    x.typeText("9h10");
    x.key(VK_ESCAPE);
  });
  // 7.5 / 24 of a day shows as 7h30. The click opens the entry again, which uses up the second
  // Escape; only the third reaches the window.
  s.script("clic", [](TSessionHeadless& x) {
    EXPECT_EQ(x.find<TFicheFenetreSaisie>("FicheFenetreSaisie").PanelApport->Caption(), "7h30");
    x.click("PanelApport");
  });
  s.script("abandon encore", [](TSessionHeadless& x) {
    EXPECT_TRUE(EstSaisieDureeEnCours());
    x.key(VK_ESCAPE);
  });
  s.script("fermer", [](TSessionHeadless& x) { x.key(VK_ESCAPE); });
  TDateTime valeur = 7.5 / 24;
  EXPECT_EQ(SaisirHeure(valeur, "", ""), 2);
  EXPECT_EQ(valeur, 7.5 / 24);
  EXPECT_EQ(s.pendingScripts(), 0u);
}

// A duration passes a day and its minutes show on two digits; a cancelled entry keeps the value.
TEST_F(FenetreSaisie, ADurationIsADayFractionPastOneDay) {
  struct Cas {
    TDateTime depart;
    const char* affiche;
    const char* saisie;
    const char* apres;
    TDateTime attendu;
  };
  // 30h01 is 1801 minutes, about 1.2507 days, so nothing wraps at 24 hours. The empty text of the
  // second case takes the Escape branch, and validating then returns the starting 61 minutes.
  for (const Cas& c : {Cas{0.5, "12h00", "30h01", "30h01", (30 * 60 + 1) / 1440.0}, Cas{61 / 1440.0, "1h01", "", "1h01", 61 / 1440.0}}) {
    s.script("saisie", [&c](TSessionHeadless& x) {
      EXPECT_EQ(x.find<TFicheFenetreSaisie>("FicheFenetreSaisie").PanelApport->Caption(), c.affiche);
      if (*c.saisie) {
        x.typeText(c.saisie);
        x.key(VK_RETURN);
      } else {
        x.key(VK_ESCAPE);
      }
    });
    s.script("valider", [&c](TSessionHeadless& x) {
      EXPECT_EQ(x.find<TFicheFenetreSaisie>("FicheFenetreSaisie").PanelApport->Caption(), c.apres);
      x.click("BtnValider");
    });
    TDateTime valeur = c.depart;
    EXPECT_EQ(SaisirDureeFenetre(valeur, "Duré" "e", "Duré" "e du motif"), 1);
    EXPECT_NEAR(valeur, c.attendu, 1e-9) << c.affiche;
  }
  EXPECT_EQ(s.pendingScripts(), 0u);
}

// A closed window outlives its call. Finding one window after the second pass too, not two, shows
// that the new call released the earlier one.
TEST_F(FenetreSaisie, ASecondCallFreesTheFirstWindow) {
  for (int i = 0; i < 2; ++i) {
    s.script("entree", [](TSessionHeadless& x) { x.key(VK_ESCAPE); });
    s.script("fermer", [](TSessionHeadless& x) { x.click("BtnAnnuler"); });
    TDateTime valeur = 0;
    EXPECT_EQ(SaisirHeure(valeur, "", ""), 2);
    EXPECT_EQ(Fenetres(), 1);
    EXPECT_EQ(NombreFichesALiberer(), 1);
  }
}

TEST_F(FenetreSaisie, Snapshot) {
  TFicheFenetreSaisie f(&Application());
  f.Valeur = 515.0 / 1440;
  f.AfficherValeur();
  // Queued before Show, so that the entry is closed and the picture shows the panel at 8h35.
  s.script("entree", [](TSessionHeadless& x) { x.key(VK_ESCAPE); });  // the entry opened on activation
  f.Show();
  s.processMessages();
  VerifierImageReference(s, f, "fenetre_saisie");
}

}  // namespace
}  // namespace korvale
