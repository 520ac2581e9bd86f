#include "screens/people/EcnInformationsEleve.h"

#include <gtest/gtest.h>


namespace korvale {
namespace {

TEST(EcnInformationsEleve, ChaqueEmplacementGardeSaPosition) {
  TEmplacementsFenetre e(12);
  e[0] = {true, 100, 50};
  e[7] = {true, 300, 80};
  EXPECT_EQ(e.Changer(0, 0, 0).Gauche, 100) << "the first slot: nothing to save yet";
  // The window was moved while on slot 0, then goes to slot 7 and back.
  auto s = e.Changer(7, 120, 60);
  EXPECT_EQ(s.Gauche, 300);
  EXPECT_EQ(s.Haut, 80);
  s = e.Changer(0, 310, 90);
  EXPECT_EQ(s.Gauche, 120);
  EXPECT_EQ(s.Haut, 60);
  EXPECT_EQ(e[7].Gauche, 310);
  EXPECT_EQ(e[7].Haut, 90);
  EXPECT_FALSE(e.Changer(11, 0, 0).Visible);
  EXPECT_FALSE(e.Changer(40, 0, 0).Visible) << "an unknown slot shows nothing";
  EXPECT_EQ(e[11].Gauche, 0) << "nothing saved into a slot left for an unknown one";
}

TEST(EcnInformationsEleve, ValeurNonRenseignee) {
  EXPECT_EQ(ValeurInformationEleve(""), std::string("EcnInformationEleveNonRenseigne"));
  EXPECT_EQ(ValeurInformationEleve("Externe"), "Externe");
}

TEST(EcnInformationsEleve, BoutonsDeLaBarre) {
  struct Cas {
    TFaitsBarreFicheEleve faits;
    bool premierActif, classeVisible, classeActive;
  };
  const Cas cas[] = {
      {{1, 1, 2, false, false, false}, true, true, true},
      {{1, 2, 2, false, false, false}, true, true, false},  // mode 2: one class selected
      {{1, 1, 2, true, false, false}, true, false, true},   // the class has a transcript template
      {{2, 0, 3, false, false, false}, false, true, true},
      {{1, 0, 6, false, false, false}, true, true, true},
      {{1, 1, 7, false, false, false}, false, false, false},
      {{0, 1, 1, false, false, false}, false, false, false},
  };
  for (const Cas& c : cas) {
    const auto b = EtatBoutonsFicheEleve(c.faits);
    EXPECT_EQ(b[bfePremier].Actif, c.premierActif) << c.faits.Mode << c.faits.Selectionnes;
    EXPECT_EQ(b[bfeContact].Actif, c.premierActif);
    EXPECT_EQ(b[bfeClasse].Visible, c.classeVisible) << c.faits.Mode;
    if (c.classeVisible) {
      EXPECT_EQ(b[bfeClasse].Actif, c.classeActive) << c.faits.Mode;
    }
    EXPECT_EQ(b[bfeDernier].Visible, c.classeVisible);
  }
  TFaitsBarreFicheEleve f{1, 0, 1, false, true, true};
  const auto b = EtatBoutonsFicheEleve(f);
  EXPECT_TRUE(b[bfeContact].Enfonce);
  EXPECT_TRUE(b[bfePhoto].Enfonce);
  const TPlacementBarre p = PlacerBarreFicheEleve(800, b, {30, 30, 30, 30, 40, 40});
  EXPECT_EQ(p.Largeur, 120) << "the hidden class buttons take no room";
  EXPECT_EQ(p.Gauche, 676);
}

}  // namespace
}  // namespace korvale
