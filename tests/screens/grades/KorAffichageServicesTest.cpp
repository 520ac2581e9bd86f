/*
 * Checks which services are listed for a class or a student, and in what order.
 * RemplirServicesOrdonnes fills one shared list, which AffichageServices returns and
 * LibererAffichageServices drops. Each fill replaces the previous content, so the list is read
 * again after every call.
 */
#include "screens/grades/KorAffichageServices.h"

#include <gtest/gtest.h>

#include <vector>

#include "domain/reference/KorRelationClasseEleve.h"
#include "tests/screens/grades/BulletinDeTest.h"

namespace korvale {
namespace {

using AffichageServicesOrdonnes = essai::BulletinDeTest;

// Keeps the order of the rows, so comparing the result checks the sequence as well as the content.
std::vector<uint32_t> Services(const TAffichageServices& a) {
  std::vector<uint32_t> v;
  for (const TLigneAffichageServices& l : a.Lignes) v.push_back(l.Service);
  return v;
}

// A class's services in subject order (french, latin, maths), each main service followed by its
// sub-services; without the order, the walk's.
TEST_F(AffichageServicesOrdonnes, ServicesDUneClasse) {
  RemplirServicesOrdonnes(GENRE_AFFICHAGE_CLASSES, {classe}, true, 0);
  ASSERT_NE(AffichageServices(), nullptr);
  const TAffichageServices& a = *AffichageServices();
  EXPECT_EQ(Services(a), (std::vector<uint32_t>{francais, latin, service, oral}));
  // The fixed indices used next are valid only with four rows, hence an assertion that stops the
  // test.
  ASSERT_EQ(a.Lignes.size(), 4u);
  const TLigneAffichageServices& maths = a.Lignes[2];
  const TLigneAffichageServices& sous = a.Lignes[3];
  // Genre tells a main service (0) from a sub-service (1). The link is held on both sides: the
  // main row counts its sub-services and the sub-row names its ServicePere.
  EXPECT_EQ(maths.Genre, 0);
  EXPECT_EQ(maths.SousServices, 1);
  EXPECT_EQ(maths.Devoirs, 2);
  EXPECT_EQ(sous.Genre, 1);
  EXPECT_EQ(sous.ServicePere, service);
  EXPECT_TRUE(a.Lignes[1].Facultatif) << "latin";
  EXPECT_LT(a.Lignes[0].PositionMatiere, maths.PositionMatiere);
  RemplirServicesOrdonnes(GENRE_AFFICHAGE_CLASSES, {classe}, false, 0);
  // Even without the subject order, the sub-service still follows its main service directly.
  EXPECT_EQ(Services(*AffichageServices()), (std::vector<uint32_t>{service, oral, francais, latin}));
  RemplirServicesOrdonnes(GENRE_AFFICHAGE_CLASSES, {classe, sixiemeB}, true, 0);
  EXPECT_EQ(AffichageServices()->Lignes.size(), 5u) << "6B's maths too";
  LibererAffichageServices();
  EXPECT_EQ(AffichageServices(), nullptr);
}

// A student's services: those of his class in the period; one who changed class in the period
// follows both classes' services, and the class given keeps its own.
TEST_F(AffichageServicesOrdonnes, ServicesDUnEleve) {
  // The student gets the same four services as his class, but Notes now counts his own grades.
  RemplirServicesOrdonnes(GENRE_AFFICHAGE_ELEVES, {elevesA[0]}, true, classe);
  EXPECT_EQ(Services(*AffichageServices()), (std::vector<uint32_t>{francais, latin, service, oral}));
  EXPECT_EQ(AffichageServices()->Lignes[2].Notes, 2) << "ALBERT's two graded maths assignments";
  RemplirServicesOrdonnes(GENRE_AFFICHAGE_ELEVES, {elevesB[0]}, true, 0);
  EXPECT_EQ(Services(*AffichageServices()), (std::vector<uint32_t>{mathsB}));
  // The student joins the first class for a single day and moves to 6B on the next.
  const uint32_t change = Eleve("GASTON", classe, essai::JourScolaire(10, 15));
  ASSERT_NE(change, 0u);
  ASSERT_TRUE(AffecterEleveAClasse(change, sixiemeB, essai::JourScolaire(10, 16), FIN_DES_TEMPS));
  // Naming 6B leaves only its one maths service, although the student was also in the first class.
  RemplirServicesOrdonnes(GENRE_AFFICHAGE_ELEVES, {change}, true, sixiemeB);
  EXPECT_EQ(Services(*AffichageServices()), (std::vector<uint32_t>{mathsB}));
  // With 0 no class narrows the list: 4 services from the first class and 1 from 6B make 5.
  RemplirServicesOrdonnes(GENRE_AFFICHAGE_ELEVES, {change}, true, 0);
  EXPECT_EQ(AffichageServices()->Lignes.size(), 5u) << "both classes' services";
  LibererAffichageServices();
}

}  // namespace
}  // namespace korvale
