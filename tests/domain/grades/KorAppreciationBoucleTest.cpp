// Batches of report-card appreciations over loopback: the first client's batch creates, then
// replaces, then (an empty text) deletes one appreciation; each answer is the first client's and
// the second client gets a notice of each change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/grades/KorAppreciation.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorRelationMatiereEleve.h"
#include "domain/reference/KorRelationPeriodeClasse.h"
#include "domain/reference/KorRelationPeriodeService.h"
#include "domain/reference/KorService.h"
#include "domain/reference/KorServiceOperations.h"
#include "domain/reference/KorTablesTravailNotes.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/values/Octets.h"
#include "netbase/NotificationsModification.h"
#include "tests/domain/structure/DomaineServiDeTest.h"

namespace korvale {
namespace {

class AppreciationsServies : public essai::DomaineServi {
 protected:
  AppreciationsServies() : DomaineServi("appreciations-boucle") {}
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    crochetsService_ = CrochetsService();
    crochetsPeriode_ = CrochetsPeriode();
    crochetsClasse_ = CrochetsClasse();
    crochetsGrille_ = CrochetsAppreciationsEleve();
    services_ = ServicesEleve();
    InitialiserEleve();
    InitialiserPeriode();
    InitialiserProfesseur();
    InitialiserClasse();
    InitialiserRelationMatiereEleve();
    InitialiserService();
    InitialiserRelationPeriodeClasse();
    InitialiserRelationPeriodeService();
    InitialiserAppreciation();
    ASSERT_NO_FATAL_FAILURE(Servir());
  }
  void TearDown() override {
    DomaineServi::TearDown();
    CrochetsService() = crochetsService_;
    CrochetsPeriode() = crochetsPeriode_;
    CrochetsClasse() = crochetsClasse_;
    CrochetsAppreciationsEleve() = crochetsGrille_;
    ServicesEleve() = services_;
  }

 private:
  TCrochetsService crochetsService_;
  TCrochetsPeriode crochetsPeriode_;
  TCrochetsClasse crochetsClasse_;
  TCrochetsAppreciationsEleve crochetsGrille_;
  TServicesEleve services_;
};

TEST_F(AppreciationsServies, UnLotCreeRemplacePuisSupprimeEtLeSecondClientVoitChaqueChangement) {
  ASSERT_TRUE(CreerClasse("6A"));
  const uint32_t classe = TableClasse().NumeroCourant();
  ASSERT_TRUE(CreerProfesseur("MARTIN", "Claire"));
  ASSERT_TRUE(CreerMatiere("MATHS", "MATHS", 0, false, 0));
  TArticleService a;
  InitialiserArticleService(a);
  a.Matiere = TableMatiere().NumeroCourant();
  a.Professeur = TableProfesseur().NumeroCourant();
  a.Classe = classe;
  ASSERT_TRUE(CreerService(a, {}, false));
  const uint32_t service = TableService().NumeroCourant();
  TArticleEleve e;
  InitialiserArticleEleve(e);
  e.Nom.Ecrire("ALBERT");
  e.Prenom.Ecrire("P");
  ASSERT_TRUE(TableEleve().Creer(reinterpret_cast<const uint8_t*>(&e)));
  const uint32_t eleve = TableEleve().IdentCourant();
  ASSERT_NO_FATAL_FAILURE(Connecter());

  // One item: student, class, service idents, period 1, kind 1, the text.
  const auto lot = [&](const std::string& texte) {
    std::vector<uint8_t> v(4 + 276);
    octets_le::EcrireU32(v.data(), 1);
    octets_le::EcrireU32(v.data() + 4, eleve);
    octets_le::EcrireU32(v.data() + 8, TableClasse().DonnerIdent(classe));
    octets_le::EcrireU32(v.data() + 12, DonnerNumeroDeService(service));
    octets_le::EcrireU32(v.data() + 16, 1);
    octets_le::EcrireU32(v.data() + 20, 1);
    EcrireTexteCourt(v.data() + 24, 255, texte);
    return v;
  };
  const auto texte = [&] {
    std::string t;
    TableAppreciation().Parcourir([&] { return t = AppreciationCourante().Texte.Lire(), true; });
    return t;
  };
  size_t notices = 0;
  for (const std::string& envoye : {std::string("Bon trimestre"), std::string("Des progres"), std::string()}) {
    SCOPED_TRACE(envoye);
    const std::vector<uint8_t> donnees = lot(envoye);
    const size_t reponses = premier.Nombre(CM_REPONDRE_REQUETE);
    premier.tcp.EnvoyerRequete({premier.cnx, DestConnexion}, 0x80390101, uint32_t(donnees.size()), donnees.data(), 0);
    ASSERT_TRUE(AttendreBorne(boucle, [&] {
      return premier.Nombre(CM_REPONDRE_REQUETE) == reponses + 1 &&
             second.Nombre(MessageNotificationModification) >= notices + 1;
    }));
    notices = second.Nombre(MessageNotificationModification);
    EXPECT_EQ(premier.recus[CM_REPONDRE_REQUETE].back()[0], 1);
    EXPECT_EQ(second.Nombre(CM_REPONDRE_REQUETE), 0u);
    EXPECT_EQ(TableAppreciation().Nombre(), envoye.empty() ? 0u : 1u);
    if (!envoye.empty()) {
      EXPECT_EQ(texte(), envoye);
    }
  }
}

}  // namespace
}  // namespace korvale
