/*
 * Exercises the about box in a headless session: first the caption, height and contact lines built
 * for mode 1, then how AfficherAPropos replaces the box kept in the global FicheAPropos. The click
 * that closes a showing is queued before the box is shown.
 */
#include <gtest/gtest.h>

#include "screens/general/RegistresFiches.h"
#include "screens/server/EcnAPropos.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/forms/ConstructeurFiches.h"

namespace korvale {
namespace {

TEST(FicheAPropos, ModeOneGivesTheServersCaptionAndHeight) {
  TSessionHeadless s;
  InitialiserComposantsUI();
  TFicheAPropos serveur(&Application(), 1), autre(nullptr, 0);
  EXPECT_EQ(serveur.Caption(), "\xC3\x80 propos de Radirir KORVALE");
  EXPECT_EQ(serveur.Height(), 597);
  EXPECT_NE(autre.Height(), 597);
  // Searching back from position 0 can match only at the start, so this tests the prefix and
  // leaves the rest of the caption free.
  EXPECT_EQ(serveur.LabelNumero->Caption().rfind("KORVALE 2008 - 0.1.10 - ", 0), 0u);
  EXPECT_EQ(serveur.BtnFermer->Caption(), "Fermer");
  // An empty post-office box is hidden and the city takes its place.
  auto& boite = ControleFiche<TLabel>(serveur, "BoitePostale");
  EXPECT_FALSE(boite.Visible());
  EXPECT_EQ(ControleFiche<TLabel>(serveur, "Ville").Top(), boite.Top());
  boite.SetCaption("BP 12");
  // The lines are stacked again now that the box has a text: the city goes 2 pixels below it.
  serveur.EmpilerContact();
  EXPECT_EQ(ControleFiche<TLabel>(serveur, "Ville").Top(), boite.Top() + boite.Height() + 2);
}

TEST(FicheAPropos, ASecondShowingFreesTheFirstBox) {
  TSessionHeadless s;
  InitialiserComposantsUI();
  InitialiserRegistresFiches();
  s.scriptClick("BtnFermer");
  AfficherAPropos(1);
  ASSERT_NE(FicheAPropos, nullptr);
  auto boites = [] {
    int n = 0;
    for (int i = 0; i < Application().ComponentCount(); ++i)
      n += dynamic_cast<TFicheAPropos*>(Application().Components(i)) != nullptr;
    return n;
  };
  // Runs while the second box is up: a count of 1 shows that the first one is already gone.
  s.script("seconde", [&](TSessionHeadless& x) {
    EXPECT_EQ(boites(), 1);
    x.click("BtnFermer");
  });
  AfficherAPropos(1);
  EXPECT_FALSE(FicheAPropos->Visible());
  TerminerRegistresFiches();
}

}  // namespace
}  // namespace korvale
