// A company created over loopback by its generated order: the order carries the model as its
// 300-byte file record (references as idents), the server creates it and the second client gets
// the creation notice.
#include <gtest/gtest.h>

#include <string>

#include "domain/orders/OrdresKor_Entreprise.h"
#include "domain/orientation/internships/KorDomaineProfessionnel.h"
#include "domain/reference/KorCivilite.h"
#include "domain/reference/KorFonction.h"
#include "domain/reference/KorPays.h"
#include "foundation/values/Octets.h"
#include "netbase/NotificationsModification.h"
#include "network/orders/VclClientRadirir.h"
#include "tests/domain/structure/DomaineServiDeTest.h"

namespace korvale {
namespace {

// Sends a company creation from the first client to a served domain and checks both ends: the
// record in the table and the single notice received by the second client. The fixture registers
// the orders and prepares the tables a company refers to before it starts serving. The test
// creates its professional domain before connecting, so the model can name a record that already
// exists. Server tables and clients live in one process, which lets the number answered by the
// order be read back directly.
class EntrepriseServie : public essai::DomaineServi {
 protected:
  EntrepriseServie() : DomaineServi("entreprise-boucle") {}
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    InitialiserCivilite();
    InitialiserPays();
    InitialiserFonction();
    InitialiserEntreprise();
    ASSERT_NO_FATAL_FAILURE(Servir());
  }
};

TEST_F(EntrepriseServie, TheModelOrderCarriesItsFileRecordAndTheOtherClientGetsTheCreation) {
  ASSERT_TRUE(CreerDomaineProfessionnel("Commerce"));
  const uint32_t commerce = TableDomaineProfessionnel().NumeroCourant();
  ASSERT_NO_FATAL_FAILURE(Connecter());
  TBcClientRadirir composant;
  composant.AttacherTcp(&premier.tcp);
  TArticleEntreprise modele{};
  modele.RaisonSociale.Ecrire("Garage Petit");
  modele.Ville.Ecrire("Nantes");
  modele.NumeroDomaineProfessionnel = commerce;
  modele.NomResponsable.Ecrire("Petit");
  auto* ordre = Creer<TOrdreCreerEntrepriseSurModele>(reinterpret_cast<const uint8_t*>(&modele), uint8_t{0});
  TResultat* r = nullptr;
  ASSERT_TRUE(ExecuterBorne(boucle, [&] { r = composant.EnvoyerOrdreReseauSynchrone({premier.cnx, DestConnexion}, ordre); }));
  // A null result counts as success. The streamed message is evaluated only when the check fails,
  // and then r is known to be non-null.
  EXPECT_FALSE(r && r->EstErreur()) << r->DonnerMessage();
  const uint32_t numero = ordre->DonnerArticle();
  ordre->Free();
  composant.AttacherTcp(nullptr);
  ASSERT_NE(numero, 0u);
  // Two numbers are at work: numero is the record number in the table, while 1 is the ident drawn
  // from the company counter.
  EXPECT_EQ(DonnerNumeroEntreprise(numero), 1u);
  EXPECT_EQ(DonnerRaisonSocialeEntrepriseDeReference(numero), "Garage Petit");
  EXPECT_EQ(DonnerLibelleDomaineProfessionnelEntrepriseDeReference(numero), "Commerce");
  // The notice: creation, the table's number, the slot, then the 300-byte file record.
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return second.Nombre(MessageNotificationModification) == 1; }));
  const std::vector<uint8_t>& notice = Notice(0);
  ASSERT_EQ(notice.size(), TAILLE_ENTETE_NOTIFICATION + 300u);
  EXPECT_EQ(notice[0], CM_Creation);
  EXPECT_EQ(static_cast<int32_t>(octets_le::LireU32(&notice[1])), TableEntreprise().NumeroTable());
  const uint8_t* fichier = &notice[TAILLE_ENTETE_NOTIFICATION];
  EXPECT_EQ(octets_le::LireU32(fichier), 1u);
  EXPECT_EQ(LireTexteCourt(fichier + 4, 50), "Garage Petit");
  EXPECT_EQ(LireTexteCourt(fichier + 198, 30), "Nantes");
  // The model held the record number commerce; the file holds the domain's own number, so the
  // expected value goes through DonnerNumeroDomaineProfessionnel.
  EXPECT_EQ(octets_le::LireU32(fichier + 236), DonnerNumeroDomaineProfessionnel(commerce));
  EXPECT_EQ(LireTexteCourt(fichier + 244, 25), "Petit");
}

}  // namespace
}  // namespace korvale
