// The dossier extraction on a served base: marking and unmarking dossiers changes this program's
// in-memory table only, so a connected client receives nothing from it.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "domain/schoollife/KorDossier.h"
#include "domain/schoollife/KorLieuDossier.h"
#include "domain/schoollife/KorObjetDossier.h"
#include "screens/discipline/EcnExtractionDossier.h"
#include "tests/domain/schoollife/DossiersServisDeTest.h"
#include "tests/domain/structure/NoticesDeTest.h"

namespace korvale {
namespace {

using ExtractionServie = essai::DossiersServisDeTest;

// Two behaviour dossiers and one of another category; each action of the window run over them,
// then a room created as a marker: once its notice is in, every notice before it has come (one
// connection keeps their order), and the marker's is the only one.
TEST_F(ExtractionServie, MarkingDossiersSendsNothingToTheOtherClient) {
  std::vector<uint32_t> dossiers;
  for (auto [nom, genre, date] : {std::tuple{"DURAND", GOD_Comportement, 46000.0},
                                  std::tuple{"MARTIN", GOD_Comportement, 46010.0},
                                  std::tuple{"PETIT", GOD_Divers, 46000.0}}) {
    TArticleDossier d;
    InitialiserArticleDossier(d);
    d.NumeroEleve = Eleve(nom);
    d.NumeroObjetDossier = DonnerPremierObjetDossierDuGenre(genre);
    d.GenreCategorieDossier = genre;
    d.DateDossier = date;
    ASSERT_TRUE(TableDossier().Creer(OctetsArticle(d)));
    dossiers.push_back(TableDossier().NumeroCourant());
  }
  ASSERT_NO_FATAL_FAILURE(Connecter());
  const size_t depart = second.Nombre(MessageNotificationModification);

  TCriteresExtractionDossier criteres;
  criteres.Debut = 46000;
  criteres.Fin = 46005;
  criteres.Categorie = GOD_Comportement;
  auto extraits = [&] {
    std::vector<int> v;
    for (uint32_t n : dossiers) v.push_back(CopieArticle<TArticleDossier>(TableDossier(), n).Extrait);
    return v;
  };
  AppliquerCriteresExtractionDossier(criteres, TActionExtractionDossier::Extraire);
  EXPECT_EQ(extraits(), (std::vector<int>{1, 0, 0}));
  AppliquerCriteresExtractionDossier(criteres, TActionExtractionDossier::Enlever);
  EXPECT_EQ(extraits(), (std::vector<int>{0, 0, 0}));
  AppliquerCriteresExtractionDossier(criteres, TActionExtractionDossier::Ajouter);
  EXPECT_EQ(extraits(), (std::vector<int>{1, 0, 0}));

  ASSERT_TRUE(CreerLieuDossier(1, "Marqueur de fin"));
  ASSERT_TRUE(essai::AttendreNoticeMarquee(boucle, second, "Marqueur de fin"));
  const std::vector<essai::TNoticeRecue> notices = essai::NoticesRecues(second);
  ASSERT_EQ(notices.size(), depart + 1);
  EXPECT_EQ(notices.back().Table, TableLieuDossier().NumeroTable());
}

}  // namespace
}  // namespace korvale
