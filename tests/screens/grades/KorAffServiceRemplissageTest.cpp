#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "screens/grades/KorAffService.h"
#include "tests/domain/grades/MoyennesDeTest.h"

namespace korvale {
namespace {

// The 6A maths service of MARTIN (the first teacher record), the default list context current.
class RemplissageListeServices : public essai::MoyennesDeTest {
 protected:
  void SetUp() override {
    MoyennesDeTest::SetUp();
    ContexteListeServices = &ListeServicesParDefaut;
  }
  void TearDown() override {
    LibererListeServices();
    ContexteListeServices = nullptr;
    MoyennesDeTest::TearDown();
  }
  static std::vector<uint32_t> Services() {
    std::vector<uint32_t> v;
    for (const TLigneService& l : ListeServicesParDefaut.Lignes) v.push_back(l.Service);
    return v;
  }
};

// An empty selection gives no row; "all teachers" leaves out the first teacher record's services.
TEST_F(RemplissageListeServices, EmptySelectionAndAllTeachers) {
  RemplirListeServices(GenreListeServicesMatieres, {}, false, 0);
  EXPECT_TRUE(ListeServicesParDefaut.Lignes.empty());
  const uint32_t durand = CreerP("DURAND");
  const uint32_t francais = CreerM("FRANCAIS");
  const uint32_t s2 = CreerS(1, francais, durand, classe, 0);
  // A service of the first teacher record.
  const uint32_t premier = TableProfesseur().Numeros(0).front();
  ASSERT_NE(premier, prof);
  const uint32_t s0 = CreerS(1, francais, premier, CreerC("4C"), 0);
  RemplirListeServices(0, {}, false, 0);
  std::vector<uint32_t> v = Services();
  std::sort(v.begin(), v.end());
  EXPECT_EQ(v, (std::vector<uint32_t>{service, s2}));
  RemplirListeServices(GenreListeServicesProfesseurs, {premier}, false, 0);
  EXPECT_EQ(Services(), (std::vector<uint32_t>{s0}));
  RemplirListeServices(GenreListeServicesProfesseurs, {prof, durand}, false, 0);
  EXPECT_EQ(Services().size(), 2u);
}

// A group service whose students are in no class counts no class: no coefficient text.
TEST_F(RemplissageListeServices, GroupServiceWithoutClassStudents) {
  const uint32_t g = CreerG("Latin");
  const uint32_t sg = CreerS(1, maths, prof, 0, g);
  RemplirListeServices(GenreListeServicesGroupes, {g}, false, 0);
  ASSERT_EQ(Services(), (std::vector<uint32_t>{sg}));
  const TLigneService& l = ListeServicesParDefaut.Lignes[0];
  EXPECT_EQ(l.NombreClasses, 0u);
  EXPECT_TRUE(l.Principale);
  EXPECT_EQ(TexteCoefficientLigne(l), "");
  // Nothing happens without a current context.
  ContexteListeServices = nullptr;
  RemplirListeServices(GenreListeServicesMatieres, {maths}, false, 0);
  LibererListeServices();
  ContexteListeServices = &ListeServicesParDefaut;
  EXPECT_EQ(Services(), (std::vector<uint32_t>{sg}));
}

// A sub-service comes right after its main service's principal row, whatever the record order;
// a subject lists each service once.
TEST_F(RemplissageListeServices, SubServiceRowsFollowTheirPrincipalRow) {
  const uint32_t oral = CreerSM(maths, "Oral");
  const uint32_t sous = CreerS(0, oral, prof, classe, 0, service);
  const uint32_t b = CreerC("5B");
  const uint32_t autre = CreerS(1, maths, prof, b, 0);
  RemplirListeServices(GenreListeServicesMatieres, {maths}, false, 0);
  const std::vector<uint32_t> v = Services();
  ASSERT_EQ(v.size(), 3u);
  const auto i = std::find(v.begin(), v.end(), service) - v.begin();
  ASSERT_LT(i + 1, 3);
  EXPECT_EQ(v[static_cast<std::size_t>(i + 1)], sous);
  EXPECT_TRUE(ListeServicesParDefaut.Lignes[static_cast<std::size_t>(i)].Principale);
  EXPECT_FALSE(ListeServicesParDefaut.Lignes[static_cast<std::size_t>(i + 1)].Principale);
  EXPECT_NE(std::find(v.begin(), v.end(), autre), v.end());
}

// Sorted on subject and class: rows equal on both come grouped by reference service, principal
// first; on the hourly volume, the larger volume first.
TEST_F(RemplissageListeServices, SortKeysFromNamedColumns) {
  const uint32_t oral = CreerSM(maths, "Oral");
  const uint32_t sous = CreerS(0, oral, prof, classe, 0, service);
  const uint32_t francais = CreerM("FRANCAIS");
  const uint32_t s2 = CreerS(1, francais, prof, classe, 0);
  TableService().SurReference(s2, [] {
    TArticleService a = ServiceCourant();
    a.VolumeHoraire = 8;
    return ModifierArticleService(a);
  });
  RemplirListeServices(GenreListeServicesProfesseurs, {prof}, false, 0);
  CalculerClesTriListeServices("", "");
  EXPECT_EQ(ListeServicesParDefaut.NomColonneTri1, "ColServiceMatiere");
  EXPECT_EQ(Services(), (std::vector<uint32_t>{s2, service, sous}));  // FRANCAIS before MATHS
  EXPECT_EQ(ListeServicesParDefaut.Lignes[1].TexteTri1, ListeServicesParDefaut.Lignes[2].TexteTri1);
  EXPECT_EQ(ListeServicesParDefaut.Lignes[1].TexteTri2, ListeServicesParDefaut.Lignes[2].TexteTri2);

  CalculerClesTriListeServices("ColServiceVolumeHoraire", "ColServiceMatiere");
  EXPECT_EQ(Services().front(), s2);
  EXPECT_EQ(ListeServicesParDefaut.Lignes[0].CleTri1, MAX_CLE_SERVICE - 8);
}

}  // namespace
}  // namespace korvale
