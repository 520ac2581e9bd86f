// A coefficient created over loopback: a request naming a class the base does not hold answers
// failure and creates nothing; a valid one answers success and the new ident, and the second
// client receives the creation notice.
#include <gtest/gtest.h>

#include <vector>

#include "domain/grades/KorCoefficient.h"
#include "domain/grades/KorSimulation.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorRelationMatiereEleve.h"
#include "domain/reference/KorService.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/values/Octets.h"
#include "netbase/NotificationsModification.h"
#include "tests/domain/structure/DomaineServiDeTest.h"

namespace korvale {
namespace {

// A served domain with two connected clients, `premier` which sends the requests and `second`
// which only listens. The tables are prepared in SetUp, and what that changes in the shared hooks
// and pupil services is put back afterwards.
class CoefficientServi : public essai::DomaineServi {
 protected:
  CoefficientServi() : DomaineServi("coefficient-boucle") {}
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    // Copied before the initialisations below, so that TearDown can put back the services as they
    // were.
    services_ = ServicesEleve();
    InitialiserPeriode();
    InitialiserEleve();
    InitialiserProfesseur();
    InitialiserClasse();
    InitialiserRelationMatiereEleve();
    InitialiserService();
    InitialiserSimulation();
    InitialiserCoefficient();
    // Serving starts last, when every table a coefficient refers to has been initialised.
    ASSERT_NO_FATAL_FAILURE(Servir());
  }
  void TearDown() override {
    DomaineServi::TearDown();
    ServicesEleve() = services_;
  }

 private:
  TRestaurationCrochets<TCrochetsService> crochetsService_{CrochetsService(), false};
  TRestaurationCrochets<TCrochetsPeriode> crochetsPeriode_{CrochetsPeriode(), false};
  TRestaurationCrochets<TCrochetsClasse> crochetsClasse_{CrochetsClasse(), false};
  TRestaurationCrochets<TCrochetsMatiere> crochetsMatiere_{CrochetsMatiere(), false};
  TRestaurationCrochets<TCrochetsProfesseur> crochetsProfesseur_{CrochetsProfesseur(), false};
  TServicesEleve services_;
};

TEST_F(CoefficientServi, AnUnknownClassAnswersFailureAndAValidCreationAnswersTheNewIdent) {
  ASSERT_TRUE(CreerClasse("6A"));
  const uint32_t identClasse = TableClasse().IdentCourant();
  ASSERT_TRUE(CreerMatiere("MATHS", "MATHS", 0, false, 0));
  const uint32_t identMatiere = TableMatiere().IdentCourant();
  // The clients connect after the class and the subject exist, so the first notice the second one
  // receives is the coefficient's.
  ASSERT_NO_FATAL_FAILURE(Connecter());

  // Builds the 24-byte creation block: subject ident at 0, class at 12, period at 16, 16-bit value
  // at 20. The bytes left at zero name no simulation and no set.
  const auto envoyer = [&](uint32_t classe) {
    std::vector<uint8_t> d(24);
    octets_le::EcrireU32(d.data(), identMatiere);
    octets_le::EcrireU32(d.data() + 12, classe);
    octets_le::EcrireU32(d.data() + 16, DonnerIdentPeriode(2));
    octets_le::EcrireU16(d.data() + 20, 512);
    premier.tcp.EnvoyerRequete({premier.cnx, DestConnexion}, 0x803C0100, uint32_t(d.size()), d.data(), 0);
  };
  envoyer(9999);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return premier.Nombre(CM_REPONDRE_REQUETE) == 1; }));
  EXPECT_EQ(premier.recus[CM_REPONDRE_REQUETE].back(), std::vector<uint8_t>{0});
  EXPECT_EQ(TableCoefficient().Nombre(), 0u);

  envoyer(identClasse);
  // The answer and the notice go to different clients, so both are awaited before either is read.
  ASSERT_TRUE(AttendreBorne(boucle, [&] {
    return premier.Nombre(CM_REPONDRE_REQUETE) == 2 && second.Nombre(MessageNotificationModification) >= 1;
  }));
  const std::vector<uint8_t>& reponse = premier.recus[CM_REPONDRE_REQUETE].back();
  // A success is one byte at 1 followed by the new ident in 4 bytes; the failure above was the
  // single byte 0.
  ASSERT_EQ(reponse.size(), 5u);
  EXPECT_EQ(reponse[0], 1);
  ASSERT_EQ(TableCoefficient().Nombre(), 1u);
  ASSERT_TRUE(RechercherCoefficient(octets_le::LireU32(reponse.data() + 1)));
  EXPECT_EQ(CoefficientCourant().Periode, 1u);  // trimester 2 stored with the standard periods
  EXPECT_EQ(CoefficientCourant().Coefficient, 512);
  EXPECT_EQ(Notice(0)[0], CM_Creation);
  // A notice starts with its command byte, and the table number follows in bytes 1 to 4.
  EXPECT_EQ(int32_t(octets_le::LireU32(&Notice(0)[1])), TableCoefficient().NumeroTable());
}

}  // namespace
}  // namespace korvale
