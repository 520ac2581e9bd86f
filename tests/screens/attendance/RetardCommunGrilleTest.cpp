// The lateness reason the selected students share at a place of the grid's first week.
#include <gtest/gtest.h>

#include <vector>

#include "domain/schoollife/KorRetard.h"
#include "screens/attendance/EcnEtatAbsRet.h"
#include "screens/attendance/KorGrilleAbsence.h"
#include "tests/domain/schoollife/RetardsDeTest.h"

namespace korvale {
namespace {

// The absence tests' calendar and grid (20 places a day, weeks from Monday 01/09/2008).
class RetardCommunGrille : public essai::RetardsDeTest {
 protected:
  void SetUp() override {
    RetardsDeTest::SetUp();
    CalendrierDeTest();
    EtatAbsRet() = {};
    EtatAbsRet().SemainesAffichees.Ajouter(2);
    EtatAbsRet().SemainesAffichees.Ajouter(5);
  }
  void TearDown() override {
    EtatAbsRet() = {};
    DefinirElevesGrilleAbsences({});
    RetardsDeTest::TearDown();
  }
  static uint32_t SemaineDeux(uint32_t creneau) { return 7 * 20 + creneau; }  // Monday of week 2
};

TEST_F(RetardCommunGrille, TheFirstStudentDecidesAndAnyDifferenceMixes) {
  const uint32_t a = NouvelEleve("ALBERT"), b = NouvelEleve("BERNARD"), c = NouvelEleve("CLEMENT");
  const uint32_t m = NouveauMotifRetard("Transport"), n = NouveauMotifRetard("Reveil");
  ASSERT_TRUE(a < b && b < c);
  struct Retard {
    uint32_t eleve, creneau, motif;
  };
  for (const Retard& r : std::vector<Retard>{{b, 3, m}, {c, 3, m}, {a, 4, m}, {b, 4, m}, {c, 4, m},
                                             {a, 6, m}, {b, 6, n}, {a, 7, m}})
    ASSERT_NE(NouveauRetard(r.eleve, SemaineDeux(r.creneau), r.motif), 0u) << r.creneau;
  DefinirElevesGrilleAbsences({c, a, b});
  struct Cas {
    int32_t place;
    int32_t attendu;
  };
  const std::vector<Cas> cas = {
      {3, VALEUR_ABSENCE_MIXTE},  // the first student not late, the two others alike
      {4, int32_t(m)},            // all three alike
      {5, -1},                    // nobody late
      {6, VALEUR_ABSENCE_MIXTE},  // two reasons
      {7, VALEUR_ABSENCE_MIXTE},  // the first alone
  };
  for (const Cas& k : cas) EXPECT_EQ(DonnerRetardCommunPlace(k.place), k.attendu) << k.place;
  // The first displayed week is read, not the others.
  EtatAbsRet().SemainesAffichees.Retirer(2);
  EXPECT_EQ(DonnerRetardCommunPlace(4), -1);
  // One student: his own reason.
  EtatAbsRet().SemainesAffichees.Ajouter(2);
  DefinirElevesGrilleAbsences({b});
  EXPECT_EQ(DonnerRetardCommunPlace(6), int32_t(n));
}

}  // namespace
}  // namespace korvale
