// The master update routines on a served base: each order a routine sends reaches a connected
// client as exactly one change notice of the master's record, in the order the routines ran.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "domain/orientation/internships/KorEntreprise.h"
#include "domain/orientation/internships/KorMaitreDeStage.h"
#include "domain/reference/KorCivilite.h"
#include "domain/reference/KorFonction.h"
#include "domain/reference/KorPays.h"
#include "domain/reference/KorTexteLong.h"
#include "domain/orders/KorOrdreReseau.h"
#include "screens/orientation/KorMiseAJourMaitreDeStage.h"
#include "tests/domain/structure/DomaineServiDeTest.h"
#include "tests/domain/structure/NoticesDeTest.h"

namespace korvale {
namespace {

class MaitresServis : public essai::DomaineServi {
 protected:
  MaitresServis() : DomaineServi("maitres-boucle") {}
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    InitialiserCivilite();
    InitialiserPays();
    InitialiserFonction();
    InitialiserEntreprise();
    InitialiserTexteLong();
    InitialiserMaitreDeStage();
    ASSERT_NO_FATAL_FAILURE(Servir());
    ASSERT_TRUE(CreerEntreprise("Garage Petit"));
    garage = TableEntreprise().NumeroCourant();
    ASSERT_TRUE(CreerEntreprise("Boulangerie"));
    boulangerie = TableEntreprise().NumeroCourant();
  }
  uint32_t garage = 0, boulangerie = 0;
};

// A creation, then every routine one after the other on the new master: the second client gets
// one notice per order. The last change is a marker: once its notice is in, the notices before it have all come
// (one connection keeps their order), so none came twice.
TEST_F(MaitresServis, EachRoutineOrderReachesTheOtherClientOnce) {
  ASSERT_NO_FATAL_FAILURE(Connecter());
  const size_t depart = second.Nombre(MessageNotificationModification);
  ASSERT_TRUE(CreerMaitreDeStage(garage, "Martin", "Jean"));
  const uint32_t maitre = TableMaitreDeStage().NumeroCourant();

  // Routine, what it changes, and the orders the server then runs: a master's first address also
  // sets his mail consent (a second order of the server).
  struct TRoutine {
    const char* nom;
    std::function<bool()> appel;
    size_t ordres;
  };
  const std::vector<TRoutine> routines = {
      {"civilite", [] { return ModifierCiviliteMaitreDeStage(0); }, 1},
      {"email", [] { return ModifierEMailMaitreDeStage("j.martin@garage.fr"); }, 2},
      {"fixe", [] { return ModifierTelFixeMaitreDeStage("02 40 00 00 01"); }, 1},
      {"portable", [] { return ModifierTelPortMaitreDeStage("06 00 00 00 01"); }, 1},
      {"indicatif", [] { return ModifierIndicatifMaitreDeStage("+33"); }, 1},
      {"fax", [] { return ModifierNumeroFaxMaitreDeStage("02 40 00 00 02"); }, 1},
      {"destinataire", [] { return ModifierDestMailMaitreDeStage(1); }, 1},
      {"entreprise", [&] { return ModifierNumeroEntrepriseMaitreDeStage(boulangerie); }, 1},
      {"login", [] { return DefinirLoginMaitreDeStage(" j.martin "); }, 1},
      {"entreprise par numero", [&] { return ModifierEntrepriseDeMaitreDeStage(maitre, garage); }, 1},
      {"modele", [&] {
         TArticleMaitreDeStage modele = CopieArticle<TArticleMaitreDeStage>(TableMaitreDeStage(), maitre);
         modele.Email.Ecrire("fin@garage.fr");
         return ModifierMaitreDeStageSurModele(maitre, modele);
       }, 1},
  };
  size_t modifications = 0;
  for (const TRoutine& r : routines) {
    ASSERT_TRUE(LireArticleXi(TableMaitreDeStage().Xi(), maitre));
    EXPECT_TRUE(r.appel()) << r.nom;
    modifications += r.ordres;
  }
  ASSERT_TRUE(essai::AttendreNoticeMarquee(boucle, second, "fin@garage.fr"));
  const std::vector<essai::TNoticeRecue> notices = essai::NoticesRecues(second);
  // The creation is three orders on the server: the record, its generated password, its login.
  ASSERT_EQ(notices.size(), depart + 3 + modifications);
  const int32_t table = TableMaitreDeStage().NumeroTable();
  EXPECT_EQ(notices[depart].Commande, CM_Creation);
  EXPECT_EQ(notices[depart].Table, table);
  for (size_t i = depart + 1; i < notices.size(); ++i)
    EXPECT_EQ(notices[i], (essai::TNoticeRecue{CM_Modification, table, notices[depart].Designation})) << i;
  // What the last order wrote is what the base holds.
  EXPECT_EQ(CopieArticle<TArticleMaitreDeStage>(TableMaitreDeStage(), maitre).Email.Lire(), "fin@garage.fr");
}

}  // namespace
}  // namespace korvale
