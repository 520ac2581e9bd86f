// The punishment session routines on a served base: each order a routine sends reaches a
// connected client as exactly one change notice per session it changes, in the order the
// routines ran.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "domain/reference/KorAgent.h"
#include "domain/schoollife/KorNaturePunition.h"
#include "domain/schoollife/KorProgrammationPunition.h"
#include "screens/discipline/KorSeancesPunition.h"
#include "tests/domain/schoollife/DossiersServisDeTest.h"
#include "tests/domain/structure/NoticesDeTest.h"

namespace korvale {
namespace {

class SeancesServies : public essai::DossiersServisDeTest {
 protected:
  SeancesServies() : DossiersServisDeTest("seances-boucle") {}
  void InitialiserTables() override { InitialiserAgent(); }
  // A detention of a new student; its session current.
  uint32_t Seance(const std::string& nom) {
    TArticlePunition p{};
    p.NumeroEleve = Eleve(nom);
    p.NumeroNaturePunition = DonnerNaturePunitionDuGenre(GNP_Retenue);
    p.DateDemande = 46000;
    EXPECT_TRUE(CreerPunition(p, false, 0));
    const uint32_t seance = uint32_t(DonnerProgrammationUniquePunition(TablePunition().NumeroCourant()));
    EXPECT_TRUE(LireArticleXi(TableProgrammationPunition().Xi(), seance));
    return seance;
  }
};

// Each routine on one session, then the list routine on three: one notice per changed session,
// a creation for the session made from a model, a deletion for the one deleted. A room created
// last is the marker: once its notice is in, the notices before it have all come (one connection
// keeps their order), so none came twice.
TEST_F(SeancesServies, EachSessionOrderReachesTheOtherClientOnce) {
  CreerArticlesParDefautNaturePunition();
  ASSERT_TRUE(CreerAgent("SURVEILLANT", "Jean"));
  const uint32_t agent = TableAgent().NumeroCourant();
  ASSERT_TRUE(CreerLieuDossier(1, "Permanence"));
  const uint32_t permanence = TableLieuDossier().NumeroCourant();
  const uint32_t seance = Seance("DURAND");
  std::vector<uint32_t> liste = {Seance("MARTIN"), Seance("PETIT"), Seance("BERNARD")};
  ASSERT_NO_FATAL_FAILURE(Connecter());
  const size_t depart = second.Nombre(MessageNotificationModification);
  const int32_t table = TableProgrammationPunition().NumeroTable();
  std::vector<std::pair<const char*, uint8_t>> attendues;   // routine, command of its notice

  ASSERT_TRUE(LireArticleXi(TableProgrammationPunition().Xi(), seance));
  EXPECT_TRUE(ModifierPlaceExecutionSeance(5, nullptr, 0));
  attendues.push_back({"place", CM_Modification});
  EXPECT_TRUE(ModifierSurveillantsSeance(agent, 0, nullptr, 0));
  attendues.push_back({"surveillants", CM_Modification});
  TArticleProgrammationPunition modele =
      CopieArticle<TArticleProgrammationPunition>(TableProgrammationPunition(), seance);
  modele.Place = 7;
  EXPECT_TRUE(CreerSeancePunitionSurModele(modele, nullptr, 0));
  attendues.push_back({"creation", CM_Creation});
  EXPECT_TRUE(SupprimerSeance(false, nullptr, 0));
  attendues.push_back({"suppression", CM_Suppression});
  EXPECT_TRUE(ModifierSurveillantsTableauSeances(liste, agent, 0, 0, nullptr));
  EXPECT_TRUE(liste.empty());
  for (int i = 0; i < 3; ++i) attendues.push_back({"liste", CM_Modification});
  ASSERT_TRUE(LireArticleXi(TableProgrammationPunition().Xi(), seance));
  EXPECT_TRUE(ModifierLieuSeance(permanence, nullptr, 0));
  attendues.push_back({"lieu", CM_Modification});

  // The marker: a room whose name no other notice holds, created last.
  ASSERT_TRUE(CreerLieuDossier(1, "Marqueur de fin"));
  ASSERT_TRUE(essai::AttendreNoticeMarquee(boucle, second, "Marqueur de fin"));
  const std::vector<essai::TNoticeRecue> notices = essai::NoticesRecues(second);
  ASSERT_EQ(notices.size(), depart + attendues.size() + 1);
  for (size_t i = 0; i < attendues.size(); ++i) {
    EXPECT_EQ(notices[depart + i].Commande, attendues[i].second) << attendues[i].first << " " << i;
    EXPECT_EQ(notices[depart + i].Table, table) << attendues[i].first << " " << i;
  }
}

}  // namespace
}  // namespace korvale
