// An assignment created over loopback with two service items, one naming a period the base does
// not hold: the first client gets success and the new ident, one relation is made, and the
// second client receives the notices of the assignment and of that relation.
#include <gtest/gtest.h>

#include <vector>

#include "domain/grades/KorDevoir.h"
#include "domain/grades/KorRelationDevoirService.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorRelationMatiereEleve.h"
#include "domain/reference/KorRelationPeriodeClasse.h"
#include "domain/reference/KorRelationPeriodeService.h"
#include "domain/reference/KorService.h"
#include "domain/reference/KorServiceOperations.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/values/Octets.h"
#include "netbase/NotificationsModification.h"
#include "tests/domain/grades/ServicesServisDeTest.h"

namespace korvale {
namespace {

class DevoirServi : public essai::ServicesServisDeTest {
 protected:
  DevoirServi() : ServicesServisDeTest("devoir-boucle") {}
  void InitialiserTablesNotes() override { InitialiserDevoir(); }
};

TEST_F(DevoirServi, ACreationWithAnUnknownPeriodAnswersTheIdentAndMakesOneRelation) {
  ASSERT_NO_FATAL_FAILURE(CreerServiceMaths());
  const uint32_t identService = TableService().DonnerIdent(service);
  ASSERT_NO_FATAL_FAILURE(Connecter());

  std::vector<uint8_t> d(64 + 24);
  octets_le::EcrireU32(d.data(), identService);
  octets_le::EcrireDouble(d.data() + 8, 45600);
  octets_le::EcrireU16(d.data() + 16, 256);
  octets_le::EcrireU32(d.data() + 44, 2);
  octets_le::EcrireU16(d.data() + 48, 5120);
  octets_le::EcrireU32(d.data() + 64, identService);
  octets_le::EcrireU32(d.data() + 68, DonnerIdentPeriode(1));
  octets_le::EcrireU32(d.data() + 76, identService);
  octets_le::EcrireU32(d.data() + 80, 9999);  // no such period
  premier.tcp.EnvoyerRequete({premier.cnx, DestConnexion}, 0x80340100, uint32_t(d.size()), d.data(), 0);
  ASSERT_TRUE(AttendreBorne(boucle, [&] {
    return premier.Nombre(CM_REPONDRE_REQUETE) == 1 && second.Nombre(MessageNotificationModification) >= 2;
  }));
  const std::vector<uint8_t>& reponse = premier.recus[CM_REPONDRE_REQUETE].back();
  ASSERT_EQ(reponse.size(), 5u);
  EXPECT_EQ(reponse[0], 1);
  ASSERT_EQ(TableDevoir().Nombre(), 1u);
  ASSERT_TRUE(TableDevoir().RechercherParIdent(octets_le::LireU32(reponse.data() + 1)));
  ASSERT_EQ(TableRelationDevoirService().Nombre(), 1u);
  EXPECT_EQ(TableRelationDevoirService().Numeros().size(), 1u);
  // The creation notices: the assignment's, then its relation's.
  EXPECT_EQ(Notice(0)[0], CM_Creation);
  EXPECT_EQ(int32_t(octets_le::LireU32(&Notice(0)[1])), TableDevoir().NumeroTable());
  EXPECT_EQ(Notice(1)[0], CM_Creation);
  EXPECT_EQ(int32_t(octets_le::LireU32(&Notice(1)[1])), TableRelationDevoirService().NumeroTable());
}

}  // namespace
}  // namespace korvale
