// A table declared only as a description, served on loopback: one client creates, changes and
// deletes its records by request; the other receives each change as its notice.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "domain/structure/TableDomaine.h"
#include "foundation/values/Octets.h"
#include "tests/domain/structure/DomaineServiDeTest.h"
#include "tests/domain/structure/TableEssaiDomaine.h"

namespace korvale {
namespace {

using essai::TArticleEssai;

class TableDomaineServie : public essai::DomaineServi {
 protected:
  TableDomaineServie() : DomaineServi("tabledomaine-boucle") {}
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    table = &EnregistrerTableDomaine(essai::DESCRIPTION_ESSAI);
    ASSERT_NO_FATAL_FAILURE(Servir());
  }
  void TearDown() override {
    DomaineServi::TearDown();
    EnregistrerFamilleRequetes(0x2A0000, 0, nullptr);
  }
  // Sends a request and waits for its answer and for `notices` notices at the other client.
  std::vector<uint8_t> Requete(uint32_t code, uint32_t parametre, const std::vector<uint8_t>& donnees, size_t notices) {
    const size_t avant = premier.Nombre(CM_REPONDRE_REQUETE);
    premier.tcp.EnvoyerRequete({premier.cnx, DestConnexion}, code, static_cast<uint32_t>(donnees.size()),
                               donnees.data(), parametre);
    EXPECT_TRUE(AttendreBorne(boucle, [&] {
      return premier.Nombre(CM_REPONDRE_REQUETE) == avant + 1 && second.Nombre(MessageNotificationModification) == notices;
    }));
    return premier.recus[CM_REPONDRE_REQUETE].back();
  }

  TTableDomaine* table = nullptr;
};

TEST_F(TableDomaineServie, RequestsChangeTheTableAndEachChangeReachesTheOtherClient) {
  ASSERT_NO_FATAL_FAILURE(Connecter());
  TArticleEssai a;
  table->InitialiserArticle(reinterpret_cast<uint8_t*>(&a));
  a.Nom.Ecrire("Martin");
  std::vector<uint8_t> fichier(141);
  table->VersFichier(table->DispositionCourante(), reinterpret_cast<const uint8_t*>(&a), fichier.data(), 0);
  EXPECT_EQ(Requete(0x802A0100, 0, fichier, 1), (std::vector<uint8_t>{1, 1, 0, 0, 0}));
  EXPECT_EQ(Notice(0)[0], CM_Creation);
  EXPECT_EQ(octets_le::LireU32(&Notice(0)[9]), 1u);  // the file record, its ident first
  // One field, in one call: written, re-indexed, and sent.
  std::vector<uint8_t> nom(21, 0);
  nom[0] = 7;
  std::memcpy(nom.data() + 1, "Bernard", 7);
  EXPECT_EQ(Requete(0x802A0201, 1, nom, 2), std::vector<uint8_t>{1});
  EXPECT_EQ(Notice(1)[0], CM_Modification);
  const std::string notice(Notice(1).begin(), Notice(1).end());
  EXPECT_NE(notice.find("Bernard"), std::string::npos);
  ASSERT_TRUE(table->RechercherParIdent(1));
  EXPECT_EQ(ArticleDe<TArticleEssai>(*table).Nom.Lire(), "Bernard");
  EXPECT_EQ(Requete(0x802A0300, 1, {}, 3), std::vector<uint8_t>{1});
  EXPECT_EQ(Notice(2)[0], CM_Suppression);
  EXPECT_EQ(table->Nombre(), 0u);
  EXPECT_EQ(Requete(0x802A0300, 1, {}, 3), std::vector<uint8_t>{0});  // gone: refused, nothing sent
}

}  // namespace
}  // namespace korvale
