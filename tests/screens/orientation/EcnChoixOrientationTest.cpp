/*
 * Checks how the orientation steps are chosen: selected rows become two chosen steps, rows and
 * steps map onto each other by period mode, a set of classes yields a common mode and level, and a
 * step gets its wording key. The first three tests run on the fixture's base, and two of them read
 * or write the global pair PremiereEtapeChoisie and SecondeEtapeChoisie. Rows count from 1, and 0
 * stands for no row or no step. Each test walks a table of cases, so a new rule is mostly a new
 * line in a table.
 */
#include "screens/orientation/EcnChoixOrientation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/orientation/EcnAffStatOrientationClasse.h"
#include "tests/screens/orientation/StatOrientationDeTest.h"

namespace korvale {
namespace {

using ChoixOrientation = essai::StatOrientationDeTest;

// The selection keeps its first two rows; their steps are the chosen ones. No row keeps what was
// chosen. The statistics screen fills the computation a choice asks for, which does nothing
// while the screen is hidden.
TEST_F(ChoixOrientation, ValidatingKeepsTheFirstTwoRowsAndComputesAgain) {
  // Fills the computation hook before any choice is validated; the check after it confirms which
  // unit filled it.
  InitialiserAffichageStatOrientationClasse();
  EXPECT_EQ(CrochetsChoixOrientation().CalculEtapesChoisies.Unite(), "EcnAffStatOrientationClasse");
  // Rows become steps by mode: by trimester rows 1 and 3 are steps 1 and 2, since row 2 is step 3,
  // while in the year rows 1 and 2 are steps 2 and 4. The cases depend on their order: the empty
  // selection expects 3 and 0 because the case before it left them there.
  const struct {
    uint8_t mode;
    // The rows passed in, then what the call must leave in the same vector.
    std::vector<int32_t> lignes, gardees;
    uint8_t premiere, seconde;
  } cas[] = {
      {MODE_PERIODES_TRIMESTRES, {1, 3, 5}, {1, 3}, 1, 2},
      {MODE_PERIODES_TRIMESTRES, {2}, {2}, 3, 0},
      {MODE_PERIODES_TRIMESTRES, {}, {}, 3, 0},
      {MODE_PERIODES_ANNEE, {1, 2, 3, 4}, {1, 2}, 2, 4},
      {MODE_PERIODES_MIXTE, {4, 6}, {4, 6}, 4, 6},
  };
  for (const auto& c : cas) {
    // A copy, because the call shortens the vector it is given and the cases are const.
    std::vector<int32_t> lignes = c.lignes;
    ValiderChoixEtapes(lignes, c.mode);
    EXPECT_EQ(lignes, c.gardees);
    // The unary plus turns the uint8_t into an int, so that a failure prints a number and not a
    // character.
    EXPECT_EQ(+PremiereEtapeChoisie, +c.premiere);
    EXPECT_EQ(+SecondeEtapeChoisie, +c.seconde);
  }
}

// The year shows four rows without the first phase: a remembered first-phase step has no row
// there, and the final-phase request sits on row 1.
TEST_F(ChoixOrientation, RowsOfTheStepsByModeAndTheRememberedStepsSelected) {
  EXPECT_EQ(DonnerNombreLignesEtapes(MODE_PERIODES_ANNEE), 4);
  EXPECT_EQ(DonnerNombreLignesEtapes(MODE_PERIODES_SEMESTRES), 6);
  std::vector<int> annee, autres;
  // Runs from 0 to 7 to step past both ends of the six rows: a row outside the mode's range gives
  // 0, which in the year includes rows 5 and 6.
  for (int32_t ligne = 0; ligne <= 7; ++ligne) {
    annee.push_back(DonnerGenreEtape(ligne, MODE_PERIODES_ANNEE));
    autres.push_back(DonnerGenreEtape(ligne, MODE_PERIODES_TRIMESTRES));
  }
  EXPECT_EQ(annee, (std::vector<int>{0, 2, 4, 5, 6, 0, 0, 0}));
  EXPECT_EQ(autres, (std::vector<int>{0, 1, 3, 2, 4, 5, 6, 0}));
  // Row to step and back must return the same row in the four modes; by trimester, for example,
  // row 2 gives step 3, which gives row 2.
  for (uint8_t mode = 1; mode <= 4; ++mode)
    for (int32_t ligne = 1; ligne <= DonnerNombreLignesEtapes(mode); ++ligne)
      EXPECT_EQ(DonnerLigneEtape(DonnerGenreEtape(ligne, mode), mode), ligne);
  // Rows come back in ascending order whatever the order of the steps: 6 then 4 gives rows 4 and
  // 6.
  const struct {
    uint8_t premiere, seconde, mode;
    std::vector<int32_t> lignes;
  } cas[] = {
      {1, 2, MODE_PERIODES_ANNEE, {1}},
      {3, 0, MODE_PERIODES_ANNEE, {}},
      {1, 2, MODE_PERIODES_TRIMESTRES, {1, 3}},
      {6, 4, MODE_PERIODES_SEMESTRES, {4, 6}},
      {0, 0, MODE_PERIODES_MIXTE, {}},
  };
  for (const auto& c : cas) {
    PremiereEtapeChoisie = c.premiere;
    SecondeEtapeChoisie = c.seconde;
    EXPECT_EQ(DonnerLignesEtapesChoisies(c.mode), c.lignes) << int(c.premiere) << int(c.seconde) << int(c.mode);
  }
}

// The classes' own mode when they share one, else 4; the level they share, else none.
TEST_F(ChoixOrientation, ModeAndLevelOfTheSelectedClasses) {
  const uint32_t semestres = Classe("3S", 2), autreSemestres = Classe("3T", 2), annee = Classe("3U", 3);
  // Reuses the level when the base already has it, otherwise creates it and takes the number of
  // the record the creation left current.
  uint32_t quatrieme = DonnerReferenceNiveauDeNom("4EME");
  if (quatrieme == 0) {
    ASSERT_TRUE(CreerNiveau("4EME", 1));
    quatrieme = TableNiveau().NumeroCourant();
  }
  ASSERT_TRUE(CreerClasse("4A"));
  const uint32_t classe4 = TableClasse().NumeroCourant();
  // Acts on the class just created, still the current one, and writes only if it did not already
  // receive the wanted level.
  if (ClasseCourante().Niveau != quatrieme) {
    ASSERT_TRUE(ModifierNiveauClasse(quatrieme));
  }
  ASSERT_TRUE(CreerClasse("SANS"));
  const uint32_t sansNiveau = TableClasse().NumeroCourant();
  if (ClasseCourante().Niveau != 0) {
    TArticleClasse vide = ClasseCourante();
    vide.Niveau = 0;
    ASSERT_TRUE(ModifierArticleClasse(vide, false));
  }
  // Reads the stored record back by its number, since the last case means nothing unless this
  // class really has no level.
  ASSERT_EQ(CopieArticle<TArticleClasse>(TableClasse(), sansNiveau).Niveau, 0u);
  // No class at all gives the mixed mode and no level. In the case of modes 1, 2, 1 the last class
  // agrees with the first and must not hide the one between. The class without a level comes first
  // in its case, so that the level of the next one is not taken for the common one.
  const struct {
    std::vector<uint32_t> classes;
    uint8_t mode;
    uint32_t niveau;
  } cas[] = {
      {{}, MODE_PERIODES_MIXTE, 0},
      {{classes[0], classes[1]}, MODE_PERIODES_TRIMESTRES, troisieme},
      {{semestres, autreSemestres}, MODE_PERIODES_SEMESTRES, troisieme},
      {{annee}, MODE_PERIODES_ANNEE, troisieme},
      {{semestres, annee}, MODE_PERIODES_MIXTE, troisieme},
      {{classes[0], semestres, classes[1]}, MODE_PERIODES_MIXTE, troisieme},
      {{classes[0], classe4}, MODE_PERIODES_TRIMESTRES, 0},
      {{sansNiveau, classes[0]}, MODE_PERIODES_TRIMESTRES, 0},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(+DonnerModePeriodesClasses(c.classes), +c.mode) << c.classes.size();
    EXPECT_EQ(DonnerNiveauCommunClasses(c.classes), c.niveau) << c.classes.size();
  }
}

// One table by step, wording and mode; the year stands for any mode outside 1, 2 and 4.
TEST(LibelleEtapeOrientation, KeysByStepWordingAndMode) {
  // Steps 5 and 6 expect a key without a period in it, even in modes 1 and 4. Mode 0 falls back on
  // the year's wording, and steps 0 and 7, outside 1 to 6, have an empty key.
  const struct {
    uint8_t genre;
    int32_t variante;
    uint8_t mode;
    const char* cle;
  } cas[] = {
      {1, 0, 1, "EcnChoixOrientationT2DemandeF"},   {1, 1, 1, "EcnChoixOrientationDemandeFT2"},
      {2, 0, 2, "EcnChoixOrientationS2DemandeF"},   {2, 1, 4, "EcnChoixOrientationDemandeFP2"},
      {1, 0, 3, "EcnChoixOrientationDemandeFamille"}, {2, 1, 3, "EcnChoixOrientationDemandeDesFamilles"},
      {3, 0, 4, "EcnChoixOrientationP1AvisConseil"}, {3, 1, 2, "EcnChoixOrientationAvisConseilS1"},
      {3, 1, 3, "EcnChoixOrientationAvisDuConseil"}, {3, 0, 0, "EcnChoixOrientationAvisDuConseil"},
      {4, 0, 1, "EcnChoixOrientationT3Decision"},   {4, 1, 4, "EcnChoixOrientationDecisionP2"},
      {4, 0, 3, "EcnChoixOrientationDecision"},     {5, 1, 1, "EcnChoixOrientationDecisionDef"},
      {6, 0, 4, "EcnChoixOrientationOrientationEff"}, {0, 0, 1, ""},
      {7, 1, 2, ""},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(DonnerLibelleEtapeOrientation(c.genre, c.variante, c.mode).Cle, c.cle)
        << int(c.genre) << " " << c.variante << " " << int(c.mode);
    // Starts non-empty, so that a step without a key passes only if the call really clears the
    // text.
    std::string texte = "x";
    DonnerLibelleEtapeOrientation(c.genre, c.variante, c.mode, texte);
    EXPECT_EQ(texte.empty(), *c.cle == 0);
  }
}

}  // namespace
}  // namespace korvale
