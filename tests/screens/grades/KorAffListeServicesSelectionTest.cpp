/*
 * Checks the texts, the divisions offered, the service selection and the refresh order behind the
 * printing of bulletins. The division test works on records created by its fixture. The last two
 * tests instead drive global state: each points the globals and callbacks at its own locals, calls
 * the functions, then puts the globals back. Their checks are all EXPECT, which carries on after a
 * failure, so that clean-up is still reached; an ASSERT there would return early and leave
 * dangling references.
 */
#include "screens/grades/KorAffListeServicesSelection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/reference/KorPeriode.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "screens/general/KorSelectionPeriode.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/grades/KorAffService.h"
#include "tests/domain/grades/MoyennesDeTest.h"

namespace korvale {
namespace {

TEST(TitreImpressionBulletin, SaysWhatTheSelectionPrints) {
  EXPECT_EQ(TitreImpressionBulletin(false, {}), "Sélectionnez une ou plusieurs classes");
  // With the first argument false the list is ignored: three entries give the same text as none.
  EXPECT_EQ(TitreImpressionBulletin(false, {4, 5, 6}), "Sélectionnez une ou plusieurs classes");
  EXPECT_EQ(TitreImpressionBulletin(true, {}), "Sélectionnez les élèves à imprimer");
  EXPECT_EQ(TitreImpressionBulletin(true, {4, 5, 6}), "3 élèves sélectionnés pour l'impression");
}

// The averages' set-up (class 6A in trimesters) with class 6B in semesters: their records give
// their divisions.
class ModesNotation : public essai::MoyennesDeTest {};

TEST_F(ModesNotation, ClassesOfferTheirDivisionsAndAnEmptySelectionAll) {
  const uint32_t semestres = CreerC("6B");
  // Only 6B moves to division 2; the fixture's class stays at 1, so the pair offers both divisions
  // and 6B alone offers one.
  ASSERT_TRUE(TableClasse().SurReference(semestres, [] { return ModifierNotationClasse(2); }));
  ASSERT_EQ(DonnerNotationClasseDeReference(classe), 1);
  const TDecoupagesProposes deux = DonnerDecoupagesProposes(DonnerModesNotationSelection(3, {classe, semestres}));
  EXPECT_TRUE(deux.Trimestre);
  EXPECT_TRUE(deux.Semestre);
  EXPECT_FALSE(deux.Continu);
  const TDecoupagesProposes une = DonnerDecoupagesProposes(DonnerModesNotationSelection(3, {semestres}));
  EXPECT_FALSE(une.Trimestre);
  EXPECT_TRUE(une.Semestre);
  const TDecoupagesProposes toutes = DonnerDecoupagesProposes(DonnerModesNotationSelection(3, {}));
  EXPECT_TRUE(toutes.Trimestre && toutes.Semestre && toutes.Continu);
}

// Rows of services 7, 8 (twice, with sub-services) and 9: a kept selection of service 8 gives
// its first row; the rows taken from the list become the model's selection.
TEST(SelectionServices, KeptServiceGivesItsFirstRowAndListRowsBecomeTheSelection) {
  TContexteListeServices contexte;
  for (uint32_t s : {7u, 8u, 8u, 9u}) {
    TLigneService l;
    l.Service = s;
    contexte.Lignes.push_back(l);
  }
  TContexteListeServices* ancien = ContexteListeServices;
  ContexteListeServices = &contexte;
  ViderSelectionServices();
  // Row numbers start at 1, which leaves 0 to mean that no row matches.
  EXPECT_EQ(PremiereLigneServiceSelectionne(), 0u);
  ServicesSelectionnes = {8};
  EXPECT_EQ(PremiereLigneServiceSelectionne(), 2u);

  int32_t appreciations = 0;
  CrochetsImpressionBulletins().ActualiserAppreciationsBulletin = [&] { ++appreciations; };
  CrochetsImpressionBulletins().ActualiserAppreciationsReleve = [&] { ++appreciations; };
  // Row 4 holds service 9 and row 1 service 7, so the result is {9, 7} in the order given, not
  // sorted. Row 9 is beyond the four rows and is dropped from both lists.
  PrendreSelectionServicesDeLignes({4, 1, 9});
  EXPECT_EQ(ServicesSelectionnes, (std::vector<uint32_t>{9, 7}));
  EXPECT_EQ(LignesSelectionnees, (std::vector<std::size_t>{4, 1}));
  EXPECT_EQ(appreciations, 2);
  // The callbacks hold a reference to the local counter, so they must go before it does.
  CrochetsImpressionBulletins() = {};
  ViderSelectionServices();
  ContexteListeServices = ancien;
}

TEST(OngletImpressionBulletins, RefreshesItsPagesInOrderOnTabFourOnly) {
  std::vector<std::string> appels;
  TCrochetsImpressionBulletins& c = CrochetsImpressionBulletins();
  // A "+" in the log marks a call that received true.
  c.ActualiserListeServicesSelection = [&](bool r) { appels.push_back(r ? "services+" : "services"); };
  c.ActualiserPersonnalisationBulletin = [&] { appels.push_back("personnalisation"); };
  c.ActualiserVerificationBulletins = [&](bool r) { appels.push_back(r ? "verification+" : "verification"); };
  c.ActualiserZoneAppreciations = [&](bool r) { appels.push_back(r ? "zone+" : "zone"); };
  TEtatImpressionBulletins& etat = EtatImpressionBulletins();
  // A copy is needed here, as etat refers to the global state that the test changes.
  const TEtatImpressionBulletins ancienEtat = etat;
  const uint8_t ancienOnglet = OngletCourant;
  etat.ImpressionActive = true;
  etat.PageImpression = 2;

  OngletCourant = 3;
  ActualiserOngletImpressionBulletins();
  EXPECT_TRUE(appels.empty());
  OngletCourant = 4;
  ActualiserOngletImpressionBulletins();
  EXPECT_EQ(appels, (std::vector<std::string>{"services+", "personnalisation", "verification+", "zone+"}));
  appels.clear();
  // The tab is still 4, so the inactive printing state alone keeps the log empty, even with true
  // passed.
  etat.ImpressionActive = false;
  ActualiserPageImpression(true);
  EXPECT_TRUE(appels.empty());

  OngletCourant = ancienOnglet;
  etat = ancienEtat;
  c = {};
}

}  // namespace
}  // namespace korvale
