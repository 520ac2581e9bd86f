/*
 * Checks that table numbers are kept in one row per base index, that the current index selects the
 * row read, and that initialising again clears the rows and the flag for saving the base.
 */
#include "netbase/NetXiKor.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "foundation/objects/Fondation.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "netbase/NotificationsModification.h"

namespace korvale {
namespace {

TEST(NumerosTables, RowsPerBaseIndexOverwrittenByTheLastDeclaration) {
  InitialiserTablesKor();
  ModifierIndiceBaseCourante(0);
  EXPECT_TRUE(EnregistrerNumeroTable(0, 38, 47));
  EXPECT_TRUE(EnregistrerNumeroTable(1, 38, 12));
  EXPECT_FALSE(EnregistrerNumeroTable(0, 153, 1));
  EXPECT_EQ(DonnerNumerosTables()[38], 47);
  {
    // The guard makes base 1 current for this block only; its end puts index 0 back, as checked
    // below.
    TIndiceBaseTemporaire auxiliaire(1);
    EXPECT_EQ(DonnerNumerosTables()[38], 12);
  }
  EXPECT_EQ(IndiceBaseCourante(), 0);
  EnregistrerNumeroTable(0, 38, 48);  // the same index declared again
  EXPECT_EQ(DonnerNumerosTablesDeBase(0)[38], 48);
  DefinirBaseAEnregistrer(true);
  InitialiserTablesKor();
  EXPECT_EQ(DonnerNumerosTablesDeBase(1)[38], 0);
  EXPECT_FALSE(EstBaseAEnregistrer());
}

}  // namespace
}  // namespace korvale
