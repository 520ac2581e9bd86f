// The follow-up categories served on loopback: deleting a category deletes its event types, each
// announced to the other client, before the category.
#include <gtest/gtest.h>

#include <vector>

#include "domain/schoollife/KorCategorieSuivi.h"
#include "domain/schoollife/KorEvenementEleve.h"
#include "domain/schoollife/KorEvenementSuivi.h"
#include "foundation/values/Octets.h"
#include "tests/domain/structure/DomaineServiDeTest.h"

namespace korvale {
namespace {

class CategoriesSuiviServies : public essai::DomaineServi {
 protected:
  CategoriesSuiviServies() : DomaineServi("categories-suivi-boucle") {}
  void SetUp() override {
    // The tables are filled before the service starts, so the clients connect to a base that
    // already has its categories and event types.
    essai::PreparerDomaineDeTest();
    InitialiserCategorieSuivi();
    InitialiserEvenementSuivi();
    ASSERT_NO_FATAL_FAILURE(Servir());
  }
  void TearDown() override {
    DomaineServi::TearDown();
    // The families are registered for the whole process. They are withdrawn after the base
    // teardown, so that no handler of this test remains for the next one.
    for (uint32_t famille : {0x630000u, 0x640000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
  }
  // Waits for one more answer than before the call and for a total of `notices` at the second
  // client. That total counts from the connection, not from this request, so a second call would
  // have to add the earlier notices.
  std::vector<uint8_t> Requete(uint32_t code, uint32_t parametre, size_t notices) {
    const size_t avant = premier.Nombre(CM_REPONDRE_REQUETE);
    premier.tcp.EnvoyerRequete({premier.cnx, DestConnexion}, code, 0, nullptr, parametre);
    EXPECT_TRUE(AttendreBorne(boucle, [&] {
      return premier.Nombre(CM_REPONDRE_REQUETE) == avant + 1 && second.Nombre(MessageNotificationModification) == notices;
    }));
    return premier.recus[CM_REPONDRE_REQUETE].back();
  }

  TRestaurationCrochets<TCrochetsEvenementEleve> crochetsEvenements{CrochetsEvenementEleve()};
};

TEST_F(CategoriesSuiviServies, DeletingACategorySendsOneNoticePerEventThenTheCategorys) {
  ASSERT_NO_FATAL_FAILURE(Connecter());
  ASSERT_EQ(DonnerNombreCategoriesSuivi(), 4u);
  ASSERT_EQ(DonnerNombreEvenementsSuivi(), 16u);
  // The health category (ident 2) holds two event types.
  EXPECT_EQ(Requete(0x80630300, 2, 3), std::vector<uint8_t>{1});
  const int32_t evenements = TableEvenementSuivi().NumeroTable(), categories = TableCategorieSuivi().NumeroTable();
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Notice(i)[0], CM_Suppression) << i;
    // Byte 0 is the kind of change and bytes 1 to 4 the table number, low byte first. Notices 0
    // and 1 must name the event table and notice 2 the categories, which leaves 16 - 2 = 14 event
    // types and 4 - 1 = 3 categories.
    EXPECT_EQ(int32_t(octets_le::LireU32(&Notice(i)[1])), i < 2 ? evenements : categories) << i;
  }
  EXPECT_EQ(DonnerNombreCategoriesSuivi(), 3u);
  EXPECT_EQ(DonnerNombreEvenementsSuivi(), 14u);
}

}  // namespace
}  // namespace korvale
