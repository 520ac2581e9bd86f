// A leaving reason created over loopback by its generated order: the order carries the model as
// its 60-byte file record, the server creates it, the first client gets its own record number
// back and the second the creation notice.
#include <gtest/gtest.h>

#include <string>

#include "domain/orders/OrdresKor_MotifDeSortie.h"
#include "domain/reference/KorMotifDeSortie.h"
#include "foundation/values/Octets.h"
#include "netbase/NotificationsModification.h"
#include "network/orders/VclClientRadirir.h"
#include "tests/domain/structure/DomaineServiDeTest.h"

namespace korvale {
namespace {

class MotifDeSortieServi : public essai::DomaineServi {
 protected:
  MotifDeSortieServi() : DomaineServi("motifdesortie-boucle") {}
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    InitialiserMotifDeSortie();
    ASSERT_NO_FATAL_FAILURE(Servir());
  }
};

TEST_F(MotifDeSortieServi, TheModelOrderCarriesItsFileRecordAndTheOtherClientGetsTheCreation) {
  ASSERT_NO_FATAL_FAILURE(Connecter());
  TBcClientRadirir composant;
  composant.AttacherTcp(&premier.tcp);
  TArticleMotifDeSortie modele{};
  modele.LibelleLong.Ecrire("Mutation");
  modele.LibelleCourt.Ecrire("MUT");
  modele.CodeSconet.Ecrire("12");
  auto* ordre = Creer<TOrdreCreerMotifDeSortieSurModele>(reinterpret_cast<const uint8_t*>(&modele), uint8_t{0});
  TResultat* r = nullptr;
  ASSERT_TRUE(ExecuterBorne(boucle, [&] { r = composant.EnvoyerOrdreReseauSynchrone({premier.cnx, DestConnexion}, ordre); }));
  EXPECT_FALSE(r && r->EstErreur()) << r->DonnerMessage();
  const uint32_t numero = ordre->DonnerArticle();
  ordre->Free();
  composant.AttacherTcp(nullptr);
  ASSERT_NE(numero, 0u);
  EXPECT_EQ(DonnerIdentMotifDeSortie(numero), 1u);
  EXPECT_EQ(DonnerLibelleMotifDeSortie(numero), "Mutation");
  // The notice: creation, the table's number, the slot, then the 60-byte file record.
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return second.Nombre(MessageNotificationModification) == 1; }));
  const std::vector<uint8_t>& notice = Notice(0);
  ASSERT_EQ(notice.size(), TAILLE_ENTETE_NOTIFICATION + 60u);
  EXPECT_EQ(notice[0], CM_Creation);
  EXPECT_EQ(static_cast<int32_t>(octets_le::LireU32(&notice[1])), TableMotifDeSortie().NumeroTable());
  EXPECT_EQ(octets_le::LireU32(&notice[9]), 1u);
  EXPECT_EQ(std::string(notice.begin() + 13, notice.begin() + 22), std::string("\x08Mutation", 9));
  EXPECT_EQ(std::string(notice.begin() + 65, notice.begin() + 68), std::string("\x02" "12", 3));
}

}  // namespace
}  // namespace korvale
