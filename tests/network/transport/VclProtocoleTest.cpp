#include "network/transport/VclProtocole.h"

#include <gtest/gtest.h>

#include "HorlogeFactice.h"

namespace korvale {
namespace {

TEST(VclProtocole, KeepsTheNewest2000Entries) {
  HorlogeFactice horloge;
  TTraceProtocole trace(horloge);
  int rafraichissements = 0;
  trace.DefinirSurActualiser([&] { ++rafraichissements; });
  for (uint32_t i = 1; i <= 2000; ++i) trace.TracerOrdreRecu("CM_X", "10.0.0.1", i, SensEntrant, i);
  EXPECT_EQ(trace.DonnerNombre(), 2000u);
  EXPECT_EQ(trace.DonnerEntree(0)->code, 1u);
  trace.TracerOrdreRecu("CM_X", "10.0.0.1", 2001, SensEntrant, 2001);
  EXPECT_EQ(trace.DonnerNombre(), 2000u);
  EXPECT_EQ(trace.DonnerEntree(0)->code, 2u);
  EXPECT_EQ(trace.DonnerEntree(1999)->code, 2001u);
  EXPECT_EQ(rafraichissements, 2001);
}

TEST(VclProtocole, UndeclaredOrdersAreNotTraced) {
  TTraceProtocole trace;
  trace.TracerOrdreRecu(std::nullopt, "10.0.0.1", 1, SensEntrant, 0x12345);
  EXPECT_EQ(trace.DonnerNombre(), 0u);
}

TEST(VclProtocole, CellTexts) {
  HorlogeFactice horloge;
  horloge.dateHeure = 46000.0 + (13 * 3600 + 5 * 60 + 9) / 86400.0;
  TTraceProtocole trace(horloge);
  trace.TracerOrdreRecu(std::string(60, 'N'), "192.168.1.20", 42, SensEntrant, 0x70001);
  EXPECT_EQ(trace.DonnerEntree(0)->nom.size(), 50u);
  EXPECT_EQ(trace.TexteCellule(0, 0), "13:05:09");
  std::string nomEtCode(50, 'N');
  nomEtCode += " (458753)";
  EXPECT_EQ(trace.TexteCellule(0, 1), nomEtCode);
  EXPECT_EQ(trace.TexteCellule(0, 2), "<--");
  EXPECT_EQ(trace.TexteCellule(0, 3), "???");
  EXPECT_EQ(trace.TexteCellule(0, 4), "192.168.1.20");
  EXPECT_EQ(trace.TexteCellule(0, 5), "42");
  EXPECT_EQ(trace.TexteCellule(1, 0), "");
  EXPECT_STREQ(TTraceProtocole::TitreColonne(1), "Ordre");
  EXPECT_EQ(TTraceProtocole::LargeurColonne(1), 220);
}

}  // namespace
}  // namespace korvale
