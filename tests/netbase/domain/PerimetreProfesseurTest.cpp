// The teacher-file perimeter's first steps on a domain base: the seeds, every civility, the
// teacher's authorisation profile and the teacher, all before the rules the domain registers.
#include <gtest/gtest.h>

#include <vector>

#include "netbase/domain/BaseDomaineEssai.h"
#include "netbase/files/MonoFichier.h"

namespace korvale {
namespace {

class PerimetreProfesseur : public essai::BaseDomaine {
 protected:
  // A civilities table and a profiles table of the test form.
  PerimetreProfesseur() : BaseDomaine({{140, ".CIV"}, {11, ".AUP"}}) {}
  void TearDown() override {
    ProfilProfesseurPerimetre().Vider();
    OublierReglesPerimetre();
    BaseDomaine::TearDown();
  }
};

TEST_F(PerimetreProfesseur, HoldsTheCivilitiesAndTheTeachersProfileBeforeTheRules) {
  for (int32_t ident : {1, 2, 3}) Ajouter(140, ident);
  Ajouter(11, 7);
  ProfilProfesseurPerimetre().Installer("essai", [](int32_t professeur) { return professeur == 5 ? 7 : 0; });
  const int16_t pro = EmplacementMonoFichier(".PRO"), aup = EmplacementMonoFichier(".AUP"),
                civ = EmplacementMonoFichier(".CIV");
  // The rules see the seeds, the civilities, the profile and the teacher already there.
  std::vector<size_t> vuParLaRegle;
  EnregistrerReglePerimetre("essai", "essai", [&](TBlocListes& bloc, int32_t) {
    vuParLaRegle = {bloc[civ].size(), bloc[aup].size(), bloc[pro].size()};
  });
  TBlocListes bloc;
  CollecterPerimetreProfesseur(bloc, 5);
  EXPECT_EQ(bloc[civ], (TListePerimetre{1, 2, 3}));
  EXPECT_EQ(bloc[aup], (TListePerimetre{7}));
  EXPECT_EQ(bloc[pro], (TListePerimetre{1, 5}));
  EXPECT_EQ(vuParLaRegle, (std::vector<size_t>{3, 1, 2}));
  // A teacher without a profile: none added; the civilities' table keeps its current record.
  TBlocListes autre;
  CollecterPerimetreProfesseur(autre, 6);
  EXPECT_TRUE(autre[aup].empty());
  EXPECT_EQ(autre[pro], (TListePerimetre{1, 6}));
}

}  // namespace
}  // namespace korvale
