#include "screens/general/KorSelectionPeriode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvale {
namespace {

using Textes = std::vector<std::string>;

TContexteSelecteurPeriode Contexte(uint8_t mode, uint8_t decoupage) {
  TContexteSelecteurPeriode c;
  c.Mode = mode;
  c.Decoupage = decoupage;
  return c;
}

TEST(SelectionPeriode, ItemListsOfTheModes) {
  TContexteSelecteurPeriode c = Contexte(0, DecoupageTrimestre);
  c.Personnalisees = {{12, "Stage"}};
  TItemsPeriode i = DonnerItemsPeriode(c);
  EXPECT_EQ(i.Textes, (Textes{"EcnPeriodeTousLesDevoirs", "EcnPeriodeAnnee3Trim", "KorConstTrimestre1", "KorConstTrimestre2",
                              "KorConstTrimestre3", "EcnPeriodeAuChoix", "* Stage"}));
  EXPECT_EQ(i.AuChoix, 5);
  EXPECT_EQ(i.Personnalisees, 6);
  EXPECT_EQ(DonnerItemsPeriode(Contexte(1, DecoupageSemestre)).Textes, (Textes{"KorConstSemestre1", "KorConstSemestre2"}));
  // Mode 3 with only the trimesters proposed: no whole year, the three-trimester year second.
  c = Contexte(3, DecoupageTrimestre);
  c.ProposeSemestre = c.ProposeContinu = false;
  i = DonnerItemsPeriode(c);
  EXPECT_EQ(i.Textes, (Textes{"EcnPeriodeTousLesServices", "EcnPeriodeAnnee3Trimestres", "KorConstTrimestre1",
                              "KorConstTrimestre2", "KorConstTrimestre3"}));
  EXPECT_EQ(i.AuChoix, -1);
  // Mode 5 with only semestrial classes: the whole year and the two semesters.
  c = Contexte(5, DecoupageSemestre);
  c.ClassesTrimestre = c.ClassesContinu = false;
  EXPECT_EQ(DonnerItemsPeriode(c).Textes, (Textes{"EcnPeriodeAnneeComplete", "KorConstSemestre1", "KorConstSemestre2"}));
}

TEST(SelectionPeriode, PickingAnItemAndShowingItAgain) {
  // Mode 0, trimesters: the second trimester gives period 2, memory 3, shown as item 3.
  TContexteSelecteurPeriode c = Contexte(0, DecoupageTrimestre);
  TEtatSelectionPeriode s;
  ChoisirItemPeriode(c, 3, false, s);
  EXPECT_EQ(s.Genre, 2);
  EXPECT_EQ(s.Numero, 2u);
  EXPECT_EQ(s.Memoire[DecoupageTrimestre], 3);
  EXPECT_EQ(DonnerItemAffiche(c, s), 3);
  EXPECT_EQ(DonnerClePeriodeSelectionnee(s), "KorConstTrimestre2");
  // Mode 0, continuous: item 1 after "all" selects the year as a period; after the whole year
  // it stays the whole year.
  c = Contexte(0, DecoupageContinu);
  s = {};
  ChoisirItemPeriode(c, 1, false, s);
  EXPECT_EQ(s.Genre, 2);
  EXPECT_EQ(s.Numero, 6u);
  s.Genre = 1;
  ChoisirItemPeriode(c, 1, false, s);
  EXPECT_EQ(s.Genre, 1);
  EXPECT_EQ(s.Numero, 6u);
  // Mode 5 with only semestrial classes: item 2 selects the second semester.
  c = Contexte(5, DecoupageSemestre);
  c.ClassesTrimestre = c.ClassesContinu = false;
  s = {};
  ChoisirItemPeriode(c, 2, false, s);
  EXPECT_EQ(s.Genre, 2);
  EXPECT_EQ(s.Numero, 5u);
  EXPECT_EQ(DonnerItemAffiche(c, s), 2);
  // Mode 3, every division proposed: each period item round-trips.
  c = Contexte(3, DecoupageTrimestre);
  for (int32_t item = 2; item <= 7; ++item) {
    s = {};
    ChoisirItemPeriode(c, item, false, s);
    EXPECT_EQ(s.Genre, 2) << item;
    EXPECT_EQ(DonnerItemAffiche(c, s), item) << item;
  }
  // Mode 1, semesters: the second semester item.
  c = Contexte(1, DecoupageSemestre);
  s = {};
  ChoisirItemPeriode(c, 1, false, s);
  EXPECT_EQ(s.Numero, 5u);
  EXPECT_EQ(DonnerItemAffiche(c, s), 1);
}

TEST(SelectionPeriode, ADeletedCustomPeriodFallsBackToTheRememberedPeriod) {
  TContexteSelecteurPeriode c = Contexte(0, DecoupageSemestre);
  c.Personnalisees = {{12, "Stage"}, {15, "Voyage"}};
  TEtatSelectionPeriode s;
  s.Memoire[DecoupageSemestre] = 3;
  ChoisirItemPeriode(c, 6, false, s);
  EXPECT_EQ(s.Genre, 4);
  EXPECT_EQ(s.Numero, 15u);
  EXPECT_EQ(DonnerItemAffiche(c, s), 6);
  c.Personnalisees.pop_back();
  EXPECT_EQ(DonnerItemAffiche(c, s), 3);
  EXPECT_EQ(s.Genre, 2);
  EXPECT_EQ(s.Numero, 5u);
}

// Several divisions on tab 2 show every assignment; a single division brings the period back.
TEST(SelectionPeriode, DivisionChangesAndFreeDates) {
  TEtatSelectionPeriode s;
  s.Genre = 2;
  s.Numero = 2;
  s.Decoupage = DecoupageTrimestre;
  s.Memoire[DecoupageTrimestre] = 3;
  ChangerDecoupage(DecoupageMultiple, 2, s);
  EXPECT_EQ(s.Genre, 0);
  EXPECT_TRUE(s.Derogation);
  EXPECT_EQ(s.Decoupage, DecoupageMultiple);
  ChangerDecoupage(DecoupageTrimestre, 2, s);
  EXPECT_EQ(s.Genre, 2);
  EXPECT_EQ(s.Numero, 2u);
  EXPECT_EQ(s.Decoupage, DecoupageTrimestre);
  // The whole year stays the whole year among several divisions.
  s = {};
  s.Genre = 1;
  ChangerDecoupage(DecoupageMultiple, 2, s);
  EXPECT_EQ(s.Genre, 1);

  double debut = 10, fin = 20;
  ModifierDatesAuChoix(debut, fin, 25, false);
  EXPECT_EQ(debut, 20);
  EXPECT_EQ(fin, 25);
  ModifierDatesAuChoix(debut, fin, 5, true);
  EXPECT_EQ(debut, 5);
  EXPECT_EQ(fin, 20);
  EXPECT_EQ(NombreItemsDeroules(12, 200, 21, 150, 14), 1);
  EXPECT_EQ(NombreItemsDeroules(12, 1024, 21, 100, 14), 12);
}

}  // namespace
}  // namespace korvale
