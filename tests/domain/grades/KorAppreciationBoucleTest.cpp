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
#include "tests/domain/grades/ServicesServisDeTest.h"

namespace korvale {
namespace {

// Adds only the appreciation table to the served fixture; the class, the service, both clients and
// the loop come from the base class.
class AppreciationsServies : public essai::ServicesServisDeTest {
 protected:
  AppreciationsServies() : ServicesServisDeTest("appreciations-boucle") {}
  void InitialiserTablesNotes() override { InitialiserAppreciation(); }
};

TEST_F(AppreciationsServies, UnLotCreeRemplacePuisSupprimeEtLeSecondClientVoitChaqueChangement) {
  ASSERT_NO_FATAL_FAILURE(CreerServiceMaths());
  TArticleEleve e;
  InitialiserArticleEleve(e);
  e.Nom.Ecrire("ALBERT");
  e.Prenom.Ecrire("P");
  ASSERT_TRUE(TableEleve().Creer(reinterpret_cast<const uint8_t*>(&e)));
  const uint32_t eleve = TableEleve().IdentCourant();
  ASSERT_NO_FATAL_FAILURE(Connecter());

  // One item: student, class, service idents, period 1, kind 1, the text.
  const auto lot = [&](const std::string& texte) {
    // The count, then one item of 276 bytes. The text field starts at 24 and so has 256 bytes, one
    // more than the 255 characters it may hold.
    std::vector<uint8_t> v(4 + 276);
    octets_le::EcrireU32(v.data(), 1);
    octets_le::EcrireU32(v.data() + 4, eleve);
    // The request carries idents, while `classe` is a record number and needs converting; `eleve`
    // was already read as an ident.
    octets_le::EcrireU32(v.data() + 8, TableClasse().DonnerIdent(classe));
    octets_le::EcrireU32(v.data() + 12, DonnerNumeroDeService(service));
    octets_le::EcrireU32(v.data() + 16, 1);
    octets_le::EcrireU32(v.data() + 20, 1);
    EcrireTexteCourt(v.data() + 24, 255, texte);
    return v;
  };
  // Returning true stops the walk at the first record, enough since the table holds at most one
  // here. On an empty table the result is an empty string.
  const auto texte = [&] {
    std::string t;
    TableAppreciation().Parcourir([&] { return t = AppreciationCourante().Texte.Lire(), true; });
    return t;
  };
  size_t notices = 0;
  for (const std::string& envoye : {std::string("Bon trimestre"), std::string("Des progres"), std::string()}) {
    SCOPED_TRACE(envoye);
    const std::vector<uint8_t> donnees = lot(envoye);
    // Counted before sending, so that the wait below asks for exactly one answer more.
    const size_t reponses = premier.Nombre(CM_REPONDRE_REQUETE);
    premier.tcp.EnvoyerRequete({premier.cnx, DestConnexion}, 0x80390101, uint32_t(donnees.size()), donnees.data(), 0);
    ASSERT_TRUE(AttendreBorne(boucle, [&] {
      // Both conditions are needed: the answer and the notice reach different clients, and either
      // may come first.
      return premier.Nombre(CM_REPONDRE_REQUETE) == reponses + 1 &&
             second.Nombre(MessageNotificationModification) >= notices + 1;
    }));
    // Takes the count actually seen, so the next round has to bring a notice of its own.
    notices = second.Nombre(MessageNotificationModification);
    EXPECT_EQ(premier.recus[CM_REPONDRE_REQUETE].back()[0], 1);
    EXPECT_EQ(second.Nombre(CM_REPONDRE_REQUETE), 0u);
    // Over the three rounds the count goes 1, 1, 0: the second text replaces the record instead of
    // adding one, and the empty text removes it.
    EXPECT_EQ(TableAppreciation().Nombre(), envoye.empty() ? 0u : 1u);
    if (!envoye.empty()) {
      EXPECT_EQ(texte(), envoye);
    }
  }
}

}  // namespace
}  // namespace korvale
