#pragma once
// What the tests of the imports from another base file share: that base written by the base
// writer under base index 1, the check that a run left no auxiliary base behind, and the journal
// read back. Process-wide state: one test at a time.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "domain/grades/KorInfosBase.h"
#include "domain/reference/KorInformationBase.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "netbase/NetXiKor.h"
#include "netbase/domain/GestionnaireFichier.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "server/ApplicationNetlib.h"

namespace korvale::essai {

// The codes of the journal's entries, in the journal's order.
inline std::vector<std::string> CodesJournal() {
  std::vector<std::string> codes;
  if (TableInformationBase().Xi() == nullptr) return codes;
  ParcourirInformationsBase([&] { return codes.push_back(InformationBaseCourante().Code.Lire()), false; });
  return codes;
}

// After a run, whatever happened: the caller's base current, no index left pushed, the auxiliary
// base released.
inline void VerifierBaseAuxiliaireLiberee() {
  EXPECT_EQ(IndiceBaseCourante(), 0);
  EXPECT_EQ(ProfondeurPileIndicesBase(), 0);
  for (int32_t i = 1; i < NOMBRE_BASES; ++i) {
    EXPECT_FALSE(ExisteNetBase(i)) << i;
    EXPECT_EQ(DonnerNetBaseKor(i), nullptr) << i;
  }
}

// Another base written by the base writer under base index 1, filled by `remplir` while current.
inline void EcrireAutreBase(const std::string& chemin, const std::function<void()>& remplir) {
  TKorCustomNetBase* autre = new TKorCustomNetBase(1);
  {
    TIndiceBaseTemporaire indice(1);
    autre->DefinirVersion({"", 10, 0, 1, 0}, true);
    autre->CreerBase(chemin, {}, nullptr);
    remplir();
    TGestionnaireFichier* g = TGestionnaireFichier::DonnerGestionnaireFichier(chemin, autre);
    EXPECT_TRUE(g->EnregistrerBase());
    g->Free();
    autre->LibererDonnees();
  }
  Free(autre);
}

}  // namespace korvale::essai
