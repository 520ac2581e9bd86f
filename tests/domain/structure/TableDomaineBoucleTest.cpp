// A table declared only as a description, served on loopback: one client creates, changes and
// deletes its records by request; the other receives each change as its notice.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "domain/structure/TableDomaine.h"
#include "foundation/objects/RamasseMiettes.h"
#include "foundation/values/Octets.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/orders/NetTraitement.h"
#include "network/orders/ParametreSecuriteClientRadirir.h"
#include "network/orders/VclRadirir.h"
#include "network/transport/VclCommUdp.h"
#include "netbase/FormatterEssai.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "tests/domain/structure/TableEssaiDomaine.h"
#include "tests/network/orders/ClientRadirirDeTest.h"
#include "tests/network/transport/AttenteBornee.h"

namespace korvale {
namespace {

using essai::TArticleEssai;

class TableDomaineServie : public ::testing::Test {
 protected:
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    table = &EnregistrerTableDomaine(essai::DESCRIPTION_ESSAI);
    base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
    ASSERT_EQ(base->Enregistrer(nullptr, nullptr), nullptr);
    base->DonnerControle().DefinirEnService(true);
    ASSERT_TRUE(base->OuvrirFichiers({GOF_LectureEcriture}));
    PreparerServeurDonneesDeTest(serveur, securite, utilisateurs, attente, dossier.chemin.string());
    ASSERT_TRUE(serveur.ActiverRadirir());
  }
  void TearDown() override {
    DefinirServeurDonnees(nullptr);
    DefinirNotificationsEnAttente(nullptr);
    serveur.DesactiverRadirir();
    ExecuterRamasseMiettes();
    base.reset();
    essai::OublierDomaineDeTest();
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
  const std::vector<uint8_t>& Notice(size_t i) { return second.recus[MessageNotificationModification][i]; }

  essai::TDossierEssai dossier{"tabledomaine-boucle"};
  essai::PBaseDomaineDeTest base;
  TTableDomaine* table = nullptr;
  TBoucleEvenements boucle;
  UtilisateursDeTest utilisateurs;
  TBcRadirirDonnees serveur{boucle};
  TNotificationsEnAttente attente;
  TClassParametreSecuriteClientRadirir securite;
  ClientDeTest premier{boucle}, second{boucle};
};

TEST_F(TableDomaineServie, RequestsChangeTheTableAndEachChangeReachesTheOtherClient) {
  ASSERT_EQ(premier.SeConnecter(boucle, serveur.TcpServeur().DonnerPortEcoute(), "ABC", "secret-abc"), 0);
  ASSERT_EQ(second.SeConnecter(boucle, serveur.TcpServeur().DonnerPortEcoute(), "DEF", "secret-def"), 0);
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
